/*
 * Reads the portrait tables from JSON and answers which sprite and name plate style belong to a
 * character. The codecs turn the text into rows, and the provider's constructor indexes those rows
 * by character and emotion. Each lookup that finds a sprite goes through Load, which counts the
 * request and guards its callback with a generation number. UnloadFetchables uses the counts to
 * release what was requested and the generation to silence answers still under way.
 */
#include "meta/speech/presentation/character_portraits.h"

#include <utility>

#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "meta/characters/character_json.h"

namespace meta {

namespace {

// Allocated once and never destroyed, so the codecs that keep a pointer to the table can use it at
// any time, even during program exit.
const codec::KindNames<ECharacterEmote>& PortraitEmoteNames() {
  static const auto& names =
      *new codec::KindNames<ECharacterEmote>{"emotion",
                                             {{ECharacterEmote::NORMAL, "NORMAL"},
                                              {ECharacterEmote::HAPPY, "HAPPY"},
                                              {ECharacterEmote::LAUGHT, "LAUGHT"},
                                              {ECharacterEmote::IRRITATION, "IRRITATION"},
                                              {ECharacterEmote::PRIDE, "PRIDE"},
                                              {ECharacterEmote::FATIQUE, "FATIQUE"},
                                              {ECharacterEmote::SURPRISE, "SURPRISE"},
                                              {ECharacterEmote::CALL, "CALL"},
                                              {ECharacterEmote::SAD, "SAD"},
                                              {ECharacterEmote::INSPIRATION, "INSPIRATION"},
                                              {ECharacterEmote::SOCIALNETWORK, "SOCIALNETWORK"},
                                              {ECharacterEmote::DREAMINESS, "DREAMINESS"},
                                              {ECharacterEmote::THOUGHTFULNESS, "THOUGHTFULNESS"},
                                              {ECharacterEmote::CONTEMPT, "CONTEMPT"},
                                              {ECharacterEmote::CONFUSION, "CONFUSION"},
                                              {ECharacterEmote::LOVE, "LOVE"},
                                              {ECharacterEmote::NORMALNEW, "NORMALNEW"},
                                              {ECharacterEmote::SADNEW, "SADNEW"},
                                              {ECharacterEmote::CONFUSIONNEW, "CONFUSIONNEW"}}};
  return names;
}

// A codec for reading: a value that is not a string fails with the same error as a malformed
// colour, and Write gives null.
struct PortraitColor {
  engine::Result<void> Read(const codec::json& value, engine::Color& out, const codec::Context&) const {
    const auto color = value.is_string() ? engine::ParseHexColor(value.get<std::string>()) : std::nullopt;
    if (!color) return engine::LoadError::At({}, "must be a colour written #RRGGBB or #RRGGBBAA");
    out = *color;
    return {};
  }
  codec::ordered_json Write(const engine::Color&) const { return nullptr; }
};

// The row codecs are static and are never destroyed, which lets the lambdas below use them without
// capturing anything.
const codec::Record<CharacterPortraitContent>& PortraitContentCodec() {
  static const auto& portrait = *new auto(
      // A row is taken as written: what it leaves out is None, NORMAL and no sprite.
      codec::Record<CharacterPortraitData>(codec::Rules::Content)
          .Field("CharacterId", &CharacterPortraitData::CharacterId,
                 codec::Named<contracts::ECharacterId>{&character_json::CharacterIdNames()})
          .Field("CharacterEmotion", &CharacterPortraitData::CharacterEmotion,
                 codec::Named<ECharacterEmote>{&PortraitEmoteNames()})
          .Field("AtlasedSprite", &CharacterPortraitData::AtlasedSprite, codec::Text{}));
  static const auto& style =
      *new auto(codec::Record<CharacterDialogContentData>(codec::Rules::Content)
                    .Field("CharacterId", &CharacterDialogContentData::CharacterId,
                           codec::Named<contracts::ECharacterId>{&character_json::CharacterIdNames()})
                    .Field("AtlassedTextSprite", &CharacterDialogContentData::AtlassedTextSprite)
                    .Field("TextMaterial", &CharacterDialogContentData::TextMaterial, PortraitColor{}));
  // Each key holds a plain list in the JSON, while the target is an asset object with the list
  // inside it. The custom readers bridge that by reading straight into the inner list.
  static const auto& content = *new auto(
      codec::Record<CharacterPortraitContent>(codec::Rules::Content)
          .Field("_portraits", &CharacterPortraitContent::portraits,
                 codec::Custom<CharacterPortraitDatabaseAsset>{
                     [](const codec::json& value, CharacterPortraitDatabaseAsset& out, const codec::Context& context) {
                       return codec::ListOf<CharacterPortraitData>(portrait).Read(value, out._portraits, context);
                     },
                     [](const CharacterPortraitDatabaseAsset&) { return codec::ordered_json(); }})
          .Field("_data", &CharacterPortraitContent::sprites,
                 codec::Custom<CharacterSpriteDatabaseAsset>{
                     [](const codec::json& value, CharacterSpriteDatabaseAsset& out, const codec::Context& context) {
                       return codec::ListOf<CharacterDialogContentData>(style).Read(value, out._data, context);
                     },
                     [](const CharacterSpriteDatabaseAsset&) { return codec::ordered_json(); }}));
  return content;
}

}  // namespace

// Splits at the last slash, so an atlas name may contain slashes itself:
// "sprites/meta/characters/Duck/portrait" gives atlas "meta/characters/Duck" and sprite
// "portrait". A path without the prefix, with no atlas ("sprites/portrait", last slash at 7, not
// beyond 8) or with nothing after the last slash gives an empty reference.
contracts::AssetReferenceAtlasedSprite CharacterPortraitReference(const std::string& sprite) {
  static constexpr std::string_view kRoot = "sprites/";
  if (sprite.rfind(kRoot, 0) != 0) return {};
  const auto slash = sprite.rfind('/');
  if (slash <= kRoot.size() || slash + 1 >= sprite.size()) return {};
  return {sprite.substr(kRoot.size(), slash - kRoot.size()), sprite.substr(slash + 1)};
}

engine::Result<CharacterPortraitContent> ReadCharacterPortraitContent(const std::string& text) {
  // A sprite not written sprites/<atlas>/<sprite> is kept: the loader answers it with its
  // empty stand-in, so the slot keeps what it shows.
  return PortraitContentCodec().ReadText(text);
}

CharacterPortraitProvider::CharacterPortraitProvider(const CharacterPortraitDatabaseAsset& portraits,
                                                     const CharacterSpriteDatabaseAsset& sprites,
                                                     contracts::IFetchablesAtlasedController& atlasedController)
    : _atlasedController(atlasedController) {
  // Gives the known characters an entry even when no row names them. The count stops at the first
  // number that is not a known id, so ids beyond a gap get an entry only from a row.
  for (std::int32_t i = 0; contracts::IsKnownCharacterId(static_cast<contracts::ECharacterId>(i)); ++i)
    _portraits[static_cast<contracts::ECharacterId>(i)];
  // When two rows share a character and emotion, the later one wins; the same holds for two styles
  // of one character below.
  for (const auto& portrait : portraits.Portraits())
    _portraits[portrait.CharacterId][portrait.CharacterEmotion] = portrait.AtlasedSprite;
  for (const auto& style : sprites._data) _characterSpriteData[style.CharacterId] = style;
}

void CharacterPortraitProvider::Load(const std::string& sprite, std::function<void(const std::string&)> onLoaded) {
  // Counted per request, not per sprite: a portrait asked for three times is loaded three times
  // and has to be unloaded three times.
  ++_loaded[sprite];
  // The callback holds the generation weakly and remembers its value at the time of asking. A
  // request made at generation 0 is dropped if a release has raised it to 1, or if the counter no
  // longer exists, so a late answer cannot put a portrait into a closed window.
  std::weak_ptr<int> generation = _generation;
  const int asked = *_generation;
  _atlasedController.Load(CharacterPortraitReference(sprite),
                          [generation, asked, onLoaded = std::move(onLoaded)](const std::string& loaded) {
                            const auto now = generation.lock();
                            if (!now || *now != asked) return;
                            if (onLoaded) onLoaded(loaded);
                          });
}

// The emotion has to match exactly: there is no fallback to NORMAL. A missing pair is answered at
// once with none, which clears the slot.
void CharacterPortraitProvider::GetCharacterPortrait(
    contracts::ECharacterId characterId, ECharacterEmote characterEmotion,
    std::function<void(const std::optional<std::string>&)> asyncSprite) {
  const auto character = _portraits.find(characterId);
  const std::string* sprite = nullptr;
  if (character != _portraits.end())
    if (const auto portrait = character->second.find(characterEmotion); portrait != character->second.end())
      sprite = &portrait->second;
  if (!sprite) {
    if (asyncSprite) asyncSprite(std::nullopt);
    return;
  }
  // The loader's stand-in while the portrait loads is handed over with an empty name, so
  // the slot keeps the portrait it shows instead of fading it out to nothing.
  Load(*sprite, [asyncSprite = std::move(asyncSprite)](const std::string& loaded) {
    if (!asyncSprite) return;
    asyncSprite(loaded == contracts::IFetchablesAtlasedController::DefaultSprite ? std::string() : loaded);
  });
}

void CharacterPortraitProvider::GetCharacterTextStyle(
    contracts::ECharacterId characterId,
    std::function<void(const std::string&, std::optional<engine::Color>)> onExecute) {
  auto style = _characterSpriteData.find(characterId);
  // The style stored under None serves as the default for characters without their own.
  if (style == _characterSpriteData.end()) style = _characterSpriteData.find(contracts::ECharacterId::None);
  // Without a style of its own or a default one the plate shows none, rather than the
  // last speaker's.
  if (style == _characterSpriteData.end()) {
    if (onExecute) onExecute(std::string(), std::nullopt);
    return;
  }
  const engine::Color material = style->second.TextMaterial;
  // A style may consist of a colour alone. It is answered at once, and nothing is counted for
  // release.
  if (style->second.AtlassedTextSprite.empty()) {
    if (onExecute) onExecute(std::string(), material);
    return;
  }
  Load(style->second.AtlassedTextSprite, [onExecute = std::move(onExecute), material](const std::string& sprite) {
    if (onExecute) onExecute(sprite, material);
  });
}

void CharacterPortraitProvider::UnloadFetchables() {
  // Raised before the unloading starts, so an answer arriving from here on already counts as
  // outdated.
  ++*_generation;
  for (const auto& [sprite, count] : _loaded)
    for (int i = 0; i < count; ++i) _atlasedController.Unload(CharacterPortraitReference(sprite));
  _loaded.clear();
}

// Lists the sprites requested since the last release, whether or not their loading has finished.
std::set<std::string> CharacterPortraitProvider::Loaded() const {
  std::set<std::string> sprites;
  for (const auto& [sprite, count] : _loaded) sprites.insert(sprite);
  return sprites;
}

// Releases first, then empties the tables. Later lookups still answer, with no portrait and no
// style.
void CharacterPortraitProvider::Dispose() {
  UnloadFetchables();
  _portraits.clear();
  _characterSpriteData.clear();
}

}  // namespace meta
