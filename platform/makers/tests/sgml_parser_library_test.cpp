// The SGML parser library as the SGML library reaches it: loaded by file
// name, every entry called by name with machine words, texts in UTF-16 and
// answers in movable blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// A book of chapters in lower case, with every kind of declaration the
// queries answer for.
constexpr char16_t kBookDtd[] =
    u"<!ELEMENT book - - (title, chapter+)>\n"
    u"<!ELEMENT chapter - O (title, para*)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA|em|br)*>\n"
    u"<!ELEMENT em - - (#PCDATA)>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST chapter id ID #IMPLIED\n"
    u"                  kind (a|b|c) b\n"
    u"                  ver CDATA #FIXED \"1.0\"\n"
    u"                  ID CDATA #IMPLIED>\n"
    u"<!ENTITY own SYSTEM \"own.txt\">\n"
    u"<!ENTITY pub PUBLIC \"-//Mavo//TEXT Pub//EN\" \"pub.txt\">\n"
    u"<!ENTITY co \"Corp\">\n";

std::u16string BlockText(HGLOBAL block) { return std::u16string(GlobalTextOf(block)); }

// The list block's texts, joined by '|'.
std::u16string ListOf(HGLOBAL block) {
  std::u16string out;
  const auto* p = static_cast<const char16_t*>(GlobalLock(block));
  const std::size_t n = GlobalSize(block) / 2;
  std::size_t i = 0;
  while (p && i < n && p[i]) {
    if (!out.empty()) out += u'|';
    while (i < n && p[i]) out += p[i++];
    ++i;
  }
  return out;
}

struct Record {
  std::int32_t position;
  std::int32_t code;
};

std::vector<Record> Records(HGLOBAL block) {
  std::vector<Record> out;
  if (!block) return out;
  const auto* w = static_cast<const std::int32_t*>(GlobalLock(block));
  for (std::int32_t i = 0; i < w[0]; ++i) out.push_back({w[1 + 2 * i], w[2 + 2 * i]});
  return out;
}

class SgmlParserLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadMakerLibrary("/program/OVSGMLP.DLL");  // the name compares without case
    ASSERT_NE(library_, 0u);
  }
  void TearDown() override {
    if (dtd_) Call("SGMLReleaseDTD", {dtd_});
    EXPECT_TRUE(FreeMakerLibrary(library_));
  }
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    const MakerFunction fn = GetMakerFunction(library_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn ? fn(args.begin(), args.size()) : 0;
  }
  static std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }
  // The DTD set from text, its error block freed.
  std::intptr_t SetDtd(const char16_t* text, std::vector<Record>* errors = nullptr) {
    HGLOBAL block = nullptr;
    dtd_ = Call("SGMLSetDTD", {W(text), W(&block), 0});
    if (errors) *errors = Records(block);
    GlobalFree(block);
    return dtd_;
  }

  MakerLibraryHandle library_ = 0;
  std::intptr_t dtd_ = 0;
};

TEST_F(SgmlParserLibrary, EveryEntryIsFoundByItsName) {
  const char* names[] = {
      "SGMLSetDTD", "SGMLReleaseDTD", "SGMLGetLastError", "SGMLGetDoctypeName", "SGMLQueryAvailTag",
      "SGMLGetTagInfo", "SGMLGetTagItem", "SGMLGetTagName", "SGMLEnumTagNames", "SGMLEnumTagIDs",
      "SGMLGetTagAttributes", "SGMLGetAttributeInfo", "SGMLGetGeneralEntity", "SGMLAddGeneralEntity",
      "SGMLRemoveGeneralEntity", "SGMLGetGeneralEntityList", "SGMLGetSGMLInfo", "SGMLParseStart", "SGMLParse",
      "SGMLParseEnd", "SGMLRelease", "SGMLGetErrorInfo", "SGMLGetNodeType", "SGMLGetNodeTagID",
      "SGMLGetNodeAttrCount", "SGMLGetChildNode", "SGMLGetNextNode", "SGMLGetPrevNode", "SGMLGetParentNode",
      "SGMLGetNodeText", "SGMLGetNodeTagName", "SGMLGetNodeEntity", "SGMLGetNodeComment",
      "SGMLGetNodeInstruction", "SGMLGetNodeAttrName", "SGMLGetNodeAttrValue", "SGMLGetNodeNumber",
      "SGMLGetNodeDoctype", "SGMLGetDoctype"};
  EXPECT_EQ(std::size(names), static_cast<std::size_t>(kSgmlParserEntryCount));
  for (const char* name : names) EXPECT_NE(GetMakerFunction(library_, name), nullptr) << name;
  EXPECT_EQ(GetMakerFunction(library_, "sgmlsetdtd"), nullptr);  // entry names compare exactly
}

// Names keep their case, elements come in declaration order with ids from
// 1, and the document type is the first element declared.
TEST_F(SgmlParserLibrary, ElementsKeepTheirCaseAndDeclarationOrder) {
  std::vector<Record> errors;
  ASSERT_NE(SetDtd(kBookDtd, &errors), 0);
  EXPECT_TRUE(errors.empty());
  HGLOBAL names = nullptr;
  EXPECT_EQ(Call("SGMLEnumTagNames", {dtd_, W(&names)}), 6);
  EXPECT_EQ(ListOf(names), u"book|chapter|title|para|em|br");
  GlobalFree(names);
  HGLOBAL doctype = nullptr;
  EXPECT_EQ(Call("SGMLGetDoctypeName", {dtd_, W(&doctype)}), 0);
  EXPECT_EQ(BlockText(doctype), u"book");
  GlobalFree(doctype);
  SgmlTagInfo info{};
  EXPECT_EQ(Call("SGMLGetTagInfo", {dtd_, W(u"chapter"), W(&info)}), 0);
  EXPECT_EQ(info.tagId, 2);
  EXPECT_EQ(info.startOmissible, 0);
  EXPECT_EQ(info.endOmissible, 1);
  EXPECT_LT(Call("SGMLGetTagInfo", {dtd_, W(u"CHAPTER"), W(&info)}), 0);
  struct ModelCase {
    std::intptr_t id;
    const char16_t* model;
  } models[] = {{1, u"(title,chapter+)"}, {4, u"(#PCDATA|em|br)*"}, {6, u"EMPTY"}};
  for (const ModelCase& c : models) {
    HGLOBAL model = nullptr;
    EXPECT_EQ(Call("SGMLGetTagItem", {dtd_, c.id, W(&model)}), 0);
    EXPECT_EQ(BlockText(model), c.model);
    GlobalFree(model);
  }
}

TEST_F(SgmlParserLibrary, AttributesAnswerTheirDeclaredAndDefaultKinds) {
  ASSERT_NE(SetDtd(kBookDtd), 0);
  HGLOBAL names = nullptr;
  EXPECT_EQ(Call("SGMLGetTagAttributes", {dtd_, 2, W(&names)}), 4);
  EXPECT_EQ(ListOf(names), u"id|kind|ver|ID");
  GlobalFree(names);
  struct Case {
    const char16_t* name;
    std::int32_t declared, defaultKind;
    const char16_t* values;
    const char16_t* defaultText;
  } cases[] = {
      {u"id", 205, 305, u"", u""},
      {u"kind", 201, 301, u"a|b|c", u"b"},
      {u"ver", 202, 302, u"", u"1.0"},
      {u"ID", 202, 305, u"", u""},
  };
  for (const Case& c : cases) {
    SgmlAttributeInfo info{};
    ASSERT_EQ(Call("SGMLGetAttributeInfo", {dtd_, 2, W(c.name), W(&info)}), 0);
    EXPECT_EQ(info.declared, c.declared);
    EXPECT_EQ(info.defaultKind, c.defaultKind);
    EXPECT_EQ(ListOf(info.values), c.values);
    EXPECT_EQ(BlockText(info.defaultText), c.defaultText);
    GlobalFree(info.values);
    GlobalFree(info.defaultText);
  }
}

// Entity types: 401 text, plus 0x1000 for a system identifier alone and
// 0x2000 for a public one; the DTD's own have origin 0, added ones 1.
TEST_F(SgmlParserLibrary, EntitiesAnswerTheirTypesAndOrigins) {
  ASSERT_NE(SetDtd(kBookDtd), 0);
  ASSERT_EQ(Call("SGMLAddGeneralEntity", {dtd_, W(u"new"), W(u"New text"), 401, 0}), 0);
  EXPECT_NE(Call("SGMLAddGeneralEntity", {dtd_, W(u"co"), W(u"again"), 401, 0}), 0);
  struct Case {
    const char16_t* name;
    std::intptr_t type;
    const char16_t* text;
    const char16_t* second;
    std::int32_t origin;
  } cases[] = {
      {u"own", 401 | 0x1000, u"own.txt", u"", 0},
      {u"pub", 401 | 0x2000, u"pub.txt", u"-//Mavo//TEXT Pub//EN", 0},
      {u"co", 401, u"Corp", u"", 0},
      {u"new", 401, u"New text", u"", 1},
  };
  for (const Case& c : cases) {
    HGLOBAL text = nullptr;
    HGLOBAL second = nullptr;
    std::int32_t origin = -1;
    EXPECT_EQ(Call("SGMLGetGeneralEntity", {dtd_, W(c.name), W(&text), W(&second), W(&origin)}), c.type) << Utf16ToUtf8(c.name);
    EXPECT_EQ(BlockText(text), c.text);
    EXPECT_EQ(BlockText(second), c.second);
    EXPECT_EQ(origin, c.origin);
    GlobalFree(text);
    GlobalFree(second);
  }
  HGLOBAL list = nullptr;
  EXPECT_EQ(Call("SGMLGetGeneralEntityList", {dtd_, W(&list)}), 4);
  GlobalFree(list);
  EXPECT_EQ(Call("SGMLRemoveGeneralEntity", {dtd_, W(u"own")}), 0);
  EXPECT_NE(Call("SGMLRemoveGeneralEntity", {dtd_, W(u"own")}), 0);
  EXPECT_LT(Call("SGMLGetGeneralEntity", {dtd_, W(u"own"), 0, 0, 0}), 0);
}

// A STARTTAG, ENDTAG, MS or MD entity answers its own kind and the text it
// declared, without the brackets its kind puts around it; a text entity
// that merely looks like a tag stays text.
TEST_F(SgmlParserLibrary, BracketedTextEntitiesAnswerTheirKind) {
  ASSERT_NE(SetDtd(u"<!ELEMENT doc - - (#PCDATA)>\n"
                   u"<!ENTITY st STARTTAG \"doc\">\n"
                   u"<!ENTITY et ENDTAG \"doc\">\n"
                   u"<!ENTITY ms MS \"IGNORE [ x\">\n"
                   u"<!ENTITY md MD \"ENTITY e 'y'\">\n"
                   u"<!ENTITY like \"<doc>\">\n"
                   u"<!ENTITY pi PI \"do it\">\n"),
            0);
  struct Case {
    const char16_t* name;
    std::intptr_t type;
    const char16_t* text;
  } cases[] = {
      {u"st", 405, u"doc"}, {u"et", 406, u"doc"}, {u"ms", 407, u"IGNORE [ x"}, {u"md", 408, u"ENTITY e 'y'"},
      {u"like", 401, u"<doc>"}, {u"pi", 404, u"do it"},
  };
  for (const Case& c : cases) {
    HGLOBAL text = nullptr;
    HGLOBAL second = nullptr;
    std::int32_t origin = -1;
    EXPECT_EQ(Call("SGMLGetGeneralEntity", {dtd_, W(c.name), W(&text), W(&second), W(&origin)}), c.type) << Utf16ToUtf8(c.name);
    EXPECT_EQ(BlockText(text), c.text) << Utf16ToUtf8(c.name);
    GlobalFree(text);
    GlobalFree(second);
  }
}

// A path names the open elements: what may follow the last, as "<#" for
// data and "<name" per element, and its content class.
TEST_F(SgmlParserLibrary, TagPathsAnswerWhatMayFollow) {
  ASSERT_NE(SetDtd(kBookDtd), 0);
  struct Case {
    const char16_t* path;
    std::intptr_t code;
    const char16_t* next;
  } cases[] = {
      {u"<book<chapter", 101, u"<title"},
      {u"<book<chapter<title</title", 101, u"<para"},
      {u"<para", 101, u"<#<em<br"},
      {u"<br", 104, u""},
      {u"<title", 101, u"<#"},
      {u"<book<para", -1, nullptr},
      {u"<nothing", -1, nullptr},
      {u"", 101, u"<book"},
  };
  for (const Case& c : cases) {
    HGLOBAL next = nullptr;
    std::int32_t count = -1;
    EXPECT_EQ(Call("SGMLQueryAvailTag", {dtd_, W(c.path), W(&next), W(&count), 1}), c.code);
    if (c.next) {
      EXPECT_EQ(BlockText(next), c.next);
    }
    GlobalFree(next);
  }
}

// Message positions count from the start of the caller's own text, whatever
// the parser put in front of it.
TEST_F(SgmlParserLibrary, ErrorsPointIntoTheCallersText) {
  const char16_t dtd[] = u"<!ELEMENT a - - (b)>\n<!ELEMENT b - - (#PCDATA)\n<!ELEMENT c - - EMPTY>\n";
  std::vector<Record> errors;
  ASSERT_NE(SetDtd(dtd, &errors), 0);
  ASSERT_FALSE(errors.empty());
  EXPECT_GE(errors[0].code, 1000);
  // The second declaration lacks its ">": the error stands in the declaration
  // after it, whatever the parser put in front of the text.
  const auto at = static_cast<std::int32_t>(std::u16string_view(dtd).find(u"<!ELEMENT c"));
  EXPECT_GE(errors[0].position, at);
  EXPECT_LT(errors[0].position, at + 10);
  EXPECT_GE(Call("SGMLGetLastError", {}), 1000);
}

TEST_F(SgmlParserLibrary, ADtdWithoutElementsGivesNoHandle) {
  std::vector<Record> errors;
  EXPECT_EQ(SetDtd(u"<!ENTITY x \"y\">\n", &errors), 0);
}

// A document parsed in chunks becomes a tree of elements, texts, entity
// references, comments and instructions.
TEST_F(SgmlParserLibrary, ADocumentBecomesANodeTree) {
  ASSERT_NE(SetDtd(kBookDtd), 0);
  const std::intptr_t p = Call("SGMLParseStart", {dtd_, 0});
  ASSERT_NE(p, 0);
  EXPECT_EQ(Call("SGMLParse", {p, W(u"<book><title>T</title><chapter kind=c>"), 0}), 0);
  EXPECT_EQ(Call("SGMLParse", {p, W(u"<title>C &co; x</title><para>p<!-- note --><?pi?></chapter></book>"), 1}), 0);
  auto type = [&](std::intptr_t n) { return Call("SGMLGetNodeType", {n}); };
  auto text = [&](const char* entry, std::intptr_t n) {
    std::int32_t length = -1;
    const auto* t = reinterpret_cast<const char16_t*>(Call(entry, {n, W(&length)}));
    return t ? std::u16string(t, static_cast<std::size_t>(length)) : std::u16string(u"<none>");
  };
  const std::intptr_t book = Call("SGMLGetChildNode", {p});
  EXPECT_EQ(type(book), 502);
  EXPECT_EQ(text("SGMLGetNodeTagName", book), u"book");
  EXPECT_EQ(Call("SGMLGetNodeTagID", {book}), 1);
  const std::intptr_t title = Call("SGMLGetChildNode", {book});
  const std::intptr_t chapter = Call("SGMLGetNextNode", {title});
  EXPECT_EQ(text("SGMLGetNodeTagName", chapter), u"chapter");
  EXPECT_EQ(Call("SGMLGetPrevNode", {chapter}), title);
  EXPECT_EQ(Call("SGMLGetParentNode", {chapter}), book);
  EXPECT_EQ(Call("SGMLGetNodeAttrCount", {chapter}), 1);
  std::int32_t length = 0;
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(Call("SGMLGetNodeAttrName", {chapter, 0, W(&length)}))),
            u"kind");
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(Call("SGMLGetNodeAttrValue", {chapter, 0, W(&length)}))),
            u"c");
  const std::intptr_t inner = Call("SGMLGetChildNode", {Call("SGMLGetChildNode", {chapter})});
  EXPECT_EQ(text("SGMLGetNodeText", inner), u"C ");
  const std::intptr_t entity = Call("SGMLGetNextNode", {inner});
  EXPECT_EQ(type(entity), 504);
  EXPECT_EQ(text("SGMLGetNodeEntity", entity), u"co");
  // The reference's end node follows it: its expansion is not the document's.
  const std::intptr_t entityEnd = Call("SGMLGetNextNode", {entity});
  EXPECT_EQ(type(entityEnd), 505);
  EXPECT_EQ(text("SGMLGetNodeText", Call("SGMLGetNextNode", {entityEnd})), u" x");
  const std::intptr_t para = Call("SGMLGetNextNode", {Call("SGMLGetChildNode", {chapter})});
  const std::intptr_t comment = Call("SGMLGetNextNode", {Call("SGMLGetChildNode", {para})});
  EXPECT_EQ(text("SGMLGetNodeComment", comment), u" note ");
  EXPECT_EQ(text("SGMLGetNodeInstruction", Call("SGMLGetNextNode", {comment})), u"pi?");
  HGLOBAL errors = nullptr;
  EXPECT_EQ(Call("SGMLGetErrorInfo", {p, W(&errors)}), 0);
  EXPECT_TRUE(Records(errors).empty());
  GlobalFree(errors);
  Call("SGMLRelease", {p});
  EXPECT_EQ(type(book), -1);  // the tree went with its result
}

TEST_F(SgmlParserLibrary, ADocumentsErrorsCountFromItsOwnText) {
  ASSERT_NE(SetDtd(kBookDtd), 0);
  const std::intptr_t p = Call("SGMLParseStart", {dtd_, 1});
  const char16_t doc[] = u"<book><title>T</title><bad></bad></book>";
  EXPECT_EQ(Call("SGMLParse", {p, W(doc), 1}), -1);
  HGLOBAL errors = nullptr;
  static_cast<void>(Call("SGMLGetErrorInfo", {p, W(&errors)}));
  const std::vector<Record> records = Records(errors);
  ASSERT_FALSE(records.empty());
  EXPECT_GE(records[0].code, 1000);
  const auto at = static_cast<std::int32_t>(std::u16string_view(doc).find(u"<bad>"));
  EXPECT_GE(records[0].position, at);  // inside the tag the parser does not know
  EXPECT_LE(records[0].position, at + 4);
  GlobalFree(errors);
  Call("SGMLRelease", {p});
}

// Whether the validator finds an error in a file holding the DTD and no
// instance, the complaint of the missing instance left aside.
bool ValidatorRejectsDtd(const std::u16string& dtd, const std::filesystem::path& file) {
  const std::size_t at = dtd.find(u"<!ELEMENT ") + 10;
  const std::u16string first = dtd.substr(at, dtd.find_first_of(u" (", at) - at);
  {
    std::ofstream out(file, std::ios::binary);
    out << "<!DOCTYPE " << Utf16ToUtf8(first) << " [\n" << Utf16ToUtf8(dtd) << "\n]>\n";
  }
  const std::string command = "onsgmls -s '" + file.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  bool rejected = false;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    // onsgmls:FILE:LINE:COLUMN:E: message
    const std::string text(line);
    if (text.find(":E:") != std::string::npos && text.find("no document element") == std::string::npos) {
      rejected = true;
    }
  }
  ::pclose(pipe);
  return rejected;
}

// What the outside validator says of a DTD, this parser says too: a DTD it
// accepts (with an empty instance) gives no record here, one it rejects
// gives an error code. Skipped where the validator is not installed.
TEST_F(SgmlParserLibrary, DtdsAreJudgedAsTheOutsideValidatorJudgesThem) {
  if (std::system("command -v onsgmls >/dev/null 2>&1") != 0) GTEST_SKIP() << "onsgmls (opensp) is not installed";
  const std::filesystem::path file = testing::TestScratchFile("sgmlp_check") += ".sgml";
  const char16_t* cases[] = {
      kBookDtd,
      u"<!ELEMENT a - - (b)>\n<!ELEMENT b - - (#PCDATA)\n",
      u"<!ELEMENT a - - (b|c)*>\n<!ELEMENT (b|c) - O EMPTY>\n<!ATTLIST a x NUMBER 12>\n",
      u"<!ELEMENT a - - (#PCDATA)>\n<!ATTLIST a x (p|q) r>\n",
      u"<!ELEMENT a - - (#PCDATA)>\n<!ELEMENT a - - EMPTY>\n",
  };
  int rejectedCount = 0;
  for (const char16_t* dtd : cases) {
    std::vector<Record> errors;
    const std::intptr_t handle = SetDtd(dtd, &errors);
    bool rejected = false;
    for (const Record& r : errors) rejected = rejected || r.code >= 1000;
    EXPECT_EQ(rejected, ValidatorRejectsDtd(dtd, file)) << Utf16ToUtf8(dtd);
    if (!rejected) {
      EXPECT_TRUE(errors.empty()) << Utf16ToUtf8(dtd);
    }
    rejectedCount += rejected ? 1 : 0;
    if (handle) Call("SGMLReleaseDTD", {handle});
    dtd_ = 0;
  }
  EXPECT_GE(rejectedCount, 2);  // the table holds DTDs of both kinds
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace mavo::platform
