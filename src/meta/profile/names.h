#pragma once
// The player's and the duck's display names: the saved one, or while none is given a
// default drawn from a designer list once per scene; and what a typed name may hold.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/load_result.h"

namespace contracts {
class ILocalization;
}
namespace engine {
class IRandomSource;
}
namespace storage {
class IPlayerInfoStorage;
}  // namespace storage

namespace meta {

enum class ESelectNameType : std::int32_t { PlayerName = 0, DuckName = 1 };

// One kind's default names: the text keys of the names a scene draws from.
struct NameDatabaseAsset {
  ESelectNameType _nameType = ESelectNameType::PlayerName;
  std::vector<std::string> _localizedKeyNames;

  ESelectNameType NameType() const { return _nameType; }
  // A key drawn uniformly with `random`; empty for an empty list.
  std::string GetRandomNameKey(engine::IRandomSource& random) const;
};

// content/meta/profile/names.json: the text keys of the default names of each kind.
struct NameDatabases {
  std::vector<std::string> PlayerNames;
  std::vector<std::string> DuckNames;
  const std::vector<std::string>& Of(ESelectNameType type) const {
    return type == ESelectNameType::DuckName ? DuckNames : PlayerNames;
  }
  // The player's database, then the duck's.
  std::vector<NameDatabaseAsset> Assets() const {
    return {{ESelectNameType::PlayerName, PlayerNames}, {ESelectNameType::DuckName, DuckNames}};
  }
};
engine::Result<NameDatabases> ReadNameDatabases(const std::string& text);

// A designer list of names an enter-name step's record may carry beside its kind.
struct NamesCollectionAssets {
  std::vector<std::string> Names;
};

// The saved name of that kind, the empty text while none was given: what texts with
// "{name}" or "{duck_name}", the profile and the leaderboard show.
const std::string& SavedName(const storage::IPlayerInfoStorage& info, ESelectNameType type);

class INameProvider {
 public:
  virtual ~INameProvider() = default;
  // The saved name, or the default one while none was given (isDefaultName).
  virtual std::string GetName(ESelectNameType type, bool& isDefaultName) const = 0;
};

class NameProvider : public INameProvider {
 public:
  // Draws one default key per kind for its whole life. Only an empty saved name counts
  // as never given: a player may well choose the name the stand-in reads.
  NameProvider(storage::IPlayerInfoStorage& playerInfo, contracts::ILocalization& localization,
               engine::IRandomSource& random, const NameDatabases& databases);
  std::string GetName(ESelectNameType type, bool& isDefaultName) const override;

 private:
  storage::IPlayerInfoStorage& _playerInfo;
  contracts::ILocalization& _localization;
  std::map<ESelectNameType, std::string> _defaultKeys;
};

class INameValidationController {
 public:
  virtual ~INameValidationController() = default;
  // The typed text without what a name may not hold.
  virtual std::string GetValid(std::string_view value) const = 0;
};

// Keeps letters A-Z, a-z, А-Я, а-я, digits and the underscore: spaces, punctuation,
// accented letters, Ё and ё go.
class NameValidationController : public INameValidationController {
 public:
  std::string GetValid(std::string_view value) const override;
};

}  // namespace meta
