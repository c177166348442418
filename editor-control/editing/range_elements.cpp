/*
 * Wraps runs of text in cross elements, takes such elements out again, and works out an
 * even-spacing width with its flags. Setting and cancelling both split the range into pieces,
 * handle them from the last to the first, and lay out the lines again once at the end. CrossPiece
 * does the edits for one piece, with IsCrossCandidate deciding which units may join a run. Each
 * insertion or removal shifts the text behind it, so positions are either taken from back to front
 * or corrected as the scan goes.
 */
#include "editor-control/editing/range_elements.h"

#include <algorithm>
#include <vector>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

namespace cc = platform::char_class;

constexpr std::uint32_t kGroupElement = 0x200;
constexpr std::u16string_view kAsciiNumeralMarks = u"(),.<>[]{}";
// Holds the half-width corner brackets as well as full-width marks, since the japanese branch does
// not look at kHalfBrackets.
constexpr std::u16string_view kFullNumeralMarks =
    u"\uFF62\uFF63\u3008\u3009\u300C\u300D\uFF08\uFF09\uFF0C\uFF0E\uFF3B\uFF3D\uFF5B\uFF5D";
constexpr std::u16string_view kHalfBrackets = u"\uFF62\uFF63";

bool Contains(std::u16string_view set, char16_t u) { return set.find(u) != std::u16string_view::npos; }

// Elements the crossing leaves whole and never starts inside.
bool IsClosedKind(std::uint16_t kind) {
  return kind == 5 || (kind >= 49 && kind <= 54) || kind == 65 || kind == 66 || (kind >= 72 && kind <= 75);
}

CDocumentModel* ModelOf(CEditPublic* engine) { return engine ? engine->Host().GetDocumentModel() : nullptr; }

}  // namespace

// With no option set, every unit from 32 up qualifies. Otherwise numeral and alphabet each add
// their own marks and classes, and japanese only widens those sets. With numeral alone, '5' and
// '(' pass but 'a' does not.
bool IsCrossCandidate(char16_t u, const CrossRecord& r) {
  if (u == 9 || u == 4) return true;
  if (u < 32) return false;
  if (!r.numeral && !r.alphabet && !r.japanese) return true;
  std::uint32_t mask = 0;
  if (r.japanese) {
    if (r.numeral && (Contains(kAsciiNumeralMarks, u) || Contains(kFullNumeralMarks, u))) return true;
    if (r.alphabet && (u == u'\'' || u == u'-' || u == 0x2019 || u == 0xFF0D)) return true;
    if (r.numeral) mask |= cc::kDigits;
    if (r.alphabet) mask |= cc::kLetters;
  } else {
    if (r.numeral && (Contains(kAsciiNumeralMarks, u) || Contains(kHalfBrackets, u))) return true;
    if (r.alphabet && (u == u'\'' || u == u'-')) return true;
    if (r.numeral) mask |= cc::kHalfDigit;
    if (r.alphabet) mask |= cc::kHalfLetters;
  }
  // The mask is still 0 when japanese is the only option, so nothing but units 9 and 4 qualifies
  // then.
  return mask != 0 && platform::TestCharClass(u, mask);
}

// Only -1 selects the relative width; an absolute 0 stays absolute. Other negatives are clamped
// before the narrowing cast, so an absolute -2 gives 0 rather than 65534.
std::uint16_t EvenSpacingWidth(std::int32_t absolute, std::int32_t relative, std::uint32_t& flags) {
  const bool useRelative = absolute == -1;
  flags = useRelative ? even_spacing::kRelativeFlags : even_spacing::kAbsoluteFlags;
  const std::int32_t width = std::clamp(useRelative ? relative : absolute, 0, even_spacing::kMaxWidth);
  return static_cast<std::uint16_t>(width);
}

// Finds all the elements before touching the text, then unwraps them from the back, so the start
// positions still to be used stay valid, also for an element that encloses another.
std::int32_t RemoveElementsOfKind(CEditText& text, std::int32_t start, std::int32_t end, std::uint16_t kind) {
  CTextStoreAccess* access = text.GetAccess();
  if (!access || start < 0 || end <= start) return 0;
  CElementEditor editor(access->GetStore(), ModelOf(text.GetEngine()));
  std::vector<std::int32_t> found;
  std::int32_t pos = start;
  while (pos < end && editor.FindElementOfType(pos, end, kind) && pos < end) found.push_back(pos++);
  std::int32_t removed = 0;
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    if (text.UnwrapElement(*it, false) > 0) ++removed;
  }
  return removed;
}

// The end is a local copy that grows with each insertion. A failed insertion stops the scan and
// returns the count reached so far.
std::int32_t CRangeElementAccessor::CrossPiece(CEditText& text, std::int32_t start, std::int32_t end,
                                               const CrossRecord& record) {
  CTextStoreAccess* access = text.GetAccess();
  CElementEditor editor(access->GetStore(), ModelOf(engine_));
  const bool anyOption = record.numeral || record.alphabet || record.japanese;
  std::int32_t crossed = 0;
  std::int32_t pos = start;
  while (pos < end) {
    // Pass what cannot be crossed; a group element's text is entered.
    while (pos < end) {
      const char16_t u = access->GetUnit(pos);
      if (u == tag::kOpen || u == tag::kPartClose) {
        if (editor.IsElementAt(pos)) {
          std::uint32_t flags = 0;
          const std::uint16_t kind = editor.GetElementType(pos);
          if (!IsClosedKind(kind) && editor.GetElementFlags(pos, flags) && (flags & kGroupElement) != 0) {
            // Steps over the header and the first part's opening tag only, so that the scan goes
            // on inside the group's text.
            pos += editor.GetElementHeaderLength(pos) + tag::kPartOpenLength;
            break;
          }
          // Other elements are passed whole. The minimum of 1 keeps the loop moving if a length
          // comes back as zero or less.
          pos += std::max(editor.GetElementLength(pos), 1);
        } else {
          TagReader reader(access->GetStore());
          pos += reader.Bind(pos) ? std::max(reader.Length(), 1) : tag::kPartCloseLength;
        }
        continue;
      }
      if (u >= 32 || u == 9 || u == 4) break;
      ++pos;
    }
    const std::int32_t runStart = pos;
    while (pos < end && IsCrossCandidate(access->GetUnit(pos), record)) ++pos;
    const std::int32_t length = pos - runStart;
    if (length == 0) {
      // The unit here is not a candidate; without this step the outer loop would stay on it
      // forever.
      ++pos;
      continue;
    }
    // A run over the limit is left alone, not split: with a limit of 3, "12" is crossed and "1234"
    // stays as it is.
    if (length <= record.length) {
      CharAttr first;
      // The mark and the tags take the attributes of the run's first character.
      if (!access->GetCharAttr(runStart, first)) first = kDefaultCharAttr;
      const char16_t mark = cross::kMarkUnit;
      const CEditText::NewElement element{.type = cross::kKind,
                                          .flags = cross::kFlags,
                                          .partSubtype = 1,
                                          .text = {&mark, 1},
                                          .record = &first};
      const std::int32_t header = text.InsertElement(runStart, element, false);
      if (header <= 0) return crossed;
      // The run becomes the element's second part.
      const std::int32_t open =
          text.InsertPartOpenTag(runStart + header, cross::kRunPartId, cross::kRunPartFlags, &first, nullptr, false);
      // The offset counts what was just inserted in front of the run, so the closing tag lands
      // right behind the run's last unit.
      const std::int32_t close = open > 0 ? text.InsertPartCloseTag(runStart + header + open + length, false) : 0;
      const std::int32_t added = header + open + close;
      if (open <= 0 || close <= 0) return crossed;
      // With a run of 2 at 10 and insertions of 8, 4 and 3 units, pos goes from 12 to 27, just
      // past the closing tag. The end moves by the same 15, or the piece's tail would go
      // unscanned.
      pos += added;
      end += added;
      ++crossed;
    }
    // Without options a piece gets one attempt, on its first run, even if that run was too long.
    if (!anyOption) break;
  }
  return crossed;
}

// Returns 1 if at least one run was crossed, otherwise 0 without a new layout.
int CRangeElementAccessor::SetCross(const CrossRecord& record) {
  if (!engine_ || !range_) return 0;
  CDocumentModel* model = ModelOf(engine_);
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  CUndoManager* log = owner ? owner->GetUndoManager() : nullptr;
  CEditText text(engine_);
  std::int32_t crossed = 0;
  // From the last piece on: crossing one moves the text after it.
  for (const RangePiece& piece : RangePieces(*range_, true)) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) continue;
    std::int32_t start = piece.start.position;
    if (piece.start.unitIndex > 0) {
      // A start inside a closed element starts after the whole element.
      const std::int32_t element = text.GetColumnPosition(piece.start.column, 0, false);
      CTextElements elements(text.GetAccess()->GetStore());
      if (element >= 0 && elements.IsElementAt(element) && IsClosedKind(elements.GetElementType(element))) {
        // If a closed element spans 40 to 52 and the range starts at 43, the start becomes 52; a
        // piece ending at or before 52 is then skipped below.
        start = std::max(start, elements.GetElementEnd(element));
      }
    }
    if (start < 0 || piece.end.position <= start) continue;
    if (log) static_cast<void>(log->Record(cross::kUndoMarkRecord));  // a marker only: the change records itself
    crossed += CrossPiece(text, start, piece.end.position, record);
  }
  if (crossed == 0) return 0;
  const CEditLocation& s = range_->NormalizedStart();
  if (text.SelectPart(s.PartNumber()) && text.SetLine(s.line) == s.line) {
    static_cast<void>(text.RelayoutFromLine(range_->NormalizedEnd().line));  // always 1
  }
  return 1;
}

// Unlike SetCross, this lays out again and returns 1 even when no element was found; 0 means only
// that the engine or range is absent.
int CRangeElementAccessor::CancelCross() {
  if (!engine_ || !range_) return 0;
  CEditText text(engine_);
  for (const RangePiece& piece : RangePieces(*range_, true)) {
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) != piece.start.line) continue;
    static_cast<void>(RemoveElementsOfKind(text, piece.start.position, piece.end.position, cross::kKind));  // none is fine
  }
  const CEditLocation& s = range_->NormalizedStart();
  if (text.SelectPart(s.PartNumber()) && text.SetLine(s.line) == s.line) {
    static_cast<void>(text.RelayoutFromLine(range_->NormalizedEnd().line));  // always 1
  }
  return 1;
}

}  // namespace mavo::ovmavo
