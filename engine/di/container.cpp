/*
 * Does the untemplated work of a scope: recording bindings, making instances and tearing them
 * down. Each type's slot heads a chain of contract nodes; resolving goes from slot to binding,
 * makes or reuses the instance, casts it to the requested type and passes it through the type's
 * decorator. Making an instance can re-enter the scope, because constructors and factories resolve
 * and may bind, so nodes are linked by index and bindings sit in a deque. The order of instances_
 * drives teardown, after which the scope accepts no new binding.
 */
#include "engine/di/container.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine::di {

namespace {
// The chain of bindings being made, for the message of a cycle or a missing binding.
// The names are the bindings' own, which outlive the making.
thread_local std::vector<const std::string*> t_chain;

// Outermost first: while A makes B and B makes C, this reads "A -> B -> C".
std::string ChainText() {
  std::string s;
  for (const std::string* n : t_chain) {
    if (!s.empty()) s += " -> ";
    s += *n;
  }
  return s;
}

// Pops on a throw as well, so a failed resolve leaves no stale names for the next message.
struct ChainGuard {
  explicit ChainGuard(const std::string& name) { t_chain.push_back(&name); }
  ~ChainGuard() { t_chain.pop_back(); }
};

std::string HolderName(const detail::Holder& h) {
  const std::string& name = h.name ? *h.name : std::string();
  return h.decorator ? "decorator of " + name : name;
}
}  // namespace

namespace detail {
std::uint32_t RegisterTypeId(const std::type_info& t) {
  // Keyed by std::type_index, so one type has one number wherever its type_info lives.
  static std::mutex mutex;
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  std::lock_guard<std::mutex> lock(mutex);
  // The size is taken before the insertion, so the first type gets 0 and the next 1; emplace
  // leaves a known type's number alone.
  return ids.emplace(t, static_cast<std::uint32_t>(ids.size())).first->second;
}
}  // namespace detail

std::string TypeName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  std::free(d);
  return out;
}

Scope::Scope(std::string name, Scope* parent) : name_(std::move(name)), parent_(parent) {}

Scope::~Scope() { Dispose(); }

detail::Binding& Scope::NewBinding(const std::string& implName) {
  if (disposed_) throw ResolutionError("scope '" + name_ + "' is disposed; cannot bind " + implName);
  auto& b = bindings_.emplace_back();
  b.implName = &implName;
  return b;
}

// Type numbers are shared by the whole process, so a scope's table can have gaps: binding only
// type 7 grows it to eight slots, seven of them empty. Growing may move the slots, so a reference
// from an earlier call must not be kept across this one.
detail::TypeSlot& Scope::Slot(std::uint32_t id) {
  if (id >= slots_.size()) slots_.resize(id + 1);
  return slots_[id];
}

// Appends to the tail of the type's chain, which keeps binding order. If a type's nodes are 0 and
// 3, its slot has first 0, last 3 and count 2, and node 0 has next 3.
void Scope::AddContract(std::uint32_t id, const std::type_info& type, detail::Binding& b, detail::Caster cast,
                        bool own) {
  const auto index = static_cast<std::int32_t>(contractNodes_.size());
  contractNodes_.push_back({{&b, cast}, &type, -1, own});
  auto& slot = Slot(id);
  if (slot.last >= 0)
    contractNodes_[slot.last].next = index;
  else
    slot.first = index;
  slot.last = index;
  ++slot.count;
}

// A type has one decorator per scope: a later one replaces the earlier instead of wrapping it. It
// does not count as a binding, so FindOwn still passes over a slot that has only a decorator.
void Scope::AddDecorator(std::uint32_t id, Decorator d) {
  auto& slot = Slot(id);
  if (slot.decorator >= 0) {
    decorators_[slot.decorator] = std::move(d);
    return;
  }
  slot.decorator = static_cast<std::int32_t>(decorators_.size());
  decorators_.push_back(std::move(d));
}

void* Scope::Instantiate(detail::Binding& b) {
  if (!b.transient && b.single) return b.single->ptr;
  // Still set when a constructor further up the chain has come back to this binding. If A needs B
  // and B needs A, the message ends in "A -> B -> A".
  if (b.creating) {
    throw ResolutionError("scope '" + name_ + "': circular dependency " + ChainText() + " -> " + *b.implName);
  }
  ChainGuard guard(*b.implName);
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
  // Stored only once made, so the dependencies created along the way stand earlier in the list and
  // outlive this instance in the reverse teardown.
  instances_.push_back(std::move(holder));
  if (!b.transient) b.single = raw;
  // Hooks run after `single` is set, so one that resolves a non-transient binding again gets this
  // instance, not a cycle error.
  for (auto& hook : b.onCreated) hook(raw->ptr);
  return raw->ptr;
}

// The nearest scope with a binding of the type answers, and parents are not asked after that. The
// instance is made in that scope, not in the one asked, so a parent's binding never picks up a
// child's dependencies.
void* Scope::ResolveRaw(std::uint32_t id, const std::string& typeName, bool required) {
  for (Scope* s = this; s; s = s->parent_) {
    const auto* slot = s->FindOwn(id);
    if (!slot) continue;
    if (slot->count > 1) {
      throw ResolutionError("scope '" + s->name_ + "': " + std::to_string(slot->count) + " bindings of " + typeName +
                            " where one was asked for" + (t_chain.empty() ? "" : " (by " + ChainText() + ")"));
    }
    const auto c = s->contractNodes_[slot->first].contract;
    void* inner = c.cast(s->Instantiate(*c.binding));
    // Making the instance may have bound more: the slot is looked up again.
    const std::int32_t decorator = s->slots_[id].decorator;
    if (decorator < 0) return inner;
    auto& d = s->decorators_[decorator];
    if (!d.instance) {
      if (d.creating) return inner;  // the decorator itself asks for what it wraps
      d.creating = true;
      auto h = d.make(inner, *s);
      d.creating = false;
      h->name = d.typeName;
      h->decorator = true;
      d.instance = h.get();
      // Added after the instance it wraps, so it is disposed and destroyed before it.
      s->instances_.push_back(std::move(h));
    }
    return d.instance->ptr;
  }
  if (!required) return nullptr;
  throw ResolutionError("scope '" + name_ + "': no binding of " + typeName +
                        (t_chain.empty() ? "" : " (needed by " + ChainText() + ")"));
}

// Lists hold the bound instances themselves; decorators are not applied here.
void Scope::CollectAll(std::uint32_t id, bool includeParents, std::vector<void*>& out) {
  if (const auto* slot = FindOwn(id)) {
    // The contracts there now: making an instance may add more (a factory that binds),
    // which this list does not take in.
    std::int32_t node = slot->first;
    for (std::uint32_t left = slot->count; left > 0; --left) {
      const auto c = contractNodes_[node].contract;
      out.push_back(c.cast(Instantiate(*c.binding)));
      // Read by index after the call, because a binding added meanwhile may have moved the nodes.
      node = contractNodes_[node].next;
    }
  }
  if (includeParents && parent_) parent_->CollectAll(id, true, out);
}

// Creates nothing. The index maps each binding's address to its row, so contracts land on the
// right one; a binding known only by its own class shows an empty list.
std::vector<BindingInfo> Scope::Bindings() const {
  std::vector<BindingInfo> out;
  out.reserve(bindings_.size() + decorators_.size());
  std::unordered_map<const detail::Binding*, std::size_t> index;
  for (const auto& b : bindings_) {
    index.emplace(&b, out.size());
    out.push_back({*b.implName, {}});
  }
  for (const auto& node : contractNodes_)
    if (!node.own) out[index.at(node.contract.binding)].contracts.push_back(TypeName(*node.type));
  for (const auto& d : decorators_) out.push_back({"decorator of " + *d.typeName, {*d.typeName}});
  return out;
}

void Scope::Build() {
  // The size is read again on each turn, so bindings added by a factory during the build are
  // visited too.
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    auto& b = bindings_[i];
    if (b.nonLazy && !b.single) Instantiate(b);
  }
}

void Scope::Dispose() {
  if (disposed_) return;
  // Set before anything is disposed, so a Dispose that calls back in returns at once and new
  // bindings are refused.
  disposed_ = true;
  // Every Dispose call comes before the first destruction, so an instance can still reach the
  // others while it disposes.
  for (auto it = instances_.rbegin(); it != instances_.rend(); ++it) {
    if (!(*it)->disposable) continue;
    // One failing Dispose must not leave the rest of the scope alive.
    try {
      (*it)->disposable->Dispose();
    } catch (const std::exception& e) {
      Log::Exception("Scope '" + name_ + "': Dispose of " + HolderName(**it) + " threw: " + e.what());
    } catch (...) {
      Log::Exception("Scope '" + name_ + "': Dispose of " + HolderName(**it) + " threw an unknown exception");
    }
  }
  while (!instances_.empty()) instances_.pop_back();
  decorators_.clear();
  slots_.clear();
  contractNodes_.clear();
  bindings_.clear();
}

}  // namespace engine::di
