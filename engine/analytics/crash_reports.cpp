/*
 * Two halves share one folder and one file-name pattern. When a fatal signal arrives, the handler
 * builds a name from the stored folder, the time and the process id, writes a header line and the
 * stack frames through a small fixed buffer, and lets the signal kill the process. In a later run
 * the store lists the files matching the same prefix and suffix and turns each into a report. The
 * folder and the alternate stack are globals, filled in before the handlers are registered,
 * because the handler has no other way to receive them.
 */
#include "engine/analytics/crash_reports.h"

#define UNW_LOCAL_ONLY
#include <fcntl.h>
#include <libunwind.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kPrefix = "crash-";
constexpr const char* kSuffix = ".txt";

// Fixed storage: the handler may not allocate.
char gFolder[4096];
char gAltStack[64 * 1024];

// A small writer over a buffer, since printf-like calls are not safe in a handler.
struct SignalText {
  char data[512];
  std::size_t size = 0;
  // Text that does not fit is cut off silently. One byte stays free, so a terminator can still be
  // put at data[size].
  void Add(const char* text) {
    while (*text && size + 1 < sizeof data) data[size++] = *text++;
  }
  void AddNumber(std::uint64_t value, int base = 10) {
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse: 255 in base 16 gives 'f', 'f',
    // and 0 still gives one '0' because the test comes after the first pass. 24 places are enough
    // for a 64-bit value in the two bases used, as decimal needs at most 20.
    do {
      const int d = static_cast<int>(value % static_cast<std::uint64_t>(base));
      digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
      value /= static_cast<std::uint64_t>(base);
    } while (value != 0 && n < 24);
    while (n > 0 && size + 1 < sizeof data) data[size++] = digits[--n];
  }
  void WriteTo(int fd) {
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped and gives
    // up on an error. The buffer is emptied either way, which lets WriteTrace reuse one object for
    // each frame.
    while (done < size) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    size = 0;
  }
};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void WriteTrace(int fd) {
  unw_context_t context;
  unw_cursor_t cursor;
  SignalText line;
  if (unw_getcontext(&context) != 0 || unw_init_local(&cursor, &context) != 0) {
    line.Add("(no stack trace)\n");
    line.WriteTo(fd);
    return;
  }
  // The cursor starts in this function and is stepped before the first line is printed, so
  // numbering begins at a caller. The limit of 64 keeps endless recursion from filling the report.
  for (int frame = 0; frame < 64 && unw_step(&cursor) > 0; ++frame) {
    unw_word_t ip = 0;
    unw_word_t offset = 0;
    unw_get_reg(&cursor, UNW_REG_IP, &ip);
    char name[256];
    line.Add("#");
    line.AddNumber(static_cast<std::uint64_t>(frame));
    line.Add(" 0x");
    line.AddNumber(static_cast<std::uint64_t>(ip), 16);
    // A frame without a known name still gets its line, with the address alone.
    if (unw_get_proc_name(&cursor, name, sizeof name, &offset) == 0) {
      line.Add(" ");
      line.Add(name);
      line.Add("+0x");
      line.AddNumber(static_cast<std::uint64_t>(offset), 16);
    }
    line.Add("\n");
    line.WriteTo(fd);
  }
}

void OnFatalSignal(int signal) {
  SignalText name;
  name.Add(gFolder);
  name.Add("/");
  name.Add(kPrefix);
  name.AddNumber(static_cast<std::uint64_t>(time(nullptr)));
  name.Add("-");
  name.AddNumber(static_cast<std::uint64_t>(getpid()));
  name.Add(kSuffix);
  // The final path is copied before ".part" is added, since both are built in the same buffer.
  char finalPath[sizeof name.data + 1];
  std::memcpy(finalPath, name.data, name.size);
  finalPath[name.size] = '\0';
  // Written under a temporary name and renamed, so the next run never reads half a report.
  name.Add(".part");
  name.data[name.size] = '\0';
  const int fd = open(name.data, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    SignalText head;
    head.Add("Fatal signal ");
    head.AddNumber(static_cast<std::uint64_t>(signal));
    head.Add(" (");
    head.Add(SignalName(signal));
    head.Add(")\n");
    head.WriteTo(fd);
    WriteTrace(fd);
    close(fd);
    // Reports() accepts only names ending in kSuffix, so until this rename the file is not listed.
    rename(name.data, finalPath);
  }
  // The handler was installed to run once: the signal now ends the process as usual.
  raise(signal);
}

}  // namespace

void InstallCrashHandler(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // A longer folder is cut to leave room for the terminator. This must be done before sigaction
  // below, as the handler reads gFolder.
  const std::size_t n = std::min(folder.size(), sizeof gFolder - 1);
  std::memcpy(gFolder, folder.data(), n);
  gFolder[n] = '\0';
  // An own stack, so a stack overflow still gets its report.
  stack_t stack{};
  stack.ss_sp = gAltStack;
  stack.ss_size = sizeof gAltStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  // SA_RESETHAND restores the default action on entry, which is what makes the handler's final
  // raise fatal instead of a loop.
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(signal, &action, nullptr);
}

std::vector<CrashReport> FolderCrashReportStore::Reports() const {
  std::vector<std::pair<long long, CrashReport>> found;
  std::error_code error;
  // With the error argument a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
    const std::string file = entry.path().filename().string();
    // The length test comes first so that the subtraction in the suffix comparison cannot wrap
    // below zero.
    if (file.rfind(kPrefix, 0) != 0 || file.size() <= std::strlen(kSuffix) ||
        file.compare(file.size() - std::strlen(kSuffix), std::string::npos, kSuffix) != 0)
      continue;
    // Parsing stops at the dash before the process id: "crash-1700000000-42.txt" gives 1700000000.
    const long long seconds = std::atoll(file.c_str() + std::strlen(kPrefix));
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &utc);
    found.push_back({seconds, CrashReport{entry.path().string(), when, text.str()}});
  }
  // Reports of the same second are ordered by path, which keeps the result independent of the
  // directory's own order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.path < b.second.path;
  });
  std::vector<CrashReport> reports;
  for (auto& [seconds, report] : found) reports.push_back(std::move(report));
  return reports;
}

// Also false when the file is already gone, not only when removal fails.
bool FolderCrashReportStore::Remove(const CrashReport& report) {
  std::error_code error;
  return std::filesystem::remove(report.path, error);
}

}  // namespace engine
