#pragma once

#include <functional>

namespace vornic {

/// Runs a check of the content in a child process, whose memory is given back whole when it ends, while this process
/// goes on with what it keeps of the content.
class ApartCheck {
 public:
  /// Starts the check, unless no child process can be started: then `Started` is false and nothing ran.
  explicit ApartCheck(const std::function<void()>& check);
  ApartCheck(const ApartCheck&) = delete;
  ApartCheck& operator=(const ApartCheck&) = delete;
  ~ApartCheck();

  bool Started() const { return child > 0; }
  /// Waits for the check to end, and throws what it threw: a `ContentError` as one, anything else as a runtime error.
  void Wait();

 private:
  int child = -1;
  int verdict = -1;
};

}  // namespace vornic
