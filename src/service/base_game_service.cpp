/*
 * Turns each row of the operation table into a public method that logs the call, finds out who is
 * calling, announces the start and hands over to the back end. The answer comes back through a
 * wrapper that raises the finish event and picks the success or error callback. Beside this, a
 * poll in OnFrame keeps the offset between the service's clock and the device's, which others add
 * to Timestamp. The remembered login lives in the preferences and is replaced at logout, when the
 * current player is dropped as well.
 */
#include "service/base_game_service.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "data/player/player.h"
#include "data/player/player_auth.h"
#include "data/player/player_currency.h"
#include "data/player/player_formation.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/unlocks.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/preferences.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

constexpr char kPlayerIdKey[] = "PLAYER_ID";
constexpr char kLoginTokenKey[] = "LOGIN_TOKEN";
constexpr float kSecondsBetweenTimePolls = 30;

// The rows name these enumerators literally, so the spelling must match. Player and PlayerLast
// fetch the same identity; they differ only in where the macros place it.
enum class Identity { Nobody, Player, PlayerLast, Remembered };
enum class Start { Announced, Silent };

// The order of the fields matters: the structured binding in each operation takes them by
// position, and swapping two strings would still compile.
struct Caller {
  std::string id;
  std::string loginToken;
};

/// Three operations go by other names in the log.
std::string_view LogName(std::string_view operation) {
  // The comparison uses the row's name as #name turns it into text, so a renamed row needs the
  // same change here.
  if (operation == "GetHelperList") return "GetRandomPlayerList";
  if (operation == "OpenIapPackage_iOS") return "OpenIAPPackage_iOS";
  if (operation == "OpenIapPackage_Android") return "DoOpenIAPPackage_Android";
  return operation;
}

Caller Identify(Identity identity) {
  if (identity == Identity::Nobody) return {};
  if (identity == Identity::Remembered) {
    return {BaseGameService::GetPrefsPlayerId(), BaseGameService::GetPrefsLoginToken()};
  }
  const auto player = Player::CurrentPlayer();
  if (!player) throw std::logic_error("The operation needs a player who is logged in");
  return {player->Id(), player->LoginToken()};
}

// The identity is found before the start event, so a call that throws for want of a player leaves
// no start without a finish.
Caller BeginCall(BaseGameService& service, std::string_view operation, Identity identity, Start start) {
  Log::Info("Call Service: {}", LogName(operation));
  Caller caller = Identify(identity);
  if (start == Start::Announced) service.onServiceStart.Raise();
  return caller;
}

// Both callbacks are moved out of the operation's parameters, which must not be used afterwards.
// An answer that finds the service handle empty is dropped, with neither callback nor finish
// event.
template <class Result>
OnFinish<Result> Finisher(Handle<BaseGameService> service, OnSuccess<Result>& onSuccess, OnError& onError) {
  return [service = std::move(service), onSuccess = std::move(onSuccess),
          onError = std::move(onError)](const Result& result) {
    if (service) service->HandleResult(result, onSuccess, onError);
  };
}

}  // namespace

// Identity and start are taken from the row at compile time. The names callerId and loginToken are
// fixed, because the argument macros write them into the call below.
#define VORNIC_DEFINE_OPERATION(name, Result, identity, start, ...)                                                   \
  void BaseGameService::name(VORNIC_EACH(VORNIC_PUBLIC_PARAMETER, __VA_ARGS__) OnSuccess<Result> onSuccess,           \
                             OnError onError) {                                                                       \
    [[maybe_unused]] const auto [callerId, loginToken] = BeginCall(*this, #name, Identity::identity, Start::start);   \
    Do##name(VORNIC_EACH_BACK_END(VORNIC_PUBLIC_ARGUMENT, identity, __VA_ARGS__) Finisher(this, onSuccess, onError)); \
  }
// NOLINTNEXTLINE(performance-unnecessary-value-param): these are the copies that last for the whole call.
VORNIC_SERVICE_OPERATIONS(VORNIC_DEFINE_OPERATION)
#undef VORNIC_DEFINE_OPERATION

void BaseGameService::Describe(Schema<BaseGameService>& schema) {
  schema.Base<Component>();
  schema.Field("onServiceStart", &BaseGameService::onServiceStart);
  schema.Field("onServiceFinish", &BaseGameService::onServiceFinish);
}

void BaseGameService::OnFrame() {
  // The counter starts at 0, so the first frame already asks. Unscaled time keeps the poll's pace
  // independent of the game's speed.
  updateTimeCounter -= GameTime::UnscaledDeltaTime();
  if (updateTimeCounter > 0) return;
  updateTimeCounter = kSecondsBetweenTimePolls;
  GetServiceTime();
}

int64_t BaseGameService::Timestamp() { return WallClock::UnixSeconds(); }

void BaseGameService::GetServiceTime() {
  if (requestServiceTime) return;
  // Set before the call, because a back end may answer inside it, and OnServiceTime would throw on
  // an empty value.
  requestServiceTime = Timestamp();
  DoGetServiceTime(WeakCall(this, &BaseGameService::OnServiceTime));
}

void BaseGameService::OnServiceTime(const ServiceTimeResult& result) {
  // Cleared before the result is tested, so a failed request does not block the next poll; the old
  // offset then stays. Sent at 100 and answered at 104 with service time 205, the round trip is 4
  // and the offset 205 - 104 - 4 = 97.
  const int64_t sent = std::exchange(requestServiceTime, std::nullopt).value();
  if (!result.Success()) return;
  roundTrip = Timestamp() - sent;
  // The clock is read again, and the whole round trip is taken off, not half of it.
  serviceTimeOffset = SaturatingSubtract(SaturatingSubtract(result.serviceTime, Timestamp()), roundTrip);
}

void BaseGameService::SetPrefsLogin(const std::string& playerId, const std::string& loginToken) {
  // The old id has to be compared before it is overwritten. A new login of the same player keeps
  // the battle settings.
  if (GetPrefsPlayerId() != playerId) {
    Preferences::DeleteKey(kAutoPlayKey);
    Preferences::DeleteKey(kSpeedMultiplyKey);
  }
  Preferences::SetString(kPlayerIdKey, playerId);
  Preferences::SetString(kLoginTokenKey, loginToken);
  Preferences::Save();
}

std::string BaseGameService::GetPrefsPlayerId() { return Preferences::GetString(kPlayerIdKey); }

std::string BaseGameService::GetPrefsLoginToken() { return Preferences::GetString(kLoginTokenKey); }

void BaseGameService::Logout(const std::function<void()>& onLogout) {
  // From here on, operations of the current player throw, and widgets that test for a player stop
  // counting.
  Player::SetCurrentPlayer(nullptr);
  // The other stores stay filled: their records are keyed by owner, and the next player's go beside them.
  Player::ClearData();
  PlayerAchievement::ClearData();
  PlayerAuth::ClearData();
  PlayerCurrency::ClearData();
  PlayerFormation::ClearData();
  PlayerItem::ClearData();
  PlayerStamina::ClearData();
  PlayerUnlockItem::ClearData();
  SetPrefsLogin("", "");
  // Runs last, so the callback already finds no current player. It must be callable, since an
  // empty std::function throws.
  onLogout();
}

}  // namespace vornic
