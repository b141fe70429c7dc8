#pragma once

#include "data/base_game_data.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_list.h"

namespace vornic {

/// Shows so much of any game-data entry, be it an item, a currency or a stamina.
class UIGameDataWithAmount : public UIDataItemOf<const IGameData*> {
 public:
  Handle<Text> textAmount;
  Handle<Image> imageIcon;
  Handle<Image> imageIcon2;
  Handle<Image> imageIcon3;

  static void Describe(Schema<UIGameDataWithAmount>& schema);
  void OnFrame() override;

  int Amount() const { return amount; }
  /// After the entry, since every redraw starts from 0.
  void SetAmount(int value) { amount = value; }

  void UpdateData() override;
  void Clear() override;
  bool IsEmpty() const override { return data == nullptr; }

 private:
  int amount = 0;
};

/// A list of rewards, in which one entry may stand several times.
class UIGameDataWithAmountList : public UIDataItemList<UIGameDataWithAmount, const IGameData*> {
 public:
  using UIDataItemList::SetListItem;
  /// Adds a row; null without an entry.
  UIGameDataWithAmount* SetListItem(const IGameData* data, int amount);
};

}  // namespace vornic
