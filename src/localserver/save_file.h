#pragma once

#include <cerrno>
#include <cstdint>
#include <string>

#include "localserver/storage.h"

/// What both storages do with their file as a file. Failures are `StorageError`s.
namespace vornic::SaveFile {

/// Where an authored path points: below the data folder on a phone, and unchanged anywhere else.
std::string Locate(std::string path);

/// Makes an empty, owner-only file unless something is there already.
void CreateIfMissing(const std::string& path);

/// Refuses a file that this process may not write, or beside which it may not make another.
void RequireWritable(const std::string& path);

/// Takes away other users' rights, as far as the system allows.
void MakeOwnerOnly(const std::string& path);

int64_t Size(const std::string& path);

/// Whether the disk that holds the file has no room left for this process.
bool IsOnFullDisk(const std::string& path);

/// Whether the open file is still the one at the path: not removed, with its folder or alone, nor replaced.
bool IsStillAt(const std::string& path, int descriptor);

/// The failure of a system call with this `errno`.
StorageError SystemError(int number);
/// Reports the failure of a system call, by default the last one.
[[noreturn]] void FailWithSystemError(int number = errno);
/// Reports the last failure to open or make the file for writing.
[[noreturn]] void FailToOpenForWriting(const std::string& path);
[[noreturn]] void FailAsDamaged();
/// For a sound database that holds something else.
[[noreturn]] void FailAsForeign();
[[noreturn]] void FailAsInUse();
/// For a file that was removed while it was open.
[[noreturn]] void FailAsGone();

}  // namespace vornic::SaveFile
