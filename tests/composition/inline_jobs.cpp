// The whole-game tests run the platform's short jobs on the caller's thread, as a scripted
// run of the game does: a file read or an unpacked pack lands at the next frame on any
// machine, so a test sees the frames that a replay of its touches shows.

#include "engine/app/worker_threads.h"

namespace {

[[maybe_unused]] const bool kInlineJobs = [] {
  engine::WorkerThreads::RunJobsInline(true);
  return true;
}();

}  // namespace
