#include <memory>

#include "app/internet_check.h"
#include "app/scene_switching.h"
#include "config/content_limit.h"
#include "contracts/audio/common_audio.h"
#include "contracts/fetchables/common_fetchables.h"
#include "contracts/fetchables/fetchables.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency.h"
#include "economy/reward_ui/reward_item_animation.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/scene/template_library.h"
#include "meta/interaction/touch_controller.h"
#include "meta/quests/presentation/journal/journal.h"
#include "meta/quests/presentation/journal/quest_ad_item.h"
#include "meta/quests/presentation/quest_progress_bar.h"
#include "meta/quests/quest_controller.h"
#include "ui/windows/screen_blockers.h"

namespace meta {

using engine::di::Scope;

// The journal's window is made with the window stack, before what its tabs need can be:
// the quest cutscenes ask the stack's windows whether a journal is there. These reach the
// tab and the navigation at the first opening.
class LazyQuestWindowContainer : public IQuestWindowContainer {
 public:
  explicit LazyQuestWindowContainer(Scope& scope) : _container(scope) {}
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

// The designs tab is the room event's, bound as one more IWindowContainer where the scene
// has that event: found among the scene's tabs at the journal's first opening, and a tab
// doing nothing (its button disabled) where there is none.
class LazyDesignsWindowContainer : public IWindowContainer {
 public:
  explicit LazyDesignsWindowContainer(Scope& scope) : _database(scope) {}
  EJournalWindowType WindowType() const override { return EJournalWindowType::Designs; }
  void SetParent(engine::GameObject* parent) override {
    if (auto* tab = Tab()) tab->SetParent(parent);
  }
  void Show() override {
    if (auto* tab = Tab()) tab->Show();
  }
  void Hide() override {
    if (auto* tab = Tab()) tab->Hide();
  }
  void Appear() override {
    if (auto* tab = Tab()) tab->Appear();
  }

 private:
  IWindowContainer* Tab() {
    IWindowContainerDatabase& database = *_database;
    return database.Has(EJournalWindowType::Designs) ? &database.Get(EJournalWindowType::Designs) : nullptr;
  }
  engine::di::Lazy<IWindowContainerDatabase> _database;
};

class LazyJournalNavigateFactory : public IJournalNavigateFactory {
 public:
  explicit LazyJournalNavigateFactory(Scope& scope) : _factory(scope) {}
  std::unique_ptr<IJournalNavigate> Create(JournalNavigateView& view) override { return _factory->Create(view); }

 private:
  engine::di::Lazy<IJournalNavigateFactory> _factory;
};

void RegisterJournalComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("JournalWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<JournalWindowView>();
                            });
  library.RegisterComponent("JournalNavigatorButtonView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<JournalNavigatorButtonView>();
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
  library.RegisterComponent("MailWindowContainerView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<MailWindowContainerView>();
                            });
  library.RegisterComponent("FoodgramWindowContainerView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<FoodgramWindowContainerView>();
                            });
  RegisterQuestAdItemComponents(library);
  RegisterQuestTaskCompliteView(library);
}

void MetaJournalMailInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  ui::BindSingleElement<MailWindowContainerView>(scope, root, std::move(view));
  scope.Bind<MailWindowContainer>().As<IMailWindowContainer, IWindowContainer>();
}

void MetaJournalFoodgramInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  ui::BindSingleElement<FoodgramWindowContainerView>(scope, root, std::move(view));
  scope.Bind<FoodgramWindowContainer>().As<IFoodgramWindowContainer, IWindowContainer>();
}

void MetaJournalInstaller(Scope& scope, engine::GameObject& root, std::string windowView) {
  ui::BindSingleElement<JournalWindowView>(scope, root, std::move(windowView));
  scope.Bind<LazyJournalNavigateFactory>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyJournalNavigateFactory>(s); });
  scope.Bind<LazyDesignsWindowContainer>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyDesignsWindowContainer>(s); });
  scope.Bind<JournalWindow>().As<ui::IWindow, ui::IAttachableUiElement, IJournalWindow>().FromFactory([](Scope& s) {
    return std::make_unique<JournalWindow>(
        s.Resolve<ui::LazyView<JournalWindowView>>(), s.Resolve<LazyQuestWindowContainer>(),
        &s.Resolve<LazyDesignsWindowContainer>(), s.Resolve<LazyJournalNavigateFactory>());
  });
  scope.Bind<JournalNavigateFactory>().As<IJournalNavigateFactory>();
  scope.Bind<WindowContainerDatabase>().As<IWindowContainerDatabase>();
}

void BindJournal(Scope& scope, engine::GameObject& root, std::string containerView, std::string taskView,
                 std::string panelView, std::string adView) {
  ui::BindSingleElement<QuestsWindowContainerView>(scope, root, std::move(containerView));
  ui::BindSingleElement<QuestsPanelView>(scope, root, std::move(panelView));
  scope.Bind<LazyQuestWindowContainer>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyQuestWindowContainer>(s); });
  scope.Bind<QuestPanel>()
      .As<ui::IPanel, ui::IClickablePanel, ui::IAttachableUiElement, ui::IAppearablePanel, IQuestPanel,
          ui::IAfterWindowSwitchListener>()
      .FromFactory([](Scope& s) {
        return std::make_unique<QuestPanel>(
            s.Resolve<ui::LazyView<QuestsPanelView>>().Get(), s.Resolve<ui::IPanelAttachSettingsProvider>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<IQuestDataProvider>(),
            s.Resolve<IQuestComplitedProvider>(), s.Resolve<ui::IUiController>(),
            s.Resolve<config::IContentLimitDataProvider>(), s.Resolve<IQuestController>(),
            s.TryResolve<ITouchController>(), s.TryResolve<app::IContextSwitcherController>());
      });
  scope.Bind<QuestListController>().As<IQuestListController>();
  scope.Bind<QuestTaskShowController>().As<IQuestTaskShowController>();
  scope.Bind<QuestWindowContainer>().As<IQuestWindowContainer, IWindowContainer>();
  auto* templates = &scope.Resolve<engine::TemplateLibrary>();
  engine::GameObject* parent = &root;
  const bool offersVideo = scope.HasBinding<economy::IRewardedVideoController>();
  if (offersVideo) {
    scope.Bind<QuestItemAdExecutor>().As<IQuestItemAdExecutor>();
    scope.Bind<QuestItemAdViewModelFactory>().As<IQuestItemAdViewModelFactory>();
    scope.Bind<QuestAdShowController>().As<IQuestAdShowController, app::IApplicationFocusListener>().FromFactory(
        [](Scope& s) {
          // A service that plays offline is offered without the internet.
          auto* ads = s.TryResolve<engine::IAdsService>();
          auto* internet = !ads || ads->NeedsNetwork() ? &s.Resolve<app::ICheckInternetConnection>() : nullptr;
          return std::make_unique<QuestAdShowController>(
              s.Resolve<IQuestItemViewFactory>(), s.Resolve<economy::IRewardedVideoController>(),
              s.Resolve<IQuestListController>(), s.Resolve<IQuestItemAdViewModelFactory>(),
              s.Resolve<IQuestItemStorage>(), s.Resolve<economy::IRewardedVideoStorage>(),
              s.Resolve<economy::IRewardedViedeoDataProvider>(), internet);
        });
  }
  scope.Bind<QuestItemViewFactory>().As<IQuestItemViewFactory>().FromFactory(
      [templates, parent, name = std::move(taskView), adName = std::move(adView), offersVideo](Scope& s) {
        // Each item gets a view of its own; the pool keeps them for the scene's life.
        auto views = [templates, parent, name]() -> QuestItemTaskView* {
          try {
            return &ui::InstantiateTemplateView<QuestItemTaskView>(*templates, name, *parent);
          } catch (const engine::TemplateError& error) {
            engine::Log::Error(std::string("QuestItemViewFactory: ") + error.what());
            return nullptr;
          }
        };
        auto adViews = [templates, parent, adName]() -> QuestItemAdView* {
          try {
            return &ui::InstantiateTemplateView<QuestItemAdView>(*templates, adName, *parent);
          } catch (const engine::TemplateError& error) {
            engine::Log::Error(std::string("QuestItemViewFactory: ") + error.what());
            return nullptr;
          }
        };
        return std::make_unique<QuestItemViewFactory>(
            views, s.Resolve<contracts::ILocalization>(), s.TryResolve<contracts::IFetchablesAtlasedController>(),
            s.Resolve<economy::ICurrencyStorage>(), s.Resolve<app::IFiberManager>(),
            s.TryResolve<economy::IRewardItemAnimator>(), s.TryResolve<economy::IRewardItemTargetController>(),
            s.TryResolve<ui::IScreenTouchBlocker>(), s.Resolve<IQuestProgressBarBehaviour>(),
            s.Resolve<contracts::ICommonAudioController>(),
            offersVideo ? adViews : QuestItemViewFactory::AdViewFactory{},
            s.TryResolve<contracts::IFetchableTaskBlocker>(), MakeQuestTaskCompliteViewFactory(*templates, *parent));
      });
}

}  // namespace meta
