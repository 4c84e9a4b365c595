// Speed of the fiscal-code computation: one million codes computed in
// memory from a varied set of persons. Prints "rate cf_encode <codes per
// second>" after Google Benchmark's own report.

#include "personsupport/kbbUCodiceFiscale.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace {

constexpr benchmark::IterationCount kCodes = 1'000'000;
constexpr const char* kName = "cf_encode";

struct TPerson {
    QString surname;
    QString name;
    QChar sex;
    QDate birth;
    QString place;
};

// 1024 persons: short, long, accented and apostrophe names, both sexes,
// Italian and foreign birth places.
const std::vector<TPerson>& People()
{
    static const std::vector<TPerson> people = [] {
        const char* surnames[] = {"ROSSI", "D'ANGELO", "DE LUCA", "FO", "ESPOSITO", "MÜLLER",
                                  "BRAMBILLASCARPELLINIDELLAGHERARDESCA", "Colombo"};
        const char* names[] = {"MARIO", "NICCOLÒ", "GIANFRANCO", "LI", "MARIA  GRAZIA", "ANNA",
                               "CHRISTIAN", "laura"};
        const char* places[] = {"H501", "F205", "L219", "Z404", "A944", "Z112", "F839", "L736"};
        std::vector<TPerson> out;
        out.reserve(1024);
        for (int i = 0; i < 1024; ++i) {
            out.push_back({QString::fromUtf8(surnames[i % 8]), QString::fromUtf8(names[(i / 8) % 8]),
                           QLatin1Char(i % 2 ? 'F' : 'M'), QDate(1940, 1, 1).addDays(i * 37),
                           QString::fromLatin1(places[(i / 64) % 8])});
        }
        return out;
    }();
    return people;
}

void CfEncode(benchmark::State& state)
{
    const std::vector<TPerson>& people = People();
    std::size_t i = 0;
    for (auto _ : state) {
        const TPerson& p = people[i];
        QString code = Qx::MakeCodiceFiscale(p.surname, p.name, p.sex, p.birth, p.place);
        benchmark::DoNotOptimize(code);
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(CfEncode)->Name(kName)->Iterations(kCodes)->UseRealTime();

// The console report, remembering the best rate of the runs.
class TRateReporter final : public benchmark::ConsoleReporter {
public:
    // No colours: the rate line must start the line it is printed on.
    TRateReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.run_name.function_name != kName)
                continue;
            if (run.iterations > 0 && run.real_accumulated_time > 0)
                m_rate = std::max(m_rate, double(run.iterations) / run.real_accumulated_time);
        }
    }
    double rate() const { return m_rate; }

private:
    double m_rate = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.rate() <= 0)
        return 1;
    std::cout << "rate " << kName << ' ' << std::llround(reporter.rate()) << std::endl;
    return 0;
}
