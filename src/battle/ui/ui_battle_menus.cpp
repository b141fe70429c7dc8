/*
 * Runs the panels that interrupt a battle. Show connects the buttons, and a tap ends in Choose,
 * which closes the panel and calls the chosen method of the battle manager. The panels differ in
 * their extra button and in whether a refused restart brings them back.
 */
#include "battle/ui/ui_battle_menus.h"

#include "battle/base_game_play_manager.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/stage.h"
#include "platform/content/schema.h"
#include "platform/ui/controls.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_stamina.h"

namespace vornic {

void UIBattleMenu::Describe(Schema<UIBattleMenu>& schema) {
  schema.Base<UIBase>();
  schema.Field("buttonRestart", &UIBattleMenu::buttonRestart);
  schema.Field("buttonGiveUp", &UIBattleMenu::buttonGiveUp);
  schema.Field("uiRestartStamina", &UIBattleMenu::uiRestartStamina);
  schema.Operation("OnClickRestart", &UIBattleMenu::OnClickRestart);
  schema.Operation("OnClickGiveUp", &UIBattleMenu::OnClickGiveUp);
}

void UIBattleMenu::Show() {
  UIBase::Show();
  SetOnClick(buttonRestart, this, &UIBattleMenu::OnClickRestart);
  SetOnClick(buttonGiveUp, this, &UIBattleMenu::OnClickGiveUp);
  const bool isStage = BattleContext::BattleType() == EBattleType::Stage;
  // Outside a stage battle the cost is drawn for a null stage, even if a playing stage is still
  // set.
  ShowStaminaCost(uiRestartStamina, isStage ? BattleContext::PlayingStage() : nullptr);
}

void UIBattleMenu::OnClickGiveUp() { Choose(&BaseGamePlayManager::Giveup, true); }

// Hides first, so the panel is already closed when the manager acts and an error callback can show
// it again. Without a manager it stays closed.
void UIBattleMenu::Choose(Choice choice, bool returnsOnError) {
  Hide();
  BaseGamePlayManager* manager = BaseGamePlayManager::Singleton();
  if (!Require(manager, "The battle manager")) return;
  std::function<void()> onError;
  // The pointer names a virtual method, so a returning UILose runs its own Show and refreshes the
  // revive button and price too. With returnsOnError false the manager gets an empty function.
  if (returnsOnError) onError = WeakCall(this, &UIBattleMenu::Show);
  (manager->*choice)(onError);
}

void UILose::Describe(Schema<UILose>& schema) {
  schema.Base<UIBattleMenu>();
  schema.Field("buttonRevive", &UILose::buttonRevive);
  schema.Field("uiRevivePrice", &UILose::uiRevivePrice);
  schema.Operation("OnClickRevive", &UILose::OnClickRevive);
}

void UILose::Show() {
  UIBattleMenu::Show();
  SetOnClick(buttonRevive, this, &UILose::OnClickRevive);
  if (uiRevivePrice) ShowHardCurrency(uiRevivePrice, GameGlobals::GameDatabase()->revivePrice);
}

void UILose::OnClickRevive() { Choose(&BaseGamePlayManager::Revive, true); }

void UILose::OnClickRestart() { Choose(&BaseGamePlayManager::Restart, true); }

void UIPauseGame::Describe(Schema<UIPauseGame>& schema) {
  schema.Base<UIBattleMenu>();
  schema.Field("buttonContinue", &UIPauseGame::buttonContinue);
  schema.Operation("OnClickContinue", &UIPauseGame::OnClickContinue);
}

void UIPauseGame::Show() {
  UIBattleMenu::Show();
  SetOnClick(buttonContinue, this, &UIPauseGame::OnClickContinue);
}

// A refusal does not bring the menu back, since the player can simply play on.
void UIPauseGame::OnClickRestart() { Choose(&BaseGamePlayManager::Restart, false); }

}  // namespace vornic
