/*
 * Checks that WorldPosition gives exactly the translation held in WorldMatrix, bit for bit, for
 * objects nested up to four deep. Each chain of local transforms is built into a parent and child
 * line, and the innermost object is read both ways. A tolerance would hide the rounding
 * differences that arise when the same sum is worked out in another order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace {

struct Local {
  float x, y, scaleX, scaleY, turn;
};

// The same bits, so a position read one way or the other never tips a comparison.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(SceneTransforms, AWorldPositionIsTheWorldMatrixsTranslationToTheBit) {
  // Outermost object first. The chains go from plain offsets to uneven and mirrored scales, then
  // turns, then a mixture with an identity link in the middle.
  const std::vector<std::vector<Local>> chains = {
      {{0.37f, -1.9f, 1.0f, 1.0f, 0.0f}},
      {{10.1f, 3.3f, 1.0f, 1.0f, 0.0f}, {0.61f, 0.07f, 1.0f, 1.0f, 0.0f}, {-0.3f, 1.7f, 1.0f, 1.0f, 0.0f}},
      {{2.5f, -4.0f, 0.91f, 1.13f, 0.0f}, {0.1f, 0.2f, -1.0f, 0.5f, 0.0f}, {3.3f, 0.0f, 1.7f, 1.7f, 0.0f}},
      {{1.0f, 1.0f, 1.0f, 1.0f, 33.0f}, {0.77f, -0.2f, 0.8f, 1.2f, -71.5f}, {0.013f, 5.9f, 1.0f, 1.0f, 180.0f}},
      {{-7.0f, 0.3f, 2.0f, 0.25f, 12.0f},
       {0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
       {1.1f, -0.9f, 0.3f, 3.0f, 270.0f},
       {0.45f, 0.55f, 1.0f, 1.0f, 5.0f}},
  };
  for (std::size_t n = 0; n < chains.size(); ++n) {
    engine::FrameClock clock;
    engine::Scene scene(clock);
    engine::GameObject* parent = nullptr;
    for (const Local& l : chains[n]) {
      engine::GameObject& o = parent ? parent->CreateChild("o") : scene.CreateObject("o");
      auto& t = o.GetTransform();
      t.localPosition = {l.x, l.y, 0.0f};
      t.localScale = {l.scaleX, l.scaleY, 1.0f};
      t.localEulerAngles = {0.0f, 0.0f, l.turn};
      // The next entry becomes a child of this object, so after the loop parent is the innermost
      // one.
      parent = &o;
    }
    const engine::Affine2 m = parent->WorldMatrix();
    const engine::Vec2 p = parent->WorldPosition();
    EXPECT_TRUE(SameBits(p.x, m.tx) && SameBits(p.y, m.ty))
        << "chain " << n << ": " << p.x << "," << p.y << " against " << m.tx << "," << m.ty;
  }
}

}  // namespace
