// Postcard auto-layout as a script reaches it: the document's areas and
// their items by name, the layout into layout boxes, the digit boxes from
// the postcard settings file, and the data through a save and a load.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/print/tests/pdf_words.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

using namespace platform;

// box(i): "name-code/left/top/width/height" of the i-th layout box, the
// name's last three units as numbers.
constexpr char kBoxOf[] =
    "local function box(i)\n"
    "  local b = Control.Document.LayoutBoxes:Item(i)\n"
    "  if not b then return '<none>' end\n"
    "  local codes = {}\n"
    "  for _, c in utf8.codes(b.Name) do codes[#codes + 1] = c end\n"
    "  return string.format('%d.%d.%d/%.2f/%.2f/%.2f/%.2f', codes[4], codes[5], codes[6], b.HOffset, b.VOffset,\n"
    "                       b.Width, b.Height)\n"
    "end\n";

class ScriptPostcard : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) {
    return ScriptOutputTest::Run(std::string(kBoxOf) + script, "=postcard");
  }
  // The postcard settings file the setup names: every card with boxes
  // 10 mm apart from (1000 + 100 * card, 2000), one box 500 by 700, except
  // the keys left out.
  void WriteDigitSettings(const std::u16string& missingSection = u"", const std::u16string& missingKey = u"") {
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Orvane\\Common\\Setup\\Folder", key),
              ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Mavowin8Pcard", Folder()), ERROR_SUCCESS);
    const std::u16string sections[] = {u"普通", u"年賀", u"エコー", u"かもめーる", u"白", u"１／２", u"２／３"};
    const std::u16string sets[] = {u"宛先５桁", u"宛先７桁", u"差出５桁", u"差出７桁"};
    const int counts[] = {5, 7, 5, 7};
    const std::u16string digits = u"１２３４５６７";
    std::string ini;
    for (int card = 0; card < 7; ++card) {
      ini += "[" + UnicodeToAnsi(sections[card]) + "]\r\n";
      int entry = 0;
      for (int s = 0; s < 4; ++s) {
        for (int d = 0; d < counts[s]; ++d, ++entry) {
          const std::u16string name = sets[s] + digits[d];
          if (sections[card] == missingSection && name == missingKey) continue;
          const int left = 1000 + 100 * card + 1000 * d;
          ini += UnicodeToAnsi(name) + "=" + std::to_string(left) + "," + std::to_string(2000 + entry) + "," +
                 std::to_string(left + 500) + "," + std::to_string(2700 + entry) + "\r\n";
        }
      }
    }
    std::ofstream(Folder() + "/ovhgk.ini", std::ios::binary) << ini;
  }
};

TEST_F(ScriptPostcard, ANewDocumentsAreasTakeTheirRectanglesFromTheCardType) {
  const std::string out = Run(
      "local areas = Control.Document.AutoLayoutAreas\n"
      "out(areas.Count, areas.Type, areas.Status, areas.StatusEnable)\n"
      "areas.Type = 1\n"
      "local a = areas:Add('宛名縦')\n"
      "local items = a.AutoLayoutBoxes\n"
      "out(a.Name, a.Left, a.Top, a.Width, a.Height, a.Page, items.Count, items:Item(1).Name, items:Item(13).Name)\n"
      "out(areas:Add('裏差縦'), areas:Add('裏差縦', 3), areas:Add('宛名縦', 1, 2), areas.Count)\n"
      "local back = areas:Add('裏差縦', nil, 10, 20, 30, 40)\n"
      "out(back.Top, back.Left, back.Width, back.Height, back.Page, back.AutoLayoutBoxes.Count)\n"
      "local odd = areas:Add('はがき', 2, 1, 2, 3, 4)\n"
      "out(odd.Name, odd.Page, odd.AutoLayoutBoxes.Count, areas.Count)\n"
      "out(areas:Add('宛郵', 4).Page, areas:Add('宛郵', 1).Left, areas:Add('宛郵', 1, 1, 2))\n"
      // Top moves one edge, Width the far one.
      "a.Top = 30\n"
      "a.Width = 20\n"
      "out(a.Top, a.Height, a.Left, a.Width)\n"
      "out(areas:Item(1).Top, areas:Item('宛郵').Page, areas:Item('差縦Ａ'), areas:Item(99))\n");
  EXPECT_EQ(out,
            "0\t2\t0\t1\n"
            "宛名縦\t40.0\t25.0\t35.0\t100.0\t1\t13\t社\t連４敬\n"
            "nil\tnil\tnil\t1\n"
            "10.0\t20.0\t30.0\t40.0\t1\t24\n"
            "\t2\t0\t3\n"
            "4\t47.5\tnil\n"
            "30.0\t95.0\t40.0\t20.0\n"
            "30.0\t4\tnil\tnil\n");
}

TEST_F(ScriptPostcard, TheCardTypeResetsTheAreasToItsDefaults) {
  const std::string out = Run(
      "local areas = Control.Document.AutoLayoutAreas\n"
      "local a = areas:Add('宛名縦')\n"
      "local cases = {{2, 2, 135.0}, {7, 7, 86.0}, {9, -1, 86.0}, {3, 3, 87.0}, {'宛名縦', -1, 87.0},\n"
      "               {true, -1, 87.0}, {'かもめーる', 4, 120.0}}\n"
      "for _, c in ipairs(cases) do\n"
      "  areas.Type = c[1]\n"
      "  out(tostring(c[1]), areas.Type == c[2], a.Top + a.Height == c[3])\n"
      "end\n"
      // A card put by name keeps only the seven fixed rectangles: 宛郵 has one, 宛名縦 the last card's.
      "areas.Type = '宛郵'\n"
      "out(areas:Add('宛郵').Left, areas:Add('宛名縦').Height, areas.Type)\n"
      // An area without a default rectangle leaves the card type unset.
      "areas:Add('裏差縦', 1, 1, 2, 3, 4)\n"
      "areas.Type = 1\n"
      "out(areas.Type, a.Height)\n");
  EXPECT_EQ(out,
            "2\ttrue\ttrue\n"
            "7\ttrue\ttrue\n"
            "9\ttrue\ttrue\n"
            "3\ttrue\ttrue\n"
            "宛名縦\ttrue\ttrue\n"
            "true\ttrue\ttrue\n"
            "かもめーる\ttrue\ttrue\n"
            "47.5\t95.0\t-1\n"
            "-1\t100.0\n");
}

TEST_F(ScriptPostcard, ItemsAreFoundByNameAndPositionAndKeepTheirFontNames) {
  const std::string out = Run(
      "local areas = Control.Document.AutoLayoutAreas\n"
      "local code = areas:Add('宛郵').AutoLayoutBoxes\n"
      "out(code.Count, code:Item('郵') == code:Item(1), code:Item('名'), code:Item(2), code:Item(0))\n"
      "local names = {}\n"
      "for item in areas:Add('宛住縦').AutoLayoutBoxes:_NewEnum() do names[#names + 1] = item.Name end\n"
      "out(table.concat(names, ','))\n"
      "local f = code:Item(1)\n"
      "f.String = 1234567\n"
      "f.JapaneseFont = string.rep('明', 80)\n"
      "f.KanaFont = 'ゴシック'\n"
      "out(f.String, utf8.len(f.JapaneseFont), f.KanaFont)\n"
      // A number clears the name; an empty or boolean value keeps it.
      "f.KanaFont = 2\n"
      "f.JapaneseFont = true\n"
      "out(f.KanaFont == '', utf8.len(f.JapaneseFont))\n"
      "out(f:SetFont('明朝', 'ゴシック'), f:SetFont(0, 2, 3, 'x'), f:SetFont())\n");
  EXPECT_EQ(out,
            "1\ttrue\tnil\tnil\tnil\n"
            "住１,住２\n"
            "1234567\t63\tゴシック\n"
            "true\t63\n"
            "1\t0\t1\n");
}

TEST_F(ScriptPostcard, TheLayoutMakesOneBoxPerItemWithTextAndMovesItOnTheNextRun) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local areas = doc.AutoLayoutAreas\n"
      "areas.Type = 1\n"
      "local a = areas:Add('宛名縦')\n"
      "local name = a.AutoLayoutBoxes:Item('名')\n"
      "name.String = '甲乙'\n"
      "out(a.mode, doc.LayoutBoxes.Count)\n"
      "a.mode = 7\n"
      "out(doc.LayoutBoxes.Count)\n"
      // The name alone fills 120 of 350 units: its band moves by 0.4 x 230.
      "a.mode = 2\n"
      "out(doc.LayoutBoxes.Count, box(1), name.String)\n"
      "a.Left = 50\n"
      "a.mode = 2\n"
      "out(doc.LayoutBoxes.Count, box(1))\n"
      // An honorific joins; an item emptied keeps its old box.
      "a.AutoLayoutBoxes:Item('名敬').String = '様'\n"
      "a.mode = 2\n"
      "out(doc.LayoutBoxes.Count, box(2))\n"
      "a.AutoLayoutBoxes:Item('名敬').String = ''\n"
      "a.mode = 2\n"
      "out(doc.LayoutBoxes.Count)\n"
      // An area of no width has nowhere to put its items.
      "local flat = areas:Add('宛名横', 1, 10, 10, 0, 20)\n"
      "flat.AutoLayoutBoxes:Item('名').String = '丙丁'\n"
      "flat.mode = 2\n"
      "out(doc.LayoutBoxes.Count)\n");
  EXPECT_EQ(out,
            "1\t0\n"
            "0\n"
            "1\t209.107.1/49.20/37.00/12.00/72.00\t甲乙\n"
            "1\t209.107.1/55.20/37.00/12.00/72.00\n"
            "2\t209.108.1/67.20/112.00/7.80/12.00\n"
            "2\n"
            "2\n");
}

TEST_F(ScriptPostcard, DeletingAnAreaTakesItsBoxesAndEveryAreaOfItsKind) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local areas = doc.AutoLayoutAreas\n"
      "local a = areas:Add('宛名縦')\n"
      "local twin = areas:Add('宛名縦')\n"
      "local keep = areas:Add('宛住縦')\n"
      "a.AutoLayoutBoxes:Item('名').String = '甲乙'\n"
      "keep.AutoLayoutBoxes:Item('住１').String = '東京都'\n"
      "a.mode = 2\n"
      "keep.mode = 2\n"
      "local item = a.AutoLayoutBoxes:Item('名')\n"
      "out(doc.LayoutBoxes.Count, areas.Count)\n"
      "out(a:Delete(), areas.Count, doc.LayoutBoxes.Count, box(1))\n"
      // The deleted area, its twin and their items answer nothing and change nothing.
      "a.Top = 5\n"
      "twin.mode = 2\n"
      "out(a.Name, a.Top, twin.Name, twin:Delete(), item.String, areas:Item(1).Name, doc.LayoutBoxes.Count)\n"
      "out(areas:Add('宛郵').Name, areas.Count)\n");
  EXPECT_EQ(out,
            "2\t3\n"
            "true\t1\t1\t207.102.1/82.91/25.00/7.72/107.80\n"
            "nil\tnil\tnil\tnil\tnil\t宛住縦\t1\n"
            "宛郵\t2\n");
}

TEST_F(ScriptPostcard, TheAreasComeBackFromASavedDocument) {
  const std::string path = Folder() + "/card.omd";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local areas = doc.AutoLayoutAreas\n"
      "areas.Type = 2\n"
      "local to = areas:Add('宛名縦')\n"
      "to.AutoLayoutBoxes:Item('名').String = '甲乙 丙丁'\n"
      "to.AutoLayoutBoxes:Item('名敬').String = '様'\n"
      "to.AutoLayoutBoxes:Item('社').KanaFont = 'ない書体'\n"
      "local from = areas:Add('差縦Ａ', 2, 10.25, 5.5, 27, 60)\n"
      "from.AutoLayoutBoxes:Item('住１').String = '神奈川県横浜市中区山下町１２３番地４５６号室'\n"
      "from.AutoLayoutBoxes:Item('ＴＥＬ').String = '045  123  4567'\n"
      "to.mode = 2\n"
      "from.mode = 2\n"
      "local made = doc.LayoutBoxes.Count\n"
      "areas.Status = 0x10\n"
      "areas.CurrentRecord = 7\n"
      "out('save', doc:SaveAs('" + path + "'), made)\n"
      "out('load', doc:Load('" + path + "'))\n"
      // The last document's objects find nothing in the loaded one.
      "out(to.Name, from.Name, to.AutoLayoutBoxes)\n"
      "areas = doc.AutoLayoutAreas\n"
      "local a, b = areas:Item(1), areas:Item(2)\n"
      "out(areas.Count, areas.Type, areas.Status, areas.StatusEnable, areas.CurrentRecord)\n"
      "out(a.Name, a.Left, a.Top, a.Width, a.Height, a.Page)\n"
      "out(b.Name, b.Left, b.Top, b.Width, b.Height, b.Page)\n"
      "out(a.AutoLayoutBoxes:Item('名').String, a.AutoLayoutBoxes:Item('社').KanaFont)\n"
      "out(b.AutoLayoutBoxes:Item('住１').String, b.AutoLayoutBoxes:Item('ＴＥＬ').String)\n"
      // Status 0 leaves no data in the next save.
      "areas.Status = 0\n"
      "out('again', doc:SaveAs('" + path + "'), doc:Load('" + path + "'), doc.AutoLayoutAreas.Count)\n");
  EXPECT_EQ(out,
            "save\t0\t5\n"
            "load\t0\n"
            "nil\tnil\tnil\n"
            "2\t2\t16\t1\t7\n"
            "宛名縦\t40.0\t25.0\t35.0\t110.0\t1\n"
            "差縦Ａ\t5.5\t10.25\t27.0\t60.0\t2\n"
            "甲乙 丙丁\tない書体\n"
            "神奈川県横浜市中区山下町１２３番地４５６号室\t045  123  4567\n"
            "again\t0\t0\t0\n");
}

// A card filled by a script and laid out, saved and loaded: the boxes, the
// areas and the items come back as they were, and the boxes print their texts.
TEST_F(ScriptPostcard, ALaidOutCardComesBackFromItsFileWithTheSameBoxesAndTexts) {
  const std::string path = Folder() + "/filled.omd";
  const std::string blank = Folder() + "/blank.omd";
  const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_postcard.pdf");
  const std::string script =
      "local doc = Control.Document\n"
      "doc:SaveAs('" + blank + "')\n"
      "doc.Edit:Insert('本文')\n"
      "local areas = doc.AutoLayoutAreas\n"
      "areas.Type = 1\n"
      "local to = areas:Add('宛名縦')\n"
      "to.AutoLayoutBoxes:Item('名').String = '甲乙'\n"
      "to.AutoLayoutBoxes:Item('名敬').String = '様'\n"
      "local from = areas:Add('差縦Ａ')\n"
      "from.AutoLayoutBoxes:Item('住１').String = '東京都千代田区丸の内１丁目'\n"
      "from.AutoLayoutBoxes:Item('名').String = '丙丁'\n"
      "to.mode = 2\n"
      "from.mode = 2\n"
      "areas.Status = 0x10\n"
      // Every box, then every area with its items' texts.
      "local function card()\n"
      "  local t = {}\n"
      "  for i = 1, doc.LayoutBoxes.Count do t[#t + 1] = box(i) end\n"
      "  local a = doc.AutoLayoutAreas\n"
      "  t[#t + 1] = string.format('%d %d %d', a.Count, a.Type, a.Status)\n"
      "  for i = 1, a.Count do\n"
      "    local area = a:Item(i)\n"
      "    local texts = {}\n"
      "    for item in area.AutoLayoutBoxes:_NewEnum() do texts[#texts + 1] = item.String end\n"
      "    t[#t + 1] = string.format('%s/%.2f/%.2f/%.2f/%.2f/%d/%s', area.Name, area.Left, area.Top, area.Width,\n"
      "                              area.Height, area.Page, table.concat(texts, ','))\n"
      "  end\n"
      "  return table.concat(t, '\\n')\n"
      "end\n"
      "local before = card()\n"
      "out('save', doc:SaveAs('" + path + "'))\n"
      // A document without boxes or areas in between.
      "out('blank', doc:Load('" + blank + "'), doc.LayoutBoxes.Count, doc.AutoLayoutAreas.Count)\n"
      "out('load', doc:Load('" + path + "'))\n"
      "local after = card()\n"
      "out('same', after == before)\n"
      "out(after)\n"
      "out('print', doc:PrintOut(1, 1, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n";
  platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
  const std::string out = Run(script);
  platform::ClearPrintDestination();
  EXPECT_EQ(out,
            "save\t0\n"
            "blank\t0\t0\t0\n"
            "load\t0\n"
            "same\ttrue\n"
            "209.107.1/49.20/37.00/12.00/72.00\n"
            "209.108.1/61.20/112.00/12.00/12.00\n"
            "201.102.1/11.23/58.00/4.21/58.80\n"
            "201.107.1/15.44/82.00/7.20/36.00\n"
            "2 1 16\n"
            "宛名縦/40.00/25.00/35.00/100.00/1/,,,甲乙,様,,,,,,,,\n"
            "差縦Ａ/5.00/58.00/27.00/60.00/1/,東京都千代田区丸の内１丁目,,,,,丙丁" + std::string(17, ',') + "\n"
            "print\t0\n");
  // The loaded boxes print what the layout put in them.
  std::string printed;
  for (const platform::testing::PdfWord& w : platform::testing::ReadPdfWords(pdf)) printed += w.text;
  std::filesystem::remove(pdf);
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  // Vertical boxes print character by character; the address box shows its
  // text prepared for vertical writing (１ as 一), the item keeps its own.
  for (const char* text : {"本文", "甲", "乙", "様", "丙", "丁", "千", "代", "丸", "一"}) {
    EXPECT_NE(printed.find(text), std::string::npos) << text << " in " << printed;
  }
  EXPECT_EQ(printed.find("１"), std::string::npos) << printed;
}

// An older-format file carries the Status in record 8199 of its document
// record stream: a load takes it, and a file without the record gives 0.
TEST_F(ScriptPostcard, AnOlderFileGivesTheAreasTheStatusOfItsRecord) {
  const std::string path = Folder() + "/card.obw";
  ASSERT_EQ(Run("local doc = Control.Document\n"
                "doc.Edit:Insert('本文')\n"
                "doc.AutoLayoutAreas.Status = 0x10\n"
                "out(doc:SaveAs('" + path + "', nil, nil, nil, 60))\n"
                "out(doc:Load('" + path + "'), doc.AutoLayoutAreas.Status)\n"),
            "0\n0\t0\n");
  {
    constexpr std::uint32_t kRw = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(path, kRw, &root), S_OK);
    std::shared_ptr<Stream> records;
    // The document record stream: a 32-bit total, then records of a 16-bit id
    // and a 32-bit length that counts the id and itself, little-endian.
    ASSERT_EQ(root->OpenStream(u"OVSG_0001000000011", kRw, &records), S_OK);
    ElementStat stat;
    ASSERT_EQ(records->Stat(&stat), S_OK);
    const std::uint8_t status[] = {0x07, 0x20, 10, 0, 0, 0, 0x20, 0, 0, 0};
    const auto total = static_cast<std::uint32_t>(stat.size + sizeof status);
    const std::uint8_t head[] = {static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                                 static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24)};
    ASSERT_EQ(records->Seek(0, SeekOrigin::End), S_OK);
    ASSERT_EQ(records->Write(status, sizeof status), S_OK);
    ASSERT_EQ(records->Seek(0, SeekOrigin::Set), S_OK);
    ASSERT_EQ(records->Write(head, sizeof head), S_OK);
    records.reset();
    ASSERT_EQ(root->Commit(), S_OK);
  }
  EXPECT_EQ(Run("local doc = Control.Document\n"
                "out(doc:Load('" + path + "'), doc.AutoLayoutAreas.Status, doc.AutoLayoutAreas.StatusEnable)\n"
                // Written in the current format, the data now stay with the document.
                "out(doc:SaveAs('" + Folder() + "/card.omd'), doc:Load('" + Folder() + "/card.omd'), "
                "doc.AutoLayoutAreas.Status)\n"),
            "0\t32\t1\n0\t0\t32\n");
}

TEST_F(ScriptPostcard, PostalCodeDigitsGoIntoTheBoxesOfTheSettingsFile) {
  WriteDigitSettings();
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local areas = doc.AutoLayoutAreas\n"
      "areas.Type = 1\n"
      "local code = areas:Add('宛郵')\n"
      "local item = code.AutoLayoutBoxes:Item(1)\n"
      "item.String = '1234'\n"
      "code.mode = 2\n"
      "out(doc.LayoutBoxes.Count)\n"
      "item.String = '123-4567'\n"
      "code.mode = 2\n"
      "out(doc.LayoutBoxes.Count, item.String)\n"
      "out(box(1))\n"
      "out(box(7))\n");
  // Card 301 is the second section; the seven-digit addressee boxes are entries 5-11 in it.
  EXPECT_EQ(out,
            "0\n"
            "7\t123-4567\n"
            "205.101.1/11.00/20.05/5.00/7.00\n"
            "205.101.7/71.00/20.11/5.00/7.00\n");
}

TEST_F(ScriptPostcard, AMissingSettingsKeyMakesNoDigitBoxForAnyCard) {
  WriteDigitSettings(u"２／３", u"差出７桁７");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local areas = doc.AutoLayoutAreas\n"
      "local code = areas:Add('宛郵')\n"
      "code.AutoLayoutBoxes:Item(1).String = '12345'\n"
      "for _, card in ipairs({1, 2, 7}) do\n"
      "  areas.Type = card\n"
      "  code.mode = 2\n"
      "end\n"
      "out(doc.LayoutBoxes.Count)\n");
  EXPECT_EQ(out, "0\n");
}

}  // namespace
}  // namespace mavo::host
