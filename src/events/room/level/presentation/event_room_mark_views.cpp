/*
 * Hangs mark views under block views, reports a mark when its block is hit down to zero health,
 * and puts copies of the mark view on hint effects. Mark models, block views and damage events
 * feed the generator, which keeps its marks in a map keyed by block view. A hidden mark may stay
 * in that map, so readers ask IsDestroyed before counting or matching it. The tip controller asks
 * the generator by position whether a hint copy needs a mark. Views are held through weak
 * references, since they can go away with their parent objects.
 */
#include "events/room/level/presentation/event_room_mark_views.h"

#include "board/hints/block_tip_visual_controller.h"
#include "board/hints/presentation/block_tip_visuals.h"
#include "board/model/block_damage_controller.h"
#include "board/model/block_model.h"
#include "board/model/level_model.h"
#include "board/presentation/views/block_view.h"
#include "board/ports/level_view.h"
#include "engine/scene/template_library.h"

namespace events {

using board::IBlockModel;

namespace {

engine::Vec3 MarkWorldPoint(const engine::GameObject& object) {
  const engine::Vec2 p = object.WorldPosition();
  return {p.x, p.y, 0.0f};
}

// The board is flat: two points are one when their squared distance is below 1e-10.
bool SameBoardPoint(engine::Vec3 a, engine::Vec3 b) {
  // The limit is on the squared distance, so points match when closer than 0.00001: an offset of
  // 0.000005 gives 2.5e-11 and matches, 0.00002 gives 4e-10 and does not. The z value is ignored.
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

void EventRoomCoreMarkView::SetParent(engine::GameObject& parent) {
  Owner().SetParent(&parent, false);
  Owner().GetTransform().localPosition = {0.0f, 0.0f, 0.0f};
}

EventRoomCoreMarkView& EventRoomCoreMarkViewFactory::Create(engine::GameObject& parent) {
  engine::GameObject& object = _templates.Instantiate(_markView, parent);
  auto* view = object.GetComponent<EventRoomCoreMarkView>();
  // A template without the component still works: the component is added to the new instance.
  if (!view) view = &object.AddComponent<EventRoomCoreMarkView>();
  view->SetParent(parent);
  return *view;
}

EventRoomCoreMark::EventRoomCoreMark(IBlockModel& block, EventRoomCoreMarkViewFactory& viewFactory,
                                     board::ILevelViewController& levelView)
    : _blockView(levelView.GetBlockView(block)) {
  // With no block view the weak reference stays empty, so IsDestroyed answers true and Hide does
  // nothing.
  if (!_blockView) return;
  EventRoomCoreMarkView& view = viewFactory.Create(_blockView->Object());
  _view = view.Owner().Weak(&view);
}

// Can be called repeatedly: a view that is gone or already being destroyed is left alone.
void EventRoomCoreMark::Hide() {
  if (auto* view = _view.Get(); view && !view->Owner().IsDestroying()) view->Owner().Destroy();
}

// Answers the world origin when the view is gone, so callers check IsDestroyed first.
engine::Vec3 EventRoomCoreMark::Position() const {
  auto* view = _view.Get();
  return view ? MarkWorldPoint(view->Owner()) : engine::Vec3{};
}

bool EventRoomCoreMark::IsDestroyed() const {
  auto* view = _view.Get();
  return !view || view->Owner().IsDestroying();
}

EventRoomMarkGenerator::EventRoomMarkGenerator(board::ILevelDataModel<IEventRoomMarkModel>& marks,
                                               EventRoomCoreMarkFactory& factory,
                                               board::ILevelViewController& levelView, board::ILevelModel& levelModel,
                                               board::IBlockDamageController& damage)
    : _marks(marks), _factory(factory), _levelView(levelView) {
  _subscriptions += marks.OnPut.Subscribe([this](IEventRoomMarkModel& model) { ShowMark(model); });
  // A mark put before its block's view arrived shows as soon as the view does.
  _subscriptions += levelView.OnBlockViewAdd.Subscribe([this](IBlockModel& block, board::IBlockView& view) {
    if (_coreMarks.count(&view)) return;
    for (const auto& mark : _marks.AllData())
      if (&mark->BlockModel() == &block && !block.Destroyed()) {
        ShowMark(*mark);
        return;
      }
  });
  _subscriptions += marks.OnDestroy.Subscribe([this](IEventRoomMarkModel& model) { HideMark(model.BlockModel()); });
  _subscriptions +=
      damage.OnBlockDamage.Subscribe([this](IBlockModel& block, const board::BlockDamageInfo&) { CollectMark(block); });
  // A block taken away without a hit loses its mark uncounted.
  _subscriptions += damage.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HideMark(block); });
  // One removed block may be reported by several of these events; the repeated Hide has no effect.
  // A collecting hit must be reported before them, because CollectMark skips a mark that is
  // already hidden.
  _subscriptions += levelModel.OnBlockDestroy.Subscribe([this](IBlockModel& block) { HideMark(block); });
}

void EventRoomMarkGenerator::ShowMark(IEventRoomMarkModel& model) {
  // A block without a view keeps an invisible mark that can never be collected.
  const board::IBlockView* blockView = _levelView.GetBlockView(model.BlockModel());
  if (!blockView) return;
  // The key may still hold a mark from an earlier block or an earlier put. It has to be erased
  // first, since emplace leaves an existing entry unchanged and the new mark would be dropped.
  if (const auto old = _coreMarks.find(blockView); old != _coreMarks.end()) {
    old->second->Hide();
    _coreMarks.erase(old);
  }
  _coreMarks.emplace(blockView, _factory.Create(model.BlockModel()));
}

// Collects only on the hit that brings health to zero: a block going from 2 to 1 keeps its mark,
// and the next hit to 0 raises the event once.
void EventRoomMarkGenerator::CollectMark(IBlockModel& block) {
  const board::IBlockView* blockView = _levelView.GetBlockView(block);
  if (!blockView) return;
  const auto it = _coreMarks.find(blockView);
  // A hit that only peels a layer leaves the mark on its block.
  if (it == _coreMarks.end() || block.TotalHealth() != 0 || it->second->IsDestroyed()) return;
  // The mark leaves the map before the event, so listeners no longer find it through ContainsMark
  // and another damage report cannot count it again. The local pointer keeps it alive, and Hide
  // waits until after the event because listeners read its position.
  std::unique_ptr<EventRoomCoreMark> mark = std::move(it->second);
  _coreMarks.erase(it);
  OnMarkDamaged.Raise(*mark);
  mark->Hide();
}

// Destroys the view but keeps the map entry, which stays until ShowMark replaces it or
// ClearAllMarks empties the map.
void EventRoomMarkGenerator::HideMark(const IBlockModel& block) {
  const board::IBlockView* blockView = _levelView.GetBlockView(block);
  if (!blockView) return;
  if (const auto it = _coreMarks.find(blockView); it != _coreMarks.end()) it->second->Hide();
}

void EventRoomMarkGenerator::ClearAllMarks() {
  for (auto& [view, mark] : _coreMarks) mark->Hide();
  _coreMarks.clear();
}

void EventRoomMarkGenerator::OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType) {
  if (newWindow == ui::EWindowType::LevelCompletion) ClearAllMarks();
}

// IsDestroyed is tested before the position, otherwise a mark without a view would answer the
// origin and match a query there.
bool EventRoomMarkGenerator::ContainsMark(engine::Vec3 position) const {
  for (const auto& [view, mark] : _coreMarks)
    if (!mark->IsDestroyed() && SameBoardPoint(mark->Position(), position)) return true;
  return false;
}

// Can be less than the map's size: three entries with one hidden give 2.
std::size_t EventRoomMarkGenerator::ShownMarks() const {
  std::size_t shown = 0;
  for (const auto& [view, mark] : _coreMarks)
    if (!mark->IsDestroyed()) ++shown;
  return shown;
}

void EventRoomMarkGenerator::Dispose() {
  _subscriptions.Clear();
  OnMarkDamaged.Clear();
  _coreMarks.clear();
}

EventRoomMarkTipVisualController::EventRoomMarkTipVisualController(board::IBlockTipVisualController& tips,
                                                                   EventRoomCoreMarkViewFactory& viewFactory,
                                                                   IEventRoomMarkGenerator& generator)
    : _viewFactory(viewFactory), _generator(generator) {
  _subscriptions += tips.OnAddTipVisual.Subscribe([this](board::IBlockTipVisualEffect& effect) {
    // The effect must already stand on its block's point when this event is raised, as position is
    // the only link between a copy and a mark.
    if (!_generator.ContainsMark(effect.Position())) return;
    EventRoomCoreMarkView& view = _viewFactory.Create(effect.EffectTransform());
    _marks.push_back(view.Owner().Weak(&view));
  });
  // The copies go all at once, so every mark on them goes too.
  _subscriptions += tips.OnRemoveTipVisual.Subscribe([this](board::IBlockTipVisualEffect&) { DestroyAll(); });
}

// Some copies may have taken their mark views with them already; their weak references are empty
// and are skipped.
void EventRoomMarkTipVisualController::DestroyAll() {
  for (auto& mark : _marks)
    if (auto* view = mark.Get(); view && !view->Owner().IsDestroying()) view->Owner().Destroy();
  _marks.clear();
}

void EventRoomMarkTipVisualController::Dispose() {
  DestroyAll();
  _subscriptions.Clear();
}

}  // namespace events
