#pragma once
// The characters' emotions, by number: the board's bubble and the home scene's dialogs
// and portraits share them, and designer data stores the numbers, so they never change.

#include <cstdint>

namespace contracts {

enum class ECharacterEmote : std::int32_t {
  NORMAL = 0,
  HAPPY = 1,
  LAUGHT = 2,
  IRRITATION = 3,
  PRIDE = 4,
  FATIQUE = 5,
  SURPRISE = 6,
  CALL = 7,
  SAD = 8,
  INSPIRATION = 9,
  SOCIALNETWORK = 10,
  DREAMINESS = 11,
  THOUGHTFULNESS = 12,
  CONTEMPT = 13,
  CONFUSION = 14,
  LOVE = 15,
  NORMALNEW = 16,
  SADNEW = 17,
  CONFUSIONNEW = 18,
};

}  // namespace contracts
