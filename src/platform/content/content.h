#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/assets.h"

namespace vornic {

struct NodeDescription;

/// Everything under the content folder: pictures, sounds, data assets, templates and scenes.
class Content {
 public:
  /// Whether `Load` also reads the scenes and templates. A service needs only the data.
  enum class Scope { Everything, DataOnly };

  /// Reads and checks the folder, in place of what was loaded before. Throws one `ContentError` that names the file,
  /// the place and what is wrong. The classes that the content names must have been registered.
  static void Load(const std::string& folder, Scope scope = Scope::Everything);
  /// Starts reading and checking the whole folder for the `Load` of it that follows, so that the check runs while the
  /// caller does other work. The same classes must have been registered.
  static void Prepare(const std::string& folder);
  static void Unload();
  static const std::string& Folder();
  static Scope LoadedScope();

  // Each of these gives an empty reference for an unknown name.
  static Picture FindPicture(std::string_view name);
  static Sound FindSound(std::string_view name);
  static AnyTemplate FindTemplate(std::string_view name);
  static const NodeDescription* FindTemplateRoot(std::string_view name);
  static const NodeDescription* FindScene(std::string_view name);

  template <class T>
  static T* FindAsset(std::string_view name) {
    for (DataAsset* asset : AssetsNamed(name)) {
      if (T* found = dynamic_cast<T*>(asset)) return found;
    }
    return nullptr;
  }
  /// In the order of their files' names, then in file order.
  template <class T>
  static std::vector<T*> AllAssets() {
    std::vector<T*> found;
    for (const auto& asset : Assets()) {
      if (T* match = dynamic_cast<T*>(asset.get())) found.push_back(match);
    }
    return found;
  }
  /// Assets of different kinds may share a name.
  static std::vector<DataAsset*> AssetsNamed(std::string_view name);

 private:
  static const std::vector<std::unique_ptr<DataAsset>>& Assets();
};

}  // namespace vornic
