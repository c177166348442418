/*
 * Runs searches, replacements and multiple selections for macro calls. A driver reads its
 * arguments into a CSrhCondition, Prepare adds the host's data, and an engine is set up by Init
 * and run by Match; the match is then read back from that same condition. The replace-all and
 * select-all loops repeat Init and Match with a start record moved past the last match, until
 * nothing is found, the run stops or fails, or the next position would be negative. Details go to
 * the host's result sink if there is one, and the macro value takes a code.
 */
#include "editor-control/language/search_drivers.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/language/search/search_patterns.h"
#include "editor-control/language/search/search_replacer.h"
#include "editor-control/language/search/search_condition.h"
#include "editor-control/language/search/search_engine.h"
#include "editor-control/language/search/search_style_engine.h"
#include "editor-control/language/search/tag_names.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::int32_t kGuidanceSearching = 2;
constexpr std::int32_t kGuidanceDone = 0;
constexpr std::int32_t kAnyDetail = -1;

// A missing argument reads as the shared empty value, so drivers can convert any index without
// checking the count.
const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

// Tells an argument left out, or passed empty, from an explicit 0, which the style drivers must
// not replace by a default.
bool Omitted(MacroArgList& args, std::uint32_t i) {
  return i >= args.GetCount() || args.GetArg(i)->Type() == platform::kMacroEmpty;
}

std::u16string TextArg(MacroArgList& args, std::uint32_t i) {
  MacroStringRef text;
  Arg(args, i).ToString(text);
  // Copied by length, since the reference is local to this function and the text may hold zero
  // units.
  return std::u16string(text.GetText(), text.GetLength());
}

// The condition every driver starts from.
void Prepare(SearchRequest& request, CSrhCondition& c) {
  // Uses the host unchecked, so each caller tests request.control and request.host before it gets
  // here.
  c.SetControl(request.control);
  c.SetEditPublic(request.host->EditPublic());
  c.SetRuleEngine(request.host->RuleCalls(), request.host->RuleEngine());
  // The caret is read once. Later passes of a series go by their start record, not by a fresh
  // caret.
  c.SetCaret(request.host->CaretPlace());
  c.SetStyleTable(request.host->StyleTable());
  c.SetFontTable(request.host->FontTable());
}

// Must be called after Match and before the condition is searched with again, since the next match
// overwrites these values.
SearchReport ReportOf(const CSrhCondition& c) {
  SearchReport r;
  r.status = c.Found();
  r.string1 = c.MatchedTerm();
  r.string2 = c.MatchedText();
  r.string3 = c.ElementText();
  r.part = c.Part();
  r.start = c.Start();
  // The end is the last unit of the match, not the one behind it; callers that need an exclusive
  // end add 1.
  r.end = c.End();
  r.length = c.Length();
  r.captures = c.Captures();
  r.captureCount = c.CaptureCount();
  return r;
}

// Nothing found, nothing matched: the record of a failed or stopped run.
SearchReport EmptyReport(std::int32_t styleKind, std::int32_t errorPosition) {
  SearchReport r;
  r.styleKind = styleKind;
  r.errorPosition = errorPosition;
  return r;
}

// Fires the wait guidance around a run the user may stop.
class Guidance {
 public:
  Guidance(SearchHost& host, bool on) : host_(host), on_(on) {
    if (on_) host_.FireWaitGuidance(kGuidanceSearching);
  }
  // Runs on every return after construction, so a failed Init also ends the guidance.
  ~Guidance() {
    if (on_) host_.FireWaitGuidance(kGuidanceDone);
  }
  // A copy would announce the end twice.
  Guidance(const Guidance&) = delete;
  Guidance& operator=(const Guidance&) = delete;

 private:
  SearchHost& host_;
  bool on_;
};

}  // namespace

// String, Direction, UseTovro, SearchNextChar, EnableStop.
void SearchStringDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  // Set first, so that the early returns below already carry their answer.
  result.SetLong(kSearchFailed);
  if (!request.control || !request.host) return;
  CSrhCondition c;
  if (!c.SetSearchString(TextArg(args, 0))) return;
  c.SetDirection(Arg(args, 1).ToBool() ? 1 : 0);
  c.SetUseRules(Arg(args, 2).ToBool());
  c.SetNextCharMode(Arg(args, 3).ToLong());
  const bool stop = Arg(args, 4).ToBool();
  Prepare(request, c);
  // Built after the argument checks, so a refused call shows no guidance. It is destroyed on
  // return, after the report has gone to the sink.
  Guidance guidance(*request.host, stop);
  c.SetStopEnabled(stop);
  CSrhEngine engine;
  if (!engine.Init(c, nullptr, CSrhEngine::kRunPlain, -1, -1)) {
    // An error position of 1 or more tells a rejected expression from any other failure.
    result.SetLong(c.ErrorPosition() >= 1 ? kSearchRejected : kSearchFailed);
    return;
  }
  SearchResultSink* sink = request.host->Result();
  const int ran = engine.Match(nullptr);
  if (ran == CSrhEngine::kMatchRan) {
    if (sink) {
      sink->ApplySearchReport(ReportOf(c));
      // The page, row and column go out only for this one tag name. The matched term is compared
      // as text, not as an id.
      if (c.Found() && c.MatchedTerm() == LoadTagName(kTagNameIndexList2)) {
        sink->SetPageRowColumn(c.Page(), c.Row(), c.Column());
      }
    }
    // Code 0 means that the search ran to its end. Whether it found something is in the report's
    // status.
    result.SetLong(0);
    return;
  }
  const bool stopped = ran == CSrhEngine::kMatchStopped;
  // A stopped run reports error position 0, so it cannot be mistaken for a rejected expression.
  if (sink) sink->ApplySearchReport(EmptyReport(-1, stopped ? 0 : c.ErrorPosition()));
  result.SetLong(stopped ? kSearchStopped : (c.ErrorPosition() >= 1 ? kSearchRejected : kSearchFailed));
}

// Style, StyleDetail, Direction, SearchNextChar, EnableStop.
void SearchStyleDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  result.SetLong(kSearchStopped);
  if (!request.control || !request.host) return;
  CSrhCondition c;
  const std::int32_t kind = Arg(args, 0).ToLong();
  std::int32_t detail = Arg(args, 1).ToLong();
  // Kinds 5 to 8 use 0 as a real detail, so leaving the argument out has to give -1. Kind 7
  // without a detail gets -1; kind 7 with an explicit 0 keeps 0.
  if (Omitted(args, 1)) detail = kind >= 5 && kind <= 8 ? kAnyDetail : 0;
  c.SetStyleKind(kind);
  c.SetStyleDetail(detail);
  c.SetDirection(Arg(args, 2).ToBool() ? 1 : 0);
  c.SetNextCharMode(Arg(args, 3).ToLong());
  const bool stop = Arg(args, 4).ToBool();
  Prepare(request, c);
  Guidance guidance(*request.host, stop);
  c.SetStopEnabled(stop);
  CSrhStyleEngine engine;
  if (!engine.Init(c, nullptr)) return;
  SearchResultSink* sink = request.host->Result();
  const int ran = engine.Match(nullptr);
  if (ran == CSrhEngine::kMatchRan) {
    SearchReport r = ReportOf(c);
    // A style match has no term or element text to report, so the three strings are emptied before
    // the record leaves.
    r.string1.clear();
    r.string2.clear();
    r.string3.clear();
    // Taken from the condition after the run, not from the kind that was asked for.
    r.styleKind = c.FoundStyleKind();
    if (sink) sink->ApplySearchReport(r);
    result.SetLong(0);
    return;
  }
  if (sink) sink->ApplySearchReport(EmptyReport(0, 0));
  result.SetLong(kSearchStopped);
}

// Two answers leave this function. The return value is 0 whenever the run completed, even without
// a match; out.found is 1 or 0 for a completed run and the error code otherwise.
std::int32_t SearchTextRun(SearchRequest& request, const std::u16string& expression, bool useRules, int runKind,
                           std::int32_t start, std::int32_t end, SearchRunOutcome& out, std::uint16_t part) {
  // Clears what an earlier run left, so an early return hands back no old positions.
  out = SearchRunOutcome{};
  if (!request.control || !request.host) return out.found = kSearchFailed;
  CSrhCondition c;
  if (!c.SetSearchString(expression)) return out.found = kSearchFailed;
  c.SetDirection(0);
  c.SetUseRules(useRules);
  c.SetNextCharMode(2);
  Prepare(request, c);
  // Escape always stops these runs
  c.SetStopEnabled(true);
  CSrhEngine engine;
  SearchStartRecord record;
  const SearchStartRecord* from = nullptr;
  bool ready = false;
  if (request.range) {
    // With a range, kind 1 searches the range itself and the other kinds go from the caret within
    // it. Kind 0 also changes the next-character mode from 2 to 0.
    const int type = runKind == 1 ? CSrhEngine::kRunInRange : CSrhEngine::kRunFromCaretInRange;
    c.SetNextCharMode(runKind != 0 ? 2 : 0);
    ready = engine.Init(c, request.range, type, -1, -1);
  } else if (runKind == kSearchKindFromPosition) {
    // A negative start means the beginning of the part.
    record.start = start < 0 ? 0 : start;
    record.part = part;
    // The record is declared outside this branch because Match reads it further down.
    from = &record;
    ready = engine.Init(c, nullptr, CSrhEngine::kRunPlain, -1, -1);
  } else {
    ready = engine.Init(c, nullptr, CSrhEngine::kRunCheckRange, start, end);
  }
  if (!ready) return out.found = kSearchFailed;
  const int ran = engine.Match(from);
  std::int32_t code = 0;
  if (ran == CSrhEngine::kMatchStopped) code = kSearchStopped;
  else if (ran != CSrhEngine::kMatchRan) code = c.ErrorPosition() >= 1 ? kSearchRejected : kSearchFailed;
  out.found = code != 0 ? code : (c.Found() ? 1 : 0);
  out.start = c.Start();
  // Turns the inclusive end into an exclusive one: a match on units 10 to 12 gives start 10 and
  // end 13.
  out.end = c.End() + 1;
  SearchReport r = ran == CSrhEngine::kMatchRan ? ReportOf(c) : EmptyReport(-1, 0);
  r.status = ran == CSrhEngine::kMatchRan && c.Found();
  r.styleKind = -1;
  r.errorPosition = 0;
  r.replaceCount = 0;
  if (SearchResultSink* sink = request.host->Result()) sink->SetOutcome(r);
  return code;
}

// The direction is read and has no further effect.
void RangeSearchStringDriver(SearchRequest& request, MacroArgList& args, MacroValue&) {
  const std::u16string text = TextArg(args, 0);
  const bool useRules = Arg(args, 2).ToBool();
  const int kind = Arg(args, 3).ToLong();
  // The outcome is dropped here; the host gets its result through the sink that SearchTextRun
  // calls.
  SearchRunOutcome out;
  static_cast<void>(SearchTextRun(request, text, useRules, kind, -1, -1, out));  // the host reads SearchResult
}

// ---- Series of searches: replace-all and select-all ------------------------------

namespace {

constexpr std::uint32_t kUndoSeriesMark = 16;
constexpr std::uint32_t kTrackedReplaceBits = 0x3;
constexpr int kRefreshPart = 1;
constexpr int kRefreshLayout = 0;

// Puts the tracked-range table's flag word back on every exit.
class TrackedFlags {
 public:
  // A null table is accepted and makes the whole guard a no-op, which ReplaceFoundMatch relies on
  // when the document has no table yet.
  explicit TrackedFlags(CTrackedRangeTable* table) : table_(table) {
    if (!table_) return;
    saved_ = table_->GetFlags();
    // Adds the two bits to the word and leaves the others as they are.
    table_->SetFlags(saved_ | kTrackedReplaceBits);
  }
  ~TrackedFlags() {
    // Writes back the whole saved word, so flag changes made by others in the meantime are lost.
    if (table_) table_->SetFlags(saved_);
  }
  TrackedFlags(const TrackedFlags&) = delete;
  TrackedFlags& operator=(const TrackedFlags&) = delete;

 private:
  CTrackedRangeTable* table_;
  std::uint32_t saved_ = 0;
};

// With make false the model is asked not to create a table. The answer is also null when there is
// no edit object or no document model.
CTrackedRangeTable* TrackedRanges(SearchRequest& request, bool make) {
  CEditPublic* edit = request.host->EditPublic();
  CDocumentModel* model = edit ? edit->Host().GetDocumentModel() : nullptr;
  return model ? model->GetTrackedRanges(make ? 1 : 0) : nullptr;
}

bool CorrectionMode(SearchRequest& request) {
  CEditPublic* edit = request.host->EditPublic();
  return edit && (edit->Host().GetDocumentFlags() & range_op::kCorrectionsRecorded) != 0;
}

// Where the caret stands as a text position of its part.
std::int32_t CaretPosition(SearchRequest& request, const SearchCaretPlace& caret) {
  if (caret.position >= 0) return caret.position;
  CEditPublic* edit = request.host->EditPublic();
  if (!edit) return 0;
  CEditText probe(edit);
  // SetLine answers the line it reached. Any other line than the caret's means that the stored
  // line cannot be used, and position 0 stands in.
  if (probe.SelectPart(caret.part) != 1 || probe.SetLine(caret.line) != caret.line) return 0;
  // A line that starts at 120 with the caret in column 5 gives position 125.
  return probe.GetLineStart() + caret.column;
}

// A position the caret can stand on: a unit of a text line at a column.
bool IsUsablePosition(SearchRequest& request, std::uint16_t part, std::int32_t position) {
  CEditPublic* edit = request.host->EditPublic();
  if (!edit || position < 0) return false;
  CEditText probe(edit);
  if (probe.SelectPart(part) != 1 || probe.SetLineOfPosition(position) < 0) return false;
  return probe.FindColumnOfPosition(position, false, false) >= 0;
}

// Closes the parser a series kept, once.
class KeptParser {
 public:
  // Holds a reference to the condition, so it must be declared after it and thus be destroyed
  // first.
  explicit KeptParser(const CSrhCondition& c) : c_(c) {}
  ~KeptParser() { Close(); }
  KeptParser(const KeptParser&) = delete;
  KeptParser& operator=(const KeptParser&) = delete;
  // Does not close a parser already held; a series calls this once, on its first pass.
  void Keep(std::intptr_t parser) { parser_ = parser; }
  // A stopped search dropped it itself.
  void Forget() { parser_ = 0; }
  [[nodiscard]] std::intptr_t Get() const { return parser_; }
  void Close() {
    // Zero means that no parser is held. Clearing the handle afterwards makes a second Close, such
    // as the destructor's, do nothing.
    if (parser_ && c_.Rules()) c_.Rules()->ParserClose(c_.RuleHandle(), parser_);
    parser_ = 0;
  }

 private:
  const CSrhCondition& c_;
  std::intptr_t parser_ = 0;
};

// One search of a series: pass 1 opens the parser that the later passes take.
int SeriesSearch(CSrhStyleEngine& engine, KeptParser&, const SearchStartRecord* from) { return engine.Match(from); }

// A null start record marks the first pass. The parser is kept even if that pass failed, so that
// KeptParser still closes it. The stop test has to come after Keep: otherwise a first pass that
// was stopped would leave a dropped parser to be closed again.
int SeriesSearch(CSrhEngine& engine, KeptParser& kept, const SearchStartRecord* from) {
  engine.SetPass(from ? 2 : 1, kept.Get());
  const int ran = engine.Match(from);
  if (!from) kept.Keep(engine.KeptParser());
  if (ran == CSrhEngine::kMatchStopped) kept.Forget();
  return ran;
}

SearchReport SeriesReport(std::int32_t count, std::int32_t styleKind, std::uint16_t part, std::int32_t start,
                          std::int32_t end, std::int32_t length) {
  SearchReport r;
  // For a series, status means that at least one match was changed or selected, not merely found.
  r.status = count > 0;
  r.styleKind = styleKind;
  r.part = part;
  r.start = start;
  r.end = end;
  r.length = length;
  r.replaceCount = count;
  return r;
}

// A replacement is an undo step of its own: what came before it closes first.
void CloseUndoStep(SearchRequest& request) {
  if (CUndoManager* log = request.control->GetUndoManager()) {
    static_cast<void>(log->EndStep());  // an empty step closes as well
  }
}

void Report(SearchRequest& request, const SearchReport& r) {
  if (SearchResultSink* sink = request.host->Result()) sink->ApplySearchReport(r);
}

}  // namespace

// Replaces a match that an earlier search reported, so the positions are valid only while the text
// has not changed since. Refusals go out through the sink with status and part but no stretch.
std::int32_t ReplaceFoundMatch(SearchRequest& request, const SearchReport& match, std::u16string_view pattern) {
  if (!request.control || !request.host || !match.status) return kSearchFailed;
  TrackedFlags flags(TrackedRanges(request, false));
  SearchReport refused;
  refused.status = match.status;
  refused.part = match.part;
  std::u16string replacement;
  // a template the search cannot expand changes nothing
  if (ExpandReplacement(match.captureCount, match.captures, pattern, replacement) != 0) {
    if (SearchResultSink* sink = request.host->Result()) sink->SetOutcome(refused);
    return kReplaceRefused;
  }
  // Comes after the template was expanded, so a refused template leaves the undo log alone.
  CloseUndoStep(request);
  CSrhReplacer replacer;
  CSrhReplacer::InitRecord init;
  init.edit = request.host->EditPublic();
  init.part = match.part;
  init.start = match.start;
  init.end = match.end;
  init.text = replacement;
  // A single replacement lays out the text at once. ReplaceStringAllDriver does not ask for this
  // and refreshes once at its end.
  init.relayout = true;
  init.correctionMode = CorrectionMode(request);
  // CheckTarget runs only after a successful Init. A failed Init and a failed Replace both end as
  // kUnusable, so one branch below handles every refusal and only a tag inside the match gets its
  // own code.
  int check = replacer.Init(init) ? replacer.CheckTarget() : CSrhReplacer::kUnusable;
  if (check == CSrhReplacer::kReplaceable && replacer.Replace() != CSrhReplacer::kReplaced) {
    check = CSrhReplacer::kUnusable;
  }
  if (check != CSrhReplacer::kReplaceable) {
    if (SearchResultSink* sink = request.host->Result()) sink->SetOutcome(refused);
    return check == CSrhReplacer::kTagInside ? kReplaceTagInside : kReplaceRefused;
  }
  static_cast<void>(request.host->MoveCaret(match.part, match.start));  // the text is replaced wherever the caret is
  SearchReport done;
  done.status = match.status;
  done.string3 = replacement;
  done.part = match.part;
  done.start = match.start;
  // the match is gone: a second replacement finds nothing to replace
  done.end = match.start - 1;
  done.replaceCount = 1;
  if (SearchResultSink* sink = request.host->Result()) sink->SetOutcome(done);
  return 0;
}

// Document: SearchString, ReplaceString, Direction, UseTovro, EnableStop.
// Range: SearchString, ReplaceString, UseTovro, EnableStop.
void ReplaceStringAllDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  result.SetLong(kSearchRejected);
  if (!request.control || !request.host) return;
  // The range form has no direction argument, so the arguments behind it move up by one: UseTovro
  // is 2 instead of 3 and EnableStop 3 instead of 4.
  const bool inRange = request.range != nullptr;
  const std::u16string pattern = TextArg(args, 1);
  CSrhCondition c;
  if (!c.SetSearchString(TextArg(args, 0))) return;
  const int direction = inRange ? 0 : (Arg(args, 2).ToBool() ? 1 : 0);
  c.SetDirection(direction);
  c.SetUseRules(Arg(args, inRange ? 2 : 3).ToBool());
  c.SetNextCharMode(direction == 0 ? 1 : 0);
  const bool stop = Arg(args, inRange ? 3 : 4).ToBool();
  Prepare(request, c);
  c.SetStopEnabled(stop);
  CTrackedRangeTable* tracked = TrackedRanges(request, true);
  if (!tracked) {
    Report(request, EmptyReport(-1, 0));
    return;
  }
  TrackedFlags flags(tracked);
  CloseUndoStep(request);
  const SearchCaretPlace caret = c.Caret();
  std::int32_t trackId = -1;
  const std::int32_t caretAt = CaretPosition(request, caret);
  // One unit at the caret is tracked so that its place can be found again after the replacements
  // have moved the text. With -1 nothing is followed, and the last match is reported instead.
  if (!tracked->AddRange(caret.part, caretAt, caretAt + 1, trackId)) trackId = -1;
  Guidance guidance(*request.host, stop);
  KeptParser kept(c);

  // Both live across the whole series: the replacer is set up on the first match and only updated
  // later, and the guard's positions are collected once and then shifted.
  CSrhReplacer replacer;
  CSrhElementGuard guard;
  bool first = true;
  bool unit14 = false;
  std::int32_t count = 0;
  std::int32_t code = 0;
  std::uint16_t part = 0;
  std::int32_t lastStart = 0, lastEnd = 0, lastLength = 0;
  SearchStartRecord record;
  const SearchStartRecord* from = nullptr;
  for (;;) {
    // Each pass takes a new engine. What carries over is the condition, the kept parser and the
    // start record.
    CSrhEngine engine;
    if (!engine.Init(c, request.range, CSrhEngine::kRunReplace, -1, -1)) {
      code = kSearchRejected;
      break;
    }
    const int ran = SeriesSearch(engine, kept, from);
    if (ran == CSrhEngine::kMatchStopped) {
      code = kReplaceStopped;
      break;
    }
    if (ran != CSrhEngine::kMatchRan) {
      code = kSearchRejected;
      break;
    }
    // The normal end of the series; code stays 0 even if nothing was replaced.
    if (!c.Found()) break;
    std::u16string replacement;
    if (ExpandReplacement(c.CaptureCount(), c.Captures(), pattern, replacement) != 0) {
      code = kSearchRejected;  // the template cannot be expanded: nothing is replaced
      break;
    }
    part = c.Part();
    lastStart = c.Start();
    lastEnd = c.End();
    lastLength = c.Length();
    if (first) {
      CSrhReplacer::InitRecord init;
      init.edit = request.host->EditPublic();
      init.part = part;
      init.start = lastStart;
      init.end = lastEnd;
      init.text = replacement;
      init.correctionMode = CorrectionMode(request);
      if (!replacer.Init(init)) {
        code = kSearchRejected;
        break;
      }
      CTextStore& store = *replacer.Store();
      // The store is reachable only through an initialised replacer, so collecting has to wait for
      // the first match. It must also precede the first Replace, because Shift corrects the
      // positions from then on.
      unit14 = guard.Collect(store, 0, store.Count() - 2);
      first = false;
    } else {
      replacer.Update(lastStart, lastEnd, replacement);
    }
    std::int32_t increase = 0;
    std::int32_t next = 0;
    // A match the guard does not allow is passed over and not counted, and the series goes on
    // behind it.
    if (guard.Check(lastStart, lastEnd) == CSrhElementGuard::kAllowed) {
      if (replacer.Replace() != CSrhReplacer::kReplaced) {
        code = kSearchRejected;
        break;
      }
      increase = replacer.LengthChange();
      // Keeps the guard in step with the changed text, or the next Check would compare new
      // positions with old ones.
      guard.Shift(lastStart, increase);
      ++count;
      // Continues behind the inserted text, so a replacement that contains the search string is
      // not found again. A match on 10 to 12 that grows by 2 goes on at 15. Backward the next
      // start is 9, which the change does not move.
      next = direction == 0 ? lastEnd + 1 + increase : lastStart - 1;
    } else {
      next = direction == 0 ? lastEnd + 1 : lastStart - 1;
    }
    // Reached backward when a match starts at unit 0, as nothing lies before it.
    if (next < 0) break;
    record.part = part;
    record.start = next;
    // A sum over the series, not the last change: changes of 2, 2 and -1 leave 3. Dropping the
    // earlier ones would put the search's upper limit at a wrong place.
    record.upperIncrease += increase;
    from = &record;
  }

  std::int32_t reportStart = lastStart, reportEnd = lastEnd;
  TrackedRange followed;
  // On success the report names the caret's new place instead of the last match. The range is
  // removed here, while the table's flags are still the changed ones.
  if (trackId >= 0 && tracked->GetRange(trackId, followed)) {
    reportStart = reportEnd = followed.start;
    static_cast<void>(tracked->RemoveRange(trackId));  // the range only followed the caret
  }
  SearchReport r = SeriesReport(count, -1, part, reportStart, reportEnd, lastLength);
  Report(request, r);
  // Also reached after a stop or an error, since replacements made up to then stay in the text and
  // must be shown.
  if (count > 0) {
    request.host->RefreshAfterReplace(part, request.range, unit14 ? kRefreshPart : kRefreshLayout, reportStart);
  }
  result.SetLong(code);
}

// Document: the 32 attribute arguments, Style, Direction, EnableStop, StyleDetail.
// Range: the 32 attribute arguments, Style, EnableStop, StyleDetail.
void ReplaceStyleAllDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  constexpr std::uint32_t kStyleArg = 32;
  result.SetLong(kSearchRejected);
  if (!request.control || !request.host) return;
  const bool inRange = request.range != nullptr;
  // Behind the 32 attributes and the style at 32, a document call has direction 33, stop 34 and
  // detail 35; a range call has stop 33 and detail 34.
  const std::uint32_t detailArg = inRange ? kStyleArg + 2 : kStyleArg + 3;
  CSrhCondition c;
  const std::int32_t kind = Arg(args, kStyleArg).ToLong();
  std::int32_t detail = Arg(args, detailArg).ToLong();
  if (Omitted(args, detailArg)) detail = kind >= 5 && kind <= 8 ? kAnyDetail : 0;
  c.SetStyleKind(kind);
  c.SetStyleDetail(detail);
  const int direction = inRange ? 0 : (Arg(args, kStyleArg + 1).ToBool() ? 1 : 0);
  c.SetDirection(direction);
  c.SetNextCharMode(direction == 0 ? 1 : 0);
  const bool stop = Arg(args, inRange ? kStyleArg + 1 : kStyleArg + 2).ToBool();
  Prepare(request, c);
  c.SetStopEnabled(stop);
  CTrackedRangeTable* tracked = TrackedRanges(request, !inRange);
  if (!tracked) {
    Report(request, EmptyReport(kind, 0));
    result.SetLong(inRange ? kReplaceStopped : kSearchRejected);
    return;
  }
  TrackedFlags flags(tracked);
  CloseUndoStep(request);
  Guidance guidance(*request.host, stop);
  CEditPublic* edit = request.host->EditPublic();
  std::int32_t count = 0;
  std::int32_t code = 0;
  std::uint16_t part = 0;
  std::int32_t lastStart = 0, lastEnd = 0, lastLength = 0;
  SearchStartRecord record;
  const SearchStartRecord* from = nullptr;
  for (;;) {
    CSrhStyleEngine engine;
    if (!engine.Init(c, request.range)) {
      code = kSearchRejected;
      break;
    }
    const int ran = engine.Match(from);
    if (ran == CSrhEngine::kMatchStopped) {
      code = kReplaceStopped;
      break;
    }
    if (ran != CSrhEngine::kMatchRan) {
      code = kSearchRejected;
      break;
    }
    if (!c.Found()) break;
    part = c.Part();
    lastStart = c.Start();
    lastEnd = c.End();
    lastLength = c.Length();
    bool correction = false;
    if (edit) {
      CEditText text(edit);
      // A stretch with a correction element is left unchanged, but the search continues past it.
      // Without an edit object this cannot be tested, and the match goes to the host directly.
      correction = text.SelectPart(part) == 1 && HasCorrectionElement(text, lastStart, lastEnd);
    }
    // The host takes a length, so the inclusive end needs the 1: units 10 to 12 are 3. Only
    // changes the host accepts are counted.
    if (!correction && request.host->ApplyCharAttributes(args, part, lastStart, lastEnd - lastStart + 1)) ++count;
    // No length correction as in ReplaceStringAllDriver: the loop counts on attributes leaving
    // every text position where it was.
    const std::int32_t next = direction == 0 ? lastEnd + 1 : lastStart - 1;
    if (next < 0) break;
    record.part = part;
    record.start = next;
    from = &record;
  }
  Report(request, SeriesReport(count, kind, part, lastStart, lastEnd, lastLength));
  if (count > 0) request.host->RefreshAfterReplace(part, request.range, kRefreshPart, 0);
  result.SetLong(code);
}

namespace {

// What a select-all series does with each match and how it ends.
struct SelectSeries {
  SearchRequest& request;
  CSrhCondition& c;
  std::int32_t count = 0;
  std::uint16_t part = 0;
  std::int32_t start = 0, end = 0, length = 0;

  void Select() {
    // Both ends must be places where the caret can stand. A match that fails this, or is empty, is
    // skipped without ending the series.
    if (c.Length() == 0 || !IsUsablePosition(request, c.Part(), c.Start()) ||
        !IsUsablePosition(request, c.Part(), c.End())) {
      return;
    }
    if (!request.host->SelectMatch(c.Part(), c.Start(), c.Length())) return;
    ++count;
    // Copied only after the host took the selection, so the final report shows the last selected
    // match, which may not be the last one found.
    part = c.Part();
    start = c.Start();
    end = c.End();
    length = c.Length();
  }
};

// Runs the series; answers the member's code.
template <typename Engine, typename InitEngine>
std::int32_t RunSelectSeries(SelectSeries& series, InitEngine init, std::int32_t styleKind) {
  SearchRequest& request = series.request;
  CSrhCondition& c = series.c;
  KeptParser kept(c);
  SearchStartRecord record;
  const SearchStartRecord* from = nullptr;
  bool undoMarked = false;
  std::int32_t code = 0;
  for (;;) {
    Engine engine;
    if (!init(engine)) {
      code = kSearchFailed;
      break;
    }
    const int ran = SeriesSearch(engine, kept, from);
    if (ran == CSrhEngine::kMatchStopped) {
      code = kSelectStopped;
      break;
    }
    if (ran != CSrhEngine::kMatchRan) {
      code = c.ErrorPosition() >= 1 ? kSearchRejected : kSearchFailed;
      break;
    }
    // Recorded once, after the first pass that completed, so a search that fails or is stopped at
    // once leaves no mark. A completed pass without a match does leave one.
    if (!undoMarked) {
      if (CUndoManager* log = request.control->GetUndoManager()) {
        static_cast<void>(log->Record(kUndoSeriesMark));  // a lost marker costs the undo step's border only
      }
      undoMarked = true;
    }
    if (!c.Found()) break;
    series.Select();
    const std::int32_t next = c.Direction() == 0 ? c.End() + 1 : c.Start() - 1;
    if (next < 0) break;
    record.part = c.Part();
    record.start = next;
    from = &record;
  }
  SearchReport r = SeriesReport(series.count, styleKind, series.part, series.start, series.end, series.length);
  // A stopped series keeps its normal report with the last selection. A failed one reports the
  // error position instead, but still says how many matches were selected before.
  if (code != 0 && code != kSelectStopped) {
    r = EmptyReport(styleKind, c.ErrorPosition());
    r.replaceCount = series.count;
  }
  Report(request, r);
  // Selections made before a stop or a failure remain and are shown too.
  if (series.count > 0) request.host->ShowRanges();
  return code;
}

}  // namespace

// SearchString, Direction, UseTovro, EnableStop.
void SelectStringAllDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  result.SetLong(kSearchFailed);
  if (!request.control || !request.host) return;
  CSrhCondition c;
  if (!c.SetSearchString(TextArg(args, 0))) return;
  const int direction = Arg(args, 1).ToBool() ? 1 : 0;
  c.SetDirection(direction);
  c.SetUseRules(Arg(args, 2).ToBool());
  c.SetNextCharMode(direction == 0 ? 1 : 0);
  const bool stop = Arg(args, 3).ToBool();
  Prepare(request, c);
  c.SetStopEnabled(stop);
  Guidance guidance(*request.host, stop);
  // The series and the lambda below hold references to request and c, which is enough because the
  // run ends before this function returns.
  SelectSeries series{request, c};
  const auto init = [&c](CSrhEngine& engine) { return engine.Init(c, nullptr, CSrhEngine::kRunPlain, -1, -1); };
  result.SetLong(RunSelectSeries<CSrhEngine>(series, init, -1));
}

// Style, Direction, EnableStop, StyleDetail.
void SelectStyleAllDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  result.SetLong(kSearchFailed);
  if (!request.control || !request.host) return;
  CSrhCondition c;
  const std::int32_t kind = Arg(args, 0).ToLong();
  std::int32_t detail = Arg(args, 3).ToLong();
  // The same default as in SearchStyleDriver, but the detail is argument 3 here and argument 1
  // there.
  if (Omitted(args, 3)) detail = kind >= 5 && kind <= 8 ? kAnyDetail : 0;
  c.SetStyleKind(kind);
  c.SetStyleDetail(detail);
  const int direction = Arg(args, 1).ToBool() ? 1 : 0;
  c.SetDirection(direction);
  c.SetNextCharMode(direction == 0 ? 1 : 0);
  const bool stop = Arg(args, 2).ToBool();
  Prepare(request, c);
  c.SetStopEnabled(stop);
  Guidance guidance(*request.host, stop);
  SelectSeries series{request, c};
  const auto init = [&c](CSrhStyleEngine& engine) { return engine.Init(c, nullptr); };
  // The requested kind is passed along for the report, where a string series gives -1.
  result.SetLong(RunSelectSeries<CSrhStyleEngine>(series, init, kind));
}

}  // namespace mavo::ovmavo
