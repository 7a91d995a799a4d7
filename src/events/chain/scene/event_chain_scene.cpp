// The chain event's home scene: its clock, the path with its boxes and the duck, the
// milestone collect, the launch steps and the HUD panels.
//
// Sections:
//   helpers            the scene's components, the duck's level and turn
//   clock              the time left, and the run's end told once
//   the path           level buttons, milestone boxes and the duck placed by progress
//   milestone collect  the box the last won level earned, paid once
//   launch steps       the collect on each visit, the first visit's tutorial
//   panels             home, information, countdown and play

#include "events/chain/scene/event_chain_scene.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

#include "app/fibers.h"
#include "app/game_time.h"
#include "app/scene_switching.h"
#include "app/time_texts.h"
#include "contracts/localization/localization.h"
#include "economy/hud/hud_view_helpers.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_ui/reward_visuals.h"
#include "economy/rewards/rewards.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/chain/level/presentation/event_chain_progress_bar.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_lives.h"
#include "events/common/event_characters.h"
#include "meta/audio/meta_audio.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/flow/presentation/play_level_entry.h"
#include "meta/interaction/object_touch.h"
#include "meta/interaction/presentation/interactable_object_view.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "storage/change_scope.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/template_view.h"

namespace events {

// ---- helpers ----

namespace {

// A whole number in 32 bits, with an optional sign and blanks around it.
bool IsLevelId(const std::string& id) {
  std::string_view text(id);
  // The cast to unsigned char keeps std::isspace defined for bytes above 127, which a signed char
  // would pass as negative numbers.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus sign but not a plus, so a leading plus is dropped here. The look
  // at the next character keeps "+-5" from being read as -5, and a lone "+" stays in place and
  // fails the parse.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must end exactly at the end of the text: "12" and "-3" pass, "12a" stops at the
  // letter and fails, and a number too large for 32 bits comes back with an error.
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A button or box stands at `position` of the path's layout, its template's size kept.
void PlaceOnLayout(engine::GameObject& view, const engine::Vec3& position) {
  // The depth in `position` is dropped, and a view without a RectTransform stays where it is.
  if (auto* rect = view.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({position.x, position.y});
}

// The duck's level: the current one, kept within the run's levels.
std::int32_t DuckLevel(const IEventChainStorage& storage, const IEventChainConfigProvider& config) {
  const std::int32_t count = config.GetLevelCount(storage.EventDateId());
  // With 10 levels, progress 0 gives 1, progress 4 gives 5, and progress 10 stays at 10. The lower
  // bound is applied last, so a run with no levels still gives 1 and not 0.
  return std::max(1, std::min(storage.Progress() + 1, count));
}

// The designer's turn of the duck toward the camera: not quite square to it.
const engine::Vec3 kDuckRotation{0.0f, -174.0f, 0.0f};

}  // namespace

void RegisterEventChainSceneComponents(engine::TemplateLibrary& library) {
  // The first name stands for the whole set, so a second call on the same library registers
  // nothing twice.
  if (library.HasComponentType("SceneButtonView")) return;
  engine::RegisterPlainComponent<SceneButtonView>(library, "SceneButtonView");
  engine::RegisterPlainComponent<EventChainRewardBoxView>(library, "EventChainRewardBoxView");
  engine::RegisterPlainComponent<RewardBoxWithTickView>(library, "RewardBoxWithTickView");
  engine::RegisterPlainComponent<EventChainButtonPanelView>(library, "EventChainButtonPanelView");
  engine::RegisterPlainComponent<GoHomePanelView>(library, "GoHomePanelView");
  engine::RegisterPlainComponent<InfoPanelView>(library, "InfoPanelView");
  engine::RegisterPlainComponent<EventChainTimerPanelView>(library, "EventChainTimerPanelView");
  engine::RegisterPlainComponent<PlayCorePanelView>(library, "PlayCorePanelView");
}

// ---- clock ----

double EventChainEventSceneController::TimeLeft() const {
  // Gives the seconds until the finish, and zero both before the start and after the end. Callers
  // therefore can't tell a run that has not begun from one that is over.
  const engine::DateTime now = _timeProvider.GetCurrentTime();
  if (now < _storage.EventStartTime()) return 0.0;
  return std::max(0.0, (_storage.EventFinishTime() - _timeProvider.GetCurrentTime()).TotalSeconds());
}

// Null while the storage holds no run id, so the config is not asked about an empty one.
const EventChainLaunchData* EventChainEventSceneController::GetCurrentChainLaunchData() const {
  if (_storage.EventDateId().empty()) return nullptr;
  return _config.TryGetLaunchData(_storage.EventDateId());
}

// Moving the finish to the earliest possible time makes TimeLeft return zero from now on.
// OnEventFinish is not raised here: it comes from CustomUpdate at its next check, if the clock is
// still being watched.
void EventChainEventSceneController::ForceEndCurrentChain() { _storage.SetEventFinishTime(engine::DateTime::MinValue); }

void EventChainEventSceneController::Initialize() {
  // A run with no time left at this point is not watched at all, so CustomUpdate won't raise
  // OnEventFinish for it.
  _checkEventTimer = TimeLeft() > 0.0;
  _currEventTimerCheck = CheckEventTimerFrequency;
}

void EventChainEventSceneController::CustomUpdate(float deltaTime) {
  if (!_checkEventTimer) return;
  // The countdown spreads the checks out. The frame that takes it below zero still returns, and
  // the next call does the check: 0.01 less a frame of 0.02 leaves -0.01, which lets the following
  // call through.
  if (_currEventTimerCheck >= 0.0f) {
    _currEventTimerCheck -= deltaTime;
    return;
  }
  if (TimeLeft() <= 0.0) {
    // Cleared before the listeners run, so the end is told once even if one of them calls back
    // into the update.
    _checkEventTimer = false;
    OnEventFinish.Raise();
  } else {
    _currEventTimerCheck = CheckEventTimerFrequency;
  }
}

// The shared rule for the countdown and play panels: a level must be left and the time must be
// running. With 10 levels, progress 9 can still play level 10, while progress 10 can't.
bool CanPlayChain(const IEventChainStorage& storage, const IEventChainConfigProvider& config,
                  const IEventChainEventSceneController& clock) {
  return storage.Progress() < config.GetLevelCount(storage.EventDateId()) && clock.TimeLeft() > 0.0;
}

// ---- the path ----

void SceneButtonView::BindView(std::string_view templateName) {
  // The order of these three must match the numbers of EState, because SetState picks the child to
  // show by comparing its index with the state's number.
  _states[0] = &engine::BindChild(Owner(), "Passed", templateName);
  _states[1] = &engine::BindChild(Owner(), "Current", templateName);
  _states[2] = &engine::BindChild(Owner(), "Locked", templateName);
  _level = &engine::BindChildComponent<engine::UiText>(Owner(), "LevelText", templateName);
}

// Switches on the one child whose index equals the state and switches the other two off, so
// BindView must have filled the array first.
void SceneButtonView::SetState(EState state) {
  _state = state;
  for (int i = 0; i < 3; ++i) _states[i]->SetActive(i == static_cast<int>(state));
}

void SceneButtonView::SetLevel(std::int32_t level) { _level->SetText(std::to_string(level)); }
std::string SceneButtonView::LevelText() const { return _level->Text(); }

SceneButtonView& SceneButtonView::SceneButtonViewFactory::Create() {
  // The group is made with the first button and shared by later ones. SceneLevelController then
  // moves each button from it to the path's layout.
  if (!_group) _group = &_root.GetScene().CreateObject("_Buttons", &_root);
  return ui::InstantiateTemplateView<SceneButtonView>(_templates, _templateName, *_group);
}

void SceneButton::SetButtonLevel(std::int32_t buttonLevel, std::int32_t currLevel) {
  using EState = SceneButtonView::EState;
  // `currLevel` is the level to play next, which is progress + 1. At 4, button 3 is passed, 4 is
  // current and 5 is locked. Once the last level is won the current level lies past the path, so
  // its buttons all show as passed.
  _view.SetState(buttonLevel < currLevel    ? EState::Passed
                 : buttonLevel == currLevel ? EState::Current
                                            : EState::Locked);
  _view.SetLevel(buttonLevel);
}

void SceneButton::Teleport(const engine::Vec3& position) { PlaceOnLayout(_view.Owner(), position); }

// Buttons keep the order they were added in, and a repeated id replaces the button in its old
// slot. SceneLevelController::UpdateScene numbers the levels by that order, so a sorted or hashed
// container here would mislabel them.
void SceneButtonStorage::Add(const std::string& pointId, std::unique_ptr<SceneButton> button) {
  for (auto& [id, held] : _sceneButtons)
    if (id == pointId) {
      held = std::move(button);
      return;
    }
  _sceneButtons.emplace_back(pointId, std::move(button));
}

// The storage keeps ownership: the pointer goes stale when Add replaces the button under the same
// id. An unknown id gives null.
SceneButton* SceneButtonStorage::Get(const std::string& pointId) const {
  for (const auto& [id, button] : _sceneButtons)
    if (id == pointId) return button.get();
  return nullptr;
}

void EventChainRewardBoxView::BindView(std::string_view templateName) {
  _inside = &engine::BindChild(Owner(), "RewardInside", templateName);
  _takenObject = &engine::BindChild(Owner(), "RewardTaken", templateName);
  // A template without a Button still works as a box, but its OnTap is not raised from here.
  if (auto* button = Owner().GetComponent<engine::Button>())
    _buttonClick = button->OnClick.Subscribe([this] { OnTap.Raise(); });
}

void EventChainRewardBoxView::ShowLook(economy::IRewardBoxIconProvider& icons, const std::string& boxId) {
  ShowRewardBoxLook(*_inside, icons, boxId);
}

void ShowRewardBoxLook(engine::GameObject& inside, economy::IRewardBoxIconProvider& icons, const std::string& boxId) {
  auto* image = inside.GetComponent<engine::UiImage>();
  if (!image) return;
  // The icon may arrive after the box is gone, so the callback holds a weak handle to the object
  // and looks the image up again instead of keeping a raw pointer. A null model or an empty sprite
  // name leaves the template's own picture.
  icons.GetRewardIcon(economy::EBoxIconType::Small, boxId,
                      [image = image->Owner().Weak()](const economy::AssetReferenceSpriteModel* model) {
                        engine::GameObject* object = image.Get();
                        auto* shown = object ? object->GetComponent<engine::UiImage>() : nullptr;
                        if (shown && model && !model->Sprite.empty()) shown->SetSprite(model->Sprite);
                      });
}

meta::IInteractableObjectView* EventChainRewardBoxView::InteractableView() const {
  return Owner().GetComponent<meta::InteractableObjectView>();
}

void EventChainRewardBoxView::SetTaken(bool taken) {
  // The contents and the taken mark are opposites: one of the two objects is on at a time.
  _taken = taken;
  _inside->SetActive(!taken);
  _takenObject->SetActive(taken);
}

void SceneReward::Teleport(const engine::Vec3& position) { PlaceOnLayout(_view.Owner(), position); }

// Returns a pointer into `rewards`, valid only while that vector is neither changed nor destroyed.
// The first entry with the id wins, and null means there is none.
const std::string* FindViewBlueprint(const std::vector<SceneRewardData>& rewards, const std::string& id) {
  for (const auto& reward : rewards)
    if (reward.RewardId == id) return &reward.ViewBlueprint;
  return nullptr;
}

engine::Result<std::vector<SceneRewardData>> ReadRewardBoxBlueprints(const std::string& text) {
  using codec::Presence;
  // The record descriptions are built on the first call and deliberately not deleted, so no
  // destructor runs for them at exit, when other statics may already be gone.
  static const auto& entry =
      *new auto(codec::Record<SceneRewardData>(codec::Rules::Content)
                    .Field("RewardId", &SceneRewardData::RewardId, codec::Text{}, Presence::Required)
                    .Field("ViewBlueprint", &SceneRewardData::ViewBlueprint, codec::Text{}, Presence::Required));
  // Mirrors the outer record of the text, whose one required field is the list of entries. It
  // exists just for reading, and the list is moved out of it afterwards.
  struct Database {
    std::vector<SceneRewardData> _rewards;
  };
  static const auto& database =
      *new auto(codec::Record<Database>(codec::Rules::Content)
                    .Field("_rewards", &Database::_rewards, codec::ListOf<SceneRewardData>(entry), Presence::Required));
  auto read = database.ReadText(text);
  if (!read) return std::move(read.Error());
  return std::move(read->_rewards);
}

// Parses through ReadRewardBoxBlueprints and wraps the list in the asset; a read error is passed
// on as it is.
engine::Result<SceneLevelRewardBoxesDatabaseAsset> ReadSceneLevelRewardBoxesDatabase(const std::string& text) {
  auto read = ReadRewardBoxBlueprints(text);
  if (!read) return std::move(read.Error());
  return SceneLevelRewardBoxesDatabaseAsset(std::move(*read));
}

SceneRewardFactory::SceneRewardFactory(engine::TemplateLibrary& templates, engine::GameObject& root,
                                       ISceneLevelRewardBoxesDatabaseAsset& rewardDatabase,
                                       std::string defaultBlueprint, economy::IRewardBoxIconProvider* boxIcons)
    : _templates(templates),
      _root(root.GetScene().CreateObject("_Rewards", &root)),
      _rewardDatabase(rewardDatabase),
      _defaultBlueprint(std::move(defaultBlueprint)),
      _boxIcons(boxIcons) {}

// An id with no blueprint of its own falls back to the default one, so a box is made for unknown
// and empty ids too.
std::unique_ptr<ISceneReward> SceneRewardFactory::Create(const std::string& id) {
  const std::string* blueprint = _rewardDatabase.GetViewBlueprint(id);
  auto& view = ui::InstantiateTemplateView<EventChainRewardBoxView>(_templates,
                                                                    blueprint ? *blueprint : _defaultBlueprint, _root);
  // SceneLevelController passes an empty id when the config names no box data for the level. Such
  // a box keeps the look of its template.
  if (_boxIcons && !id.empty()) view.ShowLook(*_boxIcons, id);
  auto box = std::make_unique<SceneReward>(view);
  // Listeners get the box before the caller does: at this moment it is not yet in the storage,
  // placed on the layout or marked as taken.
  OnViewCreated.Raise(*box);
  return box;
}

// Follows the same rule as the button storage: a repeated point id destroys the old box and puts
// the new one in its slot, so pointers from Get to the old box become invalid.
void SceneRewardStorage::Add(const std::string& pointId, std::unique_ptr<ISceneReward> box) {
  for (auto& [id, held] : _sceneRewards)
    if (id == pointId) {
      held = std::move(box);
      return;
    }
  _sceneRewards.emplace_back(pointId, std::move(box));
}

ISceneReward* SceneRewardStorage::Get(const std::string& pointId) const {
  for (const auto& [id, box] : _sceneRewards)
    if (id == pointId) return box.get();
  return nullptr;
}

SceneLevelPointDataProvider::SceneLevelPointDataProvider(const meta::LocationPointsDatabaseAsset& points)
    : AbstractLocationPointDatabase(points) {
  for (const auto& point : points.Points()) {
    // Only points whose whole id is a number become buttons. Points with a reward or duck postfix
    // stay out of this list and are looked up by their full id through GetPoint.
    if (!IsLevelId(point.Id)) continue;
    // For a repeated id the last position wins but the first place in the list is kept. The place
    // matters, because SceneLevelController counts levels by it.
    const auto held = std::find_if(_buttonPoints.begin(), _buttonPoints.end(),
                                   [&](const auto& entry) { return entry.first == point.Id; });
    if (held == _buttonPoints.end())
      _buttonPoints.emplace_back(point.Id, point.Position);
    else
      held->second = point.Position;
  }
}

engine::Vec3 SceneLevelPointDataProvider::GetRewardPosition(const std::string& pointId) const {
  return GetPoint(pointId + RewardPostfix);
}

engine::Vec3 SceneLevelPointDataProvider::GetDuckPosition(std::int32_t progress) const {
  // Progress below 1 uses the point of level 1, so the duck has a place to stand before the first
  // win.
  return GetPoint(std::to_string(std::max(1, progress)) + DuckPostfix);
}

// Adds the postfix to the button's id. A level without a button gives no id here, whether or not a
// reward point exists for it.
std::optional<std::string> SceneLevelPointDataProvider::GetRewardPointIdForProgress(std::int32_t progress) const {
  std::optional<std::string> id = GetPointIdForProgress(progress);
  if (id) *id += RewardPostfix;
  return id;
}

std::optional<std::string> SceneLevelPointDataProvider::GetPointIdForProgress(std::int32_t progress) const {
  // The ids are compared as text, so a point must be written in the plain form, such as "3". The
  // filter in the constructor also lets "03" or "+3" through, but progress 3 doesn't find those
  // here.
  std::string id = std::to_string(progress);
  for (const auto& [pointId, point] : _buttonPoints)
    if (pointId == id) return id;
  return std::nullopt;
}

SceneLevelController::SceneLevelController(engine::TemplateLibrary& templates, ui::ICanvasUIProvider& canvas,
                                           ISceneLevelPointDataProvider& points, IEventChainStorage& storage,
                                           IEventChainConfigProvider& config, Path path,
                                           meta::ICharacterFactory* characterFactory,
                                           contracts::ICharacterDatabase* characterDatabase,
                                           meta::IInteractableObjectViewStorage* tapViews,
                                           meta::IMetaAudioController* audio)
    : _templates(templates),
      _canvas(canvas),
      _points(points),
      _storage(storage),
      _config(config),
      _path(path),
      _characterFactory(characterFactory),
      _characterDatabase(characterDatabase),
      _tapViews(tapViews),
      _audio(audio) {
  // Subscribed before the path is built. UpdateScene returns early until Initialize has made the
  // layout, so a change that comes sooner is harmless: Initialize reads the storage itself.
  _changed = _storage.OnChanged().Subscribe([this] { UpdateScene(); });
  if (_characterFactory && _tapViews)
    _duckMade = _characterFactory->OnViewCreated.Subscribe([this](meta::CharacterView& view) {
      engine::GameObject& object = view.Owner();
      // The factory announces other characters as well; only the duck's object is given the tap
      // components here.
      if (object.Name() != contracts::CharacterIdName(DuckId)) return;
      // Models first: the view lists the models on its object in component order.
      object.AddComponent<meta::SceneObjectInteractionModel>(meta::ESceneObjectType::Character);
      auto& tap = object.AddComponent<meta::InteractableObjectView>();
      // The scene's registrator puts it in the tap table and takes it out again.
      view.SetInteractableObject(&tap);
    });
}

// These subscriptions call back into this object, so they must be dropped before it goes away. The
// buttons, boxes and layout are left in place.
void SceneLevelController::Dispose() {
  _changed.Reset();
  _duckMade.Reset();
  _boxTaps.Clear();
}

void SceneLevelController::Initialize() {
  engine::GameObject* parent = _canvas.FindAttachPoint(ui::EAttachableUiElementType::Background);
  // Without a background to attach to, no path is built and the duck is not requested. `_layout`
  // stays null, which UpdateScene, PlaceDuck and Box check for.
  if (!parent) return;
  _layout = &_templates.Instantiate(PathTemplate, *parent);
  _cameraFit.SetCanvasObject(*_layout);
  const std::int32_t current = _storage.Progress() + 1;
  std::int32_t level = 1;
  // A level's number is its place in the list, counted from 1, not the number in its id. The
  // points must therefore be listed in level order.
  for (const auto& [id, position] : _points.ButtonPoints()) {
    auto made = _path.buttons.Create();
    // The reference stays good after the move into the storage below, since only the owning
    // pointer moves and not the button.
    SceneButton& button = *made;
    button.View().Owner().SetParent(_layout, false);
    _path.buttonStorage.Add(id, std::move(made));
    button.Teleport(position);
    button.SetButtonLevel(level, current);
    ++level;
  }
  const std::string& rewardName = _storage.RewardName();
  const std::int32_t lastRewarded = _storage.LastRewardedProgress();
  level = 1;
  // A second pass over the same points, so the level count must start again at 1 and follow the
  // same order as the buttons.
  for (const auto& [id, position] : _points.ButtonPoints()) {
    if (_config.HasReward(rewardName, level)) {
      const std::string* boxId = _config.GetBoxDataId(rewardName, level);
      auto made = _path.rewards.Create(boxId ? *boxId : std::string());
      ISceneReward& box = *made;
      box.View().Owner().SetParent(_layout, false);
      // The box is stored under the button's id, although it stands at the reward point. Box and
      // TryCollectReward find it by that id.
      _path.rewardStorage.Add(id, std::move(made));
      box.Teleport(_points.GetRewardPosition(id));
      box.SetReward(_config.RewardTaken(rewardName, level, lastRewarded));
      if (_audio) _boxTaps += box.View().OnTap.Subscribe([this] { _audio->PlaySound(meta::EMetaAudio::TAP_CHEST); });
    }
    // Counted outside the condition, so levels without a reward still take a number. Inside it, a
    // box at level 5 after an empty level 4 would be looked up as level 4.
    ++level;
  }
  // Covers a duck that is already in the character database; one created below is placed by its
  // own callback.
  PlaceDuck();
  if (_characterFactory && _characterDatabase)
    _characterFactory->Create(
        DuckId,
        [this](contracts::ICharacter& duck) {
          // Must come before PlaceDuck, which finds the duck through this database.
          _characterDatabase->Add(&duck);
          if (auto* move = duck.CharacterMoveView()) move->WatchToAngles(kDuckRotation);
          PlaceDuck();
        },
        -1);
}

// Refreshes the buttons and the duck after a storage change. The numbering repeats Initialize's,
// relying on the storage having kept the buttons in the order they were made. The boxes are not
// touched: a newly earned one is marked by TryCollectReward.
void SceneLevelController::UpdateScene() {
  if (!_layout) return;
  const std::int32_t current = _storage.Progress() + 1;
  std::int32_t level = 1;
  for (const auto& [id, button] : _path.buttonStorage.AllSceneButtons()) button->SetButtonLevel(level++, current);
  PlaceDuck();
}

std::vector<SceneButtonView*> SceneLevelController::Buttons() const {
  std::vector<SceneButtonView*> views;
  for (const auto& [id, button] : _path.buttonStorage.AllSceneButtons()) views.push_back(&button->View());
  return views;
}

contracts::ICharacter* SceneLevelController::Duck() const {
  return _characterDatabase ? _characterDatabase->Get(DuckId) : nullptr;
}

engine::Vec3 SceneLevelController::DuckPoint() const {
  // The duck stands beside the current level, and stays at the last one once it is won.
  return _points.GetDuckPosition(DuckLevel(_storage, _config));
}

void SceneLevelController::PlaceDuck() {
  contracts::ICharacter* duck = Duck();
  auto* move = duck ? duck->CharacterMoveView() : nullptr;
  // Each missing piece ends the placement quietly: no duck yet, no mover, no layout, or below, no
  // screen rectangle and no ground under the point. The duck then stays where it is until the next
  // call.
  if (!move || !_layout) return;
  // The path's place on screen is known once it has been laid out.
  const auto* rect = _layout->GetComponent<engine::RectTransform>();
  if (!rect || !rect->HasLayout()) return;
  const engine::Vec3 point = DuckPoint();
  const std::optional<engine::Vec3> ground = GroundUnderUiPoint(*_layout, {point.x, point.y});
  if (!ground) return;
  // The squared distance is compared, which saves a square root: 1e-6 stands for a shift of 0.001
  // units.
  const engine::Vec3 offset = duck->Position() - *ground;
  // Moved only when the point has: a teleport is heard by the character's listeners.
  if (offset.Dot(offset) > 1e-6f) move->Teleport(*ground);
}

// Null when the path isn't built, when the level has no button point, or when no reward stands at
// that level.
EventChainRewardBoxView* SceneLevelController::Box(std::int32_t level) const {
  const auto id = _layout ? _points.GetPointIdForProgress(level) : std::nullopt;
  ISceneReward* box = id ? _path.rewardStorage.Get(*id) : nullptr;
  return box ? &box->View() : nullptr;
}

// ---- milestone collect ----

bool CollectRewardController::IsAvailable() const {
  // Looks at the milestone of the latest won level alone. With progress 5 and the last paid at 3,
  // a reward at 5 is available, but one at 4 is not considered. Once 5 has been paid the first
  // test fails, so the same box isn't paid again.
  return _storage.LastRewardedProgress() < _storage.Progress() &&
         _config.HasReward(_storage.RewardName(), _storage.Progress());
}

void CollectRewardController::TryCollectReward() {
  if (!IsAvailable()) return;
  const std::int32_t progress = _storage.Progress();
  // A level the layout has no button for has no box: the reward waits, unpaid.
  ISceneLevelPointDataProvider* points = _path.PointData();
  const auto id = points ? points->GetPointIdForProgress(progress) : std::nullopt;
  ISceneReward* box = id ? _boxes.Get(*id) : nullptr;
  if (!box) return;
  const auto* items = _config.GetRewards(_storage.RewardName(), progress);
  // Checked before anything is recorded, so a milestone without items is not marked as paid.
  if (!items || items->empty()) return;
  // One unchanging reward object is shared by the memory, the listeners and the reward window, so
  // they all refer to the same items.
  auto reward = std::make_shared<const economy::RewardInfo>(std::string(RewardReason),
                                                            economy::EVisualDataTypeId::EventChain, *items);
  {
    // The milestone counts as paid only together with the remembered reward: a kill
    // before the reward window grants it shows the same reward on the next visit.
    std::optional<storage::ChangeScope> change;
    // Without a transaction source both writes still run, but ungrouped. The scope ends at the
    // closing brace, before listeners are told and the window opens, so neither runs inside the
    // change.
    if (_transactions) change.emplace(_transactions->Begin());
    _storage.SetLastRewardedProgress(progress);
    if (_rewardMemory) _rewardMemory->AddReward(reward);
  }
  // From here on the payment is already recorded. A listener that asks again finds IsAvailable
  // false for this progress.
  OnCollectReward.Raise(reward);
  box->SetReward(true);
  _rewards.ShowRewardSingle(reward);
}

// ---- launch steps ----

void EventChainSceneLauncher::Launch() {
  // Launch and the switch to the main window can come in either order. Each sets its own flag and
  // tries, and the later of the two gets past the check in TryDone.
  _isLaunched = true;
  TryDone();
}

void EventChainSceneLauncher::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow != ui::EWindowType::MainWindow) return;
  _mainWindowShow = true;
  TryDone();
}

void EventChainSceneLauncher::TryDone() {
  if (!_isLaunched || !_mainWindowShow) return;
  if (!_rewardChecked) {
    // Set before the collect, because showing the reward can itself cause window switches that
    // lead back here. Only the collect is limited to once per launcher: OnDone is raised on each
    // pass that gets this far.
    _rewardChecked = true;
    _rewardController.TryCollectReward();
  }
  OnDone.Raise();
}

void EventChainSceneLauncher::Dispose() {
  OnDone.Clear();
  OnDoneAll.Clear();
}

void EventChainWindowTutorialLauncher::Launch() {
  // On later visits there is nothing to show, so the step finishes at once without opening a
  // window.
  if (_storage.EventWindowTutorialShown()) {
    OnDone.Raise();
    return;
  }
  // Set before the window opens, because OnAfterWindowSwitch uses it to tell the tutorial's own
  // windows from ones the player opened.
  _infoShown = true;
  _ui.OpenSingle(ui::EWindowType::GameCycle);
}

void EventChainWindowTutorialLauncher::OnAfterWindowSwitch(ui::EWindowType, ui::EWindowType oldWindow) {
  // Only leaving one of the tutorial's two windows moves it forward. The first such switch opens
  // Health, and a later one stores that the tutorial was shown.
  if (oldWindow != ui::EWindowType::GameCycle && oldWindow != ui::EWindowType::Health) return;
  if (_infoShown && !_healthShown) {
    _healthShown = true;
    _ui.OpenSingle(ui::EWindowType::Health);
    // The step reports itself done on the next frame, after this switch has been handled. The
    // watch on the lifetime makes the fiber do nothing if Dispose has run in between.
    _fibers.StartOnNextFrame([this, alive = _lifetime.Watch()] {
      if (alive) OnDone.Raise();
    });
  } else if (!_storage.EventWindowTutorialShown() && _infoShown && _healthShown) {
    // Stored this late on purpose of order: a visit that breaks off before this second switch
    // starts the tutorial again next time.
    _storage.SetEventWindowTutorialShown(true);
  }
}

void EventChainWindowTutorialLauncher::Dispose() {
  // Ended first, so a fiber still waiting for the next frame sees it and doesn't touch this
  // object.
  _lifetime.End();
  OnDone.Clear();
  OnDoneAll.Clear();
}

// ---- panels ----

void EventChainTapPanel::OnBeforeShow() {
  // The click is wired when the panel is about to show. Listeners hear of the tap before OnTap
  // acts, since OnTap may open a window or leave the scene.
  _tap = _view.OnClick.Subscribe([this] {
    _onClick.Raise(*this);
    OnTap();
  });
}

void EventChainTapPanel::Dispose() {
  _tap.Reset();
  _onClick.Clear();
}

void GoHomePanel::OnTap() { _switcher.Activate(app::ESceneType::MetaStory); }

void EventChainTimerPanelView::BindView(std::string_view templateName) {
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
}

void EventChainTimerPanelView::SetTimer(const std::string& text) { _timerText->SetText(text); }
std::string EventChainTimerPanelView::TimerText() const { return _timerText->Text(); }

EventChainTimerPanel::EventChainTimerPanel(EventChainTimerPanelView& view,
                                           ui::IPanelAttachSettingsProvider& attachSettings,
                                           IEventChainStorage& storage, app::ITimeFormatter& timeFormatter,
                                           IEventChainEventSceneController& clock, IEventChainConfigProvider& config,
                                           app::IDateTimeProvider& timeProvider)
    : ui::AbstractPanel(&view, attachSettings),
      _view(view),
      _storage(storage),
      _timeFormatter(timeFormatter),
      _clock(clock),
      _config(config),
      _timeProvider(timeProvider) {
  // The panel goes away for two reasons: the clock reports the end, or a storage change shows the
  // last level as won. Both callbacks use this panel, so they must not outlive it.
  _subscriptions += _clock.OnEventFinish.Subscribe([this] { Hide(); });
  _subscriptions += _storage.OnChanged().Subscribe([this] { TryHide(); });
}

void EventChainTimerPanel::TryHide() {
  // Time is not tested here, as the end of the run has its own signal above.
  if (_storage.Progress() >= _config.GetLevelCount(_storage.EventDateId())) Hide();
}

bool EventChainTimerPanel::CanShow() const { return CanPlayChain(_storage, _config, _clock); }

void EventChainTimerPanel::CustomUpdate(float) {
  // Counts to the finish directly and doesn't use the clock's TimeLeft, which gives zero before
  // the start. The clamp keeps a passed finish from showing a negative time.
  const double seconds = std::max(0.0, (_storage.EventFinishTime() - _timeProvider.GetCurrentTime()).TotalSeconds());
  _view.SetTimer(_timeFormatter.GetColonFormattedTime(seconds, app::ETimeFormat::HMS, false));
}

void PlayCorePanelView::BindView(std::string_view templateName) {
  EventChainButtonPanelView::BindView(templateName);
  _levelText = &engine::BindChildComponent<engine::UiText>(Owner(), "LevelText", templateName);
  _endText = &engine::BindChildComponent<engine::UiText>(Owner(), "EndText", templateName);
}

void PlayCorePanelView::SetViewVariant(std::int32_t variant, const std::string& text) {
  // Variant 0 shows the level label; any other number shows the end label instead. `_playable`
  // remembers the choice so that Text reads the label that is visible.
  const bool playable = variant == 0;
  _playable = playable;
  _levelText->Owner().SetActive(playable);
  _endText->Owner().SetActive(!playable);
  (playable ? _levelText : _endText)->SetText(text);
}

std::string PlayCorePanelView::Text() const { return (_playable ? _levelText : _endText)->Text(); }

PlayCorePanel::PlayCorePanel(PlayCorePanelView& view, ui::IPanelAttachSettingsProvider& attachSettings,
                             ui::IUiController& ui, meta::IPlayLevelWindowContextFactory& contexts,
                             meta::IPlayLevelWindow& playLevelWindow, IEventChainStorage& storage,
                             IEventChainConfigProvider& config, contracts::ILocalization& localization,
                             IEventChainEventSceneController& clock, IEventChainHealthController& health,
                             app::IContextSwitcherController& switcher)
    : EventChainTapPanel(view, attachSettings),
      _view(view),
      _ui(ui),
      _contexts(contexts),
      _playLevelWindow(playLevelWindow),
      _storage(storage),
      _config(config),
      _localization(localization),
      _clock(clock),
      _health(health),
      _switcher(switcher) {
  // Either signal can turn the button from playable to ended, so both redraw it from the current
  // state and don't pass a result along.
  _subscriptions += _clock.OnEventFinish.Subscribe([this] { UpdateView(); });
  _subscriptions += _storage.OnChanged().Subscribe([this] { UpdateView(); });
}

void PlayCorePanel::Initialize() { UpdateView(); }

void PlayCorePanel::UpdateView() {
  // Progress counts won levels, so the button names the next one: progress 4 shows "5". When the
  // run is over or all levels are won, the localized end text takes its place.
  if (CanPlay())
    _view.SetViewVariant(PlayViewVariant, std::to_string(_storage.Progress() + 1));
  else
    _view.SetViewVariant(LockedViewVariant, _localization.Get(EndKey));
}

bool PlayCorePanel::CanPlay() const { return CanPlayChain(_storage, _config, _clock); }

void PlayCorePanel::OnTap() {
  // Asked again at the tap and not taken from the drawn state, because the clock checks for the
  // end only at intervals and the button may still look playable for a moment. An ended run sends
  // the player back to the MetaStory scene.
  if (!CanPlay()) {
    _switcher.Activate(app::ESceneType::MetaStory);
    return;
  }
  // Lives are checked after the run itself, so a finished run leads home and doesn't offer lives.
  // With none left, the Health window opens in place of the level window.
  if (_health.HealthAmount() < 1) {
    _ui.OpenSingle(ui::EWindowType::Health);
    return;
  }
  meta::OpenPlayLevelWindow(_ui, _contexts, _playLevelWindow, app::ESceneType::CoreChain);
}

void PlayCorePanel::Dispose() {
  // Drops the clock and storage callbacks first; the base class then releases the tap and its
  // listeners.
  _subscriptions.Clear();
  EventChainTapPanel::Dispose();
}

// The reward target's position, object and size all come from the button's own object, so they
// describe the same place on screen.
engine::Vec3 PlayCorePanel::RewardTargetPosition() const {
  return economy::hud_detail::WorldPositionOf(_view.Owner().GetComponent<engine::RectTransform>());
}

engine::GameObject* PlayCorePanel::RewardTargetTransform() const { return &_view.Owner(); }

engine::Vec2 PlayCorePanel::RewardTargetSize() const {
  return economy::hud_detail::SizeOf(_view.Owner().GetComponent<engine::RectTransform>());
}

}  // namespace events
