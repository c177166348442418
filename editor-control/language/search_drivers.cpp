#include "editor-control/language/search_drivers.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/range_unit.h"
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

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

bool Omitted(MacroArgList& args, std::uint32_t i) {
  return i >= args.GetCount() || args.GetArg(i)->Type() == platform::kMacroEmpty;
}

std::u16string TextArg(MacroArgList& args, std::uint32_t i) {
  MacroStringRef text;
  Arg(args, i).ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

// The condition every driver starts from.
void Prepare(SearchRequest& request, CSrhCondition& c) {
  c.SetControl(request.control);
  c.SetEditPublic(request.host->EditPublic());
  c.SetRuleEngine(request.host->RuleCalls(), request.host->RuleEngine());
  c.SetCaret(request.host->CaretPlace());
  c.SetStyleTable(request.host->StyleTable());
}

SearchReport ReportOf(const CSrhCondition& c) {
  SearchReport r;
  r.status = c.Found();
  r.string1 = c.MatchedTerm();
  r.string2 = c.MatchedText();
  r.string3 = c.ElementText();
  r.part = c.Part();
  r.start = c.Start();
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
  ~Guidance() {
    if (on_) host_.FireWaitGuidance(kGuidanceDone);
  }
  Guidance(const Guidance&) = delete;
  Guidance& operator=(const Guidance&) = delete;

 private:
  SearchHost& host_;
  bool on_;
};

}  // namespace

// String, Direction, UseTovro, SearchNextChar, EnableStop.
void SearchStringDriver(SearchRequest& request, MacroArgList& args, MacroValue& result) {
  result.SetLong(kSearchFailed);
  if (!request.control || !request.host) return;
  CSrhCondition c;
  if (!c.SetSearchString(TextArg(args, 0))) return;
  c.SetDirection(Arg(args, 1).ToBool() ? 1 : 0);
  c.SetUseRules(Arg(args, 2).ToBool());
  c.SetNextCharMode(Arg(args, 3).ToLong());
  const bool stop = Arg(args, 4).ToBool();
  Prepare(request, c);
  Guidance guidance(*request.host, stop);
  c.SetStopEnabled(stop);
  CSrhEngine engine;
  if (!engine.Init(c, nullptr, CSrhEngine::kRunPlain, -1, -1)) {
    result.SetLong(c.ErrorPosition() >= 1 ? kSearchRejected : kSearchFailed);
    return;
  }
  SearchResultSink* sink = request.host->Result();
  const int ran = engine.Match(nullptr);
  if (ran == CSrhEngine::kMatchRan) {
    if (sink) {
      sink->ApplySearchReport(ReportOf(c));
      if (c.Found() && c.MatchedTerm() == LoadTagName(kTagNameIndexList2)) {
        sink->SetPageRowColumn(c.Page(), c.Row(), c.Column());
      }
    }
    result.SetLong(0);
    return;
  }
  const bool stopped = ran == CSrhEngine::kMatchStopped;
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
    r.string1.clear();
    r.string2.clear();
    r.string3.clear();
    r.styleKind = c.FoundStyleKind();
    if (sink) sink->ApplySearchReport(r);
    result.SetLong(0);
    return;
  }
  if (sink) sink->ApplySearchReport(EmptyReport(0, 0));
  result.SetLong(kSearchStopped);
}

std::int32_t SearchTextRun(SearchRequest& request, const std::u16string& expression, bool useRules, int runKind,
                           std::int32_t start, std::int32_t end, SearchRunOutcome& out) {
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
    const int type = runKind == 1 ? CSrhEngine::kRunInRange : CSrhEngine::kRunFromCaretInRange;
    c.SetNextCharMode(runKind != 0 ? 2 : 0);
    ready = engine.Init(c, request.range, type, -1, -1);
  } else if (runKind == kSearchKindFromPosition) {
    record.start = start < 0 ? 0 : start;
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
  SearchRunOutcome out;
  static_cast<void>(SearchTextRun(request, text, useRules, kind, -1, -1, out));  // the host reads SearchResult
}

void ReplaceStringAllDriver(SearchRequest&, MacroArgList&, MacroValue& result) { result.SetLong(0); }
void ReplaceStyleAllDriver(SearchRequest&, MacroArgList&, MacroValue& result) { result.SetLong(0); }
void SelectStringAllDriver(SearchRequest&, MacroArgList&, MacroValue& result) { result.SetLong(0); }
void SelectStyleAllDriver(SearchRequest&, MacroArgList&, MacroValue& result) { result.SetLong(0); }

}  // namespace mavo::ovmavo
