#pragma once
// An event whose current subscribers can be taken as a list, for windows that hand
// their own subscribers to a view's buttons when they open: whoever subscribes later
// is reached from the next opening on, and whoever unsubscribes is not called again.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace ui {

class SnapshotEvent {
 public:
  using Handler = std::function<void()>;

  [[nodiscard]] engine::Subscription Subscribe(Handler handler) {
    const std::uint64_t id = ++_core->nextId;
    _core->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return engine::Subscription(_core, id);
  }
  void Raise() const {
    for (const auto& handler : Handlers()) (*handler)();
  }
  // The subscribers of this moment, in subscription order.
  std::vector<std::shared_ptr<Handler>> Handlers() const {
    std::vector<std::shared_ptr<Handler>> out;
    out.reserve(_core->handlers.size());
    for (const auto& entry : _core->handlers) out.push_back(entry.handler);
    return out;
  }
  std::size_t SubscriberCount() const { return _core->handlers.size(); }
  void Clear() { _core->handlers.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct Core : engine::detail::EventCore {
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
  std::shared_ptr<Core> _core = std::make_shared<Core>();
};

}  // namespace ui
