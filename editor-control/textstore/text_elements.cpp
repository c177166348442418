/*
 * Finds, measures and edits the tags that sit between the characters of a CTextStore.
 * CTextElements keeps nothing but the store pointer between calls, so a position it returned holds
 * just until the text before it changes. Forward measuring recurses: ElementLength walks an
 * element's parts, PartLength walks one part's contents, and StepFrom sends a nested element back
 * to ElementLength one level deeper. Backward searches go through WalkBack, which reads the
 * trailers of tags in place of their heads. A broken length ends the walk that met it, and setters
 * overwrite header units in place, so the length of the text never changes here.
 */
#include "editor-control/textstore/text_elements.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tag_positions.h"
#include "editor-control/textstore/text_store.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr int kMarkupTypeA = 69;
constexpr int kMarkupTypeB = 73;
constexpr std::uint16_t kMarkupOpenType = 65;
constexpr std::uint16_t kMarkupCloseType = 66;
constexpr std::uint16_t kVariableSpaceType = 9;
constexpr std::int32_t kVariableSpaceLinkUnits = 5;
constexpr std::int32_t kPayloadOffset = 8;

// Forward scans read the text in windows rather than unit by unit, each
// unit read taking the window cache's lock; a tag head is never split
// between two windows.
constexpr std::int32_t kScanWindow = 256;

class ScanWindow {
 public:
  explicit ScanWindow(CTextStore& store) : store_(store) {}

  // The units from pos on, at least a whole tag head where the text holds
  // one; null when nothing can be read there.
  const char16_t* At(std::int32_t pos, std::int32_t& available) {
    const std::int32_t windowEnd = base_ + got_;
    // Being inside the window is not enough, since a tag head must be whole too. With base 0 and
    // 256 units read, position 252 has 4 units left, one short of a part close tag, so the window
    // is read again from 252, unless it already reaches the end of the text and a new read could
    // bring nothing more.
    if (pos < base_ || pos >= windowEnd || (windowEnd - pos < tag::kPartCloseLength && windowEnd < store_.Count())) {
      base_ = pos;
      got_ = store_.ReadUnits(pos, kScanWindow, units_);
      if (got_ <= 0) {
        // Leaves the window empty, so the next call reads again instead of answering from old
        // units.
        got_ = 0;
        return nullptr;
      }
    }
    available = base_ + got_ - pos;
    return units_ + (pos - base_);
  }

 private:
  CTextStore& store_;
  char16_t units_[kScanWindow];
  std::int32_t base_ = 0;
  std::int32_t got_ = 0;
};

// The same for walks backwards: a window ends at the unit asked for, so the
// units before it that a tag check needs are read with it.
class BackWindow {
 public:
  explicit BackWindow(CTextStore& store) : store_(store) {}

  // Answers 0 before the start of the text or where nothing can be read, so tag checks can look
  // back without a range test of their own. Position 1000 outside the window loads 745 to 1000,
  // and a walk then goes down through those 256 units without another read.
  char16_t operator()(std::int32_t pos) {
    if (pos < 0) return 0;
    if (pos < base_ || pos >= base_ + got_) {
      base_ = pos >= kScanWindow - 1 ? pos - (kScanWindow - 1) : 0;
      got_ = store_.ReadUnits(base_, pos - base_ + 1, units_);
      if (pos >= base_ + got_) {
        got_ = 0;
        return 0;
      }
    }
    return units_[pos - base_];
  }

 private:
  CTextStore& store_;
  char16_t units_[kScanWindow];
  std::int32_t base_ = 0;
  std::int32_t got_ = 0;
};

// How many of the first n units are plain text, each a step of one unit:
// only units 28 and 30 open a tag that may be longer.
std::int32_t PlainUnits(const char16_t* units, std::int32_t n) {
  // Gives 0 when units[0] itself opens a tag; the walks then leave that position to StepFrom.
  const char16_t* tagAt =
      std::find_if(units, units + n, [](char16_t u) { return u == tag::kOpen || u == tag::kPartClose; });
  return static_cast<std::int32_t>(tagAt - units);
}

bool HasOneLinkUnit(std::uint16_t type) { return (type >= 10 && type <= 15) || type == 25; }
bool IsMarkup(std::uint16_t type) { return type == kMarkupOpenType || type == kMarkupCloseType; }

}  // namespace

// Sees units alone and not the end of the text, so callers must still compare length with what is
// left. The units 28, 0, 12, 0 give kind 0 and length 12. kind and length are set on failure too,
// so the result has to be checked first.
bool GetTagKindAndLength(const char16_t* units, std::size_t available, int& kind, std::int32_t& length) {
  kind = -1;
  length = 1;
  if (!units || available == 0) return false;
  if (units[0] == tag::kPartClose) {
    kind = tag::kPartCloseKind;
    length = tag::kPartCloseLength;
    return available >= static_cast<std::size_t>(tag::kPartCloseLength);
  }
  if (units[0] != tag::kOpen) return true;
  if (available < static_cast<std::size_t>(tag::kTagHeadUnits)) return false;
  kind = units[1];
  // Two units, low half first. A value with its top bit set turns negative here and fails both
  // checks below.
  length = static_cast<std::int32_t>(units[2] | (static_cast<std::uint32_t>(units[3]) << 16));
  if (kind == tag::kPartOpenKind) return length == tag::kPartOpenLength;
  // An element takes at least 12 units, 8 before its payload and 4 after it; other kinds are held
  // just to the 4 units of the head.
  const std::int32_t least = kind == tag::kElementKind ? tag::kElementHeaderMin : tag::kTagHeadUnits;
  return length >= least;
}

char16_t CTextElements::Unit(std::int32_t pos) const { return store_ ? store_->GetUnit(pos) : 0; }
// The store's count includes one end unit that is no part of the text: with a count of 100 the
// text is 0 to 98 and this gives 99. Without a store it gives 0, which makes the position tests
// below fail before the null pointer is used.
std::int32_t CTextElements::TextEnd() const { return store_ ? store_->Count() - 1 : 0; }

std::uint32_t CTextElements::Value32(std::int32_t pos) const {
  return Unit(pos) | (static_cast<std::uint32_t>(Unit(pos + 1)) << 16);
}

// True says nothing about the length, which GetElementHeaderLength checks. It does prove that
// store_ is not null, and later methods rely on that.
bool CTextElements::IsElementAt(std::int32_t pos) const {
  return pos >= 0 && pos + 1 < TextEnd() && Unit(pos) == tag::kOpen && Unit(pos + 1) == tag::kElementKind;
}

bool CTextElements::IsPartTagAt(std::int32_t pos) const {
  return pos >= 0 && pos + 1 < TextEnd() && Unit(pos) == tag::kOpen && Unit(pos + 1) == tag::kPartOpenKind;
}

std::int32_t CTextElements::GetElementHeaderLength(std::int32_t pos) const {
  if (!IsElementAt(pos)) return -1;
  const std::uint32_t length = Value32(pos + 2);
  // Compared unsigned, so a length with its top bit set counts as huge and is refused. The upper
  // bound keeps the header before the end unit.
  if (length < static_cast<std::uint32_t>(tag::kElementHeaderMin) ||
      length > static_cast<std::uint32_t>(TextEnd() - pos)) {
    return -1;
  }
  return static_cast<std::int32_t>(length);
}

std::uint16_t CTextElements::GetElementType(std::int32_t pos) const {
  return GetElementHeaderLength(pos) < 0 ? kNone16 : Unit(pos + 4);
}

std::uint16_t CTextElements::GetElementSubtype(std::int32_t pos) const {
  return GetElementHeaderLength(pos) < 0 ? kNone16 : Unit(pos + 5);
}

bool CTextElements::GetElementFlags(std::int32_t pos, std::uint32_t& flags) const {
  if (GetElementHeaderLength(pos) < 0) return false;
  flags = Value32(pos + 6);
  return true;
}

std::int32_t CTextElements::GetElementPayloadLength(std::int32_t pos) const {
  const std::int32_t length = GetElementHeaderLength(pos);
  // A header of 14 units holds 2 payload units, one of 12 holds none.
  return length < 0 ? -1 : length - tag::kElementHeaderMin;
}

std::int32_t CTextElements::StepOver(std::int32_t pos, int depth) const {
  // Enough units for a whole part close tag as well as any tag's head.
  char16_t head[tag::kPartCloseLength];
  const std::int32_t got = store_ ? store_->ReadUnits(pos, tag::kPartCloseLength, head) : 0;
  return StepFrom(pos, head, got, depth);
}

// Text counts as one unit, a part tag as its own length and an element as its whole extent with
// parts, so a walk never lands inside a nested element. The head units come from the caller's
// window, which spares another read.
std::int32_t CTextElements::StepFrom(std::int32_t pos, const char16_t* head, std::int32_t available, int depth) const {
  if (available <= 0) return -1;
  int kind = -1;
  std::int32_t length = 1;
  const auto got = static_cast<std::size_t>(std::min(available, tag::kPartCloseLength));
  if (!GetTagKindAndLength(head, got, kind, length)) return -1;
  if (kind == tag::kElementKind) length = ElementLength(pos, depth + 1);
  if (length < 0 || length > TextEnd() - pos) return -1;
  return length;
}

// The depth limit bounds the recursion through PartLength and StepFrom. A header of 12 with one
// part holding 3 text units measures 12 + 7 + 3 + 5 = 27.
std::int32_t CTextElements::ElementLength(std::int32_t pos, int depth) const {
  if (depth > kMaxNesting) return -1;
  const std::int32_t header = GetElementHeaderLength(pos);
  if (header < 0) return -1;
  const int type = Unit(pos + 4);
  const std::uint32_t flags = Value32(pos + 6);
  // These two types may stand alone: without the parts flag they end at their header, and a part
  // tag that follows is not taken as theirs.
  if ((type == kMarkupTypeA || type == kMarkupTypeB) && (flags & tag::kHasParts) == 0) return header;
  std::int32_t p = pos + header;
  // Every other element has at least one part; its parts follow each other.
  do {
    if (!IsPartTagAt(p)) return -1;
    const std::int32_t part = PartLength(p, depth);
    if (part < 0) return -1;
    p += part;
  } while (IsPartTagAt(p));
  return p - pos;
}

std::int32_t CTextElements::PartLength(std::int32_t pos, int depth) const {
  if (!IsPartTagAt(pos) || Value32(pos + 2) != static_cast<std::uint32_t>(tag::kPartOpenLength)) return -1;
  const std::int32_t end = TextEnd();
  // store_ cannot be null once IsPartTagAt was true. Each nested part has a window of its own, so
  // measuring an inner element leaves this level's units untouched, at the price of 256 units of
  // stack per level.
  ScanWindow window(*store_);
  std::int32_t p = pos + tag::kPartOpenLength;
  while (p < end) {
    std::int32_t available = 0;
    const char16_t* units = window.At(p, available);
    if (!units) return -1;
    // Must come before StepFrom, which would step over the close tag like other tags and run on
    // past the end of this part.
    if (units[0] == tag::kPartClose) {
      return p + tag::kPartCloseLength <= end ? p + tag::kPartCloseLength - pos : -1;
    }
    // Bounded by end as well as by the window, so the end unit is never counted as text: with p
    // 90, end 99 and 40 units available, at most 9 are skipped.
    if (const std::int32_t plain = PlainUnits(units, std::min(available, end - p)); plain > 0) {
      p += plain;
      continue;
    }
    const std::int32_t step = StepFrom(p, units, available, depth);
    if (step <= 0) return -1;
    p += step;
  }
  return -1;
}

std::int32_t CTextElements::GetElementLength(std::int32_t pos) const { return ElementLength(pos, 0); }

std::int32_t CTextElements::GetFirstPartPos(std::int32_t pos) const {
  const std::int32_t header = GetElementHeaderLength(pos);
  return header < 0 ? -1 : pos + header;
}

std::int32_t CTextElements::GetElementEnd(std::int32_t pos) const {
  const std::int32_t length = GetElementLength(pos);
  return length < 0 ? -1 : pos + length;
}

std::int32_t CTextElements::GetPartLength(std::int32_t pos) const { return PartLength(pos, 0); }

std::int32_t CTextElements::GetPartId(std::int32_t pos) const { return IsPartTagAt(pos) ? Unit(pos + 4) : -1; }

// Walks the parts in text order, so the first of two parts with the same id wins. A part that
// cannot be measured ends the search with -1, just as an absent one does.
std::int32_t CTextElements::FindPart(std::int32_t pos, std::uint16_t id) const {
  std::int32_t p = GetFirstPartPos(pos);
  if (p < 0) return -1;
  while (IsPartTagAt(p)) {
    if (Unit(p + 4) == id) return p;
    const std::int32_t part = GetPartLength(p);
    if (part < 0) return -1;
    p += part;
  }
  return -1;
}

// end is inclusive and limits where a header may begin, not where it finishes. pos changes only on
// success. Part tags are stepped over singly, so a search that starts at a part goes on into its
// contents.
bool CTextElements::FindNextElement(std::int32_t& pos, std::int32_t end) const {
  if (!store_) return false;
  const std::int32_t textEnd = TextEnd();
  const std::int32_t last = end < 0 ? textEnd - 1 : end;
  ScanWindow window(*store_);
  std::int32_t p = pos < 0 ? 0 : pos;
  while (p <= last && p < textEnd) {
    std::int32_t available = 0;
    const char16_t* units = window.At(p, available);
    if (!units) return false;
    if (available >= 2 && p + 1 < textEnd && units[0] == tag::kOpen && units[1] == tag::kElementKind) {
      pos = p;
      return true;
    }
    if (const std::int32_t plain = PlainUnits(units, std::min(available, std::min(last + 1, textEnd) - p)); plain > 0) {
      p += plain;
      continue;
    }
    const std::int32_t step = StepFrom(p, units, available, 0);
    if (step <= 0) return false;
    p += step;
  }
  return false;
}

bool CTextElements::FindElementBefore(std::int32_t& pos) const { return FindElementBeforeBounded(pos, 0); }

// pos moves to the start of the header found. That header's own trailer lies after the new pos, so
// calling again with it finds an earlier element, not the same one.
bool CTextElements::FindElementBeforeBounded(std::int32_t& pos, std::int32_t low) const {
  const std::int32_t start = ElementBefore(pos, low);
  if (start < 0) return false;
  pos = start;
  return true;
}

std::int32_t CTextElements::ElementBefore(std::int32_t pos, std::int32_t low) const {
  return WalkBack(pos, low, false);
}

// With a header at 0 to 11, a part open tag at 12 to 18 and text from 19, an enclosing search from
// 20 meets the open tag's end at 18, depth falls to 0, p becomes 11, and the trailer there leads
// back to 0. The close tag of an earlier or nested part raises depth until its open tag is met, so
// headers inside such parts are passed over.
std::int32_t CTextElements::WalkBack(std::int32_t pos, std::int32_t low, bool enclosing) const {
  if (!store_ || pos < 0) return -1;
  // A position at or past the end unit starts at the last text unit; in an empty text that is -1
  // and the loop does not run.
  std::int32_t p = pos < TextEnd() ? pos : TextEnd() - 1;
  const std::int32_t floor = low < 0 ? 0 : low;
  int depth = 1;  // parts left to leave before a header encloses pos
  BackWindow unitAt(*store_);
  while (p >= floor) {
    if (IsPartOpenEndIn(unitAt, p)) {
      --depth;
      p -= tag::kPartOpenLength;
      continue;
    }
    if (IsPartCloseEndIn(unitAt, p)) {
      ++depth;
      p -= tag::kPartCloseLength;
      continue;
    }
    // A trailer takes 4 units, so one ending before position 3 cannot be whole and the unit counts
    // as text.
    if (unitAt(p) != tag::kTrailerEnd || p < tag::kTagHeadUnits - 1) {
      --p;
      continue;
    }
    const std::int32_t length = TagLengthFromTrailerIn(unitAt, p);
    if (length < 0) return -1;  // a trailer whose length reaches before the text
    const std::int32_t start = p - length + 1;
    // The trailer gives the start, and IsElementAt confirms that a head stands there; if the two
    // ends disagree the walk gives up.
    if (unitAt(p - 1) == tag::kElementKind && (!enclosing || depth == 0)) return IsElementAt(start) ? start : -1;
    if (enclosing && depth == 0) return -1;  // only a header can stand before a first part
    p = start - 1;
  }
  return -1;
}

// Nested elements are stepped over whole, so the close tag found is not one of theirs. The walk
// goes unit by unit without PlainUnits, because a zero unit must end the search and PlainUnits
// would skip it.
std::int32_t CTextElements::FindPartClose(std::int32_t pos) const {
  if (!store_) return -1;
  ScanWindow window(*store_);
  std::int32_t p = pos < 0 ? 0 : pos;
  while (p < TextEnd()) {
    std::int32_t available = 0;
    const char16_t* units = window.At(p, available);
    if (!units) return -1;
    if (units[0] == tag::kPartClose) return p;
    if (units[0] == 0) return -1;
    const std::int32_t step = StepFrom(p, units, available, 0);
    if (step <= 0) return -1;
    p += step;
  }
  return -1;
}

bool CTextElements::SetElementSubtype(std::int32_t pos, std::uint16_t subtype) {
  if (GetElementHeaderLength(pos) < 0) return false;
  const char16_t unit = subtype;
  return store_->WriteUnits(pos + 5, 1, &unit) == 1;
}

bool CTextElements::SetElementType(std::int32_t pos, std::uint16_t type) {
  constexpr std::int32_t kTypeUnit = 4;
  if (GetElementHeaderLength(pos) < 0) return false;
  const char16_t unit = type;
  return store_->WriteUnits(pos + kTypeUnit, 1, &unit) == 1;
}

bool CTextElements::SetElementFlags(std::int32_t pos, std::uint32_t flags) {
  if (GetElementHeaderLength(pos) < 0) return false;
  // Low half first, as Value32 reads it back: 0x00010084 is written as 0x0084, 0x0001.
  const char16_t units[2] = {static_cast<char16_t>(flags & 0xFFFF), static_cast<char16_t>(flags >> 16)};
  return store_->WriteUnits(pos + 6, 2, units) == 2;
}

bool CTextElements::ReadElementInfo(std::int32_t pos, ElementInfo& out) const {
  const std::int32_t header = GetElementHeaderLength(pos);
  if (header < 0) return false;
  out.type = Unit(pos + 4);
  out.subtype = Unit(pos + 5);
  out.flags = Value32(pos + 6);
  out.payloadLength = header - tag::kElementHeaderMin;
  return true;
}

// All or nothing: a payload longer than capacity gives -1 and copies nothing. An element without
// payload gives 0 even with a null dst.
std::int32_t CTextElements::ReadElementPayload(std::int32_t pos, char16_t* dst, std::int32_t capacity) const {
  const std::int32_t n = GetElementPayloadLength(pos);
  if (n < 0 || n > capacity || (n > 0 && !dst)) return -1;
  if (n == 0) return 0;
  return store_->ReadUnits(pos + kPayloadOffset, n, dst) == n ? n : -1;
}

// type is the caller's and is not compared with the header; it decides how many units are wanted.
// A longer payload is fine: with type 9 and 8 payload units, the first 5 are copied.
bool CTextElements::ReadLinkPayload(std::int32_t pos, std::uint16_t type, char16_t* dst) const {
  const std::int32_t need = type == kVariableSpaceType ? kVariableSpaceLinkUnits : HasOneLinkUnit(type) ? 1 : 0;
  if (need == 0 || !dst || GetElementPayloadLength(pos) < need) return false;
  return store_->ReadUnits(pos + kPayloadOffset, need, dst) == need;
}

std::int32_t CTextElements::ReadElementId(std::int32_t pos) const {
  if (GetElementPayloadLength(pos) < 2) return -1;
  return static_cast<std::int32_t>(Value32(pos + kPayloadOffset));
}

std::int32_t CTextElements::ReadUnits(std::int32_t pos, char16_t* dst, std::int32_t n) const {
  return store_ && dst ? store_->ReadUnits(pos, n, dst) : 0;
}

std::int32_t CTextElements::GetPartLength(std::int32_t pos, std::int32_t id) const {
  if (IsPartTagAt(pos)) return PartLength(pos, 0);
  if (!IsElementAt(pos)) return 0;
  if (id < 0) return -1;
  const std::int32_t part = FindPart(pos, static_cast<std::uint16_t>(id));
  return part < 0 ? 0 : PartLength(part, 0);
}

// Turns the ways of addressing a part into the position of its open tag, so the flag methods need
// a single offset. A close tag at 100 ends at 104, and the search back for its open tag starts
// from that last unit.
std::int32_t CTextElements::AddressedPart(std::int32_t pos, std::int32_t id) const {
  if (IsPartTagAt(pos)) return pos;
  if (IsElementAt(pos)) {
    if (id >= 0) return FindPart(pos, static_cast<std::uint16_t>(id));
    const std::int32_t first = GetFirstPartPos(pos);
    // An element may stand without parts, so what follows the header is tested before it is used.
    return IsPartTagAt(first) ? first : -1;
  }
  if (pos >= 0 && Unit(pos) == tag::kPartClose && store_) {
    return PartStartFromCloseEnd(*store_, pos + tag::kPartCloseLength - 1);
  }
  return -1;
}

bool CTextElements::GetPartFlags(std::int32_t pos, std::int32_t id, std::uint16_t& flags) const {
  const std::int32_t part = AddressedPart(pos, id);
  if (part < 0) return false;
  flags = Unit(part + tag::kPartFlagsOffset);
  return true;
}

bool CTextElements::SetPartFlags(std::int32_t pos, std::int32_t id, std::uint16_t flags) {
  const std::int32_t part = AddressedPart(pos, id);
  if (part < 0) return false;
  const char16_t unit = flags;
  return store_->WriteUnits(part + tag::kPartFlagsOffset, 1, &unit) == 1;
}

std::int32_t CTextElements::GetPartContentStart(std::int32_t pos) const {
  return IsPartTagAt(pos) ? pos + tag::kPartOpenLength : -1;
}

std::int32_t CTextElements::GetPartEnd(std::int32_t pos) const {
  if (!IsPartTagAt(pos)) return -1;
  const std::int32_t length = PartLength(pos, 0);
  return length < 0 ? -1 : pos + length;
}

// The font ids come from the records beside the first four units of the open tag, so overwriting
// those records changes what this returns. out is untouched on failure.
bool CTextElements::ReadPartFontSet(std::int32_t pos, PartFontSet& out) const {
  if (!IsPartTagAt(pos) || pos + tag::kPartOpenLength > TextEnd()) return false;
  CharAttr records[4];
  if (store_->ReadCharAttrs(pos, 4, records) != 4) return false;
  for (int i = 0; i < 4; ++i) out.fontIds[i] = records[i].fontId;
  out.charStyleKey = records[0].charStyleKey;
  out.charSize = records[0].charSize;
  out.horzRatio = records[0].horzRatio;
  out.vertRatio = records[0].vertRatio;
  return true;
}

// Starts at pos itself, so a caller that wants the next match must first move past the header it
// was given. After a rejected header at 0 of length 12 the search goes on at 12, the open tag of
// its first part. pos is left alone when nothing matches.
template <typename Match>
bool CTextElements::FindNextMatching(std::int32_t& pos, std::int32_t end, Match match) const {
  std::int32_t p = pos;
  while (FindNextElement(p, end)) {
    if (match(p)) {
      pos = p;
      return true;
    }
    const std::int32_t header = GetElementHeaderLength(p);
    if (header < 0) return false;
    p += header;  // nested elements in its parts are candidates too
  }
  return false;
}

bool CTextElements::FindElementOfType(std::int32_t& pos, std::int32_t end, std::uint16_t type) const {
  return FindNextMatching(pos, end, [&](std::int32_t p) { return Unit(p + 4) == type; });
}

bool CTextElements::FindElementWithFlags(std::int32_t& pos, std::int32_t end, std::uint32_t mask) const {
  return FindNextMatching(pos, end, [&](std::int32_t p) { return (Value32(p + 6) & mask) != 0; });
}

std::int32_t CTextElements::FindMarkupElement(std::int32_t pos, std::int32_t end) const {
  std::int32_t p = pos;
  return FindNextMatching(p, end, [&](std::int32_t at) { return IsMarkup(Unit(at + 4)); }) ? p : -1;
}

// Resumes just before each rejected header; when that header is at 0, p becomes -1 and the loop
// ends. low bounds the trailer, so a match may start below it.
template <typename Match>
std::int32_t CTextElements::FindBeforeMatching(std::int32_t pos, std::int32_t low, Match match) const {
  std::int32_t p = pos;
  while (p >= 0) {
    const std::int32_t start = ElementBefore(p, low);
    if (start < 0) return -1;
    if (match(start)) return start;
    p = start - 1;
  }
  return -1;
}

bool CTextElements::FindElementOfTypeBefore(std::int32_t& pos, std::uint16_t type) const {
  const std::int32_t start = FindBeforeMatching(pos, 0, [&](std::int32_t p) { return Unit(p + 4) == type; });
  if (start < 0) return false;
  pos = start;
  return true;
}

std::int32_t CTextElements::FindMarkupElementBefore(std::int32_t low, std::int32_t pos) const {
  return FindBeforeMatching(pos, low, [&](std::int32_t p) { return IsMarkup(Unit(p + 4)); });
}

std::int32_t CTextElements::FindEnclosingElement(std::int32_t pos) const { return WalkBack(pos, 0, true); }

// The fields change only once the head has been accepted, so a failed Bind keeps the tag bound
// before. A part close tag is refused, as it starts with unit 30.
bool TagReader::Bind(std::int32_t pos) {
  char16_t head[tag::kTagHeadUnits];
  if (!store_ || store_->ReadUnits(pos, tag::kTagHeadUnits, head) != tag::kTagHeadUnits || head[0] != tag::kOpen) {
    return false;
  }
  int kind = -1;
  std::int32_t length = 0;
  if (!GetTagKindAndLength(head, tag::kTagHeadUnits, kind, length)) return false;
  pos_ = pos;
  kind_ = kind;
  length_ = length;
  return true;
}

}  // namespace mavo::ovmavo
