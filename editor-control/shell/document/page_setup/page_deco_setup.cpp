#include "editor-control/shell/document/page_setup/page_deco_setup.h"

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/page_setup/header_setup.h"
#include "editor-control/styles/page_layout_bridge.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/page_fonts.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

namespace {

using Side = CPageDecoMan::Side;

// The decorations of each side: the odd page's, then the even page's.
constexpr int kOddDeco[CPageDecoMan::kSideCount] = {1, 5, 7, 3};
constexpr int kEvenDeco[CPageDecoMan::kSideCount] = {2, 6, 8, 4};
constexpr int kFirstSideDeco = 1;
constexpr int kLastSideDeco = 8;
constexpr int kMarginUnitSlot = 1;
constexpr int kMainTextJump = 1;
constexpr std::uint8_t kOff = 0;
constexpr std::uint8_t kOn = 1;
constexpr std::uint8_t kOnOddPages = 2;
constexpr std::uint8_t kOnEvenPages = 3;
constexpr std::uint8_t kDoubleLeafSideBySide = 1;
constexpr std::uint8_t kDoubleLeafStacked = 2;
constexpr std::uint32_t kAllDecorations = 0x1FF;
enum PageMarginSlot { kTop, kBottom, kLeftMargin, kRightMargin, kCenter };

std::int32_t Set(std::int32_t v) { return v == kUnsetInt ? 0 : v; }

// Head and right stand at their distance from the edge; foot and left are
// kept as the distance from the page's margin.
std::int32_t SideMargin(Side s, const PageDecorationEntry& e, const std::int32_t (&m)[5]) {
  switch (s) {
    case CPageDecoMan::kFoot: return ClampedSub(m[kBottom], Set(Offset(e)));
    case CPageDecoMan::kLeft: return ClampedSub(m[kLeftMargin], Set(Offset(e)));
    default: return Set(Margin(e));
  }
}

// Where a side's single part stands, as an alignment.
void AlignByPlace(CHeaderSetup& h) {
  if (h.PartCount() != 1) return;
  for (int p = 0; p < CHeaderSetup::kPartCount; ++p) {
    if (h.texts[p]) h.alignment = p;
  }
}

// One alignment for the side: with odd and even pages apart both sides
// have their say.
std::int32_t CombineAlignments(CHeaderSetup& x, CHeaderSetup& y, bool apart) {
  AlignByPlace(x);
  if (apart) AlignByPlace(y);
  if (!apart) return x.PartCount() <= 1 ? x.alignment : CHeaderSetup::kAlignLeft;
  const int nx = x.PartCount();
  const int ny = y.PartCount();
  if (nx >= 2 && ny >= 2) return CHeaderSetup::kAlignLeft;
  if (nx > 0 && ny == 0) return x.alignment;
  if (ny > 0 && nx == 0) return y.alignment;
  return x.alignment == y.alignment ? x.alignment : CHeaderSetup::kAlignLeft;
}

}  // namespace

CPageDecoMan::CPageDecoMan(const CVantorControl& control) : CDocumentChild(&PageDecoSetupClassInfo(), control) {}

CPageDecoMan::~CPageDecoMan() { ReleaseSides(); }

void CPageDecoMan::ReleaseSides() {
  anchored_.clear();
  for (auto* set : {&odd_, &even_}) {
    for (CHeaderSetup*& h : *set) {
      if (h) h->ExternalRelease();
      h = nullptr;
    }
  }
  if (fontSize_) {
    fontSize_->DetachOwner();
    fontSize_->ExternalRelease();
    fontSize_ = nullptr;
  }
}

template <std::uint32_t Bit>
void CPageDecoMan::MemberGetFlag(Args&, Value& result) {
  result.SetBool((flags_ & Bit) != 0);
}

template <std::uint32_t Bit>
void CPageDecoMan::MemberPutFlag(Args& args, Value&) {
  panes::LastArg(args).ToLong() != 0 ? flags_ |= Bit : flags_ &= ~Bit;
}

template <int Shift>
void CPageDecoMan::MemberGetUnit(Args&, Value& result) {
  result.SetLong(static_cast<std::int32_t>((flags_ >> Shift) & kUnitMask));
}

template <int Shift>
void CPageDecoMan::MemberPutUnit(Args& args, Value&) {
  const auto unit = static_cast<std::uint32_t>(panes::LastArg(args).ToLong()) & kUnitMask;
  flags_ = (flags_ & ~(kUnitMask << Shift)) | (unit << Shift);
}

template <int S>
void CPageDecoMan::MemberGetSide(Args&, Value& result) {
  if (CHeaderSetup* h = Current()[S]) panes::SetObjectResult(result, *h);
}

void CPageDecoMan::MemberGetFontSize(Args&, Value& result) {
  if (fontSize_) panes::SetObjectResult(result, *fontSize_);
}

void CPageDecoMan::MemberGet(Args&, Value& result) { result.SetShort(Load(true) ? 1 : 0); }
void CPageDecoMan::MemberGetDocPageDeco(Args&, Value& result) { result.SetShort(Load(false) ? 1 : 0); }

bool CPageDecoMan::Load(bool caretPage) {
  ReleaseSides();
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!styles || !Resolve(c)) return false;
  try {
    for (auto* set : {&odd_, &even_}) {
      for (CHeaderSetup*& h : *set) h = new CHeaderSetup(*c.control);
    }
    fontSize_ = new CFontSetup(*c.control, this);
  } catch (const std::bad_alloc&) {
    ReleaseSides();
    return false;
  }
  CEditCaret* caret = c.control->GetEditCaret();
  CALayoutManager* layout = c.control->GetLayoutManager();
  const std::int32_t page = caret ? caret->GetLocation().page : 0;
  // Pages are counted from 0: an even index is an odd page.
  flags_ = page % 2 == 0 ? flags_ | kOddPage : flags_ & ~kOddPage;
  key_ = caretPage && layout ? layout->GetPageStyleNumber(page) : 0;
  auto d = std::make_unique<DocumentPageStyleRecord>();
  if (!styles->GetDocumentPageStyle(*d)) {
    ReleaseSides();
    return false;
  }
  const PageStyleRecord* own = nullptr;
  if (key_ != 0) {
    const CPageStyleBuffer* style = styles->FindPageStyleByKey(key_);
    if (!style) key_ = 0;
    own = style ? &style->record : nullptr;
    if (own) ApplyPageStyleToDocumentForm(*own, *d);
  }
  const PageDecorationEntry* decos = own ? own->Decorations : d->Decorations;
  std::copy(std::begin(d->PageMargins), std::end(d->PageMargins), std::begin(margins_));
  flags_ &= ~(kSideBySide | kStacked);
  if (d->PageByte3 == kDoubleLeafSideBySide) flags_ |= kSideBySide;
  if (d->PageByte3 == kDoubleLeafStacked) flags_ |= kStacked;
  CPageLayoutBridge bridge;
  bridge.Load(*d);

  const PageDecorationEntry& first = decos[kFirstSideDeco];
  flags_ = OddEven(first) != 0 && OddEven(first) != kUnsetByte ? flags_ | kOddEven | kOddEvenAtGet
                                                                 : flags_ & ~(kOddEven | kOddEvenAtGet);
  flags_ = Deal(first) != 0 && Deal(first) != kUnsetByte ? flags_ | kDeal : flags_ & ~kDeal;
  const std::uint32_t unit = d->PageUnits[kMarginUnitSlot] & kUnitMask;
  flags_ = (flags_ & ~(kUnitMask << kMarginUnitShift) & ~(0x3u << kCharSizeUnitShift)) | (unit << kMarginUnitShift);

  for (int i = 0; i < kDecorationCount; ++i) {
    storedMargin_[i] = Set(Margin(decos[i]));
    storedOffset_[i] = Set(Offset(decos[i]));
  }
  FindAnchoredFrames(decos);
  for (int s = 0; s < kSideCount; ++s) {
    const auto side = static_cast<Side>(s);
    std::int32_t least = 0, greatest = 0;
    if (bridge.GetDecorationLimits(platform::kDecorationHead + s, least, greatest)) {
      // A decoration stays inside its page margin.
      const std::int32_t pageMargin = margins_[s == kHead ? kTop : s == kFoot ? kBottom : s == kLeft ? kLeftMargin : kRightMargin];
      greatest = std::min(greatest, pageMargin);
      const bool paired = ((flags_ & kStacked) && (s == kHead || s == kFoot)) ||
                          ((flags_ & kSideBySide) && (s == kLeft || s == kRight));
      if (paired) {
        const std::int32_t bound = (flags_ & kStacked) ? std::min(margins_[kCenter], margins_[kTop]) : margins_[kLeftMargin];
        greatest = std::max(least, std::min(greatest, bound));
      }
      least = std::min(least, greatest);
    }
    for (auto [set, index] : {std::pair{&odd_, kOddDeco[s]}, std::pair{&even_, kEvenDeco[s]}}) {
      CHeaderSetup& h = *(*set)[s];
      const PageDecorationEntry& e = decos[index];
      h.minimum[0] = h.minimum[1] = least;
      h.maximum[0] = h.maximum[1] = greatest;
      h.visible = e.OnFlag != kOff && e.OnFlag != kUnsetByte ? 1 : 0;
      h.margin = SideMargin(side, e, margins_);
      h.offset = Set(Offset(e));
      h.alignment = e.Alignment == kUnsetByte ? 0 : e.Alignment;
      static_cast<void>(h.LoadText(e.StoreNumber, h.alignment));  // a decoration without its store shows no text
    }
  }
  if (!(flags_ & kOddEven)) {
    for (int s = 0; s < kSideCount; ++s) even_[s]->CopyFrom(*odd_[s]);
  }
  currentOdd_ = (flags_ & kOddPage) != 0;
  std::uint32_t shown = 0;
  for (int s = 0; s < kSideCount; ++s) shown |= (Current()[s]->visible != 0 ? 1u : 0u) << s;
  flags_ = (flags_ & ~(0xFu << kVisibleAtGetShift)) | (shown << kVisibleAtGetShift);
  LoadFontDefaults();
  return true;
}

void CPageDecoMan::MemberReflect(Args&, Value& result) {
  result.SetShort(Write() ? 1 : 0);
  ReleaseSides();
}

bool CPageDecoMan::Write() {
  Context c;
  CStyleTable* styles = DocumentStyleTable(*this);
  if (!odd_[0] || !styles || !Resolve(c)) return false;
  CEditCaret* caret = c.control->GetEditCaret();
  // The decoration texts are written anew: a caret in one goes back to its page's text.
  if (caret && caret->CaretAreaKind() == AreaRef::kPageDecoration) {
    static_cast<void>(caret->JumpText(kMainTextJump, caret->GetLocation().page));  // a refused jump leaves it standing
  }
  const bool apart = (flags_ & kOddEven) != 0;
  if (!apart && !(flags_ & kOddPage)) {
    for (int s = 0; s < kSideCount; ++s) odd_[s]->CopyFrom(*even_[s]);
    currentOdd_ = true;
  }
  // The style is looked up again: it may have gone since Get.
  std::unique_ptr<PageStyleRecord> own;
  std::unique_ptr<DocumentPageStyleRecord> doc;
  PageDecorationEntry* decos = nullptr;
  if (key_ != 0) {
    const CPageStyleBuffer* style = styles->FindPageStyleByKey(key_);
    if (!style) return false;
    own = std::make_unique<PageStyleRecord>(style->record);
    decos = own->Decorations;
    own->PageUnits[kMarginUnitSlot] = static_cast<std::uint8_t>((flags_ >> kMarginUnitShift) & kUnitMask);
    std::copy(std::begin(margins_), std::end(margins_), std::begin(own->PageMargins));
  } else {
    doc = std::make_unique<DocumentPageStyleRecord>();
    if (!styles->GetDocumentPageStyle(*doc)) return false;
    decos = doc->Decorations;
    doc->PageUnits[kMarginUnitSlot] = static_cast<std::uint8_t>((flags_ >> kMarginUnitShift) & kUnitMask);
    std::copy(std::begin(margins_), std::end(margins_), std::begin(doc->PageMargins));
  }
  if (!StoreFontDefaults()) return false;
  const DecoAttributes attributes = TextAttributes();
  if (!DropAnchoredFrames()) return false;
  std::uint32_t shown = 0;
  CombineSideAlignments();
  for (int s = 0; s < kSideCount; ++s) {
    CHeaderSetup& x = *Current()[s];
    const std::int32_t alignment = x.alignment;
    // The current set writes the odd decoration unless odd and even are apart.
    CHeaderSetup& oddSide = apart ? *odd_[s] : x;
    CHeaderSetup& evenSide = apart ? *even_[s] : x;
    if (!oddSide.Store(decos[kOddDeco[s]].StoreNumber, attributes)) return false;
    if (apart && !evenSide.Store(decos[kEvenDeco[s]].StoreNumber, attributes)) return false;
    const auto side = static_cast<Side>(s);
    for (auto [h, index, on] : {std::tuple{&oddSide, kOddDeco[s], apart ? kOnOddPages : kOn},
                                std::tuple{&evenSide, kEvenDeco[s], apart ? kOnEvenPages : kOff}}) {
      PageDecorationEntry& e = decos[index];
      if (side == kHead || side == kRight) {
        Margin(e) = h->margin;
      } else {
        Offset(e) = ClampedSub(margins_[side == kFoot ? kBottom : kLeftMargin], h->margin);
      }
      e.Alignment = static_cast<std::uint8_t>(alignment);
      e.OnFlag = x.visible != 0 ? on : kOff;
    }
    shown |= (x.visible != 0 ? 1u : 0u) << s;
  }
  flags_ = (flags_ & ~(0xFu << kVisibleNowShift)) | (shown << kVisibleNowShift);
  for (int i = kFirstSideDeco; i <= kLastSideDeco; ++i) {
    OddEven(decos[i]) = apart ? 1 : 0;
    Deal(decos[i]) = (flags_ & kDeal) ? 1 : 0;
  }
  const bool stored = own ? styles->ChangePageStyle(key_, own.get(), nullptr) == 1
                          : styles->SetDocumentPageStyle(*doc, false) != 0;
  if (!stored) return false;
  if (CALayoutManager* layout = c.control->GetLayoutManager()) {
    // A decoration shown or hidden, or odd and even pages parted or joined,
    // moves the body; otherwise only the style's decorations change.
    const bool oddEvenChanged = ((flags_ & kOddEven) != 0) != ((flags_ & kOddEvenAtGet) != 0);
    const bool anyShown = (flags_ & (0xFFu << kVisibleNowShift)) != 0;
    if (oddEvenChanged || anyShown) {
      static_cast<void>(layout->ResetLayout(0));  // the views lay out the rest as they show it
    } else {
      layout->RelayoutPagesOfStyle(key_, kAllDecorations);
    }
  }
  c.control->RefreshViews(0);
  CEditPublic* edit = c.control->GetEditPublic();
  if (edit) edit->RefreshViewState();
  if (caret) caret->CancelRanges();
  if (edit) static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  return true;
}

void CPageDecoMan::FindAnchoredFrames(const PageDecorationEntry* decos) {
  constexpr std::uint16_t kFrameAnchor = 48;
  // No anchor fits in a shorter text.
  constexpr std::int32_t kLeastAnchorText = 24;
  constexpr std::int32_t kFrameIdUnits = 2;
  anchored_.clear();
  Context c;
  CTextStoreTable* stores = Resolve(c) ? c.control->GetTextStoreTable() : nullptr;
  if (!stores) return;
  for (int i = kFirstSideDeco; i <= kLastSideDeco; ++i) {
    CTextStore* store = nullptr;
    if (!stores->GetStore(decos[i].StoreNumber, store) || !store || store->Count() < kLeastAnchorText) continue;
    CTextElements elements(store);
    for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kFrameAnchor);) {
      char16_t id[kFrameIdUnits] = {};
      if (elements.ReadElementPayload(pos, id, kFrameIdUnits) == kFrameIdUnits) {
        anchored_.push_back({i, static_cast<std::int32_t>(id[0] | (static_cast<std::uint32_t>(id[1]) << 16))});
      }
      pos += std::max(elements.GetElementLength(pos), 1);
    }
  }
}

bool CPageDecoMan::DropAnchoredFrames() {
  if (anchored_.empty()) return true;
  Context c;
  CEditPublic* edit = Resolve(c) ? c.control->GetEditPublic() : nullptr;
  FrameControllerPart* frames = edit ? edit->GetFrameController() : nullptr;
  if (!frames) return false;
  const bool apart = (flags_ & kOddEven) != 0;
  for (const AnchoredFrame& a : anchored_) {
    // Without odd and even pages apart the even decorations keep their texts.
    const bool rewritten = apart || std::find(std::begin(kOddDeco), std::end(kOddDeco), a.decoration) != std::end(kOddDeco);
    if (rewritten) static_cast<void>(frames->DeleteFrame(a.frame));  // a frame already gone leaves nothing to do
  }
  anchored_.clear();
  return true;
}

void CPageDecoMan::CombineSideAlignments() {
  const bool apart = (flags_ & kOddEven) != 0;
  for (int s = 0; s < kSideCount; ++s) {
    CHeaderSetup& x = *Current()[s];
    CHeaderSetup& y = *Other()[s];
    const std::int32_t alignment = CombineAlignments(x, y, apart);
    x.alignment = alignment;
    if (apart) y.alignment = alignment;
  }
}

void CPageDecoMan::MemberRegSystem(Args&, Value& result) { result.SetShort(WriteDefaults() ? 1 : 0); }

bool CPageDecoMan::WriteDefaults() {
  Context c;
  if (!odd_[0] || !Resolve(c)) return false;
  CTextStoreTable* stores = c.control->GetTextStoreTable();
  if (!stores) return false;
  const bool apart = (flags_ & kOddEven) != 0;
  CombineSideAlignments();
  const DecoAttributes attributes = TextAttributes();
  constexpr std::string_view kOddKeys[kSideCount] = {"OddTop", "OddBottom", "OddLeft", "OddRight"};
  constexpr std::string_view kEvenKeys[kSideCount] = {"EvenTop", "EvenBottom", "EvenLeft", "EvenRight"};
  constexpr int kScratchStoreKind = 7;
  const auto writeSet = [&](std::array<CHeaderSetup*, kSideCount>& set, const int (&decoOf)[kSideCount],
                            const std::string_view (&keys)[kSideCount]) {
    for (int s = 0; s < kSideCount; ++s) {
      CHeaderSetup& h = *set[s];
      const int index = decoOf[s];
      HeaderFooterInfo info;
      if (s == kHead || s == kRight) {
        info.distance = h.margin;
        info.value3 = storedOffset_[index];
      } else {
        info.distance = storedMargin_[index];
        info.value3 = ClampedSub(margins_[s == kFoot ? kBottom : kLeftMargin], h.margin);
      }
      // The parts as a decoration keeps them, made in a store of its own.
      std::uint16_t number = kNoTextStore;
      CTextStore* scratch = nullptr;
      if (!stores->CreateStore(kScratchStoreKind, number, scratch) || !scratch) return false;
      const std::int32_t alignment = h.alignment;
      const bool written = h.Store(number, attributes);
      if (written) {
        info.text.resize(static_cast<std::size_t>(std::max(scratch->Count() - 1, 0)));
        const auto n = static_cast<std::int32_t>(info.text.size());
        info.text.resize(static_cast<std::size_t>(std::max(scratch->ReadUnits(0, n, info.text.data()), 0)));
      }
      info.alignment = static_cast<std::uint8_t>(h.alignment);
      info.enabled = h.visible != 0 ? 1 : 0;
      h.alignment = alignment;
      static_cast<void>(stores->DeleteStore(number));  // a scratch store left behind holds nothing of the document's
      if (!written || !WriteHeaderFooterInfo(keys[s], info)) return false;
    }
    return true;
  };
  if (!writeSet(odd_, kOddDeco, kOddKeys)) return false;
  if (apart && !writeSet(even_, kEvenDeco, kEvenKeys)) return false;
  PageDecoCommonInfo common;
  common.differentOddEven = apart ? 1 : 0;
  common.commonFlag = (flags_ & kDeal) ? 1 : 0;
  common.decorationMode = static_cast<std::uint8_t>((flags_ >> kMarginUnitShift) & kUnitMask);
  std::uint8_t attrInfo[kPageDecoAttrInfoSize] = {};
  EncodeCharAttr(attributes.record, attrInfo);
  return WritePageDecoAttrInfo(attrInfo) && WritePageDecoCommonInfo(common) && StoreFontDefaults();
}

// The registry's choice, or all of the defaults together when one value is
// missing or a name finds no font.
void CPageDecoMan::LoadFontDefaults() {
  constexpr std::uint16_t kDefaultFonts[CFontSetup::kFontSlots] = {kStandardFont, kSameAsJapaneseFont, kStandardFont,
                                                                    kStandardFont};
  fontSize_->Initialize(kDefaultFonts);
  PageDecoFontDefaults d;
  std::uint16_t* slots = fontSize_->fonts;
  if (!ReadPageDecoFontDefaults(d) || !fontSize_->Lookup(d.japanese, kPageFontJapanese, slots[0]) ||
      !fontSize_->Lookup(d.roman, kPageFontRoman, slots[2]) ||
      !fontSize_->Lookup(d.numeric, kPageFontNumeric, slots[3])) {
    d = PageDecoFontDefaults{};
    fontSize_->Initialize(kDefaultFonts);
  }
  slots[1] = kSameAsJapaneseFont;
  const auto ratio = [](std::int32_t percent) {
    return percent == PageDecoFontDefaults::kRatioUnset ? CFontSetup::kRatioUnset
                                                        : static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                                              std::int64_t{percent} * CFontSetup::kRatioScale, 0,
                                                              CFontSetup::kRatioUnset - 1));
  };
  fontSize_->size = d.charSize;
  fontSize_->horizontalRatio = ratio(d.horzRatio);
  fontSize_->verticalRatio = ratio(d.vertRatio);
  const auto unit = static_cast<std::uint32_t>(d.charSizeUnit) & kUnitMask;
  flags_ = (flags_ & ~(kUnitMask << kCharSizeUnitShift)) | (unit << kCharSizeUnitShift);
}

bool CPageDecoMan::StoreFontDefaults() const {
  Context c;
  if (!fontSize_ || !Resolve(c)) return false;
  CDocumentModel* model = c.control->GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  const auto ratio = [](std::int32_t tenths) {
    return tenths == CFontSetup::kRatioUnset ? PageDecoFontDefaults::kRatioUnset : tenths / CFontSetup::kRatioScale;
  };
  PageDecoFontDefaults d;
  d.japanese = PageFontName(fonts, fontSize_->fonts[0]);
  d.roman = PageFontName(fonts, fontSize_->fonts[2]);
  d.numeric = PageFontName(fonts, fontSize_->fonts[3]);
  d.charSize = fontSize_->size;
  d.horzRatio = ratio(fontSize_->horizontalRatio);
  d.vertRatio = ratio(fontSize_->verticalRatio);
  d.charSizeUnit = static_cast<std::int32_t>((flags_ >> kCharSizeUnitShift) & kUnitMask);
  return WritePageDecoFontDefaults(d);
}

// The font-size object's choice as the records of the decoration texts: set
// sizes and ratios mark the record, each class takes its font with the
// same-as fonts resolved.
DecoAttributes CPageDecoMan::TextAttributes() const {
  DecoAttributes a;
  if (!fontSize_) return a;
  const CFontSetup& f = *fontSize_;
  bool given = false;
  if (f.size != CFontSetup::kSizeUnset && f.size > 0 && f.size <= 0xFFFF) {
    a.record.charSize = static_cast<std::uint16_t>(f.size);
    given = true;
  }
  const auto percent = [&given](std::int32_t tenths, std::uint8_t& out) {
    if (tenths == CFontSetup::kRatioUnset) return;
    out = static_cast<std::uint8_t>(std::clamp(tenths / CFontSetup::kRatioScale, 0, 255));
    given = true;
  };
  percent(f.horizontalRatio, a.record.horzRatio);
  percent(f.verticalRatio, a.record.vertRatio);
  if (given) a.record.flags |= kCharAttrMayDiffer;
  const std::uint16_t japanese = f.fonts[0];
  const auto resolve = [japanese](std::uint16_t font) { return font == kSameAsJapaneseFont ? japanese : font; };
  a.fonts[0] = japanese;
  a.fonts[1] = resolve(f.fonts[1]);
  a.fonts[2] = resolve(f.fonts[2]);
  a.fonts[3] = f.fonts[3] == kSameAsRomanFont ? a.fonts[2] : resolve(f.fonts[3]);
  a.sameFont = std::all_of(std::begin(a.fonts), std::end(a.fonts), [&a](std::uint16_t x) { return x == a.fonts[0]; });
  // The document's choice for half-width brackets: 0 sets them in the Japanese font.
  constexpr std::uint8_t kBracketsJapanese = 0;
  const CStyleTable* styles = DocumentStyleTable(*this);
  a.halfBrackets = styles && styles->DocumentPageStyle().HalfParenFont == kBracketsJapanese;
  return a;
}

namespace {

using namespace platform;
using namespace children;
using PD = CPageDecoMan;

constexpr UvraEntry kGetOddEven{Fn<PD, &PD::MemberGetFlag<PD::kOddEven>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutOddEven{Fn<PD, &PD::MemberPutFlag<PD::kOddEven>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetDeal{Fn<PD, &PD::MemberGetFlag<PD::kDeal>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutDeal{Fn<PD, &PD::MemberPutFlag<PD::kDeal>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetMarginUnit{Fn<PD, &PD::MemberGetUnit<PD::kMarginUnitShift>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutMarginUnit{Fn<PD, &PD::MemberPutUnit<PD::kMarginUnitShift>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetSizeUnit{Fn<PD, &PD::MemberGetUnit<PD::kCharSizeUnitShift>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutSizeUnit{Fn<PD, &PD::MemberPutUnit<PD::kCharSizeUnitShift>>, &kMin0, &kOneValue, kTypesPutLong};
template <int S>
constexpr UvraEntry kSide{Fn<PD, &PD::MemberGetSide<S>>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kFontSize{Fn<PD, &PD::MemberGetFontSize>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGet{Fn<PD, &PD::MemberGet>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetDoc{Fn<PD, &PD::MemberGetDocPageDeco>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kReflect{Fn<PD, &PD::MemberReflect>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kRegSystem{Fn<PD, &PD::MemberRegSystem>, &kMin0, &kNoParams, kTypesAny};

constexpr std::uint32_t M = kUvraKindMethod;
constexpr Row kRows[] = {
    {u"Head", &kSide<PD::kHead>},
    {u"Foot", &kSide<PD::kFoot>},
    {u"Left", &kSide<PD::kLeft>},
    {u"Right", &kSide<PD::kRight>},
    {u"FontSize", &kFontSize},
    {u"Deal", &kGetDeal, &kPutDeal},
    {u"OddEven", &kGetOddEven, &kPutOddEven},
    {u"MarginUnit", &kGetMarginUnit, &kPutMarginUnit},
    {u"CharSizeUnit", &kGetSizeUnit, &kPutSizeUnit},
    {u"Get", &kGet, nullptr, M},
    {u"GetDocPageDeco", &kGetDoc, nullptr, M},
    {u"Reflect", &kReflect, nullptr, M},
    {u"RegSystem", &kRegSystem, nullptr, M},
};
constexpr IID kIid{0xF1A7C358, 0x6D92, 0x4B04, {0x9E, 0x31, 0x47, 0xBA, 0x0C, 0x85, 0xD2, 0x6E}};

}  // namespace

const UvraClassInfo& PageDecoSetupClassInfo() { return ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
