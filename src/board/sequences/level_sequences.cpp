/*
 * Turns the launcher sequence content into checked enum values, and answers order lookups by
 * installer name. The text is parsed as JSON, then a list reader converts entry by entry; the
 * first bad entry ends the read, and its error, with the path of the field, becomes the result of
 * the whole load. Callers therefore get either complete data or an error. The order table is
 * separate: it is filled once from the contexts given to its constructor.
 */
#include "board/sequences/level_sequences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace board {

namespace {

using engine::LoadError;
using nlohmann::json;

// Calls nest to build a full path: Item("_sequences", 2) gives "_sequences[2]", and its launchers
// give "_sequences[2].Launchers[0]".
std::string Item(const std::string& field, std::size_t index) { return field + "[" + std::to_string(index) + "]"; }

// A whole number of 32 bits, or none: a wider one is refused, not wrapped onto an id.
std::optional<std::int32_t> Whole(const json& value) {
  std::int32_t out = 0;
  if (!codec::Whole<std::int32_t>{}.Read(value, out, {codec::Rules::Content, {}})) return std::nullopt;
  return out;
}

// A list of objects under `field` (none when it is missing), each read by `read(entry,
// at)`, where `at` names the entry.
template <typename T, typename Read>
engine::Result<std::vector<T>> ReadList(const json& root, const std::string& field, Read&& read) {
  std::vector<T> out;
  const auto it = root.find(field);
  if (it == root.end()) return out;
  // Only a missing field counts as an empty list; a field that is present with another kind, null
  // included, is an error.
  if (!it->is_array()) return LoadError::At(field, "no list");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& entry = (*it)[i];
    const std::string at = Item(field, i);
    if (!entry.is_object()) return LoadError::At(at, "no object");
    engine::Result<T> item = read(entry, at);
    // Passed on unchanged, because the reader has already put the entry's path into it.
    if (!item) return std::move(item.Error());
    out.push_back(std::move(*item));
  }
  return out;
}

engine::Result<std::vector<LauncherSequenceData>> ReadSequences(const json& root) {
  return ReadList<LauncherSequenceData>(
      root, "_sequences", [](const json& entry, const std::string& at) -> engine::Result<LauncherSequenceData> {
        LauncherSequenceData data;
        const auto sequence = codec::fields::Whole(entry, "Sequence");
        if (!sequence) return LoadError::At(at + ".Sequence", "no whole number");
        const std::int32_t sequenceId = *sequence;
        // Checked before the cast, which would accept any number. Every value from 0 to EndLevel
        // passes, so the ids must run without gaps, and a member placed after EndLevel is refused
        // until this bound moves.
        if (sequenceId < 0 || sequenceId > static_cast<std::int32_t>(ELauncherSequenceId::EndLevel))
          return LoadError::At(at + ".Sequence", "no sequence " + std::to_string(sequenceId));
        data.Sequence = static_cast<ELauncherSequenceId>(sequenceId);
        const auto launchers = entry.find("Launchers");
        // Unlike the outer list this one must be present, though it may be empty.
        if (launchers == entry.end() || !launchers->is_array()) return LoadError::At(at + ".Launchers", "no list");
        for (std::size_t k = 0; k < launchers->size(); ++k) {
          const std::string idAt = Item(at + ".Launchers", k);
          const auto id = Whole((*launchers)[k]);
          if (!id) return LoadError::At(idAt, "no whole number");
          const std::int32_t value = *id;
          // The same kind of bound as for the sequences: BattlePassBeginLevel has to remain the
          // highest launcher id.
          if (value < 0 || value > static_cast<std::int32_t>(ELauncherId::BattlePassBeginLevel))
            return LoadError::At(idAt, "no launcher " + std::to_string(value));
          // File order is kept and repeated ids are not merged.
          data.Launchers.push_back(static_cast<ELauncherId>(value));
        }
        return data;
      });
}

}  // namespace

engine::Result<LevelSequencesData> ReadLevelSequencesData(const std::string& text) {
  const auto kept = engine::record_codec::ParseContentText(text);
  // The root is reached through kept, so kept has to stay in scope for as long as root is read.
  const nlohmann::json& root = *kept;
  // Text that does not parse and valid JSON of another kind, such as a bare array, end in the same
  // error with an empty path.
  if (root.is_discarded() || !root.is_object()) return LoadError::At({}, "no JSON object");
  LevelSequencesData data;
  auto sequences = ReadSequences(root);
  if (!sequences) return std::move(sequences.Error());
  data._sequences = std::move(*sequences);
  return data;
}

engine::Result<LevelSequencesData> LoadLevelSequencesData(const std::string& path) {
  return engine::LoadFile(path, ReadLevelSequencesData);
}

SOLauncherOrders::SOLauncherOrders(const std::vector<SOLauncherContext>& contexts) {
  // When two contexts share an installer name, the later one replaces the order of the earlier.
  for (const auto& context : contexts) _orders[context.Installer()] = context.Order();
}

std::int32_t SOLauncherOrders::OrderOf(const std::string& installerName) const {
  const auto it = _orders.find(installerName);
  if (it != _orders.end()) return it->second;
  // A listed installer may have order 0 as well, so the returned number alone does not show that
  // the name was missing.
  engine::Log::Warning("SOLauncherOrders: '" + installerName + "' stands in no sequence list; its step takes order 0");
  return 0;
}

}  // namespace board
