#pragma once
// The avatar in the home scene: the pictures through the atlased sprite loader, the row of
// items the profile window shows (the social account's item first, then the built-in
// pictures), the picks, and the player's picture for whoever shows it. A pick of the
// social item while signed out asks for a sign-in and changes nothing; a sign-out while
// the home scene lives draws a random built-in picture. On a device set to Russian the
// social item stays hidden.
//
// Sections: the sprite provider; the item views and their factories; the item
// controllers and their factory; the controller; the installer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "meta/profile/avatar.h"

namespace contracts {
class IFetchablesAtlasedController;
}
namespace engine {
class IRandomSource;
class TemplateLibrary;
class UiImage;
}  // namespace engine
namespace engine::di {
class Scope;
}

namespace meta {

using economy::AssetReferenceSpriteModel;
// Called with nullptr when there is no picture to give; the loader may answer twice (its
// shared default first), and the last answer stands.
using AvatarSpriteCallback = economy::SpriteModelCallback;

// ---- sprite provider ----

class IAvatarSpriteProvider {
 public:
  virtual ~IAvatarSpriteProvider() = default;
  virtual std::int32_t CountAvatarImages() const = 0;
  virtual void GetSocialIcon(AvatarSpriteCallback onCallback) = 0;
  // Nothing (one nullptr answer) for an id outside the list or an empty reference.
  virtual void GetAvatarById(std::int32_t id, AvatarSpriteCallback onCallback) = 0;
};

class AvatarSpriteProvider : public IAvatarSpriteProvider {
 public:
  AvatarSpriteProvider(AvatarDatabaseAsset database, contracts::IFetchablesAtlasedController& atlased)
      : _database(std::move(database)), _atlased(atlased) {}
  std::int32_t CountAvatarImages() const override { return static_cast<std::int32_t>(_database._avatarImages.size()); }
  void GetSocialIcon(AvatarSpriteCallback onCallback) override;
  void GetAvatarById(std::int32_t id, AvatarSpriteCallback onCallback) override;

 private:
  AvatarDatabaseAsset _database;
  contracts::IFetchablesAtlasedController& _atlased;
};

// ---- item views ----

// One item: children "Image" (_image) and "Selection" (_avatarSelection); the root's
// Button (_avatarButton) raises OnClick.
class AvatarSelectionView : public engine::Component {
 public:
  engine::Event<> OnClick;
  virtual void BindView(std::string_view templateName);
  void SetImage(const std::string& sprite);
  void SetSelected(bool value);
  const std::string& Image() const;
  bool IsSelected() const;

 protected:
  void OnDestroy() override;

 private:
  engine::UiImage* _image = nullptr;
  engine::GameObject* _avatarSelection = nullptr;
  engine::Subscription _click;
};

// The social account's item adds "LoginText" (_loginText), the invitation to sign in.
class SocialAvatarSelectionView : public AvatarSelectionView {
 public:
  void BindView(std::string_view templateName) override;
  void SetLoginIsActive(bool value);
  bool LoginIsActive() const;
  // Hides the item for good on a device set to Russian.
  void ApplySystemLanguage(std::string_view systemLanguage);

 private:
  engine::GameObject* _loginText = nullptr;
};

// New item views from their templates, under the given parent.
class AvatarSelectionViewFactory {
 public:
  static constexpr const char* Template = "meta/ui/avatar_item";
  explicit AvatarSelectionViewFactory(engine::TemplateLibrary& templates) : _templates(templates) {}
  AvatarSelectionView& Create(engine::GameObject& parent);

 private:
  engine::TemplateLibrary& _templates;
};

class SocialAvatarSelectionViewFactory {
 public:
  static constexpr const char* Template = "meta/ui/social_avatar_item";
  SocialAvatarSelectionViewFactory(engine::TemplateLibrary& templates, std::string systemLanguage)
      : _templates(templates), _systemLanguage(std::move(systemLanguage)) {}
  SocialAvatarSelectionView& Create(engine::GameObject& parent);

 private:
  engine::TemplateLibrary& _templates;
  std::string _systemLanguage;
};

// ---- item controllers ----

// Disposing it ends its hold on the view and drops the OnClick subscribers.
class IAvatarSelectionItemController : public engine::IDisposable {
 public:
  engine::Event<IAvatarSelectionItemController&> OnClick;
  // No model leaves the picture as it is.
  virtual void SetImage(const AssetReferenceSpriteModel* sprite) = 0;
  virtual void SetSelected(bool value) = 0;
};

class ISocialAvatarSelectionItemController : public IAvatarSelectionItemController {
 public:
  virtual void SetLoginIsActive(bool value) = 0;
};

// Wraps one view, held weakly: the view belongs to the profile window's viewport.
template <typename Interface, typename View>
class AvatarItemControllerBase : public Interface {
 public:
  explicit AvatarItemControllerBase(View& view) : _view(view.Owner().Weak(&view)) {
    _click = view.OnClick.Subscribe([this] { this->OnClick.Raise(*this); });
  }
  void SetImage(const AssetReferenceSpriteModel* sprite) override {
    if (auto* view = _view.Get(); view && sprite) view->SetImage(sprite->Sprite);
  }
  void SetSelected(bool value) override {
    if (auto* view = _view.Get()) view->SetSelected(value);
  }
  void Dispose() override {
    _click = {};
    this->OnClick.Clear();
  }

 protected:
  engine::WeakRef<View> _view;

 private:
  engine::Subscription _click;
};

class AvatarSelectionItemController
    : public AvatarItemControllerBase<IAvatarSelectionItemController, AvatarSelectionView> {
 public:
  using AvatarItemControllerBase::AvatarItemControllerBase;
};

class SocialAvatarSelectionItemController
    : public AvatarItemControllerBase<ISocialAvatarSelectionItemController, SocialAvatarSelectionView> {
 public:
  using AvatarItemControllerBase::AvatarItemControllerBase;
  void SetLoginIsActive(bool value) override {
    if (auto* view = _view.Get()) view->SetLoginIsActive(value);
  }
};

class IAvatarSelectionItemFactory {
 public:
  virtual ~IAvatarSelectionItemFactory() = default;
  virtual std::unique_ptr<IAvatarSelectionItemController> Create(engine::GameObject& avatarViewport) = 0;
  virtual std::unique_ptr<ISocialAvatarSelectionItemController> CreateSocial(engine::GameObject& avatarViewport) = 0;
};

// An item's view sits under the viewport at local position (1, 1, 1), scale 1, unturned.
class AvatarSelectionItemFactory : public IAvatarSelectionItemFactory {
 public:
  AvatarSelectionItemFactory(AvatarSelectionViewFactory& views, SocialAvatarSelectionViewFactory& socialViews)
      : _views(views), _socialViews(socialViews) {}
  std::unique_ptr<IAvatarSelectionItemController> Create(engine::GameObject& avatarViewport) override;
  std::unique_ptr<ISocialAvatarSelectionItemController> CreateSocial(engine::GameObject& avatarViewport) override;

 private:
  AvatarSelectionViewFactory& _views;
  SocialAvatarSelectionViewFactory& _socialViews;
};

// ---- controller ----

class IAvatarController {
 public:
  virtual ~IAvatarController() = default;
  // The player picked the social item while signed out: a sign-in is wanted.
  engine::Event<> OnSignIn;
  // Builds the row into `avatarViewport` once per scene, then marks the current choice.
  virtual void PopulateAvatars(engine::GameObject& avatarViewport) = 0;
  // The player's picture; nullptr for an index outside the built-in list.
  virtual void GetPlayerAvatarImage(AvatarSpriteCallback onCallback) = 0;
  virtual void GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer, AvatarSpriteCallback onCallback) = 0;
  virtual std::int32_t GetAvatarsCount() const = 0;
  // The saved index, whatever the type.
  virtual std::int32_t GetPlayerIndex() const = 0;
};

class AvatarController : public IAvatarController, public engine::IDisposable {
 public:
  AvatarController(IAvatarStorage& storage, IAvatarAccount& account, IAvatarReceivedHandler& received,
                   IAvatarSpriteProvider& sprites, IAvatarSelectionItemFactory& items, engine::IRandomSource& random);
  void PopulateAvatars(engine::GameObject& avatarViewport) override;
  void GetPlayerAvatarImage(AvatarSpriteCallback onCallback) override;
  void GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer, AvatarSpriteCallback onCallback) override;
  std::int32_t GetAvatarsCount() const override { return _sprites.CountAvatarImages(); }
  std::int32_t GetPlayerIndex() const override { return _storage.AvatarIndex(); }
  void Dispose() override;

 private:
  // A sign-out: a random built-in picture.
  void OnAccountLoginControllerDisconnected();
  void CreateRandomAvatar();
  // The account's picture for an account whose cloud held no copy at its sign-in.
  void ChangeAvatarForFirstLogin();
  void GetSocialAvatar(AvatarSpriteCallback onCallback);
  void CreateAvatars(engine::GameObject& avatarViewport);
  void CheckCurrentAvatar();
  void UpdateSocialAvatar();
  void UpdateAvatarsSelection();
  void OnAvatarSelectionClick(IAvatarSelectionItemController& item);
  void OnSocialSelection(IAvatarSelectionItemController& item);
  // A loader's answer for an item, dropped once the controller is gone.
  AvatarSpriteCallback IntoItem(IAvatarSelectionItemController& item);

  IAvatarStorage& _storage;
  IAvatarAccount& _account;
  IAvatarReceivedHandler& _received;
  IAvatarSpriteProvider& _sprites;
  IAvatarSelectionItemFactory& _items;
  engine::IRandomSource& _random;
  std::map<std::int32_t, std::unique_ptr<IAvatarSelectionItemController>> _avatarItems;
  std::unique_ptr<ISocialAvatarSelectionItemController> _socialItem;
  // None before the first population or pick.
  IAvatarSelectionItemController* _current = nullptr;
  engine::SubscriptionBag _subscriptions;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

void RegisterAvatarComponents(engine::TemplateLibrary& templates);

// Home scene "MetaAvatarInstaller": the pictures (content/meta/profile/avatars.json), the
// two view factories, the item factory, the sprite provider and AvatarController. Needs
// IAvatarStorage, IAvatarAccount, IAvatarReceivedHandler, IRandomSource, TemplateLibrary
// and IFetchablesAtlasedController.
void MetaAvatarInstaller(engine::di::Scope& scope, const std::string& contentDir);

}  // namespace meta
