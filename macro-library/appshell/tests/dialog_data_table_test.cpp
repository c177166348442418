/*
 * Builds the table of remembered dialog values and compares its entries as short texts. One
 * function finds an entry by its key in the shared cache, another turns the nested value into
 * text, so a whole entry can be checked with a single comparison. The cache is shared state, so
 * the tests build it anew before reading it.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/dialog_data_table.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using namespace platform;

// An entry as text: element 1, then element 2's values ("-" without one):
// T/F truth values, numbers, "" texts, E for the empty value, k=v keyed.
std::string Shown(const MacroValueRecord& v) {
  // Choosing by type makes a change of type visible as well: false shows as F, the long 0 as 0, an
  // empty text as a pair of quotes.
  switch (MacroTypeOf(v.tag)) {
    case kMacroBool: return MacroRoutinesFor(v.tag).toBool(v) ? "T" : "F";
    case kMacroLong: return std::to_string(MacroRoutinesFor(v.tag).toLong(v));
    case kMacroEmpty: return "E";
    case kMacroString: {
      // A string value may carry a null payload, which counts as the empty text.
      const MacroString* s = v.payload.string ? v.payload.string : MacroEmptyString();
      return "\"" + Utf16ToUtf8(std::u16string_view(s->Chars(), s->Length())) + "\"";
    }
    case kMacroArray: {
      std::string all = "[";
      bool first = true;
      MacroArrayVisit(v, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
        all += first ? "" : " ";
        first = false;
        all += key.empty() ? std::to_string(index) : Utf16ToUtf8(key);
        // Calls itself for nested arrays, so an entry whose second element holds the keys Doc and
        // URL shows as [1:T 2:[Doc:200 URL:250]].
        all += ":" + Shown(e);
      });
      return all + "]";
    }
    default: return "?";
  }
}

// The pointer leads into the cache itself, so it must not be used after the next build or release.
const MacroValueRecord* Entry(const char16_t* name) {
  return MacroArrayFindKey(DialogDataCache(), std::u16string_view(name));
}

std::string EntryText(const char16_t* name) {
  const MacroValueRecord* e = Entry(name);
  return e ? Shown(*e) : "missing";
}

TEST(DialogDataTable, TheDefaultsHold259EntriesOf219PlainOnesAnd40WithTheirOwnValues) {
  BuildDialogDataDefaults();
  std::size_t entries = 0, plain = 0;
  MacroArrayVisit(DialogDataCache(), [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
    ++entries;
    // An entry is plain when its one element is true; 219 of these and 40 others make the 259.
    if (Shown(e) == "[1:T]") ++plain;
  });
  EXPECT_EQ(entries, 259u);
  EXPECT_EQ(plain, 219u);
  EXPECT_EQ(EntryText(u"Underline"), "[1:T]");
  EXPECT_EQ(EntryText(u"Corvel組込"), "[1:T]");
}

TEST(DialogDataTable, TheRowsWithValuesOfTheirOwnHoldThem) {
  BuildDialogDataDefaults();
  const struct {
    const char16_t* name;
    const char* shown;
  } cases[] = {
      {u"形式選択貼付", "[1:F 2:[1:1 2:0 3:\"\" 4:0 5:\"\" 6:0 7:504]]"},
      {u"文段02", "[1:F]"},
      {u"文段05", "[1:F]"},
      {u"MAC_VIEW", "[1:F]"},
      {u"VisitRecord", "[1:T 2:[Doc:200 URL:250]]"},
      {u"Jump04", "[1:T 2:[1:0 2:E]]"},
      {u"File選択_HomePage", "[1:F 2:[1:E]]"},
      {u"CHUSAKU2", "[1:T 2:[1:\"\" 2:483 3:237 4:T]]"},
      {u"Visualst", "[1:F 2:[1:\"\" 2:\"*.*\" 3:\"\" 4:0 5:0]]"},
      {u"Sys設定", "[1:T 2:[1:F 2:F 3:F]]"},
      {u"罫線06", "[1:F 2:[1:1 2:0 3:0 4:0 5:1 6:1 7:1 8:2]]"},
      {u"文書ボタン割付", "[1:F 2:[1:\"\" 2:30 3:\"\" 4:10 5:0]]"},
      {u"HyperLnk", "[1:T 2:[1:\"\" 2:\"\" 3:\"\" 4:\"\"]]"},
  };
  // The name goes into the failure message, since the loop would not tell which row differed.
  for (const auto& c : cases) EXPECT_EQ(EntryText(c.name), c.shown) << Utf16ToUtf8(c.name);
}

// A second build throws away what was learned; entries share no arrays.
TEST(DialogDataTable, ASecondBuildResetsAChangedEntryAndEntriesShareNoArrays) {
  BuildDialogDataDefaults();
  // The const is cast away to change the entry in place, as a dialog's learned values would.
  auto* first = const_cast<MacroValueRecord*>(Entry(u"OvDict02"));
  ASSERT_NE(first, nullptr);
  MacroValueRecord* values = MacroArraySlotByIndex(*first, 2);
  MacroValueRecord* third = MacroArraySlotByIndex(*values, 3);
  MacroResetValue(*third);
  static_cast<automation::MacroValue*>(third)->SetLong(77);
  MacroResetValue(*MacroArraySlotByIndex(*first, 1));
  static_cast<automation::MacroValue*>(MacroArraySlotByIndex(*first, 1))->SetLong(9);
  EXPECT_EQ(EntryText(u"OvDict02"), "[1:9 2:[1:\"\" 2:\"\" 3:77]]");
  // This entry has the same defaults as the changed one, so an array shared between them would
  // show 77 here instead of 0.
  EXPECT_EQ(EntryText(u"OvDict05"), "[1:T 2:[1:\"\" 2:\"\" 3:0]]");
  BuildDialogDataDefaults();
  EXPECT_EQ(EntryText(u"OvDict02"), "[1:T 2:[1:\"\" 2:\"\" 3:0]]");
  // The release leaves the cache as an empty value, no longer an array, so a later reader has to
  // build first.
  ReleaseDialogDataCache();
  EXPECT_EQ(MacroTypeOf(DialogDataCache().tag), kMacroEmpty);
}

}  // namespace
}  // namespace mavo::mavolib
