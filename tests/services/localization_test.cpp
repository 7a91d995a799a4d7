/*
 * Exercises GlossaLocalization first on small tables written to a temporary folder, then on the
 * content the game ships. A fixture test writes its JSON files, builds the object over that folder
 * and reads texts back by key, while a log subscription gathers the error lines it caused. Online
 * texts are tried with a fake web service whose requests the test answers by hand. The content
 * tests use no fixture: they scan the shipped tables, templates and designer data with regular
 * expressions and compare the keys found with what the localization returns.
 */
#include "services/localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fakes/fake_web_requests.h"

namespace {
namespace fs = std::filesystem;
using services::GlossaLocalization;

// Gives each test an empty folder of its own and the list of errors logged while it runs.
struct Localization : ::testing::Test {
  fs::path folder;
  std::vector<std::string> errors;
  engine::Subscription logSub;

  void SetUp() override {
    // The test's name is part of the folder's name, so different tests running at the same time do
    // not read each other's tables.
    folder = fs::temp_directory_path() /
             ("diner_localization_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was broken off never reached TearDown. Its leftover area tables would be merged
    // into this test's language, so they go first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    logSub = engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
      // Only errors are kept here; tests that care about warnings or other levels subscribe on
      // their own.
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    // Keeps the errors the tests provoke off the console. Subscribers still receive them, so the
    // counts are not affected.
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
  }
  void TearDown() override {
    // The level belongs to the log as a whole, not to this fixture, so it has to be set back for
    // the tests that follow.
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    fs::remove_all(folder);
  }
  // The name goes into the file name as it is, so "en_windows" makes an area table of "en". An
  // existing file is replaced, and the temporary stream is closed at the end of the statement, so
  // the next line already reads the new text.
  void Write(const std::string& language, const std::string& text) {
    std::ofstream(folder / (language + ".json")) << text;
  }
};

TEST_F(Localization, GetsTextsAndMarksMissingOrEmptyOnes) {
  Write("en", R"({"UI/A": "Alpha", "UI/EMPTY": ""})");
  GlossaLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.CurrentLanguage(), "en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  // A key that is present with an empty text is treated just like one that is absent.
  EXPECT_EQ(localization.Get("UI/EMPTY"), "#UI/EMPTY#");
  EXPECT_EQ(localization.Get("UI/NONE"), "#UI/NONE#");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Localization, AreaTablesOfTheLanguageAreMergedAndTheFirstTextOfAKeyStays) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("en_windows", R"({"UI/B": "Beta", "UI/A": "Other"})");
  Write("en_zoo", R"({"UI/C": "Gamma"})");
  // Begins with "en" but has no underscore after it, so it must not be taken for an area table;
  // "en_zoo" above is one.
  Write("english", R"({"UI/D": "not a table of en"})");
  Write("de_windows", R"({"UI/E": "Anderer"})");
  GlossaLocalization localization(folder.string(), "en");
  // Both en and en_windows hold this key, and the text of the language's main table wins over
  // "Other".
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  EXPECT_EQ(localization.Get("UI/B"), "Beta");
  EXPECT_EQ(localization.Get("UI/C"), "Gamma");
  EXPECT_EQ(localization.Get("UI/D"), "#UI/D#");
  EXPECT_EQ(localization.Get("UI/E"), "#UI/E#");
  EXPECT_TRUE(errors.empty());
}

TEST_F(Localization, LanguageChangeLoadsTheNewTableAndRaisesOnce) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("de", R"({"UI/A": "Alfa"})");
  GlossaLocalization localization(folder.string(), "en");
  std::vector<std::string> seen;
  // The listener reads a text while it is being called. Getting "Alfa" shows that the new table is
  // in place before the event is raised; an event raised too early would record "Alpha".
  auto sub = localization.OnLanguageChange.Subscribe([&] { seen.push_back(localization.Get("UI/A")); });
  localization.SetLanguage("de");
  localization.SetLanguage("de");
  EXPECT_EQ(seen, std::vector<std::string>{"Alfa"}) << "raised after the change, and not for the same language";
  EXPECT_EQ(localization.CurrentLanguage(), "de");
}

TEST_F(Localization, DisposeDropsEveryLanguageChangeListener) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("de", R"({"UI/A": "Alfa"})");
  GlossaLocalization localization(folder.string(), "en");
  int heard = 0;
  auto sub = localization.OnLanguageChange.Subscribe([&] { ++heard; });
  contracts::ILocalization& texts = localization;
  texts.Dispose();
  // Dispose() cuts off the listeners but not the object: the language still changes, only nobody
  // hears of it.
  localization.SetLanguage("de");
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(localization.CurrentLanguage(), "de");
}

TEST_F(Localization, ALaterLocalizationReadsATableEditedInBetween) {
  // Game after game in one process shares a table's parse only while its text is the same,
  // even after an edit of the same length.
  Write("en", R"({"UI/A": "Alpha"})");
  EXPECT_EQ(GlossaLocalization(folder.string(), "en").Get("UI/A"), "Alpha");
  EXPECT_EQ(GlossaLocalization(folder.string(), "en").Get("UI/A"), "Alpha");
  // "Alpha" and "Alfa!" are both five characters long, so the file keeps its size and a comparison
  // by size alone would miss the edit.
  Write("en", R"({"UI/A": "Alfa!"})");
  EXPECT_EQ(GlossaLocalization(folder.string(), "en").Get("UI/A"), "Alfa!");
  // An edit that breaks the table must not bring back the texts parsed earlier: the key reads as
  // missing, and this is the one error of the whole test.
  Write("en", R"({"UI/A": )");
  EXPECT_EQ(GlossaLocalization(folder.string(), "en").Get("UI/A"), "#UI/A#");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Localization, BadOrMissingTablesAreLoggedAndLeaveNoTexts) {
  struct Case {
    const char* language;
    const char* text;  // nullptr: no file
  };
  // In order: no file at all, JSON that breaks off, an array, and a bare null. The last two are
  // valid JSON, but not an object of keys and texts.
  const Case cases[] = {{"missing", nullptr}, {"broken", "{\"UI/A\": "}, {"array", "[\"UI/A\"]"}, {"null", "null"}};
  for (const auto& c : cases) {
    if (c.text) Write(c.language, c.text);
    // Cleared for every case, so the single error expected below belongs to this table alone.
    errors.clear();
    GlossaLocalization localization(folder.string(), c.language);
    EXPECT_EQ(localization.Get("UI/A"), "#UI/A#") << c.language;
    ASSERT_EQ(errors.size(), 1u) << c.language;
    // The message has to name the file, so that whoever reads the log knows which table to repair.
    EXPECT_NE(errors[0].find(c.language + std::string(".json")), std::string::npos) << errors[0];
  }
}

// A key the current language lacks, or holds empty, reads as the key framed by "#", in
// whatever language, and nothing is logged: the key on screen says which text is missing.
TEST_F(Localization, AMissingKeyReadsAsTheKeyFramedByHashesAndIsNotLogged) {
  Write("en", R"({"UI/A": "Alpha", "UI/PLAY": "Play"})");
  Write("de", R"({"UI/A": "Alfa", "UI/EMPTY": ""})");
  // Takes lines of every level, unlike the fixture's list of errors, because a missing key must
  // not even cause a warning.
  std::vector<std::string> lines;
  auto sub =
      engine::Log::OnMessage().Subscribe([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  GlossaLocalization localization(folder.string(), {{"English", "en"}, {"German", "de"}}, "German");
  EXPECT_EQ(localization.Get("UI/A"), "Alfa");
  EXPECT_EQ(localization.Get("UI/PLAY"), "#UI/PLAY#") << "no other language's text stands in";
  EXPECT_EQ(localization.Get("UI/EMPTY"), "#UI/EMPTY#");
  EXPECT_EQ(localization.Get("UI/NONE"), "#UI/NONE#");
  localization.SetLanguage("English");
  EXPECT_EQ(localization.Get("UI/PLAY"), "Play");
  EXPECT_EQ(localization.Get("UI/NONE"), "#UI/NONE#");
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

// A line of a right-to-left script is put in drawing order; numbers and Latin words in it
// keep theirs, brackets keep facing their contents, other lines are left alone.
TEST(LocalizationRightToLeft, ALineOfAHebrewOrArabicTextIsReversedKeepingNumbersAndLatinWords) {
  struct Case {
    const char* name;
    const char* text;
    const char* drawn;
  };
  // Texts stand in reading order on the left and in drawing order on the right. In "a number" the
  // letters and words swap ends while 120 keeps its digits in order. In "a Latin word" the
  // exclamation mark moves to the front but "Diner" stays readable. Plain reversal of "brackets"
  // would leave them facing outwards, so they are mirrored as well. In "two lines" each line is
  // treated by itself, and "ok" stays.
  const Case cases[] = {
      {"Latin", "Play 12 (now)", "Play 12 (now)"},
      {"German", "\u00dcber Stra\u00dfe", "\u00dcber Stra\u00dfe"},
      {"Hebrew", "\u05e9\u05dc\u05d5\u05dd", "\u05dd\u05d5\u05dc\u05e9"},
      {"a number", "\u05d0\u05d1 120 \u05d2", "\u05d2 120 \u05d1\u05d0"},
      {"a decimal number", "\u05d0 3.50", "3.50 \u05d0"},
      {"a Latin word", "\u0627\u0644\u0639\u0628 Diner!", "!Diner \u0628\u0639\u0644\u0627"},
      {"brackets", "\u05d0 (\u05d1)", "(\u05d1) \u05d0"},
      {"two lines", "\u05d0\u05d1\nok", "\u05d1\u05d0\nok"},
  };
  for (const Case& c : cases) EXPECT_EQ(services::FixRightToLeft(c.text), c.drawn) << c.name;
}

TEST_F(Localization, TheTextsOfARightToLeftLanguageReadInDrawingOrder) {
  Write("he", R"({"UI/A": "\u05e9\u05dc\u05d5\u05dd 5"})");
  GlossaLocalization localization(folder.string(), "he");
  EXPECT_EQ(localization.Get("UI/A"), "5 \u05dd\u05d5\u05dc\u05e9");
}

// A text far longer than any window shows is cut at reading, before a character, and
// logged once by its size, never in full.
TEST_F(Localization, AHugeTextIsCutAtReadingAndLoggedByItsSize) {
  // 2 bytes and 1048576 letters make the 1048578 bytes named in the warning below. A cut at byte
  // 1024 falls between two letters here, so the full limit is kept.
  const std::string huge = "\u00e9" + std::string(1 << 20, 'a');  // a two-byte character first
  // After the single "a" each character starts at an odd offset, and one of them covers bytes 1023
  // and 1024. Cutting at 1024 would keep only its first half, so the cut moves back to 1023.
  std::string line = "a";  // then two-byte characters, so byte 1024 lies inside one
  while (line.size() < GlossaLocalization::kMaxTextBytes + 8) line += "\u00e9";
  Write("en", R"({"UI/HUGE": ")" + huge + R"(", "UI/WIDE": ")" + line + R"(", "UI/A": "Alpha"})");
  std::vector<std::string> warnings;
  auto sub = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& l) {
    if (level == engine::LogLevel::Warning) warnings.push_back(l);
  });
  GlossaLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.Get("UI/HUGE").size(), GlossaLocalization::kMaxTextBytes);
  const std::string wide = localization.Get("UI/WIDE");
  EXPECT_EQ(wide.size(), GlossaLocalization::kMaxTextBytes - 1) << "no character is cut in half";
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  // One warning for each text that was cut; the short one causes none.
  ASSERT_EQ(warnings.size(), 2u);
  for (const auto& w : warnings) EXPECT_LT(w.size(), 300u) << "the text itself is not logged";
  EXPECT_NE(warnings[0].find("\"UI/HUGE\" is 1048578 bytes; it is cut to 1024"), std::string::npos) << warnings[0];
}

TEST_F(Localization, EntriesThatAreNotTextsAreSkipped) {
  // The number and the object are each logged and left out, while the sound entry beside them is
  // still used. This is milder than the treatment of downloaded texts, where one such entry
  // refuses the whole table.
  Write("en", R"({"UI/A": "Alpha", "UI/N": 5, "UI/O": {"x": "y"}})");
  GlossaLocalization localization(folder.string(), "en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha");
  EXPECT_EQ(localization.Get("UI/N"), "#UI/N#");
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(Localization, NamedLanguagesReadTheirOwnTablesAndUnknownOrEmptyNamesKeepTheCurrentOne) {
  Write("en", R"({"UI/A": "Alpha"})");
  Write("de", R"({"UI/A": "Alfa"})");
  Write("de_extra", R"({"UI/B": "Beta"})");
  // Here the name a player chooses differs from the prefix of the files: "German" reads de.json
  // and also de_extra.json. All calls use the name, never the prefix.
  GlossaLocalization localization(folder.string(), {{"English", "en"}, {"German", "de"}}, "English");
  EXPECT_EQ(localization.GetAllLanguages(), (std::vector<std::string>{"English", "German"}));
  int raised = 0;
  auto sub = localization.OnLanguageChange.Subscribe([&] { ++raised; });
  std::vector<std::string> warnings;
  auto warn = engine::Log::OnMessage().Subscribe([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  // An empty name means that nothing is stored yet and is passed over silently; an unknown one is
  // logged. Neither touches the current language or raises the event.
  localization.SetLanguage("");
  localization.SetLanguage("Klingon");
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(warnings.size(), 1u) << "only the unknown name is worth a line";
  localization.SetLanguage("German");
  EXPECT_EQ(localization.CurrentLanguage(), "German");
  EXPECT_EQ(localization.Get("UI/A"), "Alfa");
  EXPECT_EQ(localization.Get("UI/B"), "Beta");
  EXPECT_EQ(raised, 1);
}

TEST_F(Localization, LanguageListFallsBackToEnglishWhenMissingOrBroken) {
  Write("en", R"({"UI/A": "Alpha"})");
  struct Case {
    const char* list;  // nullptr: no file
    std::vector<std::string> languages;
    std::size_t errors;
  };
  // A missing list, or one whose "Languages" is not an array, gives English alone. In the third
  // case the 5 is logged and skipped, while an entry with an empty name stays in the list. In the
  // last case an entry without a name counts as one with an empty name, and no error is logged.
  const Case cases[] = {
      {nullptr, {"English"}, 1},
      {"{\"Languages\": 3}", {"English"}, 1},
      {R"({"Default": "German", "Languages": [{"Name": "German", "Table": "de"}, {"Name": ""}, 5]})",
       {"German", ""},
       1},
      {R"({"Languages": [{"Name": "English"}, {"Table": "de"}]})", {"English", ""}, 0},
  };
  for (const auto& c : cases) {
    // Takes away the list of the case before, so that a case without a list really finds none;
    // removing a file that is not there is no error.
    fs::remove(folder / "languages.json");
    if (c.list) std::ofstream(folder / "languages.json") << c.list;
    errors.clear();
    const auto localization = GlossaLocalization::FromFolder(folder.string());
    EXPECT_EQ(localization->GetAllLanguages(), c.languages) << (c.list ? c.list : "no list");
    EXPECT_EQ(localization->CurrentLanguage(), c.languages.front());
    std::size_t listErrors = 0;
    // The errors can also hold lines about missing tables, such as de.json, which is never written
    // here. Only those naming the list are counted, each comparison adding 0 or 1.
    for (const auto& e : errors) listErrors += e.find("languages.json") != std::string::npos;
    EXPECT_EQ(listErrors, c.errors) << (c.list ? c.list : "no list");
  }
}

// Placeholders ("{0}", "{name}"), markup ("<b>") and line breaks of a text, sorted.
std::multiset<std::string> MarksOf(const std::string& text) {
  // Matches anything in braces, anything in angle brackets, and a line break. It is static so that
  // the expression is compiled once and not for every text.
  static const std::regex marks(R"(\{[^}]*\}|<[^>]*>|\n)");
  // A multiset keeps repeats but not positions: a translation may move "{0}" behind "{1}", but may
  // not drop one of two "{0}".
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(LocalizationContent, EveryShippedLanguageHasEveryEnglishKeyWithItsPlaceholders) {
  const auto localization = GlossaLocalization::FromFolder(DINER_CONTENT_DIR "/localization");
  const std::vector<std::string> languages = localization->GetAllLanguages();
  ASSERT_GE(languages.size(), 4u);
  ASSERT_EQ(languages.front(), "English");
  const std::vector<std::string> englishKeys = localization->Keys();
  std::vector<std::string> english;
  // Get() answers in the current language, so the English texts have to be copied before the loop
  // below switches away from it.
  for (const auto& key : englishKeys) english.push_back(localization->Get(key));
  for (const auto& language : languages) {
    localization->SetLanguage(language);
    ASSERT_EQ(localization->CurrentLanguage(), language);
    const std::vector<std::string> keys = localization->Keys();
    const std::set<std::string> present(keys.begin(), keys.end());
    // Findings are gathered and reported once per language, so one run names all the keys to mend
    // and not just the first.
    std::string missing, extra, marks;
    for (std::size_t i = 0; i < englishKeys.size(); ++i) {
      const std::string& key = englishKeys[i];
      // A missing key is noted and left. Comparing its marks as well would hold "#key#" against
      // the English text and could report the same key twice.
      if (!present.count(key)) {
        missing += " " + key;
        continue;
      }
      if (MarksOf(localization->Get(key)) != MarksOf(english[i])) marks += " " + key;
    }
    // The binary search needs the English keys in sorted order, so this relies on Keys() returning
    // them that way.
    for (const auto& key : keys)
      if (!std::binary_search(englishKeys.begin(), englishKeys.end(), key)) extra += " " + key;
    EXPECT_TRUE(missing.empty()) << language << " lacks:" << missing;
    EXPECT_TRUE(marks.empty()) << language << " changes the placeholders, markup or line breaks of:" << marks;
    EXPECT_TRUE(extra.empty()) << language << " has keys English does not:" << extra;
  }
}

// A language's area tables are merged with the first text of a key kept: a key two tables
// define shows one of them and silently drops the other.
TEST(LocalizationContent, NoKeyIsDefinedByTwoTablesOfOneLanguage) {
  // Reads the files line by line and takes a quoted name at the start of a line as its key, so it
  // relies on the tables having one entry per line.
  static const std::regex keyLine(R"re(^\s*"([^"]+)"\s*:)re");
  std::map<std::string, std::map<std::string, std::string>> owners;  // language, key: file
  std::string twice;
  for (const auto& entry : fs::directory_iterator(DINER_CONTENT_DIR "/localization")) {
    const std::string name = entry.path().stem().string();
    // The list of languages lies in the same folder but holds no texts.
    if (entry.path().extension() != ".json" || name == "languages") continue;
    // "de_windows" gives "de". Without an underscore find() returns npos, and substr() then keeps
    // the whole name.
    const std::string language = name.substr(0, name.find('_'));
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (!std::regex_search(line, match, keyLine)) continue;
      // emplace() leaves an existing entry alone, so on a repeat `it` still names the file that
      // was seen first. A key repeated within one file has the same name there and is not counted.
      const auto [it, added] = owners[language].emplace(match[1], name);
      if (!added && it->second != name) twice += " " + match[1].str() + " (" + it->second + ", " + name + ")";
    }
  }
  // Without this, an empty folder or a pattern that matches nothing would pass as "no duplicates".
  EXPECT_FALSE(owners.empty());
  EXPECT_TRUE(twice.empty()) << "keys defined twice:" << twice;
}

// A key a template names but no table holds shows as "#key#" in every language.
TEST(LocalizationContent, EveryKeyATemplateNamesHasAnEnglishText) {
  GlossaLocalization localization(DINER_CONTENT_DIR "/localization", "en");
  // Matches only where "key" directly follows "type" with exactly this spacing. Templates written
  // in another layout would not be seen, so the expression has to follow the way they are saved.
  static const std::regex named(R"re("type": "LocalizedText", "key": "([^"]+)")re");
  std::string missing;
  int keys = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DINER_CONTENT_DIR "/templates")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it, ++keys) {
      const std::string key = (*it)[1];
      // The framed key is how Get() reports a missing text, so comparing with it is the test for
      // absence.
      if (localization.Get(key) == "#" + key + "#") missing += " " + entry.path().filename().string() + ":" + key;
    }
  }
  EXPECT_GT(keys, 0);
  EXPECT_TRUE(missing.empty()) << "keys without an English text:" << missing;
}

// The title cards' keys live in their designer data, not in a template.
TEST(LocalizationContent, EveryTitleCardKeyHasAnEnglishText) {
  GlossaLocalization localization(DINER_CONTENT_DIR "/localization", "en");
  static const std::regex named(R"re("_titleLocalizationKey": "([^"]+)")re");
  // If this file cannot be opened, the text is empty and no key is found, which the count at the
  // end turns into a failure.
  std::ifstream in(DINER_CONTENT_DIR "/ui/front_screen_blockers.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int keys = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it, ++keys) {
    const std::string key = (*it)[1];
    EXPECT_NE(localization.Get(key), "#" + key + "#") << key;
  }
  // An exact count: when a title card with a key is added or removed, this number has to change
  // with it.
  EXPECT_EQ(keys, 2);
}

TEST(LocalizationContent, EnglishTableHasTheTimerTexts) {
  GlossaLocalization localization(DINER_CONTENT_DIR "/localization", "en");
  for (const char* key :
       {"UI/TIMER_END_TIME", "UI/TIMER_H", "UI/TIMER_M", "UI/TIMER_S", "UI/TIMER_SINGLE_D", "UI/LOADING"}) {
    EXPECT_NE(localization.Get(key), "#" + std::string(key) + "#") << key;
  }
  // The day texts are format texts.
  EXPECT_NE(localization.Get("UI/TIMER_D").find("{0}"), std::string::npos);
  EXPECT_NE(localization.Get("UI/TIMER_MORE_5D").find("{0}"), std::string::npos);
}

}  // namespace

namespace {

// The online texts: asked for the current language's table at the configured address,
// used at once when they are a sound table, refused whole when they are not, and kept
// over the shipped texts of their language.
TEST_F(Localization, FetchedTextsAreCheckedThenUsedAtOnceAndKeptForTheirLanguage) {
  Write("en", R"({"UI/A": "Alpha", "UI/B": "Beta"})");
  Write("de", R"({"UI/A": "Alfa"})");
  GlossaLocalization localization(folder.string(), "en");
  fakes::FakeWebRequests web;
  localization.FetchLocalization();
  EXPECT_EQ(web.Count(), 0u) << "no online source: the shipped tables alone";

  localization.SetOnlineSource(&web, "https://texts.example.org/diner/");
  int changes = 0;
  auto sub = localization.OnLanguageChange.Subscribe([&] { ++changes; });
  struct Case {
    const char* why;
    engine::WebRequestResult answer;
    const char* a;
  };
  // One byte over the limit. A shipped text of this length would be cut, but a downloaded table
  // that contains one is refused as a whole.
  const std::string huge(GlossaLocalization::kMaxTextBytes + 1, 'x');
  // All cases run on the same object, one after another. The sound table has to come last: once it
  // is accepted, UI/A reads "Alpha 2" and a refused table could no longer be recognised by
  // "Alpha". The "broken letter" ends in the first byte of a two-byte UTF-8 character whose second
  // byte is missing.
  for (const Case& c : {
           Case{"no answer", fakes::FakeWebRequests::NetworkError(), "Alpha"},
           Case{"a server error", fakes::FakeWebRequests::Status(500, R"({"UI/A": "Bad"})"), "Alpha"},
           Case{"not an object", fakes::FakeWebRequests::Status(200, R"(["UI/A"])"), "Alpha"},
           Case{"an entry that is no text", fakes::FakeWebRequests::Status(200, R"({"UI/A": "New", "UI/B": 3})"),
                "Alpha"},
           Case{"a text over the limit", fakes::FakeWebRequests::Status(200, "{\"UI/A\": \"" + huge + "\"}"), "Alpha"},
           Case{"a broken letter", fakes::FakeWebRequests::Status(200, "{\"UI/A\": \"caf\xC3\"}"), "Alpha"},
           Case{"a sound table", fakes::FakeWebRequests::Status(200, R"({"UI/A": "Alpha 2", "UI/C": "Gamma"})"),
                "Alpha 2"},
       }) {
    localization.FetchLocalization();
    // Each earlier request has been answered, so exactly the new one is open.
    ASSERT_EQ(web.OpenCount(), 1u) << c.why;
    EXPECT_EQ(web.sent.back().options.url, "https://texts.example.org/diner/en.json") << c.why;
    web.RespondLast(c.answer);
    EXPECT_EQ(localization.Get("UI/A"), c.a) << c.why;
  }
  EXPECT_EQ(changes, 0) << "a download changes no language";
  EXPECT_EQ(localization.Get("UI/B"), "Beta") << "texts the download leaves out stay";
  EXPECT_EQ(localization.Get("UI/C"), "Gamma");

  localization.SetLanguage("de");
  EXPECT_EQ(localization.Get("UI/A"), "Alfa") << "another language keeps its own texts";
  // Going away and back must not return to the shipped text, so the download has to be kept per
  // language and not only in the table that is in use.
  localization.SetLanguage("en");
  EXPECT_EQ(localization.Get("UI/A"), "Alpha 2") << "the download stays with its language";
}

}  // namespace
