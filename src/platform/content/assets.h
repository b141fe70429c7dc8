#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vornic {

class Node;
template <class T>
class Schema;
struct TemplateSource;

/// An authored record of its own, loaded from a JSON file. It lives as long as the content does, so other records and
/// components refer to it by plain pointer.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  static void Describe(Schema<DataAsset>&) {}

  /// The name it stands under in its file.
  std::string name;
};

/// A picture or sound file of the content.
struct MediaFile {
  /// Its path below art/ or audio/, without the ending.
  std::string name;
  std::string path;
};

/// Refers to a file of one kind, or to none.
template <class Kind>
class MediaReference {
 public:
  MediaReference() = default;
  MediaReference(std::nullptr_t) {}
  explicit MediaReference(const MediaFile* mediaFile) : file(mediaFile) {}

  explicit operator bool() const { return file != nullptr; }
  bool operator==(const MediaReference&) const = default;
  const MediaFile* File() const { return file; }
  std::string Name() const { return file ? file->name : ""; }

 private:
  const MediaFile* file = nullptr;
};

using Picture = MediaReference<struct PictureKind>;
using Sound = MediaReference<struct SoundKind>;

/// A tree of nodes to make copies of, whatever component its root has.
class AnyTemplate {
 public:
  AnyTemplate() = default;
  explicit AnyTemplate(std::shared_ptr<const TemplateSource> templateSource) : source(std::move(templateSource)) {}

  explicit operator bool() const { return source != nullptr; }
  bool operator==(const AnyTemplate&) const = default;

  /// A copy under the parent (or at the top of the scene), with the template's own local transform. If it is active,
  /// its components are created inside this call. Throws `MissingReference` when no template is set.
  Node& InstantiateNode(Node* parent = nullptr) const;
  /// The same copy, left inactive so that it can be placed or filled before `SetActive(true)` creates it.
  Node& InstantiateInactive(Node* parent = nullptr) const;

 private:
  std::shared_ptr<const TemplateSource> source;
};

[[noreturn]] void ThrowTemplateLacksComponent();

/// A template whose root has a component of kind T; loading the content checks that.
template <class T>
class Template : public AnyTemplate {
 public:
  Template() = default;
  explicit Template(const AnyTemplate& any) : AnyTemplate(any) {}

  T& Instantiate(Node* parent = nullptr) const { return ComponentOf(InstantiateNode(parent)); }

 private:
  // A template of its own, so that this header needs no complete Node.
  template <class Root>
  static T& ComponentOf(Root& root) {
    T* component = root.template GetComponent<T>();
    if (!component) ThrowTemplateLacksComponent();
    return *component;
  }
};

}  // namespace vornic
