/*
 * Draws a currency record as icon and shortened amount, and lets a derived widget keep itself on
 * the player's balance. A null record draws as no picture and an amount of 0.
 */
#include "screens/widgets/ui_currency.h"

#include "data/currency.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/follow_record.h"

namespace vornic {

void UICurrency::Describe(Schema<UICurrency>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("imageIcon", &UICurrency::imageIcon);
  schema.Field("textAmount", &UICurrency::textAmount);
}

std::string UICurrency::Num(int num) {
  constexpr int kTenThousand = 10000;
  // Integer division drops the remainder: 25,999 becomes 2 and shows as "2万". Amounts below
  // 10,000, negative ones included, are written in full.
  return num < kTenThousand ? FormatN0(num) : FormatN0(num / kTenThousand) + "万";
}

void UICurrency::SetupInfo(const PlayerCurrency::Ptr& currency) {
  SetPicture(imageIcon, currency ? currency->CurrencyData().icon : nullptr);
  SetText(textAmount, Num(currency ? currency->amount : 0));
}

void UIPlayerCurrency::Describe(Schema<UIPlayerCurrency>& schema) {
  schema.Base<UICurrency>();
  schema.Field("currencyId", &UIPlayerCurrency::currencyId);
}

void UIPlayerCurrency::OnFrame() {
  // Bound before the base class's frame step, so that step already works with this frame's record.
  FollowRecord(*this, OwnOrEmptyRecord<PlayerCurrency>(currencyId));
  UICurrency::OnFrame();
}

void UICurrencyPairing::Describe(Schema<UICurrencyPairing>& schema) {
  schema.Field("id", &UICurrencyPairing::id);
  schema.Field("ui", &UICurrencyPairing::ui);
}

}  // namespace vornic
