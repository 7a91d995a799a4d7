/*
 * Wires the journal into a scene in two steps. RegisterJournalComponents tells the template
 * library how to add the journal's view components to an object; BindJournal binds the views, the
 * window, its tabs, the list and the panel in a scope. BindJournal resolves the template library
 * at once, so the library has to be bound before the call, while the services its own factories
 * need are resolved when those factories run. The window is given two forwarding objects, which
 * fetch the real Quests tab and navigation factory through Lazy.
 */
#include <memory>

#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/journal/journal.h"
#include "meta/quests/quest_controller.h"
#include "meta/quests/quest_progress_bar.h"
#include "ui/windows/screen_blockers.h"

namespace meta {

using engine::di::Scope;

// The journal's window is made with the window stack, before what its tabs need can be:
// the quest cutscenes ask the stack's windows whether a journal is there. These reach the
// tab and the navigation at the first opening.
class LazyQuestWindowContainer : public IQuestWindowContainer {
 public:
  explicit LazyQuestWindowContainer(Scope& scope) : _container(scope) {}
  // Answered without touching the Lazy, so asking for the tab's type does not make the tab behind
  // it.
  EJournalWindowType WindowType() const override { return EJournalWindowType::Quests; }
  void SetParent(engine::GameObject* parent) override { _container->SetParent(parent); }
  void Show() override { _container->Show(); }
  void Hide() override { _container->Hide(); }
  void Appear() override { _container->Appear(); }
  void BlockButtons() override { _container->BlockButtons(); }
  void UnBlockButtons() override { _container->UnBlockButtons(); }

 private:
  engine::di::Lazy<IQuestWindowContainer> _container;
};

class LazyJournalNavigateFactory : public IJournalNavigateFactory {
 public:
  explicit LazyJournalNavigateFactory(Scope& scope) : _factory(scope) {}
  // The caller owns the navigation it gets back; the view is only passed on by reference.
  std::unique_ptr<IJournalNavigate> Create(JournalNavigateView& view) override { return _factory->Create(view); }

 private:
  engine::di::Lazy<IJournalNavigateFactory> _factory;
};

// The strings are the names templates use for these components, so a renamed one no longer matches
// templates that still use the old name.
void RegisterJournalComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("JournalWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<JournalWindowView>();
                            });
  library.RegisterComponent("JournalNavigatorButtonView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<JournalNavigatorButtonView>();
                              // A button without the property gets 1, the Quests tab; 5 would make
                              // it the Designs tab. The number is cast as it is, so the template
                              // has to hold a value of EJournalWindowType.
                              view.SetType(static_cast<EJournalWindowType>(p.GetInt("navigateType", 1)));
                              return view;
                            });
  library.RegisterComponent("QuestsWindowContainerView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<QuestsWindowContainerView>();
                            });
  library.RegisterComponent("QuestItemTaskView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<QuestItemTaskView>();
                            });
  library.RegisterComponent("QuestsPanelView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<QuestsPanelView>();
                            });
}

void BindJournal(Scope& scope, engine::GameObject& root, std::string windowView, std::string containerView,
                 std::string taskView, std::string panelView) {
  ui::BindSingleElement<JournalWindowView>(scope, root, std::move(windowView));
  ui::BindSingleElement<QuestsWindowContainerView>(scope, root, std::move(containerView));
  ui::BindSingleElement<QuestsPanelView>(scope, root, std::move(panelView));
  // Bound as itself only. Under IQuestWindowContainer it would compete with the real tab its own
  // Lazy looks for, and under IWindowContainer it would be a second tab of type Quests, which
  // WindowContainerDatabase refuses.
  scope.Bind<LazyQuestWindowContainer>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyQuestWindowContainer>(s); });
  // Bound as itself for the same reason: IJournalNavigateFactory has to lead to
  // JournalNavigateFactory, not back to this forwarder.
  scope.Bind<LazyJournalNavigateFactory>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyJournalNavigateFactory>(s); });
  // No room event in this scene: the Designs tab shows disabled.
  scope.Bind<JournalWindow>().As<ui::IWindow, ui::IAttachableUiElement, IJournalWindow>().FromFactory([](Scope& s) {
    return std::make_unique<JournalWindow>(s.Resolve<ui::LazyView<JournalWindowView>>(),
                                           s.Resolve<LazyQuestWindowContainer>(), nullptr,
                                           s.Resolve<LazyJournalNavigateFactory>());
  });
  scope.Bind<WindowContainerDatabase>().As<IWindowContainerDatabase>();
  scope.Bind<JournalNavigateFactory>().As<IJournalNavigateFactory>();
  scope.Bind<QuestPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IQuestPanel,
          ui::IAfterWindowSwitchListener>()
      .FromFactory([](Scope& s) {
        // Get() makes the panel's view as soon as the panel is resolved, whereas the window above
        // receives the LazyView itself and can put that off.
        return std::make_unique<QuestPanel>(s.Resolve<ui::LazyView<QuestsPanelView>>().Get(),
                                            s.Resolve<ui::IPanelAttachSettingsProvider>(),
                                            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IQuestDataProvider>(),
                                            s.Resolve<IQuestCompletedProvider>(), s.Resolve<ui::IUiController>(),
                                            s.Resolve<config::IContentLimitDataProvider>(),
                                            s.Resolve<IQuestController>(), s.TryResolve<ITouchController>());
      });
  scope.Bind<QuestListController>().As<IQuestListController>();
  scope.Bind<QuestTaskShowController>().As<IQuestTaskShowController>();
  // The second interface is the one under which the tab database knows its tabs.
  scope.Bind<QuestWindowContainer>().As<IQuestWindowContainer, IWindowContainer>();
  // The library and the root are captured as plain pointers and used again whenever a row is made,
  // so both must outlive the item factory.
  auto* templates = &scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject* parent = &root;
  scope.Bind<QuestItemViewFactory>().As<IQuestItemViewFactory>().FromFactory(
      [templates, parent, name = std::move(taskView)](Scope& s) {
        // Each item gets a view of its own; the pool keeps them for the scene's life.
        auto views = [templates, parent, name]() -> QuestItemTaskView* {
          // A template that cannot be instantiated is logged and becomes a null view; the factory
          // then creates no item, instead of an exception leaving the list build.
          try {
            return &ui::InstantiateTemplateView<QuestItemTaskView>(*templates, name, *parent);
          } catch (const engine::TemplateError& error) {
            engine::Log::Error(std::string("QuestItemViewFactory: ") + error.what());
            return nullptr;
          }
        };
        // Services fetched with TryResolve may be null, and the rows work without them: with no
        // animator, for example, a star counts as landed at once.
        return std::make_unique<QuestItemViewFactory>(
            views, s.Resolve<contracts::ILocalization>(), s.TryResolve<contracts::IFetchablesAtlasedController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<app::IFiberManager>(),
            s.TryResolve<economy::IRewardItemAnimator>(), s.TryResolve<economy::IRewardItemTargetController>(),
            s.TryResolve<ui::IScreenTouchBlocker>(), s.Resolve<IQuestProgressBarBehaviour>(),
            s.Resolve<contracts::ICommonAudioController>());
      });
}

}  // namespace meta
