// The new-quest toasts: one at a time in request order, the waiting ones dropped when a
// cutscene is skipped, and a quest of a day not built yet shown once it is.

#include "meta/quests/presentation/quest_notification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fiber_test_double.h"
#include "meta/quests/quest_builder.h"
#include "meta/quests/quest_test_support.h"

namespace {

using namespace quest_support;

// A toast whose show clip lasts 0.2 s and whose hide clip ends when the test says.
class ToastLog {
 public:
  struct Toast : meta::IQuestNotificationItemView {
    Toast(ToastLog& log, std::string text) : log(log), text(std::move(text)) {}
    void Fill(const contracts::AssetReferenceAtlasedSprite&, const std::string&) override {}
    void SetParent(engine::GameObject*) override {}
    void PlayShow() override { log.events.push_back("show " + text); }
    void PlayHide() override { log.events.push_back("hide " + text); }
    float ShowLength() const override { return 0.2f; }
    float AnimationDuration() const override { return 2.0f; }
    float SkipDuration() const override { return 0.5f; }
    void Destroy() override { log.events.push_back("gone " + text); }
    ToastLog& log;
    std::string text;
  };
  std::vector<std::string> events;
  std::vector<std::unique_ptr<Toast>> toasts;
};

class Factory : public meta::IQuestNotificationItemViewFactory {
 public:
  explicit Factory(ToastLog& log) : _log(log) {}
  meta::IQuestNotificationItemView* Create(const meta::Task& task) override {
    _log.toasts.push_back(std::make_unique<ToastLog::Toast>(_log, task.Description));
    return _log.toasts.back().get();
  }

 private:
  ToastLog& _log;
};

class NoCanvas : public meta::IQuestNotificationCanvas {
 public:
  engine::GameObject* Prepare() override { return nullptr; }
};

Days ToastDays() {
  Days days;
  days.Add(1, 1, 3,
           Graph({Node(1, 1, TaskOf(1, "A")), Node(2, 2, TaskOf(1, "B") + ", " + TaskOf(1, "B2")),
                  Node(3, 3, TaskOf(1, "C"))}));
  days.Add(2, 4, 4, Graph({Node(1, 4, TaskOf(1, "D"))}));
  return days;
}

class QuestNotificationTest : public ::testing::Test {
 protected:
  QuestNotificationTest() { builder.Build(1, nullptr); }
  // The toast on screen plays its hide clip to the end.
  void HideEnds() { log.toasts.back()->OnHidden.Raise(); }
  // Seconds of frames.
  void Run(float seconds) { fibers.Frame(static_cast<int>(seconds / 0.02f + 0.5f)); }

  Days days = ToastDays();
  meta::DaySettingsProvider daySettings{days.database, days};
  meta::QuestDatabase database;
  meta::QuestBuilder builder{daySettings, database};
  app::testing::FiberTestDouble fibers;
  ToastLog log;
  Factory factory{log};
  NoCanvas canvas;
  meta::QuestNotificationController toasts{canvas, factory, database, builder, fibers};
};

TEST_F(QuestNotificationTest, ToastsShowOneAtATimeInRequestOrderWithTheirQuestsFirstTask) {
  toasts.Show(2);
  toasts.Show(1);
  toasts.Show(3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"show B"}));
  Run(2.1f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"show B"}));
  Run(0.2f);
  EXPECT_EQ(log.events.back(), "hide B");
  HideEnds();
  Run(2.4f);
  HideEnds();
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"show B", "hide B", "gone B", "show A", "hide A", "gone A", "show C"}));
}

TEST_F(QuestNotificationTest, ASkipDropsTheWaitingToastsOnceTheOneOnScreenHasGone) {
  toasts.Show(1);
  toasts.Show(2);
  toasts.Show(3);
  toasts.Skip();
  // The toast on screen keeps its time.
  Run(2.1f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"show A"}));
  Run(0.2f);
  HideEnds();
  EXPECT_EQ(log.events, (std::vector<std::string>{"show A", "hide A", "gone A"}));
  Run(3.0f);
  EXPECT_EQ(log.events.size(), 3u);

  // A skip with nothing up: the next toast stays only its skip time.
  toasts.Skip();
  toasts.Show(3);
  Run(0.8f);
  EXPECT_EQ(log.events.back(), "hide C");
}

TEST_F(QuestNotificationTest, AQuestOfADayNotBuiltYetShowsWhenItsQuestsAreBuilt) {
  toasts.Show(4);
  EXPECT_TRUE(log.events.empty());
  builder.Build(2, nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"show D"}));
}

}  // namespace
