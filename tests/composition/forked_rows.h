#pragma once

// Forked test processes that can neither hang their parent nor run on as a copy of it.
// A forked child shares the parent's test framework, its static state and its view of
// which rows still run: were it to return or throw into that stack, it would go on with
// the parent's test body as a second copy. So a child ends where its function ends,
// however it ends, and the parent's wait for its rows ends when no child is left to wait
// for, whatever it still lists.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace composition::testing {

// The exit status of a child whose function returned or threw instead of ending itself.
inline constexpr int kChildFailed = 3;

// Runs `child` in a forked process. A child is expected to end itself (_exit); if it
// returns or throws instead, it exits with kChildFailed, its message on stderr and, where
// `report` is given, handed to `report` first (in the child), so the parent can read why.
inline pid_t SpawnChild(const std::function<void()>& child,
                        const std::function<void(const std::string&)>& report = {}) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  std::string message;
  try {
    child();
    message = "the child's function returned without ending its process";
  } catch (const std::exception& e) {
    message = std::string("the child threw: ") + e.what();
  } catch (...) {
    message = "the child threw something that is not an exception";
  }
  std::fprintf(stderr, "forked child %d: %s\n", static_cast<int>(::getpid()), message.c_str());
  if (report) {
    try {
      report(message);
    } catch (...) {
      // Nothing more can be said; the status still tells the parent.
    }
  }
  std::fflush(nullptr);
  ::_exit(kChildFailed);
}

inline int WaitForChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

// "exited 0", "exited 3", "killed by signal 9": a wait status for a message.
inline std::string StatusText(int status) {
  if (WIFEXITED(status)) return "exited " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Rows run in forked processes, at most `jobs` at once. Each row's end is handed to
// `done` with its key and wait status; a row whose process the wait can no longer find
// (none of ours is left) is handed over with no status, so every wait ends.
template <typename Key>
class ForkedRows {
 public:
  using Done = std::function<void(const Key& key, std::optional<int> status)>;

  ForkedRows(int jobs, Done done) : _jobs(jobs > 0 ? jobs : 1), _done(std::move(done)) {}

  // Starts `row` once fewer than `jobs` rows run; `report` as for SpawnChild.
  pid_t Start(const Key& key, const std::function<void()>& row,
              const std::function<void(const std::string&)>& report = {}) {
    while (static_cast<int>(_running.size()) >= _jobs) ReapOne();
    const pid_t pid = SpawnChild(row, report);
    if (pid < 0) {
      _done(key, std::nullopt);
      return pid;
    }
    _running[pid] = key;
    return pid;
  }

  void WaitAll() {
    while (!_running.empty()) ReapOne();
  }

  bool Empty() const { return _running.empty(); }

 private:
  void ReapOne() {
    int status = 0;
    pid_t pid;
    while ((pid = ::waitpid(-1, &status, 0)) < 0 && errno == EINTR) {
    }
    if (pid < 0) {
      // No child left: the rows still listed can never be reaped.
      auto lost = std::move(_running);
      _running.clear();
      for (const auto& [_, key] : lost) _done(key, std::nullopt);
      return;
    }
    const auto it = _running.find(pid);
    if (it == _running.end()) return;  // a child of someone else's spawning
    const Key key = it->second;
    _running.erase(it);
    _done(key, status);
  }

  int _jobs;
  Done _done;
  std::map<pid_t, Key> _running;
};

}  // namespace composition::testing
