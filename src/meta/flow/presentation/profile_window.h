#pragma once
// The home scene's profile window: the player's name and the pet duck's name (a drawn
// default while none was given), the duck shown once the player has got far enough in
// the story to have named it; each name's edit button opens the rename window.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/initialization.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "meta/profile/names.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/template_view.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine
namespace contracts {
class ILocalization;
}
namespace storage {
class IPlayerInfoStorage;
class IPlayerProgressStorage;
}  // namespace storage

namespace meta {

class IAvatarController;
class IQuestComplitedProvider;
class IRenameController;

// content/meta/game_settings.json.
struct GameSettingsConfig {
  // The quest after which the duck's name shows.
  std::int32_t DuckNameUnlockQuestID = 0;
};
engine::Result<GameSettingsConfig> ReadGameSettingsConfig(const std::string& text);

class IProfileEntityEditView {
 public:
  virtual ~IProfileEntityEditView() = default;
  // A tap on the line's edit button.
  engine::Event<> OnEditClick;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetVisible(bool visible) = 0;
};

// One name line: the child "Text" of its object.
class ProfileEntityEditView : public IProfileEntityEditView {
 public:
  static constexpr std::size_t TextMaxSize = 10;

  void Bind(engine::GameObject& object, std::string_view templateName);
  // Longer texts show their first TextMaxSize characters (whole UTF-8 characters).
  void SetText(const std::string& text) override;
  void SetVisible(bool visible) override;
  const std::string& ShownText() const;
  bool IsVisible() const;

 private:
  engine::GameObject* _object = nullptr;
  engine::UiText* _text = nullptr;
};

// Children "ButtonBack", "ButtonConfirm" and the name lines "PlayerEditView" and
// "DuckEditView", each with its "ButtonEdit", and the avatar row "AvatarViewport".
class ProfileEditWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnBack;
  engine::Event<> OnConfirm;

  void BindView(std::string_view templateName);
  ProfileEntityEditView& PlayerEditView() { return _playerEditView; }
  ProfileEntityEditView& DuckEditView() { return _duckEditView; }
  engine::GameObject& AvatarViewport() { return *_avatarViewport; }

 private:
  ProfileEntityEditView _playerEditView;
  ProfileEntityEditView _duckEditView;
  engine::GameObject* _avatarViewport = nullptr;
};

class ProfileEditWindow : public ui::LazyViewWindow<ProfileEditWindowView>,
                          public app::ICommonInitializable,
                          public engine::IDisposable {
 public:
  // Without the quests' progress the duck's line stays hidden; without the texts the
  // lines show the saved names as they are; without the rename window the edit buttons do nothing;
  // without the avatar the row stays empty.
  ProfileEditWindow(ui::LazyView<ProfileEditWindowView>& view, storage::IPlayerInfoStorage& playerInfoStorage,
                    storage::IPlayerProgressStorage& playerProgressStorage,
                    IQuestComplitedProvider* questCompletedProvider, const GameSettingsConfig& gameSettingsConfig,
                    IRenameController* rename = nullptr, IAvatarController* avatar = nullptr);
  ui::EWindowType Type() const override { return ui::EWindowType::ProfileEdit; }
  void Initialize() override;
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void Listen(ProfileEditWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  // Only once the view exists; it is filled when the window opens.
  void UpdateData();
  std::string Name(ESelectNameType type) const;

  storage::IPlayerInfoStorage& _playerInfoStorage;
  storage::IPlayerProgressStorage& _playerProgressStorage;
  IQuestComplitedProvider* _questComplitedProvider;
  GameSettingsConfig _gameSettingsConfig;
  IRenameController* _rename;
  IAvatarController* _avatar;
  engine::SubscriptionBag _storageChanges;
};

}  // namespace meta
