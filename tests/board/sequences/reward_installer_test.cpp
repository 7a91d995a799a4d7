/*
 * Checks that the reward and completion installers fit together in one scope, and that the icon
 * file is read strictly. The first test binds plain doubles for the services around a booster
 * board, runs the four installers, and then resolves the steps, windows and views they bound.
 * Resolving is what does the checking, as an absent binding or a broken template shows up only
 * when it is asked for. The second test feeds faulty and repeated entries to the icon reader and
 * looks at the error or at the icon that wins.
 */
#include "board/sequences/presentation/reward_installer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/fakes/goal_fakes.h"
#include "board/fakes/reward_fakes.h"
#include "board/goals/level_goals.h"
#include "board/loading/level_data_sources.h"
#include "board/model/level_loading.h"
#include "board/sequences/level_reward_providers.h"
#include "board/sequences/presentation/completion.h"
#include "board/sequences/presentation/level_reward_window.h"
#include "board/sequences/so_launcher_context.h"
#include "contracts/localization/localization.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewards/pending_reward.h"
#include "engine/anim/anim_templates.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "fakes/counting_save_layer.h"
#include "ui/windows/windows_installer.h"

namespace {

using namespace board;

struct Orders : ISOLauncherOrders {
  // The names must match those the launcher installers ask with. Any other name gets -1, which
  // would then appear among the Orders compared in the test.
  std::int32_t OrderOf(const std::string& name) const override {
    if (name == "CompletionLauncherInstaller") return 0;
    if (name == "LevelRewardLauncherInstaller") return 10;
    return -1;
  }
};

struct RewardInstallerTexts : contracts::ILocalization {
  // Gives back the key itself, so the views can be built without a language file.
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::string language = "en";
};

struct NoContext : ILevelContextProvider {
  ECoreType CoreType() const override { return ECoreType::Story; }
  std::int32_t GetLevelNumber() override { return 1; }
  std::string GetLevelName() override { return "QZ_1"; }
  // There is no next level here, which is enough for building the launchers, as no step is
  // launched.
  std::optional<std::string> GetNextCoreLevel() override { return std::nullopt; }
};

struct NoLevels : ILevelDataProvider {
  std::shared_ptr<LevelData> LoadData(const std::string&) override { return nullptr; }
  ELevelDifficulty GetDifficulty(const std::string&) override { return ELevelDifficulty::NORMAL; }
  std::vector<GoalData> GetGoals(const std::string&) override { return {}; }
};

struct NoFlights : economy::IRewardItemAnimator {
  // Drops the flight and never reports a landing, so a window waiting for one would not finish;
  // the test opens none.
  void Animate(const economy::RewardItemAnimationData&) override {}
};

struct NoTargets : economy::IRewardItemTargetController {
  void MakeTargetVisible(economy::ECurrencyType) override {}
  engine::Vec2 GetTargetSize(economy::ECurrencyType) const override { return {1, 1}; }
  engine::Vec3 GetTargetPosition(economy::ECurrencyType) const override { return {}; }
  engine::GameObject* GetTargetTransform(economy::ECurrencyType) const override { return nullptr; }
  economy::IRewardItemTargetPanel* GetPanelFromType(ui::EPanelType) const override { return nullptr; }
};

// The four installers over a board with the booster group: every binding resolves, the
// end steps take their Orders from the sequence list, and the windows are the scene's.
TEST(LevelRewardInstallers, BindTheEndStepsWithTheirOrdersAndTheirWindows) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  engine::TemplateLibrary templates(std::string(DINER_CONTENT_DIR) + "/templates");
  engine::RegisterUiComponents(templates);
  engine::RegisterRenderComponents(templates);
  engine::RegisterAnimComponents(templates);
  ui::RegisterWindowComponents(templates);
  engine::GameObject& root = app.GetScene().CreateObject("Canvas");
  // These objects are bound by reference, so they are declared before the board: destruction runs
  // backwards, and the board's scope goes first.
  Orders orders;
  RewardInstallerTexts texts;
  NoContext context;
  NoLevels levels;
  NoFlights flights;
  NoTargets targets;
  fakes::SaveLayer layer;
  economy::SaveRewardStorage pending;
  // Loads the pending record through the same layer whose transactions are bound below, so storage
  // and transactions belong together.
  layer.Load({&pending});
  board::testing::RecordingWindows ui;
  board::testing::FakeLauncherData data;
  board::testing::FakeVictoryController victory;
  board::testing::FakeProgress progress;
  board::testing::CountingEffectsController effects;
  board::testing::CountingField field;
  board::testing::ScriptedPointer pointer;
  LevelGoalModel goals;

  // The callback adds to the scope of the board while it is being set up; what it binds can be
  // resolved once the board is constructed.
  board::testing::BoosterBoard b({"RGB", "GBR"}, [&](engine::di::Scope& scope) {
    scope.BindInstance(templates);
    scope.BindInstance<ISOLauncherOrders>(orders);
    scope.BindInstance<contracts::ILocalization>(texts);
    scope.BindInstance<ILevelContextProvider>(context);
    scope.BindInstance<ILevelDataProvider>(levels);
    scope.BindInstance<economy::IRewardItemAnimator>(flights);
    scope.BindInstance<economy::IRewardItemTargetController>(targets);
    scope.BindInstance<economy::ISaveRewardStorage>(pending);
    scope.BindInstance<storage::IStorageTransactions>(layer.transactions);
    scope.BindInstance<ui::IUiController>(ui);
    scope.BindInstance<ISOLauncherData>(data);
    scope.BindInstance<IVictoryController>(victory);
    scope.BindInstance<ICoreProviderProgressLauncher>(progress);
    scope.BindInstance<IVisualEffectsController>(effects);
    scope.BindInstance<IFieldAnimationController>(field);
    scope.BindInstance<engine::IInput>(pointer);
    scope.BindInstance<ILevelGoalModel>(goals);
    // Made by a factory and not bound as an instance, because it needs the block animators, and
    // those can be resolved only from the finished scope.
    scope.Bind<board::testing::AnimatorRegistry>().As<IBlockAnimatorMediator>().FromFactory([](engine::di::Scope& s) {
      return std::make_unique<board::testing::AnimatorRegistry>(s.ResolveAll<IBlockAnimator>());
    });
    CoreStoryLevelRewardProviderInstaller(scope);
    CompletionLauncherInstaller(scope, root);
    LevelRewardLauncherInstaller(scope);
    CoreLevelRewardInstaller(scope, root, std::string(DINER_CONTENT_DIR) + "/board/level_reward.json");
  });
  auto& scope = b.board.scope;
  std::vector<std::int32_t> ends;
  // The Orders 0 and 10 are the ones that the double gives for the completion and the reward step.
  // A step asking with a wrong name would show as -1.
  for (auto* end : scope.ResolveAll<ICoreEndLauncher>()) ends.push_back(end->Order());
  EXPECT_EQ(ends, (std::vector<std::int32_t>{0, 10}));
  std::vector<ui::EWindowType> windows;
  for (auto* window : scope.ResolveAll<ui::IWindow>()) windows.push_back(window->Type());
  // Compared with its order and length, so an absent window, an extra one or one bound twice fails
  // here.
  EXPECT_EQ(windows, (std::vector<ui::EWindowType>{ui::EWindowType::LevelCompletion, ui::EWindowType::TapToContinue,
                                                   ui::EWindowType::LevelReward}));
  // Exactly one listener is expected; a second binding of the same object could make it hear each
  // switch twice.
  EXPECT_EQ(scope.ResolveAll<ui::IAfterWindowSwitchListener>().size(), 1u);
  EXPECT_EQ(scope.Resolve<IRewardIconDataProvider>().GetIcon(economy::ECurrencyType::Coin),
            "ui/level_reward/icon_coin");
  // The shipped templates bind.
  EXPECT_NO_THROW(scope.Resolve<ui::LazyView<PreWinView>>().Get());
  // Get builds the view from its template, so a component or child the view needs but the template
  // lacks would throw here and not in the game.
  EXPECT_NO_THROW(scope.Resolve<ui::LazyView<TapToContinueView>>().Get());
  EXPECT_NO_THROW(scope.Resolve<ui::LazyView<LevelRewardWindowView>>().Get());
  EXPECT_NO_THROW(scope.Resolve<IRewardViewFactory>().CreateRewardView(economy::ECurrencyType::Star, root));
  // The multiplier is the same 5 that counts for a rainbow at the win; reading it also shows that
  // the provider can be built from the bindings above.
  EXPECT_EQ(scope.Resolve<ICoinsRewardProvider>().GetRainbowMultiplier(), 5);
}

TEST(RewardIconDatabase, ABadFileNamesTheFieldAndTheReason) {
  struct Case {
    const char* text;
    const char* field;
  };
  // The path tells which entry is at fault. 4294967301 is 2^32 + 5 and would pass as 5, the coin,
  // if it were cut to 32 bits, so it must be refused before the cast; 999 fits in 32 bits but is
  // no currency.
  const Case cases[] = {{R"({"_icons": 3})", "_icons"},
                        {R"({"_icons": [{"CurrencyType": 999, "Icon": "x"}]})", "_icons[0].CurrencyType"},
                        {R"({"_icons": [{"CurrencyType": 4294967301, "Icon": "x"}]})", "_icons[0].CurrencyType"},
                        {R"({"_icons": [{"CurrencyType": 5}]})", "_icons[0].Icon"},
                        {"not json", ""}};
  for (const Case& c : cases) {
    // The text is passed in directly, and the name is there for the error only, so no file is
    // read.
    auto read = ReadRewardIconDatabase(c.text, "level_reward.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.Error().field, c.field) << c.text;
    EXPECT_EQ(read.Error().file, "level_reward.json");
  }
  // Both entries are for currency 5, the coin. A repeated currency is no error, so the read has to
  // succeed and the order of the entries decides.
  auto later = ReadRewardIconDatabase(
      R"({"_icons": [{"CurrencyType": 5, "Icon": "a"}, {"CurrencyType": 5, "Icon": "b"}]})", "f");
  ASSERT_TRUE(later);
  EXPECT_EQ(RewardIconDataProvider(later.Value()).GetIcon(economy::ECurrencyType::Coin), "b")
      << "a later entry replaces an earlier one";
  EXPECT_EQ(RewardIconDataProvider(later.Value()).GetIcon(economy::ECurrencyType::Star), "");
}

}  // namespace
