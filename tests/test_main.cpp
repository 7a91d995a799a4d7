#include <dlfcn.h>
#include <execinfo.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

// AddressSanitizer prints its own report of a crash (gcc says it runs with a macro, clang
// through __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define DINER_STACK_ON_CRASH 0
#elif defined(__has_feature)
#define DINER_STACK_ON_CRASH !__has_feature(address_sanitizer)
#else
#define DINER_STACK_ON_CRASH 1
#endif

namespace {

#if DINER_STACK_ON_CRASH
// A crash in a test run on another machine leaves only its log: the stack goes there,
// resolved to lines where addr2line is at hand, before the signal ends the process.
void PrintStackAndDie(int signal) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  std::fprintf(stderr, "\n*** signal %d (%s); the stack:\n", signal, strsignal(signal));
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&PrintStackAndDie), &self);
  std::string resolve;
  for (int i = 0; i < count; ++i) {
    Dl_info info{};
    if (dladdr(frames[i], &info) != 0 && info.dli_fname != nullptr) {
      const auto offset =
          reinterpret_cast<std::uintptr_t>(frames[i]) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
      std::fprintf(stderr, "  #%d %s+0x%zx\n", i, info.dli_fname, static_cast<std::size_t>(offset));
      char hex[32];
      std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(offset - 1));
      if (info.dli_fbase == self.dli_fbase) resolve += hex;
    } else {
      std::fprintf(stderr, "  #%d %p\n", i, frames[i]);
    }
  }
  if (self.dli_fname != nullptr && !resolve.empty()) {
    const std::string command = "addr2line -f -C -i -p -e '" + std::string(self.dli_fname) + "'" + resolve + " 1>&2";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "  (addr2line is not at hand)\n");
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

// Each test process gets a temporary folder of its own: tests name their scratch folders
// after the test, and two runs side by side (two checkouts, two builds) must not share one.
std::string g_ownTemp;

void UseOwnTemporaryFolder() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / "diner-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  g_ownTemp = pattern;
  // Open to every user as the system's own is: some tests run a child as an ordinary user.
  std::filesystem::permissions(g_ownTemp, std::filesystem::perms::all | std::filesystem::perms::sticky_bit, ec);
  setenv("TMPDIR", g_ownTemp.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_ownTemp, ignored);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Line-buffered so the last summary line survives a sanitizer ending the process.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#if DINER_STACK_ON_CRASH
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, PrintStackAndDie);
#endif
  UseOwnTemporaryFolder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
