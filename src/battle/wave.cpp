/*
 * Turns the battle that the context describes into its foes and its surroundings. Both entry
 * points switch on the battle type, and for stage and boss battles they find the stage through the
 * same small lookups. A stage of an unexpected class casts to null there, which ends as an empty
 * wave or a null environment.
 */
#include "battle/wave.h"

#include "battle/battle_context.h"
#include "data/boss_stage.h"
#include "data/environment_data.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "data/stage.h"

namespace vornic {
namespace {

const Stage* PlayingStage() { return dynamic_cast<const Stage*>(BattleContext::PlayingStage()); }

const RaidBossStage* PlayingRaidStage() {
  return dynamic_cast<const RaidBossStage*>(BattleContext::PlayingRaidEvent()->RaidBossStage());
}

const ClanBossStage* PlayingClanStage() {
  return dynamic_cast<const ClanBossStage*>(BattleContext::PlayingClanEvent()->ClanBossStage());
}

Wave StageWaveAt(const Stage* stage, size_t index) {
  Wave wave;
  if (!stage || index >= stage->waves.size()) return wave;

  const StageWave& authored = stage->waves[index];
  // A wave with no authored foes draws random ones even if it doesn't ask for them. The list is
  // held by value, so it doesn't depend on how long the result of `RandomFoes()` lives.
  const auto entries = authored.useRandomFoes || authored.foes.empty() ? stage->RandomFoes().foes : authored.foes;
  for (const StageFoe& foe : entries) {
    // Taken before the push, so it is the slot this foe is about to fill. Empty slots count: after
    // one foe and one gap, a boss gets index 2.
    if (foe.character && foe.isBoss) wave.bossIndexes.push_back(static_cast<int>(wave.foes.size()));
    wave.foes.push_back(foe.character ? PlayerItem::CreateActorItemWithLevel(foe.character, foe.level) : nullptr);
  }
  return wave;
}

template <class EventStage>
Wave BossWave(const EventStage* stage, const BossEvent& event) {
  // Checking `character` here keeps `GetCharacter()` from throwing for a stage without one.
  if (!stage || !stage->character) return {};
  return {{stage->GetCharacter()}, {0}, event.RemainingHp()};
}

template <class AnyStage>
const EnvironmentData* EnvironmentOf(const AnyStage* stage) {
  return stage ? stage->environment : nullptr;
}

}  // namespace

// The index matters only for a stage battle; a negative one becomes huge in the cast and yields an
// empty wave.
Wave MakeWave(int index) {
  switch (BattleContext::BattleType()) {
    case EBattleType::Stage:
      return StageWaveAt(PlayingStage(), static_cast<size_t>(index));
    case EBattleType::Arena:
      return {BattleContext::ArenaOpponentCharacters(), {}, {}};
    case EBattleType::RaidBoss:
      return BossWave(PlayingRaidStage(), *BattleContext::PlayingRaidEvent());
    case EBattleType::ClanBoss:
      return BossWave(PlayingClanStage(), *BattleContext::PlayingClanEvent());
  }
  return {};
}

const EnvironmentData* BattleEnvironment() {
  switch (BattleContext::BattleType()) {
    case EBattleType::Stage:
      return EnvironmentOf(PlayingStage());
    case EBattleType::Arena:
      return dynamic_cast<const EnvironmentData*>(GameGlobals::GameDatabase()->arenaEnvironment);
    case EBattleType::RaidBoss:
      return EnvironmentOf(PlayingRaidStage());
    case EBattleType::ClanBoss:
      return EnvironmentOf(PlayingClanStage());
  }
  return nullptr;
}

}  // namespace vornic
