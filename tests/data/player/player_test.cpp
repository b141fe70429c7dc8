/*
 * Checks the records kept for players and clans and the static stores that hold them, one store
 * per kind of record. Lookups such as balances, unlocks and levels combine three things: the
 * stored records, the id of the current player and the game database published through
 * GameGlobals. A test therefore fills the lists of its own database, calls UseDatabase, logs a
 * player in and stores records before it asks. Several tests also ask before the database or a
 * record exists, to pin down the answer for nothing found.
 */
#include "data/player/player.h"

#include <gmock/gmock.h>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/player_auth.h"
#include "data/player/player_battle.h"
#include "data/player/player_currency.h"
#include "data/player/player_item.h"
#include "data/player/player_progress.h"
#include "data/player/player_stamina.h"
#include "data/player/social.h"
#include "data/player/unlocks.h"
#include "data/stage.h"
#include "platform/content/schema.h"

namespace vornic {
namespace {

using testing::ElementsAre;

class PlayerState : public testing::Test {
 protected:
  // The stores and the current player are static and would leak into the next test. This runs
  // while `database`, whose address GameGlobals may hold, is still alive.
  void TearDown() override { ResetGlobalState(); }

  // Fill the lists of `database` first: Setup builds the lookups by id from them, and only then is
  // the database published.
  void UseDatabase() {
    database.Setup();
    GameGlobals::SetGameDatabase(&database);
  }

  // Returns the very object that became current, so a later change through the pointer, such as a
  // clan id, is seen by the lookups.
  static Player::Ptr LogIn(const std::string& id) {
    auto player = std::make_shared<Player>();
    player->SetId(id);
    Player::SetCurrentPlayer(player);
    return player;
  }

  // The ids must be set before SetData, because the store takes its key from them at that moment.
  // The returned record is the stored one, so tests go on to set amounts and ratings through it.
  template <class Kind>
  static typename Kind::Ptr Store(const std::string& ownerId, const std::string& dataId) {
    auto record = std::make_shared<Kind>();
    // Only the chosen branch is compiled for a kind, so a clan record needs no SetPlayerId and a
    // player record no SetClanId.
    if constexpr (std::derived_from<Kind, ClanEntry>) {
      record->SetClanId(ownerId);
    } else {
      record->SetPlayerId(ownerId);
    }
    record->SetDataId(dataId);
    Kind::SetData(record);
    return record;
  }

  GameDatabase database;
};

// Adds a stored id to the fields of a formation slot, where PlayerFormation works its id out of
// player, data id and position.
struct SlotRow : IPlayerFormation {
  VORNIC_PROPERTY(std::string, Id, id);
};

TEST_F(PlayerState, ARowStoresTheIdThatARecordOnlyDerives) {
  PlayerFormation slot;
  // Two empty ids and position 0, joined by underscores.
  EXPECT_EQ(slot.Id(), "__0");
  slot.SetPlayerId("ann");
  slot.SetDataId("A");
  slot.SetPosition(-12);
  slot.SetItemId("hero");

  SlotRow row;
  EXPECT_EQ(PlayerFormation::CloneTo(slot, row).id, "ann_A_-12");

  // The id in a row is ignored on loading: the record derives it again from the other fields.
  row.id = "something else";
  const auto loaded = PlayerFormation::CloneFrom(row);
  EXPECT_EQ(loaded->Id(), "ann_A_-12");
  EXPECT_EQ(loaded->ItemId(), "hero");
}

TEST_F(PlayerState, ACloneIsIndependentAndHasOnlyTheStoredValues) {
  const auto player = LogIn("ann");
  player->isFriend = true;
  player->SetTitleId("brave");
  // The friend flag is not a stored value, so a clone starts without it, while the title is
  // copied.
  EXPECT_FALSE(player->Clone()->isFriend);
  EXPECT_EQ(player->Clone()->TitleId(), "brave");

  const auto gold = Store<PlayerCurrency>("ann", "GOLD");
  const auto price = gold->Clone()->SetAmount(30, 0);
  EXPECT_EQ(price->Amount(), 30);
  EXPECT_EQ(gold->Amount(), 0);
}

template <class Kind>
void ExpectRoundTrip(const std::string& json) {
  // Compares the text exactly, so a renamed, missing or reordered member fails, and so does one
  // that Clone loses.
  Kind record;
  ReadContext strict;
  ReadValue(record, Value::ParseJson(json), strict);
  EXPECT_EQ(WriteValue(*record.Clone()).ToJson(), json);
}

TEST_F(PlayerState, RecordsTravelUnderTheirMemberNames) {
  // The owner keeps isFriend here although Player::Clone drops it, so cloning a clan does not pass
  // its owner through that method.
  ExpectRoundTrip<Clan>(R"({"id":"7","exp":1,"name":"n","description":"d","owner":{"id":"p","profileName":"Ann",)"
                        R"("loginToken":"t","exp":2,"selectedFormation":"A","selectedArenaFormation":"B",)"
                        R"("mainCharacter":"m","mainCharacterExp":3,"arenaScore":4,"highestArenaRank":5,)"
                        R"("highestArenaRankCurrentSeason":6,"clanId":"7","clanRole":2,"iconId":"i","frameId":"f",)"
                        R"("titleId":"t","isFriend":true},"iconId":"I","frameId":"F","titleId":"T"})");
  // 5000000000 does not fit into 32 bits, so a narrower time field would fail here.
  ExpectRoundTrip<PlayerStamina>(
      R"({"playerId":"p","dataId":"d","amount":1,"recoveredTime":5000000000,"refillCount":2,"lastRefillTime":3})");
  ExpectRoundTrip<PlayerAuth>(R"({"playerId":"p","type":"GUEST","username":"u","password":"w"})");
  ExpectRoundTrip<PlayerBattle>(
      R"({"id":"b","playerId":"p","dataId":"d","session":"s","battleResult":2,"rating":3,"battleType":1})");
  ExpectRoundTrip<ClanUnlockIcon>(R"({"clanId":"7","dataId":"d"})");
  ExpectRoundTrip<RaidEvent>(R"({"id":"e","dataId":"d","remainingHp":1,"startTime":2,"endTime":3})");
  ExpectRoundTrip<Mail>(R"({"id":"m","title":"t","content":"c","currencies":"[]","items":"","hasReward":true,)"
                        R"("isRead":false,"isClaim":true,"isDelete":false,"sentTimestamp":9})");
}

TEST_F(PlayerState, AStoreKeepsPlacesAndReusesTheLastFreedOne) {
  for (const char* dataId : {"a", "b", "c", "d"}) Store<PlayerCurrency>("ann", dataId);
  // Storing under a key that exists replaces the record in its place, so "ann_a" stays first.
  const auto replacement = Store<PlayerCurrency>("ann", "a");
  EXPECT_TRUE(PlayerCurrency::RemoveData("ann_b"));
  EXPECT_FALSE(PlayerCurrency::RemoveData("ann_b"));
  // Frees the place of "c" after that of "b" and skips the unknown key. The next record, "e",
  // takes the place of "c", and "f" that of "b", which gives a, f, e, d.
  PlayerCurrency::RemoveDataRange(std::vector<std::string>{"ann_c", "unknown"});
  Store<PlayerCurrency>("ann", "e");
  Store<PlayerCurrency>("ann", "f");

  EXPECT_THAT(PlayerCurrency::DataMap().Keys(), ElementsAre("ann_a", "ann_f", "ann_e", "ann_d"));
  EXPECT_EQ(PlayerCurrency::TryGetData("ann", "a"), replacement);

  // Neither a null pointer nor a record without ids gets into the store.
  PlayerItem::SetDataRange({nullptr, std::make_shared<PlayerItem>()});
  EXPECT_TRUE(PlayerItem::DataMap().empty());
}

TEST_F(PlayerState, RemovingAnOwnersRecordsLeavesOtherOwnersAndKinds) {
  LogIn("ann");
  // The key stays "ann_a" although the id derived from the record is now another; the removal
  // below must still find it.
  Store<PlayerStamina>("ann", "a")->SetDataId("changed since it was stored");
  Store<PlayerStamina>("bob", "a");
  Store<PlayerAdv>("ann", "GEM_ADV");

  PlayerStamina::RemoveDataRange();
  EXPECT_THAT(PlayerStamina::DataMap().Keys(), ElementsAre("bob_a"));
  EXPECT_NE(PlayerAdv::GemAdv(), nullptr);

  ResetGlobalState();
  EXPECT_TRUE(PlayerStamina::DataMap().empty());
  EXPECT_EQ(Player::CurrentPlayerId(), "");
}

TEST_F(PlayerState, TheCurrentPlayerIsWhateverIsStoredUnderItsId) {
  const auto newer = LogIn("ann")->Clone();
  // Emptying the store does not forget who is current. The id stays, so any record stored under
  // "ann" afterwards becomes the current player.
  Player::ClearData();
  EXPECT_EQ(Player::CurrentPlayer(), nullptr);
  Player::SetData(newer);
  EXPECT_EQ(Player::CurrentPlayer(), newer);

  Player::SetCurrentPlayer(nullptr);
  EXPECT_EQ(Player::CurrentPlayer(), nullptr);
  EXPECT_TRUE(Player::DataMap().Contains("ann"));
}

// The order is level, highest level, exp gained within the level, exp the level asks for.
std::vector<int> LevelValues(const ILevel& of) {
  return {of.Level(), of.MaxLevel(), of.CurrentExp(), of.RequiredExp()};
}

TEST_F(PlayerState, PlayersAndClansWalkTheirOwnCurvesOnceThereIsADatabase) {
  Player player;
  Clan clan;
  player.exp = clan.exp = 35;
  // Without a database there is no curve: level 1 of 1, with no exp.
  EXPECT_THAT(LevelValues(player), ElementsAre(1, 1, 0, 0));
  EXPECT_THAT(LevelValues(clan), ElementsAre(1, 1, 0, 0));

  database.playerMaxLevel = 5;
  database.playerExpTable = {10, 50, 1};
  database.clanMaxLevel = 2;
  database.clanExpTable = {4, 8, 1};
  UseDatabase();
  // Levels 1, 2 and 3 ask for 10, 20 and 30, so 35 - 10 - 20 leaves 5 of 30 on level 3. The clan
  // pays 4 for level 1 and stops at level 2, where the remaining 31 is not cut to the 8 asked for.
  EXPECT_THAT(LevelValues(player), ElementsAre(3, 5, 5, 30));
  EXPECT_THAT(LevelValues(clan), ElementsAre(2, 2, 31, 8));
  player.exp = 29;
  EXPECT_THAT(LevelValues(player), ElementsAre(2, 5, 19, 20));
}

TEST_F(PlayerState, OnlyAnEmptyIdOrANumberUpToZeroMeansNoClan) {
  // "0a-1f" is not a number as a whole and "-99999999999" does not fit into 32 bits, so both count
  // as ordinary ids.
  const std::pair<const char*, bool> cases[] = {{"", false},  {"0", false},    {"-5", false},
                                                {"12", true}, {"0a-1f", true}, {"-99999999999", true}};
  Player player;
  player.clanRole = Player::kClanLeader;
  for (const auto& [clanId, joined] : cases) {
    player.clanId = clanId;
    EXPECT_EQ(player.IsClanLeader(), joined) << clanId;
    EXPECT_FALSE(player.IsClanManager());
  }
}

TEST_F(PlayerState, AScoreEqualToAThresholdHasPassedThatRank) {
  Player player;
  UseDatabase();
  EXPECT_EQ(player.ArenaRank(), nullptr);

  ArenaRank bronze;
  ArenaRank silver;
  bronze.scoreToRankUp = 100;
  silver.scoreToRankUp = 300;
  // The ranks are assigned after Setup and still count, so they are read from this list directly.
  database.arenaRanks = {&bronze, &silver};
  // The rank is the one being worked towards: 99 is still below bronze, 100 has passed it and aims
  // for silver. Past the last threshold the rank stays at silver while the level goes on to 2.
  for (const auto& [score, level, rank] : {std::tuple(99, 0, &bronze), {100, 1, &silver}, {300, 2, &silver}}) {
    player.arenaScore = score;
    EXPECT_EQ(player.ArenaLevel(), level) << score;
    EXPECT_EQ(player.ArenaRank(), rank) << score;
  }
}

TEST_F(PlayerState, BalancesAreThoseOfTheCurrentPlayer) {
  LogIn("ann");
  const auto gold = Store<PlayerCurrency>("ann", "GOLD")->SetAmount(10, 0);
  Store<PlayerCurrency>("bob", "GEM")->SetAmount(10);
  Store<PlayerStamina>("ann", "ARENA_STAMINA")->SetAmount(3);
  // Without a database even a price of 0 cannot be met, whatever is stored.
  EXPECT_FALSE(PlayerCurrency::HaveEnoughSoftCurrency(0));
  EXPECT_FALSE(PlayerStamina::HaveEnoughArenaStamina(0));
  EXPECT_EQ(gold->CurrencyData().id, "");

  UseDatabase();
  EXPECT_EQ(gold->CurrencyData().id, "GOLD");
  EXPECT_TRUE(PlayerCurrency::HaveEnoughSoftCurrency(10));
  EXPECT_FALSE(PlayerCurrency::HaveEnoughSoftCurrency(11));
  // Only bob has GEM. A missing record fails even for 0, and the same goes for the stage stamina
  // below.
  EXPECT_FALSE(PlayerCurrency::HaveEnoughHardCurrency(0));
  EXPECT_TRUE(PlayerStamina::HaveEnoughArenaStamina(3));
  EXPECT_FALSE(PlayerStamina::HaveEnoughStageStamina(0));
}

TEST_F(PlayerState, AStageIsOpenFromTheStartOrOnceOneThatListsItIsCleared) {
  Stage meadow;
  Stage coast;
  Stage peak;
  meadow.id = "meadow";
  coast.id = "coast";
  peak.id = "peak";
  // Null entries in the unlock lists are skipped.
  meadow.unlockStages = {nullptr, &coast};
  database.stages = {&meadow, &coast, &peak};
  database.unlockStages = {nullptr, &meadow};
  UseDatabase();
  LogIn("ann");
  EXPECT_TRUE(PlayerClearStage::IsUnlock(&meadow));
  EXPECT_FALSE(PlayerClearStage::IsUnlock(&coast));

  Store<PlayerClearStage>("ann", "meadow")->SetBestRating(2);
  Store<PlayerClearStage>("ann", "peak");
  EXPECT_TRUE(PlayerClearStage::IsUnlock(&coast));
  EXPECT_FALSE(PlayerClearStage::IsUnlock("bob", &coast));
  // Having cleared a stage does not open it: no list names peak, so it stays closed.
  EXPECT_FALSE(PlayerClearStage::IsUnlock(&peak));
  EXPECT_EQ(PlayerClearStage::GetBestRating(&meadow), 2);
  EXPECT_EQ(PlayerClearStage::GetBestRating("bob", &meadow), 0);
}

TEST_F(PlayerState, ALockedDecorationOrAnItemNeedsItsOwnersRecord) {
  GenericUnlockable plain;
  GenericUnlockable crown;
  plain.id = "plain";
  plain.locked = false;
  crown.id = "crown";
  crown.locked = true;
  // Both entries serve as player icons and clan frames, but not as player frames. That is why the
  // unlocked "plain" is refused as a player frame below.
  database.playerIcons = database.clanFrames = {&plain, &crown};
  UseDatabase();
  EXPECT_TRUE(ClanUnlockFrame::IsUnlock(&plain));
  EXPECT_TRUE(PlayerUnlockIcon::IsUnlock(&plain));
  EXPECT_FALSE(PlayerUnlockFrame::IsUnlock(&plain));
  // An item has no unlocked state to fall back on; it needs a record.
  EXPECT_FALSE(PlayerUnlockItem::IsUnlock("plain"));

  // Clan decorations are looked up under the clan id of the current player, hence the "7" here and
  // as the owner below.
  LogIn("ann")->SetClanId("7");
  Store<PlayerUnlockIcon>("bob", "crown");
  Store<ClanUnlockFrame>("7", "crown");
  Store<PlayerUnlockItem>("ann", "sword");
  EXPECT_FALSE(PlayerUnlockIcon::IsUnlock(&crown));
  EXPECT_TRUE(PlayerUnlockIcon::IsUnlock("bob", &crown));
  EXPECT_TRUE(ClanUnlockFrame::IsUnlock(&crown));
  EXPECT_TRUE(PlayerUnlockItem::IsUnlock("sword"));
}

}  // namespace
}  // namespace vornic
