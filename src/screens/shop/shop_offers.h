#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/currency.h"
#include "data/game_database.h"
#include "platform/content/assets.h"
#include "presentation/ui/ui_list.h"
#include "screens/widgets/fill_list.h"

// What the three shop screens share: the offers on sale, the card's face and the balance check.
namespace vornic {

class AnimItemsRewarding;
class BaseGameData;
class Image;
class Text;

/// Empty categories take every offer.
bool ContainCategory(const std::vector<std::string>& categories, const std::string& category);

/// The offers of the table, in its order, that the service declared available and that fall into the categories.
template <class Offer>
std::vector<const Offer*> OffersOnSale(const DataTable<Offer>& offers, const std::vector<std::string>& available,
                                       const std::vector<std::string>& categories) {
  std::vector<const Offer*> onSale;
  for (const auto& [id, offer] : offers) {
    if (std::ranges::count(available, offer->Id()) > 0 && ContainCategory(categories, offer->category)) {
      onSale.push_back(offer);
    }
  }
  return onSale;
}

/// Title, description, icon and highlight; without an offer they are blanked.
void ShowOffer(Text* title, Text* description, Image* icon, Image* highlight, const BaseGameData* offer,
               Picture highlightPicture);

/// Whether the player has the price in that currency. If not, the warning is shown.
bool CanPay(RequirementType requirement, int price);

/// The reward sequence of the list that shows the card, if it is such a list and has one.
template <class List>
AnimItemsRewarding* RewardSequenceOf(const UIDataItem& card) {
  const auto* offers = dynamic_cast<const List*>(card.list.Get());
  return offers ? offers->animItemsRewarding.Get() : nullptr;
}

/// A list of offer cards, one for each offer id.
template <class Row, class Offer>
class UIOfferList : public UIDataItemList<Row, const Offer*> {
 public:
  void SetListItems(const std::vector<const Offer*>& list, const std::function<void(Row&)>& onSetListItem = {}) {
    FillListItems(*this, list, onSetListItem);
  }
  using UIDataItemList<Row, const Offer*>::SetListItem;
  /// Null for no offer or one without an id.
  Row* SetListItem(const Offer* data) {
    Row* row = data ? SetListItem(data->Id()) : nullptr;
    if (row) row->SetData(data);
    return row;
  }
};

}  // namespace vornic
