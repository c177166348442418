/*
 * Gives macros the settings for a document's contents list, level by level, and hands the same
 * settings to C++ callers as plain structures. The entries object makes its collection of formats
 * when first asked and keeps it; the collection makes one format for every level at once. Macro
 * calls come in through the tables at the end, which tie member names to the functions above them.
 * Other code reads through ReadContentFormat, which ends in the same format objects, so a macro's
 * put shows in the next read.
 */
#include "editor-control/shell/document/content_entries.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/shell/document/document_children.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/vantor_document.h"

namespace mavo::ovmavo {

namespace {

// RightSpace is stored as a whole number of hundredths: a put of 12.5 is kept as 1250 and read
// back as 12.5. The two constants must stay each other's inverse.
constexpr double kHundredths = 0.01;
constexpr double kPerUnit = 100.0;

}  // namespace

// Serves as Parent for the formats and their collection. When the child no longer resolves or the
// document has no entries object, result is left as it came.
void AnswerContentEntries(const CDocumentChild& child, automation::MacroValue& result) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return;
  if (auto* entries = c.document->GetChild(static_cast<int>(DocumentChild::kContentEntries), false)) {
    panes::SetObjectResult(result, *entries);
  }
}

// ---- IContentFormat -------------------------------------------------------------------

CContentFormat::CContentFormat(const CVantorControl& control, std::int32_t level)
    : CDocumentChild(&ContentFormatClassInfo(), control), level_(level) {}

// One getter is made per value index. These are plain ifs, so every branch has to compile for
// every K. The void cast drops what SetBool returns, so that the line can leave a void function.
template <int K>
void CContentFormat::MemberGetValue(Args&, Value& result) {
  if (K == kDisplayContent) return void(result.SetBool(values_[K] != 0));
  if (K == kRightSpace) return result.SetDouble(values_[K] * kHundredths);
  result.SetLong(values_[K]);
}

// The new value is the last argument. A bool is reduced to 1 or 0, a length is scaled and clamped,
// and any other number is stored as given, with no range check here.
template <int K>
void CContentFormat::MemberPutValue(Args& args, Value&) {
  const automation::MacroValue& v = panes::LastArg(args);
  if (K == kDisplayContent) {
    values_[K] = v.ToBool() ? 1 : 0;
  } else if (K == kRightSpace) {
    // Out-of-range lengths are clamped rather than overflowing the field.
    values_[K] = ClampDoubleToInt32(v.ToDouble() * kPerUnit);
  } else {
    values_[K] = v.ToLong();
  }
}

// Hands out the stored form: rightSpace is in hundredths here, not the double a macro sees. A
// value added to the format has to be copied here too, or C++ callers will not get it.
void CContentFormat::ReadFormat(ContentLevelFormat& out) const {
  out.displayContent = values_[kDisplayContent];
  out.pageNumberPosition = values_[kPageNumberPosition];
  out.pageNumberSize = values_[kPageNumberSize];
  out.rightSpace = values_[kRightSpace];
  out.leaderKind = values_[kLeaderKind];
  out.leaderColor = values_[kLeaderColor];
  out.leaderPosition = values_[kLeaderPosition];
  out.paragraphStyle = paragraphStyle_;
}

void CContentFormat::MemberGetParagraphStyle(Args&, Value& result) { panes::SetText(result, paragraphStyle_); }

// Only the name is kept; no style is looked up, so a name without a style is accepted here.
void CContentFormat::MemberPutParagraphStyle(Args& args, Value&) {
  paragraphStyle_ = panes::ArgText(panes::LastArg(args));
}

// ---- IContentFormats ------------------------------------------------------------------

CContentFormats::CContentFormats(const CVantorControl& control) : CDocumentChild(&ContentFormatsClassInfo(), control) {
  // A destructor does not run for an object whose constructor throws, so the formats made so far
  // are released here. If the third new fails, the first two go back, and the null check passes
  // over the slots not filled.
  try {
    for (std::int32_t i = 0; i < kLevels; ++i) formats_[i] = new CContentFormat(control, i + 1);
  } catch (const std::bad_alloc&) {
    for (CContentFormat*& f : formats_) {
      if (f) f->ExternalRelease();
      f = nullptr;
    }
    throw;
  }
}

// Gives back the references that came with new in the constructor and does not delete the formats
// directly.
CContentFormats::~CContentFormats() {
  for (CContentFormat* f : formats_) {
    if (f) f->ExternalRelease();
  }
}

void CContentFormats::MemberGetCount(Args&, Value& result) { result.SetLong(kLevels); }

// Levels count from 1: index 1 answers formats_[0] and kLevels the last one. For 0 or kLevels + 1
// result stays untouched and no error is raised here.
void CContentFormats::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::IndexArg(panes::LastArg(args));
  if (index < 1 || index > kLevels) return;
  panes::SetObjectResult(result, *formats_[index - 1]);
}

// ---- IContentEntries ------------------------------------------------------------------

CContentEntries::CContentEntries(const CVantorControl& control) : CDocumentChild(&ContentEntriesClassInfo(), control) {}

CContentEntries::~CContentEntries() {
  if (formats_) formats_->ExternalRelease();
}

// Resolves before anything else, so even a collection already made is not answered once the
// context is gone.
void CContentEntries::MemberGetContentFormats(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!formats_) formats_ = new CContentFormats(*c.control);
  panes::SetObjectResult(result, *formats_);
}

// For C++ callers: a collection that exists is returned without resolving. Null means that the
// context could not be resolved or that memory ran out, which the catch turns into an answer
// instead of an exception.
CContentFormats* CContentEntries::Formats() {
  Context c;
  if (formats_ || !Resolve(c)) return formats_;
  try {
    formats_ = new CContentFormats(*c.control);
  } catch (const std::bad_alloc&) {
    formats_ = nullptr;
  }
  return formats_;
}

// The index counts from 0. The negative test has to come before the cast, which would turn -1 into
// a huge position. On false, out is not changed.
bool CContentEntries::ReadContentEntry(std::int32_t index, ContentEntryLine& out) {
  if (index < 0 || index >= CountContentEntries()) return false;
  out = entries_[static_cast<std::size_t>(index)];
  return true;
}

// The first read makes the formats if no macro has asked for them yet, so the initial settings can
// be read as well. On false, out is not changed.
bool CContentEntries::ReadContentFormat(std::int32_t level, ContentLevelFormat& out) {
  CContentFormats* formats = Formats();
  const CContentFormat* format = formats ? formats->GetFormat(level) : nullptr;
  if (!format) return false;
  format->ReadFormat(out);
  return true;
}

namespace {

using namespace platform;
using namespace children;
using CF = CContentFormat;
using CFS = CContentFormats;
using CE = CContentEntries;

// The void pointer is first cast back to CAutomationTarget and only then down to the child. Going
// straight to CDocumentChild could give a wrong address if the bases do not start at the same
// place.
void AnswerEntriesOf(void* owner, MacroArgFrame&, MacroValueRecord& result) {
  AnswerContentEntries(*static_cast<CDocumentChild*>(static_cast<automation::CAutomationTarget*>(owner)),
                       static_cast<automation::MacroValue&>(result));
}

// Both tables below use this entry, so the Parent of a single format is the entries object and not
// the collection that holds it.
constexpr UvraEntry kEntriesParent{&AnswerEntriesOf, &kMin0, &kNoParams, kTypesObject};

// Makes the get and put entries of one value. The argument keeps its own k, which is why the rows
// name kGetkDisplayContent. The last semicolon comes from the place of use.
#define MAVO_VALUE(k, types, putTypes)                                                        \
  constexpr UvraEntry kGet##k{Fn<CF, &CF::MemberGetValue<CF::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##k { Fn<CF, &CF::MemberPutValue<CF::k>>, &kMin0, &kOneValue, putTypes }
MAVO_VALUE(kDisplayContent, kTypesBool, kTypesPutBool);
MAVO_VALUE(kPageNumberPosition, kTypesLong, kTypesPutLong);
MAVO_VALUE(kPageNumberSize, kTypesLong, kTypesPutLong);
// The put takes any type because MemberPutValue converts it to a double itself.
MAVO_VALUE(kRightSpace, kTypesDouble, kTypesPutAny);
MAVO_VALUE(kLeaderKind, kTypesLong, kTypesPutLong);
MAVO_VALUE(kLeaderColor, kTypesLong, kTypesPutLong);
MAVO_VALUE(kLeaderPosition, kTypesLong, kTypesPutLong);
#undef MAVO_VALUE
// The style is text kept outside values_, so it has its own pair of functions and does not go
// through the macro.
constexpr UvraEntry kGetStyle{Fn<CF, &CF::MemberGetParagraphStyle>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutStyle{Fn<CF, &CF::MemberPutParagraphStyle>, &kMin0, &kOneValue, kTypesPutString};
constexpr Row kFormatRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kEntriesParent},
    {u"DisplayContent", &kGetkDisplayContent, &kPutkDisplayContent},
    {u"PageNumberPosition", &kGetkPageNumberPosition, &kPutkPageNumberPosition},
    {u"PageNumberSize", &kGetkPageNumberSize, &kPutkPageNumberSize},
    {u"RightSpace", &kGetkRightSpace, &kPutkRightSpace},
    {u"ParagraphStyle", &kGetStyle, &kPutStyle},
    {u"LeaderKind", &kGetkLeaderKind, &kPutkLeaderKind},
    {u"LeaderColor", &kGetkLeaderColor, &kPutkLeaderColor},
    {u"LeaderPosition", &kGetkLeaderPosition, &kPutkLeaderPosition},
};
constexpr IID kFormatIid{0xC2D85A10, 0x7E3B, 0x4695, {0x8F, 0x24, 0x61, 0xB0, 0x3A, 0xE7, 0x95, 0x1C}};

constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr UvraEntry kFormatsCount{Fn<CFS, &CFS::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
// One argument is required, so MemberItem can read the last one without checking the count.
constexpr UvraEntry kFormatsItem{Fn<CFS, &CFS::MemberItem>, &kMin1, &kOneArg, kTypesItem};
// The enumerator waits for the enumerator family of the collections.
constexpr Row kFormatsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kEntriesParent},
    {u"Count", &kFormatsCount},
    {u"Item", &kFormatsItem, nullptr, kUvraKindMethod},
    {u"_NewEnum", nullptr, nullptr, kUvraKindMethod},
};
constexpr IID kFormatsIid{0x5A9F3C62, 0xB147, 0x4E0D, {0x9B, 0x7E, 0x24, 0xC5, 0x0D, 0x83, 0x6F, 0xA8}};

constexpr UvraEntry kEntriesFormats{Fn<CE, &CE::MemberGetContentFormats>, &kMin0, &kNoParams, kTypesObject};
// Count, Item and the enumerator wait for the walk over the headings with their pages.
constexpr Row kEntriesRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"ContentFormats", &kEntriesFormats},
    {u"Count"},
    {u"Item", nullptr, nullptr, kUvraKindMethod},
    {u"_NewEnum", nullptr, nullptr, kUvraKindMethod},
};
constexpr IID kEntriesIid{0x8E4B1F39, 0x3C05, 0x4A7E, {0xB3, 0x92, 0x5D, 0x17, 0xE8, 0x40, 0xC6, 0x2B}};

}  // namespace

// Rows and IID are template arguments, so each class has its own info, shared by all its objects.
// The constructors above pass it to their base.
const UvraClassInfo& ContentEntriesClassInfo() { return ClassTable<kEntriesRows, kEntriesIid>::info; }
const UvraClassInfo& ContentFormatsClassInfo() { return ClassTable<kFormatsRows, kFormatsIid>::info; }
const UvraClassInfo& ContentFormatClassInfo() { return ClassTable<kFormatRows, kFormatIid>::info; }

}  // namespace mavo::ovmavo
