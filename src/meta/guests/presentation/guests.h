#pragma once
// The diner's guests: decorative figures seated at the open seats of the home scene
// when the day's quests are first built. They never walk; each loops one state (waiting,
// reading the menu, talking, eating with food on the table) and, while the behaviour is
// on, a random guest plays a random event every five to ten seconds. Nothing about them
// is saved: each visit seats a new random set.
//
// content/meta/guests/guests.json:
//   {"MinGuests": 2, "MaxGuestBorder": 6, "SpawnBackGuests": false,
//    "FaceGuests": ["meta/characters/Guest1"], "BackGuests": [],
//    "Food": ["meta/guests/food_coffee"],
//    "StateAnimations": {"Waiting": "Sit", "Menu": "Sit", "Eating": "Eat", "Photo": "Eat", "Talking": "Talk"},
//    "Animations": [{"BehaviourType": "Front", "AnimatorControllers":
//        [{"AnimatorController": {"Talking": "Talk"}, "CountRandomEvent": 3}]}]}
// Seats are the guest seat points: an even id is a face seat, an odd one a back seat,
// "<id>food" is where that seat's food stands. Food entries are templates (the
// behaviour entities), made a frame after a guest starts eating.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/fibers.h"
#include "app/main_loop.h"
#include "engine/core/lifetime.h"
#include "engine/core/load_result.h"
#include "engine/core/random.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "meta/buildings/location_points.h"
#include "meta/guests/guests.h"

namespace engine {
class IRandomSource;
class SkeletonAnimation;
class TemplateLibrary;
}  // namespace engine

namespace meta {

class IQuestIntervalProvider;

enum class EGuestPositionType : std::int32_t { Front = 0, Back = 1 };
// The kind of a list of guest templates.
enum class EGuestType : std::int32_t { Face = 0, Back = 1 };
enum class EGuestState : std::int32_t { Waiting = 0, Menu = 1, Eating = 2, Photo = 3, Talking = 4 };
inline constexpr std::array<EGuestState, 5> kGuestStates = {
    EGuestState::Waiting, EGuestState::Menu, EGuestState::Eating, EGuestState::Photo, EGuestState::Talking};
const char* GuestStateName(EGuestState state);

// One animation set a guest can be given (an animator controller): the rig animation of
// each state, a state left out falling back to the guests' StateAnimations, and how many
// of the random events open to the guest it plays, in their order (without food: Menu,
// Waiting, then Talking for front guests; with food: Eating, Photo); 0 plays none.
struct AnimationData {
  std::map<EGuestState, std::string> _animatorController;
  std::int32_t _countRandomEvent = 0;
};

// The animation sets of the guests of one position type.
struct BehaviourAnimationData {
  EGuestPositionType _behaviourType = EGuestPositionType::Front;
  std::vector<AnimationData> _animatorControllers;
  EGuestPositionType BehaviourType() const { return _behaviourType; }
  const std::vector<AnimationData>& AnimatorControllers() const { return _animatorControllers; }
};

struct BehaviourAnimationDatabaseAsset {
  std::vector<BehaviourAnimationData> _animations;
  const std::vector<BehaviourAnimationData>& Animations() const { return _animations; }
};

class IBehaviourAnimationDataProvider {
 public:
  virtual ~IBehaviourAnimationDataProvider() = default;
  // The sets of the first entry of the type; null when no entry lists it.
  virtual const std::vector<AnimationData>* GetAnimatorController(EGuestPositionType type) const = 0;
};

class BehaviourAnimationDataProvider : public IBehaviourAnimationDataProvider {
 public:
  explicit BehaviourAnimationDataProvider(const BehaviourAnimationDatabaseAsset& database) : _database(database) {}
  const std::vector<AnimationData>* GetAnimatorController(EGuestPositionType type) const override;

 private:
  const BehaviourAnimationDatabaseAsset& _database;
};

// How many guests sit down on a visit.
struct GuestSpawnParamsDatabaseAsset {
  std::int32_t _minGuests = -1;
  std::int32_t _maxGuestBorder = -1;
  bool _spawnBackGuests = false;
  std::int32_t MinGuests() const { return _minGuests; }
  std::int32_t MaxGuestBorder() const { return _maxGuestBorder; }
  bool SpawnBackGuests() const { return _spawnBackGuests; }
};

// The guests' templates, those that face the camera and those that turn their backs.
struct GuestBlueprintDatabaseAsset {
  std::vector<std::string> _faceGuestsReferences;
  std::vector<std::string> _backGuestsReferences;
  const std::vector<std::string>& FaceGuestsReferences() const { return _faceGuestsReferences; }
  const std::vector<std::string>& BackGuestsReferences() const { return _backGuestsReferences; }
};

// The guests' file (content/meta/guests/guests.json): the spawn's numbers and the
// templates under the keys "MinGuests", "MaxGuestBorder", "SpawnBackGuests", "FaceGuests"
// and "BackGuests", then the food, the state animations and the animation sets.
struct GuestContent : GuestSpawnParamsDatabaseAsset, GuestBlueprintDatabaseAsset {
  std::vector<std::string> Food;
  // The rig animation each state plays; a state left out plays its own name.
  std::map<EGuestState, std::string> StateAnimations;
  // Each guest takes one set of its position type as it sits down, by its seat's number
  // (seat n the set n modulo their count); without one it plays StateAnimations and
  // every random event.
  std::vector<BehaviourAnimationData> Animations;
};

// A field of the wrong type, a template listed twice, an unknown state name or position
// type fails the read, naming the field.
engine::Result<GuestContent> ReadGuestContent(const std::string& text);

class IGuestPointDataProvider {
 public:
  virtual ~IGuestPointDataProvider() = default;
  // Seat ids to their positions: even ids face the camera, odd ones turn their backs.
  virtual const std::map<std::string, engine::Vec3>& FacePoints() const = 0;
  virtual const std::map<std::string, engine::Vec3>& BackPoints() const = 0;
  // The seats of both kinds, or the face seats only, shuffled in place and returned.
  virtual const std::vector<std::string>& GetShuffledAllPoints(engine::IRandomSource& random) = 0;
  virtual const std::vector<std::string>& GetShuffledFacePoints(engine::IRandomSource& random) = 0;
  virtual bool isFacePoint(const std::string& pointId) const = 0;
  virtual bool isBackPoint(const std::string& pointId) const = 0;
  virtual const Point* GetPointData(const std::string& pointId) const = 0;
  // The seat's "food" point, or the zero vector.
  virtual engine::Vec3 GetEntityPosition(const std::string& pointId) const = 0;
};

// The seats of the guest seat points.
class GuestPointDataProvider : public IGuestPointDataProvider {
 public:
  static constexpr const char* EntityPostfix = "food";

  explicit GuestPointDataProvider(const LocationPointsDatabaseAsset& points);
  const std::map<std::string, engine::Vec3>& FacePoints() const override { return _facePoints; }
  const std::map<std::string, engine::Vec3>& BackPoints() const override { return _backPoints; }
  const std::vector<std::string>& GetShuffledAllPoints(engine::IRandomSource& random) override;
  const std::vector<std::string>& GetShuffledFacePoints(engine::IRandomSource& random) override;
  bool isFacePoint(const std::string& pointId) const override { return _facePoints.count(pointId) > 0; }
  bool isBackPoint(const std::string& pointId) const override { return _backPoints.count(pointId) > 0; }
  const Point* GetPointData(const std::string& pointId) const override;
  engine::Vec3 GetEntityPosition(const std::string& pointId) const override;

 private:
  std::map<std::string, Point> _points;
  std::map<std::string, engine::Vec3> _facePoints;
  std::map<std::string, engine::Vec3> _backPoints;
  std::vector<std::string> _facePointList;
  std::vector<std::string> _allGuestPointList;
};

// Entry 0 swapped with a random one of the first n, for n from the size down to 1.
void ShuffleGuestList(std::vector<std::string>& list, engine::IRandomSource& random);

class IGuestDataProvider {
 public:
  virtual ~IGuestDataProvider() = default;
  virtual bool HasBackGuests() const = 0;
  // That kind's templates, shuffled in place and returned.
  virtual std::vector<std::string>& GetShuffledFaceGuests(engine::IRandomSource& random) = 0;
  virtual std::vector<std::string>& GetShuffledBackGuests(engine::IRandomSource& random) = 0;
  // The template listed under that name, or nullptr.
  virtual const std::string* GetGuestBlueprint(const std::string& guestName) const = 0;
};

// The guests' templates of the content, by kind.
class GuestDataProvider : public IGuestDataProvider {
 public:
  explicit GuestDataProvider(const GuestBlueprintDatabaseAsset& guestDatabase);
  bool HasBackGuests() const override { return !_guestByByType.at(EGuestType::Back).empty(); }
  std::vector<std::string>& GetShuffledFaceGuests(engine::IRandomSource& random) override;
  std::vector<std::string>& GetShuffledBackGuests(engine::IRandomSource& random) override;
  const std::string* GetGuestBlueprint(const std::string& guestName) const override;

 private:
  std::map<EGuestType, std::vector<std::string>> _guestByByType;
};

// A guest's figure: its scene object and the rig that plays on it.
class GuestAnimatorView {
 public:
  // `animationOf` names the rig's animation of a state; `countRandomEvent`, when given,
  // keeps that many of the random events' first candidates.
  GuestAnimatorView(engine::GameObject& object, engine::IRandomSource& random,
                    std::function<std::string(EGuestState)> animationOf, std::optional<std::int32_t> countRandomEvent)
      : _object(object.Weak()),
        _random(random),
        _animationOf(std::move(animationOf)),
        _countRandomEvent(countRandomEvent) {}
  void PlayAnimation();
  void StopAnimation();
  // Loops the rig's animation of that name on the first track, when the rig has it.
  void SetState(const std::string& animation);
  void SetState(EGuestState state) { SetState(_animationOf(state)); }
  // One of the random events of a guest there, drawn uniformly: eating or a photo with
  // food on the table (a food id of 0 or more), else the menu, waiting and, facing the
  // room, talking. The state played; none when no event is left to draw.
  std::optional<EGuestState> PlayRandomAnimation(std::int32_t foodId, EGuestPositionType positionType);
  void SetActive(bool isActive);
  void Teleport(engine::Vec3 position);
  void DestroyObject();
  // The tracks the rig plays on; 0 without a rig.
  std::int32_t GetCountAnimations() const;

 private:
  engine::SkeletonAnimation* Skeleton() const;

  engine::WeakRef<engine::GameObject> _object;
  engine::IRandomSource& _random;
  std::function<std::string(EGuestState)> _animationOf;
  std::optional<std::int32_t> _countRandomEvent;
};

class IGuest {
 public:
  virtual ~IGuest() = default;
  virtual const std::string& GetBlueprintName() const = 0;
  virtual const std::string& PointId() const = 0;
  virtual void Teleport(engine::Vec3 position) = 0;
  virtual void SetAndPlayAnimator(EGuestState state) = 0;
  // With food (foodId >= 0) Eating or Photo, else Menu, Waiting or (front guests) Talking.
  virtual void RandomEvent(std::int32_t foodId) = 0;
  virtual void PlayAnimation() = 0;
  virtual void StopAnimation() = 0;
  virtual void SetEnabled(bool isEnabled) = 0;
  virtual EGuestPositionType GetPositionType() const = 0;
  // Takes the guest's figure out of the scene.
  virtual void Destroy() = 0;
  virtual std::int32_t GetCountAnimations() const = 0;
  // The state last played; nothing before the first.
  virtual std::optional<EGuestState> State() const = 0;
};

class IGuestStorage {
 public:
  virtual ~IGuestStorage() = default;
  virtual const std::map<std::string, std::unique_ptr<IGuest>>& AllGuests() const = 0;
  virtual void Add(const std::string& pointId, std::unique_ptr<IGuest> guest) = 0;
  // Drops the seat's entry, with its guest.
  virtual void Remove(const std::string& pointId) = 0;
  virtual IGuest* Get(const std::string& pointId) const = 0;
  virtual bool HasGuests() const = 0;
};

// Seated guests by seat id, owned here.
class GuestStorage : public IGuestStorage {
 public:
  const std::map<std::string, std::unique_ptr<IGuest>>& AllGuests() const override { return _guests; }
  void Add(const std::string& pointId, std::unique_ptr<IGuest> guest) override { _guests[pointId] = std::move(guest); }
  void Remove(const std::string& pointId) override { _guests.erase(pointId); }
  IGuest* Get(const std::string& pointId) const override;
  bool HasGuests() const override { return !_guests.empty(); }

 private:
  std::map<std::string, std::unique_ptr<IGuest>> _guests;
};

class IGuestFactory {
 public:
  virtual ~IGuestFactory() = default;
  // Nullptr, logged, when the template cannot be made.
  virtual std::unique_ptr<IGuest> Create(const std::string& templateName, EGuestPositionType type,
                                         const std::string& pointId) = 0;
};

// Guests as billboards of their rig templates under "_Guests", each with an animation
// set of its position type.
class GuestFactory : public IGuestFactory, public engine::IDisposable {
 public:
  GuestFactory(engine::TemplateLibrary& templates, engine::Scene& scene, const GuestContent& content,
               engine::IRandomSource& random, const IBehaviourAnimationDataProvider* animations);
  std::unique_ptr<IGuest> Create(const std::string& templateName, EGuestPositionType type,
                                 const std::string& pointId) override;
  void Dispose() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  const GuestContent& _content;
  engine::IRandomSource& _random;
  const IBehaviourAnimationDataProvider* _animations;
  engine::WeakRef<engine::GameObject> _guestsRoot;
};

// The food put on an eating guest's table (a behaviour entity): the templates of the
// guests' "Food" list; a template's place in the list is its food id.
struct BehaviourEntityDatabaseAsset {
  std::vector<std::string> _entitiesReference;
  const std::vector<std::string>& EntitiesReference() const { return _entitiesReference; }
};

// The food object standing at each seat, by seat id; it only refers to them.
class IBehaviourEntityStorage {
 public:
  virtual ~IBehaviourEntityStorage() = default;
  // Replaces the seat's earlier entity in the map; that object itself stays where it is.
  virtual void Add(const std::string& pointId, engine::GameObject& entity) = 0;
  virtual const std::map<std::string, engine::WeakRef<engine::GameObject>>& AllEntities() const = 0;
};

class BehaviourEntityStorage : public IBehaviourEntityStorage {
 public:
  void Add(const std::string& pointId, engine::GameObject& entity) override { _entities[pointId] = entity.Weak(); }
  const std::map<std::string, engine::WeakRef<engine::GameObject>>& AllEntities() const override { return _entities; }

 private:
  std::map<std::string, engine::WeakRef<engine::GameObject>> _entities;
};

class IBehaviourEntityFactory {
 public:
  using Callback = std::function<void(engine::GameObject*)>;
  virtual ~IBehaviourEntityFactory() = default;
  // Returns at once; `onCreated` gets the new object on a later frame, or nullptr when
  // the template could not be made.
  virtual void Create(const std::string& entityTemplate, Callback onCreated) = 0;
};

// Makes entities under one root "_BehaviourEntites", which owns them all: the scene's end
// destroys it with everything under it.
class BehaviourEntityFactory : public IBehaviourEntityFactory, public engine::IDisposable {
 public:
  BehaviourEntityFactory(engine::TemplateLibrary& templates, engine::Scene& scene, app::IFiberManager& fibers)
      : _templates(templates), _scene(scene), _fibers(fibers) {}
  void Create(const std::string& entityTemplate, Callback onCreated) override;
  void Dispose() override;

 private:
  engine::TemplateLibrary& _templates;
  engine::Scene& _scene;
  app::IFiberManager& _fibers;
  engine::WeakRef<engine::GameObject> _unloadedRoot;
  engine::LifetimeToken _alive;
};

// What each seated guest was given to do as it sat down: its state and its food (-1 none).
struct GuestAnimationData {
  EGuestState State = EGuestState::Waiting;
  std::int32_t FoodId = -1;
};

class IGuestBehaviourAnimationStorage {
 public:
  virtual ~IGuestBehaviourAnimationStorage() = default;
  // By seat id.
  virtual const std::map<std::string, GuestAnimationData>& AllAnimations() const = 0;
  // Replaces the seat's earlier record.
  virtual void Add(const std::string& pointId, EGuestState state, std::int32_t foodId) = 0;
  virtual bool HasAnimatorGuests() const = 0;
};

class GuestBehaviourAnimationStorage : public IGuestBehaviourAnimationStorage {
 public:
  const std::map<std::string, GuestAnimationData>& AllAnimations() const override { return _animations; }
  void Add(const std::string& pointId, EGuestState state, std::int32_t foodId) override {
    _animations[pointId] = GuestAnimationData{state, foodId};
  }
  bool HasAnimatorGuests() const override { return !_animations.empty(); }

 private:
  std::map<std::string, GuestAnimationData> _animations;
};

class GuestBehaviourController : public IGuestBehaviourController, public app::IUpdatable {
 public:
  static constexpr float MinRandomEventDelay = 5.0f;
  static constexpr float MaxRandomEventDelay = 10.0f;

  GuestBehaviourController(IGuestStorage& guests, const IGuestPointDataProvider& seats,
                           IGuestBehaviourAnimationStorage& animationStorage, const GuestContent& content,
                           const BehaviourEntityDatabaseAsset& entities, IBehaviourEntityFactory& entityFactory,
                           IBehaviourEntityStorage& entityStorage, engine::IRandomSource& random);
  void ActivateRandomBehaviour(IGuest& guest) override;
  void SetEnable(bool isEnabled) override;
  bool IsEnabled() const { return _isEnabled; }
  // The scene's frame: counts down to the next random event while enabled.
  void Tick(float deltaTime);
  void CustomUpdate(float deltaTime) override { Tick(deltaTime); }
  // Food index of the seat's drawn behaviour (-1 without food); nothing for a seat
  // without a record.
  std::optional<std::int32_t> FoodOf(const std::string& pointId) const;

 private:
  float NextDelay();

  IGuestStorage& _guests;
  const IGuestPointDataProvider& _seats;
  IGuestBehaviourAnimationStorage& _animationStorage;
  const GuestContent& _content;
  const BehaviourEntityDatabaseAsset& _entities;
  IBehaviourEntityFactory& _entityFactory;
  IBehaviourEntityStorage& _entityStorage;
  engine::IRandomSource& _random;
  bool _isEnabled = false;
  float _untilEvent = 0.0f;
  engine::LifetimeToken _alive;
};

class GuestSpawnController : public IGuestSpawnController {
 public:
  // Without quest progress only the seats open from the start are used. The draws come
  // from a generator of the spawner's own, seeded once from `seedSource` (the run's
  // source, seeded from the clock; a scripted run seeds it, and repeats).
  GuestSpawnController(IGuestFactory& factory, const GuestSpawnParamsDatabaseAsset& content, IGuestDataProvider& guests,
                       IGuestPointDataProvider& seats, IGuestStorage& storage, IGuestBehaviourController& behaviour,
                       IQuestIntervalProvider* quests, engine::IRandomSource& seedSource);
  void SpawnGuests() override;

 private:
  // Open once its quest is done (or it names none).
  bool IsOpen(const Point& seat) const;
  // True when a guest was seated.
  bool TrySeat(const std::string& templateName, EGuestPositionType type, const std::string& seatId);
  void Fill(const std::vector<std::string>& seats, int count, bool withBack);

  IGuestFactory& _factory;
  const GuestSpawnParamsDatabaseAsset& _content;
  IGuestDataProvider& _guests;
  IGuestPointDataProvider& _seats;
  IGuestStorage& _storage;
  IGuestBehaviourController& _behaviour;
  IQuestIntervalProvider* _quests;
  engine::SharedRandom _random;
};

}  // namespace meta
