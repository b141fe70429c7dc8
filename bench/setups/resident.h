#pragma once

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
/// the libraries now, and how the frames are drawn; then flushes it.
inline void PrintProcessReport(const std::string& drawing) {
  std::printf("%.3f %d %d %s\n", ResidentMiB(), ThreadCount(), MappedLibraries(), drawing.c_str());
  std::fflush(stdout);
}

}  // namespace vornic
