#pragma once

#include <string>

/// What the build system knew when it made this program.
namespace vornic::BuildInfo {

std::string Version();

/// The checkout, which holds content/ and tests/.
std::string SourceDir();

/// The preset's folder under build/, which holds the executables.
std::string BuildDir();

/// The content installed with this executable, or else the checkout's.
std::string ContentDir();

}  // namespace vornic::BuildInfo
