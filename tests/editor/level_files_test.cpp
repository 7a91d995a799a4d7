/*
 * Tests how the editor lists, opens and saves level files, using real files in a temporary folder
 * and minimal views without a scene. A test sets typedPath and then raises a button's event or
 * calls the save-load controller directly. The dialog controller answers with that path, the
 * controller reads or writes the file, and the outcome is checked in the model, its history, the
 * file list and on disk. The history has to be started first, because that gives the model the
 * level the tests edit. Further tests cover the choice between typed path and desktop chooser,
 * stepping through the list, and the parsing of typed numbers.
 */
#include "editor/shell/level_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/loading/level_data_serializer.h"
#include "board/model/chip/chip_level_data.h"
#include "editor/model/level_data_factory.h"
#include "editor/model/level_editor_model.h"
#include "editor/shell/editor_bootstrapper.h"
#include "editor/shell/level_history.h"
#include "editor/shell/level_info.h"
#include "engine/platform/desktop_file_dialogs.h"
#include "fakes/log_capture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode on both this and Put, so that the text compared is byte for byte the text on disk.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so the file is
// complete when the function returns.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The file list without a screen: only the list's own entries and choice.
struct ListOnlyFileListView : editor::IEditorFileListView {
  editor::EditorFileList list;
  // Passes a click on the list on to the view's own event. It captures this and subscribes to the
  // list, so it must be declared after the list, and is destroyed before it.
  engine::Subscription clicks = list.OnTextClicked.Subscribe([this](const std::string& t) { OnTextClicked.Raise(t); });
  void Initialize(editor::ILevelEditorUIElementsFactory&) override {}
  void SetText(const std::vector<std::string>& lines) override { list.SetText(lines); }
  std::optional<std::string> GetNextFileInCount(std::int32_t count) override { return list.GetNextFileInCount(count); }
};

// Keeps just its text. Asking for its scene object throws, so a test fails loudly if the code
// under test starts to need a scene.
struct PlainButton : editor::IButtonView {
  engine::GameObject& Transform() override { throw std::logic_error("no scene"); }
  bool Interactable() const override { return true; }
  void SetInteractable(bool) override {}
  // Returns a reference, so it needs a string that lives as long as the button; text serves for
  // that.
  const std::string& Icon() const override { return text; }
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  void SetColor(editor::EditorColor) override {}
  void SetIcon(const std::string&) override {}
  void Dispose() override {}
  std::string text;
};
struct PlainField : editor::IInputFieldView {
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  bool Interactable() const override { return true; }
  void SetInteractable(bool) override {}
  bool Active() const override { return true; }
  void SetActive(bool) override {}
  std::string text;
};
struct PlainLabel : editor::ILabelView {
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override { text = t; }
  std::string text;
};

// The control panel's buttons, clicked by raising their events.
struct PlainControlPanel : editor::ILevelControlPanelView {
  PlainButton play, save, saveAs, open, newFile, next, prev;
  PlainField path;
  editor::IButtonView& PlayFileButton() override { return play; }
  editor::IButtonView& SaveFileButton() override { return save; }
  editor::IButtonView& SaveAsFileButton() override { return saveAs; }
  editor::IButtonView& OpenFileButton() override { return open; }
  editor::IButtonView& NewFileButton() override { return newFile; }
  editor::IButtonView& NextFileButton() override { return next; }
  editor::IButtonView& PrevFileButton() override { return prev; }
  editor::IInputFieldView& PathField() override { return path; }
};

// Members are built in this order and the later ones take references to the earlier, so the
// save-load controller, which uses nearly everything, comes last.
struct FilesFixture : ::testing::Test {
  fs::path dir;
  board::CheckedLevelDataSerializer checked;
  board::LevelDataSerializer serializer{checked};
  editor::LevelDataFactory factory{checked};
  editor::LevelEditorModel model;
  editor::LevelHistory history{model, serializer};
  ListOnlyFileListView fileListView;
  // A read-only view of the same list, so tests can look at the entries but change them just
  // through the controllers.
  const editor::EditorFileList& fileList = fileListView.list;
  PlainControlPanel panel;
  editor::FileListViewController fileListController{fileListView};
  std::string typedPath;
  // The path is read when a dialog is asked for, not when the controller is built. A test can
  // therefore change typedPath between two calls.
  editor::TypedPathDialogController dialogs{[this] { return typedPath; }};
  editor::SaveLoadController files{dialogs,      model, factory, serializer, fileListController,
                                   fileListView, panel, history};

  void SetUp() override {
    // The folder carries the test's name, so tests run at the same time in separate processes do
    // not share one.
    dir = fs::temp_directory_path() /
          ("editor_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run may have left, since leftover files would show up in the
    // listings.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Puts a default level with no file name into the model. Tests that read model.LevelData() or
    // expect an empty file name start from here.
    history.Start("", factory.CreateLevel());
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string LevelText(int moves) {
    auto level = factory.CreateLevel();
    level->Moves = moves;
    return serializer.Serialize(*level);
  }
};

// Shorter paths come first, so b.json precedes aa.json although plain text order would put it
// last.
TEST_F(FilesFixture, AFolderListsItsLevelFilesByLengthThenByText) {
  for (const char* name : {"b.json", "a.json", "aa.json", "notes.txt"}) Put(dir / name, "{}");
  // A folder whose name ends in .json must not be listed as a level.
  fs::create_directories(dir / "sub.json");
  const auto listed = editor::ListLevelFiles(dir.string());
  ASSERT_TRUE(listed);
  EXPECT_EQ(*listed, (std::vector<std::string>{(dir / "a.json").string(), (dir / "b.json").string(),
                                               (dir / "aa.json").string()}));
  // A folder that does not exist gives a failed result, which differs from an empty list.
  EXPECT_FALSE(editor::ListLevelFiles((dir / "missing").string()));
}

// The desktop's chooser as a test answers it.
struct ScriptedDesktop : engine::IDesktopFileDialogs {
  bool available = true;
  std::optional<std::string> answer;
  // Keeps the requests, so a test can tell that the chooser was not opened at all from one that
  // was opened and cancelled.
  std::vector<engine::FileDialogRequest> asked;
  bool Available() override { return available; }
  std::optional<std::string> Choose(const engine::FileDialogRequest& request) override {
    asked.push_back(request);
    return answer;
  }
};

// A typed path wins; else the desktop's chooser, opened in the level's folder; where none
// can open, nothing is chosen and the status line asks for a typed path.
TEST(FileDialogControllerProxy, TakesTheTypedPathElseTheDesktopsChoiceElseAsksForAPath) {
  // With a typed path the chooser is not asked, even if it has an answer ready. A save adds .json
  // to a name without an extension, whether typed or chosen: "/y/b" becomes "/y/b.json". A
  // cancelled chooser and an unavailable one both give nothing, but only the first counts as
  // asked.
  const struct {
    const char* name;
    std::string typed;
    bool desktop;  // a desktop chooser at all
    bool available;
    std::optional<std::string> chosen;
    bool save;
    std::optional<std::string> want;
    std::size_t asked;
    bool asksForPath;
  } cases[] = {
      {"typed open", "/x/a.json", true, true, "/y/b.json", false, "/x/a.json", 0, false},
      {"typed save gets the level extension", "/x/a", true, true, std::nullopt, true, "/x/a.json", 0, false},
      {"desktop open", "", true, true, "/y/b.json", false, "/y/b.json", 1, false},
      {"desktop save gets the level extension", "", true, true, "/y/b", true, "/y/b.json", 1, false},
      {"desktop cancelled", "", true, true, std::nullopt, false, std::nullopt, 1, false},
      {"desktop without a display", "", true, false, "/y/b.json", false, std::nullopt, 0, true},
      {"headless", "", false, false, std::nullopt, true, std::nullopt, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDesktop desktop;
    desktop.available = c.available;
    desktop.answer = c.chosen;
    const std::string typed = c.typed;
    fakes::LogCapture log(engine::LogLevel::Info);
    // A null pointer means there is no desktop chooser; a chooser that exists but reports itself
    // unavailable is a case of its own. The last argument supplies the folder in which the chooser
    // opens.
    editor::FileDialogControllerProxy proxy([typed] { return typed; }, c.desktop ? &desktop : nullptr,
                                            [] { return std::string("/levels"); });
    const auto got = c.save ? proxy.ShowFileSaveDialog() : proxy.ShowFileOpenDialog();
    EXPECT_EQ(got, c.want);
    // Must hold before the request is read below, or asked[0] could be out of range.
    ASSERT_EQ(desktop.asked.size(), c.asked);
    if (c.asked) {
      EXPECT_EQ(desktop.asked[0].folder, "/levels");
      EXPECT_EQ(desktop.asked[0].save, c.save);
      EXPECT_EQ(desktop.asked[0].title, c.save ? "Save file" : "Open file");
    }
    EXPECT_TRUE(log.lines.empty()) << "no dialog, no message: " << ::testing::PrintToString(log.lines);
  }
}

TEST(EditorFileList, StepsFromTheChosenEntryAndWrapsToTheFirst) {
  editor::EditorFileList list;
  // An empty list has no entry to step to and returns nothing.
  EXPECT_FALSE(list.GetNextFileInCount(1));
  list.SetText({"a", "b"});
  std::vector<std::string> added;
  auto a = list.OnItemsAdded.Subscribe([&](const std::vector<std::string>& lines) { added = lines; });
  list.SetText({"b", "c", "c"});  // appends what it does not hold yet, once
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"a", "b", "c"}));
  // The event carries just the lines that were really added: b was held already and the second c
  // repeats the first.
  EXPECT_EQ(added, std::vector<std::string>{"c"});
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(*list.GetNextFileInCount(1));
  // With nothing chosen yet, a step of one lands on the first entry. The fourth step runs past c
  // and wraps to a.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a"}));
  std::string clicked;
  auto s = list.OnTextClicked.Subscribe([&](const std::string& t) { clicked = t; });
  list.Click(1);
  EXPECT_EQ(clicked, "b");
  // The click made b, at index 1, the chosen entry, so one step back gives a. Another step back
  // would leave the list and gives the first entry again, not the last.
  EXPECT_EQ(*list.GetNextFileInCount(-1), "a");
  EXPECT_EQ(*list.GetNextFileInCount(-1), "a");
}

TEST_F(FilesFixture, OpenLoadsTheLevelStartsItsHistoryAndListsItsFolder) {
  Put(dir / "one.json", LevelText(12));
  Put(dir / "two.json", LevelText(13));
  // An unsaved edit puts an entry into the history, so the empty history checked after opening
  // shows that it was cleared.
  model.LevelData()->Moves = 3;
  ASSERT_TRUE(history.Record());
  typedPath = (dir / "one.json").string();
  panel.open.OnClicked.Raise();
  EXPECT_EQ(model.FileName(), typedPath);
  EXPECT_EQ(model.LevelData()->Moves, 12);
  EXPECT_TRUE(model.LevelDataCash().empty());
  // Opening one file lists its whole folder, hence two entries.
  EXPECT_EQ(fileList.Items().size(), 2u);
  // Next follows the list's own position, not the file opened.
  panel.next.OnClicked.Raise();
  EXPECT_EQ(model.FileName(), (dir / "one.json").string());
  // The first step landed on one.json, since the list had no chosen entry; this one moves on to
  // two.json with its 13 moves.
  panel.next.OnClicked.Raise();
  EXPECT_EQ(model.LevelData()->Moves, 13);
}

TEST_F(FilesFixture, SavedAndReopenedTheLevelKeepsItsBytes) {
  // A chip makes the level differ from the default one, so reopening cannot pass by just leaving a
  // new level in the model.
  model.LevelData()->Of<board::ChipLevelData>().Chips.push_back({{1, 1}, board::EChipType::RED, false});
  typedPath = (dir / "made.json").string();
  files.SaveAs();
  EXPECT_EQ(model.FileName(), typedPath);
  const std::string saved = Slurp(typedPath);
  EXPECT_EQ(saved, serializer.Serialize(*model.LevelData()));
  // A copy by value, independent of the record the model holds, to compare with after the level
  // has been replaced.
  const auto before = *model.LevelData();
  files.New();
  EXPECT_TRUE(model.FileName().empty());
  files.HandleFileClicked(typedPath);
  // The level comes back from the file through a click in the list, a different route from the
  // open dialog.
  EXPECT_EQ(*model.LevelData(), before);
  // Save writes back to the file it came from.
  model.LevelData()->Moves = 20;
  files.Save();
  EXPECT_EQ(Slurp(typedPath), serializer.Serialize(*model.LevelData()));
}

// A name typed without an extension is saved as a level file, and listed as one.
TEST_F(FilesFixture, SaveAsGivesANameWithoutAnExtensionTheLevelFilesOne) {
  // An extension is added where there is none but not replaced where there is one: "made" becomes
  // made.json, while notes.txt stays.
  for (const auto& [typed, saved] : {std::pair{"made", "made.json"}, std::pair{"notes.txt", "notes.txt"}}) {
    typedPath = (dir / typed).string();
    files.SaveAs();
    EXPECT_EQ(model.FileName(), (dir / saved).string()) << typed;
    EXPECT_TRUE(fs::exists(dir / saved)) << typed;
  }
  EXPECT_FALSE(fs::exists(dir / "made"));
  const auto listed = editor::ListLevelFiles(dir.string());
  ASSERT_TRUE(listed);
  // notes.txt was written too, but the listing takes just the .json files.
  EXPECT_EQ(*listed, std::vector<std::string>{(dir / "made.json").string()});
}

// Bad input: an exception in the log, the edited level, its history and the file on disk
// untouched; a path where no file is does nothing at all.
TEST_F(FilesFixture, AFileThatIsNoLevelIsNotOpenedAndAMissingOneDoesNothing) {
  fakes::LogCapture log(engine::LogLevel::Info);
  // Captures at the exception level beside the one at info level. Equal contents then show that
  // the one line logged was an exception and not a lesser message.
  fakes::LogCapture exceptions(engine::LogLevel::Exception);
  // Gives the history one entry, so that a cleared history would be noticed below.
  ASSERT_TRUE(history.Record());
  const auto level = model.LevelData();
  Put(dir / "notes.json", "shopping list");
  files.HandleFileClicked((dir / "notes.json").string());
  // The same pointer as before: the level was not even replaced by an equal one.
  EXPECT_EQ(model.LevelData(), level);
  EXPECT_EQ(model.LevelDataCash().size(), 1u);
  EXPECT_TRUE(model.FileName().empty());
  EXPECT_EQ(Slurp(dir / "notes.json"), "shopping list");
  ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
  EXPECT_NE(log.lines[0].find("not a JSON text"), std::string::npos) << log.lines[0];
  EXPECT_EQ(exceptions.lines, log.lines) << "an exception";

  log.lines.clear();
  files.HandleFileClicked((dir / "nowhere.json").string());
  // The missing path is tried both ways, by a click in the list and through the dialog.
  typedPath = (dir / "nowhere.json").string();
  files.Open();
  EXPECT_EQ(model.LevelData(), level);
  // Neither attempt listed the folder, though it exists and holds a .json file.
  EXPECT_TRUE(fileList.Items().empty());
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

TEST_F(FilesFixture, APathThatCannotBeWrittenSavesNothingAndKeepsTheFileName) {
  // A plain file stands where the path needs a folder, so the write fails whatever rights the user
  // has.
  Put(dir / "plain", "x");
  typedPath = (dir / "plain" / "level.json").string();
  fakes::ErrorLog errors;
  files.SaveAs();
  // The name must change just after a successful write; otherwise the model would name a file that
  // does not exist.
  EXPECT_TRUE(model.FileName().empty());
  EXPECT_TRUE(errors.OneLineWith({"LevelEditor"})) << errors.All();
  EXPECT_EQ(Slurp(dir / "plain"), "x");
}

// Save as writes the level it holds, also one the game would not load; a success logs nothing.
TEST_F(FilesFixture, SaveAsWritesAnyLevelAndLogsNothing) {
  fakes::LogCapture log(engine::LogLevel::Info);
  model.LevelData()->Moves = 1000;
  typedPath = (dir / "big.json").string();
  files.SaveAs();
  EXPECT_EQ(model.FileName(), typedPath);
  EXPECT_EQ(Slurp(typedPath), serializer.Serialize(*model.LevelData()));
  EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

TEST_F(FilesFixture, ACancelledDialogDoesNothing) {
  fakes::LogCapture log(engine::LogLevel::Info);
  const auto level = model.LevelData();
  // An empty path is how this dialog controller reports that nothing was chosen.
  typedPath.clear();
  files.Open();
  files.SaveAs();
  EXPECT_EQ(model.LevelData(), level);
  EXPECT_TRUE(model.FileName().empty());
  EXPECT_TRUE(log.lines.empty());
}

// A readable number outside the limits moves to the nearer limit: 150 becomes 99 and -7 becomes
// -1. A text that is not wholly a number, or does not fit 32 bits, gives 0 instead: "4x" is not 4,
// and "99999999999" is not 99. The empty text with a lower limit of -1 shows that the fallback is
// 0 and not the limit.
TEST(LevelInfoFields, TypedNumbersReadAsDecimalsWithinTheirLimits) {
  const struct {
    const char* text;
    int lo, hi, expected;
  } cases[] = {{"12", 0, 99, 12},
               {"abc", 0, 99, 0},
               {"150", 0, 99, 99},
               {"-5", 0, 99, 0},
               {"99999999999", 0, 99, 0},
               {"-7", -1, 99, -1},
               {"-3", INT32_MIN, INT32_MAX, -3},
               {"", -1, 99, 0},
               {"4x", 0, 99, 0}};
  for (const auto& c : cases) EXPECT_EQ(editor::ReadNumberField(c.text, c.lo, c.hi), c.expected) << c.text;
}

// A difficulty a newer file names, or none, leaves the drop-down white rather than a guess.
TEST(LevelInfoFields, EachDifficultyColoursTheDropdownOthersWhite) {
  const struct {
    int difficulty;
    editor::EditorColor colour;
  } cases[] = {{0, {0.63f, 0.84f, 0.22f, 1.0f}},
               {1, {0.94f, 0.97f, 0.15f, 1.0f}},
               {2, {0.85f, 0.2f, 0.14f, 1.0f}},
               {3, {1.0f, 1.0f, 1.0f, 1.0f}},
               {-1, {1.0f, 1.0f, 1.0f, 1.0f}}};
  // The cast lets through 3 and -1, which have no colour of their own and take the white fallback.
  for (const auto& c : cases)
    EXPECT_EQ(editor::DifficultyToColor(static_cast<board::ELevelDifficulty>(c.difficulty)), c.colour) << c.difficulty;
}

}  // namespace
