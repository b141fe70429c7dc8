#include "platform/core/build_info.h"

#include <filesystem>

namespace vornic::BuildInfo {

std::string Version() { return VORNIC_VERSION; }

std::string SourceDir() { return VORNIC_SOURCE_DIR; }

std::string BuildDir() { return VORNIC_BUILD_DIR; }

std::string ContentDir() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto installed = (executable.parent_path() / VORNIC_INSTALLED_CONTENT).lexically_normal();
  return !error && std::filesystem::is_directory(installed, error) ? installed.string() : SourceDir() + "/content";
}

}  // namespace vornic::BuildInfo
