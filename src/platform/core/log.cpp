/*
 * Passes a line to the redirected listener while there is one, and otherwise to a coloured spdlog
 * logger on standard error, built at its first use.
 */
#include "platform/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <exception>

namespace vornic {
namespace {

Log::Listener redirected;

spdlog::logger& Console() {
  static spdlog::logger console = [] {
    spdlog::logger logger("vornic", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger.set_pattern("%T.%e %^%l%$: %v");
    return logger;
  }();
  return console;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
  if (level == LogLevel::Error) return spdlog::level::err;
  return level == LogLevel::Warning ? spdlog::level::warn : spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (redirected) {
    redirected(level, line);
  } else {
    Console().log(ConsoleLevel(level), spdlog::string_view_t(line.data(), line.size()));
  }
}

// Handing back the former listener lets a caller restore it by redirecting again.
Log::Listener Log::Redirect(Listener listener) { return std::exchange(redirected, std::move(listener)); }

void Log::CurrentException() {
  try {
    // Rethrowing reveals the type of the exception in flight. Call this only while one is being
    // handled, since a bare throw without one ends the program.
    throw;
  } catch (const std::exception& exception) {
    Error("Unhandled exception: {}", exception.what());
  } catch (...) {
    Error("Unhandled exception: of an unknown kind");
  }
}

}  // namespace vornic
