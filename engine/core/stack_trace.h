#pragma once
// The calls that led here: captured cheaply as return addresses, described as text
// (names read from the binaries' symbol tables) only when someone reads them.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The return addresses of the calls on the stack, innermost first.
std::vector<std::uintptr_t> CaptureStack(int maxFrames = 48);

// "  at function+0x1c" lines, demangled, innermost first, beginning below the innermost
// frame of engine::Log (or of the capture) so a log listener gets the trace of the
// code that logged; an address no symbol covers reads "  at 0x7f.. (library)". At most
// `maxFrames` lines.
std::string DescribeStack(const std::vector<std::uintptr_t>& addresses, int maxFrames = 24);

}  // namespace engine
