#pragma once
// Short jobs of the platform (reading a file, unpacking an archive), each on a thread of
// its own. A job touches nothing of its owner's but what it is handed, and hands its
// result to the main thread through the MainThreadQueue. Threads whose job is done are
// joined at the next start; the rest when the owner goes, which waits for them.
// A scripted run and the whole-game tests run every job on the caller's thread instead:
// what a job posts then lands at the next frame however loaded the machine is, so the
// same input gives the same frames.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  ~WorkerThreads() { JoinAll(); }
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  void Start(std::function<void()> job);
  void JoinAll();

  // For the whole process, from the next Start on.
  static void RunJobsInline(bool runInline);

 private:
  struct Worker;
  void JoinFinished();

  std::mutex _mutex;
  std::vector<std::shared_ptr<Worker>> _workers;
};

}  // namespace engine
