// Which behaviours a frame dispatches, and in which order, when callbacks enable,
// disable, pool, destroy or add behaviours while the dispatch runs. Many game tests
// count frames, so the frame in which a behaviour first or last updates is pinned here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/frame_clock.h"
#include "engine/scene/scene.h"

namespace {

// Logs its name in Update (upper case) and LateUpdate (lower case); runs a one-shot
// action after logging its update.
struct DispatchRecorder : engine::Behaviour {
  char name = '?';
  std::string* log = nullptr;
  std::function<void()> action;
  void Update(float) override {
    *log += name;
    if (auto f = std::exchange(action, nullptr)) f();
  }
  void LateUpdate(float) override { *log += static_cast<char>(name - 'A' + 'a'); }
};

// Deactivates its own object from its first OnEnable, as a view that finds it is not
// wanted yet; components after it on the object are still enabled by that pass.
struct Deactivator : engine::Behaviour {
  bool armed = true;
  void OnEnable() override {
    if (std::exchange(armed, false)) Owner().SetActive(false);
  }
};

// Objects A..F, each with one recorder, created in that order under a shared root.
// E and F start disabled (a pooled view) so cases can bring them in.
struct World {
  engine::FrameClock clock;
  engine::Scene scene{clock};
  std::string log;
  std::map<char, DispatchRecorder*> rec;
  std::map<char, engine::GameObject*> obj;
  engine::GameObject* root = &scene.CreateObject("Root");

  World() {
    for (char c = 'A'; c <= 'F'; ++c) Add(c);
    obj['E']->SetActive(false);
    rec['F']->SetEnabled(false);
  }
  DispatchRecorder& Add(char c, bool withDeactivator = false) {
    auto& o = root->CreateChild(std::string(1, c));
    if (withDeactivator) {
      o.SetActive(false);
      o.AddComponent<Deactivator>();
    }
    auto& r = o.AddComponent<DispatchRecorder>();
    r.name = c;
    r.log = &log;
    obj[c] = &o;
    rec[c] = &r;
    return r;
  }
  // One frame as the application runs it: update, late update, then the deferred frees.
  std::string Frame() {
    log.clear();
    scene.Update(0.016f);
    scene.LateUpdate(0.016f);
    scene.FlushDestroyed();
    return log;
  }
};

struct DispatchCase {
  const char* what;
  std::function<void(World&)> arrange;  // sets actions before the first frame
  std::vector<std::string> frames;      // expected log of each frame
};

TEST(SceneDispatchOrder, ChangesDuringADispatchTakeEffectAtTheSamePointsAsEver) {
  const std::vector<DispatchCase> cases = {
      {"nothing changes", [](World&) {}, {"ABCDabcd", "ABCDabcd"}},
      {"an earlier behaviour activates a later pooled one: it updates in this frame at its place",
       [](World& w) { w.rec['B']->action = [&w] { w.obj['E']->SetActive(true); }; },
       {"ABCDEabcde", "ABCDEabcde"}},
      {"a later behaviour activates an earlier one: it misses this update, gets this late update",
       [](World& w) {
         w.rec['C']->SetEnabled(false);
         w.rec['D']->action = [&w] { w.rec['C']->SetEnabled(true); };
       },
       {"ABDabcd", "ABCDabcd"}},
      {"an earlier behaviour enables a later disabled one",
       [](World& w) { w.rec['A']->action = [&w] { w.rec['F']->SetEnabled(true); }; },
       {"ABCDFabcdf", "ABCDFabcdf"}},
      {"an earlier behaviour disables a later one: it is skipped from then on",
       [](World& w) { w.rec['A']->action = [&w] { w.rec['C']->SetEnabled(false); }; },
       {"ABDabd", "ABDabd"}},
      {"a later behaviour deactivates an earlier one: it already updated, misses the late update",
       [](World& w) { w.rec['D']->action = [&w] { w.obj['A']->SetActive(false); }; },
       {"ABCDbcd", "BCDbcd"}},
      {"deactivating the parent skips every later child",
       [](World& w) { w.rec['B']->action = [&w] { w.root->SetActive(false); }; },
       {"AB", ""}},
      {"a pooled object returned and taken again in one callback keeps its place, updated once",
       [](World& w) {
         w.rec['B']->action = [&w] {
           w.obj['C']->SetActive(false);
           w.obj['C']->SetActive(true);
           w.obj['A']->SetActive(false);
           w.obj['A']->SetActive(true);
         };
       },
       {"ABCDabcd", "ABCDabcd"}},
      {"returned in one frame, taken again in the next before its place",
       [](World& w) {
         w.rec['A']->action = [&w] {
           w.obj['C']->SetActive(false);
           w.rec['A']->action = [&w] { w.obj['C']->SetActive(true); };
         };
       },
       {"ABDabd", "ABCDabcd", "ABCDabcd"}},
      {"a destroyed object finishes this frame and is gone from the next",
       [](World& w) {
         w.rec['B']->action = [&w] {
           w.obj['A']->Destroy();
           w.obj['C']->Destroy();
         };
       },
       {"ABCDabcd", "BDbd"}},
      {"after objects are freed the order of the rest and of later activations holds",
       [](World& w) {
         w.rec['A']->action = [&w] {
           w.obj['B']->Destroy();
           w.rec['A']->action = [&w] {
             w.rec['F']->SetEnabled(true);
             w.obj['E']->SetActive(true);
           };
         };
       },
       {"ABCDabcd", "ACDEFacdef"}},
      {"a behaviour added during a dispatch joins from the next dispatch, after the others",
       [](World& w) { w.rec['A']->action = [&w] { w.Add('G'); }; },
       {"ABCDabcdg", "ABCDGabcdg"}},
      {"an added behaviour destroyed at once still gets the rest of that frame",
       [](World& w) {
         w.rec['A']->action = [&w] {
           w.Add('G');
           w.obj['G']->Destroy();
         };
       },
       {"ABCDabcdg", "ABCDabcd"}},
      {"an object that deactivates itself while being activated is not dispatched until active",
       [](World& w) {
         w.Add('H', true);
         w.rec['B']->action = [&w] {
           w.obj['H']->SetActive(true);
           w.rec['A']->action = [&w] { w.obj['H']->SetActive(true); };
         };
       },
       {"ABCDabcd", "ABCDHabcdh"}},
  };
  for (const auto& c : cases) {
    World w;
    c.arrange(w);
    for (std::size_t f = 0; f < c.frames.size(); ++f) EXPECT_EQ(w.Frame(), c.frames[f]) << c.what << ", frame " << f;
  }
}

// A pool keeps many inactive views; taking and returning them in varying order over
// many frames must always dispatch exactly the active ones in creation order.
TEST(SceneDispatchOrder, ChurningPoolAlwaysDispatchesTheActiveInCreationOrder) {
  engine::FrameClock clock;
  engine::Scene scene(clock);
  std::string log;
  std::vector<engine::GameObject*> pool;
  for (int i = 0; i < 26; ++i) {
    auto& o = scene.CreateObject(std::string(1, static_cast<char>('A' + i)));
    auto& r = o.AddComponent<DispatchRecorder>();
    r.name = static_cast<char>('A' + i);
    r.log = &log;
    o.SetActive(false);
    pool.push_back(&o);
  }
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int frame = 0; frame < 200; ++frame) {
    for (int k = 0; k < 5; ++k) {
      auto* o = pool[(next() >> 8) % pool.size()];
      o->SetActive(!o->ActiveSelf());
    }
    std::string want;
    for (auto* o : pool)
      if (o->ActiveSelf()) want += o->Name();
    log.clear();
    scene.Update(0.016f);
    ASSERT_EQ(log, want) << "frame " << frame;
  }
}

}  // namespace

namespace {

// Has only one of the two frame callbacks: the scene stops calling the other.
struct UpdateOnlyRecorder : engine::Behaviour {
  char name = '?';
  std::string* log = nullptr;
  void Update(float) override { *log += name; }
};
struct LateOnlyRecorder : engine::Behaviour {
  char name = '?';
  std::string* log = nullptr;
  void LateUpdate(float) override { *log += name; }
};

template <typename T>
T& AddRecorder(World& w, char name) {
  auto& r = w.root->CreateChild(std::string(1, name)).AddComponent<T>();
  r.name = name;
  r.log = &w.log;
  return r;
}

}  // namespace

TEST(SceneDispatchOrder, EachBehaviourKeepsTheCallbacksItHasFrameAfterFrame) {
  World w;
  AddRecorder<LateOnlyRecorder>(w, 'l');
  AddRecorder<UpdateOnlyRecorder>(w, 'U');
  // Added during the first update: the late one joins that frame's late update, the
  // other the next frame's update.
  w.rec['A']->action = [&w] {
    AddRecorder<LateOnlyRecorder>(w, 'm');
    AddRecorder<UpdateOnlyRecorder>(w, 'V');
  };
  EXPECT_EQ(w.Frame(), "ABCDUabcdlm");
  for (int frame = 2; frame <= 4; ++frame) EXPECT_EQ(w.Frame(), "ABCDUVabcdlm") << "frame " << frame;
}
