// Least form of the home scene's tutorial state: what the save patches change.
#include "meta/tutorials/hard_tutorial_state_storage.h"

#include "engine/core/record_codec.h"

namespace meta {

namespace {

// Reading and writing share this one codec, so the field names cannot drift apart between them. It
// is built on first use and never deleted.
const codec::Record<HardTutorialStateStorageData>& HardTutorialStateCodec() {
  using Soft = SoftTutorialProgressData;
  static const auto& soft = *new auto(
      codec::Record<Soft>(codec::Rules::Saved).Field("TutorialType", &Soft::TutorialType).Field("State", &Soft::State));
  // No list yet (null) is told apart from an empty one.
  static const auto& codec = *new auto(codec::Record<HardTutorialStateStorageData>(codec::Rules::Saved)
                                           .Field("isSkipStartCS", &HardTutorialStateStorageData::isSkipStartCS)
                                           .Field("TutorialState", &HardTutorialStateStorageData::TutorialState)
                                           .Field("SoftTutorials", &HardTutorialStateStorageData::SoftTutorials,
                                                  codec::MaybeOf<std::vector<Soft>>(codec::ListOf<Soft>(soft))));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out) {
  return codec::ReadInto(HardTutorialStateCodec(), text, out);
}

std::string WriteRecord(const HardTutorialStateStorageData& record) {
  return HardTutorialStateCodec().WriteText(record);
}

void MetaHardTutorialStateStorage::SetTutorialState(EHardTutorialType value) {
  // The whole value is replaced, not merged: to add a finished tutorial, the caller passes the
  // earlier flags combined with the new one.
  if (_data.TutorialState == value) return;
  _data.TutorialState = value;
  Changed();
}

void MetaHardTutorialStateStorage::SetIsSkipStartCS(bool value) {
  if (_data.isSkipStartCS == value) return;
  _data.isSkipStartCS = value;
  Changed();
  // Raised last, so a listener that reads IsSkipStartCS already sees the new value. An equal value
  // returns above and raises nothing.
  OnSkipStartCSChange.Raise();
}

std::int32_t MetaHardTutorialStateStorage::GetSoftTutorialState(EHardTutorialType tutorialType) const {
  // A list that does not exist yet and a list without this type both end in 0.
  if (_data.SoftTutorials)
    for (const auto& entry : *_data.SoftTutorials)
      if (entry.TutorialType == tutorialType) return entry.State;
  return 0;
}

void MetaHardTutorialStateStorage::SetSoftTutorialState(EHardTutorialType tutorialType, std::int32_t state) {
  if (!_data.SoftTutorials) _data.SoftTutorials.emplace();
  for (auto& entry : *_data.SoftTutorials) {
    if (entry.TutorialType != tutorialType) continue;
    // With 2 recorded, setting 1 or 2 returns without a save, while 3 is stored and saved.
    if (state <= entry.State) return;
    entry.State = state;
    Changed();
    return;
  }
  // Reached only when the type has no entry. The state is not compared with anything here, so even
  // 0 adds an entry and saves.
  _data.SoftTutorials->push_back(SoftTutorialProgressData{tutorialType, state});
  Changed();
}

}  // namespace meta
