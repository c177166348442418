#pragma once
// The calculation library's converters, which turn an address book or
// calculation data into two delimited text files: the first holds the field
// names (or the first line), the second the records. Files travel as the
// storage library's file numbers (platform/storage/numbered_files.h). The
// control binds the library; the merge source reader calls through this.

#include <cstdint>

#include "editor-control/textstore/tables/merge_records.h"

namespace mavo::ovmavo {

class MergeConversionCalls {
 public:
  virtual ~MergeConversionCalls() = default;
  // A negative answer: nothing converted. first and second come back as the
  // numbers of the files written; the caller closes them.
  [[nodiscard]] virtual std::int32_t ConvertAddressBook(std::int32_t file, std::int32_t& first,
                                                        std::int32_t& second) = 0;
  [[nodiscard]] virtual std::int32_t ConvertCalcData(std::int32_t file, std::int32_t& first, std::int32_t& second,
                                                     const MergeCalcOption& option) = 0;
};

}  // namespace mavo::ovmavo
