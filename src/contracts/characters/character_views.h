#pragma once
// The two scene components every character template carries, as the character and its
// users drive them: the walk on the navigation agent and the animator. The home scene's
// implementations live with the characters; tests give their own.
//
// Animator triggers and states are named after the members of EAnimName and
// EAnimStateName (AnimName, AnimStateName give the text).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/math.h"

namespace contracts {

// Saved in jobs and designer data as numbers.
enum class EAnimName : std::int32_t {
  IDLE = 0,
  GIVEITEM = 1,
  TAKEITEM = 2,
  EAT = 3,
  TALK = 4,
  WALK = 5,
  WASHVERTICAL = 6,
  SWEEP = 7,
  BUILD = 8,
  REPAIR = 9,
  COOK1 = 10,
  COOK2 = 11,
  TALKPLAYER = 12,
  PHONE = 13,
  WAVE = 14,
  SHAKE = 15,
  PHOTO = 16,
  LOOKPHONE = 17,
  DRINK = 18,
  WATERFLOWERS = 19,
  TRIUMPH = 20,
  CLAPHANDS = 21,
  TRIPOVER = 22,
  POINTTO = 23,
  THINKING = 24,
  SHRUG = 25,
  BENDDOWN = 26,
  DREAM = 27,
  GOODLOOK = 28,
  RUBGLASS = 29,
  WRITEDOWN = 30,
  BARTRICK = 31,
  PROMO = 32,
  JUGGLING = 33,
  PLAYPIPE = 34,
  NAILHAMMER = 35,
  JOY = 36,
  TOUCHDAMAGE = 37,
  TOUCH = 38,
  SURPRIZED = 39,
  TAKEBOOKLET = 40,
  TOUCHDUCK = 41,
  TOUCHCUPBOARD = 42,
  TOUCHSTOVE = 43,
  FEEDDUCK = 44,
  GROOMING = 45,
  VIEW = 46,
  JUMP = 47,
  EXPECTATION = 48,
  TOUCHFENCE = 49,
  WEARY = 50,
  FALL = 51,
  RAKESWEEP = 52,
  CRACKERBOOM = 53,
  PAINTING = 54,
  POUNDINGSTONE = 55,
  ADVERTISING = 56,
  BUCKETBROKE = 57,
  BUTTONPRESS = 58,
  CAPRICE = 59,
  TOYPLAY = 60,
  PAINTBOARDSTART = 61,
  PAINTBOARDLOOP = 62,
  PAINTBOARDEND = 63,
  PAINTBOARDFULL = 64,
  LOOKDUCK = 65,
  DRINKCOFFEE = 66,
  DROPBOX = 67,
  PUTDOWNBOX = 68,
  TAKEBOX = 69,
  WALKWITHBOX = 70,
  ANGER = 71,
  SALTCAKE = 72,
  FEARDUCK = 73,
  AMAZED = 74,
  BRUSHOFF = 75,
  DANCE = 76,
  LAUGHTER = 77,
  SMELLFLOWERSTART = 78,
  SMELLFLOWERFINISH = 79,
  OPENWINDOW = 80,
  GOODSCENE = 81,
  LOOKFIREPLACE = 82,
  COOKCAKE = 83,
  HOLDDUCK = 84,
  FACEPALM = 85,
  ROBERTWRITE = 86,
  DEREKSHOCK = 87,
  DUCKATTACK = 88,
  CHANGEBOX = 89,
  SITTABLESTART = 90,
  SITTABLETALK = 91,
  SITTABLEANGRY = 92,
  SITTABLEPHOTO = 93,
  SITTABLE = 94,
  SITTABLEEATPIE = 95,
  SITTABLESHOCK = 96,
  SITTABLEFINISH = 97,
  SITTABLEEAT = 98,
  SITTABLEEATCAKE = 99,
  SITTABLEDRINK = 100,
  SELFIE = 101,
  TRANSLATION = 102,
  INSPIRATION = 103,
  PROPORTION = 104,
  WALKWITHBUCKET = 105,
  PAINTGRAFFGORIZONT = 106,
  PAINTGRAFFVERTICAL = 107,
  EATDOGLOOP = 108,
  PHOTOZONECRASH = 109,
  TABLECRASH = 110,
  CUPBARNY = 111,
  CLOWNJOB = 112,
  DIG = 113,
  CHECKPLAN = 114,
  CONSTRUCTION = 115,
  SICK = 116,
  GIVEBOTTLE = 117,
  HUG = 118,
  PUTLETTER = 119,
  SITPIANO = 120,
  TOUCHANYTHING = 121,
  ADDWOOD = 122,
  LIGHTFIRE = 123,
  PUTOUTFIRE = 124,
  SHOOTPAPARAZZI = 125,
  JOYMONICA = 126,
  AIRKISS = 127,
  PAPARAZZIPOSE = 128,
  SING = 129,
  TAKERING = 130,
  THROWLETTER = 131,
  READLETTER = 132,
  SIT = 133,
  SITTALK = 134,
  SITSTART = 135,
  SITFINISH = 136,
  SITDRINK = 137,
  SITTRANSLATION = 138,
  SHOWRING = 139,
  WASHTABLE = 140,
  MONICAHILLS = 141,
  SWEEPDUST = 142,
  TRIUMPHPLAYER = 143,
  CLAPHANDSPLAYER = 144,
  DRINK_BOTTLE = 145,
  MONICALIPSTICK = 146,
  BERNIEIDLE = 147,
  PATTYIDLE = 148,
  LOOKPHONEIDLE = 149,
  PAINTGRAFFVERTICALLOOP = 150,
  COOKCAKELOOP = 151,
  EXAMINE = 152,
  TALKBOBJECT = 153,
  SITREAD = 154,
  BEEFIGHT = 155,
  FLYERADVERTISING = 156,
  EATLOOP = 157,
  PAINTWALL = 158,
  PICKALBUM = 159,
  SITJOY = 160,
  GIVEAUTOGRAPH = 161,
  REACHBOOK = 162,
  SLEEP = 163,
  SOPHIEICECREAM = 164,
  EATCAKE = 165,
  GIVEBOOK = 166,
  EATPATTYCAKE = 167,
  DELIGHTJASS = 168,
  CAKECREAM = 169,
  TRANSLATIONTOGETHER = 170,
  DELIGHTWOMAN1 = 171,
  DELIGHTWOMAN2 = 172,
  EXAMINELOOP = 173,
  CLEAN = 174,
};

// The animator's pose sets.
enum class EAnimStateName : std::int32_t {
  Stand = 0,
  Water = 1,
  SitTable = 2,
  WithBox = 3,
  Bag = 4,
  Sit = 5,
  WhithObject = 6,
  WhithBook = 7,
};

// What characters hold in their hands; saved as numbers.
enum class ECharacterProbType : std::int32_t {
  HOTDOG = 0,
  PIZZA = 1,
  HAMBURGER = 2,
  MOP = 3,
  SPATULA = 4,
  WRENCH = 5,
  WATERCAN = 6,
  BOX = 7,
  SODA = 8,
  BROOM = 9,
  PHONE = 10,
  BOOKLET = 11,
  BALL = 12,
  HUMMER = 13,
  PIPE = 14,
  GLASS = 15,
  TOWEL = 16,
  NOTEBOOK = 17,
  PEN = 18,
  BOTTLE = 19,
  PIE = 20,
  EATBOX = 21,
  RAKE = 22,
  ADVERTISEMENT = 23,
  SPRAY = 24,
  CRACKER = 25,
  DUCK = 26,
  BUCKETDIRTY = 27,
  SOLT = 28,
  DUCK_HAT = 29,
  CHALK = 30,
  BAG = 31,
  SPOON = 32,
  LEMONADE = 33,
  PIEPLATE = 34,
  COFFEECUP = 35,
  PAN = 36,
  UNICORNTOY = 37,
  FLOWER = 38,
  BOWL = 39,
  WHISK = 40,
  MONEYBOX = 41,
  ROBERTPEN = 42,
  ROBERTPAD = 43,
  JUICE = 44,
  FORK = 45,
  ALBUM = 46,
  SELFIE = 47,
  PENCIL = 48,
  HOTDOG2 = 49,
  CUP = 50,
  CLOWNBALLS = 51,
  SHOVEL = 52,
  PLAN = 53,
  HAMMER = 54,
  CAMERA = 55,
  WOOD = 56,
  VASE = 57,
  RING = 58,
  LETTER = 59,
  KETCHUP = 60,
  DONUT = 61,
  ICECREAM = 62,
  CRACKERBOOM = 63,
  LITTLEBROOM = 64,
  LIPSTICK = 65,
  RABBIT = 66,
  FLAYER = 67,
  MONEY = 68,
  ALBUMNEW = 69,
  PAINTBRUSH = 70,
  PAINTBUCKET = 71,
  SUPERDUCKFOOD = 72,
  PIEPLATENEW = 73,
  BOOK = 74,
  HAMSTER = 75,
  BOOKCLOSED = 76,
  ALBUMCLOSED = 77,
  PASTRYBAG = 78,
  DEREKHAT = 79,
};

// The member's name; empty for a number no member has.
std::string_view AnimName(EAnimName animation);
std::string_view AnimStateName(EAnimStateName state);
std::string_view ProbTypeName(ECharacterProbType prob);
// A member's name, or its number written as text.
std::optional<EAnimName> AnimNameFromString(std::string_view name);
std::optional<EAnimStateName> AnimStateNameFromString(std::string_view name);
std::optional<ECharacterProbType> ProbTypeFromString(std::string_view name);

// One prop shown or hidden by a cutscene step; Save makes the state last.
struct CharacterProbsNodeData {
  ECharacterProbType Probs = ECharacterProbType::HOTDOG;
  bool Active = false;
  bool Immediately = false;
  bool Save = false;
};

// The walk of one character over the navigation mesh.
class ICharacterMoveView {
 public:
  virtual ~ICharacterMoveView() = default;
  engine::Event<> OnTeleport;
  // The move's own speed and speed factor, when it was given them.
  engine::Event<std::optional<float>, std::optional<float>> OnMovementStarted;
  engine::Event<> OnMovementStopped;

  // True only while walking: false during a delayed start and while the route is
  // computed.
  virtual bool IsMoving() const = 0;
  virtual void Teleport(engine::Vec3 position) = 0;
  // `onMovementFinish` on arrival only; a newer Move or a Stop drops it.
  virtual void Move(engine::Vec3 destination, std::function<void()> onMovementFinish, std::optional<float> moveSpeed,
                    std::optional<float> speedIndex, bool forceFirstMove) = 0;
  virtual void Stop() = 0;
  // Off: the agent's speed is 0 (a working character stays put).
  virtual void SetEnable(bool enable) = 0;
  // Turns about the vertical axis to face `position` over `duration` seconds.
  virtual void WatchTo(engine::Vec3 position, float duration, std::function<void()> onFinished) = 0;
  // Euler angles in degrees, at once.
  virtual void WatchToAngles(engine::Vec3 eulerAngles) = 0;
  // The facing WatchToAngles sets.
  virtual engine::Vec3 EulerAngles() const = 0;
  virtual bool CheckReachedDestination(engine::Vec3 destination) const = 0;
  // Against the agent's destination; false while a start is pending or a route computed.
  virtual bool CheckReachedDestination() const = 0;
  virtual bool CheckFarFromDestination(engine::Vec3 destination, float maxDistance) const = 0;
  // Not at the destination of the last Move (the origin before any).
  virtual bool IsShifting() const = 0;
};

// The animator of one character.
class ICharacterAnimatorView {
 public:
  virtual ~ICharacterAnimatorView() = default;
  engine::Event<> OnShowProbs;
  engine::Event<> OnHideProbs;
  engine::Event<> OnShowCachedProbs;
  engine::Event<> OnHideCachedProbs;

  virtual void PlayAnimation(EAnimName animation, std::optional<float> speed, std::optional<float> speedIndex,
                             bool forced) = 0;
  virtual void PlayAnimationOneShot(EAnimName animation, std::function<void()> onAnimPlayed,
                                    std::optional<float> speed) = 0;
  virtual void PlayAnimationNextUpdate(EAnimName animation, std::optional<float> speed) = 0;
  virtual void BreakPlayAnimation() = 0;
  // Loops through the list; the same list object again changes nothing.
  virtual void PlayAnimationList(std::shared_ptr<const std::vector<EAnimName>> animations) = 0;
  virtual void ChangeState(EAnimStateName state) = 0;
  // Back to idle in the current pose set.
  virtual void ResetAnimations() = 0;
  virtual void SetAnimatorBool(const std::string& name, bool value) = 0;
  // Off freezes the animator.
  virtual void SetEnable(bool enable) = 0;
  virtual EAnimName CurrentAnimation() const = 0;
  virtual EAnimStateName CurrentAnimState() const = 0;
  virtual bool IsSitting() const = 0;
};

}  // namespace contracts
