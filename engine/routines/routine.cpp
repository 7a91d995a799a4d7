/*
 * Runs coroutines a step at a time from a per-frame tick. Start takes the frame out of a Routine,
 * ties it to an entry and runs it to its first wait. A wait stores the suspended frame and its
 * condition in the entry's root state, where Tick tests the condition and resumes that frame. A
 * nested routine shares its parent's root, so the innermost frame is resumed directly and passes
 * control back up as it ends. Entries leave the list only in Collect, outside any tick.
 */
#include "engine/routines/routine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Control passes to the returned handle: a nested routine continues its parent without the runner,
// while a root marks itself finished and falls back to the caller of resume().
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  if (p.root) p.root->finished = true;
  return std::noop_coroutine();
}

// The child needs the root before it starts, because its own waits read root->clock and write
// root->leaf. Returning the child runs it at once.
std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.root = parent.promise().root;
  cp.continuation = parent;
  return child;
}

// Rethrows in the parent whatever ended the child; child is null when an empty Routine was
// awaited.
void Routine::ChildAwaiter::await_resume() {
  if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
}

namespace {
// Every wait remembers the frame it began in: none ends within that frame.
detail::WaitState MakeWait(detail::WaitState::Kind kind, const FrameClock& clock, double until = 0.0,
                           std::function<bool()> keepWaiting = {}) {
  detail::WaitState w;
  w.kind = kind;
  w.frame = clock.frame;
  w.until = until;
  w.keepWaiting = std::move(keepWaiting);
  return w;
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {root, MakeWait(detail::WaitState::Kind::Frame, *root->clock)};
}

// Started at time 2.0, a wait of 0.5 s gets an until of 2.5.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds s) {
  return {root, MakeWait(detail::WaitState::Kind::Seconds, *root->clock, root->clock->time + s.seconds)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
  return {root, MakeWait(detail::WaitState::Kind::Realtime, *root->clock, root->clock->unscaledTime + s.seconds)};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile s) {
  std::unique_ptr<std::function<bool()>> owned(s.Take());
  return {root, MakeWait(detail::WaitState::Kind::While, *root->clock, 0.0, std::move(*owned))};
}

// Stored as the negated test under Kind::While, so Tick needs no separate case.
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil s) {
  std::unique_ptr<std::function<bool()>> owned(s.Take());
  return {root, MakeWait(detail::WaitState::Kind::While, *root->clock, 0.0, [p = std::move(*owned)] { return !p(); })};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) { return ChildAwaiter(child.Release()); }

struct RoutineHandle::State {
  bool done = false;
};

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

struct RoutineRunner::Entry {
  Routine::Handle root;
  detail::RoutineRoot state;
  std::shared_ptr<RoutineHandle::State> handleState = std::make_shared<RoutineHandle::State>();
  bool running = false;
  bool stopped = false;
  // Destroying the root frame frees nested ones too: a suspended parent holds its child in a
  // ChildAwaiter, whose destructor destroys it.
  ~Entry() {
    handleState->done = true;
    if (root) root.destroy();
  }
};

RoutineRunner::~RoutineRunner() {
  // Entries destroy their frames; a routine cannot be executing here because scene
  // objects (and their runners) are destroyed between frames.
  entries_.clear();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
  if (!routine.Valid()) return {};
  auto entry = std::make_shared<Entry>();
  entry->root = routine.Release();
  entry->state.clock = clock_;
  entry->root.promise().root = &entry->state;
  entry->state.leaf = entry->root;
  // Listed before the first step runs, so that step can already be stopped through StopAll.
  entries_.push_back(entry);
  RoutineHandle handle(entry->handleState);
  Resume(*entry);
  if (ticking_ == 0) Collect();
  return handle;
}

void RoutineRunner::Resume(Entry& e) {
  e.running = true;
  // Cleared before resuming, since the next wait fills it while the leaf runs.
  e.state.wait = {};
  auto leaf = e.state.leaf;
  leaf.resume();
  e.running = false;
  if (e.state.finished) {
    e.handleState->done = true;
    if (auto err = e.root.promise().exception) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        Log::Exception(name_ + ": routine ended with an exception: " + ex.what());
      } catch (...) {
        Log::Exception(name_ + ": routine ended with an unknown exception");
      }
    }
  }
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
  auto target = handle.state_.lock();
  if (!target) return;
  for (auto& e : entries_) {
    if (e->handleState == target) {
      e->stopped = true;
      e->handleState->done = true;
    }
  }
  if (ticking_ == 0) Collect();
}

void RoutineRunner::StopAll() {
  for (auto& e : entries_) {
    e->stopped = true;
    e->handleState->done = true;
  }
  if (ticking_ == 0) Collect();
}

// A running entry is kept even when stopped, as its frame is still executing; a later Collect
// takes it.
void RoutineRunner::Collect() {
  entries_.erase(
      std::remove_if(entries_.begin(), entries_.end(),
                     [](const std::shared_ptr<Entry>& e) { return !e->running && (e->stopped || e->state.finished); }),
      entries_.end());
}

void RoutineRunner::Tick() {
  ++ticking_;
  // Routines started during this tick lie past count and are first checked in the next one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    auto entry = entries_[i];  // keeps the entry alive while it runs
    if (entry->stopped || entry->state.finished || entry->running) continue;
    auto& w = entry->state.wait;
    bool ready = false;
    switch (w.kind) {
      case detail::WaitState::Kind::None: ready = true; break;
      case detail::WaitState::Kind::Frame: ready = clock_->frame > w.frame; break;
      case detail::WaitState::Kind::Seconds:
        // A microsecond of slack: ten frames of 0.01 s are 0.1 s, whatever the rounding.
        ready = clock_->frame > w.frame && clock_->time + 1e-6 >= w.until;
        break;
      case detail::WaitState::Kind::Realtime:
        ready = clock_->frame > w.frame && clock_->unscaledTime + 1e-6 >= w.until;
        break;
      case detail::WaitState::Kind::While: ready = clock_->frame > w.frame && !w.keepWaiting(); break;
    }
    if (ready) Resume(*entry);
  }
  --ticking_;
  if (ticking_ == 0) Collect();
}

std::size_t RoutineRunner::Count() const {
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e->stopped && !e->state.finished) ++n;
  return n;
}

// The callback is kept in the coroutine frame until the call; a delay of 0 still waits for the
// next frame.
Routine DelayedCall(float seconds, std::function<void()> callback) {
  co_await WaitForSeconds{seconds};
  if (callback) callback();
}

}  // namespace engine
