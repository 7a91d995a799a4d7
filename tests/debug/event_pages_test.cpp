// The events' console pages: the shared shape (rows in order, typed numbers refused by
// name in the log with nothing changed or shown, one saved change per action, the rows an
// action redraws, the live rows' clock) and the chain's, money box's and chest's pages
// over their events' own code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/scene_switching.h"
#include "config/content_limit.h"
#include "debug/console/debug_console_gate.h"
#include "debug/console/debug_console_installer.h"
#include "debug/events/event_debug_page.h"
#include "economy/rewards/reward_generator.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/template_library.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_templates.h"
#include "engine/ui/ui_text.h"
#include "events/battle_pass/debug/battle_pass_debug_page.h"
#include "events/battle_pass_test_support.h"
#include "events/chain/debug/event_chain_debug_page.h"
#include "events/chain/model/event_chain_config.h"
#include "events/chain/model/event_chain_controller.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chest/debug/event_chest_debug_page.h"
#include "events/chest/home/event_chest_home.h"
#include "events/chest/model/event_chest_config.h"
#include "events/chest/model/event_chest_controller.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/event_chest_test_support.h"
#include "events/money_box/debug/money_box_debug_page.h"
#include "events/money_box/home/money_box_home.h"
#include "events/money_box/model/money_box_config.h"
#include "events/money_box/model/money_box_storage.h"
#include "fakes/log_capture.h"
#include "fakes/storage_transactions.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"

namespace event_pages_test {

using debug::EventDebugPage;
using debug::Refusal;

namespace fs = std::filesystem;

// The shipped console templates, and beside them the shape tests' page, whose captions
// are the template's.
struct PageTemplates {
  fs::path dir;
  // mkdtemp replaces the six trailing X characters in the buffer it is given, so the pattern must
  // be a writable string. Each instance then gets a directory of its own, and tests running side
  // by side don't meet in one folder.
  PageTemplates() {
    std::string pattern = (fs::temp_directory_path() / "diner-event-pages-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    // A link instead of a copy: the pages load the templates from the content folder itself, and
    // "debug/event_page_frame", which the fixture page names as its base, resolves under the same
    // root as the fixture.
    fs::create_directory_symlink(fs::path(DINER_CONTENT_DIR) / "templates/debug", dir / "debug");
    fs::create_directories(dir / "fixture");
    // The caption keys are the row names the shape tests declare. "Double" has a caption that
    // differs from its name ("Twice"), so a test can tell that the label comes from the template
    // and not from the row's name.
    std::ofstream(dir / "fixture/shape_page.json") << R"({ "template": "debug/event_page_frame", "components": [
      { "type": "EventDebugPageView", "Reset": "Start over", "Value": "Value", "Double": "Twice", "Ticks": "Ticks",
        "Clock": "Clock", "Quiet": "Quiet", "Own": "Own" } ] })";
  }
  // remove_all deletes the symbolic link itself and does not follow it, so the content folder
  // behind "debug" stays untouched.
  ~PageTemplates() { fs::remove_all(dir); }
};

constexpr std::string_view ShapePage = "fixture/shape_page";

// Member order matters here: the template library takes the path of the folder, so the folder must
// be made before it and removed after it. Tests declare the scene first and the page last, because
// a page refers to the scene's transactions and view.
struct PageScene {
  engine::Application app{std::make_unique<engine::HeadlessPlatform>()};
  PageTemplates folder;
  engine::TemplateLibrary templates{folder.dir.string()};
  engine::GameObject* root = nullptr;
  fakes::CountingTransactions transactions;

  PageScene() {
    // The component types are registered before a template is made, since a template names its
    // components by type, as the fixture does with "EventDebugPageView".
    engine::RegisterUiComponents(templates);
    debug::DebugConsoleFeatureInstaller().RegisterComponents(templates);
    debug::RegisterEventDebugPageView(templates);
    // The events' own pages, as the shared page over their templates' captions.
    for (const char* view : {"BattlePassDebugConsoleTabView", "EventChainDebugConsoleTabView",
                             "EventMoneyBoxDebugConsoleTabView", "DebugConsoleEventChestTabView"})
      debug::RegisterEventDebugPageViewType<debug::EventDebugPageView>(templates, view);
    // A plain pointer, since the application's scene owns the object. It stays usable as long as
    // app does, and every page view is built under it.
    root = &app.GetScene().CreateObject("Scene");
  }
  // The page declared on its template and opened, as the console shows it.
  template <typename TPage>
  std::unique_ptr<EventDebugPage> Open(TPage& declaration, std::string_view templateName = ShapePage) {
    // TPage needs a static Name and a Declare(EventDebugPage&). The view is made first because the
    // page takes its captions from it while rows are being declared.
    auto& view = debug::MakeDebugConsoleView<debug::EventDebugPageView>(templates, templateName, *root);
    auto page = std::make_unique<EventDebugPage>(TPage::Name, view, transactions);
    declaration.Declare(*page);
    // Opening comes last, once all rows exist, so the first drawing covers them. The row callbacks
    // capture the declaration by pointer, so the declaration has to outlive the returned page.
    page->SetVisible(true);
    return page;
  }
};

// Raises the row's click event directly, with the row as the sender, so no pointer input or layout
// is needed.
void Press(EventDebugPage& page, const char* name) {
  auto& button = page.ButtonRow(name);
  button.OnClick.Raise(button);
}
// For rows with a text box and a button beside it: the text is put in first, because the click
// handler reads what the box holds at that moment.
void Enter(EventDebugPage& page, const char* name, const std::string& text) {
  auto& entry = page.EntryRow(name);
  entry.SetText(text);
  entry.OnButtonClicked.Raise(entry);
}
// For boxes without a button, where the edit itself is the action. The text is set before the
// event is raised, so the handler sees the new text.
void Type(EventDebugPage& page, const char* name, const std::string& text) {
  auto& field = page.FieldRow(name);
  field.SetText(text);
  field.OnTextModified.Raise(field);
}
// The cast is to a reference, so a row of another view type throws std::bad_cast and fails the
// test instead of giving an empty string.
std::string Shown(EventDebugPage& page, const char* name) {
  return dynamic_cast<debug::DebugConsoleReadOnlyTextView&>(page.ReadOutRow(name)).Content();
}
// Why the page refused the last action; empty once one took.
std::string Reason(const EventDebugPage& page) { return page.LastRefusal().value_or(""); }

// ---- the shared shape ----

struct CounterPage {
  static constexpr const char* Name = "Counter";
  // The rows cover the basic kinds: a plain action, a checked number, a value derived from it and
  // a live counter. Live() applies to the row declared just before it, so "Ticks" follows the
  // clock and "Double" does not.
  void Declare(EventDebugPage& page) {
    page.Button("Reset",
                [this]() -> Refusal {
                  value = 0;
                  return {};
                })
        .NumberEntry(
            "Value",
            [this](std::int32_t v) -> Refusal {
              // Noted before the range check, so it tells whether a change was open when the page
              // called the action, whatever the answer is. The pointer is followed without a
              // check: a test that enters a number must set transactions first.
              inScope = transactions->InScope();
              // Returning text refuses the action, and an empty Refusal accepts it. The check
              // stands before the assignment, so a refused 101 leaves value as it was.
              if (v > 100) return "Value: above 100";
              value = v;
              return {};
            },
            [this] { return std::to_string(value); })
        .ReadOut("Double", [this] { return std::to_string(value * 2); })
        .ReadOut("Ticks", [this] { return std::to_string(++draws); })
        .Live();
  }
  fakes::CountingTransactions* transactions = nullptr;
  std::int32_t value = 7;
  // Goes up by one with each drawing of the "Ticks" row, so comparing it before and after a step
  // shows how many times that row was redrawn.
  int draws = 0;
  bool inScope = false;
};

TEST(EventDebugPageShape, RowsComeInDeclaredOrderAndShowTheStateOnOpening) {
  PageScene scene;
  CounterPage counter;
  counter.transactions = &scene.transactions;
  auto page = scene.Open(counter);
  std::vector<std::string> names;
  // Children come in the order they were added, so the names also prove the declared order on
  // screen.
  for (const auto& child : scene.root->Find("EventDebugPage/Viewport/Rows")->Children()) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Reset", "Value", "Double", "Ticks"}));
  EXPECT_EQ(scene.root->Find("EventDebugPage/Viewport/Rows/Reset/Button/Text")->GetComponent<engine::UiText>()->Text(),
            "Start over")
      << "the template's caption";
  EXPECT_EQ(scene.root->Find("EventDebugPage/Viewport/Rows/Double/Label")->GetComponent<engine::UiText>()->Text(),
            "Twice");
  EXPECT_EQ(page->Name(), "Counter");
  EXPECT_EQ(page->EntryRow("Value").Text(), "7");
  EXPECT_EQ(Shown(*page, "Double"), "14");
}

// A row the page's template gives no caption is the template's fault, named as it is made.
TEST(EventDebugPageShape, ARowTheTemplateGivesNoCaptionIsATemplateError) {
  PageScene scene;
  // The page is built by hand here, not through Open, because the row has to be declared inside
  // the EXPECT_THROW. "Unlisted" is not among the fixture's caption keys, so Button itself throws.
  auto& view = debug::MakeDebugConsoleView<debug::EventDebugPageView>(scene.templates, ShapePage, *scene.root);
  EventDebugPage page("Uncaptioned", view, scene.transactions);
  EXPECT_THROW(page.Button("Unlisted", [] { return Refusal{}; }), engine::TemplateError);
}

// Two kinds of refusal go through here. The first four texts fail to parse, among them
// 99999999999, which is beyond the 32-bit limit of 2147483647; 101 parses and is turned down by
// the action's own rule. Both must end the same way: the reason in LastRefusal, no log line, no
// redraw.
TEST(EventDebugPageShape, TypedTextThatIsNoAcceptableNumberChangesNothingAndIsReportedNowhere) {
  struct Case {
    std::string typed;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"abc", "Value: 'abc' is not a whole number; nothing changed."},
           {"", "Value: '' is not a whole number; nothing changed."},
           {"1.5", "Value: '1.5' is not a whole number; nothing changed."},
           {"99999999999", "Value: '99999999999' is not a whole number; nothing changed."},
           {"101", "Value: above 100"},
       }) {
    // A fresh scene and counter for each case, so a reason or a value left by one input cannot
    // make the next one pass.
    PageScene scene;
    CounterPage counter;
    counter.transactions = &scene.transactions;
    auto page = scene.Open(counter);
    // Taken after opening, since opening already draws the rows. Any later difference comes from
    // the entry under test.
    const int draws = counter.draws;
    std::vector<std::string> logged;
    // Listening starts after the page is open, so lines logged while it was being built don't
    // count.
    const auto listening = engine::Log::OnMessage().Subscribe(
        [&logged](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    Enter(*page, "Value", c.typed);
    EXPECT_EQ(Reason(*page), c.message) << c.typed;
    EXPECT_TRUE(logged.empty()) << c.typed << ": " << ::testing::PrintToString(logged);
    EXPECT_EQ(counter.draws, draws) << "nothing redrawn";
    EXPECT_EQ(counter.value, 7) << c.typed;
    EXPECT_EQ(page->EntryRow("Value").Text(), c.typed) << "the typed text stays to be corrected";
    EXPECT_EQ(Shown(*page, "Double"), "14");
  }
}

// A refused entry goes first, so the empty reason afterwards shows that an accepted action clears
// the old refusal. The spaces around 42 are ignored, and the box is redrawn as plain "42".
TEST(EventDebugPageShape, AnAcceptedActionIsOneSavedChangeAndRedrawsTheRows) {
  PageScene scene;
  CounterPage counter;
  counter.transactions = &scene.transactions;
  auto page = scene.Open(counter);
  Enter(*page, "Value", "abc");
  Enter(*page, "Value", " 42 ");
  EXPECT_TRUE(counter.inScope);
  // inScope was true during the action and the depth is back to zero after it, so the change was
  // opened around the action and closed again.
  EXPECT_EQ(scene.transactions.depth, 0);
  EXPECT_EQ(counter.value, 42);
  EXPECT_EQ(Reason(*page), "");
  EXPECT_EQ(page->EntryRow("Value").Text(), "42");
  EXPECT_EQ(Shown(*page, "Double"), "84");
  Press(*page, "Reset");
  EXPECT_EQ(Shown(*page, "Double"), "0");
}

// The counter's transactions pointer stays null here, which is fine because no number is entered.
TEST(EventDebugPageShape, LiveRowsRedrawOnceASecondOnlyWhileThePageIsOpen) {
  PageScene scene;
  CounterPage counter;
  auto page = scene.Open(counter);
  const int opened = counter.draws;
  // 59 frames of 1/60 add up to about 0.983 seconds, just short of the second.
  for (int i = 0; i < 59; ++i) page->CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(counter.draws, opened);
  // A step of two frames brings the sum to about 1.017. It clears the second by a margin, so the
  // result doesn't hang on how sixty rounded fractions add up.
  page->CustomUpdate(1.0f / 30.0f);
  EXPECT_EQ(counter.draws, opened + 1);
  EXPECT_EQ(Shown(*page, "Double"), "14") << "only the live row";
  page->SetVisible(false);
  // Five seconds would be enough for several redraws if a hidden page kept counting.
  page->CustomUpdate(5.0f);
  EXPECT_EQ(counter.draws, opened + 1);
}

// A clock field drawn every frame: the duck's minutes left.
struct EveryFramePage {
  static constexpr const char* Name = "EveryFrame";
  // The action accepts any number and does nothing with it. Redraws({}) gives an empty list of
  // rows to redraw, so the drawings counted here come from the page's opening and the frame
  // updates, not from an edit.
  void Declare(EventDebugPage& page) {
    page.NumberField(
            "Clock", [](std::int32_t) -> Refusal { return {}; }, [this] { return std::to_string(++draws); })
        .EveryFrame()
        .Redraws({});
  }
  int draws = 0;
};

TEST(EventDebugPageShape, AnEveryFrameRowRedrawsEachFrameOpenOrNotButNotWhileBeingEdited) {
  PageScene scene;
  EveryFramePage clock;
  auto page = scene.Open(clock);
  page->SetVisible(false);
  // Read after the page is hidden, so a drawing caused by opening or hiding is not counted among
  // the two frames.
  const int before = clock.draws;
  page->CustomUpdate(1.0f / 60.0f);
  page->CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(clock.draws, before + 2) << "each frame, the page closed too";
  auto& field = page->FieldRow("Clock");
  // The input sits below the row's own object, so the test goes through the row view's Owner to
  // reach the component that holds the focus.
  auto& input = engine::BindChildComponent<engine::InputField>(
      dynamic_cast<debug::DebugConsoleTextBoxView&>(field).Owner(), "InputField", "test");
  // Focus must come before the text and the update. An unfocused box would be redrawn in the next
  // frame, and "12" would be replaced by the draw count.
  input.Focus();
  field.SetText("12");
  page->CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(clock.draws, before + 2);
  EXPECT_EQ(field.Text(), "12") << "the tester's typing stays";
}

// A page whose rows name what they redraw.
struct NamedRedrawsPage {
  static constexpr const char* Name = "Named";
  // Redraws and RedrawsWhenRefused apply to the field declared just before them. "Quiet" redraws
  // nothing, "Own" redraws itself and "Double" and also does so after a refusal, and "Clock" is
  // live. OnRefresh adds a step of the page itself, apart from the rows.
  void Declare(EventDebugPage& page) {
    page.NumberField(
            "Quiet", [this](std::int32_t v) -> Refusal { return Set(v); }, [this] { return std::to_string(value); })
        .Redraws({})
        .NumberField(
            "Own", [this](std::int32_t v) -> Refusal { return Set(v); }, [this] { return std::to_string(value); })
        .Redraws({"Own", "Double"})
        .RedrawsWhenRefused()
        .ReadOut("Double", [this] { return std::to_string(value * 2); })
        .NumberField(
            "Clock", [](std::int32_t) -> Refusal { return {}; }, [this] { return std::to_string(++clockDraws); })
        .Live()
        .Redraws({})
        .OnRefresh([this] { ++refreshSteps; });
  }
  // Shared by "Quiet" and "Own", so the two fields differ in what they redraw and not in what they
  // accept. A negative number is refused before value is touched.
  Refusal Set(std::int32_t v) {
    if (v < 0) return "below 0";
    value = v;
    return {};
  }
  std::int32_t value = 3;
  int clockDraws = 0;
  int refreshSteps = 0;
};

// The state changes with every accepted edit, but the screen follows the lists of the row that was
// edited. So value and the shown texts are checked apart: after "Quiet" takes 8, "Double" still
// shows 6 from the old 3.
TEST(EventDebugPageShape, AnActionThatNamesItsRowsRedrawsThoseOnlyAndARefusedOneCanPutItsValueBack) {
  PageScene scene;
  NamedRedrawsPage named;
  auto page = scene.Open(named);
  const int clock = named.clockDraws;
  const int steps = named.refreshSteps;
  Type(*page, "Quiet", "8");
  EXPECT_EQ(named.value, 8);
  EXPECT_EQ(Shown(*page, "Double"), "6") << "a row naming no rows redraws none";
  EXPECT_EQ(page->FieldRow("Own").Text(), "3");
  EXPECT_EQ(named.refreshSteps, steps + 1) << "the page's own steps still run";
  // The same change through "Own": 5 is stored, "Double" becomes 10 and "Own" is drawn again,
  // while "Quiet" keeps its old 8 because the list doesn't name it.
  Type(*page, "Own", "5");
  EXPECT_EQ(Shown(*page, "Double"), "10");
  EXPECT_EQ(page->FieldRow("Own").Text(), "5");
  EXPECT_EQ(page->FieldRow("Quiet").Text(), "8") << "not named: as typed";
  EXPECT_EQ(named.clockDraws, clock);
  struct Case {
    const char* field;
    std::string typed;
    std::string stays;
  };
  // "Own" returns to 5 both when its action refuses (-1) and when the text is no number (abc),
  // because it redraws on refusal. "Quiet" has no such setting, so its refused "-1" stays in the
  // box. The stored value is 5 throughout.
  for (const Case& c : std::vector<Case>{{"Own", "-1", "5"}, {"Own", "abc", "5"}, {"Quiet", "-1", "-1"}}) {
    Type(*page, c.field, c.typed);
    EXPECT_EQ(named.value, 5) << c.field << " " << c.typed;
    EXPECT_EQ(page->FieldRow(c.field).Text(), c.stays) << c.field << " " << c.typed;
  }
}

TEST(EventDebugPageShape, ALiveBoxBeingEditedIsDrawnInTheFirstFrameAfterTheFocusLeaves) {
  PageScene scene;
  NamedRedrawsPage named;
  auto page = scene.Open(named);
  // Found through the object tree by row name. The assert below stops the test at once if the
  // input is missing, since the pointer is used right after.
  auto* input = scene.root->Find("EventDebugPage/Viewport/Rows/Clock")->GetComponentInChildren<engine::InputField>();
  ASSERT_NE(input, nullptr);
  const int opened = named.clockDraws;
  input->Focus();
  // One and a half seconds pass with the focus in the box, so the once-a-second drawing falls due
  // and has to wait.
  page->CustomUpdate(1.0f);
  page->CustomUpdate(0.5f);
  EXPECT_EQ(named.clockDraws, opened) << "not while the tester types";
  input->EndEdit();
  // A single frame is far less than a second. The draw therefore comes from the one that was held
  // back, not from a new second running out.
  page->CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(named.clockDraws, opened + 1) << "the first frame after";
  // The next frame draws nothing more, so the held drawing happens once and does not turn the row
  // into one drawn every frame.
  page->CustomUpdate(1.0f / 60.0f);
  EXPECT_EQ(named.clockDraws, opened + 1) << "then once a second again";
}

// ---- BattlePass ----

// The season as the page sees it: one may be forced while none runs.
class PassFacade : public events::IBattlePassEventDebugFacade {
 public:
  events::EBattlePassEventState EventState() const override { return state; }
  engine::DateTime EventFinishDate() const override { return finish; }
  // A start while a season runs is refused and leaves season alone, which lets the test tell a
  // second start from the first.
  bool TryStartEvent(const std::string& seasonId) override {
    if (running) return false;
    running = true;
    season = seasonId;
    return true;
  }
  // Returns whether a season was running and clears the flag in the same step, so a second finish
  // in a row answers false.
  bool TryFinishEvent() override { return std::exchange(running, false); }
  // The amount may be negative and points may fall below zero: there is no lower limit here. The
  // callback is not called.
  void AddEventCurrency(std::int32_t amount, const std::function<void(std::int32_t)>&) override { points += amount; }
  bool TryClearData() override { return true; }
  // The date moves only while a season runs, so the page's date field can succeed only after a
  // forced start.
  bool TryChangeEventEndDate(engine::DateTime endDate, const std::function<void(engine::DateTime)>&) override {
    if (!running) return false;
    finish = endDate;
    return true;
  }
  void ActivateTutorial(bool) override {}
  void TakeAllRewards() override {}
  std::int32_t GetEventCurrencyAmount() override { return points; }
  const std::vector<std::string>& GetSeasonIds() const override { return seasons; }
  const std::string& SeasonId() const override { return season; }

  std::vector<std::string> seasons{"winter", "spring"};
  std::string season = "winter";
  bool running = false;
  std::int32_t points = 0;
  engine::DateTime finish{2027, 1, 10, 12, 0};
  events::EBattlePassEventState state = events::EBattlePassEventState::InProgress;
};

class PassReloads : public app::IContextSwitcherController {
 public:
  app::ESceneType PreviousScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType CurrentScene() const override { return app::ESceneType::MetaStory; }
  app::ESceneType NextScene() const override { return app::ESceneType::MetaStory; }
  // Counts the scene switches asked for, whatever the target scene, so a test can tell whether an
  // action reloaded.
  void Activate(app::ESceneType) override { ++count; }
  int count = 0;
};

TEST(BattlePassPage, ThePickedSeasonIsTheOneForcedAndRefusalsAreErrorsInTheLogWithNothingShown) {
  PageScene scene;
  PassFacade facade;
  storage::DebugConsoleStorage debugStorage;
  PassReloads reloads;
  events::BattlePassDebugConsoleTab declaration{facade, debugStorage, reloads};
  auto page = scene.Open(declaration, "debug/event_tabs/battle_pass");
  // The facade's season is "winter", the first of its two seasons, hence index 0.
  EXPECT_EQ(page->ChoiceRow("SeasonSelectView").SelectedItem(), 0) << "the saved season";

  auto& seasons = page->ChoiceRow("SeasonSelectView");
  seasons.SetSelectedItem(1);
  // Setting the item alone stands for the changed selection; the event has to be raised with it
  // for the page to hear of the pick.
  seasons.OnSelectedItemChange.Raise(seasons);
  EXPECT_EQ(page->ChoiceRow("SeasonSelectView").SelectedItem(), 1) << "the pick stays";
  Press(*page, "ForceStart");
  EXPECT_EQ(facade.season, "spring");
  EXPECT_EQ(reloads.count, 1);
  EXPECT_TRUE(debugStorage.IsEnabledEventLaunch(app::ELauncherType::BattlePass));

  // A second start: refused, no reload; the points show what was added.
  Press(*page, "ForceStart");
  // The facade answers false while "spring" runs, so the count stays at the one reload of the
  // first start.
  EXPECT_EQ(reloads.count, 1);
  EXPECT_TRUE(page->LastRefusal().has_value());
  Enter(*page, "AddCurrencyView", "-15");
  // The points began at zero, so adding -15 shows "-15": the negative amount reaches the facade
  // unchanged.
  EXPECT_EQ(Shown(*page, "CurrencyView"), "-15");

  fakes::ErrorLog errors;
  // The first text has a date and a time but lacks the seconds, the second is no date at all. Both
  // are turned down in the same way, with one error line for each.
  for (const std::string typed : {"01/20/2027 10:00", "soon"}) {
    Type(*page, "EndDateView", typed);
    EXPECT_EQ(page->FieldRow("EndDateView").Text(), typed) << "left as typed";
  }
  EXPECT_EQ(errors.lines,
            (std::vector<std::string>{"End event date in field is not valid", "End event date in field is not valid"}));
  // Month, day, year and a time with seconds is the form the field takes. The facade accepts the
  // date because the season started above is still running.
  Type(*page, "EndDateView", "01/20/2027 10:00:00");
  EXPECT_EQ(facade.finish, engine::DateTime(2027, 1, 20, 10, 0));
  EXPECT_EQ(page->FieldRow("EndDateView").Text(), "01/20/2027 10:00:00");

  // The points are changed together with the state but without telling the page. If the state
  // event redrew every row, "CurrencyView" would show 99 instead of the old -15.
  facade.state = events::EBattlePassEventState::Completed;
  facade.points = 99;
  facade.OnStateChanged.Raise();
  EXPECT_EQ(Shown(*page, "StateTextView"), "Completed");
  EXPECT_EQ(Shown(*page, "CurrencyView"), "-15") << "a state's end draws the state only";
}

// ---- EventChain ----

std::string ChainLaunch(const std::string& chain, int delay, int price) {
  // Builds one launch entry. Only the chain's name and the two lives values vary, so the launches
  // in the record can be told apart by what the page shows.
  return R"({"_eventTimeH": 72, "_triggerDate": 0, "_chainName": ")" + chain +
         R"(", "_rewardName": "Boxes", "_healthRestorationDelay": )" + std::to_string(delay) +
         R"(, "_healthRestorationPrice": )" + std::to_string(price) + R"(, "_conditionDatas": []})";
}

// Two launches over two chains: index 0 is "Duck" with delay 1 and price 300, index 1 is "Goose"
// with delay 2 and price 500. All four numbers differ, so a read-out taken from the wrong launch
// shows up.
const std::string kChainRecord = R"({"_metaWindowCooldown": 12, "_metaWindowExpire": 1, "_maxHealth": 5,
    "_timeConverter": 3600,
    "_levelChains": [{"_name": "Duck", "_levels": ["QZ_60", "QZ_61", "QZ_62"]},
                     {"_name": "Goose", "_levels": ["QZ_70", "QZ_71"]}],
    "_rewards": [{"_name": "Boxes", "_rewards": [{"_progress": 2, "_chestDataId": "small",
                  "_items": [{"_type": 5, "_intField": 100}]}]}],
    "_conditionDatas": [{"Condition": 2, "Comparer": 1, "Value0": 19}],
    "_launchParams": [)" + ChainLaunch("Duck", 1, 300) +
                                 ", " + ChainLaunch("Goose", 2, 500) + "]}";

struct ChainWorld {
  // Members are built in the order they are declared, not in the order of this list, so clock,
  // database and parser must stay above the members that take them. The record is put into the
  // database before config.Initialize.
  ChainWorld() : conditions(clock), config(database, parser, clock), controller(storage, config, clock, conditions) {
    database.texts[config::EConfigType::EventChain] = kChainRecord;
    config.Initialize();
  }
  // The destructor's body runs before the members are destroyed, so the controller is disposed
  // while the storage, clock and conditions it was given still exist.
  ~ChainWorld() { controller.Dispose(); }

  bp_testing::Clock clock;
  bp_testing::DateConditions conditions;
  bp_testing::TextConfigDatabase database;
  app::TimeParser parser;
  events::EventChainStorage storage;
  events::EventChainConfigProvider config;
  events::EventChainController controller;
  storage::DebugConsoleStorage debugStorage;
  events::EventChainDebugPage declaration{storage, config, controller, debugStorage};
};

// With no run there is no stored chain to show, so the read-outs follow the index in the box, and
// the level rows show "-". The record has two launches, which makes 0 to 1 the accepted range; -1
// and 2 test both edges.
TEST(EventChainPage, WithoutARunTheReadOutsDescribeTheChosenLaunchAndABadIndexChangesNothing) {
  PageScene scene;
  ChainWorld world;
  auto page = scene.Open(world.declaration, "debug/event_tabs/chain");
  EXPECT_EQ(page->FieldRow("LaunchParamsId").Text(), "0");
  EXPECT_EQ(Shown(*page, "CurrentChainId"), "Duck");
  EXPECT_EQ(Shown(*page, "CurrentHealthRestoreCooldown"), "1");
  EXPECT_EQ(Shown(*page, "CurrentHealthRestorePrice"), "300");
  EXPECT_EQ(Shown(*page, "CurrentLevelInChain"), "-");
  EXPECT_EQ(Shown(*page, "CurrentCoreLevelId"), "-");
  struct Case {
    std::string typed;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{"x", "Launch index: 'x' is not a whole number; nothing changed."},
                                         {"-1", "Launch index: -1 is outside 0 to 1; nothing changed."},
                                         {"2", "Launch index: 2 is outside 0 to 1; nothing changed."}}) {
    Type(*page, "LaunchParamsId", c.typed);
    EXPECT_EQ(Reason(*page), c.message);
    EXPECT_EQ(Shown(*page, "CurrentChainId"), "Duck");
  }
  // Spaces around the number are accepted. The box keeps them, as it is not redrawn after the
  // action, while the read-outs move on to the second launch.
  Type(*page, "LaunchParamsId", " 1 ");
  EXPECT_EQ(Reason(*page), "");
  EXPECT_EQ(page->FieldRow("LaunchParamsId").Text(), " 1 ") << "the actions draw the read-outs only";
  EXPECT_EQ(Shown(*page, "CurrentChainId"), "Goose");
  EXPECT_EQ(Shown(*page, "CurrentHealthRestorePrice"), "500");
}

TEST(EventChainPage, ForceStartLivesEntriesAndForceEndAreSavedThroughTheChain) {
  PageScene scene;
  ChainWorld world;
  auto page = scene.Open(world.declaration, "debug/event_tabs/chain");
  // Nothing runs: the lives entries do nothing.
  Enter(*page, "HealthCooldown", "9");
  // The 9 typed just before was dropped: the stored delay is still zero.
  EXPECT_EQ(world.storage.HealthRestorationDelay(), 0);

  // The second launch is picked so that the run's values (Goose, 500, QZ_70) can't be mistaken for
  // those of the default index 0.
  Type(*page, "LaunchParamsId", "1");
  Press(*page, "ForceStart");
  EXPECT_GT(world.controller.GetRemainingTime(), 0);
  EXPECT_EQ(world.storage.Progress(), 0);
  EXPECT_EQ(world.storage.HealthRestorationPrice(), 500);
  EXPECT_TRUE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::EventChain));
  EXPECT_EQ(Shown(*page, "CurrentChainId"), "Goose");
  EXPECT_EQ(Shown(*page, "CurrentLevelInChain"), "0");
  EXPECT_EQ(Shown(*page, "CurrentCoreLevelId"), "QZ_70");
  const auto started = world.storage.EventStartTime();
  Press(*page, "ForceStart");
  EXPECT_EQ(world.storage.EventStartTime(), started) << "a second start while one runs does nothing";

  // A refill time is put in place first. Without it the check for MinValue after the entries could
  // pass although nothing had reset the time.
  world.storage.SetNextTimeHealthRestore(world.clock.now);
  struct Case {
    const char* entry;
    std::string typed;
    std::int32_t delay;
    std::int32_t price;
    std::string message;
  };
  // The cases build on each other: every row lists the delay and the price expected after it,
  // including the one it did not touch. Negative numbers are stored as typed, and the last text is
  // no number, so 7 and -20 stay.
  for (const Case& c : std::vector<Case>{
           {"HealthCooldown", "7", 7, 500, ""},
           {"HealthResetPrice", "650", 7, 650, ""},
           {"HealthCooldown", "-3", -3, 650, ""},
           {"HealthResetPrice", "-20", -3, -20, ""},
           {"HealthCooldown", "7", 7, -20, ""},
           {"HealthResetPrice", "lots", 7, -20, "Refill price: 'lots' is not a whole number; nothing changed."},
       }) {
    Enter(*page, c.entry, c.typed);
    EXPECT_EQ(world.storage.HealthRestorationDelay(), c.delay) << c.typed;
    EXPECT_EQ(world.storage.HealthRestorationPrice(), c.price) << c.typed;
    EXPECT_EQ(Reason(*page), c.message);
  }
  EXPECT_EQ(world.storage.NextTimeHealthRestore(), engine::DateTime::MinValue) << "the refill is scheduled anew";
  EXPECT_EQ(Shown(*page, "CurrentHealthRestoreCooldown"), "7");

  // The stored price was -20 at this point. Showing 500 afterwards proves that the read-outs have
  // gone back to the launch chosen in the box.
  Press(*page, "ForceEnd");
  EXPECT_EQ(world.controller.GetRemainingTime(), 0);
  EXPECT_FALSE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::EventChain));
  EXPECT_EQ(page->EntryRow("HealthCooldown").Text(), "");
  EXPECT_EQ(page->EntryRow("HealthResetPrice").Text(), "");
  EXPECT_EQ(Shown(*page, "CurrentHealthRestorePrice"), "500") << "the chosen launch again";
  EXPECT_EQ(Shown(*page, "CurrentLevelInChain"), "-");
}

// ---- EventMoneyBox ----

// The box's controller as the page sees it: debug start and end, emptying.
class MoneyBoxController : public events::Meta::IEventMoneyBoxController {
 public:
  explicit MoneyBoxController(events::IEventMoneyBoxStorage& storage) : _storage(storage) {}
  // Both flags are written before the event is raised, so a listener that reads the storage in its
  // handler finds the box already started.
  void ForceStartDebugEvent() override {
    _storage.SetIsDebugStarted(true);
    _storage.SetIsStarted(true);
    OnEventStarted.Raise();
  }
  // Here too the storage is settled before the event. The multiplier is reset to zero, but the
  // milestone overrides are left in the storage; GetMilestone below ignores them once the debug
  // flag is off.
  void ForceEndDebugEvent() override {
    _storage.SetIsDebugStarted(false);
    _storage.SetCoinsMultiplier(0);
    _storage.SetIsStarted(false);
    OnEventFinished.Raise();
  }
  // Empties the money and the shown progress. The multiplier and the milestones are not touched,
  // which the page test relies on after "Clear".
  void ClearMoneyBoxProgress() override {
    _storage.SetLastShowedProgress(events::EShowedProgressType::FirstStart);
    _storage.SetAccumulatedMoney(0);
  }
  void SetEventTime(std::int32_t) override { ++eventTimes; }
  int eventTimes = 0;

 private:
  events::IEventMoneyBoxStorage& _storage;
};

class MoneyBoxData : public events::IEventMoneyBoxDataProvider {
 public:
  // The cohort's multiplier of 2 is the value the page falls back to when no override is in force,
  // so it has to differ from the 5 typed in the test.
  explicit MoneyBoxData(events::IEventMoneyBoxStorage& storage) : _storage(storage) { cohort.CoinsMultiplier = 2; }
  std::int32_t BuyCDDay() const override { return 0; }
  const events::EventMoneyBoxData& GetData() const override { return data; }
  const config::ConditionDataGroups& GetConditions() const override { return groups; }
  const events::CohortData* GetCohortData() const override { return &cohort; }
  events::EEventMoneyBoxType GetMoneyBoxType() const override { return {}; }
  bool IsThisEventPurchased(const std::string&) const override { return false; }
  bool IsThisEventShowed(const std::string&) const override { return false; }
  std::vector<std::string> GetEventDateIds() const override { return {}; }
  std::string GetEventDateId() const override { return "FirstStart"; }
  engine::DateTime GetFinishDate() const override { return {}; }
  // An override counts only while the box is debug-started and the number is at least 1. With 40
  // stored, the first milestone is 40 during a debug run and 100 otherwise; a stored 0 or -4 also
  // gives 100.
  std::int32_t GetMilestone(events::EMilestoneType type) const override {
    const bool first = type == events::EMilestoneType::Milestone1;
    const std::int32_t debug = first ? _storage.DebugMilestone1() : _storage.DebugMilestone2();
    if (_storage.IsDebugStarted() && debug >= 1) return debug;
    return first ? 100 : 200;
  }
  std::int32_t GetRequiredLevel() const override { return 12; }
  bool IsOwnCohortId(const std::string&) const override { return false; }
  std::optional<engine::DateTime> GetRunFinishDate(const std::string&) const override { return std::nullopt; }

  events::EventMoneyBoxData data;
  config::ConditionDataGroups groups;
  events::CohortData cohort;

 private:
  events::IEventMoneyBoxStorage& _storage;
};

// The controller, the data and the page's declaration hold on to the storage, so it is declared
// first and destroyed last.
struct MoneyBoxWorld {
  events::EventMoneyBoxStorage storage;
  MoneyBoxController controller{storage};
  MoneyBoxData data{storage};
  storage::DebugConsoleStorage debugStorage;
  events::EventMoneyBoxDebugPage declaration{controller, storage, data, debugStorage};
};

// Before the forced start an entry changes nothing; after it, any whole number is taken. The cases
// run on one box, so the overrides add up: the last one is refused and the multiplier still shows
// the 5 from the first.
TEST(EventMoneyBoxPage, EntriesOverrideADebugStartedBoxOnlyWithAnyWholeNumber) {
  PageScene scene;
  MoneyBoxWorld world;
  auto page = scene.Open(world.declaration, "debug/event_tabs/money_box");
  EXPECT_EQ(Shown(*page, "CurrentCointMultiplier"), "2");
  EXPECT_EQ(Shown(*page, "CurrentUnlockLevel"), "12");
  Enter(*page, "CoinsInMoneyBox", "50");
  EXPECT_EQ(world.storage.GetAccumulatedMoney(), 0) << "not debug-started: nothing";

  Press(*page, "ForceStart");
  EXPECT_TRUE(world.storage.IsDebugStarted());
  struct Case {
    const char* entry;
    std::string typed;
    std::string message;
    const char* readOut;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"CoinMultiplier", "5", "", "CurrentCointMultiplier", "5"},
           {"CoinsInMoneyBox", "900", "", "CurrentCoinsInMoneyBox", "900"},  // above the milestones: not capped
           {"MilestoneFirst", "40", "", "CurrentMilestone1", "40"},
           {"MilestoneSecond", "80", "", "CurrentMilestone2", "80"},
           {"CoinsInMoneyBox", "-1", "", "CurrentCoinsInMoneyBox", "-1"},
           {"CoinMultiplier", "x2", "Coin multiplier: 'x2' is not a whole number; nothing changed.",
            "CurrentCointMultiplier", "5"},
       }) {
    Enter(*page, c.entry, c.typed);
    EXPECT_EQ(Reason(*page), c.message) << c.entry << " " << c.typed;
    EXPECT_EQ(Shown(*page, c.readOut), c.shown) << c.entry << " " << c.typed;
  }
  EXPECT_EQ(world.storage.DebugMilestone1(), 40);
  // The storage keeps -4 as it was typed. The data provider above would answer 100 for it, as it
  // passes over overrides below 1.
  Enter(*page, "MilestoneFirst", "-4");
  EXPECT_EQ(world.storage.DebugMilestone1(), -4) << "stored as typed";
  // Puts a usable override back, so the check after "Clear" sees 40 and not the provider's
  // default.
  Enter(*page, "MilestoneFirst", "40");
  Enter(*page, "EventTime", "3");
  EXPECT_EQ(world.controller.eventTimes, 1);

  Press(*page, "Clear");
  EXPECT_EQ(world.storage.GetAccumulatedMoney(), 0);
  EXPECT_EQ(Shown(*page, "CurrentMilestone1"), "40") << "emptying keeps the overrides";
  EXPECT_EQ(Shown(*page, "CurrentCointMultiplier"), "5");

  // Switched on by hand right before the end, so the later false can only come from "ForceEnd"
  // switching it off.
  world.debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, true);
  Press(*page, "ForceEnd");
  EXPECT_FALSE(world.storage.IsDebugStarted());
  EXPECT_FALSE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::MoneyBox));
  EXPECT_EQ(Shown(*page, "CurrentCointMultiplier"), "2") << "the cohort's again";
}

// The events are raised on the controller, not through the page's buttons, to check that the page
// listens to the box by itself.
TEST(EventMoneyBoxPage, TheBoxsOwnEndTakesItsLaunchEntryOffAndRedrawsThePage) {
  PageScene scene;
  MoneyBoxWorld world;
  auto page = scene.Open(world.declaration, "debug/event_tabs/money_box");
  world.controller.ForceStartDebugEvent();
  world.storage.SetAccumulatedMoney(33);
  world.debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, true);
  // The money was written straight to the storage after the first start event, so the event is
  // raised once more for the page to redraw with the 33.
  world.controller.OnEventStarted.Raise();
  EXPECT_EQ(Shown(*page, "CurrentCoinsInMoneyBox"), "33");
  world.controller.OnEventFinished.Raise();
  EXPECT_FALSE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::MoneyBox));
  // The entry is switched on again after disposal and the finish event raised once more. If the
  // page were still subscribed, it would take the entry off as it did above.
  page->Dispose();
  world.debugStorage.ChangeEnableEventLaunch(app::ELauncherType::MoneyBox, true);
  world.controller.OnEventFinished.Raise();
  EXPECT_TRUE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::MoneyBox)) << "a disposed page hears nothing";
}

// ---- EventChest ----

const std::string kChestConfig = R"({
  "_activeLevelChains": ["alpha", "beta"],
  "_levelChains": [
    {"_name": "alpha", "_levels": ["A1","A2","A3","A4","A5","A6","A7","A8","A9","A10"],
     "_rewards": [{"_reward": "small", "_progress": 3}, {"_reward": "small", "_progress": 6}, {"_reward": "big", "_progress": 10}]},
    {"_name": "beta", "_levels": ["B1","B2","B3","B4","B5"],
     "_rewards": [{"_reward": "small", "_progress": 5}]}
  ],
  "_rewards": [
    {"_id": "small", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 100}, "_weight": 1}]},
    {"_id": "big", "_guaranteedItems": [{"_item": {"_type": 5, "_intField": 500}, "_weight": 1}]}
  ]
})";

using chest_testing::Limit;
using chest_testing::NoConfig;

// Opens a ready chest as the chest window does, keeping the coins it gave.
class ChestWindow : public events::IEventChestWindow {
 public:
  explicit ChestWindow(events::IEventChestController& controller) : _controller(controller) {}
  void SetData(bool) override {}
  // Nothing happens unless a reward is ready. The coins are taken before the event is completed or
  // restarted, and they are added at the end, so the vector keeps the order in which the chests
  // were opened.
  void DebugCheckReward() override {
    if (!_controller.CheckRewardAvailable()) return;
    if (const auto items = _controller.ConsumeAvailableReward())
      for (const auto& item : *items) coins.push_back(item.IntField());
    _controller.CompleteOrRestartEvent();
  }
  std::vector<std::int32_t> coins;

 private:
  events::IEventChestController& _controller;
};

struct ChestWorld {
  // The parsed record and the player's level are set before the controller is initialized, so it
  // starts with both in place. EXPECT_TRUE in a constructor reports a failed parse but does not
  // stop the test.
  ChestWorld() {
    events::EventChestConfigData data;
    EXPECT_TRUE(events::ReadConfig(kChestConfig, data));
    config.SetRecord(data);
    progress.SetLevel(120);
    controller.Initialize();
  }
  NoConfig database;
  events::EventChestConfigProvider config{database};
  events::EventChestStorage storage;
  Limit limit;
  storage::PlayerProgressStorage progress;
  // A fixed seed, so the draws made from it repeat from run to run.
  engine::SharedRandom random{7};
  economy::RewardGenerator generator{random};
  bp_testing::Clock clock;
  events::EventChestController controller{storage, config, limit, progress, generator, clock, random};
  ChestWindow window{controller};
  storage::DebugConsoleStorage debugStorage;
  // Declared last because it refers to the members above, so they outlive it. Tests create the
  // page after the world for the same reason.
  events::EventChestDebugPage declaration{controller, storage, window, config, clock, debugStorage};
};

// The test goes through one run step by step, and later checks lean on earlier ones: the progress
// of 2 and the rewarded step of 6 left by the first edits are the values the refused texts must
// put back.
TEST(EventChestPage, ForceStartThenChainProgressAndFieldsAreSavedAndBadValuesRefused) {
  PageScene scene;
  ChestWorld world;
  auto page = scene.Open(world.declaration, "debug/event_tabs/chest");
  Press(*page, "ForceStart");
  EXPECT_TRUE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::SanboxEvent));
  EXPECT_EQ(Shown(*page, "EventStatus"), "Active");
  // The chain is set by hand, so the levels and steps below are those of "alpha" whichever chain
  // the start picked. A write to the storage does not redraw the page, hence the Refresh.
  world.storage.SetChainName("alpha");
  page->Refresh();
  EXPECT_EQ(page->ChoiceRow("ChainName").SelectedItem(), 0);
  EXPECT_EQ(Shown(*page, "Keys"), "3,6,10");
  EXPECT_EQ(Shown(*page, "LevelName"), "A1");

  // Across two chests: both open, in order.
  Type(*page, "Progress", "7");
  EXPECT_EQ(world.storage.Progress(), 7);
  // Going from 0 to 7 passes the steps at 3 and 6 but not the one at 10. Both passed steps give
  // the "small" reward of 100 coins.
  EXPECT_EQ(world.window.coins, (std::vector<std::int32_t>{100, 100}));
  EXPECT_EQ(world.storage.LastRewardedProgress(), 6);
  // Progress counts finished levels from zero, so 0 shows A1 and 7 shows A8, the eighth entry.
  EXPECT_EQ(Shown(*page, "LevelName"), "A8");
  // Back: only the lower value, no chest again.
  Type(*page, "Progress", "2");
  EXPECT_EQ(world.storage.Progress(), 2);
  // The rewarded step stays at 6 when the progress goes back, and the window has still given two
  // rewards.
  EXPECT_EQ(world.window.coins.size(), 2u);

  // Text the page cannot take puts the box's value back.
  const std::string seed = std::to_string(world.storage.NextRewardSeed());
  struct Case {
    const char* field;
    std::string typed;
    std::string message;
    std::string shown;
  };
  // "alpha" has ten levels, so 11 is past its end. "Progress" has a lower limit of 0 as well. The
  // other fields fail here on text that is no number, and each box returns to its stored value.
  for (const Case& c : std::vector<Case>{
           {"Progress", "-1", "Progress: -1 is below 0; nothing changed.", "2"},
           {"Progress", "11", "Progress: 11 is past the chain's 10 levels; nothing changed.", "2"},
           {"Progress", "two", "Progress: 'two' is not a whole number; nothing changed.", "2"},
           {"RewardSeed", "", "Reward seed: '' is not a whole number; nothing changed.", seed},
           {"TimeLeft", "soon", "Minutes left: 'soon' is not a whole number; nothing changed.", "0"},
           {"LastReward", "six", "Last rewarded step: 'six' is not a whole number; nothing changed.", "6"},
       }) {
    Type(*page, c.field, c.typed);
    EXPECT_EQ(Reason(*page), c.message);
    EXPECT_EQ(page->FieldRow(c.field).Text(), c.shown) << c.field << " " << c.typed;
  }
  EXPECT_EQ(world.storage.Progress(), 2);

  // The last reward draws itself in every case; the seed and the time draw nothing.
  Type(*page, "LastReward", "-5");
  // Numbers below -1 are raised to -1 before they are stored, so the box is redrawn with -1 in
  // place of the typed -5.
  EXPECT_EQ(world.storage.LastRewardedProgress(), -1);
  EXPECT_EQ(page->FieldRow("LastReward").Text(), "-1");
  Type(*page, "RewardSeed", "1234");
  EXPECT_EQ(world.storage.NextRewardSeed(), 1234);
  // Changed behind the page's back: if the edit of the time redrew the other rows, the progress
  // box would show 4 instead of 2.
  world.storage.SetProgress(4);
  Type(*page, "TimeLeft", "90");
  // The typed minutes are counted from the current time of the test clock, so 90 puts the finish
  // an hour and a half after now.
  EXPECT_EQ(world.storage.EventFinishTime(), world.clock.now.AddMinutes(90));
  EXPECT_EQ(page->FieldRow("Progress").Text(), "2") << "no other row redrawn";
  EXPECT_EQ(page->FieldRow("TimeLeft").Text(), "90");
  // Puts back the value the page shows, so the check after the chain switch compares with 2.
  world.storage.SetProgress(2);

  auto& chain = page->ChoiceRow("ChainName");
  chain.SetSelectedItem(1);
  chain.OnSelectedItemChange.Raise(chain);
  EXPECT_EQ(world.storage.ChainName(), "beta");
  EXPECT_EQ(world.storage.Progress(), 2) << "switching the chain keeps the progress";
  // "beta" has a single reward step at 5, so the read-out shows that the page now reads the other
  // chain.
  EXPECT_EQ(Shown(*page, "Keys"), "5");

  Press(*page, "ForceStop");
  EXPECT_FALSE(world.debugStorage.IsEnabledEventLaunch(app::ELauncherType::SanboxEvent));
  EXPECT_EQ(Shown(*page, "EventStatus"), "None");
}

TEST(EventChestPage, AChainTheConfigurationLacksShowsNoLevelNoStepsAndNoSelection) {
  PageScene scene;
  ChestWorld world;
  // Set before the page opens, so the very first drawing has to cope with a name the configuration
  // doesn't have.
  world.storage.SetChainName("gone");
  auto page = scene.Open(world.declaration, "debug/event_tabs/chest");
  // The configuration has two chains, at 0 and 1. Index 2 lies just past them and stands for no
  // selection.
  EXPECT_EQ(page->ChoiceRow("ChainName").SelectedItem(), 2);
  EXPECT_EQ(Shown(*page, "LevelName"), "???");
  EXPECT_EQ(Shown(*page, "Keys"), "");
}

}  // namespace event_pages_test
