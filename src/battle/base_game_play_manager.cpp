/*
 * Runs the parts of a battle scene shared by its kinds: access to the current manager, the damage
 * total, the auto play and speed settings, and the floating combat texts. The settings are read
 * from the preferences once, then served from a cache that writes keep up to date. The Spawn
 * methods pick a template and start a routine, and these all end in SpawnCombatTexts, which shows
 * one text per hit with a pause after each.
 */
#include "battle/base_game_play_manager.h"

#include "battle/base_character_entity.h"
#include "battle/ui/ui_battle_menus.h"
#include "battle/ui/ui_battle_results.h"
#include "battle/ui_combat_text.h"
#include "data/localization/game_text.h"
#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/core/preferences.h"
#include "platform/ui/widgets.h"
#include "presentation/ui/ui_follow_world.h"
#include "screens/social/ui_player.h"
#include "service/base_game_service.h"

namespace vornic {
namespace {

// Set by OnCreate, so the manager created last is the one that Singleton() returns.
Handle<BaseGamePlayManager> singleton;
const OnReset forgetManager([] { singleton = nullptr; });

// An empty cache means not read yet. After the first call the stored preference is not looked at
// again, so a change made to it elsewhere goes unnoticed by this manager. Values above 0 count as
// on: 1 gives true, 0 and -1 give false.
bool ReadSetting(std::optional<bool>& cached, const char* key) {
  if (!cached) cached = Preferences::GetInt(key) > 0;
  return *cached;
}

// Fills the cache as well, so a later read agrees with the new value even if the setting was never
// read before.
void WriteSetting(std::optional<bool>& cached, const char* key, bool value) {
  cached = value;
  Preferences::SetInt(key, value ? 1 : 0);
  Preferences::Save();
}

}  // namespace

void BaseGamePlayManager::Describe(Schema<BaseGamePlayManager>& schema) {
  using Self = BaseGamePlayManager;
  schema.Base<Component>();
  schema.Field("combatTextContainer", &Self::combatTextContainer);
  schema.Field("combatDamagePrefab", &Self::combatDamagePrefab);
  schema.Field("combatCriticalPrefab", &Self::combatCriticalPrefab);
  schema.Field("combatBlockPrefab", &Self::combatBlockPrefab);
  schema.Field("combatHealPrefab", &Self::combatHealPrefab);
  schema.Field("combatPoisonPrefab", &Self::combatPoisonPrefab);
  schema.Field("combatMissPrefab", &Self::combatMissPrefab);
  schema.Field("combatResistPrefab", &Self::combatResistPrefab);
  schema.Field("uiWin", &Self::uiWin);
  schema.Field("uiLose", &Self::uiLose);
  schema.Field("uiArenaResult", &Self::uiArenaResult);
  schema.Field("uiRaidEventResult", &Self::uiRaidEventResult);
  schema.Field("uiClanEventResult", &Self::uiClanEventResult);
  schema.Field("uiFriendRequest", &Self::uiFriendRequest);
  schema.Field("uiPauseGame", &Self::uiPauseGame);
  schema.Field("winGameDelay", &Self::winGameDelay);
  schema.Field("loseGameDelay", &Self::loseGameDelay);
  schema.Field("multiHitCountCombatTextSpawnDelay", &Self::multiHitCountCombatTextSpawnDelay);
}

BaseGamePlayManager* BaseGamePlayManager::Singleton() { return singleton; }

void BaseGamePlayManager::IncreaseTotalDamage(int damage) {
  // Without a manager there is no hold to respect, and the damage is counted.
  if (!singleton || !singleton->IsOnHold()) AddToTotalDamage(damage);
}

void BaseGamePlayManager::OnCreate() { singleton = this; }

// The next scene must not inherit a pause or double speed.
void BaseGamePlayManager::OnDestroy() { GameTime::SetTimeScale(1); }

bool BaseGamePlayManager::IsAutoPlay() { return ReadSetting(isAutoPlay, BaseGameService::kAutoPlayKey); }

void BaseGamePlayManager::SetIsAutoPlay(bool value) { WriteSetting(isAutoPlay, BaseGameService::kAutoPlayKey, value); }

bool BaseGamePlayManager::IsSpeedMultiply() { return ReadSetting(isSpeedMultiply, BaseGameService::kSpeedMultiplyKey); }

void BaseGamePlayManager::SetIsSpeedMultiply(bool value) {
  WriteSetting(isSpeedMultiply, BaseGameService::kSpeedMultiplyKey, value);
}

// The amount is shown as given for every hit, not divided here: 40 with a hitCount of 3 shows 40
// three times.
void BaseGamePlayManager::SpawnDamageText(int amount, BaseCharacterEntity& character, int hitCount) {
  StartRoutine(SpawnCombatAmountText(combatDamagePrefab, amount, &character, hitCount));
}

void BaseGamePlayManager::SpawnCriticalText(int amount, BaseCharacterEntity& character, int hitCount) {
  StartRoutine(SpawnCombatAmountText(combatCriticalPrefab, amount, &character, hitCount));
}

void BaseGamePlayManager::SpawnBlockText(int amount, BaseCharacterEntity& character, int hitCount) {
  StartRoutine(SpawnCombatAmountText(combatBlockPrefab, amount, &character, hitCount));
}

void BaseGamePlayManager::SpawnHealText(int amount, BaseCharacterEntity& character, int hitCount) {
  StartRoutine(SpawnCombatAmountText(combatHealPrefab, amount, &character, hitCount));
}

void BaseGamePlayManager::SpawnPoisonText(int amount, BaseCharacterEntity& character, int hitCount) {
  StartRoutine(SpawnCombatAmountText(combatPoisonPrefab, amount, &character, hitCount));
}

void BaseGamePlayManager::SpawnMissText(BaseCharacterEntity& character, int hitCount) {
  const std::string text = LanguageManager::GetText(GameText::COMBAT_MISS);
  StartRoutine(SpawnCombatText(combatMissPrefab, text, &character, hitCount));
}

void BaseGamePlayManager::SpawnResistText(BaseCharacterEntity& character, int hitCount) {
  const std::string text = LanguageManager::GetText(GameText::COMBAT_RESIST);
  StartRoutine(SpawnCombatText(combatResistPrefab, text, &character, hitCount));
}

// Not a coroutine itself: it hands its arguments on and returns the routine made by
// SpawnCombatTexts. The empty text tells that routine to leave the amount standing.
Routine BaseGamePlayManager::SpawnCombatAmountText(Template<UICombatText> prefab, int amount,
                                                   Handle<BaseCharacterEntity> character, int hitCount) {
  return SpawnCombatTexts(std::move(prefab), amount, std::nullopt, std::move(character), hitCount);
}

Routine BaseGamePlayManager::SpawnCombatText(Template<UICombatText> prefab, std::string text,
                                             Handle<BaseCharacterEntity> character, int hitCount) {
  return SpawnCombatTexts(std::move(prefab), 0, std::move(text), std::move(character), hitCount);
}

// Takes its parameters by value because the coroutine keeps them across its waits, where a
// reference to a caller's local could dangle.
Routine BaseGamePlayManager::SpawnCombatTexts(Template<UICombatText> prefab, int amount,
                                              std::optional<std::string> text, Handle<BaseCharacterEntity> character,
                                              int hitCount) {
  // The template and the container are tested again after every wait, so the series stops early if
  // either is gone. A hitCount of 0 or less shows nothing.
  for (int shown = 0; shown < hitCount && prefab && combatTextContainer; ++shown) {
    UICombatText& combatText = prefab.Instantiate(combatTextContainer);
    // Overrides whatever scale the template has, so the container's scale decides the size.
    combatText.GetNode().SetLocalScale(Vector3(1));
    UIFollowWorldObject& follower = combatText.TempObjectFollower();
    // Tested on each pass, since the character may be gone after a wait. The text then still
    // appears, but gets no target from here.
    if (character) follower.targetObject = character->bodyEffectContainer;
    // Positions the text right away, before the routine gives up control at the wait below.
    follower.UpdatePosition();
    combatText.SetAmount(amount);
    // Written after SetAmount, so for a miss or a resist the words have the last say over the
    // placeholder amount of 0.
    if (text) SetText(combatText.TempText(), *text);
    // Also waits after the last text: with 3 hits and a delay of 0.5, the texts come at 0, 0.5 and
    // 1, and the routine ends at about 1.5.
    co_await Seconds(multiHitCountCombatTextSpawnDelay);
  }
}

}  // namespace vornic
