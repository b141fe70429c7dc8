#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vornic {

/// A save file could not be opened, read or written.
class StorageError : public std::runtime_error {
 public:
  /// The reasons that a player can do something about. The others are told in the words of `what()` alone.
  enum class Cause : uint8_t {
    Other,
    Damaged,
    Foreign,
    InUse,
    Unwritable,
    UnwritableFolder,
    DiskFull,
    /// Checking the file took longer than it may: no fault of the file's, which is left as it is.
    TooSlow,
    /// The file was removed, with its folder or alone, or replaced, while the game ran.
    Gone,
    /// How many causes there are.
    Count
  };

  using std::runtime_error::runtime_error;
  /// `detail` is the system's own words for it, if any.
  explicit StorageError(Cause why, const std::string& detail = "");

  Cause Why() const { return cause; }
  /// The key of the reason's text for the player, which fills `detail` into its "{0}". Empty for `Cause::Other`.
  const char* TextKey() const;
  const std::string& Detail() const { return detail; }

 private:
  Cause cause = Cause::Other;
  std::string detail;
};

/// One stored value. Flags and enumerations are integers.
struct Cell {
  enum class Type : uint8_t { Null, Integer, Real, Text };

  Type type = Type::Null;
  int64_t integer = 0;
  double real = 0;
  std::string text;

  Cell() = default;
  Cell(std::string value) : type(Type::Text), text(std::move(value)) {}
  Cell(const char* value) : Cell(std::string(value)) {}
  template <class Number, class = std::enable_if_t<std::is_integral_v<Number> || std::is_enum_v<Number>>>
  Cell(Number value) : type(Type::Integer), integer(static_cast<int64_t>(value)) {}

  bool operator==(const Cell&) const = default;
};

/// A value under its name: a field of a row, or a parameter of a statement.
struct Field {
  std::string name;
  Cell value;

  bool operator==(const Field&) const = default;
};

/// One stored record. Its field "id" is its key.
using Row = std::vector<Field>;

/// A null value when the row has no such field.
const Cell& FieldOf(const Row& row, std::string_view name);

/// A test of one field against a value.
struct Condition {
  enum Test { Equal, Below };

  std::string_view field;
  Cell value;
  Test test = Equal;
};

/// Conditions that must all hold.
using Where = std::initializer_list<Condition>;

/// A save file: rows of named kinds, used only inside a `Transaction`. Every failure is a `StorageError`.
class Storage {
 public:
  static constexpr size_t kNoLimit = SIZE_MAX;

  Storage() = default;
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  virtual ~Storage() = default;

  virtual void Begin() = 0;
  /// Returns once the writes are on the disk.
  virtual void Commit() = 0;
  virtual void Rollback() noexcept = 0;

  /// In the order of their insertion. Whether letter case matters is up to the storage.
  virtual std::vector<Row> Find(std::string_view kind, Where where, size_t limit) = 0;
  /// A key that is taken is an error.
  virtual void Insert(std::string_view kind, const Row& row) = 0;
  /// Stores nothing when no row has the key.
  virtual void Update(std::string_view kind, const Row& row) = 0;
  virtual void Delete(std::string_view kind, Where where) = 0;
  /// Whether two texts are equal as `Find` compares them.
  virtual bool SameText(std::string_view a, std::string_view b) const { return a == b; }
};

/// Makes the writes of its lifetime count all together, or without `Commit` not at all.
class Transaction {
 public:
  explicit Transaction(Storage& target) : storage(target) { storage.Begin(); }
  Transaction(const Transaction&) = delete;
  ~Transaction() {
    if (!committed) storage.Rollback();
  }

  void Commit() {
    storage.Commit();
    committed = true;
  }

 private:
  Storage& storage;
  bool committed = false;
};

}  // namespace vornic
