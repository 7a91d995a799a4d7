// Scene and view templates: JSON files of objects and components, read once into plans
// and stamped into a scene as often as asked.
//
// Sections:
//   json helpers        small readers of a parsed template's values
//   TemplateProperties  a component's typed properties; keys never read are reported
//   TemplateLibrary     the Impl (plans, file cache, builds with includes), then its calls

#include "engine/scene/template_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/files/files.h"
#include "engine/render/render_templates.h"

namespace engine {

using nlohmann::json;

// ---- json helpers ----

namespace {

// Property values travel as untyped pointers. The cast holds because EntriesOf stores the address
// of a json value in each entry.
const json& J(const void* p) { return *static_cast<const json*>(p); }

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// The article is part of each text, so a message can append the result straight after "got ".
const char* TypeName(const json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// An underscore in front marks a note in the JSON, which the planner, Build's key check and the
// unread-key report all pass over. The empty key is tested first because front() needs at least
// one character; it counts as an ordinary key.
bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

}  // namespace

// ---- TemplateProperties ----

TemplateProperties::TemplateProperties(const Entry* entries, std::size_t count, const TemplateSite& site,
                                       const SortingLayerTable& layers)
    : entries_(entries), count_(count), site_(&site), layers_(&layers) {}

// Every lookup that finds its key also marks it as read, and UnreadKeys depends on that. Index 3
// sets bit 3 of read_, while index 70 has no bit and goes into readPast_, where the WasRead test
// keeps it from being added twice. Null means the key is absent; a key written as JSON null still
// returns a pointer, so the typed getters reject it instead of using their fallback.
const void* TemplateProperties::Find(std::string_view key) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].key != key) continue;
    if (i < 64)
      read_ |= std::uint64_t{1} << i;
    else if (!WasRead(i))
      readPast_.push_back(i);
    return entries_[i].value;
  }
  return nullptr;
}

// The split at 64 mirrors Find and also keeps the shift in range, since shifting a 64-bit value by
// 64 or more is undefined.
bool TemplateProperties::WasRead(std::size_t index) const {
  if (index < 64) return (read_ >> index) & 1u;
  return std::find(readPast_.begin(), readPast_.end(), index) != readPast_.end();
}

// The getters rely on this call not returning: they use the value straight after their check, and
// GetInt ends in it without a return statement.
void TemplateProperties::Fail(std::string_view key, std::string_view problem) const {
  throw TemplateError(site_->TemplateName(), site_->Element(),
                      site_->Prefix() + ": property " + Quote(key) + ": " + std::string(problem) + site_->Suffix());
}

// Asking counts as reading, so a factory that merely tests for a key also keeps it out of the
// unknown-property warnings.
bool TemplateProperties::Has(std::string_view key) const { return Find(key) != nullptr; }

bool TemplateProperties::IsString(std::string_view key) const {
  const void* v = Find(key);
  return v && J(v).is_string();
}

std::string TemplateProperties::GetString(std::string_view key, std::string_view fallback) const {
  const void* v = Find(key);
  if (!v) return std::string(fallback);
  if (!J(v).is_string()) Fail(key, std::string("expected a string, got ") + TypeName(J(v)));
  return J(v).get<std::string>();
}

float TemplateProperties::GetFloat(std::string_view key, float fallback) const {
  const void* v = Find(key);
  if (!v) return fallback;
  if (!J(v).is_number()) Fail(key, std::string("expected a number, got ") + TypeName(J(v)));
  return J(v).get<float>();
}

int TemplateProperties::GetInt(std::string_view key, int fallback) const {
  const void* v = Find(key);
  if (!v) return fallback;
  const json& j = J(v);
  if (j.is_number_integer()) return j.get<int>();
  // A float passes when casting it to int and back changes nothing: 3.0 becomes 3 and compares
  // equal, while 2.5 becomes 2 and is reported as a fraction.
  if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<int>(j.get<double>())))
    return static_cast<int>(j.get<double>());
  Fail(key, std::string("expected a whole number, got ") + (j.is_number() ? "a fraction" : TypeName(j)));
}

bool TemplateProperties::GetBool(std::string_view key, bool fallback) const {
  const void* v = Find(key);
  if (!v) return fallback;
  if (!J(v).is_boolean()) Fail(key, std::string("expected true or false, got ") + TypeName(J(v)));
  return J(v).get<bool>();
}

// An empty result means only that the key is absent. A value of the wrong type or a malformed
// colour throws, so GetColor's fallback cannot hide a typing mistake.
std::optional<Color> TemplateProperties::GetOptionalColor(std::string_view key) const {
  const void* v = Find(key);
  if (!v) return std::nullopt;
  if (!J(v).is_string())
    Fail(key, std::string("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got ") + TypeName(J(v)));
  const std::string text = J(v).get<std::string>();
  auto c = ParseHexColor(text);
  if (!c) Fail(key, "bad colour '" + text + "' (expected \"#RRGGBB\" or \"#RRGGBBAA\")");
  return c;
}

Color TemplateProperties::GetColor(std::string_view key, Color fallback) const {
  return GetOptionalColor(key).value_or(fallback);
}

Vec2 TemplateProperties::GetVec2(std::string_view key, Vec2 fallback) const {
  const void* v = Find(key);
  if (!v) return fallback;
  const json& j = J(v);
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    Fail(key, std::string("expected [x, y], got ") + (j.is_array() ? "another array" : TypeName(j)));
  return {j[0].get<float>(), j[1].get<float>()};
}

// A lone number is taken as a list of one. An absent key and an empty array both give an empty
// vector; a caller that must tell them apart has to ask Has as well.
std::vector<float> TemplateProperties::GetFloats(std::string_view key) const {
  std::vector<float> out;
  const void* v = Find(key);
  if (!v) return out;
  const json& j = J(v);
  if (j.is_number()) return {j.get<float>()};
  if (!j.is_array()) Fail(key, std::string("expected an array of numbers, got ") + TypeName(j));
  for (const auto& e : j) {
    if (!e.is_number()) Fail(key, std::string("expected an array of numbers, found ") + TypeName(e));
    out.push_back(e.get<float>());
  }
  return out;
}

int TemplateProperties::GetSortingLayer(std::string_view key, int fallback) const {
  // An absent key is not a string either, so it too goes to GetInt, which supplies the fallback. A
  // number is returned as written, without a look in the layer table; only names are checked
  // against it.
  if (!IsString(key)) return GetInt(key, fallback);
  const std::string name = GetString(key);
  const auto layer = layers_->ByName(name);
  if (!layer) Fail(key, "unknown sorting layer '" + name + "' (" + layers_->NameList() + ")");
  return *layer;
}

std::vector<std::string> TemplateProperties::UnreadKeys() const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count_; ++i) {
    const std::string_view key = entries_[i].key;
    // The builder takes these two from the JSON itself and not through Find, so they would
    // otherwise be reported for every component that has them. The result means something only
    // after the factory has done its reading.
    if (key == "type" || key == "enabled" || IsComment(key)) continue;
    if (!WasRead(i)) out.emplace_back(key);
  }
  return out;
}

// ---- TemplateLibrary ----

struct TemplateLibrary::Impl {
  // Where an element sits in its template: its own name (or its place among its
  // parent's children) under its parent's path, spelt out only for a message.
  struct Path {
    // Paths form a chain of stack values, one for each level of the running recursion, so a Path
    // must not outlive the call that made its parent.
    const Path* parent = nullptr;  // none at the template's root
    const json* node = nullptr;
    std::size_t index = 0;  // children[index]; unused at the root

    std::string Own() const {
      // The object test is needed because Build reports a node that is not an object through this
      // same path. An unnamed third child of a root named "Menu" reads "Menu/children[2]".
      if (node->is_object())
        if (auto n = node->find("name"); n != node->end() && n->is_string()) return n->get<std::string>();
      return parent ? "children[" + std::to_string(index) + "]" : "<root>";
    }
    std::string Text() const { return parent ? parent->Text() + "/" + Own() : Own(); }
  };
  // One template being built, and the one that included it.
  struct Ctx {
    // A view, either of the caller's argument or of the "template" string in the including
    // document. The build holds that document's plan by shared pointer while the context is in
    // use.
    std::string_view name;
    const Impl* library = nullptr;
    const Ctx* includer = nullptr;
    const Path* includedAt = nullptr;  // the including element, in the includer

    std::string File() const { return library->FileOf(name); }
  };
  // One of these serves a whole Instantiate call, through all nested templates. The plain object
  // at the bottom of a chain of root includes sets `root`; each including root may then overwrite
  // rootActive as the recursion unwinds, so the outermost "active" wins.
  struct BuildState {
    GameObject* root = nullptr;
    bool rootActive = true;
  };
  // A component element: its path and place in the element's list, with its type.
  struct ComponentSite final : TemplateSite {
    const Ctx* ctx;
    const Path* path;
    std::size_t index;
    // Left empty while the element's type has not been checked yet; Element then leaves out the
    // bracketed type.
    std::string_view type;

    ComponentSite(const Ctx& c, const Path& p, std::size_t i, std::string_view t)
        : ctx(&c), path(&p), index(i), type(t) {}
    std::string TemplateName() const override { return std::string(ctx->name); }
    std::string Element() const override {
      std::string el = path->Text() + "/components[" + std::to_string(index) + "]";
      if (!type.empty()) el += " (" + std::string(type) + ")";
      return el;
    }
    std::string Prefix() const override { return Impl::Prefix(*ctx, Element()); }
    std::string Suffix() const override { return Impl::Suffix(*ctx); }
  };

  // A template file read once per process into the steps of a build: the element keys
  // every build looks up, their checks and their number conversions are done once, and
  // an instance is stamped from the plan. A file with any problem a plan could find is
  // built from its parse as written, so its error comes at the same place and in the
  // same words.
  struct PlannedComponent {
    // These pointers, like the entries, lead into the plan's document and are valid only as long
    // as the plan holds it.
    const std::string* type = nullptr;
    const json* enabled = nullptr;  // a flag, when given
    std::vector<TemplateProperties::Entry> entries;
  };
  struct PlannedVec3 {
    bool given = false;
    bool uniform = false;  // a single number (scale only)
    bool hasZ = false;
    Vec3 value;
    // A missing z keeps the one already there, which matters when an include is repositioned: [4,
    // 5] over a base z of 2 gives (4, 5, 2). A uniform scale of 2 replaces all three parts with
    // (2, 2, 2).
    Vec3 Apply(Vec3 base) const {
      if (uniform) return value;
      return {value.x, value.y, hasZ ? value.z : base.z};
    }
  };
  struct PlannedNode {
    const json* node = nullptr;
    std::string_view nested;  // the included template, normalised; empty: a plain object
    // Kept apart from `nested` because "template": "" is still an include, though its name is
    // empty. Stamp decides by this flag.
    bool includes = false;
    const std::string* name = nullptr;
    PlannedVec3 position;
    PlannedVec3 scale;
    bool hasRotation = false;
    float rotation = 0.0f;
    signed char active = -1;  // -1: not given
    std::vector<PlannedComponent> components;
    std::vector<PlannedNode> children;
  };
  struct Plan {
    // Owns the JSON that the nodes below point and view into, so nobody may keep a node without
    // also keeping its plan.
    std::shared_ptr<const json> doc;
    bool planned = false;  // false: built from `doc` step by step
    PlannedNode root;
  };

  // Accepts exactly what ReadVec3 accepts, and the two must change together; otherwise a file
  // would build differently depending on whether it could be planned. A single number is good for
  // a scale but refused for a position.
  static bool PlanVec3(const json& v, bool scale, PlannedVec3& out) {
    out.given = true;
    if (v.is_number() && scale) {
      const float s = v.get<float>();
      out.uniform = true;
      out.value = {s, s, s};
      return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
      return false;
    out.hasZ = v.size() == 3;
    out.value = {v[0].get<float>(), v[1].get<float>(), out.hasZ ? v[2].get<float>() : 0.0f};
    return true;
  }

  // False where a build would find a problem with the file itself.
  static bool PlanNode(const json& node, PlannedNode& out) {
    // One refusal anywhere below sends the whole file to Build, which finds the problem again and
    // words the error. Only the file's own shape is judged here: an unregistered component type or
    // an included template that cannot be loaded comes up when the plan is stamped.
    if (!node.is_object()) return false;
    out.node = &node;
    for (const auto& [key, value] : node.items()) {
      if (IsComment(key)) continue;
      if (key == "template") {
        if (!value.is_string()) return false;
        out.includes = true;
        out.nested = Normalise(value.get_ref<const std::string&>());
      } else if (key == "name") {
        if (!value.is_string()) return false;
        out.name = &value.get_ref<const std::string&>();
      } else if (key == "position") {
        if (!PlanVec3(value, false, out.position)) return false;
      } else if (key == "scale") {
        if (!PlanVec3(value, true, out.scale)) return false;
      } else if (key == "rotation") {
        if (!value.is_number()) return false;
        out.hasRotation = true;
        out.rotation = value.get<float>();
      } else if (key == "active") {
        if (!value.is_boolean()) return false;
        out.active = value.get<bool>() ? 1 : 0;
      } else if (key == "components") {
        if (!value.is_array()) return false;
        for (const json& c : value) {
          if (!c.is_object()) return false;
          PlannedComponent pc;
          const auto type = c.find("type");
          if (type == c.end() || !type->is_string()) return false;
          pc.type = &type->get_ref<const std::string&>();
          pc.enabled = EnabledOf(c);
          if (pc.enabled && !pc.enabled->is_boolean()) return false;
          pc.entries = EntriesOf(c);
          out.components.push_back(std::move(pc));
        }
      } else if (key == "children") {
        if (!value.is_array()) return false;
        // Sized up front so that children[i] in the plan matches children[i] in the file; Stamp
        // puts that index into the paths of its messages.
        out.children.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
          if (!PlanNode(value[i], out.children[i])) return false;
      } else {
        return false;
      }
    }
    return true;
  }

  // The document is put in its final place before planning, because the nodes record addresses
  // inside it.
  static std::shared_ptr<const Plan> MakePlan(std::shared_ptr<const json> doc) {
    auto plan = std::make_shared<Plan>();
    plan->doc = std::move(doc);
    plan->planned = PlanNode(*plan->doc, plan->root);
    // A refused plan may be half filled; clearing it leaves only the document, which is what
    // BuildTemplate then uses.
    if (!plan->planned) plan->root = {};
    return plan;
  }

  std::string folder;
  std::unordered_map<std::string, ComponentFactory> factories;
  SortingLayerTable sortingLayers;
  // Plans by normalised template name, for this library alone; ParsedFiles holds those shared by
  // the process. The transparent comparison lets Load look up a string_view without making a
  // string.
  std::map<std::string, std::shared_ptr<const Plan>, std::less<>> cache;
  std::set<std::string> warned;

  // "hud.json" and "hud" have to become the same name, or they would get separate cache entries
  // and an include cycle spelt both ways would take longer to be noticed. A name that is just
  // ".json" is left alone, as cutting it would leave nothing.
  static std::string_view Normalise(std::string_view name) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.remove_suffix(5);
    return name;
  }
  std::string FileOf(std::string_view name) const {
    // Every game of a process names the same few hundred files; normalising a path is
    // dearer than looking it up.
    static auto& mutex = *new std::mutex();
    // Neither this map nor its mutex is ever freed, so a call made while other statics are being
    // destroyed at exit still finds them. They are shared by all libraries, hence the folder in
    // the key; the newline keeps "a" with "bc" apart from "ab" with "c".
    static auto& files = *new std::unordered_map<std::string, std::string>();
    std::string key = folder;
    key += '\n';
    key += name;
    std::lock_guard lock(mutex);
    auto it = files.find(key);
    if (it == files.end())
      it = files
               .emplace(std::move(key),
                        (std::filesystem::path(folder) / (std::string(name) + ".json")).lexically_normal().string())
               .first;
    return it->second;
  }

  static std::string Prefix(const Ctx& ctx, const std::string& element) {
    std::string s = "template " + Quote(ctx.name) + " (" + ctx.File() + ")";
    if (!element.empty()) s += " at " + Quote(element);
    return s;
  }
  // Goes from the innermost template outwards. If A includes B and B includes C, an error in C
  // names B first and then A, each with the place of the include.
  static std::string Suffix(const Ctx& ctx) {
    std::string s;
    for (const Ctx* c = &ctx; c->includer != nullptr; c = c->includer)
      s += " [included from " + Quote(c->includer->name) + " at " + Quote(c->includedAt->Text()) + "]";
    return s;
  }
  [[noreturn]] static void Throw(const Ctx& ctx, const std::string& element, const std::string& problem) {
    throw TemplateError(std::string(ctx.name), element, Prefix(ctx, element) + ": " + problem + Suffix(ctx));
  }
  [[noreturn]] static void Throw(const Ctx& ctx, const Path& path, const std::string& problem) {
    Throw(ctx, path.Text(), problem);
  }

  // Parsed and planned once; a missing file is reported in the includer's words when
  // there is one.
  std::shared_ptr<const Plan> Load(const Ctx& ctx) {
    // Goes from cheap to dear: this library's cache, the process's plan for an unchanged file, the
    // process's plan for the same text, and only then a parse. Once a name is in the cache, this
    // library does not look at its file again. A failure stores nothing, so the next call tries
    // afresh.
    if (auto it = cache.find(ctx.name); it != cache.end()) return it->second;
    const std::string file = ctx.File();
    auto& planned = ParsedFiles<Plan>::Process();
    if (auto unchanged = planned.FindUnchanged(file)) {
      cache.emplace(ctx.name, unchanged);
      return unchanged;
    }
    // One read of the whole file, not a stream taken character by character.
    auto read = Files::ReadTextLimited(file, Files::kMaxTextFileBytes);
    if (!read) {
      // Tells a file that is there but could not be read from one that is missing; only the second
      // may be blamed on the including element.
      if (Files::Exists(file)) Throw(ctx, std::string(), read.Error().reason);
      if (ctx.includer)
        Throw(*ctx.includer, *ctx.includedAt,
              "child template " + Quote(ctx.name) + " does not exist (no file " + file + ")");
      Throw(ctx, std::string(), "file not found");
    }
    std::string text = std::move(*read);
    if (auto known = planned.Find(file, text)) {
      cache.emplace(ctx.name, known);
      return known;
    }
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      Throw(ctx, std::string(), std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) Throw(ctx, std::string(), std::string("the root must be an object, got ") + TypeName(doc));
    auto plan = MakePlan(std::make_shared<const json>(std::move(doc)));
    cache.emplace(ctx.name, plan);
    // Comes last because it gives the text away, and after the checks so that only a document that
    // parsed to an object is shared.
    planned.Keep(file, std::move(text), plan);
    return plan;
  }

  static Vec3 ReadVec3(const Ctx& ctx, const Path& el, const json& v, const char* key, Vec3 base) {
    if (v.is_number() && std::string_view(key) == "scale") {
      const float s = v.get<float>();
      return {s, s, s};
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
      Throw(ctx, el, std::string("'") + key + "' must be [x, y] or [x, y, z] of numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : base.z};
  }

  // Name, active flag and transform of a plain object or of a template instance.
  static void ApplyCommon(const Ctx& ctx, const Path& el, const json& node, GameObject& obj, BuildState& st, bool top) {
    // On an include the object already carries what the nested template gave it, so only the keys
    // present here override it, and an absent key leaves the nested value standing.
    if (auto it = node.find("name"); it != node.end()) {
      if (!it->is_string()) Throw(ctx, el, "'name' must be a string");
      obj.SetName(it->get<std::string>());
    }
    Transform& t = obj.GetTransform();
    if (auto it = node.find("position"); it != node.end())
      t.localPosition = ReadVec3(ctx, el, *it, "position", t.localPosition);
    if (auto it = node.find("rotation"); it != node.end()) {
      if (!it->is_number()) Throw(ctx, el, "'rotation' must be a number of degrees");
      t.localEulerAngles.z = it->get<float>();
    }
    if (auto it = node.find("scale"); it != node.end()) t.localScale = ReadVec3(ctx, el, *it, "scale", t.localScale);
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean()) Throw(ctx, el, "'active' must be true or false");
      // The instantiated root stays inactive until the whole tree is built.
      if (top)
        st.rootActive = it->get<bool>();
      else
        obj.SetActive(it->get<bool>());
    }
  }

  // One component element whose type is a string; `enabled` is its "enabled" value, if any.
  void AddComponent(const Ctx& ctx, const Path& el, std::size_t i,
                    const std::vector<TemplateProperties::Entry>& entries, const std::string& typeName,
                    const json* enabled, GameObject& obj) {
    ComponentSite site(ctx, el, i, typeName);
    auto f = factories.find(typeName);
    if (f == factories.end()) Throw(ctx, site.Element(), "unknown component type " + Quote(typeName));
    TemplateProperties props(entries.data(), entries.size(), site, sortingLayers);
    Component* made = nullptr;
    try {
      // Caught ahead of the general case so that an error which already names its place is not
      // wrapped a second time.
      made = &f->second(obj, props);
    } catch (const TemplateError&) {
      throw;
    } catch (const std::exception& e) {
      Throw(ctx, site.Element(), std::string("the component could not be made: ") + e.what());
    }
    if (enabled) {
      if (!enabled->is_boolean()) Throw(ctx, site.Element(), "'enabled' must be true or false");
      // The factory has already made the component by now. Since the instantiated root is still
      // inactive, a component switched off here has not been active in between.
      made->SetEnabled(enabled->get<bool>());
    }
    for (const auto& key : props.UnreadKeys()) {
      // The set remembers template, element and key, so stamping the same template a hundred times
      // warns once per library. An unknown property never stops the build.
      if (!warned.insert(std::string(ctx.name) + "|" + site.Element() + "|" + key).second) continue;
      Log::Warning(site.Prefix() + ": unknown property " + Quote(key) + " ignored");
    }
  }

  // Keys and values are referred to in place, not copied, so `c` must outlive the entries. All
  // keys go in, including "type", "enabled" and notes; UnreadKeys filters those out.
  static std::vector<TemplateProperties::Entry> EntriesOf(const json& c) {
    std::vector<TemplateProperties::Entry> entries;
    entries.reserve(c.size());
    for (const auto& [key, value] : c.items()) entries.push_back({key, &value});
    return entries;
  }

  static const json* EnabledOf(const json& c) {
    const auto en = c.find("enabled");
    return en == c.end() ? nullptr : &*en;
  }

  // Each element is checked just before it is made, so when the third is bad the first two are
  // already attached. Instantiate's guard then removes the whole tree.
  void AddComponents(const Ctx& ctx, const Path& el, const json& node, GameObject& obj) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) Throw(ctx, el, "'components' must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      ComponentSite site(ctx, el, i, {});
      if (!c.is_object()) Throw(ctx, site.Element(), std::string("a component must be an object, got ") + TypeName(c));
      auto type = c.find("type");
      if (type == c.end() || !type->is_string()) Throw(ctx, site.Element(), "a component needs a \"type\" string");
      AddComponent(ctx, el, i, EntriesOf(c), type->get_ref<const std::string&>(), EnabledOf(c), obj);
    }
  }

  // Has to list the same keys that PlanNode handles. A key known only here would still build, but
  // each file using it would lose its plan; one known only to PlanNode would be refused whenever
  // its file is built by Build.
  static bool IsElementKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"name",  "active",     "position", "rotation",
                                                 "scale", "components", "children", "template"};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
  }

  // The included template's context, refused when it is already being built.
  static Ctx Nested(std::string_view name, const Impl* library, const Ctx& ctx, const Path& path) {
    // This has to run before the nested template is built: a plan holds only the name of what it
    // includes, so a cycle would otherwise recurse without end. Only the chain of includers
    // counts, so using one template twice side by side is fine. With A including B and B including
    // A, the names are gathered as B, A and printed reversed as "A -> B -> A".
    const Ctx nested{name, library, &ctx, &path};
    for (const Ctx* c = &ctx; c != nullptr; c = c->includer) {
      if (c->name != nested.name) continue;
      std::vector<std::string_view> names;
      for (const Ctx* d = &ctx; d != nullptr; d = d->includer) names.push_back(d->name);
      std::string cycle;
      for (auto n = names.rbegin(); n != names.rend(); ++n) cycle += std::string(*n) + " -> ";
      Throw(ctx, path,
            "template " + Quote(nested.name) + " includes itself (" + cycle + std::string(nested.name) + ")");
    }
    return nested;
  }

  GameObject& BuildTemplate(const Plan& plan, const Ctx& ctx, Scene& scene, GameObject* parent, BuildState& st,
                            bool top) {
    // Each template starts a fresh path, so element names in messages are relative to their own
    // file; Suffix adds where that file was included.
    const Path root{nullptr, plan.doc.get(), 0};
    if (plan.planned) return Stamp(plan.root, ctx, root, scene, parent, st, top);
    return Build(*plan.doc, ctx, root, scene, parent, st, top);
  }

  // Build's steps from a plan, in the same order.
  GameObject& Stamp(const PlannedNode& node, const Ctx& ctx, const Path& path, Scene& scene, GameObject* parent,
                    BuildState& st, bool top) {
    // Any change to the order of steps here must be made in Build, ApplyCommon and AddComponents
    // too, since a file may take either way.
    GameObject* obj = nullptr;
    if (node.includes) {
      const Ctx nested = Nested(node.nested, this, ctx, path);
      // This local shared pointer keeps the nested document alive while its nodes are stamped.
      const auto plan = Load(nested);
      // Passing `top` on makes the nested root the instance's root when the root itself is an
      // include. What this element adds comes afterwards, so its components and children follow
      // those of the nested template.
      obj = &BuildTemplate(*plan, nested, scene, parent, st, top);
      if (node.name) obj->SetName(*node.name);
    } else {
      obj = &scene.CreateObject(node.name ? *node.name : std::string("GameObject"), parent);
      if (top) {
        // Recorded at once so that a failure in any later step can still destroy the tree.
        // Switching the object off before anything is attached keeps every component below it
        // inactive until Instantiate turns the finished root on.
        st.root = obj;
        obj->SetActive(false);
      }
    }
    Transform& t = obj->GetTransform();
    if (node.position.given) t.localPosition = node.position.Apply(t.localPosition);
    if (node.hasRotation) t.localEulerAngles.z = node.rotation;
    if (node.scale.given) t.localScale = node.scale.Apply(t.localScale);
    if (node.active >= 0) {
      if (top)
        st.rootActive = node.active == 1;
      else
        obj->SetActive(node.active == 1);
    }
    for (std::size_t i = 0; i < node.components.size(); ++i) {
      const PlannedComponent& c = node.components[i];
      AddComponent(ctx, path, i, c.entries, *c.type, c.enabled, *obj);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i)
      Stamp(node.children[i], ctx, Path{&path, node.children[i].node, i}, scene, obj, st, false);
    return *obj;
  }

  GameObject& Build(const json& node, const Ctx& ctx, const Path& path, Scene& scene, GameObject* parent,
                    BuildState& st, bool top) {
    if (!node.is_object()) Throw(ctx, path, std::string("an object must be a JSON object, got ") + TypeName(node));
    // Unknown keys are refused before anything is created for this element, unlike unknown
    // component properties, which only cause a warning.
    for (const auto& [key, value] : node.items())
      if (!IsComment(key) && !IsElementKey(key)) Throw(ctx, path, "unknown key " + Quote(key));

    GameObject* obj = nullptr;
    if (auto tpl = node.find("template"); tpl != node.end()) {
      if (!tpl->is_string()) Throw(ctx, path, "'template' must be a template name");
      const Ctx nested = Nested(Normalise(tpl->get_ref<const std::string&>()), this, ctx, path);
      const auto plan = Load(nested);
      obj = &BuildTemplate(*plan, nested, scene, parent, st, top);
    } else {
      obj = &scene.CreateObject("GameObject", parent);
      if (top) {
        st.root = obj;
        obj->SetActive(false);
      }
    }
    ApplyCommon(ctx, path, node, *obj, st, top);
    AddComponents(ctx, path, node, *obj);
    if (auto ch = node.find("children"); ch != node.end()) {
      if (!ch->is_array()) Throw(ctx, path, "'children' must be an array");
      for (std::size_t i = 0; i < ch->size(); ++i)
        Build((*ch)[i], ctx, Path{&path, &(*ch)[i], i}, scene, obj, st, false);
    }
    return *obj;
  }
};

TemplateLibrary::TemplateLibrary(std::string folder) : folder_(std::move(folder)), impl_(std::make_unique<Impl>()) {
  // The folder and the Impl must be in place before the render components register, since
  // registering writes into impl_->factories.
  impl_->folder = folder_;
  RegisterRenderComponents(*this);
}

// The destructor and the moves are defined here, where Impl is a complete type, as a unique_ptr to
// it requires. A moved-from library has no Impl and may only be destroyed or assigned to.
TemplateLibrary::~TemplateLibrary() = default;
TemplateLibrary::TemplateLibrary(TemplateLibrary&&) noexcept = default;
TemplateLibrary& TemplateLibrary::operator=(TemplateLibrary&&) noexcept = default;

void TemplateLibrary::RegisterComponent(std::string type, ComponentFactory factory) {
  // Two features naming their components alike would silently swap one for the other.
  if (impl_->factories.count(type) != 0)
    Log::Warning("TemplateLibrary: the component type '" + type + "' is registered again; the last one wins");
  // Factories are looked up by type name at each build and are not stored in plans, so a
  // registration also takes effect for templates that are already cached.
  impl_->factories[std::move(type)] = std::move(factory);
}

// Layer names are resolved while a component is made, so a new table applies to later builds,
// cached plans included, and leaves existing objects as they are.
void TemplateLibrary::SetSortingLayers(SortingLayerTable layers) { impl_->sortingLayers = std::move(layers); }

const SortingLayerTable& TemplateLibrary::SortingLayers() const { return impl_->sortingLayers; }

bool TemplateLibrary::HasComponentType(std::string_view type) const {
  return impl_->factories.count(std::string(type)) != 0;
}

// Loads the named file only. Templates it includes are read at the first build, and a wrongly
// shaped element is also reported only then; a missing file or malformed JSON throws here.
void TemplateLibrary::Preload(std::string_view templateName) {
  impl_->Load(Impl::Ctx{Impl::Normalise(templateName), impl_.get()});
}

GameObject& TemplateLibrary::Instantiate(std::string_view templateName, Scene& scene, GameObject* parent) {
  const Impl::Ctx ctx{Impl::Normalise(templateName), impl_.get()};
  const auto plan = impl_->Load(ctx);
  Impl::BuildState st;
  // A build that fails part way leaves no half-made tree behind; its TemplateError goes on.
  struct DestroyUnlessBuilt {
    Impl::BuildState& st;
    bool built = false;
    ~DestroyUnlessBuilt() {
      // The root is null when the failure came before any object was made. Destroy only asks for
      // removal at the end of the frame, but until then the unfinished tree stays inactive.
      if (!built && st.root) st.root->Destroy();
    }
  } guard{st};
  GameObject& root = impl_->BuildTemplate(*plan, ctx, scene, parent, st, true);
  // Set after the whole tree is built, so callbacks that follow from activation see complete
  // siblings and children. The guard is released only afterwards, so an exception thrown by an
  // OnEnable also has the tree destroyed.
  root.SetActive(st.rootActive);
  guard.built = true;
  return root;
}

GameObject& BindChild(GameObject& root, std::string_view childName, std::string_view templateName) {
  // A direct child or exact path wins over a deeper object of the same name. The search through
  // the whole tree is left to plain names, as a path with a slash already says where to look. The
  // template name serves only the error message.
  GameObject* child = root.Find(childName);
  if (!child && childName.find('/') == std::string_view::npos) child = root.FindDeep(childName);
  if (!child)
    throw TemplateError(std::string(templateName), std::string(childName),
                        "template " + Quote(templateName) + ": missing child " + Quote(childName));
  return *child;
}

}  // namespace engine
