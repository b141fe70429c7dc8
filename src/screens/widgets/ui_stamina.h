#pragma once

#include <memory>
#include <string>

#include "data/player/player_stamina.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_data_item.h"

namespace vornic {

/// Shows points that come back with time, and can count their recovery between the service's answers.
template <class Pool>
class UIRecoveringPool : public UIDataItemOf<std::shared_ptr<Pool>> {
 public:
  Handle<Image> imageIcon;
  Handle<Text> textAmount;
  /// The time to the next point; its node is active only while points are missing.
  Handle<Text> recoveryingTime;

  static void Describe(Schema<UIRecoveringPool>& schema);

  void SetupInfo(const std::shared_ptr<Pool>& pool);
  void UpdateData() override { SetupInfo(this->data); }
  void Clear() override { SetupInfo(nullptr); }
  bool IsEmpty() const override { return !this->data || this->data->dataId.empty(); }

 protected:
  /// Adds the points that are due to the bound record itself and shows the count-down. Returns the pool's maximum.
  int CountRecovery(bool showHours);
};

extern template class UIRecoveringPool<PlayerStamina>;
extern template class UIRecoveringPool<PlayerAdv>;

/// Shows a stamina: a cost, or the player's own with its count-down.
class UIStamina : public UIRecoveringPool<PlayerStamina> {
 public:
  bool isCurrentPlayerStamina = false;
  int tempMaxStamina = 0;

  static void Describe(Schema<UIStamina>& schema);
  void OnFrame() override;
};

/// Follows one stamina of the current player.
class UIPlayerStamina : public UIStamina {
 public:
  std::string staminaId;

  static void Describe(Schema<UIPlayerStamina>& schema);
  void OnFrame() override;
};

/// Shows an allowance of reward videos and offers the one that pays gems.
class UIAdv : public UIRecoveringPool<PlayerAdv> {
 public:
  bool isCurrentPlayerAdv = false;
  int tempMaxAdv = 0;

  static void Describe(Schema<UIAdv>& schema);
  void OnFrame() override;

  void OnClickAdv();
  void OnClickAdvYes();
};

/// Follows one advertisement allowance of the current player.
class UIPlayerAdv : public UIAdv {
 public:
  /// The allowance's data id.
  std::string staminaId;

  static void Describe(Schema<UIPlayerAdv>& schema);
  void OnFrame() override;
};

}  // namespace vornic
