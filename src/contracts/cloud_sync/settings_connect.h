#pragma once
// The settings window's account button, as the cloud save answers it.

#include <functional>

namespace contracts {

class ISettingsConnectController {
 public:
  virtual ~ISettingsConnectController() = default;
  // Signs in (the login then goes on by itself; `onChangedSign` is not called) or signs
  // out and calls `onChangedSign`.
  virtual void OnSignIn(std::function<void()> onChangedSign) = 0;
  // True while the button offers signing in.
  virtual bool GetSignInState() const = 0;
};

}  // namespace contracts
