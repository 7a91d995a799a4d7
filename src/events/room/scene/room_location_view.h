#pragma once
// The root of a room's template: it finds, below itself, the room's building slots, its
// clutter and the anchors where quest bubbles stand.
//   {"type": "EventRoomLocationView"} on the root; {"type": "EventRoomQuestAnchorPointView",
//   "anchorId": "counter"} on each anchor.

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
class TemplateLibrary;
}  // namespace engine

namespace meta {
class BuildingView;
class BuildingGarbageView;
class BuildingGarbageSinewView;
class IInteractableObjectView;
}  // namespace meta

namespace events {

class EventRoomQuestAnchorPointView : public engine::Component {
 public:
  const std::string& AnchorId() const { return _anchorId; }
  void SetAnchorId(std::string id) { _anchorId = std::move(id); }

 private:
  std::string _anchorId;
};

// The room's building slots and clutter.
class EventRoomLocationRoomData {
 public:
  const std::vector<meta::BuildingGarbageView*>& BuildingGarbages() const { return _buildingGarbageView; }
  const std::vector<meta::BuildingView*>& Buildings() const { return _buildingViews; }
  // The skeleton-animated clutter; the room registers only the two lists above.
  const std::vector<meta::BuildingGarbageSinewView*>& BuildingGarbageSinews() const {
    return _buildingGarbageSinewView;
  }

 private:
  friend class EventRoomLocationView;
  std::vector<meta::BuildingGarbageView*> _buildingGarbageView;
  std::vector<meta::BuildingView*> _buildingViews;
  std::vector<meta::BuildingGarbageSinewView*> _buildingGarbageSinewView;
};

class EventRoomLocationView : public engine::Component {
 public:
  // Gathered from the subtree the first time any is asked for, in tree order.
  const EventRoomLocationRoomData& LocationRoomData();
  const std::vector<meta::IInteractableObjectView*>& InteractableObjects();
  const std::vector<EventRoomQuestAnchorPointView*>& QuestAnchors();
  // The first anchor of that id, or none.
  EventRoomQuestAnchorPointView* FindQuestAnchor(const std::string& anchorId);

 private:
  void Collect();
  bool _collected = false;
  EventRoomLocationRoomData _locationRoomData;
  std::vector<meta::IInteractableObjectView*> _interactableObjects;
  std::vector<EventRoomQuestAnchorPointView*> _questAnchors;
};

void RegisterEventRoomLocationComponents(engine::TemplateLibrary& templates);

}  // namespace events
