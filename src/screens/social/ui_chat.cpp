/*
 * Runs a chat, either the general one or the clan's: it polls the service for lines, merges them
 * into the list and sends what the player types. OnFrame counts down to each Reload, which passes
 * lastTime to the service. Answers gather in allChats by id, are sorted and become rows. Failed
 * polls lengthen the wait, and a good answer or enabling the widget restores it. While a message
 * is under way, isSending and the disabled input hold back a second one.
 */
#include "screens/social/ui_chat.h"

#include <algorithm>
#include <utility>

#include "app/game_instance.h"
#include "data/player/player.h"
#include "localserver/shown_name.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "screens/social/ui_clan_manager.h"
#include "screens/widgets/fill_list.h"

namespace vornic {

void UIChat::Describe(Schema<UIChat>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textProfileName", &UIChat::textProfileName);
  schema.Field("textClanName", &UIChat::textClanName);
  schema.Field("textMessage", &UIChat::textMessage);
  schema.Field("uiChatManager", &UIChat::uiChatManager);
}

void UIChat::UpdateData() {
  SetText(textProfileName, data ? data->profileName : "");
  SetText(textClanName, data ? data->clanName : "");
  SetText(textMessage, data ? data->message : "");
}

void UIChat::Clear() {
  SetText(textProfileName, "");
  SetText(textClanName, "");
  SetText(textMessage, "");
}

void UIChatList::SetListItems(const ChatMessage::List& list, const std::function<void(UIChat&)>& onSetListItem) {
  FillListItems(*this, list, onSetListItem);
}

UIChat* UIChatList::SetListItem(const ChatMessage::Ptr& data) {
  // No line, or no row for it, gives null, so callers test the result before they use it.
  UIChat* row = data ? SetListItem(data->id) : nullptr;
  if (row) row->SetData(data);
  return row;
}

bool UIChatList::ContainsItemWithDataId(const std::string& dataId) {
  // Only the selected rows are searched; a line that is shown but not selected gives false.
  const std::vector<ChatMessage::Ptr> chosen = GetSelectedDataList();
  return std::ranges::any_of(chosen, [&](const ChatMessage::Ptr& line) { return line && line->id == dataId; });
}

void UIChatManager::Describe(Schema<UIChatManager>& schema) {
  schema.Base<UIBase>();
  schema.Field("reloadDuration", &UIChatManager::reloadDuration);
  schema.Field("isClanChat", &UIChatManager::isClanChat);
  schema.Field("uiChatList", &UIChatManager::uiChatList);
  schema.Field("messageInput", &UIChatManager::messageInput);
  schema.Field("scrollRect", &UIChatManager::scrollRect);
  schema.Field("enterKey", &UIChatManager::enterKey);
  schema.Operation("Reload", &UIChatManager::Reload);
  schema.Operation("OnClickSend", &UIChatManager::OnClickSend);
}

void UIChatManager::OnCreate() {
  UIBase::OnCreate();
  if (messageInput) messageInput->SetCharacterLimit(kMostChatMessageCharacters);
}

void UIChatManager::OnEnable() {
  // Stands before the return, so the general chat too drops the wait that earlier failures built
  // up.
  EndBackOff();
  if (!isClanChat || !Player::CurrentPlayer()) return;
  // Reload asks nothing for a clan chat until the player has joined a clan, so the clan is fetched
  // here and its answer starts a reload.
  GameInstance::GameService()->GetClan(WeakCall(this, &UIChatManager::OnGetOwnClan), UIClanManager::TakeOwnClanFailure);
}

void UIChatManager::OnGetOwnClan(const ClanResult& result) {
  // Has to come before Reload, which checks the player's clan.
  UIClanManager::TakeOwnClan(result);
  Reload();
}

void UIChatManager::Show() {
  UIBase::Show();
  Reload();
}

void UIChatManager::Hide() {
  UIBase::Hide();
  // Only the rows go. allChats and lastTime stay, so the next good answer brings back the earlier
  // lines along with the new ones.
  if (uiChatList) uiChatList->ClearListItems();
}

void UIChatManager::OnFrame() {
  if (Input::GetKeyUp(enterKey)) OnClickSend();
  reloadCountDown -= GameTime::DeltaTime();
  if (reloadCountDown > 0) return;
  // The wait starts when the request goes out, not when it is answered, so a slow answer does not
  // hold up the next poll.
  reloadCountDown = ReloadWait();
  Reload();
}

// Doubles with each failure in a row: a reloadDuration of 5 gives 5, 10 and 20 seconds after none,
// one and two.
float UIChatManager::ReloadWait() const { return reloadDuration * static_cast<float>(1 << failedReloads); }

void UIChatManager::EndBackOff() {
  // The exchange resets the count and tells whether there were failures; only then is the
  // countdown cut. With a reloadDuration of 5, 18 seconds left become 5, while 3 seconds left stay
  // 3.
  if (std::exchange(failedReloads, 0) > 0) reloadCountDown = std::min(reloadCountDown, reloadDuration);
}

void UIChatManager::Reload() {
  const Player::Ptr player = Player::CurrentPlayer();
  if (!player || (isClanChat && !player->JoinedClan())) return;
  BaseGameService& service = *GameInstance::GameService();
  // The device's clock may run ahead of the service's, which stamps the lines.
  if (!lastTime) lastTime = BaseGameService::Timestamp() + service.ServiceTimeOffset();
  auto onSuccess = WeakCall(this, &UIChatManager::OnGetChatMessages);
  auto onError = WeakCall(this, &UIChatManager::OnGetChatMessagesFail);
  if (isClanChat) return service.GetClanChatMessages(*lastTime, std::move(onSuccess), std::move(onError));
  service.GetChatMessages(*lastTime, std::move(onSuccess), std::move(onError));
}

void UIChatManager::OnGetChatMessagesFail(const std::string&) {
  // The cap bounds both the longest wait and the shift in ReloadWait.
  failedReloads = std::min(failedReloads + 1, kMostReloadDoublings);
  // The longer wait counts from the failure, and the maximum keeps a failure from ever bringing
  // the next poll forward.
  reloadCountDown = std::max(reloadCountDown, ReloadWait());
}

void UIChatManager::OnGetChatMessages(const ChatMessageListResult& result) {
  // Back from an outage, the room is asked as often as before.
  EndBackOff();
  for (const ChatMessage::Ptr& line : result.list) {
    // Stored by id, so a line that the service sends again replaces its earlier copy instead of
    // appearing twice.
    if (line) allChats.Set(line->id, line);
  }
  std::vector<ChatMessage::Ptr> lines = allChats.Values();
  // Stable, so lines that compare as equal keep the order in which allChats gives them.
  std::ranges::stable_sort(lines, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  if (uiChatList) {
    uiChatList->selectionMode = UIDataItemSelectionMode::Disable;
    for (const ChatMessage::Ptr& line : lines) {
      if (UIChat* row = uiChatList->SetListItem(line)) row->uiChatManager = this;
    }
  }
  // Stops here unless the last line is later than lastTime, so a poll that brings nothing newer
  // does not move the reader's place in the list.
  if (lines.empty() || (lastTime && lines.back()->chatTime <= *lastTime)) return;
  lastTime = lines.back()->chatTime;
  StartRoutine(VerticalScroll(0));
}

void UIChatManager::OnClickSend() {
  // What would not show, or would pass for other lines or the game's own words, is not sent.
  const std::string message = ShownForm(Message());
  if (message.empty() || isSending || !Player::CurrentPlayer()) return;
  isSending = true;
  // Stays off until EndSending, which both outcomes reach.
  SetInteractable(messageInput.Get(), false);
  BaseGameService& service = *GameInstance::GameService();
  auto onSuccess = WeakCall(this, &UIChatManager::OnSendSuccess);
  // Not a WeakCall like the success handler: the error is to be logged even if the widget is gone,
  // and only the rest depends on it.
  auto onError = [widget = Handle<UIChatManager>(this),
                  prefix = isClanChat ? "[EnterClanChatMessage] " : "[EnterChatMessage] "](const std::string& error) {
    Log::Error("{}{}", prefix, error);
    if (widget) widget->OnSendFail(error);
  };
  if (isClanChat) return service.EnterClanChatMessage(message, std::move(onSuccess), std::move(onError));
  service.EnterChatMessage(message, std::move(onSuccess), std::move(onError));
}

void UIChatManager::OnSendSuccess(const GameServiceResult&) { EndSending(); }

void UIChatManager::OnSendFail(const std::string&) { EndSending(); }

void UIChatManager::EndSending() {
  // Both success and failure must pass through here, or OnClickSend would refuse every later
  // message.
  isSending = false;
  SetMessage("");
  SetInteractable(messageInput.Get(), true);
}

Routine UIChatManager::VerticalScroll(float normalize) {
  if (!scrollRect) co_return;
  Canvas::ForceUpdateCanvases();
  // The wait lets the new rows settle before the view is moved. The scroll view may disappear in
  // that second, hence the second check.
  co_await Seconds(1);
  if (!scrollRect) co_return;
  scrollRect->SetVerticalNormalizedPosition(normalize);
  Canvas::ForceUpdateCanvases();
}

}  // namespace vornic
