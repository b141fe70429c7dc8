#include "platform/content/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/content/apart_check.h"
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
  /// While the whole content is checked, the descriptions expanded and not yet checked. Otherwise what is expanded
  /// has passed the check, and the files it was expanded from are let go again.
  bool checksAll = false;
  std::vector<const NodeDescription*> unchecked;
};

Library library;

/// A file of data or of scenes, as it was read.
struct Source {
  std::string path;
  std::string text;
};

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

/// "art/icons/gold.svg" is named "icons/gold".
std::string NameOf(const std::string& path) {
  const size_t start = path.find('/') + 1;
  return path.substr(start, path.rfind('.') - start);
}

void AddMedia(ByName<MediaFile>& media, const std::string& path) {
  media[NameOf(path)] = {NameOf(path), library.folder + '/' + path};
}

DataFile OpenDataFile(const Source& source) {
  const std::string& path = source.path;
  DataFile file{path, Value::ParseJson(source.text), nullptr, {}};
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

template <class Expand>
const NodeDescription* Expanded(ByName<NodeDescription>& expanded, std::string_view name, const std::string& path,
                                Expand expand) {
  if (const auto* known = Lookup(expanded, name)) return known;
  if (!library.sceneFiles.Has(path)) return nullptr;
  const NodeDescription& description = expanded[std::string(name)] = expand();
  if (library.checksAll) {
    library.unchecked.push_back(&description);
  } else {
    library.sceneFiles.ForgetParsed();
  }
  return &description;
}

/// Lists the folder and reads the files of data and scenes, which all that follows works from.
std::vector<Source> ReadSources() {
  std::vector<Source> sources;
  for (const std::string& path : ListFiles(library.folder)) {
    if (path.starts_with("art/")) {
      AddMedia(library.pictures, path);
    } else if (path.starts_with("audio/")) {
      AddMedia(library.sounds, path);
    } else if (path.ends_with(".json")) {
      auto text = Files::Read(library.folder + '/' + path);
      if (!text) throw ContentError("the file cannot be read").In(path);
      sources.push_back({path, std::move(*text)});
    } else if (path.ends_with(".xml") && library.scope == Content::Scope::Everything) {
      sources.push_back({path, Files::Read(library.folder + '/' + path).value_or("")});
    }
  }
  return sources;
}

/// Fills the records, and takes in the scene files. With `checksAll`, everything is parsed, every scene and template
/// expanded, and every node built on trial, so that a fault anywhere throws; otherwise a scene or template is expanded
/// when it is first asked for.
void LoadLibrary(const std::vector<Source>& sources, bool checksAll) {
  library.checksAll = checksAll;
  std::vector<DataFile> dataFiles;
  std::vector<std::string> sceneNames;
  for (const Source& source : sources) {
    if (source.path.ends_with(".json")) {
      try {
        dataFiles.push_back(OpenDataFile(source));
      } catch (const ContentError& error) {
        throw error.In(source.path);
      }
    } else {
      library.sceneFiles.Add(source.path, source.text, checksAll);
      if (source.path.starts_with("scenes/") && std::ranges::count(source.path, '/') == 1) {
        sceneNames.push_back(NameOf(source.path));
      }
    }
  }

  for (const DataFile& file : dataFiles) FillRecords(file);
  if (!checksAll) return;
  for (const std::string& name : sceneNames) Content::FindScene(name);
  CheckExpanded();
  for (const std::string& name : library.sceneFiles.UnusedTemplates()) Content::FindTemplateRoot(name);
  CheckExpanded();
}

/// The whole content is checked in a child process, whose memory goes back whole when it ends, while this one loads
/// only what it keeps. Where no child can be started, it is checked here.
void LoadChecked() {
  const std::vector<Source> sources = ReadSources();
  if (library.scope == Content::Scope::DataOnly) {
    LoadLibrary(sources, false);
    return;
  }
  ApartCheck check([&] { LoadLibrary(sources, true); });
  if (!check.Started()) {
    LoadLibrary(sources, true);
    return;
  }
  try {
    LoadLibrary(sources, false);
  } catch (const ContentError&) {
    // The check meets the same fault or one before it, and tells the first, as a load of everything here would.
    check.Wait();
    throw;
  }
  check.Wait();
}

}  // namespace

void Content::Load(const std::string& folder, Scope scope) {
  Unload();
  library.folder = folder;
  library.scope = scope;
  try {
    LoadChecked();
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

const NodeDescription* Content::FindScene(std::string_view name) {
  // A file in a folder under scenes/ is a part of a scene.
  if (name.find('/') != std::string_view::npos) return nullptr;
  const std::string key(name);
  return Expanded(library.scenes, name, "scenes/" + key + ".xml", [&] { return library.sceneFiles.ExpandScene(key); });
}

const NodeDescription* Content::FindTemplateRoot(std::string_view name) {
  const std::string key(name);
  return Expanded(library.templates, name, "templates/" + key + ".xml",
                  [&] { return library.sceneFiles.ExpandTemplate(key); });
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
