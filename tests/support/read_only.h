#pragma once

#include <functional>
#include <string>

namespace vornic {

/// What of a folder a child may not write.
enum class ReadOnly { FolderAndFiles, FolderAlone };

/// Runs `body` in a child process for which `folder`, and the files in it unless `FolderAlone`, are read-only. The
/// child gives up root, which may write anywhere, for another user who then owns the folder. Gives whether the child
/// ended without a failed expectation; afterwards root owns the folder again and may write in it.
bool InReadOnlyFolder(const std::string& folder, const std::function<void()>& body,
                      ReadOnly what = ReadOnly::FolderAndFiles);

}  // namespace vornic
