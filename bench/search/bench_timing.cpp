/*
 * Runs a callable between two clock readings and reduces repeated timings to their median, the
 * number of repeats being open to an environment variable.
 */
#include "bench_timing.h"

#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>

double elapsedMs(const std::function<void()>& run) {
    QElapsedTimer clock;
    clock.start();
    run();
    return clock.nsecsElapsed() / 1e6;
}

// With an even count this is the upper of the two middle values: 4, 1, 3, 2 gives 3. The list must
// not be empty.
double median(QList<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double medianMs(const std::function<void()>& run, int runs) {
    run();
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times.append(elapsedMs(run));
    return median(times);
}

std::pair<double, double> medianPairMs(const std::function<void()>& first,
                                       const std::function<void()>& second, int runs) {
    first();
    second();
    QList<double> a, b;
    for (int i = 0; i < runs; ++i) {
        // Taking turns spreads a slow spell of the machine over both sides.
        a.append(elapsedMs(first));
        b.append(elapsedMs(second));
    }
    return {median(a), median(b)};
}

int benchRuns(int fallback) {
    bool ok = false;
    const int runs = qEnvironmentVariableIntValue("MELVORA_BENCH_RUNS", &ok);
    return ok && runs > 0 ? runs : fallback;
}
