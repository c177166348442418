#pragma once
// Reading a mail-merge data source into the merge-data table's records: the
// file's kind decides the decoder (delimited text, a current document's
// text); the table reaches this through the loader interface it owns.

#include <cstdint>
#include <string>

#include "editor-control/docfile/merge_conversion.h"
#include "editor-control/textstore/tables/merge_records.h"

namespace mavo::ovmavo {

inline constexpr int kMergeSourceOk = 1;
inline constexpr int kMergeSourceReadError = -2;
inline constexpr int kMergeSourceNoMemory = -7;
inline constexpr int kMergeSourceNoText = -9;
inline constexpr int kMergeSourceRefused = -21;
inline constexpr int kMergeSourceUnreadable = -32;

// 1, -21 for the older releases' documents that are no data source, -32 for
// a source that cannot be opened or read here (or an older merge file whose
// line-break marker is longer than 3 bytes), -23 a damaged position map of an
// incrementally saved text, -7 when the builder refuses a record (those
// before stay), -2 on a read failure or damaged text. An older merge file's
// header gives fieldCount. Address books and calculation data (with the
// table's option) are converted through calls first, then read as delimited
// text; their field count comes back; without calls they cannot be read.
[[nodiscard]] int LoadMergeSourceRecords(const std::u16string& path, bool delimited, std::int32_t& fieldCount,
                                         CMergeRecordBuilder& builder, const MergeCalcOption* calc = nullptr,
                                         MergeConversionCalls* calls = nullptr);

// What a file is as a mail-merge data source: 0 not usable, 1 text, 2 a
// document of this program, 3 an address book or an older merge file, 4
// merge or calculation data, 5 a file of the load filter. The password opens
// an older merge file.
[[nodiscard]] int ClassifyMergeSourceByName(const std::u16string& path, const std::u16string& password);

// The source code as above; an older merge file's field count comes back (2
// when its header cannot be read). An address book, or calculation data with
// an option, is converted and its fields counted; one that cannot be is not
// usable (0).
[[nodiscard]] int ProbeMergeSourceKind(const std::u16string& path, std::int32_t& fieldCount,
                                       const MergeCalcOption* calc = nullptr, MergeConversionCalls* calls = nullptr);

// The field names of an older merge file (or the first line of a converted
// source), each ended by 0xFFFE, and their count: 1, -32 for a source that
// names no fields, -2 a damaged header.
[[nodiscard]] int ReadMergeSourceFieldNames(const std::u16string& path, std::u16string& names,
                                            std::int32_t& fieldCount, const MergeCalcOption* calc = nullptr,
                                            MergeConversionCalls* calls = nullptr);

class CMergeSourceLoading final : public MergeSourceLoader {
 public:
  // calls may be null: converted sources then cannot be read.
  explicit CMergeSourceLoading(MergeConversionCalls* calls) : calls_(calls) {}
  [[nodiscard]] int LoadRecords(const std::u16string& path, bool delimited, std::int32_t& fieldCount,
                                CMergeRecordBuilder& builder, const MergeCalcOption* calc) override {
    return LoadMergeSourceRecords(path, delimited, fieldCount, builder, calc, calls_);
  }
  [[nodiscard]] int ProbeKind(const std::u16string& path, std::int32_t& fieldCount,
                              const MergeCalcOption* calc) override {
    return ProbeMergeSourceKind(path, fieldCount, calc, calls_);
  }
  [[nodiscard]] int ReadFieldNames(const std::u16string& path, std::u16string& names, std::int32_t& fieldCount,
                                   const MergeCalcOption* calc) override {
    return ReadMergeSourceFieldNames(path, names, fieldCount, calc, calls_);
  }

 private:
  MergeConversionCalls* calls_;
};

}  // namespace mavo::ovmavo
