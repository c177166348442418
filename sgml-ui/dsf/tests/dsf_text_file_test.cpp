// The DSF text file in the editor: the shared table of lines both readers
// read alike, the writer's exact layout, and a written file read back whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/tests/dsf_reading_cases.h"
#include "sgml-ui/dsf/dsf_catalogue.h"
#include "sgml-ui/dsf/dsf_header.h"
#include "sgml-ui/dsf/dsf_output_stream.h"
#include "sgml-ui/dsf/dsf_strings.h"
#include "sgml-ui/dsf/dsf_text_file.h"
#include "sgml-ui/dsf/entity_holder.h"
#include "sgml-ui/dsf/tag_value_holder.h"

namespace mavo::sgml {
namespace {

// The four objects of the editor's model.
struct Model {
  // Members are built in the order they are declared, so the catalogue has to stay above elements,
  // which takes a pointer to it.
  std::unique_ptr<CMavoAttr> catalogue = CMavoAttr::Load(kCatalogueFirstId);
  std::unique_ptr<CEntityHolder> entities = CEntityHolder::LoadDefaults(kEntityDefaultsFirstId);
  CTagValueHolder elements{catalogue.get()};
  CDSFHeader header;
  // The reader is made over this model's own four objects, so what it reads is found in them
  // afterwards.
  CDSFReader Reader() { return CDSFReader(*catalogue, *entities, elements, header); }
  std::int32_t Fn(const char16_t* name) const { return catalogue->FindByName(name); }
};

// Looks up one value by a field text of the form "what:argument" and gives nothing when the model
// does not hold it. "alias:title" splits into "alias" and "title"; a field without a colon, such
// as "dtd", is taken whole with an empty argument.
std::optional<std::u16string> EditorField(Model& m, const std::string& field) {
  const std::size_t colon = field.find(':');
  const std::string what = field.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : field.substr(colon + 1);
  // Each char becomes one UTF-16 unit, which is right for ASCII element names only.
  const std::u16string element(arg.begin(), arg.end());
  if (what == "name") return m.header.Heading();
  if (what == "dtd") return m.header.Doctype();
  if (what == "dtdfile") return m.header.DtdFile();
  // Only the first line of the initial text is compared.
  if (what == "init") return m.header.InitLines().empty() ? std::nullopt : std::optional(m.header.InitLines()[0]);
  if (what == "xchr") {
    // The argument is the character's code in decimal. An entry is the character, one separator
    // and the replacement, so "xchr:38" finds "& &amp;" and substr(2) gives "&amp;". The first
    // match wins.
    for (std::int32_t i = 0; i < m.entities->Count(EntityList::kX); ++i) {
      const std::u16string e = m.entities->EntryAt(EntityList::kX, i);
      if (e[0] == static_cast<char16_t>(std::stoi(arg))) return e.substr(2);
    }
    return std::nullopt;
  }
  CTagValue* e = m.elements.Find(element);
  if (!e) return std::nullopt;
  if (what == "alias") return e->alias;
  if (what == "note") return e->note;
  if (what == "search") return e->search;
  // The level becomes a single digit, so this works for 0 to 9.
  if (what == "level") return std::u16string(1, static_cast<char16_t>(u'0' + e->level));
  // Any other field name ends up here and asks for the first argument of サイズ, as decimal text, and
  // only while that function is enabled.
  const std::int32_t size = m.Fn(u"サイズ");
  if (!e->IsEnabled(size)) return std::nullopt;
  const std::string v = std::to_string(e->GetValue(size, 0));
  return std::u16string(v.begin(), v.end());
}

TEST(DsfTextFile, TheSharedCasesReadAsTheLibraryReadsThem) {
  for (const testing::DsfReadingCase& c : testing::kDsfReadingCases) {
    // A new model for each case keeps one case's lines from showing up in the next.
    Model m;
    m.Reader().ReadText(c.text, 0);
    const std::optional<std::u16string> got = EditorField(m, c.field);
    if (c.expected) {
      EXPECT_EQ(got, std::optional<std::u16string>(c.expected)) << c.field << " " << platform::Utf16ToUtf8(c.text);
    } else {
      EXPECT_EQ(got, std::nullopt) << c.field;
    }
  }
}

// Form lines in the editor's own reading: an empty place keeps the default,
// a name missing from the catalogue still makes the entry, checks are 0/1,
// a text argument loses its quotes and escapes.
TEST(DsfTextFile, FormLinesEnableTheirFunctionsWithTheirArguments) {
  Model m;
  m.Reader().ReadText(
      u"Form( s ) = サイズ( , )\r\n"
      u"Form( t ) = 和文( \"明\\\"朝\", 5, ) + 倍率( , 150, 7 ) + 太字( 1 )\r\n"
      u"Form( u ) = 仮名\r\n"
      u"FORM( v ) = 文字揃え( 2 ) + ページ\r\n",
      0);
  const CTagValue* s = m.elements.Find(u"s");
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsEnabled(m.Fn(u"サイズ")));
  // Both places in サイズ( , ) are empty, so the value is the default, 105.
  EXPECT_EQ(s->GetValue(m.Fn(u"サイズ"), 0), 105);
  const CTagValue* t = m.elements.Find(u"t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetText(m.Fn(u"和文"), 0), u"明\"朝");
  // A check given as 5 is stored as 1, and the empty third place leaves its check off.
  EXPECT_TRUE(t->GetFlag(m.Fn(u"和文"), 1));
  EXPECT_EQ(t->GetValue(m.Fn(u"和文"), 1), 1);
  EXPECT_FALSE(t->GetFlag(m.Fn(u"和文"), 2));
  // The empty first place keeps its default of 100 while the second takes 150: places are counted
  // by their commas, not by the values present.
  EXPECT_EQ(t->GetValue(m.Fn(u"倍率"), 0), 100);
  EXPECT_EQ(t->GetValue(m.Fn(u"倍率"), 1), 150);
  // Three functions are named on the line but two are kept, 和文 and 倍率; 太字 adds no assignment.
  EXPECT_EQ(t->Assignments().size(), 2u);
  const CTagValue* u = m.elements.Find(u"u");
  ASSERT_NE(u, nullptr);
  // 仮名 adds no assignment, yet the element itself exists.
  EXPECT_TRUE(u->Assignments().empty());
  // The line says FORM and v, the lookup says V: neither the keyword nor the element name depends
  // on case.
  const CTagValue* v = m.elements.Find(u"V");
  ASSERT_NE(v, nullptr);
  // ページ is stored as the element's level, not as an assignment.
  EXPECT_EQ(v->level, kLevelPage);
  EXPECT_EQ(v->GetValue(m.Fn(u"文字揃え"), 0), 2);
}

class DsfTextFileOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path Path(const char* name) const { return std::filesystem::path(home_.folder()) / name; }
  static std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The model written through the stream in its header's form; the commit's answer.
  static platform::HRESULT Save(Model& m, const std::filesystem::path& p) {
    // When Create fails there is no stream to release, so its result goes straight back.
    IStream* s = nullptr;
    platform::HRESULT hr = CDSFOutputStream::Create(m.header.EncodingMark(), p.u16string().c_str(), &s);
    if (platform::Failed(hr)) return hr;
    // The order of the three writers is the order of the sections in the file. && stops at the
    // first one that fails; the stream is then released without a commit, so the target is not
    // replaced.
    const bool written = WriteDsfHeader(*s, m.header) && WriteDsfElements(*s, m.elements) && WriteDsfEntities(*s, *m.entities);
    hr = written ? s->Commit(0) : platform::E_FAIL;
    s->Release();
    return hr;
  }
  platform::TempSettingsHome home_;
};

// The exact text Fill's model must give, without the mark the test puts in front. Quotes and
// backslashes are escaped in the file: the model's dtd\report.dtd is written with two backslashes,
// which takes four in this literal. Any change to Fill or to the writers' layout has to be matched
// here.
constexpr char16_t kWritten[] =
    u"\r\n#\r\n#   DSF Info\r\n#\r\n"
    u"NAME    = \"報告 \\\"書\\\"\"\r\n"
    u"DTD     = \"report PUBLIC \\\"-//M//DTD r//JA\\\"\"\r\n"
    u"DTDFILE = \"dtd\\\\report.dtd\"\r\n"
    u"\r\n#\r\n#   Init Text\r\n#\r\n"
    u"INIT    = \"<report>\"\r\n"
    u"INIT    = \"\"\r\n"
    u"INIT    = \"</report>\"\r\n"
    u"\r\n#\r\n#   Unknown Text\r\n#\r\n"
    u"\"Color = blue # kept\"\r\n"
    u"\r\n#\r\n#   Form\r\n#\r\n"
    u"Form( title ) = 段落 + サイズ( 140 ) + 和文( \"IPA\\\\明朝\", 1, 0 ) + 文字揃え( 1 )\r\n"
    u"Form( sec ) = ページ\r\n"
    u"Form( em ) = ベース位置シフト( -10 )\r\n"
    u"\r\n#\r\n#   Alias\r\n#\r\n"
    u"Alias( title ) = \"題\\\\名\"\r\n"
    u"\r\n#\r\n#   Note\r\n#\r\n"
    u"Note( title ) = \"見出し\"\r\n"
    u"\r\n#\r\n#   Search\r\n#\r\n"
    u"Search( em ) = \"強調\"\r\n"
    u"\r\n#\r\n#  Entity Characters\r\n#\r\n"
    u"XChr( 0x0026 ) = \"&amp;\"\r\n"
    u"XChr( 0x003c ) = \"&lt;\"\r\n"
    u"YChr( 0x3000 ) = \"&ensp;\"\r\n";

void Fill(Model& m) {
  static_cast<void>(m.header.SetHeading(u"報告 \"書\""));
  static_cast<void>(m.header.SetDoctype(u"report PUBLIC \"-//M//DTD r//JA\""));
  static_cast<void>(m.header.SetDtdFile(u"dtd\\report.dtd"));
  // The empty middle line must survive as INIT = "" and not be skipped.
  for (const char16_t* line : {u"<report>", u"", u"</report>"}) m.header.AddInitLine(line);
  m.header.AddUnrecognisedLine(u"Color = blue # kept");
  CTagValue* title = m.elements.Get(u"title");
  title->level = kLevelParagraph;
  // The value is set before the function is enabled here, and after it for 文字揃え below; both must
  // reach the file, so enabling may not reset a value.
  title->SetValue(m.Fn(u"サイズ"), 0, 140);
  title->SetEnabled(m.Fn(u"サイズ"), true);
  title->SetEnabled(m.Fn(u"倍率"), false);  // touched, then switched off: not written
  title->SetEnabled(m.Fn(u"和文"), true);
  title->SetText(m.Fn(u"和文"), 0, u"IPA\\明朝");
  title->SetFlag(m.Fn(u"和文"), 1, true);
  title->SetEnabled(m.Fn(u"文字揃え"), true);
  title->SetValue(m.Fn(u"文字揃え"), 0, 1);
  title->alias = u"題\\名";
  title->note = u"見出し";
  m.elements.Get(u"sec")->level = kLevelPage;  // no function: its level alone
  // Get creates the element, but with no level, function or text it gets no line, and Find returns
  // null for it after reading back.
  m.elements.Get(u"plain");                    // nothing to write
  CTagValue* em = m.elements.Get(u"em");
  em->SetEnabled(m.Fn(u"ベース位置シフト"), true);
  em->SetValue(m.Fn(u"ベース位置シフト"), 0, -10);
  em->search = u"強調";
  // An alias that is set but empty gives no Alias line.
  em->alias = u"";
  // The default entities have to go first, or they would be written along with the three added
  // here.
  m.entities->Clear();
  // The separator may be a space or a tab. The file does not record which, and reading back gives
  // a tab in every case checked below.
  static_cast<void>(m.entities->Add(u"& &amp;", EntityList::kX));
  static_cast<void>(m.entities->Add(u"<\t&lt;", EntityList::kX));
  static_cast<void>(m.entities->Add(u"\u3000 &ensp;", EntityList::kY));
}

// The writer's layout, byte for byte, in each of the three forms; read back,
// the file gives the model that was written (the level of an element without
// a function included), and a big-endian DSF stays big-endian.
TEST_F(DsfTextFileOnDisk, AWrittenDsfReadsBackAsItWasInEachForm) {
  for (std::uint32_t mark : {0u, 0xFEFFu, 0xFFFEu}) {
    Model m;
    Fill(m);
    m.header.SetEncodingMark(mark);
    const std::filesystem::path p = Path("report.dsf");
    ASSERT_EQ(Save(m, p), platform::S_OK);
    std::string expected;
    if (mark == 0) {
      // Without a mark the whole text goes through the code page, so the Japanese names are
      // written in its bytes.
      expected = platform::UnicodeToAnsi(kWritten);
    } else {
      expected = mark == 0xFEFF ? "\xFF\xFE" : "\xFE\xFF";
      for (char16_t c : std::u16string_view(kWritten)) {
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        // The braces build a string of exactly two chars. The high byte of ASCII text is zero, and
        // appending it as a C string would stop there. '#' is 0x23, 0x00 in the first form and
        // 0x00, 0x23 in the second.
        expected += mark == 0xFEFF ? std::string{lo, hi} : std::string{hi, lo};
      }
    }
    EXPECT_EQ(Bytes(p), expected) << mark;

    Model back;
    // Zero is the reader's answer for success.
    ASSERT_EQ(back.Reader().Read(p.u16string().c_str()), 0);
    // The new model was told nothing about the form, so the mark must come from the file itself;
    // the second save below relies on it.
    EXPECT_EQ(back.header.EncodingMark(), mark);
    EXPECT_EQ(back.header.Heading(), m.header.Heading());
    EXPECT_EQ(back.header.Doctype(), m.header.Doctype());
    EXPECT_EQ(back.header.DtdFile(), m.header.DtdFile());
    EXPECT_EQ(back.header.InitLines(), m.header.InitLines());
    EXPECT_EQ(back.header.UnrecognisedLines(), m.header.UnrecognisedLines());
    ASSERT_EQ(back.entities->Count(EntityList::kX), 2);
    // The entries come back in the order they were added, with the tab this one was given.
    EXPECT_EQ(back.entities->EntryAt(EntityList::kX, 1), u"<\t&lt;");
    // Added with a space, this entry comes back with a tab.
    EXPECT_EQ(back.entities->EntryAt(EntityList::kY, 0), u"\u3000\t&ensp;");
    const CTagValue* title = back.elements.Find(u"title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->level, kLevelParagraph);
    EXPECT_EQ(title->GetValue(back.Fn(u"サイズ"), 0), 140);
    EXPECT_EQ(title->GetText(back.Fn(u"和文"), 0), u"IPA\\明朝");
    EXPECT_TRUE(title->GetFlag(back.Fn(u"和文"), 1));
    EXPECT_FALSE(title->IsEnabled(back.Fn(u"倍率")));
    EXPECT_EQ(title->alias, u"題\\名");
    EXPECT_EQ(title->note, u"見出し");
    ASSERT_NE(back.elements.Find(u"sec"), nullptr);
    EXPECT_EQ(back.elements.Find(u"sec")->level, kLevelPage);
    EXPECT_EQ(back.elements.Find(u"plain"), nullptr);
    EXPECT_EQ(back.elements.Find(u"em")->GetValue(back.Fn(u"ベース位置シフト"), 0), -10);
    EXPECT_EQ(back.elements.Find(u"em")->search, u"強調");
    // written again, the same bytes
    ASSERT_EQ(Save(back, Path("again.dsf")), platform::S_OK);
    // Equal bytes from the model that was read show that nothing the writer puts out is lost or
    // changed by reading.
    EXPECT_EQ(Bytes(Path("again.dsf")), expected);
  }
}

// A DSF of the size a large DTD gives: 6,000 elements with a size and an
// alias each write and read back whole; 10,000 pass the 1 MiB of text a DSF
// may hold, and the DSF written before stays as it was.
TEST_F(DsfTextFileOnDisk, ALargeDsfRoundTripsAndOneTooLargeKeepsTheOldFile) {
  const std::filesystem::path p = Path("large.dsf");
  // Both sizes save to the same path, and 6,000 must come first: its file is the one the failed
  // save has to leave alone. An element with a four-digit number and size takes about 118 bytes in
  // its two lines, so 6,000 come to some 700,000 bytes and 10,000 to some 1,180,000, past the
  // limit of 1,048,576.
  for (int count : {6000, 10000}) {
    Model m;
    m.header.SetEncodingMark(0xFEFF);
    static_cast<void>(m.header.SetHeading(u"大"));
    for (int i = 0; i < count; ++i) {
      const std::u16string n = platform::Utf8ToUtf16(std::to_string(i));
      CTagValue* e = m.elements.Get(u"要素" + n);
      e->SetEnabled(m.Fn(u"サイズ"), true);
      // Sizes run from 30 to 4999 and then start again: element 4969 gets 4999, element 4970 gets
      // 30, and the last of the 6,000 gets 30 + 1029 = 1059.
      e->SetValue(m.Fn(u"サイズ"), 0, 30 + i % 4970);
      e->alias = u"見出し" + n;
    }
    const platform::HRESULT hr = Save(m, p);
    if (count == 6000) {
      ASSERT_EQ(hr, platform::S_OK);
      Model back;
      ASSERT_EQ(back.Reader().Read(p.u16string().c_str()), 0);
      ASSERT_EQ(back.elements.Count(), count);
      const CTagValue* last = back.elements.Find(u"要素5999");
      ASSERT_NE(last, nullptr);
      EXPECT_EQ(last->GetValue(back.Fn(u"サイズ"), 0), 30 + 5999 % 4970);
      EXPECT_EQ(last->alias, u"見出し5999");
    } else {
      // The writers only fill the stream; the size is refused at the commit, whose answer Save
      // passes on.
      EXPECT_EQ(hr, platform::E_OUTOFMEMORY);
    }
  }
  // Read after the loop, so this sees the file as the failed save left it.
  Model kept;
  ASSERT_EQ(kept.Reader().Read(p.u16string().c_str()), 0);
  EXPECT_EQ(kept.elements.Count(), 6000);
}

TEST_F(DsfTextFileOnDisk, AFileThatCannotBeReadLeavesTheModel) {
  Model m;
  // A mark set beforehand lets the checks at the end show that none of the failed reads changed
  // the header.
  m.header.SetEncodingMark(0xFEFF);
  EXPECT_EQ(m.Reader().Read(Path("none.dsf").u16string().c_str()), kDsfReadFailed);
  // One byte above the largest text that is read, the same limit the stream has for writing.
  std::ofstream(Path("big.dsf"), std::ios::binary) << std::string(0x100001, 'x');
  EXPECT_EQ(m.Reader().Read(Path("big.dsf").u16string().c_str()), kDsfReadFailed);
  std::ofstream(Path("empty.dsf"), std::ios::binary) << "";
  // A file with no bytes counts as a failed read too, not as an empty DSF.
  EXPECT_EQ(m.Reader().Read(Path("empty.dsf").u16string().c_str()), kDsfReadFailed);
  EXPECT_EQ(m.header.EncodingMark(), 0xFEFFu);
  EXPECT_EQ(m.entities->Count(EntityList::kX), 4);  // the defaults stay
}

}  // namespace
}  // namespace mavo::sgml
