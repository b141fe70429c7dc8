#include "localserver/docdb/key_value_file.h"

#include <lmdb.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "localserver/save_file.h"
#include "localserver/storage.h"
#include "platform/core/log.h"

namespace vornic {
namespace {

/// Address space only; the file takes no more than it holds.
constexpr int64_t kGreatestSize = int64_t{1} << 30;

void Check(int status) {
  if (status == MDB_INVALID) SaveFile::FailAsForeign();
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

KeyValueFile::KeyValueFile(std::string filePath, unsigned mapCount) : path(std::move(filePath)) {
  MDB_env* created = nullptr;
  Check(mdb_env_create(&created));
  environment.reset(created);
  Check(mdb_env_set_maxdbs(created, mapCount));
  Check(mdb_env_set_mapsize(created, kGreatestSize));
  // Locking the file itself spares the lock file that would lie beside it.
  Check(mdb_env_open(created, path.c_str(), MDB_NOSUBDIR | MDB_NOLOCK, S_IRUSR | S_IWUSR));
  if (flock(Descriptor(), LOCK_EX | LOCK_NB) != 0) throw StorageError("the file is in use");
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
  transaction = nullptr;
  if (written && ftruncate(Descriptor(), UsedSize()) != 0) Log::Warning("Cannot trim {}", path);
  Check(status);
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

}  // namespace vornic
