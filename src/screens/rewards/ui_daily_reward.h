#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/player/events.h"
#include "data/rewards.h"
#include "platform/core/ordered_map.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class UICurrency;
class UIDailyRewardManager;
class UIItem;
struct DailyRewardListResult;
struct AllDailyRewardListResult;
struct GameServiceResult;

/// One day of a reward calendar: its reward, and whether it is claimed or due.
class UIDailyReward : public UIDataItemOf<RewardData> {
 public:
  Handle<UICurrency> uiRewardCurrency;
  Handle<UIItem> uiRewardItem;
  Handle<Text> textDay;
  Handle<Node> isClaimedSignal;
  Handle<Node> canClaimSignal;
  /// The calendar sets it on its own rows.
  Handle<UIDailyRewardManager> uiDailyRewardManager;

  static void Describe(Schema<UIDailyReward>& schema);

  const std::string& Id() const { return id; }
  int Day() const { return day; }
  bool IsClaimed() const { return isClaimed; }
  bool CanClaim() const { return canClaim; }

  /// Shows the first currency, or without a currency widget or currency the first item.
  void SetupInfo(const RewardData& reward);
  void SetupClaimData(const std::string& calendarId, int dayNumber, bool claimed, bool claimable);
  void UpdateData() override { SetupInfo(data); }
  void Clear() override {}
  bool IsEmpty() const override { return false; }
  void OnClickClaim();

 private:
  std::string id;
  int day = 0;
  bool isClaimed = false;
  bool canClaim = false;
};

/// The days of one calendar. Every row has a key of its own, so none is ever reused.
class UIDailyRewardList : public UIDataItemList<UIDailyReward, RewardData> {
 public:
  void SetListItems(const std::vector<RewardData>& list, const std::function<void(UIDailyReward&)>& onSetListItem);
  using UIDataItemList::SetListItem;
  UIDailyReward* SetListItem(const RewardData& data);
};

/// One reward calendar, as the service reports the player's progress through it.
class UIDailyRewardManager : public UIBase {
 public:
  const DailyReward* dailyReward = nullptr;
  Handle<UIDailyRewardList> uiDailyRewardList;
  Handle<Node> canClaimSignal;
  Handle<Node> cannotClaimSignal;

  static void Describe(Schema<UIDailyRewardManager>& schema);
  void Show() override;
  void Hide() override;

  /// Asks the service for this calendar; a failure changes nothing.
  void ReloadList();
  void ReloadList(const ClaimableDailyReward::List& rewards);
  /// The service picks the day that is due.
  void OnClickClaim();

 private:
  void OnReloadListSuccess(const DailyRewardListResult& result);
  void OnClickClaimSuccess(const GameServiceResult& result);
};

/// Fills every calendar of the scene that the service reports, and opens it.
class UIAllDailyRewardManager : public Component {
 public:
  std::vector<Handle<UIDailyRewardManager>> uiDailyRewardManagers;

  static void Describe(Schema<UIAllDailyRewardManager>& schema);
  void OnCreate() override;
  void OnStart() override;

  const OrderedMap<std::string, Handle<UIDailyRewardManager>>& UIDailyRewardManagers() const { return managers; }

 private:
  void OnGetAllDailyRewardListSuccess(const AllDailyRewardListResult& result);

  OrderedMap<std::string, Handle<UIDailyRewardManager>> managers;
};

}  // namespace vornic
