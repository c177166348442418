#include "editor-control/docfile/oldformat/old_line_composer.h"

#include <algorithm>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/page_layout_units.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kCodedChar = 0x1C;
constexpr std::uint8_t kLineRecord = 0x1F;
constexpr std::uint8_t kWideSpecial = 0xFD;
constexpr std::uint8_t kControl = 0xFE;
constexpr std::uint8_t kFirstNonBreakLetter = 0x50;  // 'P'
constexpr std::uint8_t kPageControlItem = 3;
constexpr std::uint8_t kRuledItem = 1;
constexpr std::uint8_t kIndentItem = 4;
constexpr std::uint8_t kLeftItem = 5;
constexpr std::uint8_t kRightItem = 6;
constexpr std::uint8_t kPitchItem = 13;
constexpr std::uint8_t kFirstTextItem = 128;
constexpr std::uint16_t kAbsolutePitch = 0x8000;
constexpr std::uint16_t kLineBreaksRecord = 0x3081;
constexpr std::uint16_t kPageFormatRecord = 0x3062;
constexpr std::uint16_t kPresetsRecord = 0x30B9;
constexpr std::uint16_t kTabsRecord = 0x30C1;
constexpr std::size_t kTabPitchAt = 33;
constexpr std::size_t kSecondHalf = 62;

// Bytes of one character of a line-break list.
std::size_t ListCharLength(std::uint8_t b) {
  if (b == kCodedChar) return 3;
  return IsOldLineLead(b) ? 2 : 1;
}

// One body item as composing sees it.
struct Item {
  std::int32_t step = 1;
  std::int32_t cells = 1;
  bool escape = false;
  bool paragraphEnd = false;
};

Item ScanItem(std::span<const std::uint8_t> body, std::int32_t pos, std::int32_t end, std::int32_t column,
              std::int32_t tabWidth) {
  const std::uint8_t b = body[pos];
  const std::uint8_t next = pos + 1 < end ? body[pos + 1] : 0;
  Item item;
  switch (b) {
    case kTab: {
      const std::int32_t stop = std::min((column / tabWidth + 1) * tabWidth, COldLineComposer::kLastColumn);
      item.cells = std::max(stop - column, 0);
      return item;
    }
    case kFontEscape:
    case kSizeEscape:
      return {3, 0, true, false};
    case kCodedChar:
      return {3, pos + 2 < end && body[pos + 2] >= 0x40 ? 2 : 1, false, false};
    case kElementMarker: {
      ElementHead head;
      if (DecodeElementHead(body.data() + pos, static_cast<std::size_t>(end - pos), head) == 0 ||
          head.length < kElementHeadSize || pos + head.length > end) {
        RaiseCodecError();
      }
      return {head.length, head.width, false, false};
    }
    case kWideSpecial:
      return {2, (next & 0x20) != 0 ? 1 : 2, false, false};
    case kControl:
      if (next < kFirstNonBreakLetter) return {2, 2, false, true};
      return {2, 2, false, false};
    default:
      if (IsOldLineLead(b)) return {2, 2, false, false};
      return item;
  }
}

}  // namespace

void ForEachLineItem(std::span<const std::uint8_t> record,
                     const std::function<bool(std::uint8_t, std::span<const std::uint8_t>)>& visit) {
  for (std::size_t at = kShortHeadSize; at < record.size();) {
    if (at + 2 > record.size()) RaiseCodecError();
    const std::size_t n = record[at + 1];
    if (at + 2 + n > record.size()) RaiseCodecError();
    if (!visit(record[at], record.subspan(at + 2, n))) return;
    at += 2 + n;
  }
}

bool LineBreakSets::Contains(std::span<const std::uint8_t> list, std::span<const std::uint8_t> ch) {
  for (std::size_t i = 0; i < list.size() && list[i] != 0;) {
    const std::size_t n = ListCharLength(list[i]);
    if (i + n > list.size()) break;
    if (n == ch.size() && std::equal(ch.begin(), ch.end(), list.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    i += n;
  }
  return false;
}

std::int32_t COldLineComposer::ReadLineRecordAt(std::span<const std::uint8_t> body, std::int32_t pos,
                                                OldParaAttrs& para) {
  const auto size = static_cast<std::int32_t>(body.size());
  if (pos >= size || body[pos] != kLineRecord) return 0;
  ShortHead head;
  if (DecodeShortHead(body.data() + pos, static_cast<std::size_t>(size - pos), head) == 0 ||
      head.shortLength < static_cast<std::int16_t>(kShortHeadSize) || pos + head.shortLength > size) {
    RaiseCodecError();
  }
  para.hasPageControl = false;
  para.ruledFlag = 0;
  ForEachLineItem(body.subspan(static_cast<std::size_t>(pos), static_cast<std::size_t>(head.shortLength)),
                  [&](std::uint8_t type, std::span<const std::uint8_t> data) {
                    if (type >= kFirstTextItem) return false;
                    const auto has = [&](std::size_t bytes) { return data.size() >= bytes; };
                    switch (type) {
                      case kRuledItem:
                        if (has(1)) para.ruledFlag = data[0];
                        break;
                      case kPageControlItem:
                        if (has(2)) {
                          para.hasPageControl = true;
                          para.pageControlCode = data[0];
                          para.pageControlValue = data[1];
                        }
                        break;
                      case kIndentItem:
                        if (has(4)) {
                          para.indentWords[0] = GetLE16(data.data());
                          para.indentWords[1] = GetLE16(data.data() + 2);
                        }
                        break;
                      case kLeftItem:
                        if (has(2)) std::copy_n(data.begin(), 2, para.left);
                        break;
                      case kRightItem:
                        if (has(2)) std::copy_n(data.begin(), 2, para.right);
                        break;
                      case kPitchItem:
                        if (has(3)) {
                          para.charsPerLine = data[0];
                          para.pitchWord = GetLE16(data.data() + 1);
                        }
                        break;
                      default:
                        break;
                    }
                    return true;
                  });
  return head.shortLength;
}

std::int32_t COldLineComposer::PitchOf(const OldParaAttrs& para, const ComposeSettings& settings) {
  if (para.pitchWord != OldParaAttrs::kNone) {
    const auto word = static_cast<std::uint16_t>(para.pitchWord);
    if ((word & kAbsolutePitch) != 0) return word & 0x7FFF;
    if ((word & 3) != 0) return settings.presets[1];
  }
  if (settings.pitchMode == 3) return settings.ownPitch;
  return settings.presets[std::clamp(settings.pitchMode, 0, 2)];
}

OldLineEntry COldLineComposer::ComposeLine(std::span<const std::uint8_t> body, std::int32_t pos,
                                           const ComposeSettings& settings, bool paragraphStart,
                                           const OldParaAttrs& para) {
  const auto end = static_cast<std::int32_t>(body.size());
  OldLineEntry line;
  line.start = pos;
  line.pitch = PitchOf(para, settings);
  std::int32_t limit = settings.cellLimit;
  const bool plainLine = !para.hasPageControl && para.ruledFlag != 1 && para.ruledFlag != 2;
  if (plainLine) {
    const int pick = paragraphStart ? 0 : 1;
    line.leftBase = para.left[pick];
    line.rightBase = para.right[pick];
    limit = std::max(limit - line.leftBase - line.rightBase, std::min(limit, kLeastCells));
  }
  const bool longLines = para.longLines;
  struct Break {
    std::int32_t at;     // where the item starts, escapes included
    std::int32_t chars;  // where its character starts
    std::int32_t column;
    std::int32_t count;
  };
  std::vector<Break> breaks;
  std::int32_t column = 0;
  std::int32_t count = 0;
  std::int32_t itemStart = -1;
  while (pos < end) {
    const Item item = ScanItem(body, pos, end, column, settings.tabWidth);
    const std::int32_t step = std::min(item.step, end - pos);
    if (item.escape) {
      if (itemStart < 0) itemStart = pos;
      pos += step;
      continue;
    }
    const std::int32_t begin = itemStart < 0 ? pos : itemStart;
    itemStart = -1;
    if (item.paragraphEnd) {
      pos += step;
      line.stop = OldLineEntry::kParagraphEnd;
      break;
    }
    const bool full = column + item.cells > limit || (!longLines && count + 1 > kMostCharacters) ||
                      pos + step - line.start > kMostLineBytes;
    if (full && count > 0) {
      line.stop = OldLineEntry::kFull;
      pos = begin;
      break;
    }
    breaks.push_back({begin, pos, column, count});
    pos += step;
    column += item.cells;
    ++count;
  }
  if (line.stop == OldLineEntry::kRunning) line.stop = OldLineEntry::kBodyEnd;
  if (line.stop == OldLineEntry::kFull) {
    const auto charAt = [&](std::int32_t at) {
      const std::int32_t n = std::min<std::int32_t>(ScanItem(body, at, end, 0, settings.tabWidth).step, end - at);
      return body.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(n));
    };
    const auto noEnd = std::span<const std::uint8_t>(settings.breaks.noEnd);
    const auto hang = std::span<const std::uint8_t>(settings.breaks.hang);
    bool backed = false;
    for (int k = 0; k < settings.breaks.noEndCount && breaks.size() > 1; ++k) {
      const Break& last = breaks.back();
      if (!LineBreakSets::Contains(noEnd, charAt(last.chars))) break;
      pos = last.at;
      column = last.column;
      count = last.count;
      breaks.pop_back();
      backed = true;
    }
    if (!backed && settings.breaks.hangCount > 0) {
      const std::int32_t outer = limit + 2 * settings.breaks.hangCount;
      for (int k = 0; k < settings.breaks.hangCount && pos < end; ++k) {
        std::int32_t at = pos;
        while (at < end && (body[at] == kFontEscape || body[at] == kSizeEscape)) at += 3;
        if (at >= end) break;
        const Item item = ScanItem(body, at, end, column, settings.tabWidth);
        if (item.paragraphEnd || !LineBreakSets::Contains(hang, charAt(at)) || column + item.cells > outer) break;
        pos = at + std::min(item.step, end - at);
        column += item.cells;
        ++count;
      }
    }
  }
  line.length = pos - line.start;
  line.cells = column;
  line.characters = count;
  return line;
}

int COldLineComposer::ComposeText(std::span<const std::uint8_t> body, std::int32_t start,
                                  const ComposeSettings& settings) {
  const auto end = static_cast<std::int32_t>(body.size());
  OldParaAttrs para;
  bool paragraphStart = true;
  for (std::int32_t pos = start; pos < end;) {
    const std::int32_t recordLength = ReadLineRecordAt(body, pos, para);
    if (recordLength == 0) para.hasPageControl = false;
    OldLineEntry line = ComposeLine(body, pos + recordLength, settings, paragraphStart, para);
    line.start = pos;
    line.length += recordLength;
    line.hasRecord = recordLength > 0;
    line.recordLength = recordLength;
    line.pageControl = para.hasPageControl;
    if (line.length <= 0) break;
    lines_.push_back(line);
    pos += line.length;
    paragraphStart = line.stop == OldLineEntry::kParagraphEnd;
  }
  return static_cast<int>(lines_.size());
}

bool COldLineComposer::SettingsOf(const CRecordCodec& codec, ComposeSettings& out) {
  const HeldSettings& held = codec.Held();
  const FixedRecord* sets = held.Get(kLineBreaksRecord);
  if (!sets) return false;
  const auto copyList = [](std::span<const std::uint8_t> raw, std::array<std::uint8_t, LineBreakSets::kListBytes>& to) {
    to.fill(0);
    std::copy_n(raw.begin(), std::min(raw.size(), to.size()), to.begin());
  };
  copyList(sets->Raw(0), out.breaks.hang);
  out.breaks.hangCount = static_cast<std::uint16_t>(std::max(sets->Value(LineBreakSets::kListBytes), 0));
  copyList(sets->Raw(kSecondHalf), out.breaks.noEnd);
  out.breaks.noEndCount =
      static_cast<std::uint16_t>(std::max(sets->Value(kSecondHalf + LineBreakSets::kListBytes), 0));
  if (const FixedRecord* presets = held.Get(kPresetsRecord)) {
    for (int i = 0; i < 3; ++i) {
      const std::int32_t v = presets->Value(static_cast<std::size_t>(i) * 2);
      if (v > 0) out.presets[i] = v;
    }
  }
  if (const FixedRecord* format = held.Get(kPageFormatRecord)) {
    OldPageSetup setup;
    ReadCharacterBlock(*format, kDocumentOffsets.characters, SizeDefaultsOf(codec), nullptr, setup);
    if (setup.charCounts[0] > 0) out.cellLimit = setup.charCounts[0] * 2;
  }
  if (const FixedRecord* tabs = held.Get(kTabsRecord)) {
    if (const std::int32_t pitch = tabs->Value(kTabPitchAt); pitch > 0) out.tabWidth = pitch;
  }
  return true;
}

int COldLineComposer::ReadLines(const CRecordCodec& codec, int textKind) {
  textKind_ = textKind;
  lines_.clear();
  ComposeSettings settings;
  if (!SettingsOf(codec, settings)) return 0;
  const int which = textKind == 1 ? CRecordCodec::kFootnoteBody : 0;
  const OldBodyHolder& holder = codec.BodyHolder(which);
  // The length comes from the file: never more than the body holds.
  const std::size_t held = holder.bytes ? holder.bytes->Count() : 0;
  std::vector<std::uint8_t> body(std::min(static_cast<std::size_t>(std::max(holder.length, 0)), held));
  body.resize(codec.ReadHolderBytes(which, 0, body.size(), body.data()));
  return ComposeText(body, 0, settings);
}

std::int32_t COldLineComposer::SumLineLengths() const {
  std::int32_t sum = 0;
  for (const OldLineEntry& line : lines_) sum += line.length;
  return sum;
}

}  // namespace mavo::ovmavo::oldformat
