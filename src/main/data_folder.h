#pragma once

#include <string>

namespace vornic {

/// The folder of the player's files, held by this copy of the game alone for as long as the object lives.
class DataFolder {
 public:
  /// `$XDG_DATA_HOME/vornic`, by default under ~/.local/share; empty when the user has no home.
  static std::string DefaultPath();

  /// Makes the folder if need be. Throws std::runtime_error when that fails or another copy holds it.
  explicit DataFolder(std::string path);
  DataFolder(const DataFolder&) = delete;
  ~DataFolder();

  /// Makes it the device's data folder and the working directory, and every file made from now on owner-only.
  void Enter() const;

 private:
  std::string path;
  int lock = -1;
};

}  // namespace vornic
