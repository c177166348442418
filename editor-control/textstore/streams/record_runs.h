#pragma once
// The record-run sequence of the text streams: the CharAttr records of a
// range of units, each written only where it differs from its predecessor,
// against a running record that starts as the default record.

#include <cstdint>
#include <functional>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;

inline constexpr std::uint8_t kRecordRunSame = 0x00;
inline constexpr std::uint8_t kRecordRunDelta = 0xFE;
inline constexpr std::uint8_t kRecordRunEnd = 0xFF;

class RecordRunWriter {
 public:
  explicit RecordRunWriter(CStreamBuffer& out) : out_(out) {}
  void Add(const CharAttr& record);
  // Writes the pending count of unchanged units.
  void Finish();

 private:
  CStreamBuffer& out_;
  CharAttr previous_ = kDefaultCharAttr;
  bool previousIsDefault_ = true;
  std::int32_t pending_ = 0;
};

// Reads the records of n units; each record goes to append with how many
// units carry it. Raises StreamFileError on damaged items.
void ReadRecordRuns(CStreamReaderBase& in, std::int32_t n,
                    const std::function<void(const CharAttr&, std::int32_t)>& append);

}  // namespace mavo::ovmavo
