/*
 * Holds one row of ruled lines as two parallel vectors, a flag word and a 40-byte record per half
 * column, and queries or edits them in memory. PrepareLine, usually through LoadRow or LoadLine,
 * sizes the row, ReadRow fills it from the paragraph store, and WriteRowRaw puts it back; edits in
 * between reach the store only through that write. Line edits go through SetLineBit, ClearLineBit
 * and CopyLineBits, which keep side bits, room bits and corner marks consistent. The corner bytes
 * in the records are the source for the corner marks in the flag words, so a change to a byte is
 * followed by SyncCornerFlags.
 */
#include "editor-control/rulelines/keisen_grid.h"

#include <algorithm>
#include <new>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

// The position record's fields: styles at bytes 0-7, back flags 8-11, corners 12-15, colours 24-39.
constexpr std::size_t kStyleOffset = 0;
constexpr std::size_t kBackOffset = 8;
constexpr std::size_t kCornerOffset = 12;
// Each side has a 2-byte style, a 1-byte back flag and a 4-byte colour. Bytes 16-23 have no field
// here, so CopyLineBits leaves them behind while OverlayRow copies them with the whole record.
constexpr std::size_t kColourOffset = 24;
constexpr std::uint16_t kNoRoom = CKeisenGrid::kNoRoomLeft | CKeisenGrid::kNoRoomRight;
// Only these sides own the room bits; the boundary line, side 3, takes no room from the text.
constexpr std::uint16_t kRoomSides = CKeisenGrid::kSide0 | CKeisenGrid::kSide1 | CKeisenGrid::kSide2;
// The corner byte of each end: centre left, centre right, boundary left, boundary right.
constexpr int kCentreLeft = 0;
// Code below reaches the right end as left + 1, and SyncCornerFlags shifts the first corner mark
// by this index, so the order of these four values must match the flag bits.
constexpr int kCentreRight = 1;
constexpr int kBoundaryLeft = 2;
constexpr int kBoundaryRight = 3;

// Expects a single side bit: a combination of bits falls through to 3.
int SideIndex(std::uint16_t side) {
  switch (side) {
    case CKeisenGrid::kSide0: return 0;
    case CKeisenGrid::kSide1: return 1;
    case CKeisenGrid::kSide2: return 2;
    default: return 3;
  }
}

constexpr std::uint16_t kEachSide[] = {CKeisenGrid::kSide0, CKeisenGrid::kSide1, CKeisenGrid::kSide2,
                                       CKeisenGrid::kSide3};

// Bit 1 of halves selects the upper half and bit 2 the lower, so 3 gives both sides, 0x0003, and 0
// gives none.
std::uint16_t VerticalSides(int halves) {
  return static_cast<std::uint16_t>(((halves & 1) ? CKeisenGrid::kSide0 : 0) | ((halves & 2) ? CKeisenGrid::kSide1 : 0));
}
// The same 1 and 2 are kCentre and kBoundary, so a height can be passed as halves; 3 gives 0x000C.
std::uint16_t HorizontalSides(int halves) {
  return static_cast<std::uint16_t>(((halves & 1) ? CKeisenGrid::kSide2 : 0) | ((halves & 2) ? CKeisenGrid::kSide3 : 0));
}

}  // namespace

// ---- the row ---------------------------------------------------------------------------

int CKeisenGrid::PrepareLine(KeisenLineText& text, std::int32_t line, bool clear, bool usePrevious) {
  // The current line keeps its row and unsaved edits, even when clear is set. LoadRow relies on
  // this to go from the centre to the boundary of one line.
  if (line == line_ && line_ >= 0) return 1;
  const std::int32_t reached = line >= 0 ? text.SetLine(line) : -1;
  if (reached < 0) {
    error_ = kErrorLine;
    return 0;
  }
  std::int32_t last = reached;
  // Lines past the text may be walked to without having a place in it.
  while (last > 0 && text.LineStart() < 0) last = text.SetLine(last - 1);
  if (last < 0 || text.LineStart() < 0) {
    error_ = kErrorLine;
    return 0;
  }
  const bool beyond = last != line;
  // A line past the text has no first unit of its own, so its row is anchored at the end of the
  // last real line.
  const std::int32_t first = beyond ? text.LineEnd() : text.LineStart();
  // The width of the line before is used only for a line that exists; a line beyond the text is
  // measured by the last real one.
  const std::int32_t measured = !beyond && usePrevious && line > 0 ? line - 1 : last;
  const std::int32_t columns = text.LineColumns(measured);
  if (!PrepareRow(text.Store(), first, 2 * std::max(columns, 0), clear)) return 0;
  // Set only after PrepareRow, which resets both fields.
  line_ = line;
  beyond_ = beyond;
  return 1;
}

int CKeisenGrid::LoadRow(KeisenLineText& text, std::int32_t y) {
  y = std::max(y, 0);
  if (!PrepareLine(text, y / 2, true)) return 0;
  y_ = y;
  halves_ = y % 2 != 0 ? 2 : 1;
  return 1;
}

int CKeisenGrid::LoadLine(KeisenLineText& text, std::int32_t line) {
  if (!PrepareLine(text, line, true)) return 0;
  y_ = 2 * line;
  halves_ = 3;
  return 1;
}

// Bad arguments leave the former row untouched. With clear false the old flags and records stay
// for the positions that still fit, so one line's row can be carried into another.
int CKeisenGrid::PrepareRow(CTextStore* store, std::int32_t firstPosition, std::int32_t count, bool clear) {
  if (!store || firstPosition < 0 || count < 0) {
    error_ = kErrorLine;
    return 0;
  }
  store_ = store;
  firstPosition_ = firstPosition;
  read_ = false;
  // Without a line number the next PrepareLine cannot take its early return and has to build its
  // row afresh.
  line_ = -1;
  beyond_ = false;
  if (clear) {
    flags_.assign(static_cast<std::size_t>(count), 0);
    records_.assign(static_cast<std::size_t>(count), Record{});
  } else {
    ResizeRow(count);
  }
  return 1;
}

// Both vectors must keep the same length, since Inside checks only the flags before either is
// indexed.
void CKeisenGrid::ResizeRow(std::int32_t count) {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  flags_.resize(n, 0);
  records_.resize(n, Record{});
}

void CKeisenGrid::ClearRow() {
  std::fill(flags_.begin(), flags_.end(), 0);
  std::fill(records_.begin(), records_.end(), Record{});
}

int CKeisenGrid::ReadRow() {
  // A second call does not read again, so it cannot overwrite edits made since the first.
  if (read_) return 1;
  // Past the text there is no row to read.
  if (!store_ || flags_.empty() || beyond_) return 0;
  // A row stored for another line length no longer fits the line: the line's own row stays.
  if (GetParagraphText(*store_, firstPosition_, nullptr, nullptr, 0) != Count()) return 0;
  std::vector<char16_t> units(flags_.size());
  std::vector<CharAttr> attrs(flags_.size());
  if (GetParagraphText(*store_, firstPosition_, units.data(), attrs.data(), Count()) != Count()) return 0;
  // The record's text units carry the flag words and its character attributes carry the position
  // records; WriteRowRaw reverses this.
  for (std::size_t x = 0; x < flags_.size(); ++x) {
    flags_[x] = units[x];
    EncodeCharAttr(attrs[x], records_[x].data());
  }
  read_ = true;
  return 1;
}

int CKeisenGrid::WriteRowRaw(std::int32_t& delta) {
  // Zeroed first, so a caller that shifts positions by delta sees no change when the row has no
  // store.
  delta = 0;
  if (!store_ || firstPosition_ < 0) {
    error_ = kErrorLine;
    return 0;
  }
  std::vector<char16_t> units(flags_.begin(), flags_.end());
  std::vector<CharAttr> attrs(records_.size());
  for (std::size_t x = 0; x < records_.size(); ++x) attrs[x] = DecodeCharAttr(records_[x].data());
  if (!SetParagraphRecord(*store_, firstPosition_, kRowRecord, Count(), units.data(), attrs.data(), delta)) {
    error_ = kErrorLine;
    return 0;
  }
  return 1;
}

bool CKeisenGrid::OverlayRow(std::int32_t at, const std::uint16_t* flags, const std::uint8_t* records,
                             std::int32_t count) {
  constexpr std::uint16_t kVertical = kSide0 | kSide1;
  bool changed = false;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t x = at + i;
    if (!Inside(x)) continue;
    auto& f = flags_[static_cast<std::size_t>(x)];
    auto& mine = records_[static_cast<std::size_t>(x)];
    // The pasted row's edges meet this row's cells there: a border standing
    // on them stays unless the pasted row brings its own.
    const bool edge = i == 0 || i == count - 1;
    // The whole position is skipped, not just its vertical: a cell with flags 0x0001 under a
    // pasted edge of 0x0004 stays 0x0001 and the pasted centre line is dropped there. With count 1
    // the single position counts as an edge.
    if (edge && (f & kVertical) != 0 && (flags[i] & kVertical) == 0) continue;
    Record r{};
    std::copy_n(records + static_cast<std::size_t>(i) * kRecordSize, kRecordSize, r.begin());
    // Equal positions do not count as a change, so the result tells whether the row differs from
    // before.
    if (f == flags[i] && mine == r) continue;
    f = flags[i];
    mine = r;
    changed = true;
  }
  return changed;
}

// Side 2, for example, reads its style at byte 4, its back flag at byte 10 and its colour at byte
// 32. A position outside the row gives an empty look.
KeisenStyle CKeisenGrid::StyleOf(std::int32_t x, int side) const {
  KeisenStyle look;
  if (!Inside(x)) return look;
  const Record& r = records_[static_cast<std::size_t>(x)];
  const auto s = static_cast<std::size_t>(side & 3);
  look.style = GetLE16(r.data() + kStyleOffset + 2 * s);
  look.back = r[kBackOffset + s];
  look.colour = GetLE32(r.data() + kColourOffset + 4 * s);
  return look;
}

// Does no range check; callers test Inside(x) first.
void CKeisenGrid::SetLook(std::int32_t x, int side, const KeisenStyle& look) {
  Record& r = records_[static_cast<std::size_t>(x)];
  const auto s = static_cast<std::size_t>(side & 3);
  PutLE16(r.data() + kStyleOffset + 2 * s, look.style);
  r[kBackOffset + s] = look.back;
  PutLE32(r.data() + kColourOffset + 4 * s, look.colour);
}

std::uint8_t CKeisenGrid::CornerByte(std::int32_t x, int index) const {
  return Inside(x) ? records_[static_cast<std::size_t>(x)][kCornerOffset + static_cast<std::size_t>(index & 3)] : 0;
}

void CKeisenGrid::SetCornerByteForTests(std::int32_t x, int index, std::uint8_t value) {
  if (!Inside(x)) return;
  records_[static_cast<std::size_t>(x)][kCornerOffset + static_cast<std::size_t>(index & 3)] = value;
  SyncCornerFlags(x);
}

// Sets each corner mark when its byte is not zero and clears it otherwise, leaving the other flag
// bits alone.
void CKeisenGrid::SyncCornerFlags(std::int32_t x) {
  std::uint16_t& f = flags_[static_cast<std::size_t>(x)];
  for (int i = 0; i < 4; ++i) {
    const auto bit = static_cast<std::uint16_t>(kCentreLeftCorner << i);
    f = CornerByte(x, i) != 0 ? (f | bit) : (f & ~bit);
  }
}

// Ignores positions outside the row, so callers may pass x - 1 or x + 1 at the row's ends.
void CKeisenGrid::ClearCornerAt(std::int32_t x, int index) {
  if (!Inside(x)) return;
  records_[static_cast<std::size_t>(x)][kCornerOffset + static_cast<std::size_t>(index)] = 0;
  SyncCornerFlags(x);
}

// ---- bit queries ------------------------------------------------------------------------

bool CKeisenGrid::HasVertical(std::int32_t x, int mask) const { return (Flags(x) & VerticalSides(mask)) != 0; }

// Mask 3 asks for either line, not for both; HasVertical treats the two halves the same way.
bool CKeisenGrid::HasHorizontal(std::int32_t x, int mask) const { return (Flags(x) & HorizontalSides(mask)) != 0; }

// Room bits and corner marks without a side do not count as a line.
bool CKeisenGrid::HasLines() const {
  return std::any_of(flags_.begin(), flags_.end(), [](std::uint16_t f) { return (f & kSides) != 0; });
}

std::int32_t CKeisenGrid::LineWidth(std::int32_t x, int side) const {
  const std::uint16_t f = Flags(x);
  if ((f & kRoomSides) == 0) return 0;
  // The no-room marks act only on the side asked for; side 0 skips them and gives the plain room.
  if ((side < 0 && (f & kNoRoomLeft)) || (side > 0 && (f & kNoRoomRight))) return 0;
  if ((f & kRoom) == kRoomOne) return 1;
  if ((f & kRoom) == kRoomTwo) return 2;
  return 0;
}

// Changes both arguments even when it answers false. In a row of 10, -3..20 becomes 0..9; in an
// empty row last becomes -1, so the range fails.
bool CKeisenGrid::ClampRange(std::int32_t& first, std::int32_t& last) const {
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  return first <= last;
}

// ---- rounded corners --------------------------------------------------------------------

int CKeisenGrid::AllowedCorners(std::int32_t x, int height, const CKeisenGrid* next) const {
  // A corner needs a horizontal line at x and a vertical to turn into: the one at x for the left
  // end, the one at x + 1 for the right.
  if (!HasHorizontal(x, height == kCentre ? 1 : 2)) return 0;
  int bits = 0;
  if (height == kCentre) {
    if (HasVertical(x, 1)) bits |= 4;
    if (HasVertical(x, 2)) bits |= 8;
    if (HasVertical(x + 1, 1)) bits |= 1;
    if (HasVertical(x + 1, 2)) bits |= 2;
    return bits;
  }
  // The boundary lies between two lines of text, so its upward corners need this row's lower
  // halves and its downward ones the next row's upper halves. With a null next no downward corner
  // is allowed.
  if (HasVertical(x, 2)) bits |= 4;
  if (HasVertical(x + 1, 2)) bits |= 1;
  if (next && next->HasVertical(x, 1)) bits |= 8;
  if (next && next->HasVertical(x + 1, 1)) bits |= 2;
  return bits;
}

int CKeisenGrid::GetCornerBits(std::int32_t x, int height, const CKeisenGrid* next, bool restrict) const {
  const int left = height == kCentre ? kCentreLeft : kBoundaryLeft;
  // Each byte holds up as 1 and down as 2. A left byte of 2 and a right byte of 1 give 2 * 4 + 1 =
  // 9, down at the left and up at the right.
  const int bits = (CornerByte(x, left) & 3) * 4 + (CornerByte(x, left + 1) & 3);
  return restrict ? bits & AllowedCorners(x, height, next) : bits;
}

int CKeisenGrid::SetCornerBits(std::int32_t x, int heights, int bits, const CKeisenGrid* next) {
  if (!Inside(x)) return 1;
  for (const int h : {kCentre, kBoundary}) {
    if ((heights & h) == 0) continue;
    // The allowed set differs per height, so the bits are filtered anew each time. With 15 asked
    // and only an upper vertical at x, 4 remains and the left byte gains 1.
    const int b = bits & AllowedCorners(x, h, next);
    Record& r = records_[static_cast<std::size_t>(x)];
    const std::size_t left = kCornerOffset + (h == kCentre ? kCentreLeft : kBoundaryLeft);
    r[left] = static_cast<std::uint8_t>(r[left] | ((b >> 2) & 3));
    r[left + 1] = static_cast<std::uint8_t>(r[left + 1] | (b & 3));
  }
  SyncCornerFlags(x);
  return 1;
}

int CKeisenGrid::ToggleCornerBits(std::int32_t x, int heights, int bits, const CKeisenGrid* next) {
  if (!Inside(x)) return 1;
  for (const int h : {kCentre, kBoundary}) {
    if ((heights & h) == 0) continue;
    // A corner that is not allowed is not toggled either, so one already stored stays as it is.
    const int b = bits & AllowedCorners(x, h, next);
    Record& r = records_[static_cast<std::size_t>(x)];
    const std::size_t left = kCornerOffset + (h == kCentre ? kCentreLeft : kBoundaryLeft);
    r[left] = static_cast<std::uint8_t>(r[left] ^ ((b >> 2) & 3));
    r[left + 1] = static_cast<std::uint8_t>(r[left + 1] ^ (b & 3));
  }
  SyncCornerFlags(x);
  return 1;
}

int CKeisenGrid::ClearCorners(std::int32_t x, int heights, int bits) {
  if (!Inside(x)) return 1;
  for (const int h : {kCentre, kBoundary}) {
    if ((heights & h) == 0) continue;
    Record& r = records_[static_cast<std::size_t>(x)];
    const std::size_t left = kCornerOffset + (h == kCentre ? kCentreLeft : kBoundaryLeft);
    // Not filtered by AllowedCorners, so corners whose vertical has gone can still be removed.
    r[left] = static_cast<std::uint8_t>(r[left] & ~((bits >> 2) & 3));
    r[left + 1] = static_cast<std::uint8_t>(r[left + 1] & ~(bits & 3));
  }
  SyncCornerFlags(x);
  return 1;
}

// A new line cuts the rounded corners that would turn into its place.
void CKeisenGrid::ClearCornersCutBy(std::int32_t x, std::uint16_t sides) {
  // A vertical at x stands at the left end of segment x and the right end of segment x - 1. The
  // whole byte goes, both up and down.
  if (sides & kSide0) {
    ClearCornerAt(x, kCentreLeft);
    ClearCornerAt(x - 1, kCentreRight);
  }
  if (sides & kSide1) {
    ClearCornerAt(x, kBoundaryLeft);
    ClearCornerAt(x - 1, kBoundaryRight);
  }
  // A horizontal at x loses the corners at both its own ends and the neighbours' corners that face
  // it, since the line now runs on there.
  for (const auto& [side, left] : {std::pair{kSide2, kCentreLeft}, std::pair{kSide3, kBoundaryLeft}}) {
    if ((sides & side) == 0) continue;
    ClearCornerAt(x, left);
    ClearCornerAt(x, left + 1);
    ClearCornerAt(x - 1, left + 1);
    ClearCornerAt(x + 1, left);
  }
}

// ---- line changes -----------------------------------------------------------------------

void CKeisenGrid::SetLineBit(std::int32_t x, std::uint16_t bits) {
  // Sets bits but no look; callers add that with SetLook. Flags 0x0011 given 0x0024 become 0x0025,
  // the new room replacing the old, while given 0x0008 they become 0x0019 with the room kept.
  if (!Inside(x)) return;
  std::uint16_t& f = flags_[static_cast<std::size_t>(x)];
  const std::uint16_t sides = bits & kSides;
  f &= static_cast<std::uint16_t>(~kNoRoom);
  // The boundary line leaves the room to the lines that cross the text.
  if (sides & kRoomSides) f = static_cast<std::uint16_t>((f & ~kRoom) | (bits & kRoom));
  f |= static_cast<std::uint16_t>(sides | (bits & kNoRoom));
  ClearCornersCutBy(x, sides);
}

void CKeisenGrid::ClearLineBit(std::int32_t x, std::uint16_t side, bool corners) {
  if (!Inside(x)) return;
  std::uint16_t& f = flags_[static_cast<std::size_t>(x)];
  for (const std::uint16_t s : kEachSide) {
    // The look is reset along with the bit, so an unset side does not keep an old style.
    if (side & s) SetLook(x, SideIndex(s), KeisenStyle{});
  }
  f &= static_cast<std::uint16_t>(~(side & kSides));
  if (side & (kSide2 | kSide3)) f &= static_cast<std::uint16_t>(~kNoRoom);
  // Must follow the removal of the sides, as the room goes only with the last line that uses it.
  // 0x0015 less side 0 is 0x0014; less side 2 as well it is 0.
  if ((side & kRoomSides) && (f & kRoomSides) == 0) f &= static_cast<std::uint16_t>(~kRoom);
  if (corners) ClearCornersCutBy(x, side & kSides);
}

void CKeisenGrid::SetVerticalAt(std::int32_t x, int halves, const KeisenStyle& look, std::uint16_t room) {
  if (!Inside(x)) return;
  const std::uint16_t sides = VerticalSides(halves);
  SetLineBit(x, static_cast<std::uint16_t>(sides | room));
  for (const std::uint16_t s : {kSide0, kSide1}) {
    if (sides & s) SetLook(x, SideIndex(s), look);
  }
}

void CKeisenGrid::SetHorizontalRun(std::int32_t first, std::int32_t last, int halves, const KeisenStyle& look,
                                   std::uint16_t room) {
  if (!ClampRange(first, last)) return;
  const std::uint16_t sides = HorizontalSides(halves);
  for (std::int32_t x = first; x <= last; ++x) {
    // Also clears the corners that face the run at first - 1 and last + 1.
    SetLineBit(x, static_cast<std::uint16_t>(sides | room));
    for (const std::uint16_t s : {kSide2, kSide3}) {
      if (sides & s) SetLook(x, SideIndex(s), look);
    }
  }
}

void CKeisenGrid::ClearVerticalRun(std::int32_t first, std::int32_t last, int halves) {
  if (!ClampRange(first, last)) return;
  // Corner bytes are left in place here; GetCornerBits with restrict hides those that no longer
  // have a vertical.
  for (std::int32_t x = first; x <= last; ++x) ClearLineBit(x, VerticalSides(halves), false);
}

void CKeisenGrid::ClearHorizontalRun(std::int32_t first, std::int32_t last, int halves) {
  if (!ClampRange(first, last)) return;
  for (std::int32_t x = first; x <= last; ++x) ClearLineBit(x, HorizontalSides(halves), true);
}

// The masked sides become equal to the source's, so a side the source lacks is cleared in the
// target.
void CKeisenGrid::CopyLineBits(std::int32_t to, std::int32_t from, std::uint16_t mask) {
  if (!Inside(to) || !Inside(from) || to == from) return;
  const std::uint16_t source = Flags(from);
  std::uint16_t& target = flags_[static_cast<std::size_t>(to)];
  const std::uint16_t sides = mask & kSides;
  if (sides == 0) {
    target = static_cast<std::uint16_t>((target & ~mask) | (source & mask));
    return;
  }
  const std::uint16_t kept = kRoom | kNoRoom;
  // Room and no-room marks come along with any side. Target 0x0012 taking side 0 from 0x0021
  // becomes 0x0023: its lower half stays, but its room is now the source's.
  target = static_cast<std::uint16_t>((target & ~(sides | kept)) | (source & (sides | kept)));
  for (const std::uint16_t s : kEachSide) {
    if (sides & s) SetLook(to, SideIndex(s), StyleOf(from, SideIndex(s)));
  }
  // Corner bytes belong to horizontal lines, so a copy of verticals alone leaves the target's
  // corners as they were.
  for (const auto& [side, left] : {std::pair{kSide2, kCentreLeft}, std::pair{kSide3, kBoundaryLeft}}) {
    if ((sides & side) == 0) continue;
    for (const int i : {left, left + 1}) {
      records_[static_cast<std::size_t>(to)][kCornerOffset + static_cast<std::size_t>(i)] = CornerByte(from, i);
    }
  }
  SyncCornerFlags(to);
}

void CKeisenGrid::MoveLineBits(std::int32_t to, std::int32_t from, std::uint16_t mask) {
  if (!Inside(to) || !Inside(from) || to == from) return;
  // Copying comes first because ClearLineBit wipes the source's looks.
  CopyLineBits(to, from, mask);
  if ((mask & kSides) == 0) {
    flags_[static_cast<std::size_t>(from)] &= static_cast<std::uint16_t>(~mask);
    return;
  }
  ClearLineBit(from, mask & kSides, false);
  // Only the moved line's own ends are cleared; corners of the neighbours stay, unlike with
  // ClearLineBit and corners set.
  for (const auto& [side, left] : {std::pair{kSide2, kCentreLeft}, std::pair{kSide3, kBoundaryLeft}}) {
    if ((mask & side) == 0) continue;
    ClearCornerAt(from, left);
    ClearCornerAt(from, left + 1);
  }
}

void CKeisenGrid::CopyRun(std::int32_t first, std::int32_t last, std::int32_t to, std::uint16_t mask, bool move,
                          std::uint16_t clear) {
  if (!ClampRange(first, last)) return;
  // Targets past the row's end are dropped one by one in CopyLineBits.
  to = std::max(to, 0);
  const std::int32_t n = last - first + 1;
  // Walked from the far end when moving right, so that the run may overlap itself.
  if (to > first) {
    for (std::int32_t i = n - 1; i >= 0; --i) CopyLineBits(to + i, first + i, mask);
  } else {
    for (std::int32_t i = 0; i < n; ++i) CopyLineBits(to + i, first + i, mask);
  }
  if (!move || clear == 0) return;
  for (std::int32_t x = first; x <= last; ++x) {
    // Positions the run has just been written to are spared. Moving 4..7 to 5 copies 7 to 8 first
    // and 4 to 5 last, then clears only 4.
    if (x >= to && x < to + n) continue;
    ClearLineBit(x, clear, (clear & (kSide2 | kSide3)) != 0);
  }
}

// Copies one half per call: any value but 1, including 3, means the lower half.
void CKeisenGrid::CopyVerticalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves) {
  CopyRun(first, last, to, halves == 1 ? kSide0 : kSide1, false, 0);
}

void CKeisenGrid::CopyHorizontalRun(std::int32_t first, std::int32_t last, std::int32_t from, int halves) {
  if (!Inside(from) || !ClampRange(first, last)) return;
  for (std::int32_t x = first; x <= last; ++x) {
    std::uint16_t& f = flags_[static_cast<std::size_t>(x)];
    // Taken before the copy, which replaces the room. A position 0x0021 taking the centre line of
    // 0x0014 is 0x0015 after the copy and 0x0025 once its own room is back.
    const std::uint16_t room = (f & (kSide0 | kSide1)) ? (f & kRoom) : 0;
    CopyLineBits(x, from, halves == 1 ? kSide2 : kSide3);
    if (room) f = static_cast<std::uint16_t>((f & ~kRoom) | room);
  }
}

// clearHalves may differ from halves: 3 removes both halves from the vacated positions, and 0
// removes nothing, which leaves a plain copy.
void CKeisenGrid::MoveVerticalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves,
                                  int clearHalves) {
  CopyRun(first, last, to, halves == 1 ? kSide0 : kSide1, true, VerticalSides(clearHalves));
}

void CKeisenGrid::MoveHorizontalRun(std::int32_t first, std::int32_t last, std::int32_t to, int halves,
                                    int clearHalves) {
  CopyRun(first, last, to, halves == 1 ? kSide2 : kSide3, true, HorizontalSides(clearHalves));
}

// ---- present-position queries -----------------------------------------------------------

// The left boundary of the column that x lies in.
std::int32_t CKeisenGrid::ColumnStart(std::int32_t x) { return std::max((x % 2 != 0) ? x - 1 : x - 2, 0); }

// Bits 0-1 are the vertical halves in the column's middle, 2-3 those on its right boundary, 4-5
// the centre line's two positions and 6-7 the boundary line's. With x 7, an upper half at position
// 8 gives 4.
std::uint8_t CKeisenGrid::GetLineStatusAt(std::int32_t x) const {
  const std::int32_t a = ColumnStart(x);
  const struct {
    std::int32_t at;
    std::uint16_t side;
  } bits[] = {{a + 1, kSide0}, {a + 1, kSide1}, {a + 2, kSide0}, {a + 2, kSide1},
              {a, kSide2},     {a + 1, kSide2}, {a, kSide3},     {a + 1, kSide3}};
  std::uint8_t status = 0;
  for (int i = 0; i < 8; ++i) {
    if (Flags(bits[i].at) & bits[i].side) status = static_cast<std::uint8_t>(status | (1u << i));
  }
  return status;
}

KeisenCornerStatus CKeisenGrid::GetCornerStatus(std::int32_t x) const {
  const std::int32_t a = ColumnStart(x);
  KeisenCornerStatus out;
  // Two segments meet at each point, so the right end of the one before is joined with the left
  // end of the one after. Entries 0 and 1 are for the right boundary, 2 and 3 for the column's
  // middle.
  out.corners[0] = static_cast<std::uint16_t>((Flags(a + 1) & kCentreRightCorner) | (Flags(a + 2) & kCentreLeftCorner));
  out.corners[1] =
      static_cast<std::uint16_t>((Flags(a + 1) & kBoundaryRightCorner) | (Flags(a + 2) & kBoundaryLeftCorner));
  out.corners[2] = static_cast<std::uint16_t>((Flags(a) & kCentreRightCorner) | (Flags(a + 1) & kCentreLeftCorner));
  out.corners[3] = static_cast<std::uint16_t>((Flags(a) & kBoundaryRightCorner) | (Flags(a + 1) & kBoundaryLeftCorner));
  // The right boundary's verticals come before the middle's here, the reverse of GetLineStatusAt,
  // so the indexes of the two results do not match for the first four entries.
  const struct {
    std::int32_t at;
    std::uint16_t side;
  } sides[] = {{a + 2, kSide0}, {a + 2, kSide1}, {a + 1, kSide0}, {a + 1, kSide1},
               {a, kSide2},     {a + 1, kSide2}, {a, kSide3},     {a + 1, kSide3}};
  for (int i = 0; i < 8; ++i) {
    if (Flags(sides[i].at) & sides[i].side) out.sides[static_cast<std::size_t>(i)] = StyleOf(sides[i].at, SideIndex(sides[i].side));
  }
  return out;
}

std::uint8_t CKeisenGrid::GetRowLineKinds() const {
  std::uint8_t kinds = 0;
  for (const std::uint16_t f : flags_) {
    kinds = static_cast<std::uint8_t>(kinds | (f & kSides));
    // Once all four sides have been seen, the rest of the row cannot add anything.
    if (kinds == kSides) break;
  }
  return kinds;
}

}  // namespace mavo::ovmavo
