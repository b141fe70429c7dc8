#include "platform/core/preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/core/device.h"
#include "platform/core/files.h"
#include "platform/core/json_nesting.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/reset.h"

namespace vornic::Preferences {
namespace {

using Json = nlohmann::json;

struct Store {
  std::string folder;
  Json values = Json::object();
  /// Set from a change until a write of it succeeds.
  bool changed = false;
  /// The last failure to write, which is not told again while writes fail alike.
  std::string failure;

  std::string Path() const { return folder + "/preferences.json"; }
} store;

const OnReset reset([] { store = {}; });

/// The stored values, or a discarded value when the text is no JSON or nests deeper than any JSON may.
Json Parse(const std::string& text) {
  struct TooDeep {};
  const auto limitDepth = [](int depth, Json::parse_event_t event, const Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && static_cast<size_t>(depth) >= kDeepestJsonNesting) throw TooDeep();
    return true;
  };
  try {
    return Json::parse(text, limitDepth, false);
  } catch (const TooDeep&) {
    return Json(Json::value_t::discarded);
  }
}

void Load() {
  const std::string path = store.Path();
  // What a killed write left behind is of no use to anyone.
  Files::DeleteDrafts(path);
  if (!Files::Exists(path)) return;
  Json values = Parse(Files::Read(path, Files::kLargestPlayerFile).value_or(""));
  if (values.is_object()) {
    store.values = std::move(values);
    return;
  }
  Files::SetAside(path);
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
  if (!store.changed || store.folder.empty()) return;
  try {
    Files::Write(store.Path(), values.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    store.changed = false;
    store.failure.clear();
  } catch (const std::system_error& error) {
    if (store.failure != error.what()) Log::Warning("{}", error.what());
    store.failure = error.what();
  }
}

}  // namespace vornic::Preferences
