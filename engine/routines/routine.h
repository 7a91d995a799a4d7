#pragma once
// Frame-resumed routines as C++20 coroutines.
//
//   engine::Routine Blink(View& v) {
//     co_await engine::WaitForSeconds{0.5f};
//     v.Hide();
//     co_await engine::NextFrame{};
//     co_await OtherRoutine();          // nested: runs now, resumes us when it ends
//   }
//
// A routine runs on a RoutineRunner; its first step runs inside Start(). Waits are
// checked once per frame, after the frame update.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/frame_clock.h"

namespace engine {

struct NextFrame {};
// Scaled time (time scale applies); always lasts at least until the next frame.
struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
// Checked at once and then once per frame; no frame passes when it does not hold.
//
// g++ 12 destroys a lambda's closure twice when the lambda is written inside a
// co_await expression and captures something with a destructor (a shared_ptr, a
// string, a std::function): a double free. So, in any co_await expression, lambdas
// capture only references, pointers, `this` and plain values; keep owning things in
// the routine's locals and capture those by reference. These waits check it, and are
// themselves trivially destructible (the predicate lives on the heap and the awaiting
// routine takes ownership); always co_await them at once.
class WaitWhile {
 public:
  template <typename F>
  WaitWhile(F predicate) : predicate_(new std::function<bool()>(std::move(predicate))) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture only references, pointers or plain values here (see the note above)");
  }
  std::function<bool()>* Take() const { return predicate_; }

 private:
  std::function<bool()>* predicate_;
};
class WaitUntil {
 public:
  template <typename F>
  WaitUntil(F predicate) : predicate_(new std::function<bool()>(std::move(predicate))) {
    static_assert(std::is_trivially_destructible_v<F>,
                  "capture only references, pointers or plain values here (see the note above)");
  }
  std::function<bool()>* Take() const { return predicate_; }

 private:
  std::function<bool()>* predicate_;
};

namespace detail {
struct RoutineRoot;
struct WaitState {
  enum class Kind { None, Frame, Seconds, Realtime, While };
  Kind kind = Kind::None;
  std::uint64_t frame = 0;
  double until = 0.0;
  std::function<bool()> keepWaiting;
};
struct RoutineRoot {
  const FrameClock* clock = nullptr;
  std::coroutine_handle<> leaf;
  WaitState wait;
  bool finished = false;
  std::exception_ptr error;
};
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    detail::RoutineRoot* root;
    detail::WaitState wait;
    bool await_ready() {
      if (wait.kind != detail::WaitState::Kind::While || wait.keepWaiting()) return false;
      wait.keepWaiting = nullptr;  // see WaitWhile: leave nothing for a second destruction
      return true;
    }
    void await_suspend(std::coroutine_handle<> h) {
      root->leaf = h;
      root->wait = std::move(wait);
    }
    void await_resume() noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
    ChildAwaiter(Handle c) : child(c) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
  };

  struct promise_type {
    detail::RoutineRoot* root = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(WaitWhile w);
    WaitAwaiter await_transform(WaitUntil w);
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

class RoutineRunner;

// Weak reference to a routine started on a runner.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return !state_.expired(); }
  bool operator==(const RoutineHandle& o) const { return state_.lock() == o.state_.lock(); }

 private:
  friend class RoutineRunner;
  struct State;
  explicit RoutineHandle(std::weak_ptr<State> s) : state_(std::move(s)) {}
  std::weak_ptr<State> state_;
};

// Runs routines, resumes them once per frame through Tick. Stopping a routine that is
// executing right now (it stops itself, or stops all of its runner) takes effect
// when it next suspends.
class RoutineRunner {
 public:
  explicit RoutineRunner(const FrameClock& clock) : clock_(&clock) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  RoutineHandle Start(Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll();
  // Resumes every routine whose wait has ended in this frame.
  void Tick();
  std::size_t Count() const;

  // Name used when a routine ends in an exception (the line is logged).
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  struct Entry;
  void Resume(Entry& e);
  void Collect();
  const FrameClock* clock_;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::string name_ = "RoutineRunner";
  int ticking_ = 0;
};

// Convenience: a routine that waits then calls back.
Routine DelayedCall(float seconds, std::function<void()> callback);

}  // namespace engine
