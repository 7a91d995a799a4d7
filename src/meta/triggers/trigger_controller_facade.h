#pragma once
// The switch of the home scene's trigger system as the features around it see it: the
// cutscene rules switch it off while a story cutscene plays, and a tapped trigger
// object hands it its zone.

#include "meta/triggers/trigger_data.h"

namespace meta {

class ITriggerControllerFacade {
 public:
  virtual ~ITriggerControllerFacade() = default;
  // Nothing when unchanged; off clears every zone record and breaks the trigger scenes.
  virtual void SetEnabled(bool enabled) = 0;
  virtual void ObtainInteraction(const TriggerZoneData& zoneData) = 0;
};

}  // namespace meta
