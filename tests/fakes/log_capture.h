#pragma once
// The lines the game logs while it lives: the error lines (a refusal of running logic is
// an error line that names the class, and the state stays as it was), or every line of a
// level or above.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fakes {

class ErrorLog {
 public:
  ErrorLog()
      : _subscription(engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
          if (level >= engine::LogLevel::Error) lines.push_back(line);
        })) {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  ~ErrorLog() { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  // Whether exactly one error line was logged and it contains every part.
  bool OneLineWith(std::initializer_list<std::string> parts) const {
    if (lines.size() != 1) return false;
    for (const auto& part : parts)
      if (lines[0].find(part) == std::string::npos) return false;
    return true;
  }
  std::string All() const {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
  }

  std::vector<std::string> lines;

 private:
  engine::Subscription _subscription;
};

class LogCapture {
 public:
  explicit LogCapture(engine::LogLevel level = engine::LogLevel::Warning)
      : _subscription(engine::Log::OnMessage().Subscribe([this, level](engine::LogLevel l, const std::string& line) {
          if (l >= level) lines.push_back(line);
        })) {}
  bool Contains(const std::string& part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Subscription _subscription;
};

}  // namespace fakes
