/*
 * These tests drive the dependency container through small interfaces and classes that record what
 * is done to them. A test binds types or factories in a Scope, optionally under a parent Scope,
 * then resolves them and checks identity, order or the error text. Named and Both write to one
 * shared log, which the fixture attaches before a test body and detaches after it. Parents are
 * declared before their children, so the children are destroyed first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"

namespace {
using engine::di::All;
using engine::di::Lazy;
using engine::di::Optional;
using engine::di::Own;
using engine::di::ResolutionError;
using engine::di::Scope;

// Named and Both write through this pointer without checking it, so they may only be made,
// disposed or, for Both, destroyed while the fixture has a log attached.
std::vector<std::string>* g_log = nullptr;

struct IA {
  virtual ~IA() = default;
  virtual std::string Name() const = 0;
};
struct IB {
  virtual ~IB() = default;
};

// With several bases, the IA and IB parts of one object lie at different addresses, so tests must
// cast back to Both before comparing. Dispose and the destructor log separately so their order can
// be seen.
struct Both : IA, IB, engine::IDisposable {
  std::string Name() const override { return "Both"; }
  void Dispose() override { g_log->push_back("dispose Both"); }
  ~Both() override { g_log->push_back("destroy Both"); }
};

// Creation and Dispose are logged but destruction is not, which the expected logs below rely on.
// The defaulted text parameter also serves the deduction test, where no string is bound.
struct Named : IA, engine::IDisposable {
  explicit Named(std::string n = "Named") : n_(std::move(n)) { g_log->push_back("make " + n_); }
  std::string Name() const override { return n_; }
  void Dispose() override { g_log->push_back("dispose " + n_); }
  std::string n_;
};

struct UsesAll {
  explicit UsesAll(std::vector<IA*> all) : all_(std::move(all)) {}
  std::vector<IA*> all_;
};

// Takes the same list type as UsesAll, so only the All or Own marker given to With decides whether
// parent scopes contribute.
struct UsesOwn {
  explicit UsesOwn(std::vector<IA*> own) : own_(std::move(own)) {}
  std::vector<IA*> own_;
};

// The dependency is a pointer because null is a valid outcome; a reference would make it required.
struct UsesOptional {
  explicit UsesOptional(IB* b) : b_(b) {}
  IB* b_;
};

struct CycleB;
// CycleA and CycleB each need a finished reference to the other, so neither can be made first.
struct CycleA {
  explicit CycleA(CycleB& b) : b_(&b) {}
  CycleB* b_;
};
struct CycleB {
  explicit CycleB(CycleA& a) : a_(&a) {}
  CycleA* a_;
};
struct LazyB;
// Only the handle is stored here. Calling Get() in this constructor would ask for LazyB while it
// is still waiting for its LazyA, bringing the cycle back.
struct LazyA {
  explicit LazyA(Lazy<LazyB> b) : b_(b) {}
  Lazy<LazyB> b_;
};
struct LazyB {
  explicit LazyB(LazyA& a) : a_(&a) {}
  LazyA* a_;
};

// Wraps another IA without owning it, so the inner object must outlive this one. The nested name
// shows how often and in what order wrapping took place.
struct Loud : IA {
  explicit Loud(IA& inner) : inner_(&inner) {}
  std::string Name() const override { return "Loud(" + inner_->Name() + ")"; }
  IA* inner_;
};

// Every kind of parameter the container reads from a constructor.
struct Deduced {
  Deduced(IA& a, const IB& b, IB* optionalB, Loud* unbound, Lazy<LazyB> lazy, std::vector<IA*> all,
          const std::vector<IB*>& allB)
      : a_(&a), b_(&b), optionalB_(optionalB), unbound_(unbound), lazy_(lazy), all_(std::move(all)), allB_(allB) {}
  IA* a_;
  const IB* b_;
  IB* optionalB_;
  // Nothing binds Loud in the tests that make this type, so a plain pointer parameter has to
  // accept null.
  Loud* unbound_;
  Lazy<LazyB> lazy_;
  std::vector<IA*> all_;
  // The list arrives by const reference but is copied, so this member doesn't depend on how long
  // the caller keeps its vector.
  std::vector<IB*> allB_;
};

// Copies are counted: the container must never take the copy constructor for one.
struct Copyable {
  // The default constructor is a competitor too: if it were chosen, a_ would stay null and the
  // test would fail.
  Copyable() = default;
  explicit Copyable(IA& a) : a_(&a) {}
  Copyable(const Copyable& other) : a_(other.a_) { ++copies; }
  IA* a_ = nullptr;
  // The counter is static and nothing here resets it, so a copy made in any test of the same
  // process would show in the check for zero.
  static inline int copies = 0;
};

// The greediest constructor wins; a value that is no binding is never asked for.
struct Greedy {
  // This shorter constructor leaves label_ empty, so the text "greedy" proves that the longer one
  // ran; b_ is null either way when IB is unbound.
  explicit Greedy(IA& a) : a_(&a) {}
  Greedy(IA& a, IB* b, std::string label = "greedy") : a_(&a), b_(b), label_(std::move(label)) {}
  IA* a_;
  IB* b_ = nullptr;
  std::string label_;
};

// The int has no default and is no binding, so this constructor can't be filled from a scope
// alone.
struct TakesAValue {
  TakesAValue(IA& a, int count) : a_(&a), count_(count) {}
  IA* a_;
  int count_;
};

// Scopes are locals of the test bodies and are gone before TearDown, so their disposal can still
// write to the log.
class DiContainer : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log_; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log_;
};

TEST_F(DiContainer, OneInstanceUnderAllItsInterfacesCreatedLazily) {
  Scope scope("project");
  scope.Bind<Both>().As<IA, IB>().AsSelf();
  // Binding only records a recipe; the count stays at zero through Build until the first Resolve.
  EXPECT_EQ(scope.InstanceCount(), 0u);
  scope.Build();
  EXPECT_EQ(scope.InstanceCount(), 0u) << "not NonLazy: made on first use";
  IA& a = scope.Resolve<IA>();
  IB& b = scope.Resolve<IB>();
  // The two references point at different base parts, so both are cast back to the whole object
  // before they are compared.
  EXPECT_EQ(dynamic_cast<Both*>(&a), dynamic_cast<Both*>(&b));
  EXPECT_EQ(&scope.Resolve<Both>(), dynamic_cast<Both*>(&a));
  EXPECT_EQ(scope.InstanceCount(), 1u);
}

TEST_F(DiContainer, NonLazyBindingsAreMadeAtBuildInBindingOrder) {
  Scope scope("project");
  scope.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("second"); });
  scope.Bind<Both>().As<IB>();
  // Only this binding is NonLazy. Making it asks for the list of IA, which creates the Named; Both
  // is bound as IB alone and stays out of that list, so the log holds a single entry.
  scope.Bind<UsesAll>().With<All<IA>>().NonLazy();
  scope.Build();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "make second");
}

TEST_F(DiContainer, ListsComeInBindingOrderOwnScopeFirstThenParents) {
  Scope project("project");
  project.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("p1"); });
  Scope scene("scene", &project);
  scene.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("s1"); });
  scene.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("s2"); });
  scene.Bind<UsesAll>().With<All<IA>>();
  scene.Bind<UsesOwn>().With<Own<IA>>();

  std::vector<std::string> all, own;
  for (IA* a : scene.Resolve<UsesAll>().all_) all.push_back(a->Name());
  for (IA* a : scene.Resolve<UsesOwn>().own_) own.push_back(a->Name());
  // The child's own bindings come first in the order they were bound, then the parent's, although
  // the parent's was bound earliest.
  EXPECT_EQ(all, (std::vector<std::string>{"s1", "s2", "p1"}));
  EXPECT_EQ(own, (std::vector<std::string>{"s1", "s2"}));
  // An empty list is a normal answer for an unbound type, where a single Resolve throws.
  EXPECT_TRUE(project.ResolveOwn<IB>().empty());
}

TEST_F(DiContainer, NearestBindingWinsAndParentsNeverSeeChildren) {
  Scope project("project");
  project.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("project"); });
  Scope scene("scene", &project);
  scene.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("scene"); });
  // A binding in the parent doesn't make the request ambiguous: the search ends at the nearest
  // scope that has one.
  EXPECT_EQ(scene.Resolve<IA>().Name(), "scene");
  EXPECT_EQ(project.Resolve<IA>().Name(), "project");
  // TryResolve answers an unbound type with null, so callers can test for it without catching an
  // error.
  EXPECT_EQ(project.TryResolve<IB>(), nullptr);
}

TEST_F(DiContainer, OptionalDependencyIsNullWhenUnbound) {
  Scope scope("s");
  scope.Bind<UsesOptional>().With<Optional<IB>>();
  EXPECT_EQ(scope.Resolve<UsesOptional>().b_, nullptr);
}

TEST_F(DiContainer, ErrorsNameTheScopeTheTypeAndTheChain) {
  Scope scope("level");
  // Binding a cycle is accepted; it is found only when one of the two is resolved.
  scope.Bind<CycleA>().With<CycleB>();
  scope.Bind<CycleB>().With<CycleA>();
  try {
    scope.Resolve<CycleA>();
    FAIL() << "cycle not reported";
  } catch (const ResolutionError& e) {
    const std::string m = e.what();
    // The message has to carry both type names, so whoever reads it can follow the chain from the
    // request to the point where it closes.
    EXPECT_NE(m.find("circular dependency"), std::string::npos) << m;
    EXPECT_NE(m.find("CycleA"), std::string::npos) << m;
    EXPECT_NE(m.find("CycleB"), std::string::npos) << m;
  }
  scope.Bind<UsesAll>().With<All<IA>>();
  Scope other("meta");
  // Loud is bound but the IA it needs is not, so the error arises one step down and must still
  // name Loud as the one asking.
  other.Bind<Loud>().With<IA>();
  try {
    other.Resolve<Loud>();
    FAIL() << "missing binding not reported";
  } catch (const ResolutionError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("'meta'"), std::string::npos) << m;
    EXPECT_NE(m.find("IA"), std::string::npos) << m;
    EXPECT_NE(m.find("Loud"), std::string::npos) << m;
  }
}

TEST_F(DiContainer, LazyBreaksAConstructionCycle) {
  Scope scope("s");
  scope.Bind<LazyA>().With<Lazy<LazyB>>();
  scope.Bind<LazyB>().With<LazyA>();
  LazyB& b = scope.Resolve<LazyB>();
  // Resolving LazyB makes LazyA with an unused handle first. Once LazyB is complete, Get() finds
  // that same instance instead of making another.
  EXPECT_EQ(&b.a_->b_.Get(), &b);
}

TEST_F(DiContainer, DisposeRunsInReverseCreationOrderThenDestroys) {
  {
    // The inner block ends the scope while the log is still there to be read.
    Scope scope("s");
    scope.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("first"); });
    scope.Bind<Both>().As<IB>();
    scope.Resolve<IA>();
    scope.Resolve<IB>();
    // Drops the "make first" entry, leaving only what the scope's end writes.
    log_.clear();
  }
  // Everything is disposed before anything is destroyed, newest first, so a Dispose can still use
  // older objects. Named logs no destruction, hence three entries and not four.
  EXPECT_EQ(log_, (std::vector<std::string>{"dispose Both", "dispose first", "destroy Both"}));
}

TEST_F(DiContainer, BorrowedInstancesAreNeitherDisposedNorDestroyed) {
  // Declared outside the block so that it outlives the scope, which only holds a reference to it.
  Named outside("outside");
  {
    Scope scope("s");
    scope.BindInstance(outside).As<IA>();
    EXPECT_EQ(scope.Resolve<IA>().Name(), "outside");
    log_.clear();
  }
  // Named logs its Dispose, so an entry here would mean that the scope had treated the borrowed
  // object as its own.
  EXPECT_TRUE(log_.empty());
}

TEST_F(DiContainer, DecoratorWrapsWhatEveryoneResolves) {
  Scope scope("s");
  scope.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("store"); });
  scope.Decorate<IA>([](IA& inner, Scope&) { return std::make_unique<Loud>(inner); });
  Scope child("child", &scope);
  EXPECT_EQ(scope.Resolve<IA>().Name(), "Loud(store)");
  // The child gets the very same wrapper: decoration belongs to the scope of the binding and isn't
  // repeated for each scope that asks.
  EXPECT_EQ(&child.Resolve<IA>(), &scope.Resolve<IA>());
}

// A factory may bind more while a list of its type is being made: that list keeps the
// bindings it started with, the next one has them all, in binding order.
TEST_F(DiContainer, AFactoryThatBindsLeavesTheListBeingMadeAsItWas) {
  Scope scope("s");
  scope.Bind<Named>().As<IA>().FromFactory([](Scope& s) {
    // Adds a binding to the list that is being walked. The outer factory runs once, since its
    // product is kept, so "late" is bound only once.
    s.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("late"); });
    return std::make_unique<Named>("first");
  });
  scope.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("second"); });
  auto names = [](const std::vector<IA*>& list) {
    std::vector<std::string> out;
    for (IA* a : list) out.push_back(a->Name());
    return out;
  };
  EXPECT_EQ(names(scope.ResolveAll<IA>()), (std::vector<std::string>{"first", "second"}));
  // The second request reuses the first two instances and makes only "late", which comes last
  // because it was bound last.
  EXPECT_EQ(names(scope.ResolveAll<IA>()), (std::vector<std::string>{"first", "second", "late"}));
}

TEST_F(DiContainer, ADecoratorMayComeBeforeWhatItWraps) {
  Scope scope("s");
  scope.Decorate<IA>([](IA& inner, Scope&) { return std::make_unique<Loud>(inner); });
  // The decorator needs an inner IA to wrap, so until one is bound the type counts as unbound.
  EXPECT_EQ(scope.TryResolve<IA>(), nullptr) << "a decorator alone is no binding";
  EXPECT_FALSE(scope.HasBinding<IA>());
  scope.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("store"); });
  EXPECT_EQ(scope.Resolve<IA>().Name(), "Loud(store)");
}

TEST_F(DiContainer, TransientMakesOnePerRequestAndSingleRejectsAmbiguity) {
  Scope scope("s");
  // Without As, a binding answers to its own type.
  scope.Bind<Named>().Transient();
  EXPECT_NE(&scope.Resolve<Named>(), &scope.Resolve<Named>());
  scope.Bind<Both>().As<IA>();
  scope.Bind<Named>().As<IA>();
  // Two bindings of IA in the same scope leave no nearest one, so Resolve throws instead of
  // picking. ResolveAll has no such conflict and returns both; the transient binding isn't bound
  // as IA and adds nothing.
  EXPECT_THROW(scope.Resolve<IA>(), ResolutionError);
  EXPECT_EQ(scope.ResolveAll<IA>().size(), 2u);
}

TEST_F(DiContainer, InstantiatedHookRunsOnceForASingle) {
  Scope scope("s");
  int calls = 0;
  // The hook gets the finished object before Resolve returns it, so the new name is already
  // visible to the first caller; the second call returns the kept instance without running the
  // hook.
  scope.Bind<Named>().AsSelf().OnInstantiated([&](Named& n) {
    ++calls;
    n.n_ = "hooked";
  });
  EXPECT_EQ(scope.Resolve<Named>().Name(), "hooked");
  scope.Resolve<Named>();
  EXPECT_EQ(calls, 1);
}

TEST_F(DiContainer, ConstructorParametersAreReadFromTheSignature) {
  Scope project("project");
  project.Bind<Named>().As<IA>().FromFactory([](Scope&) { return std::make_unique<Named>("p"); });
  Scope scene("scene", &project);
  scene.Bind<Both>().As<IA, IB>();
  scene.Bind<LazyA>().AsSelf();
  scene.Bind<LazyB>().AsSelf();
  scene.Bind<Deduced>().AsSelf();
  auto& d = scene.Resolve<Deduced>();
  // The binding lists only IA and IB, yet asking for the implementation type gives the same
  // instance.
  auto& both = scene.Resolve<Both>();
  EXPECT_EQ(d.b_, static_cast<const IB*>(&both));
  EXPECT_EQ(d.optionalB_, static_cast<IB*>(&both));
  // An unbound pointer becomes null, whereas an unbound reference is an error.
  EXPECT_EQ(d.unbound_, nullptr);
  // The two are Deduced and Both. The Named belongs to the project scope and isn't counted here,
  // and neither LazyA nor LazyB has been made yet.
  EXPECT_EQ(scene.InstanceCount(), 2u) << "Lazy resolves on first use";
  EXPECT_EQ(&d.lazy_.Get(), &scene.Resolve<LazyB>());
  std::vector<std::string> all;
  for (IA* a : d.all_) all.push_back(a->Name());
  EXPECT_EQ(all, (std::vector<std::string>{"Both", "p"}));
  EXPECT_EQ(d.allB_, (std::vector<IB*>{&both}));
  EXPECT_EQ(d.a_, static_cast<IA*>(&both)) << "the nearest scope's binding";
}

TEST_F(DiContainer, DeductionSkipsCopyConstructorsAndValuesThatAreNoBindings) {
  Scope withA("withA");
  withA.Bind<Both>().As<IA>();
  withA.Bind<Copyable>().AsSelf();
  withA.Bind<Greedy>().AsSelf();
  withA.Bind<Named>().AsSelf();
  EXPECT_EQ(withA.Resolve<Copyable>().a_, &withA.Resolve<IA>());
  // If deduction took the copy constructor for one with a Copyable dependency, the type would need
  // itself to be made.
  EXPECT_EQ(Copyable::copies, 0);
  const auto& greedy = withA.Resolve<Greedy>();
  EXPECT_EQ(greedy.a_, &withA.Resolve<IA>());
  // Both is bound only as IA in this scope, so IB counts as unbound although the object implements
  // it.
  EXPECT_EQ(greedy.b_, nullptr);
  EXPECT_EQ(greedy.label_, "greedy");
  EXPECT_EQ(withA.Resolve<Named>().Name(), "Named") << "a text parameter keeps its default";
}

TEST_F(DiContainer, AConstructorThatCannotBeDeducedOrResolvedStopsTheBuild) {
  Scope scope("level");
  scope.Bind<Both>().As<IA>();
  // IA is bound, so the int is the only obstacle. NonLazy moves the failure from first use to
  // Build.
  scope.Bind<TakesAValue>().AsSelf().NonLazy();
  try {
    scope.Build();
    FAIL() << "a constructor taking a plain value was made";
  } catch (const ResolutionError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("'level'"), std::string::npos) << m;
    EXPECT_NE(m.find("TakesAValue"), std::string::npos) << m;
    // The text must name the two ways out: listing the parameters by hand or supplying a factory.
    EXPECT_NE(m.find("With<...>() or FromFactory()"), std::string::npos) << m;
  }
  Scope missing("meta");
  // Nothing is bound in this scope, so the reference parameters fail; the pointer and list
  // parameters alone would have been filled with null and empty lists.
  missing.Bind<Deduced>().AsSelf().NonLazy();
  try {
    missing.Build();
    FAIL() << "a missing reference was made";
  } catch (const ResolutionError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("no binding of"), std::string::npos) << m;
    EXPECT_NE(m.find("Deduced"), std::string::npos) << m;
  }
}

TEST_F(DiContainer, BindingsAreListedInOrderWithTheirContracts) {
  Scope scope("s");
  scope.Bind<Both>().As<IA, IB>().AsSelf();
  scope.Bind<Named>().AsSelf();
  scope.Decorate<IA>([](IA& inner, Scope&) { return std::make_unique<Loud>(inner); });
  const auto list = scope.Bindings();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_NE(list[0].implementation.find("Both"), std::string::npos);
  // AsSelf adds no contract entry: the first binding lists only its two interfaces and the second
  // lists none.
  ASSERT_EQ(list[0].contracts.size(), 2u);
  EXPECT_NE(list[0].contracts[0].find("IA"), std::string::npos);
  EXPECT_NE(list[0].contracts[1].find("IB"), std::string::npos);
  EXPECT_NE(list[1].implementation.find("Named"), std::string::npos);
  EXPECT_TRUE(list[1].contracts.empty());
  // Decorators take their place in the same list, in the order they were added.
  EXPECT_NE(list[2].implementation.find("decorator of"), std::string::npos);
}

}  // namespace
