#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vornic {

enum class LogLevel { Info, Warning, Error };

/// The game's log. Lines go to standard error unless a test listens to them.
class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Write(LogLevel level, std::string_view line);

  /// Sends every line to the listener instead, or to standard error again when it is empty. Returns the one before.
  static Listener Redirect(Listener listener);

  /// Logs the exception that is being handled as "Unhandled exception: " and its message.
  static void CurrentException();
};

/// Runs the work; an exception that escapes it is logged and the game goes on.
template <class Work>
void RunGuarded(Work&& work) {
  try {
    work();
  } catch (...) {
    Log::CurrentException();
  }
}

}  // namespace vornic
