#pragma once
// Plain log lines to stderr and to a message callback (the debug console and the
// error analytics listen to it).

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
  static void Write(LogLevel level, std::string_view message);

  // Raised for every line, whatever the stderr level.
  static Event<LogLevel, const std::string&>& OnMessage();
  // Lines below this level are not written to stderr (tests keep stderr quiet).
  static void SetStderrLevel(LogLevel level);
  static const char* LevelName(LogLevel level);
};

}  // namespace engine
