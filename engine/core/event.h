#pragma once
// Multicast events in the spirit of C# delegates: raising walks a snapshot of the
// handlers, so handlers may subscribe or unsubscribe (themselves or others) while
// the event is being raised.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
  virtual ~EventCore() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Token of one subscription. Destroying or resetting it unsubscribes; Detach() lets
// the subscription live as long as the event does.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) { other.id_ = 0; }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      core_ = std::move(other.core_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0) {
      if (auto core = core_.lock()) core->Remove(id_);
      id_ = 0;
    }
    core_.reset();
  }
  void Detach() {
    id_ = 0;
    core_.reset();
  }
  bool Active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::EventCore> core_;
  std::uint64_t id_ = 0;
};

// Several subscriptions ended together, typically in a component's Dispose.
class SubscriptionBag {
 public:
  SubscriptionBag& operator+=(Subscription s) {
    subs_.push_back(std::move(s));
    return *this;
  }
  void Clear() { subs_.clear(); }
  std::size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = ++core_->nextId;
    core_->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(core_, id);
  }

  // Calls every handler subscribed at the moment of raising, in subscription order.
  // A handler removed during the raise is still called in this raise, as a multicast
  // delegate invocation list would.
  void Raise(Args... args) const {
    if (core_->handlers.empty()) return;
    auto snapshot = core_->handlers;
    for (auto& entry : snapshot) (*entry.handler)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }
  // Raises to the handlers subscribed now and drops them: an event that serves one
  // occasion per subscription. A handler subscribed during the raise stays for the next.
  void RaiseOnce(Args... args) {
    if (core_->handlers.empty()) return;
    auto taken = std::move(core_->handlers);
    core_->handlers.clear();
    for (auto& entry : taken) (*entry.handler)(args...);
  }

  // Drops every subscriber (the usual Dispose of a component that owns events).
  void Clear() { core_->handlers.clear(); }
  bool HasSubscribers() const { return !core_->handlers.empty(); }
  std::size_t SubscriberCount() const { return core_->handlers.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct Core : detail::EventCore {
    std::vector<Entry> handlers;
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) override {
      for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (it->id == id) {
          handlers.erase(it);
          return;
        }
      }
    }
  };
  std::shared_ptr<Core> core_;
};

// Components with teardown work implement this; scopes call it in reverse order of creation.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

}  // namespace engine
