/*
 * Helpers for shop offers: they match an offer's category, fill or blank its widgets, and check
 * the player's balance before a purchase.
 */
#include "screens/shop/shop_offers.h"

#include "app/game_instance.h"
#include "data/base_game_data.h"
#include "data/player/player_currency.h"
#include "platform/ui/widgets.h"
#include "screens/widgets/display_records.h"

namespace vornic {

// An empty list means no filter, so it accepts each category.
bool ContainCategory(const std::vector<std::string>& categories, const std::string& category) {
  return categories.empty() || std::ranges::count(categories, category) > 0;
}

void ShowOffer(Text* title, Text* description, Image* icon, Image* highlight, const BaseGameData* offer,
               Picture highlightPicture) {
  ShowTexts(title, description, offer);
  SetPicture(icon, offer ? offer->icon : nullptr);
  SetPicture(highlight, offer ? highlightPicture : nullptr);
}

// Requirements other than hard currency are checked against soft currency. On false the player has
// already been warned, so callers need not do it.
bool CanPay(RequirementType requirement, int price) {
  if (requirement == RequirementType::RequireHardCurrency) {
    if (PlayerCurrency::HaveEnoughHardCurrency(price)) return true;
    GameInstance::WarnNotEnoughHardCurrency();
    return false;
  }
  if (PlayerCurrency::HaveEnoughSoftCurrency(price)) return true;
  GameInstance::WarnNotEnoughSoftCurrency();
  return false;
}

}  // namespace vornic
