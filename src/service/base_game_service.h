#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ordered_map.h"
#include "service/game_service_error_code.h"
#include "service/operations.h"
#include "service/results.h"

namespace vornic {

enum class EBattleResult : uint8_t;
enum class EFormationType : uint8_t;

/// Amounts by item id.
using AmountMap = OrderedMap<std::string, int>;

template <class Result>
using OnSuccess = std::function<void(const Result&)>;
using OnError = std::function<void(const std::string& error)>;
template <class Result>
using OnFinish = std::function<void(const Result&)>;

/// A back end gets numbers by value, and texts and maps as references to copies that last for the whole call.
template <class T>
using BackEndParameter = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

/// The one door through which the game reaches its server; a back end derives from it. The operations are listed in
/// operations.h. An answer may come inside the call or many frames later, so callbacks hold what they need weakly.
class BaseGameService : public Component {
 public:
  static constexpr int kExecutionOrder = -10;

  static constexpr char AUTH_NORMAL[] = "NORMAL";
  static constexpr char AUTH_GUEST[] = "GUEST";
  /// The battle settings in the preferences, which belong to the remembered player.
  static constexpr char kAutoPlayKey[] = "G_IS_AUTO_PLAY";
  static constexpr char kSpeedMultiplyKey[] = "G_IS_SPEED_MULTIPLY";

  Event<> onServiceStart;
  /// Raised for the answers of silent operations too, so there are more finishes than starts.
  Event<> onServiceFinish;

  static void Describe(Schema<BaseGameService>& schema);
  void OnFrame() override;

  // An operation of the current player throws `std::logic_error` when nobody is logged in.
#define VORNIC_DECLARE_OPERATION(name, Result, identity, start, ...) \
  void name(VORNIC_EACH(VORNIC_PUBLIC_PARAMETER, __VA_ARGS__) OnSuccess<Result> onSuccess = {}, OnError onError = {});
  VORNIC_SERVICE_OPERATIONS_BEFORE_TIME(VORNIC_DECLARE_OPERATION)
  /// Asks for the service's time, unless that request is already on its way.
  void GetServiceTime();
  VORNIC_SERVICE_OPERATIONS_AFTER_TIME(VORNIC_DECLARE_OPERATION)
#undef VORNIC_DECLARE_OPERATION

  void HandleServiceCall() { onServiceStart.Raise(); }
  template <class Result>
  void HandleResult(const Result& result, const std::type_identity_t<OnSuccess<Result>>& onSuccess,
                    const OnError& onError) {
    onServiceFinish.Raise();
    if (result.Success()) {
      if (onSuccess) onSuccess(result);
    } else if (onError) {
      onError(result.error);
    }
  }

  /// The device's clock in whole Unix seconds.
  static int64_t Timestamp();
  /// The seconds that the last answered request for the service's time took.
  int64_t RTT() const { return roundTrip; }
  /// The service's clock minus the device's, in seconds.
  int64_t ServiceTimeOffset() const { return serviceTimeOffset; }

  static void SetPrefsLogin(const std::string& playerId, const std::string& loginToken);
  static std::string GetPrefsPlayerId();
  static std::string GetPrefsLoginToken();
  /// Forgets the current player and the remembered login, without a word to the back end.
  static void Logout(const std::function<void()>& onLogout);

 protected:
  // A back end checks the identity and the arguments, and calls `onFinish` exactly once.
#define VORNIC_DECLARE_ABSTRACT(name, Result, identity, start, ...) \
  virtual void Do##name(VORNIC_BACK_END_PARAMETERS(Result, identity, __VA_ARGS__)) = 0;
  VORNIC_SERVICE_OPERATIONS_BEFORE_TIME(VORNIC_DECLARE_ABSTRACT)
  virtual void DoGetServiceTime(OnFinish<ServiceTimeResult> onFinish) = 0;
  VORNIC_SERVICE_OPERATIONS_AFTER_TIME(VORNIC_DECLARE_ABSTRACT)
#undef VORNIC_DECLARE_ABSTRACT

 private:
  void OnServiceTime(const ServiceTimeResult& result);

  int64_t roundTrip = 0;
  int64_t serviceTimeOffset = 0;
  float updateTimeCounter = 0;
  /// When the request for the service's time that is on its way was sent.
  std::optional<int64_t> requestServiceTime;
};

}  // namespace vornic
