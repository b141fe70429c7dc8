/*
 * Shows a game-data entry's icons with an amount. The icons are drawn when the entry is set, but
 * the amount text is written in every frame, so SetAmount needs no redraw of its own.
 */
#include "screens/widgets/ui_game_data_with_amount.h"

#include "platform/content/schema.h"
#include "platform/core/guid.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/display_records.h"

namespace vornic {

void UIGameDataWithAmount::Describe(Schema<UIGameDataWithAmount>& schema) {
  schema.Base<UIDataItem>();
  schema.Field("textAmount", &UIGameDataWithAmount::textAmount);
  schema.Field("imageIcon", &UIGameDataWithAmount::imageIcon);
  schema.Field("imageIcon2", &UIGameDataWithAmount::imageIcon2);
  schema.Field("imageIcon3", &UIGameDataWithAmount::imageIcon3);
}

void UIGameDataWithAmount::OnFrame() {
  UIDataItem::OnFrame();
  // No entry gives a blank text, which keeps it apart from an entry with an amount of 0.
  SetText(textAmount, data ? FormatN0(amount) : "");
}

void UIGameDataWithAmount::UpdateData() { ShowIcons(imageIcon, imageIcon2, imageIcon3, data); }

void UIGameDataWithAmount::Clear() {
  ShowIcons(imageIcon, imageIcon2, imageIcon3, nullptr);
  amount = 0;
}

UIGameDataWithAmount* UIGameDataWithAmountList::SetListItem(const IGameData* data, int amount) {
  // A fresh id for every call keeps a repeated reward from landing on the row of an earlier one.
  // The id comes from no entry, so a row cannot be found again by its data.
  UIGameDataWithAmount* row = data ? SetListItem(NewGuid()) : nullptr;
  if (!row) return nullptr;
  row->SetData(data);
  row->SetAmount(amount);
  return row;
}

}  // namespace vornic
