/*
 * Finds the next run of neighbouring units whose attributes satisfy one predicate and stores it in
 * the search condition as a match. Init ties the engine to a condition and an optional range and
 * has to succeed before Match can scan. Match opens the text window, takes it chunk by chunk,
 * turns the attribute record of each unit into 1 or 0 with TestStyle and feeds that to a
 * RunDetector, which tells where a run starts and ends. The detector is not reset between chunks,
 * so a run may span them, but it closes where a stretch ends.
 */
#include "editor-control/language/search/search_style_engine.h"

#include "editor-control/editing/range_unit.h"
#include "editor-control/language/search/search_condition.h"
#include "editor-control/textstore/font_table.h"

#include <new>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Kinds 5 to 8 take -1 for any value, while kinds 1 to 4 take 0 for that and therefore need 16 to
// ask for a stored value of zero.
constexpr std::int32_t kAnyDetail = -1;
constexpr std::int32_t kDecorationAny = 0;
constexpr std::int32_t kDecorationZero = 16;
constexpr std::uint32_t kFaceItalic = 0x20000;
constexpr std::uint32_t kFaceBold = 0x40000;

unsigned Bits(std::uint32_t word, int shift) { return (word >> shift) & 3u; }

// The flag bit decides first, and the four-bit value counts only when it is set. With decoration
// 0x0300 and shift 8 the value is 3, so details 3 and 0 qualify and 16 does not.
bool DecorationQualifies(const CharAttr& a, int flagBit, int shift, std::int32_t detail) {
  if (!(a.flags & (1u << flagBit))) return false;
  const std::int32_t value = (a.decoration >> shift) & 0xF;
  if (detail == kDecorationAny) return true;
  if (detail == kDecorationZero) return value == 0;
  return value == detail;
}

bool OneOrTwo(unsigned v) { return v == 1 || v == 2; }

// The record's own two bits come first: 1 or 2 qualifies, 3 refuses. Only 0 leaves the answer to
// the font, and then a null table or font id 0xFFFF refuses.
bool FaceQualifies(const CharAttr& a, int shift, std::uint32_t faceBit, const CFontTable* faces) {
  const unsigned v = Bits(a.flags, shift);
  if (OneOrTwo(v)) return true;
  if (v != 0 || !faces || a.fontId == 0xFFFF) return false;
  return (const_cast<CFontTable*>(faces)->GetFaceStyleCode(static_cast<std::int16_t>(a.fontId)) & faceBit) != 0;
}

}  // namespace

// From the reset state the values 0, 1, 1, 0 give none, started, none, ended. A repeated value
// returns before the history shifts, and current_ begins at 0, so a run on the very first unit
// still counts as started.
RunDetector::Change RunDetector::Push(int value) {
  if (value == current_) return Change::kNone;
  before_ = previous_;
  previous_ = current_;
  current_ = value;
  if (current_ == 1 && previous_ == 0) return Change::kStarted;
  if (current_ == 0 && previous_ == 1 && before_ == 0) return Change::kEnded;
  return Change::kNone;
}

// Kinds 5 to 8 rule out the unset value before they look at the detail, so -1 matches only
// attributes that are set. From kind 9 on the detail is ignored.
bool CSrhStyleEngine::TestStyle(const Predicate& p, const CharAttr& a, const CFontTable* faces) {
  const std::int32_t d = p.detail;
  switch (p.kind) {
    case 1: return DecorationQualifies(a, 4, 0, d);
    case 2: return DecorationQualifies(a, 6, 8, d);
    case 3: return DecorationQualifies(a, 5, 4, d);
    case 4: return DecorationQualifies(a, 7, 12, d);
    case 5: return a.pattern != 0xFF && (d == kAnyDetail || a.pattern == d);
    case 6: {
      if (a.decoColor == 0xFFFFFFFF && a.shadowColor == 0xFFFFFFFF) return false;
      const auto want = static_cast<std::uint32_t>(d);
      return d == kAnyDetail || a.decoColor == want || a.shadowColor == want;
    }
    case 7: return a.charColor != 0xFFFFFFFF && (d == kAnyDetail || a.charColor == static_cast<std::uint32_t>(d));
    case 8: return a.rotateAngle != 0xFFFF && (d == kAnyDetail || a.rotateAngle == d);
    case 9: return Bits(a.flags, 24) != 0;
    case 10: return OneOrTwo(Bits(a.flags, 2));
    case 11: return a.openFaceEdge != 0xFF || a.openFacePattern != 0xFF;
    case 12: return a.shadow != 0xFFFF;
    case 13: return a.fontId != 0xFFFF;
    case 14: return FaceQualifies(a, 28, kFaceItalic, faces);
    case 15: return FaceQualifies(a, 26, kFaceBold, faces);
    case 16: return a.charSize != 0;
    case 17: return a.horzRatio != 0 || a.vertRatio != 0;
    case 18: return OneOrTwo(Bits(a.flags, 0));
    case 19: return OneOrTwo(Bits(a.flags, 8));
    case 20: return OneOrTwo(Bits(a.flags, 12));
    default: return false;
  }
}

bool CSrhStyleEngine::Init(CSrhCondition& condition, const CRangeUnit* range) {
  // Both pointers are kept without ownership, so the condition and the range must outlive the
  // calls to Match.
  condition_ = &condition;
  range_ = range;
  if (!condition.Control()) return false;
  try {
    window_ = std::make_unique<CSrhTextWindow>(*condition.Control(), condition.EditPublic());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int CSrhStyleEngine::Match(const SearchStartRecord* startRecord) {
  CSrhCondition& c = *condition_;
  c.ClearOutcome();
  if (!window_) return 0;
  CSrhTextWindow::OpenRecord open;
  open.direction = c.Direction();
  open.nextCharMode = c.NextCharMode();
  if (range_) {
    open.part = range_->GetStart().PartNumber();
    open.start = startRecord ? startRecord->start : range_->GetStart().position;
    // The lower bound is exclusive and so is the upper one: a range from 20 to 50 gives 19 and 50,
    // and units 20 to 49 are scanned.
    open.lower = range_->GetStart().position - 1;
    open.upper = range_->GetEnd().position;
    open.bounded = true;
  } else if (startRecord) {
    open.part = startRecord->part;
    open.start = startRecord->start;
  }
  if (!window_->Open(open, c.Caret())) return 0;
  const Predicate predicate{c.StyleKind(), c.StyleDetail()};
  const bool forward = c.Direction() == 0;
  RunDetector detector;
  bool inRun = false;
  std::int32_t runStart = 0, runEnd = 0, units = 0;
  std::int32_t previous = 0;  // the unit scanned before, in scan order
  bool found = false;
  std::int32_t from = open.start < 0 ? window_->StartPosition() : open.start;
  if (!forward) from = CSrhTextWindow::kFromPrevious;
  std::vector<CharAttr> records;
  auto reset = [&] {
    detector.Reset();
    inRun = false;
    units = 0;
  };
  while (!found) {
    if (c.StopEnabled() && SearchStopRequested()) return CSrhEngine::kMatchStopped;
    const int got = window_->NextChunk(from);
    if (got == CSrhTextWindow::kNothingLeft) break;
    window_->GetChunkAttributes(records);
    const std::vector<std::int32_t>& positions = window_->ChunkPositions();
    const std::int32_t n = static_cast<std::int32_t>(positions.size());
    bool reported = false;
    for (std::int32_t step = 0; step < n && !reported; ++step) {
      // Positions ascend within a chunk in either direction, so a backward search reads them from
      // the end.
      const std::int32_t i = forward ? step : n - 1 - step;
      const int value = TestStyle(predicate, records[static_cast<std::size_t>(i)], c.FontTable()) ? 1 : 0;
      const RunDetector::Change change = detector.Push(value);
      if (change == RunDetector::Change::kStarted) {
        inRun = true;
        units = 0;
        runStart = positions[static_cast<std::size_t>(i)];
      } else if (change == RunDetector::Change::kEnded) {
        // The unit just tested no longer qualifies, so the run ends at the one scanned before it.
        // Backward, a run over 10 to 14 has runStart 14 and runEnd 10, hence the ordering into low
        // and high.
        runEnd = previous;
        reported = true;
      }
      if (inRun && !reported) ++units;
      previous = positions[static_cast<std::size_t>(i)];
      if (!reported) continue;
      const std::int32_t low = std::min(runStart, runEnd), high = std::max(runStart, runEnd);
      // An explicit start skips the placement test. Otherwise 0 and 1 pass, so an end that lies at
      // no column is tolerated, but a start at none is not.
      if (startRecord || window_->CheckPlacement(low, high) == 0 || window_->CheckPlacement(low, high) == 1) {
        runStart = low;
        runEnd = high;
        found = true;
        break;
      }
      reset();
      // the scan goes on past the refused run
      reported = false;
    }
    if (found) break;
    const bool last = got == CSrhTextWindow::kLastOfStretch;
    if (last && inRun) {
      // a run open at the end closes at the last unit scanned
      const std::int32_t low = std::min(runStart, previous), high = std::max(runStart, previous);
      if (startRecord || window_->CheckPlacement(low, high) <= 1) {
        runStart = low;
        runEnd = high;
        found = true;
        break;
      }
      reset();
    } else if (last) {
      reset();
    }
    from = CSrhTextWindow::kFromPrevious;
  }
  if (!found) {
    c.SetFound(false);
    return CSrhEngine::kMatchRan;
  }
  c.SetFound(true);
  c.SetFoundStyle(c.StyleKind(), c.StyleDetail());
  c.SetMatch(window_->Part(), runStart, runEnd, units);
  return CSrhEngine::kMatchRan;
}

}  // namespace mavo::ovmavo
