#pragma once
// The marks of a won level become room-event tokens on the level reward window: one more
// reward line, whose icon flies to the token counter when the player continues; the
// tokens are credited when it lands. A failing level with marks in hand first warns in the
// host's bubble with the number at stake.
//
// The tokens are written as the won level's pending reward the moment the line shows, so a
// kill at the reward window or during the flight neither loses nor doubles them: the
// landing settles the pending amount in the same change that credits it, the start of the
// next run credits what never landed, and a level scene torn down under a flight credits
// the rest as it goes.

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/fibers.h"
#include "board/goals/redorev_bubble.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_finish.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace board {
class ILevelRewardWindow;
class IRewardViewFactory;
class RewardView;
}  // namespace board
namespace economy {
class ICurrencyStorage;
class IRewardItemAnimator;
class IRewardItemTargetController;
class ISaveRewardStorage;
}  // namespace economy
namespace storage {
class IStorageTransactions;
}

namespace board {
class IVictoryController;
}

namespace events {

class IEventRoomStorage;
class IEventRoomMarkCounter;

class IEventRoomMarkGenerator;

class EventRoomLevelRewardingController : public board::ILevelLoadingStart, public engine::IDisposable {
 public:
  EventRoomLevelRewardingController(board::ILevelRewardWindow& window, board::IRewardViewFactory& rewardViews,
                                    economy::IRewardItemAnimator& animator,
                                    economy::IRewardItemTargetController& targets, IEventRoomStorage& storage,
                                    IEventRoomMarkCounter& counter, app::IFiberManager& fibers,
                                    economy::ISaveRewardStorage& pending, economy::ICurrencyStorage& currencies,
                                    storage::IStorageTransactions& transactions,
                                    board::IVictoryController* victory = nullptr,
                                    IEventRoomMarkGenerator* generator = nullptr);
  void OnLevelLoadingStart() override;
  void Dispose() override;

  // The token line, while the window shows it.
  board::RewardView* TokenLine() const { return _scoreRewardView.Get(); }

 private:
  // The marks collected by the win are pending in the win's own change, so a kill before
  // the reward window keeps them with the level's coins.
  void RecordWonMarks();
  // The level's marks as tokens: those collected on the board, also while their icons
  // still fly to the counter.
  std::int32_t CollectedTokens() const;
  // Makes pending what was collected beyond what already is (marks the win's last
  // cascades collect come in as they are collected); the marks total goes with them.
  void AddPendingMarks();
  void TryShowMarksScores();
  void CoinAnimated();
  engine::Routine FlyTokens(std::int32_t quantity);

  board::ILevelRewardWindow& _window;
  board::IRewardViewFactory& _rewardViews;
  economy::IRewardItemAnimator& _animator;
  economy::IRewardItemTargetController& _targets;
  IEventRoomStorage& _storage;
  IEventRoomMarkCounter& _counter;
  app::IFiberManager& _fibers;
  economy::ISaveRewardStorage& _pending;
  economy::ICurrencyStorage& _currencies;
  storage::IStorageTransactions& _transactions;

  engine::WeakRef<board::RewardView> _scoreRewardView;
  // What the line shows and the pending reward holds: the flight carries this many.
  std::int32_t _lineTokens = 0;
  // Made pending since the win, before the window shows them.
  std::int32_t _recordedTokens = 0;
  bool _isWon = false;
  std::int32_t _collected = 0;
  engine::Subscription _win;
  engine::Subscription _collect;
  engine::Subscription _counted;
  app::RoutineHandle _markFiber;
  engine::Subscription _beforeOpened;
  engine::Subscription _runReward;
  engine::LifetimeToken _alive;
};

// Template component "EventRoomBubbleWarningView": child "ScoreText" (UiText).
class EventRoomBubbleWarningView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  // Takes the parent's placement (its world position is not kept).
  void SetParent(engine::GameObject& parent);
  void SetScores(std::int32_t scores);
  const std::string& ScoreText() const;

 private:
  engine::UiText* _scoreText = nullptr;
};

class EventRoomBubbleWarningViewFactory {
 public:
  EventRoomBubbleWarningViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string view)
      : _templates(templates), _root(root), _view(std::move(view)) {}
  EventRoomBubbleWarningView& Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _view;
};

// What the host's bubble shows: the marks that a fail would lose.
class IEventRoomBubbleWarning : public board::IRedorevBubbleContent {
 public:
  virtual void SetScores(std::int32_t scores) = 0;
};

class EventRoomBubbleWarning : public IEventRoomBubbleWarning {
 public:
  explicit EventRoomBubbleWarning(EventRoomBubbleWarningViewFactory& views);
  void SetScores(std::int32_t scores) override;
  void SetParent(engine::GameObject& parent) override;
  void Dispose() override;
  EventRoomBubbleWarningView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<EventRoomBubbleWarningView> _view;
};

class EventRoomBubbleWarningFactory {
 public:
  explicit EventRoomBubbleWarningFactory(EventRoomBubbleWarningViewFactory& views) : _views(views) {}
  std::unique_ptr<EventRoomBubbleWarning> Create() { return std::make_unique<EventRoomBubbleWarning>(_views); }

 private:
  EventRoomBubbleWarningViewFactory& _views;
};

class EventRoomLevelFailWarning : public board::ILevelFinishFailWarning {
 public:
  EventRoomLevelFailWarning(IEventRoomMarkCounter& counter, EventRoomBubbleWarningFactory& factory,
                            IEventRoomStorage& storage)
      : _counter(counter), _factory(factory), _storage(storage) {}

  board::ELevelWarningType WarningType() const override { return board::ELevelWarningType::EventRoom; }
  bool CanShow() override;
  // The content lives here until the next warning replaces it.
  board::IRedorevBubbleContent* TryCreateWarning() override;
  EventRoomBubbleWarning* Warning() const { return _warning.get(); }

 private:
  IEventRoomMarkCounter& _counter;
  EventRoomBubbleWarningFactory& _factory;
  IEventRoomStorage& _storage;
  std::unique_ptr<EventRoomBubbleWarning> _warning;
};

}  // namespace events
