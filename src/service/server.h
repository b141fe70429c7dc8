#pragma once

#include <string>

#include "data/player/record.h"

namespace vornic {

/// What a server setting stores.
struct IServer {
  VORNIC_PROPERTY(std::string, Id, id);
  /// The lowest accepted client version, in decimal digits.
  VORNIC_PROPERTY(std::string, Servercode, servercode);
  VORNIC_PROPERTY(std::string, Test, test);

  static void Describe(Schema<IServer>& schema);
};

/// The setting that a server announces, above all the lowest client version that it accepts.
class Server : public StoredRecord<Server, IServer> {
 public:
  static const std::string& CurrentServerId();
  /// Null when there is none.
  static Ptr CurrentServer();
  /// After a missing record or one without an id there is no current server.
  static void SetCurrentServer(const Ptr& value);
};

}  // namespace vornic
