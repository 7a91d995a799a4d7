#pragma once
// The journal's rewarded-video item: the last entry of the quest list while a video can
// be watched, with the coins the next view pays and a button that plays the video.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/scene/scene.h"
#include "meta/quests/journal_services.h"

namespace app {
class ICheckInternetConnection;
}
namespace contracts {
class ILocalization;
}
namespace economy {
class IRewardedVideoController;
class IRewardedVideoStorage;
class IRewardedViedeoDataProvider;
}  // namespace economy
namespace engine {
class Button;
class TemplateLibrary;
class UiImage;
class UiText;
}  // namespace engine

namespace meta {

// Puts a journal item's object under `parent` at `siblingIndex` (the largest index puts
// it last), with the list's unit scale and no rotation.
void PlaceJournalItem(engine::GameObject& item, engine::GameObject* parent, std::int32_t siblingIndex);

// Template component "QuestItemAdView": children "Text" (the description), "Reward" (the
// coins), "Button" (a Button with "Button/Text"), an optional "Icon" (UiImage).
class QuestItemAdView : public engine::Behaviour {
 public:
  engine::Event<> OnButtonClick;

  void BindView(std::string_view templateName);
  void Initialize(contracts::ILocalization& localization) { _localization = &localization; }
  void SetModel(const QuestItemAdViewDataModel& model);
  void ShowView();
  void HideView() { Owner().SetActive(false); }
  engine::Vec3 ButtonPosition() const;
  // What the player reads.
  const std::string& DescriptionText() const;
  const std::string& RewardText() const;
  const std::string& ButtonText() const;

 private:
  engine::UiImage* _icon = nullptr;
  engine::Button* _button = nullptr;
  engine::UiText* _text = nullptr;
  engine::UiText* _buttonText = nullptr;
  engine::UiText* rewardCountText = nullptr;
  engine::GameObject* _buttonTransform = nullptr;
  std::optional<QuestItemAdViewDataModel> _model;
  contracts::ILocalization* _localization = nullptr;
  engine::Subscription _click;
};

class QuestItemAdViewController : public IJournalItem, public engine::IDisposable {
 public:
  explicit QuestItemAdViewController(QuestItemAdView& view);
  engine::Vec3 ButtonPosition() const override;
  bool IsNewQuest() const override { return false; }
  bool IsCompliteQuest() const override { return false; }
  bool IsShow() const override { return false; }
  EQuestItemType QuestItemType() const override { return EQuestItemType::Ad; }
  void SetModel(const IQuestItemDataModel& model) override;
  void SetEnable(bool value) override { _enabled = value; }
  bool IsEnabled() const { return _enabled; }
  void Unsubscribe() override { OnHideAnimationComplited.Clear(); }
  void SetParent(engine::GameObject* parent, std::int32_t siblingIndex) override;
  void Activate() override;
  void Show() override;
  void Hide() override;
  void PlayCompliteAnimation() override {}
  void PlayNewQuestAnimation() override {}
  void Dispose() override;
  QuestItemAdView* View() const { return _view.Get(); }

 private:
  engine::WeakRef<QuestItemAdView> _view;
  std::optional<QuestItemAdViewDataModel> _model;
  bool _enabled = false;
  engine::Subscription _click;
};

class QuestItemAdExecutor : public IQuestItemAdExecutor {
 public:
  explicit QuestItemAdExecutor(economy::IRewardedVideoController& rewardedVideoController)
      : _rewardedVideoController(rewardedVideoController) {}
  void Execute(IQuest* quest, const Task* task) override;

 private:
  economy::IRewardedVideoController& _rewardedVideoController;
};

class QuestItemAdViewModelFactory : public IQuestItemAdViewModelFactory {
 public:
  explicit QuestItemAdViewModelFactory(IQuestItemAdExecutor& executor) : _executor(executor) {}
  QuestItemAdViewDataModel Create(std::string icon, std::string description, std::string pressText,
                                  std::string rewardText, std::int32_t amount) override;

 private:
  IQuestItemAdExecutor& _executor;
};

class IQuestAdShowController {
 public:
  virtual ~IQuestAdShowController() = default;
  // Offers the video item at the end of the list, when a video can be watched.
  virtual void Show() = 0;
};

class QuestAdShowController : public IQuestAdShowController, public app::IApplicationFocusListener {
 public:
  static constexpr const char* DescriptionKey = "UI/QUEST_ITEM_AD_DESCRIPTION";
  static constexpr const char* ButtonKey = "UI/QUEST_ITEM_AD_BUTTON";
  static constexpr const char* RewardTextKey = "UI/ITEM_COINS";

  QuestAdShowController(IQuestItemViewFactory& questItemViewFactory,
                        economy::IRewardedVideoController& rewardedVideoController,
                        IQuestListController& questListController, IQuestItemAdViewModelFactory& modelFactory,
                        IQuestItemStorage& questItemStorage, economy::IRewardedVideoStorage& rewardedVideoStorage,
                        economy::IRewardedViedeoDataProvider& dataProvider,
                        app::ICheckInternetConnection* checkInternetConnection)
      : _questItemViewFactory(questItemViewFactory),
        _rewardedVideoController(rewardedVideoController),
        _questListController(questListController),
        _modelFactory(modelFactory),
        _questItemStorage(questItemStorage),
        _rewardedVideoStorage(rewardedVideoStorage),
        _dataProvider(dataProvider),
        _checkInternetConnection(checkInternetConnection) {}
  void Show() override;
  void OnApplicationFocus(bool focusStatus) override;
  IJournalItem* CurrentItem() const { return _currentItem; }
  // The amount the next view pays; 0 without a reward list.
  std::int32_t GetRewardCount() const;

 private:
  IQuestItemViewFactory& _questItemViewFactory;
  economy::IRewardedVideoController& _rewardedVideoController;
  IQuestListController& _questListController;
  IQuestItemAdViewModelFactory& _modelFactory;
  IQuestItemStorage& _questItemStorage;
  economy::IRewardedVideoStorage& _rewardedVideoStorage;
  economy::IRewardedViedeoDataProvider& _dataProvider;
  // Null when the ads service plays offline.
  app::ICheckInternetConnection* _checkInternetConnection;
  IJournalItem* _currentItem = nullptr;
};

// "QuestItemAdView".
void RegisterQuestAdItemComponents(engine::TemplateLibrary& library);

}  // namespace meta
