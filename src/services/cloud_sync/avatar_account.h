#pragma once
// The cloud save's sign-in as the player's avatar sees it: the sign-ins the player asked
// for, the sign-outs, and the account's picture received in this run.

#include <string>

#include "engine/core/event.h"
#include "meta/profile/avatar.h"
#include "services/cloud_sync/login.h"

namespace services {

class AvatarAccount : public meta::IAvatarAccount, public engine::IDisposable {
 public:
  AvatarAccount(ICommonAccountLoginController& login, IAccountController& account) : _login(login) {
    _subscriptions += login.OnManuallyGetId.Subscribe([this] { OnManualSignIn.Raise(); });
    _subscriptions += login.OnDisconnected.Subscribe([this] { OnSignOut.Raise(); });
    _subscriptions += account.OnAvatarReceived.Subscribe([this](const std::string& picture) { _picture = picture; });
  }
  bool IsLoggedIn() const override { return _login.IsLoggedIn(); }
  bool IsFirstLogin() const override { return _login.IsFirstLogin(); }
  const std::string& Picture() const override { return _picture; }
  void Dispose() override {
    _subscriptions.Clear();
    OnManualSignIn.Clear();
    OnSignOut.Clear();
  }

 private:
  ICommonAccountLoginController& _login;
  std::string _picture;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace services
