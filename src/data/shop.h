#pragma once

#include <string>
#include <vector>

#include "data/base_game_data.h"
#include "data/currency.h"
#include "data/item_amount.h"

namespace vornic {

// A draw from an empty list gives the empty record.

/// One way to buy a loot box.
struct LootBoxPack {
  /// The most rewards one purchase may draw: the player waits for every draw, and each is kept and shown.
  static constexpr int kMostOpenAmount = 100;

  /// How many rewards the purchase draws.
  int openAmount = 0;
  int price = 0;

  static void Describe(Schema<LootBoxPack>& schema);
  int OpenAmount() const { return openAmount; }
  /// Refuses more than `kMostOpenAmount` with a `ContentError`. Fewer than one draw nothing.
  void SetOpenAmount(int amount);

  std::string ToJson() const;
};

/// One thing that a loot box may hold.
struct LootBoxReward {
  ItemAmount rewardItem;
  int randomWeight = 0;

  static void Describe(Schema<LootBoxReward>& schema);

  std::string Id() const { return rewardItem.Id(); }
  int Amount() const { return rewardItem.amount; }
  std::string ToJson() const;
};

/// A box that draws one of its rewards at each opening.
class LootBox : public BaseGameData {
 public:
  Picture highlight;
  LootBoxRequirementType requirementType = LootBoxRequirementType::RequireSoftCurrency;
  std::vector<LootBoxPack> lootboxPacks;
  std::vector<LootBoxReward> lootboxRewards;
  /// The player levels to which it is offered, both included.
  int startLevel = 0;
  int endLevel = 0;

  static void Describe(Schema<LootBox>& schema);

  LootBoxReward RandomReward() const;
  virtual std::string ToJson() const;
};

/// One offer of a random store.
struct RandomStoreItem {
  ItemAmount rewardItem;
  std::string requireCurrencyId;
  int requireCurrencyAmount = 0;
  int randomWeight = 0;

  static void Describe(Schema<RandomStoreItem>& schema);
  bool operator==(const RandomStoreItem&) const = default;

  std::string Id() const { return rewardItem.Id(); }
  /// Throws `MissingReference` when the game database lacks the id.
  void SetId(const std::string& id) { rewardItem.SetId(id); }
  int Amount() const { return rewardItem.amount; }
  void SetAmount(int amount) { rewardItem.amount = amount; }
  std::string ToJson() const;
};

/// Content names the item's asset in "rewardItem"; on the wire it goes by "id" and "amount".
template <>
struct Codec<RandomStoreItem> {
  static void Read(RandomStoreItem& target, const Value& value, ReadContext& context);
  static Value Write(const RandomStoreItem& source);
};

/// A shop whose offers are drawn anew at each refresh.
class RandomStore : public BaseGameData {
 public:
  std::vector<RandomStoreItem> items;
  /// How many offers a refresh draws.
  int itemsAmount = 0;
  float refreshDuration = 0;
  std::string refreshCurrencyId;
  int refreshCurrencyAmount = 0;

  static void Describe(Schema<RandomStore>& schema);

  RandomStoreItem RandomItem() const;
  virtual std::string ToJson() const;
};

/// A bundle of currencies and items that is sold as one.
class BasePackage : public BaseGameData {
 public:
  Picture highlight;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;
  std::vector<ItemAmount> rewardItems;

  static void Describe(Schema<BasePackage>& schema);

  virtual std::string ToJson() const = 0;
};

/// A package that is bought through the phone's store.
class IapPackage : public BasePackage {
 public:
  std::string productId;

  static void Describe(Schema<IapPackage>& schema);

  /// The store's product id, even when that is empty.
  std::string Id() const override { return productId; }
  // The game has no store module, so each of these warns and answers a fixed text.
  std::string GetTitle() const;
  std::string GetDescription() const;
  std::string GetSellPrice() const;
  std::string ToJson() const override;
};

/// A package that is bought with the game's own currencies.
class InGamePackage : public BasePackage {
 public:
  InGamePackageRequirementType requirementType = InGamePackageRequirementType::RequireSoftCurrency;
  int price = 0;

  static void Describe(Schema<InGamePackage>& schema);

  std::string ToJson() const override;
};

/// One sector of a fortune wheel.
struct FortuneWheelReward {
  std::vector<ItemAmount> rewardItems;
  int rewardSoftCurrency = 0;
  int rewardHardCurrency = 0;
  int randomWeight = 0;
  /// The sector's position on its wheel, which a spin writes.
  mutable int rewardIndex = 0;

  static void Describe(Schema<FortuneWheelReward>& schema);

  std::string ToJson() const;
};

/// A wheel that draws one of its sectors at each spin.
class FortuneWheel : public BaseGameData {
 public:
  FortuneWheelRequirementType requirementType = FortuneWheelRequirementType::RequireSoftCurrency;
  int price = 0;
  std::vector<FortuneWheelReward> rewards;

  static void Describe(Schema<FortuneWheel>& schema);

  FortuneWheelReward RandomReward() const;
  virtual std::string ToJson() const;
};

}  // namespace vornic
