/*
 * Makes the accessor that fits an element kind, and uses the same factory to find where a jump
 * from a place in the text leads. FindJumpTarget takes the nearest jump element in the cell, turns
 * its kind number into an accessor kind, and asks a short-lived accessor for the counterpart.
 * Neither function keeps state: the journal and the edit object are passed on to the accessor that
 * is made.
 */
#include "editor-control/elements/kind_accessors.h"

#include <new>

#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/footnote_accessor.h"
#include "editor-control/elements/hyperlink_accessor.h"
#include "editor-control/elements/index_entry_accessor.h"
#include "editor-control/elements/memo_button_accessors.h"
#include "editor-control/elements/numbering_accessor.h"
#include "editor-control/elements/refer_page_accessor.h"
#include "editor-control/elements/ruby_accessor.h"
#include "editor-control/elements/spacing_accessors.h"

namespace mavo::ovmavo {

std::unique_ptr<CElementAccessor> MakeKindAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit) {
  switch (kind) {
    // The nothrow form gives null when memory runs out, the same answer as for a kind not listed
    // here, so a caller must test the pointer and can't tell the two apart.
    case AccessorKind::kRuby: return std::unique_ptr<CElementAccessor>(new (std::nothrow) CRubyAccessor(journal, edit));
    case AccessorKind::kVariableSpace:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CVariableSpaceAccessor(journal, edit));
    case AccessorKind::kLeader:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CLeaderAccessor(journal, edit));
    case AccessorKind::kIndexEntry:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CIndexEntryAccessor(journal, edit));
    case AccessorKind::kFootnote:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CFootnoteAccessor(journal, edit));
    case AccessorKind::kNumbering:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CNumberingAccessor(journal, edit));
    case AccessorKind::kNumberingReference:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CReferNumberingAccessor(journal, edit));
    case AccessorKind::kPageReference:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CReferPageAccessor(journal, edit));
    case AccessorKind::kHyperlink:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CHyperlinkAccessor(journal, edit));
    case AccessorKind::kMemoField:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CMemoFieldAccessor(journal, edit));
    case AccessorKind::kDocumentButton:
      return std::unique_ptr<CElementAccessor>(new (std::nothrow) CDocumentButtonAccessor(journal, edit));
    default: return nullptr;
  }
}

bool FindJumpTarget(WorkJournal& journal, CEditPublic& edit, const CEditLocation& at, std::uint16_t& kind,
                    std::uint16_t& part, std::int32_t& position) {
  // The names bind to the array by position, and their number must match its size: a sixth jump
  // kind doesn't compile until it is named here.
  const auto [numbering, reference, pageReference, mark, noteText] = kJumpKinds;
  kind = caret_element::NearestKindAt(edit, at, {numbering, reference, pageReference, mark, noteText});
  if (kind == 0) return false;
  // Footnote is the starting value because two kinds share it: 14 and 15 match none of the tests
  // below, while 13, for example, becomes a page reference.
  AccessorKind accessorKind = AccessorKind::kFootnote;
  if (kind == numbering) accessorKind = AccessorKind::kNumbering;
  if (kind == reference) accessorKind = AccessorKind::kNumberingReference;
  if (kind == pageReference) accessorKind = AccessorKind::kPageReference;
  const std::unique_ptr<CElementAccessor> accessor = MakeKindAccessor(accessorKind, journal, edit);
  // The accessor must be attached before it is asked for its target. When a step fails, kind still
  // holds the kind that was found.
  return accessor && accessor->AttachAt(at) && accessor->JumpTarget(part, position);
}

}  // namespace mavo::ovmavo
