#include "localserver/docdb/key_value_check.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sched.h>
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
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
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

/// A transaction that only reads, which lasts as long as this does. LMDB gives each thread a transaction of its own,
/// and those that only read may run side by side while nothing writes.
class Reading {
 public:
  explicit Reading(MDB_env* environment) : status(mdb_txn_begin(environment, nullptr, MDB_RDONLY, &transaction)) {}
  Reading(const Reading&) = delete;
  ~Reading() {
    if (status == MDB_SUCCESS && transaction) mdb_txn_abort(transaction);
  }

  MDB_txn* Transaction() const { return status == MDB_SUCCESS ? transaction : nullptr; }
  int Status() const { return status; }
  /// Keeps the maps that it opened for later transactions.
  int Commit() { return mdb_txn_commit(std::exchange(transaction, nullptr)); }

 private:
  MDB_txn* transaction = nullptr;
  int status;
};

/// The maps of a file of the check, read by LMDB once their pages have passed, each question in a transaction of its
/// own.
class OpenRecords : public KeyValueFile::Records {
 public:
  explicit OpenRecords(MDB_env* environment) : environment(environment) {}

  bool HasMap(std::string_view map) const override { return Named(map).has_value(); }

  bool Has(std::string_view map, std::string_view key) const override {
    const Reading reading(environment);
    const auto named = Named(map);
    MDB_val wanted{key.size(), const_cast<char*>(key.data())};
    MDB_val value{};
    return named && reading.Transaction() && !key.empty() &&
           mdb_get(reading.Transaction(), *named, &wanted, &value) == MDB_SUCCESS;
  }

  size_t Count(std::string_view map) const override {
    const Reading reading(environment);
    const auto named = Named(map);
    MDB_stat status{};
    return named && reading.Transaction() && mdb_stat(reading.Transaction(), *named, &status) == MDB_SUCCESS
               ? status.ms_entries
               : 0;
  }

  bool ReadsKeys(std::string_view map, std::string_view from,
                 const std::function<bool(std::string_view)>& take) const override {
    const auto named = Named(map);
    // A map that is not there has no keys.
    if (!named) return true;
    const Reading reading(environment);
    MDB_cursor* cursor = nullptr;
    if (!reading.Transaction() || mdb_cursor_open(reading.Transaction(), *named, &cursor) != MDB_SUCCESS) return false;
    MDB_val key{from.size(), const_cast<char*>(from.data())};
    MDB_val value{};
    int status = mdb_cursor_get(cursor, &key, &value, from.empty() ? MDB_FIRST : MDB_SET_RANGE);
    for (; status == MDB_SUCCESS && take(View(key)); status = mdb_cursor_get(cursor, &key, &value, MDB_NEXT)) {
    }
    mdb_cursor_close(cursor);
    return status == MDB_SUCCESS || status == MDB_NOTFOUND;
  }

  void Add(std::string name, MDB_dbi map) { maps.emplace_back(std::move(name), map); }
  const std::vector<std::pair<std::string, MDB_dbi>>& All() const { return maps; }

 private:
  std::optional<MDB_dbi> Named(std::string_view name) const {
    for (const auto& [mapName, map] : maps) {
      if (mapName == name) return map;
    }
    return std::nullopt;
  }

  MDB_env* environment;
  std::vector<std::pair<std::string, MDB_dbi>> maps;
};

/// Opens each map that the map of maps names, while only reading, which leaves them open for later transactions.
int OpensMaps(MDB_env* environment, OpenRecords& records) {
  Reading opening(environment);
  if (!opening.Transaction()) return Outcome(opening.Status());
  MDB_dbi main = 0;
  if (mdb_dbi_open(opening.Transaction(), nullptr, 0, &main) != MDB_SUCCESS) return kDamaged;
  std::vector<std::string> names;
  MDB_cursor* cursor = nullptr;
  MDB_val key{};
  MDB_val value{};
  if (mdb_cursor_open(opening.Transaction(), main, &cursor) != MDB_SUCCESS) return kDamaged;
  for (auto step = MDB_FIRST; mdb_cursor_get(cursor, &key, &value, step) == MDB_SUCCESS; step = MDB_NEXT) {
    names.emplace_back(View(key));
  }
  mdb_cursor_close(cursor);
  for (const std::string& name : names) {
    MDB_dbi map = 0;
    const int opened = name.find('\0') == std::string::npos ? mdb_dbi_open(opening.Transaction(), name.c_str(), 0, &map)
                                                            : MDB_NOTFOUND;
    // A key of the map of maps that names no map is no fault of the file.
    if (opened == MDB_INCOMPATIBLE || opened == MDB_NOTFOUND) continue;
    if (opened != MDB_SUCCESS) return Outcome(opened);
    records.Add(name, map);
  }
  return Outcome(opening.Commit());
}

/// Where the child below keeps what it read, so that the reading is not left out.
volatile unsigned char valueBytesRead;

/// Reads each map's records, each of them and then all of them passing `test`, which may read their bytes until it
/// has passed them together: nothing is written before.
int ReadsRecords(MDB_env* environment, const OpenRecords& records, KeyValueFile::RecordTest* test) {
  const Reading reading(environment);
  if (!reading.Transaction()) return Outcome(reading.Status());
  unsigned char sum = 0;
  for (const auto& [name, map] : records.All()) {
    MDB_cursor* cursor = nullptr;
    if (const int status = mdb_cursor_open(reading.Transaction(), map, &cursor); status != MDB_SUCCESS) {
      return Outcome(status);
    }
    MDB_val key{};
    MDB_val value{};
    for (auto step = MDB_FIRST; mdb_cursor_get(cursor, &key, &value, step) == MDB_SUCCESS; step = MDB_NEXT) {
      // A byte of each page of the value.
      const auto* read = static_cast<const unsigned char*>(value.mv_data);
      for (size_t i = 0; i < value.mv_size; i += 1024) sum ^= read[i];
      if (test && !test->IsSound(name, View(key), View(value), records)) return kDamaged;
    }
    mdb_cursor_close(cursor);
  }
  valueBytesRead = sum;
  return !test || test->AreSoundTogether(records) ? kSound : kDamaged;
}

/// Writes a record to each map, takes it away again and commits.
int WritesToEachMap(MDB_env* environment, const OpenRecords& records) {
  MDB_txn* transaction = nullptr;
  if (const int began = Outcome(mdb_txn_begin(environment, nullptr, 0, &transaction)); began != kSound) return began;
  std::string probe(64, '\xff');
  MDB_val probeKey{probe.size(), probe.data()};
  MDB_val probeValue{probe.size(), probe.data()};
  for (const auto& [name, map] : records.All()) {
    if (const int written = Outcome(mdb_put(transaction, map, &probeKey, &probeValue, 0)); written != kSound) {
      return written;
    }
    if (mdb_del(transaction, map, &probeKey, nullptr) != MDB_SUCCESS) return kDamaged;
  }
  return Outcome(mdb_txn_commit(transaction));
}

/// Copies the start of a file into a file in memory on a thread of its own, or here when there is none.
class Copying {
 public:
  Copying(int from, int to, int64_t size) {
    try {
      if (CheckingProcessors() > 1) {
        copier = std::jthread([=, this] { outcome = CopyStart(from, to, size); });
        return;
      }
    } catch (const std::system_error&) {
    }
    outcome = CopyStart(from, to, size);
  }

  /// Waits for the copy, and gives how it ended.
  int Outcome() {
    if (copier.joinable()) copier.join();
    return outcome;
  }

 private:
  int outcome = kSound;
  std::jthread copier;
};

/// Opens LMDB on a file of the check, which it maps up to `mapSize`. Gives how the opening ends.
int Opens(MDB_env*& environment, int descriptor, unsigned mapCount, int64_t mapSize, unsigned flags) {
  if (const int made = Outcome(mdb_env_create(&environment)); made != kSound) return made;
  if (mdb_env_set_maxdbs(environment, mapCount) != MDB_SUCCESS ||
      mdb_env_set_mapsize(environment, mapSize) != MDB_SUCCESS) {
    return kDamaged;
  }
  const int opened = mdb_env_open(environment, ("/proc/self/fd/" + std::to_string(descriptor)).c_str(),
                                  flags | MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR);
  if (opened == MDB_INVALID) return kForeign;
  return Outcome(opened);
}

/// Walks every page that the trees of the part of the file in use reach, as LMDB finds that part, in a map of its own
/// that it lets go again.
int WalksPages(MDB_env* environment, int file, int64_t copied) {
  MDB_envinfo info{};
  MDB_stat shape{};
  if (mdb_env_info(environment, &info) != MDB_SUCCESS || mdb_env_stat(environment, &shape) != MDB_SUCCESS) {
    return kDamaged;
  }
  void* const mapped = mmap(nullptr, copied, PROT_READ, MAP_SHARED, file, 0);
  if (mapped == MAP_FAILED) return errno == ENOMEM ? kOutOfMemory : kDamaged;
  // Every page is read: taking them into the map at once spares a fault for each.
  madvise(mapped, copied, MADV_POPULATE_READ);
  const bool isSound = Layout::PagesAreSound(static_cast<const char*>(mapped), shape.ms_psize, info.me_last_pgno,
                                             info.me_last_txnid, copied / shape.ms_psize);
  munmap(mapped, copied);
  return isSound ? kSound : kDamaged;
}

/// Walks every page of the part of the file in use, then reads each map's records, each of them and then all of them
/// passing `test`; then writes to each map of a copy in memory, and commits. Gives how the check ends.
int TakesReadsAndWrites(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) return kDamaged;
  // Only the part in use is read: a kill in the commit of an older game left files as large as the map.
  const auto used = ClaimedPart(file);
  if (used && used->isDamaged) return kDamaged;
  // A kill in a commit may leave free pages at the end unwritten, but never part of a page.
  if (used && status.st_size < used->size && status.st_size % used->pageSize != 0) return kDamaged;
  const int64_t copied = used ? std::min<int64_t>(status.st_size, used->size)
                              : std::min<int64_t>(status.st_size, 2 * Layout::kLargestPage);
  const int64_t usedSize = used ? used->size : copied;
  // The copy is written to, in memory so that a full disk cannot refuse a sound file. It is made while the file itself
  // is read, which the game holds locked so that nothing else writes it.
  const int copy = memfd_create("save-check", MFD_CLOEXEC);
  if (copy < 0) return kOutOfMemory;
  Copying copying(file, copy, copied);

  MDB_env* reading = nullptr;
  if (const int opened = Opens(reading, file, mapCount, usedSize, MDB_RDONLY); opened != kSound) return opened;
  if (const int walked = WalksPages(reading, file, copied); walked != kSound) return walked;
  OpenRecords records(reading);
  if (const int opening = OpensMaps(reading, records); opening != kSound) return opening;
  if (const int read = ReadsRecords(reading, records, test); read != kSound) return read;

  if (const int copyingEnds = copying.Outcome(); copyingEnds != kSound) return copyingEnds;
  MDB_env* writing = nullptr;
  if (const int opened = Opens(writing, copy, mapCount, usedSize + kCheckingRoom, 0); opened != kSound) return opened;
  OpenRecords inTheCopy(writing);
  if (const int opening = OpensMaps(writing, inTheCopy); opening != kSound) return opening;
  return WritesToEachMap(writing, inTheCopy);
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

size_t CheckingProcessors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
  return static_cast<size_t>(std::max(CPU_COUNT(&allowed), 1));
}

void RequireUsablePages(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test,
                        unsigned cpuSeconds) {
  const pid_t game = getpid();
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' allocator stays locked in the child where another thread of the game was allocating at the fork,
  // and a thread of the child's own would wait for it forever.
  std::error_code unread;
  const auto threads = std::filesystem::directory_iterator("/proc/self/task", unread);
  const bool keepsToOneThread =
      unread || std::distance(std::filesystem::begin(threads), std::filesystem::end(threads)) > 1;
#endif
  const pid_t child = fork();
  if (child < 0) SaveFile::FailWithSystemError();
  if (child == 0) {
#ifdef __SANITIZE_ADDRESS__
    if (keepsToOneThread) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(std::max(sched_getcpu(), 0), &one);
      sched_setaffinity(0, sizeof one, &one);
    }
#endif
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
