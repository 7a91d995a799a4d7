/*
 * Looks up the tips allowed for a pair of scenes and runs the cards that show them. The tips view
 * finds a card by id, writes its texts and starts its fade; the card listens for the end of that
 * fade and then counts as finished, which the tips view reports when asked. Hiding resets every
 * collected card, not just the one shown last. Cards and animations are remembered through weak
 * references, so one destroyed in the meantime reads as null.
 */
#include "ui/curtains/curtains_tips.h"

#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "ui/animations/fading_state_animation.h"

namespace ui {

// ---- CurtainsTipProvider ----

std::vector<CurtainsTipData> CurtainsTipProvider::GetTipGroup(app::ESceneType previousScene,
                                                              app::ESceneType nextScene) {
  for (const auto& transition : _curtainsTipsDatabase.CurtainsTipTransitionDatas())
    if (transition.PreviousScene() == previousScene && transition.NextScene() == nextScene)
      return transition.CurtainsTransitionsDatabase().CurtainsTipDatas();
  return {};
}

// ---- CurtainTipView ----

void CurtainTipView::SetAnimation(FadingStateAnimation* animation) {
  _animation = animation ? animation->Owner().Weak(animation) : engine::WeakRef<FadingStateAnimation>{};
  // Set even for a null animation, so that Animation() does not search the owner afterwards and
  // override the caller's choice.
  _animationResolved = true;
}

FadingStateAnimation* CurtainTipView::Animation() {
  if (!_animationResolved) {
    // Set before the search, so a card without a fade component is searched once and not on every
    // call.
    _animationResolved = true;
    if (auto* fade = Owner().GetComponent<FadingStateAnimation>()) _animation = Owner().Weak(fade);
  }
  return _animation.Get();
}

void CurtainTipView::Show() {
  _isFinished = false;
  Owner().SetActive(true);
  FadingStateAnimation* fade = Animation();
  if (!fade) {
    engine::Log::Warning(std::string("CurtainTipView '") + Owner().Name() +
                         "': no fade animation; the tip shows at once");
    _isFinished = true;
    return;
  }
  // The subscription of an earlier showing goes before the fade is started again, so its finish
  // event cannot mark this showing as finished.
  _fadeFinish.Reset();
  fade->SetState(true, 1.0f);
  if (!fade->IsAnimating()) {
    // Nothing to fade (no clip, or the first fade cancelled): shown as it stands.
    _isFinished = true;
    return;
  }
  _fadeFinish = fade->OnFadeFinish().Subscribe([this] { OnFadeFinish(); });
}

void CurtainTipView::OnFadeFinish() {
  _fadeFinish.Reset();
  _isFinished = true;
}

void CurtainTipView::Hide() {
  _fadeFinish.Reset();
  Owner().SetActive(false);
  if (FadingStateAnimation* fade = Animation()) fade->ResetState();
}

void CurtainTipView::ApplyText(const contracts::ILocalization& localization) {
  auto write = [this](const char* child, const std::string& text) {
    // A card without this child, or whose child has no TextRenderer, simply goes without the text.
    if (engine::GameObject* o = Owner().Find(child))
      if (auto* renderer = o->GetComponent<engine::TextRenderer>()) renderer->SetText(text);
  };
  write("Title", localization.Get(TitleKey));
  if (!_textKey.empty()) write("Text", localization.Get(_textKey));
}

void CurtainTipView::OnDestroy() { _fadeFinish.Reset(); }

// ---- CurtainsTipsView ----

const std::vector<CurtainTipView*>& CurtainsTipsView::Tips() {
  // The cards are gathered on the first call and kept. A card added below this view later is not
  // found by ShowTip or HideTips.
  if (!_tipsCollected) {
    _tipsCollected = true;
    Owner().GetComponentsInChildren<CurtainTipView>(_tips);
  }
  return _tips;
}

void CurtainsTipsView::ShowTip(ECurtainsTipId tipId) {
  _isPlaying = true;
  // Cleared before the search, so an id without a card does not leave the previous card recorded.
  // In that case IsPlaying() is true while FinishedAnimation() is true at once, and nobody waits
  // for a fade that never started.
  _playingTip = {};
  for (CurtainTipView* tip : Tips()) {
    if (tip->TipId() != tipId) continue;
    _playingTip = tip->Owner().Weak(tip);
    if (_localization) tip->ApplyText(*_localization);
    tip->Show();
    return;
  }
}

bool CurtainsTipsView::FinishedAnimation() const {
  const CurtainTipView* tip = _playingTip.Get();
  return !tip || tip->IsFinished();
}

void CurtainsTipsView::HideTips() {
  _isPlaying = false;
  for (CurtainTipView* tip : Tips()) tip->Hide();
}

}  // namespace ui
