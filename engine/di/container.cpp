#include "engine/di/container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "engine/core/log.h"

namespace engine::di {

namespace {
// The chain of bindings being made, for the message of a cycle or a missing binding.
// The names are the bindings' own, which outlive the making.
thread_local std::vector<const std::string*> t_chain;

std::string ChainText() {
  std::string s;
  for (const std::string* n : t_chain) {
    if (!s.empty()) s += " -> ";
    s += *n;
  }
  return s;
}

struct ChainGuard {
  explicit ChainGuard(const std::string& name) { t_chain.push_back(&name); }
  ~ChainGuard() { t_chain.pop_back(); }
};
}  // namespace

std::string TypeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  std::free(d);
  return out;
}

Scope::Scope(std::string name, Scope* parent) : name_(std::move(name)), parent_(parent) {}

Scope::~Scope() { Dispose(); }

detail::Binding& Scope::NewBinding(std::string implName) {
  if (disposed_) throw ResolutionError("scope '" + name_ + "' is disposed; cannot bind " + implName);
  bindings_.push_back(std::make_unique<detail::Binding>());
  bindings_.back()->implName = std::move(implName);
  return *bindings_.back();
}

void Scope::AddContract(std::type_index type, detail::Binding& b, detail::Caster cast) {
  contracts_[type].push_back({&b, cast});
}

const std::vector<detail::Contract>* Scope::FindOwn(std::type_index type) const {
  auto it = contracts_.find(type);
  if (it == contracts_.end() || it->second.empty()) return nullptr;
  return &it->second;
}

void* Scope::Instantiate(detail::Binding& b) {
  if (!b.transient && b.single) return b.single->ptr;
  if (b.creating) {
    throw ResolutionError("scope '" + name_ + "': circular dependency " + ChainText() + " -> " + b.implName);
  }
  ChainGuard guard(b.implName);
  // A failing constructor leaves the binding ready for another try; its error goes on.
  struct Creating {
    detail::Binding& b;
    explicit Creating(detail::Binding& binding) : b(binding) { b.creating = true; }
    ~Creating() { b.creating = false; }
  };
  std::unique_ptr<detail::Holder> holder;
  {
    Creating creating(b);
    holder = b.create(*this);
  }
  holder->name = b.implName;
  detail::Holder* raw = holder.get();
  instances_.push_back(std::move(holder));
  if (!b.transient) b.single = raw;
  for (auto& hook : b.onCreated) hook(raw->ptr);
  return raw->ptr;
}

void* Scope::ResolveRaw(std::type_index type, const std::string& typeName, bool required) {
  for (Scope* s = this; s; s = s->parent_) {
    const auto* list = s->FindOwn(type);
    if (!list) continue;
    if (list->size() > 1) {
      throw ResolutionError("scope '" + s->name_ + "': " + std::to_string(list->size()) + " bindings of " + typeName +
                            " where one was asked for" + (t_chain.empty() ? "" : " (by " + ChainText() + ")"));
    }
    const auto& c = list->front();
    void* inner = c.cast(s->Instantiate(*c.binding));
    auto dit = s->decorators_.find(type);
    if (dit == s->decorators_.end()) return inner;
    auto& d = dit->second;
    if (!d.instance) {
      if (d.creating) return inner;  // the decorator itself asks for what it wraps
      d.creating = true;
      auto h = d.make(inner, *s);
      d.creating = false;
      h->name = "decorator of " + typeName;
      d.instance = h.get();
      s->instances_.push_back(std::move(h));
    }
    return d.instance->ptr;
  }
  if (!required) return nullptr;
  throw ResolutionError("scope '" + name_ + "': no binding of " + typeName +
                        (t_chain.empty() ? "" : " (needed by " + ChainText() + ")"));
}

void Scope::CollectAll(std::type_index type, bool includeParents, std::vector<void*>& out) {
  if (const auto* list = FindOwn(type)) {
    // Copy: making an instance may add bindings' contracts (a factory that binds).
    auto contracts = *list;
    for (const auto& c : contracts) out.push_back(c.cast(Instantiate(*c.binding)));
  }
  if (includeParents && parent_) parent_->CollectAll(type, true, out);
}

std::vector<BindingInfo> Scope::Bindings() const {
  std::vector<BindingInfo> out;
  out.reserve(bindings_.size() + decoratorOrder_.size());
  for (const auto& b : bindings_) {
    BindingInfo info{b->implName, {}};
    for (const auto* c : b->contracts) info.contracts.push_back(TypeName(*c));
    out.push_back(std::move(info));
  }
  for (const auto* d : decoratorOrder_) out.push_back({"decorator of " + TypeName(*d), {TypeName(*d)}});
  return out;
}

void Scope::Build() {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    auto& b = *bindings_[i];
    if (b.nonLazy && !b.single) Instantiate(b);
  }
}

void Scope::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  for (auto it = instances_.rbegin(); it != instances_.rend(); ++it) {
    if (!(*it)->disposable) continue;
    // One failing Dispose must not leave the rest of the scope alive.
    try {
      (*it)->disposable->Dispose();
    } catch (const std::exception& e) {
      Log::Exception("Scope '" + name_ + "': Dispose of " + (*it)->name + " threw: " + e.what());
    } catch (...) {
      Log::Exception("Scope '" + name_ + "': Dispose of " + (*it)->name + " threw an unknown exception");
    }
  }
  while (!instances_.empty()) instances_.pop_back();
  decorators_.clear();
  decoratorOrder_.clear();
  contracts_.clear();
  bindings_.clear();
}

}  // namespace engine::di
