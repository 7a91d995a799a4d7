/*
 * Follows a reward icon from its start to the currency's panel, using the real animator, movement
 * effects and templates with doubles for the canvas, icons, particles and panels. Animate() asks
 * for the icon and starts a flight for each sprite it gets; frames from Run() move it. At the end
 * come a burst and one OnItemAnimationFinish with the amount, collected in `finished`. The last
 * test connects that event to the balances, which is why an amount must be reported exactly once,
 * even if the art is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "currency_test_support.h"
#include "economy/currencies/currency_granting.h"
#include "economy/flying/movement_effects.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/anim_templates.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_templates.h"
#include "fakes/storage_transactions.h"
#include "lives_test_support.h"
#include "ui/windows/canvas_ui_provider.h"

namespace economy {
namespace {

using engine::Vec3;

// With no camera source, the expected positions are the plain world coordinates of the objects.
struct NoCamera : ui::IUICamera {
  engine::Camera* Source() override { return nullptr; }
};

// Two attach points: flying icons hang under the window and bursts under the pool. Both are null
// until the fixture creates the objects, and other types give null.
class Canvas : public ui::ICanvasUIProvider {
 public:
  engine::GameObject* FindAttachPoint(ui::EAttachableUiElementType type) override {
    if (type == ui::EAttachableUiElementType::Window) return window;
    if (type == ui::EAttachableUiElementType::UIPool) return pool;
    return nullptr;
  }
  engine::GameObject* window = nullptr;
  engine::GameObject* pool = nullptr;
};

// Each Load answers as the test sets: the sprite at once, a placeholder first and the
// sprite when the test releases it, or no icon at all.
class FlightIcons : public ICurrencyIconProvider {
 public:
  enum class Mode { Loaded, Loading, None };
  void GetIcon(ECurrencyType type, IconCallback onCallback) override {
    const std::string sprite = "sprites/currency/" + std::string(CurrencyName(type));
    // An empty sprite name is the sign for no icon.
    if (mode == Mode::None) return onCallback(std::string());
    // The same callback is called twice, now with the placeholder and later with the sprite. The
    // stored function holds its own copies, so it still works after GetIcon has returned.
    if (mode == Mode::Loading) {
      onCallback("sprites/ui/spinner");
      later.push_back([onCallback, sprite] { onCallback(sprite); });
      return;
    }
    onCallback(sprite);
  }
  bool IsCurrencyHasIcon(ECurrencyType) override { return true; }
  Mode mode = Mode::Loaded;
  std::vector<std::function<void()>> later;
};

// Tails are plain objects; bursts are recorded with their place.
class Particles : public IRewardParticleFactory {
 public:
  explicit Particles(engine::Scene& scene) : _scene(scene) {}
  // The parent is kept along with the place, because a burst has to hang somewhere that outlives
  // the icon.
  void CreateDisappear(ECurrencyType, Vec3 position, engine::GameObject* parent) override {
    bursts.push_back({position, parent});
  }
  void CreateTail(ECurrencyType type, Vec3, TailCallback callback) override {
    // A missing tail is answered with null through the callback, not by leaving the callback out.
    if (noTail == type) return callback(nullptr);
    auto& tail = _scene.CreateObject("Tail");
    tail.AddComponent<engine::RectTransform>();
    tails.push_back(&tail);
    callback(&tail);
  }
  struct Burst {
    Vec3 position;
    engine::GameObject* parent;
  };
  std::vector<Burst> bursts;
  // Plain pointers to objects of the scene. A tail goes away with its icon, so after a flight they
  // may be compared but not followed.
  std::vector<engine::GameObject*> tails;
  // No test here flies Hard, so by default each flight gets a tail.
  ECurrencyType noTail = ECurrencyType::Hard;

 private:
  engine::Scene& _scene;
};

class Panel : public IRewardItemTargetPanel {
 public:
  Panel(ui::EPanelType type, engine::GameObject& icon) : _type(type), _icon(icon) {}
  ui::EPanelType Type() const override { return _type; }
  // Read from the icon at each call, so moving the icon object moves the target.
  Vec3 RewardTargetPosition() const override { return economy::WorldPosition3(_icon); }
  engine::GameObject* RewardTargetTransform() const override { return &_icon; }
  engine::Vec2 RewardTargetSize() const override { return {90, 90}; }
  void Show() override { ++shown; }
  // Counts the Show() calls, which is how a test sees which panel was chosen.
  int shown = 0;

 private:
  ui::EPanelType _type;
  engine::GameObject& _icon;
};

class Formatter : public ICurrencyToViewFormatter {
 public:
  std::string GetFormattedAmount(ICurrencyBehaviourModel&, std::int32_t value) override {
    return "x" + std::to_string(value);
  }
};

RewardWindowConfigAsset Config() {
  RewardWindowConfigAsset asset;
  asset._itemTargets = {{ECurrencyType::Coin, ui::EPanelType::Coins}, {ECurrencyType::Star, ui::EPanelType::Stars}};
  asset.ItemAnimationDuration = 0.5f;
  asset.DefaultSpeed = 1000.0f;
  return asset;
}

class RewardFlight : public ::testing::Test {
 protected:
  // Builds what a flight needs before it starts: the components for the template, the two attach
  // points with RectTransforms, and the icons at the places used as targets.
  RewardFlight() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    RegisterRewardUiComponents(templates);
    auto& canvasRoot = app.GetScene().CreateObject("Canvas");
    canvasRoot.AddComponent<engine::RectTransform>();
    canvas.window = &app.GetScene().CreateObject("Window", &canvasRoot);
    canvas.window->AddComponent<engine::RectTransform>();
    canvas.pool = &app.GetScene().CreateObject("UIPool", &canvasRoot);
    canvas.pool->AddComponent<engine::RectTransform>();
    // Set before a test asks for a target: this is the end point (400, 800) that the coin flights
    // expect.
    coinIcon.GetTransform().localPosition = {400, 800, 0};
    starIcon.GetTransform().localPosition = {-300, 820, 0};
    _finish = animator.OnItemAnimationFinish.Subscribe([this](ECurrencyType currency, std::int32_t amount) {
      finished.push_back({currency, amount});
    });
  }
  // The animator goes first because its flights use the movement factory, and both go before the
  // objects they refer to.
  ~RewardFlight() override {
    animator.Dispose();
    movements.Dispose();
  }

  // A flight from the origin to the coins panel, whose place is looked up when this is called. A
  // negative amount is passed on unchanged, which one test relies on.
  RewardItemAnimationData CoinFlight(std::int32_t amount) {
    RewardItemAnimationData data;
    data.StartPosition = {0, 0, 0};
    data.EndPosition = targets.GetTargetPosition(ECurrencyType::Coin);
    data.StartSize = {160, 160};
    data.Type = ECurrencyType::Coin;
    data.Quantity = amount;
    return data;
  }
  // Frames of 0.02 s through the scene's listeners until `done` or `limit` frames.
  int Run(
      int limit, const std::function<bool()>& done = [] { return false; }) {
    // Counts from 1, so the result is the number of frames run when `done` first held. -1 means
    // the limit was reached, which is also the result when no condition is given.
    for (int f = 1; f <= limit; ++f) {
      // The flights listen to this registry and not to the application, so both have to be
      // advanced, by the same step.
      registry.CustomUpdate(engine::Application::kFixedStep);
      app.Step(1);
      if (done()) return f;
    }
    return -1;
  }

  engine::Application app{std::make_unique<engine::HeadlessPlatform>(540, 960)};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
  app::AmbitEventRegisterMediator registry;
  NoCamera camera;
  economy::MovementEffectDatabaseAsset types;  // every currency flies straight
  economy::MovementEffectCurveDatabaseAsset curves;
  economy::MovementEffectTypeProvider typeProvider{types};
  economy::MovementEffectCurveProvider curveProvider{curves};
  economy::MovementEffectFactory movements{typeProvider, camera, registry, curveProvider, app.Platform()};
  Canvas canvas;
  engine::GameObject& coinIcon = app.GetScene().CreateObject("CoinIcon");
  engine::GameObject& starIcon = app.GetScene().CreateObject("StarIcon");
  Panel coins{ui::EPanelType::Coins, coinIcon};
  Panel stars{ui::EPanelType::Stars, starIcon};
  RewardWindowConfigAsset configAsset = Config();
  RewardWindowConfigProvider config{configAsset};
  RewardItemTargetController targets{{&coins, &stars}, config};
  RewardUIFactory factory{templates, app.GetScene(), "ui/rewards/reward_item"};
  FlightIcons icons;
  Particles particles{app.GetScene()};
  RewardItemAnimator animator{factory, canvas, movements, icons, targets, config, particles};
  // Every report in order of arrival; a repeated one would show as an extra entry.
  std::vector<std::pair<ECurrencyType, std::int32_t>> finished;

 private:
  // Declared last and so destroyed first, while `finished` and the animator, which its handler
  // connects, still exist.
  engine::Subscription _finish;
};

// Compares x and y within 0.01 and leaves z out.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
}

// 0.5 s / 0.02 s gives 25 frames. The burst is at the panel's icon but under the pool, and the
// flight is no longer counted when the report has come.
TEST_F(RewardFlight, CoinIconFliesToTheCoinsPanelBurstsThereAndReportsOnce) {
  animator.Animate(CoinFlight(250));
  ASSERT_EQ(animator.FlightCount(), 1u);
  engine::GameObject* icon = canvas.window->Child(0);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Child(0), particles.tails[0]) << "the tail is the icon's first child, behind the image";
  EXPECT_TRUE(finished.empty());

  const int frames = Run(100, [&] { return !finished.empty(); });
  EXPECT_EQ(frames, 25) << "0.5 s of flight at 0.02 s a frame";
  EXPECT_EQ(finished, (std::vector<std::pair<ECurrencyType, std::int32_t>>{{ECurrencyType::Coin, 250}}));
  ASSERT_EQ(particles.bursts.size(), 1u);
  ExpectNear(particles.bursts[0].position, {400, 800, 0});
  EXPECT_EQ(particles.bursts[0].parent, canvas.pool);
  EXPECT_EQ(animator.FlightCount(), 0u);
  // The icon object leaves the window's children with the next frame, not within the landing
  // frame.
  app.Step(1);
  EXPECT_EQ(canvas.window->ChildCount(), 0u) << "the icon is gone with its tail";
  // Another second of frames, to show that the report is not repeated.
  Run(50);
  EXPECT_EQ(finished.size(), 1u);
}

// The placeholder starts at frame 0 and the sprite after 5 frames, so they land at about frames 25
// and 30. Both burst, but the amount is reported once: 250, not 500.
TEST_F(RewardFlight, IconThatIsStillLoadingFliesTwiceAndReportsOnce) {
  icons.mode = FlightIcons::Mode::Loading;
  animator.Animate(CoinFlight(250));
  EXPECT_EQ(animator.FlightCount(), 1u) << "the placeholder flies at once";
  Run(5);
  icons.later[0]();
  EXPECT_EQ(animator.FlightCount(), 2u) << "the loaded sprite flies too";
  Run(60);
  EXPECT_EQ(finished, (std::vector<std::pair<ECurrencyType, std::int32_t>>{{ECurrencyType::Coin, 250}}));
  EXPECT_EQ(particles.bursts.size(), 2u);
}

// A reverse flight leaves the panel, so the burst belongs to its start and is there before any
// frame has run. An amount of 0 is still a valid flight and is reported.
TEST_F(RewardFlight, ReverseStarFlightBurstsAtItsStartOnly) {
  RewardItemAnimationData data;
  data.StartPosition = targets.GetTargetPosition(ECurrencyType::Star);
  data.EndPosition = {50, 100, 0};
  data.StartSize = targets.GetTargetSize(ECurrencyType::Star);
  data.Type = ECurrencyType::Star;
  data.Quantity = 0;
  data.ReverseFly = true;
  animator.Animate(data);
  ASSERT_EQ(particles.bursts.size(), 1u);
  ExpectNear(particles.bursts[0].position, {-300, 820, 0});
  // 40 frames are 0.8 s, well past the 0.5 s flight.
  Run(40);
  EXPECT_EQ(particles.bursts.size(), 1u) << "no burst where a reverse flight ends";
  EXPECT_EQ(finished, (std::vector<std::pair<ECurrencyType, std::int32_t>>{{ECurrencyType::Star, 0}}));
}

// Two fallbacks: a currency missing from the configuration goes to the stars panel, while a listed
// one whose panel is not bound gets neutral values.
TEST_F(RewardFlight, TargetsFallBackForUnlistedCurrenciesAndUnboundPanels) {
  EXPECT_EQ(config.GetTargetForItem(ECurrencyType::Tool2), ui::EPanelType::Stars);
  EXPECT_EQ(targets.GetPanelFromType(ui::EPanelType::Coins), &coins);
  RewardWindowConfigAsset lives;
  lives._itemTargets = {{ECurrencyType::Life, ui::EPanelType::Health}};
  RewardWindowConfigProvider livesConfig{lives};
  // Life is listed for the Health panel, but just the coins and stars panels are given.
  RewardItemTargetController unbound{{&coins, &stars}, livesConfig};
  // Size 1 by 1, the zero position and a null transform: callers must be ready for the null.
  EXPECT_EQ(unbound.GetTargetSize(ECurrencyType::Life), (engine::Vec2{1, 1}));
  EXPECT_EQ(unbound.GetTargetPosition(ECurrencyType::Life), (Vec3{}));
  EXPECT_EQ(unbound.GetTargetTransform(ECurrencyType::Life), nullptr);
  unbound.MakeTargetVisible(ECurrencyType::Coin);  // Coin is unlisted there: the stars panel
  EXPECT_EQ(stars.shown, 1);
}

// Separates refused lines from missing art. An amount of -5 or an unknown currency starts no
// flight and reports nothing, only a log line; a valid amount is reported with or without a tail
// or icon.
TEST_F(RewardFlight, BadLinesDoNotFlyAndMissingArtNeverLosesTheAmount) {
  currency_test::LogCapture log;
  animator.Animate(CoinFlight(-5));
  auto unknown = CoinFlight(5);
  unknown.Type = static_cast<ECurrencyType>(77);
  animator.Animate(unknown);
  EXPECT_EQ(animator.FlightCount(), 0u);
  Run(40);
  EXPECT_TRUE(finished.empty());
  EXPECT_TRUE(log.Contains("RewardItemAnimator"));

  particles.noTail = ECurrencyType::Coin;
  animator.Animate(CoinFlight(30));
  EXPECT_EQ(animator.FlightCount(), 1u) << "an icon without a tail still flies";
  // Lets the first flight land, so its 30 stands before the 40 in the list.
  Run(40);
  icons.mode = FlightIcons::Mode::None;
  // No frames follow, so the 40 must be reported inside Animate() itself.
  animator.Animate(CoinFlight(40));
  EXPECT_EQ(finished,
            (std::vector<std::pair<ECurrencyType, std::int32_t>>{{ECurrencyType::Coin, 30}, {ECurrencyType::Coin, 40}}))
      << "without an icon the amount is reported at once";
}

// The builder passes the animator's finish event to the obtain handler, which changes the balance.
// After 24 frames, 0.48 s, the balance is still 0; the 25th frame lands the icon and credits 250.
TEST_F(RewardFlight, BuilderCreditsTheBalanceWhenTheIconLands) {
  test::MemoryCurrencyStorage balances;
  SaveRewardStorage pending;
  Formatter formatter;
  CurrencyBehaviourModelProvider behaviours{{}, formatter, balances};
  fakes::CountingTransactions transactions;
  CurrencyObtainHandler handler{behaviours, pending, transactions};
  RewardsBuilder builder{handler, animator};
  // Has to come before the flight ends, or the report would find no listener and the amount would
  // not be credited.
  builder.Initialize();
  animator.Animate(CoinFlight(250));
  Run(24);
  EXPECT_EQ(balances.balances[ECurrencyType::Coin], 0) << "nothing before the icon lands";
  Run(1);
  EXPECT_EQ(balances.balances[ECurrencyType::Coin], 250);
  Run(30);
  // Counts the changes as well as the sum, over 30 more frames, so that a late second credit would
  // be noticed.
  EXPECT_EQ(balances.changes.size(), 1u) << "credited once";
  // The animator belongs to the fixture and outlives this local builder and its handler, so the
  // link between them is cut here.
  builder.Dispose();
}

}  // namespace
}  // namespace economy
