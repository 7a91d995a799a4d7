// The competition's leaderboard: its row models, the rows and their pool, the player's
// floating row, the scrolling list and the window.
//
// Sections:
//   models        one model per player id, kept between openings
//   row view      a row's texts, icons and reward box
//   row           a row shown from its model
//   pool          rows reused at every opening
//   selected row  the player's copy of its row, kept inside the viewport
//   list          rows laid out, scrolled to the player, its place change played
//   window        opening, the countdown, closing

#include "events/competition/home/presentation/competition_leaderboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/time_texts.h"
#include "contracts/audio/common_audio.h"
#include "economy/reward_ui/reward_bubble.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/scene/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "events/common/ui_position.h"
#include "events/competition/model/competition_config.h"
#include "events/competition/model/competition_controller.h"
#include "meta/profile/presentation/avatar_selection.h"
#include "ui/windows/canvas_ui_provider.h"
#include "ui/windows/screen_blockers.h"

namespace events {

using S = EEventCompetitionState;

namespace {

// Does nothing when no canvas is found for the object, so it can be called on a row that has not
// been placed yet.
void LayOut(engine::GameObject& object) {
  if (engine::Canvas* canvas = engine::FindCanvas(object)) canvas->UpdateLayout();
}

// A point of the world in `space`'s own coordinates.
engine::Vec2 ToLocal(engine::GameObject& space, engine::Vec3 world) {
  // Rows and viewport are compared in the plane of the canvas, so the z of the world point is
  // dropped.
  return space.WorldMatrix().Inverse().Apply({world.x, world.y});
}

}  // namespace

// ---- models ----

void RatingItemModel::SetPlace(std::int32_t place) {
  // Listeners hear only real changes. Whoever binds to a model must therefore draw the current
  // place itself, as RatingItem::SetModel does, and not wait for the event.
  if (_place == place) return;
  _place = place;
  OnPlaceChange.Raise();
}

// The key is the address of the player model, not its id: the same player behind another object is
// not found here.
IRatingItemModel* RatingItemModelStorage::GetRatingItemModel(const IEventCompetitionPlayerModel* playerModel) const {
  const auto found = _allItems.find(playerModel);
  return found == _allItems.end() ? nullptr : found->second.get();
}

// The storage owns the model. Adding under a key already present destroys the earlier model while
// rows may still point to it, so RatingScrollController::Show adds only after a failed lookup.
IRatingItemModel& RatingItemModelStorage::Add(const IEventCompetitionPlayerModel* playerModel,
                                              std::unique_ptr<IRatingItemModel> item) {
  auto& slot = _allItems[playerModel];
  slot = std::move(item);
  return *slot;
}

// ---- row view ----

void RatingItemView::BindView(std::string_view templateName) {
  _content = &engine::BindChild(Owner(), "Content", templateName);
  _place = &engine::BindChildComponent<engine::UiText>(Owner(), "Place", templateName);
  _name = &engine::BindChildComponent<engine::UiText>(Owner(), "Name", templateName);
  _scores = &engine::BindChildComponent<engine::UiText>(Owner(), "Scores", templateName);
  _rewardBoxIcon = &engine::BindChildComponent<engine::UiImage>(Owner(), "RewardBoxIcon", templateName);
  _avatarIcon = &engine::BindChildComponent<engine::UiImage>(Owner(), "AvatarIcon", templateName);
  auto& button = engine::BindChildComponent<engine::Button>(Owner(), "RewardBoxButton", templateName);
  _rewardBoxButton = button.OnClick.Subscribe([this] { OnRewardClick.Raise(); });
  _rectTransform = Owner().GetComponent<engine::RectTransform>();
  // Measuring and placing a row both go through its RectTransform, so a template without one fails
  // here, at binding, and not in the middle of an opening.
  if (!_rectTransform)
    throw engine::TemplateError(std::string(templateName), Owner().Name(), "a leaderboard row needs a RectTransform");
}

void RatingItemView::SetName(const std::string& name) { _name->SetText(name); }
void RatingItemView::SetScores(std::int32_t scores) { _scores->SetText(std::to_string(scores)); }
void RatingItemView::SetPlace(std::int32_t place) { _place->SetText(std::to_string(place)); }
// An empty name leaves the sprite already shown in place. The avatar setter below keeps the same
// rule.
void RatingItemView::SetRewardIcon(const std::string& sprite) {
  if (!sprite.empty()) _rewardBoxIcon->SetSprite(sprite);
}
void RatingItemView::SetAvatarIcon(const std::string& sprite) {
  if (!sprite.empty()) _avatarIcon->SetSprite(sprite);
}
void RatingItemView::ShowRewardBox(bool show) { _rewardBoxIcon->Owner().SetActive(show); }
void RatingItemView::Show(bool show) { Owner().SetActive(show); }
void RatingItemView::ShowContent(bool show) { _content->SetActive(show); }
// A row moves between the pool, the list and the viewport. Its local position, scale and rotation
// are reset on each move, so nothing of the former parent's placement is carried over.
void RatingItemView::SetParent(engine::GameObject& parent) {
  Owner().SetParent(&parent, false);
  engine::Transform& transform = Owner().GetTransform();
  transform.localPosition = {};
  transform.localScale = {1.0f, 1.0f, 1.0f};
  transform.localEulerAngles = {};
}
engine::Vec3 RatingItemView::RewardBoxPosition() const { return UiWorldCentre(_rewardBoxIcon->Owner()); }
std::string RatingItemView::PlaceText() const { return _place->Text(); }
std::string RatingItemView::NameText() const { return _name->Text(); }
std::string RatingItemView::ScoresText() const { return _scores->Text(); }
bool RatingItemView::RewardBoxShown() const { return _rewardBoxIcon->Owner().ActiveSelf(); }
bool RatingItemView::ContentShown() const { return _content->ActiveSelf(); }
const std::string& RatingItemView::RewardSprite() const { return _rewardBoxIcon->Sprite(); }
const std::string& RatingItemView::AvatarSprite() const { return _avatarIcon->Sprite(); }

// ---- row ----

RatingItem::RatingItem(RatingItemView& view, RatingItemServices services) : _itemView(view), _s(services) {
  // The view's click carries no argument. The row adds itself here, which lets the list find the
  // place and the reward box position from a single handler shared by its rows.
  _rewardClick = _itemView.OnRewardClick.Subscribe([this] { OnRewardClick.Raise(*this); });
}

void RatingItem::SetModel(IRatingItemModel& model) {
  // Must come before the avatar request: IsMyPlayer reads _model, and the answer is accepted only
  // while _model is still the one it was asked for.
  _model = &model;
  Render();
  if (_s.avatars)
    // The row may show another player by the time the loader answers.
    _s.avatars->GetAvatarImage(
        model.AvatarId(), IsMyPlayer(),
        [this, alive = _alive, shown = &model](const economy::AssetReferenceSpriteModel* avatar) {
          // The flag is tested first because the loader may answer after Dispose, when the row's
          // own members must not be touched.
          if (*alive && avatar && _model == shown) _itemView.SetAvatarIcon(avatar->Sprite);
        });
  // PlayPositionChanged changes the place of a model that is already shown. Both the row in the
  // list and the player's floating copy listen to that model, so their numbers and reward boxes
  // change together.
  _placeChange = model.OnPlaceChange.Subscribe([this] {
    if (!_model) return;
    _itemView.SetPlace(_model->Place() + 1);
    SetRewardBox();
  });
  SetRewardBox();
}

void RatingItem::Render() {
  _itemView.SetName(_model->Name());
  _itemView.SetScores(_model->Scores());
  _itemView.SetPlace(_model->Place() + 1);
}

// Model places count from 0, while the label and the reward config count from 1: place 0 is shown
// as "1" and asks for the reward of place 1. A place without a reward hides the box and requests
// no icon.
void RatingItem::SetRewardBox() {
  const auto* reward = _s.config.GetReward(_s.storage.CurrentStage(), _model->Place() + 1);
  _itemView.ShowRewardBox(reward != nullptr);
  if (!reward) return;
  _s.rewardBoxIcons.GetRewardIcon(economy::EBoxIconType::Small, reward->ChestDataId(),
                                  [this, alive = _alive](const economy::AssetReferenceSpriteModel* icon) {
                                    if (*alive && icon) _itemView.SetRewardIcon(icon->Sprite);
                                  });
}

// The content is switched back on at every call because PlayPositionChanged may have hidden it,
// and a pooled row would otherwise return empty at a later opening.
void RatingItem::Show(bool show) {
  _itemView.Show(show);
  _itemView.ShowContent(true);
}

bool RatingItem::IsMyPlayer() const { return _model && _model->Id() == _s.identity.PlayerId(); }

// Clearing the flag comes first. Icon requests still under way hold a copy of it and drop their
// answer once it is false.
void RatingItem::Dispose() {
  *_alive = false;
  _placeChange.Reset();
  _model = nullptr;
  _rewardClick.Reset();
}

// ---- pool ----

IRatingItem& RatingItemStorage::Add(std::unique_ptr<IRatingItem> item) {
  _allRatingItems.push_back(std::move(item));
  return *_allRatingItems.back();
}

// Null means that no row is free, and the caller then creates one and registers it with Add. Rows
// are reused in the order they were returned.
IRatingItem* RatingItemStorage::GetAvailableItem() {
  if (_ratingItemQueue.empty()) return nullptr;
  IRatingItem* item = _ratingItemQueue.front();
  _ratingItemQueue.pop_front();
  return item;
}

// Return a row once per use: a row queued twice would be handed to two holders. Without a pool
// attach point the row stays under its present parent, only hidden.
void RatingItemStorage::ReturnItem(IRatingItem& item) {
  _ratingItemQueue.push_back(&item);
  if (engine::GameObject* pool = _parentCanvas.FindAttachPoint(ui::EAttachableUiElementType::UIPool))
    item.SetParent(*pool);
  item.View().Show(false);
}

// ---- selected row ----

void RatingItemBehaviour::SetScroll(engine::ScrollView& scroll) {
  // The window passes its scroll at each opening. While the remembered one is alive the call
  // changes nothing, so there is a single subscription to its movement.
  if (_scroll.Alive()) return;
  _scroll = scroll.Owner().Weak(&scroll);
  _scrollMoved = scroll.OnValueChanged.Subscribe([this](engine::Vec2) {
    // Only Follow reacts to scrolling. In Fix the copy keeps its place on the screen while the
    // list runs beneath it, and in a slide CustomUpdate alone sets the height.
    if (_currentBehaviour == ERatingItemBehaviour::Follow && _itemParent) PlaceAt(ClampedHeightOf(*_itemParent));
  });
}

// Measures the viewport's borders once, in the viewport's own coordinates. The flag is set only
// after a scroll with a viewport is found, so a call made too early can be repeated.
void RatingItemBehaviour::Initialize() {
  if (_initScrollData) return;
  engine::ScrollView* scroll = _scroll.Get();
  if (!scroll || !scroll->Viewport()) return;
  _initScrollData = true;
  LayOut(scroll->Owner());
  const engine::Rect rect = scroll->Viewport()->GetRect();
  _viewportUpperBorder = rect.y + rect.height;
  _viewportLowerBorder = rect.y;
}

float RatingItemBehaviour::Height() const { return _ratingItemHalfHeight * 2.0f; }

// Keeps the whole row visible, not just its centre. With borders at 200 and -200 and a half height
// of 50, a row at 320 is held at 150. When the viewport is shorter than the row the limits cross,
// which std::clamp does not allow, so the middle is taken: borders 30 and -30 give limits 20 and
// -20, and the result is 0.
float RatingItemBehaviour::Clamp(float height) const {
  const float low = _viewportLowerBorder + _ratingItemHalfHeight;
  const float high = _viewportUpperBorder - _ratingItemHalfHeight;
  return low > high ? (low + high) * 0.5f : std::clamp(height, low, high);
}

// The result depends on the half height measured in TakeItem, so the copy has to be taken before
// this is asked for.
float RatingItemBehaviour::ClampedHeightOf(IRatingItem& row) const {
  engine::ScrollView* scroll = _scroll.Get();
  if (!scroll || !scroll->Viewport()) return 0.0f;
  return Clamp(ToLocal(scroll->Viewport()->Owner(), UiWorldCentre(row.View().Owner())).y);
}

// The copy is taken once per opening. Later calls return the row already held without binding the
// model again, until Hide gives it back.
IRatingItem& RatingItemBehaviour::TakeItem(IRatingItemModel& model) {
  if (_ratingItem) return *_ratingItem;
  IRatingItem* item = _pool.GetAvailableItem();
  if (!item) item = &_pool.Add(_factory.CreateSelected());
  _ratingItem = item;
  engine::RectTransform& rect = item->RTransform();
  LayOut(item->View().Owner());
  // Measured before the anchors and the size are overwritten below. The larger value is used, so a
  // row whose rectangle has not been laid out still gets its height from its size delta.
  _ratingItemHalfHeight = std::max(rect.GetRect().height, rect.SizeDelta().y) * 0.5f;
  item->SetModel(model);
  if (engine::ScrollView* scroll = _scroll.Get(); scroll && scroll->Viewport()) {
    item->SetParent(scroll->Viewport()->Owner());
    // Across the viewport, at a height the moves set.
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, _ratingItemHalfHeight * 2.0f});
  }
  item->Show(true);
  _rewardClick = item->OnRewardClick.Subscribe([this](IRatingItem& row) { OnRewardClick.Raise(row); });
  return *item;
}

void RatingItemBehaviour::PlaceAt(float height) {
  if (!_ratingItem) return;
  engine::ScrollView* scroll = _scroll.Get();
  if (!scroll || !scroll->Viewport()) return;
  const float middle = scroll->Viewport()->GetRect().Center().y;
  engine::RectTransform& rect = _ratingItem->RTransform();
  // Heights are in viewport coordinates, while the copy is anchored to the viewport's middle. In a
  // viewport running from -400 to 0 the middle is -200, so height -150 becomes an anchored y of
  // 50.
  rect.SetAnchoredPosition({0.0f, height - middle});
  rect.Resolve(scroll->Viewport()->GetRect());
}

// The copy covers its row while that row is in view and stops at the nearer border once the row
// scrolls out.
void RatingItemBehaviour::FollowItem(IRatingItemModel& model, IRatingItem& parent) {
  TakeItem(model);
  _currentBehaviour = ERatingItemBehaviour::Follow;
  _itemParent = &parent;
  PlaceAt(ClampedHeightOf(parent));
}

void RatingItemBehaviour::FixToItem(IRatingItemModel& model, IRatingItem& parent) {
  TakeItem(model);
  _currentBehaviour = ERatingItemBehaviour::Fix;
  _itemParent = &parent;
  PlaceAt(ClampedHeightOf(parent));
}

// The target height is measured once, at the start, so the list must not scroll during the slide.
// PlayPositionChanged ensures this by starting it after its own scroll has ended and keeping input
// blocked.
void RatingItemBehaviour::SlideToItem(IRatingItemModel& model, float start, IRatingItem& parent,
                                      std::function<void()> onDone) {
  TakeItem(model);
  _currentBehaviour = ERatingItemBehaviour::SlideToParent;
  _itemParent = &parent;
  _startSlidePosition = Clamp(start);
  PlaceAt(_startSlidePosition);
  _endSlidePosition = ClampedHeightOf(parent);
  _currentSlideTime = 0.0f;
  _onSlideDone = std::move(onDone);
}

void RatingItemBehaviour::CustomUpdate(float deltaTime) {
  if (_currentBehaviour != ERatingItemBehaviour::SlideToParent) return;
  const float t = std::clamp(_currentSlideTime / SlideTime, 0.0f, 1.0f);
  // The height is applied before time is added, so the first update draws the start. From 120 to
  // -60, half of SlideTime gives 120 - 180 * 0.5 = 30.
  PlaceAt(_startSlidePosition + (_endSlidePosition - _startSlidePosition) * t);
  _currentSlideTime += deltaTime;
  if (_currentSlideTime <= SlideTime) return;
  // The state is closed before the callback runs, because the callback calls FollowItem. Setting
  // None afterwards would stop the copy from following its row.
  _currentBehaviour = ERatingItemBehaviour::None;
  PlaceAt(_endSlidePosition);
  if (auto done = std::exchange(_onSlideDone, nullptr)) done();
}

void RatingItemBehaviour::Hide() {
  _currentBehaviour = ERatingItemBehaviour::None;
  _rewardClick.Reset();
  // A slide cut short by closing is dropped without running its callback, which would otherwise
  // work on rows already returned to the pool.
  _onSlideDone = nullptr;
  if (_ratingItem) _pool.ReturnItem(*_ratingItem);
  _ratingItem = nullptr;
  _itemParent = nullptr;
}

void RatingItemBehaviour::Dispose() {
  _rewardClick.Reset();
  _scrollMoved.Reset();
  OnRewardClick.Clear();
}

// ---- list ----

RatingScrollController::RatingScrollController(IRatingItemStorage& pool, IRatingItemFactory& factory,
                                               IRatingItemBehaviour& selected, IRatingItemModelStorage& models,
                                               IRatingItemModelFactory& modelFactory, RatingScrollServices services)
    : _pool(pool), _factory(factory), _selected(selected), _models(models), _modelFactory(modelFactory), _s(services) {
  _selectedClick = _selected.OnRewardClick.Subscribe([this](IRatingItem& row) { OnRewardClick(row); });
}

void RatingScrollController::SetScroll(engine::ScrollView& scroll) {
  if (!_scroll.Alive()) _scroll = scroll.Owner().Weak(&scroll);
  _selected.SetScroll(scroll);
}

float RatingScrollController::Position() const {
  engine::ScrollView* scroll = _scroll.Get();
  return scroll ? scroll->NormalizedPosition().y : DefaultScrollPosition;
}

void RatingScrollController::SetPosition(float position) {
  engine::ScrollView* scroll = _scroll.Get();
  if (!scroll) return;
  // Movement left over from a drag would carry the list away from the position set here.
  scroll->StopMovement();
  scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, std::clamp(position, 0.0f, 1.0f)});
}

// The reason is not used: the rows are the same for each one, and only HandleMyPlayer tells them
// apart.
void RatingScrollController::Show(ELeaderboardOpenReason) {
  engine::ScrollView* scroll = _scroll.Get();
  engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return;
  _sortedPlayer.clear();
  _playersPlace = _s.players.GetPlayerPlace(_s.identity.PlayerId(), &_sortedPlayer);
  for (std::size_t i = 0; i < _sortedPlayer.size(); ++i) {
    IRatingItem* row = _pool.GetAvailableItem();
    if (!row) row = &_pool.Add(_factory.CreateCommon());
    // Rows are reused, so the click is subscribed anew at each opening and cleared in Hide.
    // Otherwise one tap would be handled several times.
    _rowClicks += row->OnRewardClick.Subscribe([this](IRatingItem& r) { OnRewardClick(r); });
    _ratingItems.push_back(row);
    const auto& player = _sortedPlayer[i];
    // The index in the sorted list is the place, and rows are stored in the same order.
    // PlayPositionChanged relies on this when it uses the last seen place as an index into
    // _ratingItems.
    const auto place = static_cast<std::int32_t>(i);
    // A model kept from an earlier opening gets the present place again. This also corrects one
    // left at its old place when the window closed during a place change.
    IRatingItemModel* model = _models.GetRatingItemModel(player.get());
    if (model)
      model->SetPlace(place);
    else
      model = &_models.Add(player.get(), _modelFactory.Create(player, place));
    row->SetModel(*model);
    row->SetParent(content->Owner());
    row->Show(true);
  }
  // The opening scroll measures the rows in this frame: lay them out now.
  LayOut(content->Owner());
}

// Null when the player is not in the list, and callers must allow for it.
IRatingItem* RatingScrollController::MyRow() const {
  const std::string id = _s.identity.PlayerId();
  for (IRatingItem* row : _ratingItems)
    if (row->Model() && row->Model()->Id() == id) return row;
  return nullptr;
}

// How far the normalized position has to move to bring the row to the viewport's middle, counted
// from the present position. With content 1000 high and a viewport of 400 the span is 600, so a
// row 150 below the middle gives -0.25 and position 1.0 becomes 0.75. The value is not clamped
// here and goes stale as soon as the list moves.
float RatingScrollController::DistanceTo(IRatingItem* row) const {
  engine::ScrollView* scroll = _scroll.Get();
  if (!row || !scroll || !scroll->Viewport() || !scroll->Content()) return 0.0f;
  engine::GameObject& viewport = scroll->Viewport()->Owner();
  LayOut(viewport);
  const float rowY = ToLocal(viewport, UiWorldCentre(row->View().Owner())).y;
  const float viewY = scroll->Viewport()->GetRect().Center().y;
  const float span = std::fabs(scroll->Content()->GetRect().height - scroll->Viewport()->GetRect().height);
  // A list exactly as tall as its viewport has nowhere to scroll.
  if (span <= 0.0f) return 0.0f;
  return (rowY - viewY) / span;
}

void RatingScrollController::ScrollToPosition(float distance, bool animate, std::function<void()> onDone) {
  if (!animate) {
    SetPosition(Position() + distance);
    if (onDone) onDone();
    return;
  }
  _startNormalizedPosition = Position();
  _endNormalizedPosition = std::clamp(Position() + distance, 0.0f, 1.0f);
  // The time comes from the full distance, even when the end is clamped to the edge of the list,
  // so a longer request takes longer although the visible travel may be short.
  _totalScrollTime = std::fabs(distance) / ScrollSpeed;
  _currentScrollTime = 0.0f;
  _onScrollingDone = std::move(onDone);
  _scrolling = true;
}

// A zero distance has zero total time, so t is 1 and the scroll ends on the first update with a
// positive delta. An animated scroll thus reports its end from an update, never from inside
// ScrollToPosition.
void RatingScrollController::CustomUpdate(float deltaTime) {
  if (!_scrolling) return;
  const float t = _totalScrollTime > 0.0f ? std::clamp(_currentScrollTime / _totalScrollTime, 0.0f, 1.0f) : 1.0f;
  SetPosition(_startNormalizedPosition + (_endNormalizedPosition - _startNormalizedPosition) * t);
  _currentScrollTime += deltaTime;
  if (_currentScrollTime <= _totalScrollTime) return;
  SetPosition(_endNormalizedPosition);
  // Both the flag and the callback are cleared before the call, so the callback may start another
  // scroll without its state being wiped.
  _scrolling = false;
  if (auto done = std::exchange(_onScrollingDone, nullptr)) done();
}

void RatingScrollController::HandleMyPlayer(ELeaderboardOpenReason reason) {
  IRatingItem* mine = MyRow();
  switch (reason) {
    case ELeaderboardOpenReason::NoReason:
      SetPosition(DefaultScrollPosition);
      // Finishes at once: nothing is animated, and the copy simply follows the player's row.
      if (mine) _selected.FollowItem(*mine->Model(), *mine);
      OnOpenReasonDone.Raise();
      return;
    case ELeaderboardOpenReason::FinalRewarding:
      SetPosition(DefaultScrollPosition);
      _s.touchBlocker.BlockInput(true);
      // Remembers that this list holds a block on input. Each release goes through std::exchange
      // on this flag, so the end of the animation and Hide cannot both release it.
      _inputBlocked = true;
      if (mine) _selected.FollowItem(*mine->Model(), *mine);
      // If the player has no row the distance is 0. The scroll still ends and the delay still
      // runs, so input is released and the end is reported.
      ScrollToPosition(DistanceTo(mine), true, [this] {
        _delay = _s.fibers.StartAfterTimeout(ScrollVisualDelayTime, [this] {
          if (std::exchange(_inputBlocked, false)) _s.touchBlocker.BlockInput(false);
          OnOpenReasonDone.Raise();
        });
      });
      return;
    case ELeaderboardOpenReason::PosiitonChanged:
      if (!mine) {
        OnOpenReasonDone.Raise();
        return;
      }
      PlayPositionChanged(*mine);
      return;
  }
}

// Replays the change of place. Last seen at 7 and now at 4, the list jumps to row 7 and the copy
// stands there showing "8". The list then scrolls to row 4 beneath it, the copy slides onto that
// row, and the number becomes "5".
void RatingScrollController::PlayPositionChanged(IRatingItem& mine) {
  const std::int32_t lastSeen = _s.storage.LastSeenPlace();
  // A last seen place outside the list, negative or too large, starts the move from the last row.
  // The list cannot be empty here, since it contains the player's own row.
  IRatingItem& previous = lastSeen >= 0 && lastSeen < static_cast<std::int32_t>(_ratingItems.size())
                              ? *_ratingItems[static_cast<std::size_t>(lastSeen)]
                              : *_ratingItems.back();
  _s.touchBlocker.BlockInput(true);
  _inputBlocked = true;
  ScrollToPosition(DistanceTo(&previous), false, nullptr);
  IRatingItemModel& model = *mine.Model();
  const std::int32_t freshPlace = model.Place();
  // The model takes the old place for the time of the move, so the copy shows the old number and
  // reward box. The real place is kept in freshPlace and set back when the slide ends.
  model.SetPlace(previous.Model()->Place());
  _selected.FixToItem(model, previous);
  // Asked for after FixToItem, which has measured the copy's height, and before the list scrolls
  // away from this row.
  const float previousHeight = _selected.ClampedHeightOf(previous);
  // Leaves the player's slot in the list empty, so the player is not seen twice while the copy
  // travels. The slot keeps its height because only the content is hidden.
  mine.ShowContent(false);
  IRatingItem* minePtr = &mine;
  // The distance is measured again here because the jump above has moved the list.
  ScrollToPosition(DistanceTo(&mine), true, [this, minePtr, previousHeight, freshPlace] {
    IRatingItemModel& m = *minePtr->Model();
    _selected.SlideToItem(m, previousHeight, *minePtr, [this, minePtr, freshPlace] {
      if (std::exchange(_inputBlocked, false)) _s.touchBlocker.BlockInput(false);
      minePtr->Model()->SetPlace(freshPlace);
      _selected.FollowItem(*minePtr->Model(), *minePtr);
      // Stored only once the slide is over. If the window closes earlier, the former place remains
      // stored.
      _s.storage.SetLastSeenPlace(_playersPlace);
      OnOpenReasonDone.Raise();
    });
  });
}

void RatingScrollController::OnRewardClick(IRatingItem& row) {
  const std::int32_t place = row.GetPlace();
  // A negative place has no position in the reward table, which counts from 1.
  if (place + 1 < 1) return;
  const auto* reward = _s.config.GetReward(_s.storage.CurrentStage(), place + 1);
  if (!reward) return;
  _s.audio.PlaySound(contracts::ECommonAudio::TAP);
  _s.rewardBubble.ShowBubbleWithText(&reward->Items(), row.RewardBoxPosition(), "", "");
}

// Ends an opening at whatever point it has reached. The scroll's callback and the delay are
// dropped before the copy is released, so nothing later acts on returned rows, and
// OnOpenReasonDone is not raised for an opening cut short.
void RatingScrollController::Hide() {
  _rowClicks.Clear();
  for (IRatingItem* row : _ratingItems) _pool.ReturnItem(*row);
  _ratingItems.clear();
  _scrolling = false;
  _onScrollingDone = nullptr;
  if (_delay) _s.fibers.StopFiber(_delay);
  _delay = {};
  // A close in the middle of an opening scroll must not leave the screen blocked.
  if (std::exchange(_inputBlocked, false)) _s.touchBlocker.BlockInput(false);
  SetPosition(DefaultScrollPosition);
  _selected.Hide();
}

void RatingScrollController::Dispose() {
  _rowClicks.Clear();
  _ratingItems.clear();
  _selectedClick.Reset();
  OnOpenReasonDone.Clear();
}

// ---- window ----

void EventCompetitionLeaderboardsView::BindView(std::string_view templateName) {
  Connect("ButtonClose", templateName, OnClose);
  Connect("ButtonHelp", templateName, OnHelp);
  _scroll = &engine::BindChildComponent<engine::ScrollView>(Owner(), "Scroll", templateName);
  _timerPanel = &engine::BindChild(Owner(), "TimerPanel", templateName);
  _timerText = &engine::BindChildComponent<engine::UiText>(Owner(), "TimerText", templateName);
  HideWhenCreated();
}

void EventCompetitionLeaderboardsView::SetTimer(const std::string& text) { _timerText->SetText(text); }
void EventCompetitionLeaderboardsView::ShowTimerPanel(bool show) { _timerPanel->SetActive(show); }
std::string EventCompetitionLeaderboardsView::TimerText() const { return _timerText->Text(); }
bool EventCompetitionLeaderboardsView::TimerPanelShown() const { return _timerPanel->ActiveSelf(); }

EventCompetitionLeaderboards::EventCompetitionLeaderboards(ui::LazyView<EventCompetitionLeaderboardsView>& view,
                                                           IRatingScrollController& list,
                                                           IEventCompetitionTimeController& clock,
                                                           app::ITimeFormatter& timeFormatter, ui::IUiController& ui,
                                                           IEventCompetitionStorage& storage)
    : LazyViewWindow(view), _list(list), _clock(clock), _timeFormatter(timeFormatter), _ui(ui), _storage(storage) {
  // The list may report its end while the views are being shown or many frames later, so the
  // report is only noted here and TryFinishOpenning decides.
  _reasonDone = _list.OnOpenReasonDone.Subscribe([this] {
    _scrollComplete = true;
    TryFinishOpenning();
  });
}

void EventCompetitionLeaderboards::OnBeforeOpen() {
  LazyViewWindow::OnBeforeOpen();
  auto& view = _lazyView.Get();
  // Both marks are cleared before the list starts, so an opening that was closed early cannot
  // count towards this one.
  _windowOpened = false;
  _scrollComplete = false;
  _list.SetScroll(view.Scroll());
  const bool rewarding = _storage.EventState() == S::SecondStageRewarding;
  view.ShowTimerPanel(!rewarding);
  if (rewarding)
    _countdown.Stop();
  else
    _countdown.Start();
  // Ticks the countdown at once and does not wait for the next update.
  CustomUpdate(0.0f);
}

// The order matters: HandleMyPlayer looks for the player's row and measures distances, so the rows
// must already be created and laid out by Show.
void EventCompetitionLeaderboards::OnViewsShown() {
  _list.Initialize();
  _list.Show(_openReason);
  _list.HandleMyPlayer(_openReason);
}

void EventCompetitionLeaderboards::OnAfterOpen() {
  LazyViewWindow::OnAfterOpen();
  _windowOpened = true;
  TryFinishOpenning();
}

void EventCompetitionLeaderboards::TryFinishOpenning() {
  if (!_windowOpened || !_scrollComplete) return;
  // Once per opening, whichever half ends last.
  _windowOpened = false;
  _scrollComplete = false;
  OnOpenningDone.Raise();
}

void EventCompetitionLeaderboards::OnAfterClose() {
  _list.Hide();
  _countdown.Stop();
}

void EventCompetitionLeaderboards::Listen(EventCompetitionLeaderboardsView& view, engine::SubscriptionBag& bag) {
  BackOn(bag, view.OnClose);
  bag += view.OnHelp.Subscribe([this] { _ui.OpenEnqueue(ui::EWindowType::EventCompetitionTutorial); });
}

void EventCompetitionLeaderboards::CustomUpdate(float) {
  // Updates may arrive before the window has first been opened, when there is no view to write to.
  if (!_lazyView.IsCreated()) return;
  auto& view = _lazyView.Get();
  _countdown.Tick(_timeFormatter, _clock.GetStateTimeLeft(_storage.CurrentStage(), _storage.EventState()),
                  [&view](const std::string& text) { view.SetTimer(text); });
}

void EventCompetitionLeaderboards::Dispose() {
  _reasonDone.Reset();
  StopListening();
  OnOpenningDone.Clear();
}

void RegisterCompetitionLeaderboardComponents(engine::TemplateLibrary& library) {
  // One name stands for both registrations below, so a repeated call registers neither of them
  // again.
  if (library.HasComponentType("EventCompetitionLeaderboardsView")) return;
  library.RegisterComponent("EventCompetitionLeaderboardsView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<EventCompetitionLeaderboardsView>();
                            });
  library.RegisterComponent("RatingItemView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<RatingItemView>();
                            });
}

}  // namespace events
