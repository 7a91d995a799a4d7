#pragma once
// The cloud save's sign-in as the player's avatar sees it: the sign-ins the player asked
// for and the sign-outs; and the account's picture received in this run.

#include <string>

#include "engine/core/event.h"
#include "meta/profile/avatar.h"
#include "services/cloud_sync/login.h"

namespace services {

class AvatarAccount : public meta::IAvatarAccount, public engine::IDisposable {
 public:
  explicit AvatarAccount(ICommonAccountLoginController& login) : _login(login) {
    _subscriptions += login.OnManuallyGetId.Subscribe([this] { OnManualSignIn.Raise(); });
    _subscriptions += login.OnDisconnected.Subscribe([this] { OnSignOut.Raise(); });
  }
  bool IsLoggedIn() const override { return _login.IsLoggedIn(); }
  bool IsFirstLogin() const override { return _login.IsFirstLogin(); }
  void Dispose() override {
    _subscriptions.Clear();
    OnManualSignIn.Clear();
    OnSignOut.Clear();
  }

 private:
  ICommonAccountLoginController& _login;
  engine::SubscriptionBag _subscriptions;
};

// The platform hands the account's picture over as a sprite already covering the whole
// picture, pivot at its lower-left corner; the last one received stands.
class AvatarReceivedHandler : public meta::IAvatarReceivedHandler, public engine::IDisposable {
 public:
  explicit AvatarReceivedHandler(IAccountController& account)
      : _received(account.OnAvatarReceived.Subscribe([this](const std::string& picture) { _avatar = picture; })) {}
  const std::string& Avatar() const override { return _avatar; }
  void Dispose() override { _received = {}; }

 private:
  std::string _avatar;
  engine::Subscription _received;
};

}  // namespace services
