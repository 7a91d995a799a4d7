#include "events/chain/level/presentation/event_chain_progress_bar.h"

#include <algorithm>

#include "board/flow/presentation/play_level_window.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chain/scene/event_chain_scene.h"
#include "ui/progress_bar/progress_bar.h"
#include "ui/windows/template_view.h"

namespace events {

PlayCoreProgressController::PlayCoreProgressController(engine::TemplateLibrary& templates,
                                                       ui::LazyView<board::PlayLevelWindowView>& window,
                                                       IEventChainStorage& storage, IEventChainConfigProvider& config,
                                                       economy::IRewardBubbleController& bubble,
                                                       contracts::ICommonAudioController& audio,
                                                       economy::IRewardBoxIconProvider* boxIcons)
    : _templates(templates),
      _window(window),
      _storage(storage),
      _config(config),
      _bubble(bubble),
      _audio(audio),
      _boxIcons(boxIcons) {}

PlayCoreProgressController::~PlayCoreProgressController() = default;

void PlayCoreProgressController::OnBeforeWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow == ui::EWindowType::PlayLevel) UpdateView();
}

void PlayCoreProgressController::UpdateView() {
  if (!_barObject.Get()) {
    // The window's view made (again): its bar with it.
    _taps.Clear();
    _boxes.clear();
    _bar.reset();
    engine::GameObject* bar = nullptr;
    try {
      bar = &_templates.Instantiate(BarTemplate, _window.Get().Owner());
    } catch (const engine::TemplateError& e) {
      engine::Log::Error(std::string("PlayCoreProgressController: ") + e.what());
      return;
    }
    _barObject = bar->Weak();
    auto* view = bar->GetComponentInChildren<ui::RewardProgressBarView>();
    if (!view) {
      engine::Log::Error(std::string("PlayCoreProgressController: '") + BarTemplate + "' has no RewardProgressBarView");
      return;
    }
    _bar = std::make_unique<ui::RewardProgressBar>(*view);
  }
  if (!_bar) return;
  const std::string& rewardName = _storage.RewardName();
  const float levels = static_cast<float>(_config.GetLevelCount(_storage.EventDateId()));
  _bar->Initialize(static_cast<float>(_storage.Progress()), levels);
  const EventChainRewardData* table = _config.GetAllLevelRewards(rewardName);
  if (!table) return;
  for (const EventChainLevelRewardData& entry : table->Rewards()) {
    auto found = _boxes.find(entry.Progress());
    if (found == _boxes.end()) {
      engine::GameObject* parent = _bar->RewardParent();
      if (!parent) return;
      auto& box = ui::InstantiateTemplateView<EventChainRewardBoxView>(_templates, BoxTemplate, *parent);
      if (_boxIcons) box.ShowLook(*_boxIcons, entry.ChestDataId());
      // Laid out by the interface's layout: it stands where its anchored position says.
      const engine::Vec3 at = _bar->GetPosition(static_cast<float>(entry.Progress()));
      box.Owner().GetTransform().localPosition = at;
      if (auto* rect = box.Owner().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({at.x, at.y});
      const std::vector<economy::CurrencyItemData> items = entry.Items();
      _taps += box.OnTap.Subscribe([this, items, object = box.Owner().Weak()] {
        _audio.PlaySound(contracts::ECommonAudio::TAP);
        if (engine::GameObject* tapped = object.Get()) {
          const engine::Vec2 world = tapped->WorldPosition();
          _bubble.ShowBubbleWithText(&items, {world.x, world.y, 0.0f}, "", "");
        }
      });
      found = _boxes.emplace(entry.Progress(), &box).first;
    }
    // Ticked up to the milestone last paid; one reached but not yet paid on the path
    // still shows its box.
    found->second->SetTaken(_storage.LastRewardedProgress() >= entry.Progress());
  }
}

}  // namespace events
