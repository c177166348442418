#pragma once
// The character and paragraph style objects (ICharcterStyle, IParagrapghStyle)
// at the caret or over a range, and the current character and paragraph
// objects (ICurrentCharacter, ICurrentParagraph) that hand out the caret's.
// Every getter reads through the shared readers with its property index.

#include <cstdint>
#include <functional>

#include "editor-control/automation/member_table.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class AttributeSource;
class CEditCaret;
class CEditPublic;
class CRangeUnit;

// The units [start, end) of a part a range covers; false when it covers none.
struct StyleSpan {
  std::uint16_t part = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
};
using StyleSpanOf = std::function<bool(StyleSpan&)>;
// The units a range selects, between its normalized ends.
[[nodiscard]] bool SpanOfRange(const CRangeUnit& range, StyleSpan& out);

// A kept child object, released with its holder.
class HeldObject {
 public:
  HeldObject() = default;
  ~HeldObject() { Reset(); }
  HeldObject(const HeldObject&) = delete;
  HeldObject& operator=(const HeldObject&) = delete;
  automation::CAutomationTarget* Get() const { return object_; }
  void Reset(automation::CAutomationTarget* object = nullptr) {
    if (object_) object_->ExternalRelease();
    object_ = object;
  }

 private:
  automation::CAutomationTarget* object_ = nullptr;
};

// The range a range-mode object works on, found again at every call; null
// when it is gone.
using StyleRangeOf = std::function<CRangeUnit*()>;

class CCharStyle final : public CDocumentChild {
 public:
  // Kinds 1 and 3 read at the caret, 2 and 4 over the span; 2 and 4 write
  // over the range. Kind 0, what creation by class name makes, has no
  // target: it reads Empty and changes nothing.
  CCharStyle(const CVantorControl& control, int kind, StyleSpanOf span = {}, StyleRangeOf range = {});
  template <int Index>
  void MemberGetProperty(Args& args, Value& result);
  void MemberGetVirtualFont(Args& args, Value& result);
  void MemberGetStyleFormatName(Args& args, Value& result);
  // Puts take an optional mode before the value: 1 sets, 2 with a nonzero
  // value removes the characters' own value. Item: the row of the put table.
  template <int Item>
  void MemberPutProperty(Args& args, Value& result);
  // At the caret the current character object, over a range the range's;
  // through a paragraph style nothing.
  void MemberGetParent(Args& args, Value& result);
  void MemberSetCharAttribute(Args& args, Value& result);
  void MemberCancelCharAttribute(Args& args, Value& result);
  void MemberGetCharAttribute(Args& args, Value& result);

 private:
  template <class Read>
  void WithReader(Read read);
  struct Bound;
  [[nodiscard]] bool Bind(Bound& out);
  void Put(int item, Args& args);
  // SetCharAttribute and CancelCharAttribute: one undo step either way.
  void ApplyCharAttributes(Args& args, Value& result, bool cancel);
  // The code of the kind's engine run on the value block (null: a cancel).
  void Run(const Bound& b, std::int32_t caretCode, std::int32_t rangeCode, const void* value);
  int kind_;
  StyleSpanOf span_;
  StyleRangeOf range_;
};

class CParaStyleObject final : public CDocumentChild {
 public:
  CParaStyleObject(const CVantorControl& control, int kind, StyleSpanOf span = {}, StyleRangeOf range = {});
  template <int Index>
  void MemberGetProperty(Args& args, Value& result);
  // Puts take an optional mode before the value: 1 sets, 2 with a nonzero
  // value removes the paragraphs' own value.
  template <int Index>
  void MemberPutProperty(Args& args, Value& result);
  // The character style through this paragraph style: kind 3 or 4, kept.
  void MemberGetCharStyle(Args& args, Value& result);
  // At the caret the current paragraph object, over a range the range's.
  void MemberGetParent(Args& args, Value& result);
  void MemberSetParaAttribute(Args& args, Value& result);
  void MemberCancelParaAttribute(Args& args, Value& result);
  void MemberGetParaAttribute(Args& args, Value& result);

 private:
  // The engine and where it works; false when the object reaches nothing.
  struct Bound;
  [[nodiscard]] bool Bind(Bound& out);
  void PutValue(int index, const Value& value);
  void Cancel(int index);
  int kind_;
  StyleSpanOf span_;
  StyleRangeOf range_;
  HeldObject charStyle_;
};

class CCurrentCharacterObject final : public CDocumentChild {
 public:
  CCurrentCharacterObject(const platform::UvraClassInfo& info, const CVantorControl& control)
      : CDocumentChild(&info, control) {}
  void MemberGetStyle(Args& args, Value& result);
  // The element at the caret: a new object of its kind, kept until the next
  // of that kind; Empty when the caret's cell holds none (current_elements.cpp).
  void MemberGetLeader(Args& args, Value& result);
  void MemberGetVariableSpace(Args& args, Value& result);
  void MemberGetRuby(Args& args, Value& result);
  void MemberGetIndexEntry(Args& args, Value& result);
  void MemberGetFootnote(Args& args, Value& result);
  void MemberGetNumbering(Args& args, Value& result);
  void MemberGetReferNumbering(Args& args, Value& result);
  void MemberGetReferPage(Args& args, Value& result);
  // The object itself when the caret stands on evenly spacing.
  void MemberGetEvenlySpacing(Args& args, Value& result);
  // The field object when a field stands at the caret (current_fields.cpp).
  void MemberGetField(Args& args, Value& result);

 private:
  template <class Object>
  void HandOut(std::uint16_t kind, HeldObject& slot, Value& result);
  HeldObject style_;
  HeldObject leader_;
  HeldObject space_;
  HeldObject ruby_;
  HeldObject index_;
  HeldObject footnote_;
  HeldObject numbering_;
  HeldObject referNumbering_;
  HeldObject referPage_;
  HeldObject field_;
};

class CCurrentParagraphObject final : public CDocumentChild {
 public:
  CCurrentParagraphObject(const platform::UvraClassInfo& info, const CVantorControl& control)
      : CDocumentChild(&info, control) {}
  void MemberGetStyle(Args& args, Value& result);
  void MemberGetRank(Args& args, Value& result);
  void MemberPutRank(Args& args, Value& result);
  void MemberRankUp(Args& args, Value& result);
  void MemberRankDown(Args& args, Value& result);

 private:
  // 0 set, the put and the steps answer nothing else; the caret is shown again.
  template <class Step>
  [[nodiscard]] int ChangeRank(Step step);
  HeldObject style_;
};

namespace style_members {
using automation::Fn;
inline constexpr platform::UvraEntry kCurrentCharacterStyle{Fn<CCurrentCharacterObject,
                                                               &CCurrentCharacterObject::MemberGetStyle>,
                                                            &automation::kMin0, &automation::kNoParams,
                                                            automation::kTypesObject};
inline constexpr platform::UvraEntry kCurrentParagraphStyle{Fn<CCurrentParagraphObject,
                                                               &CCurrentParagraphObject::MemberGetStyle>,
                                                            &automation::kMin0, &automation::kNoParams,
                                                            automation::kTypesObject};
inline constexpr platform::UvraEntry kCurrentParagraphRank{Fn<CCurrentParagraphObject,
                                                              &CCurrentParagraphObject::MemberGetRank>,
                                                           &automation::kMin0, &automation::kNoParams,
                                                           automation::kTypesLong};
inline constexpr platform::UvraEntry kCurrentParagraphPutRank{Fn<CCurrentParagraphObject,
                                                                 &CCurrentParagraphObject::MemberPutRank>,
                                                              &automation::kMin0, &automation::kOneValue,
                                                              automation::kTypesPutLong};
inline constexpr platform::UvraEntry kCurrentParagraphRankUp{Fn<CCurrentParagraphObject,
                                                                &CCurrentParagraphObject::MemberRankUp>,
                                                             &automation::kMin0, &automation::kNoParams,
                                                             automation::kTypesLong};
inline constexpr platform::UvraEntry kCurrentParagraphRankDown{Fn<CCurrentParagraphObject,
                                                                  &CCurrentParagraphObject::MemberRankDown>,
                                                               &automation::kMin0, &automation::kNoParams,
                                                               automation::kTypesLong};
}  // namespace style_members

}  // namespace mavo::ovmavo
