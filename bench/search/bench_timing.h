#pragma once
// Wall-clock timing for the benchmarks, in milliseconds.
#include <QList>
#include <functional>
#include <utility>

double elapsedMs(const std::function<void()>& run);
double median(QList<double> times);
// The median of `runs` runs after one warm-up.
double medianMs(const std::function<void()>& run, int runs);
// Runs the two alternately, after one warm-up each, and gives their median times.
std::pair<double, double> medianPairMs(const std::function<void()>& first,
                                       const std::function<void()>& second, int runs);

// The number of timed runs: `MELVORA_BENCH_RUNS` when it is set to a positive number (a noisy
// machine needs more), else `fallback`.
int benchRuns(int fallback);
