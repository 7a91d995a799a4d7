/*
 * Takes the first of SDL's preferred locales, copying its language code before the list is freed,
 * and lower-cases it.
 */
#include "engine/platform/system_language.h"

#include <SDL.h>

#include <cctype>

namespace engine {

std::string SystemLanguage() {
  std::string language;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) language = locales[0].language;
    SDL_free(locales);
  }
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

}  // namespace engine
