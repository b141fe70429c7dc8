#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Whole files. Whatever changes the disk throws std::system_error, naming the path, when it fails.
namespace vornic::Files {

/// The most that a file of the player's own, such as the preferences, may hold: far more than the game ever writes to
/// one, and little enough to read at once.
inline constexpr size_t kLargestPlayerFile = size_t{1} << 20;

/// How many copies of one file `SetAside` keeps.
inline constexpr int kKeptAside = 5;

bool Exists(const std::string& path);

/// Empty when the file cannot be read, holds more than `largest` bytes, or is no regular file: a pipe or a device
/// would be waited for or read without end, so it is not even opened.
std::optional<std::string> Read(const std::string& path, size_t largest = SIZE_MAX);

/// Replaces the file in one step, so that a crash leaves the old or the new bytes, and returns once both the bytes and
/// the file's new name are on the disk. Only its owner may read it.
void Write(const std::string& path, std::string_view bytes);

/// Moves a file that cannot be used out of the way, with a warning: to `path` + ".damaged", or ".damaged-2" and on up
/// to `kKeptAside` where earlier ones lie, since a copy set aside before may hold what the player still needs. When
/// every such name is taken, the file is removed instead. Gives the name it took, or empty.
std::string SetAside(const std::string& path);

/// A file that is not there is no failure.
void Delete(const std::string& path);

/// Removes the drafts that writes of this file left when the process was killed before it could replace the file.
void DeleteDrafts(const std::string& path);

/// Makes the folder and its parents. The folder itself is owner-only, unless it was there already.
void MakeFolder(const std::string& path);

}  // namespace vornic::Files
