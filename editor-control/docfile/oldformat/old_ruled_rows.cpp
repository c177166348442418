// Ruled-line rows of an older body: cells, vertical-side items and the
// per-position arrays the document keeps a row in.

#include "editor-control/docfile/oldformat/old_ruled_rows.h"

#include <algorithm>
#include <new>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/textstore/little_endian.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kCellLead = 0xFD;
constexpr std::uint8_t kControlLead = 0xFE;
constexpr std::uint8_t kFirstNonBreakLetter = 0x50;
constexpr std::uint8_t kRowEndLetterE = 0x45;
constexpr std::uint8_t kRowEndLetterF = 0x46;
constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kCodedChar = 0x1C;
constexpr std::uint8_t kSpace = 0x20;

// Side byte bits.
constexpr std::uint8_t kSideB = 0x01;
constexpr std::uint8_t kSideA = 0x02;
constexpr std::uint8_t kSideD = 0x04;
constexpr std::uint8_t kSideC = 0x08;
constexpr std::uint8_t kHalfForm = 0x20;
constexpr std::uint8_t kFullForm = 0x80;
constexpr std::uint32_t kCornerBit = 0x80;

// Grid flag bits.
constexpr std::uint16_t kFlagA = 0x01;
constexpr std::uint16_t kFlagB = 0x02;
constexpr std::uint16_t kFlagSide = 0x04;
constexpr std::uint16_t kFlagItem = 0x08;
constexpr std::uint16_t kFlagHalf = 0x10;
constexpr std::uint16_t kFlagFull = 0x20;
constexpr std::uint16_t kFlagBegins = 0x40;
constexpr std::uint16_t kFlagEnds = 0x80;
constexpr std::uint16_t kFlagCorner1 = 0x100;
constexpr std::uint16_t kFlagCorner2 = 0x200;

// Side record fields.
constexpr std::size_t kKindAt = 0;
constexpr std::size_t kNoneAt = 8;
constexpr std::size_t kCornerAt = 12;
constexpr std::size_t kColourAt = 24;
constexpr unsigned kNoColourCode = 7;

// Slots.
constexpr int kSlotA = 0;
constexpr int kSlotB = 1;
constexpr int kSlotSide = 2;
constexpr int kSlotItem = 3;

// The kind and colour code at bits a..a+6 of the word, or at b's when a's kind is 0.
struct SideLook {
  unsigned kind;
  unsigned code;
};
SideLook LookAt(std::uint32_t word, int a, int b) {
  const unsigned ka = (word >> a) & 0xFu;
  const int at = ka != 0 ? a : b;
  return {(word >> at) & 0xFu, (word >> (at + 4)) & 0x7u};
}

}  // namespace

void RuledRowArrays::Allocate(std::int32_t gridWidth) {
  // A width from a file that memory cannot hold is the file's fault.
  try {
    width = gridWidth;
    flags.assign(static_cast<std::size_t>(2 * gridWidth), 0);
    records.assign(static_cast<std::size_t>(2 * gridWidth), Record{});
  } catch (const std::bad_alloc&) {
    RaiseCodecError();
  }
}

void RuledRowArrays::SetSide(std::int32_t half, int slot, unsigned kind, unsigned code) {
  if (half < 0 || static_cast<std::size_t>(half) >= records.size()) return;
  Record& r = records[static_cast<std::size_t>(half)];
  const auto s = static_cast<std::size_t>(slot);
  PutLE16(r.data() + kKindAt + 2 * s, static_cast<std::uint16_t>(kind));
  r[kNoneAt + s] = code == kNoColourCode ? 1 : 0;
  PutLE32(r.data() + kColourAt + 4 * s, code == 0 || code == kNoColourCode ? 0 : ColourOfCode(code));
}

unsigned RuledRowArrays::Kind(std::int32_t half, int slot) const {
  return GetLE16(records[static_cast<std::size_t>(half)].data() + kKindAt + 2 * static_cast<std::size_t>(slot));
}
std::uint8_t RuledRowArrays::NoneMark(std::int32_t half, int slot) const {
  return records[static_cast<std::size_t>(half)][kNoneAt + static_cast<std::size_t>(slot)];
}
std::uint32_t RuledRowArrays::Colour(std::int32_t half, int slot) const {
  return GetLE32(records[static_cast<std::size_t>(half)].data() + kColourAt + 4 * static_cast<std::size_t>(slot));
}
std::uint8_t RuledRowArrays::Corner(std::int32_t half, int set) const {
  return records[static_cast<std::size_t>(half)][kCornerAt + static_cast<std::size_t>(set)];
}

std::vector<RuledRowEntry> RuledRowEntries(std::span<const std::uint8_t> bytes, std::span<const std::uint32_t> words,
                                           std::int32_t base, std::int32_t& width) {
  std::vector<RuledRowEntry> out;
  const auto end = static_cast<std::int32_t>(bytes.size());
  const auto wordAt = [&](std::int32_t i) { return static_cast<std::size_t>(i) < words.size() ? words[i] : 0u; };
  std::int32_t column = 0;
  width = -1;
  for (std::int32_t at = 0; at < end;) {
    const std::uint8_t b = bytes[at];
    const std::uint8_t next = at + 1 < end ? bytes[at + 1] : 0;
    RuledRowEntry entry{base + at, 0, wordAt(at), -1, false};
    std::int32_t step = 1;
    std::int32_t cells = 1;
    if (b == kFontEscape || b == kSizeEscape) {
      at += 3;
      continue;
    }
    if (b == kElementMarker) {
      ElementHead head;
      if (DecodeElementHead(bytes.data() + at, static_cast<std::size_t>(end - at), head) == 0 ||
          head.length < kElementHeadSize || at + head.length > end) {
        RaiseCodecError();
      }
      at += head.length;
      column += head.width;
      continue;
    }
    if (b == kCellLead) {
      step = 2;
      cells = (next & kHalfForm) != 0 ? 1 : 2;
      entry.code = next;
      entry.column = column;
    } else if (b == kControlLead) {
      step = 2;
      cells = 2;
      if (next < kFirstNonBreakLetter) {
        entry.code = next;
        entry.column = column;
        entry.control = true;
      }
    } else if (b == kCodedChar) {
      step = 3;
      cells = at + 2 < end && bytes[at + 2] >= 0x40 ? 2 : 1;
    } else if (IsOldLineLead(b)) {
      step = 2;
      cells = 2;
    }
    out.push_back(entry);
    if (entry.control && width < 0) width = column;
    at += step;
    column += cells;
  }
  if (width < 0) width = column;
  return out;
}

bool HasRuledCells(std::span<const RuledRowEntry> entries) {
  return std::any_of(entries.begin(), entries.end(), [](const RuledRowEntry& e) { return e.column >= 0 && !e.control; });
}

bool HalfWidthRow(std::span<const RuledRowEntry> entries) {
  for (const RuledRowEntry& e : entries) {
    if (e.column >= 0 && !e.control) return (e.code & kFullForm) == 0;
  }
  return false;
}

void DecodeRuledCell(RuledRowArrays& a, std::int32_t e, std::uint8_t s, std::uint32_t x) {
  const bool full = (s & kFullForm) != 0;
  const std::int32_t h1 = 2 * e;
  const std::int32_t last = full ? h1 + 3 : h1 + 1;
  if (e < 0 || last >= static_cast<std::int32_t>(a.flags.size())) return;
  auto flag = [&](std::int32_t h) -> std::uint16_t& { return a.flags[static_cast<std::size_t>(h)]; };
  const auto set = [&](std::int32_t h, int slot, SideLook look) { a.SetSide(h, slot, look.kind, look.code); };
  const bool hasA = (s & kSideA) != 0;
  const bool hasB = (s & kSideB) != 0;
  const std::uint8_t cornerSet = static_cast<std::uint8_t>((hasA ? 1 : 0) | (hasB ? 2 : 0));
  if (!full) {
    const std::int32_t h2 = h1 + 1;
    if (hasB) {
      flag(h2) |= kFlagHalf | kFlagB;
      set(h2, kSlotB, LookAt(x, 0, 24));
    }
    if (hasA) {
      flag(h2) |= kFlagHalf | kFlagA;
      set(h2, kSlotA, LookAt(x, 8, 16));
    }
    if ((s & kSideC) != 0) {
      flag(h1) |= kFlagHalf | kFlagSide;
      if (((x >> 24) & 0xF) == 0) flag(h1) |= kFlagCorner2;
      set(h1, kSlotSide, LookAt(x, 24, 8));
    }
    if ((s & kSideD) != 0) {
      flag(h2) |= kFlagHalf | kFlagSide;
      set(h2, kSlotSide, LookAt(x, 16, 0));
    }
  } else {
    const std::int32_t h2 = h1 + 1;
    const std::int32_t h3 = h1 + 2;
    const std::int32_t h4 = h1 + 3;
    if (hasB) {
      flag(h3) |= kFlagFull | kFlagB;
      if ((x & 0xF) == 0) flag(h2) |= kFlagCorner2;
      set(h3, kSlotB, LookAt(x, 0, 24));
    }
    if (hasA) {
      flag(h3) |= kFlagFull | kFlagA;
      if (((x >> 8) & 0xF) == 0) flag(h3) |= kFlagCorner1;
      set(h3, kSlotA, LookAt(x, 8, 16));
    }
    if ((s & kSideC) != 0) {
      for (const std::int32_t h : {h1, h2}) {
        flag(h) |= kFlagFull | kFlagSide;
        set(h, kSlotSide, LookAt(x, 24, 8));
      }
    }
    if ((s & kSideD) != 0) {
      for (const std::int32_t h : {h3, h4}) {
        flag(h) |= kFlagFull | kFlagSide;
        set(h, kSlotSide, LookAt(x, 16, 0));
      }
    }
  }
  if ((x & kCornerBit) != 0) {
    if ((s & kSideC) != 0) {
      const std::int32_t h = full ? h1 + 1 : h1;
      flag(h) |= kFlagCorner2;
      a.records[static_cast<std::size_t>(h)][kCornerAt + 1] |= cornerSet;
    }
    if ((s & kSideD) != 0) {
      const std::int32_t h = full ? h1 + 2 : h1 + 1;
      flag(h) |= kFlagCorner1;
      a.records[static_cast<std::size_t>(h)][kCornerAt] |= cornerSet;
    }
  }
}

void ReadRuledRowCells(std::span<const RuledRowEntry> entries, RuledRowArrays& a) {
  const std::int32_t w = a.width;
  auto mark = [&](std::int32_t e, bool full, std::uint16_t bits) {
    const std::int32_t h1 = 2 * e;
    const std::int32_t n = static_cast<std::int32_t>(a.flags.size());
    const auto put = [&](std::int32_t h) {
      if (h >= 0 && h < n) a.flags[static_cast<std::size_t>(h)] |= bits;
    };
    if (bits == kFlagEnds) {
      if (full) {
        put(h1 + 2);
        put(h1 + 3);
      } else {
        put(h1 + 1);
      }
    } else {
      put(h1);
      if (full) put(h1 + 1);
    }
  };
  bool sideD = false;
  std::int32_t prev = -1;
  bool prevFull = false;
  for (const RuledRowEntry& entry : entries) {
    if (entry.column < 0) {
      if (sideD) {
        mark(prev, prevFull, kFlagEnds);
        sideD = false;
      }
      continue;
    }
    const std::uint8_t s = entry.code;
    const bool full = (s & kFullForm) != 0;
    const std::int32_t e = entry.column;
    // A cell the row does not hold ends the walk: never an index past it.
    if (entry.control || e >= w || (full && e + 1 >= w)) break;
    if (sideD && (s & kSideC) == 0) mark(e, full, kFlagEnds);
    DecodeRuledCell(a, e, s, entry.value);
    if (!sideD && (s & kSideC) != 0) mark(e, full, kFlagBegins);
    sideD = (s & kSideD) != 0;
    prev = e;
    prevFull = full;
  }
}

bool ReadRuledSideItem(std::span<const std::uint8_t> sides, std::span<const std::uint32_t> words, bool halfWidth,
                       std::int32_t width, RuledRowArrays& a) {
  const auto first = std::find_if(sides.begin(), sides.end(), [](std::uint8_t b) { return (b & 0x0C) != 0; });
  if (first == sides.end()) return false;
  if (!a.Allocated()) a.Allocate(width);
  const std::uint16_t t = halfWidth ? (kFlagHalf | kFlagItem) : (kFlagFull | kFlagItem);
  for (auto j = static_cast<std::int32_t>(first - sides.begin()); j < static_cast<std::int32_t>(sides.size()); ++j) {
    const std::uint8_t b = sides[static_cast<std::size_t>(j)];
    const std::uint32_t x = static_cast<std::size_t>(j) < words.size() ? words[static_cast<std::size_t>(j)] : 0;
    if (j >= a.width) break;
    if ((b & 0x08) != 0) {
      a.flags[static_cast<std::size_t>(2 * j)] |= t;
      a.SetSide(2 * j, kSlotItem, (x >> 24) & 0xF, (x >> 28) & 0x7);
    }
    if ((b & 0x04) != 0) {
      a.flags[static_cast<std::size_t>(2 * j + 1)] |= t;
      a.SetSide(2 * j + 1, kSlotItem, (x >> 16) & 0xF, (x >> 20) & 0x7);
    }
  }
  return true;
}

std::optional<PackedRuledCell> PackRuledCell(std::uint16_t f1, std::uint16_t f2, const RuledRowArrays::Record& r1,
                                             const RuledRowArrays::Record& r2, int fileType) {
  const bool a = (f2 & kFlagA) != 0;
  const bool b = (f2 & kFlagB) != 0;
  const bool c = (f1 & kFlagSide) != 0;
  const bool d = (f2 & kFlagSide) != 0;
  if (!a && !b && !c && !d) return std::nullopt;
  const auto side = [&](const RuledRowArrays::Record& r, int slot) -> std::uint32_t {
    const auto s = static_cast<std::size_t>(slot);
    unsigned code = r[kNoneAt + s] != 0 ? kNoColourCode : CodeOfColour(GetLE32(r.data() + kColourAt + 4 * s));
    if (fileType == 3 && code == kNoColourCode) code = 0;
    return (GetLE16(r.data() + kKindAt + 2 * s) & 0xFu) | (code << 4);
  };
  PackedRuledCell out;
  if (b) {
    out.side |= kSideB;
    out.word |= side(r2, kSlotB);
  }
  if (a) {
    out.side |= kSideA;
    out.word |= side(r2, kSlotA) << 8;
  }
  if (d) {
    out.side |= kSideD;
    out.word |= side(r2, kSlotSide) << 16;
  }
  if (c) {
    out.side |= kSideC;
    out.word |= side(r1, kSlotSide) << 24;
  }
  if ((c && (f1 & kFlagCorner2) != 0) || (d && (f2 & kFlagCorner1) != 0)) {
    out.word |= kCornerBit;
    if (a && c && !b) out.word &= ~0x7F000000u;
    if (c && b && !d) out.word &= ~0x7Fu;
    if (b && d && !a) out.word &= ~0x7F0000u;
    if (d && a && !c) out.word &= ~0x7F00u;
  }
  return out;
}

RuledRowBytes MakeRuledRowBytes(const RuledRowArrays& a, int fileType) {
  RuledRowBytes out;
  const auto n = static_cast<std::int32_t>(a.flags.size());
  const bool half = std::any_of(a.flags.begin(), a.flags.end(), [](std::uint16_t f) { return (f & kFlagHalf) != 0; });
  const auto flagAt = [&](std::int32_t h) -> std::uint16_t { return h < n ? a.flags[static_cast<std::size_t>(h)] : 0; };
  static const RuledRowArrays::Record kEmpty{};
  const auto recordAt = [&](std::int32_t h) -> const RuledRowArrays::Record& {
    return h < n ? a.records[static_cast<std::size_t>(h)] : kEmpty;
  };
  const auto put = [&](std::uint8_t byte, std::uint32_t word, std::int32_t spaceHalf) {
    out.bytes.push_back(byte);
    out.words.push_back(word);
    out.spaceHalf.push_back(spaceHalf);
  };
  if (half) {
    for (std::int32_t e = 0; e < a.width; ++e) {
      const std::int32_t h1 = 2 * e;
      const auto cell = PackRuledCell(flagAt(h1), flagAt(h1 + 1), recordAt(h1), recordAt(h1 + 1), fileType);
      if (cell) {
        const std::uint32_t word = cell->word | 0x808000u;
        put(kCellLead, word, -1);
        put(static_cast<std::uint8_t>(cell->side | kHalfForm), word, -1);
      } else {
        put(kSpace, 0, h1);
      }
    }
    put(kControlLead, 0, -1);
    put(kRowEndLetterF, 0, -1);
  } else {
    for (std::int32_t e = 0; e + 1 < a.width; e += 2) {
      const std::int32_t h1 = 2 * e;
      const auto cell = PackRuledCell(flagAt(h1), flagAt(h1 + 2), recordAt(h1), recordAt(h1 + 2), fileType);
      if (cell) {
        const std::uint32_t word = cell->word | 0x8000u;
        put(kCellLead, word, -1);
        put(static_cast<std::uint8_t>(cell->side | kFullForm), word, -1);
      } else {
        put(kSpace, 0, h1);
        put(kSpace, 0, h1 + 2);
      }
    }
    if (a.width % 2 != 0) put(kSpace, 0, 2 * (a.width - 1));
    put(kControlLead, 0, -1);
    put(kRowEndLetterE, 0, -1);
  }
  return out;
}

std::vector<std::uint8_t> BlankRows(int n) {
  static constexpr std::uint8_t kRow[] = {0x1F, 0x00, 0x07, 0x00, 0x01, 0x01, 0x03, kControlLead, 0x47};
  std::vector<std::uint8_t> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), std::begin(kRow), std::end(kRow));
  return out;
}

}  // namespace mavo::ovmavo::oldformat
