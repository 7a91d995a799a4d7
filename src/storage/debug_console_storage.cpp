/*
 * Stores the testers' switches in one saved record and reports each real change to the save layer.
 * Plain flags go through Set, the memory panel flag also raises its own event, and launcher
 * switches live in an optional list searched by type. Reading and changing a launcher both take
 * the first entry of its type, so they agree on duplicates.
 */
#include "storage/debug_console_storage.h"

#include <algorithm>

#include "engine/core/record_codec.h"

namespace storage {

namespace {

const codec::Record<DebugConsoleStorageData>& DebugConsoleCodec() {
  // Built before the outer codec, whose LaunchDatas list is made from it. Both objects are
  // allocated once and never destroyed, so they stay usable during static destruction.
  static const auto& launch = *new auto(codec::Record<DebugEventLaunchData>(codec::Rules::Saved)
                                            .Field("LauncherType", &DebugEventLaunchData::LauncherType)
                                            .Field("Enabled", &DebugEventLaunchData::Enabled));
  static const auto& codec = *new auto(
      codec::Record<DebugConsoleStorageData>(codec::Rules::Saved)
          .Field("IsShowMemoryPanel", &DebugConsoleStorageData::IsShowMemoryPanel)
          .Field("IsIgnoreEventDuckLevelCondition", &DebugConsoleStorageData::IsIgnoreEventDuckLevelCondition)
          .Field("IsHardTutorialDisable", &DebugConsoleStorageData::IsHardTutorialDisable)
          .Field("IsIgnoreDailyNotificationLimit", &DebugConsoleStorageData::IsIgnoreDailyNotificationLimit)
          .Field("LaunchDatas", &DebugConsoleStorageData::LaunchDatas,
                 codec::MaybeOf<std::vector<DebugEventLaunchData>>(codec::ListOf<DebugEventLaunchData>(launch))));
  return codec;
}

}  // namespace

bool ReadRecord(const std::string& text, DebugConsoleStorageData& out) {
  return codec::ReadInto(DebugConsoleCodec(), text, out);
}

std::string WriteRecord(const DebugConsoleStorageData& record) { return DebugConsoleCodec().WriteText(record); }

// The reference must point into _data, as the header's callers pass it; Changed saves that record
// and nothing else.
void DebugConsoleStorage::Set(bool& field, bool value) {
  if (field == value) return;
  field = value;
  Changed();
}

void DebugConsoleStorage::SetIsShowMemoryPanel(bool value) {
  if (_data.IsShowMemoryPanel == value) return;
  _data.IsShowMemoryPanel = value;
  // Raised after the assignment, so a handler that asks IsShowMemoryPanel gets the new value.
  OnShowMemoryChange.Raise();
  Changed();
}

void DebugConsoleStorage::ChangeEnableEventLaunch(app::ELauncherType type, bool enable) {
  if (_data.LaunchDatas) {
    // A record with two entries of one type is read and changed through its first.
    auto& list = *_data.LaunchDatas;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [type](const DebugEventLaunchData& d) { return d.LauncherType == type; });
    if (it != list.end()) {
      if (it->Enabled == enable) return;
      it->Enabled = enable;
      Changed();
      return;
    }
  } else {
    // Creates the empty list that the push_back below needs; a list without this type reaches that
    // line as it is.
    _data.LaunchDatas.emplace();
  }
  // With no list, switching a type to false stores one entry {type, false} and saves; the same
  // call again finds the entry and returns without saving.
  _data.LaunchDatas->push_back({type, enable});
  Changed();
}

bool DebugConsoleStorage::IsEnabledEventLaunch(app::ELauncherType type) const {
  if (!_data.LaunchDatas) return false;
  for (const auto& entry : *_data.LaunchDatas)
    if (entry.LauncherType == type) return entry.Enabled;
  return false;
}

}  // namespace storage
