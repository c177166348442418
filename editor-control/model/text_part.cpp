/*
 * Binds a reader to one text of the document model and holds, for its current position, the
 * character, paragraph and page style sources that formatting is resolved from. Attach fetches the
 * text store and the style and font tables and has to succeed first, since the later lookups rely
 * on them. MovePosition and LoadParagraph then bring in the state of a position, while the tag
 * helpers read raw units through a window of their own. Derived values sit behind validity bits
 * and a generation number, so a change of source also drops what was computed from it. The derived
 * parts extend Attach to find the page style, sub-record or area format that belongs to their kind
 * of text.
 */
#include "editor-control/model/text_part.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "editor-control/attributes/format_attrs.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/model/text_part_fields.h"
#include "editor-control/model/text_part_levels.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

// Differs from key 0, which stands for the document's own page style; neither key is looked up in
// the style table.
constexpr std::int32_t kNoPageStyle = -1;
constexpr std::int32_t kDocumentPageStyle = 0;
constexpr std::int32_t kFirstSubRecord = 1;
constexpr std::int32_t kLastSubRecord = 7;
// Sub-record n is filed under code 127 + n, so records 1 to 7 use codes 128 to 134.
constexpr std::int32_t kSubRecordBase = 127;
constexpr std::int32_t kRecordHeadUnits = 2;
constexpr std::uint8_t kNoGridMode = 1;
constexpr std::uint8_t kVerticalFlow = 1;
constexpr std::uint32_t kSpecialDocumentFlag = 0x200;
// Ratios are kept in percent and read in per mille; a paragraph drawn at
// exactly this ratio is laid out by its spacing.
constexpr std::int32_t kRatioToPerMille = 10;
constexpr std::int32_t kSpacedRatio = 10000;

// Tag units.
constexpr char16_t kTagOpen = 28;
constexpr char16_t kTagOpenEnd = 29;
constexpr char16_t kTagClose = 31;
constexpr std::int32_t kOpenTagLength = 7;
// A closing tag ends in kTagClose at p, with its kind at p - 1 and its length at p - 3 (low) and p
// - 2 (high). An opening tag starts with kTagOpen at p, with its kind at p + 1 and its length at p
// + 2 and p + 3.
constexpr std::int32_t kCloseLengthOffset = 3;

bool NamesPageStyle(std::int32_t key) { return key != kDocumentPageStyle && key != kNoPageStyle; }

// Lengths in tags are stored low unit first.
std::int32_t Length32(char16_t low, char16_t high) {
  // The high unit is widened to unsigned before the shift, because a value from 0x8000 up would
  // overflow a signed int. Low 5 and high 1 give 65536 + 5 = 65541.
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(high) << 16) | low);
}

}  // namespace

CTextPart::CTextPart(CDocumentModel* model, const TextId& id) : model_(model), id_(id) {}

CTextPart::~CTextPart() = default;

// On false the members may be partly set, so a part that failed to attach must not be used.
bool CTextPart::Attach() {
  if (!model_) return false;
  store_ = model_->GetTextStore(id_);
  // A count of zero marks a run as empty, so units read from a previously bound store are not
  // served for the new one.
  for (ReadRun& run : runs_) run.count = 0;
  storeStamp_ = store_ ? &store_->ChangeStamp() : nullptr;
  styles_ = model_->GetStyleTable();
  fonts_ = model_->GetFontTable();
  if (!store_ || !styles_ || !fonts_) return false;
  // Has to be set before ResetState, which reads the line length kind from it to choose the
  // starting layout.
  docPageStyle_ = &styles_->DocumentPageStyle();
  ResetState();
  return true;
}

namespace {
// Shared by all parts, so no two changes get the same number, even in different parts. The first
// number given out is 1. Relaxed order is enough because only uniqueness matters, not the order of
// other memory accesses.
std::atomic<std::uint64_t> charGenerations{0};
}  // namespace

void CTextPart::NoteCharStateChange() {
  charGeneration_ = charGenerations.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CTextPart::ResetState() {
  NoteCharStateChange();
  // A part fixed to one page style keeps it through a reset.
  if (!keepPageStyle_) {
    pageStyleKey_ = kNoPageStyle;
    pageStyle_ = nullptr;
  }
  // No valid position equals -1, so the next MovePosition cannot take its early return for an
  // unchanged position.
  pos_ = -1;
  unit_ = 0;
  charAttr_ = kDefaultCharAttr;
  hasDirect_ = false;
  charStyleKey_ = 0xFFFF;
  charStyle_ = nullptr;
  ForgetParagraph();
  formatValid_ = 0;
  windowPos_ = -1;
  windowCount_ = 0;
  layoutBlock_ = 0;
  layoutState_ = 0;
  ClearGeometry();
  pageSide_ = 1;
  unitCachePos_ = -1;
  // ClearGeometry leaves this bit alone, so it outlasts the dropping of cached metrics.
  if (docPageStyle_ && docPageStyle_->LineLengthKind == kNoGridMode) layoutState_ |= kSpacedLayout;
}

void CTextPart::ClearParagraphSources() {
  std::fill(std::begin(sources_), std::end(sources_), para_source::kNone);
}

void CTextPart::ClearGeometry() {
  NoteCharStateChange();
  layoutState_ &= ~(kColumnLengthCached | kSpacingCached | kCharsPerLineCached | kLineLengthCached |
                    kCharPitchCached | kBlockMetricsCached | kLineFeed2Cached);
}

void CTextPart::InvalidateLayout() {
  ClearGeometry();
  formatValid_ = 0;
}

// Returns 1 when the style is in use and 0 for an unknown key, which leaves the current style in
// place. Keys 0 and -1 succeed with a null record, so that only the document page style remains.
int CTextPart::UsePageStyle(std::int32_t key) {
  if (keepPageStyle_) return 1;
  PageStyleRecord* record = nullptr;
  if (NamesPageStyle(key)) {
    CPageStyleBuffer* style = styles_ ? styles_->FindPageStyleByKey(static_cast<std::uint16_t>(key)) : nullptr;
    if (!style) return 0;
    record = &style->record;
  }
  // The record is compared as well as the key, since SetPageStyleRecord swaps the record without
  // touching the key.
  if (key == pageStyleKey_ && record == pageStyle_) return 1;
  pageStyleKey_ = key;
  pageStyle_ = record;
  layoutBlock_ = 0;
  // The selected layout block belonged to the old style, so the selection goes back to block 0
  // with it.
  layoutState_ &= ~kLayoutBlockSelected;
  DropSettingsCaches();
  return 1;
}

void CTextPart::DropSettingsCaches() {
  ClearGeometry();
  ClearParagraphSources();
  formatValid_ = 0;
}

// Keeps the caller's pointer without copying, so the record has to outlive its use here. The key
// stays as it was.
void CTextPart::SetPageStyleRecord(PageStyleRecord* record) {
  pageStyle_ = record;
  DropSettingsCaches();
}

void CTextPart::SetDocPageStyleRecord(DocumentPageStyleRecord* record) {
  // Null goes back to the document's own record, so docPageStyle_ does not become null here.
  docPageStyle_ = record ? record : &styles_->DocumentPageStyle();
  DropSettingsCaches();
}

bool CTextPart::IsSpecialDocumentMode() {
  if (id_.kind != TextId::kMain && id_.kind != TextId::kSubText) return false;
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  return control && (control->GetDocumentStateFlags() & kSpecialDocumentFlag) != 0;
}

// Leaves the state untouched if the position is negative, unchanged or unreadable.
void CTextPart::MovePosition(std::int32_t pos) {
  if (pos < 0 || pos == pos_ || !store_) return;
  const ReadRun* run = ReadRunAt(pos);
  if (!run) return;
  const CharAttr& attr = run->records[pos - run->pos];
  // One step on from a bound unit that opens and closes nothing, outside
  // every element, crosses no element boundary: the walk has nothing to do.
  const bool plainStep = pos == pos_ + 1 && pos_ == syncedPos_ && scanPos_ == pos_ && entered_.empty() &&
                         charStyleKey_ == syncedStyleKey_ && pos - 1 >= run->pos &&
                         run->units[pos - 1 - run->pos] != tag::kOpen &&
                         run->units[pos - 1 - run->pos] != tag::kPartClose;
  // Assigned only now because plainStep compares the new position with the old one.
  pos_ = pos;
  posStamp_ = run->stamp;
  unit_ = run->units[pos - run->pos];
  // Compared as the stored bytes: the record has no padding.
  if (std::memcmp(&attr, &charAttr_, sizeof(CharAttr)) != 0) {
    charAttr_ = attr;
    hasDirect_ = !CharAttrRef::IsDefault(attr);
    NoteCharStateChange();
  }
  // The character's own record is read apart: the character level follows
  // only its style, the elements it lies in and the caller's override.
  const std::uint16_t key = CharAttrRef::HasNoCharStyle(attr) ? 0xFFFF : attr.charStyleKey;
  // Carries the marks of the element walk along, so that the next single step can be plain too.
  if (plainStep) syncedPos_ = scanPos_ = pos;
  if (key == charStyleKey_) return;
  // Keeps the synced key equal to charStyleKey_, which is set below; if they differed, the next
  // step could not be plain.
  if (plainStep) syncedStyleKey_ = key;
  NoteCharStateChange();
  charStyleKey_ = key;
  // Only the character level depends on this key, so the paragraph level and those above stay
  // valid.
  formatValid_ &= ~kCharLevelBits;
  const CStyleEntry* style = key == 0xFFFF ? nullptr : styles_->FindStyleFormatByKey(key);
  charStyle_ = style ? &style->record : nullptr;
}

// Serves the position from one of two buffered runs, or refills the older one. The returned
// pointer is good only until its slot is refilled, which the next miss does not do, as it takes
// the other slot.
const CTextPart::ReadRun* CTextPart::ReadRunAt(std::int32_t pos) {
  if (const ReadRun* run = FindReadRun(pos)) return run;
  ReadRun& run = runs_[olderRun_];
  run.count = store_->ReadAhead(pos, kRunUnits, run.units, run.records);
  run.pos = pos;
  // Read after the read: bringing a run of a streamed text in changes it.
  run.stamp = store_->ChangeStamp();
  if (run.count <= 0) {
    run.count = 0;
    return nullptr;
  }
  // Flips between 0 and 1. It is skipped after a failed read, so the emptied slot is the next one
  // to be filled.
  olderRun_ = 1 - olderRun_;
  return &run;
}

void CTextPart::ForgetParagraph() {
  ClearParagraphSources();
  formatValid_ &= 0x7;  // the paragraph level and above
  ClearGeometry();
  hasParaRecord_ = false;
  paraStyleKey_ = 0xFFFF;
  // A style override stands in for the text's own paragraph style and stays in force from one
  // paragraph to the next.
  paraStyle_ = styleOverride_;
  paraPos_ = -1;
  if (paraProps_) paraProps_->Clear();
}

bool CTextPart::EnsureParaProps() {
  if (!paraProps_) paraProps_ = NewParaProps();
  return paraProps_ != nullptr;
}

// A paragraph without a record still passes through FinishParagraph, so that overrides take
// effect. With a style override the text's record is not read at all.
void CTextPart::LoadParagraph(std::int32_t pos) {
  ForgetParagraph();
  if (pos < 0 || !store_) return;
  paraPos_ = pos;
  if (!EnsureParaProps()) return;
  if (!styleOverride_) {
    CParaRecordBlock block(store_);
    if (block.Locate(pos)) hasParaRecord_ = block.Parse(*paraProps_) == 1;
  }
  FinishParagraph();
}

// Does the work of LoadParagraph for a block the caller has already positioned; paraPos_ stays -1.
// Returns whether a record, a style override or a property override supplied anything.
bool CTextPart::LoadParagraphFromBlock(CParaRecordBlock& block) {
  ForgetParagraph();
  if (!store_ || !EnsureParaProps()) return false;
  // A part that ignores the text's records has nothing to read here.
  if (!styleOverride_) hasParaRecord_ = block.Parse(*paraProps_) == 1;
  const bool given = hasParaRecord_ || styleOverride_ || propsOverride_;
  FinishParagraph();
  return given;
}

void CTextPart::FinishParagraph() {
  // Merged before the lookups below, so that a style key or ratio given by the override takes part
  // in them.
  if (propsOverride_) {
    // the part sets only the whole-record mask
    static_cast<void>(ApplyParaPropsMask(propsOverride_.get(), *paraProps_, propsOverrideMask_));
    hasParaRecord_ = true;
  }
  if (!styleOverride_) {
    std::uint16_t key = paraProps_->styleKey;
    // The second key counts only if the first is unset (0xFFFF) and it is not -1 itself. If no
    // style is found, paraStyle_ stays null and paraStyleKey_ stays 0xFFFF.
    if (key == 0xFFFF && paraProps_->value80b != -1) key = static_cast<std::uint16_t>(paraProps_->value80b);
    const CStyleEntry* style = key == 0xFFFF ? nullptr : styles_->FindStyleFormatByKey(key);
    if (style) {
      paraStyleKey_ = key;
      paraStyle_ = &style->record;
    }
  }
  std::int32_t horzRatio = -1;
  // A ratio of 0 in the record means unset and lets the paragraph style decide. A stored 80
  // becomes 800 per mille; -1 remains if neither source has one.
  if (hasParaRecord_ && paraProps_->horzRatio != 0) {
    horzRatio = paraProps_->horzRatio * kRatioToPerMille;
  } else if (paraStyle_ && U16Set(paraStyle_->CharHRatio)) {
    horzRatio = paraStyle_->CharHRatio * kRatioToPerMille;
  }
  if (horzRatio == kSpacedRatio || GetParaLineKind() == 1) layoutState_ |= kSpacedLayout;
  NoteCharStateChange();
}

// The record is held by pointer, not copied, and null ends the override. The current paragraph is
// forgotten, so it has to be loaded again.
void CTextPart::SetParaStyleOverride(const StyleFormatRecord* style) {
  styleOverride_ = style;
  ForgetParagraph();
}

// Null properties or an empty mask remove the override. Otherwise a private copy is kept, so the
// caller's object may go away afterwards.
bool CTextPart::SetParaPropsOverride(const ParaProps* props, std::uint32_t mask) {
  if (!props || mask == 0) {
    propsOverride_.reset();
    propsOverrideMask_ = 0;
    ForgetParagraph();
    return true;
  }
  auto copy = NewParaProps();
  // The copy is built completely before it replaces anything, so a failure keeps the earlier
  // override.
  if (!copy || !ApplyParaPropsMask(props, *copy, mask)) return false;
  propsOverride_ = std::move(copy);
  propsOverrideMask_ = mask;
  ForgetParagraph();
  return true;
}

// --- tags ----------------------------------------------------------------------

bool CTextPart::CoverWindow(std::int32_t pos, std::int32_t n) {
  if (!store_ || pos < 0 || pos + n > store_->Count()) return false;
  // Reuse needs the whole range inside the window. If it holds 64 units from 200, a request for 2
  // units at 262 ends at 264 and fits, while one at 263 refills from 263.
  if (windowPos_ >= 0 && pos >= windowPos_ && pos + n <= windowPos_ + windowCount_) return true;
  windowCount_ = store_->ReadUnits(pos, kWindowUnits, window_);
  windowPos_ = windowCount_ > 0 ? pos : -1;
  return windowCount_ >= n;
}

// Does no range check, so CoverWindow must have succeeded for this position first.
char16_t CTextPart::WindowUnit(std::int32_t pos) const { return window_[pos - windowPos_]; }

std::int32_t CTextPart::TagLengthAt(std::int32_t pos, char16_t unit) {
  // A unit of 0 means the caller has not read it yet, so it is fetched here.
  if (unit == 0) {
    if (!CoverWindow(pos, 1)) return 1;
    unit = WindowUnit(pos);
  }
  // Four units are needed: the mark, the kind and both halves of the length. Plain or cut-off
  // input counts as 1 unit.
  if (unit != kTagOpen || !CoverWindow(pos, 4)) return 1;
  return Length32(WindowUnit(pos + 2), WindowUnit(pos + 3));
}

std::int32_t CTextPart::TagLengthBefore(std::int32_t pos, char16_t unit) {
  if (unit == 0) {
    if (!CoverWindow(pos, 1)) return 1;
    unit = WindowUnit(pos);
  }
  if (unit == kTagOpenEnd) return kOpenTagLength;
  // For a closing mark at 50 the length is read from 47 and 48. A position below 3 leaves no room
  // for it and counts as a single unit.
  if (unit != kTagClose || pos < kCloseLengthOffset || !CoverWindow(pos - kCloseLengthOffset, 2)) return 1;
  return Length32(WindowUnit(pos - kCloseLengthOffset), WindowUnit(pos - kCloseLengthOffset + 1));
}

// Works from the first unit of an opening tag or the last unit of a closing tag; other positions,
// kTagOpenEnd included, give -1.
std::int32_t CTextPart::TagKindNear(std::int32_t pos) {
  if (!CoverWindow(pos, 1)) return -1;
  const char16_t unit = WindowUnit(pos);
  if (unit == kTagOpen) return CoverWindow(pos, 2) ? WindowUnit(pos + 1) : -1;
  if (unit == kTagClose && pos >= kCloseLengthOffset) return CoverWindow(pos - 1, 1) ? WindowUnit(pos - 1) : -1;
  return -1;
}

CTextElements* CTextPart::GetElements() {
  if (!store_) return nullptr;
  // Built on first use and owned by the part; callers get a borrowed pointer.
  if (!elements_) elements_ = std::make_unique<CTextElements>(store_);
  return elements_.get();
}

// --- kinds ---------------------------------------------------------------------------

bool CMainTextPart::Attach() {
  if (!CTextPart::Attach()) return false;
  if (!NamesPageStyle(id_.word2)) return true;
  fixedPageStyle_ = id_.word2;
  static_cast<void>(UsePageStyle(id_.word2));  // an unknown key leaves the style as it was
  // Set only after the call above, because UsePageStyle returns at once when this flag is on.
  keepPageStyle_ = true;
  return true;
}

bool CSubTextPart::Attach() {
  if (!CMainTextPart::Attach()) return false;
  if (id_.word2 < kFirstSubRecord || id_.word2 > kLastSubRecord) return false;
  record_ = id_.word2;
  CParaRecordBlock block(store_);
  if (!block.Locate(id_.word1)) return false;
  std::int32_t codePos = -1, length = 0;
  if (!block.FindRecord(static_cast<std::uint16_t>(kSubRecordBase + record_), codePos, length)) return false;
  // The content starts after the record head: a code found at 400 gives a start of 402.
  start_ = codePos + kRecordHeadUnits;
  length_ = length;
  return true;
}

bool CAreaTextPart::Attach() {
  if (!CTextPart::Attach()) return false;
  boundToArea_ = true;
  return true;
}

bool CFootnoteTextPart::Attach() {
  if (!CAreaTextPart::Attach()) return false;
  if (id_.word2 == kDocumentPageStyle) {
    area_ = docPageStyle_->FormatPart;
  } else {
    const CPageStyleBuffer* style = styles_->FindPageStyleByKey(static_cast<std::uint16_t>(id_.word2));
    if (!style) return false;
    area_ = style->record.FormatPart;
  }
  hasArea_ = true;
  NoteCharStateChange();
  return true;
}

// The footnote format follows the record of its page style.
void CFootnoteTextPart::SetPageStyleRecord(PageStyleRecord* record) {
  CTextPart::SetPageStyleRecord(record);
  // area_ is a copy and would keep the old format if not taken again. A null record leaves it as
  // it was.
  if (id_.word2 != kDocumentPageStyle && record) area_ = record->FormatPart;
  // The base call already advanced the generation, but before area_ changed; this second step
  // covers the new format.
  NoteCharStateChange();
}

void CFootnoteTextPart::SetDocPageStyleRecord(DocumentPageStyleRecord* record) {
  CTextPart::SetDocPageStyleRecord(record);
  // Reads docPageStyle_ rather than the argument, since the base call has replaced a null record
  // with the document's own.
  if (id_.word2 == kDocumentPageStyle) area_ = docPageStyle_->FormatPart;
  NoteCharStateChange();
}

bool CPageDecoTextPart::Attach() {
  if (!CAreaTextPart::Attach()) return false;
  if (id_.word3 < 0 || id_.word3 >= kDecorationCount) return false;
  if (!NamesPageStyle(id_.word2) || id_.word3 == CStyleTable::kPageNumberEntry) {
    TakeEntry(docPageStyle_->Decorations[id_.word3]);
    return true;
  }
  // The key names a real style here, so success leaves pageStyle_ pointing at its record for the
  // next line.
  if (!UsePageStyle(id_.word2)) return false;
  TakeEntry(pageStyle_->Decorations[id_.word3]);
  return true;
}

// Copies the entry's values, so the part has to take it again whenever the record behind it is
// swapped.
void CPageDecoTextPart::TakeEntry(const PageDecorationEntry& entry) {
  CopyFormatAttrs(area_, entry);
  hasArea_ = true;
  NoteCharStateChange();
  mode_ = entry.OnFlag;
  placement_ = entry.PlacementCode;
  distanceA_ = entry.Distance;
  distanceB_ = entry.DecoValue3;
  mirror_ = entry.DecoSwitch1;
}

void CPageDecoTextPart::RetakeEntry() {
  // The page number entry, a key without a page style, or a missing record all lead back to the
  // document's entry.
  const bool own = NamesPageStyle(id_.word2) && id_.word3 != CStyleTable::kPageNumberEntry && pageStyle_;
  TakeEntry(own ? pageStyle_->Decorations[id_.word3] : docPageStyle_->Decorations[id_.word3]);
}

void CPageDecoTextPart::SetPageStyleRecord(PageStyleRecord* record) {
  CTextPart::SetPageStyleRecord(record);
  RetakeEntry();
}

void CPageDecoTextPart::SetDocPageStyleRecord(DocumentPageStyleRecord* record) {
  CTextPart::SetDocPageStyleRecord(record);
  RetakeEntry();
}

// Entry 0 is always the document's; its part never switches.
int CPageDecoTextPart::UsePageStyle(std::int32_t key) {
  if (id_.word3 == CStyleTable::kPageNumberEntry) return 1;
  return CTextPart::UsePageStyle(key);
}

// A frame without a text format (not a box or merge field) has no text part.
bool CFrameTextPart::Attach() {
  if (!CAreaTextPart::Attach()) return false;
  const FrameTextLayout* settings = model_->GetFrameTextSettings(id_.word1, width_, height_);
  if (!settings) return false;
  // The frame list's size wins if it knows the frame; otherwise width_ and height_ stay as the
  // call above left them.
  GetAreaSize(width_, height_);
  SetFrameSettings(*settings);
  return true;
}

// The outputs are written only on success, so callers should set them beforehand.
void CFrameTextPart::GetAreaSize(std::int32_t& width, std::int32_t& height) const {
  const ModelFrameList* frames = model_ ? model_->GetFrameList() : nullptr;
  std::int32_t w = 0, h = 0;
  if (!frames || !frames->GetFrameSize(id_.word1, w, h)) return;
  width = w;
  height = h;
}

void CFrameTextPart::SetFrameSettings(const FrameTextLayout& settings) {
  CopyFormatAttrs(area_, settings);
  hasArea_ = true;
  NoteCharStateChange();
  top_ = settings.TopMargin;
  bottom_ = settings.BottomMargin;
  left_ = settings.LeftMargin;
  right_ = settings.RightMargin;
  vertical_ = settings.TextFlow == kVerticalFlow;
  autoExpand_ = settings.AutoExpand;
  lineCount_ = settings.LineCount;
  // Comes last, so that values cached from the old margins, flow or line count are computed again
  // from the new ones.
  DropSettingsCaches();
}

void CFrameTextPart::SetBoxSize(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
  DropSettingsCaches();
}

void CFrameTextPart::GetAreaBoxSize(std::int32_t& width, std::int32_t& height) const {
  width = width_;
  height = height_;
}

// Margins come off in the box's own directions before the swap. A 1000 by 600 box with margins of
// 50 leaves 900 by 500, which vertical flow reports as width 500 and height 900. The result tells
// whether the swap took place.
bool CFrameTextPart::GetFrameTextAreaSize(std::int32_t& width, std::int32_t& height) const {
  width = width_ - left_ - right_;
  height = height_ - top_ - bottom_;
  if (vertical_) std::swap(width, height);
  return vertical_;
}

}  // namespace mavo::ovmavo
