/*
 * Turns the JSON lists of the home scene's sounds into a database and plays its entries on
 * request. Reading is all or nothing: the first bad entry ends it with an error whose path grows
 * on the way out, from the field to the list index. The controller turns the two lists into maps
 * keyed by sound, one for clip references and one for settings. A play request looks in both and
 * passes the settings along with the load callback.
 */
#include "meta/audio/meta_audio.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "contracts/audio/audio_json.h"
#include "engine/core/record_codec.h"

namespace meta {

using engine::LoadError;

namespace {

engine::Result<EMetaAudio> ReadAudio(const nlohmann::json& entry) {
  // Read as written: a number no code plays is an entry nobody asks for.
  auto audio = codec::fields::Whole(entry, "_audio");
  if (!audio) return std::move(audio.Error());
  return static_cast<EMetaAudio>(*audio);
}

// Each entry of the list under `key` read by `read`, which names a sound listed twice.
template <typename Read>
engine::Result<void> ReadEntries(const nlohmann::json& root, const char* key, Read read) {
  auto list = codec::fields::List(root, key);
  if (!list) return std::move(list.Error());
  // The record of seen sounds lasts for one call, so a sound may stand once in each of the two
  // lists.
  std::map<EMetaAudio, bool> seen;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& entry = (**list)[i];
    // A non-object becomes a failed read here, so the next line adds the list index to both kinds
    // of error.
    auto audio = entry.is_object() ? ReadAudio(entry) : LoadError::At({}, "not an object");
    if (!audio) return std::move(audio.Error()).Under(codec::fields::Index(key, i));
    // Looking up a new sound inserts false, so only its second entry gets true. This error is made
    // with its full path, whereas the others know just their field and get the index through
    // Under.
    if (seen[*audio]) return LoadError::At(codec::fields::Index(key, i) + "._audio", "the sound is listed twice");
    seen[*audio] = true;
    auto done = read(entry, *audio);
    if (!done) return std::move(done.Error()).Under(codec::fields::Index(key, i));
  }
  return {};
}

}  // namespace

engine::Result<MetaAudioDatabaseAsset> ReadMetaAudioDatabaseAsset(const std::string& text) {
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Malformed text parses to a discarded value, which is not an object either, so this one check
  // covers both cases.
  if (!root.is_object()) return LoadError::At({}, "not a JSON object");
  MetaAudioDatabaseAsset out;
  auto clips =
      ReadEntries(root, "_audioClips", [&](const nlohmann::json& entry, EMetaAudio audio) -> engine::Result<void> {
        // Absent, the sound has no reference and is ignored.
        auto reference = codec::fields::Text(entry, "_assetReference", std::string());
        if (!reference) return std::move(reference.Error());
        // An empty reference is stored as well; the controller's constructor drops it.
        out.AudioClips.push_back({audio, *reference});
        return {};
      });
  if (!clips) return std::move(clips.Error());
  auto configs =
      ReadEntries(root, "_audioConfigs", [&](const nlohmann::json& entry, EMetaAudio audio) -> engine::Result<void> {
        // Without settings of its own the entry holds the defaults.
        contracts::AudioClipConfigData settings;
        if (const auto config = entry.find("_config"); config != entry.end()) {
          auto read = contracts::ReadAudioClipConfigData(*config);
          if (!read) return std::move(read.Error()).Under("_config");
          settings = *read;
        }
        out.AudioConfigs.push_back({audio, settings});
        return {};
      });
  if (!configs) return std::move(configs.Error());
  return out;
}

MetaAudioController::MetaAudioController(
    contracts::IAudioController& audioController, const MetaAudioDatabaseAsset& database,
    contracts::IBackgroundMusicController& backgroundMusicController,
    contracts::IAssetReferenceLoadController<engine::AudioClip>& assetReferenceLoadController)
    : _audioController(audioController),
      _backgroundMusicController(backgroundMusicController),
      _assetReferenceLoadController(assetReferenceLoadController) {
  for (const auto& clip : database.AudioClips)
    if (!clip.AssetReference.empty()) _clips[clip.Audio] = clip.AssetReference;
  // Settings for a sound without a clip reference are kept but have no effect, since PlaySound
  // looks for the clip first.
  for (const auto& config : database.AudioConfigs) _configs[config.Audio] = config.Config;
}

void MetaAudioController::PlaySound(EMetaAudio audio) {
  const auto reference = _clips.find(audio);
  if (reference == _clips.end()) return;
  const auto found = _configs.find(audio);
  // The settings are copied, not pointed to, because the callback may run after this controller
  // and its maps are gone.
  const std::optional<contracts::AudioClipConfigData> config =
      found == _configs.end() ? std::nullopt : std::optional(found->second);
  // The sound source lives in the project scope, so the callback holds it, not this.
  contracts::IAudioController* player = &_audioController;
  _assetReferenceLoadController.Load(reference->second, [player, config](const engine::AudioClipPtr& clip) {
    if (!clip) return;
    // A sound listed in _audioConfigs without a _config carries default settings and takes the
    // first call; only a sound absent from that list takes the second.
    if (config)
      player->PlaySound(clip, *config);
    else
      player->PlaySound(clip);
  });
}

void MetaAudioController::Initialize() {
  // The track is chosen by the shared ECommonAudio value; EMetaAudio::BACKGROUND and the maps
  // above play no part in it.
  _backgroundMusicController.PlayFadingMusic(contracts::ECommonAudio::META_BACKGROUND, std::nullopt);
}

}  // namespace meta
