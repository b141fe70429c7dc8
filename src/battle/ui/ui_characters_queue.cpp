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
  progressSlider->SetRange(0, 1);
}

void UICharactersQueue::OnLateFrame() {
  for (const auto& [character, icon] : uiStats) {
    if (icon) icon->SetVisible(character && character->IsAlive());
  }
}

void UICharactersQueue::NewWavePrepared() {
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

  std::ranges::stable_sort(sorted, {}, [](const Entry& entry) { return entry.character->CurrentTimeCount(); });
  const int highest = sorted.back().character->CurrentTimeCount();
  StartRoutine(MoveProgresses(std::move(sorted), highest, setPositionImmediately));
}

Routine UICharactersQueue::MoveProgresses(std::vector<Entry> sorted, int highestCurrentTimeCount,
                                          bool setPositionImmediately) {
  Handle<CharacterEntity> justActed = GamePlayManager::Current()->ActiveCharacter();
  std::vector<std::optional<float>> speeds(sorted.size());
  const bool glides = !setPositionImmediately && moveProgressDuration > 0;

  float elapsed = 0;
  do {
    // New icons do not wait, or they would show in the middle of the bar for a frame.
    if (!setPositionImmediately) co_await NextFrame();
    elapsed += GameTime::DeltaTime();
    for (size_t i = 0; i < sorted.size(); ++i) {
      const auto& [character, icon] = sorted[i];
      if (!character || !icon) continue;

      Node& node = icon->GetNode();
      node.SetAsLastSibling();
      if (character == justActed) {
        node.SetPosition(PlaceFor(0, 0));
        justActed = nullptr;
      }
      const Vector3 place = PlaceFor(character->CurrentTimeCount(), highestCurrentTimeCount);
      const Vector3 position = node.Position();
      if (glides && !speeds[i]) speeds[i] = glm::distance(position, place) / moveProgressDuration;
      node.SetPosition(glides ? MoveTowards(position, place, GameTime::DeltaTime() * *speeds[i]) : place);
    }
  } while (glides && elapsed < moveProgressDuration);
}

Vector3 UICharactersQueue::PlaceFor(int count, int highestCount) const {
  progressSlider->SetValue(highestCount > 0 ? static_cast<float>(count) / static_cast<float>(highestCount) : 0);
  return progressSlider->HandleRect()->GetNode().Position();
}

}  // namespace vornic
