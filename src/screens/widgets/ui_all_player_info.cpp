/*
 * Binds the header's widgets to the current player's records anew in every frame, so a replaced
 * record or another player shows up without any notification. FollowRecord redraws a widget that
 * already holds the record and sets the record otherwise. Each widget is optional and is passed
 * over when the scene assigns none.
 */
#include "screens/widgets/ui_all_player_info.h"

#include "platform/content/schema.h"
#include "screens/social/ui_player.h"
#include "screens/widgets/follow_record.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {
namespace {

// Besides binding the record, this marks the widget as showing the current player's own stamina,
// which FollowRecord knows nothing about.
void FollowStamina(UIStamina* widget, const PlayerStamina::Ptr& stamina) {
  if (!widget) return;
  FollowRecord(*widget, stamina);
  widget->isCurrentPlayerStamina = true;
}

}  // namespace

void UIAllPlayerInfo::Describe(Schema<UIAllPlayerInfo>& schema) {
  schema.Base<UIBase>();
  schema.Field("uiPlayer", &UIAllPlayerInfo::uiPlayer);
  schema.Field("uiSoftCurrency", &UIAllPlayerInfo::uiSoftCurrency);
  schema.Field("uiHardCurrency", &UIAllPlayerInfo::uiHardCurrency);
  schema.Field("uiStageStamina", &UIAllPlayerInfo::uiStageStamina);
  schema.Field("uiArenaStamina", &UIAllPlayerInfo::uiArenaStamina);
  schema.Field("uiGemAdv", &UIAllPlayerInfo::uiGemAdv);
}

void UIAllPlayerInfo::OnFrame() {
  if (uiPlayer) FollowRecord(*uiPlayer, Player::CurrentPlayer());
  if (uiSoftCurrency) FollowRecord(*uiSoftCurrency, PlayerCurrency::SoftCurrency());
  if (uiHardCurrency) FollowRecord(*uiHardCurrency, PlayerCurrency::HardCurrency());
  FollowStamina(uiStageStamina, PlayerStamina::StageStamina());
  FollowStamina(uiArenaStamina, PlayerStamina::ArenaStamina());
  if (uiGemAdv) {
    FollowRecord(*uiGemAdv, PlayerAdv::GemAdv());
    uiGemAdv->isCurrentPlayerAdv = true;
    // Checked after the binding, so the widget hides or returns in the same frame in which the
    // allowance goes or comes.
    uiGemAdv->SetVisible(uiGemAdv->data != nullptr);
  }
}

}  // namespace vornic
