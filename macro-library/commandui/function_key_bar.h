#pragma once
// The function-key bar below the status bar: which layout the current key
// mode takes, and the bar hidden and shown again around the library's boxes.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// 10 for key mode 2 and 500-599, 0 for 10, 901 and 700-799, else 5; 0 when
// the key mode cannot be read.
[[nodiscard]] std::int32_t FunctionKeyCount();
// Hides both layouts; a failing host call ends it with the runtime's error
// cleared.
void HideFunctionKeyBar();
// Shows the layout of the current key mode (hides the bar in a mode without
// one); with refresh non-zero the captions are rewritten from the key table.
void ShowFunctionKeyBar(std::int32_t refresh);
// The user's choice of showing the bar, 0 at load: the status bar's height
// one row or two, the bar shown or hidden, the status object told.
void SetFunctionKeyBarDisplay(std::int32_t flag);
[[nodiscard]] std::int32_t FunctionKeyBarShown();
// Whether either layout's first control ("F1_5", "F1_10") is visible.
[[nodiscard]] bool IsFunctionKeyBarVisible();
// Keys 1 to count, each with its four captions, its number and the count.
void SetFunctionKeyCaptions(std::int32_t count);
// out becomes a new array of the captions of key n without a modifier, with
// "~", "^" and "~^": one space for an empty caption, empty for a key the
// key table has not.
void GetFunctionKeyCaptions(std::int32_t key, platform::MacroValueRecord& out);
// The height of one status-bar row (its first control's height plus 6),
// measured at start-up; the bar is twice that while the keys show.
[[nodiscard]] std::int32_t StatusRowHeight();
void SetStatusRowHeight(std::int32_t height);
[[nodiscard]] std::int32_t GetBaseStatusBarHeight();

void BindFunctionKeyBarFunctions();

}  // namespace mavo::mavolib
