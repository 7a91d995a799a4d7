/*
 * Checks a scripted run's expected texts against the live scene. The constructor sorts the
 * expectations by frame, AfterFrame moves a cursor through those that are due and records the
 * misses, and Problem joins the misses with whatever the cursor never reached. AfterFrame
 * therefore has to be called with rising frame numbers, and Problem after the last of them.
 */
#include "composition/screen_expectations.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"

namespace composition {

namespace {

bool HoldsText(const engine::GameObject& object, const std::string& text) {
  // An inactive object ends the search for its whole branch, so an active child below it does not
  // count as shown.
  if (!object.ActiveSelf()) return false;
  for (const auto* label : object.GetComponents<engine::UiText>())
    if (label->Enabled() && label->Text() == text) return true;
  // World text too (a label at the finger, a speech bubble), while it is not faded out.
  for (const auto* label : object.GetComponents<engine::TextRenderer>())
    if (label->Enabled() && label->GetColor().a > 0 && label->Text() == text) return true;
  return std::any_of(object.Children().begin(), object.Children().end(),
                     [&](const auto& child) { return HoldsText(*child, text); });
}

}  // namespace

bool ShowsText(const engine::Scene& scene, const std::string& text) {
  return std::any_of(scene.Roots().begin(), scene.Roots().end(),
                     [&](const auto& root) { return HoldsText(*root, text); });
}

ScreenExpectations::ScreenExpectations(std::vector<std::pair<int, std::string>> expected)
    : _expected(std::move(expected)) {
  // The cursor in AfterFrame stops at the first later frame, so it needs ascending order; the
  // stable sort keeps expectations of one frame in the order given.
  std::stable_sort(_expected.begin(), _expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ScreenExpectations::AfterFrame(const engine::Scene& scene, int frame) {
  // Each expectation is judged once, at the first call that reaches its frame. With frames 3 and 5
  // expected and a first call for frame 5, both are tested against the scene as it is then, and a
  // miss of the first still names frame 3.
  for (; _checked < _expected.size() && _expected[_checked].first <= frame; ++_checked) {
    const auto& [at, text] = _expected[_checked];
    if (ShowsText(scene, text)) continue;
    _problems.push_back("--expect: no text on screen read '" + text + "' at frame " + std::to_string(at));
    engine::Log::Error("Game: " + _problems.back());
  }
}

std::string ScreenExpectations::Problem() const {
  std::string problem;
  for (const auto& line : _problems) problem += (problem.empty() ? "" : "\n") + line;
  // Entries from the cursor on were never tested, so they are reported as not reached instead of
  // as missing text.
  for (std::size_t i = _checked; i < _expected.size(); ++i)
    problem += (problem.empty() ? "" : "\n") + std::string("--expect: the run ended before frame ") +
               std::to_string(_expected[i].first) + " ('" + _expected[i].second + "')";
  return problem;
}

}  // namespace composition
