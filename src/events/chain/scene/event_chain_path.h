#pragma once
// The chain's path in its home scene: the designer's named points, the level buttons and
// the milestone boxes, each made by its factory and kept by its storage under the point
// id of its level.
//
// Sections:
//   points    the path's level, box and duck points
//   buttons   a level's button, its maker and the buttons by point id
//   boxes     a milestone's box, the designers' box templates, the maker and the boxes

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/load_result.h"
#include "engine/scene/scene.h"
#include "meta/buildings/location_points.h"
#include "meta/interaction/scene_rewards.h"

namespace economy {
class IRewardBoxIconProvider;
}
namespace engine {
class TemplateLibrary;
class UiText;
}  // namespace engine

namespace events {

// ---- points ----

// The path's points are designer data (content/events/chain/path_points.json), placed on
// the path's layout: x and y in its units from its centre.
class ISceneLevelPointDataProvider : public meta::IAbstractLocationPointDatabase {
 public:
  // The level points in the path's order: (id, position).
  virtual const std::vector<std::pair<std::string, engine::Vec3>>& ButtonPoints() const = 0;
  // The box point of the level point `pointId`; the origin when the path has none.
  virtual engine::Vec3 GetRewardPosition(const std::string& pointId) const = 0;
  // The duck's point at level `progress` (at least 1); the origin when the path has none.
  virtual engine::Vec3 GetDuckPosition(std::int32_t progress) const = 0;
  // The box point's id of level `progress` ("<n>reward") when a level point has the id
  // `progress`; the path itself asks the box point by its level's id.
  virtual std::optional<std::string> GetRewardPointIdForProgress(std::int32_t progress) const = 0;
  // `progress` as text when a level point has that id.
  virtual std::optional<std::string> GetPointIdForProgress(std::int32_t progress) const = 0;
};

// The level points are those whose id is a whole number, in the asset's order (a later
// point of the same id moves that level without changing its place); each level's box
// point is "<n>reward" and its duck point "<n>duck".
class SceneLevelPointDataProvider : public meta::AbstractLocationPointDatabase<ISceneLevelPointDataProvider> {
 public:
  static constexpr const char* RewardPostfix = "reward";
  static constexpr const char* DuckPostfix = "duck";

  explicit SceneLevelPointDataProvider(const meta::LocationPointsDatabaseAsset& points);
  const std::vector<std::pair<std::string, engine::Vec3>>& ButtonPoints() const override { return _buttonPoints; }
  engine::Vec3 GetRewardPosition(const std::string& pointId) const override;
  engine::Vec3 GetDuckPosition(std::int32_t progress) const override;
  std::optional<std::string> GetRewardPointIdForProgress(std::int32_t progress) const override;
  std::optional<std::string> GetPointIdForProgress(std::int32_t progress) const override;

 private:
  std::vector<std::pair<std::string, engine::Vec3>> _buttonPoints;
};

// ---- buttons ----

// One level of the path: "Passed", "Current" and "Locked" (one shown) and "LevelText".
class SceneButtonView : public engine::Behaviour {
 public:
  enum class EState : std::int32_t { Passed = 0, Current = 1, Locked = 2 };

  // Makes a new button from the button template, parked under the scene's "_Buttons"
  // group until it is put at its point.
  class SceneButtonViewFactory {
   public:
    SceneButtonViewFactory(engine::TemplateLibrary& templates, engine::GameObject& root, std::string templateName)
        : _templates(templates), _root(root), _templateName(std::move(templateName)) {}
    SceneButtonView& Create();

   private:
    engine::TemplateLibrary& _templates;
    engine::GameObject& _root;
    std::string _templateName;
    engine::GameObject* _group = nullptr;
  };

  void BindView(std::string_view templateName);
  void SetState(EState state);
  void SetLevel(std::int32_t level);
  EState State() const { return _state; }
  std::string LevelText() const;

 private:
  engine::GameObject* _states[3] = {nullptr, nullptr, nullptr};
  engine::UiText* _level = nullptr;
  EState _state = EState::Locked;
};

class ISceneButton {
 public:
  virtual ~ISceneButton() = default;
  // Passed below the current level, current at it, locked above; the level's number.
  virtual void SetButtonLevel(std::int32_t buttonLevel, std::int32_t currLevel) = 0;
  // Stands at `position` of the path's layout.
  virtual void Teleport(const engine::Vec3& position) = 0;
};

class SceneButton : public ISceneButton {
 public:
  explicit SceneButton(SceneButtonView& view) : _view(view) {}
  void SetButtonLevel(std::int32_t buttonLevel, std::int32_t currLevel) override;
  void Teleport(const engine::Vec3& position) override;
  SceneButtonView& View() const { return _view; }

 private:
  SceneButtonView& _view;
};

class ISceneButtonFactory {
 public:
  virtual ~ISceneButtonFactory() = default;
  virtual std::unique_ptr<SceneButton> Create() = 0;
};

class SceneButtonFactory : public ISceneButtonFactory {
 public:
  explicit SceneButtonFactory(SceneButtonView::SceneButtonViewFactory& sceneButtonViewFactory)
      : _sceneButtonViewFactory(sceneButtonViewFactory) {}
  std::unique_ptr<SceneButton> Create() override {
    return std::make_unique<SceneButton>(_sceneButtonViewFactory.Create());
  }

 private:
  SceneButtonView::SceneButtonViewFactory& _sceneButtonViewFactory;
};

class ISceneButtonStorage {
 public:
  virtual ~ISceneButtonStorage() = default;
  // In the order they were first added.
  virtual const std::vector<std::pair<std::string, std::unique_ptr<SceneButton>>>& AllSceneButtons() const = 0;
  // Replaces the button of an id already present, in its place.
  virtual void Add(const std::string& pointId, std::unique_ptr<SceneButton> button) = 0;
  // nullptr when none.
  virtual SceneButton* Get(const std::string& pointId) const = 0;
};

class SceneButtonStorage : public ISceneButtonStorage {
 public:
  const std::vector<std::pair<std::string, std::unique_ptr<SceneButton>>>& AllSceneButtons() const override {
    return _sceneButtons;
  }
  void Add(const std::string& pointId, std::unique_ptr<SceneButton> button) override;
  SceneButton* Get(const std::string& pointId) const override;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<SceneButton>>> _sceneButtons;
};

// ---- boxes ----

// A milestone box: "RewardInside" until its reward is collected, "RewardTaken" after;
// OnTap with a press of the Button on its root, when it has one.
class EventChainRewardBoxView : public engine::Behaviour {
 public:
  engine::Event<> OnTap;
  // The box template's tappable part, when it has one.
  meta::IInteractableObjectView* InteractableView() const;
  void BindView(std::string_view templateName);
  void SetTaken(bool taken);
  bool IsTaken() const { return _taken; }
  // The closed box drawn as its milestone's kind of box ("small", "medium", "big" in the
  // shipped table); an unknown kind keeps the template's box.
  void ShowLook(economy::IRewardBoxIconProvider& icons, const std::string& boxId);

 private:
  engine::GameObject* _inside = nullptr;
  engine::GameObject* _takenObject = nullptr;
  bool _taken = false;
  engine::Subscription _buttonClick;
};

// The closed box under `inside` drawn as its kind of box; an unknown kind keeps the
// template's box.
void ShowRewardBoxLook(engine::GameObject& inside, economy::IRewardBoxIconProvider& icons, const std::string& boxId);

class ISceneReward : public meta::ISceneReward {
 public:
  // Shown opened once taken.
  virtual void SetReward(bool taken) = 0;
  // Stands at `position` of the path's layout.
  virtual void Teleport(const engine::Vec3& position) = 0;
  virtual EventChainRewardBoxView& View() const = 0;
};

class SceneReward : public ISceneReward {
 public:
  explicit SceneReward(EventChainRewardBoxView& view) : _view(view) {}
  meta::IInteractableObjectView* InteractableView() const override { return _view.InteractableView(); }
  void SetReward(bool taken) override { _view.SetTaken(taken); }
  void Teleport(const engine::Vec3& position) override;
  EventChainRewardBoxView& View() const override { return _view; }

 private:
  EventChainRewardBoxView& _view;
};

// One kind of box and the template it is drawn from.
struct SceneRewardData {
  std::string RewardId;
  std::string ViewBlueprint;
};

// The template of the first entry of kind `id`; nullptr when none is.
const std::string* FindViewBlueprint(const std::vector<SceneRewardData>& rewards, const std::string& id);
// {"_rewards": [{"RewardId": ..., "ViewBlueprint": ...}, ...]}
engine::Result<std::vector<SceneRewardData>> ReadRewardBoxBlueprints(const std::string& text);

class ISceneLevelRewardBoxesDatabaseAsset {
 public:
  virtual ~ISceneLevelRewardBoxesDatabaseAsset() = default;
  // The template of the first entry of kind `id`; nullptr when none is.
  virtual const std::string* GetViewBlueprint(const std::string& id) const = 0;
};

// The designers' box templates by kind (content/events/chain/reward_boxes.json).
class SceneLevelRewardBoxesDatabaseAsset : public ISceneLevelRewardBoxesDatabaseAsset {
 public:
  SceneLevelRewardBoxesDatabaseAsset() = default;
  explicit SceneLevelRewardBoxesDatabaseAsset(std::vector<SceneRewardData> rewards) : _rewards(std::move(rewards)) {}
  const std::string* GetViewBlueprint(const std::string& id) const override { return FindViewBlueprint(_rewards, id); }
  const std::vector<SceneRewardData>& Rewards() const { return _rewards; }

 private:
  std::vector<SceneRewardData> _rewards;
};

engine::Result<SceneLevelRewardBoxesDatabaseAsset> ReadSceneLevelRewardBoxesDatabase(const std::string& text);

class ISceneRewardFactory : public meta::ISceneRewardFactory {
 public:
  // A new box of kind `id` (the reward table's box id), told to OnViewCreated.
  virtual std::unique_ptr<ISceneReward> Create(const std::string& id) = 0;
};

// Boxes are made under the scene's "_Rewards" group, from the kind's template or, for a
// kind the designers have not drawn, from `defaultBlueprint`.
class SceneRewardFactory : public ISceneRewardFactory {
 public:
  SceneRewardFactory(engine::TemplateLibrary& templates, engine::GameObject& root,
                     ISceneLevelRewardBoxesDatabaseAsset& rewardDatabase, std::string defaultBlueprint,
                     economy::IRewardBoxIconProvider* boxIcons);
  std::unique_ptr<ISceneReward> Create(const std::string& id) override;

 private:
  engine::TemplateLibrary& _templates;
  engine::GameObject& _root;
  ISceneLevelRewardBoxesDatabaseAsset& _rewardDatabase;
  std::string _defaultBlueprint;
  economy::IRewardBoxIconProvider* _boxIcons;
};

class ISceneRewardStorage {
 public:
  virtual ~ISceneRewardStorage() = default;
  // Replaces the box of an id already present.
  virtual void Add(const std::string& pointId, std::unique_ptr<ISceneReward> box) = 0;
  // nullptr when none.
  virtual ISceneReward* Get(const std::string& pointId) const = 0;
};

class SceneRewardStorage : public ISceneRewardStorage {
 public:
  void Add(const std::string& pointId, std::unique_ptr<ISceneReward> box) override;
  ISceneReward* Get(const std::string& pointId) const override;
  const std::vector<std::pair<std::string, std::unique_ptr<ISceneReward>>>& AllSceneRewards() const {
    return _sceneRewards;
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<ISceneReward>>> _sceneRewards;
};

}  // namespace events
