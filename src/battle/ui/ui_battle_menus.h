#pragma once

#include <functional>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

class BaseGamePlayManager;
class UICurrency;
class UIStamina;

/// A panel that interrupts a battle, and offers to restart it or to give it up. Every choice closes it.
class UIBattleMenu : public UIBase {
 public:
  Handle<Button> buttonRestart;
  Handle<Button> buttonGiveUp;
  Handle<UIStamina> uiRestartStamina;

  static void Describe(Schema<UIBattleMenu>& schema);
  void Show() override;

  virtual void OnClickRestart() = 0;
  void OnClickGiveUp();

 protected:
  using Choice = void (BaseGamePlayManager::*)(const std::function<void()>& onError);

  void Choose(Choice choice, bool returnsOnError);
};

/// Offers a lost stage's three ways on. It returns after any refusal, since the player has nothing else to tap.
class UILose : public UIBattleMenu {
 public:
  Handle<Button> buttonRevive;
  Handle<UICurrency> uiRevivePrice;

  static void Describe(Schema<UILose>& schema);
  void Show() override;

  void OnClickRevive();
  void OnClickRestart() override;
};

/// The battle stands still while it is visible.
class UIPauseGame : public UIBattleMenu {
 public:
  Handle<Button> buttonContinue;

  static void Describe(Schema<UIPauseGame>& schema);
  void Show() override;

  void OnClickContinue() { Hide(); }
  /// Only a stage restarts; any other battle just goes on.
  void OnClickRestart() override;
};

}  // namespace vornic
