#pragma once

#include <string>
#include <vector>

#include "data/currency.h"
#include "data/item_amount.h"
#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "data/player/player_stamina.h"
#include "platform/ui/widgets.h"

// Prices, costs and rewards are shown through records that never enter the player's stores. Every widget is optional.
namespace vornic {

class BaseMission;
class UICurrency;
class UIStamina;

// A copy of the player's record with that amount, or a new record when the player has none.
PlayerCurrency::Ptr CurrencyToShow(const std::string& currencyId, int amount);
PlayerStamina::Ptr StaminaToShow(const std::string& staminaId, int amount);
/// It has no id: give it one before it goes into an item list.
PlayerItem::Ptr ItemToShow(const std::string& dataId, int amount);
/// Numbered from "0", so that an item list shows every entry.
PlayerItem::List ItemsToShow(const std::vector<ItemAmount>& items);

void ShowCurrency(UICurrency* widget, const std::string& currencyId, int amount);
void ShowSoftCurrency(UICurrency* widget, int amount);
void ShowHardCurrency(UICurrency* widget, int amount);
void ShowPrice(UICurrency* widget, RequirementType requirement, int amount);
void ShowStamina(UIStamina* widget, const std::string& staminaId, int amount);
/// What it costs to start the mission. Without a mission the widget is hidden.
void ShowStaminaCost(UIStamina* widget, const BaseMission* mission);

// Without an entry these blank their widgets.
void ShowIcons(Image* icon, Image* icon2, Image* icon3, const IGameData* entry);
void ShowTexts(Text* title, Text* description, const BaseGameData* entry);

}  // namespace vornic
