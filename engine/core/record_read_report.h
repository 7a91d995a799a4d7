#pragma once
// What the record codec met while one saved text was read: the save layer names the
// record before parsing and learns afterwards whether list entries were skipped or
// fields out of bounds read as their defaults, so it can keep the original text aside
// before the shortened record is ever written back.
// Game code is single-threaded; the report is per thread all the same.

#include <cstddef>
#include <string>
#include <utility>

namespace engine::record_codec {

struct ReadReport {
  std::string record;        // the storage key being read ("" outside the save layer)
  std::size_t skipped = 0;   // list entries left out
  std::size_t replaced = 0;  // fields out of bounds, read as their defaults
};

inline ReadReport& CurrentReadReport() {
  static thread_local ReadReport report;
  return report;
}

// Names the record for the codec's messages while it lives; the count starts at zero.
class ReadingRecord {
 public:
  explicit ReadingRecord(std::string record) : _previous(std::move(CurrentReadReport())) {
    CurrentReadReport() = ReadReport{std::move(record), 0, 0};
  }
  ~ReadingRecord() { CurrentReadReport() = std::move(_previous); }
  ReadingRecord(const ReadingRecord&) = delete;
  ReadingRecord& operator=(const ReadingRecord&) = delete;
  std::size_t Skipped() const { return CurrentReadReport().skipped; }
  std::size_t Replaced() const { return CurrentReadReport().replaced; }

 private:
  ReadReport _previous;
};

}  // namespace engine::record_codec
