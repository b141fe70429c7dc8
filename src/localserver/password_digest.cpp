#include "localserver/password_digest.h"

#include <sodium.h>

#include <stdexcept>

namespace vornic {

std::string DigestPassword(const std::string& password, PasswordCost cost) {
  char digest[crypto_pwhash_argon2id_STRBYTES];
  const size_t memory = static_cast<size_t>(cost.memoryKiB) * 1024;
  if (sodium_init() < 0 ||
      crypto_pwhash_argon2id_str(digest, password.data(), password.size(), cost.passes, memory) != 0) {
    throw std::runtime_error("A password cannot be digested at the configured cost");
  }
  return digest;
}

bool PasswordMatches(const std::string& password, const std::string& digest) {
  return sodium_init() >= 0 && crypto_pwhash_argon2id_str_verify(digest.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vornic
