// Cutscene steps that show, hide and animate clutter objects, against the saved store,
// the overlay and the proxy.
#include "meta/cutscenes/presentation/steps/clutter_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/buildings/temporary_building_state_storage.h"

namespace {

using contracts::CutsceneInfo;

// Plays an animation for a few frames; knows one animation only.
struct ClutterStepView : meta::IBuildingGarbageView {
  explicit ClutterStepView(std::string id) : id(std::move(id)) {}
  const std::string& ID() const override { return id; }
  bool IsPlayingAnimation() const override { return framesLeft > 0; }
  bool IsVisible() const override { return visible; }
  // Logs the call in both modes, adding " quick" to the name for quick play. Only a normal "Sweep"
  // starts the five-frame count; anything else leaves the view idle, so a step waiting for it ends
  // at once.
  void PlayAnimation(const std::string& name, bool quickPlay) override {
    played.push_back(name + (quickPlay ? " quick" : ""));
    if (name == "Sweep" && !quickPlay) framesLeft = 5;
  }
  void SetVisible(bool isVisible, bool) override { visible = isVisible; }
  void Tick() {
    if (framesLeft > 0) --framesLeft;
  }
  std::string id;
  bool visible = false;
  int framesLeft = 0;
  std::vector<std::string> played;
};

// The list of views keeps a pointer to the boxes, and the overlay and proxy refer to the saved
// store, so both have to be declared before what uses them.
struct ClutterWorld {
  app::testing::FiberTestDouble fibers;
  meta::BuildingsStateStorage saved;
  meta::TemporaryBuildingStateStorage temporary{saved};
  meta::ProxyBuildingStateStorage proxy{saved};
  ClutterStepView boxes{"Boxes"};
  meta::BuildingGarbageViewStorage views{{&boxes}};
  CutsceneInfo info{true};

  int Play(meta::ICutsceneStepExecutor& executor, contracts::ICutsceneStepData& data) {
    auto handle = fibers.StartFiber(executor.Execute(data, info));
    int frames = 0;
    while (handle.IsRunning() && frames < 30) {
      // The view moves on before the step looks at it. A count of 5 thus reaches 0 in the fifth
      // frame and the step ends there; the other way round it would take a sixth.
      boxes.Tick();
      fibers.Frame(1);
      ++frames;
    }
    return frames;
  }
};

TEST(ClutterSteps, ShowingSavesOutsideAQuestCutsceneAndAPreviewShowsInTheOverlayOnly) {
  ClutterWorld w;
  w.saved.SetGarbageVisible("Boxes", false);
  meta::ShowGarbageStepExecutor show(w.temporary, w.proxy);
  meta::ShowGarbageStepData data;
  data.Index = "Boxes";
  data.IsPreview = true;
  EXPECT_EQ(w.Play(show, data), 1);
  EXPECT_EQ(&w.proxy.Current(), &w.temporary) << "a preview leaves the proxy on the overlay";
  // In this check and the next the second argument is the opposite of the expected result, so an
  // answer that merely echoed it would fail.
  EXPECT_TRUE(w.temporary.GetGarbageVisible("Boxes", false));
  EXPECT_FALSE(w.saved.GetGarbageVisible("Boxes", true));

  // The preview left the proxy on the overlay. Without this line the second showing would be
  // written there and not to the saved store.
  w.proxy.SetCurrentBuildingStorage(w.saved);
  data.IsPreview = false;
  show.ExecuteSkipped(data, w.info);
  EXPECT_TRUE(w.saved.GetGarbageVisible("Boxes", false));
}

TEST(ClutterSteps, HidingKeepsAPreviewedObjectTheSavedStateShowsAndHidesEverythingElse) {
  struct Case {
    bool preview;
    bool savedShown;
    bool overlay;  // the proxy on the overlay, as in a quest cutscene
    bool shownAfter;
  };
  // The first row alone keeps the object: it is a preview and the saved state shows it. A preview
  // of an object saved as hidden is hidden, and without preview the saved state makes no
  // difference.
  for (const Case& c : {Case{true, true, false, true}, Case{true, false, true, false}, Case{false, true, false, false},
                        Case{false, true, true, false}}) {
    ClutterWorld w;
    w.saved.SetGarbageVisible("Boxes", c.savedShown);
    if (c.overlay) w.proxy.SetCurrentBuildingStorage(w.temporary);
    meta::HideGarbageStepExecutor hide(w.proxy, w.saved);
    meta::HideGarbageStepData data;
    data.Index = "Boxes";
    data.IsPreview = c.preview;
    EXPECT_EQ(w.Play(hide, data), 1);
    // Asks whichever store the proxy is on after the step, which is where the hiding has to take
    // effect.
    EXPECT_EQ(w.proxy.Current().GetGarbageVisible("Boxes", true), c.shownAfter)
        << "preview " << c.preview << " saved " << c.savedShown << " overlay " << c.overlay;
  }

  // An id never recorded is first saved as shown, then hidden where the proxy points.
  ClutterWorld w;
  w.proxy.SetCurrentBuildingStorage(w.temporary);
  meta::HideGarbageStepExecutor hide(w.proxy, w.saved);
  meta::HideGarbageStepData data;
  // No store has a record for this id, which makes the step create the saved one before it hides
  // the object in the overlay.
  data.Index = "Crates";
  hide.ExecuteSkipped(data, w.info);
  ASSERT_NE(w.saved.GetGarbageData("Crates"), nullptr);
  EXPECT_TRUE(w.saved.GetGarbageData("Crates")->IsVisible);
  EXPECT_FALSE(w.temporary.GetGarbageVisible("Crates", true));
}

TEST(ClutterSteps, AnimationLastsAsLongAsItPlaysUnlessTheCutsceneGoesOnAndASkipOnlyShowsTheObject) {
  ClutterWorld w;
  w.saved.SetGarbageVisible("Boxes", false);
  // Gets the overlay directly, so the object is recorded as shown there even though the proxy
  // stays on the saved store.
  meta::PlayGarbageAnimation play(w.views, w.temporary);
  meta::PlayGarbageAnimStepData data;
  data.Index = "Boxes";
  data.Animation = "Sweep";
  EXPECT_EQ(w.Play(play, data), 5);
  EXPECT_TRUE(w.boxes.visible) << "a hidden view is shown to play";
  EXPECT_TRUE(w.temporary.GetGarbageVisible("Boxes", false));
  EXPECT_FALSE(w.saved.GetGarbageVisible("Boxes", true));

  data.Continue = true;
  // The step ends without a frame, so the view was not moved on and still has its five frames to
  // play.
  EXPECT_EQ(w.Play(play, data), 0);
  EXPECT_TRUE(w.boxes.IsPlayingAnimation()) << "it plays on alone";
  data.Continue = false;
  data.Animation = "Dance";  // the view has none: nothing plays, the step ends at its first test
  // Clears the sweep left running by the part before; otherwise the step would find the view
  // playing and wait for that.
  w.boxes.framesLeft = 0;
  EXPECT_EQ(w.Play(play, data), 0);

  w.info.Skip = true;
  data.Animation = "Sweep";
  EXPECT_EQ(w.Play(play, data), 0) << "quick play runs to its end at once";
  // Hidden again, so that the check after the skip shows what the skipped step itself did.
  w.temporary.SetGarbageVisible("Boxes", false);
  // The log already holds the earlier plays, so its size is compared and not its being empty.
  const auto played = w.boxes.played.size();
  play.ExecuteSkipped(data, w.info);
  EXPECT_EQ(w.boxes.played.size(), played) << "a skipped step starts no animation";
  EXPECT_TRUE(w.temporary.GetGarbageVisible("Boxes", false));

  // An id without a view still shows in the overlay; the step ends at once.
  data.Index = "Crates";
  // Back to normal play, so the 0 frames below come from the missing view and not from the skip.
  w.info.Skip = false;
  w.temporary.SetGarbageVisible("Crates", false);
  EXPECT_EQ(w.Play(play, data), 0);
  EXPECT_TRUE(w.temporary.GetGarbageVisible("Crates", false));
}

TEST(ClutterStepKinds, RecordsReadTheObjectsIdAndAnimation) {
  meta::CutsceneStepKinds kinds;
  meta::AddClutterStepKinds(kinds);
  auto read =
      kinds.FindNode("PlayGarbageAnimNode")->read(R"({"Index": "Boxes", "Animation": "Sweep", "Continue": true})");
  // The lines below read through the result, so a failed read has to stop the test here with its
  // error text.
  ASSERT_TRUE(read) << read.Error().Text();
  EXPECT_TRUE(static_cast<const meta::PlayGarbageAnimStepData&>(**read).Continue);
  EXPECT_EQ(static_cast<const meta::PlayGarbageAnimStepData&>(**read).Index, "Boxes");
}

}  // namespace
