#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/player/social.h"
#include "platform/core/ordered_map.h"
#include "platform/core/routine.h"
#include "platform/input/key_code.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class ScrollView;
class UIChatManager;
struct ChatMessageListResult;
struct ClanResult;
struct GameServiceResult;

/// One chat line: who wrote it, from which clan, and what.
class UIChat : public UIDataItemOf<ChatMessage::Ptr> {
 public:
  Handle<Text> textProfileName;
  Handle<Text> textClanName;
  Handle<Text> textMessage;
  /// The panel that made the row.
  Handle<UIChatManager> uiChatManager;

  static void Describe(Schema<UIChat>& schema);

  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return !data; }
};

/// Chat lines keyed by their ids.
class UIChatList : public UIDataItemList<UIChat, ChatMessage::Ptr> {
 public:
  void SetListItems(const ChatMessage::List& list, const std::function<void(UIChat&)>& onSetListItem = {});
  using UIDataItemList::SetListItem;
  /// Null for a line without an id.
  UIChat* SetListItem(const ChatMessage::Ptr& data);
  bool ContainsItemWithDataId(const std::string& dataId);
};

/// A chat room, the world's or the player's clan's: asks for new lines every `reloadDuration` seconds while it is
/// shown, keeps every line it has had, and sends what the player types. While asking fails, it asks less often.
class UIChatManager : public UIBase {
 public:
  /// Failures in a row after which the wait between polls stops doubling.
  static constexpr int kMostReloadDoublings = 5;

  float reloadDuration = 1;
  bool isClanChat = false;
  Handle<UIChatList> uiChatList;
  Handle<InputField> messageInput;
  Handle<ScrollView> scrollRect;
  KeyCode enterKey = KeyCode::Return;

  static void Describe(Schema<UIChatManager>& schema);
  void OnCreate() override;
  /// A room opened again after it could not be read is asked again as soon as a working one would be. The clan's room
  /// first asks which clan the player is in now: the player may have been taken in while elsewhere in the game.
  void OnEnable() override;
  void OnFrame() override;
  void Show() override;
  void Hide() override;

  std::string Message() const { return GetText(messageInput.Get()); }
  void SetMessage(const std::string& value) { SetText(messageInput.Get(), value); }
  const std::optional<int64_t>& LastTime() const { return lastTime; }
  const OrderedMap<std::string, ChatMessage::Ptr>& AllChats() const { return allChats; }

  /// Asks for the lines since `lastTime`.
  void Reload();
  void OnGetChatMessages(const ChatMessageListResult& result);
  void OnGetChatMessagesFail(const std::string& error);
  void OnClickSend();
  /// 0 is the bottom, where the newest line is.
  Routine VerticalScroll(float normalize);

 private:
  void OnGetOwnClan(const ClanResult& result);
  void OnSendSuccess(const GameServiceResult& result);
  void OnSendFail(const std::string& error);
  void EndSending();
  /// `reloadDuration`, doubled for each poll that failed in a row.
  float ReloadWait() const;
  /// Asks once a `reloadDuration` again, however often asking has failed.
  void EndBackOff();

  float reloadCountDown = 0;
  /// The same request fails the same way again, be it an answer too large or a service that is away: hammering the
  /// service once a second for ever helps nobody.
  int failedReloads = 0;
  std::optional<int64_t> lastTime;
  OrderedMap<std::string, ChatMessage::Ptr> allChats;
  /// Between a send and its answer; a second press meanwhile would post the line twice.
  bool isSending = false;
};

}  // namespace vornic
