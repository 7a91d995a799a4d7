#pragma once
// The full-screen background behind the account and sync windows.

namespace contracts {

class ISyncAccountBackgroundController {
 public:
  virtual ~ISyncAccountBackgroundController() = default;
  // While shown, every panel is hidden.
  virtual void Show(bool value) = 0;
};

}  // namespace contracts
