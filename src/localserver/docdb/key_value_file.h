#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MDB_env;
struct MDB_txn;

namespace vornic {

/// One LMDB file of named, sorted maps of bytes, held by this object alone. Failures are `StorageError`s.
class KeyValueFile {
 public:
  using Map = unsigned;
  /// Whether a record of the named map holds what its owner would store there.
  using RecordTest = std::function<bool(std::string_view map, std::string_view key, std::string_view value)>;

  /// Makes the file if need be. One that is cut short, no database, in use or holds a record that fails `isSound` is
  /// refused and left as it is.
  KeyValueFile(std::string filePath, unsigned mapCount, const RecordTest& isSound = {});
  KeyValueFile(const KeyValueFile&) = delete;
  ~KeyValueFile();

  /// Cuts off pages past those in use, which a commit that was ended can leave. Only for a file that its owner has
  /// taken, since a refused one stays as it is.
  void TrimUnusedPages();

  void Begin();
  void Commit();
  void Rollback() noexcept;

  // The rest needs an open transaction, and the views that it gives last until the next write.
  bool IsEmpty() const;
  bool HasMap(const char* name) const;
  std::vector<std::string> MapNames() const;
  /// Makes the map if need be. It can be used in later transactions once this one is committed.
  Map OpenMap(const char* name);

  std::optional<std::string_view> Get(Map map, std::string_view key) const;
  /// What follows the prefix in each key that begins with it, in order.
  std::vector<std::string> KeysAfter(Map map, std::string_view prefix) const;
  std::optional<std::string_view> LastKey(Map map) const;
  void Put(Map map, std::string_view key, std::string_view value);
  void Erase(Map map, std::string_view key);

 private:
  struct Close {
    void operator()(MDB_env* handle) const;
  };
  /// A descriptor of the file, which holds the lock on it.
  struct Lock {
    int descriptor = -1;
    ~Lock();
  };

  MDB_txn* Current() const;
  int Descriptor() const;
  int64_t UsedSize() const;

  std::string path;
  Lock lock;
  std::unique_ptr<MDB_env, Close> environment;
  MDB_txn* transaction = nullptr;
};

}  // namespace vornic
