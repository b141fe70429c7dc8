#pragma once

#include <string>
#include <vector>

#include "platform/content/value.h"

namespace vornic {

/// Makes the texts of one web exchange fit for the log, by taking out login tokens, passwords and device identifiers.
class SecretFilter {
 public:
  /// Learns the request's secrets, since an answer may quote them anywhere.
  SecretFilter(const std::string& loginToken, const Value& requestBody);

  std::string Text(std::string text) const;
  /// JSON also loses its secret members, at every depth.
  std::string Body(const std::string& body) const;

 private:
  void Learn(const std::string& secret);
  Value Clean(const Value& value) const;

  std::vector<std::string> secrets;
};

}  // namespace vornic
