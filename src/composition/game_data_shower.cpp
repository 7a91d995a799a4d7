/*
 * Builds a self-contained dependency scope over a caller's preference store, so saved records can
 * be loaded, looked at and changed without a running game. The constructor does the work in a
 * fixed order: the features contribute their storages, everything is bound into the scope, the
 * scope is built, and only then are the asset and the monitor resolved and wired. One type list
 * decides which storages take part and in which order, and both the mediator and the monitor are
 * created from it. The destructor disposes the scope.
 */
#include "composition/game_data_shower.h"

#include <memory>
#include <vector>

#include "app/feature_installer.h"
#include "board/loading/remote_level_storages.h"
#include "board/sequences/soft_tutorial_data.h"
#include "board/tutorial/hard_tutorial_config.h"
#include "composition/game_data_shower.h"
#include "config/ab_test.h"
#include "config/conditions/conditions_storage.h"
#include "config/patches/game_data_monitor.h"
#include "config/patches/patch.h"
#include "config/patches/patch_installer.h"
#include "config/remote_config_fetch.h"
#include "economy/currencies/currency_storage.h"
#include "economy/daily/daily_rewards.h"
#include "economy/extra_moves/extra_moves_token.h"
#include "economy/lives/health_state_storage.h"
#include "economy/lives/infinite_pre_boosts.h"
#include "economy/reward_state/reward_memory.h"
#include "economy/reward_state/triggered_rewards.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "economy/rewards/pending_reward.h"
#include "engine/storage/key_value_store.h"
#include "events/battle_pass/model/battle_pass_storage.h"
#include "events/chain/model/event_chain_storage.h"
#include "events/chest/model/event_chest_storage.h"
#include "events/competition/model/competition_bots.h"
#include "events/competition/model/competition_storage.h"
#include "events/double_coins/model/double_coins_storage.h"
#include "events/duck/model/duck_storage.h"
#include "events/money_box/model/money_box_storage.h"
#include "events/room/model/event_room_storage.h"
#include "events/story_progress/model/story_progress_storage.h"
#include "events/train/model/event_train_storage.h"
#include "meta/buildings/buildings_state_storage.h"
#include "meta/characters/character_jobs.h"
#include "meta/collectibles/unique_content.h"
#include "meta/profile/avatar.h"
#include "meta/profile/feedback_state_storage.h"
#include "meta/quests/quest_storages.h"
#include "meta/tutorials/hard_tutorial_state_storage.h"
#include "services/analytics/show_offer_storage.h"
#include "services/notifications/notifications.h"
#include "shop/combine_offers/combine_offers_data.h"
#include "shop/extend_offers/extend_offers_data.h"
#include "shop/special_offers/special_offers_state.h"
#include "storage/cohort_storage.h"
#include "storage/debug_console_storage.h"
#include "storage/player_records.h"
#include "storage/purchase_history.h"
#include "storage/save_layer.h"
#include "storage/storage_defaults.h"
#include "storage/storage_installer.h"

namespace composition {

namespace {

// The storages the developers' view holds, in its own order: the records a developer
// looks at, not every record the game keeps.
template <typename... Storages>
std::vector<storage::IDataStorage*> InViewOrder(const std::vector<storage::IDataStorage*>& bound) {
  std::vector<storage::IDataStorage*> storages;
  // The pointer passed in is always null and is never dereferenced: it only carries the storage
  // type into the lambda. The calls run left to right through the type list, so that list sets the
  // order of the result and not `bound`. With `bound` holding B, A, C and the types A, B, D, the
  // result is A, B: C is not asked for, and D has no match and is left out without an error.
  const auto take = [&](auto* type) {
    using Storage = std::remove_pointer_t<decltype(type)>;
    for (storage::IDataStorage* storage : bound)
      if (dynamic_cast<Storage*>(storage)) {
        storages.push_back(storage);
        // Leaves the lambda, not the function: the first match wins, so a type adds at most one
        // storage even if several in `bound` would pass the cast.
        return;
      }
  };
  (take(static_cast<Storages*>(nullptr)), ...);
  return storages;
}

// Adding a storage to a feature does not put it in the view; its type has to be named here too.
std::vector<storage::IDataStorage*> ViewStorages(engine::di::Scope& scope) {
  return InViewOrder<
      services::ShowOfferStorage, config::ConditionsStorage, economy::CurrencyStorage, storage::GameSettingsStorage,
      storage::PlayerInfoStorage, storage::PlayerProgressStorage, storage::GameInfoStorage,
      storage::PlayerPurchaseHistoryStorage, events::EventDuckStateStorage, economy::HealthStateStorage,
      events::EventMoneyBoxStorage, services::NotificationsStorage, board::CoreHardTutorialStateStorage,
      board::CoreSoftTutorialStateStorage, meta::BuildingsStateStorage, meta::CharacterJobDataStorage,
      meta::FeedbackStateStorage, meta::MetaHardTutorialStateStorage, meta::DayStateStorage, meta::QuestStorage,
      economy::RewardedVideoStorage, economy::DailyRewardStateStorage, economy::TriggeredRewardStateStorage,
      shop::SpecialOffersStateStorage, board::RemoteLevelsHashStorage, economy::RewardMemoryStorage,
      events::EventChestStorage, events::EventChainStorage, storage::CohortStorage, events::EventStoryProgressStorage,
      config::ABTestStorage, config::PatchStorage, events::EventCompetitionStorage, events::BotsStorage,
      meta::AvatarStorage, economy::InfinitePreBoostStorage, economy::SaveRewardStorage,
      config::RemoteConfigFetchStorage, storage::DebugConsoleStorage, events::BattlePassStorage,
      events::EventDoubleCoinsStorage, economy::ExtraMovesTokenStorage, meta::PetsStorage, meta::DecorsStorage,
      shop::ExtendOffersStateStorage, events::EventRoomStorage, events::EventTrainStorage, shop::CombineOffersStorage>(
      scope.ResolveAll<storage::IDataStorage>());
}

}  // namespace

GameDataShowerInfrastructure::GameDataShowerInfrastructure(engine::IKeyValueStore& store, const std::string& contentDir)
    : _features(GameFeatures()) {
  app::FeatureContext context;
  context.contentDir = contentDir;
  // The features only collect their storages in the context here; they reach the scope in the
  // BindInOrder call below.
  for (const auto& feature : _features) feature->AddStorages(context.storages, context);
  _scope.BindInstance(store);
  storage::BindStorageDefaultValueAssets(_scope, contentDir);
  config::BindGameDataShowerAsset(_scope);
  // Each storage as its feature binds it, with what it is made from; only the view's are
  // made.
  context.storages.BindInOrder(storage::StorageListOrder(), _scope, /*withInstallerBound=*/true);
  // The save layer of the view alone: the serializer, the save behaviour over the store
  // and a mediator over the view's storages, which loads them (from the store, else from
  // the defaults) and writes each one as it changes.
  storage::BindSaveBehaviour(_scope);
  _scope.Bind<storage::StorageTransactions>().As<storage::IStorageTransactions>();
  // A factory is used because the mediator must get the filtered list from ViewStorages and not
  // every storage bound in the scope. The transactions are resolved here by their concrete type,
  // while other users can ask for the interface.
  _scope.Bind<storage::DataStorageMediator>().As<storage::IDataStorageMediator>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<storage::DataStorageMediator>(s.Resolve<storage::IDataSaveBehaviour>(),
                                                          s.Resolve<storage::IStorageDefaultValueDatabase>(),
                                                          ViewStorages(s), s.Resolve<storage::StorageTransactions>());
  });
  // Takes the same selection of storages as the mediator, in the same order, so a change to the
  // type list reaches both.
  _scope.Bind<config::GameDataMonitor>().FromFactory([](engine::di::Scope& s) {
    return std::make_unique<config::GameDataMonitor>(s.Resolve<config::GameDataShowerAsset>(),
                                                     s.Resolve<storage::IDataStorageMediator>(), ViewStorages(s));
  });
  // Bindings come before this call and lookups after it; the lines below already resolve from the
  // scope.
  _scope.Build();
  // The asset keeps a pointer back to this object, which is one reason it must stay at its
  // address; the deleted copy operations also rule out moves. Each Asset() call resolves again, so
  // these two writes rely on the scope handing back one shared instance.
  Asset().Infrastructure = this;
  Asset().PlanedNotifications = _scope.TryResolve<services::PlanedNotificationDatabaseAsset>();
  // Comes last because the monitor is built with the asset, whose fields are filled in just above.
  Monitor().Initialize();
}

// Disposing in the destructor's body happens while `_features` and the other members are still
// alive. References obtained from Monitor() or Asset() must not be used afterwards.
GameDataShowerInfrastructure::~GameDataShowerInfrastructure() { _scope.Dispose(); }

config::GameDataMonitor& GameDataShowerInfrastructure::Monitor() { return _scope.Resolve<config::GameDataMonitor>(); }

config::GameDataShowerAsset& GameDataShowerInfrastructure::Asset() {
  return _scope.Resolve<config::GameDataShowerAsset>();
}

}  // namespace composition
