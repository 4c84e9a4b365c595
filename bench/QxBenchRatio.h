#pragma once
// Runs the registered Google Benchmark cases and prints, for every pair
// "<name>/baseline" and "<name>/subject", one line "ratio <name> <value>":
// the subject's time over the baseline's, both measured in this run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace Qx::Bench {

class QxRatioReporter : public benchmark::ConsoleReporter {
public:
    // No colours: the ratio lines must start the line for whoever reads them.
    QxRatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string base = name.substr(0, slash);
            const std::string role = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
            m_times[base][role] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const
    {
        for (const auto& [name, roles] : m_times) {
            const auto b = roles.find("baseline");
            const auto s = roles.find("subject");
            if (b != roles.end() && s != roles.end() && b->second > 0)
                std::printf("ratio %s %.3f\n", name.c_str(), s->second / b->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::map<std::string, double>> m_times;
};

inline int RunWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QxRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

} // namespace Qx::Bench
