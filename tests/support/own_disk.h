#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vornic {

/// How a body that ran in a child process ended.
enum class Apart { Passed, Failed, NotAllowed };

/// Runs `body` in a child process that sees `folder` as a read-only disk, as a file system mounted so refuses even
/// root. `NotAllowed` where the system lets a test mount nothing.
Apart OnReadOnlyDisk(const std::string& folder, const std::function<void()>& body);

/// Runs `body` in a child process that sees over `folder` a disk of its own of `bytes`, which holds copies of the
/// files that were in the folder. The folder itself stays as it was.
Apart OnSmallDisk(const std::string& folder, size_t bytes, const std::function<void()>& body);

/// Writes a file of that name until the disk that holds it has no room left.
void FillDisk(const std::string& path);

}  // namespace vornic
