/*
 * Prepares a duel: showing the panel draws the arena team and the stamina cost, and the start
 * button reads the opponent from the list at the time of the click.
 */
#include "screens/entry/ui_arena_preparation.h"

#include "app/game_instance.h"
#include "battle/battle_context.h"
#include "data/game_database.h"
#include "platform/content/schema.h"
#include "screens/social/ui_player_list.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {
namespace {

// Used for the display in Show.
constexpr int kStaminaPerDuel = 1;

}  // namespace

void BaseUIArenaPreparation::Describe(Schema<BaseUIArenaPreparation>& schema) {
  schema.Base<UIBase>();
  schema.Base<TeamWidgets>();
  schema.Field("uiRequireStamina", &BaseUIArenaPreparation::uiRequireStamina);
  schema.Field("uiArenaOpponentList", &BaseUIArenaPreparation::uiArenaOpponentList);
  schema.Field("onNoOpponentSelected", &BaseUIArenaPreparation::onNoOpponentSelected);
  schema.Operation("OnClickStartDuel", &BaseUIArenaPreparation::OnClickStartDuel);
}

void BaseUIArenaPreparation::Show() {
  UIBase::Show();
  // The panel is already open by now; without a player its team and cost are just not refreshed.
  if (!Player::CurrentPlayer()) return;
  ShowTeam(EFormationType::Arena);
  ShowStamina(uiRequireStamina, GameInstance::GameDatabase()->arenaStamina.id, kStaminaPerDuel);
}

Player::Ptr BaseUIArenaPreparation::GetOpponent() const { return SelectedPlayer(uiArenaOpponentList); }

void BaseUIArenaPreparation::OnClickStartDuel() {
  const Player::Ptr opponent = GetOpponent();
  // Comes before the check for a player, so a missing choice is reported in either case.
  if (!opponent) return onNoOpponentSelected.Raise();
  // Hands on the id alone, not the player record.
  if (Player::CurrentPlayer()) BattleContext::StartDuel(opponent->id);
}

}  // namespace vornic
