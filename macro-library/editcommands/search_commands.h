#pragma once
// The search run of the host's search dialogs and commands: a text or an
// attribute style searched in the active document with the caret placed
// before and put back after a miss, the repeat of the last dialog search
// with its recording, the rule settings handed to the document, marks set
// at the caret, and the searches' messages and checks.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// Search directions: towards the end, towards the head, the whole document,
// and the whole document without the not-found message.
inline constexpr std::int32_t kSearchTowardsEnd = 0;
inline constexpr std::int32_t kSearchTowardsHead = 1;
inline constexpr std::int32_t kSearchWhole = 2;
inline constexpr std::int32_t kSearchWholeQuiet = 3;

struct SearchRequest {
  std::int32_t kind = 0;  // 0 a text, else a style
  std::u16string text;    // in pattern syntax
  bool useTovro = false;
  std::int32_t hilite = 0;
  bool selectPrevious = false;
  std::int32_t style = 0;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// The editor's result code (0 success, shown when not); direction comes
// back as the search ran it.
[[nodiscard]] std::int32_t RunSearch(const SearchRequest& request, std::int32_t& direction);
// The not-found message of the direction; nothing for any other.
void ShowNotFound(std::int32_t direction);

// Binds the search functions and the file commands' search of a stored
// text.
void BindSearchCommandFunctions();

}  // namespace mavo::mavolib
