/*
 * Answers, by check number, whether a command can run on a range or at a location: 0 lets it run,
 * anything else is an error number. CheckRangeExecutable sends a number to its check and stores
 * the answer in the record, while CheckLocation does the same for a single place. Many range
 * checks split the range into pieces and look at each one's lines, columns or raw text units;
 * others ask an element accessor made at the caret. The checks over units walk from tag to tag, so
 * their step lengths must stay in line with the store's tag layout.
 */
#include "editor-control/editing/range_checks.h"

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/caret/caret_edit_services.h"
#include "editor-control/caret/caret_support.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/command_check_text.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_sort.h"
#include "editor-control/editing/range_spacing.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

using namespace range_check;

constexpr std::uint32_t kGroupElement = 0x200;
constexpr std::uint16_t kEvenSpacingKind = 7;
// Offsets in units from the start of an element's tag. The flags are 32 bits wide and take units 6
// and 7, low half first.
constexpr std::int32_t kHeaderTypeUnit = 4;
constexpr std::int32_t kHeaderFlagsUnit = 6;

// Both bounds are included.
bool InRange(std::uint16_t v, std::uint16_t low, std::uint16_t high) { return v >= low && v <= high; }
bool IsBreak(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }
// Control units a piece passes over without counting.
bool IsPassedControl(char16_t u) { return u <= 3 || (u >= 5 && u <= 8) || u == 15 || u == 17 || (u >= 19 && u <= 31); }

// The length of the element at units[i] with its parts, from the units alone; -1 when cut off.
std::int32_t ElementSpan(const char16_t* units, std::int32_t n, std::int32_t i) {
  int kind = 0;
  std::int32_t length = 0;
  // Failure here means the units end inside the tag, so no header field may be read from it.
  if (!GetTagKindAndLength(units + i, static_cast<std::size_t>(n - i), kind, length)) return -1;
  std::int32_t at = i + length;
  // Joins two 16-bit units with the low one first: 0x0200 followed by 0x0001 gives 0x00010200.
  const std::uint32_t flags = units[i + kHeaderFlagsUnit] | (static_cast<std::uint32_t>(units[i + kHeaderFlagsUnit + 1]) << 16);
  if ((flags & tag::kHasParts) == 0) return at - i;
  // Parts follow the header one after another; each runs to its close tag at depth 0.
  while (at < n && units[at] == tag::kOpen && at + 1 < n && units[at + 1] == tag::kPartOpenKind) {
    // Parts can hold elements with parts of their own, so opens and closes are counted. Open,
    // open, close, close runs the depth 1, 2, 1, 0, and the part ends at the second close.
    int depth = 0;
    do {
      if (!GetTagKindAndLength(units + at, static_cast<std::size_t>(n - at), kind, length)) return -1;
      if (units[at] == tag::kOpen && kind == tag::kPartOpenKind) ++depth;
      if (units[at] == tag::kPartClose) --depth;
      at += length;
    } while (depth > 0 && at < n);
    // The units ran out before the part's close tag, so the element is cut off.
    if (depth > 0) return -1;
  }
  return at - i;
}

// A text set to a piece's first line, with the piece's bounds as text positions; -1 until
// AttachPiece fills them.
struct PieceText {
  std::unique_ptr<CEditText> text;
  std::int32_t start = -1;
  std::int32_t end = -1;
};

// Fails when the part cannot be selected, when the text does not land on the wanted line, or when
// the positions are negative or reversed. Callers then pass over the piece and do not refuse the
// command.
bool AttachPiece(CEditPublic* engine, const RangePiece& piece, PieceText& out) {
  out.text = std::make_unique<CEditText>(engine);
  if (!out.text->SelectPart(piece.start.PartNumber()) || out.text->SetLine(piece.start.line) != piece.start.line) {
    return false;
  }
  out.start = piece.start.position;
  out.end = piece.end.position;
  return out.start >= 0 && out.end >= out.start;
}

std::int32_t ParagraphLastLine(CEditText& text, std::int32_t line) {
  CTextFlow* flow = text.GetFlow();
  if (!flow || !flow->GetLine(line)) return -1;
  while (flow->GetLine(line + 1) && line + 1 < flow->GetLastLineIndex() &&
         !flow->GetLine(line + 1)->Has(CLayoutLine::kParagraphStart)) {
    ++line;
  }
  return line;
}

// Runs an accessor in its test operation, over the range when one is given. The answer is the
// record's result, and it counts only if the accessor reports that it ran; in all other cases the
// check answers 0.
std::int32_t AccessorCheck(CEditPublic& engine, AccessorKind kind, std::int32_t which, std::int32_t first,
                           CRangeUnit* range = nullptr) {
  EditCommandWorkers* workers = engine.Host().GetCommandWorkers();
  CEditCaret* caret = engine.GetCaret();
  if (!workers || !caret) return 0;
  // A caret where the accessor cannot attach leaves the command to refuse itself.
  std::unique_ptr<EditElementAccess> accessor = workers->MakeAccessor(kind, caret->GetLocation(), true);
  if (!accessor) return 0;
  AccessorTestRecord test{which, first, 0, 0};
  const int done = range ? accessor->RunOnRange(AccessorOperation::kTest, &test, *range)
                         : accessor->Run(AccessorOperation::kTest, &test);
  return done ? test.result : 0;
}

// The range workers are element accessors: they run only where one attaches at the caret.
bool AttachesAtCaret(CEditPublic& engine) { return RangeWorkerAttachesAtCaret(engine); }

// Check 1 as far as the pieces' units and lines decide it.
std::int32_t CheckEvenSpacing(CRangeUnit& range) {
  const int unit = range.GetUnit();
  CEditText text(range.Text() ? range.Text()->GetEngine() : nullptr);
  std::int32_t lastParagraph = -1;
  bool usable = false;
  for (const RangePiece& piece : RangePieces(range)) {
    // An empty piece has nothing to space out and is not held against the range.
    if (piece.start.IsSame(piece.end) && piece.start.position == piece.end.position) continue;
    // Spacing works on a stretch inside one line, so other units and pieces that run over a line
    // end are refused at once.
    if ((unit != kUnitCharacter && unit != kUnitWord && unit != kUnitBlock) || piece.start.line != piece.end.line) {
      return kSpacingWrongUnit;
    }
    if (!text.SelectPart(piece.start.PartNumber()) || text.SetLine(piece.start.line) < 0) continue;
    const std::int32_t paragraph = text.GetParagraphFirstLine(piece.start.line);
    // Compares with the last usable piece only, which suffices to catch neighbours because pieces
    // come in order. The usable flag keeps the first piece from being compared with the starting
    // -1.
    if (usable && paragraph == lastParagraph) return kSpacingSameParagraph;
    lastParagraph = paragraph;
    usable = true;
  }
  // When every piece was empty or could not be reached, that is an error of its own.
  return usable ? 0 : kSpacingNoPiece;
}

// Where a place's column begins: the outermost element opening in it comes
// before its text. The place's own position when the column has none.
std::int32_t ColumnHead(CEditText& text, const CEditLocation& at) {
  // The text has to stand on the place's line before a column can be looked up in it.
  if (at.column < 0 || text.SetLine(at.line) != at.line) return at.position;
  const std::int32_t head = text.GetColumnPosition(at.column, 0, true);
  // The earlier position wins. If the column opens with an element at 40 and the place is at 43,
  // the answer is 40; a failed lookup gives back 43.
  return head >= 0 && (at.position < 0 || head < at.position) ? head : at.position;
}

// Check 251: no evenly-spacing element at the top level of a piece. A piece
// covers whole columns: an element opening in its first column is its own,
// one opening in the column it ends before is not.
std::int32_t CheckNoEvenSpacing(CRangeUnit& range) {
  CEditPublic* engine = range.Text() ? range.Text()->GetEngine() : nullptr;
  for (const RangePiece& piece : RangePieces(range)) {
    PieceText pt;
    if (!AttachPiece(engine, piece, pt)) continue;
    // Both ends move back to the heads of their columns. A piece ending at 55 in a column whose
    // element opens at 52 then ends at 52, which leaves that element out, while an element opening
    // in the first column is taken in.
    pt.end = ColumnHead(*pt.text, piece.end);
    pt.start = ColumnHead(*pt.text, piece.start);
    const std::int32_t n = pt.end - pt.start;
    std::vector<char16_t> units;
    try {
      // The lower bound of 0 matters because moving the ends can make n negative, and a negative
      // count cast to size_t would be huge.
      units.resize(static_cast<std::size_t>(std::max(n, 0)));
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    if (n <= 0 || pt.text->ReadUnits(pt.start, n, units.data()) != n) continue;
    for (std::int32_t i = 0; i < n;) {
      int kind = 0;
      std::int32_t length = 1;
      if (units[static_cast<std::size_t>(i)] == tag::kOpen || units[static_cast<std::size_t>(i)] == tag::kPartClose) {
        // A tag cut off by the end of the piece has no readable header, so the scan of this piece
        // stops there.
        if (!GetTagKindAndLength(units.data() + i, static_cast<std::size_t>(n - i), kind, length)) break;
        if (kind == tag::kElementKind) {
          if (units[static_cast<std::size_t>(i + kHeaderTypeUnit)] == kEvenSpacingKind) return kHoldsEvenSpacing;
          // Steps over the element with its parts, which is why nested elements are not looked at.
          // For a cut-off element ElementSpan gives -1 and the header's length is used.
          length = std::max(ElementSpan(units.data(), n, i), length);
        }
      }
      // Moves at least one unit on, so a zero length cannot hold the loop in place.
      i += std::max(length, 1);
    }
  }
  return 0;
}

// A single line that is neither ruled nor a page style border is enough to pass; the refusal needs
// the whole range to consist of such lines.
std::int32_t CheckOrdinaryLine(CRangeUnit& range) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  if (!text || !text->SelectPart(s.PartNumber())) return kNoOrdinaryLine;
  for (std::int32_t line = s.line; line <= e.line; ++line) {
    if (!text->Lines().IsKeisenLine(line) && !text->Lines().IsPageStyleBorder(line)) return 0;
  }
  return kNoOrdinaryLine;
}

std::int32_t CheckStartLine(CRangeUnit& range) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  return text && text->SelectPart(s.PartNumber()) && text->SetLine(s.line) == s.line ? 0 : kNoStartLine;
}

// Passes as soon as one column in the pieces is a place where the caret can stop.
std::int32_t CheckCaretColumn(CRangeUnit& range) {
  CEditText* text = range.Text();
  if (!text) return kNoCaretColumn;
  for (const RangePiece& piece : RangePieces(range)) {
    if (!text->SelectPart(piece.start.PartNumber()) || text->SetLine(piece.start.line) != piece.start.line) {
      return kNoCaretColumn;
    }
    for (std::int32_t line = piece.start.line; line <= piece.end.line; ++line) {
      if (text->SetLine(line) != line) continue;
      const std::int32_t from = line == piece.start.line ? piece.start.column : 0;
      // The first line counts from the piece's start column, the last one up to and including its
      // end column, and lines between them in full. GetLastColumn refers to the line set just
      // above.
      const std::int32_t to = line == piece.end.line ? piece.end.column : text->GetLastColumn(true);
      for (std::int32_t column = from; column <= to; ++column) {
        if (text->IsUnitStop(column, 0)) return 0;
      }
    }
  }
  return kNoCaretColumn;
}

// A paper in a marked range keeps its page style unless the line at that
// end is the break that opens or closes it.
bool PaperRefuses(CEditText& text, std::int32_t line, std::int32_t page, std::uint16_t kind) {
  CTextFlow* flow = text.GetFlow();
  // Without a flow or a layout manager there is no paper to ask about, and nothing is refused.
  CALayoutManager* layout = flow ? flow->GetManager() : nullptr;
  return layout && layout->IsOverlayPaper(layout->GetPaperOfPage(page)) && text.GetPageControlKind(line) != kind;
}

// Check 700: ranks are given only from the page body.
std::int32_t CheckRankRange(CRangeUnit& range) {
  // Looks only at the line where the normalized range starts.
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  AreaRef area;
  const bool body = text && text->SelectPart(s.PartNumber()) && text->GetLineAreaCopy(area, s.line) &&
                    area.kind == AreaRef::kBodyColumn;
  return body ? 0 : kRankNotInBody;
}

}  // namespace

// The tests run from the narrowest to the widest, and the first that fails gives the answer, so
// their order decides which error the user sees.
std::int32_t CheckPageStyleChange(CRangeUnit& range) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  if (!text || !text->SelectPart(s.PartNumber())) return kNotInBody;
  // Tested before the area, so a range on just the border line gets its own error.
  if (s.line == e.line && text->Lines().IsPageStyleBorder(s.line)) return kOnBorderLine;
  AreaRef area;
  if (!text->GetLineAreaCopy(area, s.line) || area.kind != AreaRef::kBodyColumn) return kNotInBody;
  // The two ends need different breaks: the start line the one for a page style, the end line the
  // one for a paper.
  if (PaperRefuses(*text, s.line, s.page, CPageControlTags::kPageStyleBreak) ||
      PaperRefuses(*text, e.line, e.page, CPageControlTags::kPaperBreak)) {
    return kPaperControl;
  }
  return 0;
}

std::int32_t CheckBlockColumns(CRangeUnit& range) {
  CEditText* text = range.Text();
  if (range.GetUnit() != kUnitBlock || !text) return 0;
  const CEditLocation& s = range.NormalizedStart();
  AreaRef column;
  if (!text->SelectPart(s.PartNumber()) || !text->GetLineAreaCopy(column, s.line)) return 0;
  for (const RangePiece& piece : RangePieces(range)) {
    AreaRef area;
    // Each piece of a block is one stretch of a line, and its area has to equal that of the
    // range's first line.
    if (!text->GetLineAreaCopy(area, piece.start.line) || !(area == column)) return kBlockColumns;
    const CLayoutLine* line = text->Lines().GetLineRecord(piece.start.line);
    if (!line || !text->Lines().IsKeisenLine(piece.start.line)) continue;
    for (const LineKeisenCell& cell : line->keisenCells) {
      // Two closed intervals overlap when each begins no later than the other ends. A cell over
      // columns 4 to 9 is crossed by a piece over 9 to 12, but not by one over 10 to 12.
      const bool crossed = cell.firstColumn <= piece.end.column && cell.lastColumn >= piece.start.column;
      // Alignment 0 and the paragraph's alignment let a crossed cell pass.
      if (crossed && cell.alignment != 0 && cell.alignment != LineKeisenCell::kParagraphAlignment) return kBlockLine;
    }
  }
  return 0;
}

std::vector<RangePiece> RangePieces(CRangeUnit& range, bool lastFirst) {
  std::vector<RangePiece> pieces;
  RangePiece piece;
  // The workers look into a column that a piece starts inside of themselves.
  const std::uint32_t flags = CRangeUnit::kPieceKeepUnitIndex |
                              (lastFirst ? CRangeUnit::kPieceBackward : CRangeUnit::kPieceForward);
  // Passing -1 asks for the first piece and passing the index just received asks for the next; a
  // negative index ends the walk. The one local piece is refilled on each turn and copied into the
  // list.
  for (std::int32_t i = range.GetNextPiece(-1, piece.start, piece.end, flags); i >= 0;
       i = range.GetNextPiece(i, piece.start, piece.end, flags)) {
    pieces.push_back(piece);
  }
  return pieces;
}

// A 0 is not yet a pass. The scan then looks at the group flag and refuses with kCrossOtherElement
// when the element is no group.
std::int32_t CrossElementAnswer(std::uint16_t kind) {
  if (kind == 5) return kCrossRuby;
  if (kind == 9) return 0x1010FE6;
  if (kind == 10) return 0x1010FD4;
  if (kind == 11) return 0x1010FD3;
  if (InRange(kind, 12, 13)) return 0x1010FE4;
  if (InRange(kind, 14, 15)) return 0x1010FE0;
  if (kind == 21) return 0x1010FE3;
  if (kind == 25) return 0x1010FDB;
  if (kind == 29) return 0x1010FD7;
  if (kind == 48) return 0x1010FE1;
  if (InRange(kind, 49, 54)) return kCrossField;
  if (InRange(kind, 65, 66)) return kCrossCorrection;
  return 0;
}

// The character count starts anew with each piece, while provisional belongs to the caller and
// lives on across pieces. Tags are judged by kind, other units as breaks, skipped controls or
// counted characters.
std::int32_t ScanCrossPiece(const char16_t* units, std::int32_t n, std::int32_t& provisional) {
  std::int32_t counted = 0;
  for (std::int32_t i = 0; i < n;) {
    const char16_t u = units[i];
    if (u == tag::kOpen || u == tag::kPartClose) {
      int kind = 0;
      std::int32_t length = 0;
      // A tag that is cut off ends the scan, with a break seen earlier as the answer if there was
      // one.
      if (!GetTagKindAndLength(units + i, static_cast<std::size_t>(n - i), kind, length)) return provisional;
      std::int32_t answer = 0;
      bool passOver = false;
      if (u == tag::kPartClose || kind == tag::kPartOpenKind) {
        passOver = true;
      } else if (kind == tag::kElementKind) {
        const std::uint16_t type = units[i + kHeaderTypeUnit];
        const std::uint32_t flags =
            units[i + kHeaderFlagsUnit] | (static_cast<std::uint32_t>(units[i + kHeaderFlagsUnit + 1]) << 16);
        answer = CrossElementAnswer(type);
        if (answer == 0 && (flags & kGroupElement) != 0) {
          const std::int32_t span = ElementSpan(units, n, i);
          // A group is accepted only if no character comes before it and it reaches the end of the
          // piece. With 40 units and the group at 0, a span of 40 passes and a span of 30 is
          // refused.
          if (counted > 0 || span < 0 || i + span < n) return kCrossGroup;
          if (provisional != 0) return provisional;
          length = span;
          passOver = true;
        } else if (answer == 0) {
          answer = kCrossOtherElement;
        }
      } else if (kind == tag::kParagraphBlockKind) {
        // A paragraph block is harmless ahead of the first counted character, but after one it
        // splits the text like a break.
        if (counted > 0) answer = kCrossBreak;
        passOver = answer == 0;
      } else if (kind == tag::kPageControlKind) {
        answer = kCrossPageControl;
      } else if (kind == tag::kRuledLineKind) {
        answer = kCrossRuledLine;
      } else {
        passOver = true;
      }
      // Past this line passOver is true, since every branch above sets either an answer or
      // passOver. A new branch that set neither would leave i unchanged and loop forever.
      if (answer != 0) return answer;
      // A break in mid-piece: the next tag ends the check with its answer.
      if (provisional != 0 && u == tag::kOpen && kind != tag::kPartOpenKind) return provisional;
      if (passOver) i += std::max(length, 1);
      continue;
    }
    if (IsBreak(u)) {
      // A break as the last unit is allowed. In a piece of 6 units a break at index 5 passes,
      // while one at index 2 is remembered and scanning goes on.
      if (i != n - 1) provisional = kCrossBreak;
    } else if (!IsPassedControl(u)) {
      // Eight characters pass and the ninth refuses the piece.
      if (++counted > kCrossMaxCharacters) return kCrossTooLong;
    }
    ++i;
  }
  // Gives 0 even when a break was remembered; CheckCross turns that into an answer at the next
  // piece or after the last.
  return 0;
}

// Goes through the pieces in order and stops at the first refusal. Pieces that cannot be attached
// or read are passed over.
std::int32_t CheckCross(CRangeUnit& range) {
  CEditPublic* engine = range.Text() ? range.Text()->GetEngine() : nullptr;
  std::int32_t provisional = 0;
  for (const RangePiece& piece : RangePieces(range)) {
    PieceText pt;
    if (!AttachPiece(engine, piece, pt)) continue;
    std::int32_t start = pt.start;
    if (piece.start.unitIndex > 0) {
      // A start inside a column: the element the column holds decides.
      const std::int32_t element = pt.text->GetColumnPosition(piece.start.column, 0, false);
      CTextElements elements(pt.text->GetAccess() ? pt.text->GetAccess()->GetStore() : nullptr);
      if (element >= 0 && pt.text->GetAccess() && elements.IsElementAt(element)) {
        // Kinds 72 to 75 are refused only here, where the range starts inside them. The ruby,
        // field and correction kinds get the same answers as in the scan.
        const std::uint16_t kind = elements.GetElementType(element);
        const std::int32_t answer = kind == 5 || InRange(kind, 49, 54) || InRange(kind, 65, 66)
                                        ? CrossElementAnswer(kind)
                                        : (InRange(kind, 72, 75) ? kCrossOtherElement : 0);
        if (answer != 0) return answer;
        const std::int32_t end = elements.GetElementEnd(element);
        // Compares where the element and the piece end. With the element ending at 60, a piece
        // ending at 55 lies within it and is passed over, one ending at 60 goes on to the scan,
        // and one ending at 70 runs out of it and is refused.
        if (end > pt.end) continue;
        if (end >= 0 && end < pt.end) return kCrossGroup;
      }
    }
    // A break remembered from an earlier piece was not the end of the range after all, since
    // another piece follows.
    if (provisional != 0) return provisional;
    const std::int32_t n = pt.end - start;
    if (n <= 0) continue;
    std::vector<char16_t> units;
    try {
      units.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
      return kNoMemory;
    }
    if (pt.text->ReadUnits(start, n, units.data()) != n) continue;
    const std::int32_t answer = ScanCrossPiece(units.data(), n, provisional);
    if (answer != 0) return answer;
  }
  // Delivers a break that was remembered in the last piece scanned.
  return provisional;
}

std::int32_t CheckParagraphSpan(CRangeUnit& range) {
  CEditText* text = range.Text();
  const CEditLocation& s = range.NormalizedStart();
  const CEditLocation& e = range.NormalizedEnd();
  if (!text || !text->SelectPart(s.PartNumber())) return 0;
  const std::int32_t first = text->GetParagraphFirstLine(s.line);
  const std::int32_t last = ParagraphLastLine(*text, e.line);
  // The two are equal only when the paragraph where the range starts and the one where it ends are
  // a single line together, and that is the case refused. Testing first against 0 keeps two failed
  // lookups of -1 from counting as equal.
  return first >= 0 && first == last ? kOneParagraphLine : 0;
}

// The return value says nothing about the check; callers must read the record's result. A number
// without a case leaves the answer at 0.
std::int32_t CheckRangeExecutable(CRangeUnit& range, CommandCheckRecord& record) {
  CEditPublic* engine = range.Text() ? range.Text()->GetEngine() : nullptr;
  // Only the low 16 bits hold the check number, so a code of 0x000100FA runs check 250.
  const std::int32_t code = static_cast<std::int32_t>(record.code & 0xFFFF);
  const std::int32_t first = record.extras && record.extraCount > 0 ? record.extras[0] : 0;
  std::int32_t answer = 0;
  if (!engine) {
    record.result = 0;
    return 0;
  }
  switch (code) {
    // Checks 1 and 262 look at the range only when a range worker could attach at the caret;
    // elsewhere they answer 0.
    case 1: answer = AttachesAtCaret(*engine) ? CheckEvenSpacing(range) : 0; break;
    case 2: answer = AccessorCheck(*engine, AccessorKind::kRuby, 1, 0, &range); break;
    case 257: answer = AccessorCheck(*engine, AccessorKind::kRuby, 2, 0, &range); break;
    case 3: answer = AccessorCheck(*engine, AccessorKind::kCharacterField, 1, first, &range); break;
    case 4: answer = AccessorCheck(*engine, AccessorKind::kIndexEntry, 0, 0, &range); break;
    case 250: answer = CheckParagraphSpan(range); break;
    case 251: answer = CheckNoEvenSpacing(range); break;
    case 252: answer = CheckOrdinaryLine(range); break;
    case 253: answer = CheckBlockColumns(range); break;
    case 254: answer = CheckStartLine(range); break;
    case 255: answer = CheckCaretColumn(range); break;
    case 256: answer = CheckPageStyleChange(range); break;
    case 261:
      // Without a caret this check refuses, unlike the accessor checks, which answer 0.
      answer = engine->GetCaret() ? caret_services::TestOverlayRange(*engine->GetCaret(), range)
                                  : static_cast<std::int32_t>(kOverlayRangeOutsideMainText);
      break;
    case 262: answer = AttachesAtCaret(*engine) ? CheckCross(range) : 0; break;
    case 450: answer = CCommandCheckText(engine, &range).CheckCommand(code); break;
    case 700: answer = CheckRankRange(range); break;
    case 701: answer = AccessorCheck(*engine, AccessorKind::kHyperlink, 0, 0, &range); break;
    case CLineSortEngine::kSortByCodeCommand:
    case CLineSortEngine::kSortByNumberCommand: answer = CLineSortEngine(*engine, range).Query(code); break;
    // 263 is always 0.
    default: break;
  }
  record.result = answer;
  return 0;
}

// Codes 200 and 203 share one test, as do 201 and 204; the code only selects which error number
// comes back. Each test first needs the text to stand on the location's line.
std::int32_t CheckLocation(CEditPublic& engine, std::int32_t code, const CEditLocation& at) {
  CEditText text(&engine);
  const bool onLine = text.SelectPart(at.PartNumber()) && text.SetLine(at.line) == at.line;
  switch (code) {
    case 200:
    case 203: {
      bool refused = !onLine || !text.IsUnitStop(at.column, 0);
      if (!refused) {
        char16_t u = 0;
        const std::int32_t p = text.GetColumnPosition(at.column, 0, false);
        // A place directly on a break unit has no character to take an attribute. A column without
        // a position, or one that cannot be read, is not refused for this.
        refused = p >= 0 && text.ReadUnits(p, 1, &u) == 1 && part_rules::IsBreakUnit(u);
      }
      return refused ? (code == 200 ? kAttrLocation : kAttrLocationSecond) : 0;
    }
    case 201:
    case 204: {
      const bool refused = !onLine || !text.IsUnitStop(at.column, 0);
      return refused ? (code == 201 ? kParagraphLocation : kParagraphLocationSecond) : 0;
    }
    case 202: {
      AreaRef area;
      if (!onLine || !text.GetLineAreaCopy(area, at.line) || area.kind != AreaRef::kBodyColumn) {
        return kLocationNoPageStyle;
      }
      CDocumentModel* model = engine.Host().GetDocumentModel();
      TextStoreOwner* owner = model ? model->GetControl() : nullptr;
      // Needs both a body column and a page style number other than 0 for the line's page; a
      // missing model or owner counts as no page style.
      return owner && owner->PageStyleNumberOf(text.GetPageOfLine(at.line)) != 0 ? 0 : kLocationNoPageStyle;
    }
    default: return 0;
  }
}

}  // namespace mavo::ovmavo
