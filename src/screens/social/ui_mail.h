#pragma once

#include <string>
#include <vector>

#include "data/player/social.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

class UIGameDataWithAmountList;
class UIMailList;
struct GameServiceResult;
struct ItemResult;
struct MailListResult;
struct MailsCountResult;
struct ReadMailResult;

/// One mail, as a row of the list or opened in the reading panel: its texts, its age and what is attached.
class UIMail : public UIDataItemOf<Mail::Ptr> {
 public:
  Handle<Text> textTitle;
  Handle<Text> textContent;
  Handle<Text> textSendTimestamp;
  Handle<UIGameDataWithAmountList> uiRewards;
  std::vector<Handle<Node>> readStateObjects;
  std::vector<Handle<Node>> unreadStateObjects;
  std::vector<Handle<Node>> claimStateObjects;
  std::vector<Handle<Node>> unclaimStateObjects;
  std::vector<Handle<Node>> claimableStateObjects;
  std::vector<Handle<Node>> unclaimableStateObjects;
  /// The list sets it on its rows and on its reading panel.
  Handle<UIMailList> uiMailList;
  Event<> onClaimMailRewardSuccess;

  static void Describe(Schema<UIMail>& schema);

  void SetupInfo(const Mail& mail);
  void UpdateData() override;
  void Clear() override {}
  bool IsEmpty() const override { return !data || data->id.empty(); }

  void OnClickRead();
  void OnClickClaimMailRewards();
  void OnClickDelete();

 private:
  void ShowRewards(const Mail& mail);
  void OnReadMailSuccess(const ReadMailResult& result);
  void OnDeleteMailSuccess(const GameServiceResult& result);
};

/// The player's mails, newest first, with the panel in which one is read.
class UIMailList : public UIDataItemList<UIMail, Mail::Ptr> {
 public:
  Handle<UIMail> uiReadingMail;

  static void Describe(Schema<UIMailList>& schema);
  void Show() override;

  /// Empties the list and asks the service for it.
  void GetMailList();
  void OnGetMailListSuccess(const MailListResult& result);
  void OnGetMailListFail(const std::string& error);
  void ShowReadingMail(const Mail::Ptr& mail);
  void HideReadingMail();
};

/// The number of mails that the service holds for the player, asked for each time the badge is shown. It is out of
/// sight while that number is 0.
class UIMailsCount : public UIBase {
 public:
  Handle<Text> textCount;

  static void Describe(Schema<UIMailsCount>& schema);
  void Show() override;

  void GetMailsCount();
  void OnGetMailsCountSuccess(const MailsCountResult& result);

 private:
  void ShowCount(int count);
};

/// The mail's age as the mail screens word it.
std::string MailAge(int64_t sentTimestamp);

}  // namespace vornic
