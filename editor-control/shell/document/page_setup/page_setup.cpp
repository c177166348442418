/*
 * Presents one page setup to macros: the document's own page style when store_ is null, otherwise
 * the style called name_ in that store. Reads go through Working(), which reloads the working copy
 * on each call unless hold_ is set. Initialize loads the copy and the child objects and then sets
 * the hold, Reflect applies the copy as it stands, and End lifts the hold. The numeric properties
 * share one getter table, and a row number fixed at compile time joins a macro name to its getter.
 */
#include "editor-control/shell/document/page_setup/page_setup.h"

#include <array>
#include <memory>
#include <span>

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/page_style_grid.h"
#include "editor-control/common/member_helpers.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {

using R = DocumentPageStyleRecord;

namespace {

// The one PackingMode value that reads as 1; every other value reads as 0.
constexpr std::uint8_t kPackingOn = 7;
// A double-leaf code of 3 is reported as 0, the other codes as they are stored.
constexpr std::uint8_t kDoubleLeafReadsZero = 3;
constexpr double kHundredths = 0.01;
// An inch is 72 points or 2540 hundredths of a millimetre, so a length of 2540 comes out as 72
// points.
constexpr double kPointsPerHundredth = 72.0 / 2540.0;
// Messages of a rename (their texts are the host's).
constexpr std::int32_t kMessageBadName = 0x010109FB;
constexpr std::int32_t kMessageNameTaken = 0x010109F6;
constexpr std::int32_t kMessageNoMemory = 0x010109FA;
// ChangeDocumentStyle's answer when another style has the name. MemberPutStyleName takes 0 as
// success and any other result as lack of memory.
constexpr int kNameTaken = -1;

using namespace page_grid;

}  // namespace

namespace {

// Chooses the macro type and the scaling MemberGetRow applies to a getter's number; only
// kMillimetres and kPoints scale it.
enum class Out { kLong, kShort, kMillimetres, kPoints, kDouble };

// A getter depends on nothing but the record passed in, so the table can be constexpr and works
// the same on a held or a freshly loaded copy.
struct GetterRow {
  std::int32_t (*get)(const R& r);
  Out out;
};

// A row's position is its identity: kRows refers to it as kGet<n>, so a row inserted in the middle
// shifts every later property to the wrong getter. The trailing numbers must match the positions.
// Rows that add 1 report a zero-based code counted from 1, so a stored 0 reads as 1. Row 48 is
// inverted, a stored 0 reading as 1, and row 55 maps 0 to 1, 1 to 2 and anything else to 0. Row 54
// answers 0 whenever IndentKind is set. Rows 8 to 11 derive the grid again on every read.
constexpr GetterRow kGetters[] = {
    {&PaperWidth, Out::kMillimetres},                                                     // 0
    {&PaperHeight, Out::kMillimetres},                                                    // 1
    {[](const R& r) { return std::int32_t(r.PageByte6) + 1; }, Out::kLong},               // 2 __TextFlow
    {&TopMargin, Out::kMillimetres},                                                      // 3
    {&BottomMargin, Out::kMillimetres},                                                   // 4
    {&LeftMargin, Out::kMillimetres},                                                     // 5
    {&RightMargin, Out::kMillimetres},                                                    // 6
    {&CenterMargin, Out::kMillimetres},                                                   // 7
    {[](const R& r) { return DeriveGrid(r).charCount; }, Out::kLong},         // 8
    {[](const R& r) { return DeriveGrid(r).lineCount; }, Out::kLong},         // 9
    {[](const R& r) { return DeriveGrid(r).charPitch; }, Out::kMillimetres},  // 10
    {[](const R& r) { return DeriveGrid(r).linePitch; }, Out::kMillimetres},  // 11
    {[](const R& r) { return r.CharSize; }, Out::kPoints},                                // 12
    {[](const R& r) { return DoubleLeaf(r) == kDoubleLeafReadsZero ? 0 : std::int32_t(DoubleLeaf(r)); },
     Out::kLong},                                                                      // 13
    {[](const R& r) { return std::int32_t(r.Justification); }, Out::kShort},           // 14
    {[](const R& r) { return std::int32_t(r.Wordwrap); }, Out::kShort},                // 15
    {[](const R& r) { return std::int32_t(r.Hyphnation); }, Out::kShort},              // 16
    {[](const R& r) { return std::int32_t(r.Abhesion); }, Out::kShort},                // 17
    {[](const R& r) { return std::int32_t(r.JESpace); }, Out::kShort},                 // 18
    {[](const R& r) { return std::int32_t(r.ForbiddenMode); }, Out::kShort},           // 19
    {[](const R& r) { return std::int32_t(r.HangingMode); }, Out::kShort},             // 20
    {[](const R& r) { return r.PackingMode == kPackingOn ? 1 : 0; }, Out::kShort},     // 21
    {[](const R& r) { return std::int32_t(r.HeadForbidCharCount); }, Out::kLong},      // 22
    {[](const R& r) { return std::int32_t(r.TailForbidCharCount); }, Out::kLong},      // 23
    {[](const R& r) { return std::int32_t(r.PageFlag4); }, Out::kShort},               // 24 __FootNote
    {[](const R& r) { return r.PageValue1; }, Out::kMillimetres},                      // 25 __FootNoteMargin
    {[](const R& r) { return std::int32_t(r.FootnotePosition) + 1; }, Out::kDouble},   // 26
    {[](const R& r) { return std::int32_t(r.FootnoteNumbering) + 1; }, Out::kDouble},  // 27
    {[](const R& r) { return std::int32_t(r.PageFlag1); }, Out::kShort},               // 28 __ColorPrint
    {[](const R& r) { return std::int32_t(r.PageFlag2); }, Out::kShort},               // 29 __LockPrint
    {[](const R& r) { return std::int32_t(r.PageByte4); }, Out::kShort},               // 30 __SpreadPrint
    {[](const R& r) { return std::int32_t(r.PageByte5) + 1; }, Out::kLong},            // 31 __StartPageBothSide
    {[](const R& r) { return r.PageSeries[0]; }, Out::kMillimetres},                   // 32 __BlockColumnGap
    {[](const R& r) { return std::int32_t(r.PageByte7); }, Out::kShort},               // 33 __BlockColumnLine
    {[](const R& r) { return BlockCount(r, 2); }, Out::kLong},                         // 34
    {[](const R& r) { return BlockCount(r, 3); }, Out::kLong},                         // 35
    {[](const R& r) { return BlockPitch(r, 2); }, Out::kMillimetres},                  // 36
    {[](const R& r) { return BlockPitch(r, 3); }, Out::kMillimetres},                  // 37
    {[](const R& r) { return BlockGap(r, 2); }, Out::kMillimetres},                    // 38
    {[](const R& r) { return BlockGap(r, 3); }, Out::kMillimetres},                    // 39
    {[](const R& r) { return r.StartPageNumber; }, Out::kLong},                        // 40
    {[](const R& r) { return r.PageValue12; }, Out::kLong},                            // 41 __PrintStartPage
    {[](const R& r) { return r.PageValue13; }, Out::kLong},                            // 42 __PrintEndPage
    {[](const R& r) { return r.PageValue14; }, Out::kLong},                            // 43 __PrintCopy
    {[](const R& r) { return std::int32_t(r.PageByte10) + 1; }, Out::kShort},          // 44 __PrintNet
    {[](const R& r) { return std::int32_t(r.PageFlag3); }, Out::kShort},               // 45 __SimplePrint
    {[](const R& r) { return std::int32_t(r.BasePosition); }, Out::kShort},            // 46
    {[](const R& r) { return r.HyphnationMargin; }, Out::kMillimetres},                // 47
    {[](const R& r) { return r.ParenOverlap == 0 ? 1 : 0; }, Out::kShort},             // 48 __ParenOverlap
    {[](const R& r) { return std::int32_t(r.PageUnits[1]); }, Out::kShort},            // 49 MarginUnit
    {[](const R& r) { return std::int32_t(r.PageUnits[2]); }, Out::kShort},            // 50 CharSizeUnit
    {[](const R& r) { return std::int32_t(r.PageUnits[4]); }, Out::kShort},            // 51 InterCharUnit
    {[](const R& r) { return ColumnTypePitch(r) ? 1 : 0; }, Out::kShort},              // 52 ColumnType
    {[](const R& r) { return std::int32_t(r.PageByte9); }, Out::kShort},               // 53 AutoExpand
    {[](const R& r) { return r.IndentKind ? 0 : r.IndentHead; }, Out::kLong},          // 54 IndentColumn
    {[](const R& r) { return r.HalfParenFont == 0 ? 1 : (r.HalfParenFont == 1 ? 2 : 0); }, Out::kShort},  // 55
};

// Reads at most max units, so a list that fills its whole array without a closing zero is still
// returned in full. A zero in the first unit gives an empty string.
std::u16string ZeroTerminated(const char16_t* units, std::size_t max) {
  std::size_t n = 0;
  while (n < max && units[n] != 0) ++n;
  return std::u16string(units, n);
}

}  // namespace

// The working record exists from construction on and is only ever assigned through, so
// MemberReflect can use it without a null check even if nothing was loaded before.
CPageSetup::CPageSetup(const CVantorControl& control)
    : CDocumentChild(&PageSetupClassInfo(), control), working_(std::make_unique<R>()) {
  CreateChildren(control);
}

CPageSetup::~CPageSetup() { ReleaseChildren(); }

// Returns null when this is the document's own page setup and there is no document style table;
// callers then leave their result unset. While hold_ is set the copy is returned untouched, so
// successive reads agree with each other even if the style changes meanwhile.
const R* CPageSetup::Working() {
  if (!store_ && !DocumentStyleTable(*this)) return nullptr;
  // A failing reload leaves the working copy as it was.
  if (!hold_) {
    // The record is loaded aside and then copied into the existing one, so the address returned
    // never changes between calls.
    auto fresh = std::make_unique<R>();
    if (LoadRecord(*fresh)) *working_ = *fresh;
  }
  return working_.get();
}

// Row is a template argument because a macro entry needs a separate function for each property.
// One getter call supplies the raw number, and the row's out value decides the type. With
// kMillimetres, a Length result of 2540 becomes 25.4.
template <int Row>
void CPageSetup::MemberGetRow(Args&, Value& result) {
  const R* r = Working();
  if (!r) return;
  const std::int32_t v = kGetters[Row].get(*r);
  switch (kGetters[Row].out) {
    case Out::kLong:
      return result.SetLong(v);
    case Out::kShort:
      return result.SetShort(static_cast<std::int16_t>(v));
    case Out::kMillimetres:
      return result.SetDouble(Length(v) * kHundredths);
    case Out::kPoints:
      return result.SetDouble(Length(v) * kPointsPerHundredth);
    case Out::kDouble:
      return result.SetDouble(v);
  }
}

// The list sits in a fixed array of kLineBreakListUnits units, which need not end in a zero; hence
// the bounded copy.
void CPageSetup::MemberGetHeadForbidden(Args&, Value& result) {
  if (const R* r = Working()) panes::SetText(result, ZeroTerminated(r->LineStartForbidden, kLineBreakListUnits));
}

void CPageSetup::MemberGetTailForbidden(Args&, Value& result) {
  if (const R* r = Working()) panes::SetText(result, ZeroTerminated(r->LineEndForbidden, kLineBreakListUnits));
}

void CPageSetup::MemberGetPaperName(Args&, Value& result) {
  const R* r = Working();
  if (!r) return;
  // The name is set even when the printer block cannot be read; it is then the default one of
  // PaperInfo.
  platform::PaperInfo info;
  // an unreadable printer block leaves the paper info at its defaults
  static_cast<void>(
      platform::GetPaperInfo(std::span<const std::uint8_t, platform::kPaperBlockSize>(r->PrinterBlock), info));
  panes::SetText(result, info.paperName);
}

// Goes through Working(), so between Initialize and End the image shows the held copy rather than
// the style's current state.
void CPageSetup::MemberGetRegRecordStyle(Args&, Value& result) {
  const R* r = Working();
  if (!r) return;
  // The image starts zeroed, so any byte the writer does not fill is 0 and not leftover stack
  // content.
  std::array<std::uint8_t, kDocumentStyleImageSize> image{};
  WriteDocumentStyleImage(*r, image);
  automation::MacroDataBlockRef block;
  // The block is created for this result alone and is marked as owned by it.
  block.state = platform::kStringOwned;
  block.block = platform::MacroNewDataBlock(image);
  result.SetDataBlock(block);
}

// The first 5280 bytes become the document page style; a shorter block would
// be read past its end, so it fails as an unreadable value does. The image's
// store numbers name another document's texts: the document keeps its own.
void CPageSetup::MemberPutRegRecordStyle(Args& args, Value&) {
  const Value& v = panes::LastArg(args);
  // The type is checked before the payload is touched, since the data block member means something
  // only for a value of that type.
  if (v.Type() != platform::kMacroDataBlock) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  const auto bytes = platform::MacroDataBlockBytes(v.payload.data.block);
  if (bytes.size() < kDocumentStyleImageSize) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  // All changes are made in this separate record, so an image that cannot be read leaves the
  // document's style as it was. The working copy is not updated either: a held one keeps showing
  // the earlier values until the hold ends.
  auto record = std::make_unique<R>();
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles) return;
  // the image's own fields; those it does not carry keep the current values
  static_cast<void>(styles->GetDocumentPageStyle(*record));
  // One slot for each decoration plus a last one for TenthStore. The numbers have to be saved
  // before the image is read, because reading it overwrites them in the same record.
  std::uint16_t stores[CStyleTable::kDocumentStoreCount];
  for (int i = 0; i < kDecorationCount; ++i) stores[i] = record->Decorations[i].StoreNumber;
  stores[kDecorationCount] = record->TenthStore;
  if (!ReadDocumentStyleImage(bytes.first(kDocumentStyleImageSize), *record)) {
    platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  }
  // Put back before the style is set, so that the document never receives the image's numbers.
  for (int i = 0; i < kDecorationCount; ++i) record->Decorations[i].StoreNumber = stores[i];
  record->TenthStore = stores[kDecorationCount];
  if (!styles->SetDocumentPageStyle(*record, false)) platform::MacroRaise(platform::E_FAIL);
}

// Uses working_ directly and not Working(), which would reload the style when no hold is set and
// replace the very values to be applied. The macro gets ApplyRecord's own result code.
void CPageSetup::MemberReflect(Args&, Value& result) {
  const R* r = working_.get();
  result.SetLong(ApplyRecord(*r));
}

// The document's own page setup has no name and cannot be renamed or deleted.
void CPageSetup::MemberGetStyleName(Args&, Value& result) {
  // For the document's own page setup the result stays unset.
  if (store_) panes::SetText(result, name_);
}

// A rename is ignored without an error for the document's own page setup, for a deleted style and
// when the context cannot be resolved. An unusable name or a failed change raises an error
// instead.
void CPageSetup::MemberPutStyleName(Args& args, Value&) {
  Context c;
  if (!store_ || deleted_ || !Resolve(c)) return;
  const std::u16string name = panes::ArgText(panes::LastArg(args));
  // The name is checked before the store is asked, so a bad one changes nothing.
  // ThrowAutomationError is relied on not to return, here and in the switch below, whose cases
  // would otherwise run into each other.
  if (name.empty() || CStyleTable::IsNameTooLong(name)) c.control->ThrowAutomationError(kMessageBadName);
  // The null in place of a record means that only the name is passed on for change.
  switch (store_->ChangeDocumentStyle(name_, nullptr, &name)) {
    // name_ is the key for every later lookup in the store, so it must follow the rename at once,
    // and only when the store has accepted it.
    case 0: name_ = name; return;
    case kNameTaken: c.control->ThrowAutomationError(kMessageNameTaken);
    default: c.control->ThrowAutomationError(kMessageNoMemory);
  }
}

// The document's own page setup answers false if it can be reached and leaves the result unset if
// it cannot.
void CPageSetup::MemberDelete(Args&, Value& result) {
  if (!store_) {
    if (Working()) result.SetBool(false);
    return;
  }
  // deleted_ is tested first, so a second Delete answers false without asking the store. That
  // matters because a new style could by then carry the same name.
  const bool found = !deleted_ && store_->RemoveDocumentStyle(name_) == 1;
  // Set even when the store found nothing to remove: from here on renaming and the font mapping do
  // nothing for this object.
  deleted_ = true;
  result.SetBool(found);
}

// Starts an editing session, and called during one it discards the held values and starts again.
void CPageSetup::MemberInitialize(Args&, Value&) {
  // The hold must be lifted first, otherwise Working() would return the old copy instead of
  // loading the style.
  hold_ = false;
  const R* r = Working();
  if (!r) return;
  // Set only after the load, so a page setup that cannot be reached is left without a hold. The
  // children are then filled from the same record that is being held.
  hold_ = true;
  LoadChildren(*r);
}

// Nothing is applied here. The next read reloads the working copy, so changes made to it have to
// go through Reflect before this call.
void CPageSetup::MemberEnd(Args&, Value&) { hold_ = false; }

// A system page setup's fonts as the document's font table numbers them.
void CPageSetup::MemberNoEffect(Args&, Value& result) {
  // The document's own page setup and a deleted style are left alone, with no result set.
  if (!store_ || deleted_) return;
  // Loads regardless of hold_, so values held since Initialize are replaced too. If the load
  // fails, the mapping below works on the copy already there.
  auto fresh = std::make_unique<R>();
  if (LoadRecord(*fresh)) *working_ = *fresh;
  static_cast<void>(store_->MapFontsToDocument(*working_));  // a font the document lacks keeps its number
  // The children are loaded after the mapping so that they receive the document's font numbers and
  // not the style's.
  LoadChildren(*working_);
  result.SetLong(0);
}

namespace {

using namespace platform;
using namespace children;
using PS = CPageSetup;

// One entry for each row of kGetters. The value type is declared as any because it varies with the
// row's out value.
template <int K>
constexpr UvraEntry kGet{Fn<PS, &PS::MemberGetRow<K>>, &kMin0, &kNoParams, kTypesAny};

// Parent is answered by the base class, with the document.
constexpr UvraEntry kParent{Fn<CDocumentChild, &CDocumentChild::MemberGetDocument>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPaperName{Fn<PS, &PS::MemberGetPaperName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kHead{Fn<PS, &PS::MemberGetHeadForbidden>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kTail{Fn<PS, &PS::MemberGetTailForbidden>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kRegRecord{Fn<PS, &PS::MemberGetRegRecordStyle>, &kMin0, &kNoParams, kTypesObject};
// Accepts any value type, because the method checks for a data block itself and raises the type
// mismatch.
constexpr UvraEntry kPutRegRecord{Fn<PS, &PS::MemberPutRegRecordStyle>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetStyleName{Fn<PS, &PS::MemberGetStyleName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutStyleName{Fn<PS, &PS::MemberPutStyleName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kReflect{Fn<PS, &PS::MemberReflect>, &kMin0, &kNoParams, kTypesAny};
// No argument is required and up to 52 may be given, so a call can name just the settings it wants
// to pass.
constexpr UvraEntry kSetDocumentStyle{Fn<PS, &PS::MemberSetDocumentStyle>, &kMin0, &kOptional<52>, kTypesBool};
constexpr UvraEntry kInitialize{Fn<PS, &PS::MemberInitialize>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEnd{Fn<PS, &PS::MemberEnd>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kDelete{Fn<PS, &PS::MemberDelete>, &kMin0, &kNoParams, kTypesBool};
// Despite its name this entry does work: it reloads the style, renumbers its fonts and refreshes
// the children.
constexpr UvraEntry kNoEffect{Fn<PS, &PS::MemberNoEffect>, &kMin0, &kNoParams, kTypesAny};
// K picks the child object: the three font constants for the fonts, and kFontChildren for the
// decorations, as the rows below show.
template <int K>
constexpr UvraEntry kChild{Fn<PS, &PS::MemberGetChild<K>>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetPageNumber{Fn<PS, &PS::MemberGetPageNumberDecoration>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPutPageNumber{Fn<PS, &PS::MemberPutPageNumberDecoration>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kGetInternal{Fn<PS, &PS::MemberGetInternalStyleData>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPutInternal{Fn<PS, &PS::MemberPutInternalStyleData>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kFootNote{Fn<PS, &PS::MemberSetDocumentFootNote>, &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kOption{Fn<PS, &PS::MemberSetDocumentOption>, &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kGetItemValue{Fn<PS, &PS::MemberGetItemValue>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPutItemValue{Fn<PS, &PS::MemberPutItemValue>, &kMin0, &kOneValue, kTypesPutAny};

// Marks a row as a method. Such rows fill the put slot with a null to reach the kind; the other
// rows leave the kind at its default.
constexpr std::uint32_t M = kUvraKindMethod;
// The macro names and what answers them. Only PageNumberDecoration, StyleName, RegRecordStyle,
// InternalStyleData and ItemValue have a put entry; the other properties can only be read. The
// numbers in kGet<n> are positions in kGetters, not in this table, where text and child rows stand
// in between, so a new name can be added anywhere here without renumbering.
constexpr Row kRows[] = {
    {u"Parent", &kParent},
    {u"__Font", &kChild<CPageSetup::kBodyFont>},
    {u"FootnoteFont", &kChild<CPageSetup::kFootnoteFont>},
    {u"PageNumberFont", &kChild<CPageSetup::kPageNumberFont>},
    {u"__PageDecos", &kChild<CPageSetup::kFontChildren>},
    {u"__PaperName", &kPaperName},
    {u"__PaperWidth", &kGet<0>},
    {u"__PaperHeight", &kGet<1>},
    {u"__TextFlow", &kGet<2>},
    {u"__TopMargin", &kGet<3>},
    {u"__BottomMargin", &kGet<4>},
    {u"__LeftMargin", &kGet<5>},
    {u"__RightMargin", &kGet<6>},
    {u"__CenterMargin", &kGet<7>},
    {u"__CharCount", &kGet<8>},
    {u"__LineCount", &kGet<9>},
    {u"__CharPitch", &kGet<10>},
    {u"__LinePitch", &kGet<11>},
    {u"__CharSize", &kGet<12>},
    {u"__DoubleLeaf", &kGet<13>},
    {u"__Justification", &kGet<14>},
    {u"__Wordwrap", &kGet<15>},
    {u"__Hyphnation", &kGet<16>},
    {u"__Abhesion", &kGet<17>},
    {u"__JESpace", &kGet<18>},
    {u"__ForbiddenMode", &kGet<19>},
    {u"__HangingMode", &kGet<20>},
    {u"__PackingMode", &kGet<21>},
    {u"__HeadForbiddenChar", &kHead},
    {u"__TailForbiddenChar", &kTail},
    {u"__HeadForbidCharCount", &kGet<22>},
    {u"__TailForbidCharCount", &kGet<23>},
    {u"__FootNote", &kGet<24>},
    {u"__FootNoteMargin", &kGet<25>},
    {u"__FootNotePosition", &kGet<26>},
    {u"__FootNoteNumber", &kGet<27>},
    {u"__ColorPrint", &kGet<28>},
    {u"__LockPrint", &kGet<29>},
    {u"__SpreadPrint", &kGet<30>},
    {u"__StartPageBothSide", &kGet<31>},
    {u"__BlockColumnGap", &kGet<32>},
    {u"__BlockColumnLine", &kGet<33>},
    {u"__Block2CharCount", &kGet<34>},
    {u"__Block3CharCount", &kGet<35>},
    {u"__Block2CharPitch", &kGet<36>},
    {u"__Block3CharPitch", &kGet<37>},
    {u"__Block2ColumnGap", &kGet<38>},
    {u"__Block3ColumnGap", &kGet<39>},
    {u"__StartPageNumber", &kGet<40>},
    {u"__PrintStartPage", &kGet<41>},
    {u"__PrintEndPage", &kGet<42>},
    {u"__PrintCopy", &kGet<43>},
    {u"__PrintNet", &kGet<44>},
    {u"__SimplePrint", &kGet<45>},
    {u"__BasePosition", &kGet<46>},
    {u"__HyphnationMargin", &kGet<47>},
    {u"__ParenOverlap", &kGet<48>},
    {u"PageNumberDecoration", &kGetPageNumber, &kPutPageNumber},
    {u"StyleName", &kGetStyleName, &kPutStyleName},
    {u"MarginUnit", &kGet<49>},
    {u"CharSizeUnit", &kGet<50>},
    {u"InterCharUnit", &kGet<51>},
    {u"ColumnType", &kGet<52>},
    {u"AutoExpand", &kGet<53>},
    {u"RegRecordStyle", &kRegRecord, &kPutRegRecord},
    {u"IndentColumn", &kGet<54>},
    {u"InternalStyleData", &kGetInternal, &kPutInternal},
    {u"HalfParenFont", &kGet<55>},
    {u"__SetDocumentStyle", &kSetDocumentStyle, nullptr, M},
    {u"__SetDocumentFootNote", &kFootNote, nullptr, M},
    {u"SetDocumentOption", &kOption, nullptr, M},
    {u"__Initialize", &kInitialize, nullptr, M},
    {u"__End", &kEnd, nullptr, M},
    {u"Delete", &kDelete, nullptr, M},
    {u"Reflect", &kReflect, nullptr, M},
    {u"ItemValue", &kGetItemValue, &kPutItemValue},
    {u"xovMakeFontInformation", &kNoEffect, nullptr, M},
};
constexpr IID kIid{0x93B5C1E7, 0x4F20, 0x4D8A, {0x86, 0x3F, 0x57, 0x0A, 0xCB, 0x14, 0xE9, 0x62}};

}  // namespace

// The info is a static member of the table built for these rows and this id, so the constructor
// can hand its address to the base class and it stays valid.
const UvraClassInfo& PageSetupClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
