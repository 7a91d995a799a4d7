/*
 * Builds the run's one ordered list of feature installers and registers the component types that
 * templates may name. The fixed features come from compile-time type lists, while the event
 * features are asked for at run time and appended between them, so the list is put together in
 * pieces. Game makes the list once, registers the components from it before it instantiates the
 * first scene, and then hands the same list to the scene installers and the project context. The
 * order set here is therefore the order that all of them see.
 */
#include "composition/features.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "app/app_installer.h"
#include "app/collision_layers.h"
#include "app/event_kinds.h"
#include "board/activation/presentation/board_activation_installer.h"
#include "board/boosters/presentation/boosters_installer.h"
#include "board/boosters/presentation/preboost_installer.h"
#include "board/flow/presentation/level_flow_installer.h"
#include "board/flow/presentation/play_level_file_installer.h"
#include "board/goals/presentation/goal_presentation_installer.h"
#include "board/goals/presentation/level_goal_installer.h"
#include "board/hints/presentation/block_tip_visuals_installer.h"
#include "board/hints/presentation/hints_installer.h"
#include "board/input/presentation/input_installer.h"
#include "board/layers/carpet/presentation/carpet_installer.h"
#include "board/layers/honey/presentation/honey_installer.h"
#include "board/layers/jam/presentation/jam_installer.h"
#include "board/layers/jelly/presentation/jelly_installer.h"
#include "board/layers/tickets/presentation/tickets_installer.h"
#include "board/level_scene/level_scene_installer.h"
#include "board/loop/loop_installer.h"
#include "board/loop/movement/presentation/movement_installer.h"
#include "board/loop/spawning/presentation/spawning_installer.h"
#include "board/mechanics/conveyors/presentation/conveyors_installer.h"
#include "board/model/board_model_installer.h"
#include "board/objects/chocolate_duck/presentation/chocolate_duck_installer.h"
#include "board/objects/cocos/presentation/cocos_installer.h"
#include "board/objects/coffee/presentation/coffee_installer.h"
#include "board/objects/collector/presentation/collectors_installer.h"
#include "board/objects/ice_bomb/presentation/ice_bomb_installer.h"
#include "board/objects/item_in_box/presentation/item_in_box_installer.h"
#include "board/objects/mark_generator/presentation/mark_generator_installer.h"
#include "board/objects/plaid/presentation/plaid_installer.h"
#include "board/objects/portal/presentation/portal_installer.h"
#include "board/objects/ribbon/presentation/ribbon_installer.h"
#include "board/objects/roulette/presentation/roulette_installer.h"
#include "board/objects/salver/presentation/salver_installer.h"
#include "board/outcome/presentation/outcome_installer.h"
#include "board/presentation/animation/block_animation_installer.h"
#include "board/presentation/audio/core_audio_installer.h"
#include "board/presentation/background/level_background_installer.h"
#include "board/presentation/board_presentation_installer.h"
#include "board/presentation/settings/game_settings_installer.h"
#include "board/sequences/presentation/host_installer.h"
#include "board/sequences/presentation/reward_installer.h"
#include "board/sequences/sequences_installer.h"
#include "board/tools/presentation/tool_hint_installer.h"
#include "board/tools/presentation/tools_installer.h"
#include "board/tutorial/presentation/hard_tutorial_installer.h"
#include "composition/scene_context_runner.h"
#include "config/cohorts/cohort_installer.h"
#include "config/conditions/condition_installers.h"
#include "config/config_installer.h"
#include "config/patches/patch_installer.h"
#include "debug/console/debug_console_installer.h"
#include "debug/diagnostics/diagnostics_installer.h"
#include "debug/events/event_tabs.h"
#include "debug/meta/meta_debug_tabs.h"
#include "debug/tabs/core_tabs.h"
#include "debug/tabs/tabs_installer.h"
#include "economy/currencies/currency_installers.h"
#include "economy/daily/daily_installer.h"
#include "economy/extra_moves/extra_moves_installer.h"
#include "economy/flying/flying_installer.h"
#include "economy/hud/hud_installer.h"
#include "economy/lives/lives_installer.h"
#include "economy/reward_state/reward_state_installers.h"
#include "economy/reward_ui/reward_ui_installers.h"
#include "economy/rewards/rewards_installer.h"
#include "editor/shell/level_editor_installer.h"
#include "engine/anim/anim_templates.h"
#include "engine/scene/template_library.h"
#include "engine/ui/ui_templates.h"
#include "engine/world/world_templates.h"
#include "events/battle_pass/analytics/battle_pass_progress_analytics.h"
#include "events/event_kinds.h"
#include "meta/audio/audio_installer.h"
#include "meta/buildings/presentation/buildings_installer.h"
#include "meta/camera/presentation/camera_installer.h"
#include "meta/characters/presentation/characters_installer.h"
#include "meta/collectibles/presentation/collectibles_installer.h"
#include "meta/cutscenes/presentation/cutscenes_installer.h"
#include "meta/flow/presentation/flow_installer.h"
#include "meta/flow/presentation/settings_window_installer.h"
#include "meta/interaction/presentation/touch_installer.h"
#include "meta/patch_window/presentation/patch_window_installer.h"
#include "meta/profile/presentation/profile_installer.h"
#include "meta/quests/presentation/quests_installer.h"
#include "meta/speech/presentation/speech_installer.h"
#include "meta/triggers/presentation/triggers_installer.h"
#include "meta/tutorials/presentation/tutorials_installer.h"
#include "services/cloud_sync/cloud_sync_installer.h"
#include "services/services_installer.h"
#include "shop/ads/ads_installer.h"
#include "shop/combine_offers/combine_offers_installer.h"
#include "shop/extend_offers/extend_offers_installer.h"
#include "shop/shop_installer.h"
#include "shop/special_offers/special_offers_installer.h"
#include "startup/content/content_installer.h"
#include "startup/content/library/content_library_installer.h"
#include "startup/preloader/intro_installer.h"
#include "startup/startup_installer.h"
#include "storage/storage_installer.h"
#include "ui/animations/animations_installer.h"
#include "ui/curtains/curtains_installer.h"
#include "ui/modifiers/modifiers_installer.h"
#include "ui/progress_bar/progress_bar_installer.h"
#include "ui/simple_windows/simple_windows_installer.h"
#include "ui/ui_installers.h"
#include "ui/view_animations/view_animations_installer.h"
#include "ui/windows/windows_installer.h"

namespace composition {

namespace {

// The play-level feature is made with the level the run read, the editor with the file
// it opens; every other one alike.
template <typename TFeature>
std::unique_ptr<app::FeatureInstaller> MakeFeature(const std::shared_ptr<board::PlayLevelRecord>& playLevel,
                                                   const std::optional<std::string>& editLevel) {
  // The choice is made while compiling: for a given TFeature the other branches are discarded and
  // not instantiated. That is why a feature without a constructor taking a level record or a file
  // still compiles here, and an ordinary run-time if would not. A feature of the last branch must
  // be default-constructible, and one that needs another argument needs a branch of its own. The
  // two special ones are made in every run as well, with a null record or an empty optional when
  // nothing was asked for.
  if constexpr (std::is_same_v<TFeature, board::PlayLevelFileFeatureInstaller>)
    return std::make_unique<TFeature>(playLevel);
  else if constexpr (std::is_same_v<TFeature, editor::LevelEditorFeatureInstaller>)
    return std::make_unique<TFeature>(editLevel);
  else
    return std::make_unique<TFeature>();
}

// Turns a list of types into a list of objects in the same order. Both arguments go to MakeFeature
// for each type, though only two types use them, so one call serves any mix of features.
template <typename... TFeatures>
FeatureList Features(const std::shared_ptr<board::PlayLevelRecord>& playLevel,
                     const std::optional<std::string>& editLevel) {
  // The fold over the comma operator below runs strictly left to right, so Features<A, B, C>
  // pushes A, then B, then C. The vector is filled by push_back because its unique_ptr elements
  // cannot be copied, which a braced initializer list would require.
  FeatureList features;
  (features.push_back(MakeFeature<TFeatures>(playLevel, editLevel)), ...);
  return features;
}

// Appends what the event registry holds for one slot; `after` names the feature that the slot
// follows. The function doesn't search the list for that name: the new features land at the
// current end, so the caller must make the call right after pushing the named feature. The slot is
// plain text, so the compiler won't notice a name that no event kind uses.
void AddEventFeatures(FeatureList& features, std::string_view after) {
  for (const app::EventFeature* feature : app::EventFeaturesAfter(after)) features.push_back(feature->make());
}

}  // namespace

// The finished order is: the fixed features up to cloud sync, the event features of the
// "CloudSync" slot, the event analytics, the event features of the "EventAnalytics" slot, then the
// debug tools and the level editor. With two event features in the first slot and one in the
// second, that reads CloudSync, first, second, EventAnalytics, third, DebugConsole. Both arguments
// stay valid to the end, because they are lent to the two Features calls and not moved into the
// first.
FeatureList GameFeatures(std::shared_ptr<board::PlayLevelRecord> playLevel, std::optional<std::string> editLevel) {
  // Must come before the AddEventFeatures calls, which ask the registry for the event kinds'
  // features. It runs on each call of GameFeatures, so also when a program makes a second list.
  events::RegisterEventKinds();
  // A new feature needs its header above and its type in one of these lists; a type left out is
  // not made, and its components, bindings and scene installers go missing without a compile
  // error. A type named twice would be made twice. Place matters as well, since whoever walks the
  // list meets the features in this order.
  auto features = Features<
      // The frame.
      app::FrameFeatureInstaller,
      // Saved state, configuration and its rules.
      storage::SaveLayerFeatureInstaller, config::ConfigurationFeatureInstaller, config::CohortsFeatureInstaller,
      config::ConditionsFeatureInstaller, config::PatchesFeatureInstaller,
      // The window system and the shared widgets.
      ui::WindowsFeatureInstaller, ui::CurtainsFeatureInstaller, ui::InterfaceFeatureInstaller,
      ui::AnimationsFeatureInstaller, ui::ViewAnimationsFeatureInstaller, ui::ProgressBarFeatureInstaller,
      ui::ModifiersFeatureInstaller, ui::SimpleWindowsFeatureInstaller,
      // Currencies, rewards and lives.
      economy::CurrenciesFeatureInstaller, economy::RewardsFeatureInstaller, economy::LivesFeatureInstaller,
      economy::DailyFeatureInstaller, economy::RewardStateFeatureInstaller, economy::RewardUiFeatureInstaller,
      economy::HudFeatureInstaller, economy::FlyingFeatureInstaller, economy::ExtraMovesFeatureInstaller,
      // The board (one per line: each area adds its own).
      // clang-format off
      board::BoardModelFeatureInstaller,
      board::BoardLoopFeatureInstaller,
      board::BoardMovementFeatureInstaller,
      board::SpawningFeatureInstaller,
      board::CollectorsFeatureInstaller,
      board::ConveyorsFeatureInstaller,
      board::FloorLayersFeatureInstaller,
      board::HoneyFeatureInstaller,
      board::BoardInputFeatureInstaller,
      board::BoardActivationFeatureInstaller,
      board::BlockAnimationFeatureInstaller,
      board::LevelGoalFeatureInstaller,
      board::BoostersFeatureInstaller,
      board::PreboostFeatureInstaller,
      board::LevelRewardFeatureInstaller,
      board::GoalPresentationFeatureInstaller,
      board::LevelFlowFeatureInstaller,
      board::BoardPresentationFeatureInstaller,
      board::PlayLevelFileFeatureInstaller,
      board::LevelSceneFeatureInstaller,
      board::SequencesFeatureInstaller,
      board::CoreAudioFeatureInstaller,
      board::GameSettingsFeatureInstaller,
      board::BoardBackgroundFeatureInstaller,
      board::OutcomeFeatureInstaller,
      board::HostFeatureInstaller,
      board::JellyFeatureInstaller,
      board::JamFeatureInstaller,
      board::TicketsFeatureInstaller,
      board::BlockTipVisualsFeatureInstaller,
      board::ToolHintFeatureInstaller,
      board::HintsFeatureInstaller,
      board::ToolsFeatureInstaller,
      board::HardTutorialFeatureInstaller,
      board::IceBombFeatureInstaller,
      board::ItemInBoxFeatureInstaller,
      board::ChocolateDuckFeatureInstaller,
      board::CocosFeatureInstaller,
      board::RibbonFeatureInstaller,
      board::MarkGeneratorFeatureInstaller,
      board::SalverFeatureInstaller,
      board::PlaidFeatureInstaller,
      board::CoffeeFeatureInstaller,
      board::RouletteFeatureInstaller,
      board::PortalFeatureInstaller,
      // clang-format on
      // The start-up.
      startup::StartupFeatureInstaller, startup::ContentLibraryFeatureInstaller, startup::RemoteContentFeatureInstaller,
      startup::IntroFeatureInstaller,
      // The home scene.
      meta::AudioFeatureInstaller, meta::GameSettingsFeatureInstaller, meta::BuildingsFeatureInstaller,
      meta::CameraFeatureInstaller, meta::TouchFeatureInstaller, meta::CharactersFeatureInstaller,
      meta::TriggersFeatureInstaller, meta::SpeechFeatureInstaller, meta::CutscenesFeatureInstaller,
      meta::CollectiblesFeatureInstaller, meta::QuestsFeatureInstaller, meta::TutorialsFeatureInstaller,
      meta::ProfileFeatureInstaller, meta::PatchWindowFeatureInstaller, meta::FlowFeatureInstaller,
      // The shop and the outside services.
      shop::ShopFeatureInstaller, shop::SpecialOffersFeatureInstaller, shop::RewardedVideoFeatureInstaller,
      shop::CombineOffersFeatureInstaller, shop::ExtendOffersFeatureInstaller, services::ServicesFeatureInstaller,
      services::CloudSyncFeatureInstaller>(playLevel, editLevel);
  // The events: each kind's features in their slots, around the helper they share.
  AddEventFeatures(features, "CloudSync");
  // Pushed by hand, since it has to stand between two groups whose size is known only at run time.
  // The features ahead of it and behind it are told apart by the slot names alone.
  features.push_back(std::make_unique<events::EventAnalyticsFeatureInstaller>());
  AddEventFeatures(features, "EventAnalytics");
  // A second type list, because these features must follow the last event slot. They are made in
  // every run, and the editor gets its file here, or an empty optional in a normal game.
  auto tools = Features<
      // The makers' tools.
      debug::DebugConsoleFeatureInstaller, debug::DiagnosticsFeatureInstaller, debug::DebugConsoleTabsFeatureInstaller,
      debug::CoreDebugTabsFeatureInstaller, debug::MetaDebugFeatureInstaller, debug::DebugEventTabsFeatureInstaller,
      // The level editor.
      editor::LevelEditorFeatureInstaller>(playLevel, editLevel);
  // Moved one by one because unique_ptr cannot be copied. The order is kept, and `tools` is left
  // with null pointers that go away with it.
  for (auto& feature : tools) features.push_back(std::move(feature));
  return features;
}

// Has to run before the first template is instantiated: Game looks for the SceneContext component
// on the first scene's root right after making it, and stops with an error when it isn't there.
// The list is only read, so the caller still owns the features and can use them for the scopes
// afterwards.
void RegisterGameComponents(engine::TemplateLibrary& templates, const FeatureList& features) {
  engine::RegisterUiComponents(templates);
  engine::RegisterAnimComponents(templates);
  // The world components also need the game's own collision layers, which the engine takes as an
  // argument.
  engine::RegisterWorldComponents(templates, app::CollisionLayers());
  RegisterSceneComponents(templates);
  // Walks the whole list in order after the engine's and the scenes' types are in, and calls
  // through each pointer unchecked, so the list must hold no null entry.
  for (const auto& feature : features) feature->RegisterComponents(templates);
}

}  // namespace composition
