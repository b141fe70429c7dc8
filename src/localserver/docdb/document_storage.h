#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "localserver/docdb/key_value_file.h"
#include "localserver/storage.h"

namespace vornic {

/// A save file of document collections, where texts that differ only in letter case are equal. A collection keeps its
/// documents under rising serial numbers, and two further maps find those numbers by the fields that the rules ask
/// for: one by their values, one by their values and below a number.
class DocumentStorage : public Storage {
 public:
  /// Makes the file if need be. One that is no saved game is refused and left as it is.
  explicit DocumentStorage(const std::string& path);

  /// How many maps a save holds: one for each collection, and those of the indexes.
  static unsigned MapCount();
  /// How many documents the searches have read since the file was opened without answering them. The indexes lead
  /// each search of the rules to what it wants, so that a player's history is never read through.
  int64_t DocumentsPassedOver() const { return passedOver; }

  void Begin() override { file.Begin(); }
  void Commit() override { file.Commit(); }
  void Rollback() noexcept override { file.Rollback(); }
  std::vector<Row> Find(std::string_view kind, Where where, size_t limit) override;
  void Insert(std::string_view kind, const Row& row) override;
  void Update(std::string_view kind, const Row& row) override;
  void Delete(std::string_view kind, Where where) override;
  bool SameText(std::string_view a, std::string_view b) const override;

 private:
  /// The fields by whose values an index finds documents.
  using Index = std::vector<std::string_view>;
  /// An index that keeps the documents of the same values in the order of a number of theirs, and so finds those
  /// whose number is below a bound without reading the others. Its values are those of one of the collection's
  /// indexes, which the check of a file relies on.
  struct OrderedIndex {
    Index values;
    std::string_view orderedBy;
  };

  struct OpenCollection {
    std::string_view name;
    /// The most selective first.
    std::vector<Index> indexes;
    std::vector<OrderedIndex> orderedIndexes;
    KeyValueFile::Map map = 0;
  };

  struct Match {
    std::string serial;
    Row row;
  };

  /// Passes the records of a collection's map that are documents under their serial numbers, records of other maps,
  /// and then an index whose entries are those that the documents have.
  class SoundRecords;

  static std::vector<OpenCollection> Layout();
  bool IsCollection(std::string_view name) const;
  const OpenCollection& Named(std::string_view kind) const;
  std::vector<std::string> Candidates(const OpenCollection& collection, Where where) const;
  std::vector<Match> Search(const OpenCollection& collection, Where where, size_t limit) const;
  /// Stores, replaces or removes a document along with its index entries. An empty row stands for no document.
  void Write(const OpenCollection& collection, const std::string& serial, const Row& before, const Row& after);
  /// Gives a save from before the ordered indexes the entries of its documents.
  void OrderEveryDocument();

  std::vector<OpenCollection> collections;
  KeyValueFile file;
  KeyValueFile::Map indexMap = 0;
  KeyValueFile::Map orderedIndexMap = 0;
  mutable int64_t passedOver = 0;
};

}  // namespace vornic
