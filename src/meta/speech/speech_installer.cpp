/*
 * Binds the services that time speech: how long a bubble stays and how fast dialog text is typed.
 * RegisterSceneInstallers stores one callback; when it runs, both JSON files are loaded and passed
 * to MetaSpeechInstaller, whose factories carry the loaded values until the services are made.
 */
#include "meta/speech/speech_installer.h"

#include <memory>
#include <utility>

#include "app/main_loop.h"
#include "contracts/localization/localization.h"
#include "engine/core/json_fields.h"
#include "engine/di/container.h"

namespace meta {

using engine::di::Scope;

// Exceptions are off, so broken JSON shows up as a discarded value and is turned into a LoadError
// here, as is a root that is not an object.
engine::Result<CharacterDialogTextAnimatorConfig> ReadCharacterDialogTextAnimatorConfig(const std::string& text) {
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  auto speed = engine::json_fields::Number(root, "CharactersPerSecond", std::nullopt, /*allowNegative=*/false);
  if (!speed) return std::move(speed.Error());
  return CharacterDialogTextAnimatorConfig{*speed};
}

void MetaSpeechInstaller(Scope& scope, BubbleTimingDatabaseAsset timing, CharacterDialogTextAnimatorConfig animator) {
  // The table moves into the factory itself, so it lives as long as the binding and needs no
  // instance in the scope.
  scope.Bind<BubbleTimingProvider>().As<IBubbleTimingProvider>().FromFactory([timing = std::move(timing)](Scope& s) {
    return std::make_unique<BubbleTimingProvider>(s.Resolve<contracts::ILocalization>(), timing);
  });
  scope.Bind<CharacterDialogTextAnimator>().As<ICharacterDialogTextAnimator, app::IUpdatable>().FromFactory(
      [animator](Scope&) { return std::make_unique<CharacterDialogTextAnimator>(animator); });
}

void SpeechFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  const std::string timing = context.contentDir + "/meta/characters/bubble_timing.json";
  const std::string animator = context.contentDir + "/meta/characters/dialog_text_animator.json";
  // Captures the paths by value, as the callback outlives the local strings.
  registry.Register("MetaSpeechInstaller", [timing, animator](Scope& s, engine::GameObject&) {
    MetaSpeechInstaller(s, engine::LoadOrDefault("MetaSpeechInstaller", timing, ReadBubbleTimingDatabaseAsset),
                        engine::LoadOrDefault("MetaSpeechInstaller", animator, ReadCharacterDialogTextAnimatorConfig));
  });
}

}  // namespace meta
