#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/widgets.h"
#include "presentation/ui/ui_base.h"

namespace vornic {

class BaseCharacterBuff;
class BaseCharacterEntity;
class BaseGamePlayFormation;
class BaseItem;
class Canvas;
class PlayerItem;
class UIFollowWorldObject;
class UILevel;

/// The icon of one buff, and how much of it is left.
class UICharacterBuff : public UIBase {
 public:
  Handle<Text> textRemainsTurns;
  /// Empty on a new buff; it fills as the turns pass.
  Handle<Image> imageRemainsTurnsGage;
  Handle<Image> imageIcon;
  std::shared_ptr<const BaseCharacterBuff> buff;

  static void Describe(Schema<UICharacterBuff>& schema);
  void OnFrame() override;
};

/// A combatant's name, icons, hit points, level and buffs: over its head, in the turn queue or in a panel.
class UICharacterStatsGeneric : public UIBase {
 public:
  Handle<Text> textTitle;
  Handle<Image> imageIcon;
  Handle<Image> imageIcon2;
  /// The part that is shown and hidden; the panel's root unless set.
  Handle<Node> characterStatsRoot;
  Handle<Text> textHpPerMaxHp;
  Handle<Text> textHpPercent;
  Handle<Image> imageHpGage;
  Handle<UILevel> uiLevel;
  /// Buffs beyond their number are not shown.
  std::vector<Handle<UICharacterBuff>> uiBuffs;
  Handle<BaseCharacterEntity> character;
  bool notFollowCharacter = false;
  bool hideIfCharacterIsBoss = false;

  static void Describe(Schema<UICharacterStatsGeneric>& schema);
  void OnStart() override;
  /// Hides the stats when there is nobody to show, but never shows them: that is for the widget's owner.
  void OnFrame() override;

  /// A widget with a world-space canvas goes under the combatant instead of the container.
  void Attach(Node* uiContainer, BaseCharacterEntity* combatant);
  void ShowCharacterStats();
  void HideCharacterStats();

 private:
  Node& StatsRoot();
  bool IsInWorldSpace();
  bool FollowsCharacter() { return !notFollowCharacter && !IsInWorldSpace(); }
  bool IsHiddenBoss() const;
  void ShowHp() const;
  void ShowBuffs() const;

  FoundComponent<UIFollowWorldObject> objectFollower;
  FoundComponent<Canvas> attachedCanvas;
  /// What the texts, icons and level show.
  struct ShownStats {
    const BaseCharacterEntity* character = nullptr;
    const PlayerItem* item = nullptr;
    float hp = 0;
    int maxHp = 0;
    const BaseItem* data = nullptr;
    int exp = 0;

    bool operator==(const ShownStats&) const = default;
  };
  ShownStats shown;
  std::string shownLanguage;
};

/// The stats with the marks of the turn-based battle.
class UICharacterStats : public UICharacterStatsGeneric {
 public:
  /// Active while the combatant may be tapped as a target.
  Handle<Node> selectableObject;
  /// Active during the combatant's turn.
  Handle<Node> activatingObject;
  /// Active for the other side, where one template serves both.
  std::vector<Handle<Node>> foeObjects;

  static void Describe(Schema<UICharacterStats>& schema);
  /// A copy of the template that shows the combatant and stays where the container puts it.
  static UICharacterStats& InstantiateInPlace(const Template<UICharacterStats>& prefab, Node& container,
                                              BaseCharacterEntity* combatant);
  void OnFrame() override;
};

/// Keeps the stats widget on its node on the living boss, and hidden while there is none.
class UIBossStats : public Component {
 public:
  /// Before the widget, which then never draws a stale boss.
  static constexpr int kExecutionOrder = -1;

  void OnCreate() override;
  void OnFrame() override;

 private:
  Handle<UICharacterStatsGeneric> cacheUIStats;
};

/// A list of a formation's members.
class UIFormationCharacters : public Component {
 public:
  Handle<Node> uiCharacterStatsContainer;
  Template<UICharacterStats> uiCharacterStatsPrefab;

  static void Describe(Schema<UIFormationCharacters>& schema);
  void SetFormation(const BaseGamePlayFormation& formation);
};

}  // namespace vornic
