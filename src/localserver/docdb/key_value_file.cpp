#include "localserver/docdb/key_value_file.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "localserver/save_file.h"
#include "localserver/storage.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

/// Address space only; the file takes no more than it holds.
constexpr int64_t kGreatestSize = int64_t{1} << 30;
/// What the check may add to its copy of a file: a small record written to each map and taken away again.
constexpr int64_t kCheckingRoom = int64_t{4} << 20;
/// Checking a whole save takes a fraction of this.
constexpr unsigned kCheckingSeconds = 20;
/// The map of the free pages.
constexpr MDB_dbi kFreePages = 0;
// How the check of a file ends, as the status of the process that checks it; a crash is the same as damage.
constexpr int kSound = EXIT_SUCCESS;
constexpr int kDamaged = EXIT_FAILURE;
constexpr int kForeign = 2;
constexpr int kOutOfMemory = 3;

void Check(int status) {
  if (status == MDB_INVALID) SaveFile::FailAsForeign();
  // LMDB's own failures are below zero, and those of the system are its `errno`.
  if (status > 0) SaveFile::FailWithSystemError(status);
  if (status != MDB_SUCCESS) throw StorageError(mdb_strerror(status));
}

bool Found(int status) {
  if (status != MDB_NOTFOUND) Check(status);
  return status == MDB_SUCCESS;
}

/// How a step of the check ends, from the status that LMDB gives it.
int Outcome(int status) {
  if (status == MDB_SUCCESS) return kSound;
  return status == ENOMEM ? kOutOfMemory : kDamaged;
}

MDB_val Bytes(std::string_view text) { return {text.size(), const_cast<char*>(text.data())}; }

std::string_view View(const MDB_val& bytes) { return {static_cast<const char*>(bytes.mv_data), bytes.mv_size}; }

/// Where the child below keeps what it read, so that the reading is not left out.
volatile unsigned char valueBytesRead;

/// A record of the free pages' map is a count and then as many page numbers, below the last page and falling.
bool IsFreePageList(const MDB_val& value, size_t lastPage) {
  std::vector<size_t> numbers(value.mv_size / sizeof(size_t));
  if (numbers.empty() || value.mv_size % sizeof(size_t) != 0) return false;
  std::memcpy(numbers.data(), value.mv_data, value.mv_size);
  if (numbers.front() != numbers.size() - 1) return false;
  for (size_t i = 1; i < numbers.size(); ++i) {
    if (numbers[i] < 2 || numbers[i] > lastPage || (i > 1 && numbers[i] >= numbers[i - 1])) return false;
  }
  return true;
}

/// The head of each of the two pages at the start of an LMDB file that say which of its pages are in use.
struct MetaPage {
  struct Tree {
    uint32_t pageSize;
    uint16_t flags;
    uint16_t depth;
    uint64_t pages[3];
    uint64_t entries;
    uint64_t root;
  };
  uint64_t number;
  uint16_t header[4];
  uint32_t magic;
  uint32_t version;
  uint64_t address;
  uint64_t mapSize;
  Tree trees[2];
  uint64_t lastPage;
  uint64_t transaction;
};
static_assert(sizeof(MetaPage) == 152);

constexpr uint32_t kMagic = 0xBEEFC0DE;
/// The first meta page is read before the size of a page is known; LMDB's pages are no larger.
constexpr int64_t kLargestPage = 64 << 10;

struct UsedPart {
  int64_t size = 0;
  int64_t pageSize = 0;
};

/// The bytes that a file's pages in use take, as the larger of its two meta pages says; nothing when they are no meta
/// pages, so that LMDB says what is wrong.
std::optional<UsedPart> ClaimedPart(int descriptor) {
  MetaPage pages[2]{};
  if (pread(descriptor, &pages[0], sizeof pages[0], 0) != sizeof pages[0] || pages[0].magic != kMagic) {
    return std::nullopt;
  }
  const int64_t pageSize = pages[0].trees[0].pageSize;
  if (pageSize < static_cast<int64_t>(sizeof(MetaPage)) || pageSize > kLargestPage ||
      pread(descriptor, &pages[1], sizeof pages[1], pageSize) != sizeof pages[1] || pages[1].magic != kMagic) {
    return std::nullopt;
  }
  UsedPart used{.pageSize = pageSize};
  for (const MetaPage& page : pages) {
    // More pages than the greatest file holds are damage, whatever their number.
    if (page.lastPage >= static_cast<uint64_t>(kGreatestSize / pageSize)) return UsedPart{kGreatestSize + 1, pageSize};
    used.size = std::max(used.size, static_cast<int64_t>(page.lastPage + 1) * pageSize);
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

/// Copies the start of a file into a file in memory, without holding it twice. Gives how the copying ends.
int CopyStart(int from, int to, int64_t size) {
  std::vector<char> buffer(size_t{1} << 16);
  for (int64_t at = 0; at < size;) {
    const ssize_t read = pread(from, buffer.data(), std::min<int64_t>(buffer.size(), size - at), at);
    if (read <= 0) return kDamaged;
    if (write(to, buffer.data(), read) != read) return kOutOfMemory;
    at += read;
  }
  return kSound;
}

/// Opens a copy of the part of the file that is in use, in memory, and reads every page that its trees reach, keys and
/// values (the free pages' list, the map of maps and each map), each record and then all of them also passing `test`;
/// then writes to each map and commits. Gives how the check ends.
int TakesReadsAndWrites(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) return kDamaged;
  // Only the part in use is copied: a kill in the commit of an older game left files as large as the map.
  const auto used = ClaimedPart(file);
  if (used && used->size > kGreatestSize) return kDamaged;
  // A kill in a commit may leave free pages at the end unwritten, but never part of a page.
  if (used && status.st_size < used->size && status.st_size % used->pageSize != 0) return kDamaged;
  const int64_t copied =
      used ? std::min<int64_t>(status.st_size, used->size) : std::min(status.st_size, 2 * kLargestPage);
  // In memory, so that a full disk cannot refuse a sound file.
  const int copy = memfd_create("save-check", 0);
  if (copy < 0) return kOutOfMemory;
  if (const int copying = CopyStart(file, copy, copied); copying != kSound) return copying;
  close(file);

  MDB_env* environment = nullptr;
  MDB_txn* transaction = nullptr;
  MDB_envinfo info{};
  if (const int made = Outcome(mdb_env_create(&environment)); made != kSound) return made;
  if (mdb_env_set_maxdbs(environment, mapCount) != MDB_SUCCESS ||
      mdb_env_set_mapsize(environment, (used ? used->size : copied) + kCheckingRoom) != MDB_SUCCESS) {
    return kDamaged;
  }
  const int opened = mdb_env_open(environment, ("/proc/self/fd/" + std::to_string(copy)).c_str(),
                                  MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR);
  if (opened == MDB_INVALID) return kForeign;
  if (opened != MDB_SUCCESS) return Outcome(opened);
  MDB_stat shape{};
  const uintptr_t start = MapStart("/memfd:save-check");
  if (mdb_env_info(environment, &info) != MDB_SUCCESS || mdb_env_stat(environment, &shape) != MDB_SUCCESS || !start) {
    return kDamaged;
  }
  // A size in a page that is damaged can reach past its page, and LMDB would read on into what follows it.
  const auto liesWithin = [&](const MDB_val& key, const MDB_val& value) {
    const uintptr_t keyAt = reinterpret_cast<uintptr_t>(key.mv_data) - start;
    const uintptr_t valueAt = reinterpret_cast<uintptr_t>(value.mv_data) - start;
    const uintptr_t pageEnd = (keyAt / shape.ms_psize + 1) * shape.ms_psize;
    // A large value has pages of its own, after a header.
    const uintptr_t valueEnd = valueAt / shape.ms_psize == keyAt / shape.ms_psize
                                   ? pageEnd
                                   : (info.me_last_pgno + 1) * static_cast<uintptr_t>(shape.ms_psize);
    return keyAt + key.mv_size <= pageEnd && valueAt + value.mv_size <= valueEnd;
  };
  unsigned char sum = 0;
  // Gives how reading the map ends; the name is that of a named map.
  const auto readsMap = [&](MDB_dbi map, const std::string* name, std::vector<std::string>* keys) {
    MDB_cursor* cursor = nullptr;
    if (const int status = mdb_cursor_open(transaction, map, &cursor); status != MDB_SUCCESS) return Outcome(status);
    MDB_val key{};
    MDB_val value{};
    int status = MDB_SUCCESS;
    std::optional<std::string_view> previous;
    for (auto step = MDB_FIRST; (status = mdb_cursor_get(cursor, &key, &value, step)) == MDB_SUCCESS; step = MDB_NEXT) {
      if (map == kFreePages && !IsFreePageList(value, info.me_last_pgno)) return kDamaged;
      // LMDB finds a key by its order, and one out of it is never found. A search also goes by the keys of the pages
      // above, which the walk from one key to the next does not read. The free pages' keys are numbers, and LMDB
      // itself only walks them.
      if (!liesWithin(key, value)) return kDamaged;
      MDB_val found{};
      if (map != kFreePages &&
          ((previous && !(*previous < View(key))) || mdb_get(transaction, map, &key, &found) != MDB_SUCCESS ||
           found.mv_data != value.mv_data)) {
        return kDamaged;
      }
      previous = View(key);
      // A byte of each page of the value.
      const auto* read = static_cast<const unsigned char*>(value.mv_data);
      for (size_t i = 0; i < value.mv_size; i += 1024) sum ^= read[i];
      if (value.mv_size > 0) sum ^= read[value.mv_size - 1];
      if (name && test && !test->IsSound(*name, View(key), View(value))) return kDamaged;
      if (keys) keys->emplace_back(static_cast<const char*>(key.mv_data), key.mv_size);
    }
    mdb_cursor_close(cursor);
    return status == MDB_NOTFOUND ? kSound : Outcome(status);
  };
  // Only a reading transaction may look at the free pages.
  if (const int began = Outcome(mdb_txn_begin(environment, nullptr, MDB_RDONLY, &transaction)); began != kSound) {
    return began;
  }
  if (const int read = readsMap(kFreePages, nullptr, nullptr); read != kSound) return read;
  mdb_txn_abort(transaction);
  MDB_dbi main = 0;
  std::vector<std::string> names;
  if (const int began = Outcome(mdb_txn_begin(environment, nullptr, 0, &transaction)); began != kSound) return began;
  if (mdb_dbi_open(transaction, nullptr, 0, &main) != MDB_SUCCESS) return kDamaged;
  if (const int read = readsMap(main, nullptr, &names); read != kSound) return read;
  std::string probe(64, '\xff');
  MDB_val probeKey{probe.size(), probe.data()};
  MDB_val probeValue{probe.size(), probe.data()};
  std::vector<MDB_dbi> maps;
  for (const std::string& name : names) {
    MDB_dbi map = 0;
    const int status = mdb_dbi_open(transaction, name.c_str(), 0, &map);
    // A key of the map of maps that names no map is no fault of the file.
    if (status == MDB_INCOMPATIBLE || status == MDB_NOTFOUND) continue;
    if (status != MDB_SUCCESS) return Outcome(status);
    if (const int read = readsMap(map, &name, nullptr); read != kSound) return read;
    maps.push_back(map);
  }
  if (test && !test->AreSoundTogether()) return kDamaged;
  // Only once all is read: a page that a write takes would stand in for a missing one that a damaged page names.
  for (const MDB_dbi map : maps) {
    if (const int written = Outcome(mdb_put(transaction, map, &probeKey, &probeValue, 0)); written != kSound) {
      return written;
    }
    if (mdb_del(transaction, map, &probeKey, nullptr) != MDB_SUCCESS) return kDamaged;
  }
  valueBytesRead = sum;
  return Outcome(mdb_txn_commit(transaction));
}

/// LMDB trusts the pages it reads, and a damaged one can end the process that uses it. So a child process first
/// uses them all on a copy, and its failure refuses the file: as damaged, unless memory ran short.
void RequireUsablePages(const std::string& path, unsigned mapCount, KeyValueFile::RecordTest* test) {
  const pid_t child = fork();
  if (child < 0) SaveFile::FailWithSystemError();
  if (child == 0) {
    alarm(kCheckingSeconds);
    // A limit on the size of files is there for the file, not for its copy in memory.
    rlimit sizes{};
    getrlimit(RLIMIT_FSIZE, &sizes);
    sizes.rlim_cur = sizes.rlim_max;
    setrlimit(RLIMIT_FSIZE, &sizes);
    // Its own report of a crash would look like the game's.
    const int silence = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (silence >= 0) dup2(silence, STDERR_FILENO);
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
  // A system short of memory ends the processes that take the most of it.
  if ((WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemory) ||
      (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
    throw StorageError("there is not enough memory to check the file");
  }
  SaveFile::FailAsDamaged();
}

/// A place among the keys of a map.
class Cursor {
 public:
  Cursor(MDB_txn* transaction, MDB_dbi map, std::string_view wanted = {}) : key(Bytes(wanted)) {
    Check(mdb_cursor_open(transaction, map, &cursor));
  }
  Cursor(const Cursor&) = delete;
  ~Cursor() { mdb_cursor_close(cursor); }

  bool Move(MDB_cursor_op step) { return Found(mdb_cursor_get(cursor, &key, &value, step)); }
  std::string_view Key() const { return View(key); }

 private:
  MDB_cursor* cursor = nullptr;
  MDB_val key;
  MDB_val value{};
};

}  // namespace

KeyValueFile::KeyValueFile(std::string filePath, unsigned mapCount, const MakeRecordTest& makeTest)
    : path(std::move(filePath)) {
  // Locking the file itself spares the lock file that would lie beside it.
  lock.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (lock.descriptor < 0) SaveFile::FailToOpenForWriting(path);
  if (flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0) SaveFile::FailAsInUse();
  // Even opening reads the pages that describe the file.
  if (SaveFile::Size(path) > 0) {
    // Made before the checking process starts, which fills a copy of its own.
    const std::unique_ptr<RecordTest> test = makeTest ? makeTest() : nullptr;
    RequireUsablePages(path, mapCount, test.get());
  }

  MDB_env* created = nullptr;
  Check(mdb_env_create(&created));
  environment.reset(created);
  Check(mdb_env_set_maxdbs(created, mapCount));
  Check(mdb_env_set_mapsize(created, kGreatestSize));
  Check(mdb_env_open(created, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR));
}

void KeyValueFile::TrimUnusedPages() {
  // The check has read every page in use that the file holds. Pages past them are what a commit wrote and a kill kept
  // from being taken into use.
  if (SaveFile::Size(path) > UsedSize() && ftruncate(Descriptor(), UsedSize()) != 0) {
    Log::Warning("Cannot trim {}", path);
  }
}

KeyValueFile::~KeyValueFile() { Rollback(); }

void KeyValueFile::Begin() {
  if (transaction) throw StorageError("a transaction is open already");
  Check(mdb_txn_begin(environment.get(), nullptr, 0, &transaction));
}

void KeyValueFile::Commit() {
  // A file that was removed while the game ran takes every commit and keeps none past the game's end. One that only
  // read has nothing to lose.
  const bool wrote = std::exchange(hasWritten, false);
  if (wrote && !SaveFile::IsStillAt(path, lock.descriptor)) {
    Rollback();
    SaveFile::FailAsGone();
  }
  // LMDB may count free pages at the end as used without writing them. No page that a tree reaches is among them, and
  // the check reads those.
  const int status = mdb_txn_commit(Current());
  // LMDB takes a short write for an I/O error, and a disk that fills up ends a write short.
  const bool isFull = status == EIO && SaveFile::IsOnFullDisk(path);
  transaction = nullptr;
  Check(isFull ? ENOSPC : status);
  // Removed in the meantime, the file kept this commit no better.
  if (wrote && !SaveFile::IsStillAt(path, lock.descriptor)) SaveFile::FailAsGone();
}

void KeyValueFile::Rollback() noexcept {
  hasWritten = false;
  if (transaction) mdb_txn_abort(std::exchange(transaction, nullptr));
}

bool KeyValueFile::IsEmpty() const {
  MDB_stat status{};
  Check(mdb_env_stat(environment.get(), &status));
  return status.ms_entries == 0;
}

bool KeyValueFile::HasMap(const char* name) const {
  MDB_dbi map = 0;
  return Found(mdb_dbi_open(Current(), name, 0, &map));
}

std::vector<std::string> KeyValueFile::MapNames() const {
  MDB_dbi main = 0;
  Check(mdb_dbi_open(Current(), nullptr, 0, &main));
  return KeysAfter(main, "");
}

KeyValueFile::Map KeyValueFile::OpenMap(const char* name) {
  hasWritten = true;
  MDB_dbi map = 0;
  Check(mdb_dbi_open(Current(), name, MDB_CREATE, &map));
  return map;
}

std::optional<std::string_view> KeyValueFile::Get(Map map, std::string_view key) const {
  MDB_val keyBytes = Bytes(key);
  MDB_val value{};
  if (key.empty() || !Found(mdb_get(Current(), map, &keyBytes, &value))) return std::nullopt;
  return View(value);
}

std::vector<std::string> KeyValueFile::KeysAfter(Map map, std::string_view prefix) const {
  std::vector<std::string> endings;
  Cursor cursor(Current(), map, prefix);
  for (auto step = prefix.empty() ? MDB_FIRST : MDB_SET_RANGE; cursor.Move(step); step = MDB_NEXT) {
    if (!cursor.Key().starts_with(prefix)) break;
    endings.emplace_back(cursor.Key().substr(prefix.size()));
  }
  return endings;
}

std::optional<std::string_view> KeyValueFile::LastKey(Map map) const {
  Cursor cursor(Current(), map);
  if (!cursor.Move(MDB_LAST)) return std::nullopt;
  return cursor.Key();
}

void KeyValueFile::Put(Map map, std::string_view key, std::string_view value) {
  MDB_val keyBytes = Bytes(key);
  MDB_val valueBytes = Bytes(value);
  hasWritten = true;
  Check(mdb_put(Current(), map, &keyBytes, &valueBytes, 0));
}

void KeyValueFile::Erase(Map map, std::string_view key) {
  hasWritten = true;
  MDB_val keyBytes = Bytes(key);
  Found(mdb_del(Current(), map, &keyBytes, nullptr));
}

MDB_txn* KeyValueFile::Current() const {
  if (!transaction) throw StorageError("no transaction is open");
  return transaction;
}

int KeyValueFile::Descriptor() const {
  int descriptor = -1;
  Check(mdb_env_get_fd(environment.get(), &descriptor));
  return descriptor;
}

int64_t KeyValueFile::UsedSize() const {
  MDB_envinfo info{};
  MDB_stat status{};
  Check(mdb_env_info(environment.get(), &info));
  Check(mdb_env_stat(environment.get(), &status));
  return static_cast<int64_t>((info.me_last_pgno + 1) * status.ms_psize);
}

void KeyValueFile::Close::operator()(MDB_env* handle) const { mdb_env_close(handle); }

KeyValueFile::Lock::~Lock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace vornic
