#pragma once
// The money box in a won level: the level's coins, times the cohort's factor, go into the
// running box in the change that records the win, so a kill leaves the win and its filling
// both or neither. The end sequence's step then shows the level's money box window, which
// counts the coins up and lets the sequence go on after a while (or at once when skipped).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/sequences/so_launcher.h"
#include "engine/core/event.h"
#include "ui/simple_windows/simple_windows.h"
#include "ui/windows/ui_controller.h"

namespace app {
class IFiberManager;
}
namespace board {
class ICoinsRewardProvider;
class ICoreAudioController;
}  // namespace board
namespace engine {
class GameObject;
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

class IAccumulatedEventMoneyBoxStorage;
class ICoinsMultiplierDataProvider;
class IEventMoneyBoxStorage;
class IProgressController;

void RegisterMoneyBoxLevelComponents(engine::TemplateLibrary& library);

namespace MoneyBox {

class IEventMoneyBoxController {
 public:
  virtual ~IEventMoneyBoxController() = default;
  virtual bool IsAvailable() const = 0;
  // Fills the box with the won level's coins.
  virtual void Calculate() = 0;
  // Plays the sound of the last filling: added, or the box full. Nothing without one.
  virtual void PlayFilledSound() = 0;
};

class EventMoneyBoxController : public IEventMoneyBoxController, public engine::IDisposable {
 public:
  EventMoneyBoxController(IEventMoneyBoxStorage& storage, IAccumulatedEventMoneyBoxStorage& accumulated,
                          ICoinsMultiplierDataProvider& multiplier, board::ICoinsRewardProvider& coinsReward,
                          board::ICoreAudioController* audio);
  bool IsAvailable() const override;
  void Calculate() override;
  void PlayFilledSound() override;
  void Dispose() override { _winRecorded.Reset(); }

 private:
  IEventMoneyBoxStorage& _storage;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  ICoinsMultiplierDataProvider& _multiplier;
  board::ICoinsRewardProvider& _coinsReward;
  board::ICoreAudioController* _audio;
  engine::Subscription _winRecorded;
  // Whether all the coins of this level's filling fit; none while the level filled nothing.
  std::optional<bool> _filled;
};

// Children "CoinsText", "CoinsFull", "ButtonSkip"; the template's component may set
// "coinsChangeTime" and "delayBeforeClose" (seconds, 1 when not set).
class EventMoneyBoxWindowView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnSkip;
  float _coinsChangeTime = 1.0f;
  float _delayBeforeClose = 1.0f;
  void BindView(std::string_view templateName);
  void SetCoinsText(const std::string& text);
  void SetActiveCoinsFullParticles(bool shown);
  float CoinsChangeTime() const { return _coinsChangeTime; }
  float DelayBeforeClose() const { return _delayBeforeClose; }
  std::string CoinsText() const;
  bool CoinsFullShown() const;

 private:
  engine::UiText* _coinsText = nullptr;
  engine::GameObject* _coinsFull = nullptr;
};

class IEventMoneyBoxWindow {
 public:
  virtual ~IEventMoneyBoxWindow() = default;
  // The window has done its part; it does not close itself.
  engine::Event<> OnClosed;
};

class EventMoneyBoxWindow : public ui::LazyViewWindow<EventMoneyBoxWindowView>,
                            public IEventMoneyBoxWindow,
                            public engine::IDisposable {
 public:
  EventMoneyBoxWindow(ui::LazyView<EventMoneyBoxWindowView>& view, IProgressController& progress,
                      IAccumulatedEventMoneyBoxStorage& accumulated, app::IFiberManager& fibers,
                      board::ISOLauncherData& launcherData)
      : LazyViewWindow(view),
        _progress(progress),
        _accumulated(accumulated),
        _fibers(fibers),
        _launcherData(launcherData) {}
  ui::EWindowType Type() const override { return ui::EWindowType::CoreMoneyBox; }
  void Dispose() override;

 protected:
  void OnAfterOpen() override;
  void OnBeforeClose() override;
  void Listen(EventMoneyBoxWindowView& view, engine::SubscriptionBag& bag) override;

 private:
  void StopClosing();

  IProgressController& _progress;
  IAccumulatedEventMoneyBoxStorage& _accumulated;
  app::IFiberManager& _fibers;
  board::ISOLauncherData& _launcherData;
  std::optional<app::RoutineHandle> _closeProcess;
};

}  // namespace MoneyBox

// The end sequence's step: shows the level's filling while the box runs.
class MoneyBoxLauncher : public board::ICoreEndLauncher, public engine::IDisposable {
 public:
  MoneyBoxLauncher(ui::IUiController& ui, MoneyBox::IEventMoneyBoxController& controller,
                   MoneyBox::IEventMoneyBoxWindow& window, board::ISOLauncherData& launcherData);
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  void Dispose() override;

 private:
  ui::IUiController& _ui;
  MoneyBox::IEventMoneyBoxController& _controller;
  board::ISOLauncherData& _launcherData;
  engine::Subscription _closed;
  std::int32_t _order = 0;
};

}  // namespace events
