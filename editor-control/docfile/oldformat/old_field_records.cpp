// Fields and document-information fields in older bodies: the records of
// old kinds 18-21, 29 and 37 read into field elements, and field elements
// written back as those records.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/text/codepage.h"
#include "platform/system/wall_clock.h"

namespace mavo::ovmavo::oldformat {
namespace {

// Old kinds.
constexpr std::uint16_t kOldCharField = 18;
constexpr std::uint16_t kOldNumeralField = 19;
constexpr std::uint16_t kOldDateField = 20;
constexpr std::uint16_t kOldTimeField = 21;
constexpr std::uint16_t kOldMergeField = 29;
constexpr std::uint16_t kOldDocInfo = 37;
// Model kinds.
constexpr std::uint16_t kCharField = 49;
constexpr std::uint16_t kNumeralField = 50;
constexpr std::uint16_t kDateField = 51;
constexpr std::uint16_t kTimeField = 52;
constexpr std::uint16_t kDocInfoField = 54;

constexpr std::uint32_t kFieldFlags = 0x80060F;
constexpr std::uint32_t kValueFieldFlags = 0x88060F;
constexpr std::uint32_t kRenewedFieldFlags = 0x98040F;
constexpr std::uint32_t kFixedDocInfoFlags = 0x90040F;
constexpr std::uint32_t kSkippedMergeFlag = 0x20000;
constexpr std::uint32_t kMergeTargetFlag2 = 0x10000;
constexpr std::uint32_t kValueFieldFlag2 = 0x20000;
constexpr std::uint32_t kOldFieldFlags = 0x4229;
constexpr std::uint32_t kOldEditable = 0x100;
constexpr std::uint32_t kOldCut = 0x8000;
constexpr std::uint32_t kAtCaret = 0x1000000;
constexpr std::uint32_t kWidthInLayoutUnits = 0x10;
constexpr std::uint32_t kRenewFields = 0x400;

// Alignment: old head flags and the part-0 flags of the model.
constexpr std::uint32_t kOldAssign1 = 0x400;
constexpr std::uint32_t kOldAssign2 = 0x800;
constexpr std::uint32_t kOldPosition2 = 0x1000;
constexpr std::uint32_t kOldPosition3 = 0x2000;
constexpr std::uint16_t kAssign1 = 0x02;
constexpr std::uint16_t kAssign2 = 0x04;
constexpr std::uint16_t kPosition2 = 0x08;
constexpr std::uint16_t kPosition3 = 0x10;

// Fixed data sizes.
constexpr std::size_t kNumeralData = 28;
constexpr std::size_t kDateData = 18;
constexpr std::size_t kTimeData = 28;
constexpr std::size_t kDocInfoData = 322;
constexpr std::size_t kDocInfoName = 2;
constexpr std::size_t kDocInfoNameBytes = 32;
constexpr std::size_t kDocInfoItemFlags = 34;
constexpr std::size_t kDocInfoEditableByte = 36;
constexpr std::size_t kDocInfoTextCount = 42;
constexpr std::size_t kDocInfoText = 50;
constexpr std::size_t kDocInfoTextBytes = 271;
constexpr std::uint32_t kItemEditable = 0x40000;

// Numeral data: format word, sign, 13 integer and 5 decimal digit bytes.
constexpr std::size_t kFormatWordAt = 2;
constexpr std::size_t kSignAt = 6;
constexpr std::size_t kIntegerAt = 7;
constexpr std::size_t kDecimalAt = 21;
constexpr int kIntegerBytes = 13;
constexpr int kDecimalBytes = 5;
// Date and time data.
constexpr std::size_t kYearAt = 6;
constexpr std::size_t kMonthAt = 11;
constexpr std::size_t kDayAt = 14;
constexpr std::size_t kTimeAt[3] = {6, 13, 20};
constexpr int kTimeDigits = 6;
constexpr std::uint32_t kCurrentDate = 0x20000;
constexpr std::uint32_t kCurrentTime = 0x800;

// Payload units (the model's value-field layout).
constexpr std::size_t kNumeralUnits = 24;
constexpr std::size_t kDateUnits = 16;
constexpr std::size_t kTimeUnits = 25;
constexpr std::size_t kDocInfoUnits = 10;
constexpr std::size_t kOptionsUnit = 3;
constexpr std::size_t kMoreUnit = 4;
constexpr std::size_t kSignUnit = 5;
constexpr std::size_t kIntegerUnit = 6;
constexpr std::size_t kDecimalUnit = 19;
constexpr std::size_t kYearUnit = 5;
constexpr std::size_t kMonthUnit = 10;
constexpr std::size_t kDayUnit = 13;
constexpr std::size_t kTimeUnit[3] = {4, 11, 18};

// A stored text longer than this is no placeholder of a field in a line.
constexpr std::int32_t kMostPlaceholderBytes = 1024;
constexpr std::int32_t kMostPlaceholderCells = 256;

constexpr char16_t kDocInfoKeyword[] = u"DOCINFO";
// The old name of the folder item and the model's.
constexpr char16_t kOldFolderItem[] = u"\uFF83\uFF9E\uFF68\uFF9A\uFF78\uFF84\uFF98\u540D";
constexpr char16_t kFolderItem[] = u"\uFF8C\uFF6B\uFF99\uFF80\uFF9E\u540D";
constexpr char16_t kLastPrintDate[] = u"\u524D\u56DE\u5370\u5237\u65E5\u4ED8";
constexpr char16_t kLastPrintTime[] = u"\u524D\u56DE\u5370\u5237\u6642\u523B";
constexpr char16_t kFileNameItem[] = u"\uFF8C\uFF67\uFF72\uFF99\u540D";

// Payload unit 0: the merge-target bit and the input way above it.
constexpr char16_t kMergeBit = 1;
constexpr std::int16_t kTypedValue = 1;
constexpr std::int16_t kCurrentValue = 2;
constexpr std::int16_t kLastPrintValue = 3;
std::int16_t InputWay(std::u16string_view payload) { return static_cast<std::int16_t>((payload[0] >> 1) & 0x3); }
void SetInputWay(std::u16string& payload, std::int16_t way) {
  payload[0] = static_cast<char16_t>((payload[0] & ~0x6u) | (static_cast<unsigned>(way) << 1));
}
std::size_t PayloadUnitsOf(std::uint16_t kind) {
  switch (kind) {
    case kNumeralField: return kNumeralUnits;
    case kDateField: return kDateUnits;
    case kTimeField: return kTimeUnits;
    default: return 2;
  }
}

struct DateValue {
  std::int32_t year = 0, month = 0, day = 0;
};
struct TimeValue {
  std::int32_t hour = 0, minute = 0, second = 0;
};

std::uint16_t ModelKindOf(std::uint16_t oldKind) {
  switch (oldKind) {
    case kOldNumeralField: return kNumeralField;
    case kOldDateField: return kDateField;
    case kOldTimeField: return kTimeField;
    default: return kCharField;
  }
}

std::uint16_t PartFlagsOfOld(std::uint32_t flags) {
  std::uint16_t part = 1;
  if ((flags & kOldAssign1) != 0) {
    part |= kAssign1;
  } else if ((flags & kOldAssign2) != 0) {
    part |= kAssign2;
  }
  if ((flags & kOldPosition2) != 0) {
    part |= kPosition2;
  } else if ((flags & kOldPosition3) != 0) {
    part |= kPosition3;
  }
  return part;
}

std::uint32_t OldFlagsOfPart(std::uint16_t part) {
  if ((part & kAssign1) != 0) return kOldAssign1;
  std::uint32_t flags = (part & kAssign2) != 0 ? kOldAssign2 : 0;
  if ((part & kPosition2) != 0) {
    flags |= kOldPosition2;
  } else if ((part & kPosition3) != 0) {
    flags |= kOldPosition3;
  }
  return flags;
}

// The two-bit sign display of a numeral: stored 0, 1, 2, 3 are the model's 1, 2, 0, 0.
constexpr int kNativeSignShift = 13;
constexpr std::uint32_t kNativeSignMask = 0x3u << kNativeSignShift;
std::uint32_t NativeSignOfOld(std::uint32_t word) {
  static constexpr std::uint32_t kModel[] = {1, 2, 0, 0};
  return (word & ~kNativeSignMask) | (kModel[(word & kNativeSignMask) >> kNativeSignShift] << kNativeSignShift);
}
std::uint32_t OldNativeSign(std::uint32_t word) {
  static constexpr std::uint32_t kOld[] = {2, 0, 1, 3};
  return (word & ~kNativeSignMask) | (kOld[(word & kNativeSignMask) >> kNativeSignShift] << kNativeSignShift);
}

std::uint32_t Word32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutWord32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A stored digit as its value; anything else is 0.
char16_t DigitOf(std::uint8_t byte) { return byte >= '0' && byte <= '9' ? static_cast<char16_t>(byte - '0') : 0; }

std::int32_t DigitsValue(const std::uint8_t* p, int n) {
  std::int32_t value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + DigitOf(p[i]);
  return value;
}

// value's last n decimal digits, "0" before them.
void PutDigits(std::uint8_t* p, int n, std::int64_t value) {
  value = std::max<std::int64_t>(value, 0);
  for (int i = n - 1; i >= 0; --i, value /= 10) p[i] = static_cast<std::uint8_t>('0' + value % 10);
}

std::int32_t Read32(std::u16string_view payload, std::size_t unit) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(payload[unit]) |
                                   (static_cast<std::uint32_t>(payload[unit + 1]) << 16));
}
void Write32(std::u16string& payload, std::size_t unit, std::int32_t value) {
  payload[unit] = static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
  payload[unit + 1] = static_cast<char16_t>(static_cast<std::uint32_t>(value) >> 16);
}

DateValue Today() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm t{};
  if (!localtime_r(&now, &t)) return {};
  constexpr int kTmYearBase = 1900;
  return {t.tm_year + kTmYearBase, t.tm_mon + 1, t.tm_mday};
}

TimeValue Now() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm t{};
  if (!localtime_r(&now, &t)) return {};
  return {t.tm_hour, t.tm_min, t.tm_sec};
}

bool AllOf(const std::vector<std::uint8_t>& bytes, std::uint8_t ch) {
  return std::all_of(bytes.begin(), bytes.end(), [ch](std::uint8_t b) { return b == ch; });
}

std::string ShiftJis(std::u16string_view text) { return platform::UnicodeToAnsi(text); }

}  // namespace

// ---- Reading -------------------------------------------------------------------------------

void COldBodyLoader::PutElementTag(std::uint16_t kind, std::uint32_t flags, std::int32_t size,
                                   std::u16string_view payload, const CharAttr& attr) {
  std::vector<char16_t> tag(payload.size() + 16);
  const auto clamped = static_cast<std::uint16_t>(std::clamp(size, 0, 0xFFFF));
  const std::int32_t units = CElementEditor::BuildElementHeader(tag.data(), kind, flags, clamped, payload.data(),
                                                                static_cast<std::int32_t>(payload.size()));
  for (std::int32_t i = 0; i < units; ++i) out_.Put(tag[static_cast<std::size_t>(i)], attr);
}

void COldBodyLoader::PutPartText(std::u16string_view text) {
  out_.PutDefaultRun(text.data(), static_cast<std::int32_t>(text.size()));
}

CharAttr COldBodyLoader::FirstUnitLook(std::int32_t at, std::int32_t end) {
  out_.Flush();
  const std::int32_t first = out_.Position();
  in_.Seek(at);
  ReadBodyItems(end - at, end);
  FlushPendingSpaces();
  out_.Flush();
  const std::int32_t written = out_.Position() - first;
  CharAttr look = kDefaultCharAttr;
  if (written > 0) {
    static_cast<void>(out_.ReadAttrsAt(first, 1, &look));  // raises when it cannot be read
    out_.DeleteAt(first, written);
  }
  return look;
}

void COldBodyLoader::CopyBytesAt(std::int32_t at, std::vector<std::uint8_t>& out) {
  in_.Seek(at);
  const auto n = static_cast<std::int32_t>(out.size());
  if (n > 0 && in_.CopyBytes(out.data(), n) != n) RaiseCodecError();
}

void COldBodyLoader::MarkFieldsToRenew() {
  if (TextStoreOwner* control = model_.GetControl()) {
    control->SetDocumentStateFlags(control->GetDocumentStateFlags() | kRenewFields);
  }
}

void COldBodyLoader::ReadFieldRecord(const ElementHead& head, std::int32_t start) {
  // A merge-target record of a box row stands for nothing here.
  if (head.kind == kOldMergeField && (head.flags & kSkippedMergeFlag) != 0) return;
  const std::int32_t end = start + head.length;
  CharAttr tagAttr = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, tagAttr);
  const std::int32_t dataAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  const std::int32_t partAt = dataAt + ex.extraLength;
  if (partAt > end) RaiseCodecError();
  std::size_t needs = 0;
  if (head.kind == kOldNumeralField) needs = kNumeralData;
  if (head.kind == kOldDateField) needs = kDateData;
  if (head.kind == kOldTimeField) needs = kTimeData;
  if (ex.extraLength < needs) RaiseCodecError();
  std::vector<std::uint8_t> data(needs);
  CopyBytesAt(dataAt, data);
  const std::uint16_t kind = ModelKindOf(head.kind);
  const bool merge = head.kind == kOldMergeField || (ex.flags2 & kMergeTargetFlag2) != 0;
  std::int32_t item = -1;
  if (merge) item = codec_.UsesVersion3Layouts() ? ++mergeFields_ : ex.value26;

  std::u16string payload;
  std::uint32_t flags = kFieldFlags;
  bool current = false;
  if (kind == kCharField) {
    payload.assign(2, 0);
  } else {
    const std::uint32_t word = Word32(&data[kFormatWordAt]);
    if (kind == kNumeralField) {
      payload.assign(kNumeralUnits, 0);
      payload[kOptionsUnit] = static_cast<char16_t>(NativeSignOfOld(word) & 0x7FFF);
      // More digits than the record holds would index past them.
      const int d = std::min<int>(static_cast<int>((word >> 16) & 0xF), kIntegerBytes);
      const int e = std::min<int>(static_cast<int>((word >> 20) & 0xF), kDecimalBytes);
      payload[kMoreUnit] = static_cast<char16_t>(d + 16 * e);
      payload[kSignUnit] = data[kSignAt] == 1 ? char16_t{0xFFFF} : char16_t{0};
      for (int i = 0; i < d; ++i) {
        payload[kIntegerUnit + static_cast<std::size_t>(i)] =
            DigitOf(data[kIntegerAt + static_cast<std::size_t>(kIntegerBytes - d + i)]);
      }
      for (int i = 0; i < e; ++i) {
        payload[kDecimalUnit + static_cast<std::size_t>(i)] = DigitOf(data[kDecimalAt + static_cast<std::size_t>(i)]);
      }
    } else if (kind == kDateField) {
      payload.assign(kDateUnits, 0);
      current = (word & kCurrentDate) != 0;
      payload[kOptionsUnit] = static_cast<char16_t>(word & 0xFFFF);
      payload[kMoreUnit] = static_cast<char16_t>((word >> 16) & 1);
      DateValue date{DigitsValue(&data[kYearAt], 4), DigitsValue(&data[kMonthAt], 2), DigitsValue(&data[kDayAt], 2)};
      if (current || merge) date = Today();
      payload[kYearUnit] = static_cast<char16_t>(date.year);
      payload[kMonthUnit] = static_cast<char16_t>(date.month);
      payload[kDayUnit] = static_cast<char16_t>(date.day);
    } else {
      payload.assign(kTimeUnits, 0);
      current = (word & kCurrentTime) != 0;
      payload[kOptionsUnit] = static_cast<char16_t>((word & 0x7FF) | (((word >> 16) & 0x7) << 12));
      TimeValue time{DigitsValue(&data[kTimeAt[0]], kTimeDigits),
                                  DigitsValue(&data[kTimeAt[1]], kTimeDigits),
                                  DigitsValue(&data[kTimeAt[2]], kTimeDigits)};
      if (current || merge) time = Now();
      Write32(payload, kTimeUnit[0], time.hour);
      Write32(payload, kTimeUnit[1], time.minute);
      Write32(payload, kTimeUnit[2], time.second);
    }
    flags = merge || current ? kRenewedFieldFlags : kValueFieldFlags;
    if (kind == kDateField || kind == kTimeField) {
      SetInputWay(payload, current ? kCurrentValue : kTypedValue);
      if (merge || current) MarkFieldsToRenew();
    }
  }
  if (merge) {
    payload[0] = static_cast<char16_t>(payload[0] | 1);
    payload[1] = static_cast<char16_t>(item);
  } else {
    payload[1] = 0xFFFF;
  }

  // The stored text, unless a placeholder or a current value asks for it anew.
  PartHead part;
  bool hasText = false;
  if (partAt + static_cast<std::int32_t>(kPartHeadSize) <= end) {
    in_.Seek(partAt);
    if (in_.PeekByte() == kElementMarker) {
      ReadPartHeadAt(partAt, end, part);
      hasText = (part.partFlags & 0x80) != 0;
    }
  }
  const std::int32_t textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  const std::int32_t textEnd = hasText ? partAt + part.partLength : textAt;
  bool rebuild = false;
  if (hasText && kind != kCharField && part.values[0] != 0) {
    const std::int32_t n = textEnd - textAt;
    if (n <= kMostPlaceholderBytes) {
      std::vector<std::uint8_t> stored(static_cast<std::size_t>(n));
      CopyBytesAt(textAt, stored);
      rebuild = AllOf(stored, '=') || AllOf(stored, '%');
    }
    rebuild = rebuild || current;
  }
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  if (rebuild && current) {
    // The shown text's first character gives the field its look.
    const CharAttr look = FirstUnitLook(textAt, textEnd);
    tagAttr.charSize = look.charSize;
    tagAttr.fontId = look.fontId;
    tagAttr.horzRatio = look.horzRatio;
    tagAttr.vertRatio = look.vertRatio;
    tagAttr.flags |= kCharAttrMayDiffer;
  }
  PutElementTag(kind, flags, head.width * 10, payload, tagAttr);
  PutPartOpen(0, PartFlagsOfOld(head.flags));
  std::u16string text;
  ModelFieldFormatting* formatting = rebuild ? model_.GetFieldFormatting() : nullptr;
  if (formatting && formatting->FormatField(kind, payload, out_.Position(), text) >= 0) {
    if (merge) text = u"%" + text + u"%";
    PutPartText(text);
  } else if (hasText) {
    in_.Seek(textAt);
    ReadBodyItems(textEnd - textAt, textEnd);
  }
  PutPartClose();
  PutPartOpen(1, 1);
  PutPartClose();
}

void COldBodyLoader::ReadDocInfoRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr tagAttr = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, tagAttr);
  const std::int32_t dataAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  if (ex.extraLength < kDocInfoData) RaiseCodecError();
  std::vector<std::uint8_t> data(kDocInfoData);
  CopyBytesAt(dataAt, data);
  const std::int32_t partAt = dataAt + ex.extraLength;
  PartHead part;
  ReadPartHeadAt(partAt, end, part);
  const bool editable = (Word32(&data[kDocInfoItemFlags]) & kItemEditable) != 0;
  std::u16string payload(kDocInfoUnits, 0);
  if (editable) payload[kMoreUnit] = 0x400;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutElementTag(kDocInfoField, editable ? kFieldFlags : kFixedDocInfoFlags, head.width * 10, payload, tagAttr);
  PutPartOpen(0, 1);
  const std::int32_t textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  in_.Seek(textAt);
  ReadBodyItems(partAt + part.partLength - textAt, partAt + part.partLength);
  PutPartClose();
  PutPartOpen(1, 0);
  PutPartText(kDocInfoKeyword);
  PutPartClose();
  char16_t units[kDocInfoNameBytes + 1] = {};
  std::array<std::uint8_t, kDocInfoNameBytes + 1> name{};
  std::copy_n(&data[kDocInfoName], kDocInfoNameBytes, name.begin());
  const std::size_t n = ConvertOldName(name, units);
  std::u16string_view item(units, n);
  if (item == kOldFolderItem) item = kFolderItem;
  PutPartOpen(2, 0);
  PutPartText(item);
  PutPartClose();
  MarkFieldsToRenew();
}

// ---- Writing -------------------------------------------------------------------------------

std::int32_t COldBodySaver::FieldWidth(std::int32_t pos) {
  CTextElements elements(store_);
  std::uint32_t flags = 0;
  if (!elements.GetElementFlags(pos, flags)) RaiseCodecError();
  const std::int32_t size = elements.GetElementSubtype(pos);
  // A width in layout units counts the laid-out line's pitches.
  return (flags & kWidthInLayoutUnits) != 0 ? LaidOutCells(pos, size, false) : size / 10;
}

std::int32_t COldBodySaver::WriteFieldText(std::int32_t pos, std::int32_t& width, std::uint32_t& look) {
  CTextElements elements(store_);
  const std::int32_t start = out_.Position();
  const std::uint32_t mask = openMask_;
  openMask_ |= kOpenFieldText;
  const std::int32_t bytes = WritePartText(elements.FindPart(pos, 0), width);
  openMask_ = mask;
  look = 0;
  if (bytes > 0) {
    std::vector<std::uint32_t> words(static_cast<std::size_t>(bytes));
    if (out_.ReadDecorationsAt(start, bytes, words.data()) != bytes) Abort(kCodecCannotWrite);
    for (const std::uint32_t bit : {0x10u, 0x40u}) {
      if (std::all_of(words.begin(), words.end(), [bit](std::uint32_t w) { return (w & bit) != 0; })) look |= bit;
    }
  }
  return bytes;
}

ElementHeadEx COldBodySaver::RecordHead(std::uint8_t headFlags, std::uint16_t kind, std::size_t afterTail,
                                        std::int32_t width, std::uint32_t flags) {
  const std::size_t total = kElementHeadExSize + kPartHeadSize + afterTail;
  if (total > 0xFFFF) Abort(kCodecCannotWrite);
  ElementHeadEx head;
  head.head.marker = kElementMarker;
  head.head.headFlags = headFlags;
  head.head.length = static_cast<std::uint16_t>(total);
  head.head.width = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
  head.head.kind = kind;
  head.head.flags = flags;
  return head;
}

void COldBodySaver::InsertHeadWithData(std::int32_t at, const ElementHeadEx& head,
                                       const std::vector<std::uint8_t>& data, std::uint32_t decoration) {
  std::vector<std::uint8_t> bytes(kElementHeadExSize + data.size());
  EncodeElementHeadEx(head, bytes.data());
  std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(kElementHeadExSize));
  std::vector<std::uint32_t> words(bytes.size(), 0);
  words[0] = decoration | RunDecoration();
  out_.InsertAt(at, static_cast<std::int32_t>(bytes.size()), bytes.data(), words.data());
}

void COldBodySaver::WriteFieldRecord(std::int32_t pos, std::uint16_t kind) {
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kCodecCannotWrite);
  CTextElements elements(store_);
  std::uint32_t elementFlags = 0;
  if (!elements.GetElementFlags(pos, elementFlags)) RaiseCodecError();
  const std::int32_t units = elements.GetElementPayloadLength(pos);
  std::u16string payload(static_cast<std::size_t>(std::max(units, 0)), u'\0');
  if (units > 0 && elements.ReadElementPayload(pos, payload.data(), units) != units) RaiseCodecError();
  const std::size_t need = PayloadUnitsOf(kind);
  if (payload.size() < need) RaiseCodecError();
  const bool atCaret = (elementFlags & kAtCaret) != 0;
  if ((kind == kDateField || kind == kTimeField) &&
      (atCaret || InputWay(payload) == kLastPrintValue)) {
    WriteDocInfoRecord(pos, kind);
    return;
  }
  std::int32_t width = FieldWidth(pos);
  const bool merge = (payload[0] & kMergeBit) != 0;
  const std::int16_t number =
      codec_.UsesVersion3Layouts() ? ++fieldsWritten_ : static_cast<std::int16_t>(payload[1]);

  std::vector<std::uint8_t> data;
  std::uint16_t oldKind = kOldCharField;
  if (kind == kNumeralField) {
    oldKind = kOldNumeralField;
    data.assign(kNumeralData, 0);
    const int d = std::min<int>(payload[kMoreUnit] & 0xF, kIntegerBytes);
    const int e = std::min<int>((payload[kMoreUnit] >> 4) & 0xF, kDecimalBytes);
    PutWord32(&data[kFormatWordAt], (OldNativeSign(payload[kOptionsUnit]) & 0x7FFF) |
                                        (static_cast<std::uint32_t>(d) << 16) | (static_cast<std::uint32_t>(e) << 20));
    data[kSignAt] = static_cast<std::int16_t>(payload[kSignUnit]) < 0 ? 1 : 0;
    std::fill_n(&data[kIntegerAt], kIntegerBytes, '0');
    std::fill_n(&data[kDecimalAt], kDecimalBytes, '0');
    for (int i = 0; i < d; ++i) {
      data[kIntegerAt + static_cast<std::size_t>(kIntegerBytes - d + i)] =
          static_cast<std::uint8_t>('0' + std::min<int>(payload[kIntegerUnit + static_cast<std::size_t>(i)], 9));
    }
    for (int i = 0; i < e; ++i) {
      data[kDecimalAt + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>('0' + std::min<int>(payload[kDecimalUnit + static_cast<std::size_t>(i)], 9));
    }
  } else if (kind == kDateField) {
    oldKind = kOldDateField;
    data.assign(kDateData, 0);
    std::uint32_t word = payload[kOptionsUnit] | (static_cast<std::uint32_t>(payload[kMoreUnit] & 1) << 16);
    if (InputWay(payload) == kCurrentValue) word |= kCurrentDate;
    PutWord32(&data[kFormatWordAt], word);
    PutDigits(&data[kYearAt], 4, static_cast<std::int16_t>(payload[kYearUnit]));
    PutDigits(&data[kMonthAt], 2, static_cast<std::int16_t>(payload[kMonthUnit]));
    PutDigits(&data[kDayAt], 2, static_cast<std::int16_t>(payload[kDayUnit]));
  } else if (kind == kTimeField) {
    oldKind = kOldTimeField;
    data.assign(kTimeData, 0);
    std::uint32_t word = (payload[kOptionsUnit] & 0x7FFu) | (static_cast<std::uint32_t>((payload[kOptionsUnit] >> 12) & 0x7) << 16);
    if (InputWay(payload) == kCurrentValue) word |= kCurrentTime;
    PutWord32(&data[kFormatWordAt], word);
    for (int i = 0; i < 3; ++i) PutDigits(&data[kTimeAt[i]], kTimeDigits, Read32(payload, kTimeUnit[i]));
  }

  std::uint16_t partFlags = 0;
  if (!elements.GetPartFlags(pos, 0, partFlags)) RaiseCodecError();
  const std::uint32_t alignment = OldFlagsOfPart(partFlags);
  const std::int32_t start = out_.Position();
  std::int32_t textWidth = 0;
  std::uint32_t look = 0;
  std::int32_t bytes = WriteFieldText(pos, textWidth, look);
  if (textWidth > width) {
    if (kind == kCharField) {
      // Cut before the character that does not fit, with the escapes that lead to it.
      std::vector<std::uint8_t> text(static_cast<std::size_t>(bytes));
      if (out_.ReadBytesAt(start, bytes, text.data()) != bytes) Abort(kCodecCannotWrite);
      std::int32_t cells = 0;
      std::int32_t run = -1;
      int doubleCells = 2;
      std::size_t at = 0;
      std::int32_t cut = bytes;
      while (at < text.size()) {
        const std::uint8_t b = text[at];
        if (b == 0x11 || b == 0x12) {
          if (run < 0) run = static_cast<std::int32_t>(at);
          if (b == 0x12 && at + 2 < text.size()) {
            const unsigned word = text[at + 1] | (static_cast<unsigned>(text[at + 2]) << 8);
            if (word == 1 || word == 273) doubleCells = 1;
            if (word == 2 || word == 34) doubleCells = 4;
          }
          at += 3;
          continue;
        }
        const int n = std::max(OldCharLength(b), 1);
        const std::int32_t c = n >= 2 ? doubleCells : 1;
        if (cells + c > width) {
          cut = run >= 0 ? run : static_cast<std::int32_t>(at);
          break;
        }
        cells += c;
        doubleCells = 2;
        run = -1;
        at += static_cast<std::size_t>(n);
      }
      if (cut < bytes) out_.DeleteAt(start + cut, bytes - cut);
      bytes = cut;
      textWidth = cells;
    } else if (!atCaret) {
      // Wider than its box: a placeholder the reader makes the text anew from.
      out_.DeleteAt(start, bytes);
      const std::int32_t n = std::min(width, kMostPlaceholderCells);
      for (std::int32_t i = 0; i < n; ++i) out_.Put('=', 0);
      bytes = n;
      textWidth = n;
    } else {
      width = textWidth;
    }
  }
  const bool assigned = (alignment & (kOldAssign1 | kOldAssign2)) != 0;
  InsertPartHead(start, bytes, textWidth, 0, static_cast<std::int16_t>(assigned ? 1088 : 64));
  ElementHeadEx head = RecordHead(kind == kCharField ? 5 : 7, oldKind, data.size() + bytes, width,
                                  kOldFieldFlags | alignment | (kind == kCharField || !merge ? kOldEditable : 0));
  head.flags2 = (merge ? kMergeTargetFlag2 : 0) | (kind == kCharField ? 0 : kValueFieldFlag2);
  head.value26 = number;
  head.extraLength = static_cast<std::uint16_t>(data.size());
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the default look
  InsertHeadWithData(start, head, data, MakeDecorationWordEx(attr) | look);
}

void COldBodySaver::WriteDocInfoRecord(std::int32_t pos, std::uint16_t kind) {
  if ((openMask_ & ~(kOpenEvenSpacing | kOpenRegion)) != 0) Abort(kCodecCannotWrite);
  if (kind != kDocInfoField && kind != kDateField && kind != kTimeField) RaiseCodecError();
  CTextElements elements(store_);
  std::uint32_t elementFlags = 0;
  if (!elements.GetElementFlags(pos, elementFlags)) RaiseCodecError();
  const bool atCaret = (elementFlags & kAtCaret) != 0;
  std::int32_t width = elements.GetElementSubtype(pos);
  width = (elementFlags & kWidthInLayoutUnits) != 0 ? width / 5 * 2 : width / 10;
  const std::int32_t units = elements.GetElementPayloadLength(pos);
  std::u16string payload(static_cast<std::size_t>(std::max(units, 0)), u'\0');
  if (units > 0 && elements.ReadElementPayload(pos, payload.data(), units) != units) RaiseCodecError();

  std::vector<std::uint8_t> data(kDocInfoData, 0);
  const std::int32_t start = out_.Position();
  const std::uint32_t modes = writerFlags_;
  writerFlags_ |= kNoteTextModes;
  std::int32_t textWidth = 0;
  std::uint32_t look = 0;
  std::int32_t bytes = WriteFieldText(pos, textWidth, look);
  writerFlags_ = modes;
  {
    const std::int32_t kept = std::min<std::int32_t>(bytes, static_cast<std::int32_t>(kDocInfoTextBytes));
    if (kept > 0 && out_.ReadBytesAt(start, kept, &data[kDocInfoText]) != kept) Abort(kCodecCannotWrite);
    data[kDocInfoTextCount] = static_cast<std::uint8_t>(bytes & 0xFF);
    data[kDocInfoTextCount + 1] = static_cast<std::uint8_t>((bytes >> 8) & 0xFF);
  }
  if (atCaret) width = textWidth;

  std::u16string item;
  if (kind == kDocInfoField) {
    if (elements.GetPartLength(pos, 2) < 0) RaiseCodecError();
    std::u16string name;
    CElementEditor reader(store_, &model_);
    if (reader.GetPartText(pos, 2, name) < 0) RaiseCodecError();
    if (name.size() > kDocInfoNameBytes) RaiseCodecError();
    item = name == kFolderItem ? std::u16string(kOldFolderItem) : name;
    if (atCaret && name == kFileNameItem) {
      OldDocumentSide* side = codec_.DocumentSide();
      const std::string full = side ? ShiftJis(side->DocumentPath()) : std::string();
      width = static_cast<std::int32_t>(std::min<std::size_t>(full.size(), 512));
    }
  } else {
    item = kind == kDateField ? kLastPrintDate : kLastPrintTime;
  }
  const std::string stored = CutAtWholeCharacter(ShiftJis(item), kDocInfoNameBytes);
  std::copy(stored.begin(), stored.end(), data.begin() + static_cast<std::ptrdiff_t>(kDocInfoName));

  std::uint32_t flags = kOldFieldFlags;
  if (kind == kDocInfoField && payload.size() >= kDocInfoUnits &&
      (payload[kMoreUnit] != 0 || payload[kMoreUnit + 1] != 0)) {
    flags |= kOldEditable;
    data[kDocInfoEditableByte] = 4;
  }
  if (kind != kDocInfoField && !atCaret && textWidth > width) {
    // What fits in a cell less than the field, spaces up to it, then ">".
    std::int32_t end = start;
    std::int32_t room = std::max(width - 1, 0);
    const std::int32_t kept = out_.MeasureWidth(start, bytes, &room, &end);
    out_.DeleteAt(end, start + bytes - end);
    for (std::int32_t i = kept; i < width - 1; ++i) out_.Put(' ', 0);
    out_.Put('>', 0);
    bytes = out_.Position() - start;
    textWidth = width;
    flags |= kOldCut;
  }
  InsertPartHead(start, bytes, textWidth, 0, 64);
  ElementHeadEx head = RecordHead(7, kOldDocInfo, kDocInfoData + bytes, width, flags);
  head.flags2 = 0x100;
  head.value26 = -1;
  head.extraLength = static_cast<std::uint16_t>(kDocInfoData);
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the default look
  InsertHeadWithData(start, head, data, MakeDecorationWordEx(attr) | look);
}

// ---- Annotations ---------------------------------------------------------------------------
// The note table keeps an annotation's text; the record carries a copy of it
// beside the author, date and time.

namespace {
constexpr std::uint16_t kOldAnnotation = 27;
constexpr std::size_t kAnnotationData = 73;
constexpr std::size_t kAuthorBytes = 65;
constexpr std::size_t kDateAt = 65;
constexpr std::size_t kTimeAt4 = 69;
constexpr std::int16_t kAnnotationValue = 69;
constexpr std::uint16_t kCommentKind = 25;
constexpr std::uint32_t kCommentFlags = 0x510107;
constexpr char16_t kReferenceMark = 0x203B;
constexpr std::uint32_t kRed = 0xFF;
}  // namespace

void COldBodyLoader::ReadAnnotationRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr tagAttr = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, tagAttr);
  if (ex.extraLength < kAnnotationData) RaiseCodecError();
  const std::int32_t dataAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  PartHead part;
  ReadPartHeadAt(dataAt + ex.extraLength, end, part);
  CNoteTable* notes = model_.GetNotes(0);
  const std::int32_t note = ex.value26 - 1;
  if (!notes || note < 0) return;
  std::vector<std::uint8_t> data(kAnnotationData);
  CopyBytesAt(dataAt, data);
  const auto* chars = reinterpret_cast<const char*>(data.data());
  const std::string_view author(chars, strnlen(chars, kAuthorBytes));
  // A note the table does not take leaves neither element nor text.
  if (notes->SetHeaderFromOld(static_cast<std::int16_t>(note), author, &data[kDateAt], &data[kTimeAt4]) != 0) return;
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  // The comment's mark, underlined in red, names the note.
  CharAttr look = kDefaultCharAttr;
  CharAttrRef(look).SetUnderline(1);
  look.charColor = kRed;
  look.decoColor = kRed;
  look.flags |= kCharAttrMayDiffer;
  const auto payload = static_cast<char16_t>(note);
  PutElementTag(kCommentKind, kCommentFlags, 0, std::u16string_view(&payload, 1), look);
  const char16_t open[] = {28, 1, 7, 0, 0, 1, 29};
  const char16_t close[] = {30, 5, 0, 1, 31};
  for (const char16_t unit : open) out_.Put(unit, look);
  out_.Put(kReferenceMark, look);
  for (const char16_t unit : close) out_.Put(unit, look);
}

void COldBodySaver::WriteAnnotationRecord(std::int32_t pos) {
  if (openMask_ != 0 || (writerFlags_ & kTabsAsSpacesMode) != 0) Abort(kAnnotationOutOfPlace);
  CTextElements elements(store_);
  char16_t unit = 0;
  if (elements.ReadElementPayload(pos, &unit, 1) != 1) RaiseCodecError();
  const auto note = static_cast<std::int16_t>(unit);
  CNoteTable* notes = model_.GetNotes(0);
  std::string author;
  std::uint8_t date[4] = {};
  std::uint8_t time[4] = {};
  std::u16string text;
  // A note the table cannot give back is saved as nothing.
  if (!notes || note < 0 || notes->GetHeaderAsOld(note, author, date, time) != 0) return;
  if (notes->GetText(note, text) != 1) text.clear();
  std::vector<std::uint8_t> data(kAnnotationData, 0);
  std::copy_n(author.begin(), std::min(author.size(), kAuthorBytes - 1), data.begin());
  std::copy_n(date, 4, data.begin() + kDateAt);
  std::copy_n(time, 3, data.begin() + kTimeAt4);
  const std::int32_t start = out_.Position();
  for (const char16_t c : text) {
    if (c == u'\n') {
      const std::uint8_t pair[2] = {0xFE, 'A'};
      WriteBytes(pair, 2, 0);
      continue;
    }
    std::uint8_t bytes[kMaxOldCharBytes] = {};
    const int n = c < 0x20 ? 0 : EncodeUnitToOld(c, nullptr, bytes);
    // What a reader would take for an escape or a record goes as a space.
    if (n <= 0 || bytes[0] < 0x20) {
      out_.Put(' ', 0);
    } else {
      WriteBytes(bytes, n, 0);
    }
  }
  const std::int32_t bytes = out_.Position() - start;
  const std::int32_t width = out_.MeasureWidth(start, bytes, nullptr, nullptr);
  InsertPartHead(start, bytes, width, 0, kAnnotationValue);
  ElementHeadEx head = RecordHead(7, kOldAnnotation, kAnnotationData + bytes, width, 0xC);
  head.flags2 = 0x80002;
  head.value26 = static_cast<std::int16_t>(note + 1);
  head.extraLength = static_cast<std::uint16_t>(kAnnotationData);
  InsertHeadWithData(start, head, data, 0);
}

}  // namespace mavo::ovmavo::oldformat
