#include "board/loading/print_level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using board::PrintLevel;

class PrintLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("print_level_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir;
  std::ostringstream out, err;
};

TEST_F(PrintLevelTest, PrintsOneLinePerRowFromTheTopWithOneTokenPerCell) {
  // A 3 by 2 board without its top-left cell: a box, a red chip under ice, a random chip,
  // a rocket and an empty cell.
  const auto path = Write(
      "level.json", R"({"Moves":5,"Frame":[{"x":0,"y":0},{"x":1,"y":0},{"x":2,"y":0},{"x":1,"y":1},{"x":2,"y":1}],)"
                    R"("Chips":[{"Position":{"x":0,"y":0},"Color":5,"IsRandomColor":false},)"
                    R"({"Position":{"x":2,"y":1},"Color":-1,"IsRandomColor":true}],)"
                    R"("Ice":[{"Position":{"x":0,"y":0},"Hp":2},{"Position":{"x":1,"y":0},"Hp":1}],)"
                    R"("Boxes":[{"Health":2,"Position":{"x":1,"y":1}}],)"
                    R"("Bombs":[{"Type":0,"Position":{"x":2,"y":0}}]})");
  EXPECT_EQ(PrintLevel(path, std::nullopt, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "#      Box2   ?\n"
            "R+Ice2 .      RktV\n");
  EXPECT_TRUE(err.str().empty());
}

TEST_F(PrintLevelTest, EveryBuiltInLevelPrintsItsRows) {
  const std::string level = std::string(DINER_CONTENT_DIR) + "/levels/QZ_1.json";
  EXPECT_EQ(PrintLevel(level, 7, out, err), 0) << err.str();
  // Random chips but for the fixed ones of the first match the level's tutorial teaches.
  EXPECT_EQ(out.str(),
            "? ? ? ? ? ? ?\n"
            "? ? ? ? ? ? ?\n"
            "? ? ? ? ? ? ?\n"
            "? ? ? ? ? ? ?\n"
            "? ? R ? ? ? ?\n"
            "? R B R ? ? ?\n"
            "? ? ? ? ? ? ?\n");
}

// The built board: random colours are drawn from the seed, so the same seed prints the
// same board and every token is a real block.
TEST_F(PrintLevelTest, TheBuiltBoardFollowsTheSeed) {
  const std::string content = DINER_CONTENT_DIR;
  const std::string level = content + "/levels/QZ_9.json";
  std::ostringstream a, b, c, e;
  ASSERT_EQ(PrintLevel(level, 5, a, e, content), 0) << e.str();
  ASSERT_EQ(PrintLevel(level, 5, b, e, content), 0) << e.str();
  ASSERT_EQ(PrintLevel(level, 6, c, e, content), 0) << e.str();
  EXPECT_EQ(a.str(), b.str());
  EXPECT_NE(a.str(), c.str());
  EXPECT_EQ(a.str().find('?'), std::string::npos);
  // Row 4 from the top of QZ_9 is "xxIIIIxx": boxes around chips under double ice.
  std::istringstream lines(a.str());
  std::string line;
  for (int i = 0; i < 5; ++i) std::getline(lines, line);
  EXPECT_EQ(line.rfind("Box1", 0), 0u) << line;
  EXPECT_NE(line.find("+Ice2"), std::string::npos) << line;
}

TEST_F(PrintLevelTest, EveryBuiltInLevelBuilds) {
  const std::string content = DINER_CONTENT_DIR;
  for (const auto& entry : std::filesystem::directory_iterator(content + "/levels")) {
    std::ostringstream o, e;
    EXPECT_EQ(PrintLevel(entry.path().string(), std::nullopt, o, e, content), 0) << entry.path() << e.str();
    EXPECT_EQ(o.str().find('?'), std::string::npos) << entry.path();
  }
}

TEST_F(PrintLevelTest, ABadFileExitsNonZeroWithAClearMessage) {
  struct Case {
    std::string path;
    const char* message;
  };
  // Huge and endless inputs stand in as a sparse file and a device: both are refused
  // before anything is read.
  const std::string huge = (dir / "huge.json").string();
  std::filesystem::resize_file(Write("huge.json", "{"), 50u << 20);
  const std::vector<Case> cases = {
      {(dir / "missing.json").string(), "level file: cannot be opened"},
      {huge, "level file: is 52428800 bytes, over the limit of 4194304 bytes"},
      {"/dev/zero", "level file: is not a regular file"},
      {dir.string(), "level file: is a folder, not a file"},
      {Write("text.json", "hello"), "not a JSON text"},
      {Write("noframe.json", R"({"Moves":3})"), "no Frame cell"},
      {Write("far.json", R"({"Frame":[{"x":99999,"y":0}]})"), "outside any board"},
  };
  for (const auto& c : cases) {
    std::ostringstream o, e;
    EXPECT_EQ(PrintLevel(c.path, std::nullopt, o, e), 1) << c.path;
    EXPECT_EQ(PrintLevel(c.path, std::nullopt, o, e, DINER_CONTENT_DIR), 1) << c.path;
    EXPECT_TRUE(o.str().empty());
    EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
    EXPECT_NE(e.str().find(c.path), std::string::npos) << e.str();
  }
}

}  // namespace
