#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screens/social/ui_clan.h"
#include "service/base_game_service.h"
#include "service/results.h"

namespace vornic {

class InputField;
class UIClanDonationList;

/// The player's own clan: check-in, donations, leaving and dissolving, and the objects of the viewer's role. It keeps
/// the current player's clan and role up to date with what the service answers.
class UIClanManager : public UIClan {
 public:
  std::vector<UICurrencyPairing> uiCheckinRewardCurrencies;
  Handle<Text> textClanDonateCount;
  Handle<Text> textMaxClanDonation;
  Handle<UIClanDonationList> uiUIClanDonationList;
  std::vector<Handle<Node>> notJoinedClanObjects;
  std::vector<Handle<Node>> joinedClanObjects;
  std::vector<Handle<Node>> memberObjects;
  std::vector<Handle<Node>> managerObjects;
  std::vector<Handle<Node>> ownerObjects;
  std::vector<Handle<Node>> notCheckedInObjects;
  std::vector<Handle<Node>> checkedInObjects;
  std::vector<Handle<Node>> notDonatedObjects;
  std::vector<Handle<Node>> donatedObjects;
  Handle<Button> buttonTerminate;
  Handle<Button> buttonExit;
  Handle<Button> buttonCheckin;
  Event<> eventTerminateSuccess;
  Event<> eventTerminateFail;
  Event<> eventExitSuccess;
  Event<> eventExitFail;
  Event<> eventCheckinSuccess;
  Event<> eventCheckinFail;

  static void Describe(Schema<UIClanManager>& schema);
  void OnEnable() override;
  void OnFrame() override;

  /// The viewer is the leader, respectively a manager, of the shown clan.
  bool IsOwner() const;
  bool IsManager() const;
  /// As the service last reported.
  bool CheckedIn() const { return checkedIn; }
  void SetCheckedIn(bool value) { checkedIn = value; }
  int ClanDonateCount() const { return clanDonateCount; }
  void SetClanDonateCount(int value) { clanDonateCount = value; }
  int MaxClanDonation() const { return maxClanDonation; }
  void SetMaxClanDonation(int value) { maxClanDonation = value; }
  bool DonatedReachedLimit() const { return clanDonateCount >= maxClanDonation; }

  void RefreshData();
  void RefreshCheckinStatus();
  void RefreshDonationStatus();
  void UpdateState();
  void UpdateData() override;

  void OnClickTerminate();
  void OnClickExit();
  void OnClickCheckin();

  /// Takes the current player's role from their own record in the clan's member list.
  static void TakeOwnRole(const PlayerListResult& members);
  /// Takes the current player's clan from the service's answer: the player may have been taken in or put out since
  /// the player record was loaded. Only "not in a clan" forgets the clan; any other failure leaves the record alone.
  static void TakeOwnClan(const ClanResult& result);
  static void TakeOwnClanFailure(const std::string& error);

 private:
  bool ShowsOwnClan() const;
  void OnRefreshSuccess(const ClanResult& result);
  void OnRefreshFail(const std::string& error);
  void OnRefreshCheckinStatusSuccess(const ClanCheckinStatusResult& result);
  void OnRefreshDonationStatusSuccess(const ClanDonationStatusResult& result);
  void OnCheckinSuccess(const ClanCheckinResult& result);
  /// Leaves or dissolves the clan, after asking.
  void Leave(void (BaseGameService::*operation)(OnSuccess<GameServiceResult>, OnError), const char* titleKey,
             const char* descriptionKey, Event<> UIClanManager::*eventSuccess, Event<> UIClanManager::*eventFail);
  void FillDonations();

  bool checkedIn = false;
  int clanDonateCount = 0;
  int maxClanDonation = 0;
  std::optional<uint8_t> previousClanRole;
};

/// Founds a clan with the typed name and the authored price.
class UICreateClan : public UIBase {
 public:
  Handle<InputField> inputClanName;
  Handle<UICurrency> uiRequireCurrency;
  /// The home that asks for the new clan.
  Handle<UIClanManager> manager;

  static void Describe(Schema<UICreateClan>& schema);
  void OnEnable() override;

  void OnClickCreate();
};

}  // namespace vornic
