#pragma once

#include <vector>

#include "data/player/player_battle.h"
#include "data/player/player_item.h"
#include "platform/core/node.h"
#include "platform/core/ordered_map.h"

namespace vornic {

class BaseCharacterEntity;
class UIFormationCharacters;

/// A group of slots that hold one combatant each.
class BaseGamePlayFormation : public Component {
 public:
  std::vector<Handle<Node>> containers;
  Handle<Node> helperContainer;
  Handle<UIFormationCharacters> uiFormationCharacters;

  static void Describe(Schema<BaseGamePlayFormation>& schema);

  /// The filled slots in ascending position. The helper comes last, and its position is the number of slots.
  const OrderedMap<int, Handle<BaseCharacterEntity>>& Characters() const { return characters; }

  /// Places the current player's team for that type of battle.
  virtual void SetFormationCharacters(EBattleType battleType);
  void SetFormationCharactersForStage() { SetFormationCharacters(EBattleType::Stage); }
  void SetFormationCharactersForArena() { SetFormationCharacters(EBattleType::Arena); }
  void SetFormationCharactersForRaidBoss() { SetFormationCharacters(EBattleType::RaidBoss); }
  void SetFormationCharactersForClanBoss() { SetFormationCharacters(EBattleType::ClanBoss); }
  virtual void SetCharacters(const PlayerItem::List& items, const std::vector<int>& bossIndexes = {});
  // These two give null when nothing was placed.
  virtual BaseCharacterEntity* SetCharacter(int position, const PlayerItem::Ptr& item, bool isBoss = false);
  virtual BaseCharacterEntity* SetHelperCharacter(const PlayerItem::Ptr& item);
  virtual void ClearCharacters();

 protected:
  int SlotCount() const { return static_cast<int>(containers.size()); }

 private:
  BaseCharacterEntity* Place(int position, Node* container, const PlayerItem::Ptr& item);

  OrderedMap<int, Handle<BaseCharacterEntity>> characters;
};

}  // namespace vornic
