#pragma once

#include <memory>

#include "data/player/events.h"
#include "screens/entry/mission_widgets.h"
#include "screens/entry/ui_boss_reward.h"

// Raids and clan bosses have the same screens. `Boss` is `RaidEvent` or `ClanEvent`, and a scene file names the fields
// and operations after it: `uiEventPreparation` is "uiRaidEventPreparation" or "uiClanEventPreparation".
namespace vornic {

template <class Boss>
class UIBossEventPreparation;

template <class Boss>
using BossTierOf = std::conditional_t<std::is_same_v<Boss, RaidEvent>, RaidBossReward, ClanBossReward>;

/// An event's card: the boss, what is left of it, the event's times and its tiers of rewards.
template <class Boss>
class UIBossEvent : public UIDataItemOf<std::shared_ptr<Boss>>, public MissionWidgets {
 public:
  Handle<Text> textHpPerMaxHp;
  Handle<Text> textHpPercent;
  Handle<Image> imageHpGage;
  Handle<Text> textStartTime;
  Handle<Text> textEndTime;
  Handle<UIBossRewardList<BossTierOf<Boss>>> rewardList;
  Event<> eventSetEventPreparation;
  Handle<UIBossEventPreparation<Boss>> uiEventPreparation;

  static void Describe(Schema<UIBossEvent>& schema);

  void UpdateData() override { SetupInfo(this->data.get()); }
  void Clear() override {}
  bool IsEmpty() const override { return !this->data || this->data->id.empty(); }
  void SetupInfo(const Boss* event);

  void SetEventPreparationData();
  void ShowEventPreparation();
};

/// The cards of the running events, asked for each time the list appears.
template <class Boss>
class UIBossEventList : public UIDataItemList<UIBossEvent<Boss>, std::shared_ptr<Boss>> {
 public:
  Handle<UIBossEventPreparation<Boss>> uiEventPreparation;

  static void Describe(Schema<UIBossEventList>& schema);
  void OnEnable() override { GetEventList(); }

  void GetEventList();

 private:
  void AddCards(const std::vector<std::shared_ptr<Boss>>& events);
};

/// The last look at a boss and the team before the battle.
template <class Boss>
class UIBossEventPreparation : public UIMissionPreparation<std::shared_ptr<Boss>> {
 public:
  Handle<UIBossEvent<Boss>> uiEvent;

  static void Describe(Schema<UIBossEventPreparation>& schema);
  void UpdateData() override;

  void OnClickStartBossBattle();

 private:
  const BaseMission* Mission() const override;
};

// The raid event's widgets, under the names that the scenes use.
class UIRaidEvent : public UIBossEvent<RaidEvent> {};
class UIRaidEventList : public UIBossEventList<RaidEvent> {};
class UIRaidEventPreparation : public UIBossEventPreparation<RaidEvent> {};

// The clan event's widgets, under the names that the scenes use.
class UIClanEvent : public UIBossEvent<ClanEvent> {};
class UIClanEventList : public UIBossEventList<ClanEvent> {};
class UIClanEventPreparation : public UIBossEventPreparation<ClanEvent> {};

}  // namespace vornic
