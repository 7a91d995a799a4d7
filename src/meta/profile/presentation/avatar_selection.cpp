#include "meta/profile/presentation/avatar_selection.h"

#include <utility>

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

constexpr std::int32_t kSocialItem = -1;
constexpr const char* kRussian = "ru";

}  // namespace

void AvatarSelectionView::BindView(std::string_view templateName) {
  _image = &engine::BindChildComponent<engine::UiImage>(Owner(), "Image", templateName);
  _selection = &engine::BindChild(Owner(), "Selection", templateName);
  _login = Owner().FindDeep("LoginText");
  auto* button = Owner().GetComponent<engine::Button>();
  if (!button) throw engine::TemplateError(std::string(templateName), Owner().Name(), "the item lacks its Button");
  _click = button->OnClick.Subscribe([this] { OnClick.Raise(); });
}

void AvatarSelectionView::SetImage(const std::string& sprite) { _image->SetSprite(sprite); }
void AvatarSelectionView::SetSelected(bool value) { _selection->SetActive(value); }
void AvatarSelectionView::SetLoginIsActive(bool value) {
  if (_login) _login->SetActive(value);
}
const std::string& AvatarSelectionView::Image() const { return _image->Sprite(); }
bool AvatarSelectionView::IsSelected() const { return _selection->ActiveSelf(); }

AvatarController::AvatarController(IAvatarStorage& storage, IAvatarAccount& account, engine::IRandomSource& random,
                                   engine::TemplateLibrary& templates, const AvatarDatabase& database,
                                   std::string systemLanguage)
    : _storage(storage),
      _account(account),
      _random(random),
      _templates(templates),
      _database(database),
      _systemLanguage(std::move(systemLanguage)) {
  _subscriptions += _account.OnSignOut.Subscribe([this] {
    _storage.SetAvatarType(EAvatarType::Common);
    _storage.SetAvatarIndex(_random.Range(0, GetAvatarsCount()));
  });
}

std::optional<std::string> AvatarController::GetAvatarById(std::int32_t id) const {
  if (id < 0 || id >= GetAvatarsCount() || _database.AvatarImages[id].empty()) return std::nullopt;
  return _database.AvatarImages[id];
}

std::string AvatarController::SocialPicture() const {
  return _account.Picture().empty() ? _database.SocialImage : _account.Picture();
}

void AvatarController::PopulateAvatars(engine::GameObject& viewport) {
  if (_items.empty()) CreateAvatars(viewport);
  if (_storage.AvatarType() == EAvatarType::Social)
    _current = kSocialItem;
  else if (_items.count(_storage.AvatarIndex()))
    _current = _storage.AvatarIndex();
  if (auto* social = _social.Get()) {
    social->SetImage(SocialPicture());
    social->SetLoginIsActive(!_account.IsLoggedIn());
  }
  UpdateSelection();
}

void AvatarController::CreateAvatars(engine::GameObject& viewport) {
  auto& social = ui::InstantiateTemplateView<AvatarSelectionView>(_templates, SocialItemTemplate, viewport);
  _social = social.Owner().Weak(&social);
  social.SetImage(_database.SocialImage);
  // Still updated like anywhere else, only never seen.
  if (_systemLanguage == kRussian) social.Owner().SetActive(false);
  _subscriptions += social.OnClick.Subscribe([this] { OnSocialPick(); });
  for (std::int32_t id = 0; id < GetAvatarsCount(); ++id) {
    auto& item = ui::InstantiateTemplateView<AvatarSelectionView>(_templates, ItemTemplate, viewport);
    if (auto sprite = GetAvatarById(id)) item.SetImage(*sprite);
    item.SetSelected(id == _storage.AvatarIndex());
    _subscriptions += item.OnClick.Subscribe([this, id] { OnCommonPick(id); });
    _items[id] = item.Owner().Weak(&item);
  }
}

void AvatarController::UpdateSelection() {
  const bool socialCurrent = _social.Alive() && _current == kSocialItem;
  for (auto& [id, item] : _items)
    if (auto* view = item.Get()) view->SetSelected(!socialCurrent && _current == id);
  if (auto* social = _social.Get()) social->SetSelected(socialCurrent);
}

void AvatarController::OnCommonPick(std::int32_t index) {
  if (_current == index) return;
  _current = index;
  _storage.SetAvatarType(EAvatarType::Common);
  _storage.SetAvatarIndex(index);
  UpdateSelection();
}

void AvatarController::OnSocialPick() {
  if (_current == kSocialItem) return;
  if (!_account.IsLoggedIn()) {
    // The home's account login runs the sign-in; one that succeeds picks the account's
    // picture (AvatarLoginChangeController).
    OnSignIn.Raise();
    return;
  }
  _current = kSocialItem;
  _storage.SetAvatarType(EAvatarType::Social);
  UpdateSelection();
}

std::optional<std::string> AvatarController::GetPlayerAvatarImage() {
  // The run in which an account first signed in shows its picture, until the player
  // picks another one in this scene.
  if (!_current && _account.IsLoggedIn() && _account.IsFirstLogin()) _storage.SetAvatarType(EAvatarType::Social);
  if (_storage.AvatarType() == EAvatarType::Social) return SocialPicture();
  return GetAvatarById(_storage.AvatarIndex());
}

std::optional<std::string> AvatarController::GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer) {
  return isCurrentPlayer ? GetPlayerAvatarImage() : GetAvatarById(avatarId);
}

void AvatarController::Dispose() {
  _subscriptions.Clear();
  OnSignIn.Clear();
}

void RegisterAvatarComponents(engine::TemplateLibrary& templates) {
  if (templates.HasComponentType("AvatarSelectionView")) return;
  templates.RegisterComponent("AvatarSelectionView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<AvatarSelectionView>();
                              });
}

void MetaAvatarInstaller(engine::di::Scope& scope, const std::string& contentDir) {
  RegisterAvatarComponents(scope.Resolve<engine::TemplateLibrary>());
  const AvatarDatabase database =
      engine::LoadOrDefault("MetaAvatarInstaller", contentDir + "/meta/profile/avatars.json", ReadAvatarDatabase);
  // At once: a sign-out while the home scene lives redraws the picture.
  scope.Bind<AvatarController>().As<IAvatarController>().NonLazy().FromFactory([database](engine::di::Scope& s) {
    return std::make_unique<AvatarController>(s.Resolve<IAvatarStorage>(), s.Resolve<IAvatarAccount>(),
                                              s.Resolve<engine::IRandomSource>(), s.Resolve<engine::TemplateLibrary>(),
                                              database, engine::SystemLanguage());
  });
}

}  // namespace meta
