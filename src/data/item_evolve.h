#pragma once

#include <string>
#include <vector>

#include "data/item_amount.h"
#include "platform/content/assets.h"

namespace vornic {

class ItemTier;

/// What an item evolves into, and what that consumes.
class SpecificItemEvolve {
 public:
  std::vector<ItemAmount> requiredMaterials;

  virtual ~SpecificItemEvolve() = default;
  static void Describe(Schema<SpecificItemEvolve>& schema);

  /// Null when the item cannot evolve.
  virtual const BaseItem* GetEvolveItem() const = 0;
  virtual std::string ToJson() const;
};

/// An evolution into an item of kind T.
template <class T>
class SpecificItemEvolveOf : public SpecificItemEvolve {
 public:
  const T* evolveItem = nullptr;

  static void Describe(Schema<SpecificItemEvolveOf>& schema);

  const BaseItem* GetEvolveItem() const override;
  /// An empty record of the same kind.
  SpecificItemEvolveOf Create() const { return {}; }
  SpecificItemEvolveOf Clone() const { return *this; }
};

using CharacterItemEvolve = SpecificItemEvolveOf<CharacterItem>;
using EquipmentItemEvolve = SpecificItemEvolveOf<EquipmentItem>;

/// For authoring tools: the factors by which an evolved item's tier is derived from the one before.
struct GenericItemEvolve {
  int price = 0;
  float expRate = 1;
  float sellPriceRate = 1;
  float levelUpPriceRate = 1;
  float rewardExpRate = 1;

  static void Describe(Schema<GenericItemEvolve>& schema);
};

/// For authoring tools: what sets a new evolved item apart from the one before.
struct CreateEvolveItemData {
  std::string title;
  std::string description;
  Picture icon;
  Picture icon2;
  const ItemTier* itemTier = nullptr;
  float attributesRate = 0;

  static void Describe(Schema<CreateEvolveItemData>& schema);
};

}  // namespace vornic
