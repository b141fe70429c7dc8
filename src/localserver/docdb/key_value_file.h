#pragma once

#include <cstdint>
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
  /// The file's maps as the process that checks it reads them, once every page has passed.
  class Records {
   public:
    virtual ~Records() = default;
    virtual bool HasMap(std::string_view map) const = 0;
    virtual bool Has(std::string_view map, std::string_view key) const = 0;
    virtual size_t Count(std::string_view map) const = 0;
  };
  /// What the owner of a file would store there, told in the process that checks the file: map by map in the order of
  /// their names, and each map's records in the order of their keys.
  class RecordTest {
   public:
    virtual ~RecordTest() = default;
    /// Whether a record of the named map holds what its owner would store there.
    virtual bool IsSound(std::string_view map, std::string_view key, std::string_view value, const Records& file) = 0;
    /// Once every record is read: whether they hold, together, what the owner would store.
    virtual bool AreSoundTogether(const Records& file) = 0;
  };
  /// Makes a test for one check of a file.
  using MakeRecordTest = std::function<std::unique_ptr<RecordTest>()>;

  /// The address space that the file is given, and so the most that it can hold.
  static constexpr int64_t kGreatestSize = int64_t{1} << 30;
  /// Checking a whole save takes a fraction of this, in time of a processor: a paused game uses none of it.
  static constexpr unsigned kCheckingSeconds = 20;

  /// Makes the file if need be. One that is cut short, no database, in use or fails its record test is refused and left
  /// as it is.
  KeyValueFile(std::string filePath, unsigned mapCount, const MakeRecordTest& makeTest = {},
               unsigned checkingSeconds = kCheckingSeconds);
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
  /// What follows the prefix in each key that begins with it, in order; with a bound, only those that sort below it.
  std::vector<std::string> KeysAfter(Map map, std::string_view prefix,
                                     std::optional<std::string_view> below = std::nullopt) const;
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
  /// Whether the open transaction may have changed the file.
  bool hasWritten = false;
};

}  // namespace vornic
