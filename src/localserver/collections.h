/*
 * Gives typed access to the rows of a save through one Collection per kind, all on the same
 * Storage. A search yields Document values, which are copies: changing one has no effect on the
 * storage until it is passed to Insert or Update. For an answer, ToRecord or CloneList turns
 * documents into records, and FindRecords joins the search and that step. The members that convert
 * rows are defined in collections.cpp.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/player.h"
#include "data/player/player_auth.h"
#include "data/player/player_battle.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/unlocks.h"
#include "localserver/storage.h"

namespace vornic {

// The declaration is enough for the DbPlayerPair alias, which does not instantiate Document. Code
// that creates such a document needs the full class, since Document derives from its Fields.
class PlayerPair;

/// The stored values of one record. Rules change documents and answer with records, so an answer is a snapshot.
template <class Kind>
struct Document : Kind::Fields {
  static typename Kind::List CloneList(const std::vector<Document>& documents) {
    typename Kind::List records;
    for (const Document& document : documents) records.push_back(document.ToRecord());
    return records;
  }

  typename Kind::Ptr ToRecord() const { return Kind::CloneFrom(*this); }
};

using DbPlayer = Document<Player>;
using DbPlayerItem = Document<PlayerItem>;
using DbPlayerAchievement = Document<PlayerAchievement>;
using DbPlayerAuth = Document<PlayerAuth>;
using DbPlayerCurrency = Document<PlayerCurrency>;
using DbPlayerStamina = Document<PlayerStamina>;
using DbPlayerFormation = Document<PlayerFormation>;
using DbPlayerUnlockItem = Document<PlayerUnlockItem>;
using DbPlayerClearStage = Document<PlayerClearStage>;
using DbPlayerBattle = Document<PlayerBattle>;
using DbPlayerUnlockIcon = Document<PlayerUnlockIcon>;
using DbPlayerUnlockFrame = Document<PlayerUnlockFrame>;
using DbPlayerUnlockTitle = Document<PlayerUnlockTitle>;
using DbClanUnlockIcon = Document<ClanUnlockIcon>;
using DbClanUnlockFrame = Document<ClanUnlockFrame>;
using DbClanUnlockTitle = Document<ClanUnlockTitle>;
using DbPlayerPair = Document<PlayerPair>;

/// A document of what a player has of one game-data entry, with every number at zero.
template <class Kind>
Document<Kind> NewEntry(const std::string& playerId, const std::string& dataId) {
  // Works for kinds whose fields have both playerId and dataId; others fail to compile. The entry
  // is not stored until it is given to Insert.
  Document<Kind> entry;
  entry.playerId = playerId;
  entry.dataId = dataId;
  return entry;
}

/// The rows of one kind in a storage, as documents. Conditions name fields as the records do.
template <class Kind>
class Collection {
 public:
  // Neither the storage nor the name is copied, so both must outlive the collection. The string
  // literals that Collections passes last for the whole program.
  Collection(Storage& source, std::string_view kindName) : storage(source), kind(kindName) {}

  std::optional<Document<Kind>> FindOne(Where where) const;
  // For kinds whose key is derived, the id to pass is the result of the fields' Id(), as that is
  // what was written under "id".
  std::optional<Document<Kind>> FindById(const std::string& id) const { return FindOne({{"id", id}}); }
  std::vector<Document<Kind>> FindAll(Where where) const;
  /// What `FindAll` finds, ready for an answer.
  typename Kind::List FindRecords(Where where) const;

  // Takes the plain fields, so a Document can be passed as well, being derived from them.
  void Insert(const typename Kind::Fields& document);
  void Update(const typename Kind::Fields& document);
  void Delete(const std::string& id) { DeleteAll({{"id", id}}); }
  void DeleteAll(Where where) { storage.Delete(kind, where); }

 private:
  Storage& storage;
  std::string_view kind;
};

/// Everything that a save file holds.
struct Collections {
  // Must stay the first member: members are initialized in the order of declaration, and each
  // collection below binds to this reference.
  Storage& storage;

  // The name tells the storage which rows belong to the collection. Changing it would leave rows
  // stored under the old name unfound, and two collections with one name would share rows.
  Collection<Player> colPlayer{storage, "player"};
  Collection<PlayerItem> colPlayerItem{storage, "playerItem"};
  Collection<PlayerAchievement> colPlayerAchievement{storage, "playerAchievement"};
  Collection<PlayerAuth> colPlayerAuth{storage, "playerAuth"};
  Collection<PlayerCurrency> colPlayerCurrency{storage, "playerCurrency"};
  Collection<PlayerStamina> colPlayerStamina{storage, "playerStamina"};
  Collection<PlayerFormation> colPlayerFormation{storage, "playerFormation"};
  Collection<PlayerUnlockItem> colPlayerUnlockItem{storage, "playerUnlockItem"};
  Collection<PlayerClearStage> colPlayerClearStage{storage, "playerClearStage"};
  Collection<PlayerBattle> colPlayerBattle{storage, "playerBattle"};
  Collection<PlayerUnlockIcon> colPlayerUnlockIcon{storage, "playerUnlockIcon"};
  Collection<PlayerUnlockFrame> colPlayerUnlockFrame{storage, "playerUnlockFrame"};
  Collection<PlayerUnlockTitle> colPlayerUnlockTitle{storage, "playerUnlockTitle"};
  Collection<ClanUnlockIcon> colClanUnlockIcon{storage, "clanUnlockIcon"};
  Collection<ClanUnlockFrame> colClanUnlockFrame{storage, "clanUnlockFrame"};
  Collection<ClanUnlockTitle> colClanUnlockTitle{storage, "clanUnlockTitle"};
};

}  // namespace vornic
