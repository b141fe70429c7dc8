#pragma once

#include "data/base_game_data.h"
#include "data/player/record.h"

namespace vornic {

/// A kind of record whose presence unlocks a game-data entry. `Self::IsFree` tells which entries need none.
template <class Self, class Interface>
class UnlockRecord : public EntryRecord<Self, Interface> {
 public:
  static bool IsUnlock(const std::string& ownerId, const std::string& dataId) {
    return Self::TryGetData(ownerId, dataId) != nullptr || Self::IsFree(dataId);
  }
  static bool IsUnlock(const std::string& ownerId, const BaseGameData* data) {
    return data != nullptr && IsUnlock(ownerId, data->Id());
  }
  static bool IsUnlock(const std::string& dataId) { return IsUnlock(Interface::CurrentOwnerId(), dataId); }
  static bool IsUnlock(const BaseGameData* data) { return IsUnlock(Interface::CurrentOwnerId(), data); }
};

/// What is stored of an item that was obtained.
struct IPlayerUnlockItem : PlayerEntry {
  VORNIC_PROPERTY(int, Amount, amount);

  static void Describe(Schema<IPlayerUnlockItem>& schema);
};

/// An item that a player has obtained at least once.
class PlayerUnlockItem final : public UnlockRecord<PlayerUnlockItem, IPlayerUnlockItem> {
 public:
  static bool IsFree(const std::string&) { return false; }
};

using IPlayerUnlockIcon = PlayerEntry;
using IPlayerUnlockFrame = PlayerEntry;
using IPlayerUnlockTitle = PlayerEntry;
using IClanUnlockIcon = ClanEntry;
using IClanUnlockFrame = ClanEntry;
using IClanUnlockTitle = ClanEntry;

/// An icon that a player has unlocked.
class PlayerUnlockIcon final : public UnlockRecord<PlayerUnlockIcon, IPlayerUnlockIcon> {
 public:
  static bool IsFree(const std::string& dataId);
};

/// A frame that a player has unlocked.
class PlayerUnlockFrame final : public UnlockRecord<PlayerUnlockFrame, IPlayerUnlockFrame> {
 public:
  static bool IsFree(const std::string& dataId);
};

/// A title that a player has unlocked.
class PlayerUnlockTitle final : public UnlockRecord<PlayerUnlockTitle, IPlayerUnlockTitle> {
 public:
  static bool IsFree(const std::string& dataId);
};

/// An icon that a clan has unlocked.
class ClanUnlockIcon final : public UnlockRecord<ClanUnlockIcon, IClanUnlockIcon> {
 public:
  static bool IsFree(const std::string& dataId);
};

/// A frame that a clan has unlocked.
class ClanUnlockFrame final : public UnlockRecord<ClanUnlockFrame, IClanUnlockFrame> {
 public:
  static bool IsFree(const std::string& dataId);
};

/// A title that a clan has unlocked.
class ClanUnlockTitle final : public UnlockRecord<ClanUnlockTitle, IClanUnlockTitle> {
 public:
  static bool IsFree(const std::string& dataId);
};

}  // namespace vornic
