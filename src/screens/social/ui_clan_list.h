#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presentation/ui/ui_list.h"
#include "screens/social/ui_clan.h"
#include "screens/social/ui_player_list.h"

namespace vornic {

class UIClanManager;

/// A list of clan cards, keyed by the clans' ids.
class UIClanList : public UIDataItemList<UIClan, Clan::Ptr> {
 public:
  /// Replaces all rows. The callback gets each card right after its clan.
  void SetListItems(const Clan::List& list, const std::function<void(UIClan&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a record without an id.
  UIClan* SetListItem(const Clan::Ptr& data);

 protected:
  void OnRefreshListSuccess(const ClanListResult& result) { SetListItems(result.list); }
};

/// The clans found by name. It opens on the answer for an empty name.
class UIFindClanList : public UIClanList {
 public:
  Handle<InputField> inputClanName;
  /// What the empty list says: before a name has been searched for, once one has found nothing, and once the player
  /// has asked to join the clans that were found.
  std::vector<Handle<Node>> notSearchedObjects;
  std::vector<Handle<Node>> notFoundObjects;
  std::vector<Handle<Node>> askedObjects;

  static void Describe(Schema<UIFindClanList>& schema);
  void OnEnable() override;

  void OnClickFind();
  /// For a card's successful request to join, which takes the card off the list.
  void ShowAsked();

 private:
  void OnFindClanSuccess(const ClanListResult& result);
  void SayWhyEmpty(const std::string& clanName);

  std::string searchedName;
};

/// The clans that the player has asked to join.
class UIClanJoinPendingRequestList : public UIClanList {
 public:
  static void Describe(Schema<UIClanJoinPendingRequestList>& schema);
  void OnEnable() override { RefreshList(); }

  void RefreshList();
};

/// Players of the clan that the home shows, on the cards that the viewer's role there offers. The card template is
/// chosen when an answer arrives, so a role change shows at the next refresh.
class UIClanPlayerList : public UIServicePlayerList {
 public:
  Template<UIPlayer> ownerPrefab;
  Template<UIPlayer> managerPrefab;
  Template<UIPlayer> memberPrefab;
  Handle<UIClanManager> manager;

  static void Describe(Schema<UIClanPlayerList>& schema);

 protected:
  void OnRefreshListSuccess(const PlayerListResult& result) override;
};

/// The members of the player's clan. Their answer also tells the player's own role.
class UIClanMemberList : public UIClanPlayerList {
 public:
  /// Takes the player's role from the members of the home's clan, then redraws the home and every member list whose
  /// cards it picks.
  static void ShowMembers(UIClanManager& home, const PlayerListResult& members);

 protected:
  void Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) override;
  void OnRefreshListSuccess(const PlayerListResult& result) override;
};

/// The players who ask to join the player's clan.
class UIClanJoinRequestList : public UIClanPlayerList {
 protected:
  void Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) override;
};

}  // namespace vornic
