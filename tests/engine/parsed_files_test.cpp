#include "engine/core/parsed_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/files/files.h"

namespace {

class ParsedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("parsed_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

// A file changed a moment ago may change again within the file clock's tick, its stamp
// unmoved: only its text tells, so it is read every time.
TEST_F(ParsedFilesTest, AFreshlyWrittenFileIsReadEveryTimeAndItsTextDecides) {
  engine::ParsedFiles<int> files;
  const std::string path = Write("fresh.json", "one");
  EXPECT_EQ(files.FindUnchanged(path), nullptr);
  files.Keep(path, "one", std::make_shared<const int>(1));
  EXPECT_EQ(files.FindUnchanged(path), nullptr);
  ASSERT_NE(files.Find(path, "one"), nullptr);
  EXPECT_EQ(*files.Find(path, "one"), 1);

  Write("fresh.json", "two");
  EXPECT_EQ(files.FindUnchanged(path), nullptr);
  EXPECT_EQ(files.Find(path, "two"), nullptr);

  std::filesystem::remove(path);
  EXPECT_EQ(files.FindUnchanged(path), nullptr);
}

// A shipped file, untouched since long before the look, is vouched for by its stamp: the
// value kept from its text comes back without a read.
TEST_F(ParsedFilesTest, AFileUntouchedSinceItsTextWasKeptIsNotReadAgain) {
  const std::string shipped = std::string(DINER_CONTENT_DIR) + "/board/blocks.json";
  const auto stamp = engine::FileStamp::Of(shipped);
  ASSERT_TRUE(stamp);
  ASSERT_TRUE(stamp->settled) << "the checkout is older than the margin";
  EXPECT_FALSE(engine::FileStamp::Of(Write("new.json", "x"))->settled);
  EXPECT_FALSE(engine::FileStamp::Of(dir_.string()));

  engine::ParsedFiles<int> files;
  EXPECT_EQ(files.FindUnchanged(shipped), nullptr);
  const auto text = engine::Files::ReadText(shipped);
  ASSERT_TRUE(text);
  files.Keep(shipped, *text, std::make_shared<const int>(7));
  const auto kept = files.FindUnchanged(shipped);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(*kept, 7);

  // A text kept without a look first (another reader's way) is not vouched for.
  engine::ParsedFiles<int> unlooked;
  unlooked.Keep(shipped, *text, std::make_shared<const int>(8));
  EXPECT_EQ(unlooked.FindUnchanged(shipped), nullptr);
  ASSERT_NE(unlooked.Find(shipped, *text), nullptr);
  // Found by its text after a look, it is vouched for from then on.
  EXPECT_EQ(*unlooked.FindUnchanged(shipped), 8);
}

TEST_F(ParsedFilesTest, AKeptTextIsTheFilesAndAFailedReadIsNotKept) {
  const std::string path = (dir_ / "later.json").string();
  int reads = 0;
  const auto read = [&reads](const std::string& file) {
    ++reads;
    return engine::Files::ReadText(file);
  };
  EXPECT_FALSE(engine::KeptText(path, read));
  EXPECT_FALSE(engine::KeptText(path, read));
  EXPECT_EQ(reads, 2);
  Write("later.json", "first");
  EXPECT_EQ(engine::KeptText(path, read), std::optional<std::string>("first"));
  Write("later.json", "other");
  EXPECT_EQ(engine::KeptText(path, read), std::optional<std::string>("other"));
  EXPECT_EQ(reads, 4);

  const std::string shipped = std::string(DINER_CONTENT_DIR) + "/board/blocks.json";
  const auto first = engine::KeptText(shipped, read);
  ASSERT_TRUE(first);
  const int readsBefore = reads;
  EXPECT_EQ(engine::KeptText(shipped, read), first);
  EXPECT_EQ(reads, readsBefore);
}

}  // namespace
