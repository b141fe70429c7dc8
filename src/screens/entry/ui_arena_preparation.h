#pragma once

#include "screens/entry/mission_widgets.h"

namespace vornic {

class UIArenaOpponentList;

/// The arena team, the cost of a duel and the choice of an opponent.
class BaseUIArenaPreparation : public UIBase, public TeamWidgets {
 public:
  Handle<UIStamina> uiRequireStamina;
  Handle<UIArenaOpponentList> uiArenaOpponentList;
  Event<> onNoOpponentSelected;

  static void Describe(Schema<BaseUIArenaPreparation>& schema);
  void Show() override;

  /// Null while none is chosen.
  Player::Ptr GetOpponent() const;
  void OnClickStartDuel();
};

/// The arena's preparation panel, under the name that the scenes use.
class UIArenaPreparation : public BaseUIArenaPreparation {};

}  // namespace vornic
