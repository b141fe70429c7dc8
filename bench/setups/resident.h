#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace vornic {

/// A number from the kernel's account of this process, or 0.
inline double ProcessStatus(const std::string& wanted) {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == wanted) {
      double value = 0;
      status >> value;
      return value;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

/// The process's resident memory now, from the kernel's own count. Header-only, for the bench's smallest program too.
inline double ResidentMiB() { return ProcessStatus("VmRSS:") / 1024; }

/// The most the process was resident so far, or one of the children it waited for. Its own account, since a process
/// started by a large one inherits that one's peak in the kernel's count at its end.
inline double PeakMiB() {
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  return std::max(ProcessStatus("VmHWM:"), static_cast<double>(children.ru_maxrss)) / 1024;
}

/// The threads the process runs now.
inline int ThreadCount() { return static_cast<int>(ProcessStatus("Threads:")); }

/// The shared libraries mapped into the process now.
inline int MappedLibraries() {
  std::ifstream maps("/proc/self/maps");
  std::set<std::string> libraries;
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos) libraries.insert(line.substr(path));
  }
  return static_cast<int>(libraries.size());
}

/// Says, in the one line that the bench reads from the programs it starts, the resident memory in MiB, the threads and
/// the libraries now, the peak so far in MiB, and how the frames are drawn; then flushes it.
inline void PrintProcessReport(const std::string& drawing) {
  const double resident = ResidentMiB();
  const int threads = ThreadCount();
  const int libraries = MappedLibraries();
  std::printf("%.3f %d %d %.3f %s\n", resident, threads, libraries, std::max(PeakMiB(), resident), drawing.c_str());
  std::fflush(stdout);
}

}  // namespace vornic
