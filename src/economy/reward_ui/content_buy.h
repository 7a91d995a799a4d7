#pragma once
// What the reward screens need of the decor and pet features: giving a content item
// with its buy flow, and playing a content preview. The decor and pet features
// implement these; until they exist nothing is bound and the reward screens treat a
// content item as given at once.

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace economy {

class IContentBuyController {
 public:
  virtual ~IContentBuyController() = default;
  // Gives the content of that id and calls `onComplete` when its flow has ended. An id
  // the feature does not know returns without calling it.
  virtual void Buy(const std::string& id, std::function<void()> onComplete) = 0;
};

class IDecorBuyController : public virtual IContentBuyController {};
class IPetBuyController : public virtual IContentBuyController {};

class IContentPreviewNotifier {
 public:
  virtual ~IContentPreviewNotifier() = default;
  // (content id, reason, source id, callback): the subscriber that knows the id plays
  // its preview and then calls the callback; empty texts stand for none.
  engine::Event<const std::string&, const std::string&, const std::string&, const std::function<void()>&>
      OnContentPreview;
};

}  // namespace economy
