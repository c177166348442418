// The summary's displays: the levels written into the characters for the
// highlight, the paragraphs the abstract keeps, and the painter's colours.

#include <algorithm>
#include <new>

#include "editor-control/language/sm_iface.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Turns the result list into what the reader sees by storing a level in the attributes of each
// selected character. Highlight and abstract first save state and an undo record, then move from
// appliedCount_ sentences to the number the rate selects, touching only the entries in between.
// The highlight leaves the levels to the painter, which asks here for its colours; the abstract
// reads them back to decide which paragraphs its filter keeps. Selecting the highlighted text also
// starts from the stored levels, not from the result list. Levels must therefore be written before
// paragraphs are filtered or runs gathered.
constexpr std::uint32_t kLevelShift = 16;
// Two bits, 16 and 17, hold the level, so it can be 0 to 3 and a larger value would spill into the
// neighbouring flag.
constexpr std::uint32_t kLevelMask = 0x3u << kLevelShift;
constexpr std::int32_t kLevelRun = 64;
constexpr std::int32_t kWaitStart = 1;
constexpr std::uint32_t kGrayOnPrintView = 0x00808080;
constexpr std::uint32_t kGrayPaper = 0x00C0C0C0;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::int32_t kPrintScreen = 2;
constexpr char16_t kLevelFollower = 6;  // not extracted, but takes its sentence's level

std::uint32_t LevelOf(const CharAttr& a) { return (a.flags & kLevelMask) >> kLevelShift; }

void SetLevel(CharAttr& a, std::uint32_t level) {
  // The old level is cleared first: ORing 1 over an existing 2 would give 3.
  a.flags = (a.flags & ~kLevelMask) | (level << kLevelShift);
  if (level != 0) a.flags |= kCharAttrMayDiffer;
}

}  // namespace

std::int32_t CSmIFace::Highlight(const std::vector<std::uint32_t>& levels) {
  return RunOperation(kOpHighlight, [this, &levels] { return ShowHighlight(levels); });
}

std::int32_t CSmIFace::Abstract() {
  return RunOperation(kOpAbstract, [this] { return ShowAbstract(); });
}

std::int32_t CSmIFace::Insert(const std::u16string& title) {
  return RunOperation(kOpInsert, [this, &title] { return host_ ? host_->InsertSummaryBlock(title) : kCodeFailure; });
}

std::int32_t CSmIFace::Delete(std::int32_t type) {
  return RunOperation(kOpDelete, [this, type] { return host_ ? host_->DeleteSummaryBlock(type) : kCodeFailure; });
}

std::int32_t CSmIFace::Count(std::int32_t type) {
  std::int32_t answer = 0;
  static_cast<void>(RunOperation(kOpCount, [&] {  // Count answers through its own value
    // Without library results the answer stays 0, even for a type that would otherwise answer -1.
    if (!(flags_ & kResultFromLibrary) || results_.empty()) return kCodeDone;
    switch (type) {
      case 1:
        answer = ConvertRate(kUnitSentences, kUnitCharacters, resultCount);
        break;
      case 2:
        answer = resultCount;
        break;
      case 4:
        answer = ConvertRate(rateUnit, kUnitCharacters, rate);
        break;
      case 5:
        answer = ConvertRate(rateUnit, kUnitSentences, rate);
        break;
      default:
        answer = -1;
    }
    return kCodeDone;
  }));
  return answer;
}

void CSmIFace::PutRateUnit(std::int16_t unit) {
  static_cast<void>(RunOperation(kOpSetRateUnit, [&] {  // RateUnit answers through its own value
    // The rate must be converted while rateUnit still names the old unit. Without results the
    // number stays and only its meaning changes: 50 percent becomes 50 sentences.
    if ((flags_ & kResultFromLibrary) && !results_.empty()) rate = ConvertRate(rateUnit, unit, rate);
    rateUnit = unit;
    return kCodeDone;
  }));
}

void CSmIFace::PutColor(int kind, std::int32_t level, std::uint32_t color) {
  // Levels outside 1-3 have no colour to keep.
  if (level < 1 || level > kLevels || colors[kind][level - 1] == color) return;
  static_cast<void>(RunOperation(kOpSetColor, [&] {  // a property: the frame's result has nowhere to go
    colors[kind][level - 1] = color;
    // Colours matter to the screen only while the highlight is shown; otherwise the new value is
    // just kept.
    redraw_ = (flags_ & kHighlightShown) != 0;
    return kCodeDone;
  }));
}

void CSmIFace::PutGrayout(bool on, bool given) {
  const bool changed = on != grayout;
  grayout = on;
  // The switch itself is already stored; only a given value that differs from the old one goes
  // through the operation frame and may cause a redraw.
  if (!given || !changed) return;
  static_cast<void>(RunOperation(kOpSetColor, [&] {  // a property: the frame's result has nowhere to go
    grayColor = on ? kGrayPaper : 0;
    redraw_ = (flags_ & kHighlightShown) != 0;
    return kCodeDone;
  }));
}

bool CSmIFace::LevelColor(std::int32_t level, std::uint32_t& color) const {
  if (level < 1 || level > kLevels) return false;
  // Row 0 holds the character colours. The colours passed to Highlight go to row 1 and do not
  // change this answer.
  color = colors[0][level - 1];
  return true;
}

// Not const, because the colour worked out for this view is also kept in grayColor, replacing
// whatever PutGrayout stored there.
bool CSmIFace::GrayColor(const PaintView& view, std::uint32_t& color) {
  if (!grayout) {
    if (view.given) grayColor = view.character;
    return false;
  }
  if (!view.given || view.screenType == kPrintScreen) {
    grayColor = kGrayOnPrintView;
  } else {
    // Grey text on paper of the same grey would vanish, so that paper gets white text instead.
    grayColor = view.paper == kGrayPaper ? kWhite : kGrayPaper;
  }
  color = grayColor;
  return true;
}

// ---- Highlight and abstract ----------------------------------------------------------

// The caret's place, the snapshot, the undo step and record: what every
// display change does before it changes anything.
int CSmIFace::BeginDisplayChange(std::uint32_t undoType, bool endStep) {
  if (host_) {
    host_->FireWaitGuidance(kWaitStart);
    caretKnown_ = host_->GetCaretPlace(caretBefore_);
  }
  // Nothing to show ends the change before any undo record is written, so the caller must stop on
  // this code without touching the text.
  if (resultCount < 1) {
    SetResults({});
    return kCodeNothingToShow;
  }
  // Taken before the caller alters any setting, so that a first display change also has a state to
  // go back to.
  if (!(flags_ & kSnapshotValid)) TakeSnapshot();
  // A highlight straight after SelectAll passes false here, so its record joins the step that is
  // still open.
  if (endStep && host_) host_->EndUndoStep();
  try {
    // The record has to be written while flags, levels and counts still describe the old display;
    // if writing fails, the caller returns with the display unchanged.
    if (!WriteUndoRecord(host_ ? host_->UndoLog() : nullptr, undoType, StateBlock())) return kCodeUndoWrite;
  } catch (const std::bad_alloc&) {
    return kCodeNoMemory;
  }
  return kCodeDone;
}

int CSmIFace::ShowHighlight(const std::vector<std::uint32_t>& levels) {
  const std::int32_t k = SelectedCount();
  if (resultWasCurrent_ && (flags_ & kHighlightShown) && k == appliedCount_) return kCodeDone;
  const bool afterSelectAll = (flags_ & kSelectAllLast) != 0;
  // The mark is used up here, so a later highlight closes the undo step again.
  ClearFlags(kSelectAllLast);
  int code = BeginDisplayChange(kUndoHighlight, !afterSelectAll);
  if (code != kCodeDone) return code;
  redraw_ = true;
  // Must come before SetFlags, which clears the abstract bits when the highlight bit is set and
  // would make this test fail.
  if (flags_ & kAbstractShown) RestoreParagraphs();
  static_cast<void>(SetFlags(kHighlightShown));  // always 1
  // At most three colours are taken; a shorter list leaves the remaining levels as they were.
  for (std::size_t i = 0; i < levels.size() && i < kLevels; ++i) colors[1][i] = levels[i];
  // With no applied entries, the list cannot tell which characters still carry a level, so the
  // whole text is cleared before the new levels go in.
  if (appliedCount_ == 0) code = ClearAllLevels();
  if (code == kCodeDone) code = ApplyChange(appliedCount_, k);
  TakeSnapshot();
  return code;
}

int CSmIFace::ShowAbstract() {
  const std::int32_t k = SelectedCount();
  if (resultWasCurrent_ && (flags_ & (kAbstractShown | kAbstractWhole)) && k == appliedCount_) return kCodeDone;
  int code = BeginDisplayChange(kUndoAbstract, true);
  if (code != kCodeDone) return code;
  redraw_ = true;
  if (host_) host_->MoveCaretToMainText();
  if (appliedCount_ == 0) code = ClearAllLevels();
  if (code == kCodeDone) code = ApplyChange(appliedCount_, k);
  if (code != kCodeDone) return code;
  // With 10 results and k = 4 the other paragraphs are hidden; with k = 10 the whole text counts
  // as the abstract and nothing is hidden.
  if (k < resultCount) {
    ClearFlags(kAbstractWhole);
    static_cast<void>(SetFlags(kAbstractShown));  // always 1
    // Reads the levels ApplyChange has just written, so it cannot run earlier.
    code = HideParagraphs();
  } else {
    RestoreParagraphs();
    ClearFlags(kAbstractShown);
    static_cast<void>(SetFlags(kAbstractWhole));  // always 1
  }
  TakeSnapshot();
  return code;
}

// Entries from..to-1 get level 1 when the count grows, entries to..from-1
// lose it when it shrinks.
int CSmIFace::ApplyChange(std::int32_t from, std::int32_t to) {
  // A count out of range, such as the -1 ConvertRate gives for an unknown unit, changes nothing
  // and leaves appliedCount_ alone.
  if (to > resultCount || from < 0 || to < 0 || from > static_cast<std::int32_t>(results_.size())) return kCodeDone;
  // Going from 3 to 5 sets level 1 on entries 3 and 4; going from 5 to 3 sets the same two entries
  // to 0.
  const std::uint32_t level = to > from ? 1 : 0;
  const std::int32_t first = std::min(from, to), last = std::max(from, to);
  for (std::int32_t i = first; i < last && i < static_cast<std::int32_t>(results_.size()); ++i) {
    const SummarySentence& s = results_[static_cast<std::size_t>(i)];
    // Entries that are empty or start outside the extracted text are passed over but still count
    // as applied.
    if (s.length <= 0 || s.start < 0 || s.start >= extraction_.Length()) continue;
    const std::int32_t end = std::min(s.start + s.length, extraction_.Length());
    const int code = WriteLevel(s.start, end - 1, level);
    if (code != kCodeDone) return code;
  }
  // Reached only when every entry was written; after a failure the old count stays.
  appliedCount_ = to;
  return kCodeDone;
}

// Extracted units first..last in runs of consecutive positions, then the
// units 6 from after the previous extracted unit to after the last.
int CSmIFace::WriteLevel(std::int32_t first, std::int32_t last, std::uint32_t level) {
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!store) return kCodeNoMemory;
  const std::vector<std::int32_t>& map = extraction_.positions;
  CharAttr records[kLevelRun];
  for (std::int32_t i = first; i <= last;) {
    // Extracted units at positions 10, 11, 12 and 20 give a run of 3 and a run of 1, so the
    // attributes in the gap are not rewritten. The buffer limits a run to 64.
    std::int32_t n = 1;
    while (i + n <= last && n < kLevelRun && map[static_cast<std::size_t>(i + n)] == map[static_cast<std::size_t>(i)] + n) ++n;
    const std::int32_t pos = map[static_cast<std::size_t>(i)];
    if (store->ReadCharAttrs(pos, n, records) != n) return kCodeNoMemory;
    for (std::int32_t j = 0; j < n; ++j) SetLevel(records[j], level);
    if (store->WriteCharAttrs(pos, n, records) != n) return kCodeNoMemory;
    i += n;
  }
  // If the previous extracted unit is at 8 and the last one at 14, positions 9 to 14 are searched;
  // a unit 6 after 14 belongs to the next sentence.
  const std::int32_t from = first > 0 ? map[static_cast<std::size_t>(first - 1)] + 1 : 0;
  const std::int32_t to = map[static_cast<std::size_t>(last)] + 1;
  for (std::int32_t pos = from; pos < to; ++pos) {
    char16_t u = 0;
    if (store->ReadUnits(pos, 1, &u) != 1 || u != kLevelFollower) continue;
    CharAttr a;
    if (!store->GetCharAttr(pos, a)) return kCodeNoMemory;
    SetLevel(a, level);
    if (store->WriteCharAttrs(pos, 1, &a) != 1) return kCodeNoMemory;
  }
  return kCodeDone;
}

// Only the paragraphs that hold a unit with a level stay in the summary ranges.
int CSmIFace::HideParagraphs() {
  CParagraphFilter* filter = host_ ? host_->SummaryFilter() : nullptr;
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!filter || !store) return kCodeNoMemory;
  filter->ResetViewFilter();
  filter->RemoveList(CParagraphFilter::kSummary);
  const std::int32_t last = store->Count() - 1;
  std::vector<CharAttr> records;
  for (std::int32_t start = 0; start < last;) {
    std::int32_t end = FindParagraphEnd(start, last + 1, *store, false);
    // Keeps n at least 1 and the loop moving forward when the paragraph end comes back before its
    // start.
    if (end < start) end = start;
    const std::int32_t n = end - start + 1;
    records.resize(static_cast<std::size_t>(n));
    // One levelled character keeps its whole paragraph; a paragraph whose attributes cannot be
    // read in full counts as having none.
    const bool leveled = store->ReadCharAttrs(start, n, records.data()) == n &&
                         std::any_of(records.begin(), records.end(), [](const CharAttr& a) { return LevelOf(a) != 0; });
    if (leveled) {
      if (filter->AddRange(start, std::min(end, last), CParagraphFilter::kSummary) != 1) return kCodeNoMemory;
    } else {
      filter->RemoveRangeAtPosition(start, CParagraphFilter::kSummary);
    }
    start = end + 1;
  }
  // The loop stops short of the text's final unit, so it is added separately.
  if (filter->AddFinalUnit() != 1) return kCodeNoMemory;
  host_->RevalidateAllPages();
  host_->SetParagraphFilterDisplay(true);
  return kCodeDone;
}

// ---- Runs of highlighted text ----------------------------------------------------------

std::int32_t CSmIFace::SelectAll() {
  // Closes earlier edits off, so that the selection does not share their undo step.
  if (host_) host_->EndUndoStep();
  const std::int32_t result = RunOperation(kOpSelectAll, [this] {
    std::vector<LevelRun> runs;
    if (const int code = FillSummaryArray(runs); code != kCodeDone) return code;
    CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
    if (!store) return kCodeNoMemory;
    // Only tags, closing units and units 6 between two runs: one range.
    const auto joins = [store](std::int32_t from, std::int32_t to) {
      std::u16string units(static_cast<std::size_t>(std::max(to - from, 0)), u'\0');
      if (store->ReadUnits(from, to - from, units.data()) != to - from) return false;
      for (std::size_t i = 0; i < units.size();) {
        const char16_t u = units[i];
        if (u == tag::kOpen || u == tag::kPartClose) {
          int kind = -1;
          std::int32_t length = 0;
          if (!GetTagKindAndLength(units.data() + i, units.size() - i, kind, length) || length < 1) return false;
          // Steps over the whole tag, so that units inside it are not taken for text that would
          // part the ranges.
          i += static_cast<std::size_t>(length);
        } else if (u == kLevelFollower) {
          ++i;
        } else {
          return false;
        }
      }
      return true;
    };
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const LevelRun& run : runs) {
      if (!ranges.empty() && joins(ranges.back().second, run.start)) {
        // Runs 10-20 and 24-30 with only a four-unit tag between them become one range, 10-30.
        ranges.back().second = run.end;
      } else {
        ranges.emplace_back(run.start, run.end);
      }
    }
    return host_->SelectSummaryRanges(ranges);
  });
  static_cast<void>(SetFlags(kSelectAllLast));  // always 1
  return result;
}

std::vector<std::int32_t> CSmIFace::UnitPositions() {
  std::vector<std::int32_t> out;
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!store) return out;
  const std::int32_t count = store->Count();
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  units.resize(static_cast<std::size_t>(std::max(store->ReadUnits(0, count, units.data()), 0)));
  for (std::int32_t pos = 0; pos < static_cast<std::int32_t>(units.size());) {
    const char16_t u = units[static_cast<std::size_t>(pos)];
    if (u == kEndUnit) break;
    if (u == tag::kOpen || u == tag::kPartClose) {
      int kind = -1;
      std::int32_t length = 0;
      if (!GetTagKindAndLength(units.data() + pos, units.size() - static_cast<std::size_t>(pos), kind, length) ||
          length < 1) {
        // A tag that cannot be measured ends the walk, and the positions found so far are the
        // answer.
        break;
      }
      pos += length;
      continue;
    }
    out.push_back(pos++);
  }
  return out;
}

int CSmIFace::FillSummaryArray(std::vector<LevelRun>& out) {
  // Remembers whether an operation already set the running bit, so that this call does not clear
  // it for its caller.
  const bool running = (flags_ & kRunning) != 0;
  flags_ |= kRunning;
  int code = kCodeDone;
  try {
    CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
    const std::vector<std::int32_t> positions = UnitPositions();
    LevelRun run{-1, -1, 0};
    for (std::int32_t pos : positions) {
      CharAttr a;
      const bool leveled = store && store->GetCharAttr(pos, a) && LevelOf(a) != 0;
      // run.end is the position after the last unit, so a skipped tag also ends a run: levelled
      // units at 5, 6 and 9 give 5-7 and 9-10.
      if (run.start >= 0 && (!leveled || pos != run.end)) {
        out.push_back(run);
        run.start = -1;
      }
      if (!leveled) continue;
      if (run.start < 0) run.start = pos;
      run.end = pos + 1;
    }
    // A run that reaches the end of the text has no later unit to close it.
    if (run.start >= 0) out.push_back(run);
  } catch (const std::bad_alloc&) {
    code = kCodeNoMemory;
  }
  if (!running) flags_ &= ~kRunning;
  return code;
}

}  // namespace mavo::ovmavo
