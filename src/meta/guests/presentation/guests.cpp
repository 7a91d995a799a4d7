// The diner's guests: their view, the content file, seats, the factories that make them
// and their food, their random behaviour and their seating when the day begins.
//
// Sections:
//   the guest        a guest's view: its state's loop and its random events
//   content          guests.json read through its field tables
//   seats, storage   seat points and food places, the seated guests by point
//   factories        guests and the behaviour entities (food) made from templates
//   behaviour        a random guest plays a random event every few seconds
//   spawning         which seats are open and who sits where

#include "meta/guests/presentation/guests.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/record_codec.h"
#include "engine/scene/template_library.h"
#include "engine/world/world_space.h"
#include "engine/world/world_sprites.h"
#include "meta/interaction/presentation/masked_zones.h"
#include "meta/quests/quest_interval.h"

namespace meta {

// The names do double duty: they are the state keys accepted in the content file, and the
// animation played when nothing maps the state. Renaming one changes both.
const char* GuestStateName(EGuestState state) {
  switch (state) {
    case EGuestState::Waiting: return "Waiting";
    case EGuestState::Menu: return "Menu";
    case EGuestState::Eating: return "Eating";
    case EGuestState::Photo: return "Photo";
    case EGuestState::Talking: return "Talking";
  }
  // The switch has no default, so a value without a case ends here with an empty name.
  return "";
}

// ---- the guest ----

namespace {

// The whole id must be one decimal number: "12" gives 12, while "12food" stops at the 'f' and
// gives nothing. That is how food points are kept out of the seats.
std::optional<std::int32_t> GuestSeatNumber(const std::string& id) {
  std::int32_t n = 0;
  const auto* end = id.data() + id.size();
  auto [ptr, ec] = std::from_chars(id.data(), end, n);
  if (ec != std::errc() || ptr != end || id.empty()) return std::nullopt;
  return n;
}

// Joins a seat's identity to its view. It borrows the content and the animation set, so both must
// outlive it, while the figure goes with it: erasing a guest from the storage also takes the
// figure out of the scene.
class Guest : public IGuest {
 public:
  // The view keeps a lambda holding this object's address, so a guest must stay where it was
  // built; the factory keeps it behind a unique_ptr. The lambda reads members declared after the
  // view, which is fine because it is first called after construction. Without an animation set no
  // limit is passed, and the random events stay uncut.
  Guest(engine::GameObject& object, std::string blueprint, EGuestPositionType type, std::string pointId,
        const GuestContent& content, engine::IRandomSource& random, const AnimationData* animations)
      : _guestAnimatorView(
            object, random, [this](EGuestState state) { return AnimationOf(state); },
            animations ? std::optional(animations->_countRandomEvent) : std::nullopt),
        _blueprint(std::move(blueprint)),
        _positionType(type),
        _pointId(std::move(pointId)),
        _content(content),
        _random(random),
        _animations(animations) {}
  // Harmless after an explicit Destroy, since the view forgets its object the first time.
  ~Guest() override { Destroy(); }
  const std::string& GetBlueprintName() const override { return _blueprint; }
  const std::string& PointId() const override { return _pointId; }
  EGuestPositionType GetPositionType() const override { return _positionType; }
  void Teleport(engine::Vec3 position) override { _guestAnimatorView.Teleport(position); }
  void SetAndPlayAnimator(EGuestState state) override {
    _state = state;
    _guestAnimatorView.SetState(state);
  }
  // When the view has no event to draw, the recorded state stays as it was, matching the loop that
  // is still running.
  void RandomEvent(std::int32_t foodId) override {
    if (const auto played = _guestAnimatorView.PlayRandomAnimation(foodId, _positionType)) _state = played;
  }
  void PlayAnimation() override { _guestAnimatorView.PlayAnimation(); }
  void StopAnimation() override { _guestAnimatorView.StopAnimation(); }
  void SetEnabled(bool isEnabled) override { _guestAnimatorView.SetActive(isEnabled); }
  void Destroy() override { _guestAnimatorView.DestroyObject(); }
  std::int32_t GetCountAnimations() const override { return _guestAnimatorView.GetCountAnimations(); }
  std::optional<EGuestState> State() const override { return _state; }

  // Looks in three places: the guest's own set, then the shared StateAnimations, then the state's
  // name. With the header's sample, a front guest takes "Talk" from its set, while Eating is
  // missing there and falls through to the shared "Eat".
  std::string AnimationOf(EGuestState state) const {
    if (_animations) {
      auto own = _animations->_animatorController.find(state);
      if (own != _animations->_animatorController.end()) return own->second;
    }
    auto it = _content.StateAnimations.find(state);
    return it != _content.StateAnimations.end() ? it->second : GuestStateName(state);
  }

 private:
  GuestAnimatorView _guestAnimatorView;
  std::string _blueprint;
  EGuestPositionType _positionType;
  std::string _pointId;
  const GuestContent& _content;
  engine::IRandomSource& _random;
  // Null when the guest has no set of its own; otherwise it points into the provider's database.
  const AnimationData* _animations;
  std::optional<EGuestState> _state;
};

}  // namespace

// ---- content ----

namespace {

// The rig animation of each state, under the state's name; a key beginning with '_' is a
// designer's note.
const codec::Custom<std::map<EGuestState, std::string>>& StateAnimationsKind() {
  // Allocated once and never freed, so references to it stay valid even while other statics are
  // being destroyed at exit.
  static const auto& kind = *new codec::Custom<std::map<EGuestState, std::string>>{
      [](const codec::json& value, std::map<EGuestState, std::string>& out,
         const codec::Context& context) -> engine::Result<void> {
        if (!value.is_object()) return codec::Fail("expected an object, found " + value.dump());
        // Filled aside and moved over at the end, so a failed read leaves the caller's map
        // untouched.
        std::map<EGuestState, std::string> animations;
        for (const auto& item : value.items()) {
          // A named reference, not a structured binding: lambdas may not capture those yet.
          const std::string& key = item.key();
          const codec::json& animation = item.value();
          // Has to come before the lookup, which would otherwise reject the note as an unknown
          // state.
          if (!key.empty() && key[0] == '_') continue;
          // The match is exact, including case: "talking" is refused where "Talking" is accepted.
          const auto state = std::find_if(kGuestStates.begin(), kGuestStates.end(),
                                          [&key](EGuestState s) { return key == GuestStateName(s); });
          if (state == kGuestStates.end()) return engine::LoadError::At(key, "names no guest state");
          if (auto read = codec::Text{}.Read(animation, animations[*state], context); !read)
            return std::move(read.Error()).Under(key);
        }
        out = std::move(animations);
        return {};
      },
      [](const std::map<EGuestState, std::string>& animations) {
        // States come out in enum order, as the map sorts by it. Notes skipped on reading are not
        // kept, so they are not written back.
        codec::ordered_json object = codec::ordered_json::object();
        for (const auto& [state, animation] : animations) object[GuestStateName(state)] = animation;
        return object;
      }};
  return kind;
}

const codec::KindNames<EGuestPositionType>& GuestPositionTypes() {
  static const auto& names = *new codec::KindNames<EGuestPositionType>{
      "guest position type", {{EGuestPositionType::Front, "Front"}, {EGuestPositionType::Back, "Back"}}};
  return names;
}

const codec::Record<AnimationData>& AnimationDataCodec() {
  static const auto& codec =
      *new auto(codec::Record<AnimationData>(codec::Rules::Content)
                    .Field("AnimatorController", &AnimationData::_animatorController, StateAnimationsKind())
                    .Field("CountRandomEvent", &AnimationData::_countRandomEvent));
  return codec;
}

const codec::Record<BehaviourAnimationData>& BehaviourAnimationDataCodec() {
  using B = BehaviourAnimationData;
  static const auto& codec = *new auto(
      codec::Record<B>(codec::Rules::Content)
          .Field("BehaviourType", &B::_behaviourType, codec::Named<EGuestPositionType>{&GuestPositionTypes()})
          .Field("AnimatorControllers", &B::_animatorControllers, codec::ListOf<AnimationData>(AnimationDataCodec())));
  return codec;
}

const codec::Record<GuestContent>& GuestContentCodec() {
  using G = GuestContent;
  const auto names = codec::ListOf<std::string>(codec::NotEmpty());
  // The casts are needed because these members belong to the two base structs: &G::_minGuests has
  // the base's member pointer type, and the record wants one of GuestContent.
  static const auto& codec = *new auto(
      codec::Record<G>(codec::Rules::Content)
          .Field("MinGuests", static_cast<std::int32_t G::*>(&G::_minGuests))
          .Field("MaxGuestBorder", static_cast<std::int32_t G::*>(&G::_maxGuestBorder))
          .Field("SpawnBackGuests", static_cast<bool G::*>(&G::_spawnBackGuests))
          .Field("FaceGuests", static_cast<std::vector<std::string> G::*>(&G::_faceGuestsReferences), names)
          .Field("BackGuests", static_cast<std::vector<std::string> G::*>(&G::_backGuestsReferences), names)
          .Field("Food", &G::Food, names)
          .Field("StateAnimations", &G::StateAnimations, StateAnimationsKind())
          .Field("Animations", &G::Animations, codec::ListOf<BehaviourAnimationData>(BehaviourAnimationDataCodec()))
          .WhenAbsentOrNull([](G& content) { content.StateAnimations.clear(); }));
  return codec;
}

}  // namespace

// Checks in three steps, each returning its own error: the text is a JSON object, the fields fit
// the codec, and no guest template repeats.
engine::Result<GuestContent> ReadGuestContent(const std::string& text) {
  const auto root = codec::ParseObject(text);
  if (!root) return engine::LoadError::At({}, "not a JSON object");
  auto content = GuestContentCodec().ReadValue(*root);
  if (!content) return content;
  // One set serves both lists, so a template named once as a face guest and once as a back guest
  // is refused too. Food is not checked, and may list a template twice.
  std::set<std::string> seen;
  for (const auto* list : {&content->FaceGuestsReferences(), &content->BackGuestsReferences()})
    for (const auto& name : *list)
      if (!seen.insert(name).second) return engine::LoadError::At("FaceGuests", "'" + name + "' is listed twice");
  return content;
}

// ---- seats, storage ----

GuestPointDataProvider::GuestPointDataProvider(const LocationPointsDatabaseAsset& points) {
  // With emplace the first point of an id wins and later duplicates are ignored. Points that are
  // not seats are kept too, because the food positions are looked up here.
  for (const auto& point : points.Points()) _points.emplace(point.Id, point);
  // Walking the map gives the id lists a fixed starting order whatever the asset's order was. It
  // is text order, so "10" comes before "2"; the same seed then shuffles to the same result.
  for (const auto& [id, point] : _points) {
    auto number = GuestSeatNumber(id);
    if (!number) continue;
    // Compared with zero rather than one so that negative odd numbers count as back seats too: -3
    // % 2 is -1.
    if (*number % 2 != 0) {
      _backPoints.emplace(id, point.Position);
    } else {
      _facePoints.emplace(id, point.Position);
      _facePointList.push_back(id);
    }
    _allGuestPointList.push_back(id);
  }
}

// Shuffles the kept list, so each call starts from the order the last one left, and a reference
// handed out earlier sees the new order. Do not call it while walking its result.
const std::vector<std::string>& GuestPointDataProvider::GetShuffledAllPoints(engine::IRandomSource& random) {
  ShuffleGuestList(_allGuestPointList, random);
  return _allGuestPointList;
}

const std::vector<std::string>& GuestPointDataProvider::GetShuffledFacePoints(engine::IRandomSource& random) {
  ShuffleGuestList(_facePointList, random);
  return _facePointList;
}

const Point* GuestPointDataProvider::GetPointData(const std::string& id) const {
  auto it = _points.find(id);
  return it == _points.end() ? nullptr : &it->second;
}

engine::Vec3 GuestPointDataProvider::GetEntityPosition(const std::string& id) const {
  // For seat "4" the key is "4food". A seat without such a point is not an error: its food goes to
  // the zero vector.
  auto it = _points.find(id + EntityPostfix);
  return it == _points.end() ? engine::Vec3{} : it->second.Position;
}

GuestDataProvider::GuestDataProvider(const GuestBlueprintDatabaseAsset& guestDatabase)
    : _guestByByType{{EGuestType::Face, guestDatabase.FaceGuestsReferences()},
                     {EGuestType::Back, guestDatabase.BackGuestsReferences()}} {}

// The provider holds its own copies of the lists, so shuffling does not disturb the content. The
// constructor enters both kinds, even when empty, which is why at() finds its key. The reference
// is mutable because Fill reshuffles the list partway through.
std::vector<std::string>& GuestDataProvider::GetShuffledFaceGuests(engine::IRandomSource& random) {
  auto& guests = _guestByByType.at(EGuestType::Face);
  ShuffleGuestList(guests, random);
  return guests;
}

std::vector<std::string>& GuestDataProvider::GetShuffledBackGuests(engine::IRandomSource& random) {
  auto& guests = _guestByByType.at(EGuestType::Back);
  ShuffleGuestList(guests, random);
  return guests;
}

// The pointer refers to a slot of the list, and a shuffle swaps the strings between slots. Use it
// before the next shuffle, or it may show another template.
const std::string* GuestDataProvider::GetGuestBlueprint(const std::string& guestName) const {
  for (const auto& [type, list] : _guestByByType)
    for (const auto& name : list)
      if (name == guestName) return &name;
  return nullptr;
}

// Looked up afresh on each call rather than cached, since the object may have been destroyed
// meanwhile. Null means no object or no rig, and the callers here then do nothing or report 0.
engine::SkeletonAnimation* GuestAnimatorView::Skeleton() const {
  auto* object = _object.Get();
  return object ? object->GetComponentInChildren<engine::SkeletonAnimation>() : nullptr;
}

std::optional<EGuestState> GuestAnimatorView::PlayRandomAnimation(std::int32_t foodId,
                                                                  EGuestPositionType positionType) {
  std::vector<EGuestState> candidates;
  if (foodId >= 0) {
    candidates = {EGuestState::Eating, EGuestState::Photo};
  } else {
    candidates = {EGuestState::Menu, EGuestState::Waiting};
    if (positionType == EGuestPositionType::Front) candidates.push_back(EGuestState::Talking);
  }
  // Cuts from the end, so the order in which candidates were added matters. A front guest without
  // food has Menu, Waiting, Talking: a limit of 2 leaves out Talking, a limit of 5 keeps all
  // three, and a negative one counts as 0.
  if (_countRandomEvent)
    candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(std::max(0, *_countRandomEvent))));
  // Leaves before the draw, which needs at least one candidate, and lets the current loop run on.
  if (candidates.empty()) return std::nullopt;
  const EGuestState state = candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
  SetState(state);
  return state;
}

void GuestAnimatorView::PlayAnimation() {
  if (auto* skeleton = Skeleton()) skeleton->SetEnabled(true);
}

void GuestAnimatorView::StopAnimation() {
  if (auto* skeleton = Skeleton()) skeleton->SetEnabled(false);
}

void GuestAnimatorView::SetState(const std::string& animation) {
  // A guest without a rig is left alone. Otherwise the rig is enabled before the name is checked,
  // so setting a state also wakes a stopped rig; a name the rig lacks leaves its current track
  // playing.
  auto* skeleton = Skeleton();
  if (!skeleton) return;
  skeleton->SetEnabled(true);
  if (skeleton->Data() && skeleton->Data()->FindAnimation(animation))
    skeleton->State().SetAnimation(0, animation, true);
}

void GuestAnimatorView::SetActive(bool isActive) {
  if (auto* object = _object.Get()) object->SetActive(isActive);
}

void GuestAnimatorView::Teleport(engine::Vec3 position) {
  if (auto* object = _object.Get()) engine::SetWorldPoint(*object, position);
}

void GuestAnimatorView::DestroyObject() {
  if (auto* object = _object.Get()) object->Destroy();
  // Clearing the reference turns later calls on this view into no-ops.
  _object = {};
}

std::int32_t GuestAnimatorView::GetCountAnimations() const {
  auto* skeleton = Skeleton();
  return skeleton ? static_cast<std::int32_t>(skeleton->State().TrackCount()) : 0;
}

const std::vector<AnimationData>* BehaviourAnimationDataProvider::GetAnimatorController(EGuestPositionType type) const {
  for (const auto& entry : _database.Animations())
    if (entry.BehaviourType() == type) return &entry.AnimatorControllers();
  return nullptr;
}

void ShuffleGuestList(std::vector<std::string>& list, engine::IRandomSource& random) {
  // For three entries, entry 0 is swapped with one of 0..2, then of 0..1, then with itself. The
  // last swap changes nothing but still takes a draw, so a list of n costs n draws; skipping it
  // would shift everything drawn later from the same generator. An empty list takes none.
  for (std::size_t n = list.size(); n >= 1; --n)
    std::swap(list[0], list[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(n)))]);
}

// The storage keeps ownership: the pointer is good until the seat is removed or given another
// guest.
IGuest* GuestStorage::Get(const std::string& pointId) const {
  auto it = _guests.find(pointId);
  return it == _guests.end() ? nullptr : it->second.get();
}

// ---- factories ----
// Food is made a frame later, as a template loaded by reference arrives.

GuestFactory::GuestFactory(engine::TemplateLibrary& templates, engine::Scene& scene, const GuestContent& content,
                           engine::IRandomSource& random, const IBehaviourAnimationDataProvider* animations)
    : _templates(templates), _scene(scene), _content(content), _random(random), _animations(animations) {}

std::unique_ptr<IGuest> GuestFactory::Create(const std::string& templateName, EGuestPositionType type,
                                             const std::string& pointId) {
  // Made on first use, and again if the earlier root is gone.
  if (!_guestsRoot) _guestsRoot = _scene.CreateObject("_Guests").Weak();
  auto& object = _scene.CreateObject("Guest_" + pointId, _guestsRoot.Get());
  try {
    _templates.Instantiate(templateName, _scene, &object);
  } catch (const std::exception& e) {
    engine::Log::Error("GuestFactory: seat " + pointId + ": template '" + templateName + "': " + e.what() +
                       "; the seat stays empty");
    // Removes the holder object made above, so a failed template leaves no empty "Guest_" object
    // behind.
    object.Destroy();
    return nullptr;
  }
  object.AddComponent<engine::WorldBillboard>();
  // Stays null without a provider, without an entry for the type, or with an empty list. Otherwise
  // seat 4 with three sets takes set 1, as 4 % 3 is 1; abs keeps the index from going negative,
  // and an id that is no number counts as 0.
  const AnimationData* set = nullptr;
  // By seat, not by a draw: the shared random stays where the rest of the scene expects it.
  if (const auto* sets = _animations ? _animations->GetAnimatorController(type) : nullptr; sets && !sets->empty())
    set = &(*sets)[static_cast<std::size_t>(std::abs(GuestSeatNumber(pointId).value_or(0))) % sets->size()];
  // The guest is given the holder, not the instantiated template, so moving, hiding or destroying
  // the holder carries the rig with it.
  return std::make_unique<Guest>(object, templateName, type, pointId, _content, _random, set);
}

void GuestFactory::Dispose() {
  if (auto* object = _guestsRoot.Get()) object->Destroy();
  _guestsRoot = {};
}

void BehaviourEntityFactory::Create(const std::string& entityTemplate, Callback onCreated) {
  if (!_unloadedRoot) _unloadedRoot = _scene.CreateObject("_BehaviourEntites").Weak();
  // Made a frame later, as a template loaded by reference arrives.
  _fibers.StartOnNextFrame([this, alive = _alive.Watch(), entityTemplate, onCreated = std::move(onCreated)] {
    // Must stay ahead of any use of the members, as the factory may have ended during the wait. In
    // that case the callback is not called at all.
    if (!alive) return;
    engine::GameObject* root = _unloadedRoot.Get();
    engine::GameObject* entity = nullptr;
    if (root) {
      // A template that does not load is answered with nothing; the table stays empty.
      try {
        entity = &_templates.Instantiate(entityTemplate, *root);
      } catch (const std::exception&) {
      }
    }
    // Also reached when the root is gone or the template failed; the caller then gets nullptr and
    // has to check for it.
    if (onCreated) onCreated(entity);
  });
}

void BehaviourEntityFactory::Dispose() {
  // Ends the token first, so requests still waiting for their frame give up instead of building
  // under a root that is being removed.
  _alive.End();
  if (auto* object = _unloadedRoot.Get()) object->Destroy();
  _unloadedRoot = {};
}

// ---- behaviour ----

GuestBehaviourController::GuestBehaviourController(
    IGuestStorage& guests, const IGuestPointDataProvider& seats, IGuestBehaviourAnimationStorage& animationStorage,
    const GuestContent& content, const BehaviourEntityDatabaseAsset& entities, IBehaviourEntityFactory& entityFactory,
    IBehaviourEntityStorage& entityStorage, engine::IRandomSource& random)
    : _guests(guests),
      _seats(seats),
      _animationStorage(animationStorage),
      _content(content),
      _entities(entities),
      _entityFactory(entityFactory),
      _entityStorage(entityStorage),
      _random(random) {}

void GuestBehaviourController::ActivateRandomBehaviour(IGuest& guest) {
  // One of five states, equally likely. For a back guest Talking turns into index 0, Waiting,
  // which therefore comes up two times in five.
  auto index = static_cast<std::size_t>(_random.Range(0, static_cast<std::int32_t>(kGuestStates.size())));
  // A guest seen from behind never talks.
  if (guest.GetPositionType() == EGuestPositionType::Back && kGuestStates[index] == EGuestState::Talking) index = 0;
  const EGuestState state = kGuestStates[index];
  const auto& food = _entities.EntitiesReference();
  const bool withFood = (state == EGuestState::Eating || state == EGuestState::Photo) && !food.empty();
  if (!withFood) {
    // Photo is not used as a seated loop: with or without food it becomes Eating, and stays a
    // random event. Food id -1 is recorded here, so an eater without food later draws from the
    // events without food.
    const EGuestState shown = state == EGuestState::Photo ? EGuestState::Eating : state;
    guest.SetAndPlayAnimator(shown);
    _animationStorage.Add(guest.PointId(), shown, -1);
    return;
  }
  // This second draw happens on the food path alone, so the number of draws per guest varies with
  // the state.
  const auto foodId = _random.Range(0, static_cast<std::int32_t>(food.size()));
  guest.SetAndPlayAnimator(EGuestState::Eating);
  // Recorded at once, before the food's object exists.
  _animationStorage.Add(guest.PointId(), EGuestState::Eating, foodId);
  // Seat and position are copied for the callback, which runs on a later frame when the guest may
  // no longer exist.
  const std::string seat = guest.PointId();
  const engine::Vec3 position = _seats.GetEntityPosition(seat);
  _entityFactory.Create(food[static_cast<std::size_t>(foodId)],
                        [this, alive = _alive.Watch(), seat, position](engine::GameObject* entity) {
                          // A failed template places nothing.
                          if (!alive || !entity) return;
                          // Shown as made, like a guest seated while the behaviour is off.
                          engine::SetWorldPoint(*entity, position);
                          // Once stored, the food is switched on and off by SetEnable together
                          // with the guests.
                          _entityStorage.Add(seat, *entity);
                        });
}

void GuestBehaviourController::SetEnable(bool isEnabled) {
  // A repeated call with the same value changes nothing; in particular it does not restart the
  // countdown.
  if (isEnabled == _isEnabled) return;
  _isEnabled = isEnabled;
  for (const auto& [seat, entity] : _entityStorage.AllEntities())
    if (auto* object = entity.Get()) object->SetActive(isEnabled);
  for (auto& [seat, guest] : _guests.AllGuests()) {
    guest->SetEnabled(isEnabled);
    if (isEnabled)
      guest->PlayAnimation();
    else
      guest->StopAnimation();
  }
  // Each switch-on starts a full new delay, so whatever was left from before the pause is dropped
  // and no event fires at once.
  if (isEnabled) _untilEvent = NextDelay();
}

float GuestBehaviourController::NextDelay() {
  return MinRandomEventDelay + static_cast<float>(_random.Value()) * (MaxRandomEventDelay - MinRandomEventDelay);
}

void GuestBehaviourController::Tick(float deltaTime) {
  if (!_isEnabled) return;
  _untilEvent -= deltaTime;
  if (_untilEvent > 0.0f) return;
  // Set anew rather than added to, so the overshoot is dropped: a very long frame still plays one
  // event, not a burst. It is renewed even when nobody is seated.
  _untilEvent = NextDelay();
  const auto& all = _guests.AllGuests();
  if (all.empty()) return;
  auto it = all.begin();
  // Map iterators cannot jump, so this steps forward from the first seat; the check above makes
  // sure there is one to land on.
  std::advance(it, _random.Range(0, static_cast<std::int32_t>(all.size())));
  // A seat without a record and a seat recorded without food both arrive as -1, and get the events
  // without food.
  it->second->RandomEvent(FoodOf(it->first).value_or(-1));
}

std::optional<std::int32_t> GuestBehaviourController::FoodOf(const std::string& pointId) const {
  const auto& all = _animationStorage.AllAnimations();
  auto it = all.find(pointId);
  if (it == all.end()) return std::nullopt;
  return it->second.FoodId;
}

// ---- spawning ----
// Nothing is saved: each visit seats a new random set at the seats open today.

GuestSpawnController::GuestSpawnController(IGuestFactory& factory, const GuestSpawnParamsDatabaseAsset& content,
                                           IGuestDataProvider& guests, IGuestPointDataProvider& seats,
                                           IGuestStorage& storage, IGuestBehaviourController& behaviour,
                                           IQuestIntervalProvider* quests, engine::IRandomSource& seedSource)
    : _factory(factory),
      _content(content),
      _guests(guests),
      _seats(seats),
      _storage(storage),
      _behaviour(behaviour),
      _quests(quests),
      _random(seedSource.Range(0, std::numeric_limits<std::int32_t>::max())) {}

// A seat with QuestFrom -1 needs no quest provider. One that names a quest stays closed when the
// provider is null.
bool GuestSpawnController::IsOpen(const Point& seat) const {
  return seat.QuestFrom == -1 || (_quests && _quests->IsInPreciseQuestInterval(seat.QuestFrom, -1));
}

// The result tells Fill whether the template and a place in the count are used up. It is false
// just for a seat that is unknown or closed, and such a seat also loses any guest stored for it.
bool GuestSpawnController::TrySeat(const std::string& templateName, EGuestPositionType type,
                                   const std::string& seatId) {
  const Point* seat = _seats.GetPointData(seatId);
  if (!seat || !IsOpen(*seat)) {
    _storage.Remove(seatId);
    return false;
  }
  auto guest = _factory.Create(templateName, type, seatId);
  // A template that cannot be made leaves its seat empty; it still counts, so a broken
  // template does not move every guest along.
  if (!guest) return true;
  guest->Teleport(seat->Position);
  // Taken before the move, which empties the unique_ptr. The guest itself does not move in memory,
  // so the reference stays good after the storage takes ownership.
  IGuest& placed = *guest;
  _storage.Add(seatId, std::move(guest));
  _behaviour.ActivateRandomBehaviour(placed);
  return true;
}

// Walks the shuffled seats, giving each the next template of its kind, until count places are used
// or the seats run out. Face and back templates advance separately.
void GuestSpawnController::Fill(const std::vector<std::string>& seats, int count, bool withBack) {
  std::vector<std::string>& face = _guests.GetShuffledFaceGuests(_random);
  std::vector<std::string>& back = _guests.GetShuffledBackGuests(_random);
  std::size_t faceIndex = 0, backIndex = 0;
  int placed = 0;
  for (const auto& seat : seats) {
    if (placed >= count) break;
    // Without back guests the caller passes face seats alone, so the lookup is skipped.
    const bool isFace = !withBack || _seats.isFacePoint(seat);
    auto& list = isFace ? face : back;
    auto& index = isFace ? faceIndex : backIndex;
    // No template of this kind exists, so the seat is passed over without using up a place.
    if (list.empty()) continue;
    // All templates of the kind have been used, so a new round begins in a new order. With two
    // templates and five guests this happens before the third and the fifth.
    if (index >= list.size()) {
      ShuffleGuestList(list, _random);
      index = 0;
    }
    // On a closed seat neither counter moves, and the same template is tried at the next seat of
    // its kind.
    if (TrySeat(list[index], isFace ? EGuestPositionType::Front : EGuestPositionType::Back, seat)) {
      ++index;
      ++placed;
    }
  }
}

void GuestSpawnController::SpawnGuests() {
  const bool withBack = _content.SpawnBackGuests() && _guests.HasBackGuests();
  // Closed seats are counted as well, so the number drawn below can exceed the seats open today;
  // Fill then runs out of seats and places fewer.
  int seats = static_cast<int>(_seats.FacePoints().size());
  if (withBack) seats += static_cast<int>(_seats.BackPoints().size());
  const int upper = std::min(seats, _content.MaxGuestBorder());
  // Both numbers default to -1, so content that leaves either unset seats nobody.
  if (upper < 0 || _content.MinGuests() < 0) return;
  // Both ends can come up, as Range excludes its upper bound. With a minimum of 2, a border of 6
  // and eight seats, Range(2, 7) gives 2 to 6. With two seats the upper limit falls to 2 and
  // exactly two are asked for, without a draw.
  const int count = _content.MinGuests() >= upper ? upper : _random.Range(_content.MinGuests(), upper + 1);
  // The seats are shuffled while the argument is evaluated, before Fill shuffles the templates.
  // Both use the spawner's own generator, so changing that order changes the seating a given seed
  // produces.
  Fill(withBack ? _seats.GetShuffledAllPoints(_random) : _seats.GetShuffledFacePoints(_random), count, withBack);
}

}  // namespace meta
