/*
 * Gives macros the format text and style names the document uses for footnote marks and page
 * references. A macro call goes through the row tables at the end to a member, which resolves its
 * context, fetches the link table of the model and reads or writes it there. Single-property puts
 * compare first and leave quietly when nothing changes; otherwise they store the text and call
 * RefreshLinks, which updates the caret's text and closes the undo step. A Value put stores a
 * whole set from one array and refreshes only when its magic number is kLinkFormatApplyValue. When
 * the document cannot be resolved, a member returns with its result untouched.
 */
#include "editor-control/shell/document/elements/link_formats.h"

#include <string_view>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

// These names are compared unit by unit with what a macro passes, so the half-width katakana in
// the area name and the full-width brackets are part of the match.
constexpr std::u16string_view kReferenceStyle = u"脚注(標準)";
constexpr std::u16string_view kAreaStyle = u"脚注ｴﾘｱ(標準)";
constexpr std::u16string_view kPlainStyle = u"標準";
// The scale and shift of the standard footnote styles a style put makes.
constexpr std::uint16_t kStandardRatio = 50;
constexpr std::int16_t kStandardShift = -50;

// Reads c.control, so call it only once Table has succeeded with the same context. Null when there
// is no model.
CStyleTable* StylesOf(const CDocumentChild::Context& c) {
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetStyleTable() : nullptr;
}

// The name when the document has a style format of it, else the fallback.
std::u16string StyleOrFallback(const CDocumentChild::Context& c, const std::u16string& name,
                               std::u16string_view fallback) {
  // The fallback itself is not looked up: it is returned even when the document has no style of
  // that name, or no style table at all.
  const CStyleTable* styles = StylesOf(c);
  return styles && styles->GetStyleFormatByName(name) ? name : std::u16string(fallback);
}

enum class LinkKind { kFootnote, kPageRefer };

// The marks show the change: the table of the kind marks them in the text
// that holds the caret, which is laid out again; one undo step. Nothing is
// refreshed while the caret stands in a header or a footnote.
void RefreshLinks(const CDocumentChild::Context& c, LinkKind kind, bool formatChanged) {
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  // Without an edit object or a caret the refresh is skipped, but the undo step below is still
  // closed.
  if (edit && caret) {
    const int table = kind == LinkKind::kFootnote ? generated_text::kFootnotes : generated_text::kPageReferences;
    const int mode = formatChanged ? generated_text::kFormatChanged : generated_text::kStyleChanged;
    static_cast<void>(RefreshAfterFormatChange(*edit, caret->GetLocation(), table, true, mode));  // 0: not the caret's text
    // The marked texts show the new format at once, not when their lines are next drawn.
    static_cast<void>(RefreshStaleTexts(*edit));  // the count is for callers who ask
  }
  // Must come last, so that what the refresh does still falls into the step being closed.
  if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->EndStep());  // an empty step closes too
}

// The elements of a Value put's array in index order; false unless it holds exactly count.
template <std::size_t N>
bool ArrayTexts(const automation::MacroValue& array, std::u16string (&out)[N]) {
  if (array.Type() != platform::kMacroArray || platform::MacroArrayCount(array) != N) return false;
  for (std::uint32_t i = 0; i < N; ++i) {
    automation::MacroValue element;
    element.CopyViewDeref(automation::MacroArray::InOrder(array, i));
    out[i] = panes::ArgText(element);
  }
  return true;
}

}  // namespace

// ---- IFootnoteFormat ------------------------------------------------------------------

CFootnoteFormat::CFootnoteFormat(const CVantorControl& control) : CDocumentChild(&FootnoteFormatClassInfo(), control) {}

// Fills c as a side effect: members go on to use c.control for styles and refreshing, which is
// valid only after a non-null answer.
CFootnoteLinkTable* CFootnoteFormat::Table(Context& c) const {
  if (!Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? FootnoteLinksOf(*model, 0) : nullptr;
}

void CFootnoteFormat::MemberGetFormat(Args&, Value& result) {
  Context c;
  if (CFootnoteLinkTable* table = Table(c)) panes::SetText(result, table->GetFormat());
}

void CFootnoteFormat::MemberPutFormat(Args& args, Value&) {
  Context c;
  CFootnoteLinkTable* table = Table(c);
  if (!table) return;
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  // An equal text ends here, so putting the present format again neither refreshes the text nor
  // closes the open undo step.
  if (text == table->GetFormat()) return;
  table->SetFormat(text);
  RefreshLinks(c, LinkKind::kFootnote, true);
}

template <bool Area>
void CFootnoteFormat::MemberGetStyleName(Args&, Value& result) {
  Context c;
  CFootnoteLinkTable* table = Table(c);
  if (!table) return;
  const std::u16string name = table->GetStyleName(Area);
  // The standard mark style is shown only once the document holds it.
  CStyleTable* styles = StylesOf(c);
  // This get can change the document: asked for the mark style while the table holds the standard
  // name and the document lacks that style, it has the footnote styles made. Getting the area name
  // never does this.
  if (!Area && name == kReferenceStyle && styles && !styles->GetStyleFormatByName(name)) {
    static_cast<void>(styles->EnsureFootnoteStyles(kStandardRatio, kStandardRatio, kStandardShift, true));  // the name is answered either way
  }
  panes::SetText(result, name);
}

template <bool Area>
void CFootnoteFormat::MemberPutStyleName(Args& args, Value&) {
  Context c;
  CFootnoteLinkTable* table = Table(c);
  if (!table) return;
  const std::u16string name = panes::ArgText(panes::LastArg(args));
  if (name == table->GetStyleName(Area)) return;
  // Either standard name has the styles made, whichever of the two properties is being put. Any
  // other name is stored as given, without a check that the document knows it; a Value put
  // differs, replacing unknown names with the standard ones.
  if (name == kReferenceStyle || name == kAreaStyle) {
    if (CStyleTable* styles = StylesOf(c)) {
      static_cast<void>(styles->EnsureFootnoteStyles(kStandardRatio, kStandardRatio, kStandardShift, true));  // the name is stored either way
    }
  }
  table->SetStyleName(name, Area);
  RefreshLinks(c, LinkKind::kFootnote, false);
}

void CFootnoteFormat::MemberPutValue(Args& args, Value&) {
  Context c;
  CFootnoteLinkTable* table = Table(c);
  // Two arguments are needed: the magic number first and the array last. With one argument both
  // reads would land on the same value.
  if (!table || args.GetCount() < 2) return;
  const std::int32_t magic = args.GetArg(0)->ToLong();
  std::u16string texts[3];
  // The array holds format, mark style and area style, in that order. An array of two texts fails
  // the count and changes nothing in the table.
  if (ArrayTexts(panes::LastArg(args), texts)) {
    table->SetFormat(texts[0]);
    // Unlike a StyleSheetName put, this makes no styles. If the standard mark name is stored while
    // the document lacks it, the next StyleSheetName get makes it.
    table->SetStyleName(StyleOrFallback(c, texts[1], kReferenceStyle), false);
    table->SetStyleName(StyleOrFallback(c, texts[2], kAreaStyle), true);
  }
  // Depends on the magic number alone: 7 refreshes even when the array was refused, and any other
  // number stores the texts without refreshing or closing the undo step.
  if (magic == kLinkFormatApplyValue) RefreshLinks(c, LinkKind::kFootnote, true);
}

// True as soon as the link table can be reached; otherwise the result is left unset rather than
// made false.
void CFootnoteFormat::MemberGetInitialized(Args&, Value& result) {
  Context c;
  if (Table(c)) result.SetBool(true);
}

// ---- IPageReferFormat -----------------------------------------------------------------

CPageReferFormat::CPageReferFormat(const CVantorControl& control)
    : CDocumentChild(&PageReferFormatClassInfo(), control) {}

// Same contract as the footnote Table: c is usable only after a non-null answer.
CPageRefLinkTable* CPageReferFormat::Table(Context& c) const {
  if (!Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetPageRefLinks(0) : nullptr;
}

void CPageReferFormat::MemberGetFormat(Args&, Value& result) {
  Context c;
  if (CPageRefLinkTable* table = Table(c)) panes::SetText(result, table->GetFormat());
}

void CPageReferFormat::MemberPutFormat(Args& args, Value&) {
  Context c;
  CPageRefLinkTable* table = Table(c);
  if (!table) return;
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  if (text == table->GetFormat()) return;
  static_cast<void>(table->SetFormat(text));  // a bad escape keeps what came before it
  RefreshLinks(c, LinkKind::kPageRefer, true);
}

void CPageReferFormat::MemberGetStyleName(Args&, Value& result) {
  Context c;
  if (CPageRefLinkTable* table = Table(c)) panes::SetText(result, table->GetStyleSheetName());
}

void CPageReferFormat::MemberPutStyleName(Args& args, Value&) {
  Context c;
  CPageRefLinkTable* table = Table(c);
  if (!table) return;
  // The fallback is applied before the comparison. An unknown name becomes 標準, so if the table
  // already holds 標準 the put ends without a refresh.
  const std::u16string name = StyleOrFallback(c, panes::ArgText(panes::LastArg(args)), kPlainStyle);
  if (name == table->GetStyleSheetName()) return;
  table->SetStyleSheetName(name);
  RefreshLinks(c, LinkKind::kPageRefer, false);
}

void CPageReferFormat::MemberPutValue(Args& args, Value&) {
  Context c;
  CPageRefLinkTable* table = Table(c);
  if (!table || args.GetCount() < 2) return;
  const std::int32_t magic = args.GetArg(0)->ToLong();
  std::u16string texts[2];
  // Two texts here, format then style; there is no area style for page references.
  if (ArrayTexts(panes::LastArg(args), texts)) {
    static_cast<void>(table->SetFormat(texts[0]));  // as a Format put
    table->SetStyleSheetName(StyleOrFallback(c, texts[1], kPlainStyle));
  }
  // As for footnotes, the refresh follows the magic number and not whether the array was accepted.
  if (magic == kLinkFormatApplyValue) RefreshLinks(c, LinkKind::kPageRefer, true);
}

void CPageReferFormat::MemberGetInitialized(Args&, Value& result) {
  Context c;
  if (Table(c)) result.SetBool(true);
}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

// Leaves the result record untouched, so reading Value succeeds with nothing in it. Both classes
// share it through kValueGet.
void NoEffect(void*, MacroArgFrame&, MacroValueRecord&) {}
// The Value get takes its argument and answers nothing.
constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
// One entry more than the parameter count given to kOptional, as in kTypesOneAny; keep the two in
// step when the parameters change.
constexpr std::uint8_t kTypesTwoAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr UvraEntry kValueGet{&NoEffect, &kMin0, &kOptional<1>, kTypesOneAny};

using FF = CFootnoteFormat;
constexpr UvraEntry kFootGetFormat{Fn<FF, &FF::MemberGetFormat>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFootPutFormat{Fn<FF, &FF::MemberPutFormat>, &kMin0, &kOneValue, kTypesPutString};
// Taking these addresses instantiates the member templates, whose bodies are in this source file:
// false is bound to StyleSheetName, true to StyleSheetNameInFootnote.
constexpr UvraEntry kFootGetStyle{Fn<FF, &FF::MemberGetStyleName<false>>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFootPutStyle{Fn<FF, &FF::MemberPutStyleName<false>>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kFootGetArea{Fn<FF, &FF::MemberGetStyleName<true>>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFootPutArea{Fn<FF, &FF::MemberPutStyleName<true>>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kFootPutValue{Fn<FF, &FF::MemberPutValue>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kFootInitialized{Fn<FF, &FF::MemberGetInitialized>, &kMin0, &kNoParams, kTypesBool};
// Each row is a member name, its get entry and, where there is one, its put entry; rows with a
// single entry have no put. Macros find members by these names, so renaming one breaks existing
// macros.
constexpr Row kFootnoteRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Format", &kFootGetFormat, &kFootPutFormat},
    {u"StyleSheetName", &kFootGetStyle, &kFootPutStyle},
    {u"StyleSheetNameInFootnote", &kFootGetArea, &kFootPutArea},
    {u"Value", &kValueGet, &kFootPutValue},
    {u"xovInitialized", &kFootInitialized},
};
// The identity of the interface to its callers; it has to stay the same as long as the interface
// does.
constexpr IID kFootnoteIid{0x4CAE8E39, 0xE278, 0x419B, {0x94, 0xAA, 0x01, 0xF9, 0xEF, 0x63, 0xCD, 0x2C}};

using PF = CPageReferFormat;
constexpr UvraEntry kRefGetFormat{Fn<PF, &PF::MemberGetFormat>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kRefPutFormat{Fn<PF, &PF::MemberPutFormat>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kRefGetStyle{Fn<PF, &PF::MemberGetStyleName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kRefPutStyle{Fn<PF, &PF::MemberPutStyleName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kRefPutValue{Fn<PF, &PF::MemberPutValue>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kRefInitialized{Fn<PF, &PF::MemberGetInitialized>, &kMin0, &kNoParams, kTypesBool};
// Same layout as the footnote rows without the area style, which page references lack.
constexpr Row kPageReferRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Format", &kRefGetFormat, &kRefPutFormat},
    {u"StyleSheetName", &kRefGetStyle, &kRefPutStyle},
    {u"Value", &kValueGet, &kRefPutValue},
    {u"xovInitialized", &kRefInitialized},
};
constexpr IID kPageReferIid{0x0E108913, 0x5AEB, 0x4CD9, {0xA5, 0x6A, 0xE9, 0x71, 0x3F, 0xDF, 0xEF, 0xE6}};

}  // namespace

// The constructors pass the address of this record to CDocumentChild, so it has to outlive the
// objects; as a static member of the ClassTable instance it does, and all objects of the class
// share it.
const UvraClassInfo& FootnoteFormatClassInfo() { return ClassTable<kFootnoteRows, kFootnoteIid>::info; }
const UvraClassInfo& PageReferFormatClassInfo() { return ClassTable<kPageReferRows, kPageReferIid>::info; }

}  // namespace mavo::ovmavo
