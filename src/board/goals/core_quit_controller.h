#pragma once
// Leaving a level scene for the home scene (least form).

namespace board {

class ICoreQuitController {
 public:
  virtual ~ICoreQuitController() = default;
  // Sets the in-memory quit flag and asks for the home scene; the switch completes
  // later, behind the curtains.
  virtual void Quit() = 0;
};

}  // namespace board
