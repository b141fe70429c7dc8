#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/content/assets.h"

namespace vornic {

/// A note that authoring tools show where it stands among the fields.
struct InspectorHelpBox {
  enum class Type : int32_t { None, Info, Warning, Error };

  std::string text;
  Type type = Type::Info;

  static void Describe(Schema<InspectorHelpBox>& schema);
};

constexpr auto EnumNames(InspectorHelpBox::Type) { return "None Info Warning Error"; }

/// A layer, as plain data.
class LayerReference {
 public:
  LayerReference() = default;
  explicit LayerReference(int index) : layerIndex(index) {}
  static void Describe(Schema<LayerReference>& schema);

  int LayerIndex() const { return layerIndex; }
  operator int() const { return layerIndex; }
  /// Takes 1 to 31 and ignores the rest, 0 too.
  void Set(int index);
  /// The layer's bit; the index counts modulo 32.
  int32_t Mask() const;

 private:
  int layerIndex = 0;
};

/// A scene, by its name.
class SceneReference {
 public:
  static void Describe(Schema<SceneReference>& schema);

  /// Only authoring tools have one.
  const DataAsset* SceneAsset() const { return sceneAsset; }
  const std::string& SceneName() const { return sceneName; }
  void SetSceneName(std::string value) { sceneName = std::move(value); }
  operator const std::string&() const { return sceneName; }
  bool IsSet() const { return !sceneName.empty(); }

 private:
  const DataAsset* sceneAsset = nullptr;
  std::string sceneName;
};

/// A node's tag, as plain data.
class TagReference {
 public:
  TagReference() = default;
  explicit TagReference(std::string value) : tag(std::move(value)) {}
  static void Describe(Schema<TagReference>& schema);

  const std::string& Tag() const { return tag; }
  operator const std::string&() const { return tag; }
  void Set(std::string value) { tag = std::move(value); }

 private:
  std::string tag;
};

}  // namespace vornic
