#include "platform/content/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/content/apart_check.h"
#include "platform/content/node_builder.h"
#include "platform/content/scene_files.h"
#include "platform/core/files.h"

namespace vornic {
namespace {

namespace fs = std::filesystem;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

/// What is loaded of the content now.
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
      std::string path = entry.path().string().substr(prefix.size());
      // A device or a pipe would be read without end, and a folder or a broken link would look like a file left out.
      if (entry.is_directory() && !path.ends_with(".json") && !path.ends_with(".xml")) continue;
      if (!entry.is_regular_file()) throw ContentError("this is no regular file that can be read").In(path);
      paths.push_back(std::move(path));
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

void AddMedia(ByName<MediaFile>& media, const std::string& folder, const std::string& path) {
  media[NameOf(path)] = {NameOf(path), folder + '/' + path};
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

/// What the folder holds: the pictures and sounds, and the files of data and scenes as they were read, which the
/// check and the load both work from.
struct Reading {
  std::string folder;
  Content::Scope scope = Content::Scope::Everything;
  ByName<MediaFile> pictures;
  ByName<MediaFile> sounds;
  std::vector<Source> sources;
};

Reading ReadFolder(const std::string& folder, Content::Scope scope) {
  Reading reading{folder, scope, {}, {}, {}};
  for (const std::string& path : ListFiles(folder)) {
    if (path.starts_with("art/")) {
      AddMedia(reading.pictures, folder, path);
    } else if (path.starts_with("audio/")) {
      AddMedia(reading.sounds, folder, path);
    } else if (path.ends_with(".json") || (path.ends_with(".xml") && scope == Content::Scope::Everything)) {
      auto text = Files::Read(folder + '/' + path);
      if (!text) throw ContentError("the file cannot be read").In(path);
      reading.sources.push_back({path, std::move(*text)});
    }
  }
  return reading;
}

/// A load of the whole content, to be checked later and started early.
struct PreparedLoad {
  Reading reading;
  std::unique_ptr<ApartCheck> check;
};

std::unique_ptr<PreparedLoad> prepared;

/// Starts the library afresh with what was read.
void Enter(const Reading& reading) {
  library = {};
  library.folder = reading.folder;
  library.scope = reading.scope;
  library.pictures = reading.pictures;
  library.sounds = reading.sounds;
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

/// The whole content is checked in a child process, whose memory goes back whole when it ends, while this one goes on.
std::unique_ptr<ApartCheck> StartCheck(const Reading& reading) {
  return std::make_unique<ApartCheck>([&reading] {
    Enter(reading);
    LoadLibrary(reading.sources, true);
  });
}

/// Loads only what is kept, while the check runs. Where no child process can be started, it is checked here.
void LoadChecked(const Reading& reading, std::unique_ptr<ApartCheck> check) {
  Enter(reading);
  if (reading.scope == Content::Scope::DataOnly) {
    LoadLibrary(reading.sources, false);
    return;
  }
  if (!check) check = StartCheck(reading);
  if (!check->Started()) {
    LoadLibrary(reading.sources, true);
    return;
  }
  try {
    LoadLibrary(reading.sources, false);
  } catch (const ContentError&) {
    // The check meets the same fault or one before it, and tells the first, as a load of everything here would.
    check->Wait();
    throw;
  }
  check->Wait();
}

}  // namespace

void Content::Prepare(const std::string& folder) {
  prepared.reset();
  try {
    auto load = std::make_unique<PreparedLoad>(PreparedLoad{ReadFolder(folder, Scope::Everything), nullptr});
    load->check = StartCheck(load->reading);
    prepared = std::move(load);
  } catch (const ContentError&) {
    // The load reads the folder again, and says what is wrong.
  }
}

void Content::Load(const std::string& folder, Scope scope) {
  std::unique_ptr<PreparedLoad> load = std::exchange(prepared, nullptr);
  if (load && (load->reading.folder != folder || scope != Scope::Everything)) load.reset();
  Unload();
  try {
    if (load) {
      LoadChecked(load->reading, std::move(load->check));
    } else {
      LoadChecked(ReadFolder(folder, scope), nullptr);
    }
  } catch (...) {
    Unload();
    throw;
  }
}

void Content::Unload() {
  prepared.reset();
  library = {};
}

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
