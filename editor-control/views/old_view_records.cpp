/*
 * Packs view settings into arrays of 16-bit words and unpacks them again. The two public functions
 * choose by record id and let a Make or Take helper fill or read a fixed-size word array, which
 * PutWords and GetWords turn into bytes and back. Many display bits are stored inverted, so a set
 * bit means the item is hidden. Several settings are narrowed on the way out, so a write followed
 * by a read can give a nearby value instead of the same one. Nothing is kept between calls.
 */
#include "editor-control/views/old_view_records.h"

#include <array>
#include <cstddef>

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kDisplayWords = 4;
constexpr std::size_t kGridWords = 13;
constexpr std::size_t kFlagWords = 8;

// One record bit stands for all five marks: writing looks at kShowReturnMark alone, and reading
// switches the five together.
constexpr std::uint32_t kReturnMarks = kShowReturnMark | kShowPageFeed | kShowXreturnMark | kShowColumnBreakMark | kShowLineBreakMark;
// Writing tests kShowAlignMark alone for this pair, and reading sets or clears both.
constexpr std::uint32_t kEditMarks = kShowIndentMark | kShowAlignMark;
// A display flag the older records keep beside the rulers.
constexpr std::uint32_t kShowFurther = 0x8000;

// The zoom word of a code the index does not carry.
constexpr std::uint16_t kFixedZoomWord = 0x169;
// The older files measure a free zoom in 78ths.
constexpr std::int32_t kZoomWordScale = 78;
// The position is the stored index and also gives the code, kFirstIndexedCode minus the index, so
// the order must not change: index 2 is zoom 100 with code 103.
constexpr std::int32_t kIndexedZooms[] = {200, 150, 100, 75, 50, 25};
constexpr std::int32_t kFirstIndexedCode = 105;
constexpr std::uint16_t kFreeZoomIndex = 12;
constexpr std::uint16_t kPlainZoomIndex = 7;

// Grid words 9 to 13 as every older file has them.
constexpr std::uint16_t kGridTail[] = {1, 0, 0x104, 0x102, 0};
constexpr std::uint16_t kGridAlways = 0x8;
constexpr std::uint16_t kGridSnapOff = 0x4;
constexpr std::uint16_t kGridCharUnit = 0x10;
constexpr std::int32_t kCharUnit = 3;
constexpr std::int32_t kSecondSnapRule = 3;

constexpr std::uint16_t kFlagWord = 0xC;
constexpr std::uint16_t kOldRecordBit = 0x8000;

// Replaces the old content of out and writes the low byte first, so 0x0169 becomes 69 01.
template <std::size_t N>
void PutWords(const std::array<std::uint16_t, N>& words, std::vector<std::uint8_t>& out) {
  out.clear();
  for (const std::uint16_t w : words) {
    out.push_back(static_cast<std::uint8_t>(w));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
  }
}

template <std::size_t N>
bool GetWords(std::span<const std::uint8_t> in, std::array<std::uint16_t, N>& words) {
  // The length is checked before any word is touched, so a short payload leaves the array as it
  // was; bytes beyond the N words are ignored.
  if (in.size() < 2 * N) return false;
  for (std::size_t i = 0; i < N; ++i) words[i] = static_cast<std::uint16_t>(in[2 * i] | (in[2 * i + 1] << 8));
  return true;
}

std::uint16_t Bit(bool on, std::uint16_t bit) { return on ? bit : 0; }

void SetBits(std::uint32_t& word, std::uint32_t bits, bool on) { word = on ? (word | bits) : (word & ~bits); }

// Gives the four-bit zoom index for word 1 and the companion value for word 2. Several codes share
// an index, so reading cannot always bring the same code back.
void ZoomIndexOf(const CImageScreenSettings& image, bool version4, std::uint16_t& index, std::uint16_t& word) {
  const std::int32_t z = image.zoomCode;
  word = kFixedZoomWord;
  if (z == 0) {
    index = version4 ? kFreeZoomIndex : kPlainZoomIndex;
    if (version4) word = static_cast<std::uint16_t>(image.zoom);
  } else if (z == 1 || z == 7) {
    // Both codes share index 6, which TakeZoomIndex reads back as code 1.
    index = 6;
  } else if (z >= 3 && z <= 6) {
    // Codes 3 to 6 become 8 to 11, and TakeZoomIndex subtracts 5 to undo it.
    index = static_cast<std::uint16_t>(z + 5);
  } else if (z == 8) {
    index = kFreeZoomIndex;
    // The division drops the fraction: zoom 150 is stored as 117 and comes back as 150, but 130 is
    // stored as 101 and comes back as 129.
    word = static_cast<std::uint16_t>(static_cast<std::uint32_t>(image.zoom) * kZoomWordScale / 100);
  } else if (z >= 100 && z <= 104) {
    // Codes 100 to 104 map downwards to indexes 5 to 1, the places of kIndexedZooms.
    index = static_cast<std::uint16_t>(kFirstIndexedCode - z);
  } else if (z >= 105 && z <= 108) {
    // These four codes fold into index 0, so they are read back as code 105 with zoom 200.
    index = 0;
  } else {
    index = kPlainZoomIndex;
  }
}

void TakeZoomIndex(CImageScreenSettings& image, std::uint16_t index, std::uint16_t word) {
  // Indexes 0 to 5 set both the zoom and its code. Indexes 6 to 11 below set only the code and
  // leave the zoom value as it was.
  if (index < std::size(kIndexedZooms)) {
    image.zoom = kIndexedZooms[index];
    image.zoomCode = kFirstIndexedCode - static_cast<std::int32_t>(index);
  } else if (index >= 6 && index <= 11) {
    image.zoomCode = index - 5;
  } else {
    image.zoomCode = 0;
    // A zero word counts as 78, which gives a zoom of 100.
    image.zoom = (word == 0 ? kZoomWordScale : word) * 100 / kZoomWordScale;
  }
}

void MakeDisplay(const ViewSettings& s, bool version4, std::array<std::uint16_t, kDisplayWords>& w) {
  const std::uint32_t flags = s.Current().flags;
  const std::int32_t screen = s.ScreenType();
  const CDraftScreenSettings& draft = s.draft;
  // The margin line bit follows the print settings on the print screen and the image settings on
  // any other, while the zoom index below is taken from the image settings in each case.
  const CImageScreenSettings& page = screen == kScreenPrint ? static_cast<const CImageScreenSettings&>(s.print) : s.image;
  // The comment line bit is always set on the image screen, because the draft screen's own choice
  // then travels in bit 0x20 of word 1. Print and image share bit 0x800, so a print view is read
  // back as an image view.
  w[0] = static_cast<std::uint16_t>(
      0x1 | Bit(!(flags & kShowVRuler), 0x4) | Bit(!(flags & kShowHRuler), 0x8) |
      Bit(!(flags & kShowRulerCaretMark), 0x10) | Bit(!(draft.draftFlags & kDraftPageDivide), 0x20) |
      Bit(screen == kScreenImage || !(flags & kShowCommentLine), 0x40) | Bit(draft.pickOutContents != -1, 0x80) |
      Bit(!(flags & kShowReturnMark), 0x100) | Bit(!(flags & kShowFurther), 0x200) |
      Bit(!(draft.draftFlags & kDraftLinePitch), 0x400) | Bit(screen == kScreenImage || screen == kScreenPrint, 0x800) |
      Bit(!(draft.flags2 & kShowBetweenLine), 0x2000) | Bit(s.common.charInfoDisplay == 0, 0x4000) |
      Bit(!(page.displayWord & kShowMarginLine) && !(page.flags2 & kShowBetweenLine), 0x8000));
  std::uint16_t index = 0;
  std::uint16_t word = 0;
  ZoomIndexOf(s.image, version4, index, word);
  // The index is at most 12 and fits the low four bits. The draft zoom is reduced to three steps:
  // up to 55 sets 0x400, 56 to 80 sets 0x200, and a larger one sets neither.
  w[1] = static_cast<std::uint16_t>(
      index | Bit(screen == kScreenImage && (draft.flags & kShowCommentLine), 0x20) |
      Bit(screen == kScreenImage && (draft.draftFlags & kDraftLinePitch), 0x40) | Bit(draft.sideAreaAtTop == 1, 0x100) |
      Bit(draft.zoom >= 56 && draft.zoom <= 80, 0x200) | Bit(draft.zoom <= 55, 0x400) |
      Bit(!(flags & kShowAlignMark), 0x2000) | Bit(!(flags & kShowVScrollBar), 0x4000) |
      Bit(!(flags & kShowHScrollBar), 0x8000));
  w[2] = word;
  w[3] = 0;
}

void TakeDisplay(ViewSettings& s, bool version4, const std::array<std::uint16_t, kDisplayWords>& w) {
  // No record bit is read for these two flags, so they get fixed values on the selected screens.
  s.ForScreens(kSelectAll, [](CScreenSettings& r) {
    r.flags &= ~kShowKeisenAsPrint;
    r.flags |= kShowCharAttribute;
  });
  // Gives 1 when the bit is clear, which means the item is displayed.
  const auto off = [&](std::uint16_t bit) { return (w[0] & bit) == 0 ? 1 : 0; };
  s.SetDisplayVRuler(off(0x4), kSelectAll);
  s.SetDisplayHRuler(off(0x8), kSelectAll);
  s.SetDisplayFlag(kShowRulerCaretMark, off(0x10), kSelectAll);
  SetBits(s.draft.draftFlags, kDraftPageDivide, off(0x20));
  s.SetDisplayCommentLine(off(0x40), kSelectDraft);
  // Only the difference from -1 is stored, so any other value comes back as 1.
  s.draft.pickOutContents = (w[0] & 0x80) ? 1 : -1;
  SetBits(s.draft.flags, kReturnMarks, off(0x100));
  SetBits(s.image.flags, kReturnMarks, off(0x100));
  s.SetDisplayFlag(kShowFurther, off(0x200), kSelectAll);
  SetBits(s.draft.draftFlags, kDraftLinePitch, off(0x400));
  // Must come before the ScreenType test further down, which decides whether word 1 overrides the
  // draft settings.
  s.SetScreenType((w[0] & 0x800) ? kScreenImage : kScreenDraft);
  s.common.charInfoDisplay = off(0x4000);
  // A single bit drives both the margin line and kShowTombo.
  SetBits(s.image.displayWord, kShowMarginLine | kShowTombo, off(0x8000));
  TakeZoomIndex(s.image, w[1] & 0xF, w[2]);
  // For an image view these two bits replace the comment line and line pitch just taken for the
  // draft screen from word 0.
  if (s.ScreenType() == kScreenImage) {
    s.SetDisplayCommentLine((w[1] & 0x20) ? 1 : 0, kSelectDraft);
    SetBits(s.draft.draftFlags, kDraftLinePitch, (w[1] & 0x40) != 0);
  }
  s.draft.sideAreaAtTop = (w[1] & 0x100) ? 1 : 0;
  // A draft zoom of 75 was stored as 0x200 and so becomes 67. With both bits set the zoom stays
  // unchanged.
  switch (w[1] & 0x600) {
    case 0x200: s.draft.zoom = 67; s.draft.zoomCode = 102; break;
    case 0x400: s.draft.zoom = 50; s.draft.zoomCode = 101; break;
    case 0: s.draft.zoom = 100; s.draft.zoomCode = 104; break;
    default: break;
  }
  // The earlier layout leaves the edit marks and scroll bars as the settings already have them.
  if (version4) {
    SetBits(s.draft.flags, kEditMarks, (w[1] & 0x2000) == 0);
    SetBits(s.image.flags, kEditMarks, (w[1] & 0x2000) == 0);
    s.SetDisplayVScrollBar((w[1] & 0x4000) ? 0 : 1, kSelectAll);
    s.SetDisplayHScrollBar((w[1] & 0x8000) ? 0 : 1, kSelectAll);
  }
  // Called last, when the screen type and the flags of the screens have their final values.
  s.FollowScreenType();
}

void MakeGrid(const CGridSettings& g, std::array<std::uint16_t, kGridWords>& w) {
  // Pattern 3 is written as 0; other patterns keep their low two bits.
  w[0] = static_cast<std::uint16_t>((g.pattern == kSecondSnapRule ? 0 : (g.pattern & 0x3)) |
                                    Bit(g.snapMode == 0, kGridSnapOff) | kGridAlways);
  // Two values share a word, horizontal in the low byte and vertical in the high byte, so each is
  // cut to 0 to 255.
  w[1] = static_cast<std::uint16_t>((g.lcHInterval & 0xFF) | ((g.lcVInterval & 0xFF) << 8));
  // Intervals are stored as four tenths of their value with the fraction dropped: 1000 becomes 400
  // and returns as 1000, but 7 becomes 2 and returns as 5.
  w[2] = static_cast<std::uint16_t>(g.hInterval * 4 / 10);
  w[3] = static_cast<std::uint16_t>(g.vInterval * 4 / 10);
  w[4] = w[5] = 0;
  w[6] = static_cast<std::uint16_t>((g.lcHSnapDivide & 0xFF) | ((g.lcVSnapDivide & 0xFF) << 8));
  w[7] = static_cast<std::uint16_t>((g.hSnapDivide & 0xFF) | ((g.vSnapDivide & 0xFF) << 8));
  for (std::size_t i = 0; i < std::size(kGridTail); ++i) w[8 + i] = kGridTail[i];
}

// Words 7 and 8 are read as they are written, so that a file keeps its snap
// divides through a load and a save.
void TakeGrid(CGridSettings& g, const std::array<std::uint16_t, kGridWords>& w) {
  g.pattern = w[0] & 0x3;
  g.snapMode = (w[0] & kGridSnapOff) ? 0 : 1;
  g.unit = (w[0] & kGridCharUnit) ? kCharUnit : 0;
  g.lcHInterval = w[1] & 0xFF;
  g.lcVInterval = w[1] >> 8;
  g.hInterval = w[2] * 10 / 4;
  g.vInterval = w[3] * 10 / 4;
  // Both words must be nonzero; one alone does not count.
  g.adjustMargin = (w[4] != 0 && w[5] != 0) ? 1 : 0;
  g.lcHSnapDivide = w[6] & 0xFF;
  g.lcVSnapDivide = w[6] >> 8;
  g.hSnapDivide = w[7] & 0xFF;
  g.vSnapDivide = w[7] >> 8;
}

}  // namespace

bool MakeOldViewRecord(const ViewSettings& settings, std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) {
  // Each case starts from a zeroed array, so unassigned words are written as 0. An unknown id
  // leaves payload untouched.
  switch (id) {
    case kOldViewDisplayRecord: {
      std::array<std::uint16_t, kDisplayWords> w{};
      MakeDisplay(settings, version4, w);
      PutWords(w, payload);
      return true;
    }
    case kOldViewGridRecord: {
      std::array<std::uint16_t, kGridWords> w{};
      MakeGrid(settings.grid, w);
      PutWords(w, payload);
      return true;
    }
    case kOldViewFlagRecord: {
      std::array<std::uint16_t, kFlagWords> w{};
      // The first word is 0xC or 0x800C, and the other seven stay 0.
      w[0] = static_cast<std::uint16_t>(kFlagWord | Bit(settings.common.oldRecordFlag != 0, kOldRecordBit));
      PutWords(w, payload);
      return true;
    }
    default: return false;
  }
}

void TakeOldViewRecord(ViewSettings& settings, std::uint16_t id, bool version4, std::span<const std::uint8_t> payload) {
  switch (id) {
    case kOldViewDisplayRecord: {
      std::array<std::uint16_t, kDisplayWords> w{};
      if (GetWords(payload, w)) TakeDisplay(settings, version4, w);
      return;
    }
    case kOldViewGridRecord: {
      std::array<std::uint16_t, kGridWords> w{};
      if (GetWords(payload, w)) TakeGrid(settings.grid, w);
      return;
    }
    case kOldViewFlagRecord: {
      std::array<std::uint16_t, kFlagWords> w{};
      if (GetWords(payload, w)) settings.common.oldRecordFlag = (w[0] & kOldRecordBit) ? 1 : 0;
      return;
    }
    default: return;
  }
}

}  // namespace mavo::ovmavo
