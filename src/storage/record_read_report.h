#pragma once
// What the record readers met while one saved text was read: the save layer names the
// record before parsing and learns afterwards whether entries were skipped, so it can
// keep the original text aside before the shortened record is ever written back.
// Game code is single-threaded; the report is per thread all the same.

#include <cstddef>
#include <string>

namespace storage::record_json {

struct ReadReport {
  std::string record;       // the storage key being read ("" outside the save layer)
  std::size_t skipped = 0;  // list entries left out
  // The last member that did not read, and why.
  std::string lastField;
  std::string lastReason;
};

inline ReadReport& CurrentReadReport() {
  static thread_local ReadReport report;
  return report;
}

// Names the record for the readers' messages while it lives; the counts start at zero.
class ReadingRecord {
 public:
  explicit ReadingRecord(std::string record) : _previous(std::move(CurrentReadReport())) {
    CurrentReadReport() = ReadReport{std::move(record), 0, {}, {}};
  }
  ~ReadingRecord() { CurrentReadReport() = std::move(_previous); }
  ReadingRecord(const ReadingRecord&) = delete;
  ReadingRecord& operator=(const ReadingRecord&) = delete;
  std::size_t Skipped() const { return CurrentReadReport().skipped; }

 private:
  ReadReport _previous;
};

}  // namespace storage::record_json
