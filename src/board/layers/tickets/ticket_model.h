#pragma once
// Tickets under the jelly: the model of one ticket (the cells it covers), the builder that
// puts the level file's tickets into the level's collection, and the controller that
// collects every ticket as soon as no jelly is left on any of its cells.

#include <memory>
#include <vector>

#include "board/mechanics/board_layer_models.h"
#include "board/model/level_data_model.h"
#include "board/model/level_model_builders.h"
#include "engine/core/event.h"

namespace board {

class ISoftTutorialDataController;
class ITicketViewController;

class TicketModel : public ITicketModel, public std::enable_shared_from_this<TicketModel> {
 public:
  explicit TicketModel(std::vector<Vector2Int> parts) : _parts(std::move(parts)) {}
  const std::vector<Vector2Int>& Parts() const override { return _parts; }
  // Raises OnDestroy once; the ticket outlives its own event even when a listener held its
  // last reference.
  void Destroy() override;

 private:
  std::vector<Vector2Int> _parts;
  bool _destroyed = false;
};

class TicketLevelModelBuilder : public ILevelModelBuilder {
 public:
  // Without a tutorial service no tutorial is asked for.
  TicketLevelModelBuilder(ILevelDataModel<ITicketModel>& tickets, ISoftTutorialDataController* softTutorialController)
      : _tickets(tickets), _softTutorialController(softTutorialController) {}
  // Puts the tickets in list order; adds no blocks.
  BlockList Build(const LevelData& data) override;

 private:
  ILevelDataModel<ITicketModel>& _tickets;
  ISoftTutorialDataController* _softTutorialController;
};

class TicketController : public ITicketController, public engine::IDisposable {
 public:
  TicketController(ITicketViewController& levelView, IJellyLevelDataModel& jellyLevelDataModel,
                   ILevelDataModel<ITicketModel>& ticketDataModel);
  void Dispose() override { _subscriptions.Clear(); }

  // The live tickets in the order they were put.
  const std::vector<ITicketModel*>& Tickets() const { return _tickets; }

 private:
  void HandleJellyChange(const IJellyModel& model);
  bool IsFree(const ITicketModel& ticket) const;

  ITicketViewController& _levelView;
  IJellyLevelDataModel& _jellyLevelDataModel;
  ILevelDataModel<ITicketModel>& _ticketDataModel;
  std::vector<ITicketModel*> _tickets;
  engine::SubscriptionBag _subscriptions;
};

}  // namespace board
