#pragma once
// The avatar in the home scene: the row of pictures the profile window shows (the
// social account's item first, then the built-in pictures), the picks, and the player's
// picture for whoever shows it. A pick of the social item while signed out asks for a
// sign-in and changes nothing; a sign-out while the home scene lives draws a random
// built-in picture. On a device set to Russian the social item stays hidden.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "meta/profile/avatar.h"

namespace engine {
class IRandomSource;
class TemplateLibrary;
class UiImage;
}  // namespace engine
namespace engine::di {
class Scope;
}

namespace meta {

// One item: children "Image" and "Selection" (the mark), and for the social item
// "LoginText" (the invitation to sign in); the root's Button raises OnClick.
class AvatarSelectionView : public engine::Component {
 public:
  engine::Event<> OnClick;
  void BindView(std::string_view templateName);
  void SetImage(const std::string& sprite);
  void SetSelected(bool value);
  // Only the social item has the invitation; the others ignore it.
  void SetLoginIsActive(bool value);
  const std::string& Image() const;
  bool IsSelected() const;

 private:
  engine::UiImage* _image = nullptr;
  engine::GameObject* _selection = nullptr;
  engine::GameObject* _login = nullptr;
  engine::Subscription _click;
};

class IAvatarController {
 public:
  virtual ~IAvatarController() = default;
  // The player picked the social item while signed out: a sign-in is wanted.
  engine::Event<> OnSignIn;
  // Builds the row into `viewport` once per scene, then marks the current choice.
  virtual void PopulateAvatars(engine::GameObject& viewport) = 0;
  // The player's picture as a sprite; nothing for an index outside the built-in list.
  virtual std::optional<std::string> GetPlayerAvatarImage() = 0;
  virtual std::optional<std::string> GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer) = 0;
  virtual std::int32_t GetAvatarsCount() const = 0;
  // The saved index, whatever the type.
  virtual std::int32_t GetPlayerIndex() const = 0;
};

class AvatarController : public IAvatarController, public engine::IDisposable {
 public:
  static constexpr const char* ItemTemplate = "meta/ui/avatar_item";
  static constexpr const char* SocialItemTemplate = "meta/ui/social_avatar_item";

  // The system language decides whether the social item shows ("ru" hides it).
  AvatarController(IAvatarStorage& storage, IAvatarAccount& account, engine::IRandomSource& random,
                   engine::TemplateLibrary& templates, const AvatarDatabase& database, std::string systemLanguage = {});
  void PopulateAvatars(engine::GameObject& viewport) override;
  std::optional<std::string> GetPlayerAvatarImage() override;
  std::optional<std::string> GetAvatarImage(std::int32_t avatarId, bool isCurrentPlayer) override;
  std::int32_t GetAvatarsCount() const override { return static_cast<std::int32_t>(_database.AvatarImages.size()); }
  std::int32_t GetPlayerIndex() const override { return _storage.AvatarIndex(); }
  void Dispose() override;

 private:
  std::optional<std::string> GetAvatarById(std::int32_t id) const;
  std::string SocialPicture() const;
  void CreateAvatars(engine::GameObject& viewport);
  void UpdateSelection();
  void OnCommonPick(std::int32_t index);
  void OnSocialPick();

  IAvatarStorage& _storage;
  IAvatarAccount& _account;
  engine::IRandomSource& _random;
  engine::TemplateLibrary& _templates;
  AvatarDatabase _database;
  std::string _systemLanguage;
  // Kept weakly: the items belong to the profile window's view.
  std::map<std::int32_t, engine::WeakRef<AvatarSelectionView>> _items;
  engine::WeakRef<AvatarSelectionView> _social;
  // The item of the current choice; -1 the social item, nothing before the first
  // population or a pick.
  std::optional<std::int32_t> _current;
  engine::SubscriptionBag _subscriptions;
};

void RegisterAvatarComponents(engine::TemplateLibrary& templates);

// Home scene "MetaAvatarInstaller": the pictures (content/meta/profile/avatars.json) and
// AvatarController with the platform's system language. Needs IAvatarStorage,
// IAvatarAccount, IRandomSource and TemplateLibrary.
void MetaAvatarInstaller(engine::di::Scope& scope, const std::string& contentDir);

}  // namespace meta
