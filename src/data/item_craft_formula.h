#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/base_game_data.h"
#include "data/currency.h"
#include "data/item_amount.h"

namespace vornic {

/// What one craft costs, consumes and produces.
class ItemCraftFormula : public BaseGameData {
 public:
  CraftRequirementType requirementType = CraftRequirementType::RequireSoftCurrency;
  int price = 0;
  ItemAmount resultItem;
  std::vector<ItemAmount> materials;

  static void Describe(Schema<ItemCraftFormula>& schema);

  /// The materials summed by item id, built at the first call and kept.
  const OrderedMap<std::string, int>& CacheMaterials() const;
  void MakeCacheMaterials() const;
  std::string ToJson() const;

 private:
  mutable std::optional<OrderedMap<std::string, int>> cacheMaterials;
};

}  // namespace vornic
