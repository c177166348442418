#include "editor-control/attributes/frame_text_layout.h"

#include <cstdint>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/frame_laid_out_text.h"
#include "editor-control/attributes/frame_text_layout_defaults.h"

namespace mavo::ovmavo {
namespace {

// The layout reports these measures in tenths of the record's unit.
std::int64_t FromLayoutUnits(std::int32_t v) { return (static_cast<std::int64_t>(v) + 5) / 10; }

// Spacing given only as a count of lines becomes a relative value (1024 the
// unit) of the pitch the lines leave. False when the count or the size
// cannot divide: the default spacing stays.
bool RelativeSpacing(const FrameLaidOutText& text, std::int32_t& value) {
  if (text.lineCount <= 0 || text.charSize <= 0) return false;
  const std::int64_t height = text.areaHeight;
  const std::int64_t size = text.charSize;
  value = static_cast<std::int32_t>(((2 * height / text.lineCount - size) * 1024) / size);
  return true;
}

void TakeLineSpacing(const FrameLaidOutText& text, FrameTextLayout& record) {
  if (!text.spacingAsLineCount) {
    record.ParaPairKind = text.lineSpacingKind;
    record.ParaPairValue = text.lineSpacing;
    return;
  }
  std::int32_t relative = 0;
  if (!RelativeSpacing(text, relative)) return;
  record.ParaPairKind = 0;
  record.ParaPairValue = relative;
}

}  // namespace

int FillFrameTextLayout(const FrameLaidOutText* text, const DocumentPageStyleRecord& documentStyle,
                        FrameTextLayout& record) {
  if (!text) return 0;
  ResetFrameTextLayout(record);
  record.CharHRatio = static_cast<std::uint16_t>(FromLayoutUnits(text->charPitch));
  record.CharVRatio = static_cast<std::uint16_t>(FromLayoutUnits(text->linePitch));
  record.SlantHAngle = static_cast<std::int16_t>(FromLayoutUnits(text->slantH));
  record.SlantVAngle = static_cast<std::int16_t>(FromLayoutUnits(text->slantV));
  record.CharSize = text->charSize;
  TakeLineSpacing(*text, record);
  record.JapaneseFont = text->fonts[0];
  record.KanaFont = text->fonts[1];
  record.RomanFont = text->fonts[2];
  record.NumericFont = text->fonts[3];
  record.Abhesion = text->abhesion;
  record.Hyphnation = text->hyphnation;
  record.Justification = text->justification;
  record.Wordwrap = text->wordwrap;
  record.CharSwitchA = text->charSwitch;
  record.TabPairKind = documentStyle.TabPairKind;
  record.TabPairValue = documentStyle.TabPairValue;
  record.TabUnit = documentStyle.PageUnits[0];
  record.MarginUnit = documentStyle.PageUnits[1];
  record.CharSizeUnit = documentStyle.PageUnits[2];
  record.FrameUnit4 = documentStyle.PageUnits[3];
  record.InterCharUnit = documentStyle.PageUnits[4];
  record.Alignment = 1;
  return 1;
}

}  // namespace mavo::ovmavo
