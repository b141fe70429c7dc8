/*
 * Polls a combatant every frame and writes its hit points, level, icons and buffs to the widgets,
 * so a caller need not report a change. The owner of a widget sets its character, through Attach,
 * InstantiateInPlace or directly, and the next frame draws it. Texts and icons are rewritten only
 * when a snapshot of the shown values differs, while buffs and battle marks are refreshed on every
 * pass. A missing combatant or a hidden boss switches the stats root off, and the owner has to
 * switch it on again.
 */
#include "battle/ui/ui_character_stats.h"

#include "battle/base_game_play_formation.h"
#include "battle/base_game_play_manager.h"
#include "battle/character_buff.h"
#include "battle/character_entity.h"
#include "data/item.h"
#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "presentation/ui/transform_helpers.h"
#include "presentation/ui/ui_follow_world.h"
#include "screens/widgets/display_records.h"
#include "screens/widgets/ui_level.h"

namespace vornic {

void UICharacterBuff::Describe(Schema<UICharacterBuff>& schema) {
  schema.Base<UIBase>();
  schema.Field("textRemainsTurns", &UICharacterBuff::textRemainsTurns);
  schema.Field("imageRemainsTurnsGage", &UICharacterBuff::imageRemainsTurnsGage);
  schema.Field("imageIcon", &UICharacterBuff::imageIcon);
}

void UICharacterBuff::OnFrame() {
  if (!buff) return;
  const float turns = buff->GetRemainsDuration();
  SetPicture(imageIcon, buff->Buff()->icon);
  // A buff with no turns left gets a blank text rather than a nought.
  if (textRemainsTurns) SetText(textRemainsTurns, turns > 0 ? FormatN2(turns) : "");
  SetFillAmount(imageRemainsTurnsGage, buff->GetRemainsDurationRate());
}

void UICharacterStatsGeneric::Describe(Schema<UICharacterStatsGeneric>& schema) {
  using Self = UICharacterStatsGeneric;
  schema.Base<UIBase>();
  schema.Field("textTitle", &Self::textTitle);
  schema.Field("imageIcon", &Self::imageIcon);
  schema.Field("imageIcon2", &Self::imageIcon2);
  schema.Field("characterStatsRoot", &Self::characterStatsRoot);
  schema.Field("textHpPerMaxHp", &Self::textHpPerMaxHp);
  schema.Field("textHpPercent", &Self::textHpPercent);
  schema.Field("imageHpGage", &Self::imageHpGage);
  schema.Field("uiLevel", &Self::uiLevel);
  schema.Field("uiBuffs", &Self::uiBuffs);
  schema.Field("character", &Self::character);
  schema.Field("notFollowCharacter", &Self::notFollowCharacter);
  schema.Field("hideIfCharacterIsBoss", &Self::hideIfCharacterIsBoss);
}

// A widget that its parent places must not be moved by the follower, so the follower and its
// position helper are both switched off. This is decided once: changing notFollowCharacter later
// only stops OnFrame from handing over a new target.
void UICharacterStatsGeneric::OnStart() {
  auto* follower = GetNode().GetComponent<UIFollowWorldObject>();
  if (!follower || FollowsCharacter()) return;
  follower->SetEnabled(false);
  follower->CachePositionFollower().SetEnabled(false);
}

void UICharacterStatsGeneric::OnFrame() {
  // The item is dereferenced below, so a combatant without one counts as nobody.
  if (!character || !character->Item()) return HideCharacterStats();

  // A boss is followed too: its bar is elsewhere, but its marks belong over its head.
  UIFollowWorldObject* follower = objectFollower.On(GetNode());
  // Set on every pass, because the owner may put another combatant into the same widget.
  if (follower && FollowsCharacter()) follower->targetObject = character->uiContainer;
  if (IsHiddenBoss()) return HideCharacterStats();

  const PlayerItem& item = *character->Item();
  // Formatting again what has not changed took much of a battle's time.
  const ShownStats now{character.Get(), &item, character->Hp(), character->MaxHp(), item.ItemData(), item.Exp()};
  // The default snapshot holds a null character, so the first pass with a combatant always draws.
  // Anything new that the block below displays must also join the snapshot, or a change in it
  // stays unseen. The language is compared as well, since titles change with it while the
  // combatant does not.
  if (!(now == shown) || LanguageManager::CurrentLanguageKey() != shownLanguage) {
    shown = now;
    shownLanguage = LanguageManager::CurrentLanguageKey();
    ShowHp();
    ShowTexts(textTitle, nullptr, item.ItemData());
    ShowIcons(imageIcon, imageIcon2, nullptr, item.ItemData());
    ShowLevel(uiLevel, item);
  }
  // Outside the check above, because the snapshot holds nothing about buffs: their turns can run
  // down while hit points and experience stay the same.
  ShowBuffs();
}

void UICharacterStatsGeneric::ShowHp() const {
  const float hp = character->Hp();
  const int maxHp = character->MaxHp();
  // A maximum of nought gives an empty gauge instead of a division by zero. With 45 of 60 hit
  // points the rate is 0.75, and the percentage text is made from 75.
  const float rate = maxHp > 0 ? hp / static_cast<float>(maxHp) : 0;
  if (textHpPerMaxHp) SetText(textHpPerMaxHp, FormatN0(hp) + "/" + FormatN0(maxHp));
  if (textHpPercent) SetText(textHpPercent, FormatN2(rate * 100) + "%");
  SetFillAmount(imageHpGage, rate);
}

// Walks the icons and the buffs side by side. An empty slot is skipped without using up a buff:
// with the slots A, null, B and two buffs, A takes the first and B the second. Icons left over get
// null.
void UICharacterStatsGeneric::ShowBuffs() const {
  const BaseCharacterEntity::BuffMap& buffs = character->Buffs();
  auto next = buffs.begin();
  for (UICharacterBuff* icon : uiBuffs) {
    if (!icon) continue;
    icon->buff = next == buffs.end() ? nullptr : (next++)->second;
    // Drawn now, or it would show its last buff for a frame.
    icon->OnFrame();
    // OnFrame returns early without a buff and leaves the old picture in place, so a spare icon
    // has to be hidden here.
    icon->SetVisible(icon->buff != nullptr);
  }
}

// Without a combatant even a world-space widget goes to the container. The scale is reset to one
// only there; under a combatant this method leaves it alone.
void UICharacterStatsGeneric::Attach(Node* uiContainer, BaseCharacterEntity* combatant) {
  character = combatant;
  Node& own = GetNode();
  if (combatant && IsInWorldSpace()) {
    own.SetParent(combatant->uiContainer);
  } else {
    own.SetParent(uiContainer);
    own.SetLocalScale(Vector3(1));
  }
  own.SetLocalPosition(Vector3(0));
}

void UICharacterStatsGeneric::ShowCharacterStats() {
  // OnFrame would hide a boss again at once, so the request is ignored for one.
  if (!IsHiddenBoss()) StatsRoot().SetActive(true);
}

void UICharacterStatsGeneric::HideCharacterStats() { StatsRoot().SetActive(false); }

Node& UICharacterStatsGeneric::StatsRoot() {
  if (!characterStatsRoot) {
    // ValidateRoot has to come before root is read. The result is kept, so later calls skip this.
    ValidateRoot();
    characterStatsRoot = root;
  }
  return *characterStatsRoot;
}

bool UICharacterStatsGeneric::IsInWorldSpace() {
  const Canvas* canvas = attachedCanvas.On(GetNode());
  // A widget without a canvas counts as not being in world space.
  return canvas && canvas->IsWorldSpace();
}

bool UICharacterStatsGeneric::IsHiddenBoss() const { return hideIfCharacterIsBoss && character && character->IsBoss(); }

void UICharacterStats::Describe(Schema<UICharacterStats>& schema) {
  schema.Base<UICharacterStatsGeneric>();
  schema.Field("selectableObject", &UICharacterStats::selectableObject);
  schema.Field("activatingObject", &UICharacterStats::activatingObject);
  schema.Field("foeObjects", &UICharacterStats::foeObjects);
}

UICharacterStats& UICharacterStats::InstantiateInPlace(const Template<UICharacterStats>& prefab, Node& container,
                                                       BaseCharacterEntity* combatant) {
  UICharacterStats& stats = prefab.Instantiate(&container);
  stats.GetNode().SetLocalScale(Vector3(1));
  stats.GetNode().SetLocalPosition(Vector3(0));
  stats.character = combatant;
  // Makes FollowsCharacter false, so OnFrame gives a follower no target and the container's layout
  // decides the place.
  stats.notFollowCharacter = true;
  return stats;
}

void UICharacterStats::OnFrame() {
  UICharacterStatsGeneric::OnFrame();
  // The marks need a CharacterEntity. For null or another kind of combatant the cast gives null,
  // and the marks stay as they were.
  const auto* combatant = dynamic_cast<const CharacterEntity*>(character.Get());
  if (!combatant) return;
  SetActive(selectableObject, combatant->Selectable());
  // One that dies during its own turn loses the mark at once.
  SetActive(activatingObject, combatant->IsActiveCharacter() && combatant->IsAlive());
  SetActive(foeObjects, !combatant->IsPlayerCharacter());
}

void UIBossStats::OnCreate() {
  cacheUIStats = GetNode().GetComponent<UICharacterStatsGeneric>();
  if (!Require(cacheUIStats, "The stats widget")) return;
  cacheUIStats->notFollowCharacter = true;
  // With this flag set, ShowCharacterStats would do nothing for a boss, which is all that this
  // widget shows.
  cacheUIStats->hideIfCharacterIsBoss = false;
}

void UIBossStats::OnFrame() {
  if (!cacheUIStats) return;
  const BaseGamePlayManager* manager = BaseGamePlayManager::Singleton();
  cacheUIStats->character = manager ? manager->GetBossCharacterEntity() : nullptr;
  cacheUIStats->character ? cacheUIStats->ShowCharacterStats() : cacheUIStats->HideCharacterStats();
}

void UIFormationCharacters::Describe(Schema<UIFormationCharacters>& schema) {
  schema.Base<Component>();
  schema.Field("uiCharacterStatsContainer", &UIFormationCharacters::uiCharacterStatsContainer);
  schema.Field("uiCharacterStatsPrefab", &UIFormationCharacters::uiCharacterStatsPrefab);
}

void UIFormationCharacters::SetFormation(const BaseGamePlayFormation& formation) {
  if (!Require(uiCharacterStatsContainer, "uiCharacterStatsContainer")) return;
  // The old rows go before the template is checked, so a missing template leaves an empty list,
  // while a missing container leaves everything untouched.
  TransformHelpers::RemoveAllChildren(*uiCharacterStatsContainer);
  if (!Require(static_cast<bool>(uiCharacterStatsPrefab), "uiCharacterStatsPrefab")) return;
  for (const auto& [position, member] : formation.Characters()) {
    UICharacterStats::InstantiateInPlace(uiCharacterStatsPrefab, *uiCharacterStatsContainer, member).Show();
  }
}

}  // namespace vornic
