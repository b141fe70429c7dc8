/*
 * Checks that the language button redraws rows and that a model turns with the cursor, both on
 * nodes added to a running game.
 */
#include "app/small_components.h"

#include "app/language_switches.h"
#include "data/localization/language_manager.h"
#include "presentation/input/input_manager.h"
#include "presentation/ui/ui_data_item.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

struct ErrorRow : UIDataItemOf<int> {
  void UpdateData() override { text = LanguageManager::GetText(GameText::TITLE_ERROR_DIALOG); }
  void Clear() override {}
  bool IsEmpty() const override { return false; }

  std::string text;
};

TEST(LanguageButton, RedrawsRowsWhoseRecordHasNotChanged) {
  Game game;
  auto& row = Node::Create("row").AddComponent<ErrorRow>();
  row.SetData(1);
  game.RunFrames(2);
  EXPECT_EQ(row.text, "Error");

  auto& button = Node::Create("button").AddComponent<OnClickChangeLanguage>();
  button.languageKey = "CHS";
  button.OnClick();
  // No frame runs between the click and this check, so OnClick itself has to redraw the row,
  // although its record is still 1.
  EXPECT_EQ(row.text, "错误");
}

TEST(RotateByCursorSpeed, TurnsOnlyWhileToldToAndGoesBack) {
  Game game;
  Node& node = Node::Create("model");
  node.SetEulerAngles({0, 30, 0});
  auto& turner = node.AddComponent<RotateByCursorSpeed>();
  InputManager::useMobileInputOnNonMobile = true;
  InputManager::SetAxis("Mouse X", 2);
  game.RunFrames();
  EXPECT_NEAR(node.EulerAngles().y, 30, 0.01);

  turner.SetIsRotating(true);
  game.RunFrames();
  // An axis value of 2 takes 10 degrees off here; the reset then goes back to the 30 set before
  // the component was added.
  EXPECT_NEAR(node.EulerAngles().y, 20, 0.01);
  turner.ResetRotation();
  EXPECT_NEAR(node.EulerAngles().y, 30, 0.01);
}

}  // namespace
}  // namespace vornic
