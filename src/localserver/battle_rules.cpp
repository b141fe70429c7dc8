/*
 * Carries stage battles and arena duels from their start to their rewards. A start tests its
 * conditions, spends stamina and has OpenBattle store a row with a new session; the matching
 * finish finds that row again, has SettleBattle record the outcome, and then pays.
 * FindRunningBattle accepts only rows whose result is still None, so a session with a recorded win
 * or loss cannot be paid again. Payments go to the tables and also into the result object, whose
 * later entries must reflect the balances after all earlier ones.
 */
#include <algorithm>

#include "data/game_database.h"
#include "data/stage.h"
#include "localserver/local_rules.h"
#include "platform/core/guid.h"
#include "platform/core/numbers.h"
#include "platform/core/random.h"
#include "platform/core/wall_clock.h"

namespace vornic {
namespace {

using namespace GameServiceErrorCode;

constexpr int kMostStars = 3;

/// A window that runs past midnight closes there.
bool IsInWindow(const StageAvailability& window, const CivilTime& now) {
  const auto minutes = [](int64_t hour, int64_t minute) { return hour * 60 + minute; };
  // For a window from 22:00 lasting 4 hours, 23:30 is 90 minutes after the start and below 240, so
  // the window is open. At 00:30 the difference is negative and the weekday is another one.
  const int64_t sinceStart = minutes(now.hour, now.minute) - minutes(window.startTimeHour, window.startTimeMinute);
  return now.Weekday() == static_cast<int>(window.day) && sinceStart >= 0 &&
         sinceStart < minutes(window.durationHour, window.durationMinute);
}

// The start day counts in full and the end is exclusive: two days from 1 March cover 1 and 2 March
// and end at midnight before the 3rd. Both times are converted the same way, so only their
// difference matters.
bool IsInDateRange(const BaseMission& mission, const CivilTime& now) {
  const CivilTime first{mission.startYear, static_cast<int>(mission.startMonth), mission.startDay};
  // A date that does not exist keeps the mission closed.
  if (!first.IsValid()) return false;
  const int64_t sinceStart = now.ToUnixSeconds() - first.ToUnixSeconds();
  return sinceStart >= 0 && sinceStart < mission.durationDays * LocalRules::kSecondsPerDay;
}

}  // namespace

// The player that the game currently holds takes precedence, and the given row is used only when
// there is none.
int LocalRules::ShownLevel(const DbPlayer& player) {
  const Player::Ptr current = Player::CurrentPlayer();
  return (current ? current : player.ToRecord())->Level();
}

// The windows are alternatives, so one open window is enough, while the date range is a further
// condition on top. A mission with neither is open at any time.
bool LocalRules::IsStageAvailable(const DbPlayer& player, const BaseMission& mission) const {
  const CivilTime now = WallClock::LocalNow();
  const auto isOpen = [&](const StageAvailability& window) {
    // The level must be above that of the window: a value of 10 lets players in from level 11.
    // Without the option only the time counts.
    return IsInWindow(window, now) && (!options.testsPlayerLevel || ShownLevel(player) > window.level);
  };
  const auto& windows = mission.availabilities;
  if (!windows.empty() && std::none_of(windows.begin(), windows.end(), isOpen)) return false;
  return !mission.hasAvailableDate || IsInDateRange(mission, now);
}

// An empty or unknown custom id falls back to the common stage stamina, so callers always get a
// valid reference.
const Stamina& LocalRules::StaminaOf(const BaseMission& mission) {
  const std::string& id = mission.requireCustomStamina;
  const Stamina* custom = id.empty() ? nullptr : Database().Staminas.Get(id);
  return custom ? *custom : Database().stageStamina;
}

std::string LocalRules::OpenBattle(const std::string& playerId, EBattleType type, const std::string& dataId) {
  // Only this player's unfinished battles of the same type are removed, which leaves one running
  // battle per type. Settled battles stay, and starting a duel does not end a running stage.
  colPlayerBattle.DeleteAll({{"battleResult", EBattleResult::None}, {"battleType", type}, {"playerId", playerId}});
  DbPlayerBattle battle = NewEntry<PlayerBattle>(playerId, dataId);
  battle.id = NewGuid();
  battle.session = NewGuid();
  battle.battleType = type;
  colPlayerBattle.Insert(battle);
  return battle.session;
}

// All four conditions must hold, so a session of another player, or a duel's session given to
// FinishStage, finds nothing.
std::optional<DbPlayerBattle> LocalRules::FindRunningBattle(const std::string& playerId, EBattleType type,
                                                            const std::string& session) const {
  return colPlayerBattle.FindOne(
      {{"session", session}, {"playerId", playerId}, {"battleResult", EBattleResult::None}, {"battleType", type}});
}

int LocalRules::SettleBattle(DbPlayerBattle& battle, EBattleResult battleResult, int deadCharacters) {
  battle.battleResult = battleResult;
  // A win without losses gives 3 stars, one dead character 2, and two or more give 1, since the
  // count is held between 0 and 2. Any other result gives 0.
  battle.rating = battleResult == EBattleResult::Win ? kMostStars - Clamp(deadCharacters, 0, kMostStars - 1) : 0;
  colPlayerBattle.Update(battle);
  return battle.rating;
}

AvailableStageListResult LocalRules::GetAvailableStageList(const DbPlayer& player) const {
  AvailableStageListResult result;
  for (const auto& [id, stage] : Database().Stages) {
    if (IsStageAvailable(player, *stage)) result.list.push_back(id);
  }
  return result;
}

StartStageResult LocalRules::StartStage(const DbPlayer& player, const std::string& stageDataId,
                                        const std::string& helperPlayerId) {
  // Whether the player has unlocked the stage is left to the screens.
  const BaseStage* stage = Database().Stages.Get(stageDataId);
  if (!stage) return Refuse<StartStageResult>(INVALID_STAGE_DATA);
  if (!IsStageAvailable(player, *stage)) return Refuse<StartStageResult>(INVALID_STAGE_NOT_AVAILABLE);
  // Spend first: a refused restart must leave the running battle finishable.
  const Stamina& stamina = StaminaOf(*stage);
  // The stamina is taken only if there is enough of it, and a refusal here comes before OpenBattle
  // would delete the running battle.
  if (!DecreasePlayerStamina(player, stamina, stage->requireStamina))
    return Refuse<StartStageResult>(NOT_ENOUGH_STAGE_STAMINA);

  StartStageResult result;
  result.session = OpenBattle(player.id, EBattleType::Stage, stageDataId);
  // Read after the spending, so the game gets the remaining amount.
  result.stamina = GetStamina(player.id, stamina.id).ToRecord();
  if (!helperPlayerId.empty()) CountAchievement(player.id, OfflineAchievementHelpers::UpdateCountUseHelper);
  return result;
}

// Only a win pays anything. A loss is settled and returns with a rating of 0.
FinishStageResult LocalRules::FinishStage(DbPlayer& player, const std::string& session, EBattleResult battleResult, int,
                                          int deadCharacters) {
  auto battle = FindRunningBattle(player.id, EBattleType::Stage, session);
  if (!battle) return Refuse<FinishStageResult>(INVALID_BATTLE_SESSION);
  const bool won = battleResult == EBattleResult::Win;
  const BaseStage* stage = Database().Stages.Get(battle->dataId);
  // Tested before SettleBattle, so a win on an unknown stage leaves the battle unsettled. A loss
  // needs no stage data and is settled regardless; below the return for losses `stage` is known to
  // exist.
  if (won && !stage) return Refuse<FinishStageResult>(INVALID_STAGE_DATA);

  FinishStageResult result;
  result.rating = SettleBattle(*battle, battleResult, deadCharacters);
  if (!won) return result;

  result.rewardPlayerExp = Granted(stage->rewardPlayerExp);
  result.player = AddPlayerExp(player, result.rewardPlayerExp);
  ShareCharacterExp(result, player, Granted(stage->rewardCharacterExp));
  result.rewardSoftCurrency =
      Granted(Random::Range(stage->randomSoftCurrencyMinAmount, stage->randomSoftCurrencyMaxAmount));
  result.updateCurrencies = {AddCurrency(player.id, Database().softCurrency.id, result.rewardSoftCurrency)};
  for (size_t i = 0; i < stage->rewardItems.size(); ++i) {
    const ItemDrop& drop = stage->rewardItems[i];
    // Each drop is rolled separately, so one win may bring several items or none.
    if (drop.item && Random::Value() <= drop.randomRate) GrantReward(player.id, drop, std::to_string(i), result);
  }
  // This comes after the battle's own rewards, because a first clear replaces the player and the
  // balances listed so far with later ones that include them.
  HelperClearStage(result, player, *stage, result.rating);
  return result;
}

void LocalRules::ShareCharacterExp(FinishStageResult& result, const DbPlayer& player, int exp) {
  auto slots = colPlayerFormation.FindAll({{"playerId", player.id}, {"dataId", player.selectedFormation}});
  // Empty positions take no share. If none is filled, the return below also prevents a division by
  // zero.
  std::erase_if(slots, [](const DbPlayerFormation& slot) { return slot.itemId.empty(); });
  if (slots.empty()) return;

  // The division drops the remainder: 100 for three characters gives 33 each, and 1 is lost. The
  // divisor is the number of filled slots, so one whose item cannot be found still reduces the
  // share of the others.
  result.rewardCharacterExp = exp / static_cast<int>(slots.size());
  ItemChanges changes;
  for (const DbPlayerFormation& slot : slots) {
    auto character = GetPlayerItem(player.id, slot.itemId);
    if (!character) continue;
    character->exp = SaturatingAdd(character->exp, result.rewardCharacterExp);
    changes.updateItems.push_back(std::move(*character));
  }
  // The changed characters are stored together, and the same call receives the result in which the
  // game sees them.
  StoreItems(std::move(changes), result);
}

// The best rating never falls. After an earlier 2, a rating of 3 is stored, while a 1 writes
// nothing and the record still shows 2. The first clear reward is tied to the missing row, so it
// is paid once for each stored clear.
void LocalRules::HelperClearStage(FinishStageResult& result, DbPlayer& player, const BaseStage& stage, int rating) {
  const auto earlier = colPlayerClearStage.FindById(DbPlayerClearStage::GetId(player.id, stage.Id()));
  DbPlayerClearStage clearStage = earlier.value_or(NewEntry<PlayerClearStage>(player.id, stage.Id()));
  clearStage.bestRating = std::max(clearStage.bestRating, rating);
  if (!earlier) {
    colPlayerClearStage.Insert(clearStage);
    PayFirstClear(result, player, stage);
  } else if (earlier->bestRating < rating) {
    colPlayerClearStage.Update(clearStage);
  }
  result.clearStage = clearStage.ToRecord();

  // Read after the clear was stored, so the totals of stages and stars include this battle.
  const auto progress = colPlayerAchievement.FindAll({{"playerId", player.id}});
  const auto clearStages = colPlayerClearStage.FindAll({{"playerId", player.id}});
  StoreAchievements(OfflineAchievementHelpers::UpdateTotalClearStage(player.id, progress, clearStages));
  StoreAchievements(OfflineAchievementHelpers::UpdateTotalClearStageRating(player.id, progress, clearStages));
  StoreAchievements(OfflineAchievementHelpers::UpdateCountWinStage(player.id, progress));
}

void LocalRules::PayFirstClear(FinishStageResult& result, DbPlayer& player, const BaseStage& stage) {
  result.isFirstClear = true;
  result.firstClearRewardPlayerExp = Granted(stage.firstClearRewardPlayerExp);
  result.firstClearRewardSoftCurrency = Granted(stage.firstClearRewardSoftCurrency);
  result.firstClearRewardHardCurrency = Granted(stage.firstClearRewardHardCurrency);
  // Replaces the player whom FinishStage listed, since the experience of both rewards is now
  // included.
  result.player = AddPlayerExp(player, result.firstClearRewardPlayerExp);
  // The soft balance includes the battle's own reward, so it replaces the one that was listed for that.
  result.updateCurrencies =
      AddSoftAndHard(player.id, result.firstClearRewardSoftCurrency, result.firstClearRewardHardCurrency);

  // GrantRewards lists its items in `rewardItems`, where the battle's drops already are. They are
  // set aside so that the two kinds do not mix.
  PlayerItem::List drops = std::exchange(result.rewardItems, {});
  GrantRewards(player.id, stage.firstClearRewardItems, result);
  // The inner exchange puts the drops back and hands over what was granted in between, so each
  // list ends with its own items.
  result.firstClearRewardItems = std::exchange(result.rewardItems, std::move(drops));
}

CurrencyResult LocalRules::ReviveCharacters(const DbPlayer& player) {
  const std::string& gems = Database().hardCurrency.id;
  // The price is tested before anything is taken, so a refusal leaves the balance and the
  // achievement count as they were.
  if (!CanPay(player.id, gems, Database().revivePrice)) return Refuse<CurrencyResult>(NOT_ENOUGH_HARD_CURRENCY);

  CurrencyResult result;
  result.updateCurrencies = {Pay(player.id, gems, Database().revivePrice)};
  CountAchievement(player.id, OfflineAchievementHelpers::UpdateCountRevive);
  return result;
}

PlayerListResult LocalRules::GetArenaOpponentList(const DbPlayer&) const {
  PlayerListResult result;
  for (const FakePlayer& fake : Database().fakePlayers) {
    // An authored player needs a level, a main character and a level for that character to appear
    // as an opponent.
    if (fake.level > 0 && fake.mainCharacter && fake.mainCharacterLevel > 0) result.list.push_back(fake.MakePlayer());
  }
  return result;
}

StartDuelResult LocalRules::StartDuel(const DbPlayer& player, const std::string& targetPlayerId) {
  const FakePlayer* opponent = Database().FakePlayers.Get(targetPlayerId);
  if (!opponent) return Refuse<StartDuelResult>(INVALID_PLAYER_DATA);
  // The last argument is the equipment, so authored opponents come without any.
  return OpenDuel(player, targetPlayerId, opponent->MakeArenaTeam(), {});
}

// Both kinds of duel come through here, with authored and with stored opponents. The opponent must
// have been checked by then, because this method spends one stamina and opens the battle without
// looking at the team.
StartDuelResult LocalRules::OpenDuel(const DbPlayer& player, const std::string& opponentId, PlayerItem::List characters,
                                     PlayerItem::List equipments) {
  const Stamina& stamina = Database().arenaStamina;
  if (!DecreasePlayerStamina(player, stamina, 1)) return Refuse<StartDuelResult>(NOT_ENOUGH_ARENA_STAMINA);

  StartDuelResult result;
  result.session = OpenBattle(player.id, EBattleType::Arena, opponentId);
  result.stamina = GetStamina(player.id, stamina.id).ToRecord();
  result.opponentCharacters = std::move(characters);
  result.opponentEquipments = std::move(equipments);
  return result;
}

FinishDuelResult LocalRules::FinishDuel(DbPlayer& player, const std::string& session, EBattleResult battleResult, int,
                                        int deadCharacters) {
  auto battle = FindRunningBattle(player.id, EBattleType::Arena, session);
  if (!battle) return Refuse<FinishDuelResult>(INVALID_BATTLE_SESSION);

  FinishDuelResult result;
  result.rating = SettleBattle(*battle, battleResult, deadCharacters);
  const bool won = battleResult == EBattleResult::Win;
  // Must be taken before the score changes, since the rank and level of this record are compared
  // with the new ones below.
  const Player::Ptr before = player.ToRecord();
  // The score may fall below zero.
  result.updateScore =
      won ? Database().arenaWinScoreIncrease : SaturatingSubtract(0, Database().arenaLoseScoreDecrease);
  // Everything but a win takes the loss branch. A decrease of 10 gives a change of -10, so a score
  // of 5 becomes -5.
  player.arenaScore = SaturatingAdd(player.arenaScore, result.updateScore);

  // The reward is that of the rank which was left, and is paid only for a level not reached before.
  const ArenaRank* oldRank = before->ArenaRank();
  const int level = player.ToRecord()->ArenaLevel();
  // A player with a season best of 2 who climbs from level 2 to 3 is paid. After falling back and
  // reaching 3 again, 3 is no longer above the season best and nothing is paid.
  if (won && oldRank && level > before->ArenaLevel() && level > player.highestArenaRankCurrentSeason) {
    player.highestArenaRankCurrentSeason = level;
    // The overall best may be higher than this season's, so it is only ever raised.
    player.highestArenaRank = std::max(player.highestArenaRank, level);
    result.rewardSoftCurrency = Granted(oldRank->rewardSoftCurrency);
    result.rewardHardCurrency = Granted(oldRank->rewardHardCurrency);
    result.updateCurrencies = AddSoftAndHard(player.id, result.rewardSoftCurrency, result.rewardHardCurrency);
    GrantRewards(player.id, oldRank->rewardItems, result);
  }
  // The new score and the best ranks are written together here, so this has to come after the
  // block above.
  colPlayer.Update(player);
  result.player = player.ToRecord();
  if (won) CountAchievement(player.id, OfflineAchievementHelpers::UpdateCountWinDuel);
  return result;
}

}  // namespace vornic
