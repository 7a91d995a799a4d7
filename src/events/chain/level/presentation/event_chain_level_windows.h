#pragma once
// The chain's looks of the level windows: the pre-level window's title with the run's
// level count, and the quit window's own variant.

#include <cstdint>
#include <string>

#include "board/flow/presentation/play_level_window.h"
#include "board/outcome/presentation/core_quit.h"

namespace contracts {
class ILocalization;
}

namespace events {

class IEventChainConfigProvider;
class IEventChainStorage;

// "UI/EVENT_CHAINS_BRIEFING_LVL" with the level number as {0} and the run's level count
// as {1}.
class ChainEventPlayLevelWindowTitleFormatter : public board::IPlayLevelWindowTitleFormatter {
 public:
  static constexpr const char* HeaderKey = "UI/EVENT_CHAINS_BRIEFING_LVL";
  ChainEventPlayLevelWindowTitleFormatter(contracts::ILocalization& localization, IEventChainConfigProvider& config,
                                          IEventChainStorage& storage)
      : _localization(localization), _config(config), _storage(storage) {}
  std::string FormatTitle(std::int32_t levelNumber) override;

 private:
  contracts::ILocalization& _localization;
  IEventChainConfigProvider& _config;
  IEventChainStorage& _storage;
};

// The quit window in the chain's look: its own variant, the heart always at stake.
class CoreEventChainQuitWindowViewBuilder : public board::ICoreQuitWindowViewBuilder {
 public:
  static constexpr std::int32_t ChainVariant = 3;
  static constexpr const char* DescriptionKey = "UI/EVENT_CHAINS_CORE_QUITWINDOW_DESCRIPTION";
  CoreEventChainQuitWindowViewBuilder(ui::LazyView<board::CoreQuitWindowView>& view,
                                      board::ILevelRemainingGoalsViewBuilder* remainingGoals,
                                      contracts::ILocalization& localization)
      : _view(view), _remainingGoals(remainingGoals), _localization(localization) {}
  void Build() override;

 private:
  ui::LazyView<board::CoreQuitWindowView>& _view;
  board::ILevelRemainingGoalsViewBuilder* _remainingGoals;
  contracts::ILocalization& _localization;
};

}  // namespace events
