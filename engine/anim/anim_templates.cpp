/*
 * Registers the ClipPlayer and SkeletonAnimation component types with a template library and turns
 * template properties into configured components. Both factories load their files through one
 * shared AnimationLibrary, check the names the template gives against what the file holds, and
 * report a wrong one through Fail under the property at fault. The lines after a Fail use the
 * result as if it were good, so the factories rely on Fail not returning. The name list and curve
 * readers are open to other component types as well.
 */
#include "engine/anim/anim_templates.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/anim_json.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/template_library.h"

namespace engine {

namespace {

// The path is normalized first, so "content/x/../templates/" becomes "content/templates/". Its
// trailing slash leaves an empty filename, which the extra parent_path drops; without that step
// the result would be "content/templates/animations".
std::string SiblingAnimationsFolder(const std::string& templates) {
  std::filesystem::path p = std::filesystem::path(templates).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return (p.parent_path() / "animations").string();
}

}  // namespace

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  // Runs at each comma and once more after the loop, because no comma follows the last name. A
  // piece of blanks alone has no first character to find and adds nothing, so "a, ,b" gives two
  // names.
  auto flush = [&] {
    const auto b = current.find_first_not_of(" \t");
    const auto e = current.find_last_not_of(" \t");
    if (b != std::string::npos) out.push_back(current.substr(b, e - b + 1));
    current.clear();
  };
  for (char c : text) {
    if (c == ',')
      flush();
    else
      current += c;
  }
  flush();
  return out;
}

AnimationCurve CurveProperty(const TemplateProperties& properties, std::string_view key, AnimationCurve fallback,
                             std::size_t minPairs) {
  if (!properties.Has(key)) return fallback;
  // The list is flat: six numbers make three points, while five cannot be paired. The max makes an
  // empty list fail even when minPairs is 0.
  const std::vector<float> v = properties.GetFloats(key);
  if (v.size() % 2 != 0 || v.size() / 2 < std::max<std::size_t>(minPairs, 1))
    properties.Fail(key, minPairs > 1 ? "expected at least " + std::to_string(minPairs) + " [time, value] pairs"
                                      : std::string("expected [time, value] pairs"));
  std::vector<std::pair<float, float>> points;
  for (std::size_t i = 0; i < v.size(); i += 2) points.emplace_back(v[i], v[i + 1]);
  // The points may be written in any order, as the curve sorts them by time before it computes the
  // smooth tangents.
  return AnimationCurve::FromPoints(points);
}

AnimationCurve CurveProperty(const TemplateProperties& properties, std::string_view key, float fallback) {
  return CurveProperty(properties, key, AnimationCurve::Constant(fallback));
}

void RegisterAnimComponents(TemplateLibrary& library) {
  RegisterAnimComponents(library, std::make_shared<AnimationLibrary>(SiblingAnimationsFolder(library.Folder())));
}

void RegisterAnimComponents(TemplateLibrary& library, std::shared_ptr<AnimationLibrary> animations) {
  // The lambda holds its own shared_ptr, so the library and its parsed files live as long as the
  // registered factory.
  library.RegisterComponent("ClipPlayer", [animations](GameObject& obj, const TemplateProperties& p) -> Component& {
    auto& player = obj.AddComponent<ClipPlayer>();
    for (const std::string& file : SplitNames(p.GetString("clips"))) {
      const auto clips = animations->Clips(file);
      if (!clips) p.Fail("clips", clips.Error().Text());
      player.AddClips(*clips);
    }
    if (p.Has("defaultClip")) {
      const std::string name = p.GetString("defaultClip");
      // Checked after the loop above, since the player can only know clips that were already
      // added.
      if (!player.HasClip(name)) p.Fail("defaultClip", "no clip '" + name + "' in the clip files");
      player.SetDefaultClip(name);
    }
    player.SetPlayAutomatically(p.GetBool("playAutomatically", false));
    return player;
  });

  library.RegisterComponent("SkeletonAnimation",
                            [animations](GameObject& obj, const TemplateProperties& p) -> Component& {
                              if (!p.Has("skeleton")) p.Fail("skeleton", "is missing (the skeleton file's name)");
                              const auto skeleton = animations->Skeleton(p.GetString("skeleton"));
                              if (!skeleton) p.Fail("skeleton", skeleton.Error().Text());
                              const std::shared_ptr<const SkeletonData> data = *skeleton;
                              // A skin the template leaves out comes from the file's defaultSkin
                              // and goes through the same check. An empty name, here or for the
                              // animation, means none and is not looked up.
                              const std::string skin = p.GetString("skin", data->defaultSkin);
                              if (!skin.empty() && !data->FindSkin(skin))
                                p.Fail("skin", "no skin '" + skin + "' in the skeleton");
                              const std::string animation = p.GetString("animation");
                              if (!animation.empty() && !data->FindAnimation(animation))
                                p.Fail("animation", "no animation '" + animation + "' in the skeleton");
                              auto& s = obj.AddComponent<SkeletonAnimation>();
                              s.SetData(data);
                              s.SetInitialSkin(skin);
                              s.SetStartingAnimation(animation, p.GetBool("loop", false));
                              s.SetTimeScale(p.GetFloat("timeScale", 1.0f));
                              return s;
                            });
}

}  // namespace engine
