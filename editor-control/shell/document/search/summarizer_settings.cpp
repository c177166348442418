/*
 * Ties a summarizer to the document's control and offers it to scripts. The class is the host of
 * the summarizer_ it holds: the summarizer reaches the caret, undo log, main text, panes and
 * outside library through it, and the methods that need the control look it up again through
 * Resolve and do nothing or give a neutral answer when that fails. Script calls come in by the
 * class table at the end, pass through a Member method and read or change summarizer_. Saving and
 * loading move its state and the select list through storage streams. Inserting and deleting the
 * summary block share the marker tags and one document state flag, so they must change together.
 */
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/document/search/summarizer_settings.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/model/select_list.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/search/select_list_host.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

namespace {

constexpr std::int16_t kLanguageOther = 3;
constexpr std::int32_t kExecutableType = 1;
constexpr std::int32_t kResultFailure = 0x01010001;

// An argument that was left out takes the fallback, so a script calling Count or Delete without
// one gets 1.
std::int32_t ArgOr(automation::MacroArgList& args, std::int32_t i, std::int32_t fallback) {
  return args.IsArgEmpty(i) ? fallback : args.GetArg(i)->ToLong();
}

// Outside entries take their arguments as a list of integers, so pointers travel as integers too.
// The list holds only the address: the object behind it must stay alive until the call returns.
std::intptr_t Word(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

// The summarizer library through the control's table of maker libraries. A
// library or function that cannot be bound fails the call like the library.
class OutsideSummaryLibrary final : public SummaryLibraryCalls {
 public:
  std::intptr_t Open(platform::SummaryContext& context, const platform::SummaryOpenParams& params) override {
    return Call("CLSummary_Open", {Word(&context), Word(&params)});
  }
  void Close(platform::SummaryContext& context) override {
    static_cast<void>(Call("CLSummary_Close", {Word(&context)}));  // answers nothing
  }
  void SetScoringOption(const platform::SummaryScoringOption& option) override {
    static_cast<void>(Call("CLSummary_SetScoringOption", {Word(&option)}));  // answers nothing
  }
  std::intptr_t Execute(platform::SummaryContext& context, const char* text, std::int32_t breakCount,
                        const std::int32_t* breaks, std::int32_t language, platform::SummaryProgress progress) override {
    // The progress form is a separate entry with the callback as a sixth argument, so a null
    // callback selects the five-argument entry and is not passed on.
    if (progress) {
      return Call("CLSummary_Execute_Progress", {Word(&context), Word(text), breakCount, Word(breaks), language,
                                                 reinterpret_cast<std::intptr_t>(progress)});
    }
    return Call("CLSummary_Execute", {Word(&context), Word(text), breakCount, Word(breaks), language});
  }
  std::intptr_t AddCharWeight(platform::SummaryContext& context, const std::uint8_t* weights) override {
    return Call("CLSummary_AddCharWeight", {Word(&context), Word(weights)});
  }
  std::intptr_t AddParagraphWeight(platform::SummaryContext& context, const platform::SummaryParagraphWeight* records,
                                   std::int32_t count) override {
    return Call("CLSummary_AddParagraphWeight", {Word(&context), Word(records), count});
  }
  std::int32_t GetSentenceResultCount(platform::SummaryContext& context) override {
    // The fallback here is 0 and not the usual error code, because the caller reads the answer as
    // a number of sentences: a library that cannot be bound then yields no sentences.
    const std::intptr_t n = Call("CLSummary_GetSentenceResultCount", {Word(&context)}, 0);
    return static_cast<std::int32_t>(n);
  }
  const platform::SummarySentenceRecord* GetSentenceResultAt(platform::SummaryContext& context,
                                                             std::int32_t index) override {
    // The answer is cast to a pointer, so the fallback must be 0: an unbound entry then gives a
    // null record, where the default error code would turn into a meaningless address.
    return reinterpret_cast<const platform::SummarySentenceRecord*>(
        Call("CLSummary_GetSentenceResultAt", {Word(&context), index}, 0));
  }

 private:
  // Availability is tested by name on each call, and the entry is called only when it can be
  // bound. Otherwise missing is returned as if the library had answered it, so it has to be a
  // value the caller already handles.
  static std::intptr_t Call(std::string_view name, std::initializer_list<std::intptr_t> args,
                            std::intptr_t missing = platform::kSummaryBadArgument) {
    return OutsideEntryAvailable(name) ? CallOutsideEntry(name, args) : missing;
  }
};

}  // namespace

CSummarizerInterface::CSummarizerInterface(const CVantorControl& control)
    : CDocumentChild(&SummarizerInterfaceClassInfo(), control) {
  // From here on the summarizer calls back into this object, which holds it as a member, so the
  // host pointer stays valid as long as the summarizer does.
  summarizer_.SetHost(this);
}

// Each flag is touched only when it differs.
void CSummarizerInterface::SetSummaryStatusFlag(std::uint32_t flag, bool on) {
  Context c;
  if (!Resolve(c) || c.control->HasStatusFlag(flag) == on) return;
  if (on) {
    c.control->SetStatusFlag(flag);
  } else {
    c.control->ClearStatusFlag(flag);
  }
}

void CSummarizerInterface::EndUndoStep() {
  Context c;
  if (Resolve(c) && c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
}

CUndoManager* CSummarizerInterface::UndoLog() {
  Context c;
  return Resolve(c) ? c.control->GetUndoManager() : nullptr;
}

// Null covers three cases alike: no control, no store table, or no main text in the table.
// FindStore must succeed before main is used.
CTextStore* CSummarizerInterface::MainTextStore() {
  Context c;
  CTextStore* main = nullptr;
  if (!Resolve(c) || !c.control->GetTextStoreTable()) return nullptr;
  return c.control->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main) ? main : nullptr;
}

CDocumentModel* CSummarizerInterface::DocumentModel() {
  Context c;
  return Resolve(c) ? c.control->GetDocumentModel() : nullptr;
}

// Walks from the model to its rank display state to the filter, and a missing link at any step
// gives null. The summarizer does not own the filter it gets.
CParagraphFilter* CSummarizerInterface::SummaryFilter() {
  Context c;
  CDocumentModel* model = Resolve(c) ? c.control->GetDocumentModel() : nullptr;
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  return state ? state->Filter() : nullptr;
}

void CSummarizerInterface::FireWaitGuidance(std::int32_t mode) {
  Context c;
  if (!Resolve(c)) return;
  Value arg;
  arg.SetLong(mode);
  static_cast<void>(c.control->FireEvent(kEventWaitGuidance, &arg, 1));  // nobody listening is no failure
}

void CSummarizerInterface::FireSummarizeStatusChanged() {
  Context c;
  if (Resolve(c)) c.control->FireSummarizeStatusChanged();
}

std::uint32_t CSummarizerInterface::DocumentStateFlags() {
  Context c;
  return Resolve(c) ? c.control->GetDocumentStateFlags() : 0;
}

// The whole set of flags is replaced, so a caller who wants to change one bit must read the
// current set, change it and pass it all back. An equal set is not written again.
void CSummarizerInterface::SetDocumentStateFlags(std::uint32_t flags) {
  Context c;
  if (Resolve(c) && c.control->GetDocumentStateFlags() != flags) c.control->SetDocumentStateFlags(flags);
}

// On false, out is left untouched, so a caller must not restore from it.
bool CSummarizerInterface::GetCaretPlace(SummaryCaretPlace& out) {
  Context c;
  const CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (!caret) return false;
  out = {caret->GetLocation().part, caret->GetLocation().line};
  return true;
}

void CSummarizerInterface::RestoreCaretPlace(const SummaryCaretPlace& place) {
  Context c;
  CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (!caret) return;
  // A part or line that is gone leaves the caret where the change put it.
  if (caret->GetLocation().part != place.part &&
      caret->MoveToPart(static_cast<std::uint16_t>(place.part)) != 1) {
    return;
  }
  static_cast<void>(caret->SetLocation(-1, place.line, CEditCaret::kPlaceAgain));  // a line that is gone leaves the caret where the change put it
}

void CSummarizerInterface::LayOutMainTextToEnd() {
  Context c;
  CALayoutManager* layout = Resolve(c) ? c.control->GetLayoutManager() : nullptr;
  // The question is asked for its side effect of laying out the text, so the call must stay
  // although its answer is dropped.
  if (layout) static_cast<void>(layout->IsLayoutEmpty());  // laid out to the end, whatever it answers
}

void CSummarizerInterface::RevalidateAllPages() {
  Context c;
  CALayoutManager* layout = Resolve(c) ? c.control->GetLayoutManager() : nullptr;
  if (layout) static_cast<void>(layout->RevalidateAllPages());  // the views lay out what is still missing
}

void CSummarizerInterface::SetParagraphFilterDisplay(bool on) {
  Context c;
  CTileManager* tiles = Resolve(c) ? c.control->GetTileManager() : nullptr;
  // Tested before the setting is changed: without a tile manager the display setting stays as it
  // was.
  if (!tiles) return;
  SetSummaryDisplay(*c.control, on ? 1 : 0);
  tiles->RefreshEveryPane();
}

// Lays the main text out again from its first line, then puts the caret at the start of part 0,
// and only then refreshes the views and asks for a repaint, so the panes are drawn from the new
// lines and caret place.
void CSummarizerInterface::RelayoutMainText() {
  Context c;
  CEditPublic* edit = Resolve(c) ? c.control->GetEditPublic() : nullptr;
  if (!edit) return;
  CEditText text(edit);
  if (text.SelectPart(0) == 1 && text.SetLine(0) >= 0) {
    static_cast<void>(text.RelayoutFromLine(-1));  // a line that cannot be laid out keeps its old form
  }
  if (CEditCaret* caret = c.control->GetEditCaret()) {
    // The caret is placed only once it is in part 0; a caret that cannot get there stays in its
    // own part, and the refresh below still runs.
    if (caret->GetLocation().part == 0 || caret->MoveToPart(0) == 1) {
      static_cast<void>(caret->SetLocation(0, 0, CEditCaret::kPlaceAgain));  // line 0 always exists
    }
  }
  c.control->RefreshViews(0);
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
}

SummaryLibraryCalls* CSummarizerInterface::Library() {
  // One library object serves every summarizer. It can be shared because it holds no state of its
  // own: what belongs to a run is in the context passed with the calls. The caller must not delete
  // it.
  static OutsideSummaryLibrary library;
  return &library;
}

void CSummarizerInterface::FireProgress(std::int32_t status, std::int32_t percent) {
  Context c;
  if (!Resolve(c)) return;
  Value args[2];
  args[0].SetLong(status);
  args[1].SetLong(percent);
  static_cast<void>(c.control->FireEvent(kEventProgress, args, 2));  // nobody listening is no failure
}

void CSummarizerInterface::MoveCaretToMainText() {
  Context c;
  CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (caret && caret->GetLocation().part != 0) static_cast<void>(caret->MoveToPart(0));  // part 0 always exists
}

bool CSummarizerInterface::FirstPaneFiltered() {
  Context c;
  CTileManager* tiles = Resolve(c) ? c.control->GetTileManager() : nullptr;
  const CTileChild* pane = tiles ? tiles->GetFirstPane() : nullptr;
  // No tile manager or no pane counts as not filtered. Only the lowest bit of the draft settings
  // decides, whatever the other summary flags are.
  return pane && (pane->Settings().draft.summaryFlags & 1u) != 0;
}

// Writes the select list first and the summarizer second, and the first write that fails ends the
// save with kDocWriteError. A document with no summarizer has nothing more to write, which is a
// success and not an error.
int SaveSummaryStreams(CVantorControl& control, platform::Storage& storage) {
  CDocumentModel* model = control.GetDocumentModel();
  CRankDisplayState* state = model ? model->GetRankDisplayState(0) : nullptr;
  CSelectList* list = state ? state->GetSelectList() : nullptr;
  if (list && list->WriteStream(storage) != 1) return kDocWriteError;
  CSummarizerInterface* face = DocumentOf(control) ? DocumentOf(control)->GetSummarizer(false) : nullptr;
  if (!face) return kDocOk;
  CSmIFace& summarizer = face->Summarizer();
  // While the abstract shows, its ranges travel inside "Summarizer".
  if ((summarizer.Flags() & CSmIFace::kAbstractShown) != 0) {
    static_cast<void>(StorageDestroyElement(storage, kAbstractRangeStream));  // absent already is as good
  }
  return summarizer.WriteStream(storage, model ? model->GetSummaryRanges(0) : nullptr) == 1 ? kDocOk : kDocWriteError;
}

// Reads the select list's level and then, if asked to, the summarizer. A stream that cannot be
// opened is passed over, so a storage without these streams loads as kDocOk. A read that does not
// answer 1 ends the load, and its own code is handed to the caller.
int LoadSummaryStreams(CVantorControl& control, platform::Storage& storage, bool summarizer) {
  CDocumentModel* model = control.GetDocumentModel();
  if (!model) return kDocOk;
  StreamPtr stream;
  if (platform::Succeeded(StorageOpenStream(storage, "AbstractLevel", kStreamOpenMode, &stream)) && stream) {
    CRankDisplayState* state = model->GetRankDisplayState(1);
    CSelectList* list = state ? state->GetSelectList() : nullptr;
    if (!list) return kDocNoMemory;
    // The host goes in before Load and ReapplyAfterLoad, since reapplying a level checks
    // paragraphs and changes the display through it. A host that is already there is kept.
    if (!list->HasHost() && DocumentOf(control)) list->SetHost(MakeSelectListHost(control, *DocumentOf(control)));
    const int read = list->Load(*stream);
    if (read != 1) return read;
    // A level that cannot be applied again leaves every paragraph shown.
    if (list->Level() != 0) static_cast<void>(list->ReapplyAfterLoad(list->Level()));
  }
  // Lets go of the first stream before the same pointer is used to receive the second.
  stream.reset();
  if (summarizer && platform::Succeeded(StorageOpenStream(storage, "Summarizer", kStreamOpenMode, &stream)) && stream) {
    CSummarizerInterface* face = DocumentOf(control) ? DocumentOf(control)->GetSummarizer(true) : nullptr;
    if (!face) return kDocNoMemory;
    CTextStore* main = face->MainTextStore();
    // The last argument is the main text's unit count less one, so a text of 500 units passes 499.
    // Without a main text it is 0.
    const int read = face->Summarizer().ReadStream(*stream, model->GetSummaryRanges(1), main ? main->Count() - 1 : 0);
    if (read != 1) return read;
  }
  return kDocOk;
}

// A character range per stretch; one empty undo record makes the step.
int CSummarizerInterface::SelectSummaryRanges(const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) {
  constexpr std::uint32_t kUndoMarker = 16;
  constexpr int kFailed = 1;
  Context c;
  CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (!caret) return kFailed;
  // The record is made before the caret or its ranges are touched, so a refusal leaves both as
  // they were. A control without an undo log selects the ranges all the same, without a record.
  if (CUndoManager* log = c.control->GetUndoManager(); log && log->Record(kUndoMarker) != 1) return CSmIFace::kCodeUndoWrite;
  if (caret->GetLocation().part != 0 && caret->MoveToPart(0) != 1) return kFailed;
  // The panes are drawn once, with every range in place.
  struct RedrawOff {
    // Remembers whether redraw was on and turns it back on only in that case, so a caller who had
    // switched it off finds it still off. The destructor does this on each way out, including the
    // failure inside the loop.
    explicit RedrawOff(CVantorControl& control) : control(control), was(control.IsRedrawOn() == 1) {
      if (was) control.SwitchRedraw(false);
    }
    ~RedrawOff() {
      if (was) control.SwitchRedraw(true);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    CVantorControl& control;
    bool was;
  } redrawOff(*c.control);
  // The old ranges go first, so that the list ends up holding just the summary's ranges.
  caret->ClearRangeList();
  for (const auto& [start, end] : ranges) {
    // Both halves are needed for each stretch: SelectRange opens it and EndRange closes it, so
    // that the next one is added as a range of its own. Redraw comes back on even when one fails.
    if (caret->SelectRange(start, end, kUnitCharacter) != 1 || caret->EndRange(CEditCaret::kEndKeepCommands) == 0) {
      return kFailed;
    }
  }
  // With nothing to select, the old ranges have been cleared and the undo record made, but the
  // host gets no event.
  if (ranges.empty()) return CSmIFace::kCodeDone;
  Value args[2];
  args[0].SetLong(1);
  args[1].SetLong(2);
  static_cast<void>(c.control->FireEvent(kEventRangeStatusChanged, args, 2));  // nobody listening is no failure
  caret->ShowReverseRanges();
  return CSmIFace::kCodeDone;
}

namespace {

// Set in the document's state once a block is inserted and cleared when a block is removed with
// its markers. InsertSummaryBlock relies on it to keep the document to one block.
constexpr std::uint32_t kHoldsSummaryBlock = 0x800;
constexpr char16_t kOpeningMarker = 96;
constexpr char16_t kClosingMarker = 97;
constexpr int kCodeAlreadyHeld = 7;
constexpr int kCodeNotInMainText = 15;
constexpr int kCodeNoBlock = 5;
constexpr int kCodeNoClosingMarker = 6;
constexpr int kCodeRemovalFailed = 11;
constexpr int kKeepMarkers = 2;
// Must match MarkTag, where the code is the unit at index 4. Moving the code in one place without
// the other would make FindMark miss the block's markers.
constexpr std::int32_t kMarkCodeOffset = 4;

// Twelve units, with the code as the only one that varies. Several of them are zero, so the length
// of text built from tags must come from size() and never from a search for a terminator.
std::u16string MarkTag(char16_t code) { return {28, 32, 12, 0, code, 0, 0, 0, 12, 0, 32, 31}; }

// The first mark tag of the code at or after from: its position and length.
bool FindMark(CTextStore& store, std::int32_t from, char16_t code, std::int32_t& at, std::int32_t& length) {
  const std::int32_t count = store.Count();
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  // Cut down to what was really read, so the walk never looks at units that were only filled in. A
  // negative answer from the store counts as nothing read.
  units.resize(static_cast<std::size_t>(std::max(store.ReadUnits(0, count, units.data()), 0)));
  // Walks tag by tag from the start of the text, even when from lies further on, because starting
  // inside a tag would take its contents for text. A tag of 12 units at 100 is judged as a whole
  // and the walk goes on at 112, so a 96 or 97 within it or in plain text is never taken for a
  // marker.
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(units.size());) {
    const char16_t u = units[static_cast<std::size_t>(pos)];
    int kind = -1;
    std::int32_t n = 1;
    // A tag whose length cannot be told ends the search as not found. Going on would mean guessing
    // where the next tag starts, and a length below 1 would keep the loop in place forever.
    if ((u == tag::kOpen || u == tag::kPartClose) &&
        (!GetTagKindAndLength(units.data() + pos, units.size() - static_cast<std::size_t>(pos), kind, n) || n < 1)) {
      return false;
    }
    // An ordinary unit keeps kind at -1 and cannot match. The bound on the offset keeps a tag cut
    // off by the end of the text from being read past it.
    if (kind == tag::kPageControlKind && pos >= from && pos + kMarkCodeOffset < static_cast<std::int32_t>(units.size()) &&
        units[static_cast<std::size_t>(pos + kMarkCodeOffset)] == code) {
      at = pos;
      length = n;
      return true;
    }
    pos += n;
  }
  return false;
}

}  // namespace

// The block goes before the caret's paragraph: opening marker, title line,
// closing marker, each ending its line.
int CSummarizerInterface::InsertSummaryBlock(const std::u16string& title) {
  Context c;
  CEditPublic* edit = Resolve(c) ? c.control->GetEditPublic() : nullptr;
  CEditCaret* caret = edit ? c.control->GetEditCaret() : nullptr;
  if (!caret) return CSmIFace::kCodeFailure;
  // Tested before the ranges are cleared, so a refused second block leaves the selection alone.
  if (c.control->GetDocumentStateFlags() & kHoldsSummaryBlock) return kCodeAlreadyHeld;
  caret->ClearRangeList();
  // A copy, because the insertion can move the caret and the line is needed again afterwards.
  const CEditLocation at = caret->GetLocation();
  CEditText text(edit);
  if (at.part != 0 || text.SelectPart(0) != 1 || text.SetLine(at.line) < 0) return kCodeNotInMainText;
  std::int32_t point = 0;
  if (text.IsOutOfText(nullptr)) {
    // A caret below the text: the text reaches its line first, the block goes at that line's end.
    if (!text.ExtendTextToLine() || text.SetLine(at.line) < 0) return kCodeNotInMainText;
    point = text.GetLineStart() + text.GetLineLength();
  } else {
    const std::int32_t first = text.GetParagraphFirstLine(at.line);
    if (first < 0 || text.SetLine(first) < 0) return kCodeNotInMainText;
    point = text.GetLineStart();
  }
  // A title of 7 units gives 12 + 1 + 7 + 1 + 12 + 1 = 34 units. An empty title gives 27 and still
  // makes three lines, so DeleteSummaryBlock finds the same shape.
  const std::u16string units = MarkTag(kOpeningMarker) + u"\n" + title + u"\n" + MarkTag(kClosingMarker) + u"\n";
  const auto n = static_cast<std::int32_t>(units.size());
  if (text.InsertPlainUnits(point, n, units.data(), true) != n) return CSmIFace::kCodeFailure;
  if (caret->GetLocation().part == 0) static_cast<void>(caret->SetLocation(0, at.line + 1, CEditCaret::kPlaceAgain));  // a line that is not there leaves the caret at the block
  c.control->RefreshViews(0);
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  // Set last, so that a failed insertion does not leave the document marked as holding a block.
  c.control->SetDocumentStateFlags(c.control->GetDocumentStateFlags() | kHoldsSummaryBlock);
  return CSmIFace::kCodeDone;
}

// Type 2 empties the block and keeps its markers; any other type removes the markers too. The
// block is found by its marker tags in the text and not by the state flag, and it is removed as
// whole lines.
int CSummarizerInterface::DeleteSummaryBlock(std::int32_t type) {
  Context c;
  CEditPublic* edit = Resolve(c) ? c.control->GetEditPublic() : nullptr;
  CEditCaret* caret = edit ? c.control->GetEditCaret() : nullptr;
  CTextStore* store = MainTextStore();
  if (!caret || !store) return CSmIFace::kCodeFailure;
  caret->ClearRangeList();
  // Copied before the removal, which can move the caret; the new line is worked out from it at the
  // end.
  const CEditLocation before = caret->GetLocation();
  std::int32_t open = 0, openLength = 0, close = 0, closeLength = 0;
  if (!FindMark(*store, 0, kOpeningMarker, open, openLength)) return kCodeNoBlock;
  // With the opening tag at 100, a 7-unit title and the closing tag at 121, keeping the markers
  // gives 112 to 121, and removing all gives 100 to 133. Position 133 is the line end after the
  // closing tag, so it still belongs to that marker's line.
  const std::int32_t start = type == kKeepMarkers ? open + openLength : open;
  if (!FindMark(*store, start, kClosingMarker, close, closeLength)) return kCodeNoClosingMarker;
  const std::int32_t end = type == kKeepMarkers ? close : close + closeLength;
  CEditText text(edit);
  if (text.SelectPart(0) != 1) return kCodeRemovalFailed;
  std::int32_t firstLine = text.SetLineOfPosition(start);
  std::int32_t lastLine = text.SetLineOfPosition(end);
  if (firstLine < 0 || lastLine < firstLine) return kCodeRemovalFailed;
  if (type == kKeepMarkers) {
    // The marker lines stay: only the lines between them go.
    ++firstLine;
    --lastLine;
    if (lastLine < firstLine) return CSmIFace::kCodeDone;
  }
  std::int32_t removed = 0;
  CControlCommandWorkers* workers = CommandWorkersOf(*c.control);
  // An answer of 1 is not enough: a removal that took nothing away is a failure as well, and the
  // state flag then stays as it was.
  if (!workers || workers->BeginLines(firstLine, lastLine, removed) != 1 || removed <= 0) return kCodeRemovalFailed;
  // The lines from the removal on are laid out again; a removal at the end starts from the text's first line.
  if (text.SelectPart(0) != 1 || (text.SetLine(firstLine) < 0 && text.SetLine(0) < 0)) return kCodeRemovalFailed;
  static_cast<void>(text.RelayoutFromLine(-1));  // always 1
  // With the markers kept the document still holds a block, so the flag stays and a further
  // insertion is refused.
  if (type != kKeepMarkers) c.control->SetDocumentStateFlags(c.control->GetDocumentStateFlags() & ~kHoldsSummaryBlock);
  c.control->RefreshViews(0);
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
  std::int32_t line = before.line;
  if (line > lastLine) {
    line -= lastLine - firstLine + 1;
  } else if (line >= firstLine) {
    line = firstLine;
  }
  if (before.part == 0) static_cast<void>(caret->SetLocation(0, line, CEditCaret::kPlaceAgain));  // a line that is gone leaves the caret where the removal put it
  return CSmIFace::kCodeDone;
}

// Null when the control has no document or the document gives no summarizer. The pointer belongs
// to the document's object, so callers ask again each time and do not keep it.
CSmIFace* CVantorControl::GetSummarizer() {
  CSummarizerInterface* face = document_ ? DocumentOf(*this)->GetSummarizer(false) : nullptr;
  return face ? &face->Summarizer() : nullptr;
}

namespace {

// The summarizer is looked up at every line: the document may have let it go.
class ControlSummaryPaint final : public SummaryPaintSource {
 public:
  explicit ControlSummaryPaint(CVantorControl& control) : control_(control) {}
  CSmIFace* Summarizer() const override { return control_.GetSummarizer(); }

 private:
  CVantorControl& control_;
};

}  // namespace

// Made on the first request and then kept by the control, so the same pointer comes back each
// time. It refers back to this control and must not be used after it.
const SummaryPaintSource* CVantorControl::GetSummaryPaintSource() {
  if (!summaryPaint_) summaryPaint_ = std::make_unique<ControlSummaryPaint>(*this);
  return summaryPaint_.get();
}

void CVantorControl::TellSummarizerOfRelayout() {
  if (CSmIFace* summarizer = GetSummarizer()) summarizer->OnTextRelaidOut();
}

// No summarizer reads as no flags set, so callers can test bits without looking for one first.
std::uint32_t CVantorControl::GetSummarizerFlags() {
  const CSmIFace* summarizer = GetSummarizer();
  return summarizer ? summarizer->Flags() : 0;
}

// K is the slot in the summarizer's texts, fixed when the entry is built, so one body serves all
// the text properties.
template <int K>
void CSummarizerInterface::MemberGetText(Args&, Value& result) {
  panes::SetText(result, summarizer_.texts[K]);
}

template <int K>
void CSummarizerInterface::MemberPutText(Args& args, Value&) {
  std::u16string text = panes::ArgText(panes::LastArg(args));
  // The data folder is kept without its one trailing separator.
  if (K == kDataPath && !text.empty() && text.back() == u'\\') text.pop_back();
  summarizer_.texts[K] = std::move(text);
}

// The finished result holds only for the settings it was made with, so a new value drops its
// current mark. Writing the same value again keeps the result.
void CSummarizerInterface::ChangeSetting(std::int32_t& field, std::int32_t value) {
  if (field != value) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  field = value;
}

template <int K>
void CSummarizerInterface::MemberGetSetting(Args&, Value& result) {
  result.SetLong(summarizer_.settings[K]);
}

template <int K>
void CSummarizerInterface::MemberPutSetting(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // The respect switches decide the result; the dialog position is only kept.
  if (K == kRespectCharacter || K == kRespectParagraph) return ChangeSetting(summarizer_.settings[K], v);
  summarizer_.settings[K] = v;
}

void CSummarizerInterface::MemberGetLanguage(Args&, Value& result) { result.SetShort(summarizer_.language); }

void CSummarizerInterface::MemberPutLanguage(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // Only 1 and 2 are kept; 0, 7 or -1 all become kLanguageOther. The value is reduced before the
  // comparison, so going from 7 to 9 is no change and keeps the current result.
  const std::int16_t language = (v == 1 || v == 2) ? static_cast<std::int16_t>(v) : kLanguageOther;
  if (language != summarizer_.language) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.language = language;
}

void CSummarizerInterface::MemberGetRate(Args&, Value& result) { result.SetLong(summarizer_.GetRate()); }

void CSummarizerInterface::MemberPutRate(Args& args, Value&) { summarizer_.rate = panes::LastArg(args).ToLong(); }

void CSummarizerInterface::MemberGetRateUnit(Args&, Value& result) { result.SetShort(summarizer_.rateUnit); }

void CSummarizerInterface::MemberPutRateUnit(Args& args, Value&) {
  summarizer_.PutRateUnit(static_cast<std::int16_t>(panes::LastArg(args).ToLong()));
}

void CSummarizerInterface::MemberGetCount(Args& args, Value& result) {
  result.SetLong(summarizer_.Count(ArgOr(args, 0, 1)));
}

// Missing trailing colours take the last one given.
void CSummarizerInterface::MemberHighlight(Args& args, Value& result) {
  const std::int32_t given = static_cast<std::int32_t>(args.GetCount());
  // Too many arguments are refused as a whole, before any colour reaches the summarizer.
  if (given > CSmIFace::kLevels) return result.SetLong(kResultFailure);
  std::vector<std::uint32_t> levels;
  // Reading stops at the first empty argument, so colours after a gap are ignored: A, nothing, C
  // gives only A, which then fills all the levels. With no colour at all the list stays empty,
  // since there is no last one to repeat.
  for (std::int32_t i = 0; i < given && !args.IsArgEmpty(i); ++i) levels.push_back(static_cast<std::uint32_t>(args.GetArg(i)->ToLong()));
  while (!levels.empty() && levels.size() < CSmIFace::kLevels) levels.push_back(levels.back());
  result.SetLong(summarizer_.Highlight(levels));
}

void CSummarizerInterface::MemberAbstract(Args&, Value& result) { result.SetLong(summarizer_.Abstract()); }

void CSummarizerInterface::MemberSelectAll(Args&, Value& result) { result.SetLong(summarizer_.SelectAll()); }

void CSummarizerInterface::MemberInsert(Args& args, Value& result) {
  // A missing or empty title argument is passed on as an empty string and is not an error.
  result.SetLong(summarizer_.Insert(args.GetCount() > 0 && !args.IsArgEmpty(0) ? panes::ArgText(*args.GetArg(0)) : std::u16string()));
}

void CSummarizerInterface::MemberDelete(Args& args, Value& result) { result.SetLong(summarizer_.Delete(ArgOr(args, 0, 1))); }

void CSummarizerInterface::MemberGetStatus(Args&, Value& result) {
  result.SetLong(summarizer_.Status());
}

void CSummarizerInterface::MemberPutStatus(Args& args, Value&) { summarizer_.PutStatus(panes::LastArg(args).ToLong()); }

void CSummarizerInterface::MemberGetStatusEnable(Args&, Value& result) {
  // Reads back as exactly 1 or 0, although the put takes any nonzero number as on.
  result.SetShort(summarizer_.TestFlag(CSmIFace::kStatusEnable) ? 1 : 0);
}

void CSummarizerInterface::MemberPutStatusEnable(Args& args, Value&) {
  if (panes::LastArg(args).ToLong() != 0) {
    static_cast<void>(summarizer_.SetFlags(CSmIFace::kStatusEnable));  // always 1
  } else {
    summarizer_.ClearFlags(CSmIFace::kStatusEnable);
  }
}

void CSummarizerInterface::MemberGetRespectProperNoun(Args&, Value& result) { result.SetShort(summarizer_.respectProperNoun); }

void CSummarizerInterface::MemberPutRespectProperNoun(Args& args, Value&) {
  // Reduced to 1 or 0 before it is compared, so -1 after 1 is no change and keeps the current
  // result. A put without a value switches it off.
  const std::int16_t v = (args.GetCount() > 0 && panes::LastArg(args).ToLong() != 0) ? 1 : 0;
  if (v != summarizer_.respectProperNoun) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.respectProperNoun = v;
}

template <int K>
void CSummarizerInterface::MemberGetColor(Args& args, Value& result) {
  const std::int32_t level = ArgOr(args, 0, 1);
  // Levels count from 1 and slots from 0, so level 2 reads slot 1. A level out of range, such as 0
  // or -3, reads the colour of level 1.
  const int index = (level >= 1 && level <= CSmIFace::kLevels) ? level - 1 : 0;
  result.SetLong(static_cast<std::int32_t>(summarizer_.colors[K][index]));
}

// One argument: the colour of level 1; two: Level and colour. Other levels are not kept.
template <int K>
void CSummarizerInterface::MemberPutColor(Args& args, Value&) {
  // Without this, a put with no argument would go on to ask for a last argument that does not
  // exist.
  if (args.GetCount() == 0) return;
  const std::int32_t level = args.GetCount() >= 2 ? args.GetArg(0)->ToLong() : 1;
  summarizer_.PutColor(K, level, static_cast<std::uint32_t>(panes::LastArg(args).ToLong()));
}

// No switch is stored: a gray colour other than 0 is what reads as on.
void CSummarizerInterface::MemberGetGrayout(Args&, Value& result) { result.SetShort(summarizer_.grayColor != 0 ? 1 : 0); }

void CSummarizerInterface::MemberPutGrayout(Args& args, Value&) {
  // Passed along so that PutGrayout can tell a put without a value from a put of 0; in both cases
  // its first argument is false.
  const bool given = args.GetCount() > 0;
  summarizer_.PutGrayout(given && panes::LastArg(args).ToLong() != 0, given);
}

// The number alone decides: type 1, also used when the argument is left out, answers 0 and any
// other type answers kResultFailure. The library is not asked.
void CSummarizerInterface::MemberIsExecutable(Args& args, Value& result) {
  result.SetLong(ArgOr(args, 0, kExecutableType) == kExecutableType ? 0 : kResultFailure);
}

// Leaves the result untouched. Names such as Application, Parent and Sentence are bound to it, so
// a script can use them and nothing happens.
void CSummarizerInterface::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using S = CSummarizerInterface;

// The type of the result comes first, followed by one type for each argument; a put has no result
// and starts with kUvraTypeNone.
constexpr std::uint8_t kTypesLevel[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutLevel[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};

// The constant's own name is pasted into the entry's name, so MAVO_TEXT(kDataPath) defines
// kGetTextkDataPath and kPutTextkDataPath, the names the rows below must use. The same name also
// picks the slot through S::k.
#define MAVO_TEXT(k)                                                                                 \
  constexpr UvraEntry kGetText##k{Fn<S, &S::MemberGetText<S::k>>, &kMin0, &kNoParams, kTypesString}; \
  constexpr UvraEntry kPutText##k { Fn<S, &S::MemberPutText<S::k>>, &kMin0, &kOneValue, kTypesPutString }
#define MAVO_SETTING(k, types)                                                               \
  constexpr UvraEntry kGet##k{Fn<S, &S::MemberGetSetting<S::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##k { Fn<S, &S::MemberPutSetting<S::k>>, &kMin0, &kOneValue, kTypesPutLong }
#define MAVO_PROP(name, types)                                                           \
  constexpr UvraEntry kGet##name{Fn<S, &S::MemberGet##name>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##name { Fn<S, &S::MemberPut##name>, &kMin0, &kOneValue, kTypesPutLong }
MAVO_TEXT(kDataPath);
MAVO_TEXT(kLanguageFile);
MAVO_TEXT(kLexiconsFile);
MAVO_TEXT(kEnglishLanguageFile);
MAVO_TEXT(kEnglishLexiconsFile);
MAVO_TEXT(kDictionaryFile);
MAVO_SETTING(kRespectCharacter, kTypesShort);
MAVO_SETTING(kRespectParagraph, kTypesShort);
MAVO_SETTING(kDialogTop, kTypesLong);
MAVO_SETTING(kDialogLeft, kTypesLong);
MAVO_PROP(Language, kTypesShort);
MAVO_PROP(Rate, kTypesLong);
MAVO_PROP(Status, kTypesLong);
MAVO_PROP(StatusEnable, kTypesShort);
MAVO_PROP(RespectProperNoun, kTypesShort);
MAVO_PROP(Grayout, kTypesShort);
#undef MAVO_TEXT
#undef MAVO_SETTING
#undef MAVO_PROP
constexpr UvraEntry kGetRateUnit{Fn<S, &S::MemberGetRateUnit>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutRateUnit{Fn<S, &S::MemberPutRateUnit>, &kMin0, &kOneValue, kTypesPutLong};
// Takes up to four optional arguments, which MemberHighlight checks against kLevels again before
// it uses them.
constexpr UvraEntry kHighlight{Fn<S, &S::MemberHighlight>, &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kAbstract{Fn<S, &S::MemberAbstract>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSelectAll{Fn<S, &S::MemberSelectAll>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kInsert{Fn<S, &S::MemberInsert>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kDelete{Fn<S, &S::MemberDelete>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kGetCount{Fn<S, &S::MemberGetCount>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kGetCharColor{Fn<S, &S::MemberGetColor<0>>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kPutCharColor{Fn<S, &S::MemberPutColor<0>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kGetPatternColor{Fn<S, &S::MemberGetColor<1>>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kPutPatternColor{Fn<S, &S::MemberPutColor<1>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kIsExecutable{Fn<S, &S::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kNoEffect{Fn<S, &S::MemberNoEffect>, &kMin0, &kOptional<3>, kTypesAny};

constexpr std::uint32_t M = kUvraKindMethod;
// Ties script names to entries. Two names may share a pair: LanguageFileName and
// JapaneseLanguageFileName use one slot, so a value put through either is read back through both.
// Count has no put entry, and the rows marked M are methods.
constexpr Row kRows[] = {
    {u"DataPath", &kGetTextkDataPath, &kPutTextkDataPath},
    {u"LanguageFileName", &kGetTextkLanguageFile, &kPutTextkLanguageFile},
    {u"JapaneseLanguageFileName", &kGetTextkLanguageFile, &kPutTextkLanguageFile},
    {u"LexiconsFileName", &kGetTextkLexiconsFile, &kPutTextkLexiconsFile},
    {u"JapaneseLexiconsFileName", &kGetTextkLexiconsFile, &kPutTextkLexiconsFile},
    {u"EnglishLanguageFileName", &kGetTextkEnglishLanguageFile, &kPutTextkEnglishLanguageFile},
    {u"EnglishLexiconsFileName", &kGetTextkEnglishLexiconsFile, &kPutTextkEnglishLexiconsFile},
    {u"KelmoDictionaryFileName", &kGetTextkDictionaryFile, &kPutTextkDictionaryFile},
    {u"Language", &kGetLanguage, &kPutLanguage},
    {u"Rate", &kGetRate, &kPutRate},
    {u"RateUnit", &kGetRateUnit, &kPutRateUnit},
    {u"Count", &kGetCount},
    {u"Status", &kGetStatus, &kPutStatus},
    {u"StatusEnable", &kGetStatusEnable, &kPutStatusEnable},
    {u"RespectCharacter", &kGetkRespectCharacter, &kPutkRespectCharacter},
    {u"RespectParagraph", &kGetkRespectParagraph, &kPutkRespectParagraph},
    {u"RespectProperNoun", &kGetRespectProperNoun, &kPutRespectProperNoun},
    {u"CharacterColor", &kGetCharColor, &kPutCharColor},
    {u"PatternColor", &kGetPatternColor, &kPutPatternColor},
    {u"Grayout", &kGetGrayout, &kPutGrayout},
    {u"DialogTop", &kGetkDialogTop, &kPutkDialogTop},
    {u"DialogLeft", &kGetkDialogLeft, &kPutkDialogLeft},
    {u"Application", &kNoEffect},
    {u"Parent", &kNoEffect},
    {u"Sentence", &kNoEffect},
    {u"KeyWord", &kNoEffect},
    {u"Highlight", &kHighlight, nullptr, M},
    {u"Abstract", &kAbstract, nullptr, M},
    {u"SelectAll", &kSelectAll, nullptr, M},
    {u"Delete", &kDelete, nullptr, M},
    {u"Insert", &kInsert, nullptr, M},
    {u"IsExecutable", &kIsExecutable, nullptr, M},
    {u"xovTest", &kNoEffect, nullptr, M},
};
constexpr IID kIid{0x4E92B6A8, 0x0D3C, 0x47F1, {0xA5, 0x6B, 0x19, 0xC8, 0x72, 0x3E, 0xD0, 0x4A}};

}  // namespace

// The class information is built from the rows and the identifier, and the constructor hands it to
// CDocumentChild; a new script member therefore needs an entry and a row above.
const UvraClassInfo& SummarizerInterfaceClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
