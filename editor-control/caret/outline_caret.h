/*
 * Lets outline code work on a CEditCaret through the OutlineCaret interface, forwarding each call
 * to it. The caret is held by reference and must outlive the adapter.
 */
#pragma once
// The edit caret as the outline code sees it.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/styles/outline_rank.h"

namespace mavo::ovmavo {

class OutlineCaretOf final : public OutlineCaret {
 public:
  explicit OutlineCaretOf(CEditCaret& caret) : caret_(caret) {}
  std::uint16_t PartNumber() const override { return caret_.GetPartNumber(); }
  std::int32_t Line() const override { return caret_.GetLine(); }
  int AreaKind() override { return caret_.GetArea().kind; }
  // SetLocation's result goes back unchanged.
  int PlaceAtLine(std::int32_t line) override { return caret_.SetLocation(-1, line, CEditCaret::kPlaceByMove); }

 private:
  CEditCaret& caret_;
};

}  // namespace mavo::ovmavo
