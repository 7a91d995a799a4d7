#pragma once
// The speech bubbles' pool and controller: a bubble is free (hidden, queued) or attached
// to one character, and every attached bubble is placed over its character's bubble
// anchor each frame. The host's bubble is drawn above the others, stays on screen, and
// a tap on it at the screen's edge turns the camera to the host.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "contracts/characters/characters.h"
#include "engine/core/event.h"
#include "engine/scene/math.h"
#include "engine/ui/graphic.h"
#include "meta/speech/bubble_dialog_controller.h"

namespace meta {

class IMetaCameraController;
class IMetaAudioController;
class IBubbleTimingProvider;
class ICharacterBlueprintDatabase;

class IBubbleDialogView {
 public:
  virtual ~IBubbleDialogView() = default;
  engine::Event<> OnBubbleTap;

  // The shown shape's size, in canvas units.
  virtual engine::Vec2 SizeWindow() const = 0;
  // The screen's size, in canvas units.
  virtual engine::Vec2 SizeScreen() const = 0;
  // The bubble area's size, in canvas units: the host's bubble stays inside it, so the
  // counters along the top of the screen (outside the area) never cover its text.
  virtual engine::Vec2 SizeArea() const { return SizeScreen(); }
  // Window pixels per canvas unit.
  virtual float ScaleFactor() const = 0;
  // The lower-left corner of the bubble area.
  virtual engine::Vec2 ParentOffset() const = 0;
  // The shown shape's own offset.
  virtual engine::Vec2 PositionOffset() const = 0;
  // The point of the shown shape that sits on its anchored position (the tail's tip),
  // as fractions of its size; the host's bubble is kept inside the screen around it.
  virtual engine::Vec2 ShapePivot() const { return {0.5f, 0.0f}; }
  // True when the shown shape sits on an edge of the area it is clamped to.
  virtual bool IsAtTheBorder() const = 0;
  virtual void SetAnchorePosition(engine::Vec2 position) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Later children of the bubble area are drawn on top.
  virtual void SetSortIndex(int index) = 0;
  virtual void SetState(EBubbleType type) = 0;
  // What the shown shape covers, in window pixels; nothing while the bubble is hidden.
  virtual std::optional<engine::ScreenBox> ShownBox() const { return std::nullopt; }
  // Drops every listener of the bubble's tap.
  virtual void Dispose() { OnBubbleTap.Clear(); }
};

class IBubbleDialogViewFactory {
 public:
  virtual ~IBubbleDialogViewFactory() = default;
  // Nullptr when the bubble cannot be made (logged by the factory).
  virtual IBubbleDialogView* Create() = 0;
};

class IBubbleDialogStorage {
 public:
  virtual ~IBubbleDialogStorage() = default;
  virtual const std::vector<IBubbleDialogView*>& All() const = 0;
  virtual const std::vector<std::pair<contracts::ICharacter*, IBubbleDialogView*>>& AllCharacterBubbles() const = 0;
  // To the list of every bubble, not to the free queue.
  virtual void Add(IBubbleDialogView& bubble) = 0;
  // The oldest free bubble, taken out of the queue; nullptr when none is free.
  virtual IBubbleDialogView* GetAvailableBubble() = 0;
  virtual void AddBubbleToCharacter(contracts::ICharacter& character, IBubbleDialogView& bubble) = 0;
  virtual IBubbleDialogView* GetCharacterBubble(const contracts::ICharacter& character) const = 0;
  virtual IBubbleDialogView* GetCharacterBubble(contracts::ECharacterId id) const = 0;
  // Hides the bubble and queues it as free; false when the character had none.
  virtual bool RemoveBubbleFromCharacter(const contracts::ICharacter& character) = 0;
};

// The scope's end only forgets the bubbles: they are scene objects and go with the scene.
class BubbleDialogStorage : public IBubbleDialogStorage, public engine::IDisposable {
 public:
  const std::vector<IBubbleDialogView*>& All() const override { return _bubbleCache; }
  const std::vector<std::pair<contracts::ICharacter*, IBubbleDialogView*>>& AllCharacterBubbles() const override {
    return _bubblesByCharacter;
  }
  void Add(IBubbleDialogView& bubble) override { _bubbleCache.push_back(&bubble); }
  IBubbleDialogView* GetAvailableBubble() override;
  void AddBubbleToCharacter(contracts::ICharacter& character, IBubbleDialogView& bubble) override;
  IBubbleDialogView* GetCharacterBubble(const contracts::ICharacter& character) const override;
  IBubbleDialogView* GetCharacterBubble(contracts::ECharacterId id) const override;
  bool RemoveBubbleFromCharacter(const contracts::ICharacter& character) override;
  void Dispose() override;

 private:
  std::vector<IBubbleDialogView*> _bubbleCache;
  std::deque<IBubbleDialogView*> _bubbleQueue;
  // In attachment order; a character has at most one entry.
  std::vector<std::pair<contracts::ICharacter*, IBubbleDialogView*>> _bubblesByCharacter;
};

class IBubblePositionProvider {
 public:
  virtual ~IBubblePositionProvider() = default;
  // The registered character's bubble anchor; the zero point when none of that id is.
  virtual engine::Vec3 GetPositionForBubble(contracts::ECharacterId characterId) const = 0;
};

class BubblePositionProvider : public IBubblePositionProvider {
 public:
  explicit BubblePositionProvider(contracts::ICharacterDatabase& characters) : _characters(characters) {}
  engine::Vec3 GetPositionForBubble(contracts::ECharacterId characterId) const override;

 private:
  contracts::ICharacterDatabase& _characters;
};

class BubbleDialogController : public IBubbleDialogController, public app::IUpdatable {
 public:
  static constexpr int CitizenBubbleSortOrder = 0;

  // `audio` may be null (no sound).
  BubbleDialogController(IMetaCameraController& camera, IBubbleDialogStorage& storage, IMetaAudioController* audio,
                         IBubbleDialogViewFactory& factory, ICharacterBlueprintDatabase& blueprints,
                         IBubbleTimingProvider& timing, contracts::ICharacterDatabase& characters);

  void SetEnabled(bool enabled) override;
  bool IsEnabled() const { return _isEnabled; }
  // 0 (and nothing shown) when no bubble could be made.
  float ShowBubble(contracts::ICharacter& character, const std::string& text, float duration,
                   EBubbleType bubbleType) override;
  bool RemoveBubble(contracts::ICharacter& character) override;
  void CustomUpdate(float deltaTime) override;

 private:
  int SortIndexOf(const contracts::ICharacter& character) const;
  void Place(const contracts::ICharacter& character, IBubbleDialogView& bubble) const;
  void OnHostBubbleTap();

  IMetaCameraController& _camera;
  IBubbleDialogStorage& _storage;
  IMetaAudioController* _audio;
  IBubbleDialogViewFactory& _factory;
  ICharacterBlueprintDatabase& _blueprints;
  IBubbleTimingProvider& _timing;
  contracts::ICharacterDatabase& _characters;
  bool _isEnabled = true;
  engine::Subscription _hostTap;
};

}  // namespace meta
