#pragma once
// Whether an object still lives, for callbacks that may outlive it: the object owns a
// LifetimeToken, a callback captures its Watch() handle and returns at once when the
// owner is gone (or ended the token early, as a view does when it is dismissed).
//
//   _loader.Load(name, [this, alive = _lifetime.Watch()](Data data) {
//     if (!alive) return;
//     Use(std::move(data));
//   });

#include <memory>

namespace engine {

class LifetimeToken {
 public:
  class Handle {
   public:
    Handle() = default;
    bool Alive() const { return !_state.expired(); }
    explicit operator bool() const { return Alive(); }

   private:
    friend class LifetimeToken;
    explicit Handle(const std::shared_ptr<char>& state) : _state(state) {}
    std::weak_ptr<char> _state;
  };

  LifetimeToken() : _state(std::make_shared<char>(0)) {}
  // A token whose life begins at the first Renew(): handles watched before report gone.
  struct NotStarted {};
  explicit LifetimeToken(NotStarted) {}
  // A copy is another owner with a life of its own.
  LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
  LifetimeToken& operator=(const LifetimeToken&) { return *this; }
  ~LifetimeToken() = default;

  // A handle that reports whether this token is still alive.
  Handle Watch() const { return Handle(_state); }
  // Every handle given out so far reports the owner gone.
  void End() { _state.reset(); }
  // Ends the handles given out so far and starts a new life for the ones to come.
  void Renew() { _state = std::make_shared<char>(0); }
  bool Ended() const { return !_state; }

 private:
  std::shared_ptr<char> _state;
};

}  // namespace engine
