#pragma once
// What the journal offers the features beside it: the journal button panel of the main
// screen, the first item of its quest list and the tabs it shows. The journal itself
// implements them; until it is bound in a scene, its users take them as optional.

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace meta {

// The tabs of the journal window that other features tell apart.
enum class EJournalWindowType : std::int32_t {
  Quests = 1,
  Designs = 5,
};

class IQuestPanel {
 public:
  virtual ~IQuestPanel() = default;
  // World position of the journal button.
  virtual engine::Vec3 Position() const = 0;
};

class IJournalItem {
 public:
  virtual ~IJournalItem() = default;
  // World position of the item's button.
  virtual engine::Vec3 ButtonPosition() const = 0;
  // As a press on the item's button; a rewarded-ad item does nothing.
  virtual void Activate() = 0;
};

class IQuestListController {
 public:
  virtual ~IQuestListController() = default;
  // The first item of the journal's quest list; nullptr when it is empty.
  virtual IJournalItem* GetFirstOrDefault() = 0;
};

class IJournalWindow {
 public:
  virtual ~IJournalWindow() = default;
  // The journal shows one of its tabs.
  engine::Event<EJournalWindowType> OnShowContainer;
};

}  // namespace meta
