#include "localserver/docdb/document_storage.h"

#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "localserver/docdb/document_codec.h"
#include "localserver/docdb/index_keys.h"
#include "localserver/save_file.h"
#include "platform/core/utf8.h"

namespace vornic {
namespace {

constexpr size_t kNumberSize = sizeof(uint64_t);

bool Passes(const Row& row, const Condition& condition) {
  const Cell& stored = FieldOf(row, condition.field);
  const Cell& wanted = condition.value;
  if (stored.type != wanted.type) return false;
  if (stored.type == Cell::Type::Text) return Utf8::EqualsIgnoreCase(stored.text, wanted.text);
  return condition.test == Condition::Below ? stored.integer < wanted.integer : stored.integer == wanted.integer;
}

std::string IndexPrefix(std::string_view collection, const IndexKeys::Fields& fields, const Row& row) {
  return std::string(IndexKeys().Of(collection, fields, row));
}

std::string IndexKey(std::string_view collection, const IndexKeys::Fields& fields, const Row& row,
                     std::string_view serial) {
  return std::string(IndexKeys().Of(collection, fields, row, serial));
}

}  // namespace

void DocumentStorage::RequireDigests() {
  if (sodium_init() < 0) throw StorageError("digests are not available");
}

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
    : collections(Layout()), file(path, MapCount(), [this] { return CheckOfRecords(*this); }) {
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
  std::vector<DocumentCodec::FieldView> document;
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
