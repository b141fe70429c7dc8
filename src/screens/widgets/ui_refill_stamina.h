/*
 * Declares a screen that keeps which stamina to refill, the widgets for the price and the amount,
 * and separate events for the success and failure of asking for the offer and of buying it.
 */
#pragma once

#include <string>

#include "presentation/ui/ui_base.h"

namespace vornic {

// Forward declarations are enough, because the header uses these types only through handles and a
// reference.
class UICurrency;
class UIStamina;
struct RefillStaminaInfoResult;

/// Shows what the next refill of a stamina costs and gives, and buys it.
class UIRefillStamina : public UIBase {
 public:
  enum class StaminaType { Stage, Arena, Custom };

  StaminaType type = StaminaType::Stage;
  std::string customStaminaDataId;
  Handle<UICurrency> uiCurrency;
  Handle<UIStamina> uiStamina;
  Event<> eventGetRefillInfoSuccess;
  Event<> eventGetRefillInfoFail;
  Event<> eventRefillSuccess;
  Event<> eventRefillFail;

  static void Describe(Schema<UIRefillStamina>& schema);

  std::string StaminaDataId() const;
  void Show() override;
  void OnClickRefill();

 private:
  void OnGetRefillInfoSuccess(const RefillStaminaInfoResult& result);
  void ShowOffer(int price, int refillAmount);
};

constexpr auto EnumNames(UIRefillStamina::StaminaType) { return "Stage Arena Custom"; }

}  // namespace vornic
