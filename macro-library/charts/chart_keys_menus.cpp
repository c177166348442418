/*
 * Turns the key, menu, prompt and hint numbers of an edited chart into actions by scanning
 * constant tables. A matching key row runs a command by its display name, leaves the current
 * activity on Esc, or has the chart open its own popup. The other numbers are looked up as texts
 * first, and a number without one shows nothing new. No state is kept here: the active chart and
 * the application are fetched anew on each call, and the object to deactivate is found through the
 * shared chart cache.
 */
#include "macro-library/charts/chart_keys_menus.h"

#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/status_handlers.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/drawing/chart_drawing_mode.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/menus/menu_refresh.h"
#include "macro-library/commandui/menus/shortcut_menus.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;

namespace {

constexpr std::int32_t kEscKey = 27;
constexpr std::int32_t kDisplayNameMode = 1;
constexpr std::int32_t kDeactivateToText = 1;
constexpr std::int32_t kTrackFromChart = 2;

// Which shift states a row answers: none, Shift (1), Ctrl (2).
enum StateSet : std::uint8_t { kPlain = 1, kShift = 2, kShiftOrCtrl = 6 };
enum class KeyAction : std::uint8_t { kCommand, kEscape, kPopup };
struct KeyRow {
  std::int32_t key;
  // A set of bits, one per shift state: state n is answered when bit 1 << n is set, so 6 (2 + 4)
  // covers states 1 and 2 but not 0.
  std::uint8_t states;
  KeyAction action;
  const char16_t* command;  // the display name, for kCommand
};
// The scan stops at the first row that fits both key and state, so two rows for one key need
// separate states. Rows that run no command carry a null name, and only the kCommand branch may
// read it.
constexpr KeyRow kKeys[] = {
    {27, kPlain, KeyAction::kEscape, nullptr},
    {46, kPlain, KeyAction::kCommand, u"ｸﾞﾗﾌ削除"},
    {114, kShift, KeyAction::kCommand, u"ｸﾞﾗﾌ表示属性"},
    {120, kShift, KeyAction::kCommand, u"ｸﾞﾗﾌ形式を選択して貼り付け"},
    {121, kShift, KeyAction::kPopup, nullptr},
    {67, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌｺﾋﾟｰ"},
    {69, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ文字属性"},
    {70, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ要素の設定"},
    {82, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ繰り返し"},
    {86, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ貼り付け"},
    {88, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ切り取り"},
    {90, kShiftOrCtrl, KeyAction::kCommand, u"ｸﾞﾗﾌ取り消し"},
    {190, kShiftOrCtrl, KeyAction::kPopup, nullptr},
};

struct CodeText {
  std::int32_t code;
  std::u16string_view text;
};
// Codes 207 and 208 have no row, so a request for either finds an empty name and pops up nothing.
constexpr CodeText kShortcutMenus[] = {
    {201, u"グラフ通常(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},         {202, u"軸選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
    {203, u"系列凡例選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},     {204, u"文字要素選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
    {205, u"線要素選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},       {206, u"データ要素選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
    {209, u"グラフ簡易作図中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"}, {210, u"グラフ簡易作図図形選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
};
constexpr CodeText kPrompts[] = {
    {1, u"しばらくお待ちください"},     {2, u"始点を指定してください"},     {3, u"終点を指定してください"},
    {4, u"実行位置を指定してください"}, {5, u"移動先を指定してください"},   {6, u"枠を指定してください"},
    {7, u"大きさを指定してください"},   {8, u"図形を指定してください"},     {9, u"位置を指定してください"},
    {10, u"マウス位置を指定してください"}, {11, u"通常の速度で読み込みます"}, {12, u"通常の速度で保存します"},
    {13, u"編集権が失われました"},
};

// Takes the table by reference with its size deduced, so both tables share one scan. The views
// point at string literals and stay valid for the life of the program; an unknown code gives an
// empty view.
template <std::size_t N>
std::u16string_view TextOf(const CodeText (&table)[N], std::int32_t code) {
  for (const CodeText& row : table) {
    if (row.code == code) return row.text;
  }
  return {};
}

void DeactivateItem(IUvraObject* item) {
  static_cast<void>(CallMethodByName(item, u"Deactivate", nullptr, {MacroCallArg::Long(kDeactivateToText)}));
}

// Esc ends figure drawing first; with none, chart editing itself.
void EscapeChart(IUvraObject* chart) {
  if (GetLongProperty(chart, u"FigureExist") != 0) return EndChartFigureMode();
  MacroObjectRef item;
  // Deactivate goes to the object found through the cached frame, not to the chart whose
  // FigureExist was read above. With a figure mode active this line isn't reached, so leaving the
  // chart then takes a second Esc.
  DeactivateItem(QueryCachedChartObject(ChartCache().frame, item));
}

}  // namespace

std::u16string_view ChartShortcutMenuName(std::int32_t code) { return TextOf(kShortcutMenus, code); }
std::u16string_view ChartPromptText(std::int32_t index) { return TextOf(kPrompts, index); }
// The chart's key hints are the editor's operation hints.
std::u16string_view ChartKeyHintText(std::int32_t code) {
  // The lookup answers null for a code without text, and a string view must not be built from a
  // null pointer, hence the test.
  const char16_t* text = OperationGuidanceText(code);
  return text ? std::u16string_view(text) : std::u16string_view();
}

void OnChartKeyDown(std::int32_t key, std::int32_t state) {
  // Keeps the shift by state below defined, which a negative count would not be. A state of 3
  // would test bit 8, which no row holds.
  if (state < 0 || state > 2) return;
  for (const KeyRow& row : kKeys) {
    // Key 67 with state 2 tests 6 & 4 and matches; with state 0 it tests 6 & 1, fails, and the key
    // is left alone.
    if (row.key != key || (row.states & (1u << state)) == 0) continue;
    // Commands are run before the active chart is looked up, so only the Esc and popup rows depend
    // on that lookup.
    if (row.action == KeyAction::kCommand) return RunCommandIfEnabled(row.command, kDisplayNameMode);
    // The members need the chart being edited.
    MacroObjectRef holder;
    IUvraObject* chart = GetActiveChartObject(holder);
    if (!chart) return;
    if (row.action == KeyAction::kEscape) return EscapeChart(chart);
    static_cast<void>(CallMethodByName(chart, u"xovTrackPopupMenu", nullptr));
    return;
  }
}

void OnOleObjectKeyDown(IUvraObject* item, std::int32_t key, std::int32_t state) {
  // Esc counts only without a shift state, and the object reported with the key is deactivated
  // directly, without the chart cache.
  if (state == 0 && key == kEscKey) DeactivateItem(item);
}

void ShowChartShortcutMenu(std::int32_t code, std::int32_t first, std::int32_t second) {
  const std::u16string name(ChartShortcutMenuName(code));
  if (name.empty()) return;
  MacroObjectRef application, bars;
  application.Attach(GetApplicationObject(), false);
  if (!GetObjectProperty(application.Get(), u"MenuBars", bars)) return;
  MacroObjectRef bar, menus;
  // EnsurePopupMenuBar must come first: it hands out through bar the menu bar that is tracked at
  // the end, and its menus are what the enabled test looks at.
  GetObjectProperty(EnsurePopupMenuBar(name, bar), u"Menus", menus);
  // A menu whose every command is greyed out is not shown.
  if (IsAnyMenuItemEnabled(menus.Get()) == 0) return;
  TrackPopupAt(bar.Get(), kTrackFromChart, first, second);
}

void SetChartFigureMode(std::int32_t mode) {
  if (mode != 1) return EndChartFigureMode();
  // The selection kind is set only once starting the mode has reported 1; any mode other than 1
  // has already ended figure drawing above.
  if (StartChartFigureMode() == 1) ChangeChartFigureKind(2, kChartFigureSelection);
}

void ShowChartPrompt(std::int32_t index) {
  // Only index 0 clears the guidance. An index without a text, such as 14, leaves the guidance now
  // shown as it is.
  if (index == 0) return ClearGuidance();
  const std::u16string_view text = ChartPromptText(index);
  if (!text.empty()) ShowGuidanceText(std::u16string(text));
}

void ShowChartKeyHint(std::int32_t code) {
  const std::u16string_view text = ChartKeyHintText(code);
  // Unlike a prompt, a hint without text takes the right-hand control away, so an old hint does
  // not linger.
  if (text.empty()) return HideRightStatusControl();
  SetRightStatusText(std::u16string(text));
}

}  // namespace mavo::mavolib
