#include "engine/app/input.h"

#include <algorithm>

#include "engine/app/application.h"

namespace engine {

Input::Input(Application& application) : _application(application) {
  _subscription = application.OnPlatformEvent.Subscribe([this](const PlatformEvent& e) { ProcessEvent(e); });
}

std::uint64_t Input::CurrentFrame() const { return _application.FrameCount(); }

void Input::ProcessEvent(const PlatformEvent& event) {
  using T = PlatformEvent::Type;
  switch (event.type) {
    case T::PointerDown:
      _position = {event.x, event.y};
      _pressed = true;
      _downFrame = EventFrame();
      break;
    case T::PointerUp:
      _position = {event.x, event.y};
      _pressed = false;
      _upFrame = EventFrame();
      break;
    case T::PointerMove: _position = {event.x, event.y}; break;
    case T::KeyDown:
      if (_keysFrame != EventFrame()) {
        _keysDown.clear();
        _keysFrame = EventFrame();
      }
      _keysDown.push_back(event.key);
      break;
    // A press that loses the window ends, as the platform sends no up for it.
    case T::FocusLost:
    case T::Pause:
      if (_pressed) {
        _pressed = false;
        _upFrame = EventFrame();
      }
      break;
    default: break;
  }
}

bool Input::GetPointerDown() const { return _downFrame == CurrentFrame(); }

bool Input::GetPointer() const { return _pressed || GetPointerDown(); }

bool Input::GetPointerUp() const { return _upFrame == CurrentFrame(); }

bool Input::GetKeyDown(int key) const {
  return _keysFrame == CurrentFrame() && std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

}  // namespace engine
