#pragma once
// The device's system language, as the platform reports it.

#include <string>

namespace engine {

// The language code of the first preferred locale in lower case ("ru", "en"); empty
// when the platform names none.
std::string SystemLanguage();

}  // namespace engine
