#pragma once
// The class name of a queue step as written in code, for the debug log of the queues.

#include <string>

namespace app {

class ILauncher;

std::string TypeName(const ILauncher& step);

}  // namespace app
