// The DSF editor of tag-edit documents as a macro's user meets it: EditDSF's
// choice of a DTD or DSF, the editor answered through Screen, the DSF file
// and the catalogue read back as bytes, and a document formatted by the DSF
// it wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/system/wall_clock.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-library/database/tests/catalogue_test_support.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::host {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;
using sgml::testing::CatalogueBytes;

constexpr std::int64_t kDsfNoon = 1798545600;

constexpr char16_t kReportDtd[] =
    u"<!ELEMENT report - - (title, sec+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT sec - - (p+)>\n"
    u"<!ELEMENT p - O (#PCDATA|em|br)*>\n"
    u"<!ELEMENT em - - (#PCDATA)>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST sec kind (a|b|c) a\n"
    u"              id ID #IMPLIED\n"
    u"              ver CDATA #FIXED \"2\"\n"
    u"              no NUMBER #REQUIRED>\n";

// on(id, fn): fn answers the dialog of template id; boxes(): the texts of
// the message boxes shown since the last call; pick(d, kind, row): the
// list's kind and row chosen in the DTD/DSF choice, then OK.
constexpr char kOnDsf[] =
    "local doc = Control.Document\n"
    "local sgml = doc.SGML\n"
    "Screen:Boxes()\n"
    "local function on(id, fn)\n"
    "  local name = 'answer' .. id\n"
    "  _G[name] = fn\n"
    "  Screen:OnDialog(id, name)\n"
    "end\n"
    "local function boxes()\n"
    "  local t = {}\n"
    "  for _, b in ipairs(Screen:Boxes()) do t[#t + 1] = b.text end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function choose(row)\n"
    "  on(157, function(d) d:Select(1147, row); d:Close(1) end)\n"
    "end\n"
    // the row of a text in an icon list, and its check mark toggled by Space
    "local function pick(d, id, text)\n"
    "  local c = d:Control(id)\n"
    "  for i = 0, c.Count - 1 do if c:GetItem(i) == text then c.ListIndex = i; return i end end\n"
    "  return -1\n"
    "end\n"
    "local function items(d, id)\n"
    "  local c, t = d:Control(id), {}\n"
    "  for i = 0, c.Count - 1 do t[#t + 1] = c:GetItem(i) .. '=' .. string.format('%x', c:ItemTypeX(i)) end\n"
    "  return table.concat(t, ',')\n"
    "end\n"
    "local function tick(d, id, text) pick(d, id, text); d:Key(id, 0x20) end\n"
    "local function shown(d, ids)\n"
    "  local t = {}\n"
    "  for _, id in ipairs(ids) do t[#t + 1] = (d:Visible(id) and 'v' or '-') .. (d:Enabled(id) and 'e' or '-') end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

class ScriptSgmlDsfEditor : public testing::SgmlScriptTest {
 protected:
  void SetUp() override {
    SgmlScriptTest::SetUp();
    platform::PinWallClockForTests(kDsfNoon);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
    dir_ = std::filesystem::path(Folder()) / "db";
    std::filesystem::create_directories(dir_);
    RegistryKey key, sub;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, sgml::kDatabaseKey, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("CurrentDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("DefaultDB", "Local"), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.CreateSubKey("Local", sub), platform::ERROR_SUCCESS);
    ASSERT_EQ(sub.SetString("Folder", dir_.string()), platform::ERROR_SUCCESS);
    WriteText("db/report.dtd", kReportDtd);
  }
  void TearDown() override {
    static_cast<void>(platform::TakeMessageBoxLog());
    static_cast<void>(platform::TakeDialogLog());
    platform::UseSystemWallClock();
    SgmlScriptTest::TearDown();
  }
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(kOnDsf + script, "=sgml dsf editor"); }
  void Catalogue(const std::vector<std::u16string>& records) {
    std::vector<std::u16string> strings = {u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA"};
    strings.insert(strings.end(), records.begin(), records.end());
    const std::vector<std::uint8_t> bytes = CatalogueBytes(strings);
    std::ofstream(dir_ / "OvSGMLDB", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The catalogue's strings after its header, joined by '|'.
  std::string Records() const {
    const std::string b = Bytes(dir_ / "OvSGMLDB");
    std::u16string text;
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
      text += static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
    }
    std::vector<std::u16string> strings;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t end = text.find(u'\0', pos);
      strings.push_back(text.substr(pos, end - pos));
      pos = end + 1;
    }
    std::string out;
    for (std::size_t i = 8; i < strings.size(); ++i) out += (i > 8 ? "|" : "") + platform::Utf16ToUtf8(strings[i]);
    return out;
  }
  std::filesystem::path dir_;
};

// Probe.
TEST_F(ScriptSgmlDsfEditor, Probe) {
  Catalogue({u"0", u"-//M//DTD report//JA", u"report.dtd", u"report"});
  const std::string out = Run(
      "choose(0)\n"
      "on(153, function(d)\n"
      "  out('open', d.Title, d:Text(1001), d:Text(1013), items(d, 1077), d:Control(1078).Count)\n"
      "  pick(d, 1077, 'title'); out('sel', d:Control(1077).ListIndex)\n"
      "  tick(d, 1078, 'サイズ'); out('tick', d:Control(1078):ItemTypeX(0), d:Text(1116), d:Visible(1116), d:Enabled(1116))\n"
      "  d:SetText(1116, '10.5'); d:SetText(1015, '報告'); out('v', d:Text(1116))\n"
      "  d:SetText(1002, 'report'); d:SetText(1015, '報告書'); out('name', d:Text(1002), d:Enabled(1))\n"
      "  out('close', d:Close(1), boxes())\n"
      "end)\n"
      "out('edit', sgml:EditDSF(), boxes())\n");
  std::cerr << out;
  std::cerr << Records() << "\n";
  std::cerr << platform::Utf16ToUtf8(platform::AnsiToUnicode(Bytes(dir_ / "report.dsf"))) << "\n";
}

}  // namespace
}  // namespace mavo::host
