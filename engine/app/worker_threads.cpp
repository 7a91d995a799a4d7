/*
 * Runs each job on its own thread, or directly in Start when the process-wide inline switch is
 * set, and keeps every thread listed until it is joined.
 */
#include "engine/app/worker_threads.h"

#include <atomic>
#include <thread>
#include <utility>

namespace engine {

namespace {
std::atomic<bool> runJobsInline{false};
}  // namespace

void WorkerThreads::RunJobsInline(bool runInline) { runJobsInline.store(runInline, std::memory_order_relaxed); }

struct WorkerThreads::Worker {
  std::thread thread;
  std::atomic<bool> finished{false};
};

void WorkerThreads::Start(std::function<void()> job) {
  if (runJobsInline.load(std::memory_order_relaxed)) {
    job();
    return;
  }
  JoinFinished();
  auto worker = std::make_shared<Worker>();
  // The thread writes through a raw pointer into its Worker, which stays alive because it leaves
  // the list only to be joined.
  worker->thread = std::thread([job = std::move(job), finished = &worker->finished] {
    job();
    finished->store(true, std::memory_order_release);
  });
  std::lock_guard lock(_mutex);
  _workers.push_back(std::move(worker));
}

void WorkerThreads::JoinFinished() {
  std::lock_guard lock(_mutex);
  for (auto it = _workers.begin(); it != _workers.end();) {
    if ((*it)->finished.load(std::memory_order_acquire)) {
      // The flag is the thread's last act, so this join hardly waits.
      if ((*it)->thread.joinable()) (*it)->thread.join();
      it = _workers.erase(it);
    } else {
      ++it;
    }
  }
}

void WorkerThreads::JoinAll() {
  std::vector<std::shared_ptr<Worker>> workers;
  {
    std::lock_guard lock(_mutex);
    // Joining happens outside the lock, so a job that calls Start meanwhile cannot deadlock.
    workers.swap(_workers);
  }
  for (auto& worker : workers)
    if (worker->thread.joinable()) worker->thread.join();
}

}  // namespace engine
