#pragma once
// What the step families' tests share: a characters manager that hands over a present
// character at once and keeps other requests until the test delivers, a window stack
// whose switches the test ends, and a runner that counts the frames of a step.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/fiber_test_double.h"
#include "contracts/cutscenes/cutscenes.h"
#include "meta/characters/fake_character.h"
#include "meta/characters/presentation/character_particles.h"
#include "ui/windows/ui_controller.h"

namespace step_test {

using contracts::ECharacterId;
using test_characters::FakeCharacter;

struct Characters : contracts::ICharactersManager {
  void RemoveCharacter(contracts::ICharacter&) override {}
  void GetOrCreateCharacter(ECharacterId id, std::function<void(contracts::ICharacter&)> callback, bool) override {
    if (auto it = present.find(id); it != present.end()) return callback(*it->second);
    pending.emplace_back(id, std::move(callback));
  }
  void ChangeCharacterBlueprint(ECharacterId id, ECharacterId blueprintId,
                                std::function<void(contracts::ICharacter&)> callback) override {
    blueprintRequests.emplace_back(id, blueprintId);
    blueprintCallback = std::move(callback);
  }
  void Deliver(FakeCharacter& character) {
    present[character.id] = &character;
    auto waiting = std::move(pending);
    for (auto& [id, callback] : waiting)
      if (id == character.id) callback(character);
  }
  std::map<ECharacterId, FakeCharacter*> present;
  std::vector<std::pair<ECharacterId, std::function<void(contracts::ICharacter&)>>> pending;
  std::vector<std::pair<ECharacterId, ECharacterId>> blueprintRequests;
  std::function<void(contracts::ICharacter&)> blueprintCallback;
};

struct Particles : meta::ICharacterParticleController {
  struct Shown {
    ECharacterId id;
    meta::ECharacterParticleType type;
    float duration;  // -1: no time limit, -2: its own time
  };
  void ShowParticles(ECharacterId id, meta::ECharacterParticleType type) override { shown.push_back({id, type, -1}); }
  void ShowTimedParticles(ECharacterId id, meta::ECharacterParticleType type,
                          std::function<void(float)> onShown) override {
    shown.push_back({id, type, -2});
    timedCallback = std::move(onShown);
  }
  void ShowParticles(ECharacterId id, meta::ECharacterParticleType type, float duration) override {
    shown.push_back({id, type, duration});
  }
  void HideParticles(ECharacterId id) override { hidden.push_back(id); }
  std::vector<Shown> shown;
  std::vector<ECharacterId> hidden;
  std::function<void(float)> timedCallback;
};

// The current window changes when a switch the test began is ended by Tick.
struct Windows : ui::IUiController {
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return switchFrames > 0; }
  void OpenEnqueue(ui::EWindowType type) override {
    opened.push_back(type);
    Switch(type);
  }
  void OpenSingle(ui::EWindowType) override {}
  void OpenReplace(ui::EWindowType) override {}
  void BackOnce() override {
    ++backs;
    Switch(ui::EWindowType::MainWindow);
  }
  void BackFull() override {}
  engine::Event<ui::IPanel&>& OnPanelClick() override { return click; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return state; }
  void SetAllHidedPermanently(bool) override {}
  void SetState(ui::EPanelType, bool) override {}
  void Switch(ui::EWindowType to) {
    target = to;
    switchFrames = 2;
  }
  // One frame of the window stack: a switch ends after two, telling the listeners.
  void Tick() {
    if (switchFrames == 0 || --switchFrames > 0) return;
    const ui::EWindowType old = current;
    current = target;
    for (auto* listener : listeners) listener->OnAfterWindowSwitch(current, old);
  }
  ui::EWindowType current = ui::EWindowType::MainWindow;
  ui::EWindowType target = ui::EWindowType::MainWindow;
  int switchFrames = 0;
  int backs = 0;
  std::vector<ui::EWindowType> opened;
  std::vector<ui::IAfterWindowSwitchListener*> listeners;
  engine::Event<ui::IPanel&> click;
  engine::Event<ui::EWindowType> state;
};

struct World {
  app::testing::FiberTestDouble fibers;
  Characters characters;
  Windows windows;
  contracts::CutsceneInfo info{true};

  // Frames until the routine ends (at most `limit`), the window stack ticking along.
  int Frames(engine::Routine routine, int limit = 200) {
    auto handle = fibers.StartFiber(std::move(routine));
    int frames = 0;
    while (handle.IsRunning() && frames < limit) {
      windows.Tick();
      fibers.Frame(1);
      ++frames;
    }
    return frames;
  }
  engine::RoutineHandle Start(engine::Routine routine) { return fibers.StartFiber(std::move(routine)); }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      windows.Tick();
      fibers.Frame(1);
    }
  }
};

}  // namespace step_test

#include <string>
#include <string_view>

#include "contracts/localization/localization.h"

namespace step_test {

// Known keys give their text; others show as "#key#", as the game's table does.
struct Texts : contracts::ILocalization {
  std::string Get(std::string_view key) const override {
    asked.emplace_back(key);
    auto it = table.find(std::string(key));
    return it == table.end() ? "#" + std::string(key) + "#" : it->second;
  }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string&) override {}
  std::map<std::string, std::string> table;
  mutable std::vector<std::string> asked;
  std::string language = "en";
};

}  // namespace step_test
