/*
 * Gives service tests a service and three players over the shipped data and a fixed clock.
 * ShippedData is a base of ServiceTest, so the data is loaded and the clock set before the members
 * that use them are built.
 */
#pragma once

#include <gmock/gmock.h>

#include "data/game_database.h"
#include "data/game_globals.h"
#include "devservice/service_data.h"
#include "platform/core/build_info.h"
#include "platform/core/wall_clock.h"
#include "platform/engine.h"
#include "service/game_service_error_code.h"
#include "support/online/remote_player.h"
#include "support/online/service_process.h"

namespace vornic {

/// The shipped game's data, at noon on a Wednesday.
class ShippedData {
 public:
  ShippedData() {
    LoadGameData(BuildInfo::ContentDir());
    WallClock::Set(CivilTime{2030, 5, 15, 12}.ToUnixSeconds());
  }
  // In a ServiceTest this runs after the members are destroyed, so players and service are gone
  // before the engine stops.
  ~ShippedData() { Engine::Stop(); }
};

/// A real service with three new players.
class ServiceTest : public testing::Test, private ShippedData {
 protected:
  static constexpr int kDay = 86400;

  /// Answers the clan's id.
  static std::string Found(RemotePlayer& leader, std::initializer_list<RemotePlayer*> members = {}) {
    std::string clanId = leader.CreateClan("Clan " + leader.id.substr(0, 7)).clan->id;
    for (RemotePlayer* member : members) {
      member->ClanJoinRequest(clanId);
      EXPECT_EQ(leader.ClanJoinAccept(member->id).error, "");
    }
    return clanId;
  }

  static std::vector<std::string> NamesIn(const PlayerListResult& players) {
    std::vector<std::string> names;
    for (const auto& player : players.list) names.push_back(player->profileName);
    return names;
  }

  const GameDatabase& database = *GameGlobals::GameDatabase();
  ServiceProcess service;
  // The players are declared after the service they are bound to, and so are destroyed before it.
  RemotePlayer ann{service, "Ann"};
  RemotePlayer bob{service, "Bob"};
  RemotePlayer cat{service, "Cat"};
};

}  // namespace vornic
