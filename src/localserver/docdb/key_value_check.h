#pragma once

#include <cstddef>
#include <string>

#include "localserver/docdb/key_value_file.h"

namespace vornic {

/// LMDB trusts the pages it reads and those it writes over, and a damaged one can end the process that uses it or
/// spread to sound pages. So a child process first checks them all, reading the file and writing to a copy of it in
/// memory, and then uses them: the file is refused as damaged when the child finds a fault or crashes, and for want of
/// memory or time when it runs out of them. The child dies with the game, and keeps no descriptor of the game's.
void RequireUsablePages(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test,
                        unsigned cpuSeconds);

/// How many processors the process that checks a file may work on side by side.
size_t CheckingProcessors();

}  // namespace vornic
