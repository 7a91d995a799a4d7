/*
 * Reads the quest id that reveals the duck's name and runs the window that shows the player's and
 * the duck's names. The window never edits a name itself: an edit tap goes to the rename
 * controller, and the lines change when one of the two storages raises OnChange. Both that signal
 * and an opening end in UpdateData, which rewrites both lines from the saved names. BindView must
 * come before the view's other methods, because they use the pointers it sets without a check.
 */
#include "meta/flow/presentation/profile_window.h"

#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_text.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "meta/profile/presentation/rename_window.h"
#include "meta/quests/quest_completed_provider.h"
#include "storage/player_records.h"

namespace meta {

engine::Result<GameSettingsConfig> ReadGameSettingsConfig(const std::string& text) {
  // With exceptions off, broken text gives a discarded value instead of a throw. That value is no
  // object either, so "{" and a valid "[1]" end in the same error below.
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  auto quest = codec::fields::Whole(root, "DuckNameUnlockQuestID");
  // The field's own error is passed on, so a caller never gets a config with the default id 0 in
  // place of one that failed to read.
  if (!quest) return std::move(quest.Error());
  return GameSettingsConfig{*quest};
}

void ProfileEntityEditView::Bind(engine::GameObject& object, std::string_view templateName) {
  _object = &object;
  _text = &engine::BindChildComponent<engine::UiText>(object, "Text", templateName);
}

void ProfileEntityEditView::SetText(const std::string& text) {
  // Counted in characters, not bytes, so a name is never cut inside a letter.
  std::size_t end = 0, characters = 0;
  while (end < text.size() && characters < TextMaxSize) {
    // The first byte is taken whatever it is, so the loop always moves on; the bytes of the form
    // 10xxxxxx after it belong to the same character. Twelve two-byte letters (24 bytes) stop at
    // characters = 10 with end = 20.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  _text->SetText(text.substr(0, end));
}

void ProfileEntityEditView::SetVisible(bool visible) { _object->SetActive(visible); }
const std::string& ProfileEntityEditView::ShownText() const { return _text->Text(); }
bool ProfileEntityEditView::IsVisible() const { return _object->ActiveSelf(); }

void ProfileEditWindowView::BindView(std::string_view templateName) {
  Connect("ButtonBack", templateName, OnBack);
  Connect("ButtonConfirm", templateName, OnConfirm);
  Connect("Panel/PlayerEditView/ButtonEdit", templateName, _playerEditView.OnEditClick);
  Connect("Panel/DuckEditView/ButtonEdit", templateName, _duckEditView.OnEditClick);
  _playerEditView.Bind(engine::BindChild(Owner(), "PlayerEditView", templateName), templateName);
  _avatarViewport = &engine::BindChild(Owner(), "AvatarViewport", templateName);
  _duckEditView.Bind(engine::BindChild(Owner(), "DuckEditView", templateName), templateName);
  HideWhenCreated();
}

ProfileEditWindow::ProfileEditWindow(ui::LazyView<ProfileEditWindowView>& view,
                                     storage::IPlayerInfoStorage& playerInfoStorage,
                                     storage::IPlayerProgressStorage& playerProgressStorage,
                                     IQuestComplitedProvider* questCompletedProvider,
                                     const GameSettingsConfig& gameSettingsConfig, IRenameController* rename,
                                     IAvatarController* avatar)
    : LazyViewWindow(view),
      _playerInfoStorage(playerInfoStorage),
      _playerProgressStorage(playerProgressStorage),
      _questComplitedProvider(questCompletedProvider),
      _gameSettingsConfig(gameSettingsConfig),
      _rename(rename),
      _avatar(avatar) {}

void ProfileEditWindow::Initialize() {
  // Subscribing before the window was ever opened is fine, as UpdateData returns while there is no
  // view. A second call would add a second pair of subscriptions.
  _storageChanges += _playerProgressStorage.OnChange.Subscribe([this] { UpdateData(); });
  _storageChanges += _playerInfoStorage.OnChange.Subscribe([this] { UpdateData(); });
}

void ProfileEditWindow::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  if (_avatar) _avatar->PopulateAvatars(_lazyView.Get().AvatarViewport());
  // Changes that arrived before the view was made were skipped, so each opening fills the lines
  // again.
  UpdateData();
}

void ProfileEditWindow::Listen(ProfileEditWindowView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnBack, view.OnConfirm);
  // Leaving here means the edit handlers exist only with a controller, so they can use the pointer
  // unchecked.
  if (!_rename) return;
  bag += view.PlayerEditView().OnEditClick.Subscribe([this] { _rename->RenameSingle(ESelectNameType::PlayerName); });
  bag += view.DuckEditView().OnEditClick.Subscribe([this] { _rename->RenameSingle(ESelectNameType::DuckName); });
}

std::string ProfileEditWindow::Name(ESelectNameType type) const { return SavedName(_playerInfoStorage, type); }

void ProfileEditWindow::UpdateData() {
  auto* view = _lazyView.TryGet();
  if (!view) return;
  view->PlayerEditView().SetText(Name(ESelectNameType::PlayerName));
  view->DuckEditView().SetText(Name(ESelectNameType::DuckName));
  // The text is set even while the line is hidden, so it is right as soon as the quest counts as
  // completed. A null provider ends the condition early and hides the line.
  view->DuckEditView().SetVisible(_questComplitedProvider && _questComplitedProvider->IsQuestCompletedPreviously(
                                                                 _gameSettingsConfig.DuckNameUnlockQuestID));
}

void ProfileEditWindow::Dispose() { _storageChanges.Clear(); }

}  // namespace meta
