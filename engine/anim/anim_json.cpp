/*
 * Turns JSON text into curves, clip lists and skeleton data, and caches the results by name. The
 * readers are strict: an unknown key, a wrong type or a duplicate name stops the whole parse with
 * a message saying where it happened. They report this by throwing, and each public parse function
 * wraps its reader so that callers receive a Result instead. Place strings grow as the readers
 * descend from file to clip to curve to key, and the source's name is cut off the front at the
 * end. The library looks in its own map, then in a cache shared by the process, and only then
 * parses.
 */
#include "engine/anim/anim_json.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/parsed_files.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"

namespace engine {

using nlohmann::json;

namespace {

// Unwinds a parse to its public entry, which answers the LoadError; nothing else sees it.
struct AnimationFailure {
  std::string where;
  std::string problem;
};

// Being noreturn, it lets readers carry on after a check as if the value were good, and lets
// ParseTangents end without a return.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) { throw AnimationFailure{where, problem}; }

// The failure as an error of `source`: its place is what follows the source's name.
LoadError ErrorOf(const AnimationFailure& failure, std::string_view source) {
  // For source "a.json" the place "a.json: clip 0" becomes "clip 0", and a bare "a.json" becomes
  // empty. With an empty source the place is left as it is.
  std::string field = failure.where;
  if (!source.empty() && field.compare(0, source.size(), source) == 0) {
    field.erase(0, source.size());
    if (field.compare(0, 2, ": ") == 0) field.erase(0, 2);
  }
  return {std::string(source), std::move(field), failure.problem};
}

// Runs a parse of `source`, answering its failure as the error.
template <typename Parse>
auto Catching(std::string_view source, Parse&& parse) -> Result<decltype(parse())> {
  // Only AnimationFailure is caught; any other exception, such as one for lack of memory, passes
  // through to the caller.
  try {
    return parse();
  } catch (const AnimationFailure& failure) {
    return ErrorOf(failure, source);
  }
}

const char* KindOf(const json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// Refusing unknown keys makes a misspelt optional key an error instead of a silent default. Keys
// starting with an underscore are let through, which leaves room for notes in the file. Callers
// make sure beforehand that the value is an object.
void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (!key.empty() && key.front() == '_') continue;
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) Fail(where, "unknown key '" + key + "'");
  }
}

// The fallback is for an absent key only: a key present with null or a string is an error. Ranges
// are left to the caller.
float Number(const json& object, const char* key, float fallback, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(where, std::string("'") + key + "' must be a number, not " + KindOf(*it));
  return it->get<float>();
}

// An optional key that is absent and one set to "" both come back empty, so callers cannot tell
// them apart.
std::string Text(const json& object, const char* key, const std::string& where, bool required) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) Fail(where, std::string("'") + key + "' is missing");
    return {};
  }
  if (!it->is_string()) Fail(where, std::string("'") + key + "' must be a string, not " + KindOf(*it));
  return it->get<std::string>();
}

bool Flag(const json& object, const char* key, bool fallback, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) Fail(where, std::string("'") + key + "' must be true or false, not " + KindOf(*it));
  return it->get<bool>();
}

TangentMode ParseTangents(const std::string& name, const std::string& where) {
  if (name == "smooth") return TangentMode::Smooth;
  if (name == "linear") return TangentMode::Linear;
  if (name == "flat") return TangentMode::Flat;
  if (name == "constant") return TangentMode::Constant;
  Fail(where, "'tangents' must be \"smooth\", \"linear\", \"flat\" or \"constant\", not '" + name + "'");
}

// Builds the curve twice. The first pass lets AnimationCurve work out tangents for all keys from
// the mode; then keys that gave their own tangents get them back, and the final curve is made from
// the mixed list. In [[0, 0], [1, 5, 0, 0], [2, 0]] only the middle key keeps its written
// tangents.
AnimationCurve ReadKeys(const json& keys, TangentMode mode, const std::string& where) {
  if (!keys.is_array() || keys.empty()) Fail(where, "'keys' must be a non-empty array of keys");
  struct Read {
    // The second field marks keys whose tangents were written in the file, as a written 0 looks
    // the same as an unset one.
    Keyframe key;
    bool tangents;
  };
  std::vector<Read> read;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    const std::string at = (where.empty() ? "" : where + ": ") + "key " + std::to_string(i);
    Read r{{}, false};
    if (k.is_array()) {
      // Types are checked for all elements before any is read, because get<float> throws an
      // exception of the JSON library that Catching does not handle.
      for (const auto& v : k)
        if (!v.is_number()) Fail(at, "expected numbers [time, value] or [time, value, in, out]");
      if (k.size() != 2 && k.size() != 4) Fail(at, "expected [time, value] or [time, value, in, out]");
      r.key.time = k[0].get<float>();
      r.key.value = k[1].get<float>();
      if (k.size() == 4) {
        r.key.inTangent = k[2].get<float>();
        r.key.outTangent = k[3].get<float>();
        r.tangents = true;
      }
    } else if (k.is_object()) {
      CheckKeys(k, {"time", "value", "in", "out"}, at);
      if (!k.contains("time") || !k.contains("value")) Fail(at, "needs 'time' and 'value'");
      r.key.time = Number(k, "time", 0.0f, at);
      r.key.value = Number(k, "value", 0.0f, at);
      // One tangent is enough to count as written; the other is then 0 and is not worked out from
      // the mode.
      if (k.contains("in") || k.contains("out")) {
        r.key.inTangent = Number(k, "in", 0.0f, at);
        r.key.outTangent = Number(k, "out", 0.0f, at);
        r.tangents = true;
      }
    } else {
      Fail(at, std::string("expected [time, value] or an object, not ") + KindOf(k));
    }
    // Not-finite times are refused first, since comparisons with NaN are false and would let one
    // pass the checks.
    if (!std::isfinite(r.key.time) || r.key.time < 0.0f) Fail(at, "time must be 0 or more");
    // Equal times are refused too, so no two neighbouring keys have a zero-length span between
    // them.
    if (!read.empty() && r.key.time <= read.back().key.time) Fail(at, "times must increase from key to key");
    read.push_back(r);
  }
  std::vector<Keyframe> frames;
  for (const auto& r : read) frames.push_back(r.key);
  AnimationCurve curve(std::move(frames));
  curve.SetTangents(mode);
  std::vector<Keyframe> final = curve.Keys();
  // Indices match because times strictly increase, so the keys are already in time order when the
  // curve receives them.
  for (std::size_t i = 0; i < read.size(); ++i)
    if (read[i].tangents) final[i] = read[i].key;
  return AnimationCurve(std::move(final));
}

// Accepts the short form, a bare key list, and the long form with 'keys' and optional 'tangents'.
// The fallback mode applies to the short form and to a long form that names no mode.
AnimationCurve ReadCurveJson(const json& j, TangentMode fallback, const std::string& where) {
  if (j.is_array()) return ReadKeys(j, fallback, where);
  if (!j.is_object()) Fail(where, std::string("a curve is a key list or an object, not ") + KindOf(j));
  CheckKeys(j, {"keys", "tangents"}, where);
  const std::string tangents = Text(j, "tangents", where, false);
  const TangentMode mode = tangents.empty() ? fallback : ParseTangents(tangents, where);
  auto it = j.find("keys");
  if (it == j.end()) Fail(where, "'keys' is missing");
  return ReadKeys(*it, mode, where);
}

// Serves both file kinds. `skeleton` selects the wording of messages and whether 'mix' is an
// allowed key; `mix`, when not null, receives that value, or -1 when the clip has none.
AnimationClip ReadClip(const json& j, const std::string& source, std::size_t index, bool skeleton, float* mix) {
  const std::string at = source + ": " + (skeleton ? "animation " : "clip ") + std::to_string(index);
  if (!j.is_object()) Fail(at, std::string("expected an object, not ") + KindOf(j));
  if (skeleton)
    CheckKeys(j, {"name", "length", "loop", "curves", "events", "mix"}, at);
  else
    CheckKeys(j, {"name", "length", "loop", "curves", "events"}, at);
  AnimationClip clip;
  clip.name = Text(j, "name", at, true);
  if (clip.name.empty()) Fail(at, "'name' is empty");
  // Once the name is known, messages use it in place of the index, which is easier to find in the
  // file.
  const std::string where = source + ": " + (skeleton ? "animation '" : "clip '") + clip.name + "'";
  clip.length = Number(j, "length", 0.0f, where);
  if (clip.length < 0.0f) Fail(where, "'length' must be 0 or more");
  clip.loop = Flag(j, "loop", false, where);
  if (mix) {
    *mix = Number(j, "mix", -1.0f, where);
  }
  if (auto it = j.find("curves"); it != j.end()) {
    if (!it->is_array()) Fail(where, "'curves' must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      const std::string cat = where + ": curve " + std::to_string(i);
      if (!c.is_object()) Fail(cat, std::string("expected an object, not ") + KindOf(c));
      CheckKeys(c, {"path", "property", "name", "keys", "tangents"}, cat);
      // The path may be left out and is then empty, while the property is required.
      const std::string path = Text(c, "path", cat, false);
      const std::string propertyName = Text(c, "property", cat, true);
      const std::string label = cat + " ('" + path + "' " + propertyName + ")";
      std::vector<ClipProperty> properties;
      // "scale" is a shorthand that ends up as two curves with the same keys, one for each axis.
      if (propertyName == "scale") {
        properties = {ClipProperty::ScaleX, ClipProperty::ScaleY};
      } else if (auto p = ParseClipProperty(propertyName)) {
        properties = {*p};
      } else {
        Fail(label,
             "unknown property '" + propertyName + "' (x, y, scaleX, scaleY, scale, rotation, alpha, active, custom)");
      }
      // Looking at the first property is enough: only "scale" gives two, and neither of them is
      // Custom. A custom curve must have a 'name', and any other curve that has one is refused.
      const std::string custom = Text(c, "name", label, properties[0] == ClipProperty::Custom);
      if (!custom.empty() && properties[0] != ClipProperty::Custom) Fail(label, "'name' is only for custom values");
      const std::string tangents = Text(c, "tangents", label, false);
      // The curve's own 'tangents' wins; without it Active gets constant and all other properties
      // get smooth.
      const TangentMode mode = !tangents.empty()                       ? ParseTangents(tangents, label)
                               : properties[0] == ClipProperty::Active ? TangentMode::Constant
                                                                       : TangentMode::Smooth;
      auto keys = c.find("keys");
      if (keys == c.end()) Fail(label, "'keys' is missing");
      const AnimationCurve curve = ReadKeys(*keys, mode, label);
      for (ClipProperty p : properties) clip.curves.push_back({path, p, custom, curve});
    }
  }
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) Fail(where, "'events' must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& e = (*it)[i];
      const std::string eat = where + ": event " + std::to_string(i);
      if (!e.is_object()) Fail(eat, std::string("expected an object, not ") + KindOf(e));
      CheckKeys(e, {"time", "name"}, eat);
      ClipEvent ev;
      // An event without a time falls at 0. Events are kept in the order of the file and are not
      // sorted by time here.
      ev.time = Number(e, "time", 0.0f, eat);
      ev.name = Text(e, "name", eat, true);
      clip.events.push_back(std::move(ev));
    }
  }
  return clip;
}

json ParseText(std::string_view text, std::string_view source) {
  // The arguments after the text mean no callback, no exceptions and comments allowed. Bad text
  // therefore shows up as a discarded value, which has to be tested before anything else is asked
  // of it.
  json j = json::parse(text, nullptr, false, true);
  if (j.is_discarded()) Fail(std::string(source), "not valid JSON");
  if (!j.is_object()) Fail(std::string(source), "expected an object at the top");
  return j;
}

ClipList ReadClipFile(std::string_view text, std::string_view source) {
  const std::string src(source);
  const json j = ParseText(text, source);
  CheckKeys(j, {"clips"}, src);
  auto it = j.find("clips");
  if (it == j.end() || !it->is_array()) Fail(src, "'clips' must be an array of clips");
  ClipList out;
  for (std::size_t i = 0; i < it->size(); ++i) {
    auto clip = ReadClip((*it)[i], src, i, false, nullptr);
    // Names must be unique within a file. Clips are stored as shared const objects, so holders can
    // keep one without copying it, and nobody can change it for the others.
    for (const auto& c : out)
      if (c->name == clip.name) Fail(src, "two clips named '" + clip.name + "'");
    out.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
  }
  return out;
}

SkeletonData ReadSkeletonFile(std::string_view text, std::string_view source) {
  const std::string src(source);
  const json j = ParseText(text, source);
  CheckKeys(j, {"animations", "skins", "defaultSkin", "defaultMix"}, src);
  SkeletonData data;
  data.defaultMix = Number(j, "defaultMix", 0.0f, src);
  data.defaultSkin = Text(j, "defaultSkin", src, false);
  auto anims = j.find("animations");
  if (anims == j.end() || !anims->is_array()) Fail(src, "'animations' must be an array");
  for (std::size_t i = 0; i < anims->size(); ++i) {
    // A negative value stands for no mix of its own, so only clips that state one get an entry. A
    // written 0 is kept as an entry and is not the same as leaving it out.
    float mix = -1.0f;
    auto clip = ReadClip((*anims)[i], src, i, true, &mix);
    // Checked before the clip is added, otherwise it would find itself.
    if (data.FindAnimation(clip.name)) Fail(src, "two animations named '" + clip.name + "'");
    if (mix >= 0.0f) data.mixes.emplace_back(clip.name, mix);
    data.animations.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
  }
  // Skins may be missing altogether, unlike 'animations', which must be there even if it is an
  // empty array.
  if (auto skins = j.find("skins"); skins != j.end()) {
    if (!skins->is_array()) Fail(src, "'skins' must be an array");
    for (std::size_t i = 0; i < skins->size(); ++i) {
      const json& s = (*skins)[i];
      const std::string at = src + ": skin " + std::to_string(i);
      if (!s.is_object()) Fail(at, std::string("expected an object, not ") + KindOf(s));
      CheckKeys(s, {"name", "slots"}, at);
      Skin skin;
      skin.name = Text(s, "name", at, true);
      const std::string where = src + ": skin '" + skin.name + "'";
      if (data.FindSkin(skin.name)) Fail(src, "two skins named '" + skin.name + "'");
      if (auto slots = s.find("slots"); slots != s.end()) {
        if (!slots->is_object()) Fail(where, "'slots' must be an object of slot names");
        // The JSON library's default object keeps its keys sorted, so attachments come in order of
        // slot name, not in the order written in the file.
        for (const auto& [slot, value] : slots->items()) {
          const std::string sat = where + ": slot '" + slot + "'";
          if (!value.is_object()) Fail(sat, std::string("expected an object, not ") + KindOf(value));
          CheckKeys(value, {"sprite", "color"}, sat);
          SkinAttachment a;
          a.slot = slot;
          a.sprite = Text(value, "sprite", sat, false);
          const std::string color = Text(value, "color", sat, false);
          if (!color.empty()) {
            // An absent colour leaves the attachment's colour at its default. One that is written
            // but cannot be read fails the file, so a typing mistake does not pass as no colour.
            a.color = ParseHexColor(color);
            if (!a.color) Fail(sat, "bad colour '" + color + "' (expected \"#RRGGBB\" or \"#RRGGBBAA\")");
          }
          skin.attachments.push_back(std::move(a));
        }
      }
      data.skins.push_back(std::move(skin));
    }
  }
  // Has to wait until all skins are read, since the name may refer to any of them.
  if (!data.defaultSkin.empty() && !data.FindSkin(data.defaultSkin))
    Fail(src, "'defaultSkin' names no skin: '" + data.defaultSkin + "'");
  return data;
}

}  // namespace

Result<ClipList> ParseClipFile(std::string_view text, std::string_view source) {
  return Catching(source, [&] { return ReadClipFile(text, source); });
}

Result<SkeletonData> ParseSkeletonFile(std::string_view text, std::string_view source) {
  return Catching(source, [&] { return ReadSkeletonFile(text, source); });
}

Result<AnimationCurve> ReadAnimationCurve(const json& j) {
  // There is no file here, so the source and the place are empty. ReadKeys leaves out the ": " in
  // that case, and a place reads simply "key 2".
  return Catching("", [&] { return ReadCurveJson(j, TangentMode::Smooth, ""); });
}

Result<AnimationCurve> ParseAnimationCurve(std::string_view text, std::string_view source) {
  return Catching(source, [&] {
    // Parsed here and not through ParseText, which insists on an object at the top, while a curve
    // may also be a bare array.
    json j = json::parse(text, nullptr, false, true);
    if (j.is_discarded()) Fail(std::string(source), "not valid JSON");
    return ReadCurveJson(j, TangentMode::Smooth, std::string(source));
  });
}

// ---- AnimationLibrary ----

AnimationLibrary::AnimationLibrary(std::string folder) : folder_(std::move(folder)) {}

// The error carries the full path as its source and leaves the field empty, as no place inside the
// file is involved.
Result<std::string> AnimationLibrary::Read(std::string_view name) const {
  const std::string path = folder_ + "/" + std::string(name) + ".json";
  auto text = Files::ReadText(path);
  if (!text) return LoadError{path, {}, "animation file '" + std::string(name) + "' not found"};
  return std::move(*text);
}

// Tries the cheapest source first: this library's map, then the process-wide cache by file, then
// the same cache by file and text, and last a parse. Once a name is in the map the file is not
// looked at again, so this library keeps answering with the same list. Failures are not stored, so
// a later call tries again.
Result<std::shared_ptr<const ClipList>> AnimationLibrary::Clips(std::string_view name) {
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  const std::string file = folder_ + "/" + key + ".json";
  auto& parsedFiles = ParsedFiles<ClipList>::Process();
  if (auto unchanged = parsedFiles.FindUnchanged(file)) {
    clips_.emplace(key, unchanged);
    return unchanged;
  }
  auto text = Read(name);
  if (!text) return std::move(text.Error());
  if (auto known = parsedFiles.Find(file, *text)) {
    clips_.emplace(key, known);
    return known;
  }
  auto parsed = ParseClipFile(*text, file);
  if (!parsed) return std::move(parsed.Error());
  auto list = std::make_shared<const ClipList>(std::move(*parsed));
  clips_.emplace(key, list);
  // The text is moved away, so this comes last, after the parse that reads it. The cache and the
  // map share one list.
  parsedFiles.Keep(file, std::move(*text), list);
  return list;
}

// Follows the same steps as Clips but with its own map and its own cache type, so a clip file and
// a skeleton file never answer for each other, even under one name.
Result<std::shared_ptr<const SkeletonData>> AnimationLibrary::Skeleton(std::string_view name) {
  const std::string key(name);
  if (auto it = skeletons_.find(key); it != skeletons_.end()) return it->second;
  const std::string file = folder_ + "/" + key + ".json";
  auto& parsedFiles = ParsedFiles<SkeletonData>::Process();
  if (auto unchanged = parsedFiles.FindUnchanged(file)) {
    skeletons_.emplace(key, unchanged);
    return unchanged;
  }
  auto text = Read(name);
  if (!text) return std::move(text.Error());
  if (auto known = parsedFiles.Find(file, *text)) {
    skeletons_.emplace(key, known);
    return known;
  }
  auto parsed = ParseSkeletonFile(*text, file);
  if (!parsed) return std::move(parsed.Error());
  auto data = std::make_shared<const SkeletonData>(std::move(*parsed));
  skeletons_.emplace(key, data);
  // Reached only after a successful parse, so text that failed to parse is never kept.
  parsedFiles.Keep(file, std::move(*text), data);
  return data;
}

}  // namespace engine
