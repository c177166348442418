// The stored form of each view settings block: signed 32-bit integers,
// big-endian, in a fixed order per block and version. Reading stops quietly at
// the end of a short block, so that the fields after it keep their values.

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

// Bits of the stored common word. Write builds the word from 0, so bit 0x1 is clear in it.
constexpr std::uint32_t kCommonPrintScreen = 0x2;
constexpr std::uint32_t kCommonCharInfo = 0x4;
constexpr std::uint32_t kCommonOldRecord = 0x8;
constexpr std::uint32_t kGridDisplay = 0x1;
constexpr std::uint32_t kGridSnapMode = 0x2;
constexpr std::uint32_t kGridMarginFit = 0x4;
// Older drafts kept the between-line display in their draft flags.
constexpr std::uint32_t kDraftOldBetweenLine = 0x2;
// Always set in a stored display word.
constexpr std::uint32_t kStoredDisplayWordBits = 0x428;
constexpr std::uint32_t kMarginAndTombo = kShowMarginLine | kShowTombo;
// Display word 2 of the stored form: the first margin line shown.
constexpr std::uint32_t kStoredMarginShown = 0x8;

// Negative values survive the cast: -1 is stored as FF FF FF FF, and Get casts it back to -1.
void Put(BigEndianWriter& out, std::int32_t v) { out.PutU32(static_cast<std::uint32_t>(v)); }
void Put(BigEndianWriter& out, std::uint32_t v) { out.PutU32(v); }

// Takes the next value when there is one; a failed reader leaves every later field alone.
void Get(BigEndianReader& in, std::int32_t& field) {
  std::uint32_t v = 0;
  if (in.GetU32(v)) field = static_cast<std::int32_t>(v);
}
void Get(BigEndianReader& in, std::uint32_t& field) {
  std::uint32_t v = 0;
  if (in.GetU32(v)) field = v;
}

// A mask of several bits is set or cleared as a whole, which the image block relies on for
// kMarginAndTombo.
void SetBit(std::uint32_t& word, std::uint32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

// Older versions knew only these draft zoom steps.
std::int32_t OldDraftZoom(std::int32_t zoom) {
  // Each limit lies about midway between two steps: 57 gives 50, 66 gives 67, 120 gives 100, and
  // 125 already gives 150.
  if (zoom < 58) return 50;
  if (zoom < 83) return 67;
  if (zoom < 125) return 100;
  if (zoom < 175) return 150;
  return 200;
}

}  // namespace

// ---- Common ----------------------------------------------------------------

void CViewSettingsCommon::Write(BigEndianWriter& out) const {
  // A print screen is stored as the image type plus a flag bit, and Read turns that pair back into
  // kScreenPrint. The type alone therefore does not tell the two screens apart.
  Put(out, printScreenFlag != 0 ? kScreenImage : screenType);
  std::uint32_t word = 0;
  SetBit(word, kCommonPrintScreen, printScreenFlag != 0);
  SetBit(word, kCommonCharInfo, charInfoDisplay != 0);
  SetBit(word, kCommonOldRecord, oldRecordFlag != 0);
  Put(out, word);
}

void CViewSettingsCommon::Read(BigEndianReader& in) {
  Get(in, screenType);
  std::uint32_t word = 0;
  // If the word is missing, the three flags keep their values instead of being cleared.
  if (!in.GetU32(word)) return;
  printScreenFlag = (word & kCommonPrintScreen) ? 1 : 0;
  charInfoDisplay = (word & kCommonCharInfo) ? 1 : 0;
  oldRecordFlag = (word & kCommonOldRecord) ? 1 : 0;
  if (printScreenFlag) screenType = kScreenPrint;
}

// ---- Grid and option -------------------------------------------------------

void CGridSettings::Write(BigEndianWriter& out) const {
  // The order here is the stored format: Read lists the same fields in the same order, and a
  // change in one needs the same change in the other.
  for (std::int32_t v : {pattern, style, unit}) Put(out, v);
  Put(out, color);
  for (std::int32_t v : {hInterval, vInterval, lcHInterval, lcVInterval, hSnapDivide, vSnapDivide, lcHSnapDivide,
                         lcVSnapDivide}) {
    Put(out, v);
  }
  std::uint32_t word = 0;
  SetBit(word, kGridDisplay, display != 0);
  SetBit(word, kGridSnapMode, snapMode != 0);
  SetBit(word, kGridMarginFit, adjustMargin != 0);
  Put(out, word);
}

void CGridSettings::Read(BigEndianReader& in) {
  for (std::int32_t* f : {&pattern, &style, &unit}) Get(in, *f);
  Get(in, color);
  for (std::int32_t* f : {&hInterval, &vInterval, &lcHInterval, &lcVInterval, &hSnapDivide, &vSnapDivide,
                          &lcHSnapDivide, &lcVSnapDivide}) {
    Get(in, *f);
  }
  std::uint32_t word = 0;
  // Returning here leaves display, snapMode and adjustMargin as they were when the block ends
  // early.
  if (!in.GetU32(word)) return;
  display = (word & kGridDisplay) ? 1 : 0;
  snapMode = (word & kGridSnapMode) ? 1 : 0;
  adjustMargin = (word & kGridMarginFit) ? 1 : 0;
}

void CViewSettingsOption::Write(BigEndianWriter& out) const { Put(out, option); }

void CViewSettingsOption::Read(BigEndianReader& in) {
  Get(in, option);
  option = 0;
}

// ---- Screen records --------------------------------------------------------

void CScreenSettings::WriteBase(BigEndianWriter& out, std::int32_t storedZoom) const {
  // Twelve values, 48 bytes, open each screen block. The zoom comes in as a parameter because a
  // draft may store another one than it shows.
  for (std::int32_t v : {storedZoom, backColorType, charColorType, rulerUnit, figureLengthB, figureLengthA}) Put(out, v);
  for (std::uint32_t v : {backColor, charColor, figureColor, nullKeisenColor, flags}) Put(out, v);
  // A place holder that Read takes and discards; without it the fields of the derived blocks would
  // shift by four bytes.
  Put(out, std::int32_t{0});
}

void CScreenSettings::Write(BigEndianWriter& out) const { WriteBase(out, zoom); }

void CScreenSettings::Read(BigEndianReader& in) {
  for (std::int32_t* f : {&zoom, &backColorType, &charColorType, &rulerUnit, &figureLengthB, &figureLengthA}) Get(in, *f);
  for (std::uint32_t* f : {&backColor, &charColor, &figureColor, &nullKeisenColor, &flags}) Get(in, *f);
  std::int32_t unused = 0;
  Get(in, unused);
}

void CScreenSettings::WriteExtension(BigEndianWriter& out) const {
  // Older versions have no extension at all, so nothing may be written for them, or their layout
  // would change.
  if (version != 2) return;
  Put(out, keisenWidthRate);
  Put(out, flags2);
  Put(out, betweenLineColor);
}

bool CScreenSettings::ReadExtension(BigEndianReader& in) {
  // The three values take 12 bytes. With fewer left nothing is consumed, and the false result
  // makes ReadKnownBlock call UpgradeOldVersion.
  if (version != 2 || in.Remaining() < 12) return false;
  // The rate is the control's, not the document's: the loaded record keeps its own.
  std::int32_t storedRate = 0;
  // The value is still read, so that flags2 and betweenLineColor come from their own places.
  Get(in, storedRate);
  Get(in, flags2);
  Get(in, betweenLineColor);
  return true;
}

void CDraftScreenSettings::Write(BigEndianWriter& out) const {
  // Version 2 stores the exact zoom; for the others 120 becomes 100. The member itself is not
  // changed.
  WriteBase(out, version == 2 ? zoom : OldDraftZoom(zoom));
  for (std::int32_t v : {linePitchUnit, sideAreaAtTop, sideColumnWidth, footnoteHeight, bandLineCount}) Put(out, v);
  Put(out, betweenLineColor);
  std::uint32_t stored = draftFlags;
  // The bit is set in a copy from flags2, where the between-line display is held in memory, so a
  // reader of the older form finds it in the draft flags.
  SetBit(stored, kDraftOldBetweenLine, (flags2 & kShowBetweenLine) != 0);
  Put(out, stored);
}

void CDraftScreenSettings::Read(BigEndianReader& in) {
  // The base part comes first: 48 bytes, then 28 of the draft's own, 76 in all before an
  // extension.
  CScreenSettings::Read(in);
  for (std::int32_t* f : {&linePitchUnit, &sideAreaAtTop, &sideColumnWidth, &footnoteHeight, &bandLineCount}) Get(in, *f);
  Get(in, betweenLineColor);
  Get(in, draftFlags);
}

void CDraftScreenSettings::WriteExtension(BigEndianWriter& out) const {
  if (version != 2) return;
  CScreenSettings::WriteExtension(out);
  Put(out, zoomCode);
  Put(out, rankDisplayLevel);
  Put(out, pickOutContents);
  Put(out, summaryFlags);
}

bool CDraftScreenSettings::ReadExtension(BigEndianReader& in) {
  if (!CScreenSettings::ReadExtension(in)) return false;
  // The base extension was there, so the result is true and no upgrade follows. The four draft
  // values are read together or not at all; with fewer than 16 bytes left they keep what the
  // record had.
  if (in.Remaining() < 16) return true;
  Get(in, zoomCode);
  Get(in, rankDisplayLevel);
  Get(in, pickOutContents);
  Get(in, summaryFlags);
  return true;
}

void CDraftScreenSettings::UpgradeOldVersion() {
  // Moves the display to where the current code looks for it. The older form stores no flags2, so
  // the bits are added to those the record already has.
  if (draftFlags & kDraftOldBetweenLine) flags2 |= kShowBetweenLine;
  flags2 |= 0x1u | 0x4u;
  // The older form has no zoom code either, so it is derived from the zoom. A stored 67 becomes
  // zoom 66 with code 102; a zoom outside the list, such as 75, stays and gets code 0.
  switch (zoom) {
    case 50: zoomCode = 101; break;
    case 66:
    case 67:
      zoomCode = 102;
      zoom = 66;
      break;
    case 100: zoomCode = 104; break;
    case 150: zoomCode = 105; break;
    case 200: zoomCode = 106; break;
    default: zoomCode = 0; break;
  }
}

void CImageScreenSettings::Write(BigEndianWriter& out) const {
  CScreenSettings::Write(out);
  // Each frame takes five values, 20 bytes, so the number of frames is part of the stored layout.
  for (const FrameDisplay& f : frames) {
    Put(out, f.lineColor);
    Put(out, f.kind);
    Put(out, f.secondColor);
    Put(out, f.value);
    Put(out, f.flags);
  }
  // The pairs are stored in this order, color before pattern, and Read goes through the same list.
  for (const ColorPattern* p : {&marginLine, &tombo, &marginLine2, &tombo2, &fifth}) {
    Put(out, p->color);
    Put(out, p->pattern);
  }
  Put(out, paperColor);
  Put(out, furtherColor);
  for (std::int32_t v : {furtherValue, zoomCode, hPaperSpace, vPaperSpace, multiPageNumber, paperColorType}) Put(out, v);
  std::uint32_t word = displayWord | kStoredDisplayWordBits;
  // Both bits are written alike, on when either the margin line or the between-line display is on.
  // With only the between-line display on, the word still says margin line; in version 2 the
  // extension's own bit corrects that on reading.
  SetBit(word, kMarginAndTombo, (displayWord & kShowMarginLine) || (flags2 & kShowBetweenLine));
  Put(out, word);
}

void CImageScreenSettings::Read(BigEndianReader& in) {
  CScreenSettings::Read(in);
  for (FrameDisplay& f : frames) {
    Get(in, f.lineColor);
    Get(in, f.kind);
    Get(in, f.secondColor);
    Get(in, f.value);
    Get(in, f.flags);
  }
  for (ColorPattern* p : {&marginLine, &tombo, &marginLine2, &tombo2, &fifth}) {
    Get(in, p->color);
    Get(in, p->pattern);
  }
  Get(in, paperColor);
  Get(in, furtherColor);
  for (std::int32_t* f : {&furtherValue, &zoomCode, &hPaperSpace, &vPaperSpace, &multiPageNumber, &paperColorType}) {
    Get(in, *f);
  }
  Get(in, displayWord);
}

void CImageScreenSettings::WriteExtension(BigEndianWriter& out) const {
  if (version != 2) return;
  CScreenSettings::WriteExtension(out);
  std::uint32_t word = displayWord2;
  // Carries the margin line by itself, in a copy of the word, because the bits in the main word
  // also depend on the between-line display.
  SetBit(word, kStoredMarginShown, (displayWord & kShowMarginLine) != 0);
  Put(out, word);
}

bool CImageScreenSettings::ReadExtension(BigEndianReader& in) {
  if (!CScreenSettings::ReadExtension(in)) return false;
  // An extension that ends after the base values leaves the margin bits as the main word gave
  // them.
  if (in.Remaining() < 4) return true;
  Get(in, displayWord2);
  // Replaces both bits from the main word: if kStoredMarginShown is clear, margin line and tombo
  // are both off after the load.
  SetBit(displayWord, kMarginAndTombo, (displayWord2 & kStoredMarginShown) != 0);
  return true;
}

void CImageScreenSettings::UpgradeOldVersion() {
  // These three bits together are kStoredDisplayWordBits, so an older-format block written by
  // Write turns all of them on in flags2. A display word of 0x28 adds 0x8 and 0x20; bits already
  // set in flags2 are not cleared.
  for (std::uint32_t bit : {0x400u, 0x8u, 0x20u}) {
    if (displayWord & bit) flags2 |= bit;
  }
}

// ---- The whole record ------------------------------------------------------

bool ViewSettings::Equals(const ViewSettings& other) const {
  // charInfoDisplay and oldRecordFlag are not compared, so two records that differ only there
  // count as equal, also for HasChanges.
  return common.screenType == other.common.screenType && common.fullScreen == other.common.fullScreen &&
         common.printScreenFlag == other.common.printScreenFlag && draft == other.draft && image == other.image &&
         print == other.print && grid == other.grid && option.option == other.option.option;
}

}  // namespace mavo::ovmavo
