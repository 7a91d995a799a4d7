#pragma once
// When the home scene starts, before the buildings are spawned, the stored visibility
// of every slot and clutter object is brought into line with the designer's default
// record and the story's progress: three rules (chains), run once per scene in the
// order buildings, clutter, event clutter, each writing through the proxy store.
//
// Per default entry with its quest gate:
//   saved, gate passed      -> left as saved
//   saved, gate not passed  -> back to the default visibility
//   not saved               -> the default visibility, flipped once the gate is passed
// The first rule that decides an id wins. Event clutter ignores the gate: not saved ->
// its default; saved and its decor item owned -> shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "meta/buildings/building_id.h"

namespace storage {
class IDataStorageMediator;
class IStorageTransactions;
}  // namespace storage

namespace meta {

class IBuildingQuestProgress;
class IDecorStorage;
class IProxyBuildingStateStorage;
struct BuildingsStateStorageData;

class IItemVisibilityChain {
 public:
  virtual ~IItemVisibilityChain() = default;
  // Raised before Execute returns.
  engine::Event<> OnDone;
  virtual void Execute() = 0;
};

class IItemDefaultVisibilityController {
 public:
  virtual ~IItemDefaultVisibilityController() = default;
  // Runs the chains once per scene; a second call does nothing.
  virtual void SetDefault() = 0;
};

// Runs a queue of chains one after the other, each when the previous one is done.
class ItemVisibilityChainExecutor {
 public:
  // Takes the chains out of `queue` as it runs them.
  void Execute(std::vector<IItemVisibilityChain*>& queue);

 private:
  void ExecuteNext();

  std::vector<IItemVisibilityChain*>* _queue = nullptr;
  engine::Subscription _onDone;
};

class ItemDefaultVisibilityController : public IItemDefaultVisibilityController {
 public:
  // Without `transactions` (a test) each chain saves as it goes.
  ItemDefaultVisibilityController(std::vector<IItemVisibilityChain*> chainBehaviours,
                                  storage::IStorageTransactions* transactions)
      : _chainBehaviours(std::move(chainBehaviours)), _transactions(transactions) {}
  void SetDefault() override;

 private:
  std::vector<IItemVisibilityChain*> _chainBehaviours;
  storage::IStorageTransactions* _transactions;
  ItemVisibilityChainExecutor _chainExecutor;
};

// The common part of the chains: the default record, then the rule, then OnDone.
class ItemVisibilityChainBase : public IItemVisibilityChain {
 public:
  void Execute() final;

  ItemVisibilityChainBase(IProxyBuildingStateStorage& proxyBuildingStateStorage,
                          storage::IDataStorageMediator& dataStorageMediator, IBuildingQuestProgress& questProgress)
      : _proxyBuildingStateStorage(proxyBuildingStateStorage),
        _dataStorageMediator(dataStorageMediator),
        _questComplitedProvider(questProgress) {}

 protected:
  virtual void Apply(const BuildingsStateStorageData& defaults) = 0;
  bool IsQuestCompleted(std::int32_t questNumber, std::int32_t task) const;

  IProxyBuildingStateStorage& _proxyBuildingStateStorage;
  storage::IDataStorageMediator& _dataStorageMediator;
  IBuildingQuestProgress& _questComplitedProvider;
};

class SimpleBuildingVisibilityChain : public ItemVisibilityChainBase {
 public:
  // Hidden once quest AloneTableLastQuest lies behind the player, when the rule put it
  // into its result.
  static constexpr EBuildingId AloneTableId = EBuildingId::AloneTable;
  static constexpr std::int32_t AloneTableLastQuest = 39;

  using ItemVisibilityChainBase::ItemVisibilityChainBase;

 protected:
  void Apply(const BuildingsStateStorageData& defaults) override;
};

class SimpleGarbageVisibilityChain : public ItemVisibilityChainBase {
 public:
  using ItemVisibilityChainBase::ItemVisibilityChainBase;

 protected:
  void Apply(const BuildingsStateStorageData& defaults) override;
};

class EventGarbageVisibilityChain : public ItemVisibilityChainBase {
 public:
  // Without a decor store (a scene that has none) no decor item counts as owned.
  EventGarbageVisibilityChain(IProxyBuildingStateStorage& proxyBuildingStateStorage,
                              storage::IDataStorageMediator& dataStorageMediator, IBuildingQuestProgress& questProgress,
                              IDecorStorage* decorStorage)
      : ItemVisibilityChainBase(proxyBuildingStateStorage, dataStorageMediator, questProgress),
        _decorStorage(decorStorage) {}

 protected:
  void Apply(const BuildingsStateStorageData& defaults) override;

 private:
  IDecorStorage* _decorStorage;
};

}  // namespace meta
