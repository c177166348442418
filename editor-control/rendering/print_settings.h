#pragma once
// The settings record of one print run, filled from a print member's arguments.

#include <cstdint>

namespace mavo::ovmavo {

struct PrintSettingsRecord {
  static constexpr int kKindDocument = 0;
  static constexpr int kKindRange = 1;
  static constexpr int kKindTackSeal = 2;

  int kind = kKindDocument;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t copies = 0;
  std::int32_t initialPageNumber = 0;
  std::int32_t fromRecord = 0;
  std::int32_t toRecord = 0;
  std::int32_t tackSealPosition = 0;
  bool simplePrint = false;
  bool addPageNumber = false;
  bool reversePrint = false;
  bool backgroundPrint = false;
  bool printToFile = false;
  std::int16_t objectPage = 0;
  std::int16_t fieldPrint = 0;
  std::int16_t fillRangeMode = 0;
};

// The offsets of the printed image on the paper.
struct PrintOffsets {
  std::int32_t horizontal = 0;
  std::int32_t vertical = 0;
};

}  // namespace mavo::ovmavo
