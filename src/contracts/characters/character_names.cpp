/*
 * Translates the character, animation, pose and prop enums to text and back. Each enum has one
 * table in which a member's number is the position of its name, and two templates do the work for
 * all four: one indexes a table by number, the other searches it by text and falls back to reading
 * the text as a number. The public functions only pair an enum with its table. The tables are
 * constant, so calls share no changing state and need no order.
 */
#include <array>
#include <charconv>
#include <cstddef>

#include "contracts/characters/character_id.h"
#include "contracts/characters/character_views.h"

namespace contracts {

namespace {

// Position is the id: "Redorev" stands at index 16 because ECharacterId::Redorev is 16. A new
// member goes at the end here and in the enum, with the array size raised to match.
constexpr std::array<std::string_view, 36> kCharacterIdNames = {
    "None",         "Alex",          "AlexClown",     "AlexPromo",     "Amelia",      "CitizenGirl1",
    "CitizenGirl2", "CitizenMan1",   "CitizenWoman1", "CitizenWoman2", "Derek",       "Duck",
    "Hans",         "Jass",          "Master",        "Melany",        "Redorev",     "RedorevTrain",
    "Sophie",       "Steven",        "Patty",         "Miranda",       "CitizenMan2", "Thomas",
    "Bernie",       "Monica",        "Papparazzi",    "Robert",        "NPC",         "Dachshund",
    "SophieWinter", "RedorevWinter", "Lily",          "Radio",         "Cat",         "Bunny",
};

// Must follow EAnimName entry for entry. Too many names fail to compile, but a dropped one does
// not: the later names each move down one number and the last slot, 174, becomes an empty string.
constexpr std::array<std::string_view, 175> kAnimNames = {
    "IDLE",
    "GIVEITEM",
    "TAKEITEM",
    "EAT",
    "TALK",
    "WALK",
    "WASHVERTICAL",
    "SWEEP",
    "BUILD",
    "REPAIR",
    "COOK1",
    "COOK2",
    "TALKPLAYER",
    "PHONE",
    "WAVE",
    "SHAKE",
    "PHOTO",
    "LOOKPHONE",
    "DRINK",
    "WATERFLOWERS",
    "TRIUMPH",
    "CLAPHANDS",
    "TRIPOVER",
    "POINTTO",
    "THINKING",
    "SHRUG",
    "BENDDOWN",
    "DREAM",
    "GOODLOOK",
    "RUBGLASS",
    "WRITEDOWN",
    "BARTRICK",
    "PROMO",
    "JUGGLING",
    "PLAYPIPE",
    "NAILHAMMER",
    "JOY",
    "TOUCHDAMAGE",
    "TOUCH",
    "SURPRIZED",
    "TAKEBOOKLET",
    "TOUCHDUCK",
    "TOUCHCUPBOARD",
    "TOUCHSTOVE",
    "FEEDDUCK",
    "GROOMING",
    "VIEW",
    "JUMP",
    "EXPECTATION",
    "TOUCHFENCE",
    "WEARY",
    "FALL",
    "RAKESWEEP",
    "CRACKERBOOM",
    "PAINTING",
    "POUNDINGSTONE",
    "ADVERTISING",
    "BUCKETBROKE",
    "BUTTONPRESS",
    "CAPRICE",
    "TOYPLAY",
    "PAINTBOARDSTART",
    "PAINTBOARDLOOP",
    "PAINTBOARDEND",
    "PAINTBOARDFULL",
    "LOOKDUCK",
    "DRINKCOFFEE",
    "DROPBOX",
    "PUTDOWNBOX",
    "TAKEBOX",
    "WALKWITHBOX",
    "ANGER",
    "SALTCAKE",
    "FEARDUCK",
    "AMAZED",
    "BRUSHOFF",
    "DANCE",
    "LAUGHTER",
    "SMELLFLOWERSTART",
    "SMELLFLOWERFINISH",
    "OPENWINDOW",
    "GOODSCENE",
    "LOOKFIREPLACE",
    "COOKCAKE",
    "HOLDDUCK",
    "FACEPALM",
    "ROBERTWRITE",
    "DEREKSHOCK",
    "DUCKATTACK",
    "CHANGEBOX",
    "SITTABLESTART",
    "SITTABLETALK",
    "SITTABLEANGRY",
    "SITTABLEPHOTO",
    "SITTABLE",
    "SITTABLEEATPIE",
    "SITTABLESHOCK",
    "SITTABLEFINISH",
    "SITTABLEEAT",
    "SITTABLEEATCAKE",
    "SITTABLEDRINK",
    "SELFIE",
    "TRANSLATION",
    "INSPIRATION",
    "PROPORTION",
    "WALKWITHBUCKET",
    "PAINTGRAFFGORIZONT",
    "PAINTGRAFFVERTICAL",
    "EATDOGLOOP",
    "PHOTOZONECRASH",
    "TABLECRASH",
    "CUPBARNY",
    "CLOWNJOB",
    "DIG",
    "CHECKPLAN",
    "CONSTRUCTION",
    "SICK",
    "GIVEBOTTLE",
    "HUG",
    "PUTLETTER",
    "SITPIANO",
    "TOUCHANYTHING",
    "ADDWOOD",
    "LIGHTFIRE",
    "PUTOUTFIRE",
    "SHOOTPAPARAZZI",
    "JOYMONICA",
    "AIRKISS",
    "PAPARAZZIPOSE",
    "SING",
    "TAKERING",
    "THROWLETTER",
    "READLETTER",
    "SIT",
    "SITTALK",
    "SITSTART",
    "SITFINISH",
    "SITDRINK",
    "SITTRANSLATION",
    "SHOWRING",
    "WASHTABLE",
    "MONICAHILLS",
    "SWEEPDUST",
    "TRIUMPHPLAYER",
    "CLAPHANDSPLAYER",
    "DRINK_BOTTLE",
    "MONICALIPSTICK",
    "BERNIEIDLE",
    "PATTYIDLE",
    "LOOKPHONEIDLE",
    "PAINTGRAFFVERTICALLOOP",
    "COOKCAKELOOP",
    "EXAMINE",
    "TALKBOBJECT",
    "SITREAD",
    "BEEFIGHT",
    "FLYERADVERTISING",
    "EATLOOP",
    "PAINTWALL",
    "PICKALBUM",
    "SITJOY",
    "GIVEAUTOGRAPH",
    "REACHBOOK",
    "SLEEP",
    "SOPHIEICECREAM",
    "EATCAKE",
    "GIVEBOOK",
    "EATPATTYCAKE",
    "DELIGHTJASS",
    "CAKECREAM",
    "TRANSLATIONTOGETHER",
    "DELIGHTWOMAN1",
    "DELIGHTWOMAN2",
    "EXAMINELOOP",
    "CLEAN",
};

// Lookups compare letter for letter, so the spelling has to stay that of the enum members,
// "WhithObject" included.
constexpr std::array<std::string_view, 8> kAnimStateNames = {
    "Stand", "Water", "SitTable", "WithBox", "Bag", "Sit", "WhithObject", "WhithBook",
};

// Laid out seven to a row, so the eighth row starts at 49 with HOTDOG2. HUMMER (13) and HAMMER
// (54) are separate props.
constexpr std::array<std::string_view, 80> kProbTypeNames = {
    "HOTDOG",      "PIZZA",       "HAMBURGER",     "MOP",         "SPATULA", "WRENCH",   "WATERCAN",
    "BOX",         "SODA",        "BROOM",         "PHONE",       "BOOKLET", "BALL",     "HUMMER",
    "PIPE",        "GLASS",       "TOWEL",         "NOTEBOOK",    "PEN",     "BOTTLE",   "PIE",
    "EATBOX",      "RAKE",        "ADVERTISEMENT", "SPRAY",       "CRACKER", "DUCK",     "BUCKETDIRTY",
    "SOLT",        "DUCK_HAT",    "CHALK",         "BAG",         "SPOON",   "LEMONADE", "PIEPLATE",
    "COFFEECUP",   "PAN",         "UNICORNTOY",    "FLOWER",      "BOWL",    "WHISK",    "MONEYBOX",
    "ROBERTPEN",   "ROBERTPAD",   "JUICE",         "FORK",        "ALBUM",   "SELFIE",   "PENCIL",
    "HOTDOG2",     "CUP",         "CLOWNBALLS",    "SHOVEL",      "PLAN",    "HAMMER",   "CAMERA",
    "WOOD",        "VASE",        "RING",          "LETTER",      "KETCHUP", "DONUT",    "ICECREAM",
    "CRACKERBOOM", "LITTLEBROOM", "LIPSTICK",      "RABBIT",      "FLAYER",  "MONEY",    "ALBUMNEW",
    "PAINTBRUSH",  "PAINTBUCKET", "SUPERDUCKFOOD", "PIEPLATENEW", "BOOK",    "HAMSTER",  "BOOKCLOSED",
    "ALBUMCLOSED", "PASTRYBAG",   "DEREKHAT",
};

// The views returned point at string literals, so callers may keep them for as long as the program
// runs.
template <typename E, std::size_t N>
std::string_view CharacterEnumName(const std::array<std::string_view, N>& names, E value) {
  // An enum read from data can hold any number, negative ones too; the signed 64-bit copy lets
  // both bounds be checked before indexing. For ECharacterId, 35 gives "Bunny", while 36 and -1
  // give an empty view.
  const auto index = static_cast<std::int64_t>(value);
  return index >= 0 && index < static_cast<std::int64_t>(N) ? names[static_cast<std::size_t>(index)]
                                                            : std::string_view{};
}

// E appears only in the return type, so callers have to name it explicitly.
template <typename E, std::size_t N>
std::optional<E> CharacterEnumFromName(const std::array<std::string_view, N>& names, std::string_view name) {
  // Names are tried first, by exact and case-sensitive match: "Duck" gives 11, "duck" gives
  // nothing.
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  std::int32_t number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(name.data(), end, number);
  // The whole text must be one number inside the table: for ECharacterId "16" gives Redorev, but
  // "16a" stops before the end, "36" is past the last member, and a number too large for 32 bits
  // comes back as an error. Leading spaces and a plus sign are refused too, since from_chars skips
  // neither.
  if (name.empty() || error != std::errc() || ptr != end || number < 0 || number >= static_cast<std::int32_t>(N))
    return std::nullopt;
  return static_cast<E>(number);
}

}  // namespace

std::string_view CharacterIdName(ECharacterId id) { return CharacterEnumName(kCharacterIdNames, id); }
std::optional<ECharacterId> CharacterIdFromName(std::string_view name) {
  return CharacterEnumFromName<ECharacterId>(kCharacterIdNames, name);
}
// Relies on no table entry being empty. None counts as known, because 0 has a name.
bool IsKnownCharacterId(ECharacterId id) { return !CharacterIdName(id).empty(); }

std::string_view AnimName(EAnimName animation) { return CharacterEnumName(kAnimNames, animation); }
std::string_view AnimStateName(EAnimStateName state) { return CharacterEnumName(kAnimStateNames, state); }
std::string_view ProbTypeName(ECharacterProbType prob) { return CharacterEnumName(kProbTypeNames, prob); }
// The table decides the number: "CRACKERBOOM" is 53 as an animation and 63 as a prop.
std::optional<EAnimName> AnimNameFromString(std::string_view name) {
  return CharacterEnumFromName<EAnimName>(kAnimNames, name);
}
std::optional<EAnimStateName> AnimStateNameFromString(std::string_view name) {
  return CharacterEnumFromName<EAnimStateName>(kAnimStateNames, name);
}
std::optional<ECharacterProbType> ProbTypeFromString(std::string_view name) {
  return CharacterEnumFromName<ECharacterProbType>(kProbTypeNames, name);
}

}  // namespace contracts
