/*
 * Shows reward calendars day by day and claims the day that is due. A calendar's manager asks the
 * service for the state of its days, pairs each state by position with the configured reward, and
 * fills one row per pair. A tap on a claimable row goes through the manager to the service, and
 * success asks for balances, items and the calendar again. UIAllDailyRewardManager indexes the
 * scene's calendars by id in OnCreate, which must come before the answer to the request made in
 * OnStart.
 */
#include "screens/rewards/ui_daily_reward.h"

#include "data/player/player.h"
#include "platform/content/schema.h"
#include "platform/core/guid.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/ui/text.h"
#include "screens/items/ui_item.h"
#include "screens/widgets/fill_list.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

void UIDailyReward::Describe(Schema<UIDailyReward>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("uiRewardCurrency", &UIDailyReward::uiRewardCurrency);
  schema.Field("uiRewardItem", &UIDailyReward::uiRewardItem);
  schema.Field("textDay", &UIDailyReward::textDay);
  schema.Field("isClaimedSignal", &UIDailyReward::isClaimedSignal);
  schema.Field("canClaimSignal", &UIDailyReward::canClaimSignal);
  schema.Field("uiDailyRewardManager", &UIDailyReward::uiDailyRewardManager);
  schema.Operation("OnClickClaim", &UIDailyReward::OnClickClaim);
}

// Both widgets are hidden first, so one with nothing to show does not keep an earlier reward. A
// reward of a currency and an item shows only the currency when both widgets exist; without the
// currency widget it shows the item.
void UIDailyReward::SetupInfo(const RewardData& reward) {
  bool tookCurrency = false;
  if (uiRewardCurrency) {
    uiRewardCurrency->Hide();
    if (!reward.currencies.empty()) {
      auto currency = std::make_shared<PlayerCurrency>();
      currency->dataId = reward.currencies[0].id;
      currency->amount = reward.currencies[0].amount;
      uiRewardCurrency->data = currency;
      uiRewardCurrency->Show();
      tookCurrency = true;
    }
  }
  if (uiRewardItem) {
    uiRewardItem->Hide();
    if (!tookCurrency && !reward.items.empty()) {
      auto item = std::make_shared<PlayerItem>();
      // The record is made up for display, so the item's data id also serves as its own id.
      item->dataId = item->id = reward.items[0].Id();
      item->amount = reward.items[0].amount;
      uiRewardItem->data = item;
      uiRewardItem->Show();
    }
  }
}

// Called by the manager for its rows; it sets the claim state, while the reward itself arrives
// through SetData and UpdateData.
void UIDailyReward::SetupClaimData(const std::string& calendarId, int dayNumber, bool claimed, bool claimable) {
  id = calendarId;
  day = dayNumber;
  isClaimed = claimed;
  canClaim = claimable;
  SetText(textDay, FormatN0(day));
  SetActive(isClaimedSignal, isClaimed);
  SetActive(canClaimSignal, canClaim);
}

void UIDailyReward::OnClickClaim() {
  // A claimed day stays closed even if it is also marked claimable, and a row that no manager has
  // adopted ignores the tap.
  if (isClaimed || !canClaim || !uiDailyRewardManager) return;
  uiDailyRewardManager->OnClickClaim();
}

void UIDailyRewardList::SetListItems(const std::vector<RewardData>& list,
                                     const std::function<void(UIDailyReward&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIDailyReward* UIDailyRewardList::SetListItem(const RewardData& data) {
  // With a new key for each call, two days that give the same reward still get two rows.
  UIDailyReward* row = SetListItem(NewGuid());
  if (row) row->SetData(data);
  return row;
}

void UIDailyRewardManager::Describe(Schema<UIDailyRewardManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("dailyReward", &UIDailyRewardManager::dailyReward);
  schema.Field("uiDailyRewardList", &UIDailyRewardManager::uiDailyRewardList);
  schema.Field("canClaimSignal", &UIDailyRewardManager::canClaimSignal);
  schema.Field("cannotClaimSignal", &UIDailyRewardManager::cannotClaimSignal);
  // ReloadList is overloaded, so the cast picks the version without arguments.
  schema.Operation("ReloadList", static_cast<void (UIDailyRewardManager::*)()>(&UIDailyRewardManager::ReloadList));
  schema.Operation("OnClickClaim", &UIDailyRewardManager::OnClickClaim);
}

void UIDailyRewardManager::Show() {
  UIBase::Show();
  ReloadList();
}

void UIDailyRewardManager::Hide() {
  UIBase::Hide();
  if (uiDailyRewardList) uiDailyRewardList->ClearListItems();
}

void UIDailyRewardManager::ReloadList() {
  if (!dailyReward || !Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetDailyRewardList(dailyReward->Id(),
                                                  WeakCall(this, &UIDailyRewardManager::OnReloadListSuccess));
}

void UIDailyRewardManager::OnReloadListSuccess(const DailyRewardListResult& result) { ReloadList(result.rewards); }

// Position is the only link between a state and its reward. A null entry counts as neither claimed
// nor claimable but keeps its place, so later days do not shift.
void UIDailyRewardManager::ReloadList(const ClaimableDailyReward::List& rewards) {
  std::vector<bool> claimed;
  std::vector<bool> claimable;
  std::vector<RewardData> days;
  bool anyClaimable = false;
  for (size_t place = 0; place < rewards.size(); ++place) {
    const bool isClaimed = rewards[place] && rewards[place]->isClaimed;
    const bool canClaim = rewards[place] && rewards[place]->canClaim;
    claimed.push_back(isClaimed);
    claimable.push_back(canClaim);
    // States beyond the configured rewards get no row: 7 states with 5 rewards make 5 rows. The
    // flag lists are therefore never shorter than the list of days. A surplus state still counts
    // for the signals below.
    if (dailyReward && place < dailyReward->rewards.size()) days.push_back(dailyReward->rewards[place]);
    anyClaimable = anyClaimable || canClaim;
  }
  if (uiDailyRewardList) {
    size_t next = 0;
    const std::string id = dailyReward ? dailyReward->Id() : "";
    // The callback uses locals by reference and takes its position from the counter, so it must
    // run within SetListItems, in list order and once per day. Index 0 becomes day 1.
    uiDailyRewardList->SetListItems(days, [&](UIDailyReward& row) {
      row.SetupClaimData(id, static_cast<int>(next) + 1, claimed[next], claimable[next]);
      row.uiDailyRewardManager = this;
      ++next;
    });
  }
  // The two signals are opposites; an empty list turns on the one for nothing to claim.
  SetActive(canClaimSignal, anyClaimable);
  SetActive(cannotClaimSignal, !anyClaimable);
}

void UIDailyRewardManager::OnClickClaim() {
  if (!dailyReward || !Player::CurrentPlayer()) return;
  GameInstance::GameService()->ClaimDailyReward(
      dailyReward->Id(), WeakCall(this, &UIDailyRewardManager::OnClickClaimSuccess), GameInstance::ReportError);
}

void UIDailyRewardManager::OnClickClaimSuccess(const GameServiceResult&) {
  // The answer carries no rewards, so the balances and the bag are asked for as they now stand.
  BaseGameService& service = *GameInstance::GameService();
  service.GetCurrencyList(GameInstance::OnGameServiceCurrencyListResult);
  service.GetItemList(GameInstance::OnGameServiceItemListResult);
  // The claimed flag is not set locally; the rows change when the service reports the calendar
  // anew.
  ReloadList();
}

void UIAllDailyRewardManager::Describe(Schema<UIAllDailyRewardManager>& schema) {
  schema.Base<Component>();
  schema.Field("uiDailyRewardManagers", &UIAllDailyRewardManager::uiDailyRewardManagers);
}

// Empty handles are skipped silently, while a manager without a calendar is logged and left out,
// as it has no id to be found by.
void UIAllDailyRewardManager::OnCreate() {
  for (const Handle<UIDailyRewardManager>& manager : uiDailyRewardManagers) {
    if (!manager) continue;
    if (!manager->dailyReward) {
      Log::Warning("[UIAllDailyRewardManager] `dailyReward` data for {} is empty", manager->GetNode().Name());
      continue;
    }
    managers.Set(manager->dailyReward->Id(), manager);
  }
}

void UIAllDailyRewardManager::OnStart() {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetAllDailyRewardList(
      WeakCall(this, &UIAllDailyRewardManager::OnGetAllDailyRewardListSuccess));
}

void UIAllDailyRewardManager::OnGetAllDailyRewardListSuccess(const AllDailyRewardListResult& result) {
  for (const DailyRewardListResult& calendar : result.dailyRewards) {
    UIDailyRewardManager* manager = managers.Get(calendar.id).Get();
    // The service may report a calendar that this scene has no manager for; it is passed over.
    if (!manager) continue;
    // Fills the rows from the answer at hand; Show then sends a request of its own for the same
    // calendar, which refreshes them.
    manager->ReloadList(calendar.rewards);
    manager->Show();
  }
}

}  // namespace vornic
