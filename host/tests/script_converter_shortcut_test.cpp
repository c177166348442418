// The external file converter and the shortcut object as macros make them by
// their ProgIDs: converters loaded from the program folder for one call, and
// shortcut files written by the test itself in the shell link format.

#include <gtest/gtest.h>

#include <lua.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/tests/macro_script_fixture.h"
#include "macro-library/core/tests/test_converter_library.h"
#include "platform/com/module_loader.h"
#include "platform/com/program_library.h"
#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

using testing::MacroScriptTest;
namespace tc = mavolib::testconverter;

// loaded(file): whether the program folder's library is loaded now.
int ConverterLoaded(lua_State* L) {
  lua_pushboolean(L, platform::IsProgramLibraryLoaded(lua_tostring(L, 1)));
  return 1;
}

std::string RepeatedText(const char* piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

class ScriptConverterShortcut : public MacroScriptTest {
 protected:
  std::string RunObjects(const std::string& body) {
    const std::string program = platform::ProgramFolder();
    return Run("FOLDER = '" + Folder() + "'\nPROGRAM = '" + program + "'\n" + std::string(testing::kMacroScriptHelpers) +
                   body,
               "objects", [](lua_State* L) {
                 lua_pushcfunction(L, ConverterLoaded);
                 lua_setglobal(L, "loaded");
               });
  }
};

// ---- External converter --------------------------------------------------------

TEST_F(ScriptConverterShortcut, ANewConverterObjectReadsErrorCodeOneAndNoOwner) {
  const std::string out = RunObjects(
      "local c = MacroEngine:CreateObject('OV.ExtConvertFile')\n"
      "out(c.ERRORCODE, c.HWNDOWNER)\n"
      "c.HWNDOWNER = 4321; c.ERRORCODE = 77\n"
      "out(c.HWNDOWNER, c.ERRORCODE)\n");
  EXPECT_EQ(out, "1\t0\n4321\t77\n");
}

// Each case converts one source with one converter path; the answer, the
// code and whether the converter is still loaded afterwards.
TEST_F(ScriptConverterShortcut, ConversionsAnswerTheConverterTextOrAnEmptyTextAndTheCode) {
  const std::string other = Folder() + "/" + tc::kFileName;
  std::filesystem::copy_file(platform::ProgramFolder() + "/" + tc::kFileName, other,
                             std::filesystem::copy_options::overwrite_existing);
  const std::string program = platform::ProgramFolder() + "/";
  struct Case {
    std::string source, library, expected;
  } cases[] = {
      {"報告.doc", program + tc::kFileName, "[報告.doc.omd 4321] 0"},
      // A bare name is the program folder's file.
      {"報告.doc", tc::kFileName, "[報告.doc.omd 4321] 0"},
      {"a.fail8000", program + tc::kFileName, "[] -32768"},
      {"a.failFFFA", program + tc::kFileName, "[] -6"},
      {"a.fail0001", program + tc::kFileName, "[] 1"},
      // A filled output buffer is read up to 255 bytes.
      {"a.full", program + tc::kFileName, "[" + std::string(255, 'x') + "] 0"},
      {"報告.doc", program + "no-such-converter.so", "[] -10"},
      {"報告.doc", "", "[] -10"},
      // Outside the program folder nothing is loaded, the same file or not.
      {"報告.doc", other, "[] -10"},
      // A path that comes back to the program folder is its file.
      {"報告.doc", program + "../bin/" + tc::kFileName, "[報告.doc.omd 4321] 0"},
      {"報告.doc", "sub/" + std::string(tc::kFileName), "[] -10"},
      // A library without the conversion entry is never called.
      {"報告.doc", program + tc::kWithoutEntryFileName, "[] -10"},
      // Names longer than the converter's buffers are refused.
      {std::string(260, 'n'), program + tc::kFileName, "[] -10"},
      {std::string(259, 'n') + ".doc", program + tc::kFileName, "[] -10"},
      {RepeatedText("報", 200), program + tc::kFileName, "[] -10"},
      {RepeatedText("報", 120), program + tc::kFileName, "[" + RepeatedText("報", 120) + ".omd 4321] 0"},
  };
  std::string script =
      "local c = MacroEngine:CreateObject('OV.ExtConvertFile')\n"
      "c.HWNDOWNER = 4321\n"
      "local function convert(s, l)\n"
      "  c.ERRORCODE = 99\n"
      "  local r = c:CONVERTFILETOMAVOFILE(s, l)\n"
      "  return '[' .. r .. '] ' .. c.ERRORCODE, loaded('" + std::string(tc::kFileName) + "'),\n"
      "         loaded('" + std::string(tc::kWithoutEntryFileName) + "')\n"
      "end\n";
  std::string expected;
  for (const Case& c : cases) {
    script += "out(convert('" + c.source + "', '" + c.library + "'))\n";
    expected += c.expected + "\tfalse\tfalse\n";
  }
  EXPECT_EQ(RunObjects(script), expected);
}

TEST_F(ScriptConverterShortcut, TheConverterIsMissingArgumentsAsTheMacroRuntimeSays) {
  const std::string out = RunObjects(
      "local c = MacroEngine:CreateObject('OV.ExtConvertFile')\n"
      "out(err(function() return c:CONVERTFILETOMAVOFILE('a.doc') end), c.ERRORCODE)\n");
  EXPECT_EQ(out, "8002000F\t1\n");
}

// ---- Shortcut files -------------------------------------------------------------

// A shell link file: header, link information with the local base path and,
// when given, a network share, then the counted UTF-16 strings the flags
// announce.
struct LinkFields {
  std::u16string description, workingDirectory, arguments;
  std::string localBase, share, suffix;  // ANSI
  std::uint32_t showCommand = 1;
};

std::vector<std::uint8_t> ShellLinkBytes(const LinkFields& fields) {
  constexpr std::uint32_t kHasLinkInfo = 0x2, kHasName = 0x4, kHasWorkingDir = 0x10, kHasArguments = 0x20,
                          kIsUnicode = 0x80;
  std::uint32_t flags = kHasLinkInfo | kIsUnicode;
  if (!fields.description.empty()) flags |= kHasName;
  if (!fields.workingDirectory.empty()) flags |= kHasWorkingDir;
  if (!fields.arguments.empty()) flags |= kHasArguments;
  std::vector<std::uint8_t> out;
  platform::LeWriter w(out);
  w.U32(0x4C);
  const std::uint8_t clsid[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  w.Bytes(clsid);
  w.U32(flags);
  w.U32(0x20);                                 // file attributes: archive
  for (int i = 0; i < 6; ++i) w.U32(0);        // three times
  w.U32(1234);                                 // file size
  w.U32(0);                                    // icon index
  w.U32(fields.showCommand);
  w.U16(0);  // hot key
  w.U16(0);
  w.U32(0);
  w.U32(0);
  // Link information: header of 0x1C bytes, the volume, the base path, the
  // network link and the path suffix.
  std::vector<std::uint8_t> volume;
  platform::LeWriter v(volume);
  v.U32(17);
  v.U32(3);  // a fixed drive
  v.U32(0x1234ABCD);
  v.U32(16);
  v.Bytes(std::vector<std::uint8_t>{0});
  std::vector<std::uint8_t> network;
  if (!fields.share.empty()) {
    platform::LeWriter n(network);
    n.U32(static_cast<std::uint32_t>(20 + fields.share.size() + 1));
    n.U32(0);
    n.U32(20);  // the net name follows the fields
    n.U32(0);
    n.U32(0);
    n.Bytes(std::vector<std::uint8_t>(fields.share.begin(), fields.share.end()));
    n.Bytes(std::vector<std::uint8_t>{0});
  }
  const std::uint32_t header = 0x1C;
  const std::uint32_t volumeAt = header;
  const std::uint32_t baseAt = volumeAt + static_cast<std::uint32_t>(volume.size());
  const std::uint32_t networkAt = baseAt + static_cast<std::uint32_t>(fields.localBase.size() + 1);
  const std::uint32_t suffixAt = networkAt + static_cast<std::uint32_t>(network.size());
  const std::uint32_t size = suffixAt + static_cast<std::uint32_t>(fields.suffix.size() + 1);
  w.U32(size);
  w.U32(header);
  w.U32(network.empty() ? 1u : 3u);
  w.U32(volumeAt);
  w.U32(baseAt);
  w.U32(network.empty() ? 0 : networkAt);
  w.U32(suffixAt);
  w.Bytes(volume);
  w.Bytes(std::vector<std::uint8_t>(fields.localBase.begin(), fields.localBase.end()));
  w.Bytes(std::vector<std::uint8_t>{0});
  w.Bytes(network);
  w.Bytes(std::vector<std::uint8_t>(fields.suffix.begin(), fields.suffix.end()));
  w.Bytes(std::vector<std::uint8_t>{0});
  for (const std::u16string* text : {&fields.description, &fields.workingDirectory, &fields.arguments}) {
    if (text->empty()) continue;
    w.U16(static_cast<std::uint16_t>(text->size()));
    for (const char16_t unit : *text) w.U16(unit);
  }
  w.U32(0);  // no extra data
  return out;
}

std::string WriteLink(const std::string& folder, const std::string& name, const LinkFields& fields) {
  const std::string path = folder + "/" + name;
  const std::vector<std::uint8_t> bytes = ShellLinkBytes(fields);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST_F(ScriptConverterShortcut, AShortcutGivesItsDescriptionFolderArgumentsPathAndShowCommand) {
  LinkFields full;
  full.description = u"月次の報告書を開く";
  full.workingDirectory = u"C:\\作業\\月次";
  full.arguments = u"/p \"報告 3月.omd\"";
  full.localBase = platform::UnicodeToAnsi(u"C:\\文書\\");
  full.suffix = platform::UnicodeToAnsi(u"報告.omd");
  full.share = "\\\\server\\share";
  full.showCommand = 3;
  LinkFields bare;
  bare.localBase = "C:\\tools\\edit.exe";
  const std::string a = WriteLink(Folder(), "報告.lnk", full);
  const std::string b = WriteLink(Folder(), "bare.lnk", bare);
  const std::string out = RunObjects(
      "local s = MacroEngine:CreateObject('OV.ShortCut.1')\n"
      "out(s.ERRORCODE)\n"
      "local function each(f, ...) local r = s[f](s, ...) return r, s.ERRORCODE end\n"
      "local a, b = '" + a + "', '" + b + "'\n"
      "out(each('GETDESCRIPTION', a))\n"
      "out(each('GETWORKINGDIRECTORY', a))\n"
      "out(each('GETARGUMENTS', a))\n"
      "out(each('GETSHOWCMD', a))\n"
      "for kind = 0, 3 do out(kind, each('GETPATH', a, kind)) end\n"
      "out(each('GETARGUMENTS', b))\n"
      "out(each('GETDESCRIPTION', b))\n"
      "out(each('GETPATH', b, 2))\n"
      "out(each('GETSHOWCMD', b))\n");
  EXPECT_EQ(out,
            "0\n"
            "月次の報告書を開く\t0\n"
            "C:\\作業\\月次\t0\n"
            "/p \"報告 3月.omd\"\t0\n"
            "3\t0\n"
            "0\tC:\\文書\\報告.omd\t0\n"
            "1\tC:\\文書\\報告.omd\t0\n"
            "2\t\\\\server\\share\\報告.omd\t0\n"
            "3\tC:\\文書\\報告.omd\t0\n"
            "\t0\n"
            "\t0\n"
            "C:\\tools\\edit.exe\t0\n"
            "1\t0\n");
}

// A text the link buffer cannot hold comes back cut at a whole character.
TEST_F(ScriptConverterShortcut, ALongDescriptionIsCutWhereTheLinkBufferEnds) {
  LinkFields fields;
  fields.localBase = "C:\\a.omd";
  fields.description = std::u16string(100, u'報') + std::u16string(100, u'a');
  const std::string path = WriteLink(Folder(), "long.lnk", fields);
  const std::string out = RunObjects(
      "local s = MacroEngine:CreateObject('OV.ShortCut.1')\n"
      "local d = s:GETDESCRIPTION('" + path + "')\n"
      "out(utf8.len(d), d:sub(-3), s.ERRORCODE)\n");
  // 100 double-byte characters take 200 bytes; 59 single-byte ones fill the rest
  // but the end byte.
  EXPECT_EQ(out, "159\taaa\t0\n");
}

TEST_F(ScriptConverterShortcut, AFileThatIsNoShortcutGivesEmptyAnswersAndTheLoadStatus) {
  { std::ofstream(Folder() + "/plain.lnk") << "これはショートカットではありません"; }
  const std::string out = RunObjects(
      "local s = MacroEngine:CreateObject('OV.ShortCut.1')\n"
      "local function each(f, p, ...) local r = s[f](s, p, ...) return '[' .. tostring(r) .. ']', string.format('%08X', s.ERRORCODE & 0xFFFFFFFF) end\n"
      "for _, p in ipairs({FOLDER .. '/plain.lnk', FOLDER .. '/none.lnk', FOLDER}) do\n"
      "  out(each('GETDESCRIPTION', p))\n"
      "  out(each('GETPATH', p, 1))\n"
      "  out(each('GETSHOWCMD', p))\n"
      "end\n");
  EXPECT_EQ(out,
            "[]\t80004005\n[]\t80004005\n[0]\t80004005\n"
            "[]\t80070002\n[]\t80070002\n[0]\t80070002\n"
            "[]\t80004005\n[]\t80004005\n[0]\t80004005\n");
}

// The Send To folder is the user's "SendTo" in the settings folder, made
// when it is asked for; the object's error code says it was found.
TEST_F(ScriptConverterShortcut, TheSendToFolderIsTheSettingsFoldersSendTo) {
  const std::string out = RunObjects(
      "local s = MacroEngine:CreateObject('OV.ShortCut.1')\n"
      "local d = s:GETSENDTODIRECTORY()\n"
      "out(d == FOLDER .. '/SendTo', s.ERRORCODE)\n");
  EXPECT_EQ(out, "true\t0\n");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(Folder()) / "SendTo"));
}

}  // namespace
}  // namespace mavo::host
