#pragma once

#include <cstdint>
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

/// The one digest that a rule will need, made ahead of the rule, so that a service can do that slow work without
/// holding up the requests of others.
class PreparedDigest {
 public:
  /// Asks for the digest of a new password.
  void ForNew(std::string password, PasswordCost cost);
  /// Asks whether the password matches the stored digest.
  void ForCheck(std::string password, std::string digest);
  /// Does what was asked. It touches nothing else, so it may run alongside anything, and it throws nothing.
  void Work();
  bool IsAsked() const { return question != Question::None; }

  // The answers: the prepared one where it was asked with the same arguments, else worked out now.
  std::string Digest(const std::string& password, PasswordCost cost) const;
  bool Matches(const std::string& password, const std::string& digest) const;

 private:
  enum class Question : uint8_t { None, New, Check };

  Question question = Question::None;
  bool worked = false;
  std::string password;
  /// The stored one for a check; the made one, once worked, for a new password.
  std::string digest;
  PasswordCost cost;
  bool matches = false;
};

}  // namespace vornic
