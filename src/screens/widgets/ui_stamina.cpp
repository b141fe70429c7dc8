/*
 * Draws the icon, amount and count-down of pools whose points come back with time. A widget
 * flagged as the current player's own recovers due points each frame on the bound record itself,
 * so the display moves on without a new request. The following widgets first bind the record of
 * their id, then set that flag, then run the frame of their base class. The advertisement widget
 * adds a second path: a click asks for confirmation, the video plays, and its success sends the
 * request for gems to the service.
 */
#include "screens/widgets/ui_stamina.h"

#include <fmt/core.h>

#include <algorithm>

#include "app/ads/advert_model.h"
#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/player/player.h"
#include "platform/content/schema.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/follow_record.h"

namespace vornic {
namespace {

// This number only fills the question to the player; the request that CollectGems sends carries no
// amount.
constexpr int kPromisedGems = 100;

// The two kinds of pool name their accessors differently; these overloads give the shared template
// one name for both.
const RecoveringResource* DefinitionOf(const PlayerStamina& pool) { return pool.StaminaData(); }
const RecoveringResource* DefinitionOf(const PlayerAdv& pool) { return pool.AdvData(); }

// Without a service the device's clock is used as it is. With a device time of 1000 and an offset
// of 97, the result is 1097.
int64_t ServiceNow() {
  const BaseGameService* service = GameInstance::GameService();
  return BaseGameService::Timestamp() + (service ? service->ServiceTimeOffset() : 0);
}

/// As the server does it: the time beyond the whole periods is not carried over.
void Recover(RecoveringPool& pool, int64_t period, int max, int64_t now) {
  // A period of zero or less means no recovery and avoids the division. With recoveredTime 1000,
  // period 300 and now 1700, two points are due, and recoveredTime becomes 1700.
  const int64_t points = period > 0 ? (now - pool.recoveredTime) / period : 0;
  // The time must stay untouched while no point is due. If it moved to now on each frame, a whole
  // period would never add up.
  if (points <= 0) return;
  // The sum is made in 64 bits and capped before it is narrowed to int, so a long absence cannot
  // overflow it.
  pool.amount = static_cast<int>(std::min<int64_t>(pool.amount + points, max));
  pool.recoveredTime = now;
}

// With hours, 3725 seconds become 01:02:05.
std::string CountDownText(int64_t seconds, bool showHours) {
  const std::string text = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
  return showHours ? fmt::format("{:02}:{}", seconds / 3600 % 24, text) : text;
}

void CollectGems(int isClickAd, const std::string& cpm) {
  Log::Info("播放广告成功");
  // The player may have logged out while the video ran, and PlayGemAdv throws when nobody is
  // logged in.
  if (!Player::CurrentPlayer()) return;
  GameInstance::GameService()->PlayGemAdv(static_cast<int>(AdvertModel::Ist().type), isClickAd, cpm,
                                          GameInstance::OnGameServicePlayAdvResult, GameInstance::ReportError);
}

}  // namespace

template <class Pool>
void UIRecoveringPool<Pool>::Describe(Schema<UIRecoveringPool>& schema) {
  schema.template Base<UIDataItem>();
  schema.Field("imageIcon", &UIRecoveringPool::imageIcon);
  schema.Field("textAmount", &UIRecoveringPool::textAmount);
  schema.Field("recoveryingTime", &UIRecoveringPool::recoveryingTime);
}

template <class Pool>
void UIRecoveringPool<Pool>::SetupInfo(const std::shared_ptr<Pool>& pool) {
  // A null pool takes the same path, with no picture and an amount of 0; Clear relies on this.
  const RecoveringResource* definition = pool ? DefinitionOf(*pool) : nullptr;
  SetPicture(imageIcon, definition ? definition->icon : nullptr);
  SetText(textAmount, FormatN0(pool ? pool->amount : 0));
}

// A bound record with a definition needs a current player here, since the level sets the maximum;
// both callers test for one first.
template <class Pool>
int UIRecoveringPool<Pool>::CountRecovery(bool showHours) {
  Pool* pool = this->data.get();
  const RecoveringResource* definition = pool ? DefinitionOf(*pool) : nullptr;
  const int max = definition ? definition->maxAmountTable.Calculate(Player::CurrentPlayer()->Level(),
                                                                    GameInstance::GameDatabase()->playerMaxLevel)
                             : 0;

  // A definition implies a pool, so the amount is read only when there is one. A full pool returns
  // early, and an amount above the maximum, such as 12 of 10, is not cut down by Recover.
  const bool isRecovering = definition && pool->amount < max;
  if (recoveryingTime) recoveryingTime->GetNode().SetActive(isRecovering);
  if (!isRecovering) return max;

  const int64_t now = ServiceNow();
  const int64_t period = definition->RecoverSeconds();
  Recover(*pool, period, max, now);
  SetText(textAmount, FormatN0(pool->amount));
  // With recoveredTime 1000, period 300 and now 1100, 200 seconds are left, shown as 03:20 without
  // hours.
  SetText(recoveryingTime, CountDownText(std::max<int64_t>(pool->recoveredTime + period - now, 0), showHours));
  return max;
}

// These match the extern templates in the header. A further kind of pool needs its own line here
// and a DefinitionOf overload.
template class UIRecoveringPool<PlayerStamina>;
template class UIRecoveringPool<PlayerAdv>;

void UIStamina::Describe(Schema<UIStamina>& schema) {
  schema.Base<UIRecoveringPool>();
  schema.Field("isCurrentPlayerStamina", &UIStamina::isCurrentPlayerStamina);
}

void UIStamina::OnFrame() {
  UIDataItem::OnFrame();
  if (isCurrentPlayerStamina && Player::CurrentPlayer()) tempMaxStamina = CountRecovery(false);
}

void UIPlayerStamina::Describe(Schema<UIPlayerStamina>& schema) {
  schema.Base<UIStamina>();
  schema.Field("staminaId", &UIPlayerStamina::staminaId);
}

void UIPlayerStamina::OnFrame() {
  // The record is bound before the base class counts, so points are added to the record that is
  // followed now.
  FollowRecord(*this, OwnOrEmptyRecord<PlayerStamina>(staminaId));
  isCurrentPlayerStamina = true;
  UIStamina::OnFrame();
}

void UIAdv::Describe(Schema<UIAdv>& schema) {
  schema.Base<UIRecoveringPool>();
  schema.Field("isCurrentPlayerAdv", &UIAdv::isCurrentPlayerAdv);
  schema.Operation("OnClickAdv", &UIAdv::OnClickAdv);
  schema.Operation("OnClickAdvYes", &UIAdv::OnClickAdvYes);
}

void UIAdv::OnFrame() {
  UIDataItem::OnFrame();
  if (isCurrentPlayerAdv && Player::CurrentPlayer()) tempMaxAdv = CountRecovery(true);
}

void UIAdv::OnClickAdv() {
  GameInstance::Singleton()->ShowConfirmDialog("观影", Fill("看广告可获领取{0}钻石，是否观看？", kPromisedGems),
                                               WeakCall(this, &UIAdv::OnClickAdvYes));
}

void UIAdv::OnClickAdvYes() {
  AdvertModel& adverts = AdvertModel::Ist();
  adverts.ClearEvent();
  // The listener has no owner: a watched video pays even if this widget is gone by then.
  adverts.Event_AdvertOk.AddListener(nullptr, CollectGems);
  // The listener is added before the video starts, so a success reported inside this call is heard
  // too.
  adverts.Play(AdvertType::gem);
}

void UIPlayerAdv::Describe(Schema<UIPlayerAdv>& schema) {
  schema.Base<UIAdv>();
  schema.Field("staminaId", &UIPlayerAdv::staminaId);
}

void UIPlayerAdv::OnFrame() {
  FollowRecord(*this, OwnOrEmptyRecord<PlayerAdv>(staminaId));
  isCurrentPlayerAdv = true;
  UIAdv::OnFrame();
}

}  // namespace vornic
