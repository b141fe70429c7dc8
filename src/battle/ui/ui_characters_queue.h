#pragma once

#include <vector>

#include "platform/content/assets.h"
#include "platform/core/node.h"

namespace vornic {

class CharacterEntity;
class Slider;
class UICharacterStats;

/// Lines the combatants up along a bar: the further along, the sooner one acts. The slider on its node is the ruler.
class UICharactersQueue : public Component {
 public:
  Handle<Node> uiCharacterStatsContainer;
  Template<UICharacterStats> uiCharacterStatsPrefab;
  /// Seconds that an icon takes to glide to its new place.
  float moveProgressDuration = 1;

  static void Describe(Schema<UICharactersQueue>& schema);
  void OnCreate() override;
  void OnLateFrame() override;

  /// Makes the icons afresh and puts them in their places at once.
  void NewWavePrepared();
  /// Call it while the manager still names the combatant whose turn has ended.
  void CharacterActivated();

 private:
  struct Entry {
    Handle<CharacterEntity> character;
    Handle<UICharacterStats> icon;
  };

  void StartMoving(bool setPositionImmediately);
  Routine MoveProgresses(std::vector<Entry> sorted, int highestCurrentTimeCount, bool setPositionImmediately);
  /// Where each icon of the sorted list goes, as a value of the ruler.
  std::vector<float> RulerValues(const std::vector<Entry>& sorted, int highestCount) const;
  /// Where the handle stands for that value.
  Vector3 PlaceAt(float value) const;

  Handle<Slider> progressSlider;
  std::vector<Entry> uiStats;
};

}  // namespace vornic
