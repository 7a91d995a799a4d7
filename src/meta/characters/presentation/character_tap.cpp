/*
 * Answers a tap on a character with a short spoken line, and keeps the table of tappable views in
 * step with the characters and reward boxes of the scene. A tap reaches TryExecute, which settles
 * who speaks, picks a key, fills in the saved names and shows the bubble; CustomUpdate then counts
 * the time down and StopTalking takes the bubble away. One speaker at a time is held in
 * _character, and a negative _duration means no countdown is running. The registrators learn of
 * new views through factory events, so they have to exist before those views are made.
 */
#include "meta/characters/presentation/character_tap.h"

#include <sstream>

#include "contracts/localization/localization.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/presentation/character_views.h"
#include "meta/interaction/scene_rewards.h"
#include "meta/profile/names.h"
#include "meta/speech/bubble_dialog_controller.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/trigger_zone_model.h"
#include "storage/player_records.h"

namespace meta {

using contracts::ECharacterId;

std::string ReplaceCharacterTapTag(std::string text, const std::string& tag, const std::string& value) {
  // An empty tag is found at any position, so without this return the loop below would never end.
  if (tag.empty()) return text;
  // The search goes on behind the inserted value, so a value that contains the tag is not expanded
  // again: "{name}!" with the value "{name}x" becomes "{name}x!" and the loop ends.
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
  return text;
}

RedorevTalkInteractionExecutor::RedorevTalkInteractionExecutor(
    IBubbleDialogController& bubbles, contracts::ILocalization& localization, contracts::ICharacterDatabase& characters,
    storage::IPlayerInfoStorage& playerInfo, ICharacterZoneController& zones, engine::IRandomSource& random)
    : _bubbles(bubbles),
      _localization(localization),
      _characters(characters),
      _playerInfo(playerInfo),
      _zones(zones),
      _random(random) {
  _enableChange = _bubbles.OnEnableChange.Subscribe([this](bool enabled) {
    if (enabled) return;
    // Set below zero before StopTalking, so that CustomUpdate has no countdown left to run when
    // bubbles are switched off.
    _duration = -1.0f;
    StopTalking();
  });
}

bool RedorevTalkInteractionExecutor::TryExecute(IObjectInteractionModel& model, engine::Vec2,
                                                engine::GameObject& touchObject) {
  // The talk interface is not derived from IObjectInteractionModel, so this casts across to
  // another base of the same object and gives null for a model that has no lines to say.
  const auto* talk = dynamic_cast<const IRedorevTalkInteractionModel*>(&model);
  if (!talk || talk->Text().empty()) return false;
  contracts::ICharacter* speaker = talk->CharacterId() != ECharacterId::None ? _characters.Get(talk->CharacterId())
                                                                             : _characters.GetCharacter(&touchObject);
  // The former speaker is settled before _character is overwritten, because its bubble can be
  // removed only while it is still known here.
  if (_character) {
    // A second tap on the speaker lets its line run on.
    if (speaker && speaker->CharacterId() == _character->CharacterId()) return true;
    _bubbles.RemoveBubble(*_character);
  }
  _character = speaker;
  // With no speaker found the tap still counts as handled, though no bubble appears.
  if (!_character) return true;
  ITriggerZoneModel* zone = nullptr;
  if (_zones.CharacterBusy(*_character, zone) && zone && zone->ZoneData().IsGroup) {
    // Busy in a group scene: the touch passes on to the object's next interaction.
    _character = nullptr;
    return false;
  }
  const auto& keys = talk->Text();
  // The size is passed as the upper bound, so the indexing below relies on Range leaving that
  // bound out: three keys must give 0, 1 or 2.
  const auto index = _random.Range(0, static_cast<std::int32_t>(keys.size()));
  std::string line = _localization.Get(keys[static_cast<std::size_t>(index)]);
  line = ReplaceCharacterTapTag(std::move(line), PlayerNameTag,
                                SavedName(_playerInfo, ESelectNameType::PlayerName));
  line = ReplaceCharacterTapTag(std::move(line), DuckNameTag,
                                SavedName(_playerInfo, ESelectNameType::DuckName));
  // The countdown starts from the time ShowBubble returns, not from the model's Duration(), which
  // may be 0.
  _duration = _bubbles.ShowBubble(*_character, line, talk->Duration(), EBubbleType::Center);
  return true;
}

void RedorevTalkInteractionExecutor::CustomUpdate(float deltaTime) {
  if (_duration < 0.0f) return;
  _duration -= deltaTime;
  // Exactly zero still counts as talking: 1.0 with steps of 0.5 goes to 0.5, then 0.0, and the
  // third update ends the line.
  if (_duration < 0.0f) StopTalking();
}

// Leaves _duration alone; both callers have it below zero by then. Clearing _character lets the
// same character be tapped again for a new line.
void RedorevTalkInteractionExecutor::StopTalking() {
  if (_character) _bubbles.RemoveBubble(*_character);
  _character = nullptr;
}

CharacterInteractionRegistrator::CharacterInteractionRegistrator(ICharacterFactory& factory,
                                                                 IInteractableObjectViewStorage& storage)
    : _storage(storage) {
  _created = factory.OnViewCreated.Subscribe([this](CharacterView& view) { OnCharacterCreated(view); });
}

// The tap part is looked up once, at creation, so it must already be set on the view when this
// handler runs. The removal handler asks the view again instead of keeping the pointer, and gets
// null if the tap object has gone in the meantime.
void CharacterInteractionRegistrator::OnCharacterCreated(CharacterView& view) {
  if (IInteractableObjectView* tap = view.InteractableObject()) _storage.AddView(*tap);
  _views.push_back(view.OnBeforeDestroy.Subscribe([this](CharacterView& gone) {
    if (IInteractableObjectView* tap = gone.InteractableObject()) _storage.RemoveView(*tap);
  }));
}

void CharacterInteractionRegistrator::Dispose() {
  _created.Reset();
  _views.clear();
}

SceneObjectInteractionRegistrator::SceneObjectInteractionRegistrator(IInteractableObjectViewStorage& storage,
                                                                     ISceneRewardFactory& rewards,
                                                                     ICharacterFactory& characters)
    : _storage(storage), _characters(characters, storage) {
  _rewards = rewards.OnViewCreated.Subscribe([this](ISceneReward& reward) { OnRewardCreated(reward); });
}

void SceneObjectInteractionRegistrator::OnRewardCreated(ISceneReward& reward) {
  // A box stays in the table as long as its scene: boxes are never taken away.
  if (IInteractableObjectView* view = reward.InteractableView()) _storage.AddView(*view);
}

void SceneObjectInteractionRegistrator::Dispose() {
  _rewards.Reset();
  _characters.Dispose();
}

namespace {

// Splits at commas and trims spaces and tabs around a key. Blank pieces are dropped, so the random
// pick never lands on an empty key: "key1, , key2" gives two keys.
std::vector<std::string> CharacterTapSplitKeys(const std::string& text) {
  std::vector<std::string> keys;
  std::stringstream stream(text);
  for (std::string key; std::getline(stream, key, ',');) {
    const auto first = key.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    keys.push_back(key.substr(first, key.find_last_not_of(" \t") - first + 1));
  }
  return keys;
}

}  // namespace

void RegisterCharacterTapComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("RedorevTalkInteractionModel",
                            [](engine::GameObject& object, const engine::TemplateProperties& p) -> engine::Component& {
                              // Without the property the id stays None, and TryExecute then takes
                              // the tapped object's own character as the speaker.
                              ECharacterId id = ECharacterId::None;
                              if (p.Has("characterId")) {
                                const auto parsed = contracts::CharacterIdFromName(p.GetString("characterId"));
                                // The dereference that follows relies on Fail not returning.
                                if (!parsed) p.Fail("characterId", "not a character id");
                                id = *parsed;
                              }
                              return object.AddComponent<RedorevTalkInteractionModel>(
                                  CharacterTapSplitKeys(p.GetString("text")), id, p.GetFloat("duration", 0.0f));
                            });
}

}  // namespace meta
