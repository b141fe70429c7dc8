#pragma once

#include "data/player/record.h"

namespace vornic {

struct Formation;

/// What is stored of a formation slot.
struct IPlayerFormation : PlayerEntry {
  VORNIC_PROPERTY(int, Position, position);
  /// The id of the owned character in the slot.
  VORNIC_PROPERTY(std::string, ItemId, itemId);

  static void Describe(Schema<IPlayerFormation>& schema);
  static std::string GetId(const std::string& playerId, const std::string& dataId, int position);
  std::string Id() const { return GetId(playerId, dataId, position); }
};

/// One slot of one of a player's formations.
class PlayerFormation final : public KeyedRecord<PlayerFormation, IPlayerFormation, std::string, int> {
 public:
  /// The slots of one formation, in the store's order and not by position.
  static List GetList(const std::string& playerId, const std::string& dataId);
  static List GetList(const std::string& dataId) { return GetList(CurrentOwnerId(), dataId); }
  /// Whether any slot of any player holds the item. An empty id is in no formation.
  static bool ContainsDataWithItemId(const std::string& itemId);

  const Formation* FormationData() const;
};

using PlayerFormationEvent = Event<PlayerFormation::Ptr>;

}  // namespace vornic
