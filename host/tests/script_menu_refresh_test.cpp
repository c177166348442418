// Menus brought up to date before they are shown, the object menu built from
// the selected object's verbs, and the shortcut menus the editor's requests
// and the keys call up, loaded from the menu file and tracked at the point.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/journal_lines.h"
#include "host/tests/toolbox_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ToolBoxCommandsTest;

// shape(menus): a menu's entries as "caption=command", '-' for a separator.
// renews(): the flags the last refresh passed with each caption renewal.
// menuFile(path, bars): a menu file holding an element for each bar (its
// name up to the "(", half-width katakana widened), the bar's entries given
// as text or one enabled "項目" item of the command Copy.
constexpr char kMenuHelpers[] =
    "local function shape(menus)\n"
    "  local t = {}\n"
    "  for i = 1, menus.Count do\n"
    "    local m = menus(i)\n"
    "    t[#t + 1] = m.TYPE == 3 and '-' or (m.Caption .. '=' .. m.Command)\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function renews()\n"
    "  local t = {}\n"
    "  for l in lines('RenewMenuCaption'):gmatch('[^|]+') do t[#t + 1] = l:match('RenewMenuCaption%((.*)%)$') end\n"
    "  return table.concat(t, ';')\n"
    "end\n"
    "local function menuFile(path, bars)\n"
    "  local p = Projects:Add('MENU')\n"
    "  for name, entries in pairs(bars) do\n"
    "    local element = name:match('^[^(]*')\n"
    "    element = ({['倍率ﾎﾞﾀﾝ3'] = '倍率ボタン3', ['ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ'] = 'ツールボックスのカスタマイズ'})[element] or element\n"
    "    p.Elements:Add(element).Location = element\n"
    "    p:GetArea(element).Definition = entries == true and '0\\t1\\t項目\\t\\tCopy\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n' or entries\n"
    "  end\n"
    "  p.Caption = {CRT = 'OV Mavo'}\n"
    "  p:SaveAs(path); p:Close()\n"
    "  SETMENUFILENAME(path)\n"
    "end\n"
    "function GetSystemVersion() return 4.0 end\n";

class ScriptMenuRefresh : public ToolBoxCommandsTest {
 protected:
  std::string RunMenus(const std::string& body) {
    return RunCommands(std::string(testing::kJournalLines) + kMenuHelpers + body);
  }
};

// Each item's caption, help, check and enabled state come from the status
// object: the items before the first "Break" pass the flag 1, those from it
// on 0; a grey-out status of 2 keeps the item's own Enabled; a check status
// of 2 leaves Checked alone; an item of the system macro's kind asks for
// command 649 by its name; a sub-menu without a command of its own is
// enabled when one of its items is. Switched off, the refresh does nothing.
TEST_F(ScriptMenuRefresh, ItemsTakeTheStatusObjectsStateAndTheFlagChangesAtTheFirstBreak) {
  const std::string out = RunMenus(
      "local m = MenuBars:Add('テスト', 2).Menus\n"
      "local a = m:AddItem('古い', 'Copy', 0, 0)\n"
      "local b = m:AddItem('貼', 'Paste', 1, 0)\n"
      "local c = m:AddItem('開', 'FileOpen', 0, 0)\n"
      "local d = m:AddItem('マクロ', '', 0, 0); d.CommandType = 2; d.Name = 'SystemMacro'\n"
      "local s = m:AddMenu('サブ', '', 0); s.CommandType = 0; s.Enabled = false\n"
      "s.Menus:AddItem('開', 'FileOpen', 0, 0)\n"
      "MavoStatus:SetCommandStatus('Paste', 2); b.Enabled = false\n"
      "MavoStatus:SetCommandCheck('Copy', 1)\n"
      "MavoStatus:SetCommandStatus('FileOpen', 0); MavoStatus:SetCommandCheck('FileOpen', 2); c.Checked = true\n"
      "mark(); GRAYOUTMENUS(m)\n"
      "out(renews())\n"
      "out(a.Caption, a.Message, a.Checked, a.Enabled, b.Enabled, c.Checked, c.Enabled, d.Caption, d.Enabled, s.Enabled)\n"
      "out(GETMENUENABLED(s.Menus), GETMENUENABLED(m))\n"
      // One enabled item in the sub-menu enables it.
      "s.Menus:AddItem('写', 'Copy', 0, 0)\n"
      "GRAYOUTMENUS(m); out(s.Enabled, GETMENUENABLED(s.Menus))\n"
      // Status 2 keeps an enabled item enabled as well; check 0 clears the mark.
      "b.Enabled = true; MavoStatus:SetCommandCheck('Copy', 0)\n"
      "GRAYOUTMENUS(m); out(b.Enabled, a.Checked)\n"
      // Switched off: nothing is asked and nothing changes.
      "MavoStatus:SetCommandStatus('Copy', 0)\n"
      "DISABLEGRAYOUT(true); mark(); GRAYOUTMENUS(m)\n"
      "out('[' .. lines('MavoStatus') .. ']', a.Enabled)\n"
      "DISABLEGRAYOUT(false); GRAYOUTMENUS(m); out(a.Enabled)\n"
      // One item by name: the flag 1, the enabled state answered.
      "mark(); out(GRAYOUTMENU(c, 'Copy'), renews())\n");
  EXPECT_EQ(out,
            "Copy,2,古い,1,True;Paste,2,貼,1,False;FileOpen,2,開,1,False;SystemMacro,2,マクロ,2,False\n"
            "コピー(&C)\t範囲をコピーします\ttrue\ttrue\tfalse\ttrue\tfalse\tシステムマクロ\ttrue\tfalse\n"
            "false\ttrue\n"
            "true\ttrue\n"
            "true\tfalse\n"
            "[]\ttrue\n"
            "false\n"
            "0\tCopy,2,開く(&O)...,1,True\n");
}

// The object menu: up to 16 of the selected object's verbs as the commands
// 326 to 341, added from the last; the "ANE" items and the separators stay
// and everything else goes. Without verbs only the "ANE" items stay, and an
// empty menu gets command 342's item alone; an empty menu with verbs gets it
// with a separator before the verbs.
TEST_F(ScriptMenuRefresh, TheObjectMenuListsAtMostSixteenVerbsAfterTheKeptItems) {
  const std::string out = RunMenus(
      "for id = 326, 342 do MavoStatus:DefineCommand(id, 'V' .. id) end\n"
      "MavoStatus:DefineCommand(900, 'AMN')\n"
      "local function select(n)\n"
      "  local verbs = {}\n"
      "  for i = 1, n do verbs[i] = '動詞' .. i end\n"
      "  setGlobal('Document', standIn{FrameSelections = standIn{__default = {standIn{Verbs = verbs}}}})\n"
      "end\n"
      "local m = MenuBars:Add('オブジェクト', 2).Menus\n"
      "m:AddItem('残す', 'ANE', 0, 0); m:AddSeparator(0); m:AddItem('消す', 'Copy', 0, 0); m:AddItem('古い', 'V326', 0, 0)\n"
      "select(20); ONMODIFYOBJECTMENU(m)\n"
      "out(m.Count, shape(m))\n"
      "out(m(3).HelpContextID, m(18).Command)\n"
      "select(0); ONMODIFYOBJECTMENU(m); out(shape(m))\n"
      "local e = MenuBars:Add('空', 2).Menus\n"
      "select(0); ONMODIFYOBJECTMENU(e); out(shape(e))\n"
      "local f = MenuBars:Add('空2', 2).Menus\n"
      "select(3); ONMODIFYOBJECTMENU(f); out(shape(f))\n"
      // MENUSPECIAL fills an item's sub-menu for "AMN" only; the refresh fills
      // an enabled object menu at once.
      "local g = MenuBars:Add('親', 2).Menus\n"
      "local amn = g:AddMenu('オブジェクト', '', 0); amn.Command = 'AMN'\n"
      "MENUSPECIAL(amn, 'AM'); out(amn.Menus.Count)\n"
      "MENUSPECIAL(amn, 'AMN'); out(shape(amn.Menus))\n"
      "select(1); GRAYOUTMENUS(g); out(shape(amn.Menus))\n"
      "ADDPREVMENUITEM(g, '追加', 10); local added = g(2)\n"
      "out(added.Caption, added.Command, added.Message, added.HelpContextID)\n");
  std::string verbs;
  for (int i = 16; i >= 1; --i) verbs += " 動詞" + std::to_string(i) + "=V" + std::to_string(325 + i);
  EXPECT_EQ(out,
            "18\t残す=ANE -" + verbs + "\n"
            "0\tV326\n"
            "残す=ANE\n"
            "V342=V342\n"
            "V342=V342 - 動詞3=V328 動詞2=V327 動詞1=V326\n"
            "0\n"
            "V342=V342 - 動詞3=V328 動詞2=V327 動詞1=V326\n"
            // One item left (the separator) gets a separator of its own.
            "- - 動詞1=V326\n"
            "追加\tCopy\t範囲をコピーします\t1010\n");
}

// The editor's request picks its bar by kind (4 as 2), loads it from the
// menu file the first time and tracks it at the point; the status bar's
// buttons open theirs above it. A bar without an enabled item is not shown;
// a kind outside the table and a tag type without a menu show nothing.
TEST_F(ScriptMenuRefresh, EachKindShowsItsBarLoadedOnceFromTheMenuFile) {
  const std::string out = RunMenus(
      "local bars = {}\n"
      "for _, n in ipairs({'通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '先範囲指定時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '罫線枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)',\n"
      "    'CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '画面モードボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '分割時連動(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', 'ランク絞込(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)',\n"
      "    '添削文字上', '複数枠選択時', '倍率ボタン2(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '倍率ボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', '倍率ﾎﾞﾀﾝ3',\n"
      "    '開始タグ上', 'エンティティ上', '横ルーラー(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'}) do bars[n] = true end\n"
      "bars['表示詳細ボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'] = '0\\t1\\t開く\\t\\tFileOpen\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n'\n"
      "menuFile(FOLDER .. '/menus.mnu', bars)\n"
      "MavoStatus:SetCommandStatus('FileOpen', 0)\n"
      "local doc = standIn{SGML = standIn{call_GetTagtype = 1}}\n"
      "setGlobal('Document', doc)\n"
      "local function show(kind, tag, screen)\n"
      "  setGlobal('Document', standIn{SGML = standIn{call_GetTagtype = tag or 0}})\n"
      "  setGlobal('Pane', standIn{ScreenType = screen or 0})\n"
      "  mark(); SHOWSHORTCUTMENU(0, standIn{__default = {kind, 100, 200}})\n"
      "  return (lines('TrackPopup'):gsub('^MenuBar ', ''))\n"
      "end\n"
      "for _, k in ipairs({1, 2, 4, 5, 20, 24, 34, 37, 38, 43}) do out(k, show(k)) end\n"
      "out(23, show(23, 0, 1), show(23, 0, 2), show(23, 0, 3))\n"
      "out(41, show(41, 1), show(41, 10), '[' .. show(41, 5) .. ']')\n"
      "out('none', '[' .. show(0) .. show(44) .. show(25) .. ']')\n"
      "mark(); show(1); show(1); out(select(2, lines('Projects%.Open'):gsub('Projects', '')), MenuBars('通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)').Menus.Count)\n");
  EXPECT_EQ(out,
            "1\t通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "2\t先範囲指定時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "4\t先範囲指定時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "5\t罫線枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "20\t横ルーラー(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "24\t画面モードボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,178\n"
            "34\t分割時連動(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,200\n"
            "37\tランク絞込(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,178\n"
            "38\t添削文字上.TrackPopup 1,2,100,200\n"
            "43\t複数枠選択時.TrackPopup 1,2,100,200\n"
            "23\t倍率ボタン2(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,178\t倍率ボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100,178\t"
            "倍率ﾎﾞﾀﾝ3.TrackPopup 1,2,100,178\n"
            "41\t開始タグ上.TrackPopup 1,2,100,200\tエンティティ上.TrackPopup 1,2,100,200\t[]\n"
            "none\t[]\n"
            "0\t1\n");
}

// An embedded object's menu by its class: the clickable map wins over the
// hyperlink, the hyperlink over the plain menu; any other class has menus
// of its own.
TEST_F(ScriptMenuRefresh, AnObjectsMenuFollowsItsClassItsClickableMapAndItsHyperlink) {
  const std::string out = RunMenus(
      "local cases = {\n"
      "  {'OV.PictureCtrl.1', 1, '#a'}, {'OV.PictureCtrl.1', 0, '#a'}, {'OV.PictureCtrl.1', 0, ''},\n"
      "  {'OV.Chart.1', 1, ''}, {'OV.Chart.1', 0, 'http://x'}, {'OV.MovieCtrl.1', 0, ''},\n"
      "  {'OV.ImitateJavaCtrl.1', 0, '#j'}, {'OV.ImitateMarqueeCtrl.1', 0, ''}, {'OV.ImitatePlugInCtrl.1', 1, ''},\n"
      "  {'OV.Other.1', 0, ''}, {'OV.Other.1', 0, '#o'}, {'OV.Other.1', 1, ''},\n"
      "}\n"
      "local bars = {}\n"
      "for _, n in ipairs({'クリッカブルマップ図枠上', 'ハイパーリンク図枠上', '図枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)',\n"
      "    'クリッカブルマップグラフ枠上', 'ハイパーリンクグラフ枠上', 'ビデオ枠選択時', 'ハイパーリンクJAVAアプレット枠上',\n"
      "    'テロップ枠選択時', 'クリッカブルマップ貼付枠上', '貼付枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)', 'ハイパーリンク貼付枠上'}) do bars[n] = true end\n"
      "menuFile(FOLDER .. '/menus.mnu', bars)\n"
      "for _, c in ipairs(cases) do\n"
      "  local frame = standIn{ProgID = c[1], xovCLickableMap = c[2]}\n"
      "  local link = standIn{Address = '', SubAddress = c[3]}\n"
      "  setGlobal('Document', standIn{FrameSelections = standIn{__default = {frame}}, Present = standIn{HyperLink = link}})\n"
      "  mark(); SHOWSHORTCUTMENU(0, standIn{__default = {18, 5, 6}})\n"
      "  out((lines('TrackPopup'):gsub('^MenuBar ', ''):gsub('%.TrackPopup.*', '')))\n"
      "end\n");
  EXPECT_EQ(out,
            "クリッカブルマップ図枠上\nハイパーリンク図枠上\n図枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)\n"
            "クリッカブルマップグラフ枠上\nハイパーリンクグラフ枠上\nビデオ枠選択時\n"
            "ハイパーリンクJAVAアプレット枠上\nテロップ枠選択時\nクリッカブルマップ貼付枠上\n"
            "貼付枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)\nハイパーリンク貼付枠上\nクリッカブルマップ貼付枠上\n");
}

// The pop-up above the point: the rows of its longest column times the menu
// row (the menu font's height and 4, or the menu's height when the font has
// none; on an older system the menu metric plus 1, or minus 2 below 19) and
// the frame (6, or 2 on the older system). Ten items broken at the 7th are
// six rows.
TEST_F(ScriptMenuRefresh, APopupAboveThePointCountsTheRowsOfItsLongestColumn) {
  struct Case {
    const char* version;
    int font, height;
    int y;
  };
  const Case cases[] = {
      {"4.0", -12, 19, 200 - 6 * 16 - 6},
      {"4.0", 0, 18, 200 - 6 * 22 - 6},
      {"5.1", 14, 19, 200 - 6 * 18 - 6},
      {"3.5", -12, 19, 200 - 6 * 20 - 2},
      {"3.5", -12, 17, 200 - 6 * 15 - 2},
  };
  for (const Case& c : cases) {
    const std::string out = RunMenus(
        "local def = ''\n"
        "for i = 1, 10 do def = def .. '0\\t1\\t項目' .. i .. '\\t\\tCopy\\t1\\t\\t0\\t1\\t' .. (i == 7 and 1 or 0) .. '\\t\\t0\\t0\\n' end\n"
        "menuFile(FOLDER .. '/menus.mnu', {['画面モードボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'] = def})\n"
        "function GetSystemVersion() return " + std::string(c.version) + " end\n"
        "menuMetrics(" + std::to_string(c.font) + ", " + std::to_string(c.height) + ")\n"
        "mark(); SHOWSHORTCUTMENU(0, standIn{__default = {24, 100, 200}})\n"
        "out(lines('TrackPopup'))\n");
    EXPECT_EQ(out, "MenuBar 画面モードボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,2,100," + std::to_string(c.y) + "\n")
        << c.version << " " << c.font << " " << c.height;
  }
}

// The key-called menus: CTRLG for 1, CTRLJ for any other, at the window's
// corner (a negative place counts 0), tracked without a grey-out test.
TEST_F(ScriptMenuRefresh, TheKeyCalledMenusOpenAtTheWindowsCorner) {
  const std::string out = RunMenus(
      "menuFile(FOLDER .. '/menus.mnu', {['CTRLG(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'] = '0\\t1\\t開く\\t\\tFileOpen\\t1\\t\\t0\\t1\\t0\\t\\t0\\t0\\n',\n"
      "                                  ['CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)'] = true})\n"
      "MavoStatus:SetCommandStatus('FileOpen', 0)\n"
      "setGlobal('Window', standIn{Left = 30, Top = -5})\n"
      "for _, k in ipairs({1, 0, 2}) do mark(); TRACKPOPUPCTRL(k); out(lines('TrackPopup')) end\n");
  EXPECT_EQ(out,
            "MenuBar CTRLG(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,3,30,0\n"
            "MenuBar CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,3,30,0\n"
            "MenuBar CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ).TrackPopup 1,3,30,0\n");
}

// The resident icon's menu: new and open, then the recent files after a
// separator, which goes when there are none; the menu refresh is off while
// it is up and back as it was after.
TEST_F(ScriptMenuRefresh, TheResidentIconsMenuListsTheRecentFilesAndDropsItsSeparatorWithoutThem) {
  const std::string out = RunMenus(
      "local key = '\\\\MAVO\\\\8.0\\\\USER\\\\System\\\\File\\\\History'\n"
      "local function history(n)\n"
      "  local h = {Visible = true, Count = n}\n"
      "  for k = 1, n do h['Path' .. k] = {'/文書/第' .. k .. '章.omd'} end\n"
      "  Registry:OVRegSetAArrayBin(key, {[key] = h})\n"
      "end\n"
      "EVENT_STATIONARYMSG(513, 40, 300)\n"
      "out(shape(MenuBars('StatOnLeftClick').Menus), DISABLEGRAYOUT(false))\n"
      "history(2); mark()\n"
      "EVENT_STATIONARYMSG(513, 40, 300)\n"
      "local m, commands = MenuBars('StatOnLeftClick').Menus, {}\n"
      "for i = 1, m.Count do commands[i] = m(i).TYPE == 3 and '-' or m(i).Command end\n"
      "table.sort(commands)\n"
      "out(table.concat(commands, ','), lines('StatOnLeftClick%.TrackPopup'), DISABLEGRAYOUT(false))\n");
  EXPECT_EQ(out,
            "新規作成(&N)=AAA 開く(&O)...=AAB\tfalse\n"
            "-,AAA,AAB,AAS,AAT\tMenuBar StatOnLeftClick.TrackPopup 1,2,40,214\tfalse\n");
}

// The file view's pop-ups are made on the first ask with their items' names
// and help texts.
TEST_F(ScriptMenuRefresh, TheFileViewsPopupsAreMadeWithTheirItems) {
  const std::string out = RunMenus(
      "local b = GETPARTSPOPUPMBAROBJECT('PopupPartsMenu')\n"
      "out(shape(b.Menus), b.Menus(4).Name, b.Menus(4).Message, b.Menus(1).Name)\n"
      "out(shape(GETPARTSPOPUPMBAROBJECT('PopupPartsFView').Menus))\n"
      "out(GETPARTSPOPUPMBAROBJECT('PopupPartsMenu').Menus.Count)\n");
  EXPECT_EQ(out,
            "削除=ABD リネーム=ABE - フォルダツリー表示=ABH\tShowTree\tフォルダツリーの表示、非表示を設定します\tRemove\n"
            "削除=ABD リネーム=ABE\n"
            "4\n");
}

}  // namespace
}  // namespace mavo::host
