#pragma once
// The ruled-line mode's fixed tables: the five drawing operations with their
// host command, key mode, tool button and recorded statement; the status
// texts of "Kei_1" to "Kei_5"; the controls the mode shows, in the order
// they are hidden; the tool buttons it sets; and the cells' shading codes
// as the dialogs hold them and as the cells do.

#include <array>
#include <cstdint>
#include <optional>

namespace mavo::mavolib {

struct KeisenOperationRow {
  std::int32_t operation;
  const char16_t* name;  // also the display name of the host command that starts it
  std::int32_t keyMode;
  std::int32_t toolId;
  std::int32_t recordId;
};

inline constexpr std::array<KeisenOperationRow, 5> kKeisenOperations{{
    {1, u"罫線", 520, 385, 1679},
    {2, u"軌跡", 521, 386, 1680},
    {3, u"括弧", 521, 387, 1681},
    {4, u"斜線", 521, 388, 1677},
    {5, u"線種変更", 522, 389, 1678},
}};

// The row of operation 1-5; null for any other.
[[nodiscard]] const KeisenOperationRow* FindKeisenOperation(std::int32_t operation);
// 0 is read as 1; other values as they are.
[[nodiscard]] std::int32_t EffectiveKeisenOperation(std::int32_t operation);

// Control n (1-5) shows value v as entry v + offset(n).
inline constexpr std::array<const char16_t*, 14> kKeisenStatusTextTable{
    u"罫線", u"軌跡", u"括弧", u"斜線", u"線種変更", u"描画", u"消去",
    u"変更", u"通常", u"行間", u"半角", u"全角", u"範囲掛", u"範囲内"};
inline constexpr std::array<std::int32_t, 5> kKeisenStatusOffsets{-1, 4, 7, 9, 11};
inline constexpr std::array<const char16_t*, 5> kKeisenStatusControls{u"Kei_1", u"Kei_2", u"Kei_3", u"Kei_4",
                                                                     u"Kei_5"};
// The text of control n for value v; null when the table has no entry.
[[nodiscard]] const char16_t* KeisenStatusText(std::int32_t n, std::int32_t v);

inline constexpr std::array<const char16_t*, 11> kKeisenHiddenControls{
    u"FUNC2_2", u"FUNC2_1", u"FUNC2_COL", u"LINE",  u"Kei_5", u"Kei_4",
    u"Kei_3",   u"Kei_LCO", u"Kei_2",     u"Kei_1", u"RIGHT"};

// The whole mode's button, and the buttons of the line and column operations.
inline constexpr std::int32_t kKeisenModeToolId = 384;
inline constexpr std::array<std::int32_t, 4> kKeisenModifyToolIds{392, 393, 395, 396};

// The line and column operations 1-4: "Kei_2"'s text; the column-operation
// modes 1-2: "Kei_LCO"'s.
inline constexpr std::array<const char16_t*, 4> kKeisenModifyTexts{u"行挿入", u"行削除", u"列挿入", u"列削除"};
inline constexpr std::array<const char16_t*, 2> kKeisenColumnOperationTexts{u"行固定", u"行指定"};
[[nodiscard]] const char16_t* KeisenModifyText(std::int32_t type);
[[nodiscard]] const char16_t* KeisenColumnOperationText(std::int32_t mode);

// Statements recorded by the line and column operations.
inline constexpr std::int32_t kRecordKeisenLines = 432;
inline constexpr std::int32_t kRecordKeisenColumns = 459;
// A column position as recorded: 2 for half width (1), else 1.
[[nodiscard]] std::int32_t RecordedColumnValue(std::int32_t position);

// value + by for values a dialog or the editor gave, held within 32 bits.
[[nodiscard]] std::int32_t ShiftedValue(std::int32_t value, std::int32_t by);

// A dialog's shading (1 no change, 2-8, 9-18, 19) as the cell's code; none
// for no change or a value outside the dialog's list.
[[nodiscard]] std::optional<std::int32_t> CellPatternOfDialog(std::int32_t dialog);
// A cell's code as the dialog's value: 0 → 19, 101-107 → 2-8, 10-100 by
// tens → 9-18, any other → 1.
[[nodiscard]] std::int32_t DialogPatternOfCell(std::int32_t cell);

}  // namespace mavo::mavolib
