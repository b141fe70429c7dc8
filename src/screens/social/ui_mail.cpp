/*
 * Shows the player's mails as rows, opens one in a reading panel and counts them on a badge. The
 * list asks the service for the mails and gives each row its record and a link back to the list.
 * Reading a mail makes the list open the answered record in the panel, which is a UIMail as well.
 * A claim made in the panel is therefore also written to the row's own record. No request goes out
 * without a current player.
 */
#include "screens/social/ui_mail.h"

#include "app/game_instance.h"
#include "app/time_utils.h"
#include "data/game_database.h"
#include "data/item.h"
#include "data/player/player.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/ui/text.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_game_data_with_amount.h"

namespace vornic {
namespace {

// A count of 99 reads "99" and 100 reads "99+". ShowCount spells the limit out in that text, so
// the two must change together.
constexpr int kMostCountShown = 99;

/// Attachments are written by others; a text that is not a list of pairs attaches nothing.
std::vector<IdAmountPair> ReadAttachments(const std::string& json) {
  std::vector<IdAmountPair> pairs;
  if (json.empty()) return pairs;
  try {
    ReadContext context{.lenient = true};
    ReadValue(pairs, Value::ParseJson(json), context);
  } catch (const std::exception&) {
    // Reading may fail after some pairs are already in the list; clearing keeps a broken text from
    // showing half its attachments.
    pairs.clear();
  }
  return pairs;
}

// Adds up the amounts per table entry: pairs of 5 and 7 for the same id become one row with 12.
// Ids that the table does not know are dropped.
template <class T>
void AddAttachments(OrderedMap<const IGameData*, int>& amounts, const std::string& json, const DataTable<T>& table) {
  for (const auto& [id, amount] : ReadAttachments(json)) {
    const T* entry = table.Get(id);
    if (!entry) continue;
    // Amounts come from outside, and a plain int sum could overflow; this one stops at the limit.
    amounts.Set(entry, SaturatingAdd(amounts.Get(entry), amount));
  }
}

bool HasPlayer() { return Player::CurrentPlayer() != nullptr; }

}  // namespace

std::string MailAge(int64_t sentTimestamp) {
  // These few words are the same in every language.
  return TimeUtils::GetPrettyDate(sentTimestamp, "Just now", "1 Minute ago", "1 Hour ago", "Yesterday",
                                  "{0} Minutes ago", "{0} Hours ago", "{0} Days ago", "{0} Weeks ago");
}

void UIMail::Describe(Schema<UIMail>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textTitle", &UIMail::textTitle);
  schema.Field("textContent", &UIMail::textContent);
  schema.Field("textSendTimestamp", &UIMail::textSendTimestamp);
  schema.Field("uiRewards", &UIMail::uiRewards);
  schema.Field("readStateObjects", &UIMail::readStateObjects);
  schema.Field("unreadStateObjects", &UIMail::unreadStateObjects);
  schema.Field("claimStateObjects", &UIMail::claimStateObjects);
  schema.Field("unclaimStateObjects", &UIMail::unclaimStateObjects);
  schema.Field("claimableStateObjects", &UIMail::claimableStateObjects);
  schema.Field("unclaimableStateObjects", &UIMail::unclaimableStateObjects);
  schema.Field("uiMailList", &UIMail::uiMailList);
  schema.Field("onClaimMailRewardSuccess", &UIMail::onClaimMailRewardSuccess);
  schema.Operation("OnClickRead", &UIMail::OnClickRead);
  schema.Operation("OnClickClaimMailRewards", &UIMail::OnClickClaimMailRewards);
  schema.Operation("OnClickDelete", &UIMail::OnClickDelete);
}

void UIMail::UpdateData() {
  if (data) SetupInfo(*data);
}

void UIMail::SetupInfo(const Mail& mail) {
  SetText(textTitle, mail.title);
  SetText(textContent, mail.content);
  SetText(textSendTimestamp, MailAge(mail.sentTimestamp));
  ShowRewards(mail);
  SetActive(readStateObjects, mail.isRead);
  SetActive(unreadStateObjects, !mail.isRead);
  SetActive(claimStateObjects, mail.isClaim);
  SetActive(unclaimStateObjects, !mail.isClaim);
  // The two groups are exact opposites. An unclaimed mail without a reward shows the unclaim
  // objects above together with the unclaimable ones.
  SetActive(claimableStateObjects, !mail.isClaim && mail.hasReward);
  SetActive(unclaimableStateObjects, mail.isClaim || !mail.hasReward);
}

void UIMail::ShowRewards(const Mail& mail) {
  if (!uiRewards) return;
  const GameDatabase& database = *GameInstance::GameDatabase();
  OrderedMap<const IGameData*, int> amounts;
  AddAttachments(amounts, mail.currencies, database.Currencies);
  AddAttachments(amounts, mail.items, database.Items);
  // The same widget is set up again after a claim or for another mail, so rows left from before
  // have to go first.
  uiRewards->ClearListItems();
  for (const auto& [entry, amount] : amounts) uiRewards->SetListItem(entry, amount);
}

void UIMail::OnClickRead() {
  if (IsEmpty() || !HasPlayer()) return;
  GameInstance::GameService()->ReadMail(data->id, WeakCall(this, &UIMail::OnReadMailSuccess),
                                        GameInstance::ReportError);
}

void UIMail::OnReadMailSuccess(const ReadMailResult& result) {
  // The panel gets the record from the answer; the widget's own record is marked below, or a row
  // would look unread until the next listing.
  if (uiMailList) uiMailList->ShowReadingMail(result.mail);
  if (!data) return;
  data->isRead = true;
  SetupInfo(*data);
}

void UIMail::OnClickClaimMailRewards() {
  if (IsEmpty() || !HasPlayer()) return;
  // The answer marks the mail that was claimed, whichever is open by then.
  GameInstance::GameService()->ClaimMailRewards(
      data->id,
      [widget = Handle<UIMail>(this), claimed = data](const ItemResult& result) {
        // The result is passed on first and without a look at the widget, since the gift counts
        // even if the mail screen has gone.
        GameInstance::OnGameServiceItemResult(result);
        if (widget) widget->onClaimMailRewardSuccess.Raise();
        claimed->isClaim = true;
        // The handle is tested again because listeners of the event may have removed the widget,
        // and the panel may have moved on to another mail meanwhile.
        if (widget && widget->data == claimed) widget->SetupInfo(*claimed);
        // The row holds a record of its own, which would go on offering the gift until the next listing.
        UIMail* row = widget && widget->uiMailList ? widget->uiMailList->GetListItem(claimed->id) : nullptr;
        if (row && row != widget.Get() && row->data) {
          row->data->isClaim = true;
          row->SetupInfo(*row->data);
        }
      },
      GameInstance::ReportError);
}

void UIMail::OnClickDelete() {
  if (IsEmpty() || !HasPlayer()) return;
  GameInstance::GameService()->DeleteMail(data->id, WeakCall(this, &UIMail::OnDeleteMailSuccess),
                                          GameInstance::ReportError);
}

void UIMail::OnDeleteMailSuccess(const GameServiceResult&) {
  if (!uiMailList) return;
  if (uiMailList->uiReadingMail) uiMailList->uiReadingMail->Hide();
  uiMailList->GetMailList();
}

void UIMailList::Describe(Schema<UIMailList>& schema) {
  schema.Base<UIList>();
  schema.Field("uiReadingMail", &UIMailList::uiReadingMail);
  schema.Operation("GetMailList", &UIMailList::GetMailList);
  schema.Operation("HideReadingMail", &UIMailList::HideReadingMail);
}

void UIMailList::Show() {
  UIBase::Show();
  if (uiReadingMail) uiReadingMail->Hide();
  GetMailList();
}

void UIMailList::GetMailList() {
  // Emptying comes before the request, so old rows are gone while the answer is awaited and stay
  // gone if it fails or there is no current player.
  ClearListItems();
  if (!HasPlayer()) return;
  GameInstance::GameService()->GetMailList(WeakCall(this, &UIMailList::OnGetMailListSuccess),
                                           WeakCall(this, &UIMailList::OnGetMailListFail));
}

void UIMailList::OnGetMailListSuccess(const MailListResult& result) {
  for (const Mail::Ptr& mail : result.list) {
    UIMail* row = mail ? SetListItem(mail->id) : nullptr;
    if (!row) continue;
    row->data = mail;
    row->uiMailList = this;
    row->Show();
  }
}

void UIMailList::OnGetMailListFail(const std::string& error) {
  GameInstance::ReportLoadError(error, WeakCall(this, &UIMailList::GetMailList));
}

// The panel needs the link to the list as much as a row does: deletion refreshes through it, and a
// claim finds the row through it.
void UIMailList::ShowReadingMail(const Mail::Ptr& mail) {
  if (!uiReadingMail) return;
  uiReadingMail->data = mail;
  uiReadingMail->uiMailList = this;
  uiReadingMail->Show();
}

void UIMailList::HideReadingMail() {
  if (uiReadingMail) uiReadingMail->Hide();
}

void UIMailsCount::Describe(Schema<UIMailsCount>& schema) {
  schema.Base<UIBase>();
  schema.Field("textCount", &UIMailsCount::textCount);
  schema.Operation("GetMailsCount", &UIMailsCount::GetMailsCount);
}

void UIMailsCount::Show() {
  UIBase::Show();
  // Takes the badge out of sight until the answer comes, so that no count from an earlier showing
  // is seen.
  ShowCount(0);
  GetMailsCount();
}

void UIMailsCount::GetMailsCount() {
  if (!HasPlayer()) return;
  GameInstance::GameService()->GetMailsCount(WeakCall(this, &UIMailsCount::OnGetMailsCountSuccess));
}

void UIMailsCount::OnGetMailsCountSuccess(const MailsCountResult& result) { ShowCount(result.count); }

void UIMailsCount::ShowCount(int count) {
  SetText(textCount, count <= kMostCountShown ? FormatN0(count) : "99+");
  // A badge that counts nothing would only catch the eye; it still holds its "0".
  ValidateRoot();
  root->SetActive(count > 0);
}

}  // namespace vornic
