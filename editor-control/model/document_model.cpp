/*
 * Holds the tables and text stores of one document and keeps them in step while the text changes.
 * Init builds the fixed tables in dependency order, while side tables appear on first request
 * through one helper, so most code here has to accept a null slot. Clear and ClearDocument empty
 * the same members to different depths. Font marking walks styles, frame layouts and texts, and a
 * purge follows only a completed walk. CreateObject attaches text parts and accesses before
 * handing them out, and the On... methods pass each edit to the position tables that exist.
 */
#include "editor-control/model/document_model.h"

#include <new>
#include <utility>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/string_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/tag_cursor.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/model/number_text.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo {
namespace {

// The link and summary getters look only at the low word of their argument: 0x10001 counts as 1
// and 0x10000 as 0, whatever the high word carries.
constexpr std::int32_t kLow16 = 0xFFFF;

bool CreatesWhenOne(std::int32_t a) { return (a & kLow16) == 1; }
bool CreatesWhenZero(std::int32_t a) { return (a & kLow16) == 0; }

constexpr std::uint16_t kNoFont = 0xFFFF;

// True once the table has taken every font it holds: nothing is left to find.
bool MarkFont(CFontTable& fonts, std::uint16_t id) {
  // Ids with bit 15 set name no entry in the font table, so 0x7FFF is the largest id passed on and
  // the cast below never turns negative. False here means only that nothing was marked and the
  // walk must go on.
  if (id == kNoFont || (id & 0x8000) != 0) return false;
  return fonts.MarkUsedFont(static_cast<std::int16_t>(id));
}

bool MarkFonts(CFontTable& fonts, const CharAttr* attrs, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (MarkFont(fonts, attrs[i].fontId)) return true;
  }
  return false;
}

// The small texts a paragraph keeps in its record block carry their own
// character attributes.
bool MarkParagraphFonts(CFontTable& fonts, CTextStore& store, std::int32_t pos) {
  // Returns true only when the font table reports that all its fonts are marked. A position where
  // no block can be attached gives false, so the caller simply continues with the next unit.
  CParaRecordBlock block(&store);
  if (!block.AttachAt(pos)) return false;
  // Both ends of the code range belong to the small texts, hence the inclusive comparison.
  for (std::uint16_t code = para::kFirstSmallText; code <= para::kLastSmallText; ++code) {
    std::int32_t length = 0;
    // A missing record and an empty one are passed over alike, which also keeps a negative length
    // away from the vector sizes below.
    if (!block.GetRecordLength(code, length) || length <= 0) continue;
    // Raises the same exception as a real failed allocation, so the handlers in the marking
    // methods cover both cases.
    if (platform::AllocationFails()) throw std::bad_alloc();
    std::vector<char16_t> units(static_cast<std::size_t>(length));
    std::vector<CharAttr> attrs(static_cast<std::size_t>(length));
    std::int32_t count = 0;
    // a record that cannot be read leaves count 0 and marks nothing
    static_cast<void>(block.ReadRecordWithCharAttrs(code, units.data(), attrs.data(), length, count));
    if (MarkFonts(fonts, attrs.data(), count)) return true;
  }
  return false;
}

// Walks one text unit by unit, stepping over tags. A tag whose head is
// broken is stepped over one unit at a time: reading too much only keeps a
// font, reading too little would lose one.
bool MarkStoreFonts(CFontTable& fonts, CTextStore& store) {
  // A store holding only its end unit gives 0 here and has nothing to mark.
  const std::int32_t count = store.Count() - 1;  // without the end unit
  if (count <= 0) return false;
  if (platform::AllocationFails()) throw std::bad_alloc();
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> attrs(static_cast<std::size_t>(count));
  // Fewer units than asked for may come back. The walk is bounded by this number, since entries
  // past it hold no text.
  const std::int32_t read = store.ReadUnitsAndCharAttrs(0, count, units.data(), attrs.data());
  for (std::int32_t pos = 0; pos < read;) {
    // These defaults describe a plain unit: no tag kind, one step forward.
    int kind = -1;
    std::int32_t length = 1;
    const bool whole = GetTagKindAndLength(units.data() + pos, static_cast<std::size_t>(read - pos), kind, length);
    // The length comes from the text itself and is checked before it moves pos. Zero or less would
    // stall the loop, and a length past the end cannot be a whole tag: with read 10 and pos 8, a
    // length of 5 exceeds the 2 units left, so the walk takes one unit and goes on at 9.
    if (!whole || length <= 0 || length > read - pos) {
      kind = -1;
      length = 1;
    }
    if (kind < 0) {
      // Only units outside tags have their own font marked. A whole tag contributes nothing by
      // itself, except a paragraph block, whose small texts are searched from the position of its
      // tag.
      if (MarkFont(fonts, attrs[static_cast<std::size_t>(pos)].fontId)) return true;
    } else if (kind == tag::kParagraphBlockKind && MarkParagraphFonts(fonts, store, pos)) {
      return true;
    }
    pos += length;
  }
  return false;
}

// A table whose initialisation takes the control.
template <typename T>
std::unique_ptr<T> MadeAndInitialised(TextStoreOwner* control) {
  // When Init refuses, the new table is destroyed and null goes back, so the slot stays empty and
  // a later request tries again.
  auto table = std::make_unique<T>();
  return table->Init(control) ? std::move(table) : nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the table
// types, and unique_ptr needs the complete types to destroy them.
CDocumentModel::CDocumentModel() = default;

CDocumentModel::~CDocumentModel() {
  // These resets run before the members are destroyed implicitly. That implicit order is the
  // reverse of declaration, which would leave stores_ until after every other table.
  namedRanges_.reset();
  // The stores go before the tables they report to.
  stores_.reset();
}

template <typename T, typename Make>
T* CDocumentModel::OnFirstUse(std::unique_ptr<T>& slot, bool create, Make make) {
  // An existing table is returned whatever create says; the flag matters only for an empty slot.
  // Null therefore means absent and not asked for, refused by its maker, or out of memory, and
  // callers have to check for it. Running out of memory does not leave this method as an
  // exception.
  if (slot || !create) return slot.get();
  try {
    slot = make();
  } catch (const std::bad_alloc&) {
    slot.reset();
  }
  return slot.get();
}

int CDocumentModel::Init(TextStoreOwner* control, const ModelParts* parts) {
  // Checked before anything is assigned, so a call without parts leaves the model as it was. Later
  // failures differ: a missing frame list or missing initial stores raise std::bad_alloc, while
  // refused figures or style defaults give 0 with the tables already made.
  if (!parts) return 0;
  control_ = control;
  parts_ = parts;
  stores_ = std::make_unique<CTextStoreTable>(control);
  // The font table has to exist before the frame list and the style defaults, which both receive
  // it below.
  fonts_ = std::make_unique<CFontTable>(control_);
  styles_ = std::make_unique<CStyleTable>();
  styles_->MarkAsDocumentTable();
  frames_ = parts_->MakeFrameList();
  if (!frames_) throw std::bad_alloc();
  frames_->SetFontTable(fonts_.get());
  fieldFormatting_ = parts_->MakeFieldFormatting();
  // The factory may answer null for this store, which is why each use of keisen_ tests it first.
  keisen_ = parts_->MakeKeisenStore();
  rankState_ = std::make_unique<CRankDisplayState>(this);
  if (!stores_->CreateInitialStores()) throw std::bad_alloc();
  if (ResetFrameList() == 0) return 0;
  if (keisen_) keisen_->Bind(control);
  // The control cannot hand out the store table before Init returns.
  return styles_->ReadStyleDefaults(control, fonts_.get(), stores_.get()) ? 1 : 0;
}

// The list is emptied in place: the factory may have handed it out.
int CDocumentModel::ResetFrameList() {
  // The conditional operator binds last in the return below: the answer is 1 without a control or
  // when the control resets its figures, and 0 only when it refuses.
  if (frames_) frames_->DeleteAllFrames();
  return !control_ || control_->ResetFigures() ? 1 : 0;
}

bool CDocumentModel::ResetStyleTable() {
  // Having no style table counts as success. With one, only an answer of exactly 1 does; any other
  // value is a failure.
  return !styles_ || styles_->ResetStyleTable(control_, fonts_.get(), stores_.get()) == 1;
}

// Goes deeper than ClearDocument: fonts, styles, summary ranges, rank state and all stores are
// emptied or dropped too. The mark tag and tracked range tables are emptied but stay the same
// objects, whereas the tables that are reset here come back only through their getters, so
// pointers to those must not be kept across this call.
int CDocumentModel::Clear() {
  notes_.reset();
  mergeData_.reset();
  if (fonts_) fonts_->Clear();
  if (markTags_) markTags_->DestroyAll();
  if (trackedRanges_) trackedRanges_->Clear();
  if (groupingFileNames_) groupingFileNames_->Clear();
  groupingFileNames_.reset();
  // Nothing of the old text stays linked, even when a step below fails.
  numberingLinks_.reset();
  pageRefLinks_.reset();
  footnoteLinks_.reset();
  stringLinks_.reset();
  pageIndexLinks_.reset();
  namedRanges_.reset();
  summaryRanges_.reset();
  rankState_.reset();
  if (!stores_) return 0;
  // The decoration stores go with the whole table, unrecorded: deleting them
  // one by one would record their texts and mark the new document modified.
  stores_->DestroyContents();
  // The style table answers with store numbers for page decorations. Those stores are gone now, so
  // the numbers must be forgotten before new stores are made and the style table is reset.
  if (styles_) styles_->ForgetDecorationStores();
  if (keisen_) keisen_->Bind(control_);
  // Each step from here needs the one before it, and a 0 comes back with the old contents already
  // removed.
  if (!stores_->CreateInitialStores()) return 0;
  if (!ResetStyleTable()) return 0;
  return ResetFrameList();
}

int CDocumentModel::ClearDocument() {
  // Fonts, styles, summary ranges and the rank state are not reset here. The main store is emptied
  // in place and keeps its number, while the footnote store is removed altogether.
  notes_.reset();
  mergeData_.reset();
  if (markTags_) markTags_->DestroyAll();
  if (trackedRanges_) trackedRanges_->Clear();
  CTextStore* main = nullptr;
  if (stores_ && stores_->FindStore(CTextStoreTable::kMainText, main)) main->Clear();
  // a document without footnotes has no footnote text to remove
  if (stores_) static_cast<void>(stores_->RemoveStore(CTextStoreTable::kFootnoteText));
  groupingFileNames_.reset();
  // The clearing goes on when the figures refuse; the answer says so.
  const int figures = ResetFrameList();
  // The link tables stay for the new text, without links into the old one.
  if (numberingLinks_) numberingLinks_->Reset();
  if (pageRefLinks_) pageRefLinks_->Reset();
  if (footnoteLinks_) footnoteLinks_->Reset();
  if (pageIndexLinks_) pageIndexLinks_->Reset();
  // This table is emptied through a call of its own name, yet like the other link tables it stays
  // the same object.
  if (stringLinks_) stringLinks_->ClearStrings();
  namedRanges_.reset();
  if (keisen_) keisen_->Bind(control_);
  // Only the figures decide the answer; a missing main store does not show in it.
  return figures;
}

void CDocumentModel::RemovePendingStores() {
  while (!pendingRemovals_.empty()) {
    const std::uint16_t number = pendingRemovals_.front();
    // The number leaves the list before any table is told, and the loop tests the list afresh each
    // time. Numbers added while a store is being removed are thus handled in the same call, with
    // no iterator to go stale.
    pendingRemovals_.erase(pendingRemovals_.begin());
    // Tags and ruled-line pieces are dropped for every listed number, kNoStore included; only the
    // store removal below leaves that value out.
    if (markTags_) markTags_->DropStore(static_cast<std::int16_t>(number));
    if (keisen_) keisen_->RemoveStorePieces(number);
    // a number the table no longer has is already gone
    if (number != kNoStore && stores_) static_cast<void>(stores_->RemoveStore(number));
  }
}

void CDocumentModel::DeleteSummaryRanges() { summaryRanges_.reset(); }

// The style streams join here when the style table reads them.
int CDocumentModel::LoadFontsAndStyles(platform::Storage& storage) {
  // Failure is nonzero too: callers have to compare with 1 or kFontReadFailed, not test for zero.
  // A missing font table gives the same answer as a failed read.
  return fonts_ && fonts_->ReadFontStream(storage) ? 1 : kFontReadFailed;
}

// Marks are rebuilt from nothing: the style table first, then every text.
// True when every font is accounted for, so that nothing may be dropped.
bool CDocumentModel::MarkTextAndStyleFonts() {
  // Expects fonts_, styles_ and stores_ to be set, which both callers check; only frames_ may be
  // missing. Old marks must go first, or a font used before but no longer would survive the purge.
  fonts_->ResetUsedMarks(false);
  if (styles_->MarkUsedFonts()) return true;
  for (std::size_t i = 0; frames_ && i < frames_->GetFrameCount(); ++i) {
    const FrameTextLayout* layout = frames_->GetTextLayout(i);
    // Frames without a text layout name no fonts and are passed over.
    if (layout && styles_->MarkUsedFonts(*layout)) return true;
  }
  // This cursor belongs to the store table's walk and has to pass unchanged from FirstStore to
  // each NextStore.
  std::size_t it = 0;
  for (CTextStore* store = stores_->FirstStore(it); store; store = stores_->NextStore(it)) {
    if (MarkStoreFonts(*fonts_, *store)) return true;
  }
  return false;
}

void CDocumentModel::MarkUsedFonts() {
  if (!fonts_) return;
  if (!stores_ || !styles_) {
    // Without stores or styles the use of a font cannot be established, so all count as used.
    fonts_->MarkAllUsed();
    return;
  }
  try {
    // true only says the walk could stop early
    static_cast<void>(MarkTextAndStyleFonts());
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    // An interrupted walk leaves fonts unmarked that later texts may use. Marking all of them
    // replaces that partial result.
    fonts_->MarkAllUsed();
  }
}

void CDocumentModel::MarkFragmentFonts(CTextStore& text, CTextStore* footnotes) {
  if (!fonts_) return;
  // The document's own stores are not needed here, since the texts come as arguments. The frames'
  // layouts are not visited either.
  if (!styles_) {
    fonts_->MarkAllUsed();
    return;
  }
  try {
    fonts_->ResetUsedMarks(false);
    // true only says the walk could stop early
    if (styles_->MarkUsedFonts() || MarkStoreFonts(*fonts_, text)) return;
    if (footnotes) static_cast<void>(MarkStoreFonts(*fonts_, *footnotes));  // an early stop only ends the walk
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    fonts_->MarkAllUsed();
  }
}

// When the walk cannot finish every font is kept.
void CDocumentModel::CheckFontReferences() {
  if (!fonts_ || !stores_ || !styles_ || fonts_->GetCount() == 0) return;
  try {
    // True means that every font is marked, so a purge would find nothing. False means the walk
    // reached its end, and only then are the marks complete enough to delete by.
    if (MarkTextAndStyleFonts()) return;  // every font is in use
    fonts_->PurgeUnused();
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
    fonts_->MarkAllUsed();
  }
}

void CDocumentModel::ReportOutOfMemory() const {
  if (control_) control_->ReportOutOfMemory();
}

// Turns a text id into a store number first and looks the number up last, so an unknown kind, a
// missing frame and an absent store all end in null.
CTextStore* CDocumentModel::GetTextStore(const TextId& id) const {
  if (!stores_) return nullptr;
  std::uint16_t number = 0;
  switch (id.kind) {
    case TextId::kMain:
    // A sub text has no store of its own and shares the main text's.
    case TextId::kSubText: number = CTextStoreTable::kMainText; break;
    case TextId::kFootnote: number = CTextStoreTable::kFootnoteText; break;
    case TextId::kPageDecoration:
      if (!styles_) return nullptr;
      // Page decorations are keyed by word2 and word3, frames by word1.
      number = styles_->GetPageDecoStore(static_cast<std::uint16_t>(id.word2), static_cast<std::uint16_t>(id.word3));
      break;
    case TextId::kFrame:
      if (!frames_ || !frames_->HasFrame(id.word1)) return nullptr;
      number = frames_->GetTextLinkId(id.word1);
      break;
    default: return nullptr;
  }
  // A decoration or frame may exist without a text; its number is then kNoStore and must not reach
  // the lookup.
  if (number == kNoStore) return nullptr;
  CTextStore* store = nullptr;
  return stores_->GetStore(number, store) ? store : nullptr;
}

// --- side tables -----------------------------------------------------------

CMarkTagTable* CDocumentModel::GetMarkTags(int flag) {
  return OnFirstUse(markTags_, flag != 0, [&] { return std::make_unique<CMarkTagTable>(control_); });
}

CTrackedRangeTable* CDocumentModel::GetTrackedRanges(int flag) {
  return OnFirstUse(trackedRanges_, flag != 0, [&] { return MadeAndInitialised<CTrackedRangeTable>(control_); });
}

CGroupingFileNameTable* CDocumentModel::GetGroupingFileNames(int flag) {
  return OnFirstUse(groupingFileNames_, flag != 0,
                    [&] { return MadeAndInitialised<CGroupingFileNameTable>(control_); });
}

CNoteTable* CDocumentModel::GetNotes(int flag) {
  return OnFirstUse(notes_, flag != 0, [&] { return MadeAndInitialised<CNoteTable>(control_); });
}

CNamedRangeTable* CDocumentModel::GetNamedRanges(int flag) {
  return OnFirstUse(namedRanges_, flag != 0, [&] { return MadeAndInitialised<CNamedRangeTable>(control_); });
}

CMergeDataTable* CDocumentModel::GetMergeData(int flag) {
  return OnFirstUse(mergeData_, flag != 0, [&] { return MadeAndInitialised<CMergeDataTable>(control_); });
}

CSummaryRangeTable* CDocumentModel::GetSummaryRanges(std::int32_t a) {
  // An argument of 0x10001 creates the table here, because only the low word is compared.
  return OnFirstUse(summaryRanges_, CreatesWhenOne(a), [&] { return MadeAndInitialised<CSummaryRangeTable>(control_); });
}

CRankDisplayState* CDocumentModel::GetRankDisplayState(std::int32_t a) {
  // Compares the whole argument, unlike the summary ranges: 1 creates the state and 0x10001 does
  // not. Init already makes one, so creation matters mainly after Clear has dropped it.
  return OnFirstUse(rankState_, a == 1, [this] { return std::make_unique<CRankDisplayState>(this); });
}

ModelNumberingLinks* CDocumentModel::NumberingLinks(std::int32_t a) {
  // Without parts there is no factory to ask, so the request only returns what the slot holds. The
  // factory may also answer null, hence the test before the model is bound.
  return OnFirstUse(numberingLinks_, CreatesWhenZero(a) && parts_, [this] {
    auto table = parts_->MakeNumberingLinks();
    if (table) table->BindModel(this);
    return table;
  });
}

const FrameTextLayout* CDocumentModel::GetFrameTextSettings(std::int32_t id, std::int32_t& width,
                                                                  std::int32_t& height) const {
  const FrameTextLayout* settings = frames_ ? frames_->GetFrameSettings(id) : nullptr;
  // Settings can be non-null only when frames_ is, so the second call needs no test of its own.
  // Width and height count only when the result is not null.
  return settings && frames_->GetFrameSize(id, width, height) ? settings : nullptr;
}

CPageRefLinkTable* CDocumentModel::GetPageRefLinks(std::int32_t a) {
  return OnFirstUse(pageRefLinks_, CreatesWhenZero(a), [this]() -> std::unique_ptr<CPageRefLinkTable> {
    auto table = std::make_unique<CPageRefLinkTable>();
    return table->Init(control_, styles_.get(), FormatNumberText) ? std::move(table) : nullptr;
  });
}

ModelFootnoteLinks* CDocumentModel::FootnoteLinks(std::int32_t a) {
  return OnFirstUse(footnoteLinks_, CreatesWhenZero(a) && parts_, [this] {
    auto table = parts_->MakeFootnoteLinks();
    if (table) table->BindModel(this);
    return table;
  });
}

CPageIndexLinkTable* CDocumentModel::GetPageIndexLinks(std::int32_t a) {
  return OnFirstUse(pageIndexLinks_, CreatesWhenZero(a), [this] {
    auto table = std::make_unique<CPageIndexLinkTable>();
    table->Init(control_);
    return table;
  });
}

CStringLinkTable* CDocumentModel::GetStringLinks(std::int32_t a) {
  return OnFirstUse(stringLinks_, CreatesWhenZero(a), [&] { return MadeAndInitialised<CStringLinkTable>(control_); });
}

// --- factory ---------------------------------------------------------------

namespace {

// Only constructs the part. CreateObject must still attach it, and an unknown kind gives null.
std::unique_ptr<CTextPart> MakeTextPart(CDocumentModel* model, const TextId& id) {
  switch (id.kind) {
    case TextId::kMain: return std::make_unique<CMainTextPart>(model, id);
    case TextId::kFootnote: return std::make_unique<CFootnoteTextPart>(model, id);
    case TextId::kPageDecoration: return std::make_unique<CPageDecoTextPart>(model, id);
    case TextId::kFrame: return std::make_unique<CFrameTextPart>(model, id);
    case TextId::kSubText: return std::make_unique<CSubTextPart>(model, id);
    default: return nullptr;
  }
}

}  // namespace

int CDocumentModel::CreateObject(int kind, ModelObjectPtr& out, const TextId* id) {
  // Emptied first, so each failing path below leaves the caller with nothing, even if out held an
  // object on entry.
  out.reset();
  try {
    switch (kind) {
      case kTextPartObject: {
        if (!id) return 0;
        std::unique_ptr<CTextPart> part = MakeTextPart(this, *id);
        // A part that cannot attach is destroyed here and never reaches the caller.
        if (!part || !part->Attach()) return 0;
        out = std::move(part);
        return 1;
      }
      case kTextAccessObject: {
        // Accepts kinds from kMain to kFrame, both included, and refuses others before anything is
        // allocated.
        if (!id || id->kind < TextId::kMain || id->kind > TextId::kFrame) return 0;
        auto access = std::make_unique<CTextStoreAccess>(this, *id);
        if (!access->Attach()) return 0;
        out = std::move(access);
        return 1;
      }
      case kTagCursorObject: out = std::make_unique<CTagCursor>(this); return 1;
      case kFrameListObject:
        if (!frames_) return 0;
        // Both frames_ and out now point at the same list. This works only because letting go
        // through out does not delete it.
        out.reset(frames_.get());
        return 1;
      case kKeisenCommandsObject:
        if (parts_) out = parts_->MakeKeisenCommands(control_);
        // Still empty from the reset above when there are no parts or the factory made nothing,
        // which gives 0.
        return out ? 1 : 0;
      case kKeisenPieceListObject:
        if (parts_) out = parts_->MakeKeisenPieceList(keisen_.get());
        return out ? 1 : 0;
      default: return 0;
    }
  } catch (const std::bad_alloc&) {
    out.reset();
    return 0;
  }
}

bool CDocumentModel::ReplayTableUndo(CUndoManager& log, std::uint32_t type) {
  // The range is half open: with 24 as its first type it takes 24 to 27 and leaves 28 to the
  // grouping records.
  if (type >= undo::kMarkTagFirst && type < undo::kMarkTagFirst + 4) {
    // Mark tag and named range records need a table that already exists. Grouping and summary
    // records create theirs on demand, since their getters are called with 1.
    return markTags_ && markTags_->ReplayUndo(log, type);
  }
  if (type == undo::kNamedRangeOn || type == undo::kNamedRangeOff) {
    return namedRanges_ && namedRanges_->ReplayUndo(type);
  }
  if (type == undo::kGroupingRemoved || type == undo::kGroupingAdded) {
    CGroupingFileNameTable* table = GetGroupingFileNames(1);
    return table && table->ReplayUndo(log, type) == 1;
  }
  if (type == undo::kSummaryRanges) {
    CSummaryRangeTable* table = GetSummaryRanges(1);
    return table && table->ReplayUndo(log);
  }
  // The record is untouched here, and the caller has to offer it elsewhere.
  return false;
}

// --- text changes ------------------------------------------------------------

void CDocumentModel::OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (markTags_) markTags_->FollowInsert(static_cast<std::int16_t>(store), pos, count);
  if (trackedRanges_) trackedRanges_->OnUnitsInserted(store, pos, count);
  // The ruled-line store has one call for all changes, taking old count, new count and store size.
  // An insertion is 0 old units and count new ones, with 0 passed as the size; a deletion is the
  // reverse, with the real size.
  if (keisen_) keisen_->OnTextChanged(store, pos, 0, count, 0);
  if (store == CTextStoreTable::kMainText && summaryRanges_) summaryRanges_->OnUnitsInserted(pos, count);
}

void CDocumentModel::OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count,
                                   std::int32_t storeCount) {
  // The summary ranges are not told here. They learn of deletions through OnMainTextDeleting
  // alone.
  if (markTags_) markTags_->FollowDelete(static_cast<std::int16_t>(store), pos, count);
  if (trackedRanges_) trackedRanges_->OnUnitsDeleted(store, pos, count);
  if (keisen_) keisen_->OnTextChanged(store, pos, count, 0, storeCount);
}

void CDocumentModel::OnTextReplaced(std::uint16_t store, std::int32_t pos, std::int32_t oldCount,
                                    std::int32_t newCount, std::int32_t storeCount) {
  if (markTags_) markTags_->FollowReplace(static_cast<std::int16_t>(store), pos, oldCount, newCount);
  if (trackedRanges_) trackedRanges_->OnUnitsReplaced(store, pos, oldCount, newCount);
  if (keisen_) keisen_->OnTextChanged(store, pos, oldCount, newCount, storeCount);
}

void CDocumentModel::OnMainTextDeleting(std::int32_t pos, std::int32_t count) {
  // Takes no store number, so it must be called for the main text only; positions from another
  // store would shift the wrong ranges.
  if (summaryRanges_) summaryRanges_->OnUnitsDeleted(pos, count);
}

void CDocumentModel::OnInsertReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (trackedRanges_) trackedRanges_->OnUnitsInserted(store, pos, count);
  if (store == CTextStoreTable::kMainText && summaryRanges_) summaryRanges_->OnUnitsInserted(pos, count);
}

void CDocumentModel::OnDeleteReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) {
  if (trackedRanges_) trackedRanges_->OnUnitsDeleted(store, pos, count);
}

void CDocumentModel::OnStoreAppended(std::uint16_t target, std::uint16_t source, std::int32_t pos) {
  // The tables take source before target, the reverse of this method's own parameters. Swapping
  // them would move the entries the wrong way.
  if (markTags_) markTags_->MoveStore(static_cast<std::int16_t>(source), static_cast<std::int16_t>(target), pos);
  if (trackedRanges_) trackedRanges_->OnStoreMoved(source, target, pos);
}

void CDocumentModel::OnStoreDropped(std::uint16_t store) {
  // The mark tag table takes signed store numbers, hence the cast here and in the other calls to
  // it.
  if (markTags_) markTags_->DropStore(static_cast<std::int16_t>(store));
  if (trackedRanges_) trackedRanges_->OnStoreDropped(store);
  if (keisen_) keisen_->RemoveStorePieces(store);
}

HRESULT CDocumentModel::CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode,
                                             int option, StreamPtr* out) const {
  // Before Init, or with a null control, the stream is made directly in the storage. Either way
  // the result and out are passed back as the called function leaves them.
  if (control_) return control_->CreateDocumentStream(storage, name, mode, option, out);
  return CreateStorageStream(storage, name, mode, option, out);
}

}  // namespace mavo::ovmavo
