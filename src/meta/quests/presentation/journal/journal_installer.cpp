/*
 * Registers the journal's view components under the names that templates use, and binds the
 * journal window, its tabs and its navigation in a scope. JournalWindow is built from three thin
 * wrappers that hold only a Lazy, so constructing it needs none of the real objects behind them.
 * Calls on a wrapper go through its Lazy to the bound implementation. The designs wrapper first
 * asks the tab database whether such a tab is there. The mail and Foodgram tabs have installers of
 * their own, so a scene can be set up with or without them.
 */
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
  // Answered from a constant rather than through _container, so asking for the tab's type does not
  // need the real tab to exist yet.
  EJournalWindowType WindowType() const override { return EJournalWindowType::Quests; }
  void SetParent(engine::GameObject* parent) override { _container->SetParent(parent); }
  void Show() override { _container->Show(); }
  void Hide() override { _container->Hide(); }
  void Appear() override { _container->Appear(); }
  void BlockButtons() override { _container->BlockButtons(); }
  void UnBlockButtons() override { _container->UnBlockButtons(); }

 private:
  // Asks for the interface, while the wrapper itself is bound only AsSelf. Binding the wrapper as
  // IQuestWindowContainer too would let this lookup lead back to the wrapper, and each call would
  // then forward to itself.
  engine::di::Lazy<IQuestWindowContainer> _container;
};

// The designs tab is the room event's, bound as one more IWindowContainer where the scene
// has that event: found among the scene's tabs at the journal's first opening, and a tab
// doing nothing (its button disabled) where there is none.
class LazyDesignsWindowContainer : public IWindowContainer {
 public:
  explicit LazyDesignsWindowContainer(Scope& scope) : _database(scope) {}
  // Reports Designs even when the scene has no such tab, so this answer says nothing about whether
  // the other calls will have an effect.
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
  // Has is asked before Get, so Get runs only for a type the database reports. Null means there is
  // no designs tab, and the forwarding methods then do nothing. The pointer is borrowed and not
  // kept: every call looks the tab up again.
  IWindowContainer* Tab() {
    IWindowContainerDatabase& database = *_database;
    return database.Has(EJournalWindowType::Designs) ? &database.Get(EJournalWindowType::Designs) : nullptr;
  }
  engine::di::Lazy<IWindowContainerDatabase> _database;
};

// Lets JournalWindow hold a navigation factory from construction on, while the real one is reached
// through the Lazy when Create is called. The created navigation belongs to the caller, as the
// unique_ptr is passed straight through.
class LazyJournalNavigateFactory : public IJournalNavigateFactory {
 public:
  explicit LazyJournalNavigateFactory(Scope& scope) : _factory(scope) {}
  std::unique_ptr<IJournalNavigate> Create(JournalNavigateView& view) override { return _factory->Create(view); }

 private:
  engine::di::Lazy<IJournalNavigateFactory> _factory;
};

// The strings are the type names templates refer to, so renaming one here means changing the
// templates as well. Each callback adds its component to the object being built and returns a
// reference to it.
void RegisterJournalComponents(engine::TemplateLibrary& library) {
  library.RegisterComponent("JournalWindowView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<JournalWindowView>();
                            });
  library.RegisterComponent("JournalNavigatorButtonView",
                            [](engine::GameObject& o, const engine::TemplateProperties& p) -> engine::Component& {
                              auto& view = o.AddComponent<JournalNavigatorButtonView>();
                              // The template's number is cast to the enum as it is, which makes
                              // the values of EJournalWindowType part of the template format:
                              // renumbering them would point existing buttons at other tabs. A
                              // template without navigateType gets 1.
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

// The container is bound under two interfaces: its own, for code that wants the mail tab in
// particular, and IWindowContainer, which makes it one of the scene's tabs.
void MetaJournalMailInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  ui::BindSingleElement<MailWindowContainerView>(scope, root, std::move(view));
  scope.Bind<MailWindowContainer>().As<IMailWindowContainer, IWindowContainer>();
}

void MetaJournalFoodgramInstaller(Scope& scope, engine::GameObject& root, std::string view) {
  ui::BindSingleElement<FoodgramWindowContainerView>(scope, root, std::move(view));
  scope.Bind<FoodgramWindowContainer>().As<IFoodgramWindowContainer, IWindowContainer>();
}

// The three wrappers are bound AsSelf and the real services by interface. That split keeps them
// apart: JournalWindow names the wrapper types explicitly, and a lookup by interface finds the
// real object.
void MetaJournalInstaller(Scope& scope, engine::GameObject& root, std::string windowView) {
  ui::BindSingleElement<JournalWindowView>(scope, root, std::move(windowView));
  scope.Bind<LazyQuestWindowContainer>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyQuestWindowContainer>(s); });
  scope.Bind<LazyJournalNavigateFactory>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyJournalNavigateFactory>(s); });
  // Not bound as IWindowContainer, because it is a way to the designs tab and not one more tab.
  // Listed among the tabs, it could be what its own Tab() finds.
  scope.Bind<LazyDesignsWindowContainer>().AsSelf().FromFactory(
      [](Scope& s) { return std::make_unique<LazyDesignsWindowContainer>(s); });
  // The factory is spelled out because the window must receive the wrappers, not the interfaces
  // they stand for. Resolving the wrappers here creates just them and leaves their Lazy members
  // unused.
  scope.Bind<JournalWindow>().As<ui::IWindow, ui::IAttachableUiElement, IJournalWindow>().FromFactory([](Scope& s) {
    return std::make_unique<JournalWindow>(
        s.Resolve<ui::LazyView<JournalWindowView>>(), s.Resolve<LazyQuestWindowContainer>(),
        &s.Resolve<LazyDesignsWindowContainer>(), s.Resolve<LazyJournalNavigateFactory>());
  });
  // The implementation LazyJournalNavigateFactory forwards to.
  scope.Bind<JournalNavigateFactory>().As<IJournalNavigateFactory>();
  scope.Bind<WindowContainerDatabase>().As<IWindowContainerDatabase>();
}

}  // namespace meta
