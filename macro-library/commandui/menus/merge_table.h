#pragma once
// The merge table beside the program ("MAVO_MRG.TBL"): what a newer version
// or an add-on package adds to and takes from the user's menus and tool
// bars, read whole into one block. Its text fields stay 32-bit offsets into
// the string pool and are read only through the checked accessor, so a
// damaged table never reads outside its block; a table whose records do not
// fit its file, or whose offsets do not name a whole string of its pool, is
// refused (-11) as it loads. The four update drivers select records, make
// sure every bar they touch is loaded, apply the records and write the bars
// back into the user's file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::automation {
class MacroValue;
}

namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

inline constexpr char16_t kMergeTableFileName[] = u"MAVO_MRG.TBL";
inline constexpr std::size_t kMergeRecordSize = 128;

// Record fields by byte offset.
inline constexpr std::size_t kMergeMajor = 0;
inline constexpr std::size_t kMergeMinor = 2;
inline constexpr std::size_t kMergeOperation = 4;
inline constexpr std::size_t kMergePackage = 8;
inline constexpr std::size_t kMergeCommand = 12;
inline constexpr std::size_t kMergeSubMenu = 16;
inline constexpr std::size_t kMergeToolBar = 20;
inline constexpr std::size_t kMergeSpace = 24;
inline constexpr std::size_t kMergeToolAfter = 28;
inline constexpr std::size_t kMergeToolBefore = 32;
inline constexpr std::size_t kMergeMenuBar = 44;
inline constexpr std::size_t kMergeAfterId = 48;
inline constexpr std::size_t kMergeAfterName = 52;
inline constexpr std::size_t kMergeBeforeId = 56;
inline constexpr std::size_t kMergeBeforeName = 60;
inline constexpr std::size_t kMergeCaption = 64;
inline constexpr std::size_t kMergeMessage = 68;
inline constexpr std::size_t kMergeSeparator = 72;
inline constexpr std::size_t kMergePathName1 = 76;
inline constexpr std::size_t kMergePathCaption1 = 80;

// Special identifiers of the records.
inline constexpr std::int32_t kMergeNone = -10;
inline constexpr std::int32_t kMergeEdge = -11;
inline constexpr std::int32_t kMergeSeparatorId = -1;

// One record of the loaded table, valid while the table stays loaded.
class MergeRecord {
 public:
  explicit MergeRecord(const std::uint8_t* bytes) : bytes_(bytes) {}
  [[nodiscard]] std::uint16_t Word(std::size_t offset) const;
  [[nodiscard]] std::int32_t Long(std::size_t offset) const;
  // The text a field names; none for a zero field (and for an offset the
  // load would have refused).
  [[nodiscard]] std::optional<std::u16string> Text(std::size_t offset) const;
  [[nodiscard]] std::int32_t Version() const { return Word(kMergeMajor) * 65536 + Word(kMergeMinor); }

 private:
  const std::uint8_t* bytes_;
};

// {kind, upper bound or key, lower bound, first record, count}: kinds 3 and
// 1 select by version in the menu and tool-box tables, 4 and 2 by package.
struct MergeQuery {
  std::int32_t kind = 0;
  std::int32_t upper = 0;
  std::int32_t lower = 0;
  std::int32_t first = 0;
  std::int32_t count = 0;
};
inline constexpr std::int32_t kMergeToolBoxByVersion = 1;
inline constexpr std::int32_t kMergeToolBoxByPackage = 2;
inline constexpr std::int32_t kMergeMenuByVersion = 3;
inline constexpr std::int32_t kMergeMenuByPackage = 4;

// 0, or -1, -2, -11, -21, -31, -32, -99.
[[nodiscard]] std::int32_t LoadMergeTable();
void UnloadMergeTable();
[[nodiscard]] bool IsMergeTableLoaded();
void ReadMergeEntries(MergeQuery& query);
[[nodiscard]] MergeRecord MergeEntry(const MergeQuery& query, std::int32_t i);

// The distinct bar names the selected records touch, in order of first
// appearance.
std::int32_t AddUpdateName(const std::optional<std::u16string>& name);
void FreeUpdateNames();
[[nodiscard]] const std::vector<std::u16string>& UpdateNames();

// Set to 0 when a new file of the kind is made, back to 1 by the
// registration check.
void SetMenuUpdateGuidance(bool on);
void SetToolBoxUpdateGuidance(bool on);

[[nodiscard]] std::int32_t ApplyMenuMergeByVersion(automation::MacroValue& project, automation::MacroValue& caption,
                                                   std::int32_t newVersion, std::int32_t oldVersion);
[[nodiscard]] std::int32_t ApplyMenuMergeByPackage(automation::MacroValue& project, automation::MacroValue& caption,
                                                   const platform::MacroValueRecord& changes);
[[nodiscard]] std::int32_t ApplyToolBoxMergeByVersion(automation::MacroValue& project, automation::MacroValue& caption,
                                                      std::int32_t newVersion, std::int32_t oldVersion);
[[nodiscard]] std::int32_t ApplyToolBoxMergeByPackage(automation::MacroValue& project, automation::MacroValue& caption,
                                                      const platform::MacroValueRecord& changes);

// The table unloaded, the names forgotten, both guidance flags back on.
void ResetMergeTableForTests();

}  // namespace mavo::mavolib
