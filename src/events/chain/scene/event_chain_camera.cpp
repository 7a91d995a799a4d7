#include "events/chain/scene/event_chain_camera.h"

#include "engine/render/renderable.h"

namespace events {

engine::Camera* EventChainCamera::Source() { return engine::FindMainCamera(_scene); }

}  // namespace events
