/*
 * Shows, places and recycles speech bubbles over characters. The storage keeps one bubble per
 * character and a queue of hidden ones; the controller takes from the queue, or asks the factory
 * when it is empty, and attaches the bubble before sorting and placing it. Every update places the
 * attached bubbles again, so they follow the camera and their speakers. The host, Redorev, has
 * rules of its own: the bubble stays on the screen even when the host is off it, and a tap on it
 * there brings the camera over.
 */
#include "meta/speech/bubble_dialogs.h"

#include <algorithm>

#include "meta/audio/meta_audio.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/character_data.h"
#include "meta/speech/bubble_timing.h"

namespace meta {

using contracts::ECharacterId;
using contracts::ICharacter;

namespace {

// Reading time counts the text as the players' devices do: in UTF-16 units, so a
// character outside the basic plane counts twice.
int BubbleDialogsUtf16Length(const std::string& text) {
  // The lead byte alone gives the sequence length. A Latin letter, an accented one and an emoji
  // take 1 + 2 + 4 bytes and count 1 + 1 + 2 = 4 units. A sequence cut off at the end just carries
  // i past the size and ends the loop.
  int units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = 1;
    if (lead >= 0xF0)
      bytes = 4;
    else if (lead >= 0xE0)
      bytes = 3;
    else if (lead >= 0xC0)
      bytes = 2;
    units += bytes == 4 ? 2 : 1;
    i += bytes;
  }
  return units;
}

}  // namespace

// The bubble leaves the queue here and comes back through RemoveBubbleFromCharacter, so the caller
// has to attach it. Null means that a new one must be created.
IBubbleDialogView* BubbleDialogStorage::GetAvailableBubble() {
  if (_bubbleQueue.empty()) return nullptr;
  IBubbleDialogView* bubble = _bubbleQueue.front();
  _bubbleQueue.pop_front();
  return bubble;
}

// Replaces the entry of a known character, so there is never a second one; the replaced bubble is
// not queued. ShowBubble gets here only for a character without a bubble.
void BubbleDialogStorage::AddBubbleToCharacter(ICharacter& character, IBubbleDialogView& bubble) {
  for (auto& entry : _bubblesByCharacter) {
    if (entry.first == &character) {
      entry.second = &bubble;
      return;
    }
  }
  _bubblesByCharacter.emplace_back(&character, &bubble);
}

IBubbleDialogView* BubbleDialogStorage::GetCharacterBubble(const ICharacter& character) const {
  for (const auto& [owner, bubble] : _bubblesByCharacter)
    if (owner == &character) return bubble;
  return nullptr;
}

IBubbleDialogView* BubbleDialogStorage::GetCharacterBubble(ECharacterId id) const {
  for (const auto& [owner, bubble] : _bubblesByCharacter)
    if (owner->CharacterId() == id) return bubble;
  return nullptr;
}

bool BubbleDialogStorage::RemoveBubbleFromCharacter(const ICharacter& character) {
  const auto it = std::find_if(_bubblesByCharacter.begin(), _bubblesByCharacter.end(),
                               [&](const auto& entry) { return entry.first == &character; });
  if (it == _bubblesByCharacter.end()) return false;
  // The view is hidden and queued before the erase, which invalidates the iterator.
  it->second->SetVisible(false);
  _bubbleQueue.push_back(it->second);
  _bubblesByCharacter.erase(it);
  return true;
}

void BubbleDialogStorage::Dispose() {
  _bubblesByCharacter.clear();
  _bubbleCache.clear();
  _bubbleQueue.clear();
}

engine::Vec3 BubblePositionProvider::GetPositionForBubble(ECharacterId characterId) const {
  const ICharacter* character = _characters.Get(characterId);
  // An unknown character yields the zero vector, which a caller cannot tell from a real position
  // there.
  return character ? character->BubblePosition() : engine::Vec3{};
}

BubbleDialogController::BubbleDialogController(IMetaCameraController& camera, IBubbleDialogStorage& storage,
                                               IMetaAudioController* audio, IBubbleDialogViewFactory& factory,
                                               ICharacterBlueprintDatabase& blueprints, IBubbleTimingProvider& timing,
                                               contracts::ICharacterDatabase& characters)
    : _camera(camera),
      _storage(storage),
      _audio(audio),
      _factory(factory),
      _blueprints(blueprints),
      _timing(timing),
      _characters(characters) {}

void BubbleDialogController::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  // Listeners hear of the change before the views are shown or hidden.
  OnEnableChange.Raise(enabled);
  for (const auto& [character, bubble] : _storage.AllCharacterBubbles()) bubble->SetVisible(enabled);
}

float BubbleDialogController::ShowBubble(ICharacter& character, const std::string& text, float duration,
                                         EBubbleType bubbleType) {
  // Written as a negation so that NaN takes the text-length time too, along with zero and negative
  // values.
  if (!(duration > 0.0f)) duration = _timing.GetBubbleTime(BubbleDialogsUtf16Length(text));
  // A character already talking keeps its bubble: shape and text change, with no new sound or sort
  // index, and the next CustomUpdate places it.
  if (IBubbleDialogView* shown = _storage.GetCharacterBubble(character)) {
    shown->SetState(bubbleType);
    shown->SetText(text);
    return duration;
  }
  if (_audio) _audio->PlaySound(EMetaAudio::BUBBLE_APPEAR);
  IBubbleDialogView* bubble = _storage.GetAvailableBubble();
  if (!bubble) {
    bubble = _factory.Create();
    if (!bubble) return 0.0f;
    _storage.Add(*bubble);
  }
  // Attached before SortIndexOf runs, because that counts the attached bubbles with this one
  // included.
  _storage.AddBubbleToCharacter(character, *bubble);
  if (character.CharacterId() == ECharacterId::Redorev)
    _hostTap = bubble->OnBubbleTap.Subscribe([this] { OnHostBubbleTap(); });
  bubble->SetSortIndex(SortIndexOf(character));
  bubble->SetState(bubbleType);
  bubble->SetText(text);
  bubble->SetVisible(true);
  // Last, since Place reads the view's sizes and offsets.
  Place(character, *bubble);
  return duration;
}

bool BubbleDialogController::RemoveBubble(ICharacter& character) {
  if (!_storage.GetCharacterBubble(character)) return false;
  if (character.CharacterId() == ECharacterId::Redorev) _hostTap.Reset();
  return _storage.RemoveBubbleFromCharacter(character);
}

void BubbleDialogController::CustomUpdate(float) {
  for (const auto& [character, bubble] : _storage.AllCharacterBubbles()) Place(*character, *bubble);
}

// With three attached, the host gets 2; another speaker gets 1 while the host talks and 2
// otherwise. Citizens share one fixed order, but the host is tested first and so never falls under
// it. The index is set when a bubble appears and is not refreshed as others come and go.
int BubbleDialogController::SortIndexOf(const ICharacter& character) const {
  const int attached = static_cast<int>(_storage.AllCharacterBubbles().size());
  if (character.CharacterId() == ECharacterId::Redorev) return std::max(0, attached - 1);
  const auto& byType = _blueprints.CharactersByType();
  if (const auto citizens = byType.find(contracts::ECharacterType::Citizen); citizens != byType.end()) {
    const auto& ids = citizens->second.Characters;
    if (std::find(ids.begin(), ids.end(), character.CharacterId()) != ids.end()) return CitizenBubbleSortOrder;
  }
  // Stay under the host's bubble, which is drawn last.
  const bool hostTalks = _storage.GetCharacterBubble(ECharacterId::Redorev) != nullptr;
  return std::max(0, attached - (hostTalks ? 2 : 1));
}

void BubbleDialogController::Place(const ICharacter& character, IBubbleDialogView& bubble) const {
  const engine::Vec3 p = _camera.WorldToScreenPoint(character.BubblePosition());
  // A scale of zero or less counts as 1, which keeps the divisions below valid.
  const float s = bubble.ScaleFactor() > 0.0f ? bubble.ScaleFactor() : 1.0f;
  const engine::Vec2 o = bubble.ParentOffset();
  const engine::Vec2 d = bubble.PositionOffset();
  const engine::Vec2 screen = bubble.SizeScreen();
  // Window pixels count y down; the canvas counts it up.
  float x = p.x / s - o.x + d.x;
  // With a scale of 2, a screen height of 1080 and p.y of 400, this gives 1080 - 200 = 880 before
  // the offsets.
  float y = screen.y - p.y / s - o.y + d.y;
  const engine::Vec2 w = bubble.SizeWindow();
  const engine::Vec2 pivot = bubble.ShapePivot();
  const engine::Vec2 area = bubble.SizeArea();
  const float left = w.x * pivot.x, below = w.y * pivot.y;
  // A bubble 200 wide with pivot 0.5 in an area of 1000 may have its anchor between 100 and 900.
  // At 1200 wide the far limit would be 400, below the near one of 600; max lifts it to 600, as
  // std::clamp requires low not to exceed high.
  const float right = std::max(left, area.x - (w.x - left)), top = std::max(below, area.y - (w.y - below));
  if (character.CharacterId() == ECharacterId::Redorev) {
    x = std::clamp(x, left, right);
    y = std::clamp(y, below, top);
  } else {
    // A speaker on the screen keeps its whole bubble on it, however long the line; one
    // walking off takes its bubble along from the edge, with no jump.
    const auto slide = [](float v, float low, float high, float extent) {
      // With limits 100 and 900 and an extent of 1000, 50 becomes 100, -30 becomes 70 and 1040
      // becomes 940. At 0 and 1000 both formulas meet, hence no jump.
      if (v < 0.0f) return low + v;
      if (v > extent) return high + (v - extent);
      return std::clamp(v, low, high);
    };
    x = slide(x, left, right, area.x);
    y = slide(y, below, top, area.y);
  }
  bubble.SetAnchorePosition({x, y});
}

void BubbleDialogController::OnHostBubbleTap() {
  ICharacter* host = _characters.Get(ECharacterId::Redorev);
  if (!host) return;
  IBubbleDialogView* bubble = _storage.GetCharacterBubble(*host);
  // The camera moves only if the bubble sits at the border; it goes to the host's own position,
  // not to the bubble's anchor.
  if (bubble && bubble->IsAtTheBorder()) _camera.FocusCamera(_timing.GetBubbleTapFocusDuration(), host->Position());
}

}  // namespace meta
