/*
 * Converts page setups between the older format's records and the model's page styles, both ways,
 * with an OldPageSetup as the middle form. A read fills the setup from the record blocks, applies
 * the paper to the model and then derives the character and line grids from the text area. A write
 * goes the other way: SetupOfModel measures and checks before any block is written, then the paper
 * block goes out, then the character block. Named page styles and the document layout share these
 * helpers but differ in refusal codes, block offsets and how a read measures lines.
 */
#include "editor-control/docfile/oldformat/page_style_records.h"

#include <algorithm>
#include <span>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo::oldformat {
namespace {

// A read clamps the characters per line to this range, so 3 becomes 6; a write refuses a count
// outside it.
constexpr std::int32_t kLeastCount = 6;
constexpr std::int32_t kMostCount = 255;
constexpr std::uint8_t kCountMode = 0;
constexpr std::uint8_t kPitchMode = 1;
// One pair of kinds serves two fields whose relative values differ in scale: CharSpace counts
// 1/2048 of the character size, ParaPairValue 1/1024 of the character height.
constexpr std::uint8_t kRelative = 0;
constexpr std::uint8_t kLength = 1;
constexpr std::uint8_t kDivisionAcross = 1;  // two pages side by side
constexpr std::uint8_t kDivisionDown = 2;    // one above the other
constexpr std::int32_t kFullRatio = 100;
constexpr int kGutter = 4;
// A paper no record kind names: the model's "other" kind.
constexpr int kOtherPaper = 10;
enum Margin { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };

// The refusals of one writer.
struct Refusals {
  int size;
  int ratios;
  int count;
  int paper;
};
constexpr Refusals kDocumentRefusals = {kLayoutSizeOutOfRange, kLayoutRatiosDiffer, kLayoutCountOutOfRange,
                                        kLayoutPaperOutOfRange};
constexpr Refusals kStyleRefusals = {kStyleSizeOutOfRange, kStyleRatiosDiffer, kStyleCountOutOfRange,
                                     kStylePaperOutOfRange};

// The text area: the line's length and the length the lines stack along.
struct TextArea {
  std::int32_t line = 0;
  std::int32_t stack = 0;
};

TextArea AreaOf(std::int32_t width, std::int32_t height, const std::int32_t (&margins)[kPageMarginCount],
                std::uint8_t division, bool vertical) {
  std::int32_t w = width - margins[kLeft] - margins[kRight];
  std::int32_t h = height - margins[kTop] - margins[kBottom];
  const std::int32_t gutter = margins[kGutter] == kUnsetInt ? 0 : margins[kGutter];
  // Division 1 halves the width of a horizontal page, the height of a vertical one.
  const bool halvesWidth = (division == kDivisionAcross) != vertical;
  if (division == kDivisionAcross || division == kDivisionDown) {
    if (halvesWidth) {
      w = (w - gutter) / 2;
    } else {
      h = (h - gutter) / 2;
    }
  }
  return vertical ? TextArea{h, w} : TextArea{w, h};
}

// Whether a stored count is measured by the pitch instead: direction 0 with
// division 1, or 1 with division 2 (for lines the other pair).
bool CountsByPitch(bool vertical, std::uint8_t division, bool lines) {
  const bool across = division == kDivisionAcross;
  const bool down = division == kDivisionDown;
  return lines ? (!vertical && down) || (vertical && across) : (!vertical && across) || (vertical && down);
}

// The grid fields of the model: the page style's own attributes, or the
// document page style's.
template <class Attrs, class Page>
int ApplyGrids(const OldPageSetup& s, const TextArea& area, std::uint8_t division, bool document, Attrs& a, Page& p) {
  // Attributes and page fields come as two arguments because a page style keeps the first in its
  // Attrs, while the document passes itself twice. Fields are set along the way, so a return of -2
  // leaves the target partly changed.
  a.CharSize = s.charSize;
  a.CharHRatio = a.CharVRatio = kFullRatio;
  std::int32_t count = s.charCounts[0];
  if (!document && CountsByPitch(s.vertical, division, false)) {
    if (s.charPitches[0] <= 0) return kDamagedLayout;
    count = area.line / s.charPitches[0];
  }
  a.LineLengthKind = kCountMode;
  a.LineLength = static_cast<std::uint16_t>(std::clamp(count, kLeastCount, kMostCount));
  std::int32_t ratio = 0;
  // A pitch equal to the size gives 1024: for 370 it is (370 - 185) * 1024 / 185. SetupOfModel
  // turns that back as 185 + 370 * 1024 / 2048 = 370. Integer division can lose a unit: a pitch of
  // 200 gives ratio 83 and comes back as 199.
  if (!PitchRatio(s.charPitches[0], s.charSize, ratio)) return kDamagedLayout;
  a.CharSpaceKind = kRelative;
  a.CharSpace = ratio;
  p.PageValue7 = s.columnGaps[0];
  p.PageValue8 = s.columnGaps[1];
  std::int32_t two = 0, three = 0;
  // Two columns share the line less one gap, three share it less two. A line of 15000 with gaps of
  // 800 and 600 leaves 7100 and 4600 per column.
  if (!ColumnRatio((area.line - s.columnGaps[0]) / 2, s.charCounts[1], s.charPitches[1], s.charSize, two) ||
      !ColumnRatio((area.line - 2 * s.columnGaps[1]) / 3, s.charCounts[2], s.charPitches[2], s.charSize, three)) {
    return kDamagedLayout;
  }
  p.PageValue9 = two;
  p.PageValue10 = three;

  std::int32_t lines = s.lineCount;
  std::int32_t gap = 0;
  if (document) {
    if (s.lineCount <= 0) return kDamagedLayout;
    // The document's stored line pitch is not used here; the line count is spread over the stack.
    // With 23700 and 40 lines the pitch is 592, which leaves a gap of 222 over a size of 370.
    gap = area.stack / s.lineCount - s.charSize;
  } else {
    if (CountsByPitch(s.vertical, division, true)) {
      if (s.linePitch <= 0) return kDamagedLayout;
      lines = area.stack / s.linePitch;
    }
    gap = s.linePitch - s.charSize;
  }
  p.PageValue11 = static_cast<std::uint16_t>(std::clamp(lines, 0, 0xFFFF));
  a.ParaPairKind = kLength;
  a.ParaPairValue = gap;
  a.JapaneseFont = s.fonts[0];
  a.KanaFont = s.fonts[1];
  a.RomanFont = s.fonts[2];
  a.NumericFont = s.fonts[3];
  return 1;
}

// The paper as the model keeps it: sizes, margins, the printer block told
// the paper code.
template <class Page>
void ApplyPaper(const OldPageSetup& s, Page& p) {
  p.PageWidth = s.width;
  p.PageHeight = s.height;
  for (int i = 0; i < 4; ++i) p.PageMargins[i] = s.margins[i];
  p.PageByte6 = s.vertical ? 1 : 0;
  const std::span<std::uint8_t, kPrinterBlockSize> block(p.PrinterBlock);
  platform::PaperInfo info;
  // A printer block that cannot be read is reset to the default paper and asked again. If that
  // fails too, the sizes and margins stay applied but PageCode keeps its old value.
  if (!platform::GetPaperInfo(block, info)) platform::DefaultPaper(block);
  if (!platform::GetPaperInfo(block, info)) return;
  platform::SetPaper(block, info.printerName, info.paperName, PaperCodeOfKind(s.recordKind, s.landscape));
  p.PageCode = PaperCodeOf(p.PrinterBlock);
}

// The setup of the document form d (a page style over the document, or the
// document's own), checked as the writer of its kind refuses.
int SetupOfModel(const DocumentPageStyleRecord& d, const DocumentPageStyleRecord& document, const Refusals& refuse,
                 OldPageSetup& s) {
  platform::PaperInfo info;
  const std::span<const std::uint8_t, kPrinterBlockSize> block(d.PrinterBlock);
  // The paper code the print manager was told on reading gives the kind
  // and the orientation back.
  s.recordKind = RecordPaperKind(kOtherPaper);
  s.landscape = false;
  if (platform::GetPaperInfo(block, info) && !KindOfPaperCode(info.paperNumber, s.recordKind, s.landscape)) {
    s.recordKind = RecordPaperKind(kOtherPaper);
  }
  s.width = d.PageWidth;
  s.height = d.PageHeight;
  for (int i = 0; i < 4; ++i) s.margins[i] = d.PageMargins[i];
  s.vertical = d.PageByte6 == 1;
  if (d.CharHRatio != d.CharVRatio) return refuse.ratios;
  const std::int32_t size = static_cast<std::int32_t>(static_cast<std::int64_t>(d.CharSize) * d.CharHRatio / kFullRatio);
  std::int32_t stored = 0;
  // Serves as a range check: stored is dropped and the setup keeps the size in 1/100 mm. A size
  // that passes is at least 176, so half below is at least 88.
  if (!WriteRecordCharSize(size, stored)) return refuse.size;
  s.charSize = size;
  const TextArea area = AreaOf(d.PageWidth, d.PageHeight, d.PageMargins, d.PageByte3, s.vertical);
  const std::int32_t half = size / 2;
  std::int32_t pitch = 0;
  std::int32_t count = 0;
  if (d.LineLengthKind == kPitchMode) {
    // Spacing is added to half the character size. A relative 512 on size 370 adds 92, for a pitch
    // of 277.
    pitch = half + (d.CharSpaceKind == kLength ? d.CharSpace : static_cast<std::int32_t>(static_cast<std::int64_t>(size) * d.CharSpace / 2048));
    if (pitch <= 0) return kDamagedLayout;
    count = area.line / pitch;
  } else {
    count = d.LineLength;
    if (count <= 0) return refuse.count;
    // In count mode CharSpace plays no part: 15000 shared by 40 characters gives a pitch of 375.
    pitch = area.line / count;
  }
  if (count < kLeastCount || count > kMostCount) return refuse.count;
  // A column gap left unset is looked up in the document, then in the first entry of its
  // PageSeries, and ends at 0.
  const auto gapOf = [&](std::int32_t own, std::int32_t documents) {
    if (own != kUnsetInt) return own;
    if (documents != kUnsetInt) return documents;
    return document.PageSeries[0] == kUnsetInt ? 0 : document.PageSeries[0];
  };
  s.columnGaps[0] = gapOf(d.PageValue7, document.PageValue7);
  s.columnGaps[1] = gapOf(d.PageValue8, document.PageValue8);
  const auto pitchOf = [&](std::int32_t ratio) {
    return ratio == kUnsetInt ? pitch : half + static_cast<std::int32_t>(static_cast<std::int64_t>(size) * ratio / 2048);
  };
  const std::int32_t pitch2 = pitchOf(d.PageValue9);
  const std::int32_t pitch3 = pitchOf(d.PageValue10);
  if (pitch2 <= 0 || pitch3 <= 0) return kDamagedLayout;
  s.charCounts[0] = count;
  s.charPitches[0] = pitch;
  // Counts the whole characters that fit in one column: a width of 7100 at a pitch of 375 gives
  // 18. The check above keeps both divisors positive.
  s.charCounts[1] = (area.line - s.columnGaps[0]) / 2 / pitch2;
  s.charPitches[1] = pitch2;
  s.charCounts[2] = (area.line - 2 * s.columnGaps[1]) / 3 / pitch3;
  s.charPitches[2] = pitch3;
  if (d.ParaPairValue != kUnsetInt) {
    const std::int32_t height = static_cast<std::int32_t>(static_cast<std::int64_t>(size) * d.CharVRatio / kFullRatio);
    const std::int32_t gap = d.ParaPairKind == kLength
                                 ? d.ParaPairValue
                                 : static_cast<std::int32_t>(static_cast<std::int64_t>(height) * d.ParaPairValue / 1024);
    s.linePitch = height + gap;
    if (s.linePitch <= 0) return kDamagedLayout;
    s.lineCount = area.stack / s.linePitch;
  } else {
    if (d.PageValue11 == 0) return kDamagedLayout;
    s.lineCount = d.PageValue11;
    s.linePitch = area.stack / d.PageValue11;
  }
  s.fonts[0] = d.JapaneseFont;
  s.fonts[1] = d.KanaFont;
  s.fonts[2] = d.RomanFont;
  s.fonts[3] = d.NumericFont;
  return 1;
}

}  // namespace

// Unlike SetupOfModel this refuses nothing and checks no ranges. A CharSize of 370 at ratio 100
// with a gap of 222 gives a pitch of 592.
DocumentLines DocumentLinesOf(const DocumentPageStyleRecord& d) {
  const TextArea area = AreaOf(d.PageWidth, d.PageHeight, d.PageMargins, d.PageByte3, d.PageByte6 == 1);
  DocumentLines lines;
  lines.lineLength = area.line;
  if (d.ParaPairValue != kUnsetInt) {
    const std::int32_t height = static_cast<std::int32_t>(static_cast<std::int64_t>(d.CharSize) * d.CharVRatio / kFullRatio);
    const std::int32_t gap = d.ParaPairKind == kLength
                                 ? d.ParaPairValue
                                 : static_cast<std::int32_t>(static_cast<std::int64_t>(height) * d.ParaPairValue / 1024);
    lines.linePitch = height + gap;
  } else if (d.PageValue11 != 0) {
    lines.linePitch = area.stack / d.PageValue11;
  }
  return lines;
}

int ReadOldPageStyle(const FixedRecord& slot, const DocumentPageStyleRecord& document, const OldLayoutContext& context,
                     PageStyleRecord& out) {
  OldPageSetup setup;
  // The character block comes first because its direction byte sets setup.vertical, which the
  // paper block's read needs.
  ReadCharacterBlock(slot, kPageStyleOffsets.characters, context.sizes, context.fonts, setup);
  // The orientation is the paper's, turned for a page style written across.
  ReadPaperBlock(slot, kPageStyleOffsets.paper, setup.vertical, setup);
  ApplyPaper(setup, out);
  // The caller has to initialise out beforehand: its PageByte3 is read here, and an unset one
  // takes the document's division.
  const std::uint8_t division = out.PageByte3 == kUnsetByte ? document.PageByte3 : out.PageByte3;
  const TextArea area = AreaOf(document.PageWidth, document.PageHeight, document.PageMargins, division, setup.vertical);
  return ApplyGrids(setup, area, division, false, out.Attrs, out);
}

int WriteOldPageStyle(const PageStyleRecord& style, const DocumentPageStyleRecord& document,
                      const OldLayoutContext& context, FixedRecord& slot) {
  // The style is laid over a copy, so the document stays unchanged and still serves SetupOfModel
  // as the source of unset column gaps.
  DocumentPageStyleRecord applied = document;
  ApplyPageStyleToDocumentForm(style, applied);
  OldPageSetup setup;
  if (const int made = SetupOfModel(applied, document, kStyleRefusals, setup); made != 1) return made;
  if (const int paper = WritePaperBlock(setup, setup.vertical, kStyleRefusals.paper, slot, kPageStyleOffsets.paper);
      paper != 1) {
    return paper;
  }
  // A font refusal here comes after the paper block has been written, so the caller must drop the
  // slot on any result but 1. CollectPageStyles returns before appending it.
  return WriteCharacterBlock(setup, context.fonts, slot, kPageStyleOffsets.characters);
}

int ReadOldDocumentLayout(const FixedRecord& paper, const FixedRecord& format, const OldLayoutContext& context,
                          DocumentPageStyleRecord& document) {
  OldPageSetup setup;
  ReadCharacterBlock(format, kDocumentOffsets.characters, context.sizes, context.fonts, setup);
  ReadPaperBlock(paper, kDocumentOffsets.paper, false, setup);
  ApplyPaper(setup, document);
  const TextArea area = AreaOf(document.PageWidth, document.PageHeight, document.PageMargins, document.PageByte3,
                               setup.vertical);
  return ApplyGrids(setup, area, document.PageByte3, true, document, document);
}

int WriteOldDocumentLayout(const DocumentPageStyleRecord& document, const OldLayoutContext& context, FixedRecord& paper,
                           FixedRecord& format) {
  OldPageSetup setup;
  // The document serves as its own fallback. A refusal here leaves both records untouched; one
  // from the character block comes after the paper record has been filled.
  if (const int made = SetupOfModel(document, document, kDocumentRefusals, setup); made != 1) return made;
  if (const int written = WritePaperBlock(setup, false, kDocumentRefusals.paper, paper, kDocumentOffsets.paper);
      written != 1) {
    return written;
  }
  return WriteCharacterBlock(setup, context.fonts, format, kDocumentOffsets.characters);
}

}  // namespace mavo::ovmavo::oldformat
