// The fixed-form writers on a structure: the sample, the skeleton and the
// document text filled from the ruled cells of a form.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-library/fixedform/fixed_form_writer.h"
#include "sgml-library/fixedform/tests/fixed_form_test_support.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

using testing::DtdTagQuery;

constexpr std::uint32_t kBold = 1u << 26;

// One unit of a cell with its character formatting.
struct CellUnit {
  char16_t unit;
  std::uint32_t flags;
};

// The ruled cells of a form as the editor hands them out: per line a
// paragraph block, the cell tag, the line's units and a paragraph end.
class FakeCells final : public ovmavo::CKeisenCellAccess {
 public:
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (iid == ovmavo::CKeisenCellAccess::kIid || iid == platform::IUnknown::kIid) {
      *out = static_cast<ovmavo::CKeisenCellAccess*>(this);
      return platform::S_OK;
    }
    *out = nullptr;
    return platform::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }
  platform::HRESULT Refresh(std::int32_t) override { return platform::S_OK; }
  std::int32_t GetCount() override { return static_cast<std::int32_t>(cells.size()); }
  std::int32_t GetCellPosition(std::int32_t) override { return -1; }
  platform::HRESULT SetSelect(std::int32_t, std::int32_t) override { return platform::S_OK; }
  platform::HRESULT ClearCells(const std::int32_t*, std::int16_t) override { return platform::E_NOTIMPL; }
  platform::HRESULT GetCellContents(std::int32_t index, char16_t** units, std::int32_t* count,
                                    ovmavo::SGMLCharAttributes** attributes) override {
    if (index < 0 || index >= GetCount()) return platform::E_INVALIDARG;
    const std::vector<CellUnit>& cell = cells[static_cast<std::size_t>(index)];
    *count = static_cast<std::int32_t>(cell.size());
    *units = new char16_t[cell.size()];
    *attributes = new ovmavo::SGMLCharAttributes[cell.size()];
    for (std::size_t i = 0; i < cell.size(); ++i) {
      (*units)[i] = cell[i].unit;
      std::memset((*attributes)[i].bytes, 0xFF, 40);
      (*attributes)[i].bytes[2] = (*attributes)[i].bytes[3] = 0;
      (*attributes)[i].bytes[6] = (*attributes)[i].bytes[7] = 0;
      for (int b = 0; b < 4; ++b) (*attributes)[i].bytes[36 + b] = static_cast<std::uint8_t>(cell[i].flags >> (8 * b));
    }
    return platform::S_OK;
  }
  platform::HRESULT InsertCellText(std::int32_t, const char16_t*, std::int32_t*,
                                   const ovmavo::SGMLCharAttributes*) override {
    return platform::E_NOTIMPL;
  }
  std::uint16_t GetCellTagSpan(std::int32_t) override { return 0; }

  // A cell of lines: "x" plain, "*y" bold; a line is a list of runs.
  void AddCell(const std::vector<std::vector<std::pair<std::u16string, std::uint32_t>>>& lines) {
    std::vector<CellUnit> cell;
    for (const auto& line : lines) {
      for (char16_t u : {28, 16, 13, 0, 45, 1, 1, 0xFFFF, 0, 13, 0, 16, 31}) cell.push_back({u, 0});
      for (char16_t u : {28, 48, 12, 0, 1, 0, 0, 0, 12, 0, 48, 31}) cell.push_back({u, 0});
      for (const auto& [text, flags] : line)
        for (char16_t u : text) cell.push_back({u, flags});
      cell.push_back({14, 0});
    }
    cells.push_back(std::move(cell));
  }
  std::vector<std::vector<CellUnit>> cells;
};

std::u16string Body(const std::u16string& text) { return text.substr(0, text.find(u'\0')); }

const char16_t kTitleDtd[] =
    u"<!ELEMENT doc - - (title, p*)> <!ELEMENT title - - (#PCDATA|b)*> <!ELEMENT p - - (#PCDATA|b)*>"
    u" <!ELEMENT b - - (#PCDATA)> <!ATTLIST doc id CDATA #IMPLIED> <!ENTITY amp SDATA \"&\">";
const char16_t kTitleStructure[] = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:::";

struct Form {
  DtdTagQuery tags{kTitleDtd};
  FakeCells cells;
  COVSFDDOC doc;
  Form() {
    doc.SetTagQuery(&tags);
    doc.SetHostDocument(&cells);
  }
  std::u16string Document(const std::u16string& structure, std::int32_t* error = nullptr) {
    return doc.GenerateText(2, structure, u"", u"", error).value_or(u"(none)");
  }
};

TEST(FixedFormWriter, TheThreeWritersOnOneStructure) {
  Form f;
  f.cells.AddCell({{{u"A&B", 0}}});
  const std::u16string text = f.Document(kTitleStructure);
  EXPECT_EQ(text, std::u16string(u"<doc>\r\n<title>A&amp;B</title>\r\n</doc>\r\n") + u'\0' + u'\0');
  EXPECT_EQ(*f.doc.GenerateText(1, kTitleStructure, u"", u""),
            std::u16string(u"<doc><title><?ORVANE></title></doc>") + u'\0' + u'\0');
  EXPECT_EQ(*f.doc.GenerateSampleText(kTitleStructure, u"", u""), u"<doc><title>1.T\r\n</title>\r\n</doc>");
}

TEST(FixedFormWriter, AnEmptyStructureIsAnErrorInEachWriter) {
  Form f;
  std::int32_t error = 0;
  for (const char16_t* structure : {u"", u" ", u"  \t"}) {
    EXPECT_FALSE(f.doc.GenerateText(2, structure, u"", u"", &error));
    EXPECT_EQ(error, kFormWriterFailed);
    EXPECT_FALSE(f.doc.GenerateText(1, structure, u"", u"", &error));
    EXPECT_EQ(error, kFormWriterFailed);
    EXPECT_FALSE(f.doc.GenerateSampleText(structure, u"", u"", &error));
  }
}

TEST(FixedFormWriter, ASkippedLevelOrAMalformedEntryFailsTheWrite) {
  Form f;
  std::int32_t error = 0;
  const char16_t* skipped = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 3:[p]:+:101:0:::";
  EXPECT_FALSE(f.doc.GenerateText(2, skipped, u"", u"", &error));
  EXPECT_EQ(error, -8);
  EXPECT_FALSE(f.doc.GenerateText(1, skipped, u"", u"", &error));
  EXPECT_EQ(error, -8);
  EXPECT_FALSE(f.doc.GenerateSampleText(skipped, u"", u"", &error));
  EXPECT_EQ(error, kSampleLevelSkipped);
  EXPECT_FALSE(f.doc.GenerateText(2, u" 0:[doc]:!:101:0:::", u"", u"", &error));
  EXPECT_EQ(error, -8);
  // A cell entry naming no cell.
  EXPECT_FALSE(f.doc.GenerateText(2, u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#1.T]:-:0:0:::", u"", u"", &error));
  EXPECT_EQ(error, kFormCellNumberBad);
}

TEST(FixedFormWriter, TwoValuesOfACode101ElementAreSeparatedByTheFieldMark) {
  Form f;
  f.cells.AddCell({{{u"X", 0}}});
  f.cells.AddCell({{{u"Y", 0}}});
  const char16_t* structure = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.A]:-:0:0::: 2:[#+2.B]:-:0:0:::";
  EXPECT_EQ(Body(f.Document(structure)), u"<doc>\r\n<title>X<?ORVANE>Y</title>\r\n</doc>\r\n");
  // Not in another code.
  const char16_t* other = u" 0:[doc]:+:101:0::: 1:[title]:+:102:0::: 2:[#+1.A]:-:0:0::: 2:[#+2.B]:-:0:0:::";
  EXPECT_EQ(Body(f.Document(other)), u"<doc>\r\n<title>XY</title>\r\n</doc>\r\n");
  // A cell beyond the form's cells is written as nothing.
  const char16_t* beyond = u" 0:[doc]:+:101:0::: 1:[title]:+:102:0::: 2:[#+9.A]:-:0:0:::";
  EXPECT_EQ(Body(f.Document(beyond)), u"<doc>\r\n<title></title>\r\n</doc>\r\n");
}

TEST(FixedFormWriter, AnAttributeTakesTheNextValueIntoTheStartTag) {
  Form f;
  const char16_t* structure = u" 0:[doc]:+:101:0::: 1:[id]:>:101:0::: 2:[**7]:=:0:0::: 1:[title]:+:101:0:::";
  EXPECT_EQ(Body(f.Document(structure)), u"<doc id =\"7\">\r\n<title></title>\r\n</doc>\r\n");
  EXPECT_EQ(*f.doc.GenerateSampleText(structure, u"", u""), u"<doc id = \"7\"><title>\r\n</title>\r\n</doc>");
}

TEST(FixedFormWriter, ACode104ElementIsItsStartTagOnly) {
  Form f;
  const char16_t* structure = u" 0:[doc]:+:101:0::: 1:[title]:+:104:0::: 1:[p]:+:101:0::: 2:[**x]:=:0:0:::";
  EXPECT_EQ(Body(*f.doc.GenerateText(1, structure, u"", u"")), u"<doc><title><p>x</p></doc>");
}

TEST(FixedFormWriter, CommentsAreExpandedAndWrittenFirst) {
  Form f;
  f.doc.SetTime(SystemVariableTime{2026, 12, 12, 6, 13, 5, 7});
  EXPECT_EQ(Body(*f.doc.GenerateText(1, kTitleStructure, u"", u"at <<日付１>>")),
            u"\r\n<!-- at 2026年12月12日 -->\r\n<doc><title><?ORVANE></title></doc>");
  EXPECT_EQ(*f.doc.GenerateSampleText(u" 0:[doc]:+:101:0::: 1:[**<<日１>>]:=:0:0:::", u"", u"c"),
            u"<!-- c -->\r\n<doc>12\r\n</doc>");
}

TEST(FixedFormCells, FormattedRunsBecomeTheirMapsTags) {
  struct Case {
    std::vector<std::pair<std::u16string, std::uint32_t>> runs;
    const char16_t* expected;
  };
  const Case cases[] = {
      {{{u"x", 0}, {u"yz", kBold}}, u"x<b>yz</b>"},
      {{{u"x", 0}, {u"y<z", kBold}}, u"x<b>y</b>&lt;<b>z</b>"},
      {{{u"ab", kBold}, {u"c", 0}, {u"d", kBold}}, u"<b>ab</b>c<b>d</b>"},
  };
  for (const Case& c : cases) {
    Form f;
    f.cells.AddCell({c.runs});
    const char16_t* structure = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:/6 b 0/::";
    EXPECT_EQ(Body(f.Document(structure)), std::u16string(u"<doc>\r\n<title>") + c.expected + u"</title>\r\n</doc>\r\n");
  }
  // Where the DTD refuses the tag, the characters stay and the tag goes.
  Form f;
  f.cells.AddCell({{{u"x", 0}, {u"yz", kBold}}});
  const char16_t* refused = u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+1.T]:-:0:0:/6 i 0/::";
  EXPECT_EQ(Body(f.Document(refused)), u"<doc>\r\n<title>xyz</title>\r\n</doc>\r\n");
}

TEST(FixedFormCells, LinesOfARepeatedFieldRepeatTheirElement) {
  Form f;
  f.cells.AddCell({{{u"a", 0}, {u"\n", 0}, {u"b", 0}}});
  f.cells.AddCell({{{u"c", 0}}});
  const char16_t* repeated =
      u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+2.T]:-:0:0::: 1:[p]:+:101:0::: 2:[#+1.P]:-:0:0:/21 x 0 1/::";
  EXPECT_EQ(Body(f.Document(repeated)), u"<doc>\r\n<title>c</title>\r\n<p>a</p>\r\n<p>b</p>\r\n</doc>\r\n");
  const char16_t* plain =
      u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+2.T]:-:0:0::: 1:[p]:+:101:0::: 2:[#+1.P]:-:0:0:::";
  EXPECT_EQ(Body(f.Document(plain)), u"<doc>\r\n<title>c</title>\r\n<p>a\r\nb</p>\r\n</doc>\r\n");
  // Within one text a map holds for the entries after its own.
  const char16_t* carried =
      u" 0:[doc]:+:101:0::: 1:[title]:+:101:0::: 2:[#+2.T]:-:0:0:/21 x 0 1/:: 1:[p]:+:101:0::: 2:[#+1.P]:-:0:0:::";
  EXPECT_EQ(Body(f.Document(carried)), u"<doc>\r\n<title>c</title>\r\n<p>a</p>\r\n<p>b</p>\r\n</doc>\r\n");
}

TEST(FixedFormCells, ElementsInACellBecomeTheirSgml) {
  for (std::int32_t style : {0x20, 0x21}) {
    Form f;
    BuiltElement entity = BuildEntityReferenceElement(u"amp", style);
    std::vector<std::pair<std::u16string, std::uint32_t>> runs = {{u"x", 0}};
    runs.push_back({std::u16string(entity.units, static_cast<std::size_t>(entity.length)), 0});
    runs.push_back({u"y", 0});
    FreeWideString(entity.units);
    f.cells.AddCell({runs});
    EXPECT_EQ(Body(f.Document(kTitleStructure)), u"<doc>\r\n<title>x&amp;y</title>\r\n</doc>\r\n") << style;
  }
  // A control: its part text is the value, as character data, and ends the cell.
  Form f;
  std::u16string control = {28, 0, 16, 0, 68, 0, 0, 0, 4, 0, 0, 0, 16, 0, 0, 31, 28, 1, 7, 0, 0, 4, 29};
  control += u"name";
  control += std::u16string{30, 5, 0, 1, 31, 28, 1, 7, 0, 1, 4, 29};
  control += u"a<b";
  control += std::u16string{30, 5, 0, 1, 31};
  f.cells.AddCell({{{u"v", 0}, {control, 0}, {u"after", 0}}});
  EXPECT_EQ(Body(f.Document(kTitleStructure)), u"<doc>\r\n<title>va&lt;b</title>\r\n</doc>\r\n");
}

TEST(FixedFormCells, CountsAndConversionsNeedTheHostsCells) {
  COVSFDDOC doc;
  EXPECT_EQ(doc.GetCellCount(), -1);
  std::u16string out = u"x";
  EXPECT_EQ(doc.ConvertCell(1, &out), -1);
  EXPECT_EQ(out, u"");
  FakeCells cells;
  cells.AddCell({{{u"q\"", 0}}});
  doc.SetHostDocument(&cells);
  EXPECT_EQ(doc.GetCellCount(), 1);
  EXPECT_EQ(doc.ConvertCell(1, &out), 0);
  EXPECT_EQ(out, u"q&quot;");
}

TEST(FixedFormWriterText, EscapesLinesAndTagTexts) {
  EXPECT_EQ(COVSFDDOC::EscapeText(u"a\"b&c<d>e"), u"a&quot;b&amp;c&lt;d&gt;e");
  EXPECT_TRUE(COVSFDDOC::IsSingleLine(u"one"));
  EXPECT_TRUE(COVSFDDOC::IsSingleLine(u"one\n"));
  EXPECT_FALSE(COVSFDDOC::IsSingleLine(u"one\ntwo"));
  EXPECT_FALSE(COVSFDDOC::IsSingleLine(u"one\r\n"));
  EXPECT_FALSE(COVSFDDOC::IsSingleLine(u""));
  EXPECT_EQ(COVSFDDOC::RemoveCarriageReturns(u"a\r\nb\r"), u"a\nb");
  COVSFDDOC doc;
  EXPECT_FALSE(doc.GetStartTagText());
  doc.SetTagText(u"p");
  doc.AddTagAttribute(u"id");
  doc.AddTagValue(u"x");
  EXPECT_EQ(*doc.GetStartTagText(), u"<p id=\"x\">");
  EXPECT_EQ(*doc.GetEndTagText(), u"</p>");
}

}  // namespace
}  // namespace mavo::sgml
