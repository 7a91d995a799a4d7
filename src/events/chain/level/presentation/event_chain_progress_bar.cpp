/*
 * Puts a progress bar with milestone boxes on the pre-level window and brings it up to date each
 * time that window is about to open. The window switch leads to UpdateView, which makes the bar if
 * it is gone, sets its fill from the stored progress, and makes or reuses one box for each
 * milestone of the run's reward table. A box is a view with a controller over it; taps travel from
 * the view's button through the controller's event to the reward bubble.
 */
#include "events/chain/level/presentation/event_chain_progress_bar.h"

#include <algorithm>

#include "board/flow/presentation/play_level_window.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/template_view.h"

namespace events {

// ---- the bar's boxes ----

RewardBoxWithTickView& RewardBoxWithTickView::RewardBoxWithTickViewFactory::Create(const std::string& blueprint) {
  // The box starts under the scene's root; SetParent moves it to the bar.
  return ui::InstantiateTemplateView<RewardBoxWithTickView>(_templates, blueprint, _root);
}

void RewardBoxWithTickView::BindView(std::string_view templateName) {
  _reward = &engine::BindChild(Owner(), "RewardInside", templateName);
  _tick = &engine::BindChild(Owner(), "RewardTaken", templateName);
  // A template may come without a Button: Listen then subscribes nothing and the box stays
  // untappable.
  _buttonBox = Owner().GetComponent<engine::Button>();
}

void RewardBoxWithTickView::SetParent(engine::GameObject& parent, engine::Vec3 localPosition) {
  Owner().SetParent(&parent, false);
  // Laid out by the interface's layout: it stands where its anchored position says.
  Owner().GetTransform().localPosition = localPosition;
  if (auto* rect = Owner().GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({localPosition.x, localPosition.y});
}

void RewardBoxWithTickView::Listen(std::function<void()> action) {
  if (_buttonBox) _listeners += _buttonBox->OnClick.Subscribe(std::move(action));
}

RewardWithTickController::RewardWithTickController(RewardBoxWithTickView& view) : _view(view) {
  // The listener sits in the view's bag and holds a bare pointer to this controller, so the
  // controller has to stay until the view goes or Unlisten is called.
  _view.Listen([this] { OnClick.Raise(*this); });
}

engine::Vec3 RewardWithTickController::Position() const {
  const engine::Vec2 world = _view.Owner().WorldPosition();
  return {world.x, world.y, 0.0f};
}

void RewardWithTickController::SetTaken(bool taken) {
  // The box and its tick are switched together, so exactly one of them is active; IsTaken reads
  // the tick.
  _view.Reward().SetActive(!taken);
  _view.Tick().SetActive(taken);
}

std::unique_ptr<IRewardWithTickController> ProgressBarRewardWithTickFactory::Create(const std::string& id) {
  // A kind without an entry gives nullptr here and falls back to the default template. The icon
  // look needs both a provider and a kind id, otherwise the template's own look stays.
  const std::string* blueprint = _rewardDatabase.GetViewBlueprint(id);
  auto& view = _rewardBoxWithTickViewFactory.Create(blueprint ? *blueprint : _defaultBlueprint);
  if (_boxIcons && !id.empty()) ShowRewardBoxLook(view.Reward(), *_boxIcons, id);
  return std::make_unique<RewardWithTickController>(view);
}

// ---- the bar ----

PlayCoreProgressController::PlayCoreProgressController(engine::TemplateLibrary& templates,
                                                       ui::LazyView<board::PlayLevelWindowView>& window,
                                                       IProgressBarRewardWithTickFactory& rewardFactory,
                                                       IEventChainStorage& storage, IEventChainConfigProvider& config,
                                                       economy::IRewardBubbleController& bubble,
                                                       contracts::ICommonAudioController& audio)
    : _templates(templates),
      _window(window),
      _rewardFactory(rewardFactory),
      _storage(storage),
      _config(config),
      _bubble(bubble),
      _audio(audio) {}

// Defined here, where the bar's type is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
PlayCoreProgressController::~PlayCoreProgressController() = default;

void PlayCoreProgressController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  // Done before the switch, so the window comes up with the current progress and ticks.
  if (newWindow == ui::EWindowType::PlayLevel) UpdateView();
}

// The views are borrowed: the pointers hold until the window's view is made again and the boxes
// with it.
std::map<std::int32_t, RewardBoxWithTickView*> PlayCoreProgressController::Boxes() const {
  std::map<std::int32_t, RewardBoxWithTickView*> views;
  for (const auto& [progress, box] : _boxes) views[progress] = &box->View();
  return views;
}

void PlayCoreProgressController::UpdateView() {
  // The weak reference is empty on the first opening and after the old window's view was
  // destroyed; otherwise the bar and its boxes are reused and only their state is refreshed.
  if (!_barObject.Get()) {
    // The window's view made (again): its bar with it.
    _taps.Clear();
    // Boxes are dropped with the old bar, since their views stood under it; kept ones would be
    // found below and their dead views used.
    _boxes.clear();
    _bar.reset();
    engine::GameObject* bar = nullptr;
    try {
      bar = &_templates.Instantiate(BarTemplate, _window.Get().Owner());
    } catch (const engine::TemplateError&) {
      // A bar that cannot be made leaves the window without one rather than ending the game.
      return;
    }
    _barObject = bar->Weak();
    auto* view = bar->GetComponentInChildren<ui::RewardProgressBarView>();
    // The bar object is already remembered here, so a template without the view is not made again
    // at the next opening, whereas one that failed to instantiate is tried again.
    if (!view) return;
    _bar = std::make_unique<ui::RewardProgressBar>(*view);
  }
  if (!_bar) return;
  const std::string& rewardName = _storage.RewardName();
  const float levels = static_cast<float>(_config.GetLevelCount(_storage.EventDateId()));
  // Measured in levels: progress 3 in a chain of 10 fills three tenths, and a box at milestone 5
  // stands halfway.
  _bar->Initialize(static_cast<float>(_storage.Progress()), levels);
  const EventChainRewardData* table = _config.GetAllLevelRewards(rewardName);
  if (!table) return;
  for (const EventChainLevelRewardData& entry : table->Rewards()) {
    auto found = _boxes.find(entry.Progress());
    // Made once per milestone. Later openings skip this block, so a tap is not subscribed twice.
    if (found == _boxes.end()) {
      engine::GameObject* parent = _bar->RewardParent();
      if (!parent) return;
      auto box = _rewardFactory.Create(entry.ChestDataId());
      box->SetParent(*parent, _bar->GetPosition(static_cast<float>(entry.Progress())));
      // Copied into the tap's closure, so the pointer handed to the bubble does not reach into the
      // config's table.
      const std::vector<economy::CurrencyItemData> items = entry.Items();
      _taps += box->OnClick.Subscribe([this, items](IRewardWithTickController& tapped) {
        _audio.PlaySound(contracts::ECommonAudio::TAP);
        _bubble.ShowBubbleWithText(&items, tapped.Position(), "", "");
      });
      found = _boxes.emplace(entry.Progress(), std::move(box)).first;
    }
    // Ticked up to the milestone last paid; one reached but not yet paid on the path
    // still shows its box.
    found->second->SetTaken(_storage.LastRewardedProgress() >= entry.Progress());
  }
}

}  // namespace events
