#include "editor-control/language/kelmo_if.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/style_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/language/kelmo_highlighter.h"
#include "editor-control/language/search/search_replacer.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kSoftHyphen = 0xAD;
constexpr char16_t kRuledLinePlaceholder = 21;
constexpr char16_t kHyphenationPoint = 4;
constexpr char16_t kTab = 9;
constexpr char16_t kEndOfText = 0xFFFF;
constexpr std::uint32_t kCorrectionModeState = 0x2;
constexpr std::uint16_t kCommentLineRecord = 45;
constexpr std::uint16_t kPickedOutRecord = 46;
constexpr std::uint16_t kRankRecord = 80;
constexpr std::uint16_t kRubyElement = 5;
constexpr std::uint16_t kNumberingElement = 10;
constexpr std::uint16_t kNumberingReferenceElement = 11;
constexpr std::uint32_t kUndoLocationRecord = 79;
constexpr std::uint32_t kHistoryPositionRecord = 78;
constexpr std::uint32_t kVisitRecord = 77;
// What a visit record says happened to the history.
constexpr std::uint32_t kVisitAppended = 0;
constexpr std::uint32_t kVisitRemoved = 1;
constexpr std::uint32_t kVisitMarked = 4;
constexpr std::uint32_t kDeletionAtStart = 5;
constexpr std::uint16_t kFootnoteElement = 15;
constexpr std::int32_t kElementPayload = 8;
constexpr std::uint16_t kFrameAnchorElement = 29;
constexpr std::uint16_t kFrameAnchorElement2 = 48;
constexpr std::uint16_t kCorrectionInsertElement = 65;
constexpr std::uint16_t kCorrectionDeleteElement = 66;
constexpr std::uint32_t kElementOpensText = 0x1;
constexpr std::uint32_t kElementKeepsMode = 0x200;
constexpr char16_t kPartShown = 0x1;
constexpr char16_t kPartComputed = 0x80;
constexpr int kModeTaken = 0;
constexpr int kModeSubstituted = 1;
constexpr int kModeLeftOut = 2;
constexpr int kDraftScreen = 0;
constexpr int kPageImageScreen = 1;
constexpr int kPrintScreen = 2;
constexpr std::intptr_t kFootnoteTextKind = 1;
constexpr std::intptr_t kPageDecorationKind = 2;
constexpr std::intptr_t kFrameTextKind = 3;
constexpr std::int32_t kMainArea = 2;
constexpr std::int32_t kNoteArea = 3;
constexpr std::int32_t kFrameArea = 4;
constexpr std::int32_t kPageDecorationArea = 9;
constexpr std::int32_t kNoteArea2 = 17;

struct ModeName {
  std::u16string_view name;
  int mode;
};
constexpr ModeName kModeNames[] = {{u"Start", CIKelmoIf::kModeStart},     {u"Next", CIKelmoIf::kModeNext},
                                   {u"Current", CIKelmoIf::kModeCurrent}, {u"Cursor", CIKelmoIf::kModeCursor},
                                   {u"Undo", CIKelmoIf::kModeUndo},       {u"LogicalStart", CIKelmoIf::kModeLogicalStart}};

std::uint32_t Value32(CTextStore& s, std::int32_t p) {
  return s.GetUnit(p) | (static_cast<std::uint32_t>(s.GetUnit(p + 1)) << 16);
}

bool IsSubstituted(char16_t u) {
  return u <= 1 || u == 3 || (u >= 5 && u <= 8) || (u >= 15 && u <= 27) || u == 29 || u == 31;
}

// The mode an element's parts are read in.
int ElementMode(std::uint16_t type, std::uint32_t flags, int mode, bool extended) {
  switch (type) {
    case kRubyElement:
    case kCorrectionInsertElement: return mode;
    case kNumberingElement:
    case kNumberingReferenceElement: return extended ? mode : std::max(mode, kModeSubstituted);
    case kFrameAnchorElement:
    case kFrameAnchorElement2: return mode == kModeLeftOut ? kModeLeftOut : kModeSubstituted;
    case kCorrectionDeleteElement: return kModeLeftOut;
    default:
      if (flags & kElementKeepsMode) return mode;
      return (flags & kElementOpensText) ? std::max(mode, kModeSubstituted) : kModeLeftOut;
  }
}

}  // namespace

// ---- The paragraph ----------------------------------------------------------------

void CKelmoParagraph::Clear() {
  text_.clear();
  map_.clear();
  connection_ = 0;
  location_ = KelmoLocation{};
  allowance_ = 0;
  focusOffset_ = 0;
  focusLength_ = 0;
  focusHighlighted_ = false;
}

bool CKelmoParagraph::SetFocusOffset(std::int32_t offset) {
  if (offset < 0 || offset > Length()) return false;
  focusOffset_ = offset;
  return true;
}

bool CKelmoParagraph::SetFocusLength(std::int32_t length) {
  if (length < 0 || static_cast<std::int64_t>(focusOffset_) + length > Length()) return false;
  focusLength_ = length;
  return true;
}

void CKelmoParagraph::Append(char16_t c, std::int32_t position, bool taken, std::uint32_t flags) {
  KelmoUnitEntry e;
  e.position = position;
  e.end = taken ? position + 1 : -1;
  e.flags = flags | (map_.empty() ? 0u : (map_.back().flags & 0xFFFF0000u));
  text_.push_back(c);
  map_.push_back(e);
}

// ---- Checked strings --------------------------------------------------------------

namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Where each character of the multibyte text begins.
std::vector<bool> CharacterStarts(const std::string& bytes) {
  std::vector<bool> starts(bytes.size() + 1, false);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    starts[i] = true;
    if (IsLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ++i;
  }
  starts[bytes.size()] = true;
  return starts;
}

// The last n bytes of the text's multibyte form; a character cut in two becomes a space.
std::u16string LastBytes(const std::u16string& text, std::size_t n) {
  std::string bytes = platform::UnicodeToAnsi(text);
  if (bytes.size() > n) {
    const std::size_t cut = bytes.size() - n;
    const std::vector<bool> starts = CharacterStarts(bytes);
    bytes = bytes.substr(cut);
    if (!starts[cut]) bytes[0] = ' ';
  }
  return platform::AnsiToUnicode(bytes);
}

// The first n bytes; a character cut in two becomes a space.
std::u16string FirstBytes(const std::u16string& text, std::size_t n) {
  std::string bytes = platform::UnicodeToAnsi(text);
  if (bytes.size() > n) {
    const std::vector<bool> starts = CharacterStarts(bytes);
    const bool split = !starts[n];
    bytes.resize(n);
    if (split) bytes[n - 1] = ' ';
  }
  return platform::AnsiToUnicode(bytes);
}

}  // namespace

bool CKelmoCheckedStrings::Add(std::int32_t handle, const CKelmoParagraph& paragraph, std::int32_t preceding,
                               std::int32_t following) {
  if (handle < 0 || preceding < 0 || following < 0 || preceding > kMostContext || following > kMostContext) return false;
  const std::u16string& text = paragraph.Strings();
  const std::int32_t size = paragraph.Length();
  const std::int32_t offset = std::min(paragraph.FocusOffset(), size);
  const std::int32_t after = std::min(offset + paragraph.FocusLength(), size);
  CKelmoCheckedStringItem made;
  CKelmoCheckedStringItem* item = &made;
  item->location.textKind = paragraph.Location().textKind;
  item->location.part = paragraph.Location().part;
  item->location.start = offset < size ? paragraph.Map()[static_cast<std::size_t>(offset)].position : -1;
  item->location.end = after > 0 ? paragraph.Map()[static_cast<std::size_t>(after - 1)].end : -1;
  item->location.valid = true;
  const std::int32_t before = std::min(preceding, offset);
  const std::u16string head = std::u16string(static_cast<std::size_t>(preceding - before), u' ') +
                              text.substr(static_cast<std::size_t>(offset - before), static_cast<std::size_t>(before));
  item->preceding = LastBytes(head, static_cast<std::size_t>(preceding));
  std::u16string tail = text.substr(static_cast<std::size_t>(after), static_cast<std::size_t>(following));
  tail.resize(static_cast<std::size_t>(following), u' ');
  item->following = FirstBytes(tail, static_cast<std::size_t>(following));
  items_[handle] = std::move(made);
  return true;
}

const CKelmoCheckedStringItem* CKelmoCheckedStrings::Item(std::int32_t handle) const {
  const auto found = items_.find(handle);
  return found == items_.end() ? nullptr : &found->second;
}

// ---- The session ------------------------------------------------------------------

int CIKelmoIf::ModeOf(std::u16string_view name) {
  for (const ModeName& m : kModeNames) {
    if (m.name == name) return m.mode;
  }
  return kModeUnknown;
}

std::int16_t CIKelmoIf::ExtendedMode() {
  if (extendedMode_ != 0 && extendedMode_ != 1) extendedMode_ = 0;
  return extendedMode_;
}

void CIKelmoIf::SetExtendedMode(std::int32_t value) { extendedMode_ = static_cast<std::int16_t>(value < 0 || value > 1 ? 0 : value); }

CTextStore* CIKelmoIf::StoreOf(std::uint16_t part) const {
  CTextStoreTable* table = control_ ? control_->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!table || !table->FindStore(part, store)) return nullptr;
  return store;
}

void CIKelmoIf::BuildScopes() {
  scopes_.clear();
  screen_ = edit_ ? edit_->Host().GetScreenType() : kDraftScreen;
  fromRanges_ = false;
  CEditRange* ranges = edit_ ? edit_->GetRangeList() : nullptr;
  if (ranges && ranges->Count() > 0 && ScopesFromRanges(*ranges)) {
    fromRanges_ = true;
    Follow();  // the history follows the edits inside the ranges
    return;
  }
  if (!StoreOf(0)) return;
  AddWholeScope(0, 0);
  // Notes are read where the screen shows them: the page image only when the document has some.
  if (screen_ == kDraftScreen) return;
  AddWholeScope(kFootnoteTextKind, CTextStoreTable::kFootnoteText);
  if (screen_ < kPrintScreen) return;
  CDocumentModel* model = edit_ ? edit_->Host().GetDocumentModel() : nullptr;
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  std::vector<std::uint16_t> decorations;
  if (styles) static_cast<void>(styles->CollectPageDecoStores(decorations, 0));  // none appended: nothing to read
  for (const std::uint16_t store : decorations) AddWholeScope(kPageDecorationKind, store);
}

void CIKelmoIf::AddWholeScope(std::intptr_t kind, std::uint16_t part) {
  CTextStore* store = StoreOf(part);
  if (!store) return;
  CKelmoScope scope;
  scope.textKind = kind;
  scope.part = part;
  scope.end = store->Count() - 1;  // the text length: its end unit
  scopes_.push_back(scope);
}

bool CIKelmoIf::ScopesFromRanges(CEditRange& ranges) {
  for (std::int32_t i = 0; i < ranges.Count(); ++i) {
    CRangeUnit* range = ranges.GetRange(i, true);
    std::int32_t store = 0, start = 0, end = 0;
    if (!range || !range->IsValid() || !RangeBounds(*range, store, start, end) || end <= start) continue;
    std::intptr_t kind = 0;
    switch (range->StartAreaKind()) {
      case kMainArea: kind = 0; break;
      case kNoteArea:
      case kNoteArea2: kind = kFootnoteTextKind; break;
      case kFrameArea: kind = kFrameTextKind; break;
      case kPageDecorationArea: kind = kPageDecorationKind; break;
      default: continue;
    }
    range->SetFlags(CRangeUnit::kHoldDisplay, true);
    CKelmoScope scope;
    scope.textKind = kind;
    scope.part = static_cast<std::uint16_t>(store);
    scope.start = scope.current = start;
    scope.end = end - 1;
    scopes_.push_back(scope);
  }
  return !scopes_.empty();
}

bool CIKelmoIf::RangeBounds(CRangeUnit& range, std::int32_t& store, std::int32_t& start, std::int32_t& end) {
  if (range.GetUnit() != CRangeUnit::kRectangle) return range.ReadTrackedRange(store, start, end);
  // a rectangle runs from its first piece's start to its last piece's end
  const std::vector<RangePiece> pieces = RangePieces(range);
  if (pieces.empty()) return false;
  store = pieces.front().start.PartNumber();
  start = pieces.front().start.position;
  end = pieces.back().end.position;
  return start >= 0 && end >= 0 && pieces.back().end.PartNumber() == store;
}

bool CIKelmoIf::IsCheckable(CTextStore& store, std::int32_t position) const {
  CParaRecordBlock block(&store);
  const bool located = block.Locate(position) == 1;  // a paragraph without records has none of them
  std::int32_t at = 0, length = 0;
  char16_t value = 0;
  auto record = [&](std::uint16_t code, char16_t& out) {
    return located && block.FindRecord(code, at, length, &out) == 1 && length > 0;
  };
  const bool comment = record(kCommentLineRecord, value) && value != 0;
  if (screen_ != kDraftScreen || !edit_) return !comment;
  // the draft screen checks what it shows: comment lines while shown, the ranks down to its level
  EditEngineHost& host = edit_->Host();
  if (comment && !host.ShowsCommentLines()) return false;
  std::int32_t level = -1;
  bool pickOut = false;
  if (!host.GetOutlineDisplay(level, pickOut)) return true;
  if (level >= 0) {
    char16_t rank = 0;
    const bool ranked = record(kRankRecord, rank) && rank >= 1 && rank <= level;
    CDocumentModel* model = host.GetDocumentModel();
    CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
    CParagraphFilter* filter = state ? state->Filter() : nullptr;
    if (!ranked && !(filter && filter->IsInRange(position, CParagraphFilter::kExpanded) == 1)) return false;
  }
  char16_t picked = 0;
  return !pickOut || (record(kPickedOutRecord, picked) && picked != 0);
}

bool CIKelmoIf::RefreshNumbering(CKelmoScope& scope, CTextStore& store, std::int32_t p) {
  CDocumentModel* model = edit_ ? edit_->Host().GetDocumentModel() : nullptr;
  if (!model) return false;
  CEditText text(edit_);
  const bool lines = text.SelectPart(scope.part) == 1;
  const std::int32_t firstLine = lines ? text.SetLineOfPosition(p) : -1;
  CElementEditor elements(&store, model);
  CElementEditor::FieldRefresh out;
  const std::int32_t before = store.Count();
  if (elements.RefreshFieldText(p, out) != 1) return false;
  const std::int32_t change = store.Count() - before;
  // what lies after the element moved with its new text
  for (CKelmoScope& s : scopes_) {
    if (s.part != scope.part) continue;
    if (s.end > p) s.end += change;
    if (&s != &scope && s.current > p) s.current += change;
  }
  for (CKelmoScope::Nesting& n : scope.nesting) {
    if (!n.part && n.end > p) n.end += change;
  }
  if (firstLine >= 0) {
    static_cast<void>(text.OnTextInserted(p, firstLine, change));  // the lines after it start later by as much
    const std::int32_t lastLine = text.SetLineOfPosition(p + std::max(elements.GetElementLength(p), 1));
    if (text.SetLine(firstLine) == firstLine) {
      static_cast<void>(text.RelayoutLineSpan(firstLine, lastLine < firstLine ? firstLine : lastLine + 1));  // always 1
    }
  }
  return true;
}

bool CIKelmoIf::InSymbolFont(const CFontTable* fonts, CTextStore& store, std::int32_t p) {
  CharAttr record;
  platform::TexFontBlock block;
  return fonts && store.GetCharAttr(p, record) &&
         fonts->GetFontInfoBlock(static_cast<std::int16_t>(record.fontId), block) && block.attributes2 < 0;
}

CIKelmoIf::Ended CIKelmoIf::ReadUnits(CKelmoScope& scope, CTextStore& store, std::int32_t& p) {
  CTextElements elements(&store);
  CDocumentModel* model = edit_ ? edit_->Host().GetDocumentModel() : nullptr;
  const CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  bool ruledLine = false;
  for (;;) {
    const std::int32_t last = store.Count() - 1;
    while (!scope.nesting.empty() && !scope.nesting.back().part && p >= scope.nesting.back().end) {
      scope.nesting.pop_back();
      continuation_ = false;
    }
    if (p >= last) {
      p = last;
      return Ended::kText;
    }
    if (scope.nesting.empty() && p > scope.end) {
      p = scope.end;
      return Ended::kRun;
    }
    const CKelmoScope::Nesting* inner = scope.nesting.empty() ? nullptr : &scope.nesting.back();
    const int mode = inner ? inner->mode : scope.mode;
    const bool ruby = inner && inner->rubyBase;
    const std::uint32_t flags = ruby ? CKelmoParagraph::kRubyBase : 0;
    const char16_t u = store.GetUnit(p);
    auto substitute = [&] {
      if (mode != kModeLeftOut) paragraph_.Append(kIdeographicSpace, p, false, flags);
    };
    auto character = [&](char16_t c) {
      if (mode == kModeTaken) paragraph_.Append(c, p, true, flags);
      if (mode == kModeSubstituted) paragraph_.Append(kIdeographicSpace, p, false, flags);
    };
    if (u == tag::kOpen) {
      const char16_t kind = store.GetUnit(p + 1);
      if (kind == tag::kElementKind) {
        std::uint32_t elementFlags = 0;
        static_cast<void>(elements.GetElementFlags(p, elementFlags));  // none read as 0
        const std::uint16_t type = elements.GetElementType(p);
        // a number is read as it stands now
        if (type == kNumberingElement || type == kNumberingReferenceElement) {
          static_cast<void>(RefreshNumbering(scope, store, p));  // nothing to refresh reads the text as it is
        }
        const std::int32_t whole = elements.GetElementLength(p);
        const std::int32_t header = elements.GetElementHeaderLength(p);
        if (whole <= 0 || header <= 0 || header > whole) return Ended::kFailed;
        CKelmoScope::Nesting element;
        element.end = p + whole;
        element.mode = ElementMode(type, elementFlags, mode, extendedMode_ == 1);
        element.rubyBase = ruby || type == kRubyElement;
        if (type == kCorrectionDeleteElement) continuation_ = true;
        // the notes' template: not shown on the page image, and nothing after it is
        if (type == kFootnoteElement && screen_ == kPageImageScreen && header > kElementPayload &&
            store.GetUnit(p + kElementPayload) == kEndOfText) {
          element.mode = kModeLeftOut;
          scope.finished = true;
        }
        scope.nesting.push_back(element);
        p += header;
        continue;
      }
      if (kind == tag::kPartOpenKind) {
        const char16_t partFlags = store.GetUnit(p + tag::kPartFlagsOffset);
        CKelmoScope::Nesting part;
        part.part = true;
        part.rubyBase = ruby;
        const bool hidden = !(partFlags & kPartShown) || (partFlags & kPartComputed);
        part.mode = mode <= kModeSubstituted && hidden ? kModeLeftOut : mode;
        scope.nesting.push_back(part);
        p += tag::kPartOpenLength;
        continue;
      }
      const std::uint32_t length = Value32(store, p + 2);
      if (length < static_cast<std::uint32_t>(tag::kTagHeadUnits) || length > static_cast<std::uint32_t>(last - p)) {
        return Ended::kFailed;
      }
      if (kind == tag::kRuledLineKind) {
        if (mode != kModeLeftOut) paragraph_.Append(kRuledLinePlaceholder, p, false, flags);
        ruledLine = true;
      }
      p += static_cast<std::int32_t>(length);
      continue;
    }
    if (u == tag::kPartClose) {
      if (inner && inner->part) {
        scope.nesting.pop_back();
        p += tag::kPartCloseLength;
        continue;
      }
      if (scope.allowance > 0 || continuation_) {
        if (scope.allowance > 0) --scope.allowance;
        p += tag::kPartCloseLength;
        continue;
      }
      // the text this scope may walk ends before the closing tag
      p -= 1;
      return Ended::kText;
    }
    if (u == kEndOfText) return Ended::kText;
    if (u >= 10 && u <= 14) {
      if (mode == kModeLeftOut || (ruledLine && u != 12 && u != 14)) {
        ++p;
        continue;
      }
      return u >= 13 ? Ended::kRun : Ended::kParagraph;
    }
    if (u == kHyphenationPoint) {
      if (!paragraph_.map_.empty()) paragraph_.map_.back().hyphenation = p;
    } else if (u == 2) {
      if (mode == kModeSubstituted) paragraph_.Append(kIdeographicSpace, p, false, flags);
    } else if (IsSubstituted(u)) {
      substitute();
    } else if (u == kTab || InSymbolFont(fonts, store, p)) {
      character(u' ');
    } else if (u == kSoftHyphen) {
      character(u'-');
    } else if (u >= 127 && u <= 255) {
      character(u' ');
    } else {
      character(u);
    }
    ++p;
  }
}

bool CIKelmoIf::ReadParagraph(CKelmoScope& scope) {
  CTextStore* store = StoreOf(scope.part);
  if (!store) return false;
  ClearParagraph();
  paragraph_.location_.textKind = scope.textKind;
  paragraph_.location_.part = scope.part;
  paragraph_.location_.start = scope.current;
  paragraph_.location_.valid = true;
  paragraph_.allowance_ = scope.allowance;
  std::int32_t p = scope.current;
  const Ended ended = ReadUnits(scope, *store, p);
  if (ended == Ended::kFailed) return false;
  paragraph_.location_.end = p;
  scope.current = p + 1;
  if (ended != Ended::kParagraph) paragraph_.connection_ |= CKelmoParagraph::kEndsRun;
  if (ended == Ended::kText || scope.current > scope.end) scope.finished = true;
  if (!scope.finished && !IsCheckable(*store, scope.current)) paragraph_.connection_ |= CKelmoParagraph::kEndsRun;
  return true;
}

bool CIKelmoIf::Walk() {
  for (CKelmoScope& scope : scopes_) {
    while (!scope.finished) {
      CTextStore* store = StoreOf(scope.part);
      if (!store) return false;
      const bool checkable = IsCheckable(*store, scope.current);
      if (!ReadParagraph(scope)) return false;
      if (checkable) return true;
    }
  }
  return false;
}

void CIKelmoIf::AppendVisit() {
  KelmoVisit visit;
  visit.connection = paragraph_.connection_;
  visit.location = paragraph_.location_;
  visit.allowance = paragraph_.allowance_;
  visit.logicalStart = extendedMode_ != 1;
  const bool reused = !spare_.empty();
  if (reused) spare_.pop_back();
  history_.push_back(visit);
  if (!reused) RecordVisitUndo(static_cast<std::int32_t>(history_.size() - 1), kVisitAppended, nullptr);
}

void CIKelmoIf::RemoveVisit(std::size_t index) {
  const KelmoVisit gone = history_[index];
  history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(index));
  RecordVisitUndo(static_cast<std::int32_t>(index), kVisitRemoved, &gone);
}

void CIKelmoIf::SpareFrom(std::size_t index) {
  while (history_.size() > index) {
    spare_.push_back(history_.back());
    history_.pop_back();
  }
}

void CIKelmoIf::UnspareUpTo(std::size_t size) {
  while (history_.size() < size && !spare_.empty()) {
    history_.push_back(spare_.back());
    spare_.pop_back();
  }
}

void CIKelmoIf::UpdateNewestVisit() {
  if (history_.empty()) return;
  KelmoLocation& newest = history_.back().location;
  const KelmoLocation& at = paragraph_.location_;
  if (newest.part == at.part && newest.start == at.start && newest.textKind == at.textKind) newest = at;
}

void CIKelmoIf::RecordVisitUndo(std::int32_t index, std::uint32_t operation, const KelmoVisit* visit) {
  CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr;
  if (!log) return;
  // always the full size, an empty visit included, so that the log's record sizes hold
  std::uint8_t record[kItemRecordSize] = {};
  PutLE32(record, static_cast<std::uint32_t>(index));
  PutLE32(record + 4, operation);
  if (visit) {
    std::uint8_t* v = record + 8;
    PutLE32(v, visit->connection);
    PutLE32(v + 4, static_cast<std::uint32_t>(visit->location.textKind));
    PutLE32(v + 8, visit->location.part);
    PutLE32(v + 12, static_cast<std::uint32_t>(visit->location.start));
    PutLE32(v + 16, static_cast<std::uint32_t>(visit->location.end));
    PutLE32(v + 20, visit->location.valid ? 1 : 0);
    PutLE32(v + 24, static_cast<std::uint32_t>(visit->allowance));
    PutLE32(v + 28, visit->hyphenationChanged ? 1 : 0);
    PutLE32(v + 32, visit->flags);
    PutLE32(v + 36, visit->logicalStart ? 1 : 0);
  }
  static_cast<void>(log->Record(kVisitRecord, record, sizeof record));  // a failed write has cleared the log
}

const CKelmoParagraph* CIKelmoIf::Item(int mode, std::int32_t offset, const KelmoCaret* caret) {
  if (mode == kModeNext || mode == kModeCurrent || mode == kModeCursor || mode == kModeLogicalStart) {
    RecordUndoLocation();
  }
  bool logicalStart = false;
  const bool positionRestored = positionRestored_;
  positionRestored_ = false;
  if (mode == kModeStart) {
    history_.clear();
    spare_.clear();
    continuation_ = false;
    BuildScopes();
    if (!Walk()) {
      ClearParagraph();
      return nullptr;
    }
    paragraph_.connection_ |= CKelmoParagraph::kStartsRun;
  } else if (mode == kModeNext) {
    if (history_.empty()) return nullptr;
    const bool afterRun = (history_.back().connection & CKelmoParagraph::kEndsRun) != 0;
    if (!Walk()) {
      ClearParagraph();
      return nullptr;
    }
    if (afterRun) paragraph_.connection_ |= CKelmoParagraph::kStartsRun;
  } else if (mode == kModeCurrent) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= history_.size()) return nullptr;
    const KelmoVisit& visit = history_[history_.size() - 1 - static_cast<std::size_t>(offset)];
    CKelmoScope* scope = ScopeOf(visit.location);
    if (!scope) return nullptr;
    // read again without moving the walk on
    CKelmoScope again = *scope;
    const bool continuation = continuation_;
    const bool read = ReadVisit(again, visit);
    continuation_ = continuation;
    if (!read) return nullptr;
    paragraph_.connection_ = visit.connection;
    return &paragraph_;
  } else if (mode == kModeCursor) {
    continuation_ = false;
    if (!caret || caret->position < 0) {
      ClearParagraph();
      return &paragraph_;  // the caret stands in no text: an empty paragraph
    }
    if (!ReadAtCaret(*caret)) return &paragraph_;
  } else if (mode == kModeUndo) {
    if (!undoLocation_.valid || !ReadUpTo(undoLocation_)) return nullptr;
    if (extendedMode_ == 1 && !positionRestored) {
      // the history goes back to the paragraph, which is appended again below
      const auto held = std::find_if(history_.rbegin(), history_.rend(), [&](const KelmoVisit& v) {
        return v.location.part == undoLocation_.part && v.location.start == undoLocation_.start;
      });
      const auto from = static_cast<std::size_t>(std::distance(held, history_.rend()));
      const bool found = held != history_.rend();
      while (found && history_.size() >= from) RemoveVisit(history_.size() - 1);
    }
  } else if (mode == kModeLogicalStart) {
    const auto marked = std::find_if(history_.rbegin(), history_.rend(), [](const KelmoVisit& v) { return v.logicalStart; });
    if (marked == history_.rend()) return nullptr;
    const KelmoVisit visit = *marked;
    CKelmoScope* scope = ScopeOf(visit.location);
    if (!scope || !ReadVisit(*scope, visit)) return nullptr;
    // the walk goes on after the marked paragraph; what came after it is kept for reuse
    const auto index = static_cast<std::size_t>(std::distance(marked, history_.rend()) - 1);
    SpareFrom(index);
    RecordHistoryPosition(static_cast<std::int32_t>(index));
    paragraph_.connection_ = visit.connection;
    logicalStart = true;
  } else {
    continuation_ = mode == kModeUnknown ? false : continuation_;
    return nullptr;
  }
  AppendVisit();
  if (logicalStart) history_.back().logicalStart = true;
  if (extendedMode_ != 1) paragraph_.connection_ = CKelmoParagraph::kStartsRun | CKelmoParagraph::kEndsRun;
  history_.back().connection = paragraph_.connection_;
  return &paragraph_;
}

CKelmoScope* CIKelmoIf::ScopeOf(const KelmoLocation& at) {
  for (CKelmoScope& s : scopes_) {
    if (s.part == at.part && s.textKind == at.textKind && s.start <= at.start && at.start <= s.end + 1) return &s;
  }
  return nullptr;
}

bool CIKelmoIf::ReadVisit(CKelmoScope& scope, const KelmoVisit& visit) {
  scope.current = visit.location.start;
  scope.allowance = visit.allowance;
  scope.finished = false;
  scope.nesting.clear();
  return ReadParagraph(scope);
}

bool CIKelmoIf::ReadAtCaret(const KelmoCaret& caret) {
  BuildScopes();
  while (Walk()) {
    const KelmoLocation& at = paragraph_.location_;
    if (at.part != caret.part || caret.position < at.start || caret.position > at.end) continue;
    const auto& map = paragraph_.map_;
    const auto onOrAfter = std::find_if(map.begin(), map.end(),
                                        [&](const KelmoUnitEntry& e) { return e.position >= caret.position; });
    paragraph_.focusOffset_ = static_cast<std::int32_t>(onOrAfter - map.begin());
    paragraph_.focusLength_ = 0;
    return true;
  }
  // The caret's paragraph is not checked: the walk starts at the next scope of its part.
  BuildScopes();
  const auto next = std::find_if(scopes_.begin(), scopes_.end(), [&](const CKelmoScope& s) {
    return s.part == caret.part && s.start >= caret.position;
  });
  if (next == scopes_.end()) {
    ClearParagraph();
    return false;
  }
  for (auto s = scopes_.begin(); s != next; ++s) {
    if (s->part == caret.part && s->start < next->start) s->finished = true;
  }
  if (!Walk()) {
    ClearParagraph();
    return false;
  }
  return true;
}

bool CIKelmoIf::ReadUpTo(const KelmoLocation& at) {
  BuildScopes();
  while (Walk()) {
    if (paragraph_.location_.part == at.part && paragraph_.location_.start == at.start) return true;
  }
  ClearParagraph();
  return false;
}

void CIKelmoIf::RecordUndoLocation() {
  CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr;
  if (!log || !paragraph_.location_.valid || !spare_.empty()) return;
  std::uint8_t record[kStateRecordSize];
  PutLE32(record, paragraph_.location_.part);
  PutLE32(record + 4, static_cast<std::uint32_t>(paragraph_.location_.start));
  PutLE32(record + 8, static_cast<std::uint32_t>(paragraph_.allowance_));
  static_cast<void>(log->Record(kUndoLocationRecord, record, sizeof record));  // a failed write has cleared the log
}

void CIKelmoIf::RecordHistoryPosition(std::int32_t index) {
  CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr;
  if (!log) return;
  std::uint8_t record[4];
  PutLE32(record, static_cast<std::uint32_t>(index));
  static_cast<void>(log->Record(kHistoryPositionRecord, record, sizeof record));  // a failed write has cleared the log
}

bool CIKelmoIf::IsEndOfRange() const {
  return std::all_of(scopes_.begin(), scopes_.end(), [](const CKelmoScope& s) { return s.finished; });
}

std::int16_t CIKelmoIf::Progress() const {
  std::int64_t total = 0, done = 0;
  for (const CKelmoScope& s : scopes_) {
    const std::int64_t size = static_cast<std::int64_t>(s.end) - s.start + 1;
    total += size;
    done += s.finished ? size : static_cast<std::int64_t>(s.current) - s.start + 1;
  }
  if (total == 0) return 0;
  if (done > total) return 100;
  return static_cast<std::int16_t>(done * 100 / total);
}

bool CIKelmoIf::SetLogicalStartPosition(std::int32_t offset) {
  const std::size_t k = static_cast<std::size_t>(std::max(offset, 0));
  if (k >= history_.size()) return false;
  const std::size_t index = history_.size() - 1 - k;
  history_[index].logicalStart = true;
  RecordVisitUndo(static_cast<std::int32_t>(index), kVisitMarked, &history_[index]);
  return true;
}

void CIKelmoIf::Delete(bool reverse) {
  DropHighlights();
  ClearParagraph();
  checked_.RemoveAll();
  history_.clear();
  spare_.clear();
  positionRestored_ = false;
  Unfollow();
  CEditRange* ranges = edit_ && fromRanges_ ? edit_->GetRangeList() : nullptr;
  if (ranges) {
    for (std::int32_t i = 0; i < ranges->Count(); ++i) {
      if (CRangeUnit* range = ranges->GetRange(i, false)) range->SetFlags(CRangeUnit::kHoldDisplay, false);
    }
    if (reverse) static_cast<void>(ranges->ReleaseAll());  // how many went is not asked
  }
  scopes_.clear();
  fromRanges_ = false;
  extendedMode_ = 0;
  continuation_ = false;
}

CIKelmoIf::CIKelmoIf() = default;
CIKelmoIf::CIKelmoIf(TextStoreOwner* control) : control_(control) {}
CIKelmoIf::~CIKelmoIf() = default;

void CIKelmoIf::ClearParagraph() {
  RemoveHighlight(CKelmoHighlighter::kFocusKey);
  paragraph_.Clear();
}

bool CIKelmoIf::ShowHighlight(std::int32_t key, const KelmoLocation& at, const ReverseRecord* box) {
  if (!edit_) return false;
  if (!highlighter_) {
    try {
      highlighter_ = std::make_unique<CKelmoHighlighter>(edit_);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  return highlighter_->Show(key, at, box);
}

void CIKelmoIf::RemoveHighlight(std::int32_t key) {
  if (highlighter_) highlighter_->Remove(key);
}

void CIKelmoIf::RemoveFindingHighlights() {
  if (highlighter_) highlighter_->RemoveFindings();
}

void CIKelmoIf::DropHighlights() { highlighter_.reset(); }

CTrackedRangeTable* CIKelmoIf::Tracked(bool make) const {
  CDocumentModel* model = edit_ ? edit_->Host().GetDocumentModel() : nullptr;
  return model ? model->GetTrackedRanges(make ? 1 : 0) : nullptr;
}

void CIKelmoIf::Follow() {
  CTrackedRangeTable* table = Tracked(true);
  if (!table || table == followed_) return;
  table->SetObserver(this);
  table->SetFlags(table->GetFlags() | CTrackedRangeTable::kInsertAtStartMoves | CTrackedRangeTable::kInsertAtEndGrows);
  followed_ = table;
}

void CIKelmoIf::Unfollow() {
  // only a table still reachable is told: one gone with its document holds no pointer to us
  CTrackedRangeTable* table = followed_ ? Tracked(false) : nullptr;
  if (table && table == followed_) {
    table->SetObserver(nullptr);
    table->SetFlags(table->GetFlags() &
                    ~(CTrackedRangeTable::kInsertAtStartMoves | CTrackedRangeTable::kInsertAtEndGrows));
  }
  followed_ = nullptr;
}

template <class F>
void CIKelmoIf::ForEachFollowed(std::int32_t store, F f) {
  checked_.ForEachLocation([&](KelmoLocation& at) {
    if (at.valid && at.part == store) f(at, nullptr);
  });
  if (!fromRanges_) return;
  for (KelmoVisit& visit : history_) {
    if (visit.location.valid && visit.location.part == store) f(visit.location, &visit);
  }
}

void CIKelmoIf::OnUnitsInserted(std::int32_t store, std::int32_t pos, std::int32_t n) {
  const std::uint32_t flags = followed_ ? followed_->GetFlags() : 0;
  ForEachFollowed(store, [&](KelmoLocation& at, const KelmoVisit* visit) {
    const bool endMoves = at.end >= 0 && (pos < at.end || (pos == at.end && (flags & CTrackedRangeTable::kInsertAtEndGrows)) ||
                                          at.end < at.start);
    // a visit whose start lost a deletion's text keeps it when an undo puts the text back
    const bool pinned = visit && visit->flags != 0;
    if (pos < at.start || (pos == at.start && (flags & CTrackedRangeTable::kInsertAtStartMoves) && !pinned)) at.start += n;
    if (endMoves) at.end += n;
  });
}

void CIKelmoIf::OnUnitsDeleted(std::int32_t store, std::int32_t pos, std::int32_t n) {
  if (fromRanges_) {
    for (std::size_t i = 0; i < history_.size(); ++i) {
      const KelmoLocation& at = history_[i].location;
      if (at.valid && at.part == store && at.start == pos) {
        RecordVisitUndo(static_cast<std::int32_t>(i), kDeletionAtStart, nullptr);
      }
    }
  }
  OnUnitsReplaced(store, pos, n, 0);
}

void CIKelmoIf::OnUnitsReplaced(std::int32_t store, std::int32_t pos, std::int32_t oldN, std::int32_t newN) {
  const std::int32_t after = pos + oldN;
  auto follow = [&](std::int32_t& v) {
    if (v >= after) {
      v += newN - oldN;
    } else if (v > pos) {
      v = pos;
    }
  };
  ForEachFollowed(store, [&](KelmoLocation& at, const KelmoVisit*) {
    follow(at.start);
    if (at.end >= 0) follow(at.end);
  });
  if (!fromRanges_) return;
  for (std::size_t i = history_.size(); i-- > 0;) {
    const KelmoLocation& at = history_[i].location;
    if (at.part == store && at.end >= 0 && at.end < at.start) RemoveVisit(i);
  }
}

void CIKelmoIf::OnStoreDropped(std::int32_t store) {
  ForEachFollowed(store, [](KelmoLocation& at, const KelmoVisit*) {
    at.valid = false;
    at.start = at.end = -1;
  });
  if (fromRanges_) std::erase_if(history_, [&](const KelmoVisit& v) { return v.location.part == store; });
}

bool CIKelmoIf::PageAndLine(const KelmoLocation& at, std::int32_t& page, std::int32_t& line) {
  if (!edit_ || at.start < 0) return false;
  CEditText text(edit_);
  if (text.SelectPart(at.part) != 1) return false;
  line = text.SetLineOfPosition(at.start);
  if (line < 0) return false;
  page = text.GetPageOfLine(line);
  if (at.textKind == 0) {
    const std::int32_t first = text.GetPageFirstLine(page);
    if (first >= 0) line -= first;
  }
  return true;
}

bool CIKelmoIf::ReplaceStretch(std::uint16_t part, std::int32_t start, std::int32_t end, const std::u16string& text,
                               std::int32_t& change) {
  CSrhReplacer replacer;
  CSrhReplacer::InitRecord r;
  r.edit = edit_;
  r.part = part;
  r.start = start;
  r.end = end - 1;
  r.text = text;
  r.relayout = true;
  if (start < 0 || end <= start || !replacer.Init(r) || replacer.CheckTarget() != CSrhReplacer::kReplaceable) {
    return false;
  }
  // the findings' edges move with the text put in their place
  CTrackedRangeTable* table = Tracked(false);
  const std::uint32_t saved = table ? table->GetFlags() : 0;
  if (table) {
    table->SetFlags(saved | CTrackedRangeTable::kInsertAtStartMoves | CTrackedRangeTable::kInsertAtEndGrows);
  }
  const int done = replacer.Replace();
  if (table) table->SetFlags(saved);
  if (done != CSrhReplacer::kReplaced) return false;
  change = replacer.LengthChange();
  return true;
}

bool CIKelmoIf::ReplaceFocus(const std::u16string& text, bool followingSpace) {
  if (!FocusChangeable()) return false;
  const auto& map = paragraph_.Map();
  const std::int32_t offset = paragraph_.FocusOffset();
  const std::int32_t length = paragraph_.FocusLength();
  const std::int32_t start = map[static_cast<std::size_t>(offset)].position;
  std::int32_t end = map[static_cast<std::size_t>(offset + length - 1)].end;  // one past the last unit
  CTextStore* store = StoreOf(paragraph_.location_.part);
  if (!store || start < 0 || end <= start) return false;
  const char16_t next = store->GetUnit(end);
  if (followingSpace && end < store->Count() - 1 && (next == u' ' || next == kIdeographicSpace)) ++end;
  std::int32_t change = 0;
  if (!ReplaceStretch(paragraph_.location_.part, start, end, text, change)) return false;
  ShiftAfter(start, change);
  ReadFocusAgain(offset, static_cast<std::int32_t>(text.size()));
  return true;
}

void CIKelmoIf::FocusChanged(std::int32_t change) {
  KelmoLocation at;
  if (!FocusLocation(at)) return;
  const std::int32_t offset = paragraph_.FocusOffset();
  const std::int32_t length = paragraph_.FocusLength();
  ShiftAfter(at.start, change);
  ReadFocusAgain(offset, length);
}

void CIKelmoIf::ReadFocusAgain(std::int32_t offset, std::int32_t length) {
  // the walk goes on after the paragraph, wherever the edit moved it
  CTextStore* store = StoreOf(paragraph_.location_.part);
  if (!store) return;
  CKelmoScope again;
  again.textKind = paragraph_.location_.textKind;
  again.part = paragraph_.location_.part;
  again.start = again.current = paragraph_.location_.start;
  again.end = store->Count() - 1;
  again.allowance = paragraph_.allowance_;
  const std::uint16_t connection = paragraph_.connection_;
  if (!ReadParagraph(again)) return;  // changed; the paragraph cannot be shown again
  paragraph_.connection_ = connection;
  static_cast<void>(paragraph_.SetFocusOffset(offset));  // within the string read again
  static_cast<void>(paragraph_.SetFocusLength(length));  // within the string read again
  UpdateNewestVisit();
}

bool CIKelmoIf::FocusLocation(KelmoLocation& out) const {
  if (!paragraph_.location_.valid) return false;
  const auto& map = paragraph_.Map();
  const std::int32_t offset = paragraph_.FocusOffset();
  const std::int32_t length = paragraph_.FocusLength();
  out = paragraph_.location_;
  out.start = offset < paragraph_.Length() ? map[static_cast<std::size_t>(offset)].position : paragraph_.location_.end;
  out.end = length > 0 ? map[static_cast<std::size_t>(offset + length - 1)].end : out.start;
  return true;
}

bool CIKelmoIf::IsReplaceable(const KelmoLocation& at) {
  if (!edit_ || !at.valid || at.start < 0 || at.end <= at.start) return false;
  CEditText text(edit_);
  if (!CKelmoHighlighter::AreShowable(text, at)) return false;
  if (control_ && (control_->GetDocumentStateFlags() & kCorrectionModeState) != 0) {
    const std::int32_t last = text.SetLineOfPosition(at.end - 1);
    for (std::int32_t line = text.SetLineOfPosition(at.start); line >= 0 && line <= last; ++line) {
      if (text.Lines().IsKeisenLine(line)) return false;
    }
  }
  CSrhReplacer replacer;
  CSrhReplacer::InitRecord r;
  r.edit = edit_;
  r.part = at.part;
  r.start = at.start;
  r.end = at.end - 1;
  return replacer.Init(r) && replacer.CheckTarget() == CSrhReplacer::kReplaceable;
}

bool CIKelmoIf::IsFocusReplaceable() {
  KelmoLocation at;
  return FocusChangeable() && FocusLocation(at) && IsReplaceable(at);
}

bool CIKelmoIf::ReplaceItem(std::int32_t handle, const std::u16string& text) {
  CKelmoCheckedStringItem* item = checked_.MutableItem(handle);
  if (!item || !IsReplaceable(item->location)) return false;
  Follow();
  std::int32_t change = 0;
  const KelmoLocation before = item->location;
  if (!ReplaceStretch(before.part, before.start, before.end, text, change)) return false;
  // a paragraph being walked in the same text moves with it
  if (paragraph_.location_.valid && paragraph_.location_.part == before.part) ShiftAfter(before.end - 1, change);
  return true;
}

bool CIKelmoIf::FocusChangeable() const {
  const auto& map = paragraph_.Map();
  const std::int32_t offset = paragraph_.FocusOffset();
  const std::int32_t length = paragraph_.FocusLength();
  if (!edit_ || length <= 0 || offset + length > paragraph_.Length()) return false;
  for (std::int32_t i = offset; i < offset + length; ++i) {
    if (map[static_cast<std::size_t>(i)].flags & CKelmoParagraph::kRubyBase) return false;
  }
  return true;
}

void CIKelmoIf::ShiftAfter(std::int32_t position, std::int32_t count) {
  auto move = [&](std::int32_t& p) {
    if (p > position) p += count;
  };
  for (KelmoUnitEntry& e : paragraph_.map_) {
    move(e.position);
    move(e.end);
    move(e.hyphenation);
  }
  move(paragraph_.location_.end);
  for (CKelmoScope& scope : scopes_) {
    if (scope.part != paragraph_.location_.part) continue;
    move(scope.current);
    move(scope.end);
  }
  UpdateNewestVisit();
}

std::int32_t CIKelmoIf::HyphenationCount() const { return HyphenationAt(-1); }

std::int32_t CIKelmoIf::HyphenationAt(std::int32_t index) const {
  const auto& map = paragraph_.Map();
  const std::int32_t offset = paragraph_.FocusOffset();
  const std::int32_t end = std::min(offset + paragraph_.FocusLength(), paragraph_.Length());
  std::int32_t seen = 0;
  for (std::int32_t i = offset; i < end; ++i) {
    if (map[static_cast<std::size_t>(i)].hyphenation < 0) continue;
    if (++seen == index) return i - offset + 1;
  }
  return index < 0 ? seen : 0;
}

CIKelmoIf::HyphenationAnswer CIKelmoIf::AddHyphenation(std::int32_t offset) {
  if (!IsFocusReplaceable()) return HyphenationAnswer::kDone;
  if (offset < 1 || offset > paragraph_.FocusLength()) return HyphenationAnswer::kOutOfRange;
  const std::size_t i = static_cast<std::size_t>(paragraph_.FocusOffset() + offset - 1);
  const auto& map = paragraph_.Map();
  const auto& text = paragraph_.Strings();
  const bool beforeHyphen = i + 1 < text.size() && text[i + 1] == u'-';
  if (map[i].hyphenation >= 0 || text[i] == u'-' || beforeHyphen || map[i].end < 0) return HyphenationAnswer::kDone;
  CEditText edit(edit_);
  if (edit.SelectPart(paragraph_.location_.part) != 1) return HyphenationAnswer::kDone;
  const std::int32_t at = map[i].end;
  // laid out at once: the lines never lag behind the text
  if (edit.InsertPlainUnits(at, 1, &kHyphenationPoint, true) != 1) return HyphenationAnswer::kDone;
  ShiftAfter(at - 1, 1);
  paragraph_.map_[i].end = at;
  paragraph_.map_[i].hyphenation = at;
  return HyphenationAnswer::kDone;
}

void CIKelmoIf::RemoveHyphenations() {
  if (!IsFocusReplaceable()) return;
  CEditText edit(edit_);
  if (edit.SelectPart(paragraph_.location_.part) != 1) return;
  const std::int32_t offset = paragraph_.FocusOffset();
  for (std::int32_t i = offset + paragraph_.FocusLength() - 1; i >= offset; --i) {
    KelmoUnitEntry& e = paragraph_.map_[static_cast<std::size_t>(i)];
    const std::int32_t at = e.hyphenation;
    if (at < 0 || edit.DeleteSpan(at, 1, true) != 1) continue;
    e.hyphenation = -1;
    ShiftAfter(at, -1);
  }
}

bool CIKelmoIf::ReplayProofreadItemUndo(CUndoManager& log) {
  std::uint8_t item[kItemRecordSize];
  if (log.PopRecordData(item, sizeof item) != kItemRecordSize) return false;
  const auto index = static_cast<std::int32_t>(GetLE32(item));
  const std::uint32_t operation = GetLE32(item + 4);
  const auto at = static_cast<std::size_t>(index);
  if (index < 0) return true;
  if (operation == kVisitAppended) {
    // The index counts the spare visits as the history's tail: they come back
    // for the removal, and what lies past the former end goes back to them.
    const std::size_t formerEnd = history_.size();
    UnspareUpTo(SIZE_MAX);
    std::size_t keep = formerEnd;
    if (at < history_.size()) {
      RemoveVisit(at);  // a redo brings it again
      if (at < formerEnd) --keep;
    }
    SpareFrom(keep);
  } else if (operation == kVisitRemoved && at <= history_.size()) {
    const std::uint8_t* v = item + 8;
    KelmoVisit visit;
    visit.connection = static_cast<std::uint16_t>(GetLE32(v));
    visit.location.textKind = static_cast<std::intptr_t>(GetLE32(v + 4));
    visit.location.part = static_cast<std::uint16_t>(GetLE32(v + 8));
    visit.location.start = static_cast<std::int32_t>(GetLE32(v + 12));
    visit.location.end = static_cast<std::int32_t>(GetLE32(v + 16));
    visit.location.valid = GetLE32(v + 20) != 0;
    visit.allowance = static_cast<std::int32_t>(GetLE32(v + 24));
    visit.hyphenationChanged = GetLE32(v + 28) != 0;
    visit.flags = GetLE32(v + 32);
    visit.logicalStart = GetLE32(v + 36) != 0;
    history_.insert(history_.begin() + index, visit);
    RecordVisitUndo(index, kVisitAppended, nullptr);
  } else if (operation == kDeletionAtStart && at < history_.size()) {
    history_[at].flags = 1;  // an insertion at its start leaves the start in place
  }
  return true;
}

bool CIKelmoIf::ReplayHistoryPosition(const std::uint8_t* record) {
  if (!record) return true;
  const auto index = static_cast<std::int32_t>(GetLE32(record));
  if (index < 0) return true;
  // the history stands as the jump left it before its visit was appended
  const auto position = static_cast<std::size_t>(index);
  SpareFrom(position);
  UnspareUpTo(position);
  positionRestored_ = true;
  return true;
}

bool CIKelmoIf::ReplayProofreadStateUndo(std::uint32_t, const std::uint8_t* record) {
  if (!record) return true;
  undoLocation_.part = static_cast<std::uint16_t>(GetLE32(record) & 0xFFFF);
  undoLocation_.start = static_cast<std::int32_t>(GetLE32(record + 4));
  undoLocation_.end = -1;
  undoLocation_.valid = true;
  return true;
}

}  // namespace mavo::ovmavo
