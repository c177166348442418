// The page setup's child objects (three font setups and the decorations),
// the page-number text and the members that change one part of the document
// page style at once.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <span>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_deco_text.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/page_setup/page_decos.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/page_fonts.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

using R = DocumentPageStyleRecord;

// PackingMode is stored as this value or 0, whatever nonzero number the caller passes.
// __SetDocumentStyle uses the same pair, so the two constants must change together.
constexpr std::uint8_t kPackingOn = 7;
constexpr std::uint8_t kBracketsApart = 2;
// Looked up only when roman letters stop sharing the Japanese font and the record therefore has no
// roman font number of its own.
constexpr std::u16string_view kRomanFallback = u"Times New Roman";
// The keys of ItemValue.
constexpr std::u16string_view kFontKeys[CFontSetup::kFontSlots] = {u"JapaneseFont", u"KanaFont", u"RomanFont",
                                                                   u"NumericFont"};
// __PutItemValue takes these four keys besides the font keys; the getter returns only the fonts.
constexpr std::u16string_view kHeadForbiddenKey = u"HeadForbiddenChar";
constexpr std::u16string_view kTailForbiddenKey = u"TailForbiddenChar";
constexpr std::u16string_view kBasePositionKey = u"BasePosition";
constexpr std::u16string_view kIndentColumnKey = u"IndentColumn";

template <class T>
void FontsFromRecord(CFontSetup& f, const T& t) {
  f.LoadFrom(t);
}

template <class T>
void FontsIntoRecord(const CFontSetup& f, T& t) {
  f.StoreInto(t);
}

// Millimetres to hundredths, half up: (5 - trunc(-1000 x)) / 10.
std::int32_t Hundredths(double x) {
  if (!std::isfinite(x)) return 0;
  const double t = std::trunc(std::clamp(-1000.0 * x, -2.0e10, 2.0e10));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>((5 - static_cast<std::int64_t>(t)) / 10, INT32_MIN, INT32_MAX));
}

// An argument the caller left out reads as the shared empty value, so the members below need no
// count check of their own.
const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : automation::MacroValue::SharedEmpty();
}

// Turns a choice counted from 1 into one stored from 0: 3 is stored as 2. Only the low byte is
// kept, so 0 becomes -1 and is stored as 255.
std::uint8_t ByteFromOne(std::int32_t v) { return static_cast<std::uint8_t>(ClampedSub(v, 1)); }

// At most kLineBreakListUnits - 1 units are taken, so the list always ends in a zero. The whole
// array is cleared first, or a shorter list would leave the tail of the former one behind it.
void CopyList(char16_t (&out)[kLineBreakListUnits], const std::u16string& text) {
  const std::size_t n = std::min<std::size_t>(text.size(), kLineBreakListUnits - 1);
  std::fill(std::begin(out), std::end(out), u'\0');
  std::copy_n(text.begin(), n, out);
}

// Whether a store number names a decoration text the document keeps: one of
// its page style's or of its named page styles'.
bool IsDocumentDecorationStore(const CStyleTable& styles, std::uint16_t number) {
  // Tested first, since entries without a text also carry this number and would otherwise match
  // one another.
  if (number == kNoTextStore) return false;
  const R& doc = styles.DocumentPageStyle();
  if (number == doc.TenthStore) return true;
  const auto holds = [number](const PageDecorationEntry (&entries)[kDecorationCount]) {
    return std::any_of(std::begin(entries), std::end(entries),
                       [number](const PageDecorationEntry& e) { return e.StoreNumber == number; });
  };
  if (holds(doc.Decorations)) return true;
  // The named page styles are searched last; an index without a buffer is passed over.
  for (std::size_t i = 0; i < styles.PageStyleCount(); ++i) {
    if (const CPageStyleBuffer* p = styles.PageStyleAt(i); p && holds(p->record.Decorations)) return true;
  }
  return false;
}

}  // namespace

// The loop assigns through a reference to each slot, so when an allocation fails the slots not yet
// reached are still null and ReleaseChildren can tell what has to go.
void CPageSetup::CreateChildren(const CVantorControl& control) {
  try {
    for (CFontSetup*& f : fonts_) f = new CFontSetup(control, this);
    decos_ = new CPageDecos(control, this);
  } catch (const std::bad_alloc&) {
    ReleaseChildren();
    throw;
  }
}

// The link to the owner is cut before the reference is given up: MemberGetChild hands these
// objects out, and a child that lives on must not reach back into a page setup that is gone. Each
// pointer is cleared, which makes a second call do nothing.
void CPageSetup::ReleaseChildren() {
  for (CFontSetup*& f : fonts_) {
    if (!f) continue;
    f->DetachOwner();
    f->ExternalRelease();
    f = nullptr;
  }
  if (decos_) {
    decos_->DetachOwner();
    decos_->ExternalRelease();
    decos_ = nullptr;
  }
}

// Each font object has its own place in the record: the body font in the record itself, the
// footnote font in FormatPart, the page-number font in decoration 0. StoreChildFonts must use the
// same three places.
void CPageSetup::LoadChildren(const R& r) {
  FontsFromRecord(*fonts_[kBodyFont], r);
  FontsFromRecord(*fonts_[kFootnoteFont], r.FormatPart);
  FontsFromRecord(*fonts_[kPageNumberFont], r.Decorations[0]);
  decos_->LoadFromRecord(r.Decorations, r.PageMargins[0], r.PageMargins[1], r.PageMargins[2]);
}

// Writes the fonts only. The rest of the decorations goes back through CPageDecos, as
// __SetDocumentStyle does it.
void CPageSetup::StoreChildFonts(R& r) const {
  FontsIntoRecord(*fonts_[kBodyFont], r);
  FontsIntoRecord(*fonts_[kFootnoteFont], r.FormatPart);
  FontsIntoRecord(*fonts_[kPageNumberFont], r.Decorations[0]);
}

// A system page setup never falls back to the document: once deleted, or when its entry is not
// found, it has no record. The two sources report differently, 1 for success from the file's store
// and any nonzero value from the style table.
bool CPageSetup::LoadRecord(R& out) {
  if (store_) return !deleted_ && store_->GetDocumentStyle(name_, out) == 1;
  CStyleTable* styles = DocumentStyleTable(*this);
  return styles && styles->GetDocumentPageStyle(out) != 0;
}

// Success is 0 from the file's store but nonzero from the style table, so the two tests are
// opposite. A deleted system page setup is refused before its store is touched.
bool CPageSetup::StoreRecord(const R& record) {
  if (store_) return !deleted_ && store_->ChangeDocumentStyle(name_, &record, nullptr) == 0;
  CStyleTable* styles = DocumentStyleTable(*this);
  return styles && styles->SetDocumentPageStyle(record, false) != 0;
}

// With `existing` the name is taken without looking it up, and an entry that is not there shows
// only when LoadRecord fails. The members are set at the very end, so after a failure the object
// is still no system page setup.
std::int32_t CPageSetup::InitSystemSetup(CStyleFileTable& store, std::u16string_view name, bool existing) {
  constexpr std::int32_t kMessageNameTaken = 0x010109F7;
  constexpr std::int32_t kMessageNoMemory = 0x010109FA;
  constexpr int kNameExists = -1;
  if (!existing) {
    auto r = std::make_unique<R>();
    // The built-in page part; decorations and format part unset.
    InitPageStyleRecord(*r, true, false, false);
    // The text stores are made before the entry is added, because the record must already carry
    // their numbers when it is copied into the file. Until AddDocumentStyle succeeds this function
    // has to delete them itself.
    if (!CStyleTable::CreatePageDecoStores(r->Decorations, store.TextStores(), kDecorationCount)) {
      static_cast<void>(CStyleTable::DeleteDecorationStores(r->Decorations, store.TextStores(), kDecorationCount));  // what was made goes
      return kMessageNoMemory;
    }
    const int added = store.AddDocumentStyle(*r, name);
    if (added != 0) {
      static_cast<void>(CStyleTable::DeleteDecorationStores(r->Decorations, store.TextStores(), kDecorationCount));  // the entry did not take them
      // Only -1 means the name is taken; any other nonzero result is reported as lack of memory.
      return added == kNameExists ? kMessageNameTaken : kMessageNoMemory;
    }
  }
  store_ = &store;
  name_ = std::u16string(name);
  deleted_ = false;
  hold_ = false;
  return 0;
}

// The first call is made for its effect alone and has to precede the read, which would otherwise
// find no default text. Without a style table or a control the text is empty.
std::u16string CPageSetup::PageNumberText(const R& record) {
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles || !Resolve(c)) return {};
  // The document's page-number text is made from the settings when first asked.
  static_cast<void>(styles->GetPageDecoStore(0, CStyleTable::kPageNumberEntry));
  CDocumentModel* model = c.control->GetDocumentModel();
  std::u16string text;
  static_cast<void>(GetPageDecoText(record.Decorations[0], model ? model->GetControl() : nullptr, text));  // no store: no text
  return text;
}

template <int Child>
void CPageSetup::MemberGetChild(Args&, Value& result) {
  // kFontChildren is 3, one past the last font, and stands for the decorations here. The return
  // keeps fonts_[3] from being reached.
  if (Child == kFontChildren) return panes::SetObjectResult(result, *decos_);
  panes::SetObjectResult(result, *fonts_[Child]);
}

// The template body is in this file only, so each child that the member table names needs its
// instantiation here.
template void CPageSetup::MemberGetChild<CPageSetup::kBodyFont>(Args&, Value&);
template void CPageSetup::MemberGetChild<CPageSetup::kFootnoteFont>(Args&, Value&);
template void CPageSetup::MemberGetChild<CPageSetup::kPageNumberFont>(Args&, Value&);
template void CPageSetup::MemberGetChild<CPageSetup::kFontChildren>(Args&, Value&);

void CPageSetup::MemberGetPageNumberDecoration(Args&, Value& result) {
  const R* r = Working();
  if (!r) return;
  const std::u16string text = PageNumberText(*r);
  // An empty text leaves the result as it came in, instead of setting an empty string.
  if (!text.empty()) panes::SetText(result, text);
}

void CPageSetup::MemberPutPageNumberDecoration(Args& args, Value&) {
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  auto r = std::make_unique<R>();
  if (!styles || !Resolve(c) || !LoadRecord(*r)) return;
  CDocumentModel* model = c.control->GetDocumentModel();
  static_cast<void>(styles->GetPageDecoStore(0, CStyleTable::kPageNumberEntry));  // the default text first
  // A text not written leaves the old one; the page style is set again as it was.
  static_cast<void>(SetPageDecoText(r->Decorations[0], model ? model->GetControl() : nullptr,
                                    panes::ArgText(panes::LastArg(args))));
  if (!styles->SetDocumentPageStyle(*r, false)) return;
  CEditCaret* caret = c.control->GetEditCaret();
  // Layout starts again at the caret's page, or at page 0 when there is no caret.
  const std::int32_t page = caret ? caret->GetLocation().page : 0;
  if (CALayoutManager* layout = c.control->GetLayoutManager()) {
    static_cast<void>(layout->ResetLayout(page));  // the views lay out again what is still missing
  }
  if (CEditPublic* edit = c.control->GetEditPublic()) static_cast<void>(edit->RefreshAfterChange(0));  // a request
  c.control->RefreshViews(0);
}

// A system page setup's fonts are the file's: the document's numbers first.
void CPageSetup::MemberGetInternalStyleData(Args& args, Value& result) {
  if (!store_) return MemberGetRegRecordStyle(args, result);
  const R* r = Working();
  if (!r || deleted_) return;
  // The font numbers are changed in a copy, because the working copy of a system page setup must
  // keep the numbers of its file.
  auto mapped = std::make_unique<R>(*r);
  static_cast<void>(store_->MapFontsToDocument(*mapped));  // a font the document lacks keeps its number
  std::array<std::uint8_t, kDocumentStyleImageSize> image{};
  WriteDocumentStyleImage(*mapped, image);
  automation::MacroDataBlockRef block;
  // The new block goes to the result together with its ownership, so nothing is freed here.
  block.state = platform::kStringOwned;
  block.block = platform::MacroNewDataBlock(image);
  result.SetDataBlock(block);
}

// The incoming image over the current record, the document's own stores
// kept; the page-number text is read only from a decoration store the
// document keeps, else the current text stays.
void CPageSetup::MemberPutInternalStyleData(Args& args, Value& result) {
  const Value& v = panes::LastArg(args);
  if (v.Type() != platform::kMacroDataBlock) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  const auto bytes = platform::MacroDataBlockBytes(v.payload.data.block);
  // A longer block is accepted and only its first kDocumentStyleImageSize bytes are read. A
  // shorter one is a type mismatch.
  if (bytes.size() < kDocumentStyleImageSize) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  auto r = std::make_unique<R>();
  if (!styles || !Resolve(c) || !LoadRecord(*r)) return;
  // The image is read over a copy of the current record, so whatever it does not carry keeps its
  // present value. A failed read raises before anything has been stored.
  auto incoming = std::make_unique<R>(*r);
  if (!ReadDocumentStyleImage(bytes.first(kDocumentStyleImageSize), *incoming)) {
    platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  }
  // Kept aside because the loop below overwrites it, and it is the only clue to where the incoming
  // page-number text lies.
  const std::uint16_t textStore = incoming->Decorations[0].StoreNumber;
  // Store numbers name texts held by this document. Taking those of the image would tie the
  // decorations to other texts and lose the document's own.
  for (int i = 0; i < kDecorationCount; ++i) incoming->Decorations[i].StoreNumber = r->Decorations[i].StoreNumber;
  incoming->TenthStore = r->TenthStore;
  CDocumentModel* model = c.control->GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  if (IsDocumentDecorationStore(*styles, textStore)) {
    // Reading needs the image's store number and writing needs the document's, so a second entry
    // is used as the source. With incoming number 12 and own number 5, the text is read from 12
    // and written into 5.
    PageDecorationEntry source = incoming->Decorations[0];
    source.StoreNumber = textStore;
    std::u16string text;
    if (GetPageDecoText(source, owner, text)) {
      static_cast<void>(SetPageDecoText(incoming->Decorations[0], owner, text));  // no store: the text stays
    }
  }
  result.SetLong(ApplyRecord(*incoming));
}

// Stored, then shown again without laying the document out anew.
void CPageSetup::MemberSetDocumentFootNote(Args& args, Value&) {
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  auto r = std::make_unique<R>();
  if (!styles || !Resolve(c) || !LoadRecord(*r)) return;
  r->PageFlag4 = static_cast<std::uint8_t>(Arg(args, 0).ToLong());
  r->PageValue1 = Hundredths(Arg(args, 1).ToDouble());
  r->FootnotePosition = ByteFromOne(Arg(args, 2).ToLong());
  r->FootnoteNumbering = ByteFromOne(Arg(args, 3).ToLong());
  if (!styles->SetDocumentPageStyle(*r, false)) return;
  c.control->RefreshViews(0);
  CEditPublic* edit = c.control->GetEditPublic();
  if (edit) edit->RefreshViewState();
  if (CEditCaret* caret = c.control->GetEditCaret()) caret->UpdateCaretPosition();
  if (edit) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
}

void CPageSetup::MemberSetDocumentOption(Args& args, Value& result) {
  auto r = std::make_unique<R>();
  if (!LoadRecord(*r)) return;
  r->PageByte9 = static_cast<std::uint8_t>(Arg(args, 0).ToLong());
  // Argument 2 is used twice, as a truth value here and as a plain byte for ExtByte4. A 0 stores
  // ExtByte4 = 0 and the three bracket fields as 2; a 1 stores ExtByte4 = 1 and the three as 0.
  const bool overlap = Arg(args, 2).ToBool();
  r->ExtByte4 = static_cast<std::uint8_t>(Arg(args, 2).ToLong());
  r->ParenOverlap = r->ExtByte5 = r->ExtByte6 = overlap ? 0 : kBracketsApart;
  r->PackingMode = Arg(args, 3).ToBool() ? kPackingOn : 0;
  // When the argument is false, a roman font that already differs from the Japanese one is left
  // alone; only the "same" marker has to be replaced by a real font.
  if (Arg(args, 1).ToBool()) {
    r->RomanFont = kSameAsJapaneseFont;
  } else if (r->RomanFont == kSameAsJapaneseFont) {
    std::uint16_t roman = 0;
    // No roman font to be found keeps the Japanese one for roman letters.
    if (fonts_[kBodyFont]->Lookup(kRomanFallback, kPageFontRoman, roman)) r->RomanFont = roman;
  }
  result.SetLong(ApplyRecord(*r));
}

void CPageSetup::MemberGetItemValue(Args&, Value& result) {
  Context c;
  const R* r = Working();
  if (!r || !Resolve(c)) return;
  CDocumentModel* model = c.control->GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  // The order must be that of kFontKeys, as one index serves both.
  const std::uint16_t ids[CFontSetup::kFontSlots] = {r->JapaneseFont, r->KanaFont, r->RomanFont, r->NumericFont};
  result.MakeArray();
  for (int i = 0; i < CFontSetup::kFontSlots; ++i) {
    Value name;
    panes::SetText(name, PageFontName(fonts, ids[i]));
    platform::MacroMoveValue(*platform::MacroArraySlotByKey(result, kFontKeys[i]), name);
  }
}

void CPageSetup::MemberPutItemValue(Args& args, Value& result) {
  Value items;
  // The argument may be a reference to a variable, so it is followed to its value before the type
  // is tested.
  items.CopyViewDeref(panes::LastArg(args));
  if (items.Type() != platform::kMacroArray) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  auto r = std::make_unique<R>();
  if (!LoadRecord(*r)) return;
  // When the key is missing, `out` keeps the value of the key before it. Each use of v therefore
  // has to stand behind a successful find.
  const auto find = [&](std::u16string_view key, Value& out) {
    const platform::MacroValueRecord* e = platform::MacroArrayFindKey(items, key);
    if (e) out.CopyViewDeref(*e);
    return e != nullptr;
  };
  Value v;
  // Only the keys present in the array change the record; an empty text under this key empties the
  // list.
  if (find(kHeadForbiddenKey, v)) CopyList(r->LineStartForbidden, panes::ArgText(v));
  if (find(kTailForbiddenKey, v)) CopyList(r->LineEndForbidden, panes::ArgText(v));
  if (find(kBasePositionKey, v)) r->BasePosition = ByteFromOne(v.ToLong());
  if (find(kIndentColumnKey, v)) r->IndentHead = r->IndentHeadShiftPos = v.ToLong();
  std::uint16_t* slots[CFontSetup::kFontSlots] = {&r->JapaneseFont, &r->KanaFont, &r->RomanFont, &r->NumericFont};
  for (int i = 0; i < CFontSetup::kFontSlots; ++i) {
    std::uint16_t id = 0;
    // A name that finds no font keeps the slot's number.
    if (find(kFontKeys[i], v) && fonts_[kBodyFont]->Lookup(panes::ArgText(v), kPageFontJapanese + i, id)) {
      *slots[i] = id;
    }
  }
  // The record is applied once after all keys, so several changes cost one new layout.
  result.SetLong(ApplyRecord(*r));
}

}  // namespace mavo::ovmavo
