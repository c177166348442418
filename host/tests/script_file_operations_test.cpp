// The file commands beside the document's own load and save as macros use
// them through `mavo script`: the external converters' list and its menu
// entries, the module's converter and shortcut objects, the dialogs' edit
// popup menu, the print merge's data file and the picture commands, with
// what the document and the recorder hold afterwards.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_document_files_fixture.h"

namespace mavo::host {
namespace {

// The converter list is built once per library: each case starts anew.
class FileOperationsTest : public testing::DocumentFilesTest {
 protected:
  void SetUp() override {
    DocumentFilesTest::SetUp();
    testing::ResetFileOperations();
    // The picture control the picture command embeds.
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavopicture.so"), platform::S_OK);
  }
};

// The recorder's lines (rec()) and the items of a menu bar as
// "caption/name/message".
constexpr char kMenuItemHelpers[] =
    "local function items(bar)\n"
    "  local t, m = {}, bar.Menus\n"
    "  for i = 1, m.Count do\n"
    "    local it = m(i)\n"
    "    t[#t + 1] = it.TYPE == 1 and (it.Caption .. '/' .. it.Name .. '/' .. it.Message) or '-'\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function reads() local n = 0 for _ in journal():gmatch('Registry%.OVRegGetAArray') do n = n + 1 end return n end\n";
const std::string kFileOperationHelpers = std::string(testing::kRecorderHelpers) + kMenuItemHelpers;

// "a,,b" names three converters, the middle one empty; each entry gets its
// command name from the value under its name and its guidance from its
// caption; the second list call reads no settings.
TEST_F(FileOperationsTest, TheConverterListNamesEachPieceAndItsMenuEntries) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "FILERSETREGISTRY('\\\\Common\\\\OVVDA\\\\Etc\\\\ExtConvertMavo.6',\n"
                                  "  {ConvertFile = '表計算形式,,図形式', ['表計算形式'] = 'CnvSheet', ['図形式'] = 'CnvDraw'}, true)\n"
                                  "journal()\n"
                                  "local l = FILERGETEXTCONVERTFILEARRAY()\n"
                                                                    "out(l[0], '[' .. l[1] .. ']', l[2], l[3], l.ConvertFile, l['図形式'], reads() > 0)\n"
                                  "local again = FILERGETEXTCONVERTFILEARRAY()\n"
                                  "out(again[2], reads())\n"
                                  "local bar = MenuBars:Add('変換', 2)\n"
                                  "FILERSETEXTCONVERTTOMENU(bar, l)\n"
                                  "out(items(bar))\n");
  EXPECT_EQ(out,
            "表計算形式\t[]\t図形式\tnil\t表計算形式,,図形式\tCnvDraw\ttrue\n"
            "図形式\t0\n"
            "表計算形式/CnvSheet/表計算形式ﾌｧｲﾙを読み込みます。|/"
            "/ﾌｧｲﾙを読み込みます。|図形式/CnvDraw/図形式ﾌｧｲﾙを読み込みます。\n");
}

// No converter registered: the key is written with an empty list and the
// answer is empty; nothing is added to a menu.
TEST_F(FileOperationsTest, WithoutConvertersTheListIsEmpty) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "local l = FILERGETEXTCONVERTFILEARRAY()\n"
                                  "out(l == nil, FILERGETREGISTRY('\\\\OVVDA\\\\Etc\\\\ExtConvertMavo.6').ConvertFile == '')\n"
                                  "local bar = MenuBars:Add('変換', 2)\n"
                                  "FILERSETEXTCONVERTTOMENU(bar, l)\n"
                                  "out(bar.Menus.Count)\n");
  EXPECT_EQ(out, "true\ttrue\n0\n");
}

// The edit popup is built once with its ten entries in order; kind 2 has
// none; the shortcut object is made once and kept.
TEST_F(FileOperationsTest, TheEditPopupIsBuiltOnceAndOtherKindsHaveNone) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "local before = MenuBars.Count\n"
                                  "local p = MAVO_GETPOPUPMENU(1)\n"
                                  "out(p.Name, items(p))\n"
                                  "local q = MAVO_GETPOPUPMENU(1)\n"
                                  "out(q.Name, q.Menus.Count, MenuBars.Count - before, MAVO_GETPOPUPMENU(2) == nil)\n"
                                  "local s1, s2 = GETSHORTCUTOBJECT(), GETSHORTCUTOBJECT()\n"
                                  "out(type(s1), s1.ERRORCODE, s2.ERRORCODE)\n");
  EXPECT_EQ(out,
            "DlgMacroEdit\t元に戻す(&U)/Undo/|-|切り取り(&T)/Cut/|ｺﾋﾟｰ(&C)/Copy/|貼り付け(&P)/Paste/|削除(&D)/Delete/|-|"
            "すべて選択(&A)/SelectAll/|-|ﾍﾙﾌﾟ(&H)/Help/\n"
            "DlgMacroEdit\t10\t1\ttrue\n"
            "userdata\t0\t0\n");
}

// The merge file set from the dialog's data and recorded with its format
// and count; kind 4 hands the merge table dialog's calculation options to
// the document; an empty name clears the file and records only an empty
// first element.
TEST_F(FileOperationsTest, ThePrintMergeFileIsSetClearedAndRecorded) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "local F = FOLDER\n"
                                  "Windows:New('OV.MavoCtrl.1')\n"
                                  "SETDIALOGDATA({'差込表', {}, {'範囲名', 'A1:C9', 1}})\n"
                                  "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
                                  "rec() calls()\n"
                                  "out(EXECUTEDOCUMENTPRINTMERGE({nil, nil, {F .. '/住所録.csv', '', 0, 1, 3}}))\n"
                                  "out(plain(Document.PrintMergeFileName), plain(rec()), calls())\n"
                                  "local o = Document:xovGetMergeCalcOption()\n"
                                                                    "out('[' .. o[1] .. ']')\n"
                                  "out(EXECUTEDOCUMENTPRINTMERGE({nil, nil, {F .. '/表.csv', '', 0, 4, 0}}))\n"
                                  "o = Document:xovGetMergeCalcOption()\n"
                                  "out(plain(Document.PrintMergeFileName), plain(rec()), o[1], o[2], o[3])\n"
                                  "out(EXECUTEDOCUMENTPRINTMERGE({nil, nil, {'', '', 0, 4, 0}}))\n"
                                  "out('[' .. Document.PrintMergeFileName .. ']', rec())\n"
                                  "SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out,
            "0\n"
            "F/住所録.csv\tC586(F/住所録.csv,0,3)\tChangeTbxScreenMode|ChangeTbxScreenType\n"
            "[]\n"
            "0\n"
            "F/表.csv\tC586(F/表.csv,0)\t範囲名\tA1:C9\t1\n"
            "0\n"
            "[]\tC586()\n");
}

// The picture is embedded through the picture control, whose own members
// (reached through the frame's Object) take the dialog's clip file, ground,
// stretch modes and frame style; the command is recorded.
TEST_F(FileOperationsTest, APictureIsEmbeddedAndItsControlTakesTheDialogsSettings) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "Windows:New('OV.MavoCtrl.1')\n"
                                  "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n"
                                  "rec()\n"
                                  "local before = Document.OLEObjects.Count\n"
                                  "out(err(EXECUTEPICTUREMAKE, {nil, nil, {'/絵/花.png', 1, 0, nil, nil, '/絵/切り抜き.clp', false, true, 1, 25, 2}}))\n"
                                  "local o = Document.OLEObjects:Item(Document.OLEObjects.Count)\n"
                                  "out(Document.OLEObjects.Count - before, o.ProgID, '[' .. rec() .. ']')\n"
                                  "local c = o.Object\n"
                                  "out(c.Clipfile, c.Transparent, c.Stretch, c.Mstretch, c.Style)\n"
                                  "SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out,
            "ok 0\n"
            "1\tOV.PictureCtrl.1\t[C617(/絵/花.png,/絵/切り抜き.clp,1,True,3,False,2.5,1)]\n"
            "/絵/切り抜き.clp\ttrue\ttrue\tfalse\t2\n");
}

// Without the picture control the frame cannot be made: the window's last
// error is shown (the editor cannot make an object of that kind), the
// command answers 0 and the document is unchanged.
TEST_F(FileOperationsTest, APictureControlThatCannotBeMadeShowsTheEditorsError) {
  ASSERT_EQ(platform::UnregisterServer(platform::ProgramFolder() + "/libmavopicture.so"), platform::S_OK);
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "Windows:New('OV.MavoCtrl.1')\n"
                                  "shown()\n"
                                  "local before = Document.OLEObjects.Count\n"
                                  "out(EXECUTEPICTUREMAKE({nil, nil, {'/絵/花.png', 1, 0, nil, nil, '', false, true, 1, 25, 2}}))\n"
                                  "out(Document.OLEObjects.Count - before, shown() == msg(0x1011454))\n");
  EXPECT_EQ(out, "0\n0\ttrue\n");
}

// builds(name): the times the menu bar of that name was made.
constexpr char kMenuBarBuilds[] =
    "local function builds(name)\n"
    "  local n = 0\n"
    "  for l in HostJournal():gmatch('[^\\n]+') do if l == 'MenuBars.Add ' .. name .. ' 2' then n = n + 1 end end\n"
    "  return n\n"
    "end\n";

struct PopupCase {
  int kind;
  const char* bar;
  std::string items;
};

class FileDialogPopups : public FileOperationsTest, public ::testing::WithParamInterface<PopupCase> {};

// Each kind's items in its table's order, with their names and guidance;
// asked twice the bar is built once, and the other bar's text argument
// selects nothing.
TEST_P(FileDialogPopups, EachKindIsBuiltOnceWithItsItemsInOrder) {
  const PopupCase& c = GetParam();
  const std::string out = RunDocs(std::string(kFileOperationHelpers) + kMenuBarBuilds +
                                  "local p = FILERGETPOPUPMENU(" + std::to_string(c.kind) + ")\n"
                                  "local q = FILERGETPOPUPMENU(" + std::to_string(c.kind) + ")\n"
                                  "out(p.Name, q.Name, builds(p.Name))\n"
                                  "out(items(q))\n");
  EXPECT_EQ(out, std::string(c.bar) + "\t" + c.bar + "\t1\n" + c.items + "\n");
}

constexpr char kPopupDelete[] = "削除(&D)/Remove/選択されているﾌｧｲﾙまたはﾌｫﾙﾀﾞを削除します。";
constexpr char kPopupRename[] = "名前の変更(&M)/Rename/選択されているﾌｧｲﾙまたはﾌｫﾙﾀﾞ名を変更します。";
constexpr char kPopupExec[] = "起動編集(&E)/ShellExec/関連付けられたｱﾌﾟﾘｹｰｼｮﾝを起動します。";
constexpr char kPopupView[] = "ﾋﾞｭｰｱ(&V).../Viewer/選択されているﾌｧｲﾙのﾋﾞｭｰｱを表示します。";
constexpr char kPopupProperty[] = "文書情報(&J).../Property/選択されているﾌｧｲﾙの文書情報を表示します。";
constexpr char kPopupFind[] = "ﾌｧｲﾙ名検索(&F).../FindFile/指定した名前のﾌｧｲﾙを検索し、一覧表示します。";
constexpr char kPopupTree[] = "ﾌｫﾙﾀﾞﾂﾘｰ表示(&T)/ShowTree/ﾌｫﾙﾀﾞﾂﾘｰの表示、非表示を設定します。";

std::string JoinPopupItems(std::initializer_list<std::string> parts) {
  std::string all;
  for (const std::string& p : parts) all += (all.empty() ? "" : "|") + p;
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileDialogPopups,
    ::testing::Values(PopupCase{1, "FdlgFileView", JoinPopupItems({kPopupDelete, kPopupRename, "-", kPopupView, kPopupProperty, kPopupFind})},
                      PopupCase{3, "FdlgMenuNormal", JoinPopupItems({kPopupDelete, kPopupRename, "-", kPopupFind, "-", kPopupTree})},
                      PopupCase{11, "FdlgFileViewPicture",
                                JoinPopupItems({kPopupDelete, kPopupRename, "-", kPopupExec, kPopupView, kPopupProperty, kPopupFind})},
                      PopupCase{21, "FdlgFileViewRemove", kPopupDelete}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return "Kind" + std::to_string(info.param.kind); });

struct OtherFormatsCase {
  const char* name;
  const char* converters;  // the "ConvertFile" text
  const char* entries;     // the submenu's entries' captions
};

class OtherFormats : public FileOperationsTest, public ::testing::WithParamInterface<OtherFormatsCase> {};

// The open dialog's other-formats submenu: with no converter it is left
// empty; with one (the list also holds its names' entry) or two it is
// enabled and holds an entry per converter.
TEST_P(OtherFormats, TheOpenDialogsOtherFormatsHoldTheConverters) {
  const OtherFormatsCase& c = GetParam();
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "FILERSETREGISTRY('\\\\Common\\\\OVVDA\\\\Etc\\\\ExtConvertMavo.6', {ConvertFile = '" +
                                  c.converters +
                                  "'}, true)\n"
                                  "journal()\n"
                                  "local p = FILERGETPOPUPMENU(13)\n"
                                  "local o = p.Menus(4)\n"
                                  "local caps = {}\n"
                                  "for i = 1, o.Menus.Count do caps[#caps + 1] = o.Menus(i).Caption end\n"
                                  "out(o.Caption .. '/' .. o.Name .. '/' .. o.Message, p.Menus.Count)\n"
                                  "out('[' .. table.concat(caps, ' ') .. ']')\n");
  EXPECT_EQ(out, std::string("他社読込(&L)/Other/他社ﾜｰﾌﾟﾛ文書ﾌｧｲﾙを読み込みます。\t7\n[") + c.entries + "]\n");
}

INSTANTIATE_TEST_SUITE_P(Converters, OtherFormats,
                         ::testing::Values(OtherFormatsCase{"None", "", ""},
                                           OtherFormatsCase{"One", "表形式", "表形式"},
                                           OtherFormatsCase{"Two", "表形式,図形式", "表形式 図形式"}),
                         [](const ::testing::TestParamInfo<OtherFormatsCase>& info) {
                           return std::string(info.param.name);
                         });

// FILERGETPOPUPMBAROBJECT hands out the file view's popup, whatever it is given.
TEST_F(FileOperationsTest, ThePopupBarObjectIsTheFileViewsPopup) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) + kMenuBarBuilds +
                                  "local count = MenuBars.Count\n"
                                  "out(FILERGETPOPUPMBAROBJECT('何でも').Name, FILERGETPOPUPMENU(1).Menus.Count, builds('FdlgFileView'))\n"
                                  "out(FILERGETPOPUPMENU(4) == nil, MenuBars.Count - count)\n");
  EXPECT_EQ(out, "FdlgFileView\t6\t1\ntrue\t1\n");
}

struct OpenCase {
  const char* name;
  const char* before;  // run before the open
  const char* data;    // the dialog data
  const char* shown;   // the open's answer, the window count, the text, the recording
};

class OpenFromDialog : public FileOperationsTest, public ::testing::WithParamInterface<OpenCase> {};

// The open dialog's documents: one path into a window of its own (the one
// empty new window taken over), several paths each into its own window
// until the first that fails; recorded as the open command without its
// password. Each case is a job of its own: a single open leaves its
// recorded group open for the next one.
TEST_P(OpenFromDialog, TheOpenDialogsDocumentsOpenEachIntoItsWindow) {
  const OpenCase& c = GetParam();
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "local F = FOLDER\n"
                                  "save(F .. '/一.omd', '一つ目の文書')\n"
                                  "save(F .. '/二.omd', '二つ目の文書')\n"
                                  "save(F .. '/秘.omd', '秘密の文書') protect(F .. '/秘.omd', 'ひらけ')\n"
                                  "SETRECORDMACROFLG(true) SETDISCONTINUERECORDFLG(false)\n" +
                                  c.before +
                                  "rec()\n"
                                  "local r = EXECUTEDOCUMENTOPEN({nil, nil, " + c.data + "}, -1, false)\n"
                                  "out(r, Windows.Count, r == 0 and text() or '-', plain(rec()))\n"
                                  "SETRECORDMACROFLG(false)\n");
  EXPECT_EQ(out, std::string(c.shown) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFromDialog,
    ::testing::Values(
        OpenCase{"IntoTheEmptyNewWindow", "Windows:New('OV.MavoCtrl.1')\n", "{F .. '/一.omd', '', 0, 1, true, 0}",
                 "0\t1\t一つ目の文書\tC1452(F/一.omd,0,True,2,False)"},
        OpenCase{"BesideAWrittenWindow", "Windows:New('OV.MavoCtrl.1').Document.Edit:Insert('書きかけ')\n",
                 "{F .. '/秘.omd', 'ひらけ', 0, 0, false, 1}",
                 "0\t2\t秘密の文書\tC1452(F/秘.omd,0,False,1,True)"},
        OpenCase{"SeveralUntilTheFirstFailure", "",
                 "{{F .. '/二.omd', F .. '/無い.omd', F .. '/一.omd'}, '', 0}",
                 "-1\t1\t-\tC1452(F/二.omd,0,False,1,False)"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// view(dialog, names...): a file view of the dialog showing the folder
// F/del/ with those names selected; left(): what the folder still holds;
// views(): the journal's deletions and focus since the last call.
constexpr char kFileViewHelpers[] =
    "local F = FOLDER\n"
    "local function view(dialog, ...)\n"
    "  local d = Dialogs:Add(dialog)\n"
    "  local v = d:AddControl('FileView', 'fileview')\n"
    "  v.Path = F .. '/del/'\n"
    "  v:Select(...)\n"
    "  return v\n"
    "end\n"
    "local function left()\n"
    "  local t = {}\n"
    "  for _, n in ipairs({'一.txt', '二.txt', '三.txt', '中身', '他.txt'}) do\n"
    "    local f = io.open(F .. '/del/' .. n .. (n == '中身' and '/内.txt' or ''), 'rb')\n"
    "    if f then f:close() t[#t + 1] = n end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n"
    "local function views()\n"
    "  local t = {}\n"
    "  for l in (journal() .. '|'):gmatch('([^|]*)|') do\n"
    "    if l:find('FileView%.') or l:find('DeleteFile') then t[#t + 1] = l end\n"
    "  end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class FileViewDelete : public FileOperationsTest {
 protected:
  void SetUp() override {
    FileOperationsTest::SetUp();
    const std::filesystem::path del = std::filesystem::path(Folder()) / "del";
    std::filesystem::create_directories(del / "中身");
    for (const char* n : {"一.txt", "二.txt", "三.txt", "他.txt", "中身/内.txt"}) std::ofstream(del / n) << n;
  }
};

// One folder is deleted after the question with its name as "FOLDER" and a
// yes; one file is asked with "FILE" and kept after a no; a name that is
// not there is said so. Focus goes back to the view after each.
TEST_F(FileViewDelete, OneSelectedEntryIsAskedByItsKind) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) + kFileViewHelpers +
                                  "shown() journal()\n"
                                  "answer(1) FILERDELETEFILE(view('FileOpen', '中身'))\n"
                                  "out(shown(), views(), left())\n"
                                  "answer(2) FILERDELETEFILE(view('FileOpen', '一.txt'))\n"
                                  "out(shown(), views(), left())\n"
                                  "FILERDELETEFILE(view('FileOpen', '無い.txt'))\n"
                                  "out(shown(), views(), left())\n");
  EXPECT_EQ(out,
            "フォルダ「'中身'」と中のファイルを削除しますか。\tFileView.Files.Delete 中身 FileView.SetFocus\t"
            "一.txt 二.txt 三.txt 他.txt\n"
            "「'一.txt'」を削除しますか。\tFileView.SetFocus\t一.txt 二.txt 三.txt 他.txt\n"
            "削除するファイルが見つかりません。\tFileView.SetFocus\t一.txt 二.txt 三.txt 他.txt\n");
}

// Three files are asked once and deleted in order; a delete that fails
// keeps the files after it; a no deletes nothing.
TEST_F(FileViewDelete, SeveralEntriesAreAskedOnceAndStopAtAFailedDelete) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) + kFileViewHelpers +
                                  "shown() journal()\n"
                                  "answer(2) FILERDELETEFILE(view('FileOpen', '一.txt', '二.txt'))\n"
                                  "out(shown(), views(), left())\n"
                                  "answer(1) FILERDELETEFILE(view('FileOpen', '一.txt', '無い.txt', '三.txt'))\n"
                                  "out(shown(), views(), left())\n"
                                  "answer(1) FILERDELETEFILE(view('FileOpen', '二.txt', '三.txt', '他.txt'))\n"
                                  "out(shown(), views(), left())\n");
  EXPECT_EQ(out,
            "選択した項目をすべて削除しますか。\tFileView.SetFocus\t一.txt 二.txt 三.txt 中身 他.txt\n"
            "選択した項目をすべて削除しますか。\tFileView.Files.Delete 一.txt FileView.Files.Delete 無い.txt "
            "FileView.SetFocus\t二.txt 三.txt 中身 他.txt\n"
            "選択した項目をすべて削除しますか。\tFileView.Files.Delete 二.txt FileView.Files.Delete 三.txt "
            "FileView.Files.Delete 他.txt FileView.SetFocus\t中身\n");
}

// The URL dialog deletes through its own method, with no question; a view
// without files or in the state of no files does nothing.
TEST_F(FileViewDelete, TheUrlDialogDeletesByItselfAndAnEmptyViewDoesNothing) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) + kFileViewHelpers +
                                  "shown() journal()\n"
                                  "FILERDELETEFILE(view('HtURLOpen', '一.txt'))\n"
                                  "out('[' .. shown() .. ']', views(), left())\n"
                                  "local v = view('FileOpen', '一.txt') v.State = 3\n"
                                  "FILERDELETEFILE(v)\n"
                                  "local e = view('FileOpen', '一.txt') e.Path = F .. '/空/'\n"
                                  "FILERDELETEFILE(e)\n"
                                  "out('[' .. shown() .. ']', '[' .. views() .. ']', left())\n");
  EXPECT_EQ(out,
            "[]\tHtURLOpen.DeleteFile\t一.txt 二.txt 三.txt 中身 他.txt\n"
            "[]\t[]\t一.txt 二.txt 三.txt 中身 他.txt\n");
}

struct ConversionCase {
  const char* name;
  const char* workFolder;  // under the folder; the test converter fails on a ".failXXXX" name
  const char* converter;   // "" the program folder's test converter
  const char* shown;       // the second call's answer and the boxes shown
};

class OtherFormatClick : public FileOperationsTest, public ::testing::WithParamInterface<ConversionCase> {};

// A converter item's click cancels the file dialog and keeps the converter;
// the dialog script's second call converts in the work folder: the
// converter's failures are told by their codes, -1 says nothing, a
// converter outside the program folder is never run, and the converted
// file opens through the temporary-file commands. A third call has nothing
// pending.
TEST_P(OtherFormatClick, TheConverterRunsOnceTheDialogHasGone) {
  const ConversionCase& c = GetParam();
  const std::string converter = *c.converter ? Folder() + "/" + c.converter
                                             : platform::ProgramFolder() + "/libmavotestconverter.so";
  if (*c.converter) {
    std::filesystem::copy_file(platform::ProgramFolder() + "/libmavotestconverter.so", converter,
                               std::filesystem::copy_options::overwrite_existing);
  }
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "FILERSETREGISTRY('\\\\COMMON\\\\WorkDirectory', {Path = FOLDER .. '/" + c.workFolder +
                                  "'}, true)\n"
                                  "local d = Dialogs:Add('FileOpen')\n"
                                  "FILERSETCURRENTDLG(d)\n"
                                  "shown() journal()\n"
                                  "FILERPUPMENUOTHERCLICKEVENT('" + converter + "')\n"
                                  "local j = journal()\n"
                                  "out(j:find('DialogCancel', 1, true) ~= nil, shown() == '')\n"
                                  "out(err(FILERPUPMENUOTHERCLICKEVENT, ''), shown())\n"
                                  "out(err(FILERPUPMENUOTHERCLICKEVENT, ''), '[' .. shown() .. ']')\n");
  EXPECT_EQ(out, std::string("true\ttrue\n") + c.shown + "\nok nil\t[]\n");
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, OtherFormatClick,
    ::testing::Values(ConversionCase{"Refused", "w.failFFF9", "", "ok nil\tファイルを変換できませんでした。"},
                      ConversionCase{"NoConverter", "w.failFFFA", "", "ok nil\t変換ツールを使えません。"},
                      ConversionCase{"Quiet", "w.failFFFF", "", "ok nil\t"},
                      ConversionCase{"OtherFailure", "w.failFFFE", "", "ok nil\t文書を復元できませんでした。"},
                      ConversionCase{"OutsideTheProgramFolder", "work", "libmavotestconverter.so",
                                     "ok nil\t変換ツールを使えません。"},
                      // The test converter names a file it does not write: the
                      // temporary-file open finds nothing and says nothing.
                      ConversionCase{"ConvertedFileMissing", "work", "", "ok nil\t"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// The SGML file check by name: quiet, an unusable path, a missing file and
// a folder answer their message numbers; a name completed by a listed extension is written back, a new
// document that is not there yet answers 2, an unknown kind -1.
TEST_F(FileOperationsTest, TheSgmlFileCheckAnswersByKindAndWritesTheFoundNameBack) {
  const std::string out = RunDocs(std::string(kFileOperationHelpers) +
                                  "local F = FOLDER\n"
                                  "local f = io.open(F .. '/報告書.sgm', 'wb') f:write('<!DOCTYPE doc><doc>本文</doc>') f:close()\n"
                                  "shown()\n"
                                  "local function quiet(path) return string.format('%08X', OVDOCMANAGEMENT(ByRef(path), 1001, nil, false)) end\n"
                                  "out(quiet('http://例/文書.sgm'), quiet(F .. '/無い.sgm'), quiet(F), quiet(F .. '/報告書.sgm'), shown() == '')\n"
                                  "local q = ByRef(F .. '/報告書')\n"
                                  "out(OVDOCMANAGEMENT(q, 1, {'sgm'}, false), plain(q.Value))\n"
                                  "local n = ByRef(F .. '/新規.sgm')\n"
                                  "out(OVDOCMANAGEMENT(n, 4, nil, false), plain(n.Value), OVDOCMANAGEMENT(ByRef(F .. '/x.sgm'), 5, nil, false))\n"
                                  "out(OVDOCMANAGEMENT(ByRef('http://例/文書.sgm'), 1, nil, false), shown())\n");
  EXPECT_EQ(out,
            "010307D0\t01030834\t010307D6\t00000000\ttrue\n"
            "0\tF/報告書.sgm\n"
            "2\tF/新規.sgm\t-1\n"
            "-1\tファイルを読み込めません。\n");
}

}  // namespace
}  // namespace mavo::host
