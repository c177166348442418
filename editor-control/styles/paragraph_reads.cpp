#include "editor-control/styles/paragraph_reads.h"

#include <array>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Caret codes of the reads.
enum Code : int {
  kCharSize = 5,
  kLineLength = 99,
  kBasePosition = 102,
  kLineSpacing = 105,
  kChainedLine = 108,
  kCommentLine = 111,
  kContentLine = 114,
  kParaTopRelative = 117,
  kParaBottomRelative = 120,
  kParaTopAbsolute = 123,
  kParaBottomAbsolute = 126,
  kAlignment = 129,
  kLineEndType = 132,
  kTabRelative = 135,
  kTabAbsolute = 138,
  kIndent = 141,
  kAbsoluteLineSpacing = 160,
  kLineSpace = 165,
  kRelativeLineSpacing = 167,
};

constexpr std::pair<int, int> kRangeToCaret[] = {
    {28, kCharSize},          {127, kLineLength},        {130, kBasePosition},        {133, kLineSpacing},
    {136, kChainedLine},      {139, kCommentLine},       {142, kContentLine},         {145, kParaTopRelative},
    {148, kParaBottomRelative}, {151, kParaTopAbsolute}, {154, kParaBottomAbsolute}, {157, kAlignment},
    {160, kLineEndType},      {163, kTabRelative},       {166, kTabAbsolute},         {169, kIndent},
    {181, 144},               {202, kAbsoluteLineSpacing}, {211, kRelativeLineSpacing},
};

// The paragraph record whose presence and value give a read's state.
int RecordOf(int code) {
  switch (code) {
    case kCharSize: return 1;
    case kLineLength: return 2;
    case kBasePosition: return 23;
    case kLineSpacing:
    case kAbsoluteLineSpacing:
    case kRelativeLineSpacing: return 32;
    case kLineSpace: return 33;
    case kParaTopRelative:
    case kParaTopAbsolute: return 34;
    case kParaBottomRelative:
    case kParaBottomAbsolute: return 35;
    case kAlignment: return 36;
    case kLineEndType: return 37;
    case kIndent: return 38;
    case kTabRelative:
    case kTabAbsolute: return 42;
    case kChainedLine: return 44;
    case kCommentLine: return 45;
    case kContentLine: return 46;
    default: return -1;
  }
}

constexpr std::int32_t kMostRecordUnits = 2 + 2 * 32;
constexpr double kPerHundred = 0.01;
// A source value that holds nothing.
constexpr std::int32_t kNoValue = 0x7FFFFFFF;

using Record = std::vector<char16_t>;

// Empty when the paragraph has none; a character-spacing line-length record counts as none.
Record ReadRecord(CTextStoreAccess& access, std::int32_t start, int record) {
  std::array<char16_t, kMostRecordUnits> data{};
  std::int32_t count = 0;
  if (access.ReadParagraphRecord(start, static_cast<std::uint16_t>(record), data.data(), kMostRecordUnits, count) != 1 ||
      count <= 0) {
    return {};
  }
  if (count > kMostRecordUnits) count = kMostRecordUnits;
  if (record == 2 && data[0] != 0) return {};
  return Record(data.begin(), data.begin() + count);
}

void Put(MacroValue& list, const char16_t* key, MacroValue& value) { automation::MacroArray::SetByKey(list, key, value); }

void PutLong(MacroValue& list, const char16_t* key, std::int32_t number) {
  MacroValue v;
  v.SetLong(number);
  Put(list, key, v);
}

// unit 1: hundredths of a millimetre as millimetres; unit 0 as an integer.
void PutLength(MacroValue& list, const char16_t* key, std::int32_t unit, std::int32_t value) {
  MacroValue v;
  if (unit == 1) {
    v.SetDouble(value * kPerHundred);
  } else {
    v.SetLong(value);
  }
  Put(list, key, v);
}

// Stored line-spacing codes back to the automation's numbers.
std::int32_t SpacingTypeOfCode(std::int32_t code) {
  if (code == 4) return 1;
  if (code == 2) return 3;
  if (code == 0 || code == 255) return 7;
  return code - 1;
}

// The shares of the base size of the preset spacings 1-7, in per mille.
std::int32_t PresetShare(std::int32_t code) {
  static constexpr std::int32_t kShares[] = {0, 0, 500, 333, 250, 667, 750, 0};
  return code >= 0 && code <= 7 ? kShares[code] : 0;
}

// The effective line spacing as a length; 0 when the part gives none.
std::int32_t SpacingLength(CTextPart& part) {
  std::int32_t mode = 0;
  std::int32_t value = 0;
  part.GetLineSpacingRule(false, mode, value);
  const std::int64_t size = part.GetVertScaledCharSize();
  if (mode == 8) return value;
  if (mode == 9) return static_cast<std::int32_t>(size * value / 1000);
  if (mode >= 1 && mode <= 7) return static_cast<std::int32_t>(size * PresetShare(mode) / 1000);
  return part.ComputeLineFeed().value;
}

// own: the paragraph's own record of the code.
void ReadValue(CTextPart& part, int code, const Record& own, bool beyondText, AttributeRead& out) {
  MacroValue& v = out.value;
  switch (code) {
    case kAlignment: v.SetLong(part.GetParaAlignment()); return;
    case kLineEndType: v.SetLong(part.GetParaLineEndType()); return;
    case kContentLine: v.SetLong(part.GetParaContentLine()); return;
    case kChainedLine: v.SetLong(part.GetParaChainedLine() == 1 ? 1 : 0); return;
    case kCommentLine: v.SetLong(part.GetParaCommentLine() == 1 ? 1 : 0); return;
    case kBasePosition:
      if (beyondText) out.state = -1;
      v.SetLong(part.GetBasePosition());
      return;
    case kCharSize:
      if (beyondText) out.state = -1;
      v.SetDouble(part.GetEffectiveCharSize(false) * kPerHundred);
      return;
    case kLineLength:
      // The record keeps half characters; without one the page's characters count.
      v.SetDouble(own.size() >= 2 ? own[1] * 0.5 : part.GetCharsPerLine() * 1.0);
      return;
    case kIndent: {
      std::int32_t indents[4] = {};
      const std::int32_t unit = part.GetParaIndents(indents) == 1 ? 1 : 0;
      v.MakeArray();
      PutLong(v, u"unit", unit);
      PutLength(v, u"head", unit, indents[0]);
      PutLength(v, u"end", unit, indents[1]);
      PutLength(v, u"headshift", unit, indents[2] - indents[0]);
      PutLength(v, u"endshift", unit, indents[1] - indents[3]);
      return;
    }
    case kLineSpacing: {
      std::int32_t mode = 0;
      std::int32_t value = 0;
      part.GetLineSpacingRule(false, mode, value);
      const std::int32_t type = SpacingTypeOfCode(mode);
      v.MakeArray();
      PutLong(v, u"type", type);
      MacroValue n;
      if (type == 7) {
        n.SetDouble((mode == 8 ? value : part.ComputeLineFeed().value) * kPerHundred);
      } else {
        n.SetLong(type == 8 ? value / 10 : 0);
      }
      Put(v, u"value", n);
      return;
    }
    case kAbsoluteLineSpacing: {
      const std::int32_t length = SpacingLength(part);
      v.MakeArray();
      MacroValue n;
      if (length > 0) n.SetDouble(length * kPerHundred);
      Put(v, u"value", n);
      PutLong(v, u"type", length > 0 ? 7 : 0);
      return;
    }
    case kRelativeLineSpacing: {
      std::int32_t mode = 0;
      std::int32_t value = 0;
      part.GetLineSpacingRule(false, mode, value);
      std::int32_t percent = 100;
      if (mode == 9) {
        percent = value / 10;
      } else if (mode >= 1 && mode <= 6) {
        // A preset is its share of the base size.
        percent = PresetShare(mode) / 10;
      } else if (mode != 0 && mode != 7 && mode != 255) {
        const std::int64_t size = part.GetVertScaledCharSize();
        percent = size > 0 ? static_cast<std::int32_t>(SpacingLength(part) * 100 / size) : 100;
      }
      v.MakeArray();
      PutLong(v, u"value", percent);
      PutLong(v, u"type", 8);
      return;
    }
    case kParaTopRelative:
    case kParaTopAbsolute:
    case kParaBottomRelative:
    case kParaBottomAbsolute:
    case kLineSpace: {
      const FormValue space = code == kLineSpace                                           ? part.GetParaLineSpace()
                              : code == kParaTopRelative || code == kParaTopAbsolute ? part.GetParaTopSpace()
                                                                                           : part.GetParaBottomSpace();
      const std::int32_t unit = space.form == 1 ? 1 : 0;
      v.MakeArray();
      if (code == kLineSpace && space.value == kNoValue) {
        MacroValue none;
        Put(v, u"unit", none);
        Put(v, u"value", none);
        return;
      }
      PutLong(v, u"unit", unit);
      PutLength(v, u"value", unit, unit == 1 ? space.value : space.value / 10);
      return;
    }
    case kTabRelative:
    case kTabAbsolute: {
      std::int32_t count = 0;
      std::array<std::uint8_t, 32> kinds{};
      std::array<std::int32_t, 32> positions{};
      const std::int32_t form = part.GetParaTabStops(count, kinds.data(), positions.data());
      const std::int32_t unit = form == 1 ? 1 : 0;
      v.MakeArray();
      if (count <= 0) {
        PutLong(v, u"unit", 0);
        PutLong(v, u"count", 0);
        PutLong(v, u"value", 0);
        return;
      }
      PutLong(v, u"unit", unit);
      PutLong(v, u"count", count);
      MacroValue stops;
      stops.MakeArray();
      for (std::int32_t i = 0; i < count && i < 32; ++i) {
        MacroValue stop;
        if (unit == 1) {
          stop.SetDouble(positions[static_cast<std::size_t>(i)] * kPerHundred);
        } else {
          stop.SetLong(positions[static_cast<std::size_t>(i)]);
        }
        automation::MacroArray::SetByIndex(stops, i + 1, stop);
      }
      Put(v, u"value", stops);
      return;
    }
    default: return;
  }
}

}  // namespace

int CaretParaCodeOfRangeCode(int code) {
  for (const auto& [range, caret] : kRangeToCaret) {
    if (range == code) return caret;
  }
  return code;
}

void ReadParagraphAttribute(CEditPublic& engine, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine,
                            int code, AttributeRead& out) {
  out.state = -1;
  const int record = RecordOf(code);
  if (record < 0 || firstLine < 0 || lastLine < firstLine) return;
  CEditText text(&engine);
  CTextStoreAccess* access = text.SelectPart(part) ? text.GetAccess() : nullptr;
  CDocumentModel* model = engine.Host().GetDocumentModel();
  if (!access || !model) return;
  // A last line beyond the text reads the text's last line.
  bool beyondText = false;
  std::int32_t last = lastLine;
  while (last > 0 && !text.IsTextLine(last)) {
    --last;
    beyondText = true;
  }
  std::vector<std::int32_t> starts;
  std::int32_t previous = -1;
  for (std::int32_t line = firstLine < last ? firstLine : last; line <= last; ++line) {
    const std::int32_t head = text.GetParagraphFirstLine(line);
    if (head < 0 || text.SetLine(head) < 0) return;
    if (head == previous) continue;
    previous = head;
    starts.push_back(text.GetLineStart());
  }
  if (starts.empty()) return;
  // Set alike everywhere (0), set nowhere (1), or mixed (-1). The relative
  // spacing compares the spacing within the paragraph, the record's first pair.
  const auto compared = [&](std::int32_t start) {
    Record r = ReadRecord(*access, start, record);
    if (code == kRelativeLineSpacing && r.size() > 2) r.resize(2);
    return r;
  };
  const Record first = compared(starts.front());
  std::int16_t state = first.empty() ? 1 : 0;
  for (std::size_t i = 1; i < starts.size() && state != -1; ++i) {
    const Record next = compared(starts[i]);
    if (next.empty() != first.empty() || next != first) state = -1;
  }
  ModelObjectPtr holder;
  const TextId id = access->GetTextId();
  if (model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return;
  auto* textPart = dynamic_cast<CTextPart*>(holder.get());
  if (!textPart) return;
  textPart->LoadParagraph(starts.back());
  textPart->SetPosition(starts.back());
  out.state = state;
  ReadValue(*textPart, code, ReadRecord(*access, starts.back(), record), beyondText, out);
}

}  // namespace mavo::ovmavo
