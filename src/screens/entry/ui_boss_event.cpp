/*
 * Implements the card, the list and the preparation panel for raid and clan events from one set of
 * templates. The list requests the events and makes a card for each one whose boss is known; a
 * card hands its event to the shared panel, and the panel starts the battle. Whatever differs
 * between the two kinds sits in Kind, which the templates read at compile time.
 */
#include "screens/entry/ui_boss_event.h"

#include <fmt/core.h>

#include "battle/battle_context.h"
#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/wall_clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/service_calls.h"

namespace vornic {
namespace {

/// All that tells the two kinds of event apart.
template <class Boss>
struct Kind;

// The first three members are pointers to functions, called through StageOf, GetEventList and
// OnClickStartBossBattle. The others are the names under which Describe lists fields and
// operations.
template <>
struct Kind<RaidEvent> {
  static constexpr auto kStage = &RaidEvent::RaidBossStage;
  static constexpr auto kRequestList = &BaseGameService::GetRaidEventList;
  static constexpr auto kStartBattle = &BattleContext::StartRaidBossBattle;

  // These strings differ from the C++ members, which have one name for both kinds: uiEvent is
  // listed as "uiRaidEvent" here and as "uiClanEvent" below.
  static constexpr auto kCardField = "uiRaidEvent";
  static constexpr auto kPreparationField = "uiRaidEventPreparation";
  static constexpr auto kHandedOverField = "eventSetRaidEventPreparation";
  static constexpr auto kHandOverOperation = "SetRaidEventPreparationData";
  static constexpr auto kOpenOperation = "ShowRaidEventPreparation";
  static constexpr auto kLoadOperation = "GetRaidEventList";
  static constexpr auto kStartOperation = "OnClickStartRaidBossBattle";
};

// Must define the same members as the raid version, since the templates use them all for either
// kind.
template <>
struct Kind<ClanEvent> {
  static constexpr auto kStage = &ClanEvent::ClanBossStage;
  static constexpr auto kRequestList = &BaseGameService::GetClanEventList;
  static constexpr auto kStartBattle = &BattleContext::StartClanBossBattle;

  static constexpr auto kCardField = "uiClanEvent";
  static constexpr auto kPreparationField = "uiClanEventPreparation";
  static constexpr auto kHandedOverField = "eventSetClanEventPreparation";
  static constexpr auto kHandOverOperation = "SetClanEventPreparationData";
  static constexpr auto kOpenOperation = "ShowClanEventPreparation";
  static constexpr auto kLoadOperation = "GetClanEventList";
  static constexpr auto kStartOperation = "OnClickStartClanBossBattle";
};

/// Null without an event, and when the game database lacks its boss.
template <class Boss>
auto StageOf(const Boss* event) {
  return event ? (event->*Kind<Boss>::kStage)() : nullptr;
}

/// In UTC, written the way the current language does.
std::string FormatEventTime(int64_t unixSeconds) {
  const CivilTime time = CivilTime::FromUnixSeconds(unixSeconds);
  // Turns 0 to 23 into a 12-hour clock: hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1 =
  // 12, and hour 13 gives 24 % 12 + 1 = 1. Minutes and seconds are padded to two digits, the hour
  // is not, as in 1:05:09.
  const std::string clock = fmt::format("{}:{:02}:{:02}", (time.hour + 11) % 12 + 1, time.minute, time.second);
  const std::string halfOfDay = LanguageManager::GetText(time.hour < 12 ? "TEXT_EVENT_TIME_AM" : "TEXT_EVENT_TIME_PM");
  // The arguments keep this order for every language: year, month, day, clock, half of the day.
  return Fill(LanguageManager::GetText("TEXT_EVENT_TIME_FORMAT"), time.year, time.month, time.day, clock, halfOfDay);
}

}  // namespace

template <class Boss>
void UIBossEvent<Boss>::Describe(Schema<UIBossEvent>& schema) {
  // The word template is needed because the type of schema depends on Boss; without it the < would
  // be read as a comparison.
  schema.template Base<UIDataItem>();
  schema.template Base<MissionWidgets>();
  schema.Field("textHpPerMaxHp", &UIBossEvent::textHpPerMaxHp);
  schema.Field("textHpPercent", &UIBossEvent::textHpPercent);
  schema.Field("imageHpGage", &UIBossEvent::imageHpGage);
  schema.Field("textStartTime", &UIBossEvent::textStartTime);
  schema.Field("textEndTime", &UIBossEvent::textEndTime);
  schema.Field("rewardList", &UIBossEvent::rewardList);
  schema.Field(Kind<Boss>::kHandedOverField, &UIBossEvent::eventSetEventPreparation);
  schema.Field(Kind<Boss>::kPreparationField, &UIBossEvent::uiEventPreparation);
  schema.Operation(Kind<Boss>::kHandOverOperation, &UIBossEvent::SetEventPreparationData);
  schema.Operation(Kind<Boss>::kOpenOperation, &UIBossEvent::ShowEventPreparation);
}

template <class Boss>
void UIBossEvent<Boss>::SetupInfo(const Boss* event) {
  const auto* stage = StageOf(event);
  // An event whose boss is unknown leaves the card as it was, like a missing event or player.
  if (!stage || !Player::CurrentPlayer()) return;
  ShowMission(*stage);

  const float maxHp = stage->GetCharacter()->Attributes().hp;
  // With 2500 of 10000 left the share is 0.25, so the gauge is filled to a quarter and the
  // percentage is 25. A maximum of 0 gives a share of 0 instead of a division by zero.
  const float share = maxHp > 0 ? static_cast<float>(event->remainingHp) / maxHp : 0;
  SetText(textHpPerMaxHp, FormatN0(event->remainingHp) + "/" + FormatN0(maxHp));
  SetText(textHpPercent, FormatN2(share * 100) + "%");
  SetFillAmount(imageHpGage, share);

  SetText(textStartTime, FormatEventTime(event->startTime));
  SetText(textEndTime, FormatEventTime(event->endTime));
  if (rewardList) rewardList->SetListItems(stage->rewards);
}

template <class Boss>
void UIBossEvent<Boss>::SetEventPreparationData() {
  // Get() is needed here: the compiler can deduce the record type of HandToPreparation from a
  // plain pointer, but not through a Handle.
  HandToPreparation(uiEventPreparation.Get(), this->data, eventSetEventPreparation);
}

template <class Boss>
void UIBossEvent<Boss>::ShowEventPreparation() {
  // Opens the panel and nothing more; its event comes from SetEventPreparationData, which has to
  // run separately.
  OpenPreparation(uiEventPreparation);
}

template <class Boss>
void UIBossEventList<Boss>::Describe(Schema<UIBossEventList>& schema) {
  schema.template Base<UIList>();
  schema.Field(Kind<Boss>::kPreparationField, &UIBossEventList::uiEventPreparation);
  schema.Operation(Kind<Boss>::kLoadOperation, &UIBossEventList::GetEventList);
}

template <class Boss>
void UIBossEventList<Boss>::GetEventList() {
  // Cleared before the check and the request, so old cards are gone while the answer is awaited,
  // and also when there is no player.
  this->ClearListItems();
  if (!Player::CurrentPlayer()) return;
  // Captures nothing and receives the list as self, so it holds no pointer of its own to a list
  // that may be gone by the time of the answer.
  const auto addCards = [](UIBossEventList& self, const auto& result) { self.AddCards(result.list); };
  // std::invoke calls the member function that Kind names on the service. The error handler is
  // given this same method, so a retry begins by clearing the list again.
  std::invoke(Kind<Boss>::kRequestList, *GameInstance::GameService(), WeakCall(this, addCards),
              RetryOnError(this, &UIBossEventList::GetEventList));
}

template <class Boss>
void UIBossEventList<Boss>::AddCards(const std::vector<std::shared_ptr<Boss>>& events) {
  for (const auto& event : events) {
    // The boss is looked up first, so an event without a known one does not even create a row.
    UIBossEvent<Boss>* card = StageOf(event.get()) ? this->SetListItem(event->id) : nullptr;
    if (!card) continue;
    card->data = event;
    // All cards share the list's one panel, which therefore holds the event that was handed over
    // last.
    card->uiEventPreparation = uiEventPreparation;
    // Comes last, so the card already has its event and its panel when it is shown.
    card->Show();
  }
}

template <class Boss>
void UIBossEventPreparation<Boss>::Describe(Schema<UIBossEventPreparation>& schema) {
  schema.template Base<UIDataItem>();
  schema.template Base<MissionTeamWidgets>();
  schema.Field(Kind<Boss>::kCardField, &UIBossEventPreparation::uiEvent);
  schema.Operation(Kind<Boss>::kStartOperation, &UIBossEventPreparation::OnClickStartBossBattle);
}

template <class Boss>
void UIBossEventPreparation<Boss>::UpdateData() {
  // The panel leaves the drawing of the event to a card of its own, which uses the same SetupInfo
  // as the cards in the list.
  if (uiEvent) uiEvent->SetData(this->data);
}

template <class Boss>
void UIBossEventPreparation<Boss>::OnClickStartBossBattle() {
  // An event with a blank id counts as empty and starts nothing.
  if (!this->IsEmpty() && Player::CurrentPlayer()) Kind<Boss>::kStartBattle(this->data);
}

template <class Boss>
const BaseMission* UIBossEventPreparation<Boss>::Mission() const {
  // Null if the database lacks the boss; CompareBattlePoint then writes "N/A".
  return StageOf(this->data.get());
}

// The member functions are defined in this source file, so other files can link just the kinds
// instantiated here. A further kind of event needs its own Kind and its own three lines.
template class UIBossEvent<RaidEvent>;
template class UIBossEvent<ClanEvent>;
template class UIBossEventList<RaidEvent>;
template class UIBossEventList<ClanEvent>;
template class UIBossEventPreparation<RaidEvent>;
template class UIBossEventPreparation<ClanEvent>;

}  // namespace vornic
