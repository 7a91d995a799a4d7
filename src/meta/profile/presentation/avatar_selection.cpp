/*
 * Turns the stored avatar type and index into pictures and a row of items, and turns clicks on
 * that row back into stored values. A click travels from the item's Button through the view's
 * OnClick and the item controller's OnClick to AvatarController, which writes the storage and then
 * redraws the marks. Pictures travel the other way, from the sprite provider through a callback
 * into the item. The storage decides which picture is the player's, while _current, a raw pointer
 * to an item the controller owns, decides which item is marked. There is nothing to click or mark
 * until PopulateAvatars has built the row.
 */
#include "meta/profile/presentation/avatar_selection.h"

#include <utility>

#include "contracts/fetchables/fetchables.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "engine/platform/system_language.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "ui/windows/template_view.h"

namespace meta {

namespace {

constexpr const char* kRussian = "ru";

// Made under the viewport; the row's layout places the item within it.
void PlaceAvatarItem(engine::GameObject& item) {
  engine::Transform& transform = item.GetTransform();
  transform.localPosition = {1.0f, 1.0f, 1.0f};
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localEulerAngles = {};
}

}  // namespace

// ---- sprite provider ----

void AvatarSpriteProvider::GetSocialIcon(AvatarSpriteCallback onCallback) {
  economy::LoadSpriteModel(_atlased, _database._socialImage, std::move(onCallback));
}

// The range test has to come before the IsEmpty test, because indexing the vector with a bad id is
// undefined. With 5 pictures the ids 0 to 4 pass on to the loader, while -1 and 5 are answered
// with nullptr before this call returns.
void AvatarSpriteProvider::GetAvatarById(std::int32_t id, AvatarSpriteCallback onCallback) {
  if (id < 0 || id >= CountAvatarImages() || _database._avatarImages[id].IsEmpty()) {
    if (onCallback) onCallback(nullptr);
    return;
  }
  economy::LoadSpriteModel(_atlased, _database._avatarImages[id], std::move(onCallback));
}

// ---- item views ----

void AvatarSelectionView::BindView(std::string_view templateName) {
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Image", templateName);
  _avatarSelection = &engine::BindChild(Owner(), "Selection", templateName);
  auto* button = Owner().GetComponent<engine::Button>();
  if (!button) throw engine::TemplateError(std::string(templateName), Owner().Name(), "the item lacks its Button");
  _click = button->OnClick.Subscribe([this] { OnClick.Raise(); });
}

void AvatarSelectionView::SetImage(const std::string& sprite) { _image->SetSprite(sprite); }
void AvatarSelectionView::SetSelected(bool value) { _avatarSelection->SetActive(value); }
const std::string& AvatarSelectionView::Image() const { return _image->Sprite(); }
bool AvatarSelectionView::IsSelected() const { return _avatarSelection->ActiveSelf(); }
void AvatarSelectionView::OnDestroy() { OnClick.Clear(); }

void SocialAvatarSelectionView::BindView(std::string_view templateName) {
  AvatarSelectionView::BindView(templateName);
  _loginText = &engine::BindChild(Owner(), "LoginText", templateName);
}

void SocialAvatarSelectionView::SetLoginIsActive(bool value) { _loginText->SetActive(value); }
bool SocialAvatarSelectionView::LoginIsActive() const { return _loginText->ActiveSelf(); }

// The match is exact and works in one direction: "ru" switches the whole item off, while "en"
// leaves it as the template made it and never switches it back on.
void SocialAvatarSelectionView::ApplySystemLanguage(std::string_view systemLanguage) {
  // Still updated like anywhere else, only never seen.
  if (systemLanguage == kRussian) Owner().SetActive(false);
}

AvatarSelectionView& AvatarSelectionViewFactory::Create(engine::GameObject& parent) {
  return ui::InstantiateTemplateView<AvatarSelectionView>(_templates, Template, parent);
}

SocialAvatarSelectionView& SocialAvatarSelectionViewFactory::Create(engine::GameObject& parent) {
  auto& view = ui::InstantiateTemplateView<SocialAvatarSelectionView>(_templates, Template, parent);
  view.ApplySystemLanguage(_systemLanguage);
  return view;
}

// ---- item controllers ----

std::unique_ptr<IAvatarSelectionItemController> AvatarSelectionItemFactory::Create(engine::GameObject& avatarViewport) {
  // The returned controller does not own the view, which stays in the scene under the viewport, so
  // destroying the controller leaves the item on screen.
  auto& view = _views.Create(avatarViewport);
  PlaceAvatarItem(view.Owner());
  return std::make_unique<AvatarSelectionItemController>(view);
}

std::unique_ptr<ISocialAvatarSelectionItemController> AvatarSelectionItemFactory::CreateSocial(
    engine::GameObject& avatarViewport) {
  auto& view = _socialViews.Create(avatarViewport);
  PlaceAvatarItem(view.Owner());
  return std::make_unique<SocialAvatarSelectionItemController>(view);
}

// ---- controller ----

AvatarController::AvatarController(IAvatarStorage& storage, IAvatarAccount& account, IAvatarReceivedHandler& received,
                                   IAvatarSpriteProvider& sprites, IAvatarSelectionItemFactory& items,
                                   engine::IRandomSource& random)
    : _storage(storage), _account(account), _received(received), _sprites(sprites), _items(items), _random(random) {
  _subscriptions += _account.OnSignOut.Subscribe([this] { OnAccountLoginControllerDisconnected(); });
}

void AvatarController::OnAccountLoginControllerDisconnected() { CreateRandomAvatar(); }

// Writes both values because the index alone does not choose the picture: with the type left at
// Social, GetPlayerAvatarImage would go on giving the social picture.
void AvatarController::CreateRandomAvatar() {
  _storage.SetAvatarType(EAvatarType::Common);
  _storage.SetAvatarIndex(_random.Range(0, GetAvatarsCount()));
}

// Changes the type and keeps the stored index, so GetPlayerIndex still reports the built-in
// picture chosen earlier.
void AvatarController::ChangeAvatarForFirstLogin() {
  if (_account.IsLoggedIn() && _account.IsFirstLogin()) _storage.SetAvatarType(EAvatarType::Social);
}

// The controller owns the items, so when the weak pointer has expired the captured item is gone
// too and must not be touched. A late answer from the loader then does nothing.
AvatarSpriteCallback AvatarController::IntoItem(IAvatarSelectionItemController& item) {
  return [&item, alive = std::weak_ptr<bool>(_alive)](const AssetReferenceSpriteModel* sprite) {
    if (alive.lock()) item.SetImage(sprite);
  };
}

void AvatarController::GetSocialAvatar(AvatarSpriteCallback onCallback) {
  if (const std::string& avatar = _received.Avatar(); !avatar.empty()) {
    // The model is a local, so the pointer given to the callback is good only during the call. A
    // callback that needs the sprite later has to copy it.
    const AssetReferenceSpriteModel model{avatar, false};
    if (onCallback) onCallback(&model);
    return;
  }
  _sprites.GetSocialIcon(std::move(onCallback));
}

// The order matters: the items must exist before CheckCurrentAvatar can point _current at one, and
// the marks are drawn last because they are read from _current. On later calls with a filled row
// the viewport argument goes unused, and the steps after creation refresh the existing items.
void AvatarController::PopulateAvatars(engine::GameObject& avatarViewport) {
  if (_avatarItems.empty()) CreateAvatars(avatarViewport);
  CheckCurrentAvatar();
  UpdateSocialAvatar();
  UpdateAvatarsSelection();
}

void AvatarController::CreateAvatars(engine::GameObject& avatarViewport) {
  _socialItem = _items.CreateSocial(avatarViewport);
  _subscriptions +=
      _socialItem->OnClick.Subscribe([this](IAvatarSelectionItemController& item) { OnSocialSelection(item); });
  _sprites.GetSocialIcon(IntoItem(*_socialItem));
  for (std::int32_t id = 0; id < _sprites.CountAvatarImages(); ++id) {
    auto item = _items.Create(avatarViewport);
    _sprites.GetAvatarById(id, IntoItem(*item));
    // A first mark that looks at the index alone. With type Social and index 3, item 3 is marked
    // here and cleared again by UpdateAvatarsSelection at the end of PopulateAvatars.
    item->SetSelected(id == _storage.AvatarIndex());
    _subscriptions +=
        item->OnClick.Subscribe([this](IAvatarSelectionItemController& picked) { OnAvatarSelectionClick(picked); });
    _avatarItems[id] = std::move(item);
  }
}

void AvatarController::CheckCurrentAvatar() {
  if (_storage.AvatarType() == EAvatarType::Social) {
    _current = _socialItem.get();
    return;
  }
  // An index with no item leaves _current as it was. On the first population that is null, so with
  // 5 pictures and a stored index of 9 no item ends up marked.
  if (const auto it = _avatarItems.find(_storage.AvatarIndex()); it != _avatarItems.end()) _current = it->second.get();
}

void AvatarController::UpdateSocialAvatar() {
  if (!_socialItem) return;
  GetSocialAvatar(IntoItem(*_socialItem));
  _socialItem->SetLoginIsActive(!_account.IsLoggedIn());
}

// Rewrites the mark of every item instead of just the old and new ones, so at most one stays
// marked whatever the marks were before.
void AvatarController::UpdateAvatarsSelection() {
  const bool socialCurrent = _socialItem && _current == _socialItem.get();
  for (auto& [id, item] : _avatarItems) item->SetSelected(!socialCurrent && _current == item.get());
  if (_socialItem) _socialItem->SetSelected(socialCurrent);
}

// An item does not know its id, so the map is searched by address to find it. If the current item
// is 2 and item 4 is clicked, Common and 4 are stored, then the mark moves from 2 to 4. A repeated
// click on the current item writes nothing, and neither does an item that is not in the map.
void AvatarController::OnAvatarSelectionClick(IAvatarSelectionItemController& item) {
  if (_current == &item) return;
  for (auto& [id, built] : _avatarItems) {
    if (built.get() != &item) continue;
    _current = &item;
    _storage.SetAvatarType(EAvatarType::Common);
    _storage.SetAvatarIndex(id);
    UpdateAvatarsSelection();
    return;
  }
}

void AvatarController::OnSocialSelection(IAvatarSelectionItemController& item) {
  if (_current == &item) return;
  if (!_account.IsLoggedIn()) {
    // The home's account login runs the sign-in; one that succeeds picks the account's
    // picture (AvatarLoginChangeController).
    OnSignIn.Raise();
    return;
  }
  // Only the type is stored. The index keeps the last built-in choice, which GetPlayerIndex goes
  // on returning.
  _current = &item;
  _storage.SetAvatarType(EAvatarType::Social);
  UpdateAvatarsSelection();
}

// Not a pure read: while _current is null it may store the Social type before choosing the
// picture. Once an item is current that step is skipped, since it would overwrite a built-in pick
// with the account's picture.
void AvatarController::GetPlayerAvatarImage(AvatarSpriteCallback onCallback) {
  // The run in which an account first signed in shows its picture, until the player
  // picks another one in this scene.
  if (!_current) ChangeAvatarForFirstLogin();
  if (_storage.AvatarType() == EAvatarType::Social) {
    GetSocialAvatar(std::move(onCallback));
    return;
  }
  _sprites.GetAvatarById(_storage.AvatarIndex(), std::move(onCallback));
}

void AvatarController::GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer, AvatarSpriteCallback onCallback) {
  if (isCurrentPlayer) {
    GetPlayerAvatarImage(std::move(onCallback));
    return;
  }
  _sprites.GetAvatarById(avatarId, std::move(onCallback));
}

void AvatarController::Dispose() {
  *_alive = false;
  _subscriptions.Clear();
  for (auto& [id, item] : _avatarItems) item->Dispose();
  if (_socialItem) _socialItem->Dispose();
  OnSignIn.Clear();
}

// ---- installer ----

void RegisterAvatarComponents(engine::TemplateLibrary& templates) {
  // Both types are registered together, so finding the first stands for both. The test is needed
  // because ProfileFeatureInstaller::RegisterComponents and MetaAvatarInstaller each call this.
  if (templates.HasComponentType("AvatarSelectionView")) return;
  templates.RegisterComponent("AvatarSelectionView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<AvatarSelectionView>();
                              });
  templates.RegisterComponent("SocialAvatarSelectionView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<SocialAvatarSelectionView>();
                              });
}

void MetaAvatarInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  RegisterAvatarComponents(scope.Resolve<engine::TemplateLibrary>());
  const AvatarDatabaseAsset database =
      engine::LoadOrDefault("MetaAvatarInstaller", contentDir + "/meta/profile/avatars.json", ReadAvatarDatabase);
  scope.Bind<AvatarSelectionViewFactory>();
  scope.Bind<SocialAvatarSelectionViewFactory>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<SocialAvatarSelectionViewFactory>(s.Resolve<engine::TemplateLibrary>(),
                                                              engine::SystemLanguage());
  });
  scope.Bind<AvatarSelectionItemFactory>().As<IAvatarSelectionItemFactory>();
  // The database is captured by value because the factory can run after this function has returned
  // and its local is gone.
  scope.Bind<AvatarSpriteProvider>().As<IAvatarSpriteProvider>().FromFactory([database](engine::di::Scope& s) {
    return std::make_unique<AvatarSpriteProvider>(database, s.Resolve<contracts::IFetchablesAtlasedController>());
  });
  // At once: a sign-out while the home scene lives redraws the picture.
  scope.Bind<AvatarController>().As<IAvatarController>().NonLazy().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<AvatarController>(s.Resolve<IAvatarStorage>(), s.Resolve<IAvatarAccount>(),
                                              s.Resolve<IAvatarReceivedHandler>(), s.Resolve<IAvatarSpriteProvider>(),
                                              s.Resolve<IAvatarSelectionItemFactory>(),
                                              s.Resolve<engine::IRandomSource>());
  });
}

}  // namespace meta
