// The testers' named save snapshots in the cloud tree.

#include "services/cloud_sync/remote_progress.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/cloud/realtime_database.h"
#include "fakes/log_capture.h"

namespace {

using services::RemoteProgressController;
using SnapshotValues = std::map<std::string, std::string>;

// Holds every read and update until the test answers it.
class HeldSnapshotTree : public engine::IRealtimeDatabase {
 public:
  struct Update {
    std::string path;
    SnapshotValues values;
    UpdateCallback done;
  };
  struct Read {
    std::string path;
    ReadCallback done;
  };
  // Nothing is answered here: the callback is stored with its path, so the controller stays in its
  // waiting state until the test calls `done` on the entry.
  void ReadOnce(const std::string& path, ReadCallback done) override { reads.push_back({path, std::move(done)}); }
  void UpdateChildren(const std::string& path, const SnapshotValues& values, UpdateCallback done) override {
    updates.push_back({path, values, std::move(done)});
  }
  std::vector<Update> updates;
  std::vector<Read> reads;
};

// Only the test's own `done` calls move the controller on, so the size of `updates` after each
// step shows exactly what that step sent.
TEST(RemoteProgressTest, ASnapshotGoesAsOneUpdateAndLaterSavesWaitForIt) {
  HeldSnapshotTree tree;
  RemoteProgressController controller(tree);
  controller.Initialize("", "remoteProgress");
  controller.Save("qa-1", {{"A", "1"}, {"B", "2"}, {"C", "3"}});
  ASSERT_EQ(tree.updates.size(), 1u) << "all three records together";
  EXPECT_EQ(tree.updates[0].path, "remoteProgress/qa-1");
  EXPECT_EQ(tree.updates[0].values, (SnapshotValues{{"A", "1"}, {"B", "2"}, {"C", "3"}}));

  // These three saves arrive while the first update is unanswered. The two for qa-1 merge key by
  // key: A=old, then A=new and D=4, leave A=new and D=4. B and C went with the first update and
  // are not repeated.
  controller.Save("qa-1", {{"A", "old"}});
  controller.Save("qa-1", {{"A", "new"}, {"D", "4"}});
  controller.Save("qa-2", {{"A", "x"}});
  EXPECT_EQ(tree.updates.size(), 1u) << "one update in flight";
  EXPECT_TRUE(controller.IsUpdating());

  // The next update is sent from within this answer, and just one of the two waiting names goes:
  // qa-2 stays behind until qa-1 is answered again.
  tree.updates[0].done(true, "");
  ASSERT_EQ(tree.updates.size(), 2u);
  EXPECT_EQ(tree.updates[1].path, "remoteProgress/qa-1");
  EXPECT_EQ(tree.updates[1].values, (SnapshotValues{{"A", "new"}, {"D", "4"}})) << "the newest text of each key";

  // The capture has to exist before the failing answer, because the message is logged while `done`
  // runs.
  fakes::LogCapture log;
  tree.updates[1].done(false, "HTTP 500");
  EXPECT_TRUE(log.Contains("snapshot qa-1 was not stored: HTTP 500"));
  ASSERT_EQ(tree.updates.size(), 3u) << "the other name's snapshot still goes";
  EXPECT_EQ(tree.updates[2].path, "remoteProgress/qa-2");
  tree.updates[2].done(true, "");
  EXPECT_FALSE(controller.IsUpdating());
  EXPECT_EQ(tree.updates.size(), 3u) << "a failed update is not sent again";
}

TEST(RemoteProgressTest, ASaveBeforeTheSetUpUnderABadNameOrOfNoRecordsSendsNothing) {
  HeldSnapshotTree tree;
  RemoteProgressController controller(tree);
  // Name and records are both valid here, so only the missing `Initialize` can stop this save. It
  // is dropped rather than kept: the later `Initialize` does not send it.
  controller.Save("qa-1", {{"A", "1"}});
  controller.Initialize("", "remoteProgress");
  controller.Save("not/one", {{"A", "1"}});
  controller.Save("qa-1", {});
  EXPECT_TRUE(tree.updates.empty());
  EXPECT_FALSE(controller.IsUpdating());
}

TEST(RemoteProgressTest, ALoadAnswersTheNodesTextOrNothing) {
  struct Case {
    const char* what;
    engine::RealtimeReadResult read;
    std::optional<std::string> answer;
  };
  // A missing node is a successful read whose text is the JSON word null; it must come out as no
  // value, not as the string "null".
  const Case cases[] = {
      {"a stored snapshot", {true, "", R"({"A":"1"})"}, std::string(R"({"A":"1"})")},
      {"no such snapshot", {true, "", "null"}, std::nullopt},
      {"a failed read", {false, "offline", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldSnapshotTree tree;
    RemoteProgressController controller(tree);
    controller.Initialize("", "remoteProgress");
    int answers = 0;
    // Starts with a value so that the two cases expecting nothing pass only if the callback really
    // overwrote it.
    std::optional<std::string> answer = "unset";
    controller.Load("qa-1", [&](const std::optional<std::string>& text) {
      ++answers;
      answer = text;
    });
    ASSERT_EQ(tree.reads.size(), 1u);
    EXPECT_EQ(tree.reads[0].path, "remoteProgress/qa-1");
    EXPECT_EQ(answers, 0) << "the answer comes with the tree's";
    tree.reads[0].done(c.read);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(RemoteProgressTest, ANameThatIsNotOneNodeOrNoTableReachesNothing) {
  struct Case {
    std::string name;
    bool initialized;
  };
  // The first four cases are initialized, so only the name can refuse them; the last has a valid
  // name and lacks only the table.
  const Case cases[] = {{"", true}, {"a/b", true}, {"..", true}, {"with space", true}, {"qa-1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldSnapshotTree tree;
    RemoteProgressController controller(tree);
    if (c.initialized) controller.Initialize("", "remoteProgress");
    int answers = 0;
    // A refused load must still answer, or its caller would wait forever. The check inside the
    // lambda counts only if it runs, which `answers` proves.
    controller.Load(c.name, [&](const std::optional<std::string>& text) {
      ++answers;
      EXPECT_FALSE(text.has_value());
    });
    controller.Save(c.name, {{"A", "1"}});
    EXPECT_EQ(answers, 1) << "answered at once, with nothing";
    EXPECT_TRUE(tree.reads.empty());
    EXPECT_TRUE(tree.updates.empty());
  }
  // The counterpart to the refusals: hyphen, dot, underscore and digits are allowed inside a name,
  // so ".." is not refused merely for containing a dot.
  EXPECT_TRUE(RemoteProgressController::IsSnapshotName("qa-1.b_2"));
}

}  // namespace
