/*
 * Turns a level and its experience into texts and gauges. Owners write the public fields, or let
 * ShowLevel copy four of them from a source; Refresh then compares all of them with the snapshot
 * of the last drawing and stops if nothing differs. Otherwise it draws through ShowExp and
 * ShowGauge, which handle the maximum level as a case of its own.
 */
#include "screens/widgets/ui_level.h"

#include <algorithm>
#include <utility>

#include "data/localization/language_manager.h"
#include "platform/content/schema.h"
#include "platform/core/number_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace vornic {

void UILevel::Describe(Schema<UILevel>& schema) {
  schema.Base<Component>();
  schema.Field("textLevel", &UILevel::textLevel);
  schema.Field("textCollectExp", &UILevel::textCollectExp);
  schema.Field("textNextExp", &UILevel::textNextExp);
  schema.Field("textCollectPerNextExp", &UILevel::textCollectPerNextExp);
  schema.Field("textRequireExp", &UILevel::textRequireExp);
  schema.Field("textExpPercent", &UILevel::textExpPercent);
  schema.Field("imageExpGage", &UILevel::imageExpGage);
  schema.Field("textIncreasingExp", &UILevel::textIncreasingExp);
  schema.Field("textIncreasedExpPercent", &UILevel::textIncreasedExpPercent);
  schema.Field("imageIncreasedExpGage", &UILevel::imageIncreasedExpGage);
  schema.Field("showMaxLevelInTextLevel", &UILevel::showMaxLevelInTextLevel);
  schema.Field("useFormatForInfo", &UILevel::useFormatForInfo);
}

void UILevel::Refresh() {
  // Whatever the drawing reads must be in this snapshot, or a change to it would not show. The
  // widgets are part of it so that a newly assigned one gets filled, and the language so that
  // texts are translated again. The values must follow the order of the members of Shown.
  Shown now{{textLevel, textCollectExp, textNextExp, textCollectPerNextExp, textRequireExp, textExpPercent,
             imageExpGage, textIncreasingExp, textIncreasedExpPercent, imageIncreasedExpGage},
            level,
            maxLevel,
            currentExp,
            increasingExp,
            requiredExp,
            showMaxLevelInTextLevel,
            useFormatForInfo,
            LanguageManager::CurrentLanguageKey()};
  // Before the first drawing the optional is empty and equals no snapshot, so the first call
  // draws.
  if (shown == now) return;
  shown = std::move(now);

  if (textLevel) {
    const std::string text =
        useFormatForInfo ? LanguageManager::FormatInfo(GameText::TITLE_LEVEL, level) : FormatN0(level);
    SetText(textLevel, showMaxLevelInTextLevel ? text + "/" + FormatN0(maxLevel) : text);
  }

  // After a level-up, part of the increase went into the level before.
  const int collected = std::max(0, currentExp - increasingExp);
  // With 80 current and 50 of increase, collected is 30; with 30 current and 50 of increase it is
  // held at 0 instead of -20.
  ShowExp(textCollectExp, GameText::TITLE_COLLECT_EXP, collected);
  ShowExp(textNextExp, GameText::TITLE_NEXT_EXP, requiredExp);
  ShowExp(textRequireExp, GameText::TITLE_REQUIRE_EXP, LevelExpExtention::RequireExp(*this));
  if (textCollectPerNextExp) {
    // At the maximum level a text takes the place of the fraction, as there is no next level to
    // count towards.
    SetText(textCollectPerNextExp, level == maxLevel ? LanguageManager::GetText(GameText::TITLE_EXP_MAX)
                                                     : FormatN0(collected) + "/" + FormatN0(requiredExp));
  }
  if (textIncreasingExp) SetText(textIncreasingExp, "+" + FormatN0(increasingExp));
  ShowGauge(textExpPercent, imageExpGage, collected);
  // Uses the whole of currentExp, increase included, so this gauge reaches beyond the one above by
  // the increase.
  ShowGauge(textIncreasedExpPercent, imageIncreasedExpGage, currentExp);
}

void UILevel::ShowExp(Text* widget, const char* key, int exp) const {
  if (!widget) return;
  // The maximum level gives a bare "0", without the title that useFormatForInfo would add.
  if (level == maxLevel) return SetText(widget, "0");
  SetText(widget, useFormatForInfo ? LanguageManager::FormatInfo(key, exp) : FormatN0(exp));
}

void UILevel::ShowGauge(Text* percent, Image* gauge, int exp) const {
  float rate = 0;
  if (level == maxLevel) {
    // A requirement of 0 leaves the rate at 0 rather than dividing by it. For example, 30 of 120
    // gives 0.25, which is a quarter of the gauge and 25 percent in the text.
    rate = 1;
  } else if (requiredExp != 0) {
    rate = static_cast<float>(exp) / static_cast<float>(requiredExp);
  }
  if (percent) SetText(percent, FormatN2(rate * 100) + "%");
  SetFillAmount(gauge, rate);
}

// The numbers are copied, so a later change in the source needs another call. Since this draws at
// once, write a new increasingExp before calling; written afterwards, it shows only at the next
// Refresh.
void ShowLevel(UILevel* widget, const ILevel& source) {
  if (!widget) return;
  widget->level = source.Level();
  widget->maxLevel = source.MaxLevel();
  widget->currentExp = source.CurrentExp();
  widget->requiredExp = source.RequiredExp();
  // At once, as a row's redraw is: a tile that a long list has just moved to another row is drawn in that frame.
  widget->Refresh();
}

}  // namespace vornic
