#pragma once

#include <cstdint>
#include <string>

/// What both storages do with their file as a file. Failures are `StorageError`s.
namespace vornic::SaveFile {

/// Where an authored path points: below the data folder on a phone, and unchanged anywhere else.
std::string Locate(std::string path);

/// Makes an empty, owner-only file unless something is there already.
void CreateIfMissing(const std::string& path);

/// Takes away other users' rights, as far as the system allows.
void MakeOwnerOnly(const std::string& path);

int64_t Size(const std::string& path);

/// Reports the last failure of a system call.
[[noreturn]] void FailWithSystemError();
[[noreturn]] void FailAsDamaged();
/// For a sound database that holds something else.
[[noreturn]] void FailAsForeign();

}  // namespace vornic::SaveFile
