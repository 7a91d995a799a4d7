#pragma once
// The intro video of the start screen: the rule that says whether it is due, the
// controller that plays it and measures a skip (the skip takes two taps: the first only
// shows a hint), and the analytics of both.

#include <functional>

#include "app/game_time.h"
#include "contracts/analytics/analytics.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/di/container.h"
#include "startup/preloader/intro_video.h"

namespace storage {
class IPlayerProgressStorage;
}
namespace meta {
class IHardTutorialStateStorage;
}

namespace startup {

class IntroStartPredicate : public IIntroStartPredicate {
 public:
  IntroStartPredicate(storage::IPlayerProgressStorage& playerProgressStorage,
                      meta::IHardTutorialStateStorage& hardTutorialStateStorage)
      : _playerProgressStorage(playerProgressStorage), _hardTutorialStateStorage(hardTutorialStateStorage) {}
  // Only a player on the first story level who has not skipped the start cutscene.
  bool IntroRequired() const override;

 private:
  storage::IPlayerProgressStorage& _playerProgressStorage;
  meta::IHardTutorialStateStorage& _hardTutorialStateStorage;
};

// What the controller needs of the intro's view (IntroView in the scene).
class IIntroView {
 public:
  virtual ~IIntroView() = default;
  engine::Event<> OnSkipClicked;
  // The video reached its end or failed.
  engine::Event<> OnFinished;
  virtual void Prepare() = 0;
  virtual void Play() = 0;
  virtual void ShowSkipText() = 0;
  // Ends the animation over the video; the video itself runs on.
  virtual void Stop() = 0;
  // Clears the events and destroys the view's object.
  virtual void Dispose() = 0;
};

class IntroController : public IIntroController, public engine::IDisposable {
 public:
  // The view is made by the first call of `createView`, on first use.
  using ViewFactory = std::function<IIntroView&()>;

  IntroController(ViewFactory createView, app::IDateTimeProvider& dateTimeProvider)
      : _createView(std::move(createView)), _dateTimeProvider(dateTimeProvider) {}

  void Prepare() override;
  void Play() override;
  void Dispose() override;

 private:
  IIntroView& View();
  void SkipClicked();
  void Finished() { OnFinish.Raise(); }

  ViewFactory _createView;
  app::IDateTimeProvider& _dateTimeProvider;
  IIntroView* _view = nullptr;
  bool _skipClicked = false;
  bool _isStopped = false;
  engine::DateTime _startPlayTime;
  engine::SubscriptionBag _viewEvents;
};

// "VideoStart" when the intro starts, "VideoSkip" with the whole seconds watched.
class IntroAnalyticsHandler : public engine::IDisposable {
 public:
  IntroAnalyticsHandler(IIntroController& introController, contracts::IAnalyticsMediator& analyticsMediator);
  void Dispose() override { _subscriptions.Clear(); }

 private:
  contracts::IAnalyticsMediator& _analyticsMediator;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace startup
