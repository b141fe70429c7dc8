#include "localserver/docdb/key_value_file.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "localserver/docdb/key_value_check.h"
#include "localserver/save_file.h"
#include "localserver/storage.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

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

KeyValueFile::KeyValueFile(std::string filePath, unsigned mapCount, const MakeRecordTest& makeTest,
                           unsigned checkingSeconds)
    : path(std::move(filePath)) {
  // Locking the file itself spares the lock file that would lie beside it.
  lock.descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (lock.descriptor < 0) SaveFile::FailToOpenForWriting(path);
  if (flock(lock.descriptor, LOCK_EX | LOCK_NB) != 0) SaveFile::FailAsInUse();
  // Even opening reads the pages that describe the file.
  if (SaveFile::Size(path) > 0) {
    // Made before the checking process starts, which fills a copy of its own.
    const std::unique_ptr<RecordTest> test = makeTest ? makeTest() : nullptr;
    RequireUsablePages(path, mapCount, test.get(), checkingSeconds);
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

std::vector<std::string> KeyValueFile::KeysAfter(Map map, std::string_view prefix,
                                                 std::optional<std::string_view> below) const {
  std::vector<std::string> endings;
  Cursor cursor(Current(), map, prefix);
  for (auto step = prefix.empty() ? MDB_FIRST : MDB_SET_RANGE; cursor.Move(step); step = MDB_NEXT) {
    if (!cursor.Key().starts_with(prefix)) break;
    const std::string_view ending = cursor.Key().substr(prefix.size());
    if (below && ending >= *below) break;
    endings.emplace_back(ending);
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
