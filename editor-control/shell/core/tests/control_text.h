#pragma once
// The main text of a live control, for tests that type into it and read it back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo::testing {

inline CTextStore& MainTextStore(CVantorControl& control) {
  CTextStore* main = nullptr;
  EXPECT_TRUE(control.GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main));
  return *main;
}

// Appends before the final paragraph end and marks the document modified.
// The units go straight into the store: the editing engine does not split
// its lines, so a test that needs the lines laid out types at the caret.
inline void TypeAtEnd(CVantorControl& control, std::u16string_view text) {
  CTextStore& main = MainTextStore(control);
  const auto n = static_cast<std::int32_t>(text.size());
  EXPECT_EQ(main.InsertUnitsDefault(main.Count() - 1, n, text.data()), n);
  control.MarkModified();
}

// Typed at the caret as a user types: runs of characters whole, line feeds as returns.
inline void TypeAtCaret(CVantorControl& control, std::u16string_view text) {
  CTextInput& input = *control.GetEditPublic()->GetTextInput();
  CEditCaret& caret = *control.GetEditCaret();
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'\n') {
      ASSERT_NE(input.InsertControl(caret, CTextInput::kReturn, nullptr), 0);
      ++i;
      continue;
    }
    const std::size_t end = std::min(text.find(u'\n', i), text.size());
    ASSERT_NE(input.Input(caret, text.data() + i, static_cast<std::int32_t>(end - i)), 0);
    i = end;
  }
}

// Everything but the final paragraph end.
inline std::u16string MainTextOf(CVantorControl& control) {
  CTextStore& main = MainTextStore(control);
  std::u16string out(static_cast<std::size_t>(main.Count() - 1), u'\0');
  EXPECT_EQ(main.ReadUnits(0, main.Count() - 1, out.data()), main.Count() - 1);
  return out;
}

// Every anchor unit of a frame in the main text, by position.
inline std::vector<std::int32_t> AnchorsOf(CVantorControl& control, std::int32_t frame) {
  CTextStore& main = MainTextStore(control);
  CTextElements elements(&main);
  std::vector<std::int32_t> at;
  for (std::int32_t p = 0; p < main.Count(); ++p) {
    char16_t id[2] = {};
    if (elements.IsElementAt(p) && elements.GetElementType(p) == 48 && elements.ReadElementPayload(p, id, 2) == 2 &&
        (id[0] | (static_cast<std::int32_t>(id[1]) << 16)) == frame) {
      at.push_back(p);
    }
  }
  return at;
}

}  // namespace mavo::ovmavo::testing
