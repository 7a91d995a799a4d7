#pragma once
// Drains a main-thread queue as the frame loop does until a condition holds; real I/O
// on worker threads is waited for, with a generous cap so a broken back end cannot hang
// the test run.

#include <chrono>
#include <thread>

#include "engine/app/main_thread_queue.h"

namespace fakes {

template <typename F>
void DrainUntil(engine::MainThreadQueue& queue, F done) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    queue.Drain();
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace fakes
