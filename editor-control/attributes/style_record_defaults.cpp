#include "editor-control/attributes/style_record_defaults.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kAllOnes = -1;
constexpr std::uint16_t kUnsetU16 = 0xFFFF;
constexpr std::int16_t kUnsetI16 = static_cast<std::int16_t>(0x8000);

template <class T>
void SetUnset(T& field) {
  if constexpr (std::is_same_v<T, std::uint8_t>) {
    field = kUnsetByte;
  } else if constexpr (std::is_same_v<T, std::uint16_t>) {
    field = kUnsetU16;
  } else if constexpr (std::is_same_v<T, std::int16_t>) {
    field = kUnsetI16;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    field = kUnsetInt;
  } else {
    for (auto& item : field) SetUnset(item);
  }
}

#define MAVO_UNSET_FIELD(type, name) SetUnset(r.name);

// Unset values that the plain rule by width does not give.
template <class R>
void FixUnsetExceptions(R& r) {
  r.LineLength = 0x8000;
  r.OpenFacePattern = kAllOnes;
  r.ShadowColor = kAllOnes;
  r.PatternValue = kAllOnes;
  r.CharColor = kAllOnes;
  r.DecoColor = kAllOnes;
}

template <class R>
void SetFormatUnset(R& r) {
  MAVO_FORMAT_ATTRS_CORE(MAVO_UNSET_FIELD)
  MAVO_FORMAT_ATTRS_TAIL(MAVO_UNSET_FIELD)
  FixUnsetExceptions(r);
}

void FillTabStops(TabPositionArray& positions) {
  for (int i = 0; i < kMaxTabStops; ++i) positions[i] = 4 * (i + 1);
}

// The document's default format, new-document values; page formats differ
// from it in a few fields.
template <class R>
void SetDocumentFormatCore(R& r) {
  r.ParaPairKind = 0;
  r.ParaPairValue = 600;
  r.ParaTopSpaceKind = 1;
  r.ParaBottomSpaceKind = 1;
  r.ParaTopSpace = 0;
  r.ParaBottomSpace = 0;
  r.LineLengthKind = 0;
  r.LineLength = 80;
  r.IndentKind = 0;
  r.IndentHead = r.IndentEnd = r.IndentHeadShiftPos = r.IndentEndShiftPos = 0;
  r.Alignment = 0;
  r.LineEndType = 1;
  r.TabKinds.fill(0);
  r.TabCount = 0;
  r.TabPositionKind = 0;
  FillTabStops(r.TabPositions);
  r.TabPairKind = 0;
  r.TabPairValue = 8;
  r.CharSize = 370;
  r.JapaneseFont = r.KanaFont = r.RomanFont = r.NumericFont = kUnsetU16;
  r.BasePosition = 0;
  r.BaseShiftKind = 0;
  r.BaseShift = 0;
  r.CharSpaceKind = 0;
  r.CharSpace = 14;
  r.CharSwitchA = 0;
  r.CharHRatio = r.CharVRatio = 100;
  r.SlantHAngle = r.SlantVAngle = 0;
  r.BoldEdge = r.OpenFaceEdge = r.OpenFacePattern = 0;
  r.RotateAngle = 0;
  r.Shadow = 0;
  r.ShadowColor = 0x808080;
  r.Reverse = r.UpperLine = r.UnderLine = r.StrikeThrough = r.CharBorder = 0;
  r.UpperLineValue = r.UnderLineValue = r.StrikeThroughValue = r.CharBorderValue = 1000;
  r.Pattern = 0;
  r.PatternValue = 0;
  r.CharColor = r.DecoColor = 0;
  r.ExtInt1 = 1000;
  r.ExtInt2 = 0;
  r.Abhesion = r.ExtByte1 = r.Hyphnation = r.Justification = r.Wordwrap = 1;
  r.HyphnationMargin = 0;
}

template <class R>
void SetPageFormatDefaults(R& r) {
  SetDocumentFormatCore(r);
  r.ParaPairValue = 1000;
  r.IndentKind = 1;
  r.LineEndType = 0;
  r.CharSize = 353;
  r.CharSpace = 300;
  r.HyphnationMargin = 500;
  r.ExtByte2 = 1;
  r.JESpace = 1;
  r.ExtByte3 = 0;
  r.ForbiddenMode = 1;
  r.HangingMode = r.PackingMode = r.ExtByte4 = r.ParenOverlap = 0;
  r.ExtByte5 = r.ExtByte6 = r.ExtByte7 = r.ExtByte8 = 0;
}

void InitPrinterBlock(std::uint8_t (&block)[kPrinterBlockSize]) {
  std::fill(std::begin(block), std::end(block), std::uint8_t{0});
  platform::DefaultPaper(std::span<std::uint8_t, kPrinterBlockSize>(block));
}

struct DecorationHeader {
  std::uint8_t onFlag;
  std::int32_t distance;
  std::uint8_t placement;
};

constexpr DecorationHeader kBuiltInDecorations[kDecorationCount] = {
    {1, 1800, 1}, {1, 1000, 0}, {0, 1000, 0}, {0, 1000, 3}, {0, 1000, 3},
    {0, 1365, 1}, {0, 1365, 1}, {0, 296, 2},  {0, 296, 2}};
// Entries that are off have no distance in the variant with unset formats.
constexpr DecorationHeader kUnsetFormatDecorations[kDecorationCount] = {
    {1, 1800, 1}, {1, 2000, 0}, {0, 0, 0}, {0, 0, 3}, {0, 0, 3}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 2}};

void InitDecorations(PageDecorationEntry (&entries)[kDecorationCount],
                     const DecorationHeader (&headers)[kDecorationCount], bool builtInFormats) {
  for (int i = 0; i < kDecorationCount; ++i) {
    PageDecorationEntry& e = entries[i];
    e = PageDecorationEntry{};
    e.OnFlag = headers[i].onFlag;
    e.Distance = headers[i].distance;
    e.PlacementCode = headers[i].placement;
    e.DecoByte3 = 1;
    if (builtInFormats) {
      SetPageFormatDefaults(e);
    } else {
      SetFormatUnset(e);
    }
    e.StoreNumber = kNoTextStore;
  }
}

constexpr std::u16string_view kLineStartForbidden =
    u"\u3001\u3002\uFF0C\uFF0E\uFF1F\uFF01\uFF09\u3015\uFF3D\uFF5D\u3009\u300B\u300D\u300F\u3011"
    u"\uFF64\uFF61,.?!)]}\uFF63\uFF9E\uFF9F";
constexpr std::u16string_view kLineEndForbidden =
    u"\uFF08\u3014\uFF3B\uFF5B\u3008\u300A\u300C\u300E\u3010([{\uFF62";

void SetLineBreakList(char16_t (&list)[kLineBreakListUnits], std::u16string_view text) {
  std::fill(std::begin(list), std::end(list), u'\0');
  std::copy(text.begin(), text.end(), std::begin(list));
}

// The list form's page part, without the decorations and the format part.
void SetListPagePartBuiltIn(PageStyleRecord& r) {
  const std::uint8_t units[kPageUnitCount] = {4, 0, 2, 4, 4};
  std::copy(std::begin(units), std::end(units), r.PageUnits);
  r.PageCode = 0;
  r.PageWidth = 21000;
  r.PageHeight = 29700;
  r.PageByte1 = r.PageByte2 = 0;
  r.PageSwitch = 0;
  r.PageValue1 = 0;
  r.PageValue2 = 0;
  r.PageByte3 = 0;
  const std::int32_t margins[kPageMarginCount] = {3200, 3200, 3000, 2500, 1000};
  std::copy(std::begin(margins), std::end(margins), r.PageMargins);
  r.PageByte4 = r.PageByte5 = 0;
  r.PageByte6 = 0;
  std::fill(std::begin(r.PageSeries), std::end(r.PageSeries), 1000);
  r.PageByte7 = 0;
  r.PageValue3 = 0;
  r.PageValue4 = 200;
  r.PageByte8 = 0;
  r.PageValue5 = 500;
  r.PageValue6 = 250;
  r.PageValue7 = r.PageValue8 = r.PageValue9 = r.PageValue10 = kUnsetInt;
  r.PageByte9 = 1;
  r.PageValue11 = 0;
  SetPageFormatDefaults(r.Attrs);
}

void SetListPagePartUnset(PageStyleRecord& r) {
  r.PageCode = kUnsetU16;
  r.PageWidth = r.PageHeight = kUnsetInt;
  r.PageByte1 = r.PageByte2 = kUnsetByte;
  r.PageValue1 = kUnsetInt;
  r.PageValue2 = 0x8000;
  r.PageByte3 = kUnsetByte;
  std::fill(std::begin(r.PageMargins), std::end(r.PageMargins), kUnsetInt);
  r.PageByte4 = r.PageByte5 = kUnsetByte;
  r.PageByte6 = kUnsetByte;
  std::fill(std::begin(r.PageSeries), std::end(r.PageSeries), kUnsetInt);
  r.PageByte7 = kUnsetByte;
  r.PageValue3 = kAllOnes;
  r.PageValue4 = kUnsetInt;
  r.PageByte8 = kUnsetByte;
  r.PageValue5 = r.PageValue6 = kUnsetInt;
  r.PageValue7 = r.PageValue8 = r.PageValue9 = r.PageValue10 = kUnsetInt;
  r.PageByte9 = kUnsetByte;
  SetFormatUnset(r.Attrs);
}

void SetDocumentPagePartBuiltIn(DocumentPageStyleRecord& r) {
  const std::uint8_t units[kPageUnitCount] = {4, 0, 2, 4, 4};
  std::copy(std::begin(units), std::end(units), r.PageUnits);
  r.PageCode = 0;
  r.PageWidth = 21000;
  r.PageHeight = 29700;
  r.PageByte1 = r.PageByte2 = 0;
  r.PageFlag1 = r.PageFlag2 = r.PageFlag3 = 1;
  r.PageByte10 = 0;
  r.PageFlag4 = 1;
  r.PageSwitch = 0;
  r.PageValue12 = 1;
  r.PageValue13 = 10000;
  r.PageValue14 = 1;
  r.DocValue1 = r.DocValue2 = 0;
  r.DocShort1 = 0;
  r.DocByte1 = 0;
  r.DocValue3 = 200;
  r.DocByte2 = 0;
  r.DocValue4 = 0;
  r.DocValue5 = 200;
  r.PageFlag5 = 0;
  r.PageValue1 = 1000;
  r.FootnotePosition = r.FootnoteNumbering = 0;
  r.PageByte3 = 0;
  std::fill(std::begin(r.PageMargins), std::end(r.PageMargins), 3000);
  r.PageByte4 = r.PageByte5 = 0;
  r.StartPageNumber = 1;
  r.PageByte6 = 0;
  std::fill(std::begin(r.PageSeries), std::end(r.PageSeries), 700);
  r.PageByte7 = 0;
  r.PageValue3 = 0;
  r.PageValue4 = 200;
  r.PageByte8 = 0;
  r.PageValue5 = 500;
  r.PageValue6 = 250;
  r.PageValue7 = r.PageValue8 = r.PageValue9 = r.PageValue10 = kUnsetInt;
  r.PageByte9 = 1;
  r.PageValue11 = 40;
  SetDocumentFormatCore(r);
  r.DocValue6 = 330;
  r.DocValue7 = 1000;
  r.DocValue8 = 250;
  r.DocByte3 = 0;
  r.DocByte4 = 1;
  r.JESpace = 1;
  r.DocByte5 = r.DocByte6 = 0;
  r.DocValue9 = r.DocValue10 = 250;
  r.ForbiddenMode = 1;
  r.HangingMode = 0;
  r.PackingMode = 7;
  r.ExtByte4 = 1;
  SetLineBreakList(r.LineStartForbidden, kLineStartForbidden);
  SetLineBreakList(r.LineEndForbidden, kLineEndForbidden);
  r.HeadForbidCharCount = r.TailForbidCharCount = 3;
  r.ParenOverlap = 0;
  r.ExtByte5 = r.ExtByte6 = 0;
  r.HalfParenFont = 1;
  r.DocByte7 = 0;
  r.DocSwitch1 = 1;
}

void SetDocumentPagePartUnset(DocumentPageStyleRecord& r) {
  std::fill(std::begin(r.PageUnits), std::end(r.PageUnits), kUnsetByte);
  r.PageCode = kUnsetU16;
  r.PageWidth = r.PageHeight = kUnsetInt;
  r.PageByte1 = r.PageByte2 = r.PageFlag1 = r.PageFlag2 = r.PageFlag3 = kUnsetByte;
  r.PageByte10 = r.PageFlag4 = r.PageSwitch = kUnsetByte;
  r.PageValue12 = r.PageValue13 = r.PageValue14 = kUnsetInt;
  r.DocValue1 = r.DocValue2 = kUnsetInt;
  r.DocShort1 = kUnsetI16;
  r.DocByte1 = kUnsetByte;
  r.DocValue3 = kUnsetInt;
  r.DocByte2 = kUnsetByte;
  r.DocValue4 = kAllOnes;
  r.DocValue5 = kUnsetInt;
  r.PageFlag5 = kUnsetByte;
  r.PageValue1 = kUnsetInt;
  r.FootnotePosition = r.FootnoteNumbering = r.PageByte3 = kUnsetByte;
  std::fill(std::begin(r.PageMargins), std::end(r.PageMargins), kUnsetInt);
  r.PageByte4 = r.PageByte5 = kUnsetByte;
  r.StartPageNumber = kUnsetInt;
  r.PageByte6 = kUnsetByte;
  std::fill(std::begin(r.PageSeries), std::end(r.PageSeries), kUnsetInt);
  r.PageByte7 = kUnsetByte;
  r.PageValue3 = kAllOnes;
  r.PageValue4 = kUnsetInt;
  r.PageByte8 = kUnsetByte;
  r.PageValue5 = r.PageValue6 = kUnsetInt;
  r.PageValue7 = r.PageValue8 = r.PageValue9 = r.PageValue10 = kUnsetInt;
  r.PageByte9 = kUnsetByte;
  MAVO_FORMAT_ATTRS_CORE(MAVO_UNSET_FIELD)
  FixUnsetExceptions(r);
  r.DocValue6 = r.DocValue7 = r.DocValue8 = kUnsetInt;
  r.DocByte3 = r.DocByte4 = r.JESpace = r.DocByte5 = r.DocByte6 = kUnsetByte;
  r.DocValue9 = r.DocValue10 = kUnsetInt;
  r.ForbiddenMode = r.HangingMode = r.PackingMode = r.ExtByte4 = kUnsetByte;
  SetLineBreakList(r.LineStartForbidden, {});
  SetLineBreakList(r.LineEndForbidden, {});
  r.HeadForbidCharCount = r.TailForbidCharCount = kUnsetByte;
  r.ParenOverlap = r.ExtByte5 = r.ExtByte6 = r.HalfParenFont = r.DocByte7 = r.DocSwitch1 = kUnsetByte;
}

// Fields the page flag does not choose between.
void SetDocumentFixedFields(DocumentPageStyleRecord& r) {
  r.Spare1 = 0;
  std::fill(std::begin(r.Spare2), std::end(r.Spare2), std::uint8_t{0});
  r.Spare3 = 0;
  r.TenthStore = kNoTextStore;
  InitPrinterBlock(r.PrinterBlock);
  r.DocTabKind = r.DocTabCount = 0;
  std::fill(std::begin(r.DocTabPositions), std::end(r.DocTabPositions), 0);
  r.DocTabPairKind = 0;
  r.DocTabPairValue = 8;
}

}  // namespace

void InitPageFormatUnset(PageFormatRecord& part) { SetFormatUnset(part); }

void InitPageFormatDefaults(PageFormatRecord& part) { SetPageFormatDefaults(part); }

void InitDecorationEntryUnset(PageDecorationEntry& entry) {
  entry.OnFlag = 0;
  entry.Distance = 500;
  entry.PlacementCode = 1;
  entry.DecoByte3 = 1;
  entry.DecoValue2 = 0;
  entry.DecoValue3 = 0;
  entry.DecoByte4 = 0;
  entry.DecoSwitch1 = 0;
  SetFormatUnset(entry);
  entry.StoreNumber = kNoTextStore;
}

void InitDecorationEntriesBuiltIn(PageDecorationEntry (&entries)[kDecorationCount]) {
  InitDecorations(entries, kBuiltInDecorations, true);
}

void InitDecorationEntriesUnsetFormats(PageDecorationEntry (&entries)[kDecorationCount]) {
  InitDecorations(entries, kUnsetFormatDecorations, false);
}

void InitStyleFormatCodecBase(StyleFormatRecord& r) {
  r = StyleFormatRecord{};
  r.Type = 2;
  r.LinkedKey = kUnsetU16;
  r.CharSizeUnit = 0;
  r.CharSpaceUnit = r.BaseShiftUnit = r.IndentUnit = 4;
  r.LineSpacingUnit = 0;
  r.ParaSpaceUnit = r.TabUnit = 4;
  SetFormatUnset(r);
  r.LineSpacingType = r.LineSpacing2Type = kUnsetByte;
  r.LineSpacing = r.LineSpacing2 = kUnsetInt;
  r.ContentLine = r.ChainedLine = r.CommentLine = r.ExtFlag = kUnsetByte;
  r.CharAdjustment = r.ProhibitDivide = r.AsideDot = r.CharSwitchB = kUnsetByte;
}

int InitStyleFormatRecord(StyleFormatRecord& record) {
  InitStyleFormatCodecBase(record);
  record.CharSizeUnit = 2;
  return -1;
}

void InitListPageStyleRecord(PageStyleRecord& record, bool builtInPage, bool builtInDecorations,
                             bool builtInFormat) {
  if (builtInPage) {
    SetListPagePartBuiltIn(record);
  } else {
    SetListPagePartUnset(record);
  }
  if (builtInDecorations) {
    InitDecorationEntriesBuiltIn(record.Decorations);
  } else {
    InitDecorationEntriesUnsetFormats(record.Decorations);
  }
  if (builtInFormat) {
    SetPageFormatDefaults(record.FormatPart);
  } else {
    SetFormatUnset(record.FormatPart);
  }
  record.Spare1 = 0;
  record.Spare2[0] = record.Spare2[1] = 0;
  InitPrinterBlock(record.PrinterBlock);
}

void InitListPageStyleCodecBase(PageStyleRecord& record) {
  record = PageStyleRecord{};
  SetListPagePartUnset(record);
  const std::uint8_t units[kPageUnitCount] = {4, 0, 2, 4, 4};
  std::copy(std::begin(units), std::end(units), record.PageUnits);
  for (auto& entry : record.Decorations) InitDecorationEntryUnset(entry);
  SetFormatUnset(record.FormatPart);
  InitPrinterBlock(record.PrinterBlock);
}

void InitPageStyleRecord(DocumentPageStyleRecord& record, bool builtInPage, bool builtInDecorations,
                         bool builtInFormat) {
  if (builtInPage) {
    SetDocumentPagePartBuiltIn(record);
  } else {
    SetDocumentPagePartUnset(record);
  }
  if (builtInDecorations) {
    InitDecorationEntriesBuiltIn(record.Decorations);
  } else {
    InitDecorationEntriesUnsetFormats(record.Decorations);
  }
  if (builtInFormat) {
    SetPageFormatDefaults(record.FormatPart);
  } else {
    SetFormatUnset(record.FormatPart);
  }
  SetDocumentFixedFields(record);
}

void InitDocumentPageStyleBase(DocumentPageStyleRecord& record) {
  SetDocumentPagePartBuiltIn(record);
  const std::int32_t margins[kPageMarginCount] = {3200, 3200, 3000, 2500, 1000};
  std::copy(std::begin(margins), std::end(margins), record.PageMargins);
  std::fill(std::begin(record.PageSeries), std::end(record.PageSeries), 1000);
  record.PageValue11 = 0;
  // The default format starts from the page-format values, not the new-document ones.
  record.ParaPairValue = 1000;
  record.LineEndType = 0;
  record.CharSize = 353;
  record.CharSpace = 300;
  record.HyphnationMargin = 500;
  record.TabPairValue = 4;
  record.HangingMode = 1;
  record.PackingMode = 0;
  record.ExtByte4 = 0;
  record.HalfParenFont = 0;
  InitDecorationEntryUnset(record.Decorations[0]);
  SetFormatUnset(record.FormatPart);
  SetDocumentFixedFields(record);
}

}  // namespace mavo::ovmavo
