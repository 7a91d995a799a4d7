/*
 * Checks the data behind the reward screen and the scene objects that show it. Small hand-made
 * assets first pin how each provider treats repeated keys, missing records and empty references.
 * The shipped tables are then loaded and run through the same providers. The scene tests share a
 * fixture with a headless application, where flights, clips and particles advance only when the
 * test steps it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "currency_test_support.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/reward_ui/reward_visuals.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/clip_player.h"
#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"

namespace economy {
namespace {

const std::string kFolder = std::string(DINER_CONTENT_DIR) + "/economy/reward_visuals/";

// Records each answer of the loader: the sprite and whether it was the placeholder.
struct Answers {
  // The callback holds a pointer to this object, so the Answers must outlive each request made
  // with it. Models are copied and null answers counted apart, so models.size() plus none is the
  // number of answers received.
  SpriteModelCallback Callback() {
    return [this](const AssetReferenceSpriteModel* model) {
      if (model)
        models.push_back(*model);
      else
        ++none;
    };
  }
  std::vector<AssetReferenceSpriteModel> models;
  int none = 0;
};

TEST(RewardVisuals, TextsFallBackToOneDefaultRecordAndTheLastRecordOfAKindWins) {
  RewardVisualDatabaseAsset asset;
  RewardVisualDataAsset first, second;
  // Both records claim the same kind. The title and the chest flag are then read back from the
  // second one, so the later record replaces the earlier one.
  first._data._visualDataTypeId = second._data._visualDataTypeId = EVisualDataTypeId::Daily;
  first._data._itemsTitle = "UI/FIRST";
  second._data._itemsTitle = "UI/SECOND";
  second._data._showChest = true;
  asset._rewards = {first, second};
  RewardVisualDataProvider provider{asset};
  EXPECT_EQ(provider.GetData(EVisualDataTypeId::Daily).ItemsTitle(), "UI/SECOND");
  EXPECT_TRUE(provider.GetData(EVisualDataTypeId::Daily).ShowChest());

  // Ads has no record, so this is the fallback: no chest, the two common text keys and an empty
  // chest title.
  const RewardVisualData& fallback = provider.GetData(EVisualDataTypeId::Ads);
  EXPECT_FALSE(fallback.ShowChest());
  EXPECT_EQ(fallback.ItemsTitle(), "UI/REWARD_SCREEN_TITLE");
  EXPECT_EQ(fallback.ItemsTapText(), "UI/REWARD_SCREEN_HINT");
  EXPECT_EQ(fallback.ChestTitle(), "");
  // Debug has no record either. Comparing addresses, not contents, shows that kinds without a
  // record share one object and that no new one is made per call.
  EXPECT_EQ(&provider.GetData(EVisualDataTypeId::Debug), &fallback) << "the same object on every call";
}

TEST(RewardVisuals, RepeatedKeysWhereTheyMustBeUniqueStopTheProviders) {
  RewardParticleDatabaseAsset particles;
  particles._tailParticles = {{ECurrencyType::Coin, "ui/a"}, {ECurrencyType::Coin, "ui/b"}};
  RewardParticleDataProvider tails{particles};
  EXPECT_EQ(*tails.GetTailParticle(ECurrencyType::Coin), "ui/b") << "tails: the last row wins";
  EXPECT_EQ(tails.GetDisappearParticle(ECurrencyType::Coin), nullptr);
  // The tails above were read by a provider built earlier; the new rows matter to the provider
  // made in the next line. Unlike tails, a repeated currency here is refused in the constructor.
  particles._disappearParticles = {{ECurrencyType::Star, "ui/a"}, {ECurrencyType::Star, "ui/b"}};
  EXPECT_THROW(RewardParticleDataProvider{particles}, std::invalid_argument);

  currency_test::FakeAtlased atlased;
  RewardCurrencyIconDatabase icons;
  // Two default records carry the same currency, so resizing alone is enough to make a repeated
  // key.
  icons._icons.resize(2);
  EXPECT_THROW(RewardCurrencyIconProvider(atlased, icons), std::invalid_argument);

  RewardBoxIconDatabase boxes;
  boxes._rewardBoxBlueprints = {{"gold", "ui/a"}, {"gold", "ui/b"}};
  EXPECT_THROW(RewardBoxIconProvider(boxes, atlased), std::invalid_argument);
  // The repeated blueprint is removed first, so the next throw can come only from the id repeated
  // inside the Small list.
  boxes._rewardBoxBlueprints.clear();
  boxes._rewardBoxIcons = {{EBoxIconType::Small, {{"a", {}}, {"a", {}}}}};
  EXPECT_THROW(RewardBoxIconProvider(boxes, atlased), std::invalid_argument);
}

TEST(RewardVisuals, IconsAnswerWithTheLoaderThePlaceholderOrNothing) {
  currency_test::FakeAtlased atlased;
  RewardCurrencyIconDatabase database;
  RewardCurrencyIconData coin;
  coin._currencyType = ECurrencyType::Coin;
  coin._atlasedSprite = {"currency", "coin"};
  database._icons = {coin};  // no glow sprite
  RewardCurrencyIconProvider provider{atlased, database};
  Answers answers;
  // A record with an empty reference and no record at all are told apart. The coin's glow gives a
  // model marked as default, while the star gives null, so three requests end as two models and
  // one none.
  provider.GetIcon(ECurrencyType::Coin, answers.Callback());
  provider.GetShinyIcon(ECurrencyType::Coin, answers.Callback());
  provider.GetIcon(ECurrencyType::Star, answers.Callback());
  ASSERT_EQ(answers.models.size(), 2u);
  EXPECT_EQ(answers.models[0].Sprite, "sprites/currency/coin");
  EXPECT_FALSE(answers.models[0].IsDefault);
  EXPECT_TRUE(answers.models[1].IsDefault) << "an empty glow reference gives the placeholder";
  EXPECT_EQ(answers.none, 1) << "a currency without a record gives no model";

  RewardBoxIconDatabase boxes;
  boxes._defaultRewardBoxBlueprint = "ui/rewards/gift_box";
  boxes._rewardBoxIcons = {{EBoxIconType::Small, {{"gift", {"reward_ui", "gift_box"}}}}};
  boxes._rewardBoxBlueprints = {{"gold", "ui/rewards/gold_box"}};
  RewardBoxIconProvider boxProvider{boxes, atlased};
  Answers boxAnswers;
  // The lookup goes by size first and id second, so "gift" is not found under Big although the id
  // exists under Small.
  boxProvider.GetRewardIcon(EBoxIconType::Big, "gift", boxAnswers.Callback());
  EXPECT_EQ(boxAnswers.none, 1) << "listed only under Small";
  boxProvider.GetRewardIcon(EBoxIconType::Small, "gift", boxAnswers.Callback());
  EXPECT_EQ(boxAnswers.models.at(0).Sprite, "sprites/reward_ui/gift_box");
  EXPECT_EQ(*boxProvider.GetRewardBoxView("gold"), "ui/rewards/gold_box");
  // An unknown id gives null and not the default box. The default has its own getter, so the
  // caller decides whether to fall back.
  EXPECT_EQ(boxProvider.GetRewardBoxView("silver"), nullptr);
  EXPECT_EQ(boxProvider.GetDefaultBoxView(), "ui/rewards/gift_box");
}

class SceneBox : public ::testing::Test {
 protected:
  // Members are set up before this body runs, so the library exists when the component types are
  // registered with it. That has to happen before a test creates an object from a template.
  SceneBox() {
    engine::RegisterUiComponents(templates);
    engine::RegisterRenderComponents(templates);
    engine::RegisterAnimComponents(templates);
    RegisterRewardUiComponents(templates);
  }
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  engine::TemplateLibrary templates{std::string(DINER_CONTENT_DIR) + "/templates"};
};

TEST_F(SceneBox, FlightMovesLinearlyAndLandsOnTheFrameAfterItsTime) {
  auto& object = app.GetScene().CreateObject("Box");
  auto& box = object.AddComponent<SceneRewardView>();
  int done = 0;
  box.Fly({0, 0, 0}, {300, 600, 0}, 0.5f, [&] { ++done; });
  const float dt = 1.0f / 60.0f;
  // Half a second at 1/60 s a frame is 30 frames, and the landing comes on the frame after, so 31.
  // The upper bound of 32 leaves one frame for the rounding error of the summed steps.
  int frames = 0;
  engine::Vec2 midway;
  // The cap of 100 frames keeps a flight that does not land from hanging the test.
  while (done == 0 && frames < 100) {
    app.Step(1, dt);
    ++frames;
    if (frames == 16) midway = object.WorldPosition();
  }
  EXPECT_EQ(done, 1);
  EXPECT_GE(frames, 31);
  EXPECT_LE(frames, 32);
  // Compares the share of the way covered on each axis, so the check does not depend on the exact
  // moment of the sample. It proves the line straight, not the speed even.
  EXPECT_NEAR(midway.x / 300.0f, midway.y / 600.0f, 1e-4f) << "a straight line";
  EXPECT_NEAR(object.WorldPosition().x, 300.0f, 1e-3f);
  EXPECT_NEAR(object.WorldPosition().y, 600.0f, 1e-3f);
  // Ten more frames after the landing show that the completion is not called again.
  app.Step(10, dt);
  EXPECT_EQ(done, 1);
}

TEST_F(SceneBox, TakenStateWithoutATakenObjectOnlyHidesTheRewardInside) {
  auto& object = app.GetScene().CreateObject("Box");
  // The child is made before the component is added, so it is already there whenever the component
  // looks for it. No object for the taken state is made at all.
  auto& inside = app.GetScene().CreateObject("RewardInside", &object);
  auto& box = object.AddComponent<SceneRewardView>();
  box.SetState(true);
  EXPECT_FALSE(inside.ActiveSelf());
  // The box itself must stay active: with no taken object to show, hiding it as well would leave
  // nothing on the screen.
  EXPECT_TRUE(object.ActiveSelf());
  box.SetState(false);
  EXPECT_TRUE(inside.ActiveSelf());
}

TEST_F(SceneBox, ShippedTablesReadAndCoverEveryCurrencyThatFlies) {
  // Must exist before the tables are loaded, as it collects what the loaders complain about.
  currency_test::LogCapture log;
  const auto visuals = LoadRewardVisualDatabase(kFolder + "reward_visuals.json");
  const auto particles = LoadRewardParticleDatabase(kFolder + "reward_particles.json");
  const auto icons = LoadRewardCurrencyIconDatabase(kFolder + "reward_currency_icons.json");
  const auto boxes = LoadRewardBoxIconDatabase(kFolder + "reward_box_icons.json");
  const auto config = LoadRewardWindowConfig(kFolder + "reward_window_config.json");
  // gtest evaluates the message only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  // An exact count, so adding or removing a record in the shipped table means changing this number
  // too.
  EXPECT_EQ(visuals.Rewards().size(), 18u);

  RewardParticleDataProvider particleProvider{particles};
  currency_test::FakeAtlased atlased;
  RewardCurrencyIconProvider iconProvider{atlased, icons};
  RewardBoxIconProvider boxProvider{boxes, atlased};
  for (const auto& entry : AllCurrencyTypes) {
    // Decor and pet items are left out, as they do not fly to a counter; the particle test below
    // relies on decor having no tail.
    if (entry.Type == ECurrencyType::Decor || entry.Type == ECurrencyType::Pet) continue;
    EXPECT_NE(particleProvider.GetTailParticle(entry.Type), nullptr) << entry.Name;
    EXPECT_NE(particleProvider.GetDisappearParticle(entry.Type), nullptr) << entry.Name;
    Answers answers;
    iconProvider.GetIcon(entry.Type, answers.Callback());
    // Zero nulls means that each currency has a record. A placeholder would pass too, because it
    // arrives as a model.
    EXPECT_EQ(answers.none, 0) << entry.Name;
  }
  RewardWindowConfigProvider configProvider{config};
  EXPECT_EQ(configProvider.GetTargetForItem(ECurrencyType::Coin), ui::EPanelType::Coins);
  EXPECT_GT(configProvider.ItemAnimationDuration(), 0.0f);

  GiftBoxView::GiftBoxViewFactory factory{templates, app.GetScene()};
  GiftBoxView* box = factory.Create(boxProvider.GetDefaultBoxView());
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->Animator(), nullptr);
  // The clip must exist under the very name the view plays, or the check of the opened box below
  // has nothing to rest on.
  EXPECT_TRUE(box->Animator()->HasClip(GiftBoxView::OpenTrigger));
  box->PlayOpen();
  app.Step(30);
  EXPECT_TRUE(box->Owner().Find("Open")->ActiveSelf()) << "the open clip swaps the closed box for the open one";
  EXPECT_FALSE(box->Owner().Find("Closed")->ActiveSelf());
  // A template that does not exist gives null rather than an exception, so callers have to test
  // the result.
  EXPECT_EQ(factory.Create("ui/rewards/no_such_box"), nullptr);
}

TEST_F(SceneBox, TemplateParticlesPlayAndTheBurstRemovesItself) {
  auto& parent = app.GetScene().CreateObject("Pool");
  TemplateBlueprintFactory blueprints{templates, app.GetScene()};
  RewardParticleDatabaseAsset asset = LoadRewardParticleDatabase(kFolder + "reward_particles.json");
  RewardParticleDataProvider provider{asset};
  RewardParticleFactory particles{provider, blueprints};
  engine::GameObject* tail = nullptr;
  particles.CreateTail(ECurrencyType::Coin, {10, 20, 0}, [&](engine::GameObject* made) { tail = made; });
  // No frame has been stepped since the request, so the tail must be handed over inside the call.
  ASSERT_NE(tail, nullptr);
  // A tail starts without a parent, whereas the burst below is created under the one it is given.
  EXPECT_EQ(tail->Parent(), nullptr);
  particles.CreateDisappear(ECurrencyType::Coin, {5, 5, 0}, &parent);
  ASSERT_EQ(parent.ChildCount(), 1u);
  // Nobody removes the burst by hand; 40 frames are enough for it to play and take itself out of
  // its parent.
  app.Step(40);
  EXPECT_EQ(parent.ChildCount(), 0u) << "the burst is gone once played";
  // The flag tells an answer of null from no answer at all, since the check inside the callback
  // would not run in the second case.
  bool called = false;
  particles.CreateTail(ECurrencyType::Decor, {}, [&](engine::GameObject* made) {
    called = true;
    EXPECT_EQ(made, nullptr);
  });
  EXPECT_TRUE(called) << "no tail: answered at once with none";
}

}  // namespace
}  // namespace economy
