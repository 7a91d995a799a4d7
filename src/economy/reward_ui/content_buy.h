#pragma once
// What the reward screens need of the decor and pet features: giving a content item
// with its buy flow, and playing a content preview. The collectibles feature
// (meta/collectibles) implements these; a scene without it binds nothing and the
// reward screens treat a content item as given at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace economy {

class IContentBuyController {
 public:
  virtual ~IContentBuyController() = default;
  // Gives the content of that id and calls `onComplete` (which may be empty) once its
  // flow has ended; an empty or unknown id completes at once without effect. The
  // ownership is recorded before Buy returns, so a caller's change scope around the
  // call holds it.
  virtual void Buy(const std::string& id, std::function<void()> onComplete) = 0;
  // Gives the items one after another, each started by the end of the one before, and
  // calls `onComplete` once after the last.
  virtual void Buy(const std::vector<std::string>& ids, std::function<void()> onComplete) {
    auto rest = std::make_shared<std::vector<std::string>>(ids.rbegin(), ids.rend());
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, rest, done, weakNext = std::weak_ptr<std::function<void()>>(next)] {
      if (rest->empty()) {
        if (*done) (*done)();
        return;
      }
      const std::string id = rest->back();
      rest->pop_back();
      auto step = weakNext.lock();
      Buy(id, [step] {
        if (step) (*step)();
      });
    };
    // The chain keeps itself alive through the step completions it hands out.
    auto start = next;
    (*start)();
  }
};

class IDecorBuyController : public virtual IContentBuyController {
 public:
  // (reason, offer id): a decor item was given, or its preview was asked for.
  engine::Event<const std::string&, const std::string&> OnDecorBuyTrack;
  engine::Event<const std::string&, const std::string&> OnDecorPreviewTrack;
};

class IPetBuyController : public virtual IContentBuyController {
 public:
  engine::Event<const std::string&, const std::string&> OnPetPreviewTrack;
};

class IContentPreviewNotifier {
 public:
  virtual ~IContentPreviewNotifier() = default;
  // (content id, reason, source id, callback): the subscriber that knows the id plays
  // its preview and then calls the callback; empty texts stand for none.
  engine::Event<const std::string&, const std::string&, const std::string&, const std::function<void()>&>
      OnContentPreview;
};

}  // namespace economy
