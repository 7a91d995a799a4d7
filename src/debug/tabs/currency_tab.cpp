/*
 * Lets a tester read and overwrite the player's balances and the end times of infinite boosters.
 * The view finds its boxes by the names of the template's children, and Initialize links each box
 * with its currency in both directions. Edits are checked, then written to storage inside a change
 * scope. Balances come back to the page through the storage's change event, while the minutes left
 * are recomputed on every update, since they run down without any event. Neither refresh touches a
 * box that has the focus.
 */
#include "debug/tabs/currency_tab.h"

#include <algorithm>
#include <cmath>

#include "app/game_time.h"
#include "debug/console/tab_input.h"
#include "economy/lives/health.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "storage/change_scope.h"

namespace debug {

using economy::ECurrencyType;

// Collects one box per child of the named list, in template order, and takes the currency from the
// child's name. A page gains a currency by a new child in the template, with no change here. A
// name that is no currency throws, so a misspelt box fails while the page is bound and not at its
// first edit.
std::vector<CurrencyTextBoxData> DebugConsoleCurrencyTabView::Boxes(std::string_view listName,
                                                                    std::string_view templateName) {
  std::vector<CurrencyTextBoxData> boxes;
  const std::string list = std::string(RowsPath) + std::string(listName);
  for (const auto& child : Child(list, templateName).Children()) {
    const auto currency = economy::CurrencyFromName(child->Name());
    if (!currency)
      throw engine::TemplateError(std::string(templateName), child->Name(),
                                  "template '" + std::string(templateName) + "': the box '" + child->Name() +
                                      "' under '" + std::string(listName) + "' is named by no currency");
    const std::string path = list + "/" + child->Name();
    boxes.push_back({&Widget<DebugConsoleTextBoxView>(path, templateName), *currency});
  }
  return boxes;
}

void DebugConsoleCurrencyTabView::BindView(std::string_view templateName) {
  _currencyBoxes = Boxes("Balances", templateName);
  _infinitePreboostsBoxes = Boxes("InfinitePreboosts", templateName);
  _clearAllButton = &Row<DebugConsoleButtonView>("ClearAllButton", templateName);
  _addAllButton = &Row<DebugConsoleButtonView>("AddAllButton", templateName);
  BindMessage(templateName);
}

// Storage events may arrive from here on, before Initialize has filled the maps; OnCurrencyChange
// finds no box then and ignores them.
DebugConsoleCurrencyTab::DebugConsoleCurrencyTab(DebugConsoleCurrencyTabView& view,
                                                 economy::ICurrencyStorage& currencyStorage,
                                                 economy::IHealthController& healthController,
                                                 app::IDateTimeProvider& dateTimeProvider,
                                                 economy::IInfinitePreBoostStorage& infinitePreBoostStorage,
                                                 storage::IStorageTransactions& transactions)
    : AbstractDebugConsoleTab(view),
      _view(view),
      _currencyStorage(currencyStorage),
      _healthController(healthController),
      _dateTimeProvider(dateTimeProvider),
      _infinitePreBoostStorage(infinitePreBoostStorage),
      _transactions(transactions) {
  _subscriptions += _currencyStorage.OnChange.Subscribe(
      [this](ECurrencyType type, std::int32_t, std::int32_t newValue) { OnCurrencyChange(type, newValue); });
  _subscriptions += _view.AddAllButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { OnClickAddAllButton(); });
  _subscriptions +=
      _view.ClearAllButton().OnClick.Subscribe([this](IDebugConsoleButtonView&) { OnClickClearAllButton(); });
}

// Needs a bound view and should run once, as a second run would subscribe every box again. The
// type-to-box maps serve the refreshes, the box-to-type maps the edits.
void DebugConsoleCurrencyTab::Initialize() {
  for (const auto& [box, type] : _view.CurrencyBoxes()) {
    _currencyToBox[type] = box;
    _boxToCurrency[box] = type;
    box->SetLabel(std::string(economy::CurrencyName(type)));
    box->SetText(std::to_string(_currencyStorage.GetCurrency(type)));
    _subscriptions += box->OnTextModified.Subscribe([this](IDebugConsoleTextBoxView& b) { OnBoxTextModified(b); });
  }
  for (const auto& [box, type] : _view.InfinitePreboostsBoxes()) {
    _preboostToBox[type] = box;
    _boxToInfinitePreboost[box] = type;
    box->SetLabel(std::string(economy::CurrencyName(type)));
    _subscriptions +=
        box->OnTextModified.Subscribe([this](IDebugConsoleTextBoxView& b) { OnInfPreboostTextModified(b); });
    box->SetText(MinutesLeft(type));
  }
}

void DebugConsoleCurrencyTab::OnBoxTextModified(IDebugConsoleTextBoxView& box) {
  // The lookup cannot miss: only boxes that Initialize has put into the map have this handler.
  const ECurrencyType type = _boxToCurrency.at(&box);
  const auto value = ReadWholeNumber(box.Text());
  if (!value || *value < 0) {
    // With 120 in storage, typing "-5" or a word brings "120" back into the box.
    box.SetText(std::to_string(_currencyStorage.GetCurrency(type)));
    return;
  }
  // Opened only after the input has passed, and held to the end of the method so that the write
  // falls within it.
  const storage::ChangeScope change = _transactions.Begin();
  _currencyStorage.SetCurrency(type, *value);
}

void DebugConsoleCurrencyTab::OnInfPreboostTextModified(IDebugConsoleTextBoxView& box) {
  const auto minutes = ReadWholeNumber(box.Text());
  if (!minutes || *minutes < 0) {
    // The refresh shows the minutes left again once the box lets go of the focus.
    return;
  }
  const storage::ChangeScope change = _transactions.Begin();
  // The minutes count from now and replace the old end time: "30" entered at 12:00 ends the
  // booster at 12:30, whatever was left before, and "0" ends it at once.
  _infinitePreBoostStorage.SetEndTime(_boxToInfinitePreboost.at(&box),
                                      _dateTimeProvider.GetCurrentTime().AddMinutes(*minutes));
}

void DebugConsoleCurrencyTab::OnCurrencyChange(ECurrencyType type, std::int32_t newValue) {
  const auto box = _currencyToBox.find(type);
  // A currency without a box on this page is passed over.
  if (box != _currencyToBox.end() && !box->second->IsFocused()) box->second->SetText(std::to_string(newValue));
}

// Gives whole minutes as text: 2.5 becomes "2", 3.5 becomes "4" and the last half minute reads
// "0". An end time in the past also gives "0", never a negative number.
std::string DebugConsoleCurrencyTab::MinutesLeft(ECurrencyType preboost) const {
  const double minutes =
      (_infinitePreBoostStorage.GetEndTime(preboost) - _dateTimeProvider.GetCurrentTime()).TotalMinutes();
  if (minutes < 0) return "0";
  // The default rounding mode takes a half to the even neighbour.
  return std::to_string(static_cast<long long>(std::nearbyint(minutes)));
}

// The focus check lets the tester finish typing, as the text would otherwise be replaced on the
// next update.
void DebugConsoleCurrencyTab::CustomUpdate(float /*deltaTime*/) {
  for (const auto& [type, box] : _preboostToBox)
    if (!box->IsFocused()) box->SetText(MinutesLeft(type));
}

// Sets the maximum for currencies that are both on the mass-add list and shown in a box; the
// others keep their balance. One scope covers all the writes.
void DebugConsoleCurrencyTab::OnClickAddAllButton() {
  const storage::ChangeScope change = _transactions.Begin();
  for (const auto& [box, type] : _view.CurrencyBoxes())
    if (std::ranges::find(_currencyTypesToMassAdd, type) != _currencyTypesToMassAdd.end())
      _currencyStorage.SetCurrency(type, CurrencyMaxCount);
}

void DebugConsoleCurrencyTab::OnClickClearAllButton() {
  const storage::ChangeScope change = _transactions.Begin();
  // Infinite lives are a running time and no balance, so the loop over the boxes would not end
  // them.
  _healthController.SetInfiniteLifesSecondsLeft(0.0f);
  for (const auto& [box, type] : _view.CurrencyBoxes()) _currencyStorage.SetCurrency(type, 0);
  // One end time, taken once, serves all boosters. A second ahead is about 0.017 minutes, so the
  // boxes read "0" straight away although the boosters still have that second to run.
  const engine::DateTime ended = _dateTimeProvider.GetCurrentTime().AddSeconds(1);
  for (const auto& [box, type] : _view.InfinitePreboostsBoxes()) _infinitePreBoostStorage.SetEndTime(type, ended);
}

}  // namespace debug
