// Embedded objects as the object dialog makes and changes them: a new
// object of the type chosen in the server's list, one made from a file, the
// statement recorded only for an object the editor made, a refusal shown
// through the window's last error, the first selected object's icon
// settings, and a linked file's path and item shortened to fit a field.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/tests/script_element_commands_fixture.h"
#include "platform/chart/chart_server.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/settings/registry_key.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

class ScriptObjectCommands : public ElementScriptTest {
 protected:
  void SetUp() override {
    ElementScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::chart::kModuleFileName),
              platform::S_OK);
  }
};

// dialog(t): the object dialog's data with the elements of t as its third
// element (the unset ones empty). object(i): what the document's object i
// is, or '-'.
constexpr char kObjectHelpers[] = R"LUA(
function dialog(t)
  local v = {}
  for i = 1, 17 do v[i] = t[i] end
  return {'オブジェクト', {}, v}
end
function object(i)
  local o = doc.OleObjects:Item(i)
  if type(o) ~= 'userdata' then return '-' end
  return table.concat({o.ProgID, o.OLEType}, ',')
end
)LUA";

struct MakeCase {
  const char* what;
  const char* values;  // the dialog's third element, file names by FILE
  const char* expected;  // count, the object, boxes shown, record
};

class ScriptMakeObject : public ScriptObjectCommands, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(ScriptMakeObject, TheDialogsChoiceMakesTheObjectAndOnlyAMadeOneIsRecorded) {
  const MakeCase& c = GetParam();
  std::ofstream(Folder() + "/plain.zzz") << "0123456789";
  const std::string out = RunElements(std::string(kObjectHelpers) + "FILE = FOLDER .. '/plain.zzz'\n" + R"LUA(
doc.Edit:Insert('あいうえお')
boxes()
RESETRECORDMACRO(); SETRECORDMACROFLG(1)
MAKEOBJECTFRAME(dialog()LUA" + c.values + R"LUA())
SETRECORDMACROFLG(0)
local r = record(); local at = r:find(FILE, 1, true)
if at then r = r:sub(1, at - 1) .. 'FILE' .. r:sub(at + #FILE) end
out(doc.OleObjects.Count, object(1), boxes(), r)
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMakeObject,
    ::testing::Values(
        // The length in tenths for unit 1; without an icon the three icon
        // values are empty.
        MakeCase{"a new chart", "{1, [13] = 'グラフ', [14] = 1, [15] = 25, [16] = 4, [17] = 5, [6] = false}",
                 "1\tOV.Chart.1,2\t\tC891(1,OV.Chart.1,4,5,2.5,1,False,,,)|"},
        // The icon index is recorded one higher; the length in thousandths
        // for another unit.
        MakeCase{"a chart as an icon",
                 "{1, [6] = true, [8] = 'a.ico', [9] = 2, [10] = 'label', [13] = 'グラフ', [14] = 2, [15] = 500}",
                 "1\tOV.Chart.1,2\t\tC891(1,OV.Chart.1,,,0.5,2,True,a.ico,3,label)|"},
        MakeCase{"a file embedded", "{2, [11] = FILE, [12] = 0, [14] = 1, [15] = 10}",
                 "1\t,2\t\tC891(2,FILE,,,1,1,,,,)|"},
        // The editor links no file of an unknown class: the refusal is shown
        // and nothing is recorded (a replay would make an object).
        MakeCase{"a link refused", "{2, [11] = FILE, [12] = 1, [14] = 1, [15] = 10}",
                 "0\t-\tオブジェクトを作成できませんでした。\t"},
        MakeCase{"a type the server does not list", "{1, [13] = '表'}",
                 "0\t-\tこの種類のオブジェクトは作成できません。\t"},
        MakeCase{"no file named", "{2, [11] = '', [12] = 0}", "0\t-\t\t"}));

// The first selected object: list position 1 converts nothing and still
// puts the icon values (the editor keeps no icon it cannot draw, so the
// object reads as before); another position converts the object to the
// listed class, which reads its data, or has it activated as the listed
// class; the object stays converted in the saved file. The lists come from
// the classes registered to read (or read and write) the object's data.
TEST_F(ScriptObjectCommands, AChangeConvertsOrActivatesByListPositionAndPosition1KeepsTheType) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::testobject::kModuleFileName),
            platform::S_OK);
  const auto classKey = [](const platform::CLSID& clsid) { return "CLSID\\" + platform::GuidToString(clsid); };
  for (const auto& [path, value] :
       {std::pair{classKey(platform::testobject::kObjectClsid) + "\\DataFormats\\DefaultFile", "MavoTestData"},
        std::pair{classKey(platform::testobject::kHalfPictureObjectClsid) + "\\Conversion\\Readable\\Main",
                  "Other,MavoTestData"},
        std::pair{classKey(platform::testobject::kDoublePictureObjectClsid) + "\\Conversion\\Readwritable\\Main",
                  "MavoTestData"}}) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot, path, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", value), platform::ERROR_SUCCESS);
  }
  const std::string out = RunElements(std::string(kObjectHelpers) + R"LUA(
doc.Edit:Insert('あいうえお')
local o = doc.OleObjects:Add('one', 'Mavo.TestObject.1')
local function lists(member)
  local types, ids = ByRef(nil), ByRef(nil)
  local code = o[member](o, types, ids)
  return code .. ':' .. table.concat(ids.Value, '/') .. ':' .. table.concat(types.Value, '/')
end
out(lists('ConvertList'))
out(lists('EditList'))
doc.FrameSelections:SelectID(o.FrameID)
boxes()
function DebugMsgBox(lines) out('diagnostic', lines[3]) end
local function change(t) CHANGEOBJECT({'変更', {}, t}); return table.concat({object(1), tostring(o.displayAsIcon), o.iconFileName, o.iconIndex, o.iconLabel, boxes()}, ',') end
out(change({1, 'x.ico', 4, 'label', true, 1, 1, {'Mavo.TestObject.1', 'Mavo.TestHalfPictureObject.1'}, {'Mavo.TestObject.1'}}))
out(change({1, 'y.ico', 5, 'other', false, 2, 1, {'Mavo.TestObject.1', 'Mavo.TestHalfPictureObject.1'}, {'Mavo.TestObject.1'}}))
out(change({2, '', 0, '', false, 1, 2, {'Mavo.TestObject.1'}, {'Mavo.TestHalfPictureObject.1', 'Mavo.TestDoublePictureObject.1'}}))
out(change({1, '', 0, '', false, 2, 1, {'Mavo.TestObject.1', 'Mavo.NoSuchServer.1'}, {}}))
local file = FOLDER .. '/object.omd'
out(doc:SaveAs(file), doc:Load(file), doc.OleObjects.Count, object(1))
-- Frozen into its picture: no class, no verbs, and no further class change.
local p = doc.OleObjects:Item(1)
out(p:Convert('Static'), p.OLEType, p.VerbCount, p.ProgID, p:Convert('Mavo.TestObject.1'), p.OLEType)
)LUA");
  EXPECT_EQ(out,
            "0:Mavo.TestObject.1/Mavo.TestHalfPictureObject.1:Mavo Test Objectオブジェクト/Mavo Test Half Picture Object\n"
            "0:Mavo.TestObject.1/Mavo.TestDoublePictureObject.1:Mavo Test Objectオブジェクト/Mavo Test Double Picture "
            "Object\n"
            // An icon file that cannot be drawn: the put is refused and said so.
            "Mavo.TestObject.1,2,false,PROGMAN.EXE,-1,label,この種類のオブジェクトは作成できません。\n"
            "Mavo.TestHalfPictureObject.1,2,false,PROGMAN.EXE,-1,label,\n"
            "Mavo.TestDoublePictureObject.1,2,false,PROGMAN.EXE,-1,label,\n"
            "diagnostic\t表示しようとしたエラー番号は【16847982】です。\n"
            "Mavo.TestDoublePictureObject.1,2,false,PROGMAN.EXE,-1,label,\n"
            "0\t0\t1\tMavo.TestDoublePictureObject.1,2\n"
            "0\t3\t0\t\t0\t3\n");
}

struct ShortCase {
  const char* what;
  const char* call;
  const char* expected;
};

class ScriptLinkShortened : public ScriptObjectCommands, public ::testing::WithParamInterface<ShortCase> {};

// A text that fits its pixel width comes back unchanged; a path too wide
// becomes drive, "\...\" and file, an item its first 8 bytes and "...",
// never half a double-byte character.
TEST_P(ScriptLinkShortened, ATextThatFitsStaysAndAWideOneIsShortened) {
  const ShortCase& c = GetParam();
  EXPECT_EQ(RunElements(std::string("out(") + c.call + ")\n"), std::string(c.expected) + "\n") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLinkShortened,
    ::testing::Values(ShortCase{"an empty path", "LINKSHORTENEDNAME('', 10)", ""},
                      ShortCase{"a path that fits", "LINKSHORTENEDNAME('/a/b.omd', 1000)", "/a/b.omd"},
                      ShortCase{"a path too wide", "LINKSHORTENEDNAME('/home/user/文書/報告書.omd', 40)",
                                "\\...\\報告書.omd"},
                      ShortCase{"an item that fits", "LINKSHORTENEDITEM('表1', 1000)", "表1"},
                      ShortCase{"an item too wide", "LINKSHORTENEDITEM('abcdefghijkl', 10)", "abcdefgh..."},
                      ShortCase{"a double-byte character at the cut", "LINKSHORTENEDITEM('aあいうえお', 10)",
                                "aあいう..."}));

}  // namespace
}  // namespace mavo::host
