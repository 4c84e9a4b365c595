#pragma once
// Ratios that can be trusted from one run to the next. Subject and baseline
// are measured in turns in the same process, round after round (the order
// swaps every round, so a slow drift weighs on both alike), each run from
// the same starting state that `reset` restores untimed; warm-up rounds are
// discarded, and rounds are added until the median ratio stops moving.
// Prints "ratio NAME X" (the median of the rounds' ratios) and
// "spread NAME LOW HIGH" (the lowest and highest ratio of a round).

#include "bench/QxBenchMedian.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace Qx::Bench {

struct QxRatioPlan {
    int warmUps = 1;            // rounds run first and thrown away
    int minRounds = 7;          // measured rounds at least
    int maxRounds = 25;         // and at most
    double stableWithin = 0.01; // the median moved less than this over the last two rounds
    double budgetSeconds = 90;  // no round starts after this
};

// One run of the subject or the baseline: does its own untimed preparation
// and returns its measured figure (milliseconds, or KiB for memory).
using QxMeasure = std::function<double()>;

struct QxRatioResult {
    double ratio = 0;
    double low = 0;
    double high = 0;
    double subject = 0;  // median figure
    double baseline = 0; // median figure
    int rounds = 0;
};

// Milliseconds of processor time this process (every thread of it, the
// embedded engine's included) spent in work. Processor time, not the wall
// clock: on a machine busy with other work the wall clock mostly measures
// the waits for a processor, which come and go from one run to the next;
// the work benchmarked here neither sleeps nor waits on the disk.
template <typename F>
double QxElapsedMs(F&& work)
{
    const auto cpuNs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    };
    const double start = cpuNs();
    work();
    return (cpuNs() - start) / 1e6;
}

// Milliseconds of wall clock spent in work (for work that waits on other
// processes, such as a program's start-up).
template <typename F>
double QxWallMs(F&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

inline QxRatioResult QxMeasureRatio(const QxMeasure& baseline, const QxMeasure& subject, const QxRatioPlan& plan = {},
                                    const std::function<void()>& reset = {})
{
    const auto runOne = [&](const QxMeasure& m) {
        if (reset)
            reset();
        return m();
    };
    const auto round = [&](int index, double& b, double& s) {
        if (index % 2 == 0) {
            b = runOne(baseline);
            s = runOne(subject);
        } else {
            s = runOne(subject);
            b = runOne(baseline);
        }
    };
    double b = 0, s = 0;
    for (int i = 0; i < plan.warmUps; ++i)
        round(i, b, s);

    QElapsedTimer clock;
    clock.start();
    std::vector<double> ratios, subjects, baselines, medians;
    for (int i = 0; i < plan.maxRounds; ++i) {
        round(i, b, s);
        subjects.push_back(s);
        baselines.push_back(b);
        ratios.push_back(b > 0 ? s / b : 0);
        medians.push_back(QxMedian(ratios));
        const int n = int(medians.size());
        if (n >= plan.minRounds) {
            const double m = medians.back();
            const bool stable = m > 0 && std::abs(m - medians[size_t(n - 2)]) / m < plan.stableWithin
                && std::abs(m - medians[size_t(n - 3)]) / m < plan.stableWithin;
            if (stable || clock.elapsed() > plan.budgetSeconds * 1000)
                break;
        }
    }
    QxRatioResult r;
    r.ratio = medians.back();
    r.low = *std::min_element(ratios.begin(), ratios.end());
    r.high = *std::max_element(ratios.begin(), ratios.end());
    r.subject = QxMedian(subjects);
    r.baseline = QxMedian(baselines);
    r.rounds = int(ratios.size());
    return r;
}

inline void QxPrintRatio(const char* name, const QxRatioResult& r, const char* unit = "ms")
{
    std::printf("%s: subject %.2f %s, baseline %.2f %s (medians of %d rounds)\n", name, r.subject, unit, r.baseline, unit,
                r.rounds);
    std::printf("ratio %s %.3f\n", name, r.ratio);
    std::printf("spread %s %.3f %.3f\n", name, r.low, r.high);
    std::fflush(stdout);
}

} // namespace Qx::Bench
