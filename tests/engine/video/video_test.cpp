// Video clips: the FFmpeg device decodes the game's own intro clip (made at build time)
// in step with the caller's clock, the null device keeps the same time without
// pictures, files that are no video are refused with their name, and the player and
// its image run a clip on the frame clock and show it through the real renderer.

#include "engine/video/video.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/platform/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/video/video_player.h"
#include "fakes/log_capture.h"

namespace video_test {

using engine::EVideoStep;
using engine::VideoPicture;

const std::string kRoot = DINER_GENERATED_CONTENT_DIR;
// Relative to an asset root, in the form the devices' Open expects.
const std::string kClip = "video/intro.mp4";

// The picture is tightly packed RGBA, row by row from the top left. In a picture 360 wide, the
// pixel (180, 320) starts at byte (320 * 360 + 180) * 4 = 461520. The caller keeps x and y inside
// the picture; nothing is checked here.
engine::Color PixelAt(const VideoPicture& p, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

// The tolerance applies to each channel on its own, and alpha is not compared.
bool Near(engine::Color a, engine::Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(FfmpegVideo, DecodesTheIntroClipInStepWithTheClock) {
  engine::FfmpegVideoDevice device(engine::AssetPaths({kRoot}));
  auto opened = device.Open(kClip);
  ASSERT_TRUE(opened) << opened.Error().Text();
  // The first star opens the Result, the second the unique_ptr inside it. The stream stays owned
  // by `opened`, which has to outlive this reference.
  engine::IVideoStream& stream = **opened;
  EXPECT_EQ(stream.Info().width, 360);
  EXPECT_EQ(stream.Info().height, 640);
  EXPECT_NEAR(stream.Info().duration, 4.0, 0.05);

  VideoPicture picture;
  ASSERT_EQ(stream.Advance(0.0, picture), EVideoStep::NewPicture);
  ASSERT_EQ(picture.rgba.size(), 360u * 640u * 4u);
  // A copy, because later Advance calls write into the same picture.
  const auto first = picture.rgba;
  // The next picture is due a 24th of a second later; asking earlier, or back in time,
  // keeps the one shown.
  EXPECT_EQ(stream.Advance(0.02, picture), EVideoStep::Same);
  EXPECT_EQ(stream.Advance(0.0, picture), EVideoStep::Same);
  // A jump over some 48 pictures at 24 a second: the caller gets one new picture for the time
  // asked, not the ones in between.
  EXPECT_EQ(stream.Advance(2.0, picture), EVideoStep::NewPicture);
  EXPECT_NE(picture.rgba, first);

  // The clip ends in the cream of the start screen.
  ASSERT_EQ(stream.Advance(3.99, picture), EVideoStep::NewPicture);
  // The tolerance is wide because lossy video compression does not give back exact colours.
  EXPECT_TRUE(Near(PixelAt(picture, 180, 320), {0xFF, 0xF4, 0xE0, 0xFF}, 28));
  // The first call at 4.0 may still hand out a last picture; the second has to report the end.
  EVideoStep end = stream.Advance(4.0, picture);
  if (end != EVideoStep::Ended) end = stream.Advance(4.0, picture);
  EXPECT_EQ(end, EVideoStep::Ended);
}

TEST(NullVideo, KeepsTheClipsTimeWithoutPictures) {
  engine::FfmpegVideoDevice decoding(engine::AssetPaths({kRoot}));
  engine::NullVideoDevice timing(engine::AssetPaths({kRoot}));
  auto decoded = decoding.Open(kClip);
  auto timed = timing.Open(kClip);
  ASSERT_TRUE(decoded && timed);
  const double duration = (*timed)->Info().duration;
  // Both devices must agree on the length, or a run without pictures would end its clips at
  // another moment than one with them.
  EXPECT_DOUBLE_EQ(duration, (*decoded)->Info().duration);
  VideoPicture picture;
  // The decoding stream answers its first call with NewPicture; this one has none to give, so it
  // says Same until the end.
  EXPECT_EQ((*timed)->Advance(duration - 0.01, picture), EVideoStep::Same);
  EXPECT_TRUE(picture.rgba.empty());
  // The end is inclusive: a time equal to the duration is already Ended.
  EXPECT_EQ((*timed)->Advance(duration, picture), EVideoStep::Ended);
}

class VideoFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart.
    dir_ = std::filesystem::temp_directory_path() / ("diner_video_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "video");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Binary mode, so the bytes land unchanged. The name includes the "video/" folder, which SetUp
  // has created.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(VideoFiles, BothDevicesRefuseWhatIsNoVideoNamingTheFile) {
  std::ifstream clip(kRoot + "/" + kClip, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(clip)), std::istreambuf_iterator<char>());
  // A clip that could not be read gives an empty string, and the cut file below would then be just
  // a second empty one.
  ASSERT_GT(whole.size(), 4000u);
  Write("video/text.mp4", "this is no video at all\n");
  Write("video/empty.mp4", "");
  // Cut before the index at the file's end: the pictures are there, the index is not.
  Write("video/cut.mp4", whole.substr(0, whole.size() / 2));
  struct Case {
    const char* path;
    // For the missing file this is the cause; for the others it is the path again, as the wording
    // may differ between devices.
    const char* reason;
  };
  const Case cases[] = {{"video/missing.mp4", "not found"},
                        {"video/text.mp4", "video/text.mp4"},
                        {"video/empty.mp4", "video/empty.mp4"},
                        {"video/cut.mp4", "video/cut.mp4"}};
  engine::FfmpegVideoDevice decoding(engine::AssetPaths({dir_.string()}));
  engine::NullVideoDevice timing(engine::AssetPaths({dir_.string()}));
  // Both go through the common interface, so the timing device may not accept a file that the
  // decoding one refuses.
  for (engine::IVideoDevice* device : std::vector<engine::IVideoDevice*>{&decoding, &timing}) {
    for (const Case& c : cases) {
      auto opened = device->Open(c.path);
      ASSERT_FALSE(opened) << c.path;
      EXPECT_NE(opened.Error().Text().find(c.reason), std::string::npos) << opened.Error().Text();
      EXPECT_NE(opened.Error().Text().find(c.path), std::string::npos) << opened.Error().Text();
    }
  }
}

// A device whose every clip is `seconds` long and has no pictures.
class FixedLengthDevice : public engine::IVideoDevice {
 public:
  explicit FixedLengthDevice(double seconds) : seconds_(seconds) {}
  engine::Result<std::unique_ptr<engine::IVideoStream>> Open(const std::string& path) override {
    // Counted before the path is looked at, so failed attempts count as well.
    ++opens;
    // The one path that fails, giving tests an open error without a bad file.
    if (path == "broken") return engine::LoadError{path, {}, "cannot open the video: Invalid data"};
    return engine::MakeTimingVideoStream({16, 16, seconds_});
  }
  int opens = 0;

 private:
  double seconds_;
};

// A player on a headless application whose clips last exactly one second. The order of the members
// matters: device_ stands before app_ and so outlives the player that points to it, and the
// subscriptions stand last, so they go before the counters their handlers write to.
class PlayerScene : public ::testing::Test {
 protected:
  PlayerScene() : app_(std::make_unique<engine::HeadlessPlatform>()) {
    auto& object = app_.GetScene().CreateObject("Video");
    player_ = &object.AddComponent<engine::VideoPlayer>();
    player_->SetDevice(&device_);
    player_->SetClip("intro");
    ends_ = player_->OnLoopPointReached.Subscribe([this] { ++ended_; });
    errors_ =
        player_->OnErrorReceived.Subscribe([this](const std::string& message) { errorTexts_.push_back(message); });
  }
  FixedLengthDevice device_{1.0};
  engine::Application app_;
  engine::VideoPlayer* player_ = nullptr;
  int ended_ = 0;
  std::vector<std::string> errorTexts_;
  engine::Subscription ends_, errors_;
};

TEST_F(PlayerScene, PlaysToTheClipsEndOnTheFrameClockAndStartsOverAfterStop) {
  player_->Play();
  // A default step is 0.02 s, so 49 frames stay just short of the clip's one second and the
  // fiftieth reaches it.
  app_.Step(49);  // 0.98 s
  EXPECT_TRUE(player_->IsPlaying());
  EXPECT_EQ(ended_, 0);
  app_.Step(1);
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(player_->IsPlaying());
  // The end is reported once, not on each frame after it.
  app_.Step(10);
  EXPECT_EQ(ended_, 1);

  // A game running at half speed plays the clip at half speed.
  player_->Stop();
  // Each frame now moves the clip by 0.01 s, so it takes 100 frames instead of 50.
  app_.SetTimeScale(0.5f);
  player_->Play();
  app_.Step(99);
  EXPECT_EQ(ended_, 1);
  app_.Step(1);
  EXPECT_EQ(ended_, 2);
  // One opening for each Play: after Stop the clip is opened afresh.
  EXPECT_EQ(device_.opens, 2);
  EXPECT_TRUE(errorTexts_.empty());
}

TEST_F(PlayerScene, AClipThatDoesNotOpenIsLoggedAndReportedOnTheFrameAfterPlay) {
  fakes::ErrorLog log;
  player_->SetClip("broken");
  // Prepare opens the clip inside the call, so the failure is logged before any frame runs.
  player_->Prepare();
  EXPECT_FALSE(player_->IsPrepared());
  EXPECT_TRUE(log.OneLineWith({"VideoPlayer", "broken", "Invalid data"})) << log.All();
  player_->Play();
  // Nobody hears of it inside the call that started the clip.
  EXPECT_TRUE(errorTexts_.empty());
  // Play remembers the failed Prepare and does not try the file a second time.
  EXPECT_EQ(device_.opens, 1);
  app_.Step(1);
  ASSERT_EQ(errorTexts_.size(), 1u);
  EXPECT_NE(errorTexts_[0].find("broken"), std::string::npos);
  EXPECT_FALSE(player_->IsPlaying());
  // Further frames neither repeat the report nor log again.
  app_.Step(5);
  EXPECT_EQ(errorTexts_.size(), 1u);
  EXPECT_EQ(ended_, 0);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(PlayerScene, WithoutADeviceTheClipFailsAndDoesNotHang) {
  fakes::ErrorLog log;
  // A player with no device must still report an error, or code waiting for the clip's end would
  // wait forever.
  player_->SetDevice(nullptr);
  player_->Play();
  app_.Step(1);
  ASSERT_EQ(errorTexts_.size(), 1u);
  EXPECT_NE(errorTexts_[0].find("no video device"), std::string::npos);
}

// The image draws the player's picture through the renderer's streaming texture: the
// window shows the clip's pixels.
TEST(VideoImage, ShowsTheDecodedPictureInTheWindow) {
  engine::SdlPlatformOptions options;
  options.width = 360;
  options.height = 640;
  options.forceSoftware = true;
  options.assetRoots = {kRoot};
  std::string error;
  auto platform = engine::SdlPlatform::Create(options, &error);
  ASSERT_TRUE(platform) << error;
  engine::FrameClock clock;
  engine::Scene scene(clock);
  // View, window and clip all measure 360 x 640, so a picture's pixel and the window's pixel at
  // the same position can be compared directly.
  scene.SetDefaultView({engine::Vec2{360, 640}});
  auto& canvasObject = scene.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  auto& video = canvasObject.CreateChild("Video");
  auto& rect = video.AddComponent<engine::RectTransform>();
  // Anchors from corner to corner with no extra size make the image fill the canvas.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  auto& player = video.AddComponent<engine::VideoPlayer>();
  auto& image = video.AddComponent<engine::VideoImage>();
  image.SetFit(engine::EVideoFit::Stretch);
  // The platform owns the device and is declared before the scene, so it outlives the player.
  player.SetDevice(platform->Video());
  player.SetClip(kClip);

  // Nothing is drawn before the first picture.
  const engine::Image before = platform->CaptureFrame(scene);
  // Prepare alone decodes the first picture; neither Play nor a frame step is needed.
  player.Prepare();
  ASSERT_TRUE(player.IsPrepared());
  ASSERT_EQ(player.PictureVersion(), 1u);
  const engine::Image shown = platform->CaptureFrame(scene);
  for (const auto& [x, y] : {std::pair{180, 320}, std::pair{40, 100}, std::pair{300, 560}}) {
    const engine::Color want = PixelAt(player.Picture(), x, y);
    EXPECT_TRUE(Near(shown.At(x, y), want, 6)) << x << "," << y;
  }
  // Guards against a false pass: the window must have looked different before the picture came.
  EXPECT_FALSE(Near(before.At(180, 320), shown.At(180, 320), 6));
}

}  // namespace video_test
