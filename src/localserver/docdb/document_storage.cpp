#include "localserver/docdb/document_storage.h"

#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "localserver/docdb/document_codec.h"
#include "localserver/save_file.h"
#include "platform/core/utf8.h"

namespace vornic {
namespace {

constexpr char kIndexMap[] = "index";
constexpr char kOrderedIndexMap[] = "orderedIndex";
constexpr size_t kNumberSize = sizeof(uint64_t);

bool Passes(const Row& row, const Condition& condition) {
  const Cell& stored = FieldOf(row, condition.field);
  const Cell& wanted = condition.value;
  if (stored.type != wanted.type) return false;
  if (stored.type == Cell::Type::Text) return Utf8::EqualsIgnoreCase(stored.text, wanted.text);
  return condition.test == Condition::Below ? stored.integer < wanted.integer : stored.integer == wanted.integer;
}

/// Folds letter case as `Utf8::FoldCase` does, without decoding a text that is all ASCII.
void AppendFolded(std::string& folded, std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; })) {
    folded += Utf8::FoldCase(text);
    return;
  }
  const size_t from = folded.size();
  folded += text;
  for (size_t at = from; at < folded.size(); ++at) {
    if (folded[at] >= 'A' && folded[at] <= 'Z') folded[at] = static_cast<char>(folded[at] - 'A' + 'a');
  }
}

/// A number in bytes that sort as the signed numbers do.
std::string OrderedNumber(int64_t number) {
  return DocumentCodec::EncodeNumber(static_cast<uint64_t>(number) ^ (uint64_t{1} << 63));
}

/// Makes index keys in room of its own, which the check of a file reuses for every document.
class IndexKeys {
 public:
  /// How the index keys of all documents with these values begin. It is a digest, since keys are short and texts not.
  /// With a serial number, the index entry of that document. The view lasts until the next key is made.
  std::string_view Of(std::string_view collection, const std::vector<std::string_view>& fields, const Row& row,
                      std::string_view serial = {}) {
    bytes.assign(collection);
    for (const std::string_view field : fields) {
      const Cell& value = FieldOf(row, field);
      if (value.type == Cell::Type::Text) {
        folded.clear();
        AppendFolded(folded, value.text);
        DocumentCodec::AppendText(bytes, field, folded);
      } else {
        DocumentCodec::AppendNumber(bytes, field, value.integer);
      }
    }
    unsigned char digest[crypto_generichash_BYTES_MIN];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    key.assign(std::begin(digest), std::end(digest)).append(serial);
    return key;
  }

  /// The entry of a document in an index that orders those with the same values by a number: the number follows the
  /// digest, so that a search ends at the first one too large. Nothing for a document that holds no number there.
  std::optional<std::string_view> Ordered(std::string_view collection, const std::vector<std::string_view>& fields,
                                          std::string_view orderedBy, const Row& row, std::string_view serial) {
    Of(collection, fields, row);
    return OrderedAsLast(orderedBy, row, serial);
  }

  /// The same with the digest of the last key, which was made of those values.
  std::optional<std::string_view> OrderedAsLast(std::string_view orderedBy, const Row& row, std::string_view serial) {
    const Cell& number = FieldOf(row, orderedBy);
    if (number.type != Cell::Type::Integer) return std::nullopt;
    key.resize(crypto_generichash_BYTES_MIN);
    key.append(OrderedNumber(number.integer)).append(serial);
    return key;
  }

 private:
  std::string bytes;
  std::string folded;
  std::string key;
};

std::string IndexPrefix(std::string_view collection, const std::vector<std::string_view>& fields, const Row& row) {
  return std::string(IndexKeys().Of(collection, fields, row));
}

std::string IndexKey(std::string_view collection, const std::vector<std::string_view>& fields, const Row& row,
                     std::string_view serial) {
  return std::string(IndexKeys().Of(collection, fields, row, serial));
}

/// Whether a stored document may lack its index entry: a document gets none for values that are all missing when it is
/// first written, and a missing value that a row names is stored as the number 0.
bool MayLackEntry(const std::vector<std::string_view>& fields, const Row& document) {
  return std::all_of(fields.begin(), fields.end(), [&](std::string_view field) {
    const Cell& value = FieldOf(document, field);
    return value.type == Cell::Type::Null || (value.type == Cell::Type::Integer && value.integer == 0);
  });
}

void RequireDigests() {
  if (sodium_init() < 0) throw StorageError("digests are not available");
}

}  // namespace

class DocumentStorage::SoundRecords : public KeyValueFile::RecordTest {
 public:
  explicit SoundRecords(const DocumentStorage& owner) : storage(owner) { RequireDigests(); }

  bool IsSound(std::string_view map, std::string_view key, std::string_view value,
               const KeyValueFile::Records& file) override {
    if (!storage.IsCollection(map)) return true;
    try {
      DocumentCodec::DecodeNumber(key);
      DocumentCodec::Decode(value, document);
      const OpenCollection& collection = storage.Named(map);
      // A save from before the ordered indexes gets their entries once it has passed.
      if (!isOrdered) isOrdered = file.HasMap(kOrderedIndexMap);
      for (const Index& index : collection.indexes) {
        if (file.Has(kIndexMap, keys.Of(map, index, document, key))) {
          ++entriesFound;
        } else if (!MayLackEntry(index, document)) {
          return false;
        }
        // An ordered index has the values of another, and shares its digest.
        for (const OrderedIndex& ordered : collection.orderedIndexes) {
          if (!*isOrdered || ordered.values != index) continue;
          const auto entry = keys.OrderedAsLast(ordered.orderedBy, document, key);
          if (!entry) continue;
          if (!file.Has(kOrderedIndexMap, *entry)) return false;
          ++orderedEntriesFound;
        }
      }
      return true;
    } catch (const StorageError&) {
      return false;
    }
  }

  /// No document lacks an entry that it needs, and each entry of the index is one that a document has: the entries of
  /// two documents, or of two indexes, differ in their serial number or in the digest.
  bool AreSoundTogether(const KeyValueFile::Records& file) override {
    return entriesFound == file.Count(kIndexMap) && orderedEntriesFound == file.Count(kOrderedIndexMap);
  }

 private:
  const DocumentStorage& storage;
  size_t entriesFound = 0;
  size_t orderedEntriesFound = 0;
  std::optional<bool> isOrdered;
  // Room that each document reuses.
  Row document;
  IndexKeys keys;
};

// Saved files hold the entries of exactly these indexes: a new one has to be filled when a file from before it is
// opened, as the ordered index of stacks is.
std::vector<DocumentStorage::OpenCollection> DocumentStorage::Layout() {
  const Index byId{"id"};
  const Index byPlayer{"playerId"};
  const std::vector<Index> ofPlayer{byId, byPlayer};
  const std::vector<Index> ofClan{byId, Index{"clanId"}};
  return {
      {"player", {byId}},
      // Grants look for the stacks of a kind that are not full.
      {"playerItem",
       {byId, Index{"equipItemId"}, Index{"playerId", "dataId"}, byPlayer},
       {{Index{"playerId", "dataId"}, "amount"}}},
      {"playerAchievement", ofPlayer},
      {"playerAuth", {byId, Index{"username"}, byPlayer}},
      {"playerCurrency", ofPlayer},
      {"playerStamina", ofPlayer},
      {"playerFormation", ofPlayer},
      {"playerUnlockItem", ofPlayer},
      {"playerClearStage", ofPlayer},
      {"playerBattle", {byId, Index{"playerId", "battleResult"}}},
      {"playerUnlockIcon", ofPlayer},
      {"playerUnlockFrame", ofPlayer},
      {"playerUnlockTitle", ofPlayer},
      {"clanUnlockIcon", ofClan},
      {"clanUnlockFrame", ofClan},
      {"clanUnlockTitle", ofClan},
  };
}

DocumentStorage::DocumentStorage(const std::string& path)
    : collections(Layout()), file(path, MapCount(), [this] { return std::make_unique<SoundRecords>(*this); }) {
  RequireDigests();
  Transaction opening(*this);
  if (!file.IsEmpty() && !(file.HasMap("player") && file.HasMap(kIndexMap))) SaveFile::FailAsForeign();
  // A map of another name is one whose name was damaged, and the map that it stood for must not be made anew.
  for (const std::string& name : file.MapNames()) {
    if (name != kIndexMap && name != kOrderedIndexMap && !IsCollection(name)) SaveFile::FailAsDamaged();
  }
  const bool isOrdered = file.HasMap(kOrderedIndexMap);
  for (OpenCollection& collection : collections) collection.map = file.OpenMap(collection.name.data());
  indexMap = file.OpenMap(kIndexMap);
  orderedIndexMap = file.OpenMap(kOrderedIndexMap);
  if (!isOrdered) OrderEveryDocument();
  opening.Commit();
  file.TrimUnusedPages();
  SaveFile::MakeOwnerOnly(path);
}

unsigned DocumentStorage::MapCount() { return static_cast<unsigned>(Layout().size()) + 2; }

void DocumentStorage::OrderEveryDocument() {
  IndexKeys keys;
  Row document;
  for (const OpenCollection& collection : collections) {
    if (collection.orderedIndexes.empty()) continue;
    for (const std::string& serial : file.KeysAfter(collection.map, "")) {
      DocumentCodec::Decode(file.Get(collection.map, serial).value(), document);
      for (const OrderedIndex& index : collection.orderedIndexes) {
        const auto entry = keys.Ordered(collection.name, index.values, index.orderedBy, document, serial);
        if (entry) file.Put(orderedIndexMap, *entry, "");
      }
    }
  }
}

bool DocumentStorage::IsCollection(std::string_view name) const {
  return std::any_of(collections.begin(), collections.end(),
                     [&](const OpenCollection& collection) { return collection.name == name; });
}

std::vector<Row> DocumentStorage::Find(std::string_view kind, Where where, size_t limit) {
  std::vector<Row> rows;
  for (Match& match : Search(Named(kind), where, limit)) rows.push_back(std::move(match.row));
  return rows;
}

void DocumentStorage::Insert(std::string_view kind, const Row& row) {
  const OpenCollection& collection = Named(kind);
  if (!Search(collection, {{"id", FieldOf(row, "id")}}, 1).empty()) {
    throw StorageError(std::string(kind) + " has a document with this id already");
  }
  const auto last = file.LastKey(collection.map);
  Write(collection, DocumentCodec::EncodeNumber(last ? DocumentCodec::DecodeNumber(*last) + 1 : 0), {}, row);
}

void DocumentStorage::Update(std::string_view kind, const Row& row) {
  const OpenCollection& collection = Named(kind);
  for (const Match& match : Search(collection, {{"id", FieldOf(row, "id")}}, 1))
    Write(collection, match.serial, match.row, row);
}

bool DocumentStorage::SameText(std::string_view a, std::string_view b) const { return Utf8::EqualsIgnoreCase(a, b); }

void DocumentStorage::Delete(std::string_view kind, Where where) {
  const OpenCollection& collection = Named(kind);
  for (const Match& match : Search(collection, where, kNoLimit)) Write(collection, match.serial, match.row, {});
}

const DocumentStorage::OpenCollection& DocumentStorage::Named(std::string_view kind) const {
  for (const OpenCollection& collection : collections) {
    if (collection.name == kind) return collection;
  }
  throw StorageError("there is no collection " + std::string(kind));
}

std::vector<std::string> DocumentStorage::Candidates(const OpenCollection& collection, Where where) const {
  Row wanted;
  for (const Condition& condition : where) {
    if (condition.test == Condition::Equal) wanted.push_back({std::string(condition.field), condition.value});
  }
  const auto isWanted = [&](std::string_view field) { return FieldOf(wanted, field).type != Cell::Type::Null; };
  for (const OrderedIndex& index : collection.orderedIndexes) {
    const auto bound = std::find_if(where.begin(), where.end(), [&](const Condition& condition) {
      return condition.test == Condition::Below && condition.field == index.orderedBy &&
             condition.value.type == Cell::Type::Integer;
    });
    if (bound == where.end() || !std::all_of(index.values.begin(), index.values.end(), isWanted)) continue;
    std::vector<std::string> serials = file.KeysAfter(
        orderedIndexMap, IndexPrefix(collection.name, index.values, wanted), OrderedNumber(bound->value.integer));
    for (std::string& serial : serials) serial.erase(0, kNumberSize);
    // Searches answer in the order of insertion, which is that of the serial numbers.
    std::sort(serials.begin(), serials.end());
    return serials;
  }
  for (const Index& index : collection.indexes) {
    if (std::all_of(index.begin(), index.end(), isWanted)) {
      return file.KeysAfter(indexMap, IndexPrefix(collection.name, index, wanted));
    }
  }
  return file.KeysAfter(collection.map, "");
}

std::vector<DocumentStorage::Match> DocumentStorage::Search(const OpenCollection& collection, Where where,
                                                            size_t limit) const {
  std::vector<Match> matches;
  for (const std::string& serial : Candidates(collection, where)) {
    if (matches.size() == limit) break;
    const auto bytes = file.Get(collection.map, serial);
    if (!bytes) SaveFile::FailAsDamaged();
    Row row = DocumentCodec::Decode(*bytes);
    if (std::all_of(where.begin(), where.end(), [&](const Condition& condition) { return Passes(row, condition); })) {
      matches.push_back({serial, std::move(row)});
    } else {
      ++passedOver;
    }
  }
  return matches;
}

void DocumentStorage::Write(const OpenCollection& collection, const std::string& serial, const Row& before,
                            const Row& after) {
  for (const Index& index : collection.indexes) {
    const auto isKept = [&](std::string_view field) { return FieldOf(before, field) == FieldOf(after, field); };
    // A document that goes takes its entries along, even those that an update stored for values it left out.
    if (!after.empty() && std::all_of(index.begin(), index.end(), isKept)) continue;
    if (!before.empty()) file.Erase(indexMap, IndexKey(collection.name, index, before, serial));
    if (!after.empty()) file.Put(indexMap, IndexKey(collection.name, index, after, serial), "");
  }
  for (const OrderedIndex& index : collection.orderedIndexes) {
    const auto entryOf = [&](const Row& row) -> std::optional<std::string> {
      IndexKeys keys;
      const auto entry = keys.Ordered(collection.name, index.values, index.orderedBy, row, serial);
      return entry ? std::optional<std::string>(*entry) : std::nullopt;
    };
    const auto was = entryOf(before);
    const auto is = entryOf(after);
    if (was == is) continue;
    if (was) file.Erase(orderedIndexMap, *was);
    if (is) file.Put(orderedIndexMap, *is, "");
  }
  if (after.empty()) return file.Erase(collection.map, serial);
  file.Put(collection.map, serial, DocumentCodec::Encode(after));
}

}  // namespace vornic
