#include "editor-control/shell/document/style_objects.h"

#include <optional>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_attribute_source.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/outline_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/styles/outline_rank.h"
#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace children;

std::optional<std::int32_t> ModeArg(const automation::MacroArgList& args) {
  if (args.GetCount() == 0 || args.IsArgEmpty(0)) return std::nullopt;
  return args.GetArgNamed(0)->ToLong();
}

struct Engine {
  CEditPublic* engine = nullptr;
  CEditCaret* caret = nullptr;
};

bool Reach(const CDocumentChild& child, Engine& out) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return false;
  out.engine = c.control->GetEditPublic();
  out.caret = out.engine ? out.engine->GetCaret() : nullptr;
  return out.caret != nullptr;
}

// Runs read with the attribute source of the caret or of the span.
template <class Read>
void WithSource(const CDocumentChild& child, bool atCaret, bool rangeCodes, const StyleSpanOf& span, Read read) {
  Engine e;
  if (!Reach(child, e)) return;
  if (atCaret) {
    CCaretAttributeSource source(*e.engine, *e.caret);
    read(source);
    return;
  }
  StyleSpan s;
  if (!span || !span(s)) return;
  std::int32_t first = -1;
  std::int32_t last = -1;
  SpanLines(*e.engine, s.part, s.start, s.end, first, last);
  CSpanAttributeSource source(*e.engine, s.part, s.start, s.end, first, last, rangeCodes);
  read(source);
}

const UvraClassInfo& CharStyleClassInfo();
const UvraClassInfo& ParaStyleClassInfo();

}  // namespace

bool SpanOfRange(const CRangeUnit& range, StyleSpan& out) {
  const CEditLocation& start = range.NormalizedStart();
  const CEditLocation& end = range.NormalizedEnd();
  if (start.position < 0 || end.position <= start.position || start.PartNumber() != end.PartNumber()) return false;
  out = {start.PartNumber(), start.position, end.position};
  return true;
}

// ---- ICharcterStyle ----------------------------------------------------------------

CCharStyleObject::CCharStyleObject(const CVantorControl& control, int kind, StyleSpanOf span)
    : CDocumentChild(&CharStyleClassInfo(), control), kind_(kind), span_(std::move(span)) {}

template <class Read>
void CCharStyleObject::WithReader(Read read) {
  const bool atCaret = kind_ == CCharStyle::kAtCaret || kind_ == CCharStyle::kCaretParagraph;
  WithSource(*this, atCaret, kind_ == CCharStyle::kOverRange, span_, [&](AttributeSource& source) {
    CCharStyle style(kind_, &source);
    read(style);
  });
}

template <int Index>
void CCharStyleObject::MemberGetProperty(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithReader([&](CCharStyle& style) { style.ReadProperty(mode, Index, result); });
}

void CCharStyleObject::MemberGetVirtualFont(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithReader([&](CCharStyle& style) { style.ReadVirtualFont(mode, result); });
}

void CCharStyleObject::MemberGetStyleFormatName(Args&, Value& result) {
  WithReader([&](CCharStyle& style) { style.ReadStyleFormatName(result); });
}

// ---- IParagrapghStyle ---------------------------------------------------------------

CParaStyleObject::CParaStyleObject(const CVantorControl& control, int kind, StyleSpanOf span)
    : CDocumentChild(&ParaStyleClassInfo(), control), kind_(kind), span_(std::move(span)) {}

template <int Index>
void CParaStyleObject::MemberGetProperty(Args& args, Value& result) {
  const std::optional<std::int32_t> mode = ModeArg(args);
  WithSource(*this, kind_ == CParaStyle::kAtCaret, kind_ == CParaStyle::kOverRange, span_, [&](AttributeSource& source) {
    CParaStyle style(kind_, &source);
    style.ReadProperty(mode, Index, result);
  });
}

void CParaStyleObject::MemberPutCommentLine(Args& args, Value&) {
  constexpr int kCommentLineOperation = 110;
  Engine e;
  if (!Reach(*this, e)) return;
  static_cast<void>(e.caret->RunAttributeOperation(kCommentLineOperation, panes::LastArg(args).ToLong()));  // a put answers nothing
}

void CParaStyleObject::MemberGetCharStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!charStyle_.Get()) {
    const int kind = kind_ == CParaStyle::kAtCaret ? CCharStyle::kCaretParagraph : CCharStyle::kRangeParagraph;
    charStyle_.Reset(new CCharStyleObject(*c.control, kind, span_));
  }
  panes::SetObjectResult(result, *charStyle_.Get());
}

// ---- ICurrentCharacter and ICurrentParagraph -----------------------------------------

void CCurrentCharacterObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!style_.Get()) style_.Reset(new CCharStyleObject(*c.control, CCharStyle::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

void CCurrentParagraphObject::MemberGetStyle(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!style_.Get()) style_.Reset(new CParaStyleObject(*c.control, CParaStyle::kAtCaret));
  panes::SetObjectResult(result, *style_.Get());
}

void CCurrentParagraphObject::MemberGetRank(Args&, Value& result) {
  Context c;
  Engine e;
  if (!Resolve(c) || !Reach(*this, e)) return;
  OutlineCaretOf caret(*e.caret);
  COutlineRank rank(c.control->GetDocumentModel(), e.engine, caret);
  CCaretAttributeSource source(*e.engine, *e.caret);
  result.SetLong(rank.GetRank(source));
}

// ---- Member tables ------------------------------------------------------------------

namespace {

using CS = CCharStyleObject;
using PS = CParaStyleObject;

template <class T, int I>
inline constexpr UvraEntry kGetIndexed{Fn<T, &T::template MemberGetProperty<I>>, &kMin0, &kOptional<1>, kTypesAny};

constexpr UvraEntry kGetVirtualFont{Fn<CS, &CS::MemberGetVirtualFont>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kGetCharStyleFormatName{Fn<CS, &CS::MemberGetStyleFormatName>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetCharStyle{Fn<PS, &PS::MemberGetCharStyle>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPutCommentLine{Fn<PS, &PS::MemberPutCommentLine>, &kMin0, &kOneValue, kTypesPutLong};

constexpr Row kCharStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"CharSize", &kGetIndexed<CS, 0>},
    {u"CharAdjustment", &kGetIndexed<CS, 1>},
    {u"CharVRatio", &kGetIndexed<CS, 2>},
    {u"CharHRatio", &kGetIndexed<CS, 3>},
    {u"RotateAngle", &kGetIndexed<CS, 4>},
    {u"OpenFaceEdge", &kGetIndexed<CS, 5>},
    {u"OpenFacePattern", &kGetIndexed<CS, 6>},
    {u"Pattern", &kGetIndexed<CS, 7>},
    {u"UnderLine", &kGetIndexed<CS, 8>},
    {u"UpperLine", &kGetIndexed<CS, 9>},
    {u"StrikeThrough", &kGetIndexed<CS, 10>},
    {u"CharBorder", &kGetIndexed<CS, 11>},
    {u"CharColor", &kGetIndexed<CS, 12>},
    {u"DecoColor", &kGetIndexed<CS, 13>},
    {u"AbsCharSpace", &kGetIndexed<CS, 14>},
    {u"RelCharSpace", &kGetIndexed<CS, 15>},
    {u"AbsBaseShift", &kGetIndexed<CS, 16>},
    {u"RelBaseShift", &kGetIndexed<CS, 17>},
    {u"Reverse", &kGetIndexed<CS, 18>},
    {u"Shadow", &kGetIndexed<CS, 19>},
    {u"ShadowColor", &kGetIndexed<CS, 20>},
    {u"Closeness", &kGetIndexed<CS, 21>},
    {u"AsideDot", &kGetIndexed<CS, 22>},
    {u"ProhibitDivide", &kGetIndexed<CS, 23>},
    {u"FontName", &kGetIndexed<CS, 24>},
    {u"Italic", &kGetIndexed<CS, 25>},
    {u"Bold", &kGetIndexed<CS, 26>},
    {u"VirtualFont", &kGetVirtualFont},
    {u"StyleFormatName", &kGetCharStyleFormatName},
};
constexpr IID kCharStyleIid{0x5E0C2B47, 0x91D3, 0x4A6E, {0xB0, 0x5C, 0x27, 0x8F, 0x3D, 0x61, 0xC4, 0x19}};

constexpr Row kParaStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Alignment", &kGetIndexed<PS, 0>},
    {u"LineEndType", &kGetIndexed<PS, 1>},
    {u"AbsIndentHead", &kGetIndexed<PS, 2>},
    {u"AbsIndentEnd", &kGetIndexed<PS, 3>},
    {u"AbsIndentHeadShift", &kGetIndexed<PS, 4>},
    {u"AbsIndentEndShift", &kGetIndexed<PS, 5>},
    {u"RelIndentHead", &kGetIndexed<PS, 6>},
    {u"RelIndentEnd", &kGetIndexed<PS, 7>},
    {u"RelIndentHeadShift", &kGetIndexed<PS, 8>},
    {u"RelIndentEndShift", &kGetIndexed<PS, 9>},
    {u"LineSpacingType", &kGetIndexed<PS, 10>},
    {u"AbsLineSpacing", &kGetIndexed<PS, 11>},
    {u"RelLineSpacing", &kGetIndexed<PS, 12>},
    {u"AbsParaTopSpace", &kGetIndexed<PS, 13>},
    {u"AbsParaBottomSpace", &kGetIndexed<PS, 14>},
    {u"RelParaTopSpace", &kGetIndexed<PS, 15>},
    {u"RelParaBottomSpace", &kGetIndexed<PS, 16>},
    {u"BasePosition", &kGetIndexed<PS, 17>},
    {u"ContentLine", &kGetIndexed<PS, 18>},
    {u"ChainedLine", &kGetIndexed<PS, 19>},
    {u"CommentLine", &kGetIndexed<PS, 20>, &kPutCommentLine},
    {u"LineLength", &kGetIndexed<PS, 21>},
    {u"AbsFreeTab", &kGetIndexed<PS, 22>},
    {u"RelFreeTab", &kGetIndexed<PS, 23>},
    {u"StyleFormatName", &kGetIndexed<PS, 24>},
    {u"AbsLineSpace", &kGetIndexed<PS, 25>},
    {u"RelLineSpace", &kGetIndexed<PS, 26>},
    {u"CharStyle", &kGetCharStyle},
};
constexpr IID kParaStyleIid{0x2C7A9E05, 0x6B14, 0x4F8D, {0x9A, 0x33, 0xE1, 0x52, 0x7C, 0x08, 0xB6, 0x4D}};

const UvraClassInfo& CharStyleClassInfo() { return ClassTable<kCharStyleRows, kCharStyleIid>::info; }
const UvraClassInfo& ParaStyleClassInfo() { return ClassTable<kParaStyleRows, kParaStyleIid>::info; }

}  // namespace

}  // namespace mavo::ovmavo
