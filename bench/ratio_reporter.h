#pragma once

#include "runtime/dataview/viewdef.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pelmo::bench {

/// The console table, then the ratios of one benchmark's time to another's (medians of the repetitions
/// when there are any, as the goals are stated) against their goals, and the times that have a goal of
/// their own. A ratio or time whose benchmarks did not run is left out.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string measured, base, label;
        double goal = 0;  // 0: shown without a goal
        /// Non-empty: the ratio is this counter of `measured` (its median where repeated), which took its
        /// base by turns with it; `base` is then left unread.
        std::string counter = {};
        /// Counters of `measured` printed beside the ratio, each summed over its repetitions: the counter
        /// and its caption.
        std::vector<std::pair<std::string, std::string>> beside = {};
    };
    struct Time {
        std::string measured, label;
        double seconds = 0;  // the goal
    };
    explicit RatioReporter(std::vector<Ratio> ratios, std::vector<Time> times = {})
        : m_ratios(std::move(ratios)), m_limits(std::move(times)) {}
    RatioReporter(std::string measured, std::string base, std::string label, double goal)
        : RatioReporter({{std::move(measured), std::move(base), std::move(label), goal}}) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            m_times[r.benchmark_name()] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const auto& [name, c] : r.counters) {
                m_counters[r.benchmark_name()][name] = c.value;
                if (r.run_type == Run::RT_Iteration) m_sums[r.benchmark_name()][name] += c.value;
            }
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") m_repeated = true;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const char* of = m_repeated ? " (medians of the repetitions)" : "";
        for (const Ratio& r : m_ratios) {
            double ratio = 0;
            if (!r.counter.empty()) {
                ratio = counter(r.measured, r.counter);
            } else if (const double base = time(r.base), measured = time(r.measured);
                       base > 0 && measured > 0) {
                ratio = measured / base;
            }
            if (ratio <= 0) continue;
            std::string beside;
            if (const auto sums = m_sums.find(r.measured); sums != m_sums.end())
                for (const auto& [counter, caption] : r.beside)
                    if (const auto sum = sums->second.find(counter); sum != sums->second.end())
                        beside += "; " + caption + ": " + std::to_string(std::llround(sum->second));
            if (r.goal > 0)
                std::printf("ratio %s: %.2f%s (goal: at most %.2f%s)\n", r.label.c_str(), ratio, of, r.goal,
                            beside.c_str());
            else
                std::printf("ratio %s: %.2f%s%s\n", r.label.c_str(), ratio, of,
                            beside.empty() ? "" : (" (" + beside.substr(2) + ")").c_str());
        }
        for (const Time& t : m_limits)
            if (const double seconds = time(t.measured); seconds > 0)
                std::printf("time %s: %.2f s%s (goal: at most %.2f s)\n", t.label.c_str(), seconds, of,
                            t.seconds);
    }

protected:
    double time(const std::string& name) const {
        auto it = m_times.find(name + "_median");
        if (it == m_times.end()) it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }
    double counter(const std::string& name, const std::string& counter) const {
        auto it = m_counters.find(name + "_median");
        if (it == m_counters.end()) it = m_counters.find(name);
        if (it == m_counters.end()) return 0.0;
        const auto c = it->second.find(counter);
        return c == it->second.end() ? 0.0 : c->second;
    }

private:
    std::vector<Ratio> m_ratios;
    std::vector<Time> m_limits;
    std::map<std::string, std::map<std::string, double>> m_counters;  // of each run, by name
    std::map<std::string, std::map<std::string, double>> m_sums;      // over the repetitions, by name
    std::map<std::string, double> m_times;                            // seconds
    bool m_repeated = false;  // the runs were repeated: medians are compared
};

/// main() of a benchmark that compares two of its runs: the views of the program's source folders are
/// registered, the benchmarks run, and the ratio of `measured` to `base` is printed against its goal.
inline int runWithRatio(int argc, char** argv, const char* measured, const char* base, const char* label,
                        double goal, const QStringList& viewFolders = {}) {
    QCoreApplication app(argc, argv);
    for (const QString& folder : viewFolders) ViewRegistry::instance().loadFolder(folder);
    ViewRegistry::instance().parseAll();  // read before anything is timed
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(measured, base, label, goal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace pelmo::bench
