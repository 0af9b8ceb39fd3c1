// Keeps each benchmark's real time per iteration by name, besides the usual console table,
// so a program can print the ratios it is held to, measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.iterations > 0)
        timesNs_[run.benchmark_name()] = run.real_accumulated_time * 1e9 / run.iterations;
    ConsoleReporter::ReportRuns(runs);
  }
  // Nanoseconds per iteration; 0 when the benchmark did not run.
  double Time(const std::string& name) const {
    auto it = timesNs_.find(name);
    return it == timesNs_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> timesNs_;
};
