#pragma once
// Stand-ins for what the pre-level boosters and the take-a-pre-boost offer lean on: the
// infinite booster timers, currency icons, texts, the shop's analytics and a window
// stack that writes down what it is asked.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/localization/localization.h"
#include "contracts/shop/shop_analytics.h"
#include "economy/currencies/currency_presentation.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "fakes/texts.h"
#include "ui/windows/ui_controller.h"

namespace board::testing {

// The infinite variants in `running` run; a plain pre-boost asks for its variant.
class PreboostInfiniteTimes : public economy::IInfiniteBoosterTimeProvider {
 public:
  bool IsAnyInfinite(std::map<economy::ECurrencyType, engine::TimeSpan>&) override { return !running.empty(); }
  bool TryGetInfinityFormattedTime(economy::ECurrencyType currency, std::string& time) override {
    const bool runs = running.count(economy::TryReplaceToInfiniteVariant(currency)) > 0;
    time = runs ? "1h 00m" : "";
    return runs;
  }
  std::set<economy::ECurrencyType> running;
};

class PreboostIcons : public economy::ICurrencyIconProvider {
 public:
  void GetIcon(economy::ECurrencyType currency, IconCallback onCallback) override {
    onCallback("sprites/currency/" + std::string(economy::CurrencyName(currency)));
  }
  bool IsCurrencyHasIcon(economy::ECurrencyType) override { return true; }
};

// Every key reads as "<key>".
struct PreboostTexts : fakes::Texts {
  PreboostTexts() : Texts(fakes::EchoKeys{}, "<", ">") {}
};

class PreboostShopAnalytics : public contracts::IShopAnalyticsHelper {
 public:
  const std::string& PreviousWindow() const override { return previous; }
  void SetPreviousWindow(std::string value) override { previous = std::move(value); }
  std::string previous;
};

// "single 15", "enqueue 2" ...
class PreboostWindows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return ui::EWindowType::MainWindow; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { log.push_back("enqueue " + std::to_string(int(type))); }
  void OpenSingle(ui::EWindowType type) override { log.push_back("single " + std::to_string(int(type))); }
  void BackOnce() override { log.push_back("back"); }
  std::vector<std::string> log;
};

}  // namespace board::testing
