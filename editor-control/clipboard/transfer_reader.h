#pragma once
// The fragment transfer reader as the edit commands use it: paste by
// clipboard format, insert a document, a file or an album leaf at a place,
// its tests 503-505, and the translation of a transfer result into the
// control's result codes. Until the fragment transfer is built the reading
// goes to a journal: a read it does not answer did nothing and fails.

#include <cstdint>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

class CTransferReader {
 public:
  // Kinds of the result translation.
  static constexpr int kReplaceKind = 2;
  static constexpr int kPasteKind = 3;
  static constexpr int kAlbumLeafKind = 5;

  explicit CTransferReader(WorkJournal& journal) : journal_(journal) {}

  // Commands 0-6 at a place; the reader's result, 1 on success.
  [[nodiscard]] std::int32_t Read(std::int32_t command, std::uint32_t format, std::uint16_t part,
                                  std::int32_t position);
  // The replacing paste at a place: the clipboard's fragment replaces the
  // selection; the transfer result, 1 on success.
  [[nodiscard]] std::int32_t ReplacePaste(std::uint16_t part, std::int32_t position);
  // 0 when the fragment command of the code may run, else an error number.
  [[nodiscard]] std::int32_t Test(std::int32_t code);
  // A transfer result as the control's result code (0 for success).
  [[nodiscard]] std::int32_t Translate(std::int32_t result, int kind);

 private:
  WorkJournal& journal_;
};

}  // namespace mavo::ovmavo
