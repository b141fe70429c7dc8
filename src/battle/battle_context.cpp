/*
 * Holds the details of the battle being entered or fought in one file-wide context, so that they
 * outlive the change from the scene that asks for the battle to the battle scene. A start first
 * passes BeginStart, which raises the waiting flag, and then asks the game service for a session.
 * Success runs through EnterBattleAfter, which stores the session and loads the scene. A refusal
 * lowers the flag again, and for a stage it also puts back the former stage and helper.
 */
#include "battle/battle_context.h"

#include "app/game_instance.h"
#include "data/stage.h"
#include "platform/content/scenes.h"
#include "platform/core/numbers.h"

namespace vornic {
namespace {

struct Context {
  std::string battleSession;
  // Borrowed, so the stage data has to outlive the context's use of it.
  const BaseStage* playingStage = nullptr;
  RaidEvent::Ptr playingRaidEvent;
  ClanEvent::Ptr playingClanEvent;
  Player::Ptr helper;
  EBattleType battleType = EBattleType::Stage;
  int totalDamage = 0;
  PlayerItem::List arenaOpponentCharacters;
  bool isAwaitingSession = false;
};

Context context;
const OnReset forgetBattle([] { context = {}; });

bool HasMembers(const std::string& formationName) {
  const auto isMember = [&](const PlayerFormation& slot) {
    return slot.DataId() == formationName && !slot.ItemId().empty();
  };
  return !PlayerFormation::FindAll(isMember).empty();
}

// The flag covers the wait for the service, the scene check the load that follows. Both are
// needed, because the flag drops before LoadBattleScene is called.
bool IsStarting() { return context.isAwaitingSession || Scenes::IsLoading(); }

// Changes nothing when it returns false. Once it returns true the flag stays up until the service
// answers, so the caller must go on to send the request. Without a helper argument, the helper of
// the previous battle is cleared.
bool BeginStart(EBattleType battleType, Player::Ptr helper = nullptr) {
  if (IsStarting() || !HasMembers(BattleContext::FormationNameFor(battleType))) return false;
  context.isAwaitingSession = true;
  context.battleType = battleType;
  context.helper = std::move(helper);
  return true;
}

template <class Result>
OnSuccess<Result> EnterBattleAfter(void (*apply)(const Result&)) {
  return [apply](const Result& result) {
    context.isAwaitingSession = false;
    // Runs first, so that what it stores, such as a duel's opponents, is in place before the
    // battle scene loads.
    apply(result);
    context.battleSession = result.session;
    context.totalDamage = 0;
    GameInstance::Singleton()->LoadBattleScene(false);
  };
}

void ReportRefusal(const std::string& error) {
  context.isAwaitingSession = false;
  GameInstance::ReportError(error);
}

void TakeOpponents(const StartDuelResult& result) {
  GameInstance::OnGameServiceStartDuelResult(result);
  context.arenaOpponentCharacters = result.opponentCharacters;
}

}  // namespace

const std::string& BattleContext::BattleSession() { return context.battleSession; }
EBattleType BattleContext::BattleType() { return context.battleType; }
const BaseStage* BattleContext::PlayingStage() { return context.playingStage; }
RaidEvent::Ptr BattleContext::PlayingRaidEvent() { return context.playingRaidEvent; }
ClanEvent::Ptr BattleContext::PlayingClanEvent() { return context.playingClanEvent; }
Player::Ptr BattleContext::Helper() { return context.helper; }
PlayerItem::List BattleContext::ArenaOpponentCharacters() { return context.arenaOpponentCharacters; }
int BattleContext::TotalDamage() { return context.totalDamage; }
bool BattleContext::IsStartUnderWay() { return IsStarting(); }

void BattleContext::AddToTotalDamage(int damage) { context.totalDamage = SaturatingAdd(context.totalDamage, damage); }

std::string BattleContext::FormationNameFor(EBattleType battleType) {
  const auto player = Player::CurrentPlayer();
  if (!player) return "";
  return battleType == EBattleType::Arena ? player->SelectedArenaFormation() : player->SelectedFormation();
}

void BattleContext::StartStage(const BaseStage* data, const Player::Ptr& helper) {
  RequestStage(data, helper, GameInstance::ReportError);
}

bool BattleContext::RequestStage(const BaseStage* data, const Player::Ptr& helper, OnError onError) {
  // Restart and Next go on from the stage that was last fought, not from one that was refused.
  const auto onRefused = [stageBefore = context.playingStage, helperBefore = context.helper,
                          onError = std::move(onError)](const std::string& error) {
    // Lowered before onError runs, so that the handler can start another battle.
    context.isAwaitingSession = false;
    context.playingStage = stageBefore;
    context.helper = helperBefore;
    onError(error);
  };
  // Comes after the capture above, since BeginStart already overwrites the helper. On this path
  // onError is not called: the false result is all the caller gets.
  if (!data || !BeginStart(EBattleType::Stage, helper)) return false;

  context.playingStage = data;
  GameInstance::GameService()->StartStage(data->Id(), helper ? helper->Id() : "",
                                          EnterBattleAfter(GameInstance::OnGameServiceStartStageResult), onRefused);
  return true;
}

void BattleContext::StartDuel(const std::string& opponentId) {
  if (!BeginStart(EBattleType::Arena)) return;
  GameInstance::GameService()->StartDuel(opponentId, EnterBattleAfter(TakeOpponents), ReportRefusal);
}

void BattleContext::StartRaidBossBattle(const RaidEvent::Ptr& data) {
  // The null check has to come first: after BeginStart the flag is up, and with no request sent no
  // answer would lower it.
  if (!data || !BeginStart(EBattleType::RaidBoss)) return;
  context.playingRaidEvent = data;
  GameInstance::GameService()->StartRaidBossBattle(
      data->Id(), EnterBattleAfter(GameInstance::OnGameServiceStartRaidBossBattleResult), ReportRefusal);
}

void BattleContext::StartClanBossBattle(const ClanEvent::Ptr& data) {
  if (!data || !BeginStart(EBattleType::ClanBoss)) return;
  context.playingClanEvent = data;
  GameInstance::GameService()->StartClanBossBattle(
      data->Id(), EnterBattleAfter(GameInstance::OnGameServiceStartClanBossBattleResult), ReportRefusal);
}

}  // namespace vornic
