#pragma once

#include <memory>
#include <vector>

namespace vornic {

class PlayerItem;

/// Sorts in place: null entries first, then the items in use, then the others, each group by falling value. Equal
/// items keep their order, so that a list does not shuffle when it is refreshed.
class PlayerItemSort {
 public:
  using Items = std::vector<std::shared_ptr<PlayerItem>>;

  static void SortLevel(Items& list);
  static void SortSellPrice(Items& list);
  static void SortRewardExp(Items& list);
  static void SortHp(Items& list);
  static void SortPAtk(Items& list);
  static void SortPDef(Items& list);
  static void SortMAtk(Items& list);
  static void SortMDef(Items& list);
  static void SortSpd(Items& list);
  static void SortEva(Items& list);
  static void SortAcc(Items& list);
};

}  // namespace vornic
