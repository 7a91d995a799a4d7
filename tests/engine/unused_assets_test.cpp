/*
 * Checks which cached textures are dropped once nothing in the scene needs them, and when. The
 * fixture runs a real SDL platform on a temporary asset folder, fills that folder with small PNG
 * files, and asks the renderer's cache what it holds. Release is deferred to a later frame, while
 * ReleaseNow acts at once and returns how many textures went. A headless application shows that
 * both are harmless without a renderer.
 */
#include "engine/app/unused_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/selectable.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Runs `step` in the frame update, as a scene switch does its teardown.
class InFrame : public engine::Behaviour {
 public:
  // Runs once, on the next Update, and is then empty again.
  std::function<void()> step;
  void Update(float) override {
    // Moved out before the call, so the function stays alive in the local while it runs. A
    // moved-from std::function has an unspecified state, hence the explicit reset below, which
    // also discards a step assigned during the call.
    if (auto s = std::move(step)) s();
    step = nullptr;
  }
};

class UnusedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    // The process id and test name together keep test processes running side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("unused_assets_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::SdlPlatformOptions o;
    o.width = 200;
    o.height = 200;
    o.forceSoftware = true;
    // With the temporary folder as asset root, the name "sprites/old" stands for sprites/old.png
    // in it.
    o.assetRoots = {dir_.string()};
    std::string error;
    auto platform = engine::SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    // Taken before the platform is moved into the application, which owns it from then on.
    sdl_ = platform.get();
    app_ = std::make_unique<engine::Application>(std::move(platform));
    // Sprites for the test: frames of a plain scene written as PNG files.
    for (const char* name : {"old", "kept", "pressed", "skin"}) {
      // The request only names the target file; the Render call that follows writes it, and its
      // success is checked before the next one.
      sdl_->RequestScreenshot((dir_ / "sprites" / (std::string(name) + ".png")).string());
      sdl_->Render(app_->GetScene());
      ASSERT_TRUE(sdl_->LastScreenshotOk()) << name;
    }
  }
  void TearDown() override {
    // Destroys the platform too, so sdl_ must not be used after this. The folder goes last, when
    // nothing can still read from it.
    app_.reset();
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    fs::remove_all(dir_);
  }
  engine::Scene& Scene() { return app_->GetScene(); }
  static void Sprite(GameObject& parent, const std::string& name, const std::string& sprite) {
    parent.CreateChild(name).AddComponent<engine::SpriteRenderer>(sprite).SetSize({10, 10});
  }
  // Asks without loading, unlike GetTexture, so a check does not alter what it checks.
  bool Cached(const std::string& sprite) const { return sdl_->Sdl().HasCachedTexture(sprite); }

  fs::path dir_;
  // Not owned; valid as long as app_ lives.
  engine::SdlPlatform* sdl_ = nullptr;
  std::unique_ptr<engine::Application> app_;
};

TEST_F(UnusedAssets, AnAssetOnlyTheOldSceneUsedGoesAndOneStillUsedStays) {
  GameObject& oldScene = Scene().CreateObject("Old Scene");
  Sprite(oldScene, "Art", "sprites/old");
  // Used by both trees, so destroying the old scene must not take it away.
  Sprite(oldScene, "Shared", "sprites/kept");
  // What outlives the switch: drawn objects, and holders of sprites not drawn now.
  GameObject& project = Scene().CreateObject("Project");
  Sprite(project, "Curtain", "sprites/kept");
  GameObject& pooled = project.CreateChild("Pooled Button");
  pooled.AddComponent<engine::Button>().SetPressedSprite("sprites/pressed");
  // Inactive, so its pressed sprite is never drawn. The Button component's reference alone has to
  // keep the texture.
  pooled.SetActive(false);
  auto& switcher = project.AddComponent<InFrame>();
  // Draws one frame, which loads the textures of the visible sprites.
  app_->Step(1);
  sdl_->Sdl().GetTexture("sprites/pressed");  // loaded once pressed before
  ASSERT_TRUE(Cached("sprites/old") && Cached("sprites/kept") && Cached("sprites/pressed"));
  const auto loads = sdl_->Sdl().TextureLoadCount();

  engine::UnusedAssetsReleaser releaser(*app_);
  // Destroy and Release are called in the middle of a frame, as in a real scene switch. The old
  // objects are still drawn in that frame, so releasing at once would pull a texture from under
  // the renderer.
  switcher.step = [&] {
    oldScene.Destroy();
    releaser.Release();
    EXPECT_TRUE(Cached("sprites/old")) << "nothing goes inside the call";
  };
  app_->Step(1);  // the teardown frame still draws the old scene
  EXPECT_TRUE(Cached("sprites/old"));
  // The old sprite is no longer drawn by now, and the queued release is carried out.
  app_->Step(1);
  EXPECT_FALSE(Cached("sprites/old"));
  EXPECT_TRUE(Cached("sprites/kept"));
  EXPECT_TRUE(Cached("sprites/pressed"));
  EXPECT_EQ(sdl_->Sdl().TextureLoadCount(), loads) << "what stays is not loaded again";

  // A released texture loads again when something draws it.
  Sprite(project, "Back Again", "sprites/old");
  app_->Step(1);
  EXPECT_TRUE(Cached("sprites/old"));
  EXPECT_EQ(sdl_->Sdl().TextureLoadCount(), loads + 1);
}

TEST_F(UnusedAssets, ASkeletonHoldsTheSpritesOfEverySkin) {
  GameObject& rig = Scene().CreateObject("Rig");
  Sprite(rig, "Left", "sprites/kept");
  auto data = std::make_shared<engine::SkeletonData>();
  // The skin maps the slot "Left" to another sprite but is not applied, so the skeleton data is
  // the one place that mentions "sprites/skin".
  data->skins.push_back({"hard", {{"Left", "sprites/skin", std::nullopt}}});
  rig.AddComponent<engine::SkeletonAnimation>().SetData(data);
  app_->Step(1);
  // Loaded by hand, since no object draws these two. The cache now holds kept, skin and old.
  sdl_->Sdl().GetTexture("sprites/skin");
  sdl_->Sdl().GetTexture("sprites/old");
  engine::UnusedAssetsReleaser releaser(*app_);
  // No frame is needed here, and the count of 1 is "sprites/old" alone.
  EXPECT_EQ(releaser.ReleaseNow(), 1u);
  EXPECT_FALSE(Cached("sprites/old"));
  EXPECT_TRUE(Cached("sprites/skin"));
  EXPECT_TRUE(Cached("sprites/kept"));
}

TEST(UnusedAssetsHeadless, WithoutARendererNothingIsReleasedAndNothingFails) {
  engine::Application app(std::make_unique<engine::HeadlessPlatform>());
  engine::UnusedAssetsReleaser releaser(app);
  releaser.Release();
  app.Step(2);
  EXPECT_EQ(releaser.ReleaseNow(), 0u);
  {
    // Destroyed at the end of this block with its release still queued in the application, which
    // lives on.
    engine::UnusedAssetsReleaser gone(app);
    gone.Release();
  }
  app.Step(1);  // a release queued by a releaser that is gone does nothing
}

}  // namespace
