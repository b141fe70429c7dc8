/*
 * Fills lists of player cards, either from records handed in or from a service request made as the
 * list appears. RefreshList calls the virtual Request for the operation to send, and the answer
 * comes back through the virtual OnRefreshListSuccess, which replaces the rows. The name search
 * overrides both, to read the typed name and to choose the text for an empty result.
 */
#include "screens/social/ui_player_list.h"

#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/core/node.h"
#include "platform/ui/input_field.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

void UIPlayerList::SetListItems(const Player::List& list, const std::function<void(UIPlayer&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIPlayer* UIPlayerList::SetListItem(const Player::Ptr& data) {
  UIPlayer* card = data ? SetListItem(data->id) : nullptr;
  if (!card) return nullptr;
  // Set before the data, so the card knows its list by the time it is filled.
  card->uiPlayerList = this;
  card->SetData(data);
  return card;
}

void UIServicePlayerList::Describe(Schema<UIServicePlayerList>& schema) {
  schema.Base<UIList>();
  schema.Operation("RefreshList", &UIServicePlayerList::RefreshList);
}

void UIServicePlayerList::RefreshList() {
  if (!Player::CurrentPlayer()) return;
  Request(*GameInstance::GameService(), WeakCall(this, &UIServicePlayerList::OnRefreshListSuccess),
          GameInstance::ReportError);
}

void ShowWhyNothingFound(const std::vector<Handle<Node>>& notSearchedObjects,
                         const std::vector<Handle<Node>>& notFoundObjects, const std::string& searchedName) {
  SetActive(notSearchedObjects, searchedName.empty());
  SetActive(notFoundObjects, !searchedName.empty());
}

void UIFindFriendList::Describe(Schema<UIFindFriendList>& schema) {
  schema.Base<UIServicePlayerList>();
  schema.Field("inputDisplayName", &UIFindFriendList::inputDisplayName);
  schema.Field("notSearchedObjects", &UIFindFriendList::notSearchedObjects);
  schema.Field("notFoundObjects", &UIFindFriendList::notFoundObjects);
  schema.Operation("OnClickFind", &UIFindFriendList::OnClickFind);
}

void UIFindFriendList::OnEnable() {
  // Request reads the name from this field, so it is emptied before the search below.
  SetText(inputDisplayName, "");
  ShowWhyNothingFound(notSearchedObjects, notFoundObjects, "");
  OnClickFind();
}

void UIFindFriendList::Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) {
  // Kept as sent, since the field may hold other text by the time the answer comes.
  searchedName = GetText(inputDisplayName);
  service.FindUser(searchedName, std::move(onSuccess), std::move(onError));
}

void UIFindFriendList::OnRefreshListSuccess(const PlayerListResult& result) {
  ShowWhyNothingFound(notSearchedObjects, notFoundObjects, searchedName);
  UIServicePlayerList::OnRefreshListSuccess(result);
}

}  // namespace vornic
