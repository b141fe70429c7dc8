/*
 * Draws 16 random bytes from libsodium, marks them as a version 4 UUID and writes them as dashed
 * hex.
 */
#include "platform/core/guid.h"

#include <sodium.h>

#include <stdexcept>

namespace vornic {

std::string NewGuid() {
  if (sodium_init() < 0) throw std::runtime_error("The system offers no secure random numbers");
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // The version and variant bits of a random UUID.
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;

  char hex[2 * sizeof bytes + 1];
  std::string text = sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  // Each place counts the dashes before it, so the order must ascend: 13 is 8 + 1 + 4.
  for (const int place : {8, 13, 18, 23}) text.insert(place, "-");
  return text;
}

}  // namespace vornic
