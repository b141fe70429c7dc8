#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/player/player.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/engine.h"
#include "service/base_game_service.h"

namespace vornic {

/// A back end on a node of its own, with the player "ann" logged in and an ear on the log and on the callbacks.
template <class Service>
class ServiceFixture : public testing::Test {
 protected:
  ServiceFixture() {
    logBefore = Log::Redirect([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    LogIn("secret-token");
  }
  ~ServiceFixture() override {
    Engine::Stop();
    Log::Redirect(logBefore);
  }

  static void LogIn(std::string token) {
    const auto player = std::make_shared<Player>();
    player->SetId("ann");
    player->SetLoginToken(std::move(token));
    Player::SetCurrentPlayer(player);
  }

  Service& service = Node::Create("service").AddComponent<Service>();
  std::vector<std::string> log;
  /// "success" or the error key, for each callback so far.
  std::vector<std::string> outcomes;
  const OnSuccess<GameServiceResult> onSuccess = [this](const auto&) { outcomes.push_back("success"); };
  const OnError onError = [this](const std::string& error) { outcomes.push_back(error); };

 private:
  Log::Listener logBefore;
};

}  // namespace vornic
