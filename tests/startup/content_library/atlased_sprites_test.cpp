/*
 * Checks how sprite requests are answered: sprites of built-in atlases at once by name, those of
 * pack atlases and plain references through a scripted content service, with a default shown
 * meanwhile. Requests for one key share a load, and each load counts as a holder until it is
 * unloaded. The controller in use is reached through a static Instance, so a scene's controller is
 * disposed before the next one is created. Later tests put mask views in a real scene to check
 * that they ask, follow the answers and give their sprite back to the right controller.
 */
#include "startup/content/library/atlased_sprites.h"

#include <gtest/gtest.h>

#include "app/fiber_test_double.h"
#include "engine/core/frame_clock.h"
#include "engine/render/sprite_mask.h"
#include "engine/scene/scene.h"
#include "startup/content/library/atlased_sprites_views.h"
#include "startup/content_library/library_content_fakes.h"

namespace {

using contracts::AssetReferenceAtlasedSprite;
using startup::AssetReferenceSprite;
using startup::AssetReferenceSpriteModel;
using startup::FetchablesAtlasedController;

// A plain character pointer, so it is wrapped in std::string wherever text is appended to it.
constexpr const char* kDefault = FetchablesAtlasedController::DefaultSprite;

struct Answers {
  // The returned callback keeps a pointer to this object, so the object has to live for as long as
  // a request may still be answered. Default answers are marked with " (default)", which tells
  // them from a real sprite in the expected lists.
  FetchablesAtlasedController::ModelCallback Callback() {
    return [this](const AssetReferenceSpriteModel& model) {
      got.push_back(model.Sprite + (model.IsDefault ? " (default)" : ""));
    };
  }
  std::vector<std::string> got;
};

struct AtlasedTest : ::testing::Test {
  AtlasedTest() {
    // The number is what is still to be downloaded for the key. Only "far" has something left,
    // 4096, so it is the one sprite here that is not ready to load.
    service.keys = {{"sprites/story/garden.png", {0}},
                    {"sprites/story/porch.png", {0}},
                    {"sprites/story/far.png", {4096}},
                    {"portraits/chef.png", {0}}};
    startup::AtlasedSpritesSettings settings;
    settings.PackAtlases = {"story"};
    controller = FetchablesAtlasedController::Create(service, settings);
  }
  ~AtlasedTest() override {
    // The pointer is empty when a test has already reset it. A test that disposes the controller
    // but keeps the pointer gets a second Dispose here, which has to be harmless.
    if (controller) controller->Dispose();
  }
  library_fakes::ScriptedContentService service;
  std::unique_ptr<FetchablesAtlasedController> controller;
};

TEST_F(AtlasedTest, BuiltInAtlasesAnswerAtOnceWithTheRealSpriteAndAskTheServiceNothing) {
  Answers a;
  // "hud" is not among PackAtlases, so the name is simply put together as sprites/hud/heart and is
  // not marked as a default.
  controller->Load(AssetReferenceAtlasedSprite{"hud", "heart"}, a.Callback());
  std::vector<std::string> plain;
  controller->Load(AssetReferenceAtlasedSprite{"lives", "heart"},
                   [&plain](const std::string& s) { plain.push_back(s); });
  EXPECT_EQ(a.got, (std::vector<std::string>{"sprites/hud/heart"}));
  // A sprite of the same name in another atlas is another sprite.
  EXPECT_EQ(plain, (std::vector<std::string>{"sprites/lives/heart"}));
  // Not even a download size was asked for, so built-in sprites do not depend on the service at
  // all.
  EXPECT_TRUE(service.sizes.empty());
  EXPECT_TRUE(service.assets.empty());
}

TEST_F(AtlasedTest, TwoAtlasedRequestsShareOneLoadFirstGetsTheDefaultBothGetTheRealSprite) {
  Answers first, second, empty;
  // A reference without a sprite name gets the default and stops there; the single operation
  // counted below belongs to "garden".
  controller->Load(AssetReferenceAtlasedSprite{"story", ""}, empty.Callback());
  EXPECT_EQ(empty.got, (std::vector<std::string>{std::string(kDefault) + " (default)"}));
  controller->Load(AssetReferenceAtlasedSprite{"story", "garden"}, first.Callback());
  controller->Load(AssetReferenceAtlasedSprite{"story", "garden"}, second.Callback());
  EXPECT_EQ(first.got, (std::vector<std::string>{std::string(kDefault) + " (default)"}));
  // The second request joins a load under way and hears nothing until the real sprite arrives, so
  // its list will hold one entry where the first has two.
  EXPECT_TRUE(second.got.empty());
  ASSERT_EQ(service.assets.size(), 1u);
  EXPECT_EQ(service.assets[0].first, "sprites/story/garden.png");
  service.CompleteAsset(0, "pack/sprites/story/garden");
  EXPECT_EQ(first.got.back(), "pack/sprites/story/garden");
  EXPECT_EQ(second.got, (std::vector<std::string>{"pack/sprites/story/garden"}));
  // Cached: answered during the call.
  Answers third;
  controller->Load(AssetReferenceAtlasedSprite{"story", "garden"}, third.Callback());
  EXPECT_EQ(third.got, (std::vector<std::string>{"pack/sprites/story/garden"}));
  EXPECT_EQ(service.assets.size(), 1u);
}

TEST_F(AtlasedTest, PlainRequestsGetTheDefaultAtOnceAndAFailedLoadLeavesTheDefaultUntilUnloaded) {
  Answers first, second;
  controller->Load(AssetReferenceSprite{"portraits/chef.png"}, first.Callback());
  controller->Load(AssetReferenceSprite{"portraits/chef.png"}, second.Callback());
  const std::string def = std::string(kDefault) + " (default)";
  EXPECT_EQ(first.got, (std::vector<std::string>{def}));
  // Plain requests differ from atlased ones here: the second also gets the default at once,
  // although it joins the same load.
  EXPECT_EQ(second.got, (std::vector<std::string>{def}));
  ASSERT_EQ(service.assets.size(), 1u);
  service.Fail(*service.assets[0].second, "cannot read");
  // A failure answers everyone waiting with the default once more, so two answers do not by
  // themselves mean that the sprite loaded.
  EXPECT_EQ(first.got, (std::vector<std::string>{def, def}));
  EXPECT_EQ(second.got, (std::vector<std::string>{def, def}));
  Answers later;
  controller->Load(AssetReferenceSprite{"portraits/chef.png"}, later.Callback());
  EXPECT_EQ(later.got, (std::vector<std::string>{def}));
  EXPECT_EQ(service.assets.size(), 1u);  // no new load until the key is unloaded
  // Three loads took this key (first, second and later), so three unloads give back every hold.
  // The failure is then forgotten, and the next Load opens a second operation.
  for (int holder = 0; holder < 3; ++holder) controller->Unload(AssetReferenceSprite{"portraits/chef.png"});
  controller->Load(AssetReferenceSprite{"portraits/chef.png"}, later.Callback());
  EXPECT_EQ(service.assets.size(), 2u);
}

TEST_F(AtlasedTest, ASpriteWhosePackIsNotDownloadedKeepsTheDefaultAndLoadsNothing) {
  Answers a;
  controller->Load(AssetReferenceAtlasedSprite{"story", "far"}, a.Callback());
  EXPECT_EQ(a.got, (std::vector<std::string>{std::string(kDefault) + " (default)"}));
  // The 4096 still to download stops the request before any asset operation is made.
  EXPECT_TRUE(service.assets.empty());
}

TEST_F(AtlasedTest, PositionOrderedRequestsStartElevenAFrameNearestFirstAndNothingBeforeInitialize) {
  Answers early;
  controller->LoadForPosition(AssetReferenceAtlasedSprite{"story", "garden"}, {}, early.Callback());
  EXPECT_TRUE(early.got.empty());  // no initialiser in this scene: nothing at all

  app::testing::FiberTestDouble fibers;
  // Distances are measured from the position this function returns, here the origin.
  controller->Initialize(fibers, [] { return engine::Vec3{0, 0, 0}; });
  for (int i = 0; i < 25; ++i) {
    const std::string name = "s" + std::to_string(i);
    // The key has to be known to the service before the sprite is asked for.
    service.keys["sprites/story/" + name + ".png"] = {0};
    // Farther the later they are asked for, except s24, the nearest of all.
    const float distance = i == 24 ? 0.5f : static_cast<float>(i + 1);
    controller->LoadForPosition(AssetReferenceAtlasedSprite{"story", name}, {distance, 0, 0}, nullptr);
  }
  // Requests only queue up until a frame runs, which is what lets a late but near one overtake the
  // others.
  EXPECT_TRUE(service.assets.empty());
  std::vector<std::size_t> started;
  for (int frame = 0; frame < 4; ++frame) {
    fibers.Frame();
    started.push_back(service.assets.size());
  }
  // 25 requests at eleven a frame: 11, then 22, then the last three make 25, and the fourth frame
  // finds nothing to start.
  EXPECT_EQ(started, (std::vector<std::size_t>{11, 22, 25, 25}));
  // s24 was asked for last yet starts first, so the whole queue is ranked, not just each group of
  // eleven.
  EXPECT_EQ(service.assets[0].first, "sprites/story/s24.png");
  EXPECT_EQ(service.assets[1].first, "sprites/story/s0.png");
  // Once the window has passed, a new request starts at once.
  controller->LoadForPosition(AssetReferenceAtlasedSprite{"story", "porch"}, {9, 9, 9}, nullptr);
  EXPECT_EQ(service.assets.size(), 26u);
}

TEST_F(AtlasedTest, TheSceneEndDisposesTheLoaderLateCompletionsAreIgnoredAndTheNextSceneStartsEmpty) {
  Answers a;
  controller->Load(AssetReferenceAtlasedSprite{"story", "garden"}, a.Callback());
  // The empty callback names its type to choose between the overloads of Load.
  controller->Load(AssetReferenceAtlasedSprite{"story", "porch"}, FetchablesAtlasedController::ModelCallback{});
  // Porch is finished and garden still pending when the scene ends, so both a cached sprite and an
  // open load are covered.
  service.CompleteAsset(1, "pack/sprites/story/porch");
  EXPECT_EQ(FetchablesAtlasedController::Instance(), controller.get());
  controller->Dispose();
  EXPECT_EQ(FetchablesAtlasedController::Instance(), nullptr);
  service.CompleteAsset(0, "pack/sprites/story/garden");
  EXPECT_EQ(a.got.size(), 1u);  // the default only

  // Created while the old controller object still exists; having been disposed, it neither blocks
  // the new one nor passes on its cache.
  auto next = FetchablesAtlasedController::Create(service, startup::AtlasedSpritesSettings{{"story"}});
  EXPECT_EQ(FetchablesAtlasedController::Instance(), next.get());
  EXPECT_FALSE(next->IsLoaded(AssetReferenceAtlasedSprite{"story", "porch"}));
  next->Dispose();
  controller.reset();
}

// A sprite mask follows every answer: the default at once, the real shape when it has
// loaded; a view gone before its answer is not touched and lets its sprite go.
TEST_F(AtlasedTest, ASpriteMaskViewTakesEveryAnswerAndLetsGoWhenDestroyed) {
  // Built before the scene that is given it, and so destroyed after it.
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto mask = [&scene](const std::string& name, const std::string& sprite) -> startup::FetchableSpriteMaskLoaderView& {
    // Made inactive and then switched on, as a template makes it: it starts set up.
    auto& object = scene.CreateObject(name);
    object.SetActive(false);
    object.AddComponent<engine::SpriteMask>().SetRect({}, {1.0f, 1.0f});
    auto& view = object.AddComponent<startup::FetchableSpriteMaskLoaderView>();
    view.SetAtlasedSprite({"story", sprite});
    // Starting the view sends its request during this call, so the default can be checked without
    // running a frame.
    object.SetActive(true);
    return view;
  };
  auto& garden = mask("garden", "garden");
  EXPECT_EQ(garden.MaskSprite(), kDefault);
  ASSERT_EQ(service.assets.size(), 1u);
  service.CompleteAsset(0, "pack/sprites/story/garden");
  EXPECT_EQ(garden.MaskSprite(), "pack/sprites/story/garden");

  auto& porch = mask("porch", "porch");
  EXPECT_EQ(porch.MaskSprite(), kDefault);
  porch.Owner().Destroy();
  // Destroy alone only marks the object. After the flush it is gone, and the porch reference must
  // not be used again.
  scene.FlushDestroyed();
  service.CompleteAsset(1, "pack/sprites/story/porch");  // nobody left to answer

  EXPECT_TRUE(controller->IsLoaded(AssetReferenceAtlasedSprite{"story", "garden"}));
  garden.Owner().Destroy();
  scene.FlushDestroyed();
  EXPECT_FALSE(controller->IsLoaded(AssetReferenceAtlasedSprite{"story", "garden"})) << "unloaded with its view";
}

// A view outliving its scene's loader gives nothing back to the next scene's: that
// loader's own holder of the same sprite keeps it.
TEST_F(AtlasedTest, AViewLetsItsSpriteGoOnlyToTheLoaderItAsked) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  auto mask = [&scene](const std::string& name) -> startup::FetchableSpriteMaskLoaderView& {
    auto& object = scene.CreateObject(name);
    object.SetActive(false);
    object.AddComponent<engine::SpriteMask>().SetRect({}, {1.0f, 1.0f});
    auto& view = object.AddComponent<startup::FetchableSpriteMaskLoaderView>();
    view.SetAtlasedSprite({"story", "garden"});
    object.SetActive(true);
    return view;
  };
  auto& early = mask("early");
  // The early view keeps operation 0 from this controller; the later view's request to the next
  // one becomes operation 1.
  controller->Dispose();
  auto next = FetchablesAtlasedController::Create(service, startup::AtlasedSpritesSettings{{"story"}});
  mask("later");
  service.CompleteAsset(1, "pack/sprites/story/garden");
  ASSERT_TRUE(next->IsLoaded(AssetReferenceAtlasedSprite{"story", "garden"}));

  // The next controller counts one holder, the later view. If the early view's release reached it,
  // the count would fall from 1 to 0 and the check below would find the sprite unloaded.
  early.Owner().Destroy();
  scene.FlushDestroyed();
  EXPECT_TRUE(next->IsLoaded(AssetReferenceAtlasedSprite{"story", "garden"})) << "still held by the later view";
  EXPECT_EQ(FetchablesAtlasedController::Instance(), next.get());
  next->Dispose();
}

}  // namespace
