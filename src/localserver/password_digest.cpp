/*
 * Makes and checks Argon2id digests with libsodium, and can hold one answer made ahead. A caller
 * asks with `ForNew` or `ForCheck`, runs `Work`, and then reads `Digest` or `Matches`. Without a
 * finished answer to the very same question, these two do the slow work themselves.
 */
#include "localserver/password_digest.h"

#include <sodium.h>

#include <stdexcept>

namespace vornic {

std::string DigestPassword(const std::string& password, PasswordCost cost) {
  char digest[crypto_pwhash_argon2id_STRBYTES];
  // Widened before multiplying, so that a large cost cannot overflow an int. The default 19456 KiB
  // becomes 19922944 bytes.
  const size_t memory = static_cast<size_t>(cost.memoryKiB) * 1024;
  // Initialising again is harmless and returns 1, so only a negative result is a failure.
  if (sodium_init() < 0 ||
      crypto_pwhash_argon2id_str(digest, password.data(), password.size(), cost.passes, memory) != 0) {
    throw std::runtime_error("A password cannot be digested at the configured cost");
  }
  return digest;
}

bool PasswordMatches(const std::string& password, const std::string& digest) {
  // A malformed digest gives false, just as a wrong password does.
  return sodium_init() >= 0 && crypto_pwhash_argon2id_str_verify(digest.c_str(), password.data(), password.size()) == 0;
}

void PreparedDigest::ForNew(std::string newPassword, PasswordCost newCost) {
  *this = {};
  question = Question::New;
  password = std::move(newPassword);
  cost = newCost;
}

void PreparedDigest::ForCheck(std::string checkedPassword, std::string storedDigest) {
  *this = {};
  question = Question::Check;
  password = std::move(checkedPassword);
  digest = std::move(storedDigest);
}

void PreparedDigest::Work() {
  try {
    if (question == Question::New) digest = DigestPassword(password, cost);
    if (question == Question::Check) matches = PasswordMatches(password, digest);
    // Set last, so that an exception above leaves it false and no half-made answer is used.
    worked = question != Question::None;
  } catch (const std::runtime_error&) {
    // The rule makes it again, and answers the failure as its own.
  }
}

std::string PreparedDigest::Digest(const std::string& newPassword, PasswordCost newCost) const {
  const bool prepared = worked && question == Question::New && password == newPassword &&
                        cost.memoryKiB == newCost.memoryKiB && cost.passes == newCost.passes;
  return prepared ? digest : DigestPassword(newPassword, newCost);
}

bool PreparedDigest::Matches(const std::string& checkedPassword, const std::string& storedDigest) const {
  // The stored digest is compared too, so an answer made before the password was changed is not
  // reused.
  const bool prepared = worked && question == Question::Check && password == checkedPassword && digest == storedDigest;
  return prepared ? matches : PasswordMatches(checkedPassword, storedDigest);
}

}  // namespace vornic
