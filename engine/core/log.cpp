#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

namespace engine {
namespace {
std::atomic<int> g_stderrLevel{0};
std::mutex g_writeMutex;
// Static initialisation runs on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

Event<LogLevel, const std::string&>& Log::OnMessage() {
  static Event<LogLevel, const std::string&> event;
  return event;
}

void Log::SetStderrLevel(LogLevel level) { g_stderrLevel = static_cast<int>(level); }

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  std::string line(message);
  if (static_cast<int>(level) >= g_stderrLevel.load()) {
    std::lock_guard lock(g_writeMutex);
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
  }
  // Listeners are game code and run on the main thread; worker threads only write stderr.
  if (std::this_thread::get_id() == g_mainThread) OnMessage().Raise(level, line);
}

}  // namespace engine
