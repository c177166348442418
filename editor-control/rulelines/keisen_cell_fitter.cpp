#include "editor-control/rulelines/keisen_cell_fitter.h"

#include <algorithm>

#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kOpenAlignment = 255;
// Elements a cell boundary may not split and a refit may not delete.
constexpr std::uint16_t kProtectedTypes[] = {14, 34, 65, 66};

bool IsProtectedType(std::uint16_t type) {
  return std::find(std::begin(kProtectedTypes), std::end(kProtectedTypes), type) != std::end(kProtectedTypes);
}

}  // namespace

void CKeisenCellFitter::Add(KeisenScript& script, std::size_t index, const KeisenScriptRecord& record) {
  script.insert(script.begin() + static_cast<std::ptrdiff_t>(std::min(index, script.size())), record);
}

char16_t CKeisenCellFitter::UnitAt(std::int32_t position) {
  CTextStore* store = text_.Store();
  return store && position >= 0 && position < store->Count() ? store->GetUnit(position) : 0;
}

bool CKeisenCellFitter::IsLineEndUnit(std::int32_t position) { return IsCellLineEnd(UnitAt(position)); }

bool CKeisenCellFitter::HoldsProtectedElement(std::int32_t position, std::int32_t count) {
  CTextStore* store = text_.Store();
  if (!store || count <= 0) return false;
  CTextElements elements(store);
  for (std::uint16_t type : kProtectedTypes) {
    std::int32_t p = position;
    if (elements.FindElementOfType(p, position + count, type) && p < position + count) return true;
  }
  return false;
}

// ---- preparing a line ---------------------------------------------------------------------------

int CKeisenCellFitter::Prepare(std::int32_t line, bool renew) {
  error_ = 0;
  if (renew) measure_ = KeisenLineMeasure{};
  if (!text_.Store() || text_.SetLine(line) != line) {
    error_ = kNoLine;
    return 0;
  }
  line_ = line;
  text_.BeginBatch();
  ++batches_;
  if (!text_.MeasureLine(line, measure_)) {
    // The batch begun here is ended here: the caller ends only a prepared one.
    error_ = kNoLine;
    static_cast<void>(EndBatch());  // always 1
    return 0;
  }
  return 1;
}

int CKeisenCellFitter::EndBatch() {
  if (batches_ > 0) {
    --batches_;
    text_.EndBatch();
  }
  return 1;
}

int CKeisenCellFitter::Refit(CKeisenCellArray& cells) {
  if (measure_.ruled) return RefitRow(cells);
  KeisenScript script;
  if (BuildScript(cells, script) != 1) return 0;
  return RunScript(script, false);
}

// ---- where a cell lies on the line --------------------------------------------------------------

int CKeisenCellFitter::CellRange(std::int32_t first, std::int32_t end, KeisenCellRange& out, int flags, bool check) {
  out = KeisenCellRange{};
  const std::vector<KeisenLayoutCell>& cells = measure_.cells;
  const std::int32_t left = text_.HalfColumnsToWidth(line_, first);
  const std::int32_t from = left > 0 ? left + 1 : left;
  // The empty cell of a line without cells spans the whole line.
  const bool whole = first == 0 && end == 0;
  const std::int32_t to = whole ? measure_.available : std::min(text_.HalfColumnsToWidth(line_, end), measure_.available);
  // A cell straddling a boundary belongs to the span on its right.
  auto firstCell = static_cast<std::int32_t>(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].right >= from) {
      firstCell = static_cast<std::int32_t>(i);
      break;
    }
  }
  std::int32_t lastCell = firstCell - 1;
  for (auto i = static_cast<std::size_t>(firstCell); i < cells.size() && cells[i].right <= to; ++i) {
    lastCell = static_cast<std::int32_t>(i);
  }
  if (firstCell >= static_cast<std::int32_t>(cells.size()) || lastCell < firstCell) return 1;
  out.lastCell = lastCell;
  out.alignment = cells[static_cast<std::size_t>(firstCell)].alignment;
  std::int32_t textFirst = -1;
  std::int32_t textLast = -1;
  bool tab = false;
  for (std::int32_t i = firstCell; i <= lastCell; ++i) {
    const KeisenLayoutCell& c = cells[static_cast<std::size_t>(i)];
    if (c.unit == 9) tab = true;
    if (c.lineEnd) {
      out.closing = true;
      out.lineFeed = c.position;
      if (textFirst >= 0) textLast = i;
      continue;
    }
    if (!c.text) continue;
    if (textFirst < 0) textFirst = i;
    textLast = i;
  }
  if (textFirst < 0) return 1;
  const KeisenLayoutCell& head = cells[static_cast<std::size_t>(textFirst)];
  const KeisenLayoutCell& tail = cells[static_cast<std::size_t>(textLast)];
  if (check && (IsProtectedType(head.elementType) || IsProtectedType(tail.elementType))) {
    error_ = kProtected;
    return 0;
  }
  out.textStart = head.position;
  out.count = tail.position + tail.length - head.position;
  const auto spaces = [this](std::int32_t width) {
    if (width <= 0 || measure_.pitch <= 0) return 0;
    const std::int64_t terms = std::max<std::int64_t>(std::int64_t{measure_.term1} + measure_.term2, 1);
    return static_cast<std::int32_t>(std::int64_t{width} * measure_.term1 / terms / measure_.pitch);
  };
  if (flags & kLeftFiller) {
    const KeisenLayoutCell& lead = cells[static_cast<std::size_t>(firstCell)];
    const std::int32_t filler = spaces(lead.left - lead.bearing - left);
    if (filler > 0 && tab) {
      out.tab = true;
    } else {
      out.leftFiller = filler;
    }
  }
  if (flags & kRightFiller) {
    const KeisenLayoutCell& last = cells[static_cast<std::size_t>(textLast)];
    out.rightFiller = spaces(to - last.right);
  }
  return 1;
}

// ---- the script for a line that becomes a row ---------------------------------------------------

bool CKeisenCellFitter::DeleteChecked(KeisenScript& script, std::int32_t position, std::int32_t count) {
  if (count <= 0) return true;
  if (HoldsProtectedElement(position, count)) {
    error_ = kProtected;
    return false;
  }
  Add(script, 0, {kDelete, position, 0, count, 0});
  return true;
}

int CKeisenCellFitter::BuildScript(CKeisenCellArray& cells, KeisenScript& script) {
  script.clear();
  const std::int32_t column0 = measure_.columnZero;
  const std::int32_t head = measure_.textStart;
  const std::int32_t e = measure_.lineStart + measure_.lineLength;
  if (cells.Empty()) {
    error_ = kBadArgument;
    return 0;
  }
  cells.Link(static_cast<std::uint16_t>(std::clamp(measure_.positions, 0, 0xFFFF)));
  std::int32_t cursor = column0;
  for (std::int32_t i = 0; i < cells.Count(); ++i) {
    const KeisenCell& cell = cells[i];
    KeisenCellRange range;
    if (CellRange(cell.first, cell.end, range, kLeftFiller, true) != 1) {
      script.clear();
      return 0;
    }
    const std::int32_t t = range.textStart >= 0 ? range.textStart : e;
    if (t != cursor) {
      const std::int32_t gap = t - cursor - (t > 0 && IsLineEndUnit(t - 1) ? 1 : 0);
      if (!DeleteChecked(script, cursor, gap)) {
        script.clear();
        return 0;
      }
    }
    std::int32_t at = t;
    if (t == e && measure_.lineLength > 0 && IsLineEndUnit(e - 1)) at = t - 1;
    if (at == column0) at = head;
    Add(script, 0, {kInsertTag, at, 0, cell.first, cell.end});
    std::int32_t n = range.textStart >= 0 ? range.count : 0;
    cursor = t + n;
    if (n <= 0) continue;
    std::int32_t p = t + n;
    if (IsLineEndUnit(p - 1)) {
      --n;
      --p;
    }
    std::int32_t blanks = 0;
    while (n > 0 && IsBlankUnit(p - 1)) {
      --n;
      --p;
      ++blanks;
    }
    if (n > 0) {
      const bool aligned = range.alignment >= 1 && range.alignment <= 4;
      if (!aligned && range.tab) {
        Add(script, 0, {kInsertTab, t, 0, 0, 0});
      } else if (!aligned && range.leftFiller > 0) {
        Add(script, 0, {kInsertSpaces, t, 0, range.leftFiller, 0});
      }
      Add(script, 0, {kInsertLineFeed, p, 0, 0, 0});
    }
    if (blanks > 0) Add(script, 0, {kDelete, p, 0, blanks, 0});
  }
  if (cursor < e && !DeleteChecked(script, cursor, e - cursor - (IsLineEndUnit(e - 1) ? 1 : 0))) {
    script.clear();
    return 0;
  }
  // The row's end: a line feed gives way to unit 14, a page or column break stays.
  if (measure_.lineLength <= 0) {
    Add(script, 0, {kInsertRowEnd, e, 0, 0, 0});
  } else {
    const char16_t u = UnitAt(e - 1);
    if (u == 10 || u == 16) {
      Add(script, 0, {kDelete, e, 0, 1, 0});
      Add(script, 0, {kInsertRowEnd, e - 1, 0, 0, 0});
    } else if (u != 11 && u != 12) {
      Add(script, 0, {kInsertRowEnd, e, 0, 0, 0});
    }
  }
  return 1;
}

// ---- running a script ---------------------------------------------------------------------------

void CKeisenCellFitter::Report(std::int32_t position, std::int32_t delta, bool textEdit) {
  changed_ = true;
  if (delta == 0) return;
  if (textEdit) {
    static_cast<void>(text_.ReportChange(position, line_, delta));  // the edit text lays the line out again itself
  } else {
    text_.AdjustPositions(line_, position, delta);
  }
}

std::int32_t CKeisenCellFitter::InsertSpaces(std::int32_t position, std::int32_t count, bool textEdit) {
  CTextStore* store = text_.Store();
  const char16_t space = u' ';
  std::int32_t done = 0;
  while (store && done < count && store->InsertUnitsDefault(position, 1, &space) == 1) {
    Report(position, 1, textEdit);
    ++done;
  }
  return done;
}

bool CKeisenCellFitter::RunOne(const KeisenScriptRecord& r, bool textEdit) {
  CTextStore* store = text_.Store();
  if (!store) {
    error_ = kNoLine;
    return false;
  }
  CKeisenTags tags(store);
  switch (r.code) {
    case kInsertRowEnd:
    case kInsertLineFeed:
    case kInsertTab: {
      const char16_t unit = r.code == kInsertRowEnd ? 14 : r.code == kInsertLineFeed ? 10 : 9;
      if (store->InsertUnitsDefault(r.position, 1, &unit) != 1) break;
      Report(r.position, 1, textEdit);
      return true;
    }
    case kInsertSpaces:
      if (r.a < 0) {
        error_ = kBadArgument;
        return false;
      }
      // Fewer spaces than asked end the run without an error of their own.
      return InsertSpaces(r.position, r.a, textEdit) == r.a;
    case kInsertTag: {
      const std::int32_t n = tags.InsertTag(r.position, static_cast<std::uint16_t>(std::clamp(r.a, 0, 0xFFFF)),
                                            static_cast<std::uint16_t>(std::clamp(r.b, 0, 0xFFFF)), kOpenAlignment, 0,
                                            nullptr, 0);
      if (n <= 0) break;
      Report(r.position, n, textEdit);
      return true;
    }
    case kCopyTag: {
      const std::int32_t n = tags.CopyTagWithoutText(r.source, r.position,
                                                     static_cast<std::uint16_t>(std::clamp(r.a, 0, 0xFFFF)),
                                                     static_cast<std::uint16_t>(std::clamp(r.b, 0, 0xFFFF)), 0);
      if (n <= 0) break;
      Report(r.position, n, textEdit);
      return true;
    }
    case kSetFirst:
      if (!tags.SetValue1(r.position, static_cast<std::uint16_t>(std::clamp(r.a, 0, 0xFFFF)))) break;
      changed_ = true;
      return true;
    case kSetEnd:
      if (!tags.SetValue2(r.position, static_cast<std::uint16_t>(std::clamp(r.b, 0, 0xFFFF)))) break;
      changed_ = true;
      return true;
    case kDelete: {
      bool full = false;
      const std::int32_t n = r.a > 0 ? text_.DeleteUnits(r.position, r.a, full) : 0;
      if (n <= 0) {
        error_ = kNoLine;
        return false;
      }
      if (full) fullRefresh_ = true;
      Report(r.position, -n, textEdit);
      return true;
    }
    case kDeleteTag: {
      const std::int32_t length = tags.GetTagLength(r.position);
      if (length <= 0 || tags.DeleteTag(r.position) != length) break;
      Report(r.position, -length, textEdit);
      return true;
    }
    default:
      error_ = kBadArgument;
      return false;
  }
  error_ = kInsertFailed;
  return false;
}

int CKeisenCellFitter::RunScript(const KeisenScript& script, bool textEdit) {
  for (const KeisenScriptRecord& r : script) {
    if (!RunOne(r, textEdit)) return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo
