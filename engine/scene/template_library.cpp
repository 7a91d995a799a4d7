#include "engine/scene/template_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/render_templates.h"

namespace engine {

using nlohmann::json;

namespace {

const json& J(const void* p) { return *static_cast<const json*>(p); }

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

const char* TypeName(const json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

}  // namespace

// ---- TemplateProperties ----

TemplateProperties::TemplateProperties(const void* json, std::string templateName, std::string element,
                                       std::string prefix, std::string suffix, const SortingLayerTable& layers)
    : json_(json),
      templateName_(std::move(templateName)),
      element_(std::move(element)),
      prefix_(std::move(prefix)),
      suffix_(std::move(suffix)),
      layers_(&layers) {}

const void* TemplateProperties::Find(std::string_view key) const {
  const json& j = J(json_);
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
  return &*it;
}

void TemplateProperties::Fail(std::string_view key, std::string_view problem) const {
  throw TemplateError(templateName_, element_,
                      prefix_ + ": property " + Quote(key) + ": " + std::string(problem) + suffix_);
}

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
  if (!IsString(key)) return GetInt(key, fallback);
  const std::string name = GetString(key);
  const auto layer = layers_->ByName(name);
  if (!layer) Fail(key, "unknown sorting layer '" + name + "' (" + layers_->NameList() + ")");
  return *layer;
}

std::vector<std::string> TemplateProperties::UnreadKeys() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : J(json_).items()) {
    if (key == "type" || key == "enabled" || IsComment(key)) continue;
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) out.push_back(key);
  }
  return out;
}

// ---- TemplateLibrary ----

namespace {
// Template files parsed by any library of the process, kept with the text they were parsed
// from: a process that builds game after game (seeded level runs, the editor's play) reads
// each file again but parses it once while its text is the same. The parsed trees are never
// written, so libraries share them.
class ParsedTemplateFiles {
 public:
  std::shared_ptr<const json> Find(const std::string& file, const std::string& text) {
    std::lock_guard lock(_mutex);
    const auto it = _files.find(file);
    return it != _files.end() && it->second.text == text ? it->second.parsed : nullptr;
  }
  void Keep(const std::string& file, std::string text, std::shared_ptr<const json> parsed) {
    std::lock_guard lock(_mutex);
    _files[file] = {std::move(text), std::move(parsed)};
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const json> parsed;
  };
  std::mutex _mutex;
  std::unordered_map<std::string, Entry> _files;
};

ParsedTemplateFiles& ParsedFiles() {
  // Never destroyed: a library may still load while statics are torn down at exit.
  static auto& files = *new ParsedTemplateFiles();
  return files;
}
}  // namespace

struct TemplateLibrary::Impl {
  struct Includer {
    std::string name;
    std::string element;
  };
  struct Ctx {
    std::string name;
    std::string file;
    std::vector<Includer> chain;  // outermost first
  };
  struct BuildState {
    GameObject* root = nullptr;
    bool rootActive = true;
  };

  std::string folder;
  std::unordered_map<std::string, ComponentFactory> factories;
  SortingLayerTable sortingLayers;
  std::unordered_map<std::string, std::shared_ptr<const json>> cache;
  std::set<std::string> warned;

  static std::string Normalise(std::string_view name) {
    std::string n(name);
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) n.resize(n.size() - 5);
    return n;
  }
  std::string FileOf(const std::string& name) const {
    return (std::filesystem::path(folder) / (name + ".json")).lexically_normal().string();
  }

  static std::string Prefix(const Ctx& ctx, const std::string& element) {
    std::string s = "template " + Quote(ctx.name) + " (" + ctx.file + ")";
    if (!element.empty()) s += " at " + Quote(element);
    return s;
  }
  static std::string Suffix(const Ctx& ctx) {
    std::string s;
    for (auto it = ctx.chain.rbegin(); it != ctx.chain.rend(); ++it)
      s += " [included from " + Quote(it->name) + " at " + Quote(it->element) + "]";
    return s;
  }
  [[noreturn]] static void Throw(const Ctx& ctx, const std::string& element, const std::string& problem) {
    throw TemplateError(ctx.name, element, Prefix(ctx, element) + ": " + problem + Suffix(ctx));
  }

  // Parsed once; a missing file is reported in the includer's words when there is one.
  std::shared_ptr<const json> Load(const Ctx& ctx, const Ctx* includer, const std::string& includerElement) {
    if (auto it = cache.find(ctx.name); it != cache.end()) return it->second;
    std::ifstream in(ctx.file, std::ios::binary);
    if (!in) {
      if (includer)
        Throw(*includer, includerElement,
              "child template " + Quote(ctx.name) + " does not exist (no file " + ctx.file + ")");
      Throw(ctx, "", "file not found");
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (auto parsed = ParsedFiles().Find(ctx.file, text)) {
      cache.emplace(ctx.name, parsed);
      return parsed;
    }
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      Throw(ctx, "", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) Throw(ctx, "", std::string("the root must be an object, got ") + TypeName(doc));
    auto parsed = std::make_shared<const json>(std::move(doc));
    cache.emplace(ctx.name, parsed);
    ParsedFiles().Keep(ctx.file, std::move(text), parsed);
    return parsed;
  }

  static Vec3 ReadVec3(const Ctx& ctx, const std::string& el, const json& v, const char* key, Vec3 base) {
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
  static void ApplyCommon(const Ctx& ctx, const std::string& el, const json& node, GameObject& obj, BuildState& st,
                          bool top) {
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

  void AddComponents(const Ctx& ctx, const std::string& el, const json& node, GameObject& obj) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) Throw(ctx, el, "'components' must be an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      std::string cel = el + "/components[" + std::to_string(i) + "]";
      if (!c.is_object()) Throw(ctx, cel, std::string("a component must be an object, got ") + TypeName(c));
      auto type = c.find("type");
      if (type == c.end() || !type->is_string()) Throw(ctx, cel, "a component needs a \"type\" string");
      const std::string typeName = type->get<std::string>();
      cel += " (" + typeName + ")";
      auto f = factories.find(typeName);
      if (f == factories.end()) Throw(ctx, cel, "unknown component type " + Quote(typeName));
      TemplateProperties props(&c, ctx.name, cel, Prefix(ctx, cel), Suffix(ctx), sortingLayers);
      Component* made = nullptr;
      try {
        made = &f->second(obj, props);
      } catch (const TemplateError&) {
        throw;
      } catch (const std::exception& e) {
        Throw(ctx, cel, std::string("the component could not be made: ") + e.what());
      }
      if (auto en = c.find("enabled"); en != c.end()) {
        if (!en->is_boolean()) Throw(ctx, cel, "'enabled' must be true or false");
        made->SetEnabled(en->get<bool>());
      }
      for (const auto& key : props.UnreadKeys()) {
        if (!warned.insert(ctx.name + "|" + cel + "|" + key).second) continue;
        Log::Warning(Prefix(ctx, cel) + ": unknown property " + Quote(key) + " ignored");
      }
    }
  }

  GameObject& Build(const json& node, const Ctx& ctx, const std::string& parentPath, const std::string& fallback,
                    Scene& scene, GameObject* parent, BuildState& st, bool top) {
    const std::string label = [&] {
      auto n = node.is_object() ? node.find("name") : node.end();
      const std::string own =
          (node.is_object() && n != node.end() && n->is_string()) ? n->get<std::string>() : fallback;
      return parentPath.empty() ? own : parentPath + "/" + own;
    }();
    if (!node.is_object()) Throw(ctx, label, std::string("an object must be a JSON object, got ") + TypeName(node));
    for (const auto& [key, value] : node.items()) {
      static const std::set<std::string, std::less<>> kKeys = {"name",  "active",     "position", "rotation",
                                                               "scale", "components", "children", "template"};
      if (!IsComment(key) && !kKeys.count(key)) Throw(ctx, label, "unknown key " + Quote(key));
    }

    GameObject* obj = nullptr;
    if (auto tpl = node.find("template"); tpl != node.end()) {
      if (!tpl->is_string()) Throw(ctx, label, "'template' must be a template name");
      Ctx nested{Normalise(tpl->get<std::string>()), "", ctx.chain};
      nested.file = FileOf(nested.name);
      nested.chain.push_back({ctx.name, label});
      bool loops = nested.name == ctx.name;
      for (const auto& inc : ctx.chain) loops = loops || inc.name == nested.name;
      if (loops) {
        std::string cycle;
        for (const auto& inc : nested.chain) cycle += inc.name + " -> ";
        Throw(ctx, label, "template " + Quote(nested.name) + " includes itself (" + cycle + nested.name + ")");
      }
      const auto doc = Load(nested, &ctx, label);
      obj = &Build(*doc, nested, "", "<root>", scene, parent, st, top);
    } else {
      obj = &scene.CreateObject("GameObject", parent);
      if (top) {
        st.root = obj;
        obj->SetActive(false);
      }
    }
    ApplyCommon(ctx, label, node, *obj, st, top);
    AddComponents(ctx, label, node, *obj);
    if (auto ch = node.find("children"); ch != node.end()) {
      if (!ch->is_array()) Throw(ctx, label, "'children' must be an array");
      for (std::size_t i = 0; i < ch->size(); ++i)
        Build((*ch)[i], ctx, label, "children[" + std::to_string(i) + "]", scene, obj, st, false);
    }
    return *obj;
  }
};

TemplateLibrary::TemplateLibrary(std::string folder) : folder_(std::move(folder)), impl_(std::make_unique<Impl>()) {
  impl_->folder = folder_;
  RegisterRenderComponents(*this);
}

TemplateLibrary::~TemplateLibrary() = default;
TemplateLibrary::TemplateLibrary(TemplateLibrary&&) noexcept = default;
TemplateLibrary& TemplateLibrary::operator=(TemplateLibrary&&) noexcept = default;

void TemplateLibrary::RegisterComponent(std::string type, ComponentFactory factory) {
  // Two features naming their components alike would silently swap one for the other.
  if (impl_->factories.count(type) != 0)
    Log::Warning("TemplateLibrary: the component type '" + type + "' is registered again; the last one wins");
  impl_->factories[std::move(type)] = std::move(factory);
}

void TemplateLibrary::SetSortingLayers(SortingLayerTable layers) { impl_->sortingLayers = std::move(layers); }

const SortingLayerTable& TemplateLibrary::SortingLayers() const { return impl_->sortingLayers; }

bool TemplateLibrary::HasComponentType(std::string_view type) const {
  return impl_->factories.count(std::string(type)) != 0;
}

void TemplateLibrary::Preload(std::string_view templateName) {
  Impl::Ctx ctx{Impl::Normalise(templateName), "", {}};
  ctx.file = impl_->FileOf(ctx.name);
  impl_->Load(ctx, nullptr, "");
}

GameObject& TemplateLibrary::Instantiate(std::string_view templateName, Scene& scene, GameObject* parent) {
  Impl::Ctx ctx{Impl::Normalise(templateName), "", {}};
  ctx.file = impl_->FileOf(ctx.name);
  const auto doc = impl_->Load(ctx, nullptr, "");
  Impl::BuildState st;
  // A build that fails part way leaves no half-made tree behind; its TemplateError goes on.
  struct DestroyUnlessBuilt {
    Impl::BuildState& st;
    bool built = false;
    ~DestroyUnlessBuilt() {
      if (!built && st.root) st.root->Destroy();
    }
  } guard{st};
  GameObject& root = impl_->Build(*doc, ctx, "", "<root>", scene, parent, st, true);
  root.SetActive(st.rootActive);
  guard.built = true;
  return root;
}

GameObject& BindChild(GameObject& root, std::string_view childName, std::string_view templateName) {
  GameObject* child = root.Find(childName);
  if (!child && childName.find('/') == std::string_view::npos) child = root.FindDeep(childName);
  if (!child)
    throw TemplateError(std::string(templateName), std::string(childName),
                        "template " + Quote(templateName) + ": missing child " + Quote(childName));
  return *child;
}

}  // namespace engine
