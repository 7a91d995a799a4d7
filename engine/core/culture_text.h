#pragma once

#include <string_view>

namespace engine {

// Compares two UTF-8 texts as a Latin-script culture lists names: letters first by their
// base letter whatever their accent or case ("Álvaro" beside "Alvaro", not after "Zoe"),
// then unaccented before accented, then lower case before upper case, and last by code
// point, so that only equal texts compare equal. Negative, zero or positive, as strcmp.
int CompareCultureText(std::string_view a, std::string_view b);

}  // namespace engine
