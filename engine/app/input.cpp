/*
 * Records platform events as held flags and frame stamps, which the queries compare with the
 * application's frame count. StepFrame polls events before it advances that count, so events are
 * stamped one ahead: polled at count 7, they get 8, the count the frame's callbacks see. Stamps
 * expire by themselves as the count moves on, while held flags last until a release, a focus loss
 * or a pause.
 */
#include "engine/app/input.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/ui/key_codes.h"

namespace engine {

// The handler captures this, so the object must stay at its address until the subscription is
// reset.
Input::Input(Application& application) : _application(application) {
  _subscription = application.OnPlatformEvent.Subscribe([this](const PlatformEvent& e) { ProcessEvent(e); });
}

std::uint64_t Input::CurrentFrame() const { return _application.FrameCount(); }

namespace {

// The platform's button numbers (SDL's: 1 left, 2 middle, 3 right; 0 from a back end
// that names none) as the mouse-button index of GetMouseButton.
int MouseButtonIndex(int platformButton) {
  switch (platformButton) {
    case 0:
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    default: return -1;
  }
}

}  // namespace

void Input::ProcessEvent(const PlatformEvent& event) {
  using T = PlatformEvent::Type;
  switch (event.type) {
    case T::PointerDown:
      _position = {event.x, event.y};
      _pressed = true;
      _downFrame = EventFrame();
      // Whatever the button, the primary pointer goes down; a number such as 4 maps to -1 and
      // changes no button entry.
      if (const int b = MouseButtonIndex(event.key); b >= 0) {
        _buttons[b].pressed = true;
        _buttons[b].downFrame = EventFrame();
      }
      break;
    case T::PointerUp:
      _position = {event.x, event.y};
      _pressed = false;
      _upFrame = EventFrame();
      if (const int b = MouseButtonIndex(event.key); b >= 0) _buttons[b].pressed = false;
      break;
    case T::PointerMove: _position = {event.x, event.y}; break;
    case T::TouchDown:
    case T::TouchMove: MoveFinger(event.finger, {event.x, event.y}); break;
    case T::TouchUp: std::erase_if(_fingers, [&](const Finger& f) { return f.id == event.finger; }); break;
    case T::KeyDown:
      // The first key of a new frame drops the previous list; later keys of that frame are
      // appended.
      if (_keysFrame != EventFrame()) {
        _keysDown.clear();
        _keysFrame = EventFrame();
      }
      _keysDown.push_back(event.key);
      break;
    // A press that loses the window ends, as the platform sends no up for it.
    case T::FocusLost:
    case T::Pause:
      // The release is stamped only if a press was held, so losing focus with nothing pressed does
      // not read as a pointer up.
      if (_pressed) {
        _pressed = false;
        _upFrame = EventFrame();
      }
      for (auto& button : _buttons) button.pressed = false;
      _fingers.clear();
      break;
    default: break;
  }
}

void Input::MoveFinger(std::int64_t id, Vec2 position) {
  auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
  if (it == _fingers.end()) {
    // A new finger has not moved yet: its movement starts from where it went down.
    _fingers.push_back({id, position, position, EventFrame(), EventFrame()});
    return;
  }
  // The start position is saved once per frame, at the first move, so several moves add up: x
  // going 10, 14, 19 in one frame gives a delta of 9.
  if (it->movedFrame != EventFrame()) {
    it->framePosition = it->position;
    it->movedFrame = EventFrame();
  }
  it->position = position;
}

// After a reset, only fingers that went down in this frame are listed.
std::vector<Touch> Input::Touches() const {
  std::vector<Touch> touches;
  touches.reserve(_fingers.size());
  for (const Finger& f : _fingers)
    if (!IsReset() || f.downFrame == CurrentFrame())
      touches.push_back({f.id, f.position, f.movedFrame == CurrentFrame() ? f.position - f.framePosition : Vec2{}});
  return touches;
}

bool Input::GetPointerDown() const { return _downFrame == CurrentFrame(); }

// A down and up polled together leave _pressed false; the down stamp still makes the tap read as
// held for that frame, even after a reset.
bool Input::GetPointer() const { return (_pressed && !IsReset()) || GetPointerDown(); }

bool Input::GetPointerUp() const { return _upFrame == CurrentFrame(); }

bool Input::GetMouseButton(int button) const {
  if (button < 0 || button > 2) return false;
  return (_buttons[button].pressed && !IsReset()) || GetMouseButtonDown(button);
}

bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button <= 2 && _buttons[button].downFrame == CurrentFrame();
}

// The stamp is checked because the list keeps an older frame's keys until the next key press.
bool Input::GetKeyDown(int key) const {
  return _keysFrame == CurrentFrame() && std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

}  // namespace engine
