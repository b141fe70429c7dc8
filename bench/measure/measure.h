#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <string>
#include <vector>

namespace vornic {

/// Seconds on the steady clock.
class Stopwatch {
 public:
  double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// What a program of the bench answered, and how long after its start.
struct ChildAnswer {
  double seconds = 0;
  /// Its resident memory at that moment.
  double residentMiB = 0;
  /// Its threads and mapped libraries then, the most it or a child of its was resident until then, and how it drew
  /// its frames.
  int threads = 0;
  int libraries = 0;
  double peakMiB = 0;
  std::string drawing;
};

/// Starts a program that lies beside the bench's own, and waits for the one line it prints. Throws when it fails.
ChildAnswer RunBeside(const std::string& program, const std::vector<std::string>& arguments = {});

/// The value below which this share of the values lie, by the nearest rank.
double Percentile(std::vector<double> values, double share);

/// Runs the measurement once an iteration; an exception skips the benchmark with its message.
template <class Measure>
void Guarded(benchmark::State& state, const Measure& measure) {
  for (auto _ : state) {
    try {
      measure();
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
      break;
    }
  }
}

constexpr double kMilliseconds = 1000;

}  // namespace vornic
