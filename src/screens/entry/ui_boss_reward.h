#pragma once

#include <functional>
#include <vector>

#include "data/boss_stage.h"
#include "platform/core/guid.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

class UIGameDataWithAmountList;

/// The widgets of one tier of a boss event's rewards.
struct BossRewardWidgets {
  /// The tier's bounds, be they places or damage.
  Handle<Text> textRank;
  Handle<UIGameDataWithAmountList> uiRewards;

  static void Describe(Schema<BossRewardWidgets>& schema);
  void SetupInfo(const RaidBossReward& tier) const { ShowTier(tier.rankMin, tier.rankMax, tier); }
  void SetupInfo(const ClanBossReward& tier) const { ShowTier(tier.damageDealtMin, tier.damageDealtMax, tier); }

 private:
  void ShowTier(int min, int max, const BossReward& reward) const;
};

/// Shows one tier of rewards.
template <class Tier>
class UIBossReward : public UIDataItemOf<Tier>, public BossRewardWidgets {
 public:
  static void Describe(Schema<UIBossReward>& schema);

  void UpdateData() override { SetupInfo(this->data); }
  void Clear() override {}
  bool IsEmpty() const override { return false; }
};

/// The tiers of one boss, in which equal ones may repeat.
template <class Tier>
class UIBossRewardList : public UIDataItemList<UIBossReward<Tier>, Tier> {
 public:
  using Row = UIBossReward<Tier>;

  /// Replaces all rows. The callback gets each row right after its tier.
  void SetListItems(const std::vector<Tier>& list, const std::function<void(Row&)>& onSetListItem = {}) {
    FillListItems(*this, list, onSetListItem);
  }
  using UIDataItemList<Row, Tier>::SetListItem;
  Row* SetListItem(const Tier& tier) {
    Row* row = SetListItem(NewGuid());
    if (row) row->SetData(tier);
    return row;
  }
};

using UIRaidBossReward = UIBossReward<RaidBossReward>;
using UIClanBossReward = UIBossReward<ClanBossReward>;
using UIRaidBossRewardList = UIBossRewardList<RaidBossReward>;
using UIClanBossRewardList = UIBossRewardList<ClanBossReward>;

}  // namespace vornic
