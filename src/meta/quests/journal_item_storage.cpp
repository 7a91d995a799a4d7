/*
 * Keeps idle journal items in two first-in, first-out queues, one per kind, as bare pointers it
 * never deletes.
 */
#include "meta/quests/journal_services.h"
#include "ui/windows/canvas_ui_provider.h"

namespace meta {

IJournalItem* QuestItemStorage::GetAvailableItem(EQuestItemType type) {
  std::deque<IJournalItem*>* queue = type == EQuestItemType::Quest ? &_questQueue
                                     : type == EQuestItemType::Ad  ? &_adQueue
                                                                   : nullptr;
  if (!queue || queue->empty()) return nullptr;
  IJournalItem* item = queue->front();
  queue->pop_front();
  return item;
}

void QuestItemStorage::ReturnItem(IJournalItem& item) {
  if (item.QuestItemType() == EQuestItemType::Quest)
    _questQueue.push_back(&item);
  else if (item.QuestItemType() == EQuestItemType::Ad)
    _adQueue.push_back(&item);
  // Done for an item of any kind; one that is neither Quest nor Ad joined no queue, so it is
  // parked but cannot be handed out again.
  item.SetParent(_parentCanvas.FindAttachPoint(ui::EAttachableUiElementType::UIPool), 0);
  item.Hide();
}

}  // namespace meta
