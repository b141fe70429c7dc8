#include "data/boss_stage.h"
#include "devservice/online_rules.h"
#include "platform/content/content.h"
#include "service_test.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;
using testing::IsEmpty;

class ServiceRewards : public ServiceTest {
 protected:
  /// A letter for each day: claimed, due or waiting.
  static std::string Days(const DailyRewardListResult& calendar) {
    std::string days;
    for (const auto& day : calendar.rewards) days += day->isClaimed ? 'c' : day->canClaim ? 'D' : '.';
    return days;
  }

  static int GoldFromNewestMail(RemotePlayer& player) {
    const int before = player.Balance("GOLD");
    player.ClaimMailRewards(player.GetMailList().list.at(0)->id);
    return player.Balance("GOLD") - before;
  }

  void SetBalances(const RemotePlayer& player, int amount) {
    service.Arrange([&](OnlineRules& rules) {
      for (const auto& [id, currency] : database.Currencies) {
        rules.Pay(player.id, id, rules.GetCurrency(player.id, id).amount);
        rules.AddCurrency(player.id, id, amount);
      }
    });
  }
};

TEST_F(ServiceRewards, WelcomeMailComesOncePaysOnceAndIsItsOwners) {
  ann.loginToken = ann.GuestLogin("device of Ann").player->loginToken;
  ASSERT_EQ(ann.GetMailsCount().count, 1);
  const std::string id = ann.GetMailList().list[0]->id;
  EXPECT_EQ(bob.ReadMail(id).error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(bob.ClaimMailRewards(id).error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(bob.DeleteMail(id).error, NOT_HAVE_PERMISSION);
  EXPECT_FALSE(ann.GetMailList().list.at(0)->isRead);

  EXPECT_EQ(GoldFromNewestMail(ann), 500);
  EXPECT_EQ(GoldFromNewestMail(ann), 0);
  EXPECT_EQ(ann.ItemCount("tome_small"), bob.ItemCount("tome_small") + 3);
  EXPECT_TRUE(ann.ReadMail(id).mail->isClaim);
  ann.DeleteMail(id);
  EXPECT_EQ(ann.GetMailsCount().count, 0);

  cat.loginToken = cat.RegisterOrLogin("cat", "purr").player->loginToken;
  EXPECT_EQ(cat.GetMailsCount().count, 1);
}

TEST_F(ServiceRewards, CheckinsAndDonationsAreLimitedEachDayWhateverTheClan) {
  Found(ann, {&bob});
  const int gold = bob.Balance("GOLD");
  const ClanDonation& donation = *database.ClanDonations.Get("donate_coins");
  bob.ClanCheckin();
  for (int count = 0; count < database.maxClanDonation; ++count) bob.ClanDonation(donation.id);
  EXPECT_EQ(ann.GetClan().clan->exp,
            database.clanCheckinRewardClanExp + database.maxClanDonation * donation.rewardClanExp);

  bob.ClanExit();
  Found(cat, {&bob});
  EXPECT_EQ(bob.ClanCheckin().error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(bob.ClanDonation(donation.id).error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(bob.Balance("GOLD"), gold + database.clanCheckinRewardCurrencies[0].amount -
                                     database.maxClanDonation * donation.requireCurrencyAmount);

  WallClock::Advance(kDay / 2);  // NOLINT(bugprone-integer-division): a day has an even count of seconds.
  SetBalances(bob, 0);
  EXPECT_EQ(bob.ClanDonation("donate_gems").error, NOT_ENOUGH_HARD_CURRENCY);
  EXPECT_EQ(bob.GetClanDonationStatus().clanDonateCount, 0);
  EXPECT_TRUE(bob.ClanCheckin().Success());
}

TEST_F(ServiceRewards, CalendarPaysOnceADayAndStartsOverOnMonday) {
  const auto& days = database.DailyRewards.Get("weekly_gifts")->rewards;
  EXPECT_TRUE(ann.ClaimDailyReward("weekly_gifts").Success());
  EXPECT_EQ(ann.ClaimDailyReward("weekly_gifts").error, NOT_HAVE_PERMISSION);
  EXPECT_EQ(ann.Balance("GOLD"), bob.Balance("GOLD") + days[0].currencies.at(0).amount);
  EXPECT_EQ(Days(ann.GetDailyRewardList("weekly_gifts")), "c......");

  WallClock::Advance(4 * kDay);
  EXPECT_EQ(Days(ann.GetDailyRewardList("weekly_gifts")), "cD.....");
  ann.ClaimDailyReward("weekly_gifts");
  const ItemAmount& gift = days[1].items.at(0);
  EXPECT_EQ(ann.ItemCount(gift.Id()), bob.ItemCount(gift.Id()) + gift.amount);
  WallClock::Advance(kDay);
  EXPECT_EQ(Days(ann.GetAllDailyRewardList().dailyRewards.at(0)), "D......");
}

TEST_F(ServiceRewards, ConsecutiveMonthlyCalendarOutlastsAMondayButNotAMissedDay) {
  DailyReward& calendar = *Content::FindAsset<DailyReward>("weekly_gifts");
  calendar.mode = DailyRewardMode::Monthly;
  calendar.consecutive = true;
  service.Arrange([&](OnlineRules& rules) {
    const DbPlayer player = rules.colPlayer.FindById(ann.id).value();
    for (int day = 0; day < 6; ++day, WallClock::Advance(kDay)) rules.ClaimDailyReward(player, calendar.Id());
    EXPECT_EQ(Days(rules.GetDailyRewardList(player, calendar.Id())), "ccccccD");
    WallClock::Advance(kDay);
    EXPECT_EQ(Days(rules.GetDailyRewardList(player, calendar.Id())), "D......");
  });
}

TEST_F(ServiceRewards, StoreSellsEachShownOfferOnceAndRedrawsOnlyWhenFetchedOrPaid) {
  SetBalances(ann, 1000);
  const auto shown = ann.GetRandomStore("pedlar");
  const RandomStoreItem offer = shown.store->randomedItems.at(2);
  WallClock::Advance(shown.endsIn);
  const auto bought = ann.PurchaseRandomStoreItem("pedlar", 2);
  EXPECT_EQ(bought.store->randomedItems, shown.store->randomedItems);
  EXPECT_EQ(ann.PurchaseRandomStoreItem("pedlar", 2).error, NOT_HAVE_PERMISSION);
  for (const int index : {-1, 6}) EXPECT_EQ(ann.PurchaseRandomStoreItem("pedlar", index).error, INVALID_ITEM_DATA);
  EXPECT_EQ(ann.Balance(offer.requireCurrencyId), 1000 - offer.requireCurrencyAmount);
  EXPECT_EQ(ann.ItemCount(offer.Id()), bob.ItemCount(offer.Id()) + offer.Amount());

  EXPECT_THAT(ann.GetRandomStore("pedlar").store->purchaseItems, IsEmpty());
  WallClock::Advance(60);
  SetBalances(ann, 9);
  EXPECT_EQ(ann.RefreshRandomStore("pedlar").error, NOT_ENOUGH_HARD_CURRENCY);
  EXPECT_THAT(ann.PurchaseRandomStoreItem("pedlar", 0).error, testing::StartsWith("ERROR_NOT_ENOUGH"));
  EXPECT_EQ(ann.GetRandomStore("pedlar").endsIn, shown.endsIn - 60);
  SetBalances(ann, 10);
  EXPECT_EQ(ann.RefreshRandomStore("pedlar").endsIn, shown.endsIn);
  EXPECT_EQ(ann.Balance("GEM"), 0);
}

TEST_F(ServiceRewards, StorePurchasesThatNobodyCanVouchForPayNothing) {
  const std::string package = ann.GetAvailableIapPackageList().list.at(0);
  const auto holdings = [&] {
    ann.GetCurrencyList();
    const std::string currencies = ann.lastAnswer;
    ann.GetItemList();
    return currencies + ann.lastAnswer;
  };
  const std::string before = holdings();
  for (int attempt = 0; attempt < 20; ++attempt) {
    EXPECT_EQ(ann.OpenIapPackage_iOS(package, "not a receipt").error, NOT_AVAILABLE);
    EXPECT_EQ(ann.OpenIapPackage_Android(package, "junk", "junk").error, NOT_AVAILABLE);
  }
  EXPECT_EQ(holdings(), before);
}

TEST_F(ServiceRewards, VideosPayWhileTheAllowanceLasts) {
  const int views = ann.GetAdvList().list.at(0)->amount;
  for (int left = views - 1; left >= 0; --left) EXPECT_EQ(ann.PlayGemAdv(0, 0, "").adv->amount, left);
  EXPECT_EQ(ann.PlayGemAdv(0, 0, "").error, NOT_AVAILABLE);
  EXPECT_EQ(ann.Balance("GEM"), bob.Balance("GEM") + 100 * views);
  WallClock::Advance(database.Advs.Get("GEM_ADV")->RecoverSeconds());
  EXPECT_EQ(ann.GetAdvList().list.at(0)->amount, 1);
}

TEST_F(ServiceRewards, RaidCountsEachBattleOnceAndPaysByRankWhenTheBossFalls) {
  const auto raid = ann.GetRaidEventList().list.at(0);
  const std::string session = ann.StartRaidBossBattle(raid->id).session;
  const std::string lateSession = cat.StartRaidBossBattle(raid->id).session;
  EXPECT_EQ(bob.FinishRaidBossBattle(session, EBattleResult::Lose, 10, 4).error, INVALID_BATTLE_SESSION);
  ann.FinishRaidBossBattle(session, EBattleResult::None, 10, 4);
  EXPECT_EQ(ann.FinishRaidBossBattle(session, EBattleResult::Lose, 10, 4).error, INVALID_BATTLE_SESSION);
  ann.FinishRaidBossBattle(ann.StartRaidBossBattle(raid->id).session, EBattleResult::Lose, -500, 4);

  const auto started = bob.StartRaidBossBattle(raid->id);
  EXPECT_EQ(started.remainingHp, raid->remainingHp - 10);
  EXPECT_EQ(bob.FinishRaidBossBattle(started.session, EBattleResult::Win, INT_MAX, 0).totalDamage, started.remainingHp);
  EXPECT_EQ(cat.FinishRaidBossBattle(lateSession, EBattleResult::Win, 99, 0).totalDamage, 0);
  EXPECT_EQ(cat.StartRaidBossBattle(raid->id).error, INVALID_STAGE_NOT_AVAILABLE);
  EXPECT_EQ(cat.GetRaidEventList().list.at(0)->remainingHp, raid->remainingHp);

  WallClock::Advance(30 * kDay);
  const auto& tiers = raid->RaidBossStage()->rewards;
  EXPECT_EQ(GoldFromNewestMail(bob), tiers[0].rewardSoftCurrency);
  EXPECT_EQ(GoldFromNewestMail(ann), tiers[1].rewardSoftCurrency);
  EXPECT_EQ(bob.GetMailsCount().count, 2);
  EXPECT_EQ(cat.GetMailsCount().count, 1);
}

TEST_F(ServiceRewards, AReportedWinCountsTheDamageReportedAndNoMore) {
  const auto raid = ann.GetRaidEventList().list.at(0);
  const auto empty = ann.FinishRaidBossBattle(ann.StartRaidBossBattle(raid->id).session, EBattleResult::Win, 0, 0);
  EXPECT_EQ(empty.totalDamage, 0);
  EXPECT_EQ(empty.raidEvent->remainingHp, raid->remainingHp);
  const auto some = bob.FinishRaidBossBattle(bob.StartRaidBossBattle(raid->id).session, EBattleResult::Win, 25, 0);
  EXPECT_EQ(some.totalDamage, 25);
  EXPECT_EQ(cat.GetRaidEventList().list.at(0)->id, raid->id) << "the boss still stands";
  EXPECT_EQ(cat.GetRaidEventList().list.at(0)->remainingHp, raid->remainingHp - 25);
}

TEST_F(ServiceRewards, EachClanHasItsOwnBossWhichPaysByDamageWhenTimeIsUp) {
  Found(ann, {&bob});
  const auto event = ann.GetClanEventList().list.at(0);
  EXPECT_THAT(cat.GetClanEventList().list, IsEmpty());
  EXPECT_EQ(cat.StartClanBossBattle(event->id).error, NOT_JOINED_CLAN);
  EXPECT_EQ(cat.StartRaidBossBattle(event->id).error, INVALID_STAGE_DATA);
  Found(cat);
  EXPECT_EQ(cat.StartClanBossBattle(event->id).error, INVALID_STAGE_NOT_AVAILABLE);

  const ClanBossReward& tier = event->ClanBossStage()->rewards.at(1);
  for (const int damage : {tier.damageDealtMin - 1, 1}) {
    ann.FinishClanBossBattle(ann.StartClanBossBattle(event->id).session, EBattleResult::Lose, damage, 4);
  }
  EXPECT_EQ(bob.GetClanEventList().list.at(0)->remainingHp, event->remainingHp - tier.damageDealtMin);
  EXPECT_EQ(cat.GetClanEventList().list.at(0)->remainingHp, event->remainingHp);

  WallClock::Set(event->endTime);
  EXPECT_EQ(GoldFromNewestMail(ann), tier.rewardSoftCurrency);
  EXPECT_EQ(bob.GetMailsCount().count, 1);
  EXPECT_NE(bob.GetClanEventList().list.at(0)->id, event->id);
}

}  // namespace
}  // namespace vornic
