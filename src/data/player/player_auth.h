#pragma once

#include "data/player/record.h"

namespace vornic {

/// What is stored of a login.
struct IPlayerAuth : PlayerOwned, DerivedId {
  /// "NORMAL" or "GUEST".
  VORNIC_PROPERTY(std::string, Type, type);
  VORNIC_PROPERTY(std::string, Username, username);
  VORNIC_PROPERTY(std::string, Password, password);

  static void Describe(Schema<IPlayerAuth>& schema);
  std::string Id() const { return GetId(playerId, type); }
};

/// One way in which a player logs in.
class PlayerAuth final : public KeyedRecord<PlayerAuth, IPlayerAuth, std::string> {};

using PlayerAuthEvent = Event<PlayerAuth::Ptr>;

}  // namespace vornic
