/*
 * Fills the widgets shared by the screens that lead to a fight. A mission is written once when it
 * is shown, a team is first given a valid formation, and the comparison of battle points can be
 * repeated as the team changes. The free functions at the end find the chosen player and open a
 * panel.
 */
#include "screens/entry/mission_widgets.h"

#include "app/game_instance.h"
#include "data/game_database.h"
#include "data/mission.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_tree.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/ui/ui_history_manager.h"
#include "screens/entry/ui_formation.h"
#include "screens/entry/ui_formation_manager.h"
#include "screens/items/ui_item.h"
#include "screens/social/ui_player_list.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {
namespace {

// Needs a current player, which ShowTeam checks before the call. If the database has no formation
// of the type, the choice stays as it was.
void RepairChosenFormation(EFormationType type) {
  const auto& formations = GameInstance::GameDatabase()->Formations;
  const Formation* chosen = formations.Get(ChosenFormation(*Player::CurrentPlayer(), type));
  // A formation that exists but has another type is replaced as well: a stage formation chosen for
  // the arena does not count.
  if (chosen && chosen->formationType == type) return;

  for (const auto& [id, formation] : formations) {
    if (formation->formationType != type) continue;
    // Written to the player at once, because ShowTeam reads the choice right after this returns.
    ChosenFormation(*Player::CurrentPlayer(), type) = id;
    // The screen does not wait for the service, and drops its answer.
    return GameInstance::GameService()->SelectFormation(id, type);
  }
}

}  // namespace

void MissionWidgets::Describe(Schema<MissionWidgets>& schema) {
  schema.Field("textTitle", &MissionWidgets::textTitle);
  schema.Field("textDescription", &MissionWidgets::textDescription);
  schema.Field("imageIcon", &MissionWidgets::imageIcon);
  schema.Field("textRecommendBattlePoint", &MissionWidgets::textRecommendBattlePoint);
  schema.Field("uiRequireStamina", &MissionWidgets::uiRequireStamina);
}

void MissionWidgets::ShowMission(const BaseMission& mission) const {
  ShowTexts(textTitle, textDescription, &mission);
  SetPicture(imageIcon, mission.Icon());
  SetText(textRecommendBattlePoint, FormatN0(mission.recommendBattlePoint));
  ShowStaminaCost(uiRequireStamina, &mission);
}

void TeamWidgets::Describe(Schema<TeamWidgets>& schema) {
  schema.Field("uiCurrentFormation", &TeamWidgets::uiCurrentFormation);
  schema.Field("uiFormationSlotPrefab", &TeamWidgets::uiFormationSlotPrefab);
}

void TeamWidgets::ShowTeam(EFormationType type) const {
  if (!uiCurrentFormation || !Player::CurrentPlayer()) return;
  // Must come before the next line, which would otherwise pass on an unknown id or one of the
  // wrong type.
  RepairChosenFormation(type);
  uiCurrentFormation->formationName = ChosenFormation(*Player::CurrentPlayer(), type);
  uiCurrentFormation->SetFormationData(uiFormationSlotPrefab);
}

void MissionTeamWidgets::Describe(Schema<MissionTeamWidgets>& schema) {
  schema.Base<TeamWidgets>();
  schema.Field("textTeamBattlePointPerRecommend", &MissionTeamWidgets::textTeamBattlePointPerRecommend);
  schema.Field("colorEnoughBattlePoint", &MissionTeamWidgets::colorEnoughBattlePoint);
  schema.Field("colorNotEnoughBattlePoint", &MissionTeamWidgets::colorNotEnoughBattlePoint);
}

// A team of 900 against a recommended 1000 gives "900/1000" in the colour for not enough; a team
// of exactly 1000 is enough. Without a mission or a formation widget the text is "N/A", also in
// the colour for not enough.
void MissionTeamWidgets::CompareBattlePoint(const BaseMission* mission) const {
  const bool isKnown = mission && uiCurrentFormation;
  const int team = isKnown ? uiCurrentFormation->TeamBattlePoint() : 0;
  const bool isEnough = isKnown && team >= mission->recommendBattlePoint;
  SetText(textTeamBattlePointPerRecommend, isKnown ? Fill("{0}/{1}", team, mission->recommendBattlePoint) : "N/A");
  SetColor(textTeamBattlePointPerRecommend, isEnough ? colorEnoughBattlePoint : colorNotEnoughBattlePoint);
}

Player::Ptr SelectedPlayer(UIPlayerList* list) {
  // A missing list is treated like an empty selection. Of several selected players the first one
  // counts.
  const Player::List selected = list ? list->GetSelectedDataList() : Player::List();
  return selected.empty() ? nullptr : selected.front();
}

void OpenPreparation(UIBase* preparation) {
  if (!preparation) return;
  if (auto* history = SceneTree::FindComponent<UIHistoryManager>()) {
    history->Next(preparation);
  } else {
    preparation->Show();
  }
}

}  // namespace vornic
