#include "platform/content/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/content/node_builder.h"
#include "platform/content/scene_files.h"
#include "platform/core/files.h"

namespace vornic {
namespace {

namespace fs = std::filesystem;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Library {
  std::string folder;
  Content::Scope scope = Content::Scope::Everything;
  ByName<MediaFile> pictures;
  ByName<MediaFile> sounds;
  std::vector<std::unique_ptr<DataAsset>> assets;
  ByName<std::vector<DataAsset*>> assetsByName;
  SceneFiles sceneFiles;
  ByName<NodeDescription> scenes;
  ByName<NodeDescription> templates;
  std::vector<const NodeDescription*> unchecked;
};

Library library;

/// A data file whose records exist but are not filled yet, so that any record can refer to any other.
struct DataFile {
  std::string path;
  Value document;
  const RegisteredType* type = nullptr;
  std::vector<DataAsset*> assets;
};

template <class T>
const T* Lookup(const ByName<T>& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> paths;
  const std::string prefix = (fs::path(folder) / "").string();
  try {
    for (const auto& entry :
         fs::recursive_directory_iterator(prefix, fs::directory_options::follow_directory_symlink)) {
      if (entry.is_regular_file()) paths.push_back(entry.path().string().substr(prefix.size()));
    }
  } catch (const fs::filesystem_error& error) {
    throw ContentError(error.code().message()).In(folder);
  }
  std::ranges::sort(paths);
  return paths;
}

std::string ReadSource(const std::string& path) {
  auto text = Files::Read(library.folder + '/' + path);
  if (!text) throw ContentError("the file cannot be read");
  return std::move(*text);
}

/// "art/icons/gold.svg" is named "icons/gold".
std::string NameOf(const std::string& path) {
  const size_t start = path.find('/') + 1;
  return path.substr(start, path.rfind('.') - start);
}

void AddMedia(ByName<MediaFile>& media, const std::string& path) {
  media[NameOf(path)] = {NameOf(path), library.folder + '/' + path};
}

DataFile OpenDataFile(const std::string& path) {
  DataFile file{path, Value::ParseJson(ReadSource(path)), nullptr, {}};
  const Value* kind = file.document.Find("kind");
  const Value* records = file.document.Find("records");
  if (!kind || !records || file.document.Members().size() != 2) throw ContentError(R"(expected "kind" and "records")");
  file.type = TypeRegistry::Find(kind->AsString());
  if (!file.type && library.scope == Content::Scope::DataOnly && !path.starts_with("data/")) return file;
  if (!file.type || !file.type->makeAsset) throw ContentError(fmt::format("unknown kind \"{}\"", kind->Text()));

  for (const auto& record : records->Members()) {
    DataAsset& asset = *library.assets.emplace_back(file.type->makeAsset());
    asset.name = record.name;
    auto& namesakes = library.assetsByName[record.name];
    if (std::ranges::any_of(namesakes, [&](DataAsset* other) { return typeid(*other) == typeid(asset); })) {
      throw ContentError(fmt::format("there is already a {} \"{}\"", file.type->name, record.name));
    }
    namesakes.push_back(&asset);
    file.assets.push_back(&asset);
  }
  return file;
}

void FillRecords(const DataFile& file) {
  const auto& records = file.document.Find("records")->Members();
  ReadContext context;
  for (size_t i = 0; i < file.assets.size(); ++i) {
    try {
      file.type->info().Read(dynamic_cast<void*>(file.assets[i]), records[i].value, context);
    } catch (const ContentError& error) {
      throw error.In(records[i].name).In(file.path);
    }
  }
}

void CheckExpanded() {
  // Checking one description can name further templates, which join the list.
  for (size_t i = 0; i < library.unchecked.size(); ++i) NodeBuilder::Check(*library.unchecked[i]);
  library.unchecked.clear();
}

void LoadLibrary() {
  std::vector<DataFile> dataFiles;
  std::vector<std::string> sceneNames;
  for (const std::string& path : ListFiles(library.folder)) {
    if (path.starts_with("art/")) {
      AddMedia(library.pictures, path);
    } else if (path.starts_with("audio/")) {
      AddMedia(library.sounds, path);
    } else if (path.ends_with(".json")) {
      try {
        dataFiles.push_back(OpenDataFile(path));
      } catch (const ContentError& error) {
        throw error.In(path);
      }
    } else if (path.ends_with(".xml") && library.scope == Content::Scope::Everything) {
      library.sceneFiles.Add(path, Files::Read(library.folder + '/' + path).value_or(""));
      if (path.starts_with("scenes/") && std::ranges::count(path, '/') == 1) sceneNames.push_back(NameOf(path));
    }
  }

  for (const DataFile& file : dataFiles) FillRecords(file);
  for (const std::string& name : sceneNames) {
    library.unchecked.push_back(&(library.scenes[name] = library.sceneFiles.ExpandScene(name)));
  }
  CheckExpanded();
  for (const std::string& name : library.sceneFiles.UnusedTemplates()) Content::FindTemplateRoot(name);
  CheckExpanded();
}

}  // namespace

void Content::Load(const std::string& folder, Scope scope) {
  Unload();
  library.folder = folder;
  library.scope = scope;
  try {
    LoadLibrary();
  } catch (...) {
    Unload();
    throw;
  }
}

void Content::Unload() { library = {}; }

const std::string& Content::Folder() { return library.folder; }

Content::Scope Content::LoadedScope() { return library.scope; }

Picture Content::FindPicture(std::string_view name) { return Picture(Lookup(library.pictures, name)); }

Sound Content::FindSound(std::string_view name) { return Sound(Lookup(library.sounds, name)); }

const NodeDescription* Content::FindScene(std::string_view name) { return Lookup(library.scenes, name); }

const NodeDescription* Content::FindTemplateRoot(std::string_view name) {
  if (const auto* known = Lookup(library.templates, name)) return known;
  const std::string key(name);
  if (!library.sceneFiles.Has("templates/" + key + ".xml")) return nullptr;
  return library.unchecked.emplace_back(&(library.templates[key] = library.sceneFiles.ExpandTemplate(key)));
}

AnyTemplate Content::FindTemplate(std::string_view name) {
  const NodeDescription* root = FindTemplateRoot(name);
  return root ? AnyTemplate(std::make_shared<TemplateSource>(TemplateSource{root, nullptr})) : AnyTemplate();
}

std::vector<DataAsset*> Content::AssetsNamed(std::string_view name) {
  const auto* assets = Lookup(library.assetsByName, name);
  return assets ? *assets : std::vector<DataAsset*>();
}

const std::vector<std::unique_ptr<DataAsset>>& Content::Assets() { return library.assets; }

}  // namespace vornic
