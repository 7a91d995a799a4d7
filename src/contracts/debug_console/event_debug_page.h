#pragma once
// An event's console page as the event declares it: its rows, top to bottom, each bound
// to what the event's own controller or storage does; the page's template gives the
// rows' captions. The event's folder holds the
// page (events/<event>/debug/) and its kind names it; the debug console draws the rows
// and runs their actions (debug/events/event_debug_page.h), so an event never sees a
// console widget.
//
// Every action runs inside one change scope, so all it saves is written together. An
// action answers why it changed nothing or nothing. A refusal shows no message (the
// reason goes to the log) and leaves the typed text; an action that took draws every row
// again from the event's state, unless its row names the rows it redraws.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"

namespace contracts {

// Why an action changed nothing (for the log); none when it took.
using Refusal = std::optional<std::string>;

// An action the page never refuses (the event itself ignores what it cannot do).
template <typename TAct>
auto Unrefused(TAct act) {
  return [act = std::move(act)](auto... value) -> Refusal {
    act(value...);
    return std::nullopt;
  };
}

// A refusal naming the field, for a value the event cannot take.
inline Refusal OutOfRange(const std::string& label, std::int32_t value, const std::string& range) {
  return label + ": " + std::to_string(value) + " is " + range + "; nothing changed.";
}

inline Refusal NotBelowZero(const std::string& label, std::int32_t value) {
  return value < 0 ? OutOfRange(label, value, "below 0") : Refusal{};
}

class IEventDebugPage {
 public:
  virtual ~IEventDebugPage() = default;
  using Shown = std::function<std::string()>;

  // ---- the declaration, top to bottom ----
  virtual IEventDebugPage& Button(std::string name, std::function<Refusal()> act) = 0;
  // A box with a button; the button acts on a whole number. Without `shown` the box
  // stays as typed.
  virtual IEventDebugPage& NumberEntry(std::string name, std::function<Refusal(std::int32_t)> act,
                                       Shown shown = {}) = 0;
  // The same for any text (the event reads it itself).
  virtual IEventDebugPage& TextEntry(std::string name, std::function<Refusal(const std::string&)> act,
                                     Shown shown = {}) = 0;
  // A box that acts when the tester ends editing.
  virtual IEventDebugPage& NumberField(std::string name, std::function<Refusal(std::int32_t)> act,
                                       Shown shown = {}) = 0;
  virtual IEventDebugPage& TextField(std::string name, std::function<Refusal(const std::string&)> act,
                                     Shown shown = {}) = 0;
  // A drop-down; `selected` is the position drawn, `act` gets the tester's pick.
  virtual IEventDebugPage& Choice(std::string name, std::function<std::vector<std::string>()> items,
                                  std::function<int()> selected, std::function<Refusal(int)> act) = 0;
  virtual IEventDebugPage& ReadOut(std::string name, Shown shown) = 0;
  // `count` read-outs named `prefix`0, `prefix`1, ...; `rows` answers (label, content)
  // for at most that many, and the rows past its answer keep what they showed.
  virtual IEventDebugPage& ReadOutList(
      std::string prefix, std::size_t count,
      std::function<std::vector<std::pair<std::string, std::string>>(std::size_t)> rows) = 0;
  // The row declared last is also drawn once a second while the page is open.
  virtual IEventDebugPage& Live() = 0;
  // The row declared last is also drawn every frame, the page open or not, except while
  // its box is being edited.
  virtual IEventDebugPage& EveryFrame() = 0;
  // Once the action of the row declared last takes, only `rows` are drawn again (none
  // for an empty list), after the OnRefresh steps.
  virtual IEventDebugPage& Redraws(std::vector<std::string> rows) = 0;
  // The row declared last draws itself again when its action changes nothing (text that
  // is no number included), so that its box shows the event's value rather than the typing.
  virtual IEventDebugPage& RedrawsWhenRefused() = 0;
  // Drawn before the rows: what the page keeps of its own (a chosen index, ...).
  virtual IEventDebugPage& OnRefresh(std::function<void()> before) = 0;
  // Held until the page is disposed: the page's subscriptions to the event.
  virtual IEventDebugPage& Keep(engine::Subscription subscription) = 0;

  // ---- what an action may do to the page's own rows ----
  // Draws every row again from the event's state.
  virtual void Refresh() = 0;
  // Draws the rows `names` again, after the OnRefresh steps.
  virtual void RedrawRows(const std::vector<std::string>& names) = 0;
  // The item chosen in the drop-down `name`; empty with none.
  virtual std::string ChosenItem(std::string_view name) const = 0;
  // Writes `text` into the entry box `name`.
  virtual void SetEntryText(std::string_view name, const std::string& text) = 0;
  // Shows or hides the row `name`.
  virtual void ShowRow(std::string_view name, bool shown) = 0;
};

}  // namespace contracts
