/*
 * Offers a refill of one stamina for hard currency. Opening the screen resets the offer to zero
 * and asks the service for price and amount, which arrive in OnGetRefillInfoSuccess. A click sends
 * the refill itself, whose answer is merged into the player's stores before the success event is
 * raised. If the screen is gone by then, the merge or the error dialog still happens and only the
 * event is dropped.
 */
#include "screens/widgets/ui_refill_stamina.h"

#include "data/game_database.h"
#include "data/player/player.h"
#include "platform/content/schema.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {

void UIRefillStamina::Describe(Schema<UIRefillStamina>& schema) {
  schema.Base<UIBase>();
  schema.Field("type", &UIRefillStamina::type);
  schema.Field("customStaminaDataId", &UIRefillStamina::customStaminaDataId);
  schema.Field("uiCurrency", &UIRefillStamina::uiCurrency);
  schema.Field("uiStamina", &UIRefillStamina::uiStamina);
  schema.Field("eventGetRefillInfoSuccess", &UIRefillStamina::eventGetRefillInfoSuccess);
  schema.Field("eventGetRefillInfoFail", &UIRefillStamina::eventGetRefillInfoFail);
  schema.Field("eventRefillSuccess", &UIRefillStamina::eventRefillSuccess);
  schema.Field("eventRefillFail", &UIRefillStamina::eventRefillFail);
  schema.Operation("OnClickRefill", &UIRefillStamina::OnClickRefill);
}

std::string UIRefillStamina::StaminaDataId() const {
  if (type == StaminaType::Stage) return GameInstance::GameDatabase()->stageStamina.id;
  if (type == StaminaType::Arena) return GameInstance::GameDatabase()->arenaStamina.id;
  // Every type other than Stage and Arena uses the id set in the scene, which may be empty.
  return customStaminaDataId;
}

void UIRefillStamina::Show() {
  UIBase::Show();
  // The screen still opens without a player, but nothing is requested and the offer is left as it
  // was.
  if (!Player::CurrentPlayer()) return;

  // Zeros replace the offer of an earlier opening while the request runs, and they remain if it
  // fails.
  ShowOffer(0, 0);
  GameInstance::GameService()->GetRefillStaminaInfo(StaminaDataId(),
                                                    WeakCall(this, &UIRefillStamina::OnGetRefillInfoSuccess),
                                                    ReportThen(this, &UIRefillStamina::eventGetRefillInfoFail));
}

void UIRefillStamina::OnGetRefillInfoSuccess(const RefillStaminaInfoResult& result) {
  // Raised before the new price and amount are drawn, so the widgets do not yet hold them at this
  // point.
  eventGetRefillInfoSuccess.Raise();
  ShowOffer(result.requireHardCurrency, result.refillAmount);
}

void UIRefillStamina::ShowOffer(int price, int refillAmount) {
  ShowHardCurrency(uiCurrency, price);
  // An empty id names no stamina, so that widget is left alone while the price is still drawn.
  if (const std::string id = StaminaDataId(); !id.empty()) ShowStamina(uiStamina, id, refillAmount);
}

void UIRefillStamina::OnClickRefill() {
  if (!Player::CurrentPlayer()) return;
  // Only the stamina's id is sent; the price and amount on display are not part of the request.
  GameInstance::GameService()->RefillStamina(
      StaminaDataId(),
      ApplyThen(GameInstance::OnGameServiceRefillStaminaResult, this, &UIRefillStamina::eventRefillSuccess),
      ReportThen(this, &UIRefillStamina::eventRefillFail));
}

}  // namespace vornic
