/*
 * Places an icon for each combatant along a slider, by the ratio of its time count to the highest
 * one. NewWavePrepared builds the icons and puts them straight into place, while
 * CharacterActivated makes them glide. Both go through StartMoving, which sorts a copy of the
 * entries and hands it to a routine that may run over many frames. The slider only measures:
 * PlaceAt moves its handle and reads where it stands.
 */
#include "battle/ui/ui_characters_queue.h"

#include <algorithm>
#include <optional>

#include "battle/character_entity.h"
#include "battle/game_play_manager.h"
#include "battle/ui/ui_character_stats.h"
#include "platform/content/schema.h"
#include "platform/core/game_time.h"
#include "platform/ui/controls.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui/transform_helpers.h"

namespace vornic {
namespace {

Vector3 MoveTowards(const Vector3& from, const Vector3& to, float step) {
  const float distance = glm::distance(from, to);
  // The first case prevents overshooting and also covers a distance of nought, which would
  // otherwise be divided by. With a distance of 10 and a step of 4 the result lies 0.4 of the way
  // along.
  return distance <= step ? to : from + (to - from) * (step / distance);
}

}  // namespace

void UICharactersQueue::Describe(Schema<UICharactersQueue>& schema) {
  schema.Base<Component>();
  schema.Field("uiCharacterStatsContainer", &UICharactersQueue::uiCharacterStatsContainer);
  schema.Field("uiCharacterStatsPrefab", &UICharactersQueue::uiCharacterStatsPrefab);
  schema.Field("moveProgressDuration", &UICharactersQueue::moveProgressDuration);
}

void UICharactersQueue::OnCreate() {
  progressSlider = GetNode().GetComponent<Slider>();
  if (!progressSlider) return;
  progressSlider->SetInteractable(false);
  // RulerValues returns fractions from 0 to 1, which PlaceAt passes on unscaled.
  progressSlider->SetRange(0, 1);
}

void UICharactersQueue::OnLateFrame() {
  for (const auto& [character, icon] : uiStats) {
    // The dead are hidden but keep their entry, so one who is alive again gets the icon back.
    if (icon) icon->SetVisible(character && character->IsAlive());
  }
}

void UICharactersQueue::NewWavePrepared() {
  // Cleared ahead of the early returns, so no entry outlives a failed rebuild.
  uiStats.clear();
  const GamePlayManager* manager = GamePlayManager::Current();
  if (!manager || !Require(uiCharacterStatsContainer, "uiCharacterStatsContainer")) return;
  TransformHelpers::RemoveAllChildren(*uiCharacterStatsContainer);
  if (!Require(static_cast<bool>(uiCharacterStatsPrefab), "uiCharacterStatsPrefab")) return;

  for (CharacterEntity* character : manager->Everyone()) {
    auto& icon = UICharacterStats::InstantiateInPlace(uiCharacterStatsPrefab, *uiCharacterStatsContainer, character);
    icon.OnFrame();
    uiStats.push_back({character, &icon});
  }
  StartMoving(true);
}

void UICharactersQueue::CharacterActivated() { StartMoving(false); }

void UICharactersQueue::StartMoving(bool setPositionImmediately) {
  // Reversed, so that of equal counts the one who will win the turn ends up on top.
  std::vector<Entry> sorted(uiStats.rbegin(), uiStats.rend());
  std::erase_if(sorted, [](const Entry& entry) { return !entry.character; });
  if (sorted.empty() || !Require(progressSlider && progressSlider->HandleRect(), "The slider's handle")) return;

  // Being stable, the sort keeps the reversed order among equals. If A stands before B in uiStats
  // and both have 50, the result is B, A; A is then handled last and, as the last sibling, drawn
  // over B.
  std::ranges::stable_sort(sorted, {}, [](const Entry& entry) { return entry.character->CurrentTimeCount(); });
  const int highest = sorted.back().character->CurrentTimeCount();
  StartRoutine(MoveProgresses(std::move(sorted), highest, setPositionImmediately));
}

Routine UICharactersQueue::MoveProgresses(std::vector<Entry> sorted, int highestCurrentTimeCount,
                                          bool setPositionImmediately) {
  Handle<CharacterEntity> justActed = GamePlayManager::Current()->ActiveCharacter();
  // Each icon gets its own speed on its first pass, so that long and short ways take the same
  // time.
  std::vector<std::optional<float>> speeds(sorted.size());
  const bool glides = !setPositionImmediately && moveProgressDuration > 0;

  float elapsed = 0;
  do {
    // New icons do not wait, or they would show in the middle of the bar for a frame.
    if (!setPositionImmediately) co_await NextFrame();
    // The steps add up the same frame times as this sum, so the pass that reaches the duration
    // also covers the rest of the way to a place that has not shifted.
    elapsed += GameTime::DeltaTime();
    // Worked out anew on every pass, since combatants can die or vanish during the glide and the
    // spacing depends on who is left.
    const std::vector<float> values = RulerValues(sorted, highestCurrentTimeCount);
    for (size_t i = 0; i < sorted.size(); ++i) {
      const auto& [character, icon] = sorted[i];
      if (!character || !icon) continue;

      Node& node = icon->GetNode();
      node.SetAsLastSibling();
      if (character == justActed) {
        node.SetPosition(PlaceAt(0));
        // Forgotten after one use, or the icon would be thrown back to the start on every frame.
        justActed = nullptr;
      }
      const Vector3 place = PlaceAt(values[i]);
      const Vector3 position = node.Position();
      // Measured after the jump to the start, so the one who just acted glides from there. For 300
      // units in 0.5 seconds the speed is 600 a second.
      if (glides && !speeds[i]) speeds[i] = glm::distance(position, place) / moveProgressDuration;
      node.SetPosition(glides ? MoveTowards(position, place, GameTime::DeltaTime() * *speeds[i]) : place);
    }
  } while (glides && elapsed < moveProgressDuration);
}

std::vector<float> UICharactersQueue::RulerValues(const std::vector<Entry>& sorted, int highestCount) const {
  std::vector<float> values;
  std::vector<size_t> shown;
  float iconWidth = 0;
  for (const auto& [character, icon] : sorted) {
    // Keeps the division valid and puts counts of nought or less at the start.
    const bool counts = character && highestCount > 0 && character->CurrentTimeCount() > 0;
    values.push_back(counts ? static_cast<float>(character->CurrentTimeCount()) / static_cast<float>(highestCount) : 0);
    if (!character || !icon || !character->IsAlive()) continue;
    // Values has one element for each entry, while shown lists only the indices of the living that
    // have icons.
    shown.push_back(values.size() - 1);
    if (const auto rect = RectTransform::Of(icon->GetNode())) iconWidth = std::max(iconWidth, rect->WorldRect().width);
  }
  const float barLength = glm::distance(PlaceAt(0), PlaceAt(1));
  if (shown.size() < 2 || barLength <= 0) return values;

  // Close counts would pile the icons up at the end of the bar, so the living ones keep at least an icon's width
  // apart, less if the room before the one furthest along is too short for that. The order holds, the one furthest
  // along keeps its place, and with every count at nought all stay at the start.
  const float furthest = values[shown.back()];
  // With icons a tenth of the bar wide, the values 0.95, 0.98 and 1 become 0.8, 0.9 and 1. If an
  // icon took two thirds of the bar, the gap would be capped at 1 / 2, giving 0, 0.5 and 1.
  const float gap = std::min(iconWidth / barLength, furthest / static_cast<float>(shown.size() - 1));
  // Runs from the second furthest back to the first, because each limit depends on the final place
  // of the neighbour ahead.
  for (size_t i = shown.size() - 1; i-- > 0;) {
    values[shown[i]] = std::max(std::min(values[shown[i]], values[shown[i + 1]] - gap), 0.0F);
  }
  return values;
}

Vector3 UICharactersQueue::PlaceAt(float value) const {
  progressSlider->SetValue(value);
  return progressSlider->HandleRect()->GetNode().Position();
}

}  // namespace vornic
