#pragma once
// The tips that fade in on fully closed curtains. Which tips may show depends on the
// pair of scenes being switched (designer data, content/ui/curtains_tips.json); the
// curtains controller picks one by the story level run last.
//
//   { "groups": { "home_to_level": { "_curtainsTipDatas": [
//         { "TipId": "BaseMatch", "levelForShow": 1, "questForShow": 0 } ] } },
//     "_curtainsTipTransitionDatas": [
//       { "_previousScene": "MetaStory", "_nextScene": "CoreStory", "_curtainsTransitionsDatabase": "home_to_level" } ]
//       }
//
// Ids and scenes are member names or numbers; every transition names a group of the
// file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_type.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "ui/curtains/curtains.h"

namespace contracts {
class ILocalization;
}

namespace ui {

class FadingStateAnimation;

enum class ECurtainsTipId : std::int32_t {
  BaseMatch = 0,
  Petard = 1,
  CollectingRocket = 2,
  CollectingBomb = 3,
  CollectingRainbow = 4,
  CollectingSuperBomb = 5,
  CollectingSuperRocket = 6,
  ComboRainbow = 7,
  PlanePlaneCombo = 8,
  BombRocketCombo = 9,
  RocketRocketCombo = 10,
  BombBombCombo = 11,
};

const char* CurtainsTipIdName(ECurtainsTipId id);
std::optional<ECurtainsTipId> ParseCurtainsTipId(std::string_view text);

struct CurtainsTipData {
  ECurtainsTipId TipId = ECurtainsTipId::BaseMatch;
  std::int32_t levelForShow = 0;
  std::int32_t questForShow = 0;
};

// One tip group.
class CurtainsTransitionsDatabase {
 public:
  CurtainsTransitionsDatabase() = default;
  explicit CurtainsTransitionsDatabase(std::vector<CurtainsTipData> tips) : _curtainsTipDatas(std::move(tips)) {}
  const std::vector<CurtainsTipData>& CurtainsTipDatas() const { return _curtainsTipDatas; }

 private:
  std::vector<CurtainsTipData> _curtainsTipDatas;
};

class CurtainsTipTransitionData {
 public:
  CurtainsTipTransitionData(app::ESceneType previousScene, app::ESceneType nextScene,
                            std::shared_ptr<const ui::CurtainsTransitionsDatabase> group)
      : _previousScene(previousScene), _nextScene(nextScene), _curtainsTransitionsDatabase(std::move(group)) {}
  app::ESceneType PreviousScene() const { return _previousScene; }
  app::ESceneType NextScene() const { return _nextScene; }
  const ui::CurtainsTransitionsDatabase& CurtainsTransitionsDatabase() const { return *_curtainsTransitionsDatabase; }

 private:
  app::ESceneType _previousScene;
  app::ESceneType _nextScene;
  std::shared_ptr<const ui::CurtainsTransitionsDatabase> _curtainsTransitionsDatabase;  // never null
};

class CurtainsTipsDatabase {
 public:
  CurtainsTipsDatabase() = default;
  explicit CurtainsTipsDatabase(std::vector<CurtainsTipTransitionData> transitions)
      : _curtainsTipTransitionDatas(std::move(transitions)) {}
  const std::vector<CurtainsTipTransitionData>& CurtainsTipTransitionDatas() const {
    return _curtainsTipTransitionDatas;
  }

 private:
  std::vector<CurtainsTipTransitionData> _curtainsTipTransitionDatas;
};

// A bad entry is logged (naming `source` and the entry) and left out.
CurtainsTipsDatabase ParseCurtainsTipsDatabase(const std::string& text, const std::string& source);
// A missing file is logged and gives no tips.
CurtainsTipsDatabase LoadCurtainsTipsDatabase(const std::string& path);

class ICurtainsTipProvider {
 public:
  virtual ~ICurtainsTipProvider() = default;
  // The group of the first transition of that scene pair; empty when none matches.
  virtual std::vector<CurtainsTipData> GetTipGroup(app::ESceneType previousScene, app::ESceneType nextScene) = 0;
};

class CurtainsTipProvider : public ICurtainsTipProvider {
 public:
  explicit CurtainsTipProvider(const CurtainsTipsDatabase& curtainsTipsDatabase)
      : _curtainsTipsDatabase(curtainsTipsDatabase) {}
  std::vector<CurtainsTipData> GetTipGroup(app::ESceneType previousScene, app::ESceneType nextScene) override;

 private:
  const CurtainsTipsDatabase& _curtainsTipsDatabase;
};

// One tip picture on the curtains: a card with a small picture and a text, faded in by
// its FadingStateAnimation. Its "Text" child shows the localized `textKey`, its "Title"
// child the text of TitleKey.
class CurtainTipView : public engine::Component {
 public:
  static constexpr const char* TitleKey = "curtain_tip_title";

  ECurtainsTipId TipId() const { return _tipId; }
  void SetTipId(ECurtainsTipId id) { _tipId = id; }
  // False from Show until the fade-in has completed.
  bool IsFinished() const { return _isFinished; }
  void SetIsFinished(bool finished) { _isFinished = finished; }
  const std::string& TextKey() const { return _textKey; }
  void SetTextKey(std::string key) { _textKey = std::move(key); }
  void SetAnimation(FadingStateAnimation* animation);

  // Activates the tip and fades it in. A tip that cannot fade (no fade component, or
  // one without a clip) counts as faded in at once, so it never holds the curtains.
  void Show();
  // Deactivates the tip and puts its fade back to the start.
  void Hide();
  void OnFadeFinish();
  // Writes the localized texts into the "Title" and "Text" children.
  void ApplyText(const contracts::ILocalization& localization);

 protected:
  void OnDestroy() override;

 private:
  FadingStateAnimation* Animation();

  engine::WeakRef<FadingStateAnimation> _animation;
  bool _animationResolved = false;
  ECurtainsTipId _tipId = ECurtainsTipId::BaseMatch;
  bool _isFinished = true;
  std::string _textKey;
  engine::Subscription _fadeFinish;
};

// Every tip picture of the curtains: the CurtainTipView objects below this one, in
// tree order.
class CurtainsTipsView : public engine::Component {
 public:
  // Shows the first tip view of that id (none: nothing is recorded as shown).
  void ShowTip(ECurtainsTipId tipId);
  // No tip recorded as shown, or the recorded one has faded in.
  bool FinishedAnimation() const;
  void HideTips();
  // From ShowTip to HideTips.
  bool IsPlaying() const { return _isPlaying; }
  CurtainTipView* PlayingTip() const { return _playingTip.Get(); }
  const std::vector<CurtainTipView*>& Tips();
  // Texts are written when a tip shows, in the language of that moment.
  void SetLocalization(const contracts::ILocalization* localization) { _localization = localization; }

 private:
  std::vector<CurtainTipView*> _tips;
  bool _tipsCollected = false;
  engine::WeakRef<CurtainTipView> _playingTip;
  bool _isPlaying = false;
  const contracts::ILocalization* _localization = nullptr;
};

}  // namespace ui
