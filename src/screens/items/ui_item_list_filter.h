#pragma once

#include <string>

#include "data/item_list_filter_setting.h"
#include "data/player/player_item.h"

/// The one rule by which screens choose the items they list.
namespace vornic::UIItemListFilter {

bool IsCharacter(const PlayerItem::Ptr& item);
bool IsEquipment(const PlayerItem::Ptr& item);
/// Neither a character nor equipment.
bool IsMaterial(const PlayerItem::Ptr& item);
bool MatchCategory(const PlayerItem::Ptr& item, const std::string& category);
bool Filter(const PlayerItem::Ptr& item, const UIItemListFilterSetting& setting);

/// The current player's items in the store's order. After an online duel the store holds the opponent's too.
PlayerItem::List OwnItems();
PlayerItem::List OwnItems(const UIItemListFilterSetting& setting);

}  // namespace vornic::UIItemListFilter
