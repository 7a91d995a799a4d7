/*
 * Builds a debug console page from rows declared in chained calls and keeps the rows in step with
 * the data they show. Each builder places a widget, records it as a Row and subscribes its action;
 * modifiers such as Live then change the row added last, so the order of calls matters. Input from
 * a row goes through Run, which performs the action inside a storage change scope and redraws
 * afterwards. CustomUpdate adds timed redraws, holding back those of a text box that is being
 * edited.
 */
#include "debug/events/event_debug_page.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "debug/console/tab_input.h"
#include "engine/core/log.h"
#include "engine/scene/template_library.h"

namespace debug {

namespace {

// Each template is paired with one widget type in the builders below, so the two have to be
// changed together.
constexpr std::string_view ButtonTemplate = "debug/widgets/button";
constexpr std::string_view EntryTemplate = "debug/widgets/text_box_button";
constexpr std::string_view FieldTemplate = "debug/widgets/text_box";
constexpr std::string_view ChoiceTemplate = "debug/widgets/drop_down";
constexpr std::string_view ReadOutTemplate = "debug/widgets/read_only_text";

}  // namespace

// ---- view ----

void EventDebugPageView::BindView(std::string_view templateName) { _templateName = std::string(templateName); }

const std::string& EventDebugPageView::Caption(std::string_view name) const {
  // A missing caption throws while the page is being built instead of leaving a row without its
  // label.
  const auto caption = _captions.find(name);
  if (caption == _captions.end())
    throw engine::TemplateError(_templateName, std::string(name),
                                "template '" + _templateName + "': no caption for the row '" + std::string(name) + "'");
  return caption->second;
}

void EventDebugPageView::PlaceRow(std::string_view widgetTemplate, std::string_view name) {
  // The last character of RowsPath is dropped to address the container of the rows itself.
  engine::GameObject& rows = Child(std::string(RowsPath.substr(0, RowsPath.size() - 1)), _templateName);
  Templates().Instantiate(widgetTemplate, rows).SetName(std::string(name));
}

void RegisterEventDebugPageView(engine::TemplateLibrary& templates) {
  RegisterEventDebugPageViewType<EventDebugPageView>(templates, "EventDebugPageView");
}

// ---- tab ----

EventDebugPage::EventDebugPage(std::string name, EventDebugPageView& view, storage::IStorageTransactions& transactions)
    : AbstractDebugConsoleTab(view), _name(std::move(name)), _view(view), _transactions(transactions) {}

// The handlers capture this page and its widgets, so they have to be released before either is
// destroyed.
void EventDebugPage::Dispose() { _subscriptions.Clear(); }

template <typename TWidget>
TWidget& EventDebugPage::Add(std::string_view widgetTemplate, std::string name, std::function<void()> draw) {
  // The name is used here before it is moved into the row; builders must afterwards read it from
  // _rows.back(). They usually pass an empty draw and set it later, because the draw function
  // needs the widget returned here.
  TWidget& widget = _view.AddRow<TWidget>(widgetTemplate, name);
  Row row;
  row.name = std::move(name);
  row.widget = &widget;
  row.draw = std::move(draw);
  _rows.push_back(std::move(row));
  return widget;
}

template <typename TWidget>
TWidget& EventDebugPage::Find(std::string_view name) const {
  // A row with the right name but another widget type is passed over, so a wrong kind ends in the
  // same exception as an unknown name.
  for (const Row& row : _rows)
    if (row.name == name)
      if (auto* widget = dynamic_cast<TWidget*>(row.widget)) return *widget;
  throw std::out_of_range("page " + _name + " has no row " + std::string(name) + " of that kind");
}

std::function<Refusal(const std::string&)> EventDebugPage::Numeric(std::string label,
                                                                   std::function<Refusal(std::int32_t)> act) {
  // Turns an action on a number into one on text. With the label "Coins", the input "abc" yields a
  // refusal beginning "Coins: 'abc'", and the action is not called.
  return [label = std::move(label), act = std::move(act)](const std::string& text) -> Refusal {
    const auto value = ReadWholeNumber(text);
    if (!value) return label + ": '" + text + "' is not a whole number; nothing changed.";
    return act(*value);
  };
}

EventDebugPage& EventDebugPage::Button(std::string name, std::function<Refusal()> act) {
  auto& button = Add<DebugConsoleButtonView>(ButtonTemplate, std::move(name), {});
  button.SetText(_view.Caption(_rows.back().name));
  // An index stays right however _rows stores its elements as later rows are appended.
  const std::size_t row = _rows.size() - 1;
  // Where the view offers an event for this name, the button only raises it and the action listens
  // to it, so raising the event from elsewhere runs the same action. Otherwise the action hangs on
  // the button directly.
  if (engine::Event<>* pressed = _view.ButtonEvent(_rows.back().name)) {
    _subscriptions += button.OnClick.Subscribe([pressed](IDebugConsoleButtonView&) { pressed->Raise(); });
    _subscriptions += pressed->Subscribe([this, row, act = std::move(act)] { Run(row, act); });
  } else {
    _subscriptions +=
        button.OnClick.Subscribe([this, row, act = std::move(act)](IDebugConsoleButtonView&) { Run(row, act); });
  }
  return *this;
}

template <typename TBox, typename TInterface>
void EventDebugPage::AddTextBox(std::string_view widgetTemplate, engine::Event<TInterface&> TInterface::*acts,
                                std::string name, std::function<Refusal(const std::string&)> act, Shown shown) {
  // Shared by entries and fields; the member pointer selects the event that triggers the action.
  // Without a shown function the row has no draw and keeps whatever text it holds.
  auto& box = Add<TBox>(widgetTemplate, std::move(name), {});
  _rows.back().focused = [&box] { return box.IsFocused(); };
  if (shown)
    _rows.back().draw = [&box, shown = std::move(shown)] {
      // A redraw must not overwrite what the tester is typing.
      if (!box.IsFocused()) box.SetText(shown());
    };
  box.SetLabel(_view.Caption(_rows.back().name));
  _subscriptions += (static_cast<TInterface&>(box).*acts)
                        .Subscribe([this, row = _rows.size() - 1, act = std::move(act)](TInterface& b) {
                          // Copied before the action starts, so it works on the submitted text
                          // even if the box changes meanwhile.
                          const std::string text = b.Text();
                          Run(row, [&] { return act(text); });
                        });
}

EventDebugPage& EventDebugPage::TextEntry(std::string name, std::function<Refusal(const std::string&)> act,
                                          Shown shown) {
  // An entry acts when its button is pressed, so half-typed text is never submitted by typing
  // alone.
  AddTextBox<DebugConsoleTextBoxViewWithButton>(EntryTemplate, &IDebugConsoleTextBoxViewWithButton::OnButtonClicked,
                                                std::move(name), std::move(act), std::move(shown));
  return *this;
}

EventDebugPage& EventDebugPage::NumberEntry(std::string name, std::function<Refusal(std::int32_t)> act, Shown shown) {
  // The caption is fetched while name is still whole, as the next line moves it away. It also
  // becomes the label in the refusal message.
  auto numeric = Numeric(_view.Caption(name), std::move(act));
  return TextEntry(std::move(name), std::move(numeric), std::move(shown));
}

EventDebugPage& EventDebugPage::TextField(std::string name, std::function<Refusal(const std::string&)> act,
                                          Shown shown) {
  // A field has no button and acts on each modification event.
  AddTextBox<DebugConsoleTextBoxView>(FieldTemplate, &IDebugConsoleTextBoxView::OnTextModified, std::move(name),
                                      std::move(act), std::move(shown));
  return *this;
}

EventDebugPage& EventDebugPage::NumberField(std::string name, std::function<Refusal(std::int32_t)> act, Shown shown) {
  auto numeric = Numeric(_view.Caption(name), std::move(act));
  return TextField(std::move(name), std::move(numeric), std::move(shown));
}

EventDebugPage& EventDebugPage::Choice(std::string name, std::function<std::vector<std::string>()> items,
                                       std::function<int()> selected, std::function<Refusal(int)> act) {
  auto& dropDown = Add<DebugConsoleDropDownView>(ChoiceTemplate, std::move(name), {});
  _rows.back().draw = [&dropDown, items = std::move(items), selected = std::move(selected)] {
    // Items go in before the selection, which is an index into them. The selected function may be
    // left out, but items is called unconditionally.
    dropDown.SetItems(items());
    if (selected) dropDown.SetSelectedItem(selected());
  };
  dropDown.SetLabel(_view.Caption(_rows.back().name));
  _subscriptions += dropDown.OnSelectedItemChange.Subscribe(
      [this, row = _rows.size() - 1, act = std::move(act)](IDebugConsoleDropDownView& d) {
        Run(row, [&] { return act(d.SelectedItem()); });
      });
  return *this;
}

EventDebugPage& EventDebugPage::ReadOut(std::string name, Shown shown) {
  auto& text = Add<DebugConsoleReadOnlyTextView>(ReadOutTemplate, std::move(name), {});
  // Unlike the text boxes, a read-out needs its shown function: it is called without a check.
  _rows.back().draw = [&text, shown = std::move(shown)] { text.SetContent(shown()); };
  text.SetLabel(_view.Caption(_rows.back().name));
  text.SetContent("");
  return *this;
}

// Makes rows named by prefix and number: "line" with a count of 3 gives line0, line1 and line2. No
// captions are looked up, since the labels come with the data.
EventDebugPage& EventDebugPage::ReadOutList(
    std::string prefix, std::size_t count,
    std::function<std::vector<std::pair<std::string, std::string>>(std::size_t)> rows) {
  std::vector<DebugConsoleReadOnlyTextView*> texts;
  for (std::size_t i = 0; i < count; ++i) {
    texts.push_back(&Add<DebugConsoleReadOnlyTextView>(ReadOutTemplate, prefix + std::to_string(i), {}));
    texts.back()->SetLabel("");
    texts.back()->SetContent("");
  }
  // Only the last row gets a draw, and it fills the whole list. Live, called next, therefore
  // refreshes all of it, while Redraws has to name that last row, line2 in the example. The check
  // keeps a count of zero from replacing another row's draw.
  if (!texts.empty())
    _rows.back().draw = [texts, rows = std::move(rows)] {
      // The supplier is told how many rows there are. Surplus lines are dropped, and rows beyond a
      // shorter result keep their content, so a supplier clears them by returning empty lines.
      const auto lines = rows(texts.size());
      for (std::size_t i = 0; i < lines.size() && i < texts.size(); ++i) {
        texts[i]->SetLabel(lines[i].first);
        texts[i]->SetContent(lines[i].second);
      }
    };
  return *this;
}

EventDebugPage& EventDebugPage::Live() {
  // Marks the row for a redraw once a second while the page is open. On a page without rows this
  // and the other modifiers do nothing.
  if (!_rows.empty()) _rows.back().live = true;
  return *this;
}

EventDebugPage& EventDebugPage::EveryFrame() {
  // Such a row is drawn on every CustomUpdate, even before the page has been opened.
  if (!_rows.empty()) _rows.back().everyFrame = true;
  return *this;
}

EventDebugPage& EventDebugPage::Redraws(std::vector<std::string> rows) {
  // An empty list differs from no list: it redraws no row after the action, while no list means a
  // full refresh.
  if (!_rows.empty()) _rows.back().redraws = std::move(rows);
  return *this;
}

EventDebugPage& EventDebugPage::RedrawsWhenRefused() {
  if (!_rows.empty()) _rows.back().redrawsWhenRefused = true;
  return *this;
}

EventDebugPage& EventDebugPage::OnRefresh(std::function<void()> before) {
  // These run in the order added, before full and partial redraws, but not before the timed
  // redraws of CustomUpdate.
  _beforeRows.push_back(std::move(before));
  return *this;
}

// Ties a subscription made elsewhere to the page, so that Dispose ends it with the others.
EventDebugPage& EventDebugPage::Keep(engine::Subscription subscription) {
  _subscriptions += std::move(subscription);
  return *this;
}

void EventDebugPage::Run(std::size_t row, const std::function<Refusal()>& act) {
  Refusal refusal;
  {
    // The inner block ends the change scope before anything is redrawn, for refused actions too.
    const storage::ChangeScope change = _transactions.Begin();
    refusal = act();
  }
  // Stored after every action, so a success replaces an earlier refusal.
  _lastRefusal = refusal;
  const Row& acting = _rows[row];
  // Refused input changes nothing and is reported nowhere, not in the log either.
  if (refusal) {
    // Lets a row go back to the current value after bad input; a text box that still has focus
    // keeps the typed text.
    if (acting.redrawsWhenRefused && acting.draw) acting.draw();
    return;
  }
  if (acting.redraws)
    RedrawRows(*acting.redraws);
  else
    Refresh();
}

void EventDebugPage::Refresh() {
  for (const auto& before : _beforeRows) before();
  for (const Row& row : _rows)
    if (row.draw) row.draw();
}

// Rows are drawn in page order, not in the order of the names, and a name without a row is
// ignored.
void EventDebugPage::RedrawRows(const std::vector<std::string>& names) {
  for (const auto& before : _beforeRows) before();
  for (const Row& row : _rows)
    if (row.draw && std::find(names.begin(), names.end(), row.name) != names.end()) row.draw();
}

void EventDebugPage::OnBeforeOpen() {
  _isOpen = true;
  // The first timed redraw then comes a full second after the refresh below.
  _secondClock = 0.0f;
  Refresh();
}

void EventDebugPage::CustomUpdate(float deltaTime) {
  // Comes before the check for an open page, so these rows are drawn either way; a focused box is
  // skipped.
  for (const Row& row : _rows)
    if (row.everyFrame && row.draw && !(row.focused && row.focused())) row.draw();
  if (!_isOpen) return;
  _secondClock += deltaTime;
  if (_secondClock >= 1.0f) {
    // Keeps the fraction: a frame of 2.3 s causes one redraw and leaves 0.3 s on the clock.
    _secondClock = std::fmod(_secondClock, 1.0f);
    for (Row& row : _rows)
      if (row.live) row.pending = true;
  }
  // A box being edited keeps its second until the tester leaves it.
  for (Row& row : _rows)
    if (row.pending && !(row.focused && row.focused())) {
      // Cleared only when the row's turn is taken, so a box edited for five seconds gets one
      // redraw after it loses focus, not five.
      row.pending = false;
      if (row.draw) row.draw();
    }
}

std::string EventDebugPage::ChosenItem(std::string_view name) const { return ChoiceRow(name).GetSelectedValue(); }

// Writes even while the box is being edited, unlike the row's own redraw.
void EventDebugPage::SetEntryText(std::string_view name, const std::string& text) { EntryRow(name).SetText(text); }

void EventDebugPage::ShowRow(std::string_view name, bool shown) {
  for (const Row& row : _rows)
    if (row.name == name) {
      // A hidden row stays in the list, so redraws still reach it and its content is current when
      // shown again.
      row.widget->Owner().SetActive(shown);
      return;
    }
  throw std::out_of_range("page " + _name + " has no row " + std::string(name));
}

// These lookups search by concrete widget type but return the interface. Each throws when no row
// has both the name and the kind.
IDebugConsoleButtonView& EventDebugPage::ButtonRow(std::string_view name) const {
  return Find<DebugConsoleButtonView>(name);
}
IDebugConsoleTextBoxViewWithButton& EventDebugPage::EntryRow(std::string_view name) const {
  return Find<DebugConsoleTextBoxViewWithButton>(name);
}
IDebugConsoleTextBoxView& EventDebugPage::FieldRow(std::string_view name) const {
  return Find<DebugConsoleTextBoxView>(name);
}
IDebugConsoleDropDownView& EventDebugPage::ChoiceRow(std::string_view name) const {
  return Find<DebugConsoleDropDownView>(name);
}
IDebugConsoleReadOnlyTextView& EventDebugPage::ReadOutRow(std::string_view name) const {
  return Find<DebugConsoleReadOnlyTextView>(name);
}

}  // namespace debug
