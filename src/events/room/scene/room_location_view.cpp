/*
 * Gathers a room's views from its object tree on first use and hands out the cached lists. Every
 * getter goes through Collect, so callers need no set-up call, and the quest anchor search runs on
 * the same cache. The registration at the end makes both component types available to templates
 * and gives each anchor its id.
 */
#include "events/room/scene/room_location_view.h"

#include "engine/scene/template_library.h"
#include "meta/buildings/presentation/building_views.h"
#include "meta/interaction/object_interaction.h"

namespace events {

void EventRoomLocationView::Collect() {
  // The search runs once per view: objects added below the root after the first getter call do not
  // appear in the lists, and the raw pointers do not keep the views alive.
  if (_collected) return;
  _collected = true;
  Owner().GetComponentsInChildren(_locationRoomData._buildingViews);
  Owner().GetComponentsInChildren(_locationRoomData._buildingGarbageView);
  Owner().GetComponentsInChildren(_locationRoomData._buildingGarbageSinewView);
  Owner().GetComponentsInChildren(_interactableObjects);
  Owner().GetComponentsInChildren(_questAnchors);
}

const EventRoomLocationRoomData& EventRoomLocationView::LocationRoomData() {
  Collect();
  return _locationRoomData;
}

const std::vector<meta::IInteractableObjectView*>& EventRoomLocationView::InteractableObjects() {
  Collect();
  return _interactableObjects;
}

const std::vector<EventRoomQuestAnchorPointView*>& EventRoomLocationView::QuestAnchors() {
  Collect();
  return _questAnchors;
}

// Ids are not checked for duplicates: with anchors "counter", "door", "counter" the first
// "counter" is returned. Callers must handle nullptr for an unknown id.
EventRoomQuestAnchorPointView* EventRoomLocationView::FindQuestAnchor(const std::string& anchorId) {
  for (EventRoomQuestAnchorPointView* anchor : QuestAnchors())
    if (anchor->AnchorId() == anchorId) return anchor;
  return nullptr;
}

void RegisterEventRoomLocationComponents(engine::TemplateLibrary& templates) {
  templates.RegisterComponent("EventRoomLocationView",
                              [](engine::GameObject& object, const engine::TemplateProperties&) -> engine::Component& {
                                return object.AddComponent<EventRoomLocationView>();
                              });
  templates.RegisterComponent(
      "EventRoomQuestAnchorPointView",
      [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
        auto& anchor = object.AddComponent<EventRoomQuestAnchorPointView>();
        anchor.SetAnchorId(p.GetString("anchorId"));
        return anchor;
      });
}

}  // namespace events
