#pragma once

#include <fstream>
#include <string>

namespace vornic {

/// The process's resident memory now, from the kernel's own count. Header-only, for the bench's smallest program too.
inline double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    if (key == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib / 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

}  // namespace vornic
