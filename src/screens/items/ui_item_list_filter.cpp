/*
 * Decides which items a screen lists. The category is tested first, then the item's kind selects
 * the show flag that applies, and the team and worn flags narrow characters and equipment.
 * OwnItems limits the store to the current player before the filter runs.
 */
#include "screens/items/ui_item_list_filter.h"

#include "data/item.h"
#include "data/player/player.h"

namespace vornic::UIItemListFilter {

bool IsCharacter(const PlayerItem::Ptr& item) { return item && item->CharacterData(); }

bool IsEquipment(const PlayerItem::Ptr& item) { return item && item->EquipmentData(); }

bool IsMaterial(const PlayerItem::Ptr& item) { return item && item->MaterialData() && !item->ActorItemData(); }

bool MatchCategory(const PlayerItem::Ptr& item, const std::string& category) {
  return item && item->ItemData() && item->ItemData()->category == category;
}

bool Filter(const PlayerItem::Ptr& item, const UIItemListFilterSetting& setting) {
  // An empty category lets every item through to the flags. With one set, a null item or one
  // without a definition fails here.
  if (!setting.category.empty() && !MatchCategory(item, setting.category)) return false;
  // An item that the game data no longer has is listed with the materials, so that the bag still shows it.
  if (IsMaterial(item) || (item && !item->ItemData())) return setting.showMaterial;
  if (IsCharacter(item))
    return setting.showCharacter && (!setting.dontShowInTeamCharacter || item->InTeamFormations().empty());
  if (IsEquipment(item))
    return setting.showEquipment && (!setting.dontShowEquippedEquipment || !item->EquippedByItem());
  // Whatever is none of the three kinds is listed, and so is a null item when no category is set.
  return true;
}

PlayerItem::List OwnItems() {
  return PlayerItem::FindAll([](const PlayerItem& item) { return item.playerId == Player::CurrentPlayerId(); });
}

PlayerItem::List OwnItems(const UIItemListFilterSetting& setting) {
  PlayerItem::List items = OwnItems();
  std::erase_if(items, [&](const auto& item) { return !Filter(item, setting); });
  return items;
}

}  // namespace vornic::UIItemListFilter
