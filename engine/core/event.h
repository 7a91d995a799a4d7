#pragma once
// Multicast events in the spirit of C# delegates: a raise calls the handlers subscribed
// when it began, so handlers may subscribe or unsubscribe (themselves or others) while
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
    core_->handlers.push_back({id, 0, std::make_unique<Handler>(std::move(handler))});
    ++core_->live;
    return Subscription(core_, id);
  }

  // Calls every handler subscribed at the moment of raising, in subscription order.
  // A handler removed during the raise is still called in this raise, as a multicast
  // delegate invocation list would.
  void Raise(Args... args) const {
    if (core_->live == 0) return;
    // The list is walked in place, not copied: while a raise runs, a removal only stamps
    // its entry and the outermost raise sweeps the stamped ones at its end. Handlers
    // added meanwhile lie past `count`. The core outlives an event destroyed by a handler.
    const std::shared_ptr<Core> core = core_;
    Core& c = *core;
    const std::size_t count = c.handlers.size();
    const std::uint64_t start = c.clock;
    ++c.raising;
    const RaiseScope scope{c};
    for (std::size_t i = 0; i < count; ++i) {
      const Entry& e = c.handlers[i];
      if (e.removed == 0 || e.removed > start) (*e.handler)(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }
  // Raises to the handlers subscribed now and drops them: an event that serves one
  // occasion per subscription. A handler subscribed during the raise stays for the next.
  void RaiseOnce(Args... args) {
    if (core_->live == 0) return;
    if (core_->raising == 0) {
      auto taken = std::move(core_->handlers);
      core_->handlers.clear();
      core_->live = 0;
      for (auto& entry : taken) (*entry.handler)(args...);
      return;
    }
    // Inside a raise of this event the entries stay where they are until its end.
    const std::shared_ptr<Core> core = core_;
    std::vector<Handler*> taken;
    for (Entry& e : core->handlers)
      if (e.removed == 0) {
        taken.push_back(e.handler.get());
        core->Stamp(e);
      }
    for (Handler* h : taken) (*h)(args...);
  }

  // Drops every subscriber (the usual Dispose of a component that owns events).
  void Clear() { core_->RemoveAll(); }
  bool HasSubscribers() const { return core_->live != 0; }
  std::size_t SubscriberCount() const { return core_->live; }

 private:
  struct Entry {
    std::uint64_t id;
    // 0 while subscribed; else the core's clock when it was removed during a raise.
    std::uint64_t removed;
    std::unique_ptr<Handler> handler;
  };
  struct Core : detail::EventCore {
    std::vector<Entry> handlers;
    std::uint64_t nextId = 0;
    std::uint64_t clock = 0;
    std::size_t live = 0;
    int raising = 0;
    bool stamped = false;

    void Stamp(Entry& e) {
      e.removed = ++clock;
      --live;
      stamped = true;
    }
    void Remove(std::uint64_t id) override {
      for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        if (it->id != id) continue;
        if (it->removed != 0) return;
        if (raising != 0) {
          Stamp(*it);
        } else {
          handlers.erase(it);
          --live;
        }
        return;
      }
    }
    void RemoveAll() {
      if (raising == 0) {
        handlers.clear();
        live = 0;
        return;
      }
      for (Entry& e : handlers)
        if (e.removed == 0) Stamp(e);
    }
    void Sweep() {
      stamped = false;
      std::erase_if(handlers, [](const Entry& e) { return e.removed != 0; });
    }
  };
  // Ends a raise, also when a handler throws.
  struct RaiseScope {
    Core& c;
    ~RaiseScope() {
      if (--c.raising == 0 && c.stamped) c.Sweep();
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
