#include "editor-control/language/kelmo_highlighter.h"

#include <algorithm>
#include <new>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

std::uint32_t Value32(CTextStoreAccess& text, std::int32_t p) {
  return text.GetUnit(p) | (static_cast<std::uint32_t>(text.GetUnit(p + 1)) << 16);
}

// Whether q lies inside a ruled-line tag of the line that starts at from.
bool InRuledPiece(CTextStoreAccess& text, std::int32_t from, std::int32_t q) {
  CTextElements* elements = text.GetElements();
  std::int32_t p = from;
  while (p <= q) {
    const char16_t u = text.GetUnit(p);
    if (u == tag::kPartClose) {
      p += tag::kPartCloseLength;
      continue;
    }
    if (u != tag::kOpen) {
      ++p;
      continue;
    }
    const char16_t kind = text.GetUnit(p + 1);
    if (kind == tag::kPartOpenKind) {
      p += tag::kPartOpenLength;
      continue;
    }
    std::int32_t length = 0;
    if (kind == tag::kElementKind) {
      // an element's parts are text of the line: only its head is passed over
      length = elements ? elements->GetElementHeaderLength(p) : 0;
    } else {
      const std::uint32_t whole = Value32(text, p + 2);
      length = whole > 0x7FFFFFFFu ? 0 : static_cast<std::int32_t>(whole);
      if (kind == tag::kRuledLineKind && q < p + length) return true;
    }
    if (length < tag::kTagHeadUnits) return false;  // a damaged tag: nothing to pass over
    p += length;
  }
  return false;
}

}  // namespace

CKelmoHighlighter::CKelmoHighlighter(CEditPublic* edit) : edit_(edit) {}

CKelmoHighlighter::~CKelmoHighlighter() { Clear(); }

bool CKelmoHighlighter::IsShowable(CEditText& text, std::int32_t position, bool end) {
  const std::int32_t q = end ? position - 1 : position;
  if (q < 0) return false;
  const std::int32_t line = text.SetLineOfPosition(q);
  if (line < 0 || !text.IsTextLine(line)) return false;
  const std::int32_t start = text.GetLineStart();
  if (q < start || q >= start + std::max(text.GetLineLength(), 1)) return false;
  return !text.IsKeisenLine() || !text.GetAccess() || !InRuledPiece(*text.GetAccess(), start, q);
}

bool CKelmoHighlighter::AreShowable(CEditText& text, const KelmoLocation& at) {
  if (at.start < 0 || at.end < at.start || text.SelectPart(at.part) != 1) return false;
  if (!IsShowable(text, at.start, false)) return false;
  return at.end == at.start || IsShowable(text, at.end, true);
}

bool CKelmoHighlighter::Show(std::int32_t key, const KelmoLocation& at, const ReverseRecord* box) {
  Remove(key);
  if (!edit_) return false;
  CEditText text(edit_);
  if (!AreShowable(text, at)) return false;
  if (at.end == at.start && !box) return true;  // nothing to invert; the caret shows the place
  Stretch stretch;
  stretch.key = key;
  stretch.at = at;
  if (box) stretch.box = *box;
  shown_.push_back(stretch);
  if (Build()) return true;
  shown_.pop_back();
  static_cast<void>(Build());  // the others as they were
  return false;
}

void CKelmoHighlighter::Remove(std::int32_t key) {
  const auto gone = std::remove_if(shown_.begin(), shown_.end(), [key](const Stretch& s) { return s.key == key; });
  if (gone == shown_.end()) return;
  shown_.erase(gone, shown_.end());
  TakeOff();
  static_cast<void>(Build());  // a stretch the text lost is simply not shown again
}

void CKelmoHighlighter::RemoveFindings() {
  const auto gone = std::remove_if(shown_.begin(), shown_.end(), [](const Stretch& s) { return s.key != kFocusKey; });
  if (gone == shown_.end()) return;
  shown_.erase(gone, shown_.end());
  TakeOff();
  static_cast<void>(Build());  // as in the refresh above
}

void CKelmoHighlighter::Clear() {
  shown_.clear();
  TakeOff();
  region_.reset();
}

bool CKelmoHighlighter::IsShown(std::int32_t key) const {
  return std::any_of(shown_.begin(), shown_.end(), [key](const Stretch& s) { return s.key == key; });
}

void CKelmoHighlighter::TakeOff() {
  if (marked_ && region_) static_cast<void>(region_->Hide());  // a region already hidden stays so
  marked_ = false;
  if (region_) region_->Reset();
}

bool CKelmoHighlighter::Build() {
  if (shown_.empty()) return true;
  if (!region_) {
    try {
      auto region = std::make_unique<CReverseRegion>(edit_);
      if (!region->AttachText(nullptr)) return false;
      region_ = std::move(region);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  region_->Reset();
  region_->ResetCache();
  for (const Stretch& s : shown_) {
    if (!region_->AddStretch(s.at.part, s.at.start, s.at.end, s.box ? &*s.box : nullptr)) return false;
  }
  marked_ = true;
  return true;
}

}  // namespace mavo::ovmavo
