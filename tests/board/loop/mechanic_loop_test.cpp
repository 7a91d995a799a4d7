// The mechanic loop driven by the level scene's fixed-step dispatch: mechanics run once per
// step in their order after the lock countdown, and the board moves through its states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/loop/loop_installer.h"
#include "board/loop/match/block_match.h"
#include "board/loop/mechanic_controller.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine_test_support.h"

namespace {

using namespace board;

// A mechanic with scripted work: `pending` steps of work are carried out one per Execute; the
// first step of work can also lock a cell on a timer (an animation that ends by itself).
class ScriptedMechanic : public IMechanic, public IStateContextMechanic, public IContextClient {
 public:
  ScriptedMechanic(std::string name, OrderExecuteMechanic order, std::vector<std::string>& log,
                   IInteractionContext& context)
      : _name(std::move(name)), _order(order), _log(log), _context(context) {}

  OrderExecuteMechanic OrderExecute() const override { return _order; }
  void Execute() override {
    _log.push_back(_name);
    if (pending == 0) return;
    --pending;
    if (lockFor >= 0.0f) _context.LockFrameOnTime(lockCell, lockFor, this);
  }
  bool IsWorkContext() const override { return pending > 0; }

  int pending = 0;
  float lockFor = -1.0f;
  Vector2Int lockCell{0, 0};

 private:
  std::string _name;
  OrderExecuteMechanic _order;
  std::vector<std::string>& _log;
  IInteractionContext& _context;
};

class NoMatches : public IBlockMatchController {
 public:
  bool TryMatch(IBlockModel&, const std::vector<IBlockModel*>*) override { return false; }
  IBlockModel* GetWaitBlockTryMatch(IBlockModel&) override { return nullptr; }
};

class MechanicLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    scope.Bind<LevelModel>().As<ILevelModel>();
    scope.BindInstance<IBlockMatchController>(matches);
    scope.BindInstance<IBlockStateDamageController>(damageHold);
    CoreMechanicLoopInstaller(scope);
    // Bound out of their order; the two input handlers share a place and keep binding order.
    Add("swipeA", OrderExecuteMechanic::OnInputHandler);
    Add("last", OrderExecuteMechanic::BlockMovementData);
    Add("spawn", OrderExecuteMechanic::SpawnBlocks);
    Add("swipeB", OrderExecuteMechanic::OnInputHandler);
    Add("conveyor", OrderExecuteMechanic::Conveyor);
    scope.Build();
    context = &scope.Resolve<IInteractionContext>();
    mediator = std::make_unique<app::AmbitEventSceneMediator>(
        app.GetScene(), scope.ResolveOwn<app::IOrderUpdatable>(), std::vector<app::IUpdatable*>{},
        std::vector<app::ILateUpdatable*>{}, std::vector<app::IFixedUpdatable*>{},
        std::vector<app::IApplicationPauseListener*>{}, std::vector<app::IApplicationFocusListener*>{},
        std::vector<app::IApplicationQuitListener*>{});
    subs += context->OnFreeContext.Subscribe([this](bool acted) { Note("FreeContext", acted); });
    subs += context->OnFreeMechanics.Subscribe([this](bool acted) {
      EXPECT_EQ(context->StateMechanic(), EStateMechanic::FreeMechanics);
      Note("FreeMechanics", acted);
    });
  }
  void TearDown() override {
    mediator->Dispose();
    scope.Dispose();
  }

  void Add(const std::string& name, OrderExecuteMechanic order) {
    scope.Bind<ScriptedMechanic>().As<IMechanic, IStateContextMechanic>().FromFactory(
        [this, name, order](engine::di::Scope& s) {
          auto mechanic = std::make_unique<ScriptedMechanic>(name, order, log, s.Resolve<IInteractionContext>());
          mechanics[name] = mechanic.get();
          return mechanic;
        });
  }
  ScriptedMechanic& Mechanic(const std::string& name) { return *mechanics.at(name); }
  void LoadLevel() {
    for (auto* hook : scope.ResolveOwn<ILevelLoadingStart>()) hook->OnLevelLoadingStart();
    for (auto* hook : scope.ResolveOwn<ILevelLoadingEnd>()) hook->OnLevelLoadingEnd();
  }
  void Run(bool freeContextDisable = false) {
    scope.Resolve<IStateMechanicController>().SetStateMechanicController(true, freeContextDisable);
  }
  void Step() {
    ++step;
    app.Step(1, 0.02f);
  }
  void Note(const std::string& what, bool acted) {
    events.push_back(std::to_string(step) + " " + what + (acted ? " acted" : ""));
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::di::Scope scope{"CoreLevel"};
  NoMatches matches;
  engine_test::FakeDamageHold damageHold;
  IInteractionContext* context = nullptr;
  std::unique_ptr<app::AmbitEventSceneMediator> mediator;
  engine::SubscriptionBag subs;
  std::map<std::string, ScriptedMechanic*> mechanics;
  std::vector<std::string> log;
  std::vector<std::string> events;
  int step = 0;
};

TEST_F(MechanicLoop, EveryMechanicRunsOncePerStepInItsOrderOnlyWhileSwitchedOn) {
  Step();
  EXPECT_TRUE(log.empty()) << "no level loaded";
  LoadLevel();
  Step();
  EXPECT_TRUE(log.empty()) << "loaded but not switched on";
  Run();
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"spawn", "conveyor", "swipeA", "swipeB", "last"}));
  log.clear();
  Step();
  EXPECT_EQ(log.size(), 5u);
  EXPECT_EQ(context->StateMechanic(), EStateMechanic::Not);
  EXPECT_TRUE(events.empty()) << "a quiet board announces nothing";
}

TEST_F(MechanicLoop, TheBoardRunsThenGivesTheAfterMoveMechanicsTheirTurnThenSettlesOnce) {
  ScriptedMechanic& swipe = Mechanic("swipeA");
  ScriptedMechanic& conveyor = Mechanic("conveyor");
  LoadLevel();
  Run();
  // The swap locks its cells in step 1: the board runs in that same step.
  swipe.pending = 1;
  swipe.lockFor = 0.03f;
  context->SetActionInput(true);
  // The conveyor arms its work on FreeContext and carries it out in the next step.
  subs += context->OnFreeContext.Subscribe([&](bool) {
    conveyor.pending = 1;
    conveyor.lockFor = 0.01f;
  });
  std::vector<EStateMechanic> states;
  for (int i = 0; i < 6; ++i) {
    Step();
    states.push_back(context->StateMechanic());
  }
  // The swap's 0.03 s lock is freed in step 3; the conveyor locks for 0.01 s in step 4, and
  // that lock is freed in step 5, which settles the board.
  EXPECT_EQ(states, (std::vector<EStateMechanic>{EStateMechanic::RunContext, EStateMechanic::RunContext,
                                                 EStateMechanic::FreeContext, EStateMechanic::FreeContext,
                                                 EStateMechanic::Not, EStateMechanic::Not}));
  EXPECT_EQ(events, (std::vector<std::string>{"3 FreeContext acted", "5 FreeMechanics acted"}));

  // The flag ended with the settling: the next settling is not the player's.
  swipe.pending = 1;
  swipe.lockFor = 0.0f;
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(events, (std::vector<std::string>{"3 FreeContext acted", "5 FreeMechanics acted", "8 FreeContext",
                                              "10 FreeMechanics"}));
}

TEST_F(MechanicLoop, DuringCompletionTheBoardSettlesWithoutTheAfterMovePhase) {
  ScriptedMechanic& swipe = Mechanic("swipeA");
  LoadLevel();
  Run(/*freeContextDisable=*/true);
  // Work is consumed in Execute: three steps of work keep the board busy for two tests.
  swipe.pending = 3;
  Step();
  Step();
  EXPECT_EQ(context->StateMechanic(), EStateMechanic::RunContext);
  Step();
  EXPECT_EQ(context->StateMechanic(), EStateMechanic::Not);
  EXPECT_EQ(events, (std::vector<std::string>{"3 FreeMechanics"}));
}

TEST_F(MechanicLoop, SwitchingOffFreezesTheStateAndQueuedWorkRunsWhenSwitchedOnAgain) {
  ScriptedMechanic& swipe = Mechanic("swipeA");
  LoadLevel();
  Run();
  swipe.pending = 3;
  Step();
  scope.Resolve<IStateMechanicController>().SetStateMechanicController(false, false);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(context->StateMechanic(), EStateMechanic::RunContext);
  EXPECT_EQ(swipe.pending, 2);
  Run();
  Step();
  Step();
  EXPECT_EQ(swipe.pending, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"6 FreeContext"}));
}

TEST_F(MechanicLoop, ReloadingWhileBusyDropsLocksAndStateWithoutAnnouncements) {
  ScriptedMechanic& swipe = Mechanic("swipeA");
  LoadLevel();
  Run();
  swipe.pending = 1;
  swipe.lockFor = 5.0f;
  context->SetActionInput(true);
  Step();
  ASSERT_EQ(context->StateMechanic(), EStateMechanic::RunContext);
  int frameEvents = 0;
  subs += context->OnChangeStateFrame.Subscribe([&](Vector2Int, EModelState) { ++frameEvents; });

  LoadLevel();
  EXPECT_EQ(context->StateMechanic(), EStateMechanic::Not);
  EXPECT_TRUE(context->LockedFrames().empty());
  EXPECT_EQ(frameEvents, 0);
  EXPECT_FALSE(scope.Resolve<IStateMechanicController>().IsRun());
  Run();
  Step();
  EXPECT_TRUE(events.empty());
  // The player-acted flag went with the reload.
  swipe.pending = 1;
  swipe.lockFor = 0.0f;
  Step();
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"4 FreeContext"}));
}

}  // namespace
