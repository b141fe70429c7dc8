#pragma once

#include <string>
#include <string_view>

#include "platform/core/random.h"

namespace vornic {

/// How many seeded variants of each input a test tries: the number in $VORNIC_MUTATIONS, else `usual`.
int MutationCount(int usual);

/// Seeded damage to a file or an answer. The same seed damages the same input in the same way.
class Mutator {
 public:
  explicit Mutator(int seed) : random(seed) {}

  /// One to three of: a flipped bit, a cut, inserted bytes, a repeated span.
  std::string Bytes(std::string bytes);
  /// One change in the parsed text: a value of another type or of absurd size, a member or element deleted, or one
  /// written twice (which repeats its id). A text that does not parse gets `Bytes`.
  std::string Json(const std::string& text);
  /// One change in the parsed text: an attribute deleted, emptied or given an absurd value, an element deleted or
  /// repeated (with its ids). A text that does not parse gets `Bytes`.
  std::string Xml(const std::string& text);
  /// `Bytes` or the change that knows the file's kind, by its name.
  std::string Any(const std::string& text, std::string_view fileName);

  /// In [min, max).
  int Next(int min, int max) { return random.Next(min, max); }

 private:
  SeededRandom random;
};

/// Ends the process with a message that names the case when the case still runs after `seconds`, so that a hang
/// fails its test. A sanitizer's report ends with the case's name too.
class CaseDeadline {
 public:
  CaseDeadline(std::string_view name, unsigned seconds = 30);
  CaseDeadline(const CaseDeadline&) = delete;
  ~CaseDeadline();
};

}  // namespace vornic
