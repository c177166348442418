#pragma once
// The footnote accessor: a footnote made at the caret, its mark (type 14) in
// the body and its text, headed by type 15, in the footnote store after the
// text of the footnote whose mark comes before it, and the jump between
// the two. Checks and the other operations are the base accessor's.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CFootnoteLinkTable;
class CTextStore;
struct FootnoteReadRecord;

class CFootnoteAccessor final : public CElementAccessor {
 public:
  CFootnoteAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // Where a jump from the footnote element in the attached place's cell
  // goes: from a mark to the start of its text after the text's head, from
  // the head back to the mark. False when the cell holds neither or the
  // counterpart is gone.
  [[nodiscard]] bool JumpTarget(std::uint16_t& part, std::int32_t& position) override;

 private:
  // number: the footnote's fixed number, negative for none. 1 made, 0 not.
  [[nodiscard]] int InsertAtCaret(std::int32_t number);
  // The mark in the attached place's cell; 1 read, 0 when there is none.
  [[nodiscard]] int Read(FootnoteReadRecord& out);
  // The footnote's paragraph in the footnote store: its head, then a line end.
  [[nodiscard]] bool InsertNoteText(CDocumentModel& model, CFootnoteLinkTable& links, CTextStore& notes, std::int32_t at,
                                    char16_t link);
  // The mark at the body position on the text's current line; 1 made.
  [[nodiscard]] int InsertMark(CEditText& text, CDocumentModel& model, std::int32_t position, char16_t link);
  // The head of a note whose mark is placed shows the note's number.
  void RefreshNoteHead(CDocumentModel& model, CTextStore& notes, std::int32_t head);
  // Where the new footnote's text goes in the footnote store: after the text
  // of the last mark before the body position, else at the store's start.
  [[nodiscard]] static std::int32_t NoteTextPosition(CTextStore& body, CTextStore& notes, std::int32_t before);
};

}  // namespace mavo::ovmavo
