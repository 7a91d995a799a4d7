/*
 * Checks the arithmetic under the animations: the easing functions, which map a progress of 0 to 1
 * onto a value, and AnimationCurve, which interpolates between keys in time. Curves are built from
 * keys, points or helpers and compared with values worked out by hand, including times outside the
 * keys and times that are not numbers. The later tests read curves from JSON and from template
 * properties, where a broken list has to give an error that says where the problem is.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim_json.h"
#include "engine/anim/anim_templates.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/easing.h"
#include "engine/scene/template_library.h"

namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::EaseValue;
using engine::Keyframe;
using engine::TangentMode;

// Written out by hand, so an ease that is not listed here is not covered by the test of the end
// values.
const std::vector<Ease> kAllEases = {Ease::Linear,    Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                                     Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                                     Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,     Ease::OutBack,
                                     Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                                     Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};

// Compares exactly and not within a margin: an ease that ended a rounding error short of 1 would
// leave its target slightly off.
TEST(Easing, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(engine::EaseName(e));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    // Outside 0..1 the progress is clamped.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
  }
}

TEST(Easing, PlainEasesRiseMonotonicallyInsideZeroToOne) {
  // Leaves out back, elastic and bounce, which turn back on their way.
  const std::vector<Ease> monotonic = {Ease::Linear,   Ease::InSine,    Ease::OutSine,   Ease::InOutSine,
                                       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                                       Ease::OutCubic, Ease::InOutCubic};
  for (Ease e : monotonic) {
    SCOPED_TRACE(engine::EaseName(e));
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
      // The small slack allows for rounding between neighbouring samples. A real dip, even a short
      // one, is larger.
      ASSERT_GE(v, previous - 1e-6f) << "at " << i;
      ASSERT_LE(v, 1.0f + 1e-6f);
      previous = v;
    }
  }
}

TEST(Easing, BackAndElasticOvershootBounceStaysInside) {
  auto extremes = [](Ease e) {
    // Starts from the normal range, so lo drops below 0 or hi rises above 1 only when the ease
    // really leaves it.
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
  EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
  EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
  const auto bounce = extremes(Ease::OutBounce);
  EXPECT_GE(bounce.first, 0.0f);
  EXPECT_LE(bounce.second, 1.0f + 1e-6f);
  // A smaller overshoot pulls the peak in.
  float mild = 0.0f;
  // The third argument sets the size of the overshoot; with 0.5 the peak is lower than with the
  // default.
  for (int i = 0; i <= 1000; ++i) mild = std::max(mild, EaseValue(Ease::OutBack, i / 1000.0f, 0.5f));
  EXPECT_LT(mild, extremes(Ease::OutBack).second);
}

TEST(Easing, NamesParseInBothSpellings) {
  EXPECT_EQ(engine::ParseEase("outBack"), Ease::OutBack);
  EXPECT_EQ(engine::ParseEase("OutBack"), Ease::OutBack);
  EXPECT_EQ(engine::ParseEase("linear"), Ease::Linear);
  // Only the first letter may be in either case. The capital inside the name is required.
  EXPECT_EQ(engine::ParseEase("outback"), std::nullopt);
  EXPECT_EQ(engine::ParseEase("wobble"), std::nullopt);
}

// A key is written as time, value, incoming tangent, outgoing tangent. A segment uses the outgoing
// tangent of its left key and the incoming one of its right key.
TEST(AnimationCurve, HermiteBetweenKeysWithTheirTangents) {
  // Flat tangents: smoothstep between the keys.
  const AnimationCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. A straight line would
  // give 0.25.
  EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);
  // Slopes of 1 at both ends of a rise of 1 over 1: a straight line.
  const AnimationCurve straight({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
  EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);
  // Over a longer span the tangent is per second: keys at 0 and 2 with slope 0.5.
  const AnimationCurve slow({{0.0f, 0.0f, 0.5f, 0.5f}, {2.0f, 1.0f, 0.5f, 0.5f}});
  // The slope has to be scaled by the span: 0.5 a second over 2 s is a rise of 1, which makes the
  // segment a straight line. Unscaled tangents would bend it and miss 0.25 at 0.5 s.
  EXPECT_NEAR(slow.Evaluate(1.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(slow.Evaluate(0.5f), 0.25f, 1e-6f);
}

TEST(AnimationCurve, HoldsEndValuesOutsideItsKeysAndZeroWhenEmpty) {
  const auto c = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 30.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 10.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 20.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(99.0f), 30.0f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(4.0f).Evaluate(7.0f), 4.0f);
}

TEST(AnimationCurve, ConstantKeysStepAndSmoothKeysDoNotOvershootAPeak) {
  const auto step = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}}, TangentMode::Constant);
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
  // A step takes effect exactly at its key's time, not just after it.
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 1.0f);
  // No tangent mode is given, so this tests the default smoothing. The middle key is the highest,
  // and its tangents must not carry the curve above 1.07 on either side.
  const auto pop = AnimationCurve::FromPoints({{0.0f, 0.6f}, {0.17f, 1.07f}, {0.25f, 1.0f}});
  float peak = 0.0f;
  // Steps of 0.001 s, so the key at 0.17 s is itself among the samples.
  for (int i = 0; i <= 250; ++i) peak = std::max(peak, pop.Evaluate(i / 1000.0f));
  EXPECT_NEAR(peak, 1.07f, 1e-5f);
  EXPECT_FLOAT_EQ(pop.Evaluate(0.17f), 1.07f);
}

// A remembered segment only saves the search: every time gives the very bits of a fresh
// search, whatever the segment was left at (forward, back, a jump, keys sharing a time).
TEST(AnimationCurve, ARememberedSegmentGivesTheSameValuesAsASearch) {
  // Uneven gaps, a step tangent and two keys at 0.5 s, so that picking a neighbouring segment by
  // mistake would give a different value.
  const AnimationCurve c({{0.0f, 0.0f, 0.0f, 2.0f},
                          {0.25f, 1.0f, 0.5f, -1.0f},
                          {0.5f, 0.2f, engine::kStepTangent, 0.0f},
                          {0.5f, 0.7f, 0.0f, 0.0f},
                          {0.9f, -0.3f, 1.5f, 1.5f},
                          {1.3f, 0.4f, 0.0f, 0.0f}});
  const float times[] = {-1.0f, 0.01f, 0.02f, 0.24f, 0.25f, 0.26f, 0.4999f, 0.5f, 0.6f, 1.29f, 1.3f,
                         5.0f,  0.7f,  0.1f,  1.0f,  0.3f,  0.0f,  0.9f,    0.3f, 0.3f, 0.89f};
  // Lives outside the loop on purpose: each call starts from the segment the previous time left
  // behind.
  std::uint32_t segment = 0;
  for (const float t : times) {
    SCOPED_TRACE(t);
    const float fresh = c.Evaluate(t);
    const float remembered = c.Evaluate(t, segment);
    // Comparing the bits is stricter than comparing floats, which treats 0 and -0 as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(fresh), std::bit_cast<std::uint32_t>(remembered));
  }
  // A segment left past the keys, as by a longer curve, is searched anew.
  segment = 40;
  EXPECT_FLOAT_EQ(c.Evaluate(0.125f, segment), c.Evaluate(0.125f));
  // A time that is not a number holds the first value rather than read past the keys.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(c.Evaluate(nan, segment), 0.0f);
  // The first value here is 3, which tells holding the first value apart from returning zero.
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f).Evaluate(nan), 3.0f);
}

// The last key repeats the time 2, so three calls leave two keys and the later value of 5 wins.
TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesSameTime) {
  AnimationCurve c;
  c.AddKey({2.0f, 2.0f, 0, 0});
  c.AddKey({0.0f, 0.0f, 0, 0});
  c.AddKey({2.0f, 5.0f, 0, 0});
  ASSERT_EQ(c.Length(), 2u);
  EXPECT_FLOAT_EQ(c.Keys()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(c.Keys()[1].value, 5.0f);
}

// Covers both outer forms, an object with "keys" and a bare list, and three forms of a key: a
// pair, four numbers with the tangents, and an object with named fields.
TEST(AnimationCurve, ReadsFromJsonWithTangentModesAndReportsBadKeys) {
  const auto linear = engine::ParseAnimationCurve(R"({"keys": [[0, 0], [1, 2]], "tangents": "linear"})", "test");
  ASSERT_TRUE(linear) << linear.Error().Text();
  EXPECT_NEAR(linear->Evaluate(0.25f), 0.5f, 1e-6f);
  const auto explicitTangents =
      engine::ParseAnimationCurve(R"([[0, 0, 0, 1], {"time": 1, "value": 1, "in": 1, "out": 0}])", "t");
  ASSERT_TRUE(explicitTangents) << explicitTangents.Error().Text();
  // Slopes of 1 at both ends of a rise of 1 in 1 s give a straight line. Swapped tangents would
  // both be 0 here and give smoothstep, 0.352 at this time.
  EXPECT_NEAR(explicitTangents->Evaluate(0.4f), 0.4f, 1e-6f);
  // In turn: a repeated time, a key without a value, an unknown tangent mode, an empty list and an
  // unknown field.
  for (const char* bad : {R"([[0, 0], [0, 1]])", R"([[1]])", R"({"keys": [[0, 0]], "tangents": "wavy"})", R"([])",
                          R"({"keyz": [[0, 0]]})"}) {
    SCOPED_TRACE(bad);
    const auto read = engine::ParseAnimationCurve(bad, "trajectory");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().file, "trajectory");
  }
  const auto unordered = engine::ParseAnimationCurve(R"([[0, 0], [2, 1], [1, 3]])", "trajectory");
  ASSERT_FALSE(unordered);
  EXPECT_EQ(unordered.Error().file, "trajectory");
  // Keys are counted from 0, so the one at time 1, which follows time 2, is key 2.
  EXPECT_EQ(unordered.Error().field, "key 2");
  EXPECT_NE(unordered.Error().Text().find("trajectory: key 2"), std::string::npos) << unordered.Error().Text();
}

// An absent property and an empty list are different cases: the first gives the fallback, the
// second is an error.
TEST(AnimationCurve, TemplatePropertyReadsPairsFallsBackWhenAbsentAndFailsOnBrokenLists) {
  const engine::SortingLayerTable layers;
  struct Case {
    const char* element;
    std::size_t minPairs;
    std::vector<std::pair<float, float>> points;  // empty: the fallback, a constant 5
    const char* problem;                          // non-empty: the template fails
  };
  const Case cases[] = {
      {R"({"curve": [0, 0, 0.5, 1, 1, 0]})", 1, {{0, 0}, {0.5f, 1}, {1, 0}}, ""},
      {R"({})", 1, {}, ""},
      {R"({"curve": [0, 0, 1]})", 1, {}, "expected [time, value] pairs"},
      {R"({"curve": []})", 1, {}, "expected [time, value] pairs"},
      {R"({"curve": [0, 0]})", 2, {}, "expected at least 2 [time, value] pairs"},
      {R"({"curve": [0, "a"]})", 1, {}, "expected an array of numbers"},
  };
  // The least a property reader needs to know about its template, used to word the errors. The
  // element is "Curve" with a capital, so it cannot satisfy the later search for the property name
  // "curve".
  struct Site final : engine::TemplateSite {
    std::string TemplateName() const override { return "test"; }
    std::string Element() const override { return "Curve"; }
    std::string Prefix() const override { return ""; }
    std::string Suffix() const override { return ""; }
  } site;
  for (const Case& c : cases) {
    // The entries below hold addresses of values inside this object, so it has to stay alive and
    // unchanged while they are in use.
    const nlohmann::json element = nlohmann::json::parse(c.element);
    std::vector<engine::TemplateProperties::Entry> entries;
    for (const auto& [key, value] : element.items()) entries.push_back({key, &value});
    const engine::TemplateProperties p(entries.data(), entries.size(), site, layers);
    if (*c.problem != '\0') {
      try {
        (void)engine::CurveProperty(p, "curve", engine::AnimationCurve::Constant(5.0f), c.minPairs);
        ADD_FAILURE() << c.element << " read";
      } catch (const engine::TemplateError& error) {
        EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("curve"), std::string::npos) << error.what();
      }
      continue;
    }
    // Here the fallback is a plain number and no minimum is passed. The cases that reach this line
    // all ask for one pair.
    const engine::AnimationCurve curve = engine::CurveProperty(p, "curve", 5.0f);
    if (c.points.empty()) {
      // A constant has the same value at any time, so one sample away from the ends is enough.
      EXPECT_FLOAT_EQ(curve.Evaluate(0.7f), 5.0f) << c.element;
      continue;
    }
    ASSERT_EQ(curve.Length(), c.points.size()) << c.element;
    // At its own time a key gives its exact value whatever the tangents are, so the check does not
    // depend on the smoothing.
    for (const auto& [time, value] : c.points) EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << c.element;
  }
}

}  // namespace
