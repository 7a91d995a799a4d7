#pragma once
// The competition's points in the level's windows: a failing level with points at stake
// first warns in the host's bubble with the number a fail would lose, and a won level's
// reward window gets one more line with the points the level banked. Both only show:
// the points are saved (or lost) by the scoring itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/goals/redorev_bubble.h"
#include "board/sequences/level_finish.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"

namespace app {
class IFiberManager;
}
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine
namespace board {
class ILevelRewardWindow;
class IRewardViewFactory;
class RewardView;
}  // namespace board

namespace events {

class IEventCompetitionBoostScoreController;
class IEventCompetitionConfigProvider;
class IEventCompetitionStorage;

// Template component "EventCompetitionBubbleContentView": child "ScoreText" (UiText).
class EventCompetitionBubbleContentView : public engine::Behaviour {
 public:
  void BindView(std::string_view templateName);
  void SetScores(std::int32_t scores);
  // Takes the parent's placement (its world position is not kept).
  void SetParent(engine::GameObject& parent) { Owner().SetParent(&parent, false); }
  const std::string& ScoreText() const;

 private:
  engine::UiText* _scoreText = nullptr;
};

// What the host's bubble shows: the points a fail would lose.
class IEventCompetitionBubbleContentView : public board::IRedorevBubbleContent {
 public:
  virtual void SetScores(std::int32_t scores) = 0;
};

class EventCompetitionBubbleContent : public IEventCompetitionBubbleContentView {
 public:
  explicit EventCompetitionBubbleContent(EventCompetitionBubbleContentView& view) : _view(view.Owner().Weak(&view)) {}
  void SetScores(std::int32_t scores) override;
  void SetParent(engine::GameObject& parent) override;
  void Dispose() override;
  EventCompetitionBubbleContentView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<EventCompetitionBubbleContentView> _view;
};

// Each call a new copy of the template, owned by the caller.
class EventCompetitionBubbleContentFactory {
 public:
  EventCompetitionBubbleContentFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string view)
      : _templates(templates), _root(root), _view(std::move(view)) {}
  std::unique_ptr<EventCompetitionBubbleContent> Create();

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  std::string _view;
};

// Before a declined offer of moves or a confirmed quit ends the level: the points
// collected so far, when there are more than the configured minimum.
class EventCompetitionLevelFailWarning : public board::ILevelFinishFailWarning {
 public:
  EventCompetitionLevelFailWarning(IEventCompetitionBoostScoreController& scores,
                                   IEventCompetitionConfigProvider& config,
                                   EventCompetitionBubbleContentFactory& factory)
      : _scores(scores), _config(config), _factory(factory) {}
  board::ELevelWarningType WarningType() const override { return board::ELevelWarningType::EventCompetition; }
  bool CanShow() override;
  // The content lives here until the next warning replaces it.
  board::IRedorevBubbleContent* TryCreateWarning() override;
  EventCompetitionBubbleContent* Warning() const { return _warning.get(); }

 private:
  IEventCompetitionBoostScoreController& _scores;
  IEventCompetitionConfigProvider& _config;
  EventCompetitionBubbleContentFactory& _factory;
  std::unique_ptr<EventCompetitionBubbleContent> _warning;
};

// The won level's points as the last line of the reward window; it fades out when the
// coins start to fly.
class EventCompetitionLevelRewardingController : public engine::IDisposable {
 public:
  EventCompetitionLevelRewardingController(board::ILevelRewardWindow& window, board::IRewardViewFactory& rewardViews,
                                           IEventCompetitionStorage& storage, app::IFiberManager& fibers);
  void Dispose() override;
  // The points line, while the window shows it.
  board::RewardView* ScoreLine() const { return _scoreRewardView.Get(); }

 private:
  void TryShowScores();
  void CoinAnimated();

  board::ILevelRewardWindow& _window;
  board::IRewardViewFactory& _rewardViews;
  IEventCompetitionStorage& _storage;
  app::IFiberManager& _fibers;
  engine::WeakRef<board::RewardView> _scoreRewardView;
  engine::Subscription _beforeOpened;
  engine::Subscription _coinAnimated;
  engine::LifetimeToken _alive;
};

}  // namespace events
