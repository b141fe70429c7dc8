#include "screens/social/ui_player_list.h"

#include "app/game_instance.h"
#include "platform/content/schema.h"
#include "platform/ui/input_field.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

void UIPlayerList::SetListItems(const Player::List& list, const std::function<void(UIPlayer&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIPlayer* UIPlayerList::SetListItem(const Player::Ptr& data) {
  UIPlayer* card = data ? SetListItem(data->id) : nullptr;
  if (!card) return nullptr;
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

void UIFindFriendList::Describe(Schema<UIFindFriendList>& schema) {
  schema.Base<UIServicePlayerList>();
  schema.Field("inputDisplayName", &UIFindFriendList::inputDisplayName);
  schema.Operation("OnClickFind", &UIFindFriendList::OnClickFind);
}

void UIFindFriendList::OnEnable() {
  SetText(inputDisplayName, "");
  OnClickFind();
}

void UIFindFriendList::Request(BaseGameService& service, OnSuccess<PlayerListResult> onSuccess, OnError onError) {
  service.FindUser(GetText(inputDisplayName), std::move(onSuccess), std::move(onError));
}

}  // namespace vornic
