#pragma once
// A scan of the document's text for the document-wide ruby and index passes:
// prepared over the selection or the whole text, then one pass runs on it.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CTextScan {
 public:
  static constexpr int kKindIndex = 1;
  static constexpr int kKindSelection = 2;
  // What a pass answers when it could not run.
  static constexpr std::int32_t kNotDone = -1;

  // Nonzero when the scan could be prepared.
  [[nodiscard]] int PrepareScan(int kind, std::int32_t from, std::int32_t to);
  [[nodiscard]] std::int32_t SetRubyOnScan(std::int32_t command, const std::u16string& reading, const std::u16string& base,
                             bool evenlySpacing, std::int32_t position);
  void FinishScan() { prepared_ = false; }
  [[nodiscard]] std::int32_t BuildIndexEntryTable(std::int32_t pageOffset, std::int32_t pageMode);
  [[nodiscard]] std::int32_t BuildIndexStringTable(std::int32_t pageOffset, std::int32_t pageMode);

  static void RefuseNextPrepareForTests() { refuseNext_ = true; }

 private:
  static inline bool refuseNext_ = false;
  bool prepared_ = false;
};

}  // namespace mavo::ovmavo
