#pragma once
// The key codes the interface reads (SDL key codes, which the headless platform uses
// too). Printable ASCII keys are their own character, letters in lower case.

#include <optional>

namespace engine::keys {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Delete = 127;
inline constexpr int Right = 0x4000004F;
inline constexpr int Left = 0x40000050;
inline constexpr int Down = 0x40000051;
inline constexpr int Up = 0x40000052;
inline constexpr int Home = 0x4000004A;
inline constexpr int End = 0x4000004D;
inline constexpr int KeypadEnter = 0x40000058;
inline constexpr int LeftShift = 0x400000E1;
inline constexpr int RightShift = 0x400000E5;
// A phone's back key (SDL's AC Back).
inline constexpr int AcBack = 0x4000010E;

// The character a printable key types (US layout), or nullopt.
std::optional<char> PrintableChar(int key, bool shift);

}  // namespace engine::keys
