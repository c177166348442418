/*
 * Reads, inserts and deletes the comment mark at the caret by passing the engine and the caret's
 * location to the comment_element functions. Each method fetches both anew and fails with its own
 * value, 0, false or -1, when either is missing.
 */
#include "editor-control/shell/edit_hosts/comment_marker.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/elements/comment_element.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

int CCommentMarker::GetNoteNumber(std::int32_t position, std::int16_t& note) const {
  // The engine counts as missing while the control has no document model, so nothing below runs
  // without a document.
  CEditPublic* edit = control_.GetDocumentModel() ? control_.GetEditPublic() : nullptr;
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret) return 0;
  return comment_element::NoteAt(*edit, caret->GetLocation(), position, note);
}

bool CCommentMarker::InsertAtCaret(std::int16_t note) {
  CEditPublic* edit = control_.GetDocumentModel() ? control_.GetEditPublic() : nullptr;
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret) return false;
  const CSmIFace* summarizer = control_.GetSummarizer();
  // Without a summarizer the abstract counts as not shown, and the insertion still goes ahead.
  const bool abstractShown = summarizer && (summarizer->Flags() & CSmIFace::kAbstractShown) != 0;
  return comment_element::InsertAtCaret(*edit, caret->GetLocation(), note, abstractShown);
}

std::int32_t CCommentMarker::DeleteAtCaret() {
  CEditPublic* edit = control_.GetDocumentModel() ? control_.GetEditPublic() : nullptr;
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret) return -1;
  return comment_element::DeleteAtCaret(*edit, caret->GetLocation());
}

}  // namespace mavo::ovmavo
