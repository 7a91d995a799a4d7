#pragma once
// A small dependency-injection container with scopes.
//
//   scope.Bind<HealthController>().As<IHealthController, IUpdatable>();
//   scope.Bind<Mediator>().AsSelf().NonLazy();
//   scope.Build();                         // creates the NonLazy bindings, in order
//   auto& health = scope.Resolve<IHealthController>();
//
// - A binding is one instance per scope (or Transient: one per request), created on
//   first use, bound under every interface it lists.
// - A binding's constructor arguments come from the constructor's own signature: the
//   greediest constructor whose parameters are all bindings is used, each parameter read
//   as IFoo& or const IFoo& (Resolve), IFoo* (Optional), Lazy<IFoo> (Lazy) or
//   std::vector<IFoo*> (All). With<...>() names them where a constructor cannot say it
//   (an Own<I> list, overloads), FromFactory() where construction needs more.
// - Dependencies are resolved from the scope that holds the binding, then its parents.
//   All<I> lists every binding of I in binding order, own scope first, then parents;
//   Own<I> only the own scope; Optional<I> gives nullptr when unbound; Lazy<I>
//   resolves on first use (breaks a construction cycle).
// - The scope owns what it created and, on Dispose, calls IDisposable::Dispose in
//   reverse order of creation, then destroys in the same order. Bound instances that
//   the scope does not own are neither disposed nor destroyed.
//
// Sections:
//   requests          what a constructor may ask for: lists, own lists, optionals, Lazy
//   holders           how a scope keeps its instances, bindings and contracts
//   binding, scope    the builder a Bind() returns and the scope's own interface
//   deduction         reading a constructor's parameters from its signature
//   member templates  Lazy, BindingBuilder and Scope bodies that must sit in the header

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace engine::di {

class Scope;

// ---- requests ----
// Markers only: a constructor parameter's type says which list or lookup it wants.

template <typename T>
struct All {};
template <typename T>
struct Own {};
template <typename T>
struct Optional {};

// A composition fault (no binding, two bindings for one, a cycle): found when a scope is
// built, it stops that build loudly; nothing in running logic catches it.
class ResolutionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string TypeName(const std::type_info& t);
// Demangled once per type: every bind and resolve names its type for the messages.
template <typename T>
const std::string& TypeName() {
  static const std::string name = TypeName(typeid(T));
  return name;
}

template <typename I>
class Lazy {
 public:
  Lazy() = default;
  explicit Lazy(Scope& scope) : scope_(&scope) {}
  I& Get() const;
  I* operator->() const { return &Get(); }
  I& operator*() const { return Get(); }

 private:
  Scope* scope_ = nullptr;
  mutable I* cached_ = nullptr;
};

// ---- holders ----
// Bookkeeping no caller sees; kept here because the member templates below reach it.

namespace detail {

// A small number for each type, given on the type's first use in the process: the scopes
// find a type's bindings by it in a table, where a lookup by std::type_index hashes and
// compares the type's mangled name every time.
std::uint32_t RegisterTypeId(const std::type_info& t);
template <typename T>
std::uint32_t TypeId() {
  static const std::uint32_t id = RegisterTypeId(typeid(T));
  return id;
}

struct Holder {
  virtual ~Holder() = default;
  void* ptr = nullptr;
  IDisposable* disposable = nullptr;
  // The binding's class, or for a decorator the interface it wraps: for the message of a
  // failing Dispose. The names are the types' own, which live for the process.
  const std::string* name = nullptr;
  bool decorator = false;
};

template <typename T>
struct OwnedHolder final : Holder {
  explicit OwnedHolder(std::unique_ptr<T> o) : object(std::move(o)) {
    ptr = object.get();
    if constexpr (std::is_base_of_v<IDisposable, T>) disposable = object.get();
  }
  std::unique_ptr<T> object;
};

// An instance made by the container itself lives in its holder: one allocation, not two.
template <typename T>
struct InlineHolder final : Holder {
  template <typename... Args>
  explicit InlineHolder(Args&&... args) : object(std::forward<Args>(args)...) {
    ptr = &object;
    if constexpr (std::is_base_of_v<IDisposable, T>) disposable = &object;
  }
  T object;
};

struct BorrowedHolder final : Holder {};

using Caster = void* (*)(void*);

struct Binding {
  const std::string* implName = nullptr;
  bool transient = false;
  bool nonLazy = false;
  bool creating = false;
  std::function<std::unique_ptr<Holder>(Scope&)> create;
  std::vector<std::function<void(void*)>> onCreated;
  Holder* single = nullptr;
};

struct Contract {
  Binding* binding;
  Caster cast;
};

// One contract of a scope: its bindings of one type are chained in binding order.
struct ContractNode {
  Contract contract;
  const std::type_info* type;
  std::int32_t next;
  // Bound under its own class, which the listing of contracts leaves out.
  bool own;
};

// What a scope holds of one type (indexed by TypeId): its chain of contracts and its
// decorator, if any.
struct TypeSlot {
  std::int32_t first = -1;
  std::int32_t last = -1;
  std::uint32_t count = 0;
  std::int32_t decorator = -1;
};

template <typename D>
struct Arg;

}  // namespace detail

// ---- binding, scope ----

// One binding of a scope as the composition lists it.
struct BindingInfo {
  std::string implementation;
  std::vector<std::string> contracts;
};

template <typename T>
class BindingBuilder {
 public:
  BindingBuilder(Scope& scope, detail::Binding& binding) : scope_(&scope), binding_(&binding) {}

  template <typename... Is>
  BindingBuilder& As();
  // Every binding is also bound under its own class; kept for readable bindings.
  BindingBuilder& AsSelf() { return *this; }
  // Constructor arguments, resolved from the binding's scope when the instance is made.
  template <typename... Deps>
  BindingBuilder& With();
  // A factory of the instance (for arguments that are not bindings, or a special make).
  BindingBuilder& FromFactory(std::function<std::unique_ptr<T>(Scope&)> factory);
  BindingBuilder& NonLazy() {
    binding_->nonLazy = true;
    return *this;
  }
  BindingBuilder& Transient() {
    binding_->transient = true;
    return *this;
  }
  BindingBuilder& OnInstantiated(std::function<void(T&)> hook) {
    binding_->onCreated.push_back([hook = std::move(hook)](void* p) { hook(*static_cast<T*>(p)); });
    return *this;
  }

 private:
  Scope* scope_;
  detail::Binding* binding_;
};

class Scope {
 public:
  explicit Scope(std::string name, Scope* parent = nullptr);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  const std::string& Name() const { return name_; }
  Scope* Parent() const { return parent_; }

  template <typename T>
  BindingBuilder<T> Bind();
  // An instance the scope does not own.
  template <typename T>
  BindingBuilder<T> BindInstance(T& instance);
  // An instance the scope owns from now on.
  template <typename T>
  BindingBuilder<T> BindInstance(std::unique_ptr<T> instance);
  // Everyone who resolves I from this scope (or a child finding it here) gets the
  // decorator, made once around the bound I.
  template <typename I>
  void Decorate(std::function<std::unique_ptr<I>(I& inner, Scope& scope)> factory);

  template <typename I>
  I& Resolve();
  template <typename I>
  I* TryResolve();
  template <typename I>
  std::vector<I*> ResolveAll();
  template <typename I>
  std::vector<I*> ResolveOwn();
  template <typename I>
  bool HasBinding(bool includeParents = true) const;

  // Creates the NonLazy bindings in binding order.
  void Build();
  // Disposes and destroys everything the scope made; removes all bindings.
  void Dispose();
  bool Disposed() const { return disposed_; }
  std::size_t InstanceCount() const { return instances_.size(); }
  // The scope's own bindings in binding order, then its decorators (by the interface
  // they wrap): what a reader needs to see a scope's composition without running it.
  std::vector<BindingInfo> Bindings() const;

 private:
  template <typename T>
  friend class BindingBuilder;
  template <typename I>
  friend class Lazy;

  // `implName` is kept by address: a TypeName<T>(), which lives for the process.
  detail::Binding& NewBinding(const std::string& implName);
  void AddContract(std::uint32_t id, const std::type_info& type, detail::Binding& b, detail::Caster cast, bool own);
  detail::TypeSlot& Slot(std::uint32_t id);
  void* Instantiate(detail::Binding& b);
  const detail::TypeSlot* FindOwn(std::uint32_t id) const {
    return id < slots_.size() && slots_[id].count > 0 ? &slots_[id] : nullptr;
  }
  void* ResolveRaw(std::uint32_t id, const std::string& typeName, bool required);
  void CollectAll(std::uint32_t id, bool includeParents, std::vector<void*>& out);

  struct Decorator {
    std::function<std::unique_ptr<detail::Holder>(void* inner, Scope&)> make;
    const std::type_info* type = nullptr;
    const std::string* typeName = nullptr;
    detail::Holder* instance = nullptr;
    bool creating = false;
  };
  void AddDecorator(std::uint32_t id, Decorator d);

  std::string name_;
  Scope* parent_;
  // Deques: a binding or a decorator stays where it is while others are added.
  std::deque<detail::Binding> bindings_;
  std::vector<detail::TypeSlot> slots_;                     // by TypeId
  std::vector<detail::ContractNode> contractNodes_;         // in binding order
  std::deque<Decorator> decorators_;                        // in the order their types were first decorated
  std::vector<std::unique_ptr<detail::Holder>> instances_;  // creation order
  bool disposed_ = false;
};

// ---- deduction ----
// Only constructors whose every parameter is a binding are tried, greediest first.

namespace detail {
template <typename I>
struct Arg {
  static I& Get(Scope& s) { return s.template Resolve<I>(); }
};
template <typename I>
struct Arg<All<I>> {
  static std::vector<I*> Get(Scope& s) { return s.template ResolveAll<I>(); }
};
template <typename I>
struct Arg<Own<I>> {
  static std::vector<I*> Get(Scope& s) { return s.template ResolveOwn<I>(); }
};
template <typename I>
struct Arg<Optional<I>> {
  static I* Get(Scope& s) { return s.template TryResolve<I>(); }
};
template <typename I>
struct Arg<Lazy<I>> {
  static Lazy<I> Get(Scope& s) { return Lazy<I>(s); }
};
}  // namespace detail

namespace detail {
template <typename T>
struct IsLazy : std::false_type {};
template <typename I>
struct IsLazy<Lazy<I>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// A class a constructor of T may be handed by reference or pointer: not T itself (its
// copy and move constructors inject nothing), not the scope, and not Lazy or a list,
// which have conversions of their own.
template <typename U, typename T>
concept Injectable =
    std::is_class_v<U> && !std::is_same_v<std::remove_cv_t<U>, T> && !std::is_same_v<std::remove_cv_t<U>, Scope> &&
    !IsLazy<std::remove_cv_t<U>>::value && !IsVector<std::remove_cv_t<U>>::value;
template <typename U, typename T>
concept Pointee = std::is_class_v<U> && !std::is_same_v<std::remove_cv_t<U>, T>;

// Stands for one constructor parameter of T and becomes what the parameter's type asks.
template <typename T>
class AutoArg {
 public:
  explicit AutoArg(Scope& s) : scope_(&s) {}
  template <Injectable<T> U>
  operator U&() const {
    return scope_->template Resolve<std::remove_cv_t<U>>();
  }
  // Declared only: beside the one above it makes a class taken by value (or by rvalue
  // reference) ambiguous, so such a constructor is not deduced, never fed a copy.
  template <Injectable<T> U>
  operator U() const;
  template <Pointee<T> U>
  operator U*() const {
    return scope_->template TryResolve<std::remove_cv_t<U>>();
  }
  template <typename U>
  operator Lazy<U>() const {
    return Lazy<U>(*scope_);
  }
  template <typename U>
  operator std::vector<U*>() const {
    return scope_->template ResolveAll<U>();
  }

 private:
  Scope* scope_;
};

inline constexpr std::size_t kMaxDeducedArity = 20;

template <std::size_t, typename A>
using Repeated = A;

template <typename T, std::size_t... Is>
constexpr bool ConstructibleFromArgs(std::index_sequence<Is...>) {
  return std::is_constructible_v<T, Repeated<Is, AutoArg<T>>...>;
}

// The parameter count of T's greediest constructor of bindings only; -1 when there is none.
// An aggregate is only default-made: compilers differ on building one from parentheses.
template <typename T, std::size_t N = kMaxDeducedArity>
constexpr int DeducedArity() {
  if constexpr (std::is_aggregate_v<T>) {
    return std::is_default_constructible_v<T> ? 0 : -1;
  } else if constexpr (ConstructibleFromArgs<T>(std::make_index_sequence<N>{})) {
    return static_cast<int>(N);
  } else if constexpr (N == 0) {
    return -1;
  } else {
    return DeducedArity<T, N - 1>();
  }
}

template <typename T, std::size_t... Is>
std::unique_ptr<Holder> MakeDeduced(Scope& s, std::index_sequence<Is...>) {
  return std::make_unique<InlineHolder<T>>(Repeated<Is, AutoArg<T>>(s)...);
}
}  // namespace detail

// ---- member templates ----

template <typename I>
I& Lazy<I>::Get() const {
  if (!cached_) {
    if (!scope_) throw ResolutionError("Lazy<" + TypeName<I>() + "> used without a scope");
    cached_ = &scope_->template Resolve<I>();
  }
  return *cached_;
}

template <typename T>
template <typename... Is>
BindingBuilder<T>& BindingBuilder<T>::As() {
  (
      [&] {
        static_assert(std::is_base_of_v<Is, T> || std::is_same_v<Is, T>, "a binding's contract must be a base of it");
        if constexpr (std::is_same_v<Is, T>) return;
        scope_->AddContract(
            detail::TypeId<Is>(), typeid(Is), *binding_,
            +[](void* p) -> void* { return static_cast<Is*>(static_cast<T*>(p)); }, false);
      }(),
      ...);
  return *this;
}

template <typename T>
template <typename... Deps>
BindingBuilder<T>& BindingBuilder<T>::With() {
  binding_->create = [](Scope& s) -> std::unique_ptr<detail::Holder> {
    return std::make_unique<detail::InlineHolder<T>>(detail::Arg<Deps>::Get(s)...);
  };
  return *this;
}

template <typename T>
BindingBuilder<T>& BindingBuilder<T>::FromFactory(std::function<std::unique_ptr<T>(Scope&)> factory) {
  binding_->create = [factory = std::move(factory)](Scope& s) -> std::unique_ptr<detail::Holder> {
    auto obj = factory(s);
    if (!obj) throw ResolutionError("factory of " + TypeName<T>() + " in scope '" + s.Name() + "' returned nothing");
    return std::make_unique<detail::OwnedHolder<T>>(std::move(obj));
  };
  return *this;
}

template <typename T>
BindingBuilder<T> Scope::Bind() {
  auto& b = NewBinding(TypeName<T>());
  AddContract(
      detail::TypeId<T>(), typeid(T), b, +[](void* p) -> void* { return p; }, true);
  constexpr int arity = detail::DeducedArity<T>();
  if constexpr (arity >= 0) {
    b.create = [](Scope& s) -> std::unique_ptr<detail::Holder> {
      return detail::MakeDeduced<T>(s, std::make_index_sequence<static_cast<std::size_t>(arity)>{});
    };
  } else {
    b.create = [](Scope& s) -> std::unique_ptr<detail::Holder> {
      throw ResolutionError("scope '" + s.Name() + "': " + TypeName<T>() +
                            " is bound without With<...>() or FromFactory() and no constructor of it takes only "
                            "bindings (IFoo&, const IFoo&, IFoo*, Lazy<IFoo>, std::vector<IFoo*>)");
    };
  }
  return BindingBuilder<T>(*this, b);
}

template <typename T>
BindingBuilder<T> Scope::BindInstance(T& instance) {
  auto& b = NewBinding(TypeName<T>());
  AddContract(
      detail::TypeId<T>(), typeid(T), b, +[](void* p) -> void* { return p; }, true);
  T* ptr = &instance;
  b.create = [ptr](Scope&) -> std::unique_ptr<detail::Holder> {
    auto h = std::make_unique<detail::BorrowedHolder>();
    h->ptr = ptr;
    return h;
  };
  return BindingBuilder<T>(*this, b);
}

template <typename T>
BindingBuilder<T> Scope::BindInstance(std::unique_ptr<T> instance) {
  auto& b = NewBinding(TypeName<T>());
  AddContract(
      detail::TypeId<T>(), typeid(T), b, +[](void* p) -> void* { return p; }, true);
  auto shared = std::make_shared<std::unique_ptr<T>>(std::move(instance));
  b.create = [shared](Scope&) -> std::unique_ptr<detail::Holder> {
    return std::make_unique<detail::OwnedHolder<T>>(std::move(*shared));
  };
  return BindingBuilder<T>(*this, b);
}

template <typename I>
void Scope::Decorate(std::function<std::unique_ptr<I>(I& inner, Scope& scope)> factory) {
  Decorator d;
  d.make = [factory = std::move(factory)](void* inner, Scope& s) -> std::unique_ptr<detail::Holder> {
    auto obj = factory(*static_cast<I*>(inner), s);
    return std::make_unique<detail::OwnedHolder<I>>(std::move(obj));
  };
  d.type = &typeid(I);
  d.typeName = &TypeName<I>();
  AddDecorator(detail::TypeId<I>(), std::move(d));
}

template <typename I>
I& Scope::Resolve() {
  return *static_cast<I*>(ResolveRaw(detail::TypeId<I>(), TypeName<I>(), true));
}

template <typename I>
I* Scope::TryResolve() {
  return static_cast<I*>(ResolveRaw(detail::TypeId<I>(), TypeName<I>(), false));
}

template <typename I>
std::vector<I*> Scope::ResolveAll() {
  std::vector<void*> raw;
  CollectAll(detail::TypeId<I>(), true, raw);
  std::vector<I*> out;
  out.reserve(raw.size());
  for (void* p : raw) out.push_back(static_cast<I*>(p));
  return out;
}

template <typename I>
std::vector<I*> Scope::ResolveOwn() {
  std::vector<void*> raw;
  CollectAll(detail::TypeId<I>(), false, raw);
  std::vector<I*> out;
  out.reserve(raw.size());
  for (void* p : raw) out.push_back(static_cast<I*>(p));
  return out;
}

template <typename I>
bool Scope::HasBinding(bool includeParents) const {
  for (const Scope* s = this; s; s = includeParents ? s->parent_ : nullptr)
    if (s->FindOwn(detail::TypeId<I>())) return true;
  return false;
}

}  // namespace engine::di
