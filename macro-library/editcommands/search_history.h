#pragma once
// What the search dialogs keep between their openings in the "Search"
// dialog data: the search and replace string histories (rings of ten), the
// remembered direction and the last search; and the functions the dialogs
// call while open: their lists, marks typed or chosen into the text box,
// the pattern sub-dialogs, and the greying of their command buttons.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"

namespace mavo::mavolib {

inline constexpr char16_t kSearchDialogData[] = u"Search";
inline constexpr std::size_t kHistorySlots = 10;

// The "Search" dialog data, fetched when made; element 2 read and written
// by key (a missing value reads 0 or empty), stored back on request.
class SearchDialogData {
 public:
  SearchDialogData();
  [[nodiscard]] std::int32_t Long(std::u16string_view key) const;
  [[nodiscard]] std::u16string Text(std::u16string_view key) const;
  [[nodiscard]] bool Has(std::u16string_view key) const;
  void PutLong(std::u16string_view key, std::int32_t value);
  void PutText(std::u16string_view key, std::u16string_view text);
  // Element 3, made an array when it is none.
  platform::MacroValueRecord& Extra();
  void Store();

 private:
  platform::MacroValueRecord& Values();
  automation::MacroValue data_;
};

// The history of the prefix ("Search" or "Replace"): the newest slot and
// slots 1-10 (index 0 unused).
struct StringHistory {
  std::int32_t newest = 0;
  std::array<std::u16string, kHistorySlots + 1> slots;
};
[[nodiscard]] StringHistory ReadStringHistory(const SearchDialogData& data, std::u16string_view prefix);
// The key of the search history's slot ("SearchStringHistory" and the
// slot in decimal).
[[nodiscard]] std::u16string SearchHistoryKey(std::int32_t slot);
// The search history's newest text ("" when there is none).
[[nodiscard]] std::u16string NewestSearchText(const SearchDialogData& data);
void AddStringHistory(const std::u16string& text, bool replace);

// Dialogs(name), into holder; null when it is not open.
IUvraObject* OpenDialogObject(const std::u16string& name, automation::MacroObjectRef& holder);
// The dialog's control of the name, into holder.
IUvraObject* DialogControl(IUvraObject* dialog, const char16_t* name, automation::MacroObjectRef& holder);
// text with insert put at position (in front at 0 or below, appended past its end).
[[nodiscard]] std::u16string InsertAtPosition(const std::u16string& text, const std::u16string& insert,
                                              std::int32_t position);

// Binds ADDSTRINGHISTORY, the SRC_ENTRY_ lists, SRC_SHORT_MARK,
// SRC_SELECT_MARK, SRC_INSERTSTRING, SRC_RUKINO_OPEN, SRC_SAVE_DIRE,
// SRC_BTN_ENABLED and SRC_ISENABLED.
void BindSearchHistoryFunctions();

}  // namespace mavo::mavolib
