// Least form of the home scene's tutorial state: what the save patches change.
#include "meta/tutorials/hard_tutorial_state_storage.h"

#include "storage/record_json_extra.h"
#include "storage/record_json_lists.h"

namespace meta {

namespace rj = storage::record_json;
namespace extra = storage::record_json::extra;
using nlohmann::json;
using storage::record_json::ReadListMember;
using storage::record_json::WriteList;

bool ReadRecord(const std::string& text, HardTutorialStateStorageData& out) {
  const auto object = rj::ParseObject(text);
  if (!object) return false;
  HardTutorialStateStorageData record;
  if (!rj::ReadMember(*object, "isSkipStartCS", record.isSkipStartCS) ||
      !extra::ReadEnumMember(*object, "TutorialState", record.TutorialState))
    return false;
  if (const auto it = object->find("SoftTutorials"); it != object->end() && !it->is_null()) {
    std::vector<SoftTutorialProgressData> list;
    const auto readEntry = [](const json& value, SoftTutorialProgressData& entry) {
      return extra::ReadEnumMember(value, "TutorialType", entry.TutorialType) &&
             rj::ReadMember(value, "State", entry.State);
    };
    if (!ReadListMember(*object, "SoftTutorials", list, readEntry)) return false;
    record.SoftTutorials = std::move(list);
  }
  out = std::move(record);
  return true;
}

std::string WriteRecord(const HardTutorialStateStorageData& record) {
  json soft = nullptr;
  if (record.SoftTutorials)
    soft = WriteList(*record.SoftTutorials, [](const SoftTutorialProgressData& entry) {
      return json{{"TutorialType", static_cast<std::int32_t>(entry.TutorialType)}, {"State", entry.State}};
    });
  return json{{"isSkipStartCS", record.isSkipStartCS},
              {"TutorialState", static_cast<std::int32_t>(record.TutorialState)},
              {"SoftTutorials", std::move(soft)}}
      .dump();
}

void MetaHardTutorialStateStorage::SetTutorialState(EHardTutorialType value) {
  if (_data.TutorialState == value) return;
  _data.TutorialState = value;
  Changed();
}

void MetaHardTutorialStateStorage::SetIsSkipStartCS(bool value) {
  if (_data.isSkipStartCS == value) return;
  _data.isSkipStartCS = value;
  Changed();
  OnSkipStartCSChange.Raise();
}

std::int32_t MetaHardTutorialStateStorage::GetSoftTutorialState(EHardTutorialType tutorialType) const {
  if (_data.SoftTutorials)
    for (const auto& entry : *_data.SoftTutorials)
      if (entry.TutorialType == tutorialType) return entry.State;
  return 0;
}

void MetaHardTutorialStateStorage::SetSoftTutorialState(EHardTutorialType tutorialType, std::int32_t state) {
  if (!_data.SoftTutorials) _data.SoftTutorials.emplace();
  for (auto& entry : *_data.SoftTutorials) {
    if (entry.TutorialType != tutorialType) continue;
    if (state <= entry.State) return;
    entry.State = state;
    Changed();
    return;
  }
  _data.SoftTutorials->push_back(SoftTutorialProgressData{tutorialType, state});
  Changed();
}

}  // namespace meta
