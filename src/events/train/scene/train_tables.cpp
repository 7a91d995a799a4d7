/*
 * Shows the run's progress as tables and guests in the dining car. The view holds the table
 * objects and what each one shows, and it knows nothing of the rules. The tables controller turns
 * a tap into the start of a level, the guests controller swaps idle states on timers, and the
 * scene controller drives both from the stored progress. BindView has to run before the
 * controllers set anything, since the view ignores numbers it has no table for. After that,
 * CustomUpdate advances the guests' timers and the view's Update plays the tap bounces.
 */
#include "events/train/scene/train_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/fibers.h"
#include "engine/core/random.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "events/train/model/event_train_storage.h"
#include "ui/windows/ui_controller.h"

namespace events {

namespace {

// Seconds one bounce lasts; the scale below is the extra size at its peak, so a table grows to
// 1.08 of its size.
constexpr float kBounceTime = 0.3f;
constexpr float kBounceScale = 0.08f;

// The enum's values serve as indices into `looks`, so they must stay 0 to 2 in the order of kLooks
// in BindView.
std::size_t LookIndex(ETableLook look) { return static_cast<std::size_t>(look); }

}  // namespace

// Starts from empty maps, so binding again replaces the old tables and their tap subscriptions
// instead of adding to them.
void EventTrainSceneView::BindView(std::string_view templateName) {
  _tables.clear();
  _taps.Clear();
  // Same order as ETableLook: index 1, "NumberActive", is LevelNumberActiveIdle.
  static constexpr std::array<const char*, 3> kLooks = {"Number", "NumberActive", "Dishes"};
  for (std::int32_t number = 1; number <= TablesCount; ++number) {
    engine::GameObject& table = engine::BindChild(Owner(), "Table" + std::to_string(number), templateName);
    SceneProgressData parts;
    parts.root = &table;
    for (std::size_t i = 0; i < kLooks.size(); ++i) parts.looks[i] = &engine::BindChild(table, kLooks[i], templateName);
    engine::GameObject& guest = engine::BindChild(table, "Guest", templateName);
    parts.waiting = &engine::BindChild(guest, "Waiting", templateName);
    parts.menu = &engine::BindChild(guest, "Menu", templateName);
    parts.eating = &engine::BindChild(guest, "Eating", templateName);
    // A table without a Button is still bound and shown, it just raises no taps. The number is
    // captured by value because the loop variable changes.
    if (auto* button = table.GetComponent<engine::Button>())
      _taps += button->OnClick.Subscribe([this, number] { OnClickProgress.Raise(number); });
    // Has to come before the two calls below, which look the table up in the map and would do
    // nothing without it.
    _tables.emplace(number, parts);
    SetTableAnimatorState(number, ETableLook::LevelNumberIdle);
    PlayAnimation(number, meta::EGuestState::Waiting);
  }
}

const EventTrainSceneView::SceneProgressData* EventTrainSceneView::Find(std::int32_t number) const {
  const auto it = _tables.find(number);
  return it == _tables.end() ? nullptr : &it->second;
}

EventTrainSceneView::SceneProgressData* EventTrainSceneView::Find(std::int32_t number) {
  const auto it = _tables.find(number);
  return it == _tables.end() ? nullptr : &it->second;
}

// Exactly one of the guest's three children is left active, and the state is kept so that
// GuestState can answer without asking the scene.
void EventTrainSceneView::PlayAnimation(std::int32_t number, meta::EGuestState guestState) {
  SceneProgressData* table = Find(number);
  if (!table) return;
  table->guest = guestState;
  table->waiting->SetActive(guestState == meta::EGuestState::Waiting);
  table->menu->SetActive(guestState == meta::EGuestState::Menu);
  table->eating->SetActive(guestState == meta::EGuestState::Eating);
}

void EventTrainSceneView::SetTableAnimatorState(std::int32_t number, ETableLook look) {
  SceneProgressData* table = Find(number);
  if (!table) return;
  table->look = look;
  for (std::size_t i = 0; i < table->looks.size(); ++i) table->looks[i]->SetActive(i == LookIndex(look));
}

// A tap during a bounce starts it again from the beginning.
void EventTrainSceneView::PlayTap(std::int32_t number) {
  if (SceneProgressData* table = Find(number)) table->bounce = kBounceTime;
}

ETableLook EventTrainSceneView::TableLook(std::int32_t number) const {
  const SceneProgressData* table = Find(number);
  return table ? table->look : ETableLook::LevelNumberIdle;
}

meta::EGuestState EventTrainSceneView::GuestState(std::int32_t number) const {
  const SceneProgressData* table = Find(number);
  return table ? table->guest : meta::EGuestState::Waiting;
}

engine::GameObject* EventTrainSceneView::Table(std::int32_t number) const {
  const SceneProgressData* table = Find(number);
  return table ? table->root : nullptr;
}

// A sine arch over the bounce time: with 0.15 s of 0.3 left, t is 0.5, the sine is 1 and the scale
// 1.08. The countdown is clamped at zero so that the last step lands on t = 1 and a scale of about
// 1. Without the clamp a long frame would give a negative sine, and the table would then be
// skipped while still too small.
void EventTrainSceneView::Update(float deltaTime) {
  for (auto& [number, table] : _tables) {
    if (table.bounce <= 0.0f) continue;
    table.bounce = std::max(0.0f, table.bounce - deltaTime);
    const float t = 1.0f - table.bounce / kBounceTime;
    const float scale = 1.0f + kBounceScale * std::sin(t * 3.14159265f);
    table.root->GetTransform().localScale = {scale, scale, 1.0f};
  }
}

// ---- tables ----

EventTrainTablesController::EventTrainTablesController(EventTrainSceneView& view,
                                                       IEventTrainPlayLevelController& playLevel, ui::IUiController& ui,
                                                       IEventTrainStorage& storage)
    : _view(view), _playLevel(playLevel), _ui(ui), _storage(storage) {
  _click = _view.OnClickProgress.Subscribe([this](std::int32_t number) { OnClick(number); });
}

void EventTrainTablesController::SetTableEat(std::int32_t number) {
  _view.SetTableAnimatorState(number, ETableLook::DishesIdle);
}

// The look is worked out at the call and not followed afterwards: with progress 3, table 4 is lit
// and table 5 plain, and when progress moves on, this must be called again for the newly next
// table.
void EventTrainTablesController::SetTableWait(std::int32_t number) {
  const bool next = number == _storage.Progress() + 1;
  _view.SetTableAnimatorState(number, next ? ETableLook::LevelNumberActiveIdle : ETableLook::LevelNumberIdle);
}

// Any table bounces when tapped, but only the next level's table starts play. Taps are dropped
// entirely before the run starts, during a window switch or when another window is current.
void EventTrainTablesController::OnClick(std::int32_t number) {
  if (!_storage.IsStarted() || _ui.IsWindowSwitching() || _ui.Current() != ui::EWindowType::MainWindow) return;
  _view.PlayTap(number);
  if (number == _storage.Progress() + 1) _playLevel.PlayCore();
}

// ---- guests ----

float EventTrainGuestsController::Between(float min, float max) {
  return min + static_cast<float>(_random.Value()) * (max - min);
}

// The timer goes first, or CustomUpdate would later put the eating guest back to waiting or
// reading the menu.
void EventTrainGuestsController::SetGuestEat(std::int32_t number) {
  _nextWaitStateTimers.erase(number);
  _view.PlayAnimation(number, meta::EGuestState::Eating);
}

void EventTrainGuestsController::SetGuestEatAfterRandomDelay(std::int32_t number) {
  _nextWaitStateTimers.erase(number);
  // The fiber may fire after this controller is gone, so it checks the lifetime watch before
  // touching `this`. Until then the guest keeps the state it shows.
  _fibers.StartAfterTimeout(Between(0.0f, MaximumBehaviourStartDelay), [this, number, alive = _lifetime.Watch()] {
    if (alive) SetGuestEat(number);
  });
}

void EventTrainGuestsController::SetGuestWait(std::int32_t number) {
  const meta::EGuestState state = _random.Value() > 0.5 ? meta::EGuestState::Menu : meta::EGuestState::Waiting;
  _view.PlayAnimation(number, state);
  // A guest that already has a timer keeps it, so repeated calls don't put off its next switch.
  if (!_nextWaitStateTimers.contains(number))
    _nextWaitStateTimers.emplace(number, WaitTimerModel{state, Between(MinimumChangeTime, MaximumChangeTime)});
}

// Each timer switches at most once per call, however long the frame, and then draws a fresh 5 to
// 15 seconds.
void EventTrainGuestsController::CustomUpdate(float deltaTime) {
  for (auto& [number, timer] : _nextWaitStateTimers) {
    timer.Time -= deltaTime;
    if (timer.Time > 0.0f) continue;
    timer.State = timer.State == meta::EGuestState::Waiting ? meta::EGuestState::Menu : meta::EGuestState::Waiting;
    timer.Time = Between(MinimumChangeTime, MaximumChangeTime);
    _view.PlayAnimation(number, timer.State);
  }
}

// ---- scene ----

void EventTrainSceneController::Initialize() {
  for (std::int32_t number = 1; number <= EventTrainSceneView::TablesCount; ++number) {
    // Compares with the progress already animated, not the progress reached. With 3 animated and 4
    // reached, tables 1 to 3 show dishes, table 4 keeps its plain number until
    // OpenTableProgress(4), and table 5 is lit.
    if (_storage.LastAnimatedProgress() < number) {
      _tables.SetTableWait(number);
      _guests.SetGuestWait(number);
    } else {
      _tables.SetTableEat(number);
      _guests.SetGuestEatAfterRandomDelay(number);
    }
  }
}

void EventTrainSceneController::OpenTableProgress(std::int32_t number) {
  _tables.SetTableEat(number);
  _guests.SetGuestEat(number);
}

void RegisterEventTrainSceneComponents(engine::TemplateLibrary& templates) {
  // Makes a repeated registration harmless when several installers ask for the same component.
  if (templates.HasComponentType("EventTrainSceneView")) return;
  templates.RegisterComponent("EventTrainSceneView",
                              [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                                return o.AddComponent<EventTrainSceneView>();
                              });
}

}  // namespace events
