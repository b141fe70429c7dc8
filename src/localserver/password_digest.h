#pragma once

#include <string>

namespace vornic {

/// How much work one guess at a password takes.
struct PasswordCost {
  int memoryKiB = 19 * 1024;
  int passes = 2;
};

/// A salted Argon2id digest, in a text that also holds its salt and its cost.
std::string DigestPassword(const std::string& password, PasswordCost cost);
bool PasswordMatches(const std::string& password, const std::string& digest);

}  // namespace vornic
