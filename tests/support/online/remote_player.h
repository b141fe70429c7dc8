#pragma once

#include <string>

#include "data/formation.h"
#include "data/player/clan.h"
#include "data/player/events.h"
#include "data/player/player_battle.h"
#include "data/player/social.h"
#include "service/base_game_service.h"

namespace vornic {

class ServiceProcess;

/// A player at another device, who acts through plain HTTP calls. Every operation of the game service is a member that
/// waits for its answer: `rival.CreateClan("Owls").clan->id`.
class RemotePlayer {
 public:
  /// Logs in as a new guest and takes the name.
  RemotePlayer(ServiceProcess& serviceProcess, const std::string& name);

#define VORNIC_DECLARE_REMOTE(name, Result, identity, start, ...) \
  Result name(VORNIC_EACH(VORNIC_BACK_END_PARAMETER, __VA_ARGS__) std::nullptr_t = nullptr);
  VORNIC_SERVICE_OPERATIONS(VORNIC_DECLARE_REMOTE)
#undef VORNIC_DECLARE_REMOTE

  int Balance(const std::string& currencyId);
  /// Over all stacks.
  int ItemCount(const std::string& dataId);

  ServiceProcess& service;
  std::string id;
  std::string loginToken;
  /// The text of the last answer.
  std::string lastAnswer;
};

}  // namespace vornic
