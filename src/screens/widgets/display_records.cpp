/*
 * Builds throwaway player records that carry a price, cost or reward, and hands them to widgets
 * that can also show the player's own. Currency and stamina amounts are set on a clone, so the
 * stored record keeps its balance; items start from a fresh record. The currency functions are
 * layered: the soft and hard variants pick a requirement, ShowPrice turns it into a currency id,
 * and ShowCurrency builds the record and fills the widget.
 */
#include "screens/widgets/display_records.h"

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/stage.h"
#include "screens/widgets/follow_record.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {

PlayerCurrency::Ptr CurrencyToShow(const std::string& currencyId, int amount) {
  return OwnOrEmptyRecord<PlayerCurrency>(currencyId)->Clone()->SetAmount(amount, 0);
}

PlayerStamina::Ptr StaminaToShow(const std::string& staminaId, int amount) {
  return OwnOrEmptyRecord<PlayerStamina>(staminaId)->Clone()->SetAmount(amount, 0);
}

PlayerItem::Ptr ItemToShow(const std::string& dataId, int amount) {
  auto item = std::make_shared<PlayerItem>();
  item->dataId = dataId;
  item->amount = amount;
  return item;
}

PlayerItem::List ItemsToShow(const std::vector<ItemAmount>& items) {
  PlayerItem::List shown;
  for (const ItemAmount& entry : items) {
    auto item = ItemToShow(entry.Id(), entry.amount);
    // The id is the row count before this entry joins, so the same item listed twice gets "0" and
    // "1" and keeps two rows.
    item->id = std::to_string(shown.size());
    shown.push_back(std::move(item));
  }
  return shown;
}

void ShowCurrency(UICurrency* widget, const std::string& currencyId, int amount) {
  if (widget) widget->SetData(CurrencyToShow(currencyId, amount));
}

void ShowSoftCurrency(UICurrency* widget, int amount) {
  ShowPrice(widget, RequirementType::RequireSoftCurrency, amount);
}

void ShowHardCurrency(UICurrency* widget, int amount) {
  ShowPrice(widget, RequirementType::RequireHardCurrency, amount);
}

void ShowPrice(UICurrency* widget, RequirementType requirement, int amount) {
  // Without a database there is no currency id to look up, and the widget keeps what it showed
  // before.
  if (const GameDatabase* database = GameGlobals::GameDatabase()) {
    ShowCurrency(widget, database->CurrencyFor(requirement).id, amount);
  }
}

void ShowStamina(UIStamina* widget, const std::string& staminaId, int amount) {
  if (widget) widget->SetData(StaminaToShow(staminaId, amount));
}

void ShowStaminaCost(UIStamina* widget, const BaseMission* mission) {
  if (!widget) return;
  // Set before the early return, so that a widget hidden for a missing mission comes back once a
  // mission is given.
  widget->SetVisible(mission != nullptr);
  if (!mission) return;
  const std::string& custom = mission->requireCustomStamina;
  // A custom stamina must be both named and known to HasStamina; otherwise the stage stamina
  // stands in, with the same requireStamina as the amount.
  const bool paysCustom = !custom.empty() && PlayerStamina::HasStamina(custom);
  ShowStamina(widget, paysCustom ? custom : GameGlobals::GameDatabase()->stageStamina.id, mission->requireStamina);
}

void ShowIcons(Image* icon, Image* icon2, Image* icon3, const IGameData* entry) {
  SetPicture(icon, entry ? entry->Icon() : nullptr);
  SetPicture(icon2, entry ? entry->Icon2() : nullptr);
  SetPicture(icon3, entry ? entry->Icon3() : nullptr);
}

void ShowTexts(Text* title, Text* description, const BaseGameData* entry) {
  SetText(title, entry ? entry->Title() : "");
  SetText(description, entry ? entry->Description() : "");
}

}  // namespace vornic
