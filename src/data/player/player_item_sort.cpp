/*
 * Puts a list of player items in order by one number each and writes the result back into the same
 * list. The public methods differ in the number that they pick: a getter of the item, or a stat of
 * its calculated attributes by way of SortByAttribute. Both paths end in SortBy, which works out a
 * rank for each item, sorts the ranks and then moves the items back.
 */
#include "data/player/player_item_sort.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/player/player_item.h"

namespace vornic {
namespace {

/// An item with its place in the order, worked out once: finding out whether it is in use scans a store.
struct RankedItem {
  // The declaration order is the sort order, since operator< compares these values.
  enum class Group { Missing, InUse, Free };

  bool operator<(const RankedItem& other) const {
    if (group != other.group) return group < other.group;
    // A NaN goes behind the numbers of its group and ties with another NaN. With a plain > it
    // would tie with every number, and the sort needs a consistent order.
    return std::isnan(other.value) ? !std::isnan(value) : value > other.value;
  }

  PlayerItem::Ptr item;
  Group group = Group::Missing;
  double value = 0;
};

void SortBy(PlayerItem::List& list, const std::function<double(const PlayerItem&)>& valueOf) {
  std::vector<RankedItem> ranked;
  ranked.reserve(list.size());
  for (const auto& item : list) {
    RankedItem& entry = ranked.emplace_back();
    // A null item is never dereferenced: its entry keeps Missing and 0.
    if (item) entry = {item, item->IsInUse() ? RankedItem::Group::InUse : RankedItem::Group::Free, valueOf(*item)};
  }
  std::stable_sort(ranked.begin(), ranked.end());
  // The list is unchanged up to here, so an exception from valueOf leaves it as it was.
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(ranked[i].item);
}

void SortByAttribute(PlayerItem::List& list, float CalculatedAttributes::*attribute) {
  SortBy(list, [attribute](const PlayerItem& item) { return item.Attributes().*attribute; });
}

}  // namespace

void PlayerItemSort::SortLevel(Items& list) { SortBy(list, &PlayerItem::Level); }
void PlayerItemSort::SortSellPrice(Items& list) { SortBy(list, &PlayerItem::SellPrice); }
void PlayerItemSort::SortRewardExp(Items& list) { SortBy(list, &PlayerItem::RewardExp); }
void PlayerItemSort::SortHp(Items& list) { SortByAttribute(list, &CalculatedAttributes::hp); }
void PlayerItemSort::SortPAtk(Items& list) { SortByAttribute(list, &CalculatedAttributes::pAtk); }
void PlayerItemSort::SortPDef(Items& list) { SortByAttribute(list, &CalculatedAttributes::pDef); }
void PlayerItemSort::SortMAtk(Items& list) { SortByAttribute(list, &CalculatedAttributes::mAtk); }
void PlayerItemSort::SortMDef(Items& list) { SortByAttribute(list, &CalculatedAttributes::mDef); }
void PlayerItemSort::SortSpd(Items& list) { SortByAttribute(list, &CalculatedAttributes::spd); }
void PlayerItemSort::SortEva(Items& list) { SortByAttribute(list, &CalculatedAttributes::eva); }
void PlayerItemSort::SortAcc(Items& list) { SortByAttribute(list, &CalculatedAttributes::acc); }

}  // namespace vornic
