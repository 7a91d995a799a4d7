/*
 * Turns template properties into configured fade and path components by registering one factory
 * per component type. A factory adds its component to the object, reads each property with a
 * fallback for a missing one, and returns the component. Plain values are applied at once, while
 * most paths to other objects are captured by value and handed to a helper component that resolves
 * them on its first enable. Unknown path types, unknown eases and incomplete point triples go to
 * the properties' Fail.
 */
#include "ui/animations/animation_components.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/anim_templates.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/easing.h"
#include "engine/scene/template_library.h"
#include "ui/animations/fading_state_animation.h"
#include "ui/animations/path_animations.h"

namespace ui {

namespace {

// Object properties name children that exist only once the template is built: they
// are bound when the object is first enabled.
class DeferredBind : public engine::Component {
 public:
  explicit DeferredBind(std::function<void()> bind) : _bind(std::move(bind)) {}

 protected:
  // Runs the callback on the first enable only; later enables find it empty and return.
  void OnEnable() override {
    if (!_bind) return;
    auto bind = std::move(_bind);
    // A moved-from std::function is left in an unspecified state, so this assignment is what makes
    // the check above fail next time. Clearing before the call also means that an enable raised
    // from inside the callback does not run it twice.
    _bind = nullptr;
    bind();
  }

 private:
  std::function<void()> _bind;
};

// The result of Find is handed on as it is, so callers must expect null for a path that matches
// nothing.
engine::GameObject* ResolvePath(engine::GameObject& from, const std::string& path) {
  if (path.empty() || path == ".") return &from;
  return from.Find(path);
}

// Templates give a flat scale of two numbers; z is fixed at 1, and a missing key means no scaling.
engine::Vec3 ReadScale(const engine::TemplateProperties& p, const char* key) {
  const engine::Vec2 s = p.GetVec2(key, {1.0f, 1.0f});
  return {s.x, s.y, 1.0f};
}

engine::PathType ReadPathType(const engine::TemplateProperties& p) {
  const std::string name = p.GetString("pathType", "catmull-rom");
  if (name == "linear") return engine::PathType::Linear;
  if (name == "catmull-rom") return engine::PathType::CatmullRom;
  if (name == "quadratic-bezier") return engine::PathType::QuadraticBezier;
  // No return follows, so this function depends on Fail not coming back.
  p.Fail("pathType", "unknown path type '" + name + "' (linear, catmull-rom, quadratic-bezier)");
}

}  // namespace

void RegisterUiAnimationComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("FadingStateAnimation",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& fade = o.AddComponent<FadingStateAnimation>();
                              fade.SetFadeInDuration(p.GetFloat("fadeInDuration", 1.0f));
                              fade.SetFadeOutDuration(p.GetFloat("fadeOutDuration", 1.0f));
                              // The path is only stored here. FadingStateAnimation looks its
                              // player up on first use, by which time the children exist, so this
                              // type needs no deferred bind.
                              fade.SetAnimationPath(p.GetString("animation", "."));
                              fade.SetDisableObjectWhenFadedOut(p.GetBool("disableObjectWhenFadedOut", true));
                              fade.SetCancelFirstAnimation(p.GetBool("cancelFirstAnimation", false));
                              return fade;
                            });

  library.RegisterComponent(
      "Bezie", [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
        auto& bezie = o.AddComponent<Bezie>();
        bezie.SetPointsCount(p.GetInt("pointsCount", 10));
        bezie.SetDistanceCoeff(p.GetFloat("distanceCoeff", 0.3f));
        const engine::Vec2 box = p.GetVec2("maxOffset", {540.0f, 960.0f});
        bezie.SetMaxOffset(box.x, box.y);
        const std::vector<float> v = p.GetFloats("points");
        if (v.size() % 3 != 0) p.Fail("points", "expected triples (normalized distance, offset x, offset y)");
        std::vector<PointInfo> points;
        // The list [0.3, 0.2, 0.1, 0.7, -0.1, 0.2] becomes two points: distance 0.3 with offset
        // (0.2, 0.1) and distance 0.7 with offset (-0.1, 0.2). Together with the start and the end
        // they make the four control points of one cubic curve.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) points.push_back({v[i], {v[i + 1], v[i + 2]}});
        bezie.SetPoints(std::move(points));
        bezie.SetUseLocalCoordinates(p.GetBool("useLocalCoordinates", false));
        if (const std::string end = p.GetString("endPoint"); !end.empty()) {
          Bezie* target = &bezie;
          o.AddComponent<DeferredBind>([target, &o, end] { target->SetEndPointObject(ResolvePath(o, end)); });
        }
        return bezie;
      });

  library.RegisterComponent(
      "TweenPathAnimation", [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
        auto& flight = o.AddComponent<TweenPathAnimation>();
        // With "path" set to false the component gets no path settings: PlayMoveAnimation then
        // starts no tween and only returns the computed time.
        if (p.GetBool("path", true)) {
          PathAnimationSettings s;
          s.pathType = ReadPathType(p);
          s.pathResolution = p.GetInt("pathResolution", 10);
          const std::string ease = p.GetString("ease", "linear");
          const auto parsed = engine::ParseEase(ease);
          if (!parsed) p.Fail("ease", "unknown ease '" + ease + "'");
          s.easeType = *parsed;
          // A curve that is present and not empty wins over the named ease when the flight is
          // built, though the name above must still parse.
          if (p.Has("easeCurve")) s.easeCurve = engine::CurveProperty(p, "easeCurve", engine::AnimationCurve{});
          s.delay = p.GetFloat("delay", 0.0f);
          s.duration = p.GetFloat("duration", 1.0f);
          flight.SetPathAnimation(s);
        }
        flight.SetScaleCurve(engine::CurveProperty(p, "scaleCurve", engine::AnimationCurve{}));
        flight.SetDefaultDistance(p.GetFloat("defaultDistance", 1.0f));
        flight.SetDurationBounds(p.GetFloat("minDuration", 0.3f), p.GetFloat("maxDuration", 1.0f));
        flight.SetCustomScale(p.GetBool("isUseCustomScale", false), ReadScale(p, "startScale"),
                              ReadScale(p, "endScale"));
        flight.SetUseLocalCoordinates(p.GetBool("useLocalCoordinates", false));
        flight.SetFinishRotation({0.0f, 0.0f, p.GetFloat("finishRotation", 0.0f)},
                                 p.GetFloat("rotationDuration", 0.0f));
        TweenPathAnimation* target = &flight;
        const std::string bezie = p.GetString("bezie", ".");
        const std::string end = p.GetString("endPoint");
        o.AddComponent<DeferredBind>([target, &o, bezie, end] {
          // A path that finds no object leaves the curve source unset, and the flight then goes
          // straight to its end.
          if (engine::GameObject* b = ResolvePath(o, bezie)) target->SetBezie(b->GetComponent<Bezie>());
          if (!end.empty()) target->SetTestEndPoint(ResolvePath(o, end));
        });
        return flight;
      });

  library.RegisterComponent("Bezier",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& mover = o.AddComponent<Bezier>();
                              // Without the property the setter is not called at all, so the mover
                              // keeps the curve it was created with.
                              if (p.Has("speedCurve"))
                                mover.SetSpeedCurve(engine::CurveProperty(p, "speedCurve", engine::AnimationCurve{}));
                              mover.SetHideAfterFinish(p.GetBool("isHideAfterFinish", false));
                              mover.SetDuration(p.GetFloat("duration", 5.0f));
                              mover.SetPointsCount(p.GetInt("pointsCount", 100));
                              Bezier* target = &mover;
                              const std::vector<std::string> points = engine::SplitNames(p.GetString("points"));
                              const std::string image = p.GetString("image");
                              const bool startOnEnable = p.GetBool("isStartOnEnable", false);
                              // The first start on enable waits for the points to be bound.
                              o.AddComponent<DeferredBind>([target, &o, points, image, startOnEnable] {
                                std::vector<engine::GameObject*> objects;
                                // A name that matches nothing is passed on as null and dropped by
                                // SetPoints. With four names and one miss, three points remain,
                                // which is too few for a curve.
                                for (const auto& path : points) objects.push_back(ResolvePath(o, path));
                                target->SetPoints(objects);
                                if (!image.empty()) target->SetImage(ResolvePath(o, image));
                                // From here on Bezier::OnEnable starts the mover on later enables;
                                // the enable now under way is served by the explicit call below.
                                target->SetStartOnEnable(startOnEnable);
                                if (startOnEnable) target->PlayAnimation();
                              });
                              return mover;
                            });
}

}  // namespace ui
