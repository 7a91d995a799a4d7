// The building design window on its shipped template, in a real window stack, over the
// real saved store, proxy and building data; frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/render/render_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_templates.h"
#include "fakes/log_capture.h"
#include "fakes/texts.h"
#include "meta/buildings/building_data_provider.h"
#include "meta/buildings/building_storage_proxy.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/buildings/presentation/building_design_interaction.h"
#include "meta/buildings/presentation/building_design_window.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/buildings/temporary_building_state_storage.h"
#include "meta/meta_patch_fakes.h"
#include "meta/tutorials/hard_tutorial_config_provider.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "ui/window_test_doubles.h"
#include "ui/windows/ui_facade.h"
#include "ui/windows/windows_controller.h"
#include "ui/windows/windows_installer.h"

namespace meta {
namespace {

using ui::EWindowType;

// Answers at once, or holds the answers until Deliver when deferred.
class DesignWindowSprites : public contracts::IFetchablesAtlasedController {
 public:
  void Load(const contracts::AssetReferenceAtlasedSprite& reference, SpriteCallback onLoaded) override {
    // Builds the path the tests compare with: atlas "meta" and sprite "icon_entry_a" give
    // "sprites/meta/icon_entry_a".
    const std::string sprite = "sprites/" + reference.AtlasName + "/" + reference.SpriteName;
    if (deferred)
      pending.push_back([onLoaded, sprite] { onLoaded(sprite); });
    else
      onLoaded(sprite);
  }
  void Unload(const contracts::AssetReferenceAtlasedSprite&) override { ++unloads; }
  // The newest first, as loads of different sizes may finish.
  void Deliver(bool newestFirst = false) {
    // The list is moved out first, so a load started from inside an answer is queued for the next
    // Deliver and does not disturb the loop.
    auto answers = std::move(pending);
    pending.clear();
    if (newestFirst) std::reverse(answers.begin(), answers.end());
    for (auto& answer : answers) answer();
  }
  bool deferred = false;
  std::vector<std::function<void()>> pending;
  // A plain count: which icon was released is not recorded.
  int unloads = 0;
};

struct DesignWindowLocalization : fakes::Texts {
  // Wraps each key instead of translating it, so a slot's text shows which key was asked for, such
  // as "T(Quest_items/entry_a)".
  DesignWindowLocalization() : Texts(fakes::EchoKeys{}, "T(", ")") {}
};

class DesignWindowAudio : public contracts::ICommonAudioController {
 public:
  void PlaySound(contracts::ECommonAudio audio) override { played.push_back(audio); }
  std::vector<contracts::ECommonAudio> played;
};

class DesignWindowTutorialConfig : public IHardTutorialConfigProvider {
 public:
  int GetAutoJournalMaxLevel() const override { return 0; }
  bool CheckTutorialEnabled(contracts::EHardTutorialType type) const override {
    // Even when enabled, it is only the building window's tutorial that reports as on.
    return enabled && type == contracts::EHardTutorialType::BuildingWindow;
  }
  const std::string& StartCutsceneId() const override { return none; }
  bool IsStarsWindowEnabled() const override { return false; }
  int StartHardTutorJournalAfterCompleteLevels() const override { return 0; }
  int SoftTutorialStartDelaySec() const override { return 0; }
  bool enabled = false;
  // A member because StartCutsceneId returns it by reference.
  std::string none;
};

// One stage per variant; `open` marks the variants unlocked by default. A variant named
// "" has neither an icon nor a name key.
BuildingDataAsset DesignSlot(EBuildingId id, std::vector<std::pair<std::string, bool>> variants) {
  // The position in the list is the variant's number: {"entry_a", true}, {"entry_b", false},
  // {"entry_c", true} makes variants 0, 1 and 2, with 1 locked.
  BuildingDataAsset asset;
  asset.BuildingId = id;
  for (const auto& [name, open] : variants) {
    BuildingVariantDataEXP stage;
    if (!name.empty()) {
      stage.AtlasedSprite = {"meta", "icon_" + name};
      stage.LocalizationKey = name;
    }
    stage.IsDefaultAccess = open;
    // The one variant with a season icon, which the badge checks rely on.
    if (name == "entry_c") stage.SeasonIcon = EBuildingSeasonIconType::NewYear2022;
    asset.BuildingVariants.push_back({{stage}});
  }
  return asset;
}

BuildingDatabaseAsset DesignDatabase() {
  // Each slot serves a case: Entry has a locked variant in the middle, so slot 1 shows variant 2;
  // DuckHome offers no choice; KitchenHood has a variant without icon and name; Barcounter has
  // more variants than the window has slot views. KitchenFridge is left out, and tests use it as a
  // building without variants.
  return {{DesignSlot(EBuildingId::Entry, {{"entry_a", true}, {"entry_b", false}, {"entry_c", true}}),
           DesignSlot(EBuildingId::DuckHome, {{"duck_a", true}}),
           DesignSlot(EBuildingId::KitchenHood, {{"hood_a", true}, {"", true}}),
           DesignSlot(EBuildingId::Barcounter,
                      {{"bar_a", true}, {"bar_b", true}, {"bar_c", true}, {"bar_d", true}, {"bar_e", true}})}};
}

struct DesignWindowTemplates {
  // The component types have to be registered before the first template that uses them is
  // instantiated, so this is done on construction.
  DesignWindowTemplates() {
    engine::RegisterRenderComponents(library);
    engine::RegisterUiComponents(library);
    ui::RegisterWindowComponents(library);
    RegisterBuildingsComponents(library);
  }
  engine::TemplateLibrary library{std::string(DINER_CONTENT_DIR) + "/templates"};
};

class BuildingWindowTest : public ::testing::Test {
 protected:
  BuildingWindowTest() {
    // The slots' default variants unlocked, as the scene's first count does.
    for (const auto& slot : data.Database().Buildings) data.GetBuildingVariantCount(slot.BuildingId);
    // Hooked up before the stack is initialized, so the blocker is told about switches from the
    // very first one.
    stack.ListenToBeforeSwitch([this](EWindowType n, EWindowType o) { touchBlocker.OnBeforeWindowSwitch(n, o); });
    stack.Initialize();
    // Listens to the saved store and not to the proxy. While the proxy points at the overlay,
    // edits therefore leave no "set", "confirm" or "cancel" line.
    savedEvents += saved.OnBuildingVariantChange.Subscribe([this](const ChangedBuildingModel& m) {
      events.push_back("set " + std::to_string(m.Variant) + (m.IsManual ? " manual" : ""));
    });
    savedEvents += saved.OnBuildingVariantConfirm.Subscribe(
        [this](const ChangedBuildingModel& m) { events.push_back("confirm " + std::to_string(m.Variant)); });
    savedEvents += saved.OnBuildingVariantCancel.Subscribe(
        [this](const ChangedBuildingModel& m) { events.push_back("cancel " + std::to_string(m.Variant)); });
    // The window's own events go into the same list, so the tests also check their order relative
    // to the store's.
    windowEvents += window.OnDesignChanged.Subscribe([this] { events.push_back("design changed"); });
    windowEvents += window.OnBuildingEditedFirstTime.Subscribe(
        [this](EBuildingId id) { events.push_back("edited " + std::to_string(static_cast<int>(id))); });
    windowEvents +=
        window.OnVariantChanged.Subscribe([this](std::int32_t v) { events.push_back("picked " + std::to_string(v)); });
  }
  // The application is the first member and would otherwise be destroyed last. Resetting it here
  // takes the scene down while the window, the stores and the sprites its objects may use still
  // exist.
  ~BuildingWindowTest() override { app.reset(); }

  void Open(EBuildingId id, bool forced = false) {
    // The building is set before the window opens. This already previews the present variant, and
    // the event is cleared below so that tests start with an empty list.
    window.SetData(id, forced);
    stack.OpenSingle(EWindowType::Building);
    Settle();
    events.clear();
  }
  // Thirty frames, enough for an opening or closing to finish. Clicks made before that are ignored
  // by the window.
  void Settle() { app->Step(30); }
  // Dereferences without a check, so call it only once the window's view has been created.
  BuildingWindowView& View() { return *view.TryGet(); }
  // Raises the click directly on the button, without a touch position. The object must have a
  // Button component.
  void Click(engine::GameObject& object) { object.GetComponent<engine::Button>()->OnClick.Raise(); }
  void ClickSlot(std::size_t slot) { Click(View().Slots()[slot]->Owner()); }
  // What a restart would read back from the saved record.
  std::optional<std::int32_t> SavedVariant(EBuildingId id) const {
    BuildingsStateStorageData record;
    // Writes the record out and reads it back, so the answer covers the stored form and not just
    // the memory. It is empty when the record cannot be read or has no entry for the building.
    if (!ReadRecord(saved.WriteRecord(), record)) return std::nullopt;
    for (const auto& building : record.Buildings)
      if (building.Type == id) return building.Variant;
    return std::nullopt;
  }
  // Slots that are switched off are left out, so the size is the number of variants shown.
  std::vector<std::string> SlotTexts() {
    std::vector<std::string> texts;
    for (auto* slot : View().Slots())
      if (slot->Owner().ActiveSelf()) texts.push_back(slot->Text());
    return texts;
  }

  // First of the members, since the canvas object below is created in its scene.
  std::unique_ptr<engine::Application> app =
      std::make_unique<engine::Application>(std::make_unique<engine::HeadlessPlatform>());
  DesignWindowTemplates templates;
  engine::GameObject& root = app->GetScene().CreateObject("Canvas");
  DesignWindowSprites sprites;
  BuildingsStateStorage saved;
  TemporaryBuildingStateStorage overlay{saved};
  ProxyBuildingStateStorage proxy{saved};
  // Reads and unlocks variants in the saved store directly, whichever store the proxy points at.
  BuildingDataProvider data{
      DesignDatabase(), {{{EBuildingSeasonIconType::NewYear2022, {"meta", "ny"}}}}, sprites, saved};
  DesignWindowLocalization localization;
  DesignWindowAudio audio;
  DesignWindowTutorialConfig tutorialConfig;
  MetaHardTutorialStateStorage tutorialState;
  // The template is instantiated when the view is first needed, from the library and canvas object
  // declared above.
  ui::LazyView<BuildingWindowView> view{[this]() -> BuildingWindowView& {
    return ui::InstantiateTemplateView<BuildingWindowView>(templates.library, "meta/ui/building_window", root);
  }};
  // Edits go through the proxy, so the same window writes to the saved store or to the overlay.
  BuildingWindow window{view, data, proxy, localization, audio, &tutorialConfig, &tutorialState};
  TouchUiBlocker touchBlocker{window};
  ui::EmptyWindow mainWindow;
  ui::test::FakeWindow shop{EWindowType::Shop};
  ui::UiController facade;
  ui::test::FakeOpenSettings settings;
  // Holds pointers to the three windows, which are declared above it and so outlive it.
  ui::WindowsStorage storage{{&mainWindow, &window, &shop}};
  ui::WindowsController stack{storage, facade, settings};
  std::vector<std::string> events;
  engine::SubscriptionBag savedEvents, windowEvents;
};

TEST_F(BuildingWindowTest, OpeningShowsTheUnlockedVariantsAndReappliesThePresentOneAsAPreview) {
  saved.SetBuildingVariant(EBuildingId::Entry, 2, false, false);
  events.clear();
  window.SetData(EBuildingId::Entry, false);
  // SetData alone applies the preview as a manual change, before the window is open.
  EXPECT_EQ(events, (std::vector<std::string>{"set 2 manual"}));
  EXPECT_TRUE(saved.GetBuildingData(EBuildingId::Entry)->ChoiceMade);
  stack.OpenSingle(EWindowType::Building);
  Settle();

  ASSERT_EQ(stack.Current(), EWindowType::Building);
  // Unlocked {0, 2}: two slots, in variant order; the present variant 2 is selected.
  EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"T(Quest_items/entry_a)", "T(Quest_items/entry_c)"}));
  EXPECT_EQ(View().Slots()[1]->Icon(), "sprites/meta/icon_entry_c");
  // An index among the slots shown, not a variant number: with variant 1 locked, variant 2 stands
  // in slot 1.
  EXPECT_EQ(window.CurrentSlot(), 1);
  EXPECT_TRUE(View().Slots()[1]->IsSelectedShown());
  EXPECT_TRUE(View().Slots()[1]->IsHintShown()) << "no tutorial running";
  EXPECT_FALSE(View().Slots()[0]->IsSelectedShown());
  EXPECT_TRUE(View().ButtonCancel().ActiveSelf());
  EXPECT_EQ(window.GetSlotPositions().size(), 2u);
  EXPECT_FALSE(touchBlocker.IsBlockTouch()) << "free mode leaves the scene touchable";
}

// Both rounds pick variant 2 over a saved 0. The pick is written at once, so confirm only has to
// announce it, while cancel has to put 0 back.
TEST_F(BuildingWindowTest, PickThenConfirmKeepsTheDesignAndPickThenCancelRestoresTheSavedOne) {
  struct Case {
    const char* button;
    std::vector<std::string> events;
    std::int32_t saved;
  };
  for (const Case& c : {Case{"confirm", {"confirm 2", "design changed"}, 2}, Case{"cancel", {"cancel 0"}, 0}}) {
    // Sets the starting variant again, because the confirm round leaves 2 behind.
    saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
    Open(EBuildingId::Entry);
    ClickSlot(1);
    EXPECT_EQ(events, (std::vector<std::string>{"set 2 manual", "picked 2"})) << c.button;
    EXPECT_EQ(SavedVariant(EBuildingId::Entry), 2) << c.button << ": a preview is saved at once";
    EXPECT_EQ(audio.played.back(), contracts::ECommonAudio::TAP);
    events.clear();

    Click(c.button == std::string("confirm") ? View().ButtonConfirm() : View().ButtonCancel());
    Settle();
    // Read after the window has closed, so the list also shows that closing adds no further
    // confirm or cancel.
    EXPECT_EQ(events, c.events) << c.button;
    EXPECT_EQ(SavedVariant(EBuildingId::Entry), c.saved) << c.button;
    EXPECT_EQ(stack.Current(), EWindowType::MainWindow) << c.button;
    EXPECT_EQ(window.CurrentBuilding(), EBuildingId::None) << c.button << ": the edit is over";
  }
}

TEST_F(BuildingWindowTest, TappingTheSelectedSlotOnlyPlaysTheTapAndClosingAnyOtherWayKeepsThePick) {
  saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
  Open(EBuildingId::Entry);
  // Slot 0 is already selected: the sound plays, but nothing is set or reported as picked.
  ClickSlot(0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(audio.played, (std::vector<contracts::ECommonAudio>{contracts::ECommonAudio::TAP}));

  ClickSlot(1);
  events.clear();
  // Closes past both buttons. The cancel that follows aims at 2, the last pick, and not at the 0
  // from the opening, so the pick survives.
  stack.BackOnce();  // a background tap, the device's back key
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"cancel 2"})) << "closing cancels to the slot picked last";
  EXPECT_EQ(SavedVariant(EBuildingId::Entry), 2);
}

TEST_F(BuildingWindowTest, TouchingAnotherBuildingRetargetsAndConfirmsThePickOfTheFirst) {
  saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
  Open(EBuildingId::Entry);
  ClickSlot(1);
  events.clear();

  // Changing the building under the open window first confirms the pick on Entry, then previews
  // Barcounter's present variant 0. No "design changed" is raised for that confirm.
  window.SetData(EBuildingId::Barcounter, false);
  stack.OpenSingle(EWindowType::Building);  // refused: already the current window
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"confirm 2", "set 0 manual"}));
  EXPECT_EQ(SavedVariant(EBuildingId::Entry), 2);
  EXPECT_EQ(stack.Current(), EWindowType::Building);
  // Five unlocked variants, four slot views: the fifth is not shown.
  EXPECT_EQ(SlotTexts().size(), 4u);
  // One position for each unlocked variant, even where there is no slot view: the fifth stays at
  // the zero vector.
  EXPECT_EQ(window.GetSlotPositions().size(), 5u);
  EXPECT_EQ(window.GetSlotPositions()[4], (engine::Vec3{}));

  // The same building again rebuilds its edit from the store, without a confirm.
  ClickSlot(3);
  events.clear();
  // The edit is read anew from the store, which already holds the previewed 3. That makes 3 the
  // variant a cancel returns to, and the earlier 0 is forgotten.
  window.SetData(EBuildingId::Barcounter, false);
  EXPECT_EQ(events, (std::vector<std::string>{"set 3 manual"}));
  EXPECT_EQ(window.CurrentSlot(), 3);
  Click(View().ButtonCancel());
  Settle();
  EXPECT_EQ(SavedVariant(EBuildingId::Barcounter), 3) << "the rebuilt edit's cancel target is the previewed design";
}

TEST_F(BuildingWindowTest, ForcedEditModeHidesCancelBlocksTouchAndReportsTheFirstEditOnConfirm) {
  tutorialConfig.enabled = true;
  // A quest cutscene: the proxy shows the overlay.
  proxy.SetCurrentBuildingStorage(overlay);
  // Written to the saved store directly and before the window touches the overlay, so the
  // overlay's first copy of Entry starts from variant 0.
  saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
  Open(EBuildingId::Entry, true);
  EXPECT_FALSE(View().ButtonCancel().ActiveSelf());
  EXPECT_TRUE(touchBlocker.IsBlockTouch());
  EXPECT_TRUE(window.ForcedEditMode());
  // The hint depends on the tutorial configuration switched on above; in the opening test, with it
  // off, the selected slot shows its hint.
  EXPECT_FALSE(View().Slots()[0]->IsHintShown()) << "the window's tutorial is running";

  ClickSlot(1);
  Click(View().ButtonConfirm());
  // Forced mode reports the first edit where free mode would raise "design changed". The list is
  // checked right after the click, before the closing has run.
  EXPECT_EQ(events,
            (std::vector<std::string>{"picked 2", "edited " + std::to_string(static_cast<int>(EBuildingId::Entry))}))
      << "the overlay raises no saved events; only the first edit is reported";
  Settle();
  // The pick is in the overlay alone. It would reach the saved record through a merge, which this
  // test does not run.
  EXPECT_EQ(overlay.GetBuildingVariant(EBuildingId::Entry), 2);
  EXPECT_EQ(SavedVariant(EBuildingId::Entry), 0) << "the saved record waits for the cutscene's end";
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  // The block ends once the forced window has closed and the main window is in front again.
  EXPECT_FALSE(touchBlocker.IsBlockTouch());

  // Another window in front blocks touch too.
  stack.OpenSingle(EWindowType::Shop);
  EXPECT_TRUE(touchBlocker.IsBlockTouch());
}

TEST_F(BuildingWindowTest, ClicksDuringTheOpeningOrOnceClosingHasBegunAreIgnored) {
  saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
  window.SetData(EBuildingId::Entry, false);
  stack.OpenSingle(EWindowType::Building);
  // A single frame puts the window in the middle of its opening, where clicks must have no effect.
  app->Step(1);
  events.clear();
  ClickSlot(1);
  Click(View().ButtonConfirm());
  EXPECT_TRUE(events.empty()) << "still opening";
  Settle();
  // Starts the closing without settling, and the cancel's own event is cleared so that only the
  // clicks that follow could leave a line.
  Click(View().ButtonCancel());
  events.clear();
  ClickSlot(1);
  Click(View().ButtonConfirm());
  EXPECT_TRUE(events.empty()) << "closing";
  // Lets the closing run to its end before the fixture is taken down.
  Settle();
}

TEST_F(BuildingWindowTest, AVariantWithoutIconOrNameOpensWithTheBareKeysTextAndNoErrorLine) {
  // Set up before the window opens, so error lines from the opening are caught.
  fakes::ErrorLog errors;
  Open(EBuildingId::KitchenHood);
  EXPECT_EQ(stack.Current(), EWindowType::Building);
  EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"T(Quest_items/hood_a)", "T(Quest_items/)"}));
  // A variant without a sprite leaves the slot's icon unset rather than giving it an empty path.
  EXPECT_EQ(View().Slots()[1]->Icon(), std::nullopt);
  EXPECT_TRUE(errors.lines.empty()) << errors.All();

  // The nameless slot still picks its own variant.
  ClickSlot(1);
  EXPECT_EQ(events, (std::vector<std::string>{"set 1 manual", "picked 1"}));
}

TEST_F(BuildingWindowTest, IconsFillInAsTheyArriveAndLateOnesOfAnEndedEditAreDropped) {
  // Switched on before the opening, so the icon requests wait in the queue while the names are
  // already shown.
  sprites.deferred = true;
  saved.SetBuildingVariant(EBuildingId::Entry, 0, false, false);
  Open(EBuildingId::Entry);
  EXPECT_EQ(SlotTexts().size(), 2u) << "names at once";
  EXPECT_EQ(View().Slots()[0]->Icon(), std::nullopt);
  sprites.Deliver();
  EXPECT_EQ(View().Slots()[0]->Icon(), "sprites/meta/icon_entry_a");
  EXPECT_TRUE(View().Slots()[1]->Owner().FindDeep("SeasonIcon")->ActiveSelf()) << "the season badge arrived";
  // Entry's variant 0 has no season icon, so its badge stays off even though all the answers have
  // been delivered.
  EXPECT_FALSE(View().Slots()[0]->Owner().FindDeep("SeasonIcon")->ActiveSelf());

  // Re-targeted before the first building's icons came: they never reach the second's slots.
  window.SetData(EBuildingId::Entry, false);
  // The queue now holds Entry's requests followed by Barcounter's, and only the second building's
  // may still be shown.
  window.SetData(EBuildingId::Barcounter, false);
  // Newest first puts Entry's late answers last. If they were not dropped, they would overwrite
  // the bar icons in slots 0 and 1.
  sprites.Deliver(true);
  // Four slot views against five variants: 'a' + i runs from bar_a to bar_d.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(View().Slots()[i]->Icon(), "sprites/meta/icon_bar_" + std::string(1, static_cast<char>('a' + i)));
}

TEST_F(BuildingWindowTest, NoUnlockedVariantsHidesThePanelAndConfirmStillCloses) {
  // The database has no entry for this building, so there is nothing to show, and forced mode
  // hides the cancel button too.
  Open(EBuildingId::KitchenFridge, true);
  EXPECT_FALSE(View().ItemsPanel().ActiveSelf());
  Click(View().ButtonConfirm());
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow) << "forced mode has no other way out";
  // The first edit is reported even though there was no variant to pick, and the store hears
  // nothing.
  EXPECT_EQ(events,
            (std::vector<std::string>{"edited " + std::to_string(static_cast<int>(EBuildingId::KitchenFridge))}));
}

// The counterpart in free mode: here confirm must not close the window, because cancel is
// available.
TEST_F(BuildingWindowTest, WithoutAVariantToConfirmTheFreeWindowStaysOpenUntilCancelled) {
  Open(EBuildingId::KitchenFridge);
  Click(View().ButtonConfirm());
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::Building) << "the cancel button is the way out";
  // The window announces a change although no variant was confirmed, so listeners cannot take this
  // event as proof that the store changed.
  EXPECT_EQ(events, (std::vector<std::string>{"design changed"})) << "the store is not asked to confirm";
  Click(View().ButtonCancel());
  Settle();
  EXPECT_EQ(stack.Current(), EWindowType::MainWindow);
  EXPECT_EQ(events, (std::vector<std::string>{"design changed"})) << "no variant to cancel back to";
}

TEST_F(BuildingWindowTest, ClosingLetsGoOfTheLoadedIcons) {
  Open(EBuildingId::Entry);
  EXPECT_EQ(sprites.unloads, 0);
  Click(View().ButtonConfirm());
  Settle();
  // Checks only that some icons were released, not how many.
  EXPECT_GT(sprites.unloads, 0);
}

// ---- the touch executor ----

class OtherModel : public AbstractObjectInteractionModel {
 public:
  // Claims the building interaction type without being a BuildingInteractionModel, so the executor
  // has to check the model itself and not only its type value.
  EObjectInteractionType InteractionType() const override { return EObjectInteractionType::BuildingDesign; }
};

TEST_F(BuildingWindowTest, TheExecutorOpensOnlyForABuildingModelWithAChoiceToMake) {
  // Records the windows asked for instead of opening them, so the real stack stays out of this
  // test.
  config::testing::FakeUiController ui;
  BuildingDesignInteractionExecutor executor{window, ui, saved};
  EXPECT_EQ(executor.InteractionType(), EObjectInteractionType::BuildingDesign);
  engine::GameObject& touched = app->GetScene().CreateObject("Building");
  struct Case {
    IObjectInteractionModel& model;
    bool acts;
  };
  auto& entry = touched.AddComponent<BuildingInteractionModel>(EBuildingId::Entry);
  // A single variant leaves nothing to choose, and KitchenFridge below has no variants at all;
  // both must be refused.
  auto& duck = touched.AddComponent<BuildingInteractionModel>(EBuildingId::DuckHome);
  auto& unknown = touched.AddComponent<BuildingInteractionModel>(EBuildingId::KitchenFridge);
  auto& other = touched.AddComponent<OtherModel>();
  // Entry comes last on purpose of the checks after the loop: the recorded list and the window's
  // building are then those of the one case that acts.
  for (const Case& c : {Case{duck, false}, Case{unknown, false}, Case{other, false}, Case{entry, true}}) {
    ui.opened.clear();
    EXPECT_EQ(executor.TryExecute(c.model, {10.0f, 20.0f}, touched), c.acts);
    EXPECT_EQ(ui.opened.empty(), !c.acts);
  }
  EXPECT_EQ(ui.opened, (std::vector<EWindowType>{EWindowType::Building}));
  // The executor handed the building to the window itself, in free mode, besides asking for the
  // window to be opened.
  EXPECT_EQ(window.CurrentBuilding(), EBuildingId::Entry);
  EXPECT_FALSE(window.ForcedEditMode());
}

}  // namespace
}  // namespace meta
