#pragma once

#include <string>
#include <string_view>

namespace vornic {

/// An empty folder of a test's own, removed with all in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& Path() const { return path; }
  std::string Path(const std::string& name) const { return path + "/" + name; }

  /// Makes the folders on the way too.
  void Write(const std::string& name, std::string_view bytes) const;

 private:
  std::string path;
};

}  // namespace vornic
