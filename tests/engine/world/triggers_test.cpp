#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/world/colliders.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A zone of two overlapping volumes and a walker with an upright capsule; the log
// records every callback on both sides.
class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& zone = scene_.CreateObject("Water");
    zone.GetTransform().localPosition = {10, 0, 0};
    left_ = &zone.AddComponent<engine::BoxCollider>();
    left_->SetSize({4, 2, 4});
    left_->SetTrigger(true);
    right_ = &zone.AddComponent<engine::BoxCollider>();
    right_->SetCenter({3, 0, 0});
    right_->SetSize({4, 2, 4});
    right_->SetTrigger(true);
    walker_ = &Walker("Host", {0, 0, 0});
    Watch(*left_, "left");
    Watch(*right_, "right");
  }
  GameObject& Walker(const char* name, Vec3 at) {
    GameObject& o = scene_.CreateObject(name);
    o.GetTransform().localPosition = at;
    auto& body = o.AddComponent<engine::CapsuleCollider>();
    body.SetRadius(0.5f);
    body.SetHeight(2.0f);
    body.SetCenter({0, 1, 0});
    body.SetBody(true);
    subs_ += body.OnTriggerEnter.Subscribe(
        [this, name](engine::Collider& t) { log_.push_back(std::string(name) + " entered " + Tag(t)); });
    return o;
  }
  void Watch(engine::Collider& trigger, std::string tag) {
    tags_.push_back({&trigger, tag});
    subs_ += trigger.OnTriggerEnter.Subscribe(
        [this, tag](engine::Collider& o) { log_.push_back(tag + " +" + o.Owner().Name()); });
    subs_ += trigger.OnTriggerExit.Subscribe(
        [this, tag](engine::Collider& o) { log_.push_back(tag + " -" + o.Owner().Name()); });
  }
  std::string Tag(const engine::Collider& c) const {
    for (const auto& [collider, tag] : tags_)
      if (collider == &c) return tag;
    return "?";
  }
  std::vector<std::string> StepTo(GameObject& o, Vec3 at) {
    o.GetTransform().localPosition = at;
    return Step();
  }
  std::vector<std::string> Step() {
    log_.clear();
    scene_.FixedUpdate(0.02f);
    return log_;
  }
  using Log = std::vector<std::string>;

  engine::FrameClock clock_;
  engine::Scene scene_{clock_};
  engine::BoxCollider* left_ = nullptr;
  engine::BoxCollider* right_ = nullptr;
  GameObject* walker_ = nullptr;
  std::vector<std::pair<const engine::Collider*, std::string>> tags_;
  std::vector<std::string> log_;
  engine::SubscriptionBag subs_;
};

// Enters and exits come in the fixed step, once per volume touched, on both sides;
// moving without touching anything new raises nothing.
TEST_F(TriggerTest, RaisesEnterAndExitInTheFixedStepPerVolume) {
  EXPECT_EQ(Step(), Log{});
  EXPECT_EQ(StepTo(*walker_, {8.0f, 0, 0}), (Log{"left +Host", "Host entered left"}));
  EXPECT_EQ(StepTo(*walker_, {9.0f, 0, 0}), Log{});
  EXPECT_EQ(StepTo(*walker_, {11.5f, 0, 0}), (Log{"right +Host", "Host entered right"}));
  EXPECT_EQ(StepTo(*walker_, {14.0f, 0, 0}), (Log{"left -Host"}));
  EXPECT_EQ(StepTo(*walker_, {20.0f, 0, 0}), (Log{"right -Host"}));
  // Above the volumes (the capsule's foot at y = 1.6) it does not touch them.
  EXPECT_EQ(StepTo(*walker_, {10, 1.6f, 0}), Log{});
}

// Destroying or deactivating either side ends its pairs with an exit raised then, while
// both objects still exist; a trigger mask leaves other layers' bodies alone.
TEST_F(TriggerTest, ExitsWhenEitherSideIsDestroyedOrDeactivated) {
  // Both stand where the two volumes overlap.
  GameObject& guest = Walker("Guest", {11.2f, 0, 0});
  StepTo(*walker_, {11.2f, 0, 0});
  EXPECT_EQ(engine::PhysicsWorld::Of(scene_).ContactCount(), 4u);
  EXPECT_EQ(Step(), Log{});

  log_.clear();
  walker_->Destroy();
  scene_.FlushDestroyed();
  EXPECT_EQ(log_, (Log{"left -Host", "right -Host"}));

  log_.clear();
  right_->SetEnabled(false);
  EXPECT_EQ(log_, (Log{"right -Guest"}));
  right_->SetEnabled(true);
  EXPECT_EQ(Step(), (Log{"right +Guest", "Guest entered right"}));

  log_.clear();
  left_->Owner().SetActive(false);
  EXPECT_EQ(log_, (Log{"left -Guest", "right -Guest"}));
  left_->Owner().SetActive(true);
  right_->SetTriggerMask(engine::LayerBit(3));
  EXPECT_EQ(Step(), (Log{"left +Guest", "Guest entered left"}));
  guest.GetComponent<engine::Collider>()->SetLayer(3);
  EXPECT_EQ(Step(), (Log{"right +Guest", "Guest entered right"}));
}

// A handler that deactivates the body it was told about ends the pair at once; the
// step goes on without raising anything more for it.
TEST_F(TriggerTest, AHandlerMayDeactivateTheBodyItMet) {
  subs_ += left_->OnTriggerEnter.Subscribe([](engine::Collider& body) { body.Owner().SetActive(false); });
  EXPECT_EQ(StepTo(*walker_, {10, 0, 0}), (Log{"left +Host", "left -Host"}));
  EXPECT_EQ(engine::PhysicsWorld::Of(scene_).ContactCount(), 0u);
  EXPECT_EQ(Step(), Log{});
}

}  // namespace
