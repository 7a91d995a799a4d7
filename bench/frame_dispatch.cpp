// One frame's dispatch through a scope's dispatcher, and ticking many routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/main_loop.h"
#include "engine/app/application.h"
#include "engine/routines/routine.h"

namespace {

struct Listener : app::IUpdatable, app::IOrderUpdatable, app::ILateUpdatable {
  explicit Listener(int order) : order_(order) {}
  std::int32_t Order() const override { return order_; }
  void CustomUpdate(float dt) override { sum_ += dt; }
  void CustomFixedUpdate(float dt) override { sum_ += dt; }
  void CustomLateUpdate(float dt) override { sum_ += dt; }
  int order_;
  float sum_ = 0;
};

// A whole frame (events, one fixed step, update, routines, late update) with 1,000
// listeners in each of the update, ordered fixed-step and late lists.
void BM_FrameDispatch1000Listeners(benchmark::State& state) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  std::vector<std::unique_ptr<Listener>> listeners;
  std::vector<app::IUpdatable*> updatables;
  std::vector<app::IOrderUpdatable*> ordered;
  std::vector<app::ILateUpdatable*> late;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    listeners.push_back(std::make_unique<Listener>(i % 11));
    updatables.push_back(listeners.back().get());
    ordered.push_back(listeners.back().get());
    late.push_back(listeners.back().get());
  }
  app::AmbitEventSceneMediator mediator(app.GetScene(), ordered, updatables, late, {}, {}, {}, {});
  for (auto _ : state) app.Step(1, 0.02f);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
}
BENCHMARK(BM_FrameDispatch1000Listeners)->Arg(1000);

engine::Routine Loop() {
  for (;;) co_await engine::NextFrame{};
}

engine::Routine Timed() {
  for (;;) co_await engine::WaitForSeconds{0.5f};
}

// One frame of 10,000 running routines: half resume every frame, half wait on a timer.
void BM_Tick10000Routines(benchmark::State& state) {
  engine::FrameClock clock;
  engine::RoutineRunner runner(clock);
  for (int i = 0; i < state.range(0); ++i) runner.Start(i % 2 ? Loop() : Timed());
  for (auto _ : state) {
    ++clock.frame;
    clock.time += 0.016;
    runner.Tick();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tick10000Routines)->Arg(10000);

}  // namespace
