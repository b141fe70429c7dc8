/*
 * Each object owns a GUID-named folder under the system's temporary directory, from constructor to
 * destructor.
 */
#include "support/temp_folder.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/guid.h"

namespace vornic {

TempFolder::TempFolder() : path(std::filesystem::temp_directory_path() / ("vornic-test-" + NewGuid())) {
  Files::MakeFolder(path);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The `error_code` overload reports a failed removal there instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(path, ignored);
}

void TempFolder::Write(const std::string& name, std::string_view bytes) const {
  // For `a/b.txt` this makes `<path>/a`.
  Files::MakeFolder(std::filesystem::path(Path(name)).parent_path());
  Files::Write(Path(name), bytes);
}

}  // namespace vornic
