#include "editor-control/caret/caret_attribute_source.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/styles/paragraph_reads.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo {
namespace {

// Past this many units a range examines no records.
constexpr std::int32_t kMostExamined = 5000;
constexpr std::uint16_t kStyleIdRecord = 0;
constexpr std::uint16_t kRankRecord = 80;
// What the element reader answers at a unit that begins no element.
constexpr std::uint16_t kNoElement = 0xFFFF;

// The 2-bit switch at a bit of the flag word.
std::uint32_t Switch(const CharAttr& r, int bit) { return (r.flags >> bit) & 0x3u; }

std::optional<std::int32_t> FromSwitch(std::uint32_t value, std::initializer_list<std::int32_t> map) {
  if (value == 0 || value > map.size()) return std::nullopt;
  return *(map.begin() + (value - 1));
}

// The font's face name, or for the second-name codes the entry's second
// name: the "face,style" string its styled variants are made from.
std::u16string FontName(const CFontTable* fonts, std::int32_t id, bool second) {
  std::u16string name;
  const auto number = static_cast<std::int16_t>(id);
  if (!fonts || !(second ? fonts->GetSecondName(number, name) : fonts->GetFaceName(number, name))) return {};
  return name;
}

int CaretCodeOfRangeCode(int code) {
  for (int i = 0; i < 28; ++i) {
    if (CharPropertyRangeCode(i) == code) return CharPropertyCode(i);
  }
  if (code == CCharStyle::kSecondFontOverRange) return CCharStyle::kSecondFontAtCaret;
  return code;
}

}  // namespace

bool StoredCharValue(int code, const CharAttr& r, std::optional<std::int32_t>& out) {
  out.reset();
  switch (code) {
    case 5:
      if (r.charSize != 0) out = r.charSize;
      return true;
    case 8:
      out = FromSwitch(Switch(r, 0), {0, 1});
      return true;
    case 11:
      if (r.vertRatio != 0) out = r.vertRatio;
      return true;
    case 14:
      if (r.horzRatio != 0) out = r.horzRatio;
      return true;
    case 23:
      if (r.rotateAngle != 0xFFFF) out = r.rotateAngle;
      return true;
    case 27:
      if (r.openFaceEdge != 0xFF) out = r.openFaceEdge;
      return true;
    case 28:
      if (r.openFacePattern != 0xFF) out = r.openFacePattern;
      return true;
    case 35:
      if (r.pattern != 0xFF) out = r.pattern;
      return true;
    case 50:
      if (r.charColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.charColor);
      return true;
    case 64:
      if (r.decoColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.decoColor);
      return true;
    case 70:
      if (r.shadowColor != 0xFFFFFFFF) out = static_cast<std::int32_t>(r.shadowColor);
      return true;
    case 67:
      if (r.shadow != 0xFFFF) out = r.shadow;
      return true;
    case 59:
      out = FromSwitch(Switch(r, 2), {0, 1});
      return true;
    case 102:
      out = FromSwitch(Switch(r, 10), {0, 1, 2});
      return true;
    case 81:
      out = FromSwitch(Switch(r, 20), {0, 1, 1});
      return true;
    case 73:
      out = FromSwitch(Switch(r, 22), {0, 1, 1});
      return true;
    case 76:
      out = FromSwitch(Switch(r, 24), {0, 1, 2});
      return true;
    case 96:
      out = FromSwitch(Switch(r, 26), {1, 1, 0});
      return true;
    case 93:
      out = FromSwitch(Switch(r, 28), {1, 1, 0});
      return true;
    case 84:
    case 85:
      if (r.fontId != 0xFFFF) out = r.fontId;
      return true;
    default:
      return false;
  }
}

void SpanLines(CEditPublic& engine, std::uint16_t part, std::int32_t start, std::int32_t end, std::int32_t& first,
               std::int32_t& last) {
  CEditText text(&engine);
  first = last = -1;
  if (!text.SelectPart(part)) return;
  first = text.SetLineOfPosition(start);
  last = end > start ? text.SetLineOfPosition(end - 1) : first;
}

CSpanAttributeSource::CSpanAttributeSource(CEditPublic& engine, std::uint16_t part, std::int32_t start,
                                           std::int32_t end, std::int32_t firstLine, std::int32_t lastLine,
                                           bool rangeCodes)
    : engine_(engine),
      part_(part),
      start_(start),
      end_(end),
      firstLine_(firstLine),
      lastLine_(lastLine),
      rangeCodes_(rangeCodes) {}

void CSpanAttributeSource::ReadCharacter(int code, bool alternative, AttributeRead& out) {
  if (rangeCodes_) code = CaretCodeOfRangeCode(code);
  std::optional<std::int32_t> probe;
  const CharAttr blank = kDefaultCharAttr;
  if (!StoredCharValue(code, blank, probe) || start_ < 0 || end_ <= start_) return;
  CEditText text(&engine_);
  CTextStoreAccess* access = text.SelectPart(part_) ? text.GetAccess() : nullptr;
  if (!access) return;
  const std::int32_t count = end_ - start_;
  std::vector<CharAttr> records;
  if (count <= kMostExamined) {
    records.resize(static_cast<std::size_t>(count));
    if (access->ReadCharAttrs(start_, count, records.data()) != count) return;
  }
  // Set alike everywhere, set nowhere, or mixed.
  std::optional<std::int32_t> first;
  bool anyUnset = false;
  out.state = records.empty() ? -1 : 1;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::optional<std::int32_t> v;
    static_cast<void>(StoredCharValue(code, records[i], v));  // the code is known above
    if (!v) {
      anyUnset = true;
      if (first) {
        out.state = -1;
        break;
      }
      continue;
    }
    if ((first && *first != *v) || (!first && anyUnset)) {
      out.state = -1;
      break;
    }
    first = v;
    out.state = 0;
  }
  // The reference character is the span's last unit.
  CharAttr reference = kDefaultCharAttr;
  if (!access->GetCharAttr(end_ - 1, reference)) return;
  std::optional<std::int32_t> value;
  static_cast<void>(StoredCharValue(code, reference, value));  // as above
  if (!value) return;
  if (alternative) {
    out.value.SetLong(*value);
    return;
  }
  if (code == 84 || code == 85) {
    CDocumentModel* model = engine_.Host().GetDocumentModel();
    const std::u16string name = FontName(model ? model->GetFontTable() : nullptr, *value, code == 85);
    if (name.empty()) return;
    automation::MacroStringRef s(name.c_str());
    out.value.SetString(s);
  } else if (code == 5) {
    out.value.SetDouble(*value * 0.01);
  } else if (code == 23) {
    out.value.SetLong(*value / 10);
  } else {
    out.value.SetLong(*value);
  }
}

bool CSpanAttributeSource::ParagraphStarts(CEditText& text, std::vector<std::int32_t>& starts) {
  if (firstLine_ < 0 || lastLine_ < firstLine_) return false;
  std::int32_t previous = -1;
  for (std::int32_t line = firstLine_; line <= lastLine_; ++line) {
    if (!text.IsTextLine(line)) break;
    const std::int32_t head = text.GetParagraphFirstLine(line);
    if (head < 0 || text.SetLine(head) < 0) return false;
    if (head == previous) continue;
    previous = head;
    starts.push_back(text.GetLineStart());
  }
  return !starts.empty();
}

void CSpanAttributeSource::ReadParagraph(int code, AttributeRead& out) {
  if (rangeCodes_) code = CaretParaCodeOfRangeCode(code);
  // The paragraph style engine reads every code but the rank and the style name.
  if (code != kRankCode && code != kStyleNameCode) {
    ReadParagraphAttribute(engine_, part_, firstLine_, lastLine_, code, out);
    return;
  }
  CEditText text(&engine_);
  CTextStoreAccess* access = text.SelectPart(part_) ? text.GetAccess() : nullptr;
  std::vector<std::int32_t> starts;
  if (!access || !ParagraphStarts(text, starts)) return;
  const std::uint16_t record = code == kRankCode ? kRankRecord : kStyleIdRecord;
  std::vector<std::int32_t> values;
  for (const std::int32_t start : starts) {
    std::array<char16_t, 2> data{};
    std::int32_t count = 0;
    const bool has = access->ReadParagraphRecord(start, record, data.data(), 2, count) == 1 && count >= 1;
    values.push_back(has ? static_cast<std::int32_t>(data[0]) : -1);
  }
  if (code == kRankCode) {
    const bool laterRank = std::any_of(values.begin() + 1, values.end(), [](std::int32_t v) { return v >= 0; });
    out.state = values.size() == 1 || !laterRank ? 1 : -1;
    out.value.SetLong(std::max(values.front(), 0));
    return;
  }
  const bool same = std::all_of(values.begin(), values.end(), [&](std::int32_t v) { return v == values.front(); });
  out.state = !same ? -1 : values.front() < 0 ? 1 : 0;
  CStyleTable* styles = engine_.Host().GetDocumentModel() ? engine_.Host().GetDocumentModel()->GetStyleTable() : nullptr;
  const CStyleEntry* entry =
      values.front() >= 0 && styles ? styles->FindStyleFormatByKey(static_cast<std::uint16_t>(values.front())) : nullptr;
  if (entry && !entry->name.empty()) {
    automation::MacroStringRef s(entry->name.c_str());
    out.value.SetString(s);
  }
}

namespace {

CCaretAttributeSource::Spot SpotOfCaret(CEditPublic& engine, const CEditCaret& caret) {
  CCaretAttributeSource::Spot span;
  CEditText text(&engine);
  if (!text.SelectPart(caret.GetPartNumber())) return span;
  span.line = caret.GetLine();
  // A line past the text reads the text's last line.
  while (span.line > 0 && !text.IsTextLine(span.line)) --span.line;
  const std::int32_t position = caret.GetPositionOfLocation();
  if (position >= 0 && text.IsTextLine(caret.GetLine()) && text.SetLine(caret.GetLine()) >= 0 &&
      text.GetElementTypeAt(position) == kNoElement) {
    span.start = position;
  }
  return span;
}

}  // namespace

CCaretAttributeSource::CCaretAttributeSource(CEditPublic& engine, const CEditCaret& caret)
    : CCaretAttributeSource(engine, caret.GetPartNumber(), SpotOfCaret(engine, caret)) {}

}  // namespace mavo::ovmavo
