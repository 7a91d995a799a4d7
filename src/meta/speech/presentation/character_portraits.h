#pragma once
// The dialog window's portraits and name plates from designer data
// (content/meta/characters/dialog_portraits.json):
//   {"_portraits": [{"CharacterId": "Redorev", "CharacterEmotion": "HAPPY",
//                    "AtlasedSprite": "sprites/meta/characters/Redorev/portrait_happy"}],
//    "_data": [{"CharacterId": "None", "AtlassedTextSprite": "sprites/meta/ui/dialog_name",
//               "TextMaterial": "#FFFDF7"}]}
// A later row of the same character (and emotion) replaces an earlier one; the style of
// None serves every character without its own. The provider remembers what it handed
// out until the window has closed.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contracts/characters/character_id.h"
#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/math.h"
#include "meta/speech/presentation/character_dialog_window.h"

namespace meta {

struct CharacterPortraitData {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  ECharacterEmote CharacterEmotion = ECharacterEmote::NORMAL;
  std::string AtlasedSprite;
};

struct CharacterPortraitDatabaseAsset {
  std::vector<CharacterPortraitData> _portraits;
};

// The name plate of one character: its background and the colour of the name.
struct CharacterDialogContentData {
  contracts::ECharacterId CharacterId = contracts::ECharacterId::None;
  std::string AtlassedTextSprite;
  engine::Color TextMaterial{255, 253, 247, 255};
};

struct CharacterSpriteDatabaseAsset {
  std::vector<CharacterDialogContentData> _data;
};

struct CharacterPortraitContent {
  CharacterPortraitDatabaseAsset portraits;
  CharacterSpriteDatabaseAsset sprites;
};

// An unknown character or emotion, or an empty sprite, fails the read naming the row.
engine::Result<CharacterPortraitContent> ReadCharacterPortraitContent(const std::string& text);

class CharacterPortraitProvider : public ICharacterPortraitProvider, public engine::IDisposable {
 public:
  explicit CharacterPortraitProvider(const CharacterPortraitContent& content);
  void GetCharacterPortrait(contracts::ECharacterId characterId, ECharacterEmote characterEmotion,
                            std::function<void(const std::string&)> asyncSprite) override;
  void GetCharacterTextStyle(contracts::ECharacterId characterId,
                             std::function<void(const std::string&, std::optional<engine::Color>)> onExecute) override;
  void UnloadFetchables() override { _loaded.clear(); }
  void Dispose() override;
  // The sprites handed out since the last release.
  const std::set<std::string>& Loaded() const { return _loaded; }

 private:
  std::map<contracts::ECharacterId, std::map<ECharacterEmote, std::string>> _portraits;
  std::map<contracts::ECharacterId, CharacterDialogContentData> _characterSpriteData;
  std::set<std::string> _loaded;
};

}  // namespace meta
