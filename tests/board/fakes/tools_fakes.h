/*
 * Lets tool code run on plain public fields: a test sets them, drives the code, then reads back
 * what was recorded. Control enters through events, such as OnChange from the balances and
 * OnClicked from a button's Press. In the other direction, calls made by the tool code end up as
 * stored values, counters or lists. The classes share no state, so a balance, a lock and the
 * button that shows them are each set on their own.
 */
#pragma once
// Stand-ins around the in-level tools: balances, unlock levels and the buy window of
// the currencies, texts, a tool panel of plain buttons, the tool input's touch event,
// a behaviour that answers as scripted and a figure factory that makes none.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/input/tool_input.h"
#include "board/tools/presentation/tool_effects.h"
#include "board/tools/presentation/tool_panel.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/currencies/currency_exchanger.h"
#include "economy/currencies/currency_presentation.h"
#include "fakes/texts.h"

namespace board::testing {

class ToolsCurrencyStore : public economy::ICurrencyStorage {
 public:
  // A type with no balance reads as 0, and the read itself adds that entry to the map.
  std::int32_t GetCurrency(economy::ECurrencyType type) override { return balances[type]; }
  void AddCurrency(economy::ECurrencyType type, std::int32_t value) override {
    const std::int32_t old = balances[type];
    // A refused change is silent: with 2 in hand, adding -3 would give -1, so the balance stays 2
    // and no event is raised. Adding -2 is accepted and leaves 0.
    if (value == 0 || old + value < 0) return;
    balances[type] = old + value;
    // Raised after the balance is stored, so a listener that calls GetCurrency sees the new
    // amount.
    OnChange.Raise(type, old, old + value);
  }
  std::map<economy::ECurrencyType, std::int32_t> balances;
};

class ToolsUnlocks : public economy::ICurrencyUnlockMediator {
 public:
  // Being in the map is what locks a currency, not the level: an entry with level 0 is still
  // locked.
  bool CheckUnlocked(economy::ECurrencyType currency) override { return !locked.count(currency); }
  std::int32_t GetRequiredLevel(economy::ECurrencyType currency) override {
    const auto it = locked.find(currency);
    return it == locked.end() ? 0 : it->second;
  }
  // Currency -> the level that opens it.
  std::map<economy::ECurrencyType, std::int32_t> locked;
};

class ToolsBuyWindow : public economy::ICurrencyExchangerWindowProxy {
 public:
  void Buy(economy::ECurrencyType currencyType) override { bought.push_back(currencyType); }
  std::vector<economy::ECurrencyType> bought;
};

using ToolsTexts = fakes::Texts;

class FakeToolButton : public IToolChildView {
 public:
  engine::Vec3 Position() const override { return position; }
  void SetFree(bool value) override { free = value; }
  void SetSelected(bool value) override { selected = value; }
  void SetEnabled(bool value) override { enabled = value; }
  void SetTip(const std::string& text) override { tip = text; }
  void SetCount(const std::string& text) override { count = text; }
  void SetEnabledIcon(const std::string& sprite) override { enabledIcon = sprite; }
  void SetDisabledIcon(const std::string& sprite) override { disabledIcon = sprite; }
  void PlayTipAnimation() override {
    ++tipAnimations;
    // Holds the latest state only, while the counter keeps growing; HideTip clears this flag and
    // leaves the counter.
    tipShown = true;
  }
  void HideTip() override { tipShown = false; }
  // Raises the click even when `enabled` is false, so refusing it is left to the listener.
  void Press() { OnClicked.Raise(*this); }

  engine::Vec3 position;
  bool free = false, selected = false, enabled = false;
  std::string tip, count, enabledIcon, disabledIcon;
  int tipAnimations = 0;
  bool tipShown = false;
};

class FakeToolPanelView : public IToolPanelButtons, public ui::IPanelView {
 public:
  ui::IPanelView& Panel() override { return *this; }
  std::vector<IToolChildView*> ToolViews() const override {
    std::vector<IToolChildView*> views;
    // In this const method the array's elements are const, hence the cast. The pointers lead into
    // the panel itself and are valid only while it lives; their order is that of `buttons`.
    for (auto& button : buttons) views.push_back(const_cast<FakeToolButton*>(&button));
    return views;
  }
  engine::Event<bool>& OnStateChanged() override { return _state; }
  engine::Event<bool>& OnFadeAnimation() override { return _fade; }
  engine::Event<>& OnFadeStart() override { return _fadeStart; }
  engine::Event<>& OnFadeFinish() override { return _fadeFinish; }
  void TryForceShow() override {}
  void Show() override {}
  void Hide() override {}
  void SetParent(engine::GameObject*) override {}
  void Detach() override {}
  void LockInput(bool) override {}

  // Shovel, tongs, hammer.
  FakeToolButton buttons[3];

 private:
  engine::Event<bool> _state, _fade;
  engine::Event<> _fadeStart, _fadeFinish;
};

class ToolsPanelAttach : public ui::IPanelAttachSettingsProvider {
 public:
  ui::EAttachableUiElementType GetAttachElement(ui::EPanelType) override { return ui::EAttachableUiElementType::Panel; }
};

class FakeToolTouches : public IToolInputController {
 public:
  void SetEnabled(bool isEnabled) override { enabled = isEnabled; }
  bool enabled = false;
};

// Answers CheckPosition from `answer` (the touched cells in, the answer out); RunUseTool
// keeps the completion for the test to call.
class ScriptedToolBehaviour : public IToolBehaviour {
 public:
  explicit ScriptedToolBehaviour(EToolType tool) : tool(tool) {}
  EToolType ToolType() const override { return tool; }
  ECheckToolType CheckPosition(const std::vector<Vector2Int>& positions) override {
    // Recorded before the answer is worked out, so refused touches are in the list too.
    checked.push_back(positions);
    return answer ? answer(positions) : ECheckToolType::START;
  }
  std::optional<std::vector<Vector2Int>> GetElementsForSelection(const std::vector<Vector2Int>&) override {
    return marks;
  }
  void RunUseTool(std::vector<Vector2Int> positions, std::function<void()> OnFinish) override {
    runs.push_back(std::move(positions));
    // A second run replaces the first one's completion, while `runs` keeps the cells of both.
    finish = std::move(OnFinish);
  }
  void Dispose() override { ++disposed; }

  EToolType tool;
  std::function<ECheckToolType(const std::vector<Vector2Int>&)> answer;
  // Left unset it answers with no value at all, which differs from an empty list of cells.
  std::optional<std::vector<Vector2Int>> marks;
  std::vector<std::vector<Vector2Int>> checked;
  std::vector<std::vector<Vector2Int>> runs;
  std::function<void()> finish;
  int disposed = 0;
};

}  // namespace board::testing
