#pragma once
// Crash reports: a fatal signal writes the signal and a stack trace into a folder, and
// the next run finds the reports there, sends them and removes them.

#include <string>
#include <vector>

namespace engine {

struct CrashReport {
  std::string path;
  // When the crash happened, as UTC date-time text ("2026-12-29 12:00:00").
  std::string time;
  std::string text;
};

class ICrashReportStore {
 public:
  virtual ~ICrashReportStore() = default;
  // The kept reports, oldest first.
  virtual std::vector<CrashReport> Reports() const = 0;
  virtual bool Remove(const CrashReport& report) = 0;
};

// Reports as files "crash-<unix seconds>-<pid>.txt" in one folder.
class FolderCrashReportStore : public ICrashReportStore {
 public:
  explicit FolderCrashReportStore(std::string folder) : _folder(std::move(folder)) {}
  std::vector<CrashReport> Reports() const override;
  bool Remove(const CrashReport& report) override;

 private:
  std::string _folder;
};

// Installs handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that write a report
// into `folder` (created when missing) and then end the process with the same signal.
// The handler allocates nothing and writes with plain system calls; the trace comes
// from libunwind, which walks the stack in place.
// Calling it again moves the reports to the new folder.
void InstallCrashHandler(const std::string& folder);

}  // namespace engine
