#pragma once
// The marks on the board: a mark view hangs under its block's view, so it follows every
// fall and swap; a hit that leaves the marked block without health collects the mark. The
// hint's animated copies of a marked block carry a mark too.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/model/level_data_model.h"
#include "board/model/level_loading.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "events/room/level/event_room_marks.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class TemplateLibrary;
}
namespace board {
class IBlockDamageController;
class IBlockModel;
class IBlockTipVisualController;
class IBlockTipVisualEffect;
class IBlockView;
class ILevelModel;
class ILevelViewController;
}  // namespace board

namespace events {

// Template component "EventRoomCoreMarkView": its look is the template's.
class EventRoomCoreMarkView : public engine::Behaviour {
 public:
  // Under `parent` at its local origin.
  void SetParent(engine::GameObject& parent);
};

// Makes mark views from the level scene's mark template.
class EventRoomCoreMarkViewFactory {
 public:
  EventRoomCoreMarkViewFactory(engine::TemplateLibrary& templates, std::string markView)
      : _templates(templates), _markView(std::move(markView)) {}
  EventRoomCoreMarkView& Create(engine::GameObject& parent);

 private:
  engine::TemplateLibrary& _templates;
  std::string _markView;
};

class IEventRoomCoreMark {
 public:
  virtual ~IEventRoomCoreMark() = default;
  virtual void Hide() = 0;
  // World position of the mark view.
  virtual engine::Vec3 Position() const = 0;
  virtual bool IsDestroyed() const = 0;
};

class EventRoomCoreMark : public IEventRoomCoreMark {
 public:
  // The block must have a view.
  EventRoomCoreMark(board::IBlockModel& block, EventRoomCoreMarkViewFactory& viewFactory,
                    board::ILevelViewController& levelView);
  void Hide() override;
  engine::Vec3 Position() const override;
  bool IsDestroyed() const override;

 private:
  engine::WeakRef<EventRoomCoreMarkView> _view;
  board::IBlockView* _blockView = nullptr;
};

class EventRoomCoreMarkFactory {
 public:
  EventRoomCoreMarkFactory(EventRoomCoreMarkViewFactory& viewFactory, board::ILevelViewController& levelView)
      : _viewFactory(viewFactory), _levelView(levelView) {}
  std::unique_ptr<EventRoomCoreMark> Create(board::IBlockModel& block) {
    return std::make_unique<EventRoomCoreMark>(block, _viewFactory, _levelView);
  }

 private:
  EventRoomCoreMarkViewFactory& _viewFactory;
  board::ILevelViewController& _levelView;
};

class IEventRoomMarkGenerator {
 public:
  virtual ~IEventRoomMarkGenerator() = default;
  // A mark was collected; raised before its view is hidden.
  engine::Event<IEventRoomCoreMark&> OnMarkDamaged;
  // A live mark stands at this world point.
  virtual bool ContainsMark(engine::Vec3 position) const = 0;
};

// Keeps the marks' views, keyed by block view (views are pooled and reused by new blocks),
// and reports collected marks.
class EventRoomMarkGenerator : public IEventRoomMarkGenerator,
                               public ui::IAfterWindowSwitchListener,
                               public board::ILevelLoadingStart,
                               public engine::IDisposable {
 public:
  EventRoomMarkGenerator(board::ILevelDataModel<IEventRoomMarkModel>& marks, EventRoomCoreMarkFactory& factory,
                         board::ILevelViewController& levelView, board::ILevelModel& levelModel,
                         board::IBlockDamageController& damage);

  bool ContainsMark(engine::Vec3 position) const override;
  void OnLevelLoadingStart() override { ClearAllMarks(); }
  // At the level-completion window the marks left on the board go uncounted.
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;

  std::size_t ShownMarks() const;

 private:
  void ShowMark(IEventRoomMarkModel& model);
  void CollectMark(board::IBlockModel& block);
  void HideMark(const board::IBlockModel& block);
  void ClearAllMarks();

  board::ILevelDataModel<IEventRoomMarkModel>& _marks;
  EventRoomCoreMarkFactory& _factory;
  board::ILevelViewController& _levelView;
  std::unordered_map<const board::IBlockView*, std::unique_ptr<EventRoomCoreMark>> _coreMarks;
  engine::SubscriptionBag _subscriptions;
};

// Mark views on the hint's copies of marked blocks.
class EventRoomMarkTipVisualController : public engine::IDisposable {
 public:
  EventRoomMarkTipVisualController(board::IBlockTipVisualController& tips, EventRoomCoreMarkViewFactory& viewFactory,
                                   IEventRoomMarkGenerator& generator);
  void Dispose() override;
  std::size_t MarksOnCopies() const { return _marks.size(); }

 private:
  void DestroyAll();

  EventRoomCoreMarkViewFactory& _viewFactory;
  IEventRoomMarkGenerator& _generator;
  std::vector<engine::WeakRef<EventRoomCoreMarkView>> _marks;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace events
