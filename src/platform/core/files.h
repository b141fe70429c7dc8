#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Whole files. Whatever changes the disk throws std::system_error, naming the path, when it fails.
namespace vornic::Files {

bool Exists(const std::string& path);

/// Empty when the file cannot be read.
std::optional<std::string> Read(const std::string& path);

/// Replaces the file in one step, so that a crash leaves the old or the new bytes. Only its owner may read it.
void Write(const std::string& path, std::string_view bytes);

/// A file that is not there is no failure.
void Delete(const std::string& path);

/// Removes the drafts that writes of this file left when the process was killed before it could replace the file.
void DeleteDrafts(const std::string& path);

/// Makes the folder and its parents. The folder itself is owner-only, unless it was there already.
void MakeFolder(const std::string& path);

}  // namespace vornic::Files
