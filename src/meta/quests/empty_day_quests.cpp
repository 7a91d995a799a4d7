/*
 * Reports the first quest build as done once the initialisation mediator raises OnDone, and
 * answers both quest id lookups with 0 inside the call itself.
 */
#include "meta/quests/empty_day_quests.h"

namespace meta {

EmptyDayQuestBuilder::EmptyDayQuestBuilder(engine::di::Lazy<app::IInitializeMediator> initializeMediator)
    : _initializeMediator(initializeMediator) {}

void EmptyDayQuestBuilder::Initialize() {
  _initialized = _initializeMediator->OnDone.Subscribe([this] {
    // A repeated OnDone is ignored, so listeners hear of the first build once.
    if (_built) return;
    _built = true;
    OnInitialQuestsBuild.Raise();
  });
}

void EmptyDayQuestBuilder::GetQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)> questIdCallback) {
  if (questIdCallback) questIdCallback(0);
}

void EmptyDayQuestBuilder::FindQuestId(std::int32_t, std::int32_t, std::function<void(std::int32_t)> questIdCallback) {
  if (questIdCallback) questIdCallback(0);
}

void EmptyDayQuestBuilder::Dispose() {
  _initialized.Reset();
  OnInitialQuestsBuild.Clear();
}

}  // namespace meta
