// The console reporter, keeping each benchmark's time per iteration so that
// a program can print ratios between benchmarks of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      // With repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const double scale = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      cpu[run.run_name.str()] = run.GetAdjustedCPUTime() * scale;
      for (const auto& counter : run.counters) counters[run.run_name.str()][counter.first] = counter.second;
    }
  }
  // CPU time of one iteration in nanoseconds; 0 when the benchmark did not run.
  double cpuNanoseconds(const std::string& name) const {
    auto it = cpu.find(name);
    return it == cpu.end() ? 0.0 : it->second;
  }
  double counter(const std::string& name, const std::string& counterName) const {
    auto it = counters.find(name);
    if (it == counters.end()) return 0.0;
    auto c = it->second.find(counterName);
    return c == it->second.end() ? 0.0 : c->second.value;
  }

 private:
  std::map<std::string, double> cpu;
  std::map<std::string, std::map<std::string, benchmark::Counter>> counters;
};

}  // namespace bench
