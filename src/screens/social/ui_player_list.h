#pragma once

#include <functional>
#include <string>
#include <vector>

#include "presentation/ui/ui_list.h"
#include "screens/social/ui_player.h"
#include "service/base_game_service.h"

namespace vornic {

/// A list of player cards, keyed by the players' ids.
class UIPlayerList : public UIDataItemList<UIPlayer, Player::Ptr> {
 public:
  /// Replaces all rows. The callback gets each card right after its player.
  void SetListItems(const Player::List& list, const std::function<void(UIPlayer&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a record without an id.
  UIPlayer* SetListItem(const Player::Ptr& data);
};

/// A player list that asks the service for its rows each time it appears. When that fails, the old rows stay.
class UIServicePlayerList : public UIPlayerList {
 public:
  static void Describe(Schema<UIServicePlayerList>& schema);
  void OnEnable() override { RefreshList(); }

  void RefreshList();

 protected:
  virtual void Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) = 0;
  virtual void OnRefreshListSuccess(const PlayerListResult& result) { SetListItems(result.list); }
};

/// The list that one operation without arguments fills.
template <auto Operation>
class UIPlayerListFrom : public UIServicePlayerList {
 protected:
  void Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) override {
    (service.*Operation)(std::move(onSuccess), std::move(onError));
  }
};

/// Such a list from which the player picks one card or none.
template <auto Operation>
class UIPlayerChoiceFrom : public UIPlayerListFrom<Operation> {
 public:
  void OnEnable() override {
    this->selectionMode = UIDataItemSelectionMode::Toggle;
    this->RefreshList();
  }
};

/// The player's friends.
class UIFriendList : public UIPlayerListFrom<&BaseGameService::GetFriendList> {};
/// Those who asked the player for friendship.
class UIFriendRequestList : public UIPlayerListFrom<&BaseGameService::GetFriendRequestList> {};
/// Those whom the player asked for friendship.
class UIPendingRequestList : public UIPlayerListFrom<&BaseGameService::GetPendingRequestList> {};
/// Those who offer to help in a stage.
class UIHelperList : public UIPlayerChoiceFrom<&BaseGameService::GetHelperList> {};
/// Those whom the player may duel.
class UIArenaOpponentList : public UIPlayerChoiceFrom<&BaseGameService::GetArenaOpponentList> {};

/// The players found by name. It opens on the answer for an empty name.
class UIFindFriendList : public UIServicePlayerList {
 public:
  Handle<InputField> inputDisplayName;
  /// What the empty list says: before a name has been searched for, and once one has found nobody.
  std::vector<Handle<Node>> notSearchedObjects;
  std::vector<Handle<Node>> notFoundObjects;

  static void Describe(Schema<UIFindFriendList>& schema);
  void OnEnable() override;

  void OnClickFind() { RefreshList(); }

 protected:
  void Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) override;
  void OnRefreshListSuccess(const PlayerListResult& result) override;

 private:
  std::string searchedName;
};

/// Shows the objects that say why a search found nothing: no name was given, or nothing had it.
void ShowWhyNothingFound(const std::vector<Handle<Node>>& notSearchedObjects,
                         const std::vector<Handle<Node>>& notFoundObjects, const std::string& searchedName);

}  // namespace vornic
