#include "engine/scene/template_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/parsed_files.h"
#include "engine/files/files.h"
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

TemplateProperties::TemplateProperties(const void* json, const TemplateSite& site, const SortingLayerTable& layers)
    : json_(json), site_(&site), layers_(&layers) {}

const void* TemplateProperties::Find(std::string_view key) const {
  const json& j = J(json_);
  auto it = j.find(key);
  if (it == j.end()) return nullptr;
  const void* value = &*it;
  if (std::find(read_.begin(), read_.end(), value) == read_.end()) read_.push_back(value);
  return value;
}

void TemplateProperties::Fail(std::string_view key, std::string_view problem) const {
  throw TemplateError(site_->TemplateName(), site_->Element(),
                      site_->Prefix() + ": property " + Quote(key) + ": " + std::string(problem) + site_->Suffix());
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
    if (std::find(read_.begin(), read_.end(), &value) == read_.end()) out.push_back(key);
  }
  return out;
}

// ---- TemplateLibrary ----

struct TemplateLibrary::Impl {
  // Where an element sits in its template: its own name (or its place among its
  // parent's children) under its parent's path, spelt out only for a message.
  struct Path {
    const Path* parent = nullptr;  // none at the template's root
    const json* node = nullptr;
    std::size_t index = 0;  // children[index]; unused at the root

    std::string Own() const {
      if (node->is_object())
        if (auto n = node->find("name"); n != node->end() && n->is_string()) return n->get<std::string>();
      return parent ? "children[" + std::to_string(index) + "]" : "<root>";
    }
    std::string Text() const { return parent ? parent->Text() + "/" + Own() : Own(); }
  };
  // One template being built, and the one that included it.
  struct Ctx {
    std::string_view name;
    const Impl* library = nullptr;
    const Ctx* includer = nullptr;
    const Path* includedAt = nullptr;  // the including element, in the includer

    std::string File() const { return library->FileOf(name); }
  };
  struct BuildState {
    GameObject* root = nullptr;
    bool rootActive = true;
  };
  // A component element: its path and place in the element's list, with its type.
  struct ComponentSite final : TemplateSite {
    const Ctx* ctx;
    const Path* path;
    std::size_t index;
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

  std::string folder;
  std::unordered_map<std::string, ComponentFactory> factories;
  SortingLayerTable sortingLayers;
  std::map<std::string, std::shared_ptr<const json>, std::less<>> cache;
  std::set<std::string> warned;

  static std::string_view Normalise(std::string_view name) {
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.remove_suffix(5);
    return name;
  }
  std::string FileOf(std::string_view name) const {
    return (std::filesystem::path(folder) / (std::string(name) + ".json")).lexically_normal().string();
  }

  static std::string Prefix(const Ctx& ctx, const std::string& element) {
    std::string s = "template " + Quote(ctx.name) + " (" + ctx.File() + ")";
    if (!element.empty()) s += " at " + Quote(element);
    return s;
  }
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

  // Parsed once; a missing file is reported in the includer's words when there is one.
  std::shared_ptr<const json> Load(const Ctx& ctx) {
    if (auto it = cache.find(ctx.name); it != cache.end()) return it->second;
    const std::string file = ctx.File();
    // Every game of a process reads its templates again: one read of the whole file, not a
    // stream taken character by character.
    auto read = Files::ReadTextLimited(file, Files::kMaxTextFileBytes);
    if (!read) {
      if (Files::Exists(file)) Throw(ctx, std::string(), read.Error().reason);
      if (ctx.includer)
        Throw(*ctx.includer, *ctx.includedAt,
              "child template " + Quote(ctx.name) + " does not exist (no file " + file + ")");
      Throw(ctx, std::string(), "file not found");
    }
    std::string text = std::move(*read);
    if (auto parsed = ParsedFiles<json>::Process().Find(file, text)) {
      cache.emplace(ctx.name, parsed);
      return parsed;
    }
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      Throw(ctx, std::string(), std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) Throw(ctx, std::string(), std::string("the root must be an object, got ") + TypeName(doc));
    auto parsed = std::make_shared<const json>(std::move(doc));
    cache.emplace(ctx.name, parsed);
    ParsedFiles<json>::Process().Keep(file, std::move(text), parsed);
    return parsed;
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
      const std::string& typeName = type->get_ref<const std::string&>();
      site.type = typeName;
      auto f = factories.find(typeName);
      if (f == factories.end()) Throw(ctx, site.Element(), "unknown component type " + Quote(typeName));
      TemplateProperties props(&c, site, sortingLayers);
      Component* made = nullptr;
      try {
        made = &f->second(obj, props);
      } catch (const TemplateError&) {
        throw;
      } catch (const std::exception& e) {
        Throw(ctx, site.Element(), std::string("the component could not be made: ") + e.what());
      }
      if (auto en = c.find("enabled"); en != c.end()) {
        if (!en->is_boolean()) Throw(ctx, site.Element(), "'enabled' must be true or false");
        made->SetEnabled(en->get<bool>());
      }
      for (const auto& key : props.UnreadKeys()) {
        if (!warned.insert(std::string(ctx.name) + "|" + site.Element() + "|" + key).second) continue;
        Log::Warning(site.Prefix() + ": unknown property " + Quote(key) + " ignored");
      }
    }
  }

  static bool IsElementKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"name",  "active",     "position", "rotation",
                                                 "scale", "components", "children", "template"};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
  }

  GameObject& Build(const json& node, const Ctx& ctx, const Path& path, Scene& scene, GameObject* parent,
                    BuildState& st, bool top) {
    if (!node.is_object()) Throw(ctx, path, std::string("an object must be a JSON object, got ") + TypeName(node));
    for (const auto& [key, value] : node.items())
      if (!IsComment(key) && !IsElementKey(key)) Throw(ctx, path, "unknown key " + Quote(key));

    GameObject* obj = nullptr;
    if (auto tpl = node.find("template"); tpl != node.end()) {
      if (!tpl->is_string()) Throw(ctx, path, "'template' must be a template name");
      const Ctx nested{Normalise(tpl->get_ref<const std::string&>()), this, &ctx, &path};
      for (const Ctx* c = &ctx; c != nullptr; c = c->includer) {
        if (c->name != nested.name) continue;
        std::vector<std::string_view> names;
        for (const Ctx* d = &ctx; d != nullptr; d = d->includer) names.push_back(d->name);
        std::string cycle;
        for (auto n = names.rbegin(); n != names.rend(); ++n) cycle += std::string(*n) + " -> ";
        Throw(ctx, path,
              "template " + Quote(nested.name) + " includes itself (" + cycle + std::string(nested.name) + ")");
      }
      const auto doc = Load(nested);
      obj = &Build(*doc, nested, Path{nullptr, doc.get(), 0}, scene, parent, st, top);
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
  impl_->Load(Impl::Ctx{Impl::Normalise(templateName), impl_.get()});
}

GameObject& TemplateLibrary::Instantiate(std::string_view templateName, Scene& scene, GameObject* parent) {
  const Impl::Ctx ctx{Impl::Normalise(templateName), impl_.get()};
  const auto doc = impl_->Load(ctx);
  Impl::BuildState st;
  // A build that fails part way leaves no half-made tree behind; its TemplateError goes on.
  struct DestroyUnlessBuilt {
    Impl::BuildState& st;
    bool built = false;
    ~DestroyUnlessBuilt() {
      if (!built && st.root) st.root->Destroy();
    }
  } guard{st};
  GameObject& root = impl_->Build(*doc, ctx, Impl::Path{nullptr, doc.get(), 0}, scene, parent, st, true);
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
