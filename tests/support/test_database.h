#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/types.h"
#include "platform/content/content.h"
#include "platform/core/build_info.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace vornic {

/// Starts the engine, without a scene, on the small game in support/database, loaded afresh so that a test may change
/// any record. After changing one of the database's own lists, call `database.Setup()`.
class DatabaseTest : public testing::Test {
 public:
  static std::string DatabaseFolder() { return std::string(BuildInfo::SourceDir()) + "/tests/support/database"; }

  template <class T>
  static T& Asset(const std::string& name) {
    T* asset = Content::FindAsset<T>(name);
    if (!asset) throw std::out_of_range("The test database has no such asset: " + name);
    return *asset;
  }

 protected:
  DatabaseTest() {
    Log::Redirect([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    database.Setup();
    GameGlobals::SetGameDatabase(&database);
    GameGlobals::SetGameplayRule(GameGlobals::DefaultGameplayRule());
  }
  ~DatabaseTest() override {
    Engine::Stop();
    Log::Redirect(nullptr);
  }

  GameDatabase& database = Load();
  std::vector<std::string> log;

 private:
  static GameDatabase& Load() {
    RegisterDataTypes();
    Engine::Start(DatabaseFolder(), "");
    return Asset<GameDatabase>("database");
  }
};

}  // namespace vornic
