#pragma once
// The dialog window's portraits and name plates from designer data
// (content/meta/characters/dialog_portraits.json):
//   {"_portraits": [{"CharacterId": "Redorev", "CharacterEmotion": "HAPPY",
//                    "AtlasedSprite": "sprites/meta/characters/Redorev/portrait_happy"}],
//    "_data": [{"CharacterId": "None", "AtlassedTextSprite": "sprites/meta/ui/dialog_name",
//               "TextMaterial": "#FFFDF7"}]}
// A later row of the same character (and emotion) replaces an earlier one; the style of
// None serves every character without its own. A sprite is named as the renderer names
// it, "sprites/<atlas>/<sprite>", and is loaded through the scene's sprite loader when a
// line asks for it; the provider lets go of everything it asked for once the window has
// closed.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "contracts/characters/character_id.h"
#include "contracts/fetchables/fetchables.h"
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
  const std::vector<CharacterPortraitData>& Portraits() const { return _portraits; }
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

// An unknown character or emotion fails the read naming the row; a row leaves out what
// it likes, and a sprite not named "sprites/<atlas>/<sprite>" is kept as written.
engine::Result<CharacterPortraitContent> ReadCharacterPortraitContent(const std::string& text);

// "sprites/meta/characters/Alex/portrait" is the sprite "portrait" of the atlas
// "meta/characters/Alex"; anything else is an empty reference.
contracts::AssetReferenceAtlasedSprite CharacterPortraitReference(const std::string& sprite);

class CharacterPortraitProvider : public ICharacterPortraitProvider, public engine::IDisposable {
 public:
  CharacterPortraitProvider(const CharacterPortraitDatabaseAsset& portraits,
                            const CharacterSpriteDatabaseAsset& sprites,
                            contracts::IFetchablesAtlasedController& atlasedController);
  void GetCharacterPortrait(contracts::ECharacterId characterId, ECharacterEmote characterEmotion,
                            std::function<void(const std::optional<std::string>&)> asyncSprite) override;
  void GetCharacterTextStyle(contracts::ECharacterId characterId,
                             std::function<void(const std::string&, std::optional<engine::Color>)> onExecute) override;
  // A load still on its way when released never answers.
  void UnloadFetchables() override;
  void Dispose() override;
  // The sprites asked for since the last release.
  std::set<std::string> Loaded() const;

 private:
  void Load(const std::string& sprite, std::function<void(const std::string&)> onLoaded);

  contracts::IFetchablesAtlasedController& _atlasedController;
  std::map<contracts::ECharacterId, std::map<ECharacterEmote, std::string>> _portraits;
  std::map<contracts::ECharacterId, CharacterDialogContentData> _characterSpriteData;
  // Every request, each matched by one release: the loader keeps a sprite while anyone
  // holds it.
  std::map<std::string, int> _loaded;
  // Bumped at each release, so an answer to an earlier request is dropped.
  std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

}  // namespace meta
