#pragma once
// The competition's leaderboard window (EventCompetitionLeaderboards 116): one row per
// player in a scrolling list, the countdown of the current state, and a highlighted copy
// of the player's row (the selected row) that floats over the list, stays inside its
// visible part and carries the player from the place last seen to the current one. Rows
// come from one pool and are reused at every opening.
//
// Positions are measured in the viewport's own space (canvas units, y up), so the
// distances and the clamping do not depend on the canvas's scale or the camera.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "events/competition/home/presentation/competition_windows.h"
#include "events/competition/model/competition_bots.h"
#include "ui/simple_windows/simple_windows.h"

namespace contracts {
class ICommonAudioController;
}
namespace economy {
class IRewardBoxIconProvider;
class IRewardBubbleController;
}  // namespace economy
namespace engine {
class RectTransform;
class ScrollView;
class UiImage;
class UiText;
}  // namespace engine
namespace meta {
class IAvatarController;
}
namespace ui {
class ICanvasUIProvider;
class IScreenTouchBlocker;
}  // namespace ui

namespace events {

// ---- row models ----

// One leaderboard entry with its 0-based place in the list shown; its figures are read
// from its player at every read.
class IRatingItemModel {
 public:
  virtual ~IRatingItemModel() = default;
  engine::Event<> OnPlaceChange;
  virtual const EventCompetitionPlayerPtr& PlayerModel() const = 0;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Name() const = 0;
  virtual std::int32_t Scores() const = 0;
  virtual std::int32_t AvatarId() const = 0;
  virtual std::int32_t Place() const = 0;
  virtual void SetPlace(std::int32_t place) = 0;
};

class RatingItemModel : public IRatingItemModel {
 public:
  RatingItemModel(EventCompetitionPlayerPtr player, std::int32_t place) : _player(std::move(player)), _place(place) {}
  const EventCompetitionPlayerPtr& PlayerModel() const override { return _player; }
  const std::string& Id() const override { return _player->Id(); }
  const std::string& Name() const override { return _player->Name(); }
  std::int32_t Scores() const override { return _player->Scores(); }
  std::int32_t AvatarId() const override { return _player->AvatarId(); }
  std::int32_t Place() const override { return _place; }
  void SetPlace(std::int32_t place) override;

 private:
  EventCompetitionPlayerPtr _player;
  std::int32_t _place;
};

class IRatingItemModelFactory {
 public:
  virtual ~IRatingItemModelFactory() = default;
  virtual std::unique_ptr<IRatingItemModel> Create(EventCompetitionPlayerPtr playerModel, std::int32_t place) = 0;
};

class RatingItemModelFactory : public IRatingItemModelFactory {
 public:
  std::unique_ptr<IRatingItemModel> Create(EventCompetitionPlayerPtr playerModel, std::int32_t place) override {
    return std::make_unique<RatingItemModel>(std::move(playerModel), place);
  }
};

// The row models live on between openings, one per player object: the bots keep theirs
// (the saved bot set holds them) and only move, while the player, made anew at every
// list, gets a new row each opening. A model holds its player, so no later player can
// take an earlier one's address.
class IRatingItemModelStorage {
 public:
  virtual ~IRatingItemModelStorage() = default;
  virtual IRatingItemModel* GetRatingItemModel(const IEventCompetitionPlayerModel* playerModel) const = 0;
  // Stores or replaces the player's entry.
  virtual IRatingItemModel& Add(const IEventCompetitionPlayerModel* playerModel,
                                std::unique_ptr<IRatingItemModel> item) = 0;
};

class RatingItemModelStorage : public IRatingItemModelStorage {
 public:
  IRatingItemModel* GetRatingItemModel(const IEventCompetitionPlayerModel* playerModel) const override;
  IRatingItemModel& Add(const IEventCompetitionPlayerModel* playerModel,
                        std::unique_ptr<IRatingItemModel> item) override;

 private:
  std::unordered_map<const IEventCompetitionPlayerModel*, std::unique_ptr<IRatingItemModel>> _allItems;
};

// ---- rows ----

// Children "Content", "Place", "Name", "Scores", "RewardBoxIcon" (UiImage, its object
// shown only for a rewarded place), "RewardBoxButton" (Button) and "AvatarIcon" (UiImage).
class RatingItemView : public engine::Behaviour {
 public:
  // Makes a new row view from one template; the two kinds below are the list's rows and
  // the selected row.
  class ViewFactory {
   public:
    explicit ViewFactory(std::function<RatingItemView&()> make) : _make(std::move(make)) {}
    RatingItemView& Create() { return _make(); }

   private:
    std::function<RatingItemView&()> _make;
  };
  class RatingItemViewFactory : public ViewFactory {
   public:
    using ViewFactory::ViewFactory;
  };
  class SelectedItemViewFactory : public ViewFactory {
   public:
    using ViewFactory::ViewFactory;
  };

  engine::Event<> OnRewardClick;
  void BindView(std::string_view templateName);
  void SetName(const std::string& name);
  void SetScores(std::int32_t scores);
  void SetPlace(std::int32_t place);
  void SetRewardIcon(const std::string& sprite);
  void SetAvatarIcon(const std::string& sprite);
  void ShowRewardBox(bool show);
  void Show(bool show);
  void ShowContent(bool show);
  void SetParent(engine::GameObject& parent);
  engine::RectTransform& RTransform() { return *_rectTransform; }
  engine::Vec3 RewardBoxPosition() const;

  std::string PlaceText() const;
  std::string NameText() const;
  std::string ScoresText() const;
  bool RewardBoxShown() const;
  bool ContentShown() const;
  const std::string& RewardSprite() const;
  const std::string& AvatarSprite() const;

 private:
  engine::GameObject* _content = nullptr;
  engine::UiText* _place = nullptr;
  engine::UiText* _name = nullptr;
  engine::UiText* _scores = nullptr;
  engine::UiImage* _rewardBoxIcon = nullptr;
  engine::UiImage* _avatarIcon = nullptr;
  engine::RectTransform* _rectTransform = nullptr;
  engine::Subscription _rewardBoxButton;
};

struct RatingItemServices {
  IEventCompetitionConfigProvider& config;
  IEventCompetitionStorage& storage;
  economy::IRewardBoxIconProvider& rewardBoxIcons;
  meta::IAvatarController* avatars;
  IEventCompetitionPlayerIdentity& identity;
};

// One row of the leaderboard around its view.
class IRatingItem {
 public:
  virtual ~IRatingItem() = default;
  engine::Event<IRatingItem&> OnRewardClick;
  virtual IRatingItemModel* Model() const = 0;
  virtual RatingItemView& View() = 0;
  virtual engine::RectTransform& RTransform() = 0;
  virtual engine::Vec3 RewardBoxPosition() const = 0;
  virtual void SetModel(IRatingItemModel& model) = 0;
  virtual void Show(bool show) = 0;
  virtual void ShowContent(bool show) = 0;
  virtual void SetParent(engine::GameObject& parent) = 0;
  virtual bool IsMyPlayer() const = 0;
  virtual std::int32_t GetPlace() const = 0;
};

class RatingItem : public IRatingItem, public engine::IDisposable {
 public:
  RatingItem(RatingItemView& view, RatingItemServices services);
  ~RatingItem() override { Dispose(); }

  IRatingItemModel* Model() const override { return _model; }
  RatingItemView& View() override { return _itemView; }
  engine::RectTransform& RTransform() override { return _itemView.RTransform(); }
  engine::Vec3 RewardBoxPosition() const override { return _itemView.RewardBoxPosition(); }
  void SetModel(IRatingItemModel& model) override;
  void Show(bool show) override;
  void ShowContent(bool show) override { _itemView.ShowContent(show); }
  void SetParent(engine::GameObject& parent) override { _itemView.SetParent(parent); }
  bool IsMyPlayer() const override;
  std::int32_t GetPlace() const override { return _model ? _model->Place() : -1; }
  void Dispose() override;

 private:
  void Render();
  void SetRewardBox();

  RatingItemView& _itemView;
  RatingItemServices _s;
  IRatingItemModel* _model = nullptr;
  engine::Subscription _placeChange;
  engine::Subscription _rewardClick;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class IRatingItemFactory {
 public:
  virtual ~IRatingItemFactory() = default;
  virtual std::unique_ptr<IRatingItem> CreateCommon() = 0;
  virtual std::unique_ptr<IRatingItem> CreateSelected() = 0;
};

class RatingItemFactory : public IRatingItemFactory {
 public:
  RatingItemFactory(RatingItemView::RatingItemViewFactory& common, RatingItemView::SelectedItemViewFactory& selected,
                    RatingItemServices services)
      : _common(common), _selected(selected), _s(services) {}
  std::unique_ptr<IRatingItem> CreateCommon() override { return std::make_unique<RatingItem>(_common.Create(), _s); }
  std::unique_ptr<IRatingItem> CreateSelected() override {
    return std::make_unique<RatingItem>(_selected.Create(), _s);
  }

 private:
  RatingItemView::RatingItemViewFactory& _common;
  RatingItemView::SelectedItemViewFactory& _selected;
  RatingItemServices _s;
};

// Every row ever made, and the ones free to take, oldest returned first.
class IRatingItemStorage {
 public:
  virtual ~IRatingItemStorage() = default;
  virtual IRatingItem& Add(std::unique_ptr<IRatingItem> item) = 0;
  // nullptr when no row is free.
  virtual IRatingItem* GetAvailableItem() = 0;
  virtual void ReturnItem(IRatingItem& item) = 0;
};

class RatingItemStorage : public IRatingItemStorage {
 public:
  explicit RatingItemStorage(ui::ICanvasUIProvider& parentCanvas) : _parentCanvas(parentCanvas) {}
  IRatingItem& Add(std::unique_ptr<IRatingItem> item) override;
  IRatingItem* GetAvailableItem() override;
  void ReturnItem(IRatingItem& item) override;
  std::size_t Count() const { return _allRatingItems.size(); }

 private:
  std::vector<std::unique_ptr<IRatingItem>> _allRatingItems;
  std::deque<IRatingItem*> _ratingItemQueue;
  ui::ICanvasUIProvider& _parentCanvas;
};

// ---- the selected row ----

enum class ERatingItemBehaviour : std::int32_t { None = 0, Follow = 1, Fix = 2, SlideToParent = 3 };

// The selected row, for the list.
class IRatingItemBehaviour {
 public:
  virtual ~IRatingItemBehaviour() = default;
  engine::Event<IRatingItem&> OnRewardClick;
  virtual void SetScroll(engine::ScrollView& scroll) = 0;
  virtual void Initialize() = 0;
  virtual void FollowItem(IRatingItemModel& parentModel, IRatingItem& parent) = 0;
  virtual void FixToItem(IRatingItemModel& parentModel, IRatingItem& parent) = 0;
  // `startPosition`: a height in the viewport's space.
  virtual void SlideToItem(IRatingItemModel& parentModel, float startPosition, IRatingItem& parent,
                           std::function<void()> onDone) = 0;
  virtual void Hide() = 0;
  // A row's middle in the viewport's space, kept inside the viewport.
  virtual float ClampedHeightOf(IRatingItem& row) const = 0;
};

class RatingItemBehaviour : public IRatingItemBehaviour, public app::IUpdatable, public engine::IDisposable {
 public:
  static constexpr float SlideTime = 0.5f;
  RatingItemBehaviour(IRatingItemStorage& pool, IRatingItemFactory& factory) : _pool(pool), _factory(factory) {}

  void SetScroll(engine::ScrollView& scroll) override;
  void Initialize() override;
  void FollowItem(IRatingItemModel& model, IRatingItem& parent) override;
  void FixToItem(IRatingItemModel& model, IRatingItem& parent) override;
  void SlideToItem(IRatingItemModel& model, float start, IRatingItem& parent, std::function<void()> onDone) override;
  void Hide() override;
  float ClampedHeightOf(IRatingItem& row) const override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  IRatingItem* Item() const { return _ratingItem; }
  ERatingItemBehaviour Mode() const { return _currentBehaviour; }
  // The selected row's height in the viewport's space.
  float Height() const;

 private:
  IRatingItem& TakeItem(IRatingItemModel& model);
  void PlaceAt(float height);
  float Clamp(float height) const;

  IRatingItemStorage& _pool;
  IRatingItemFactory& _factory;
  ERatingItemBehaviour _currentBehaviour = ERatingItemBehaviour::None;
  IRatingItem* _ratingItem = nullptr;
  IRatingItem* _itemParent = nullptr;
  engine::WeakRef<engine::ScrollView> _scroll;
  engine::Subscription _scrollMoved;
  engine::Subscription _rewardClick;
  float _viewportUpperBorder = 0.0f;
  float _viewportLowerBorder = 0.0f;
  float _ratingItemHalfHeight = 0.0f;
  bool _initScrollData = false;
  float _startSlidePosition = 0.0f;
  float _endSlidePosition = 0.0f;
  float _currentSlideTime = 0.0f;
  std::function<void()> _onSlideDone;
};

// ---- the list ----

struct RatingScrollServices {
  IEventCompetitionStorage& storage;
  IEventCompetitionPlayersProvider& players;
  IEventCompetitionPlayerIdentity& identity;
  IEventCompetitionConfigProvider& config;
  ui::IScreenTouchBlocker& touchBlocker;
  app::IFiberManager& fibers;
  economy::IRewardBubbleController& rewardBubble;
  contracts::ICommonAudioController& audio;
};

// The animated list, for the window.
class IRatingScrollController {
 public:
  virtual ~IRatingScrollController() = default;
  engine::Event<> OnOpenReasonDone;
  virtual void SetScroll(engine::ScrollView& scroll) = 0;
  virtual void Initialize() = 0;
  virtual void Show(ELeaderboardOpenReason reason) = 0;
  virtual void HandleMyPlayer(ELeaderboardOpenReason reason) = 0;
  virtual void Hide() = 0;
};

class RatingScrollController : public IRatingScrollController, public app::IUpdatable, public engine::IDisposable {
 public:
  static constexpr float ScrollSpeed = 1.0f;
  static constexpr float DefaultScrollPosition = 1.0f;
  static constexpr float ScrollVisualDelayTime = 1.5f;

  RatingScrollController(IRatingItemStorage& pool, IRatingItemFactory& factory, IRatingItemBehaviour& selected,
                         IRatingItemModelStorage& models, IRatingItemModelFactory& modelFactory,
                         RatingScrollServices services);

  void SetScroll(engine::ScrollView& scroll) override;
  void Initialize() override { _selected.Initialize(); }
  void Show(ELeaderboardOpenReason reason) override;
  void HandleMyPlayer(ELeaderboardOpenReason reason) override;
  void Hide() override;
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

  const std::vector<IRatingItem*>& Items() const { return _ratingItems; }
  float Position() const;
  bool Scrolling() const { return _scrolling; }
  // In normalized scroll units: what brings the row's middle to the viewport's middle.
  float DistanceTo(IRatingItem* row) const;

 private:
  IRatingItem* MyRow() const;
  void SetPosition(float position);
  void ScrollToPosition(float distance, bool animate, std::function<void()> onDone);
  void OnRewardClick(IRatingItem& row);
  void PlayPositionChanged(IRatingItem& mine);

  IRatingItemStorage& _pool;
  IRatingItemFactory& _factory;
  IRatingItemBehaviour& _selected;
  IRatingItemModelStorage& _models;
  IRatingItemModelFactory& _modelFactory;
  RatingScrollServices _s;
  std::vector<IRatingItem*> _ratingItems;
  engine::SubscriptionBag _rowClicks;
  engine::Subscription _selectedClick;
  engine::WeakRef<engine::ScrollView> _scroll;
  bool _scrolling = false;
  float _currentScrollTime = 0.0f;
  float _totalScrollTime = 0.0f;
  float _startNormalizedPosition = 0.0f;
  float _endNormalizedPosition = 0.0f;
  std::function<void()> _onScrollingDone;
  std::vector<EventCompetitionPlayerPtr> _sortedPlayer;
  std::int32_t _playersPlace = -1;
  bool _inputBlocked = false;
  app::RoutineHandle _delay;
};

// ---- the window ----

// Children "ButtonClose", "ButtonHelp", "Scroll" (a ScrollView with its viewport and
// content), "TimerPanel" and under it "TimerText".
class EventCompetitionLeaderboardsView : public ui::ButtonsWindowView {
 public:
  engine::Event<> OnClose;
  engine::Event<> OnHelp;
  void BindView(std::string_view templateName);
  engine::ScrollView& Scroll() { return *_scroll; }
  void SetTimer(const std::string& text);
  void ShowTimerPanel(bool show);
  std::string TimerText() const;
  bool TimerPanelShown() const;

 private:
  engine::ScrollView* _scroll = nullptr;
  engine::UiText* _timerText = nullptr;
  engine::GameObject* _timerPanel = nullptr;
};

class EventCompetitionLeaderboards : public ui::LazyViewWindow<EventCompetitionLeaderboardsView>,
                                     public IEventCompetitionLeaderboards,
                                     public app::IUpdatable,
                                     public engine::IDisposable {
 public:
  EventCompetitionLeaderboards(ui::LazyView<EventCompetitionLeaderboardsView>& view, IRatingScrollController& list,
                               IEventCompetitionTimeController& clock, app::ITimeFormatter& timeFormatter,
                               ui::IUiController& ui, IEventCompetitionStorage& storage);
  ui::EWindowType Type() const override { return ui::EWindowType::EventCompetitionLeaderboards; }
  void SetOpenningReason(ELeaderboardOpenReason reason) override { _openReason = reason; }
  ELeaderboardOpenReason OpenReason() const { return _openReason; }
  void CustomUpdate(float deltaTime) override;
  void Dispose() override;

 protected:
  void OnBeforeOpen() override;
  void OnViewsShown() override;
  void OnAfterOpen() override;
  void OnAfterClose() override;
  void Listen(EventCompetitionLeaderboardsView& view, engine::SubscriptionBag& bag) override;
  bool ListensFromOpening() const override { return true; }

 private:
  void TryFinishOpenning();

  IRatingScrollController& _list;
  IEventCompetitionTimeController& _clock;
  app::ITimeFormatter& _timeFormatter;
  ui::IUiController& _ui;
  IEventCompetitionStorage& _storage;
  engine::Subscription _reasonDone;
  ELeaderboardOpenReason _openReason = ELeaderboardOpenReason::NoReason;
  bool _windowOpened = false;
  bool _scrollComplete = false;
  CompetitionCountdown _countdown;
};

void RegisterCompetitionLeaderboardComponents(engine::TemplateLibrary& library);

}  // namespace events
