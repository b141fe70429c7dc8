/*
 * Fills the lists of clans and of clan players from the service's answers. The clan lists differ
 * in the request they send and share SetListItem, which ties each card to its list. The player
 * lists pick their card template by the viewer's role when an answer arrives. A member answer goes
 * through ShowMembers, which takes the viewer's role first and then redraws the home and its
 * member lists.
 */
#include "screens/social/ui_clan_list.h"

#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/core/scene_tree.h"
#include "platform/ui/input_field.h"
#include "screens/social/ui_clan_manager.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

void UIClanList::SetListItems(const Clan::List& list, const std::function<void(UIClan&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIClan* UIClanList::SetListItem(const Clan::Ptr& data) {
  UIClan* card = data ? SetListItem(data->id) : nullptr;
  if (!card) return nullptr;
  // The card needs its list to take itself off after a successful request.
  card->uiClanJoinRequestList = this;
  card->SetData(data);
  return card;
}

void UIFindClanList::Describe(Schema<UIFindClanList>& schema) {
  schema.Base<UIList>();
  schema.Field("inputClanName", &UIFindClanList::inputClanName);
  schema.Field("notSearchedObjects", &UIFindClanList::notSearchedObjects);
  schema.Field("notFoundObjects", &UIFindClanList::notFoundObjects);
  schema.Field("askedObjects", &UIFindClanList::askedObjects);
  schema.Operation("OnClickFind", &UIFindClanList::OnClickFind);
  schema.Operation("ShowAsked", &UIFindClanList::ShowAsked);
}

void UIFindClanList::OnEnable() {
  SetText(inputClanName, "");
  SayWhyEmpty("");
  OnClickFind();
}

void UIFindClanList::OnClickFind() {
  if (!Player::CurrentPlayer()) return;
  // The name is kept as it was sent, because the player may type on before the answer comes, and
  // the message for an empty list has to fit the name that was asked for.
  searchedName = GetText(inputClanName);
  GameInstance::GameService()->FindClan(searchedName, WeakCall(this, &UIFindClanList::OnFindClanSuccess),
                                        GameInstance::ReportError);
}

void UIFindClanList::OnFindClanSuccess(const ClanListResult& result) {
  SayWhyEmpty(searchedName);
  OnRefreshListSuccess(result);
}

void UIFindClanList::SayWhyEmpty(const std::string& clanName) {
  // A new search ends the state that ShowAsked set, so the two messages never show together.
  SetActive(askedObjects, false);
  ShowWhyNothingFound(notSearchedObjects, notFoundObjects, clanName);
}

void UIFindClanList::ShowAsked() {
  SetActive(notSearchedObjects, false);
  SetActive(notFoundObjects, false);
  SetActive(askedObjects, true);
}

void UIClanJoinPendingRequestList::Describe(Schema<UIClanJoinPendingRequestList>& schema) {
  schema.Base<UIList>();
  schema.Operation("RefreshList", &UIClanJoinPendingRequestList::RefreshList);
}

void UIClanJoinPendingRequestList::RefreshList() {
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->GetClanJoinPendingRequestList(
      WeakCall(this, &UIClanJoinPendingRequestList::OnRefreshListSuccess), GameInstance::ReportError);
}

void UIClanPlayerList::Describe(Schema<UIClanPlayerList>& schema) {
  schema.Base<UIServicePlayerList>();
  schema.Field("ownerPrefab", &UIClanPlayerList::ownerPrefab);
  schema.Field("managerPrefab", &UIClanPlayerList::managerPrefab);
  schema.Field("memberPrefab", &UIClanPlayerList::memberPrefab);
  schema.Field("manager", &UIClanPlayerList::manager);
}

void UIClanPlayerList::OnRefreshListSuccess(const PlayerListResult& result) {
  if (!manager) return;
  // The role has to be up to date and the template set before the rows are filled. For a clan that
  // is not the viewer's own, both checks are false and the member cards are used.
  itemTemplate.source = manager->IsOwner() ? ownerPrefab : manager->IsManager() ? managerPrefab : memberPrefab;
  SetListItems(result.list);
}

void UIClanMemberList::Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) {
  service.GetClanMemberList(std::move(onSuccess), std::move(onError));
}

void UIClanMemberList::ShowMembers(UIClanManager& home, const PlayerListResult& members) {
  // The role comes first: the home's buttons and the template choice below both depend on it.
  UIClanManager::TakeOwnRole(members);
  home.ForceUpdate();
  for (UIClanMemberList* list : SceneTree::FindComponents<UIClanMemberList>(Search::All)) {
    // The qualified name skips the virtual call. A plain call would run UIClanMemberList's
    // override, which calls ShowMembers again, and so on without end.
    if (list->manager == &home) list->UIClanPlayerList::OnRefreshListSuccess(members);
  }
}

void UIClanMemberList::OnRefreshListSuccess(const PlayerListResult& result) {
  if (manager) ShowMembers(*manager, result);
}

void UIClanJoinRequestList::Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) {
  service.GetClanJoinRequestList(std::move(onSuccess), std::move(onError));
}

}  // namespace vornic
