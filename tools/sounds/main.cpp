// Synthesises the game's sounds into <out>/sounds/... as 16-bit mono WAV files. Run by
// the build; none is committed. The sounds register themselves (tools/sounds/).
//
//   sound_gen <output content folder>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sound_kit.h"

namespace {

// Shifts put the lowest byte first, as WAV requires, whatever the byte order of the build machine.
void Put32(std::ofstream& out, std::uint32_t v) {
  const char b[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[] = {char(v), char(v >> 8)};
  out.write(b, 2);
}

bool WriteWav(const sounds::Buffer& b, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(b.Size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8 leading bytes: a 0.2 s sound has 8820 samples, so 17640
  // data bytes and 17676 here.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, sounds::kRate);
  Put32(out, sounds::kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (float s : b.samples) {
    // Clamping comes before the cast because converting an out-of-range float to int16 is
    // undefined; full scale maps to ±32767.
    const float clamped = std::max(-1.0f, std::min(1.0f, s));
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped * 32767.0f)));
  }
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_gen <output content folder>\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "sounds";
  bool ok = true;
  // Static initialisers in the sound files have filled the registry before main starts.
  for (const auto& def : sounds::Registry()) {
    sounds::Buffer b = def.make();
    sounds::Normalize(b, def.loops);
    if (!WriteWav(b, out / (def.name + ".wav"))) {
      std::fprintf(stderr, "sound_gen: cannot write %s\n", def.name.c_str());
      // One failed file doesn't stop the rest, but it withholds the stamp and makes the exit code
      // 1.
      ok = false;
    }
  }
  if (ok) std::ofstream(out / ".stamp") << sounds::Registry().size() << "\n";
  return ok ? 0 : 1;
}
