/*
 * Match hands chunks from CSrhTextWindow to the rule library's parser, which marks matched terms
 * in a live table that CSrhMatchTable copies for reading. A forward run numbers units from base_
 * on across chunks; a backward run numbers each chunk from 0. The earliest or latest matched term
 * is turned into store positions through fed_.positions and may still be refused, which clears the
 * parser and resumes beside it. Init must succeed before Match, and the pass number decides who
 * closes the parser. A check run evaluates the whole expression after the last chunk instead of
 * picking a term.
 */
#include "editor-control/language/search/search_engine.h"

#include "editor-control/editing/range_unit.h"
#include "editor-control/language/search/search_condition.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/language/search/tag_names.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {

using platform::kMatchOpenAtEnd;
using platform::kMatchRestoreTable;
using platform::kMatchSettled;
using platform::kTermIsTag;
using platform::kTermMatched;
using platform::kTermOpen;

constexpr char16_t kBreak = 10;
constexpr std::uint16_t kDocumentText = 1;
constexpr std::uint16_t kContentCorrectionCode = 34;
constexpr std::uint16_t kDocumentPartElement = 71;  // its content is its part 1
constexpr int kSummaryLevelShift = 16;

// Puts the engine's rules back when a pass ran with them switched off.
class RuleSwitch {
 public:
  RuleSwitch(SearchRuleCalls& calls, std::intptr_t handle, bool useRules) : calls_(calls), handle_(handle) {
    if (useRules) return;
    // The version goes into the record before GetRule receives it, and the same version is put on
    // the blank record that replaces the rules.
    saved_.version = static_cast<std::uint16_t>(calls_.VersionGet(handle_));
    calls_.GetRule(handle_, saved_);
    SearchRuleRecord off;
    off.version = saved_.version;
    calls_.SetRule(handle_, off);
    switched_ = true;
  }
  ~RuleSwitch() {
    if (switched_) calls_.SetRule(handle_, saved_);
  }
  RuleSwitch(const RuleSwitch&) = delete;
  RuleSwitch& operator=(const RuleSwitch&) = delete;

 private:
  SearchRuleCalls& calls_;
  std::intptr_t handle_;
  SearchRuleRecord saved_;
  bool switched_ = false;
};

}  // namespace

// ---- Term table ---------------------------------------------------------------------

void CSrhMatchTable::Read(const SearchTermTable* live) {
  if (live) current_ = *live;
  else current_ = SearchTermTable{};
  // The count comes from the library, so it is capped to keep the loops over entries inside the
  // array.
  current_.count = std::min<std::uint16_t>(current_.count, platform::kMaxSearchTerms);
}

void CSrhMatchTable::Restore(SearchTermTable* live) {
  current_ = saved_;
  if (live) *live = saved_;
}

// Forward the smallest start wins, backward the largest. With matched starts 4, 9 and 4, forward
// picks index 2 and backward index 1; -1 means no term has matched.
int CSrhMatchTable::PickMatchedTerm(int direction) const {
  int pick = -1;
  for (int k = 0; k < current_.count; ++k) {
    const auto& e = current_.entries[k];
    if (!(e.flags & kTermMatched)) continue;
    // Until something is picked the entry is compared with itself, which avoids indexing with -1.
    const auto& best = current_.entries[pick < 0 ? k : pick];
    // on a tie the later entry wins
    if (pick < 0 || (direction == 0 ? e.start <= best.start : e.start >= best.start)) pick = k;
  }
  return pick;
}

int CSrhMatchTable::FirstOpen() const {
  for (int k = 0; k < current_.count; ++k) {
    if (current_.entries[k].flags & kTermOpen) return k;
  }
  return -1;
}

bool SearchStopRequested() {
  platform::MSG msg;
  bool stop = false;
  // The message filter admits key-downs alone, so other input stays queued. The loop ends at the
  // first Escape, and key-downs behind it remain in the queue.
  while (platform::PeekMessage(msg, platform::HWND{}, platform::WM_KEYDOWN, platform::WM_KEYDOWN, platform::PM_REMOVE)) {
    if (msg.wParam == platform::VK_ESCAPE) {
      stop = true;
      break;
    }
  }
  return stop;
}

// ---- The run ------------------------------------------------------------------------

CSrhEngine::~CSrhEngine() {
  // Several failure returns in Match leave without EndPass; for a single search the parser is
  // closed here instead.
  if (pass_ == 0) CloseParser();
}

void CSrhEngine::CloseParser() {
  if (parser_ && rules_) rules_->ParserClose(handle_, parser_);
  // Zeroing the handle makes a second call do nothing, so EndPass followed by the destructor
  // closes the parser once.
  parser_ = 0;
}

void CSrhEngine::EndPass() {
  // pass 1 keeps its parser for the series, passes 2 leave it to the driver
  if (pass_ == 0) CloseParser();
}

// The condition and the range are kept as pointers, so both must outlive the call of Match. False
// means there is no control or no memory for the window.
bool CSrhEngine::Init(CSrhCondition& condition, const CRangeUnit* range, int runType, std::int32_t start,
                      std::int32_t end) {
  condition_ = &condition;
  range_ = range;
  runType_ = runType;
  checkStart_ = start;
  checkEnd_ = end;
  if (!condition.Control()) return false;
  try {
    window_ = std::make_unique<CSrhTextWindow>(*condition.Control(), condition.EditPublic(), condition.StyleTable());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::intptr_t CSrhEngine::MatchText(bool lastChunk, std::uint16_t& carried) {
  SearchTextRecord r;
  r.kind = kDocumentText;
  r.units = fed_.units.c_str();
  r.count = static_cast<std::int32_t>(fed_.units.size());
  r.base = base_;
  r.last = lastChunk ? 1 : 0;
  const std::intptr_t result = rules_->PaternMatching(handle_, parser_, r);
  // The carried units are the chunk's tail that Match feeds again with the next chunk. The last
  // chunk of a stretch has no successor, so its carry is 0; otherwise it is capped at the chunk's
  // length.
  carried = lastChunk ? 0 : std::min<std::uint16_t>(r.carried, static_cast<std::uint16_t>(r.count));
  return result;
}

// Backward the chunk's last match is wanted: after each settled match the
// chunk is fed again from one past its start; a match still open at the
// chunk's end is completed from the text above it.
std::intptr_t CSrhEngine::MatchTextBackward() {
  SearchTermTable* live = rules_->TableGet(handle_, parser_);
  const std::int32_t count = static_cast<std::int32_t>(fed_.units.size());
  table_.Read(live);
  // This first copy is the state before the chunk. Each settled match replaces it below, so a
  // restore goes back to the latest settled match, or to this state when there was none.
  table_.Save();
  SearchTextRecord r;
  r.kind = kDocumentText;
  r.units = fed_.units.c_str();
  r.count = count;
  r.base = 0;
  std::intptr_t result = rules_->PaternMatching(handle_, parser_, r);
  bool settledOnce = (result & kMatchSettled) != 0;
  while (result & kMatchSettled) {
    table_.Read(live);
    const int open = table_.FirstOpen();
    if (open < 0) break;
    const std::int32_t from = table_.Current().entries[open].start + 1;
    // A match that starts on the chunk's last unit leaves nothing to feed: with 10 units, start 9
    // gives 10.
    if (from >= count) break;
    table_.Save();
    rules_->DecisionOFF(handle_, parser_, 1);
    // The same buffer is passed with a later start, so entry starts still count from the chunk's
    // first unit.
    r.start = from;
    result = rules_->PaternMatching(handle_, parser_, r);
  }
  // With nothing hanging at the chunk's end the loop's result stands. The retry that found no
  // further match may have disturbed the table, hence the restore.
  if (!(result & kMatchOpenAtEnd) && r.carried == 0) {
    if (result & kMatchRestoreTable) table_.Restore(live);
    return settledOnce ? kMatchSettled : 0;
  }
  // read ahead towards the start position, at most 4096 units of the store
  const std::int32_t carried = std::min<std::int32_t>(r.carried, count);
  const std::int32_t from = window_->ChunkEnd();
  const std::int32_t limit = std::min({window_->StartPosition() + 1, window_->Upper(), from + CSrhTextWindow::kReadAheadUnits});
  std::int32_t next = 0;
  bool stretch = false;
  // The units read are expected behind those already in fed_, so indexes below count still mean
  // the chunk itself.
  window_->ExtractText(from, limit, fed_.units, fed_.positions, next, stretch);
  SearchTextRecord ahead;
  ahead.kind = kDocumentText;
  // The pointer is taken after the extraction, because growing the string can move its buffer.
  // With 100 units and 6 carried, feeding resumes at index 94, and base 94 keeps entry starts
  // equal to indexes in fed_.
  ahead.units = fed_.units.c_str() + (count - carried);
  ahead.count = static_cast<std::int32_t>(fed_.units.size()) - (count - carried);
  ahead.base = count - carried;
  ahead.last = 1;
  rules_->DecisionOFF(handle_, parser_, 0);
  const std::intptr_t more = rules_->PaternMatching(handle_, parser_, ahead);
  if (more & kMatchSettled) {
    table_.Read(live);
    const int open = table_.FirstOpen();
    // A match that starts at count or later lies wholly in the text read ahead, not in this chunk,
    // so it is not taken and the saved table comes back.
    if (open >= 0 && table_.Current().entries[open].start < count) return kMatchSettled;
  }
  table_.Restore(live);
  return settledOnce ? kMatchSettled : 0;
}

// The code list holds pairs of a tag code and a term id. A tag whose code is listed, and whose
// content fits where that is asked, has the id set in the parser. The result is the index of the
// tag that ended the walk, or -1.
int CSrhEngine::MatchTags(const std::vector<SearchTagEntry>& tags) {
  std::uint16_t pairs = 0;
  const std::uint16_t* list = rules_->GetCodeList(handle_, parser_, pairs);
  if (!list || tags.empty()) return -1;
  const int n = static_cast<int>(tags.size());
  const bool forward = condition_->Direction() == 0;
  SearchTermTable* live = rules_->TableGet(handle_, parser_);
  table_.Read(live);
  for (int step = 0; step < n; ++step) {
    // Tags are walked in search direction, so the first that fits is the nearest: of five tags,
    // backward starts with index 4.
    const SearchTagEntry& tag = tags[forward ? step : n - 1 - step];
    const std::uint16_t code = rules_->GetCodeAttrib(handle_, tag.name.c_str());
    // a term of this code that asks nothing of the content takes any tag
    bool contentFree = false;
    for (int k = 0; k < table_.Current().count; ++k) {
      const auto& e = table_.Current().entries[k];
      if ((e.flags & kTermIsTag) && e.code == code && !(e.flags & platform::kTermHasContent)) contentFree = true;
    }
    bool marked = false;
    for (std::uint16_t i = 0; i < pairs; ++i) {
      if (list[2 * i] != code) continue;
      // The content is tested when the tag has a position and no term of its code accepts it
      // unseen. An empty content then satisfies nothing.
      if (tag.position >= 0 && !contentFree) {
        const std::u16string content = window_->GetTagContent(tag.kind, tag.code, tag.position);
        if (content.empty()) continue;
        const std::intptr_t sub = rules_->TenkaiParserOpen(handle_, parser_, code);
        if (!sub) continue;
        SearchTextRecord r;
        r.kind = code;
        r.units = content.c_str();
        r.count = static_cast<std::int32_t>(content.size());
        r.base = tag.chunkIndex;
        r.last = 1;
        const std::intptr_t satisfied = rules_->PaternMatching(handle_, sub, r);
        // The sub-parser is closed before its result is looked at, so the continue below cannot
        // leave it open.
        rules_->ParserClose(handle_, sub);
        if (satisfied != 1) continue;
      }
      rules_->IdSet(handle_, parser_, list[2 * i + 1], tag.chunkIndex);
      marked = true;
    }
    // a check run marks every tag of the chunk that satisfies a term
    if (marked && runType_ != kRunCheckRange) return forward ? step : n - 1 - step;
  }
  return -1;
}

namespace {

bool HasSummaryLevel(CTextStore& store, std::int32_t position) {
  CharAttr record;
  // The level sits in bits 16 and 17 of the flags: 0x20000 gives 2, which counts. A position whose
  // attributes cannot be read counts as having no level.
  return store.GetCharAttr(position, record) && ((record.flags >> kSummaryLevelShift) & 3u) != 0;
}

}  // namespace

// An element counts when some unit of its content part carries a summary level.
bool CSrhEngine::IsSummaryElement(std::int32_t start) {
  CTextStore& store = *window_->Store();
  CTextElements elements(&store);
  // A start that is no element passes here and leaves the decision to IsInSummary.
  if (!elements.IsElementAt(start)) return true;
  const std::uint16_t id = elements.GetElementType(start) == kDocumentPartElement ? 1 : 0;
  const std::int32_t part = elements.FindPart(start, id);
  const std::int32_t length = part < 0 ? -1 : elements.GetPartLength(part);
  // A missing part gives length -1, so the loop is never entered and the element is refused.
  for (std::int32_t p = part + tag::kPartOpenLength; length > 0 && p < part + length; ++p) {
    if (HasSummaryLevel(store, p)) return true;
  }
  return false;
}

bool CSrhEngine::IsInSummary(std::int32_t start, std::int32_t end) {
  std::u16string units;
  std::vector<std::int32_t> positions;
  std::int32_t next = 0;
  bool stretch = false;
  // The end of a match is inclusive while the extraction stops before its limit, hence end + 1.
  // One unit without a level refuses the match; a stretch that yields no units passes.
  window_->ExtractText(start, end + 1, units, positions, next, stretch);
  for (const std::int32_t p : positions) {
    if (!HasSummaryLevel(*window_->Store(), p)) return false;
  }
  return true;
}

bool CSrhEngine::Accept(std::int32_t start, std::int32_t end, const std::u16string& units, bool withStart) {
  // A replace run refuses matches that hold a line break and skips the summary and placement
  // tests.
  if (runType_ == kRunReplace) return units.find(kBreak) == std::u16string::npos;
  // while the main text shows its abstract only the summary counts
  TextStoreOwner* control = condition_->Control();
  if (window_->Part() == 0 && control && (control->GetSummarizerFlags() & CSmIFace::kAbstractShown)) {
    return IsSummaryElement(start) && IsInSummary(start, end);
  }
  // A search that continues from a start record does not test the placement of its matches.
  if (withStart) return true;
  return window_->CheckPlacement(start, end) == 0;
}

bool CSrhEngine::Evaluate() {
  // The second call runs only when the first returns 1, and both must return 1.
  return rules_->NotKakutei(handle_, parser_) == 1 && rules_->RonriHyouka(handle_, parser_) == 1;
}

// kMatchRan says only that the run finished; whether something was found is in the condition. The
// earlier outcome is cleared before any return, so a failed run does not leave an old match
// behind.
int CSrhEngine::Match(const SearchStartRecord* startRecord) {
  CSrhCondition& c = *condition_;
  rules_ = c.Rules();
  handle_ = c.RuleHandle();
  c.ClearOutcome();
  if (!rules_ || !handle_ || !window_) return kMatchFailed;
  // As a local object it puts the rules back on every return below. It needs the rules and the
  // handle, so it stands after their check.
  RuleSwitch rules(*rules_, handle_, c.UseRules());
  if (pass_ == 2) {
    parser_ = kept_;
    // The kept parser still carries the marks of the previous search; without this the old match
    // could be picked again.
    rules_->AllClear(handle_, parser_);
  } else {
    std::uint16_t fault = 0;
    if (rules_->CheckSearchExp(handle_, c.SearchString().c_str(), fault) != 0) {
      // The position is stored one higher than the library reports it: 3 becomes 4.
      c.SetErrorPosition(fault + 1);
      return kMatchFailed;
    }
    parser_ = rules_->ParserOpen(handle_, c.SearchString().c_str());
  }
  if (!parser_) return kMatchFailed;
  table_.Read(rules_->TableGet(handle_, parser_));
  bool hasTags = false, hasText = false;
  for (int k = 0; k < table_.Current().count; ++k) {
    ((table_.Current().entries[k].flags & kTermIsTag) ? hasTags : hasText) = true;
  }

  CSrhTextWindow::OpenRecord open;
  open.direction = c.Direction();
  open.nextCharMode = c.NextCharMode();
  if (runType_ == kRunCheckRange) {
    open.start = checkStart_;
    // The lower bound lies one below the first position, so a check from 20 has 19 here; a range
    // run does the same.
    open.lower = checkStart_ - 1;
    open.upper = checkEnd_;
    open.bounded = true;
  } else if (range_) {
    const CEditLocation& from = range_->GetStart();
    const CEditLocation& to = range_->GetEnd();
    open.part = from.PartNumber();
    open.upper = to.position;
    open.bounded = runType_ != kRunReplace;
    if (startRecord) {
      open.part = startRecord->part;
      open.start = startRecord->start;
      // The range's end moves with the growth the series reports: an end of 200 and an increase of
      // 15 give 215.
      open.upper = to.position + startRecord->upperIncrease;
    } else if (runType_ == kRunFromCaretInRange) {
      // A negative start leaves the choice to the window, which gets the caret in Open;
      // StartPosition then tells where the run begins.
      open.start = -1;
    } else {
      open.start = from.position;
      open.lower = from.position - 1;
    }
  } else if (startRecord) {
    open.part = startRecord->part;
    open.start = startRecord->start;
  }
  const bool withStart = startRecord != nullptr;
  if (!window_->Open(open, c.Caret())) return kMatchFailed;

  const int direction = c.Direction();
  std::int32_t from = open.start < 0 ? window_->StartPosition() : open.start;
  if (direction != 0) from = CSrhTextWindow::kFromPrevious;
  // base_ is the parser's number for the first unit of fed_. Entry starts are in that numbering,
  // so subtracting base_ gives an index into fed_.
  base_ = 0;
  int picked = -1;
  std::int32_t matchStart = 0, matchEnd = 0, matchLength = 0;
  std::u16string matchUnits;
  SearchTagEntry matchTag;
  bool tagMatch = false;
  std::vector<SearchTagEntry> tags;
  for (;;) {
    if (c.StopEnabled() && SearchStopRequested()) {
      // Leaving pass 1 or 2 here makes KeptParser return 0, so the driver gets no closed handle
      // from it.
      CloseParser();  // a kept parser is dropped with the series
      pass_ = 0;
      return kMatchStopped;
    }
    const int got = window_->NextChunk(from);
    if (got == CSrhTextWindow::kNothingLeft) break;
    const bool last = got == CSrhTextWindow::kLastOfStretch;
    fed_.units = window_->ChunkUnits();
    fed_.positions = window_->ChunkPositions();
    // Taken before matching, because a backward run may append units to fed_; count stays the
    // chunk's own length.
    const std::int32_t count = static_cast<std::int32_t>(fed_.units.size());
    std::uint16_t carried = 0;
    if (hasText) {
      if (direction == 0) static_cast<void>(MatchText(last, carried));  // the table says what settled
      else static_cast<void>(MatchTextBackward());                      // the same
    }
    int tagIndex = -1;
    if (hasTags) {
      window_->CollectTags(tags, base_);
      tagIndex = MatchTags(tags);
    }
    if (runType_ != kRunCheckRange) {
      // The table is read again after both matchers, since the tag matcher sets marks through the
      // parser and not in the copy.
      table_.Read(rules_->TableGet(handle_, parser_));
      const int pick = table_.PickMatchedTerm(direction);
      if (pick >= 0) {
        const auto& e = table_.Current().entries[pick];
        const char16_t* termText = rules_->TextGet(handle_, parser_, e.termId);
        // Copied into a string because further library calls follow while the text is in use; a
        // null text becomes an empty term.
        const std::u16string term = termText ? termText : u"";
        bool accepted = false;
        std::int32_t refusedNext = -1;
        if ((e.flags & kTermIsTag) && tagIndex >= 0) {
          matchTag = tags[static_cast<std::size_t>(tagIndex)];
          // a tag is found where it opens, an item of it where its tag opens
          std::int32_t at = matchTag.tagStart;
          // Column tags and the index list tag are taken without the acceptance tests. A column
          // tag is reported at the next column's position instead of its own.
          if (IsColumnTagName(term)) {
            at = window_->NextColumnPosition(at);
            accepted = true;
          } else if (term == LoadTagName(kTagNameIndexList2)) {
            accepted = true;
          } else {
            accepted = Accept(at, at, u"", withStart);
          }
          matchStart = matchEnd = at;
          matchLength = 0;
          tagMatch = true;
        } else if (!(e.flags & kTermIsTag)) {
          const std::int32_t s = e.start - base_;
          const std::int32_t n = e.length;
          // The bound is the size of fed_ and not count, since a backward match may run into the
          // text read ahead. With base 93, start 98 and length 4, s is 5 and the match covers
          // indexes 5 to 8.
          if (s >= 0 && n > 0 && s + n <= static_cast<std::int32_t>(fed_.units.size())) {
            matchUnits = fed_.units.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(n));
            matchStart = fed_.positions[static_cast<std::size_t>(s)];
            matchEnd = fed_.positions[static_cast<std::size_t>(s + n - 1)];
            matchLength = n;
            accepted = Accept(matchStart, matchEnd, matchUnits, withStart);
            // When units follow the refused match in this chunk, the search resumes right behind
            // it. In the example that is index 9, and base_ becomes 102, which is 93 + 9.
            if (!accepted && s + n < count) refusedNext = fed_.positions[static_cast<std::size_t>(s + n)];
            tagMatch = false;
          }
        }
        if (accepted) {
          picked = pick;
          break;
        }
        // Clears the refused match's mark, so that the next chunk does not pick it again.
        rules_->AllClear(handle_, parser_);
        if (direction == 0) {
          if (refusedNext >= 0) {
            base_ = e.start + e.length;
            from = refusedNext;
          } else {
            // A refused tag, or a match that reaches the chunk's end, continues with the next
            // chunk.
            base_ += count;
            from = CSrhTextWindow::kFromPrevious;
          }
        } else {
          // the text below the refused match may still hold one
          window_->LimitBackward(matchStart);
          base_ = 0;
          from = CSrhTextWindow::kFromPrevious;
        }
        continue;
      }
    }
    if (direction == 0) {
      // The tail is fed again so that a match can cross the chunk border: 100 units with 7 carried
      // restart at index 93. A carry of the whole chunk is not repeated, as the run would start at
      // the same unit again and not advance.
      if (carried > 0 && carried < count) {
        from = fed_.positions[static_cast<std::size_t>(count - carried)];
        base_ += count - carried;
      } else {
        from = CSrhTextWindow::kFromPrevious;
        base_ += count;
      }
      // A half-finished match must not continue into the next stretch. A forward check run keeps
      // its marks, because Evaluate needs them from all chunks.
      if (last && runType_ != kRunCheckRange) rules_->AllClear(handle_, parser_);
    } else {
      base_ = 0;
      rules_->AllClear(handle_, parser_);
    }
  }

  if (runType_ == kRunCheckRange) {
    c.SetFound(Evaluate() && window_->CheckPlacement(checkStart_, checkStart_) == 0);
    EndPass();
    return kMatchRan;
  }
  if (picked < 0) {
    c.SetFound(false);
    EndPass();
    return kMatchRan;
  }
  // table_ still holds the copy the term was picked from, as the loop was left directly after the
  // pick.
  const auto& e = table_.Current().entries[picked];
  const char16_t* termText = rules_->TextGet(handle_, parser_, e.termId);
  if (!c.SetMatchedTerm(termText ? termText : u"")) return kMatchFailed;
  c.SetMatch(window_->Part(), matchStart, matchEnd, matchLength);
  if (tagMatch) {
    const bool correction = c.MatchedTerm() == LoadTagName(kTagNameCorrectionInsert2) ||
                            c.MatchedTerm() == LoadTagName(kTagNameCorrectionDelete2);
    // For the two correction tags the content is asked for under kContentCorrectionCode instead of
    // the tag's own code.
    const std::u16string content =
        window_->GetTagContent(matchTag.kind, correction ? kContentCorrectionCode : matchTag.code, matchTag.position);
    if (!c.SetElementText(content)) return kMatchFailed;
    if (c.MatchedTerm() == LoadTagName(kTagNameIndexList2)) {
      std::int32_t page = 0, row = 0, column = 0;
      if (window_->GetPageRowColumn(matchStart, page, row, column)) c.SetPageRowColumn(page, row, column);
    }
  } else {
    if (!c.SetMatchedText(matchUnits)) return kMatchFailed;
    // The map gives each unit its capture number, with 0 outside captures. The extra slot and the
    // -1 filling end the loop below.
    std::vector<std::int32_t> map(matchUnits.size() + 1, -1);
    const std::intptr_t wild = rules_->GetWildCardMap(handle_, parser_, matchUnits.c_str(), map.data(), e.termId);
    if (wild < 0) {
      // The term, place and text are already stored by now, so they are withdrawn before the
      // failure is reported.
      c.ClearOutcome();
      EndPass();
      return kMatchFailed;
    }
    // captures past 128, and units past three a capture, are left out
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(wild), CSrhCondition::kMaxCaptures);
    std::vector<std::u16string> captures(kept);
    for (std::size_t i = 0; i < matchUnits.size() && map[i] >= 0; ++i) {
      const std::size_t k = static_cast<std::size_t>(map[i]);
      if (k == 0 || k > kept) continue;
      if (captures[k - 1].size() < CSrhCondition::kMaxCaptureLength) captures[k - 1].push_back(matchUnits[i]);
    }
    // Each capture ends with a NUL, empty ones too, so their order is kept. Units "abcd" with map
    // 0, 1, 1, 2 give "bc", NUL, "d", NUL.
    std::u16string packed;
    for (const std::u16string& one : captures) {
      packed += one;
      packed.push_back(u'\0');
    }
    c.SetCaptures(static_cast<std::uint16_t>(kept), packed);
  }
  c.SetFound(true);
  // The parser is let go last, because the term text and the wildcard map are asked from it above.
  EndPass();
  return kMatchRan;
}

}  // namespace mavo::ovmavo
