/*
 * Checks how widgets turn amounts, levels and reward entries into text and bar fill, and when a
 * failed load is retried. Stage tests place a widget, set it and read back its texts or parts. The
 * level bar and the reward list are read after frames have run, a price straight after the call.
 */
#include "data/game_database.h"
#include "platform/content/type_info.h"
#include "platform/ui/image.h"
#include "screens/card_stage.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/service_calls.h"
#include "screens/widgets/ui_currency.h"
#include "screens/widgets/ui_game_data_with_amount.h"
#include "screens/widgets/ui_level.h"

namespace vornic {
namespace {

using testing::ElementsAre;

class Widgets : public CardStage {};

TEST(CurrencyAmount, IsCutToWholeTenThousands) {
  // 12345678 holds 1234 whole ten thousands, and the remaining 5678 is dropped without rounding.
  // -20000 stays in full, so the short form is for positive amounts.
  for (const auto& [amount, text] :
       {std::pair{9999, "9,999"}, {10000, "1万"}, {19999, "1万"}, {12345678, "1,234万"}, {-20000, "-20,000"}}) {
    EXPECT_EQ(UICurrency::Num(amount), text);
  }
}

TEST_F(Widgets, TheCalendarsAndTheWheelCanBeSwitchedOffFromAScene) {
  for (const char* name : {"UIAllDailyRewardManager", "UIFortuneWheelManager"}) {
    SCOPED_TRACE(name);
    const RegisteredType* type = TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->info().FindField("enabled"), nullptr);
    EXPECT_NE(type->info().FindOperation("SetEnabled"), nullptr);
  }
}

TEST_F(Widgets, PriceLeavesTheBalanceAloneAndNeedsNone) {
  auto& price = Place<UICurrency>("price");
  const int balance = PlayerCurrency::SoftCurrency()->amount;
  ShowSoftCurrency(&price, 25);
  EXPECT_EQ(PlayerCurrency::SoftCurrency()->amount, balance);

  // With no currency records left, the icon and the amount must still show, and showing them must
  // not create a record.
  PlayerCurrency::ClearData();
  ShowHardCurrency(&price, 40);
  EXPECT_EQ(GetText(price.textAmount), "40");
  EXPECT_EQ(price.imageIcon->GetPicture().Name(), "icons/gem");
  EXPECT_EQ(PlayerCurrency::HardCurrency(), nullptr);
}

TEST_F(Widgets, LevelBarShowsExperienceBeforeAndAfterTheIncrease) {
  auto& bar = Place<UILevel>("level_bar");
  bar.maxLevel = 10;
  bar.currentExp = 80;
  bar.increasingExp = 30;
  // currentExp already includes the increase: 80 - 30 = 50 gives 50/200 = 0.25 before and 80/200 =
  // 0.4 after. At maxLevel both bars are full, and a requirement of 0 leaves them empty.
  for (const auto& [level, required, text, before, after] :
       {std::tuple{5, 200, "50/200", 0.25F, 0.4F}, {10, 200, "Max", 1, 1}, {5, 0, "50/0", 0, 0}}) {
    bar.level = level;
    bar.requiredExp = required;
    game.RunFrames();
    EXPECT_THAT(game.TextsOf("level_bar"), ElementsAre("Level " + std::to_string(level) + "/10", text));
    EXPECT_FLOAT_EQ(bar.imageExpGage->FillAmount(), before);
    EXPECT_FLOAT_EQ(bar.imageIncreasedExpGage->FillAmount(), after);
  }
}

TEST_F(Widgets, RewardListShowsOneEntrySeveralTimes) {
  auto& list = Place<UIGameDataWithAmountList>("reward_list");
  list.SetListItem(&GameInstance::GameDatabase()->softCurrency, 12345);
  list.SetListItem(&GameInstance::GameDatabase()->softCurrency, 5);
  // A null entry adds no text. Amounts in this list are written in full, 12345 as 12,345 and not
  // as 1万.
  list.SetListItem(nullptr, 1);
  game.RunFrames();
  EXPECT_THAT(game.TextsOf("reward_list"), ElementsAre("12,345", "5"));
}

TEST_F(Widgets, FailedLoadIsRetriedOnlyWhenThatCanHelp) {
  using namespace GameServiceErrorCode;
  for (const auto& [error, expected] :
       {std::pair<std::string, int>{NOT_AVAILABLE, 0}, {NOT_JOINED_CLAN, 0}, {NETWORK, 1}}) {
    int retries = 0;
    // The retry is counted after the message is confirmed, so a callback that ran twice would fail
    // too.
    GameInstance::ReportLoadError(error, [&] { ++retries; });
    game.ConfirmError(error);
    EXPECT_EQ(retries, expected) << error;
  }
}

}  // namespace
}  // namespace vornic
