#pragma once
// The console's side of every event's page (contracts/debug_console/event_debug_page.h):
// the rows' widgets, their binding, the refresh and the reading of typed numbers are
// written here once. An event's
// page is a class in its own folder that declares its rows on this page; its kind lists
// it (app/event_console_page.h), and event_tabs.cpp binds every kind's pages.
//
// The page's template gives its rows' captions, on the view's component, by row name:
//   { "type": "EventFooDebugConsoleTabView", "ForceStart": "Force start", "Coins": "Coins" }
// (a row of read-outs whose labels the page writes has none).
//
// Every action runs inside one change scope, so all it saves is written together. A
// refusal is written to the log, never shown: the page stays as it was, the typed text
// kept. An action that took draws every row again, or only the rows its row names. A box
// that shows a live value is never rewritten while it has the input focus, and is drawn
// in the first frame after the focus leaves once its second has come.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/main_loop.h"
#include "contracts/debug_console/event_debug_page.h"
#include "debug/console/debug_console_gate.h"
#include "debug/console/debug_console_tab.h"
#include "debug/console/debug_console_widgets.h"
#include "debug/console/tab_page.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/di/container.h"
#include "storage/change_scope.h"

namespace debug {

using contracts::Refusal;
using contracts::Unrefused;

inline constexpr std::string_view EventDebugPageTemplate = "debug/event_page";

// The page: its rows are made from the widget templates as the tab declares them.
class EventDebugPageView : public DebugTabPageView {
 public:
  void BindView(std::string_view templateName);
  // The caption the template gives the row `name`; a row it gives none is its fault.
  const std::string& Caption(std::string_view name) const;
  void SetCaptions(std::map<std::string, std::string, std::less<>> captions) { _captions = std::move(captions); }
  // A row of widget template `widgetTemplate` named `name`, at the end of the page.
  template <typename TWidget>
  TWidget& AddRow(std::string_view widgetTemplate, std::string_view name) {
    PlaceRow(widgetTemplate, name);
    return Row<TWidget>(name, widgetTemplate);
  }
  // The event of its own that a button row raises when it is pressed, where the page's
  // kind names one (none otherwise); the page acts when that event is raised.
  virtual engine::Event<>* ButtonEvent(std::string_view) { return nullptr; }
  // A row's widget by the row's name (a page's kind offers its rows by their names).
  template <typename TWidget>
  TWidget& DeclaredRow(std::string_view name) {
    return Row<TWidget>(name, _templateName);
  }

 private:
  void PlaceRow(std::string_view widgetTemplate, std::string_view name);

  std::string _templateName;
  std::map<std::string, std::string, std::less<>> _captions;
};

// Registers a page view's template component under `name`; its keys are the rows' captions.
template <typename TView>
void RegisterEventDebugPageViewType(engine::TemplateLibrary& templates, std::string name) {
  templates.RegisterComponent(
      std::move(name),
      [](engine::GameObject& object, const engine::TemplateProperties& properties) -> engine::Component& {
        auto& view = object.AddComponent<TView>();
        // The component reads no key of its own: every key is a row's name.
        std::map<std::string, std::string, std::less<>> captions;
        for (const std::string& row : properties.UnreadKeys()) captions.emplace(row, properties.GetString(row));
        view.SetCaptions(std::move(captions));
        return view;
      });
}

class EventDebugPage : public AbstractDebugConsoleTab,
                       public app::IUpdatable,
                       public engine::IDisposable,
                       public contracts::IEventDebugPage {
 public:
  EventDebugPage(std::string name, EventDebugPageView& view, storage::IStorageTransactions& transactions);

  std::string Name() const override { return _name; }
  void Dispose() override;
  // Redraws the rows marked Live once a second while the page is open.
  void CustomUpdate(float deltaTime) override;

  // ---- the declaration, top to bottom ----
  EventDebugPage& Button(std::string name, std::function<Refusal()> act) override;
  // A box with a button; the button acts on a whole number. Without `shown` the box
  // stays as typed.
  EventDebugPage& NumberEntry(std::string name, std::function<Refusal(std::int32_t)> act, Shown shown = {}) override;
  // The same for any text (the event reads it itself).
  EventDebugPage& TextEntry(std::string name, std::function<Refusal(const std::string&)> act,
                            Shown shown = {}) override;
  // A box that acts when the tester ends editing.
  EventDebugPage& NumberField(std::string name, std::function<Refusal(std::int32_t)> act, Shown shown = {}) override;
  EventDebugPage& TextField(std::string name, std::function<Refusal(const std::string&)> act,
                            Shown shown = {}) override;
  // A drop-down; `selected` is the position drawn, `act` gets the tester's pick.
  EventDebugPage& Choice(std::string name, std::function<std::vector<std::string>()> items,
                         std::function<int()> selected, std::function<Refusal(int)> act) override;
  EventDebugPage& ReadOut(std::string name, Shown shown) override;
  // `count` read-outs named `prefix`0, `prefix`1, ...; `rows` answers (label, content)
  // for at most that many, and the rows past its answer keep what they showed.
  EventDebugPage& ReadOutList(
      std::string prefix, std::size_t count,
      std::function<std::vector<std::pair<std::string, std::string>>(std::size_t)> rows) override;
  // The row declared last is also drawn once a second while the page is open.
  EventDebugPage& Live() override;
  EventDebugPage& EveryFrame() override;
  EventDebugPage& Redraws(std::vector<std::string> rows) override;
  EventDebugPage& RedrawsWhenRefused() override;
  // Drawn before the rows: what the page keeps of its own (a chosen index, ...).
  EventDebugPage& OnRefresh(std::function<void()> before) override;
  // Held until the page is disposed: the page's subscriptions to the event.
  EventDebugPage& Keep(engine::Subscription subscription) override;

  // ---- the behaviour ----
  // Runs the action of row `row` as one saved change; then logs its refusal, or redraws
  // what the row names (every row by default).
  void Run(std::size_t row, const std::function<Refusal()>& act);
  void Refresh() override;
  void RedrawRows(const std::vector<std::string>& names) override;
  std::string ChosenItem(std::string_view name) const override;
  void SetEntryText(std::string_view name, const std::string& text) override;
  void ShowRow(std::string_view name, bool shown) override;
  bool IsOpen() const { return _isOpen; }

  // The rows' widgets by name (tests, shots).
  IDebugConsoleButtonView& ButtonRow(std::string_view name) const;
  IDebugConsoleTextBoxViewWithButton& EntryRow(std::string_view name) const;
  IDebugConsoleTextBoxView& FieldRow(std::string_view name) const;
  IDebugConsoleDropDownView& ChoiceRow(std::string_view name) const;
  IDebugConsoleReadOnlyTextView& ReadOutRow(std::string_view name) const;
  // Why the last action changed nothing; none once one took (tests).
  const Refusal& LastRefusal() const { return _lastRefusal; }

 protected:
  void OnBeforeOpen() override;
  void OnBeforeClose() override { _isOpen = false; }

 private:
  struct Row {
    std::string name;
    DebugConsoleWidget* widget = nullptr;
    std::function<void()> draw;
    // A box that the tester is editing, which a live draw waits for.
    std::function<bool()> focused;
    bool live = false;
    bool everyFrame = false;
    // A live row whose second has come while it had the focus.
    bool pending = false;
    std::optional<std::vector<std::string>> redraws;
    bool redrawsWhenRefused = false;
  };
  template <typename TWidget>
  TWidget& Add(std::string_view widgetTemplate, std::string name, std::function<void()> draw);
  template <typename TWidget>
  TWidget& Find(std::string_view name) const;
  // A text box row that acts on the event `acts` of its interface.
  template <typename TBox, typename TInterface>
  void AddTextBox(std::string_view widgetTemplate, engine::Event<TInterface&> TInterface::*acts, std::string name,
                  std::function<Refusal(const std::string&)> act, Shown shown);
  // `act` on the text as a whole number, or the refusal naming `label`.
  static std::function<Refusal(const std::string&)> Numeric(std::string label,
                                                            std::function<Refusal(std::int32_t)> act);

  std::string _name;
  EventDebugPageView& _view;
  storage::IStorageTransactions& _transactions;
  std::vector<Row> _rows;
  std::vector<std::function<void()>> _beforeRows;
  engine::SubscriptionBag _subscriptions;
  Refusal _lastRefusal;
  bool _isOpen = false;
  float _secondClock = 0.0f;
};

void RegisterEventDebugPageView(engine::TemplateLibrary& templates);

}  // namespace debug
