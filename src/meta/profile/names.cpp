/*
 * Loads the default name keys, picks between a saved and a default name, and filters typed text.
 * NameProvider draws its keys once in the constructor, and GetName falls back to them while the
 * saved name is empty. The filter decodes UTF-8 one code point at a time and copies the bytes of
 * those it keeps.
 */
#include "meta/profile/names.h"

#include "contracts/localization/localization.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "storage/player_records.h"

namespace meta {

engine::Result<NameDatabases> ReadNameDatabases(const std::string& text) {
  static const auto& codec = *new auto(
      codec::Record<NameDatabases>(codec::Rules::Content)
          .Field("PlayerName", &NameDatabases::PlayerNames, codec::ListOf<std::string>(), codec::Presence::Required)
          .Field("DuckName", &NameDatabases::DuckNames, codec::ListOf<std::string>(), codec::Presence::Required));
  return codec.ReadText(text);
}

const std::string& SavedName(const storage::IPlayerInfoStorage& info, ESelectNameType type) {
  return type == ESelectNameType::DuckName ? info.DuckName() : info.PlayerName();
}

namespace {

// Code points of UTF-8; a broken sequence reads as one byte that no rule keeps.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the number of bytes that follow; -1 marks a byte that cannot
  // start a sequence. `at` must be inside the text.
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask strips the length bits: for D0 96, D0 leaves 0x10, and adding the low six bits of 96
  // gives 0x0416, the letter Ж.
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a good character after it survives: D0 followed by "A"
      // still yields the "A".
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += extra + 1;
  return code;
}

bool KeptInName(char32_t c) {
  // The Cyrillic range is one unbroken block from А to я; Ё (0x0401) and ё (0x0451) lie outside
  // it.
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_' ||
         (c >= 0x0410 && c <= 0x044F);
}

}  // namespace

NameProvider::NameProvider(storage::IPlayerInfoStorage& playerInfo, contracts::ILocalization& localization,
                           engine::IRandomSource& random, const NameDatabases& databases)
    : _playerInfo(playerInfo), _localization(localization) {
  // An empty list gets no entry in the map, which GetName relies on to tell that there is no
  // default.
  for (const NameDatabaseAsset& database : databases.Assets())
    if (!database._localizedKeyNames.empty()) _defaultKeys[database.NameType()] = database.GetRandomNameKey(random);
}

std::string NameDatabaseAsset::GetRandomNameKey(engine::IRandomSource& random) const {
  if (_localizedKeyNames.empty()) return {};
  return _localizedKeyNames[random.Range(0, static_cast<std::int32_t>(_localizedKeyNames.size()))];
}

std::string NameProvider::GetName(ESelectNameType type, bool& isDefaultName) const {
  const std::string& saved = SavedName(_playerInfo, type);
  isDefaultName = saved.empty();
  if (!isDefaultName) return saved;
  // The key is fixed but its text is looked up at each call, so it follows the localization's
  // current answer.
  const auto key = _defaultKeys.find(type);
  // A kind without a list has no default to draw: the empty text.
  return key == _defaultKeys.end() ? std::string() : _localization.Get(key->second);
}

std::string NameValidationController::GetValid(std::string_view value) const {
  std::string kept;
  for (std::size_t at = 0; at < value.size();) {
    const std::size_t start = at;
    // NextCodePoint moves `at` forward by at least one byte, so the loop ends; "Ann-1!" becomes
    // "Ann1".
    if (KeptInName(NextCodePoint(value, at))) kept.append(value.substr(start, at - start));
  }
  return kept;
}

}  // namespace meta
