#pragma once
// The competition's three cutscenes in the home scene (the start, the second stage's and
// the end), each the briefing of one state, and the window that follows the first two.
// While one plays, building changes go to the temporary storage; its finish or skip
// commits them before the state moves on.

#include <memory>
#include <string>

#include "app/fibers.h"
#include "contracts/cutscenes/cutscenes.h"
#include "contracts/fetchables/asset_reference.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "events/competition/model/competition_storage.h"
#include "meta/buildings/building_storage_proxy.h"
#include "ui/windows/ui_controller.h"

namespace events {

class IEventCompetitionCutsceneController {
 public:
  virtual ~IEventCompetitionCutsceneController() = default;
  engine::Event<EEventCompetitionState> OnCutsceneInit;
  engine::Event<EEventCompetitionState> OnCutsceneEnd;
  virtual bool ShowCutscene(EEventCompetitionState state) = 0;
  virtual bool CanShowCutscene(EEventCompetitionState state) const = 0;
};

// content/cutscenes/competition/{start,mid,end}.json.
struct EventCompetitionCutscenes {
  std::shared_ptr<const contracts::CutsceneGraph> _startCutscene;
  std::shared_ptr<const contracts::CutsceneGraph> _midCutscene;
  std::shared_ptr<const contracts::CutsceneGraph> _endCutscene;
};
EventCompetitionCutscenes LoadEventCompetitionCutscenes(
    contracts::IAssetReferenceLoadController<contracts::CutsceneGraph>* loader);

class EventCompetitionCutsceneController : public IEventCompetitionCutsceneController,
                                           public meta::IBuildingStorageSwitchTrigger,
                                           public ui::IAfterWindowSwitchListener,
                                           public engine::IDisposable {
 public:
  EventCompetitionCutsceneController(EventCompetitionCutscenes cutscenes, contracts::ICutscenesController& service)
      : _cutscenes(std::move(cutscenes)), _service(service) {}
  bool ShowCutscene(EEventCompetitionState state) override;
  bool CanShowCutscene(EEventCompetitionState state) const override;
  void OnAfterWindowSwitch(ui::EWindowType newWindow, ui::EWindowType oldWindow) override;
  void Dispose() override;
  bool Waiting() const { return _waitingCutscene; }

 private:
  const contracts::CutsceneGraph* CutsceneOf(EEventCompetitionState state) const;
  void OnCutsceneOver(const contracts::CutsceneDataPtr& data);

  EventCompetitionCutscenes _cutscenes;
  contracts::ICutscenesController& _service;
  bool _waitingCutscene = false;
  EEventCompetitionState _currentEventState = EEventCompetitionState::FirstStageStart;
  contracts::CutsceneDataPtr _currentCutscene;
  engine::SubscriptionBag _serviceEvents;
};

// The competition's page after the start and the second stage's cutscenes, once the
// window system is quiet.
class EventCompetitionCutsceneWindowController : public engine::IDisposable {
 public:
  EventCompetitionCutsceneWindowController(ui::IUiController& ui, IEventCompetitionCutsceneController& cutscenes,
                                           app::IFiberManager& fibers);
  void Dispose() override;

 private:
  ui::IUiController& _ui;
  app::IFiberManager& _fibers;
  engine::Subscription _cutsceneInit;
  app::RoutineHandle _routine;
};

}  // namespace events
