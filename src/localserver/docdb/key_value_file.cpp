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
#include <string>
#include <utility>
#include <vector>

#include "localserver/save_file.h"
#include "localserver/storage.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

/// Address space only; the file takes no more than it holds.
constexpr int64_t kGreatestSize = int64_t{1} << 30;
/// Checking a whole save takes a fraction of this.
constexpr unsigned kCheckingSeconds = 20;
/// The map of the free pages.
constexpr MDB_dbi kFreePages = 0;
// How the check of a file ends, as the status of the process that checks it; a crash is the same as damage.
constexpr int kSound = EXIT_SUCCESS;
constexpr int kDamaged = EXIT_FAILURE;
constexpr int kForeign = 2;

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

/// Opens a copy of the file in memory, reads every page that its trees reach, keys and values (the free pages' list,
/// the map of maps and each map), then writes to each map and commits. Gives how the check ends.
int TakesReadsAndWrites(const std::string& path, unsigned mapCount) {
  // In memory, so that a full disk cannot refuse a sound file.
  const int copy = memfd_create("save-check", 0);
  const auto bytes = Files::Read(path);
  if (copy < 0 || !bytes || write(copy, bytes->data(), bytes->size()) != static_cast<ssize_t>(bytes->size())) {
    return kDamaged;
  }
  MDB_env* environment = nullptr;
  MDB_txn* transaction = nullptr;
  MDB_envinfo info{};
  if (mdb_env_create(&environment) != MDB_SUCCESS || mdb_env_set_maxdbs(environment, mapCount) != MDB_SUCCESS ||
      mdb_env_set_mapsize(environment, kGreatestSize) != MDB_SUCCESS) {
    return kDamaged;
  }
  const int opened = mdb_env_open(environment, ("/proc/self/fd/" + std::to_string(copy)).c_str(),
                                  MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR);
  if (opened == MDB_INVALID) return kForeign;
  if (opened != MDB_SUCCESS || mdb_env_info(environment, &info) != MDB_SUCCESS) return kDamaged;
  unsigned char sum = 0;
  const auto readsMap = [&](MDB_dbi map, std::vector<std::string>* keys) {
    MDB_cursor* cursor = nullptr;
    if (mdb_cursor_open(transaction, map, &cursor) != MDB_SUCCESS) return false;
    MDB_val key{};
    MDB_val value{};
    int status = MDB_SUCCESS;
    for (auto step = MDB_FIRST; (status = mdb_cursor_get(cursor, &key, &value, step)) == MDB_SUCCESS; step = MDB_NEXT) {
      if (map == kFreePages && !IsFreePageList(value, info.me_last_pgno)) return false;
      // A byte of each page of the value.
      const auto* read = static_cast<const unsigned char*>(value.mv_data);
      for (size_t i = 0; i < value.mv_size; i += 1024) sum ^= read[i];
      if (value.mv_size > 0) sum ^= read[value.mv_size - 1];
      if (keys) keys->emplace_back(static_cast<const char*>(key.mv_data), key.mv_size);
    }
    mdb_cursor_close(cursor);
    return status == MDB_NOTFOUND;
  };
  // Only a reading transaction may look at the free pages.
  if (mdb_txn_begin(environment, nullptr, MDB_RDONLY, &transaction) != MDB_SUCCESS || !readsMap(kFreePages, nullptr)) {
    return kDamaged;
  }
  mdb_txn_abort(transaction);
  MDB_dbi main = 0;
  std::vector<std::string> names;
  if (mdb_txn_begin(environment, nullptr, 0, &transaction) != MDB_SUCCESS ||
      mdb_dbi_open(transaction, nullptr, 0, &main) != MDB_SUCCESS || !readsMap(main, &names)) {
    return kDamaged;
  }
  std::string probe(64, '\xff');
  MDB_val probeKey{probe.size(), probe.data()};
  MDB_val probeValue{probe.size(), probe.data()};
  for (const std::string& name : names) {
    MDB_dbi map = 0;
    const int status = mdb_dbi_open(transaction, name.c_str(), 0, &map);
    // A key of the map of maps that names no map is no fault of the file.
    if (status != MDB_SUCCESS && status != MDB_INCOMPATIBLE && status != MDB_NOTFOUND) return kDamaged;
    if (status == MDB_SUCCESS && (!readsMap(map, nullptr) || mdb_put(transaction, map, &probeKey, &probeValue, 0) ||
                                  mdb_del(transaction, map, &probeKey, nullptr))) {
      return kDamaged;
    }
  }
  valueBytesRead = sum;
  return mdb_txn_commit(transaction) == MDB_SUCCESS ? kSound : kDamaged;
}

/// LMDB trusts the pages it reads, and a damaged one can end the process that uses it. So a child process first
/// uses them all on a copy, and its failure, whatever its kind, refuses the file.
void RequireUsablePages(const std::string& path, unsigned mapCount) {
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
    _exit(TakesReadsAndWrites(path, mapCount));
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) SaveFile::FailWithSystemError();
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSound) return;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kForeign) SaveFile::FailAsForeign();
  SaveFile::FailAsDamaged();
}

MDB_val Bytes(std::string_view text) { return {text.size(), const_cast<char*>(text.data())}; }

std::string_view View(const MDB_val& bytes) { return {static_cast<const char*>(bytes.mv_data), bytes.mv_size}; }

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

KeyValueFile::KeyValueFile(std::string filePath, unsigned mapCount) : path(std::move(filePath)) {
  // Locking the file itself spares the lock file that would lie beside it.
  lock.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (lock.descriptor < 0) SaveFile::FailToOpenForWriting(path);
  if (flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0) SaveFile::FailAsInUse();
  // Even opening reads the pages that describe the file.
  if (SaveFile::Size(path) > 0) RequireUsablePages(path, mapCount);

  MDB_env* created = nullptr;
  Check(mdb_env_create(&created));
  environment.reset(created);
  Check(mdb_env_set_maxdbs(created, mapCount));
  Check(mdb_env_set_mapsize(created, kGreatestSize));
  Check(mdb_env_open(created, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR));
  // The file is mapped into memory, where reading a page that was cut off would end the process.
  if (SaveFile::Size(path) < UsedSize()) SaveFile::FailAsDamaged();
}

KeyValueFile::~KeyValueFile() { Rollback(); }

void KeyValueFile::Begin() {
  if (transaction) throw StorageError("a transaction is open already");
  Check(mdb_txn_begin(environment.get(), nullptr, 0, &transaction));
  written = false;
}

void KeyValueFile::Commit() {
  // LMDB may count pages at the end as used without writing them, and such a file would pass for cut short. So the
  // file is stretched for the commit, which takes no space, and then trimmed to what is in use.
  if (written && ftruncate(Descriptor(), kGreatestSize) != 0) SaveFile::FailWithSystemError();
  const int status = mdb_txn_commit(Current());
  // LMDB takes a short write for an I/O error, and a disk that fills up ends a write short.
  const bool isFull = status == EIO && SaveFile::IsOnFullDisk(path);
  transaction = nullptr;
  if (written && ftruncate(Descriptor(), UsedSize()) != 0) Log::Warning("Cannot trim {}", path);
  Check(isFull ? ENOSPC : status);
}

void KeyValueFile::Rollback() noexcept {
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

KeyValueFile::Map KeyValueFile::OpenMap(const char* name) {
  written = written || !HasMap(name);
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
  Check(mdb_put(Current(), map, &keyBytes, &valueBytes, 0));
  written = true;
}

void KeyValueFile::Erase(Map map, std::string_view key) {
  MDB_val keyBytes = Bytes(key);
  if (Found(mdb_del(Current(), map, &keyBytes, nullptr))) written = true;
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
