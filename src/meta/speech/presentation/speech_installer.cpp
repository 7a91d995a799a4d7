/*
 * Wires bubbles, character interaction and the dialog window into a scene's container.
 * SpeechFeatureInstaller works in two steps: RegisterComponents adds component types to the
 * template library, and RegisterSceneInstallers stores callbacks under installer names. When a
 * callback runs, it loads the content files it needs and calls one of the free installer
 * functions, which writes the bindings into the scope. The factories among those bindings resolve
 * their dependencies when they run, so an object may depend on something bound further down.
 */
#include "meta/speech/presentation/speech_installer.h"

#include <memory>
#include <utility>

#include "app/main_loop.h"
#include "contracts/localization/localization.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/audio/meta_audio.h"
#include "meta/camera/meta_camera.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_factory.h"
#include "meta/characters/presentation/character_tap.h"
#include "meta/interaction/presentation/interaction_executors.h"
#include "meta/profile/names.h"
#include "meta/speech/bubble_dialogs.h"
#include "meta/speech/presentation/bubble_dialog_view.h"
#include "meta/speech/presentation/character_dialog_view.h"
#include "meta/triggers/character_zone.h"
#include "storage/player_records.h"
#include "ui/background/background_touch.h"
#include "ui/canvas/canvas.h"
#include "ui/canvas/canvas_settings.h"
#include "ui/canvas/ui_camera.h"
#include "ui/windows/template_view.h"

namespace meta {

using engine::di::Scope;

// Parsing runs with exceptions off, so malformed text becomes a discarded value and ends in the
// same LoadError as valid JSON of another kind, such as [30]. For {"CharactersPerSecond": 30} the
// config holds 30.
engine::Result<CharacterDialogTextAnimatorConfig> ReadCharacterDialogTextAnimatorConfig(const std::string& text) {
  const auto root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return engine::LoadError::At({}, "not a JSON object");
  // std::nullopt means there is no fallback speed, so an error from this field goes back to the
  // caller as it is.
  auto speed = codec::fields::Number(root, "CharactersPerSecond", std::nullopt, /*allowNegative=*/false);
  if (!speed) return std::move(speed.Error());
  return CharacterDialogTextAnimatorConfig{*speed};
}

void BubbleDialogBlueprintInstaller(Scope& scope, engine::GameObject& root, BubbleTimingDatabaseAsset timing) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // RegisterComponents may already have filled this library, so the set is added only when
  // missing. The one name BubbleDialogView stands for everything RegisterBubbleDialogComponents
  // adds.
  if (!templates.HasComponentType("BubbleDialogView")) RegisterBubbleDialogComponents(templates);
  // The scope takes ownership of the timing table, which lets the factory below resolve it after
  // this function's parameter is gone.
  scope.BindInstance(std::make_unique<BubbleTimingDatabaseAsset>(std::move(timing)));
  scope.Bind<BubbleTimingProvider>().As<IBubbleTimingProvider>().FromFactory([](Scope& s) {
    return std::make_unique<BubbleTimingProvider>(s.Resolve<contracts::ILocalization>(),
                                                  s.Resolve<BubbleTimingDatabaseAsset>());
  });
  // Unlike the bindings around it, the canvas is instantiated during this call, so `root` must
  // already belong to a scene.
  scope.BindInstance(ui::InstantiateTemplateView<ui::BubbleCanvasView>(templates, "meta/speech/bubble_canvas",
                                                                       root.GetScene(), &root));
  scope.Bind<ui::BubbleCanvasProvider>().As<ui::IBubbleCanvasProvider, app::ICommonInitializable>();
  scope.Bind<BubblePositionProvider>().As<IBubblePositionProvider>();
  scope.Bind<BubbleDialogStorage>().As<IBubbleDialogStorage, engine::IDisposable>();
  scope.Bind<BubbleDialogViewFactory>().As<IBubbleDialogViewFactory>().FromFactory([](Scope& s) {
    return std::make_unique<BubbleDialogViewFactory>(
        s.Resolve<engine::TemplateLibrary>(), s.Resolve<ui::IBubbleCanvasProvider>(), "meta/speech/bubble_dialog");
  });
  scope.Bind<BubbleDialogController>().As<IBubbleDialogController, app::IUpdatable>();
}

// The executors share the interface IObjectInteractionExecutor and are bound whether or not a
// character factory exists; only the registrator depends on it.
void MetaCharacterInteractionInstaller(Scope& scope) {
  if (scope.HasBinding<ICharacterFactory>(true)) {
    // Its only exposed interface is IDisposable, so no consumer would ask for it by role; NonLazy
    // gets it created anyway.
    scope.Bind<CharacterInteractionRegistrator>().As<engine::IDisposable>().NonLazy();
  } else {
    engine::Log::Warning("MetaCharacterInteractionInstaller: no character factory; characters are not tappable");
  }
  scope.Bind<RedorevTalkInteractionExecutor>().As<IObjectInteractionExecutor, app::IUpdatable>();
  scope.Bind<PlayTapAnimationInteractionExecutor>().As<IObjectInteractionExecutor>();
  scope.Bind<ActivateParticlesInteractionExecutor>().As<IObjectInteractionExecutor>();
}

// Takes both tables by value and moves each half of `portraits` into its own instance, so the
// provider's factory can resolve them separately.
void MetaCharacterDialogsInstaller(Scope& scope, engine::GameObject& root, CharacterPortraitContent portraits,
                                   CharacterDialogTextAnimatorConfig animator) {
  auto& templates = scope.Resolve<engine::TemplateLibrary>();
  // The same guard as for the bubbles: CharacterDialogWindowView stands for the whole set of
  // dialog components.
  if (!templates.HasComponentType("CharacterDialogWindowView")) RegisterCharacterDialogComponents(templates);
  ui::BindSingleElement<CharacterDialogWindowView>(scope, root, "meta/speech/character_dialog");
  scope.BindInstance(std::make_unique<CharacterPortraitDatabaseAsset>(std::move(portraits.portraits)));
  scope.BindInstance(std::make_unique<CharacterSpriteDatabaseAsset>(std::move(portraits.sprites)));
  scope.Bind<CharacterPortraitProvider>().As<ICharacterPortraitProvider, engine::IDisposable>().FromFactory(
      [](Scope& s) {
        return std::make_unique<CharacterPortraitProvider>(s.Resolve<CharacterPortraitDatabaseAsset>(),
                                                           s.Resolve<CharacterSpriteDatabaseAsset>(),
                                                           s.Resolve<contracts::IFetchablesAtlasedController>());
      });
  // One window object answers for three interfaces. Its factory resolves
  // ICharacterDialogTextAnimator, which is bound only after it, so the window must not be resolved
  // before this installer has finished.
  scope.Bind<CharacterDialogWindow>()
      .As<ui::IWindow, ui::IAttachableUiElement, ICharacterDialogsController>()
      .FromFactory([](Scope& s) {
        // Only the LazyView wrapper is resolved here. Calling Get() at this point would build the
        // dialog template together with the window, instead of when the window first asks for its
        // view.
        auto* view = &s.Resolve<ui::LazyView<CharacterDialogWindowView>>();
        return std::make_unique<CharacterDialogWindow>(
            [view]() -> ICharacterDialogWindowView& { return view->Get(); }, s.Resolve<ICharacterDialogTextAnimator>(),
            s.Resolve<contracts::ILocalization>(), s.Resolve<storage::IPlayerInfoStorage>(),
            s.TryResolve<ui::IBackgroundTouch>(), s.TryResolve<IMetaAudioController>(),
            s.TryResolve<ICharacterPortraitProvider>(), s.TryResolve<ui::ICanvasSettingsDataProvider>(),
            s.TryResolve<INameProvider>());
      });
  // `animator` is captured by value because the factory can run after this function has returned.
  scope.Bind<CharacterDialogTextAnimator>().As<ICharacterDialogTextAnimator, app::IUpdatable>().FromFactory(
      [animator](Scope&) { return std::make_unique<CharacterDialogTextAnimator>(animator); });
}

// Adds all three component sets without checking for earlier ones. The tap components are
// registered nowhere else in these installers, so scenes using them rely on this call, while the
// bubble and dialog installers can add their own.
void SpeechFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterBubbleDialogComponents(templates);
  RegisterCharacterDialogComponents(templates);
  RegisterCharacterTapComponents(templates);
}

// Only paths are put together here; no content is read. The callbacks keep copies of the strings,
// since `context` is a reference that need not outlive this call.
void SpeechFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                     const app::FeatureContext& context) {
  const std::string timing = context.contentDir + "/meta/characters/bubble_timing.json";
  const std::string animator = context.contentDir + "/meta/characters/dialog_text_animator.json";
  // The timing file is read each time the callback runs, and LoadOrDefault lets the installer go
  // on with a default table when the read fails.
  registry.Register("BubbleDialogBlueprintInstaller", [timing](Scope& s, engine::GameObject& root) {
    BubbleDialogBlueprintInstaller(
        s, root, engine::LoadOrDefault("BubbleDialogBlueprintInstaller", timing, ReadBubbleTimingDatabaseAsset));
  });
  const std::string portraits = context.contentDir + "/meta/characters/dialog_portraits.json";
  // The two files are loaded independently, so a broken portrait table does not cost the scene its
  // configured typewriter speed, and the other way round.
  registry.Register("MetaCharacterDialogsInstaller", [portraits, animator](Scope& s, engine::GameObject& root) {
    MetaCharacterDialogsInstaller(
        s, root, engine::LoadOrDefault("MetaCharacterDialogsInstaller", portraits, ReadCharacterPortraitContent),
        engine::LoadOrDefault("MetaCharacterDialogsInstaller", animator, ReadCharacterDialogTextAnimatorConfig));
  });
  registry.Register("MetaCharacterInteractionInstaller",
                    [](Scope& s, engine::GameObject&) { MetaCharacterInteractionInstaller(s); });
}

}  // namespace meta
