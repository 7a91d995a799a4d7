/*
 * Offers a rewarded video as an item in the journal's quest list. QuestAdShowController checks
 * that an ad can be offered, has a model built with text keys, reward amount and click callback,
 * and hands it to an item that joins the list. The item's controller passes the model to its view,
 * which localizes the texts when shown. A click runs the other way: button, view event, Activate,
 * the model's OnExecute, the executor, and last the rewarded video controller. BindView has to run
 * before the view's other methods, which use the children it finds.
 */
#include "meta/quests/presentation/journal/quest_ad_item.h"

#include <algorithm>
#include <limits>

#include "app/internet_check.h"
#include "contracts/localization/localization.h"
#include "economy/rewarded_video/rewarded_video.h"
#include "engine/scene/template_library.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace meta {

namespace {

// The one placeholder "{0}" of a text table's format.
std::string FormatOne(std::string format, std::int32_t value) {
  const std::string number = std::to_string(value);
  const std::size_t at = format.find("{0}");
  // A format without the mark still shows the amount: "Reward" with 5 gives "Reward 5", while "Get
  // {0} coins" gives "Get 5 coins".
  if (at == std::string::npos) return format + " " + number;
  return format.replace(at, 3, number);
}

}  // namespace

// Only the icon is optional and may stay null. The other children are bound by reference and later
// used without a null check, so a template has to contain Text, Reward, Button and Button/Text.
void QuestItemAdView::BindView(std::string_view templateName) {
  if (engine::GameObject* icon = Owner().Find("Icon")) _icon = icon->GetComponent<engine::UiImage>();
  _text = &engine::BindChildComponent<engine::UiText>(Owner(), "Text", templateName);
  rewardCountText = &engine::BindChildComponent<engine::UiText>(Owner(), "Reward", templateName);
  _button = &engine::BindChildComponent<engine::Button>(Owner(), "Button", templateName);
  _buttonText = &engine::BindChildComponent<engine::UiText>(Owner(), "Button/Text", templateName);
  _buttonTransform = &_button->Owner();
  _click = _button->OnClick.Subscribe([this] { OnButtonClick.Raise(); });
}

// Keeps a copy of the model but leaves the texts alone until ShowView. An empty icon name keeps
// the sprite already set.
void QuestItemAdView::SetModel(const QuestItemAdViewDataModel& model) {
  _model = model;
  if (_icon && !model.Icon.empty()) _icon->SetSprite(model.Icon);
}

// The model's texts are localization keys, and RewardText leads to a format that takes the amount.
// They are filled in before the object is activated, so it does not appear with old texts. Without
// a model or localization it is still activated, with its texts unchanged.
void QuestItemAdView::ShowView() {
  if (_model && _localization) {
    _text->SetText(_localization->Get(_model->Description));
    _buttonText->SetText(_localization->Get(_model->PressText));
    rewardCountText->SetText(FormatOne(_localization->Get(_model->RewardText), _model->RewardCount));
  }
  Owner().SetActive(true);
}

engine::Vec3 QuestItemAdView::ButtonPosition() const {
  const engine::Vec2 world = _buttonTransform->WorldPosition();
  return {world.x, world.y, 0.0f};
}

const std::string& QuestItemAdView::DescriptionText() const { return _text->Text(); }
const std::string& QuestItemAdView::RewardText() const { return rewardCountText->Text(); }
const std::string& QuestItemAdView::ButtonText() const { return _buttonText->Text(); }

void PlaceJournalItem(engine::GameObject& item, engine::GameObject* parent, std::int32_t siblingIndex) {
  item.SetParent(parent, false);
  // The clamp comes before the cast: -1 turned into size_t would be a huge index, whereas here it
  // becomes 0, the first place.
  item.SetSiblingIndex(static_cast<std::size_t>(std::max(siblingIndex, 0)));
  item.GetTransform().localScale = {1.0f, 1.0f, 1.0f};
  item.GetTransform().localEulerAngles = {};
}

// The view is held weakly because its game object can be destroyed before this controller. Methods
// that need the view fetch it anew and skip their work when it is gone.
QuestItemAdViewController::QuestItemAdViewController(QuestItemAdView& view) : _view(view.Owner().Weak(&view)) {
  _click = view.OnButtonClick.Subscribe([this] { Activate(); });
}

engine::Vec3 QuestItemAdViewController::ButtonPosition() const {
  QuestItemAdView* view = _view.Get();
  return view ? view->ButtonPosition() : engine::Vec3{};
}

// A model of another type is ignored and the earlier one stays. The controller keeps its own copy
// because Activate needs OnExecute even though the view has the texts.
void QuestItemAdViewController::SetModel(const IQuestItemDataModel& model) {
  const auto* ad = dynamic_cast<const QuestItemAdViewDataModel*>(&model);
  if (!ad) return;
  _model = *ad;
  if (QuestItemAdView* view = _view.Get()) view->SetModel(*ad);
}

void QuestItemAdViewController::SetParent(engine::GameObject* parent, std::int32_t siblingIndex) {
  if (QuestItemAdView* view = _view.Get()) PlaceJournalItem(view->Owner(), parent, siblingIndex);
}

void QuestItemAdViewController::Activate() {
  if (!_enabled || !_model || !_model->OnExecute) return;
  _model->OnExecute();
}

void QuestItemAdViewController::Show() {
  if (QuestItemAdView* view = _view.Get()) view->ShowView();
}

void QuestItemAdViewController::Hide() {
  if (QuestItemAdView* view = _view.Get()) view->HideView();
}

// Ends the click subscription, whose callback captures this controller, so later clicks no longer
// reach Activate.
void QuestItemAdViewController::Dispose() {
  _click.Reset();
  OnHideAnimationComplited.Clear();
}

void QuestItemAdExecutor::Execute(IQuest*, const Task*) { _rewardedVideoController.Show(); }

QuestItemAdViewDataModel QuestItemAdViewModelFactory::Create(std::string icon, std::string description,
                                                             std::string pressText, std::string rewardText,
                                                             std::int32_t amount) {
  QuestItemAdViewDataModel model;
  model.Icon = std::move(icon);
  model.Description = std::move(description);
  model.PressText = std::move(pressText);
  model.RewardText = std::move(rewardText);
  model.RewardCount = amount;
  // The callback captures the executor's address, not the factory's, so the executor must live as
  // long as any copy of the model can still be clicked.
  IQuestItemAdExecutor* executor = &_executor;
  model.OnExecute = [executor] { executor->Execute(nullptr, nullptr); };
  return model;
}

// The amount depends on how many videos have been shown so far, so it is read anew for each model.
// Missing data or a missing entry gives 0.
std::int32_t QuestAdShowController::GetRewardCount() const {
  const economy::RewardedVideoData* data = _dataProvider.GetData();
  const economy::CurrencyItemData* entry =
      data ? economy::RewardForView(*data, _rewardedVideoStorage.GetShowingCount()) : nullptr;
  return entry ? entry->IntField() : 0;
}

// Without a connection checker the connection counts as present. The offline return leaves
// _currentItem as it was, while the later returns leave it null, so OnApplicationFocus then has
// nothing to hide.
void QuestAdShowController::Show() {
  if (_checkInternetConnection && !_checkInternetConnection->IsInternetConnection()) return;
  _currentItem = nullptr;
  _rewardedVideoController.CheckCooldown();
  if (!_rewardedVideoController.IsAvailable() || !_questListController.IsAvailableToAdd()) return;
  QuestItemAdViewDataModel model = _modelFactory.Create("", DescriptionKey, ButtonKey, RewardTextKey, GetRewardCount());
  // An item free in the storage is reused before a new one is made. If neither source gives one,
  // nothing is added to the list.
  IJournalItem* item = _questItemStorage.GetAvailableItem(EQuestItemType::Ad);
  if (!item) item = _questItemViewFactory.Create(EQuestItemType::Ad);
  if (!item) return;
  _currentItem = item;
  // The model goes in before Show, since showing the view reads its texts from the model.
  item->SetModel(model);
  item->Show();
  _questListController.Add(*item, std::numeric_limits<std::int32_t>::max(), false);
}

// Acts only when focus comes back, as the video may have become unavailable meanwhile. The item is
// hidden but stays in _currentItem.
void QuestAdShowController::OnApplicationFocus(bool focusStatus) {
  if (!focusStatus || !_currentItem) return;
  if (!_rewardedVideoController.IsAvailable()) _currentItem->Hide();
}

void RegisterQuestAdItemComponents(engine::TemplateLibrary& library) {
  // Makes a repeated call harmless, so several installers can each register the component without
  // knowing of one another.
  if (library.HasComponentType("QuestItemAdView")) return;
  library.RegisterComponent("QuestItemAdView",
                            [](engine::GameObject& o, const engine::TemplateProperties&) -> engine::Component& {
                              return o.AddComponent<QuestItemAdView>();
                            });
}

}  // namespace meta
