// The make engine's geometry on the half-line, half-column lattice: distances
// and moves, the division points of a rectangle, a brace's third point and the
// repeat of the last figure at a new place.

#include <algorithm>
#include <utility>

#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_piece.h"

namespace mavo::ovmavo {
namespace {

std::int32_t V(const KeisenLocation& at) { return 2 * at.line + at.lineHalf; }
std::int32_t H(const KeisenLocation& at) { return 2 * at.column + at.columnHalf; }
std::int32_t Abs(std::int32_t v) { return v < 0 ? -v : v; }

// A lattice value back into a whole unit and its half (floor division, so
// the half stays 0 or 1 on either side of 0).
void Split(std::int32_t value, std::int32_t& whole, std::int32_t& half) {
  whole = value >= 0 ? value / 2 : -((1 - value) / 2);
  half = value - 2 * whole;
}

}  // namespace

std::int32_t LineDistance(const KeisenLocation& a, const KeisenLocation& b, bool absolute) {
  const std::int32_t d = V(b) - V(a);
  return absolute ? Abs(d) : d;
}

std::int32_t ColumnDistance(const KeisenLocation& a, const KeisenLocation& b, bool absolute) {
  const std::int32_t d = H(b) - H(a);
  return absolute ? Abs(d) : d;
}

void MoveLines(KeisenLocation& at, std::int32_t n) { Split(V(at) + n, at.line, at.lineHalf); }

void MoveColumns(KeisenLocation& at, std::int32_t n) { Split(H(at) + n, at.column, at.columnHalf); }

void OrderCorners(KeisenLocation& a, KeisenLocation& b) {
  if (V(b) < V(a)) {
    std::swap(a.line, b.line);
    std::swap(a.lineHalf, b.lineHalf);
    std::swap(a.page, b.page);
  }
  if (H(b) < H(a)) {
    std::swap(a.column, b.column);
    std::swap(a.columnHalf, b.columnHalf);
  }
}

// Divisions split the band of the rectangle the base lies in: between the
// nearest partition above (left of) the base and the nearest one at or below
// (right of) it, or the rectangle's edges.
void CKeisenMakeEngine::AddDivisionPoints(bool columns, std::vector<KeisenStyledPoint>& out) {
  Division& division = columns ? columnDivision_ : lineDivision_;
  if (division.type == 0 || workList_.size() < 2) return;
  const auto along = columns ? H : V;
  const auto distance = columns ? ColumnDistance : LineDistance;
  KeisenLocation q = workList_[0].at;
  KeisenLocation p = workList_[1].at;
  const bool qAfter = along(q) > along(p);
  OrderCorners(q, p);
  KeisenLocation s = q;
  KeisenLocation r = p;
  std::int32_t nearestBefore = columns ? 0x7FFF : 0x7FFFFFFF;
  std::int32_t nearestAfter = nearestBefore;
  for (std::size_t i = 2; i < workList_.size(); ++i) {
    const KeisenLocation& e = workList_[i].at;
    if (V(e) < V(q) || V(e) > V(p) || H(e) < H(q) || H(e) > H(p)) continue;
    const std::int32_t d = distance(division.base, e, true);
    if (along(e) < along(division.base)) {
      if (d < nearestBefore) {
        nearestBefore = d;
        s = e;
      }
    } else if (d < nearestAfter) {
      nearestAfter = d;
      r = e;
    }
  }
  if (!qAfter || along(s) == along(r)) {
    if (columns) {
      division.base.column = r.column;
      division.base.columnHalf = r.columnHalf;
    } else {
      division.base.line = r.line;
      division.base.lineHalf = r.lineHalf;
    }
  }
  const std::int32_t span = distance(s, r, true);
  std::int32_t step = 0;
  std::int32_t count = 0;
  if (division.type == 1) {
    count = division.equalCount;
    step = 2 * ((span / (count + 1)) / 2);
  } else if (division.type == 2) {
    step = 2 * division.interval;
    count = span > 0 && step > 0 ? (span - 1) / step : 0;
  }
  if (step == 0 || count == 0) return;
  for (std::int32_t k = 1; k <= count; ++k) {
    KeisenStyledPoint point{s, division.colour, division.style, division.back};
    if (columns) {
      MoveColumns(point.at, k * step);
    } else {
      MoveLines(point.at, k * step);
    }
    out.push_back(point);
  }
  divisionsBuilt_ = 1;
}

KeisenLocation CKeisenMakeEngine::BracePointEntry(const KeisenLocation& end) const {
  if (EffectiveBraceType() == 2) return bracePoint_;
  KeisenLocation at = start_;
  if (start_.IsSameLine(end)) {
    const std::int32_t d = ColumnDistance(start_, end, false);
    MoveColumns(at, (d < 0 ? -1 : 1) * (Abs(d) / 2));
  } else {
    const std::int32_t d = LineDistance(start_, end, false);
    MoveLines(at, (d < 0 ? -1 : 1) * (Abs(d) / 2));
  }
  return at;
}

KeisenLocation CKeisenMakeEngine::SnapToStart(const KeisenLocation& end) const {
  if (!LineEndMode() || operation_ != kBrace || found_.index < 0) return SnapToLine(start_, end);
  // The picked brace keeps lying (orientations 1 and 3) or standing.
  KeisenLocation out = end;
  if (found_.direction != 0 && found_.direction != 2) {
    out.page = start_.page;
    out.line = start_.line;
    out.lineHalf = start_.lineHalf;
  } else {
    out.column = start_.column;
    out.columnHalf = start_.columnHalf;
  }
  return out;
}

int CKeisenMakeEngine::PickPieceEnd(const KeisenLocation& at, KeisenFoundPiece& out) {
  if (!host_) return 0;
  const std::int32_t type = operation_ == kBrace ? 2 : 1;
  const std::int32_t from = found_.index < 0 ? 0 : found_.index + 1;
  out = KeisenFoundPiece{};
  int found = host_->FindPieceEnd(at, type, from, out);
  // Past the last piece with an end here the search begins again at the first.
  if (found == 0 && from > 0) {
    out = KeisenFoundPiece{};
    found = host_->FindPieceEnd(at, type, 0, out);
  }
  if (found < 0) {
    errorCode_ = out.error;
    return found;
  }
  if (found == 0) return 0;
  found_ = out;
  for (KeisenLocation* point : {&found_.other, &found_.tip}) {
    const std::int32_t page = host_->PageOfLine(point->part, point->line);
    if (page >= 0) point->page = page;
  }
  out = found_;
  lineEndStyle_ = out.lineKind;
  lineEndColour_ = out.colour;
  lineEndBack_ = static_cast<std::int32_t>(out.back);
  if (operation_ == kBrace) {
    // The brace keeps its kind whatever the brace setting says.
    const bool bow = out.braceKind == CKeisenPiece::kBow;
    const bool midway = out.braceKind == CKeisenPiece::kTipMidway;
    if ((bow && braceSetting_ == 1) || (midway && braceSetting_ != 1)) {
      bracePending_ = 1;
      bracePointKind_ = 1;
    } else if (out.braceKind == CKeisenPiece::kTipPlaced) {
      bracePending_ = 1;
      bracePointKind_ = 0;
    } else {
      ClearBracePoint();
    }
  }
  foundFirstLine_ = std::min(at.line, out.other.line);
  foundLastLine_ = std::max(at.line, out.other.line);
  return 1;
}

int CKeisenMakeEngine::Repeat(const KeisenLocation& at) {
  errorCode_ = 0;
  if (!repeatAvailable_) return 0;
  KeisenLocation start = figure_.start;
  KeisenLocation end = figure_.current;
  bool done = true;
  switch (operation_) {
    case kRuledLines: {
      OrderCorners(start, end);
      // A horizontal line moves across to the new line, a vertical one along
      // to the new column; the place must lie within its span.
      const bool horizontal = start.IsSameLine(end);
      const auto along = horizontal ? H : V;
      done = along(at) >= along(start) && along(at) <= along(end);
      for (KeisenLocation* point : {&start, &end}) {
        KeisenLocation moved = at;
        if (horizontal) {
          moved.column = point->column;
          moved.columnHalf = point->columnHalf;
        } else {
          moved.line = point->line;
          moved.lineHalf = point->lineHalf;
          moved.page = point->page;
        }
        *point = moved;
      }
      if (!done) errorCode_ = kErrorNotInLine;
      break;
    }
    case kBrace: {
      std::int32_t dv = LineDistance(start, end, false);
      std::int32_t dh = ColumnDistance(start, end, false);
      if (2 * Abs(dv) < Abs(dh)) {
        dv = dv > 0 ? 2 : -2;
      } else {
        dh = dh > 0 ? 2 : -2;
      }
      const bool free = EffectiveBraceType() == 2;
      const std::int32_t braceV = LineDistance(start, figure_.bracePoint, false);
      const std::int32_t braceH = ColumnDistance(start, figure_.bracePoint, false);
      start = end = at;
      MoveLines(end, dv);
      MoveColumns(end, dh);
      if (free) {
        bracePoint_ = at;
        MoveLines(bracePoint_, braceV);
        MoveColumns(bracePoint_, braceH);
      }
      break;
    }
    case kLinePiece: {
      const std::int32_t dv = LineDistance(start, end, false);
      const std::int32_t dh = ColumnDistance(start, end, false);
      start = end = at;
      MoveLines(end, dv);
      MoveColumns(end, dh);
      break;
    }
    default: done = false; break;
  }
  if (!done) {
    EnterIdle();
    return 0;
  }
  // The figure may now reach onto another page than the place it was put at.
  for (KeisenLocation* point : {&start, &end, &bracePoint_}) {
    if (point == &bracePoint_ && !(operation_ == kBrace && EffectiveBraceType() == 2)) continue;
    const std::int32_t page = Host() ? Host()->PageOfLine(point->part, point->line) : -1;
    if (page >= 0) point->page = page;
  }
  start_ = start;
  current_ = end;
  temporaryErase_ = figure_.temporaryErase;
  EnterEndState();
  return 1;
}

}  // namespace mavo::ovmavo
