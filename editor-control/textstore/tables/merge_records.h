#pragma once
// The records read from a mail-merge data source: each record is its field
// values, every value ended by 0xFFFE. The merge-data table owns the builder;
// the source reader of the file layer fills it through MergeSourceLoader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CMergeRecordBuilder {
 public:
  static constexpr char16_t kFieldEnd = 0xFFFE;

  // Records are numbered from 0 in the order read; false out of order or out
  // of memory.
  [[nodiscard]] bool BeginRecord(std::int32_t n);
  [[nodiscard]] bool AddUnits(const char16_t* units, std::size_t n);
  // A refused record drops the one open; those before stay.
  void Abort();
  void Reset();

  [[nodiscard]] std::int32_t RecordCount() const { return static_cast<std::int32_t>(records_.size()); }
  // Field numbers from 1; false past the record's fields.
  [[nodiscard]] bool GetField(std::int32_t record, std::int32_t field, std::u16string& value) const;

 private:
  std::vector<std::u16string> records_;
  bool open_ = false;
};

// The calculation option of a merge from calculation data: which range of
// which sheet, and whether its first row holds the titles.
struct MergeCalcOption {
  std::u16string rangeName;
  std::u16string range;
  std::int32_t title = 0;
};

// Sources that need converting (address books, calculation data) are
// converted on each call; calc is the table's option, null when it has none.
class MergeSourceLoader {
 public:
  virtual ~MergeSourceLoader() = default;
  // Reads every record of the source into the builder: 1, or the reader's
  // negative code. fieldCount is the fields per record asked for (0 reads
  // without counting) and comes back as the source gives it.
  [[nodiscard]] virtual int LoadRecords(const std::u16string& path, bool delimited, std::int32_t& fieldCount,
                                        CMergeRecordBuilder& builder, const MergeCalcOption* calc) = 0;
  // What the source is (3 or 4: a source whose header names its fields) and
  // that header's field count.
  [[nodiscard]] virtual int ProbeKind(const std::u16string& path, std::int32_t& fieldCount,
                                      const MergeCalcOption* calc) = 0;
  // The header's field names, each ended by 0xFFFE, and their count: 1 or a
  // negative code.
  [[nodiscard]] virtual int ReadFieldNames(const std::u16string& path, std::u16string& names,
                                           std::int32_t& fieldCount, const MergeCalcOption* calc) = 0;
};

}  // namespace mavo::ovmavo
