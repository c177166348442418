/*
 * Writes a table of contents into the body text, one line per shown entry, and takes an automatic
 * one out again. CGeneratedTable holds the shared steps and asks virtual methods for each entry's
 * text, page number, leader, space and style; CTocBuilder answers them from a ContentTableSource.
 * Insert checks the place and the entries, finds a paragraph start, writes the two markers for an
 * automatic table, then puts the entries in from last to first at that one position. Delete
 * depends on the document flag and the markers written there. Both roll the command back when a
 * text change fails.
 */
#include "editor-control/editing/content_table.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kLineFeed = 10;
// The page number position that puts a leader in front of the number.
constexpr std::int32_t kLeaderPageKind = 2;
constexpr std::int32_t kFullWidthSize = 2;
// The ten full-width digits follow each other from here, so a digit's value can be added to it.
constexpr char16_t kFullWidthZero = 0xFF10;

TextStoreOwner* OwnerOf(CEditPublic* engine) {
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  return model ? model->GetControl() : nullptr;
}

}  // namespace

// 12 in full width becomes U+FF11 U+FF12. A minus sign is not a digit and stays as it is.
std::u16string FormatPageNumber(std::int32_t number, bool fullWidth) {
  const std::string digits = std::to_string(number);
  std::u16string out;
  out.reserve(digits.size());
  for (const char c : digits) {
    const bool digit = c >= '0' && c <= '9';
    out.push_back(digit && fullWidth ? static_cast<char16_t>(kFullWidthZero + (c - '0')) : static_cast<char16_t>(c));
  }
  return out;
}

// The caret is looked up here and again in the destructor, so no caret pointer is kept while the
// table is written. Without an engine or a caret both do nothing.
CaretHidden::CaretHidden(CEditPublic* engine) : engine_(engine) {
  if (CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr) caret->HideCaret();
}

CaretHidden::~CaretHidden() {
  if (CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr) caret->ShowCaret();
}

// ---- Shared steps --------------------------------------------------------------------------

bool CGeneratedTable::HasTable() {
  TextStoreOwner* owner = OwnerOf(engine_);
  // The flag alone answers; the text is not searched for markers.
  return owner && (owner->GetDocumentStateFlags() & TableFlag()) != 0;
}

void CGeneratedTable::SetTableFlag(bool on) {
  TextStoreOwner* owner = OwnerOf(engine_);
  if (!owner) return;
  const std::uint32_t flags = owner->GetDocumentStateFlags();
  // Changes this table's bit and keeps the others: flags 0x300 with the contents bit 0x100
  // switched off leave 0x200.
  owner->SetDocumentStateFlags(on ? flags | TableFlag() : flags & ~TableFlag());
}

bool CGeneratedTable::IsBodyArea() const {
  return engine_ && target_.GetArea(*engine_).kind == AreaRef::kBodyColumn;
}

std::int32_t CGeneratedTable::CheckCommand() { return IsBodyArea() ? 0 : kNotInBody; }

// Needs a non-null engine_, which Insert checks beforehand. The area is attached before the line
// is set, and a line that cannot be reached exactly counts as failure.
bool CGeneratedTable::AttachToTarget(CEditText& text) {
  const AreaRef area = target_.GetArea(*engine_);
  return !area.IsEmpty() && text.AttachToArea(area, target_.page) && text.SetLine(target_.line) == target_.line;
}

// Insert calls this before it touches the text, so a document that cannot take the spacing
// elements is refused with nothing to undo.
bool CGeneratedTable::AccessorsAttach() {
  EditCommandWorkers* workers = engine_ ? engine_->Host().GetCommandWorkers() : nullptr;
  CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr;
  if (!workers || !caret) return false;
  const CEditLocation& at = caret->GetLocation();
  return workers->MakeAccessor(AccessorKind::kVariableSpace, at, true) &&
         workers->MakeAccessor(AccessorKind::kLeader, at, true);
}

// The outputs are written on success alone. A matching line without a valid start or length ends
// the search with false; later lines are not tried.
bool CGeneratedTable::FindMarkerLine(CEditText& text, std::uint16_t kind, std::int32_t& position,
                                     std::int32_t& line) {
  int isLast = 0;
  for (std::int32_t l = 0; !text.Lines().IsBeyondLastLine(l, isLast); ++l) {
    if (text.GetPageControlKind(l) != kind) continue;
    const std::int32_t start = text.Lines().LineStart(l);
    const std::int32_t length = text.Lines().LineLength(l);
    if (start < 0 || length < 1) return false;
    line = l;
    // Taking the first unit of the start marker and the last of the end marker lets Delete cover
    // both. An end marker line at 40 with 3 units gives 42.
    position = kind == GetStartKind() ? start : start + length - 1;
    return true;
  }
  return false;
}

bool CGeneratedTable::InsertMarkers(CEditText& text, std::int32_t& position) {
  // The position must be the start of a line, otherwise a marker would cut that line in two.
  if (text.SetLineOfPosition(position) < 0 || text.GetLineStart() != position) return false;
  std::int32_t endUnits = 0;
  std::int32_t startUnits = 0;
  // The end marker goes in first and the start marker then lands in front of it.
  if (!text.InsertPageControl(GetEndKind(), 0, 0, nullptr, 0, endUnits)) return false;
  if (!text.InsertPageControl(GetStartKind(), 0, 0, nullptr, 0, startUnits)) return false;
  SetTableFlag(true);
  // Entries must go between the markers: a start marker of 3 units at 100 moves the position to
  // 103, where the end marker now begins.
  position += startUnits;
  return true;
}

bool CGeneratedTable::InsertSpacing(CEditText& text, bool leader, std::int32_t position, const SpacingRecord& record,
                                    std::int32_t width) {
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  // The copy keeps the target's other fields and changes just the part and the position, so
  // target_ stays as the command gave it.
  CEditLocation at = target_;
  at.part = text.GetPartNumber();
  at.position = position;
  return workers && workers->InsertSpacingElement(leader, at, record, width) == 1;
}

// The pieces go in from the last to the first at one position, so that no
// piece needs to know how long the elements before it came out.
bool CGeneratedTable::InsertEntryLine(CEditText& text, std::int32_t position, std::int32_t& count,
                                      std::int32_t entry) {
  std::u16string body;
  // An entry that shows no text is skipped and counts as success, so it does not stop the table.
  if (!GetEntryText(entry, body)) return true;
  // The elements' lengths are not reported back, so the units written are measured as growth of
  // the whole text.
  const std::int32_t before = text.GetTextLength();
  // The line feed goes in first and is pushed to the end by what follows. The line finally reads
  // body, space, leader, page number, line feed.
  if (text.InsertStoreUnits(position, 1, &kLineFeed, false) != 1) return false;
  const std::int32_t kind = GetPageNumberKind(entry);
  std::u16string page;
  // Without a page number the leader and the space are left out as well.
  if (kind != NoPageKind() && GetPageText(entry, page) && !page.empty()) {
    const auto pageUnits = static_cast<std::int32_t>(page.size());
    if (text.InsertStoreUnits(position, pageUnits, page.data(), false) != pageUnits) return false;
    SpacingRecord leader;
    // A leader record that cannot be read just omits the leader; a leader that cannot be inserted
    // fails the entry. The space below follows the same rule.
    if (kind == kLeaderPageKind && GetLeaderRecord(entry, leader) && !InsertSpacing(text, true, position, leader, 0)) {
      return false;
    }
    SpacingRecord space;
    const std::int32_t width = GetSpaceWidth(entry);
    if (width > 0 && GetSpaceRecord(entry, space) && !InsertSpacing(text, false, position, space, width)) {
      return false;
    }
  }
  const auto bodyUnits = static_cast<std::int32_t>(body.size());
  if (bodyUnits > 0 && text.InsertStoreUnits(position, bodyUnits, body.data(), false) != bodyUnits) return false;
  // A body of 5 units, a page number of 2 and the line feed add 8, plus whatever the spacing
  // elements take.
  count += text.GetTextLength() - before;
  return true;
}

bool CGeneratedTable::ApplyLevelStyle(CEditText& text, std::int32_t position, std::int32_t& count,
                                      std::int32_t entry) {
  std::int32_t delta = 0;
  // Zero is no failure: it is also the answer when the entry has no style name.
  if (ApplyLineStyle(text, position, GetLevelStyleName(entry), delta) < 0) return false;
  // The style may itself add units at the position, and these count as part of the table.
  if (delta != 0) static_cast<void>(text.OnTextInserted(position, text.GetCurrentLine(), delta));  // ruled pieces follow
  count += delta;
  return true;
}

int CGeneratedTable::ApplyLineStyle(CEditText& text, std::int32_t position, const std::u16string& name,
                                    std::int32_t& delta) {
  delta = 0;
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  return workers && !name.empty() ? workers->ApplyLineStyle(text.GetPartNumber(), position, name, delta) : 0;
}

void CGeneratedTable::UndoInsertion(CEditText& text, std::int32_t line, std::int32_t& result) {
  RollBackCommand(text, line);
  SetTableFlag(false);
  result = kFailed;
}

// Expects the text to stand on the target line already, as AttachToTarget leaves it.
std::int32_t CGeneratedTable::PrepareInsertPosition(CEditText& text) {
  const std::int32_t line = target_.line;
  if (text.IsOutOfText(nullptr)) {
    if (!text.ExtendTextToLine() || text.SetLine(line) != line) return -1;
    return text.GetLineStart();
  }
  const std::int32_t first = text.GetParagraphFirstLine(line);
  return first < 0 ? -1 : text.Lines().LineStart(first);
}

int CGeneratedTable::Delete(std::int32_t& result) {
  // Set in advance so that each early return reports a failure.
  result = kFailed;
  if (!engine_ || !HasTable()) return 0;
  EditOperation operation(engine_);
  WholeCells whole(engine_);
  CEditText text(engine_);
  std::int32_t from = -1;
  std::int32_t to = -1;
  std::int32_t firstLine = -1;
  std::int32_t lastLine = -1;
  // Both markers must exist, with the end not before the start; otherwise the text is left alone.
  if (!FindMarkerLine(text, GetStartKind(), from, firstLine) || !FindMarkerLine(text, GetEndKind(), to, lastLine) ||
      to < from) {
    return 0;
  }
  // Closed after the searches, so that a missing table leaves the open undo step as it was.
  if (CUndoManager* log = EngineUndoLog(*engine_)) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  CEditCaret* caret = engine_->GetCaret();
  // Read before the deletion, because the caret is put back to this column and line afterwards.
  const std::int32_t column = caret ? caret->GetColumn() : 0;
  const std::int32_t caretLine = caret ? caret->GetLine() : 0;
  if (text.SetLine(firstLine) != firstLine) return 0;
  // Both ends belong to the span: from 10 to 59 makes 50 units.
  const std::int32_t span = to + 1 - from;
  // A partly deleted table is not accepted; the rollback brings its units back and the flag stays
  // set.
  if (text.DeleteSpan(from, span, false) != span) {
    RollBackCommand(text, firstLine);
    return 0;
  }
  static_cast<void>(text.RelayoutLineSpan(firstLine, CEditText::kToTextEnd));  // always 1
  SetTableFlag(false);
  static_cast<void>(engine_->RefreshAfterChange(0));  // nothing of the change depends on it
  if (caret) static_cast<void>(caret->SetLocation(column, caretLine, CEditCaret::kPlaceAgain));  // placed anew below
  result = 0;
  return 1;
}

// ---- Table of contents ---------------------------------------------------------------------

CTocBuilder::CTocBuilder(CEditPublic* engine, const CEditLocation& target, ContentTableSource* entries)
    : CGeneratedTable(engine, target), entries_(entries), automatic_(entries == nullptr) {
  // automatic_ was set from the argument, so it stays true when the document's own entries are
  // filled in here. The source is not deleted by this class and must outlive the builder.
  if (!entries_ && engine) {
    EditCommandWorkers* workers = engine->Host().GetCommandWorkers();
    entries_ = workers ? workers->DocumentContentEntries() : nullptr;
  }
}

std::int32_t CTocBuilder::GetEntryCount() { return entries_ ? entries_->CountContentEntries() : 0; }

bool CTocBuilder::Read(std::int32_t entry, ContentEntryLine& line, ContentLevelFormat& format) {
  // The entry's level selects the format, so the entry is read first. Nothing is cached: the
  // getters that call this read both records anew.
  return entries_ && entries_->ReadContentEntry(entry, line) && entries_->ReadContentFormat(line.level, format);
}

bool CTocBuilder::GetEntryText(std::int32_t entry, std::u16string& out) {
  ContentEntryLine line;
  ContentLevelFormat format;
  // An entry whose level is not displayed writes no line, and Insert then gives it no style
  // either.
  if (!Read(entry, line, format) || format.displayContent == 0) return false;
  out = line.text;
  return true;
}

std::int32_t CTocBuilder::GetSpaceWidth(std::int32_t entry) {
  ContentEntryLine line;
  ContentLevelFormat format;
  return Read(entry, line, format) ? format.rightSpace : 0;
}

bool CTocBuilder::GetSpaceRecord(std::int32_t, SpacingRecord& out) {
  // The same fixed record for every entry; the width is passed separately.
  out = SpacingRecord{0, 2, 0};
  return true;
}

std::int32_t CTocBuilder::GetPageNumberKind(std::int32_t entry) {
  ContentEntryLine line;
  ContentLevelFormat format;
  // An unreadable entry is treated as one without a page number.
  return Read(entry, line, format) ? format.pageNumberPosition : NoPageKind();
}

bool CTocBuilder::GetPageText(std::int32_t entry, std::u16string& out) {
  ContentEntryLine line;
  ContentLevelFormat format;
  if (!Read(entry, line, format)) return false;
  out = FormatPageNumber(line.pageNumber, format.pageNumberSize == kFullWidthSize);
  return true;
}

bool CTocBuilder::GetLeaderRecord(std::int32_t entry, SpacingRecord& out) {
  ContentEntryLine line;
  ContentLevelFormat format;
  if (!Read(entry, line, format)) return false;
  // The spacing record holds 16-bit values here, so kind and position are narrowed.
  out.first = static_cast<std::int16_t>(format.leaderKind);
  out.second = static_cast<std::int16_t>(format.leaderPosition);
  out.value = format.leaderColor;
  return true;
}

std::u16string CTocBuilder::GetLevelStyleName(std::int32_t entry) {
  ContentEntryLine line;
  ContentLevelFormat format;
  return Read(entry, line, format) ? format.paragraphStyle : std::u16string();
}

int CTocBuilder::Insert(std::int32_t& result) {
  result = kFailed;
  if (!engine_ || !AccessorsAttach()) return 0;
  // Declared before the other guards and so destroyed after them: the caret is shown again once
  // the operation has ended.
  CaretHidden hidden(engine_);
  EditOperation operation(engine_);
  WholeCells whole(engine_);
  if (!IsBodyArea()) {
    result = kNotInBody;
    return 0;
  }
  const std::int32_t count = GetEntryCount();
  if (count <= 0) {
    result = kNoEntries;
    return 0;
  }
  CEditText text(engine_);
  if (!AttachToTarget(text)) return 0;
  // A step of its own lets a failed insertion be taken back without touching earlier edits.
  if (CUndoManager* log = EngineUndoLog(*engine_)) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  const std::int32_t line = target_.line;
  std::int32_t position = PrepareInsertPosition(text);
  std::int32_t units = 0;
  // A table built from passed entries gets neither markers nor flag, so Delete cannot find it.
  bool ok = position >= 0 && (!IsAutomatic() || InsertMarkers(text, position));
  // Each line goes in ahead of those already written: entries 2, 1, 0 inserted at one position
  // read 0, 1, 2. The first failure ends the loop.
  for (std::int32_t entry = count - 1; ok && entry >= 0; --entry) {
    std::u16string shown;
    ok = InsertEntryLine(text, position, units, entry);
    // Only an entry that wrote a line is styled. For a skipped one the style would fall on
    // whatever paragraph already stands at the position.
    if (ok && GetEntryText(entry, shown)) ok = ApplyLevelStyle(text, position, units, entry);
  }
  if (!ok) {
    UndoInsertion(text, line, result);
    return 0;
  }
  if (text.SetLine(line) >= 0) static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
  if (CEditCaret* caret = engine_->GetCaret()) {
    static_cast<void>(caret->SetLocation(0, IsAutomatic() ? line + 1 : line, CEditCaret::kPlaceByMove));  // placed
  }
  static_cast<void>(engine_->RefreshAfterChange(0));  // nothing of the change depends on it
  result = 0;
  return 1;
}

}  // namespace mavo::ovmavo
