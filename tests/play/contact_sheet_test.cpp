#include <fmt/format.h>

#include <algorithm>

#include "data/item.h"
#include "platform/content/content.h"
#include "platform/core/build_info.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/pixel_image.h"
#include "platform/render/sprite.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

constexpr int kColumns = 7;
/// A cell holds the figure, its bare silhouette and its portrait.
constexpr Vector2 kCell{4, 3.4F};
/// Where a figure stands in its cell.
constexpr Vector2 kFigure{1.3F, 0.35F};
/// Taller figures (the giants) are shrunk to this height.
constexpr float kTallest = 2.7F;
/// Far from whatever the scene under it shows.
constexpr Vector3 kSheetOrigin{1000, 0, 0};

/// Every look once: a hero and its evolution each, a boss once however many records share its portrait and model.
std::vector<const CharacterItem*> EveryLook() {
  std::vector<const CharacterItem*> looks;
  for (const CharacterItem* character : Content::AllAssets<CharacterItem>()) {
    const bool known = std::ranges::any_of(looks, [&](const auto* shown) { return shown->icon == character->icon; });
    if (!known) looks.push_back(character);
  }
  return looks;
}

/// The lower left corner of the i-th cell, on the sheet, filled by rows from the top.
Vector2 CellCorner(size_t i, int rows) {
  return Vector2(static_cast<float>(i % kColumns), static_cast<float>(rows - 1 - static_cast<int>(i / kColumns))) *
         kCell;
}

/// Places a copy of the model on the sheet, looking right, with the giants shrunk to fit.
void PlaceModel(const CharacterItem& character, Vector3 feet, float scale, Color tint) {
  Node& model = character.model.InstantiateNode();
  model.SetPosition(feet);
  model.SetLocalEulerAngles({0, 90, 0});
  model.SetLocalScale(Vector3(scale * std::min(1.0F, kTallest / model.GetComponent<BoxCollider>()->size.y)));
  for (Rig* rig : model.GetComponentsInChildren<Rig>()) rig->color = tint;
}

// Saves build/screenshots/contact_sheet.png: every character idling side by side, as its colours and as its bare
// outline, with its portrait, so that one look shows whether each is told from the others.
TEST(ContactSheet, ShowsEveryCharacterWithItsSilhouetteAndPortrait) {
  Game game;
  const auto looks = EveryLook();
  ASSERT_GE(looks.size(), 20U);

  const int rows = static_cast<int>((looks.size() + kColumns - 1) / kColumns);
  for (size_t i = 0; i < looks.size(); ++i) {
    const CharacterItem& character = *looks[i];
    const Vector3 corner = kSheetOrigin + Vector3(CellCorner(i, rows), 0);
    PlaceModel(character, corner + Vector3(kFigure, 0), 1, {1, 1, 1, 1});
    // The outline stands behind, smaller, so that the two never touch.
    PlaceModel(character, corner + Vector3(3.25F, 0.3F, 1), 0.5F, {0.16F, 0.12F, 0.24F, 1});
    Node& portrait = Node::Create("portrait");
    portrait.SetPosition(corner + Vector3(3.25F, 2.55F, 0));
    auto& sprite = portrait.AddComponent<Sprite>();
    sprite.picture = character.icon;
    sprite.pixelsPerUnit = 125;
  }
  game.RunSeconds(0.6F);

  Node& lens = Node::Create("contactSheetCamera");
  auto& camera = lens.AddComponent<Camera>();
  camera.main = false;
  camera.orthographic = true;
  camera.fit = {kColumns * kCell.x, static_cast<float>(rows) * kCell.y};
  camera.backgroundColor = {0.93F, 0.88F, 0.78F, 1};
  lens.SetPosition(kSheetOrigin + Vector3(camera.fit.x / 2, camera.fit.y / 2, -30));
  const PixelImage sheet = camera.Render();
  sheet.SavePng(fmt::format("{}/build/screenshots/contact_sheet.png", BuildInfo::SourceDir()));

  // Every figure has drawn something on the paper: a line through where it stands crosses it.
  const Pixel paper = sheet.Row(0)[0];
  const Vector2 size = sheet.Size();
  const float pixelsPerUnit = std::min(size.x / camera.fit.x, size.y / camera.fit.y);
  const Vector2 corner = (size - camera.fit * pixelsPerUnit) / 2.0F;
  for (size_t i = 0; i < looks.size(); ++i) {
    const Vector2 cell = CellCorner(i, rows);
    const auto x = static_cast<int>(corner.x + (cell.x + kFigure.x) * pixelsPerUnit);
    bool drawn = false;
    for (float y = cell.y + 0.5F; y < cell.y + 2; y += 0.05F) {
      drawn = drawn || sheet.Row(static_cast<int>(corner.y + y * pixelsPerUnit))[x] != paper;
    }
    EXPECT_TRUE(drawn) << looks[i]->name;
  }
}

}  // namespace
}  // namespace vornic
