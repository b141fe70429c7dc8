/*
 * Converts between typed documents and the rows that a Storage keeps, and runs Collection's
 * searches and writes on top of that. Each list of fields stands once, in a MapFields overload: a
 * FieldMapper set to ToRow appends the fields to a row, and one set to FromRow fills a document
 * from it. A write goes through MakeRow and on to the storage, while a search passes the rows it
 * gets through MakeDocument. A field left out of its list is therefore neither written nor read
 * back.
 */
#include "localserver/collections.h"

#include "platform/content/schema.h"

namespace vornic {
namespace {

/// Moves values between a document and a row, so that one list of a kind's fields serves both ways.
class FieldMapper {
 public:
  enum Direction { FromRow, ToRow };

  // Holds a reference, so the row must outlive the mapper. ToRow appends without looking for an
  // existing name, so the row should start empty, as in MakeRow.
  FieldMapper(Row& mapped, Direction way) : row(mapped), direction(way) {}

  void operator()(const char* name, std::string& text) {
    if (direction == ToRow) return row.push_back({name, text});
    text = FieldOf(row, name).text;
  }

  template <class Number>
  void operator()(const char* name, Number& number) {
    if (direction == ToRow) return row.push_back({name, number});
    const int64_t stored = FieldOf(row, name).integer;
    // A flag is set only above zero: a stored 2 reads as true and -1 as false, where a plain cast
    // would make -1 true. Other number types take a plain cast with no range check.
    number = static_cast<Number>(std::is_same_v<Number, bool> ? stored > 0 : stored);
  }

  // Keeps the attributes as JSON text in one cell. A ContentError while reading empties them,
  // along with whatever was filled before the failure; other exceptions pass on to the caller.
  void operator()(const char* name, CalculatedAttributes& attributes) {
    if (direction == ToRow) return row.push_back({name, WriteValue(attributes).ToJson()});
    try {
      ReadContext context{.lenient = true};
      ReadValue(attributes, Value::ParseJson(FieldOf(row, name).text), context);
    } catch (const ContentError&) {
      // A lost bonus must not cost the player the item.
      attributes = {};
    }
  }

  /// A key that follows from the other fields is written, and never read back.
  void DerivedKey(std::string id) {
    // The id is a parameter by value because the text overload takes a modifiable reference, which
    // the temporary from Id() could not bind to. When reading, callers still compute Id() from the
    // unfilled document, and it is dropped here.
    if (direction == ToRow) (*this)("id", id);
  }

 private:
  Row& row;
  Direction direction;
};

// The names are those of the row's fields, and their order is the row's order when writing. After
// a rename, rows written under the old name no longer match.
void MapFields(FieldMapper& map, IPlayer& player) {
  map("id", player.id);
  map("profileName", player.profileName);
  map("loginToken", player.loginToken);
  map("exp", player.exp);
  map("selectedFormation", player.selectedFormation);
  map("selectedArenaFormation", player.selectedArenaFormation);
  map("mainCharacter", player.mainCharacter);
  map("mainCharacterExp", player.mainCharacterExp);
  map("arenaScore", player.arenaScore);
  map("highestArenaRank", player.highestArenaRank);
  map("highestArenaRankCurrentSeason", player.highestArenaRankCurrentSeason);
  map("clanId", player.clanId);
  map("clanRole", player.clanRole);
  map("iconId", player.iconId);
  map("frameId", player.frameId);
  map("titleId", player.titleId);
}

void MapFields(FieldMapper& map, IPlayerItem& item) {
  map("id", item.id);
  map("playerId", item.playerId);
  map("dataId", item.dataId);
  map("amount", item.amount);
  map("exp", item.exp);
  map("equipItemId", item.equipItemId);
  map("equipPosition", item.equipPosition);
  map("randomedAttributes", item.randomedAttributes);
}

void MapFields(FieldMapper& map, IPlayerAuth& auth) {
  map.DerivedKey(auth.Id());
  map("playerId", auth.playerId);
  map("type", auth.type);
  map("username", auth.username);
  map("password", auth.password);
}

void MapFields(FieldMapper& map, IPlayerBattle& battle) {
  map("id", battle.id);
  map("playerId", battle.playerId);
  map("dataId", battle.dataId);
  map("session", battle.session);
  map("battleResult", battle.battleResult);
  map("rating", battle.rating);
  map("battleType", battle.battleType);
}

void MapFields(FieldMapper& map, ClanEntry& entry) {
  map.DerivedKey(entry.Id());
  map("clanId", entry.clanId);
  map("dataId", entry.dataId);
}

template <class Entry>
void MapEntry(FieldMapper& map, Entry& entry) {
  map.DerivedKey(entry.Id());
  map("playerId", entry.playerId);
  map("dataId", entry.dataId);
}

// Overload resolution picks the closest base, so fields that derive from PlayerEntry without a
// list of their own end up here. If such a type gains a field, it needs its own overload, or the
// field is dropped without a compile error.
void MapFields(FieldMapper& map, PlayerEntry& entry) { MapEntry(map, entry); }

void MapFields(FieldMapper& map, IPlayerAchievement& achievement) {
  MapEntry(map, achievement);
  map("progress", achievement.progress);
  map("earned", achievement.earned);
}

void MapFields(FieldMapper& map, IPlayerCurrency& currency) {
  MapEntry(map, currency);
  map("amount", currency.amount);
  map("purchasedAmount", currency.purchasedAmount);
}

void MapFields(FieldMapper& map, IPlayerStamina& stamina) {
  MapEntry(map, stamina);
  map("amount", stamina.amount);
  map("recoveredTime", stamina.recoveredTime);
  map("refillCount", stamina.refillCount);
  map("lastRefillTime", stamina.lastRefillTime);
}

void MapFields(FieldMapper& map, IPlayerFormation& slot) {
  MapEntry(map, slot);
  map("position", slot.position);
  map("itemId", slot.itemId);
}

void MapFields(FieldMapper& map, IPlayerUnlockItem& unlock) {
  MapEntry(map, unlock);
  map("amount", unlock.amount);
}

void MapFields(FieldMapper& map, IPlayerClearStage& clear) {
  MapEntry(map, clear);
  map("bestRating", clear.bestRating);
}

// Works on a copy because MapFields takes a modifiable reference for the sake of reading; ToRow
// changes nothing in it.
template <class Fields>
Row MakeRow(Fields document) {
  Row row;
  FieldMapper map(row, FieldMapper::ToRow);
  MapFields(map, document);
  return row;
}

template <class Kind>
Document<Kind> MakeDocument(Row& row) {
  Document<Kind> document;
  FieldMapper map(row, FieldMapper::FromRow);
  MapFields(map, document);
  return document;
}

}  // namespace

template <class Kind>
std::optional<Document<Kind>> Collection<Kind>::FindOne(Where where) const {
  std::vector<Row> rows = storage.Find(kind, where, 1);
  if (rows.empty()) return std::nullopt;
  return MakeDocument<Kind>(rows.front());
}

template <class Kind>
std::vector<Document<Kind>> Collection<Kind>::FindAll(Where where) const {
  std::vector<Row> rows = storage.Find(kind, where, Storage::kNoLimit);
  // Document i is made from row i, so the storage's order is kept, and no rows give an empty list.
  std::vector<Document<Kind>> documents(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) documents[i] = MakeDocument<Kind>(rows[i]);
  return documents;
}

template <class Kind>
typename Kind::List Collection<Kind>::FindRecords(Where where) const {
  return Document<Kind>::CloneList(FindAll(where));
}

template <class Kind>
void Collection<Kind>::Insert(const typename Kind::Fields& document) {
  storage.Insert(kind, MakeRow(document));
}

template <class Kind>
void Collection<Kind>::Update(const typename Kind::Fields& document) {
  // The row carries each listed field, not just the changed ones, so a caller should start from a
  // document it has found; one built afresh would bring its defaults along.
  storage.Update(kind, MakeRow(document));
}

// The member templates above are defined in this source file, so other files can link only against
// the kinds instantiated here. A new collection needs its line in this list.
template class Collection<Player>;
template class Collection<PlayerItem>;
template class Collection<PlayerAchievement>;
template class Collection<PlayerAuth>;
template class Collection<PlayerCurrency>;
template class Collection<PlayerStamina>;
template class Collection<PlayerFormation>;
template class Collection<PlayerUnlockItem>;
template class Collection<PlayerClearStage>;
template class Collection<PlayerBattle>;
template class Collection<PlayerUnlockIcon>;
template class Collection<PlayerUnlockFrame>;
template class Collection<PlayerUnlockTitle>;
template class Collection<ClanUnlockIcon>;
template class Collection<ClanUnlockFrame>;
template class Collection<ClanUnlockTitle>;

}  // namespace vornic
