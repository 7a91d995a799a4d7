#pragma once
// Who the characters of the scenes are, by number. The numbers are in saved records and
// designer data, so they never change.

#include <cstdint>
#include <optional>
#include <string_view>

namespace contracts {

enum class ECharacterId : std::int32_t {
  None = 0,
  Alex = 1,
  AlexClown = 2,
  AlexPromo = 3,
  Amelia = 4,
  CitizenGirl1 = 5,
  CitizenGirl2 = 6,
  CitizenMan1 = 7,
  CitizenWoman1 = 8,
  CitizenWoman2 = 9,
  Derek = 10,
  Duck = 11,
  Hans = 12,
  Jass = 13,
  Master = 14,
  Melany = 15,
  Redorev = 16,
  RedorevTrain = 17,
  Sophie = 18,
  Steven = 19,
  Patty = 20,
  Miranda = 21,
  CitizenMan2 = 22,
  Thomas = 23,
  Bernie = 24,
  Monica = 25,
  Papparazzi = 26,
  Robert = 27,
  NPC = 28,
  Dachshund = 29,
  SophieWinter = 30,
  RedorevWinter = 31,
  Lily = 32,
  Radio = 33,
  Cat = 34,
  Bunny = 35,
};

// Which list of the template database a character is on; the id alone does not say.
enum class ECharacterType : std::int32_t { Citizen = 0, StoryCharacter = 1, Pets = 2 };

// The member's name ("Redorev"); empty for a number no member has.
std::string_view CharacterIdName(ECharacterId id);
// A member's name, or its number written as text.
std::optional<ECharacterId> CharacterIdFromName(std::string_view name);
bool IsKnownCharacterId(ECharacterId id);

}  // namespace contracts
