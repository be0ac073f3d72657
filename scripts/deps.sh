# Installs what the build and the tests need on Debian 12; sourced by run and test.
MELVORA_PACKAGES="build-essential cmake qt6-base-dev qt6-translations-l10n libicu-dev libsqlite3-dev sqlite3 xvfb xauth xdotool
openbox imagemagick x11-utils x11-xserver-utils fonts-crosextra-carlito fonts-dejavu-core"

melvora_install_deps() {
  local missing=""
  for p in $MELVORA_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install$missing"
    return 1
  fi
}

# Parallel jobs for the build and the tests: every core unless MELVORA_JOBS says otherwise.
MELVORA_JOBS="${MELVORA_JOBS:-$(nproc)}"

melvora_build() { # build folder, extra cmake arguments...
  local dir="$1"; shift
  cmake -S "$MELVORA_ROOT" -B "$dir" "$@" >/dev/null &&
    cmake --build "$dir" -j "$MELVORA_JOBS" ${MELVORA_BUILD_TARGET:+--target "$MELVORA_BUILD_TARGET"}
}
