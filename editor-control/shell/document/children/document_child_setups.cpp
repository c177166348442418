/*
 * Implements four setup objects that macros read and write: paste, correction, indent and tab.
 * Paste and correction values live in the object itself, and the correction ones can be loaded
 * from the user's settings. Indent and tab share one base class that keeps no positions: a get
 * reads the document's page style record, and a put changes a copy of that record and sends it
 * through WriteBack, which stores it and refreshes layout, views and caret. A selector function
 * given by the derived class picks the record fields to work on. The tables at the end bind the
 * macro names to the methods.
 */
#include "editor-control/shell/document/children/document_child_setups.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/user_settings.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/model/document_model.h"
#include "editor-control/common/user_settings_section.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/registered_user.h"

namespace mavo::ovmavo {

using automation::MacroValue;

namespace {

constexpr std::u16string_view kCorrectionSection = u"Dialog\\Tensaku2";
// The product's key name and version under which its user is registered.
constexpr std::string_view kProductKeyName = "Mavo";
constexpr std::string_view kProductVersion = "8.0";
// A position with this value ends the list early, even if the count says there are more.
constexpr std::int32_t kListEnd = 0x7FFFFFFF;
constexpr double kHundredths = 0.01;

// Millimetres to hundredths, toward zero; a value past the range stops at its end.
std::int32_t TruncatedHundredths(double mm) {
  // NaN and the infinities become 0. For the rest, 12.345 mm gives 1234 and -12.345 mm gives
  // -1234. The clamp has to come before the cast, because casting a double outside the integer
  // range is undefined.
  if (!std::isfinite(mm)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(mm * 100.0), -2147483647.0, 2147483647.0));
}

}  // namespace

// ---- IPasteSetup ----------------------------------------------------------------------

CPasteSetup::CPasteSetup(const CVantorControl& control) : CDocumentChild(&PasteSetupClassInfo(), control) {}

// K is fixed by the table: 0 is Times, 1 is Direction and 2 is OverWrite.
template <int K>
void CPasteSetup::MemberGetValue(Args&, Value& result) {
  result.SetLong(values_[K]);
}

// The value is kept without a range check, and neither the control nor the document is told, so
// whoever uses it has to read it from here.
template <int K>
void CPasteSetup::MemberPutValue(Args& args, Value&) {
  values_[K] = panes::LastArg(args).ToLong();
}

// ---- ICorrectionSetup -----------------------------------------------------------------

CCorrectionSetup::CCorrectionSetup(const CVantorControl& control)
    : CDocumentChild(&CorrectionSetupClassInfo(), control) {}

// Setting 1 is the corrector and value k is read from setting k + 2, so value 0 comes from setting
// 2. If the section cannot be opened, the current values all stay.
void CCorrectionSetup::ReadUserSettings() {
  CUserSettings settings;
  if (!settings.Open(kCorrectionSection)) return;
  automation::MacroStringRef name;
  // A corrector longer than the field is not taken at all; an empty one is
  // the user the product was registered to.
  if (settings.GetStringAt(1, name) && name.GetLength() <= kMaxCorrector) {
    corrector_.assign(name.GetText(), name.GetLength());
    std::u16string registered;
    // Reached just when a corrector was read and turned out empty; a missing entry does not bring
    // in the registered name. Unlike the stored text, a registered name that is too long is cut
    // instead of refused.
    if (corrector_.empty() &&
        platform::ReadRegisteredUserName(std::string(kMakerUserKey) + "\\" + std::string(kProductKeyName),
                                         kProductVersion, registered)) {
      corrector_ = registered.substr(0, kMaxCorrector);
    }
  }
  // An entry that cannot be read keeps its present value, and the loop goes on with the next.
  for (int k = 0; k < kValueCount; ++k) {
    std::int32_t v = 0;
    if (!settings.GetIntegerAt(k + 2, v)) continue;
    // The two line kinds are 16-bit fields.
    values_[k] = (k == 1 || k == 3) ? static_cast<std::int32_t>(static_cast<std::uint16_t>(v)) : v;
  }
}

void CCorrectionSetup::MemberGetCorrector(Args&, Value& result) { panes::SetText(result, corrector_); }

// A text from a macro is cut at kMaxCorrector, whereas ReadUserSettings refuses an overlong one.
// Both ways keep the field within its limit.
void CCorrectionSetup::MemberPutCorrector(Args& args, Value&) {
  std::u16string text = panes::ArgText(panes::LastArg(args));
  if (text.size() > kMaxCorrector) text.resize(kMaxCorrector);
  corrector_ = std::move(text);
}

template <int K>
void CCorrectionSetup::MemberGetValue(Args&, Value& result) {
  result.SetLong(values_[K]);
}

// Applies the same 16-bit narrowing as ReadUserSettings to values 1 and 3: a macro that writes -1
// reads back 65535, and 65537 reads back 1. The colors keep all 32 bits.
template <int K>
void CCorrectionSetup::MemberPutValue(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  values_[K] = (K == 1 || K == 3) ? static_cast<std::int32_t>(static_cast<std::uint16_t>(v)) : v;
}

// ---- IIndentSetup and ITabSetup -------------------------------------------------------

CPositionListSetup::CPositionListSetup(const platform::UvraClassInfo* info, const CVantorControl& control,
                                       Select select, bool refreshAgain)
    : CDocumentChild(info, control), select_(select), refreshAgain_(refreshAgain) {}

// Fetches the record anew at each call, so changes made elsewhere in the document are seen. False
// means that the document, its model, its style table or the record could not be reached.
bool CPositionListSetup::ReadRecord(DocumentPageStyleRecord& out) const {
  Context c;
  if (!Resolve(c)) return false;
  CDocumentModel* model = c.control->GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  return styles && styles->GetDocumentPageStyle(out);
}

// The record holds one list and one unit flag, so just one of the two position properties has an
// answer. With absolute positions 1000 and 2500 the Abs property gives 10.0 and 25.0, and the Rel
// property stays Empty.
void CPositionListSetup::AnswerPositions(bool absolute, Value& result) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  if (!ReadRecord(*record)) return;
  const Fields f = select_(*record);
  if ((f.positionUnit != 0) != absolute) return;
  // The stored count is capped so that a larger number cannot lead the loops past the array.
  const int count = std::min<int>(f.count, kMaxTabStops);
  int used = 0;
  while (used < count && f.positions[used] != kListEnd) ++used;
  // No positions answer Empty, not an array without elements.
  if (used == 0) return;
  result.MakeArray();
  // Elements are placed from the array's own lower bound: with a bound of 1, two positions go to
  // indexes 1 and 2.
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  for (int i = 0; i < used; ++i) {
    MacroValue v;
    absolute ? v.SetDouble(f.positions[i] * kHundredths) : v.SetLong(f.positions[i]);
    automation::MacroArray::SetByIndex(result, base + i, v);
  }
}

// Width has a unit flag of its own, so it may be absolute while the positions are relative. A
// stored 1250 answers 12.5 as absolute width and Empty as relative.
void CPositionListSetup::AnswerWidth(bool absolute, Value& result) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  if (!ReadRecord(*record)) return;
  const Fields f = select_(*record);
  if ((f.widthUnit != 0) != absolute) return;
  absolute ? result.SetDouble(f.width * kHundredths) : result.SetLong(f.width);
}

void CPositionListSetup::MemberGetAbsPosition(Args&, Value& result) { AnswerPositions(true, result); }
void CPositionListSetup::MemberGetRelPosition(Args&, Value& result) { AnswerPositions(false, result); }
void CPositionListSetup::MemberGetAbsWidth(Args&, Value& result) { AnswerWidth(true, result); }
void CPositionListSetup::MemberGetRelWidth(Args&, Value& result) { AnswerWidth(false, result); }

// Writing a list also switches its unit, which makes the other position property Empty from then
// on. Empty changes nothing, while an array without elements stores a count of 0 and so clears the
// list.
void CPositionListSetup::PutPositions(bool absolute, const Value& list) {
  if (list.Type() == platform::kMacroEmpty) return;
  auto record = std::make_unique<DocumentPageStyleRecord>();
  if (!ReadRecord(*record)) return;
  // The members of Fields refer into the record, so assigning through f changes the record even
  // though f is const. The record must therefore outlive f.
  const Fields f = select_(*record);
  f.positionUnit = absolute ? 1 : 0;
  // A single number is a list of one.
  const bool array = list.Type() == platform::kMacroArray;
  // Elements past kMaxTabStops are dropped without an error.
  const std::uint32_t n = array ? std::min<std::uint32_t>(platform::MacroArrayCount(list), kMaxTabStops) : 1;
  for (std::uint32_t i = 0; i < n; ++i) {
    Value element;
    if (array) {
      element.CopyViewDeref(automation::MacroArray::InOrder(list, i));
    } else {
      element.CopyViewDeref(list);
    }
    f.positions[i] = absolute ? TruncatedHundredths(element.ToDouble()) : element.ToLong();
  }
  // The count is what ends the new list, as positions beyond it keep their old contents. The cast
  // loses nothing as long as kMaxTabStops is at most 255.
  f.count = static_cast<std::uint8_t>(n);
  WriteBack(*record);
}

// An absolute 12.5 is stored as 1250 with the unit flag at 1, a relative 3 as 3 with the flag at
// 0. The positions and their unit are not touched.
void CPositionListSetup::PutWidth(bool absolute, const Value& width) {
  if (width.Type() == platform::kMacroEmpty) return;
  auto record = std::make_unique<DocumentPageStyleRecord>();
  if (!ReadRecord(*record)) return;
  const Fields f = select_(*record);
  f.widthUnit = absolute ? 1 : 0;
  f.width = absolute ? TruncatedHundredths(width.ToDouble()) : width.ToLong();
  WriteBack(*record);
}

// Stores the record and then brings everything that depends on it up to date, from the layout
// outwards. The style table comes first so that the later steps work from the new page style.
// Layout, editing and caret objects may each be absent, and the step is then skipped.
void CPositionListSetup::WriteBack(const DocumentPageStyleRecord& record) {
  Context c;
  if (!Resolve(c)) return;
  CDocumentModel* model = c.control->GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles) return;
  // A page setup the layout refuses stays as it was; the views are refreshed all the same.
  static_cast<void>(styles->SetDocumentPageStyle(record, false));
  if (CALayoutManager* layout = c.control->GetLayoutManager()) {
    static_cast<void>(layout->ResetLayout(0));  // the views lay out again what is missing
  }
  // The whole record was written back, so the control's first page number is set from it too,
  // although indent and tab puts do not change that field.
  c.control->SetFirstPageNumber(record.StartPageNumber);
  c.control->RefreshViews(0);
  CEditPublic* edit = c.control->GetEditPublic();
  if (edit) edit->RefreshViewState();
  // The caret is placed after the layout reset and the view refresh, since its position depends on
  // them. Selected ranges are given up at the same time.
  if (CEditCaret* caret = c.control->GetEditCaret()) {
    static_cast<void>(caret->UpdateCaretPosition());  // a caret that cannot be placed stays where it was
    caret->CancelRanges();
  }
  if (edit) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  // Depends on the flag passed to the constructor: the tab setup asks for this second repaint, the
  // indent setup does not.
  if (edit && refreshAgain_) static_cast<void>(edit->RefreshAfterChange(0));  // as above
}

void CPositionListSetup::MemberPutAbsPosition(Args& args, Value&) { PutPositions(true, panes::LastArg(args)); }
void CPositionListSetup::MemberPutRelPosition(Args& args, Value&) { PutPositions(false, panes::LastArg(args)); }
void CPositionListSetup::MemberPutAbsWidth(Args& args, Value&) { PutWidth(true, panes::LastArg(args)); }
void CPositionListSetup::MemberPutRelWidth(Args& args, Value&) { PutWidth(false, panes::LastArg(args)); }

// The initializer must follow the order of Fields: position unit, count, positions, width unit,
// width. The indent properties work on the DocTab fields of the record.
CIndentSetup::CIndentSetup(const CVantorControl& control)
    : CPositionListSetup(
          &IndentSetupClassInfo(), control,
          [](DocumentPageStyleRecord& r) {
            return Fields{r.DocTabKind, r.DocTabCount, r.DocTabPositions, r.DocTabPairKind, r.DocTabPairValue};
          },
          false) {}

// Works on the Tab fields, which are separate from the DocTab ones, so changing tabs leaves the
// indents alone.
CTabSetup::CTabSetup(const CVantorControl& control)
    : CPositionListSetup(
          &TabSetupClassInfo(), control,
          [](DocumentPageStyleRecord& r) {
            return Fields{r.TabPositionKind, r.TabCount, r.TabPositions.data(), r.TabPairKind, r.TabPairValue};
          },
          true) {}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

using PS = CPasteSetup;
constexpr UvraEntry kGetTimes{Fn<PS, &PS::MemberGetValue<0>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutTimes{Fn<PS, &PS::MemberPutValue<0>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetDirection{Fn<PS, &PS::MemberGetValue<1>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutDirection{Fn<PS, &PS::MemberPutValue<1>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetOverWrite{Fn<PS, &PS::MemberGetValue<2>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutOverWrite{Fn<PS, &PS::MemberPutValue<2>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr Row kPasteRows[] = {
    {u"Times", &kGetTimes, &kPutTimes},
    {u"Direction", &kGetDirection, &kPutDirection},
    {u"OverWrite", &kGetOverWrite, &kPutOverWrite},
};
constexpr IID kPasteIid{0x232CABBE, 0xA9AB, 0x4508, {0x80, 0x74, 0x50, 0xB0, 0x18, 0xA2, 0xD8, 0xAB}};

using CS = CCorrectionSetup;
// Makes the get and put entry for one value index. The index is a template argument and part of
// the entry's name, so it has to be a literal, and each value needs its own line below.
#define MAVO_VALUE(k)                                                                               \
  constexpr UvraEntry kGetValue##k{Fn<CS, &CS::MemberGetValue<k>>, &kMin0, &kNoParams, kTypesLong}; \
  constexpr UvraEntry kPutValue##k { Fn<CS, &CS::MemberPutValue<k>>, &kMin0, &kOneValue, kTypesPutLong }
MAVO_VALUE(0);
MAVO_VALUE(1);
MAVO_VALUE(2);
MAVO_VALUE(3);
MAVO_VALUE(4);
#undef MAVO_VALUE
constexpr UvraEntry kGetCorrector{Fn<CS, &CS::MemberGetCorrector>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutCorrector{Fn<CS, &CS::MemberPutCorrector>, &kMin0, &kOneValue, kTypesPutString};
// The names settle what the value indexes mean: 0, 2 and 4 are colors, 1 and 3 the line types that
// are narrowed to 16 bits.
constexpr Row kCorrectionRows[] = {
    {u"Corrector", &kGetCorrector, &kPutCorrector},         {u"InsertCharColor", &kGetValue0, &kPutValue0},
    {u"InsertUnderLineType", &kGetValue1, &kPutValue1},     {u"InsertUnderLineColor", &kGetValue2, &kPutValue2},
    {u"DeleteStrikeThroughType", &kGetValue3, &kPutValue3}, {u"DeleteStrikeThroughColor", &kGetValue4, &kPutValue4},
};
constexpr IID kCorrectionIid{0xD4CEC993, 0xA60B, 0x429E, {0x97, 0xC1, 0x73, 0x95, 0x89, 0x1F, 0x35, 0x3E}};

using PL = CPositionListSetup;
// These entries serve both the indent and the tab table. They call the shared base class, and the
// object's own selector decides which fields are meant.
constexpr UvraEntry kGetAbsPosition{Fn<PL, &PL::MemberGetAbsPosition>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetRelPosition{Fn<PL, &PL::MemberGetRelPosition>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetAbsWidth{Fn<PL, &PL::MemberGetAbsWidth>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kGetRelWidth{Fn<PL, &PL::MemberGetRelWidth>, &kMin0, &kNoParams, kTypesLong};
// The puts take a value of any type, so that a position list can arrive as an array or as a single
// number.
constexpr UvraEntry kPutAbsPosition{Fn<PL, &PL::MemberPutAbsPosition>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kPutRelPosition{Fn<PL, &PL::MemberPutRelPosition>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kPutAbsWidth{Fn<PL, &PL::MemberPutAbsWidth>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kPutRelWidth{Fn<PL, &PL::MemberPutRelWidth>, &kMin0, &kOneValue, kTypesPutAny};
constexpr Row kIndentRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"AbsIndentPosition", &kGetAbsPosition, &kPutAbsPosition},
    {u"RelIndentPosition", &kGetRelPosition, &kPutRelPosition},
    {u"AbsIndentWidth", &kGetAbsWidth, &kPutAbsWidth},
    {u"RelIndentWidth", &kGetRelWidth, &kPutRelWidth},
};
// The same entries as in kIndentRows under tab names; a change to one of them affects both
// objects.
constexpr Row kTabRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"AbsTabPosition", &kGetAbsPosition, &kPutAbsPosition},
    {u"RelTabPosition", &kGetRelPosition, &kPutRelPosition},
    {u"AbsTabWidth", &kGetAbsWidth, &kPutAbsWidth},
    {u"RelTabWidth", &kGetRelWidth, &kPutRelWidth},
};
constexpr IID kIndentIid{0x6F0E4A21, 0x93C7, 0x4D58, {0xB2, 0x1A, 0x0E, 0x7C, 0x55, 0xD9, 0x12, 0x84}};
constexpr IID kTabIid{0x1B8D7E63, 0x2A4F, 0x4C90, {0x8E, 0x37, 0xC4, 0x60, 0x9A, 0x2B, 0x71, 0xF5}};

}  // namespace

// The row table and the interface id are template arguments, so each of these functions returns
// the info of its own ClassTable instance.
const UvraClassInfo& PasteSetupClassInfo() { return children::ClassTable<kPasteRows, kPasteIid>::info; }
const UvraClassInfo& CorrectionSetupClassInfo() { return children::ClassTable<kCorrectionRows, kCorrectionIid>::info; }
const UvraClassInfo& IndentSetupClassInfo() { return children::ClassTable<kIndentRows, kIndentIid>::info; }
const UvraClassInfo& TabSetupClassInfo() { return children::ClassTable<kTabRows, kTabIid>::info; }

}  // namespace mavo::ovmavo
