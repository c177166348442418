#include "editor-control/elements/element_nesting.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::element_nesting {
namespace {

constexpr std::int32_t kFootnoteTextKind = 15;
constexpr std::int32_t kEvenSpacingKind = 7;
constexpr std::int32_t kFrameAnchorKind = 48;
constexpr std::int32_t kInsertionMark = 65;
constexpr std::int32_t kDeletionMark = 66;
constexpr std::int32_t kHighestKind = 86;
constexpr int kHyperlinkClass = 17;
constexpr std::int32_t kEmptyPart = tag::kPartOpenLength + tag::kPartCloseLength;
// From an element header to the end of its first part's open tag, less the header.
constexpr std::int32_t kOpenTagTail = 6;

bool IsField(std::int32_t kind) { return kind >= 49 && kind <= 54; }

std::int32_t Lookup(const NestingTable& table, std::int32_t kind, std::int32_t other) {
  if (kind > kHighestKind || other > kHighestKind) return kNotNestable;
  const int row = ClassOf(kind);
  const int column = ClassOf(other);
  if (row < 0) return kNotNestable;
  // A hyperlink never holds another one, whatever its cell says.
  if (column >= 0 && !(row == kHyperlinkClass && other == kind)) {
    const std::int32_t cell = table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell != kNoEntry) return cell;
  }
  return kNotNestable;
}

}  // namespace

int ClassOf(std::int32_t kind) {
  for (const KindClass& k : kKindClasses) {
    if (k.kind == kind) return k.nestingClass;
  }
  return -1;
}

std::int32_t CheckEnclosedKind(std::int32_t kind, std::int32_t innerKind) {
  if (innerKind == kFootnoteTextKind) return kFootnoteTextMark;
  // A field holds anything but corrections.
  if (IsField(kind)) return innerKind == kInsertionMark || innerKind == kDeletionMark ? kCorrectionInField : 0;
  return Lookup(InnerTable(), kind, innerKind);
}

std::int32_t CheckEnclosingKind(std::int32_t kind, std::int32_t outerKind) {
  // A field lies only inside evenly spacing.
  if (IsField(kind)) return outerKind == kEvenSpacingKind ? 0 : kNotNestable;
  return Lookup(OuterTable(), kind, outerKind);
}

std::int32_t WorkerFrameAnchors::CodeOfKind(std::int32_t frameKind) {
  switch (frameKind) {
    case 0: return kAnchorWithoutFrame;
    case 1: return kAnchorOfEmbeddedObject;
    case 2: return kAnchorOfLayoutBox;
    case 3: return kAnchorOfMergeField;
    case 4: return kAnchorOfFigure;
    default: return kNotNestable;
  }
}

WorkerFrameAnchors::WorkerFrameAnchors(const CEditText& text)
    : workers_(text.GetEngine() ? text.GetEngine()->Host().GetCommandWorkers() : nullptr) {}

std::int32_t WorkerFrameAnchors::Code(std::int32_t frameIndex) {
  return CodeOfKind(workers_ ? workers_->FrameKind(frameIndex) : -1);
}

std::int32_t CheckRangeContents(CTextStore& store, std::int32_t kind, std::int32_t cellStart, std::int32_t start,
                                std::int32_t end, std::uint32_t flags, FrameAnchorCheck* frames) {
  constexpr std::uint32_t kSkipEnclosing = 0x1;
  constexpr std::uint32_t kSkipEnclosed = 0x2;
  if (cellStart < 0 || end <= cellStart || end > store.Count()) return 0;
  std::vector<char16_t> units;
  try {
    units.resize(static_cast<std::size_t>(end - cellStart));
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  if (store.ReadUnits(cellStart, end - cellStart, units.data()) != end - cellStart) return kNoMemory;
  const CTextElements elements(&store);
  const auto n = static_cast<std::int32_t>(units.size());
  for (std::int32_t i = 0; i < n;) {
    const std::int32_t pos = cellStart + i;
    int tagKind = -1;
    std::int32_t length = 1;
    if (!GetTagKindAndLength(units.data() + i, static_cast<std::size_t>(n - i), tagKind, length) &&
        tagKind == tag::kElementKind) {
      // A header cut off by the range's end is judged on the whole text.
      tagKind = elements.IsElementAt(pos) ? tag::kElementKind : -1;
      length = elements.GetElementHeaderLength(pos);
    }
    if (tagKind == tag::kElementKind && elements.IsElementAt(pos)) {
      const std::int32_t header = elements.GetElementHeaderLength(pos);
      const std::int32_t whole = elements.GetElementLength(pos);
      const std::int32_t first = elements.GetPartLength(pos, 0);
      if (header < tag::kElementHeaderMin || whole < header) return kDamagedMarkup;
      const std::int32_t inner = elements.GetElementType(pos);
      std::int32_t code = 0;
      const std::int32_t textEnd = pos + header + kOpenTagTail + (first > kEmptyPart ? first - kEmptyPart : 1);
      if (pos >= start && (pos != start || end >= textEnd)) {
        if (inner == kFrameAnchorKind) {
          char16_t payload[8] = {};
          const std::int32_t read = elements.ReadElementPayload(pos, payload, 8);
          // Without the frames' kinds an anchor is not let in.
          code = frames && read > 0 ? frames->Code(payload[0]) : kNotNestable;
        } else if (!(flags & kSkipEnclosed)) {
          code = CheckEnclosedKind(kind, inner);
        }
      } else if (pos < start && pos + whole > start && !(flags & kSkipEnclosing)) {
        code = CheckEnclosingKind(kind, inner);
      }
      if (code != 0) return code;
      // The walk goes on into the parts.
      if (pos + header < store.Count() - 1 && store.GetUnit(pos + header) != tag::kOpen) return kDamagedMarkup;
      i += header;
      continue;
    }
    if (tagKind == tag::kPartOpenKind || tagKind == tag::kPartCloseKind) {
      i += std::max(length, 1);
      continue;
    }
    if (tagKind == tag::kRuledLineKind) return kRuledLineTag;
    if (tagKind >= 0) return kOtherTag;
    ++i;
  }
  return 0;
}

std::int32_t CheckEndsDepth(CTextStore& store, std::int32_t start, std::int32_t& end, bool intoFirstPart) {
  if (start < 0 || end <= start) return 0;
  const CTextElements elements(&store);
  const std::int32_t outer = elements.FindEnclosingElement(start);
  std::int32_t inner = elements.FindEnclosingElement(end);
  // An end right after the whole first part's text takes the element along.
  while (inner >= 0 && inner != outer && inner >= start && inner != start) {
    const std::int32_t first = elements.GetFirstPartPos(inner);
    if (first < 0 || end != first + elements.GetPartLength(first) - tag::kPartCloseLength) break;
    end = elements.GetElementEnd(inner);
    inner = elements.FindEnclosingElement(end);
  }
  if (inner == outer) return 0;
  if (intoFirstPart && inner == start && elements.IsElementAt(start)) return 0;
  return kDifferentDepths;
}

}  // namespace mavo::ovmavo::element_nesting
