/*
 * Finds, reads and edits tagged elements that lie inline among the text's units: a header with a
 * payload, followed directly by its parts. ReadAt checks a header and copies its fields, and the
 * other calls work from that copied position, so an edit before the element makes the binding
 * stale until it is read again. Parts are reached by walking from the header's end, each step
 * using the distance to the close tag. Inserts made in several steps take back the earlier ones
 * when a later one fails.
 */
#include "editor-control/textstore/element_header.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tag_positions.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <limits>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kScanWindow = 128;
constexpr std::int32_t kHeadUnits = 8;  // header units before the payload
constexpr std::int32_t kPartTagUnits = tag::kPartOpenLength + tag::kPartCloseLength;
constexpr char16_t kCloseTag[tag::kPartCloseLength] = {tag::kPartClose, 5, 0, 1, tag::kTrailerEnd};

char16_t Low(std::uint32_t v) { return static_cast<char16_t>(v & 0xFFFF); }
char16_t High(std::uint32_t v) { return static_cast<char16_t>(v >> 16); }

std::int32_t Insert(CTextStore& s, std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* records) {
  return records ? s.InsertUnits(pos, n, units, records) : s.InsertUnitsDefault(pos, n, units);
}

}  // namespace

void ElementHeader::Unbind() {
  pos_ = type_ = subtype_ = -1;
  flags_ = 0;
  headerLength_ = payloadLength_ = 0;
}

// A failure here unbinds, so the fields of an earlier header do not outlive a failed read.
bool ElementHeader::ReadAt(std::int32_t pos) {
  char16_t u[kHeadUnits];
  if (!store_ || pos < 0 || store_->ReadUnits(pos, kHeadUnits, u) != kHeadUnits || u[0] != tag::kOpen ||
      u[1] != tag::kElementKind) {
    Unbind();
    return false;
  }
  // Low unit first: 5 and 1 give 0x10005. Kept unsigned, a length with its top bit set fails the
  // upper bound instead of turning negative.
  const std::uint32_t length = u[2] | (static_cast<std::uint32_t>(u[3]) << 16);
  if (length < static_cast<std::uint32_t>(tag::kElementHeaderMin) ||
      length > static_cast<std::uint32_t>(store_->Count() - 1 - pos)) {
    Unbind();
    return false;
  }
  // The length has passed both bounds: with Count() 50 and pos 10 at most 39 is accepted, and
  // payloadLength_ cannot be negative.
  pos_ = pos;
  type_ = u[4];
  subtype_ = u[5];
  flags_ = u[6] | (static_cast<std::uint32_t>(u[7]) << 16);
  headerLength_ = static_cast<std::int32_t>(length);
  payloadLength_ = headerLength_ - tag::kElementHeaderMin;
  return true;
}

bool ElementHeader::Insert(std::int32_t pos, std::uint16_t type, std::uint32_t flags, std::uint16_t subtype,
                           const char16_t* payload, std::int32_t n, const CharAttr* records, std::int32_t& length) {
  if (!store_) return false;
  if (n < 1) n = 0;
  if (n > std::numeric_limits<std::int32_t>::max() - tag::kElementHeaderMin || (n > 0 && !payload)) return false;
  // Both length fields count the payload before it is inserted, so header and text agree only
  // after the second insert.
  const auto l = static_cast<std::uint32_t>(n + tag::kElementHeaderMin);
  const char16_t head[tag::kElementHeaderMin] = {tag::kOpen, tag::kElementKind, Low(l), High(l), type, subtype,
                                                 Low(flags), High(flags), Low(l), High(l), 0, tag::kTrailerEnd};
  if (store_->InsertUnitsDefault(pos, tag::kElementHeaderMin, head) != tag::kElementHeaderMin) return false;
  if (n > 0 && ovmavo::Insert(*store_, pos + kHeadUnits, n, payload, records) != n) {
    static_cast<void>(store_->DeleteUnits(pos, tag::kElementHeaderMin));  // takes back the header just inserted
    return false;
  }
  length = static_cast<std::int32_t>(l);
  return ReadAt(pos);
}

// The sum is taken in 64 bits so that large offsets cannot wrap past the check. A read of nothing
// succeeds even with a null dst, and records may be null when only units are wanted.
bool ElementHeader::ReadPayload(std::int32_t offset, std::int32_t n, char16_t* dst, CharAttr* records) const {
  if (!IsBound() || !store_ || offset < 0 || n < 0 ||
      static_cast<std::int64_t>(offset) + n > static_cast<std::int64_t>(payloadLength_)) {
    return false;
  }
  if (n == 0) return true;
  const std::int32_t at = pos_ + kHeadUnits + offset;
  if (!dst || store_->ReadUnits(at, n, dst) != n) return false;
  return !records || store_->ReadCharAttrs(at, n, records) == n;
}

std::int32_t ElementHeader::PartLength(std::int32_t pos) const {
  if (store_->GetUnit(pos) != tag::kOpen || store_->GetUnit(pos + 1) != tag::kPartOpenKind) return -1;
  const std::int32_t content = DistanceToClose(*store_, pos + tag::kPartOpenLength);
  return content < 0 ? -1 : content + kPartTagUnits;
}

// Relies on parts standing in ascending id order. With parts 1, 3 and 7, id 3 is found, id 5 gets
// the position of part 7 and id 9 the position after part 7. False means a part on the way never
// closes.
bool ElementHeader::FindPartSlot(std::uint16_t id, std::int32_t& at, bool& found) const {
  std::int32_t p = pos_ + headerLength_;
  while (true) {
    char16_t u[tag::kPartOpenLength];
    const bool isPart = store_->ReadUnits(p, tag::kPartOpenLength, u) == tag::kPartOpenLength &&
                        u[0] == tag::kOpen && u[1] == tag::kPartOpenKind;
    if (!isPart || id <= u[tag::kPartIdOffset]) {
      at = p;
      found = isPart && id == u[tag::kPartIdOffset];
      return true;
    }
    const std::int32_t length = PartLength(p);
    if (length < 0) return false;
    p += length;
  }
}

// Each insert goes in at the same position and pushes the earlier pieces back, which leaves open
// tag, content, close tag. n must not be negative, since the undo below adds it to a length.
bool ElementHeader::InsertPart(std::int32_t at, std::uint16_t id, std::uint16_t flags, const char16_t* text,
                               std::int32_t n, const CharAttr* records) {
  // Built from its end so that the text parses after every step.
  if (store_->InsertUnitsDefault(at, tag::kPartCloseLength, kCloseTag) != tag::kPartCloseLength) return false;
  if (n > 0 && ovmavo::Insert(*store_, at, n, text, records) != n) {
    static_cast<void>(store_->DeleteUnits(at, tag::kPartCloseLength));  // takes back the tag just inserted
    return false;
  }
  const char16_t open[tag::kPartOpenLength] = {tag::kOpen, tag::kPartOpenKind, tag::kPartOpenLength, 0, id, flags,
                                               tag::kPartOpenEnd};
  if (store_->InsertUnitsDefault(at, tag::kPartOpenLength, open) != tag::kPartOpenLength) {
    static_cast<void>(store_->DeleteUnits(at, n + tag::kPartCloseLength));  // takes back the part just inserted
    return false;
  }
  return true;
}

// The tags stay, so delta is the change in content alone: 5 units replaced by 8 give 3, and
// emptied they give -5.
bool ElementHeader::ReplacePartContent(std::int32_t at, std::uint16_t flags, const char16_t* text, std::int32_t n,
                                       const CharAttr* records, std::int32_t& delta) {
  const std::int32_t content = at + tag::kPartOpenLength;
  std::int32_t old = DistanceToClose(*store_, content);
  if (old < 0) return false;
  if (n < 1) {
    if (old > 0 && store_->DeleteUnits(content, old) != old) return false;
    delta = -old;
  } else if (old == 0) {
    if (ovmavo::Insert(*store_, content, n, text, records) != n) return false;
    delta = n;
  } else {
    const bool replaced = records ? store_->Replace(content, old, n, text, records)
                                  : store_->ReplaceDefault(content, old, n, text);
    if (!replaced) return false;
    delta = n - old;
  }
  if (store_->GetUnit(at + tag::kPartFlagsOffset) == flags) return true;
  const char16_t unit = flags;
  return store_->WriteUnits(at + tag::kPartFlagsOffset, 1, &unit) == 1;
}

bool ElementHeader::SetPart(std::uint16_t id, std::uint16_t flags, const char16_t* text, std::int32_t n,
                            const CharAttr* records, std::int32_t& delta) {
  if (!IsBound() || !store_ || (n > 0 && !text)) return false;
  if (n > std::numeric_limits<std::int32_t>::max() - kPartTagUnits) return false;
  std::int32_t at = 0;
  bool found = false;
  if (!FindPartSlot(id, at, found)) return false;
  if (found) return ReplacePartContent(at, flags, text, n, records, delta);
  if (!InsertPart(at, id, flags, text, n < 1 ? 0 : n, records)) return false;
  // A new part adds its tags too, unlike a replaced one. The bound header's own length is
  // untouched, as parts lie behind it.
  delta = (n < 1 ? 0 : n) + kPartTagUnits;
  return true;
}

std::int32_t ElementHeader::DeletePart(std::int32_t pos) {
  if (!store_ || pos < 0) return 0;
  const std::int32_t length = PartLength(pos);
  if (length < 0) return 0;
  return store_->DeleteUnits(pos, length) == length ? length : 0;
}

int ElementHeader::DeleteElement(std::int32_t& length) {
  length = 0;
  // The header is read again because the text may have changed since it was bound.
  if (!IsBound() || !ReadAt(pos_)) return 0;
  const std::int32_t pos = pos_;
  const std::int32_t header = headerLength_;
  Unbind();
  length = store_->DeleteUnits(pos, header);
  if (length != header) return 1;
  // With the header gone its parts slide down to pos, so the loop keeps testing the same place.
  while (store_->GetUnit(pos) == tag::kOpen && store_->GetUnit(pos + 1) == tag::kPartOpenKind) {
    const std::int32_t part = DeletePart(pos);
    // A part that cannot be deleted would stay at pos and repeat the loop forever.
    if (part == 0) break;
    length += part;
  }
  return 1;
}

// Walks tag by tag in windows of 128 units, so payload units inside a tag are not mistaken for
// tags. A 0 from a header that ReadAt refuses unbinds; the other ways to 0 leave the earlier
// binding alone.
int ElementHeader::FindNext(std::int32_t from, std::int32_t to, bool acceptAtFrom) {
  if (!store_ || from < 0) return 0;
  char16_t window[kScanWindow];
  std::int32_t i = from;
  while (true) {
    const std::int32_t got = store_->ReadUnits(i, kScanWindow, window);
    if (got <= 0) return 0;
    std::int32_t k = 0;
    bool reread = false;
    while (k < got) {
      const std::int32_t p = i + k;
      if (to != -1 && p >= to) return 0;
      const char16_t u = window[k];
      if (u == kEndUnit) return 0;
      std::int32_t step = 1;
      if (u == tag::kPartClose) {
        step = tag::kPartCloseLength;
      } else if (u == tag::kOpen) {
        if (k + tag::kTagHeadUnits > got) {
          if (got < kScanWindow) return 0;  // the text ends inside the head
          reread = true;                    // the head straddles the window
          i = p;
          break;
        }
        int kind = -1;
        if (!GetTagKindAndLength(window + k, tag::kTagHeadUnits, kind, step)) return 0;
        if (kind == tag::kElementKind && (p != from || acceptAtFrom)) return ReadAt(p) ? 1 : 0;
      }
      k += step;
    }
    // k may lie beyond the window when a long tag was stepped over; the next read then starts
    // behind that tag.
    if (!reread) i += k;
  }
}

int ElementHeader::FindNextOfType(std::int32_t from, std::int32_t to, std::uint16_t type, bool acceptAtFrom) {
  std::int32_t start = from;
  bool accept = acceptAtFrom;
  while (FindNext(start, to, accept)) {
    if (type_ == type) return 1;
    // Restart on the header just seen but refuse it, so the search moves on instead of finding it
    // again. After a 0 the accessor can still be bound to a header of another type.
    start = pos_;
    accept = false;
  }
  return 0;
}

std::int32_t ElementHeader::GetEnd() const {
  if (!IsBound() || !store_) return -1;
  std::int32_t p = pos_ + headerLength_;
  while (store_->GetUnit(p) == tag::kOpen && store_->GetUnit(p + 1) == tag::kPartOpenKind) {
    const std::int32_t length = PartLength(p);
    if (length < 0) return -1;
    p += length;
  }
  return p;
}

}  // namespace mavo::ovmavo
