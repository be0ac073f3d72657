# The exchange on the real binary: a command-line import, then an export from the real dialog
# imported into a fresh catalogue.
melvora_add_e2e_test(e2e_exchange ${CMAKE_CURRENT_LIST_DIR}/exchange.sh TIMEOUT 180)
set_property(TEST e2e_exchange APPEND PROPERTY ENVIRONMENT
  "MELVORA_EXAMPLE=${PROJECT_SOURCE_DIR}/examples/exemplo.mvr"
  "MELVORA_ASSETS=${PROJECT_SOURCE_DIR}/assets")
