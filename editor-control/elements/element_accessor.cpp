#include "editor-control/elements/element_accessor.h"

#include <array>

namespace mavo::ovmavo {
namespace {

constexpr std::array<std::string_view, kAccessorKinds> kKindNames = {
    "Numbering",  "Footnote",       "Leader",       "VariableSpace", "NumberingReference", "PageReference",
    "CharacterField", "NumeralField", "DateField", "TimeField",     "DocumentInfoField",  "PageNumberField",
    "RectUnit",   "Ruby",           "Field",        "IndexEntry",    "MemoField",          "DocumentButton",
    "Hyperlink",
};

constexpr std::array<std::string_view, 8> kOperationNames = {"Insert", "Change", "Cancel", "Test",
                                                             "First",  "Second", "Read",   "Has"};

// Texts go in quotes, as ASCII where they can; other units as '?'.
class FieldList {
 public:
  FieldList& Number(std::int64_t n) {
    Separate();
    text_ += std::to_string(n);
    return *this;
  }
  FieldList& Text(const char16_t* s) {
    Separate();
    if (!s) {
      text_ += "none";
      return *this;
    }
    text_ += '"';
    for (; *s; ++s) text_ += *s < 0x80 ? static_cast<char>(*s) : '?';
    text_ += '"';
    return *this;
  }
  FieldList& Bytes(const char* s, std::int32_t n) {
    Separate();
    text_ += s ? "\"" + std::string(s, static_cast<std::size_t>(n < 0 ? 0 : n)) + "\"" : "none";
    return *this;
  }
  FieldList& Head(const FieldHead& h) { return Text(h.keyword).Number(h.assignment).Number(h.position); }
  std::string Take() { return std::move(text_); }

 private:
  void Separate() {
    if (!text_.empty()) text_ += ", ";
  }
  std::string text_;
};

}  // namespace

std::string_view CElementAccessor::KindName(AccessorKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::string CElementAccessor::Step(std::string_view step) const {
  std::string s(KindName(kind_));
  s += '.';
  s += step;
  return s;
}

int CElementAccessor::AttachAtCaret(std::uint16_t part, std::int32_t position) {
  const std::string step = Step("Attach");
  return journal_.Note(step, step + "(" + std::to_string(part) + ", " + std::to_string(position) + ")") ? 1 : 0;
}

std::string CElementAccessor::Fields(AccessorOperation op, const void* record) const {
  FieldList f;
  if (!record) return f.Take();
  if (op == AccessorOperation::kTest) {
    const auto& r = *static_cast<const AccessorTestRecord*>(record);
    return f.Number(r.which).Number(r.first).Number(r.second).Take();
  }
  if (op == AccessorOperation::kCancel || op == AccessorOperation::kRead || op == AccessorOperation::kHas) {
    return f.Take();
  }
  switch (kind_) {
    case AccessorKind::kNumbering: {
      const auto& r = *static_cast<const NumberingRecord*>(record);
      return f.Number(r.formatIndex).Number(r.initialValue).Take();
    }
    case AccessorKind::kFootnote: {
      const auto& r = *static_cast<const FootnoteRecord*>(record);
      return f.Text(r.format).Number(r.initialValue).Take();
    }
    case AccessorKind::kLeader: {
      const auto& r = *static_cast<const LeaderRecord*>(record);
      return f.Number(r.kind).Number(r.lineColor).Number(r.position).Take();
    }
    case AccessorKind::kVariableSpace: {
      const auto& r = *static_cast<const VariableSpaceRecord*>(record);
      return f.Number(r.kind).Number(r.lineColor).Number(r.position).Number(r.width).Number(r.unit).Take();
    }
    case AccessorKind::kNumberingReference:
      return f.Text(static_cast<const ReferNumberingRecord*>(record)->styleSheet).Take();
    case AccessorKind::kPageReference: {
      const auto& r = *static_cast<const ReferPageRecord*>(record);
      return f.Text(r.format).Text(r.styleSheet).Take();
    }
    case AccessorKind::kCharacterField: {
      const auto& r = *static_cast<const CharacterFieldRecord*>(record);
      return f.Head(r.head).Number(r.insertSpecification).Number(r.insertItem).Take();
    }
    case AccessorKind::kNumeralField:
    case AccessorKind::kDateField:
    case AccessorKind::kTimeField: {
      const auto& r = *static_cast<const NumberFieldRecord*>(record);
      f.Head(r.common.head).Number(r.common.insertSpecification).Number(r.common.insertItem);
      for (std::int32_t i = 0; i < r.count && i < static_cast<std::int32_t>(r.values.size()); ++i) {
        f.Number(r.values[static_cast<std::size_t>(i)]);
      }
      return f.Take();
    }
    case AccessorKind::kDocumentInfoField:
    case AccessorKind::kPageNumberField: {
      const auto& r = *static_cast<const NamedFieldRecord*>(record);
      return f.Head(r.head).Text(r.name).Take();
    }
    case AccessorKind::kMemoField: {
      const auto& r = *static_cast<const MemoFieldRecord*>(record);
      return f.Text(r.caption).Text(r.kind).Number(r.length).Bytes(r.value, r.length).Take();
    }
    case AccessorKind::kDocumentButton: {
      const auto& r = *static_cast<const DocumentButtonRecord*>(record);
      return f.Text(r.caption).Number(r.width).Text(r.tag).Number(r.tagType).Take();
    }
    case AccessorKind::kHyperlink: {
      const auto& r = *static_cast<const HyperlinkRecord*>(record);
      f.Text(r.caption).Text(r.address).Text(r.subAddress);
      return op == AccessorOperation::kChange ? f.Number(static_cast<const HyperlinkChangeRecord*>(record)->mask).Take()
                                              : f.Take();
    }
    case AccessorKind::kRuby: {
      const auto& r = *static_cast<const RubyRecord*>(record);
      return f.Text(r.text).Number(r.evenlySpacing).Number(r.position).Take();
    }
    case AccessorKind::kIndexEntry: {
      const auto& r = *static_cast<const IndexEntryRecord*>(record);
      return f.Text(r.reading).Number(r.parent).Take();
    }
    default: return f.Take();
  }
}

int CElementAccessor::Run(AccessorOperation op, void* record) {
  const std::string step = Step(kOperationNames[static_cast<std::size_t>(op)]);
  const int done = journal_.Note(step, step + "(" + Fields(op, record) + ")");
  if (!done || !record) return done ? 1 : 0;
  if (op == AccessorOperation::kTest) {
    static_cast<AccessorTestRecord*>(record)->result = journal_.Value(step + "Answer");
  } else if (op == AccessorOperation::kInsert && kind_ == AccessorKind::kNumbering) {
    static_cast<NumberingRecord*>(record)->result = journal_.Value(step + "Result");
  }
  return 1;
}

int CElementAccessor::DistanceToNextTabStop(std::int32_t& distance) {
  const std::string step = Step("NextTabStop");
  if (!journal_.Note(step, step + "()")) return 0;
  distance = journal_.Value(step + "Distance");
  return 1;
}

int CElementAccessor::CheckMarkedPoint(std::int32_t& code, std::int32_t& value) {
  const std::string step = Step("CheckMarkedPoint");
  if (!journal_.Note(step, step + "()")) return 0;
  code = journal_.Value(step + "Code");
  value = journal_.Value(step + "Value");
  return 1;
}

int CElementAccessor::ClearRubyFlag() {
  const std::string step = Step("ClearFlag");
  return journal_.Note(step, step + "()") ? 1 : 0;
}

}  // namespace mavo::ovmavo
