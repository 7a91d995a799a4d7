#pragma once
// What the home scene's play-level window asks of each kind of level scene: the context
// of the level it would play next.

#include <memory>

#include "app/scene_type.h"
#include "board/ports/play_level_context.h"

namespace meta {

using PlayLevelWindowContextPtr = std::shared_ptr<const board::PlayLevelWindowContext>;

class IPlayLevelWindowContextBuilder {
 public:
  virtual ~IPlayLevelWindowContextBuilder() = default;
  virtual app::ESceneType ContextType() const = 0;
  virtual PlayLevelWindowContextPtr CreateWindowContext() = 0;
};

}  // namespace meta
