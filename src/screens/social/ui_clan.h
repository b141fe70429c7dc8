#pragma once

#include <vector>

#include "data/currency.h"
#include "data/player/clan.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"
#include "screens/widgets/ui_currency.h"

namespace vornic {

class UIClanFrame;
class UIClanIcon;
class UIClanList;
class UIClanTitle;
class UILevel;
class UIPlayer;

/// Gives each widget its currency's amount, or 0 for a currency that the amounts lack.
void ShowCurrencyAmounts(const std::vector<UICurrencyPairing>& widgets, const std::vector<CurrencyAmount>& amounts);

/// Shows a clan, and offers the join request and its withdrawal to a player in no clan.
class UIClan : public UIDataItemOf<Clan::Ptr> {
 public:
  Handle<Text> textName;
  Handle<UILevel> uiLevel;
  Handle<UIClanIcon> uiIcon;
  Handle<UIClanFrame> uiFrame;
  Handle<UIClanTitle> uiTitle;
  Handle<UIPlayer> uiOwner;
  /// The list that holds the card, from which a sent or withdrawn request removes it.
  Handle<UIClanList> uiClanJoinRequestList;
  Handle<Button> buttonJoinRequest;
  Handle<Button> buttonJoinRequestDelete;
  Event<> eventJoinRequestSuccess;
  Event<> eventJoinRequestFail;
  Event<> eventJoinRequestDeleteSuccess;
  Event<> eventJoinRequestDeleteFail;

  static void Describe(Schema<UIClan>& schema);

  void SetupInfo(const Clan::Ptr& shown);
  void UpdateData() override;
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !data || data->id.empty(); }

  void OnClickJoinRequest();
  void OnClickJoinRequestDelete();
};

}  // namespace vornic
