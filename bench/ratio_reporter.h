#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace pelmo::bench {

/// The console table, then the ratio of one benchmark's time to another's (means of repetitions when
/// there are any) against its goal.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string measured, std::string base, std::string label, double goal)
        : m_measured(std::move(measured)), m_base(std::move(base)), m_label(std::move(label)), m_goal(goal) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double base = time(m_base);
        const double measured = time(m_measured);
        if (base > 0 && measured > 0)
            std::printf("ratio %s: %.2f (goal: at most %.2f)\n", m_label.c_str(), measured / base, m_goal);
    }

private:
    double time(const std::string& name) const {
        auto it = m_times.find(name + "_mean");
        if (it == m_times.end()) it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }
    std::string m_measured, m_base, m_label;
    double m_goal;
    std::map<std::string, double> m_times;
};

}  // namespace pelmo::bench
