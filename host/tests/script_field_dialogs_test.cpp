// What the field dialogs show, as their macros ask the library while the
// dialogs are open: the samples of a numeral, date and time field made from
// the controls or from the stored data (the editor's own sample for the
// arguments the rule gives is the answer to compare with), the kind,
// positioning and merge-item lists, and the document's information list.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// dialog(name, {control = focus index or value, ...}): the host's field
// dialog with those controls set (DropDownList<n> by focus index, the others
// by Value). caption(d, name): a label's caption. items(list): the list's
// entries, ','-joined, and its focus.
constexpr char kFieldDialogHelpers[] = R"LUA(
function dialog(name, set)
  local d = Dialogs:Add(name)
  for control, v in pairs(set or {}) do
    local c = d:GetControls(control)
    if control:find('^DropDownList') then c:SetFocusIndex(v) else c.Value = v end
  end
  return d
end
function caption(d, name) return tostring(d:GetControls(name).Caption) end
function items(list)
  local t = {}
  for i = 1, list:GetCount() do t[#t + 1] = list:GetCells(i).Caption end
  return table.concat(t, ',') .. ' @' .. list:GetFocusIndex()
end
)LUA";

class ScriptFieldDialogs : public ElementScriptTest {
 protected:
  std::string RunDialogs(const std::string& body) { return RunElements(std::string(kFieldDialogHelpers) + body); }
};

// The numeral sample takes "1234.1234" with the decimals of EditValue2 for
// numeral types up to 2 and "1234" without decimals above; the negative
// sign's list counts from one below its focus.
TEST_F(ScriptFieldDialogs, TheNumeralSampleTextFollowsTheNumeralType) {
  const std::string out = RunDialogs(R"LUA(
for _, t in ipairs({1, 2, 3, 4}) do
  local d = dialog('Field03', {DropDownList1 = 2, DropDownList2 = t, CheckBox1 = 1, DropDownList3 = 1, DropDownList4 = 2,
                               CheckBox2 = 0, DropDownList5 = 2, DropDownList6 = 1, EditValue1 = 7, EditValue2 = 3})
  DISPLAYSAMPLEOFNUMERALFIELD(d)
  local want = t <= 2 and doc:GetNumeralFieldSample('1234.1234', 2, t, 1, 2, 1, 0, 1, 1, 7, 3)
                       or doc:GetNumeralFieldSample('1234', 2, t, 1, 2, 1, 0, 1, 1, 7, 0)
  out(t, caption(d, 'Static14') == want, caption(d, 'Static14') ~= '')
end
)LUA");
  EXPECT_EQ(out, "1\ttrue\ttrue\n2\ttrue\ttrue\n3\ttrue\ttrue\n4\ttrue\ttrue\n");
}

// The date sample reads today month first for formats 3, 7 and 9
// ("7/5/1998" for 1998/7/5, "12/25/1998" for 1998/12/25) and as it is
// for the others; the time sample takes ThisTime and the digits of
// EditValue1.
TEST_F(ScriptFieldDialogs, TheDateSampleIsRearrangedForTheMonthFirstFormats) {
  const std::string out = RunDialogs(R"LUA(
for _, case in ipairs({{'1998/7/5', 7, '7/5/1998'}, {'1998/7/5', 1, '1998/7/5'}, {'1998/12/25', 3, '12/25/1998'},
                       {'1998/12/25', 9, '12/25/1998'}, {'1998/12/25', 2, '1998/12/25'}}) do
  SetThisDate(case[1])
  local d = dialog('Field04', {DropDownList1 = case[2], DropDownList2 = 1, DropDownList3 = 2, DropDownList4 = 1,
                               DropDownList5 = 2, DropDownList6 = 1, DropDownList7 = 2, DropDownList8 = 1})
  DISPLAYSAMPLEOFDATEFIELD(d)
  out(case[1], case[2], caption(d, 'Static15') == doc:GetDateFieldSample(case[3], case[2], 1, 2, 1, 2, 1, 2, 1))
end
SetThisTime('13:05:09')
local d = dialog('Field05', {DropDownList1 = 2, DropDownList2 = 1, DropDownList3 = 2, DropDownList4 = 1, DropDownList5 = 2, EditValue1 = 3})
DISPLAYSAMPLEOFTIMEFIELD(d)
out('time', caption(d, 'Static13') == doc:GetTimeFieldSample('13:05:09', 2, 1, 2, 1, 2, 3), caption(d, 'Static13') ~= '')
SetThisDate(); SetThisTime()
)LUA");
  EXPECT_EQ(out,
            "1998/7/5\t7\ttrue\n1998/7/5\t1\ttrue\n1998/12/25\t3\ttrue\n1998/12/25\t9\ttrue\n1998/12/25\t2\ttrue\n"
            "time\ttrue\ttrue\n");
}

// RENEWSAMPLEAREA works from the stored data: the numeral's stored text is
// "1234.0123" (not the live "1234.1234"), the page number shows the page's
// decoration, the information field its item's label and value; kinds 1
// and 7 empty both captions.
TEST_F(ScriptFieldDialogs, TheSampleAreaIsRenewedFromTheStoredData) {
  const std::string out = RunDialogs(R"LUA(
SetThisDate('2026/1/9')
SETDIALOGDATA({'Field03', {0, 1, 0, 0, 2, 2, 1, 2, 1, 0, 1, 1, 6, 2}})
SETDIALOGDATA({'Field04', {0, 1, 0, 0, 3, 1, 1, 1, 2, 1, 1, 1, 1}})
SETDIALOGDATA({'Field05', {0, 1, 0, 0, 2, 1, 2, 1, 2, 3, 1}})
SETDIALOGDATA({'Field08', {0, 1, 'ﾌｫﾙﾀﾞ名'}})
doc.PageSetup.PageNumberDecoration = '- %P -'
doc:SaveAs(FOLDER .. '/info.omd')
local d = dialog('Field01')
RENEWSAMPLEAREA(d, 2)
out(2, caption(d, 'Static2'), caption(d, 'Static3') == doc:GetNumeralFieldSample('1234.0123', 2, 2, 1, 2, 1, 0, 1, 1, 6, 2))
SETDIALOGDATA({'Field03', {0, 1, 0, 0, 2, 3, 1, 2, 1, 0, 1, 1, 6, 2}})
RENEWSAMPLEAREA(d, 2)
out(2, caption(d, 'Static3') == doc:GetNumeralFieldSample('1234', 2, 3, 1, 2, 1, 0, 1, 1, 6, 0))
RENEWSAMPLEAREA(d, 3)
out(3, caption(d, 'Static2'), caption(d, 'Static3') == doc:GetDateFieldSample('1/9/2026', 3, 1, 1, 1, 2, 1, 1, 1))
RENEWSAMPLEAREA(d, 4)
out(4, caption(d, 'Static3') == doc:GetTimeFieldSample(ThisTime(), 2, 1, 2, 1, 2, 3))
RENEWSAMPLEAREA(d, 5)
out(5, caption(d, 'Static2'), caption(d, 'Static3'))
RENEWSAMPLEAREA(d, 6)
out(6, caption(d, 'Static2'), caption(d, 'Static3') == FOLDER or caption(d, 'Static3') == FOLDER .. '/')
for _, kind in ipairs({1, 7}) do RENEWSAMPLEAREA(d, kind); out(kind, caption(d, 'Static2'), caption(d, 'Static3')) end
SetThisDate()
)LUA");
  EXPECT_EQ(out,
            "2\tｻﾝﾌﾟﾙ\ttrue\n2\ttrue\n3\tｻﾝﾌﾟﾙ\ttrue\n4\ttrue\n5\tﾍﾟｰｼﾞ飾り\t- %P -\n6\tﾌｫﾙﾀﾞ名\ttrue\n1\t\t\n7\t\t\n");
}

// The kind list offers the other kinds; a KEB or embedded document has no
// information field to offer. The positioning lists are DropDownListN and
// N + 1, focused as asked.
TEST_F(ScriptFieldDialogs, TheKindAndPositioningListsAreFilled) {
  const std::string out = RunDialogs(R"LUA(
local d = dialog('Field01')
ENTRYFIELDSUBDIALOG(d:GetControls('ListBox1'), '日付')
out(items(d:GetControls('ListBox1')))
doc.xovKEB = 1
local e = dialog('Field08')
ENTRYFIELDSUBDIALOG(e:GetControls('ListBox1'), '文字')
out(items(e:GetControls('ListBox1')))
doc.xovKEB = 0
local p = dialog('Field02')
ENTRYKINDOFPOSITIONING(p, 9, 2, 3)
out(items(p:GetControls('DropDownList9')), items(p:GetControls('DropDownList10')), items(p:GetControls('DropDownList8')))
)LUA");
  EXPECT_EQ(out,
            "文字,数字,時間,ﾍﾟｰｼﾞ番号,文書情報 @0\n"
            "数字,日付,時間,ﾍﾟｰｼﾞ番号 @0\n"
            "割付なし,均等割付,密着割付 @2\t左詰め,中央,右詰め @3\t @0\n");
}

// Without a merge file the label says "なし" and the list offers nine
// items, the focus held within them; with one, the file's items.
TEST_F(ScriptFieldDialogs, TheMergeItemListWithoutAFile) {
  const std::string out = RunDialogs(R"LUA(
local d = dialog('Field02')
for _, index in ipairs({12, -3, 4, 0}) do
  ENTRYPRINTMERGEFIELD(d:GetControls('Static1'), d:GetControls('DropDownList1'), index)
  out(index, caption(d, 'Static1'), items(d:GetControls('DropDownList1')))
end
)LUA");
  EXPECT_EQ(out,
            "12\tなし\t項目１,項目２,項目３,項目４,項目５,項目６,項目７,項目８,項目９ @9\n"
            "-3\tなし\t項目１,項目２,項目３,項目４,項目５,項目６,項目７,項目８,項目９ @1\n"
            "4\tなし\t項目１,項目２,項目３,項目４,項目５,項目６,項目７,項目８,項目９ @4\n"
            "0\tなし\t項目１,項目２,項目３,項目４,項目５,項目６,項目７,項目８,項目９ @0\n");
}

// The information list: 17 labelled items, the date and time items empty
// texts where the document has no such date, the editing time a whole
// number; a label found by its place, count + 1 for none; an item outside
// the list is empty.
TEST_F(ScriptFieldDialogs, TheDocumentInformationListHasItsSeventeenItems) {
  const std::string out = RunDialogs(R"LUA(
out('before', SEARCHDOCINFOLIST('作成時刻'), GETDOCINFOITEMCOUNT())
doc:SaveAs(FOLDER .. '/info.omd')
local list = GETDOCINFOLIST()
local labels = {}
for i, e in ipairs(list) do labels[#labels + 1] = e[1] end
out(#list, table.concat(labels, ','))
out(GETDOCINFOITEMCOUNT(), SEARCHDOCINFOLIST('作成時刻'), SEARCHDOCINFOLIST('ﾌｧｲﾙ名'), SEARCHDOCINFOLIST('ファイル名'))
out(GETDOCINFOITEM(1, 1), GETDOCINFOITEM(1, 2), GETDOCINFOITEM(5, 1), type(GETDOCINFOITEM(12, 2)), GETDOCINFOITEM(18, 1),
    GETDOCINFOITEM(0, 2), GETDOCINFOITEM(1, 3))
)LUA");
  EXPECT_EQ(out,
            "before\t1\t0\n"
            "17\tﾌｧｲﾙ名,ﾌｫﾙﾀﾞ名,作成者,作成日付,作成時刻,見出し,ｷｰﾜｰﾄﾞ,前回更新者,前回更新日付,前回更新時刻,更新回数,"
            "総編集時間,前回印刷日付,前回印刷時刻,用紙ｻｲｽﾞ,総ﾍﾟｰｼﾞ数,現在編集者\n"
            "17\t5\t1\t18\n"
            "ﾌｧｲﾙ名\tinfo.omd\t作成時刻\tnumber\tnil\tnil\tnil\n");
}

// The merge file chosen in "差込FILE" becomes the document's (its third
// element's entries through the print merge's file step) only when the
// dialog is confirmed; the label then shows the file's path, each "&"
// doubled, and the list the file's items.
TEST_F(ScriptFieldDialogs, TheMergeFileChosenInItsDialogGivesTheItemList) {
  const std::string out = RunDialogs(R"LUA(
local path = FOLDER .. '/a&b.csv'
local f = io.open(path, 'w'); f:write('名前,住所,電話\n山田,東京,03\n'); f:close()
onOpen['差込FILE'] = function() SETDIALOGDATA({'差込FILE', {1}, {path, '', 1, 1, 0}}) end
answer['差込FILE'] = 1
out('cancelled', GETPRINTMERGEFILENAME(), dialogs(), doc.PrintMergeFileName == '')
answer['差込FILE'] = 0
out('chosen', GETPRINTMERGEFILENAME(), dialogs(), doc.PrintMergeFileName == path)
local d = dialog('Field03')
d:GetControls('Static1').Width = 4000
-- The file's items as the document lists them, three of them here.
doc.MergeFieldIndexCount = 3
ENTRYPRINTMERGEFIELD(d:GetControls('Static1'), d:GetControls('DropDownList1'), 12)
out(caption(d, 'Static1') == path:gsub('&', '&&'), table.concat(doc.MergeFieldIndex, ','), items(d:GetControls('DropDownList1')))
)LUA");
  EXPECT_EQ(out,
            "cancelled\t1\t差込FILE\ttrue\n"
            "chosen\t0\t差込FILE\ttrue\n"
            "true\t項目１,項目２,項目３\t項目１,項目２,項目３ @3\n");
}

}  // namespace
}  // namespace mavo::host
