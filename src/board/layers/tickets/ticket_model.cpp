/*
 * Fills a level's ticket collection from the level data and collects each ticket once the jelly
 * over it is gone. The controller learns of tickets only through the collection's OnPut, so it
 * must be subscribed before the builder runs. A jelly change starts the check, and a destroyed
 * ticket leaves the controller's list when the collection raises OnDestroy.
 */
#include "board/layers/tickets/ticket_model.h"

#include <algorithm>

#include "board/layers/tickets/ticket_view_port.h"
#include "board/layers/tickets/tickets_level_data.h"
#include "board/model/goal_data_controller.h"
#include "board/ports/goal_animator.h"

namespace board {

void TicketModel::Destroy() {
  if (_destroyed) return;
  // Set before the event, so a listener that calls Destroy again returns at once.
  _destroyed = true;
  // Keeps the ticket alive until OnDestroy.Clear() has run. For a ticket no shared_ptr owns,
  // lock() gives null instead of throwing.
  auto self = weak_from_this().lock();
  OnDestroy.Raise(*this);
  OnDestroy.Clear();
}

BlockList TicketLevelModelBuilder::Build(const LevelData& data) {
  for (const TicketData& ticket : data.Of<TicketsLevelData>().Tickets)
    _tickets.Put(std::make_shared<TicketModel>(ticket.Parts));
  if (!data.Of<TicketsLevelData>().Tickets.empty() && _softTutorialController != nullptr)
    _softTutorialController->SetTutorialMechanica(EMechanicaType::Ticket);
  return {};
}

TicketController::TicketController(ITicketViewController& levelView, IJellyLevelDataModel& jellyLevelDataModel,
                                   ILevelDataModel<ITicketModel>& ticketDataModel)
    : _levelView(levelView), _jellyLevelDataModel(jellyLevelDataModel), _ticketDataModel(ticketDataModel) {
  _subscriptions += ticketDataModel.OnPut.Subscribe([this](ITicketModel& ticket) { _tickets.push_back(&ticket); });
  _subscriptions += ticketDataModel.OnDestroy.Subscribe([this](ITicketModel& ticket) {
    _tickets.erase(std::remove(_tickets.begin(), _tickets.end(), &ticket), _tickets.end());
  });
  _subscriptions +=
      jellyLevelDataModel.OnJellyChange.Subscribe([this](IJellyModel& model, bool) { HandleJellyChange(model); });
}

// One covered cell is enough to hold a ticket: with jelly 0 and 1 on its two cells it stays. A
// ticket without parts counts as free.
bool TicketController::IsFree(const ITicketModel& ticket) const {
  return std::all_of(ticket.Parts().begin(), ticket.Parts().end(),
                     [this](Vector2Int cell) { return _jellyLevelDataModel.GetJelly(cell) <= 0; });
}

void TicketController::HandleJellyChange(const IJellyModel& model) {
  // A jelly that only loses a layer, say from 2 to 1, cannot free a ticket.
  if (model.Hp() > 0) return;
  // Held, so a ticket stays whole through its own collection.
  std::vector<std::shared_ptr<ITicketModel>> free;
  // Gathered first and destroyed afterwards, because Destroy can erase from _tickets through the
  // OnDestroy subscription and would break this loop.
  for (ITicketModel* ticket : _tickets)
    if (IsFree(*ticket))
      for (const auto& held : _ticketDataModel.AllData())
        if (held.get() == ticket) free.push_back(held);
  for (const auto& ticket : free) {
    // A listener of an earlier ticket may have taken this one already.
    if (std::find(_tickets.begin(), _tickets.end(), ticket.get()) == _tickets.end()) continue;
    // A ticket without a view is still destroyed below, but raises no OnTicketObtained.
    if (ITicketView* view = _levelView.GetTicketView(*ticket)) {
      const TicketPose pose = view->Pose();
      GoalEffectData effect;
      effect.Position = pose.Position;
      effect.Rotation = pose.Rotation;
      effect.StartScale = pose.Scale;
      effect.EndScale = {0.0f, 0.0f, 0.0f};
      effect.SetSprite(view->Sprite());
      effect.GoalIndex = 0;
      effect.Inverse = 0;
      OnTicketObtained.Raise(effect);
    }
    ticket->Destroy();
  }
}

}  // namespace board
