#include "localserver/docdb/key_value_check.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/docdb/page_layout.h"
#include "localserver/docdb/page_walk.h"
#include "localserver/save_file.h"
#include "localserver/storage.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#endif

namespace vornic {
namespace {

namespace Layout = PageLayout;
using Layout::PageNumber;

/// What the check may add to its copy of a file: a small record written to each map and taken away again.
constexpr int64_t kCheckingRoom = int64_t{4} << 20;
// How the check of a file ends, as the status of the process that checks it; a crash is the same as damage.
constexpr int kSound = EXIT_SUCCESS;
constexpr int kDamaged = EXIT_FAILURE;
constexpr int kForeign = 2;
constexpr int kOutOfMemory = 3;
/// A sanitizer's report, which is a fault of the game's and not of the file.
[[maybe_unused]] constexpr int kReported = 70;

/// How a step of the check ends, from the status that LMDB gives it.
int Outcome(int status) {
  if (status == MDB_SUCCESS) return kSound;
  return status == ENOMEM ? kOutOfMemory : kDamaged;
}

std::string_view View(const MDB_val& bytes) { return {static_cast<const char*>(bytes.mv_data), bytes.mv_size}; }

struct UsedPart {
  int64_t size = 0;
  int64_t pageSize = 0;
  bool isDamaged = false;
};

/// The bytes that a file's pages in use take, as the larger of its two meta pages says; nothing when they are no meta
/// pages, so that LMDB says what is wrong. Read before LMDB opens the file, which takes the size of a page as it finds
/// it, and maps as much as a damaged page claims.
std::optional<UsedPart> ClaimedPart(int descriptor) {
  Layout::Meta metas[2]{};
  const auto readMeta = [&](int64_t at, Layout::Meta& meta) {
    return pread(descriptor, &meta, sizeof meta, at + sizeof(Layout::Header)) == sizeof meta &&
           meta.magic == Layout::kMagic;
  };
  const auto isPageSize = [](int64_t size) {
    return size >= static_cast<int64_t>(sizeof(Layout::Header) + sizeof(Layout::Meta)) &&
           size <= Layout::kLargestPage && (size & (size - 1)) == 0;
  };
  if (!readMeta(0, metas[0])) return std::nullopt;
  const int64_t pageSize = metas[0].freePages.pad;
  if (!isPageSize(pageSize)) return UsedPart{.isDamaged = true};
  if (!readMeta(pageSize, metas[1])) return std::nullopt;
  if (metas[1].freePages.pad != pageSize) return UsedPart{.isDamaged = true};
  UsedPart used{.pageSize = pageSize};
  for (const Layout::Meta& meta : metas) {
    // More pages than the greatest file holds are damage, whatever their number.
    if (meta.lastPage >= static_cast<uint64_t>(KeyValueFile::kGreatestSize / pageSize)) {
      return UsedPart{.isDamaged = true};
    }
    used.size = std::max(used.size, static_cast<int64_t>(meta.lastPage + 1) * pageSize);
  }
  return used;
}

/// Where this process maps the file of that name into memory, from the system's list; 0 when it does not.
uintptr_t MapStart(std::string_view fileName) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(fileName) != std::string::npos) return std::stoull(line, nullptr, 16);
  }
  return 0;
}

/// Copies the start of a file into a file in memory, in the kernel and without holding it twice. Gives how the copying
/// ends.
int CopyStart(int from, int to, int64_t size) {
  for (off_t at = 0; at < size;) {
    const ssize_t copied = sendfile(to, from, &at, size - at);
    if (copied < 0 && errno == EINTR) continue;
    if (copied < 0 && (errno == ENOMEM || errno == ENOSPC || errno == EFBIG)) return kOutOfMemory;
    if (copied <= 0) return kDamaged;
  }
  return kSound;
}

/// The keys of one map, each found in one or two steps rather than by a search of the map's tree. Each slot holds where
/// a key lies in the mapped copy, its size and bits of its hash, so that a look-up reads no other key; an empty one
/// is 0.
class KeySet {
 public:
  KeySet(MDB_txn* transaction, MDB_dbi map, const char* start) : start(start) {
    MDB_stat shape{};
    mdb_stat(transaction, map, &shape);
    size_t size = 16;
    while (size < 2 * shape.ms_entries) size *= 2;
    slots.resize(size);
    MDB_cursor* cursor = nullptr;
    if (mdb_cursor_open(transaction, map, &cursor) != MDB_SUCCESS) return;
    MDB_val key{};
    MDB_val value{};
    for (auto step = MDB_FIRST; mdb_cursor_get(cursor, &key, &value, step) == MDB_SUCCESS; step = MDB_NEXT) {
      const std::string_view bytes = View(key);
      const size_t hash = std::hash<std::string_view>()(bytes);
      Slot(bytes, hash) =
          static_cast<uint64_t>(bytes.data() - start) << kPlaceShift | Mark(hash) << kSizeBits | bytes.size();
    }
    mdb_cursor_close(cursor);
  }

  bool Has(std::string_view key) const {
    return const_cast<KeySet*>(this)->Slot(key, std::hash<std::string_view>()(key)) != 0;
  }

 private:
  // A slot: the key's place in the copy, which is smaller than 4 GiB, then bits of its hash and its size.
  static constexpr unsigned kSizeBits = 9;
  static constexpr unsigned kPlaceShift = 32;
  static uint64_t Mark(size_t hash) { return hash >> (64 - (kPlaceShift - kSizeBits)); }

  /// The slot of the key, or the empty one where it would go.
  uint64_t& Slot(std::string_view key, size_t hash) {
    const size_t mask = slots.size() - 1;
    const uint64_t wanted = Mark(hash) << kSizeBits | key.size();
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const uint64_t slot = slots[at];
      if (slot == 0) return slots[at];
      if ((slot & ((uint64_t{1} << kPlaceShift) - 1)) == wanted &&
          std::string_view(start + (slot >> kPlaceShift), key.size()) == key) {
        return slots[at];
      }
    }
  }

  const char* start;
  std::vector<uint64_t> slots;
};

/// The maps of the copy, read by LMDB once their pages have passed.
class OpenRecords : public KeyValueFile::Records {
 public:
  OpenRecords(MDB_txn* transaction, const char* start) : transaction(transaction), start(start) {}

  bool HasMap(std::string_view map) const override { return Named(map) != nullptr; }

  bool Has(std::string_view map, std::string_view key) const override {
    const auto named = Named(map);
    if (!named) return false;
    auto& keys = keySets[named->second];
    if (!keys) keys.emplace(transaction, named->second, start);
    return keys->Has(key);
  }

  size_t Count(std::string_view map) const override {
    MDB_stat status{};
    const auto named = Named(map);
    return named && mdb_stat(transaction, named->second, &status) == MDB_SUCCESS ? status.ms_entries : 0;
  }

  void Add(std::string name, MDB_dbi map) { maps.emplace_back(std::move(name), map); }
  const std::vector<std::pair<std::string, MDB_dbi>>& All() const { return maps; }

 private:
  const std::pair<std::string, MDB_dbi>* Named(std::string_view name) const {
    for (const auto& named : maps) {
      if (named.first == name) return &named;
    }
    return nullptr;
  }

  MDB_txn* transaction;
  const char* start;
  std::vector<std::pair<std::string, MDB_dbi>> maps;
  /// Made for a map once a test first looks a key up in it.
  mutable std::map<MDB_dbi, std::optional<KeySet>> keySets;
};

/// Where the child below keeps what it read, so that the reading is not left out.
volatile unsigned char valueBytesRead;

/// Opens a copy of the part of the file that is in use, in memory, walks every page that its trees reach, then reads
/// each map's records, each of them and then all of them passing `test`; then writes to each map and commits. Gives
/// how the check ends.
int TakesReadsAndWrites(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) return kDamaged;
  // Only the part in use is copied: a kill in the commit of an older game left files as large as the map.
  const auto used = ClaimedPart(file);
  if (used && used->isDamaged) return kDamaged;
  // A kill in a commit may leave free pages at the end unwritten, but never part of a page.
  if (used && status.st_size < used->size && status.st_size % used->pageSize != 0) return kDamaged;
  const int64_t copied = used ? std::min<int64_t>(status.st_size, used->size)
                              : std::min<int64_t>(status.st_size, 2 * Layout::kLargestPage);
  // In memory, so that a full disk cannot refuse a sound file.
  const int copy = memfd_create("save-check", MFD_CLOEXEC);
  if (copy < 0) return kOutOfMemory;
  if (const int copying = CopyStart(file, copy, copied); copying != kSound) return copying;
  close(file);

  MDB_env* environment = nullptr;
  MDB_txn* transaction = nullptr;
  if (const int made = Outcome(mdb_env_create(&environment)); made != kSound) return made;
  if (mdb_env_set_maxdbs(environment, mapCount) != MDB_SUCCESS ||
      mdb_env_set_mapsize(environment, (used ? used->size : copied) + kCheckingRoom) != MDB_SUCCESS) {
    return kDamaged;
  }
  const int opened = mdb_env_open(environment, ("/proc/self/fd/" + std::to_string(copy)).c_str(),
                                  MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR);
  if (opened == MDB_INVALID) return kForeign;
  if (opened != MDB_SUCCESS) return Outcome(opened);
  MDB_envinfo info{};
  MDB_stat shape{};
  // LMDB tells where it maps a file only when it chose the place.
  const uintptr_t start = MapStart("/memfd:save-check");
  // Every page copied is read: taking them into the map at once spares a fault for each, and shows them as the
  // memory of the process.
  if (start) madvise(reinterpret_cast<void*>(start), copied, MADV_POPULATE_READ);
  if (!start || mdb_env_info(environment, &info) != MDB_SUCCESS || mdb_env_stat(environment, &shape) != MDB_SUCCESS ||
      !Layout::PagesAreSound(reinterpret_cast<const char*>(start), shape.ms_psize, info.me_last_pgno,
                             info.me_last_txnid, copied / shape.ms_psize)) {
    return kDamaged;
  }

  if (const int began = Outcome(mdb_txn_begin(environment, nullptr, 0, &transaction)); began != kSound) return began;
  MDB_dbi main = 0;
  if (mdb_dbi_open(transaction, nullptr, 0, &main) != MDB_SUCCESS) return kDamaged;
  std::vector<std::string> names;
  MDB_cursor* cursor = nullptr;
  MDB_val key{};
  MDB_val value{};
  if (mdb_cursor_open(transaction, main, &cursor) != MDB_SUCCESS) return kDamaged;
  for (auto step = MDB_FIRST; mdb_cursor_get(cursor, &key, &value, step) == MDB_SUCCESS; step = MDB_NEXT) {
    names.emplace_back(View(key));
  }
  mdb_cursor_close(cursor);
  OpenRecords records(transaction, reinterpret_cast<const char*>(start));
  for (const std::string& name : names) {
    MDB_dbi map = 0;
    const int opening =
        name.find('\0') == std::string::npos ? mdb_dbi_open(transaction, name.c_str(), 0, &map) : MDB_NOTFOUND;
    // A key of the map of maps that names no map is no fault of the file.
    if (opening == MDB_INCOMPATIBLE || opening == MDB_NOTFOUND) continue;
    if (opening != MDB_SUCCESS) return Outcome(opening);
    records.Add(name, map);
  }
  unsigned char sum = 0;
  for (const auto& [name, map] : records.All()) {
    if (const int status = mdb_cursor_open(transaction, map, &cursor); status != MDB_SUCCESS) return Outcome(status);
    for (auto step = MDB_FIRST; mdb_cursor_get(cursor, &key, &value, step) == MDB_SUCCESS; step = MDB_NEXT) {
      // A byte of each page of the value.
      const auto* read = static_cast<const unsigned char*>(value.mv_data);
      for (size_t i = 0; i < value.mv_size; i += 1024) sum ^= read[i];
      if (test && !test->IsSound(name, View(key), View(value), records)) return kDamaged;
    }
    mdb_cursor_close(cursor);
  }
  if (test && !test->AreSoundTogether(records)) return kDamaged;
  std::string probe(64, '\xff');
  MDB_val probeKey{probe.size(), probe.data()};
  MDB_val probeValue{probe.size(), probe.data()};
  for (const auto& [name, map] : records.All()) {
    if (const int written = Outcome(mdb_put(transaction, map, &probeKey, &probeValue, 0)); written != kSound) {
      return written;
    }
    if (mdb_del(transaction, map, &probeKey, nullptr) != MDB_SUCCESS) return kDamaged;
  }
  valueBytesRead = sum;
  return Outcome(mdb_txn_commit(transaction));
}

#ifdef __SANITIZE_ADDRESS__
/// A sanitizer's report in the child is the game's fault, which must not pass for a damaged file.
void EndAsReported() { _exit(kReported); }
#endif

/// Makes the child of the check its own: it dies with the game, keeps none of the game's descriptors (and so none of
/// its locks) and may make a copy as large as memory allows.
void BecomeChecker(pid_t game, unsigned cpuSeconds) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(kDamaged);
  // A paused game uses no time of a processor, so the check's time runs out only while it works.
  rlimit time{};
  getrlimit(RLIMIT_CPU, &time);
  time.rlim_cur = std::min<rlim_t>(cpuSeconds, time.rlim_max);
  setrlimit(RLIMIT_CPU, &time);
  // A limit on the size of files is there for the file, not for its copy in memory.
  rlimit sizes{};
  getrlimit(RLIMIT_FSIZE, &sizes);
  sizes.rlim_cur = sizes.rlim_max;
  setrlimit(RLIMIT_FSIZE, &sizes);
  close_range(STDERR_FILENO + 1, ~0U, 0);
#ifdef __SANITIZE_ADDRESS__
  __sanitizer_set_death_callback(EndAsReported);
#else
  // Its own report of a crash would look like the game's.
  const int silence = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (silence >= 0) dup2(silence, STDERR_FILENO);
#endif
}

}  // namespace

void RequireUsablePages(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test,
                        unsigned cpuSeconds) {
  const pid_t game = getpid();
  const pid_t child = fork();
  if (child < 0) SaveFile::FailWithSystemError();
  if (child == 0) {
    BecomeChecker(game, cpuSeconds);
    int outcome = kOutOfMemory;
    try {
      outcome = TakesReadsAndWrites(path, mapCount, test);
    } catch (const std::bad_alloc&) {
    }
    _exit(outcome);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) SaveFile::FailWithSystemError();
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSound) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kForeign) SaveFile::FailAsForeign();
#ifdef __SANITIZE_ADDRESS__
  if (WIFEXITED(status) && WEXITSTATUS(status) == kReported) {
    std::fprintf(stderr, "The check of %s made a sanitizer's report, above\n", path.c_str());
    std::abort();
  }
#endif
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) throw StorageError(StorageError::Cause::TooSlow);
  // A system short of memory ends the processes that take the most of it.
  if ((WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory) ||
      (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    throw StorageError("there is not enough memory to check the file");
  }
  SaveFile::FailAsDamaged();
}

}  // namespace vornic
