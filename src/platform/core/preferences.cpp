#include "platform/core/preferences.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/reset.h"

namespace vornic::Preferences {
namespace {

using Json = nlohmann::json;

struct Store {
  std::string folder;
  Json values = Json::object();
  bool changed = false;

  std::string Path() const { return folder + "/preferences.json"; }
} store;

const OnReset reset([] { store = {}; });

void Load() {
  const std::string path = store.Path();
  if (!Files::Exists(path)) return;
  Json values = Json::parse(Files::Read(path).value_or(""), nullptr, false);
  if (values.is_object()) {
    store.values = std::move(values);
    return;
  }
  const std::string aside = path + ".damaged";
  std::rename(path.c_str(), aside.c_str());
  Log::Warning("The preferences cannot be read and were set aside as {}", aside);
}

/// The values of the current data folder, read on first use.
Json& Values() {
  if (store.folder != Device::DataFolder()) {
    store = {.folder = Device::DataFolder()};
    if (!store.folder.empty()) Load();
  }
  return store.values;
}

const Json& Find(const std::string& key) {
  static const Json absent;
  const auto found = Values().find(key);
  return found == Values().end() ? absent : *found;
}

void Set(const std::string& key, Json value) {
  const Json& old = Find(key);
  if (old == value && old.is_number_float() == value.is_number_float()) return;
  Values()[key] = std::move(value);
  store.changed = true;
}

}  // namespace

int GetInt(const std::string& key, int fallback) {
  const Json& value = Find(key);
  return value.is_number_integer() ? TruncateToInt(value.get<double>()) : fallback;
}

float GetFloat(const std::string& key, float fallback) {
  const Json& value = Find(key);
  return value.is_number_float() ? value.get<float>() : fallback;
}

std::string GetString(const std::string& key, const std::string& fallback) {
  const Json& value = Find(key);
  return value.is_string() ? value.get<std::string>() : fallback;
}

void SetInt(const std::string& key, int value) { Set(key, value); }

void SetFloat(const std::string& key, float value) {
  // The file has no way to write such a number.
  if (!std::isfinite(value)) return DeleteKey(key);
  Set(key, value);
}

void SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool HasKey(const std::string& key) { return Values().contains(key); }

void DeleteKey(const std::string& key) {
  if (Values().erase(key) > 0) store.changed = true;
}

void Save() {
  const Json& values = Values();
  if (!std::exchange(store.changed, false) || store.folder.empty()) return;
  try {
    Files::Write(store.Path(), values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
  } catch (const std::system_error& error) {
    Log::Warning("{}", error.what());
  }
}

}  // namespace vornic::Preferences
