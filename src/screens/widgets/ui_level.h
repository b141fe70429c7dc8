#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/level.h"
#include "platform/core/component.h"
#include "platform/ui/widgets.h"

namespace vornic {

/// Draws a level and its experience from five numbers that its owner writes, in each frame in which they or the
/// language changed.
class UILevel : public Component, public ILevel {
 public:
  Handle<Text> textLevel;
  Handle<Text> textCollectExp;
  Handle<Text> textNextExp;
  Handle<Text> textCollectPerNextExp;
  Handle<Text> textRequireExp;
  // These two show the experience before the increase, the next three the increase and its outcome.
  Handle<Text> textExpPercent;
  Handle<Image> imageExpGage;
  Handle<Text> textIncreasingExp;
  Handle<Text> textIncreasedExpPercent;
  Handle<Image> imageIncreasedExpGage;
  bool showMaxLevelInTextLevel = false;
  int level = 0;
  int maxLevel = 0;
  /// Includes `increasingExp`.
  int currentExp = 0;
  int increasingExp = 0;
  int requiredExp = 0;
  bool useFormatForInfo = false;

  static void Describe(Schema<UILevel>& schema);
  void OnFrame() override { Refresh(); }
  /// Draws again what changed since it was last drawn.
  void Refresh();

  int Level() const override { return level; }
  int MaxLevel() const override { return maxLevel; }
  int CurrentExp() const override { return currentExp; }
  int IncreasingExp() const { return increasingExp; }
  int RequiredExp() const override { return requiredExp; }

 private:
  /// What was last drawn, and where.
  struct Shown {
    std::array<const Component*, 10> widgets;
    int level, maxLevel, currentExp, increasingExp, requiredExp;
    bool showMaxLevelInTextLevel, useFormatForInfo;
    std::string language;
    bool operator==(const Shown&) const = default;
  };

  void ShowExp(Text* widget, const char* key, int exp) const;
  void ShowGauge(Text* percent, Image* gauge, int exp) const;

  std::optional<Shown> shown;
};

/// Gives an optional widget the four numbers of a level; its `increasingExp` stays.
void ShowLevel(UILevel* widget, const ILevel& source);

}  // namespace vornic
