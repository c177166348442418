#pragma once
// The ruled lines a laid-out text's rows carry, as the ruled-line tests of
// the editing engine compare them: the sides set at each position of a row.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_line_cells.h"
#include "editor-control/rulelines/keisen_engine.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo::testing {

using KeisenSides = std::map<std::int32_t, std::uint16_t>;

// The sides over first..last added to more.
inline KeisenSides SideRun(std::int32_t first, std::int32_t last, std::uint16_t sides, KeisenSides more = {}) {
  for (std::int32_t x = first; x <= last; ++x) more[x] |= sides;
  return more;
}

inline KeisenLocation KeisenAt(std::int32_t line, std::int32_t column, std::int32_t lineHalf = 0,
                               std::int32_t columnHalf = 0) {
  KeisenLocation at;
  at.line = line;
  at.column = column;
  at.lineHalf = lineHalf;
  at.columnHalf = columnHalf;
  return at;
}

// Whether the paragraph record at the line's start holds an indent (code 38).
inline bool HasIndentRecord(CEditPublic* engine, CTextStore& store, std::int32_t line) {
  CEditText text(engine);
  EXPECT_EQ(text.SetLine(line), line);
  char16_t read[8] = {};
  std::int32_t count = 0;
  return ReadParagraphRecord(store, text.GetLineStart(), 38, read, 8, count) == 1 && count > 0;
}

// The line's row as stored; a line without a row reads empty.
inline CKeisenGrid KeisenRowOf(CEditPublic* engine, std::int32_t line) {
  CEditText text(engine);
  CEditTextKeisenCells cells(text);
  CKeisenGrid grid;
  EXPECT_EQ(grid.LoadLine(cells, line), 1);
  static_cast<void>(grid.ReadRow());  // empty when there is none
  return grid;
}

// The sides set at each position of the line's row that has any.
inline KeisenSides KeisenSidesOf(CEditPublic* engine, std::int32_t line) {
  const CKeisenGrid grid = KeisenRowOf(engine, line);
  KeisenSides out;
  for (std::int32_t x = 0; x < grid.Count(); ++x) {
    if (grid.Flags(x) & CKeisenGrid::kSides) out[x] = grid.Flags(x) & CKeisenGrid::kSides;
  }
  return out;
}

}  // namespace mavo::ovmavo::testing
