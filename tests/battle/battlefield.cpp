/*
 * Sets up small seeded battles for tests, plays them and reads the result back. Plain fighter
 * descriptions become character records in the game database, and those fill the player's
 * formations, the waves of a stage or the answer to a duel request. Heroes must be set before a
 * start. The accessors look into the manager of the running battle, so they need a started one,
 * while the reports come from the calls that the scripted back end has recorded.
 */
#include "battle/battlefield.h"

#include "app/game_instance.h"
#include "battle/game_play_formation.h"
#include "data/animation_data.h"
#include "data/game_database.h"
#include "main/game_types.h"
#include "platform/core/build_info.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_message_dialog.h"

namespace vornic {
namespace {

GameSetup SmallGame(int seed) {
  return {"start", BuildInfo::SourceDir() + "/tests/content/battle", [seed] {
            RegisterGameTypes();
            Random::Seed(seed);
            Random::SetTickSeed(seed);
            // The constructor casts the game's service to ServiceScript, so the replacement has to
            // be in place before that.
            GameInstance::ReplaceBackEnd(
                [](Node& node) -> BaseGameService& { return node.AddComponent<ScriptedService<>>(); });
          }};
}

template <class Number>
void SetFlat(GrowthCurve<Number>& curve, float value) {
  // Both ends of the curve get the same value. For a whole-number curve the cast drops the
  // fraction, so 2.9 becomes 2.
  curve = {static_cast<Number>(value), static_cast<Number>(value), 1};
}

// A stat that is not copied here is silently lost: a fighter that sets it fights without it.
Attributes CurvesOf(const CalculatedAttributes& stats) {
  Attributes curves;
  SetFlat(curves.hp, stats.hp);
  SetFlat(curves.pAtk, stats.pAtk);
  SetFlat(curves.spd, stats.spd);
  SetFlat(curves.eva, stats.eva);
  SetFlat(curves.acc, stats.acc);
  SetFlat(curves.critChance, stats.critChance);
  SetFlat(curves.critDamageRate, stats.critDamageRate);
  SetFlat(curves.blockChance, stats.blockChance);
  SetFlat(curves.blockDamageRate, stats.blockDamageRate);
  SetFlat(curves.resistanceChance, stats.resistanceChance);
  SetFlat(curves.bloodStealRateByPAtk, stats.bloodStealRateByPAtk);
  SetFlat(curves.counterChance, stats.counterChance);
  SetFlat(curves.counterDamageRate, stats.counterDamageRate);
  return curves;
}

std::vector<float> HpsOf(const GamePlayFormation& formation) {
  std::vector<float> hps;
  for (const CharacterEntity* member : formation.Members()) hps.push_back(member->Hp());
  return hps;
}

// The position is a formation slot, not an index among the members: a helper stands at 5 even
// beside a lone hero at 0. An entity of another type throws std::bad_cast.
CharacterEntity& MemberOf(const GamePlayFormation& formation, int position) {
  return dynamic_cast<CharacterEntity&>(*formation.Characters().At(position));
}

}  // namespace

Fighter Swift(float attack, std::vector<Skill> skills) {
  return {{.hp = 100, .pAtk = attack, .spd = 1000}, std::move(skills)};
}

Skill SkillOf(SkillUsageScope usage, std::vector<SkillBuff> buffs, std::vector<SkillAttack> attacks) {
  Skill skill;
  skill.usageScope = usage;
  skill.buffs = std::move(buffs);
  skill.attacks = std::move(attacks);
  return skill;
}

SkillBuff BuffOf(BuffScope scope, int turns, float pAtkHealRate) {
  SkillBuff buff;
  buff.type = pAtkHealRate < 0 ? BuffType::Nerf : BuffType::Buff;
  buff.buffScope = scope;
  buff.applyTurns = turns;
  buff.applyChance = 1;
  buff.pAtkHealRate = pAtkHealRate;
  buff.buffEffects.bodyEffect = Content::FindTemplate("aura");
  return buff;
}

SkillAttack AttackOf(AttackScope scope, const std::string& animation) {
  return {scope, &Battlefield::Asset<AttackAnimationData>(animation), {.pAtkDamageRate = 1, .hitCount = 1}};
}

// The game is declared before the script, so it is constructed first and its service exists when
// the reference is bound.
Battlefield::Battlefield(int seed)
    : game(SmallGame(seed)), script(dynamic_cast<ServiceScript&>(*GameInstance::GameService())) {
  const auto player = std::make_shared<Player>();
  player->SetId("ann");
  player->SetSelectedFormation("stage");
  player->SetSelectedArenaFormation("arena");
  Player::SetCurrentPlayer(player);
  script.Answer("StartStage", StartStageResult{.session = "session"});
}

const CharacterItem* Battlefield::Define(const Fighter& fighter) {
  // The deques matter: adding at the end leaves earlier elements where they are, so the pointers
  // held by the database, the skill lists and the waves stay valid. Equal fighters still get
  // records of their own, numbered from fighter1.
  CharacterItem& character = characters.emplace_back();
  character.name = "fighter" + std::to_string(characters.size());
  character.itemTier = &Asset<ItemTier>("plain");
  character.model = Content::FindTemplate("fighter");
  character.attributes = CurvesOf(fighter.stats);
  character.attackAnimations = {&Asset<AttackAnimationData>(fighter.attack)};
  for (const Skill& skill : fighter.skills) {
    character.skills.push_back(&skills.emplace_back(skill));
    skills.back().name = "skill" + std::to_string(skills.size());
  }
  Asset<GameDatabase>("database").Items.Set(character.name, &character);
  return &character;
}

void Battlefield::SetHeroes(const Team& team) {
  PlayerFormation::ClearData();
  // Equipment is in this store too, so a test has to put it on after this call.
  PlayerItem::ClearData();
  for (int position = 0; position < std::ssize(team); ++position) {
    const auto item = PlayerItem::CreateActorItemWithLevel(Define(team[position]), 1);
    PlayerItem::SetData(item);
    // Both formations hold the same item, so what a hero wears counts in stages and duels alike.
    for (const char* formation : {"stage", "arena"}) {
      const auto slot = std::make_shared<PlayerFormation>();
      slot->SetPlayerId("ann");
      slot->SetDataId(formation);
      slot->SetPosition(position);
      slot->SetItemId(item->Id());
      PlayerFormation::SetData(slot);
    }
  }
}

Stage& Battlefield::SetWaves(const std::vector<Team>& waves, const std::string& stageId) {
  auto& stage = Asset<Stage>(stageId);
  // The stage is a shared asset changed in place. Without this, the waves of an earlier fight
  // would stay in front of the new ones.
  stage.waves.clear();
  for (const Team& team : waves) {
    StageWave& wave = stage.waves.emplace_back();
    for (const Fighter& fighter : team) wave.foes.push_back({Define(fighter), 1});
  }
  return stage;
}

void Battlefield::Fight(const Team& heroes, const std::vector<Team>& waves) {
  SetHeroes(heroes);
  BattleContext::StartStage(&SetWaves(waves), nullptr);
  // A test may call this in a loop. Without these frames, the wait could end on the active
  // character of the previous battle.
  game.RunFrames();
  game.WaitUntil([this] { return Manager().ActiveCharacter() != nullptr; }, "the first turn");
}

// The opponents reach the game through the back end's answer, so it must be scripted before the
// start. Unlike Fight, this returns without waiting for a turn.
void Battlefield::StartDuel(const Team& opponents) {
  StartDuelResult duel{.session = "duel"};
  for (const Fighter& fighter : opponents) {
    duel.opponentCharacters.push_back(PlayerItem::CreateActorItemWithLevel(Define(fighter), 1));
  }
  script.Answer("StartDuel", duel);
  BattleContext::StartDuel("rival");
  game.RunFrames();
}

GamePlayManager& Battlefield::Manager() const { return *Handle(GamePlayManager::Current()); }
CharacterEntity& Battlefield::Hero(int position) const { return MemberOf(*Manager().teamAFormation, position); }
CharacterEntity& Battlefield::Foe(int position) const { return MemberOf(*Manager().teamBFormation, position); }
std::vector<float> Battlefield::HeroHps() const { return HpsOf(*Manager().teamAFormation); }
std::vector<float> Battlefield::FoeHps() const { return HpsOf(*Manager().teamBFormation); }

std::vector<std::string> Battlefield::CombatTexts() const {
  std::vector<std::string> texts;
  for (const Node* node : Manager().combatTextContainer->Children()) {
    texts.push_back(node->Name() + " " + GetText(node->GetComponent<Text>()));
  }
  return texts;
}

void Battlefield::WaitForChoice() {
  const auto isWaiting = [this] {
    const CharacterEntity* active = Manager().ActiveCharacter();
    return active && active->IsPlayerCharacter() && !active->IsDoingAction();
  };
  game.WaitUntil(isWaiting, "a hero's choice", 60);
}

void Battlefield::Act(int action, CharacterEntity& target) {
  WaitForChoice();
  // Taken once the wait is over, since the active character changes from turn to turn. A refusal
  // throws, because the wait below would end at once for a hero that does nothing.
  CharacterEntity& hero = *Manager().ActiveCharacter();
  if (!hero.DoAction(action, &target)) throw PlayFailure("The action was refused");
  game.WaitUntil([&] { return !hero.IsDoingAction(); }, "the end of the turn");
}

void Battlefield::ConfirmError(const std::string& key) {
  game.ExpectLog(key);
  game.WaitFor("messageDialog");
  game.Get<UIMessageDialog>("messageDialog").OnClickYes();
}

std::vector<std::string> Battlefield::Reports() const {
  const std::string login = R"(("ann", "", )";
  std::vector<std::string> reports;
  // Copied, because the text is edited: FinishStage("ann", "", "session", 2, 30, 0) loses its last
  // bracket, then its login, and becomes FinishStage "session", 2, 30, 0. A finish call with
  // another login makes replace throw std::out_of_range.
  for (std::string call : script.calls) {
    if (!call.starts_with("Finish")) continue;
    call.pop_back();
    reports.push_back(call.replace(call.find(login), login.size(), " "));
  }
  return reports;
}

}  // namespace vornic
