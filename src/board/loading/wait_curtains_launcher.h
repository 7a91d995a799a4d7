#pragma once
// The level's begin step that waits until the curtains have opened, and what the
// level's input and tool rules hear of that wait.

#include <cstdint>

#include "app/curtains.h"
#include "app/fibers.h"
#include "board/loading/core_begin_launcher.h"
#include "engine/core/event.h"

namespace board {

// What the level's input and tool rules hear of the curtain wait. Its finish is the
// step's own OnDone (one event, reached through OnDoneEvent).
class IWaitCurtainsLauncher {
 public:
  virtual ~IWaitCurtainsLauncher() = default;
  engine::Event<> OnStart;
  virtual engine::Event<>& OnDoneEvent() = 0;
};

// The level's begin step that waits until the curtains have opened.
class WaitCurtainsLauncher : public ICoreBeginLauncher, public IWaitCurtainsLauncher, public engine::IDisposable {
 public:
  WaitCurtainsLauncher(app::IFibersController& fibers, app::ICurtainsController& curtains)
      : _fibers(fibers), _curtains(curtains) {}
  void Launch() override;
  std::int32_t Order() const override { return _order; }
  void SetOrder(std::int32_t order) override { _order = order; }
  engine::Event<>& OnDoneEvent() override { return OnDone; }
  void Dispose() override;

 private:
  engine::Routine Wait();
  app::IFibersController& _fibers;
  app::ICurtainsController& _curtains;
  std::int32_t _order = 0;
};

}  // namespace board
