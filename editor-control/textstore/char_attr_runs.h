#pragma once
// The character records of a large text as runs of equal records: a text in
// one format keeps one record for all its characters instead of 40 bytes for
// each, so a long document's memory stays its units'. Positions count
// characters; neighbouring runs never hold equal records.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CharAttrRuns {
 public:
  [[nodiscard]] std::size_t Count() const { return runs_.empty() ? 0 : runs_.back().end; }
  [[nodiscard]] std::size_t RunCount() const { return runs_.size(); }
  void Empty() { runs_.clear(); }

  // Copies up to count records from pos; answers the records copied (fewer
  // at the end, 0 when pos is past it).
  [[nodiscard]] std::size_t Read(std::size_t pos, std::size_t count, CharAttr* out) const;
  // Each answers false and leaves the runs unchanged when pos/count do not
  // fit or memory runs out.
  [[nodiscard]] bool Insert(std::size_t pos, std::size_t count, const CharAttr* records);
  [[nodiscard]] bool InsertCopies(std::size_t pos, std::size_t count, const CharAttr& record);
  // Inserts all of other's records at pos.
  [[nodiscard]] bool InsertRuns(std::size_t pos, const CharAttrRuns& other);
  [[nodiscard]] bool Overwrite(std::size_t pos, std::size_t count, const CharAttr* records);
  [[nodiscard]] bool Delete(std::size_t pos, std::size_t count);
  // Adds copies of a record at the end, joining the last run when equal; a
  // builder's step (it may throw std::bad_alloc).
  void Append(const CharAttr& record, std::size_t copies);

 private:
  struct Run {
    std::uint32_t end;  // one past the run's last position
    CharAttr record;
  };
  [[nodiscard]] std::size_t RunAt(std::size_t pos) const;
  [[nodiscard]] std::size_t StartOf(std::size_t run) const { return run == 0 ? 0 : runs_[run - 1].end; }
  // Replaces [pos, pos + removed) by the runs given (their ends counted from
  // pos); all or nothing.
  [[nodiscard]] bool Splice(std::size_t pos, std::size_t removed, const Run* added, std::size_t addedRuns,
                            std::size_t addedCount);
  [[nodiscard]] static bool Compress(const CharAttr* records, std::size_t count, std::vector<Run>& out);

  std::vector<Run> runs_;
};

}  // namespace mavo::ovmavo
