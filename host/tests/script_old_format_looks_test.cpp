// Looks and characters through the older file format as a user saves them:
// one word per look, the symbols an input method types, characters the
// format has no bytes for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/run_mavo.h"
#include "host/tests/script_output_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/system/wall_clock.h"
#include "platform/window/message_box.h"

namespace mavo::host {
namespace {

class ScriptOldFormatLooks : public testing::ScriptOutputTest {
 protected:
  // Files carry the moment they were saved and the editing time: saves a
  // second apart would differ in those, whatever the text holds.
  void SetUp() override {
    ScriptOutputTest::SetUp();
    platform::PinWallClockForTests(kSavedAt);
  }
  void TearDown() override {
    platform::UseSystemWallClock();
    ScriptOutputTest::TearDown();
  }
  static constexpr std::int64_t kSavedAt = 1'798'545'600;  // 2026-12-29 12:00 UTC

  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run("local FOLDER = '" + Folder() + "'\n" + kHelpers + script, "=oldlooks");
  }

  static constexpr char kHelpers[] =
      "local doc = Control.Document\n"
      "local ed, cur = doc.Edit, doc.Cursor\n"
      // The range of n characters from column c of row r.
      "local function range(r, c, n)\n"
      "  cur:JumpStart(); cur.Row = r; cur.Column = c\n"
      "  doc.RangeMode = 1; doc.UnitRange = 0; doc:StartRange(); cur:Right(n)\n"
      "  local x = doc.Ranges:Add(); doc.RangeMode = 0; return x\n"
      "end\n"
      "local function text()\n"
      "  ed:SelectAll(1, false)\n"
      "  local r = doc.Ranges:Add()\n"
      "  local t = r and r:GetString(5) or {}\n"
      "  doc.Ranges:Release(2)\n"
      "  return t\n"
      "end\n";
};

// One word per look, saved in both layouts and read back by range: the
// words after a long text on the default page, or alone on a vertical page
// of 30 characters a line.
std::string LooksScript(bool vertical) {
  return std::string(testing::kPageSetupArguments) +
         (vertical ? "local s = doc.PageSetup\n"
                     "s:__Initialize()\n"
                     "local v = values(s)\n"
                     "v[5] = 2; v[46] = 1\n"
                     "assert(s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)) and s:Reflect() == 0)\n"
                     // the turned page's characters wider apart: 30 a line
                     "v = values(s); v[11] = v[11] * 2.1; v[13] = 60\n"
                     "assert(s:__SetDocumentStyle(table.unpack(v, 1, #NAMES)) and s:Reflect() == 0)\n"
                     "s:__End()\n"
                     "assert(s.__TextFlow == 2 and s.__CharCount == 60)\n"
                     "ed:Insert('太字 斜体 両方 下線 赤色 普通 細字 ' .. string.rep('続く文章', 10))\n"
                     "local row = 1\n"
                   : "local filler = {}\n"
                     "for i = 1, 400 do filler[#filler + 1] = string.rep('日本語の文章', 5) end\n"
                     "ed:Insert(table.concat(filler, '\\n') .. '\\n太字 斜体 両方 下線 赤色 普通 細字')\n"
                     "local row = 401\n") +
      "local looks = {\n"
      "  {1, {Bold = true}}, {4, {Italic = true}}, {7, {Bold = true, Italic = true}},\n"
      "  {10, {UnderLine = 1}}, {13, {CharColor = 0x0000FF}}, {19, {Bold = true}},\n"
      "}\n"
      // Words that take their face from a font of their own.
      "for _, c in ipairs({1, 16, 19}) do\n"
      "  local x = range(row, c, 2); x.CharStyle.FontName = 'IPA明朝'; doc.Ranges:Release(2)\n"
      "end\n"
      "for _, l in ipairs(looks) do\n"
      "  local r = range(row, l[1], 2)\n"
      "  for k, v in pairs(l[2]) do r.CharStyle[k] = v end\n"
      "  doc.Ranges:Release(2)\n"
      "end\n"
      // The last word is bold and then made plain again: its switch says off.
      "local r = range(row, 19, 2); r.CharStyle.Bold = false; doc.Ranges:Release(2)\n"
      "local function show(label)\n"
      "  local t = {}\n"
      "  for _, c in ipairs({1, 4, 7, 10, 13, 16, 19}) do\n"
      "    local x = range(row, c, 2)\n"
      "    local s = x.CharStyle\n"
      "    local function on(v) return v == true or (type(v) == 'number' and v ~= 0) end\n"
      "    t[#t + 1] = string.format('%s%s%s%s', on(s.Bold) and 'B' or '-', on(s.Italic) and 'I' or '-',\n"
      "      on(s.UnderLine) and 'U' or '-', s.CharColor == 0x0000FF and 'R' or '-')\n"
      "    doc.Ranges:Release(2)\n"
      "  end\n"
      "  out(label, table.concat(t, ' '))\n"
      "end\n"
      "show('set')\n"
      "doc:SaveAs(FOLDER .. '/looks.omd')\n"
      "for _, f in ipairs({{60, 'looks.obw'}, {50, 'looks.oaw'}}) do\n"
      "  doc:Load(FOLDER .. '/looks.omd')\n"
      "  out('save', f[1], doc:SaveAs(FOLDER .. '/' .. f[2], nil, nil, nil, f[1]))\n"
      "  out('load', doc:Load(FOLDER .. '/' .. f[2]))\n"
      "  show('after ' .. f[1])\n"
      "end\n";
}

constexpr char kLooksKept[] =
    "set\tB--- -I-- BI-- --U- ---R ---- ----\n"
    "save\t60\t0\n"
    "load\t0\n"
    "after 60\tB--- -I-- BI-- --U- ---R ---- ----\n"
    "save\t50\t0\n"
    "load\t0\n"
    "after 50\tB--- -I-- BI-- --U- ---R ---- ----\n";

// A look belongs to the character whatever font it takes its face from; a
// look switched off again stays off, in a font of its own too.
TEST_F(ScriptOldFormatLooks, EachWordKeepsItsLookThroughBothLayouts) { EXPECT_EQ(Run(LooksScript(false)), kLooksKept); }

TEST_F(ScriptOldFormatLooks, EachWordKeepsItsLookOnAVerticalPageOfThirtyColumns) {
  EXPECT_EQ(Run(LooksScript(true)), kLooksKept);
}

TEST_F(ScriptOldFormatLooks, ABoldAndAnItalicWordSaveToDifferentBytes) {
  const std::string script =
      "for _, look in ipairs({'none', 'Bold', 'Italic'}) do\n"
      "  doc:Clear(2)\n"
      "  ed:Insert('太字 普通')\n"
      "  if look ~= 'none' then local r = range(1, 1, 2); r.CharStyle[look] = true; doc.Ranges:Release(2) end\n"
      "  out(look, doc:SaveAs(FOLDER .. '/' .. look .. '.obw', nil, nil, nil, 60))\n"
      "end\n";
  ASSERT_EQ(Run(script), "none\t0\nBold\t0\nItalic\t0\n");
  // Stream by stream, on a clock that stands still: only the body may differ.
  auto streams = [this](const char* name) {
    std::map<std::u16string, std::string> out;
    std::shared_ptr<platform::Storage> root;
    const std::string path = (std::filesystem::path(Folder()) / name).string();
    EXPECT_EQ(platform::OpenCompoundFile(path, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &root),
              platform::S_OK);
    std::vector<platform::ElementStat> elements;
    if (!root || platform::Failed(root->EnumElements(&elements))) return out;
    for (const platform::ElementStat& e : elements) {
      std::shared_ptr<platform::Stream> stream;
      if (e.type != platform::ElementType::Stream ||
          platform::Failed(root->OpenStream(e.name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream))) {
        continue;
      }
      std::string bytes(static_cast<std::size_t>(e.size), '\0');
      std::uint32_t n = 0;
      EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &n), platform::S_OK);
      out[e.name] = bytes.substr(0, n);
    }
    return out;
  };
  auto differing = [](const std::map<std::u16string, std::string>& a, const std::map<std::u16string, std::string>& b) {
    std::set<std::u16string> names;
    for (const auto& [name, bytes] : a) {
      const auto it = b.find(name);
      if (it == b.end() || it->second != bytes) names.insert(name);
    }
    return names;
  };
  const auto plain = streams("none.obw"), bold = streams("Bold.obw"), italic = streams("Italic.obw");
  ASSERT_FALSE(plain.empty());
  // Bold and italic differ in the body, where each differs from plain too.
  const auto boldPlain = differing(bold, plain), italicPlain = differing(italic, plain);
  const auto boldItalic = differing(bold, italic);
  EXPECT_TRUE(differing(plain, streams("none.obw")).empty());
  EXPECT_FALSE(boldItalic.empty());
  for (const std::u16string& name : boldItalic) {
    EXPECT_TRUE(boldPlain.count(name) && italicPlain.count(name));
  }
}

// The characters an input method types that the code page holds under
// other code points come back as the code page's forms; those it cannot hold
// at all are named by the save, a surrogate pair as one character.
TEST_F(ScriptOldFormatLooks, SymbolsOutsideTheCodePageAreKeptAsItsFormsOrNamed) {
  platform::ResetMessageBoxesForTests();
  const std::string script =
      "ed:Insert('〜−—‖¢£¬¦‾¥ ∀≒♪ 𠮷野家 é€ かな')\n"
      "for _, f in ipairs({{60, 'c.obw'}, {50, 'c.oaw'}}) do\n"
      "  out('save', doc:SaveAs(FOLDER .. '/' .. f[2], nil, nil, nil, f[1]))\n"
      "  out('load', doc:Load(FOLDER .. '/' .. f[2]), text()[1])\n"
      "  doc:Clear(2)\n"
      "  ed:Insert('〜−—‖¢£¬¦‾¥ ∀≒♪ 𠮷野家 é€ かな')\n"
      "end\n";
  EXPECT_EQ(Run(script),
            "save\t0\n"
            "load\t0\t～－―∥￠￡￢￤￣￥ ∀≒♪ 　野家 　　 かな\n"
            "save\t0\n"
            "load\t0\t～－―∥￠￡￢￤￣￥ ∀≒♪ 　野家 　　 かな\n");
  const auto boxes = platform::TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, u"この形式で保存できない文字を空白にしました: 1 x U+00E9 é, 1 x U+20AC €, 1 x U+20BB7 𠮷");
  }
}

TEST_F(ScriptOldFormatLooks, AScriptsSaveNamesTheCharactersItCouldNotKeep) {
  const std::filesystem::path folder(Folder());
  {
    std::ofstream script(folder / "save.lua");
    script << "local doc = Control.Document\n"
              "doc.Edit:Insert('©2026 〜 🍣 ©')\n"
              "print('saved', doc:SaveAs('n.obw', nil, nil, nil, 60))\n"
              "doc:Clear(2)\n"
              "doc.Edit:Insert('かな 〜 ∥')\n"
              "print('saved', doc:SaveAs('k.obw', nil, nil, nil, 60))\n";
  }
  const testing::RunResult r = testing::RunMavo(folder.string(), "script save.lua");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output,
            "mavo: 保存: この形式で保存できない文字を空白にしました: 2 x U+00A9 ©, 1 x U+1F363 🍣\n"
            "saved\t0\n"
            "saved\t0\n");
}

}  // namespace
}  // namespace mavo::host
