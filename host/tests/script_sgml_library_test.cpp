// The SGML library as a macro meets it: the document's SGML property is the
// library's automation object (the real module, with our parser), its DTD
// object answers DTD questions by name, and the members the library does
// not have yet refuse instead of answering.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/sgml_script_fixture.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

// The book DTD, with a Japanese entity text; written in the ANSI code page
// (Shift-JIS) or as UTF-16 with its mark.
constexpr char16_t kLibraryBookDtd[] =
    u"<!-- 本の文書型 -->\n"
    u"<!ELEMENT book - - (title, chapter+)>\n"
    u"<!ELEMENT chapter - O (title, para*)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA|br)*>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST chapter id ID #IMPLIED\n"
    u"                  kind (a|b|c) b\n"
    u"                  ver CDATA #FIXED \"1.0\">\n"
    u"<!ENTITY own SYSTEM \"own.txt\">\n"
    u"<!ENTITY co \"株式会社\">\n";

class ScriptSgmlLibrary : public testing::SgmlScriptTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=sgml library"); }
  std::string WriteDtd(const char* name, const std::u16string& text, bool utf16 = false) {
    return WriteText(name, text, utf16);
  }
};

// A DTD loaded alone puts the document in tag editing (the document shows
// the kind of its mode word 50), and the DTD object
// answers by element, attribute and entity name, in both file forms.
TEST_F(ScriptSgmlLibrary, ADtdLoadedAloneAnswersByName) {
  for (bool utf16 : {false, true}) {
    const std::string path = WriteDtd("book.dtd", kLibraryBookDtd, utf16);
    const std::string out = Run(
        "local doc = Control.Document\n"
        "local sgml = doc.SGML\n"
        "out('load', sgml:LoadDTD('', '" + path + "'), doc.SGMLMode)\n"
        "local dtd = sgml.DTD\n"
        "out('errors', dtd.ErrorCount)\n"
        "out('names', dtd:TagName(0))\n"
        "out('first', dtd:TagName(-1), 'third', dtd:TagName(3), 'past', '[' .. dtd:TagName(6) .. ']', dtd.TagNameCount)\n"
        "out('omission', dtd:StartTagOmission('chapter'), dtd:EndTagOmission('chapter'), dtd:EndTagOmission('book'))\n"
        "out('model', dtd:TagElement('chapter'), dtd:TagElement('br'))\n"
        "out('attributes', dtd:AttributeNameCount('chapter'), dtd:AttributeName('chapter', 0), dtd:AttributeName('chapter', 2))\n"
        "out('kinds', dtd:ValueType('chapter', 'kind'), dtd:ValueType('chapter', 'ver'), dtd:ValueType('chapter', 'id'))\n"
        "out('values', dtd:EnumValueCount('chapter', 'kind'), dtd:EnumValueCount('chapter', 'ver'),\n"
        "    dtd:EnumValue('chapter', 'kind', 0), dtd:EnumValue('chapter', 'kind', 3))\n"
        "out('defaults', dtd:DefaultValueType('chapter', 'ver'), dtd:DefaultValue('chapter', 'ver'),\n"
        "    dtd:DefaultValue('chapter', 'kind'), dtd:DefaultValue('chapter', 'id'))\n"
        "out('current', '[' .. dtd:CurrentValue('chapter', 'kind') .. ']')\n"
        "out('entities', dtd.EntityNameCount, dtd:EntityName(0), dtd:EntityType('own'), dtd:EntityType('co'),\n"
        "    dtd:EntityValue('co'), dtd:EntityType('none'))\n"
        "out('enable', dtd:GetEnableTagList('book  chapter', 'not read'), dtd:GetEnableTagList('para', ''))\n"
        "out('unknown', dtd:AttributeNameCount('nothing'), '[' .. dtd:TagElement('nothing') .. ']')\n");
    EXPECT_EQ(out,
              "load\ttrue\t2\n"
              "errors\t0\n"
              "names\tbook chapter title para br\n"
              "first\tbook\tthird\ttitle\tpast\t[]\t5\n"
              "omission\tfalse\ttrue\tfalse\n"
              "model\t(title,para*)\tEMPTY\n"
              "attributes\t3\tid kind ver\tkind\n"
              "kinds\t1\t2\t5\n"
              "values\t3\t0\ta b c\tc\n"
              "defaults\t2\t#FIXED 1.0\tb\t#IMPLIED\n"
              "current\t[]\n"
              "entities\t2\tco own\t8705\t8449\t株式会社\t0\n"
              "enable\t<title\t<#<br\n"
              "unknown\t-1\t[]\n")
        << (utf16 ? "UTF-16" : "ANSI");
  }
}

// A file that is not there leaves no DTD and no tag editing; a DTD the
// parser rejects loads with its errors, which the DTD object lists.
TEST_F(ScriptSgmlLibrary, AMissingOrFaultyDtdIsReported) {
  const std::string good = WriteDtd("good.dtd", kLibraryBookDtd);
  const std::string bad = WriteDtd("bad.dtd", u"<!ELEMENT a - - (b)>\n<!ELEMENT b - - (#PCDATA)\n<!ELEMENT c - O EMPTY>\n");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('good', sgml:LoadDTD('', '" + good + "'), doc.SGMLMode, sgml.DTD.TagNameCount)\n"
      "out('missing', sgml:LoadDTD('', '" + Folder() + "/none.dtd'), doc.SGMLMode, sgml.DTD.TagNameCount)\n"
      "out('nothing', sgml:LoadDTD('', ''), doc.SGMLMode)\n"
      "out('bad', sgml:LoadDTD('', '" + bad + "'), doc.SGMLMode)\n"
      "local dtd = sgml.DTD\n"
      "out('errors', dtd.ErrorCount > 0, dtd:GetErrorCode(0) >= 1000, dtd:GetErrorCode(dtd.ErrorCount) == 0)\n");
  EXPECT_EQ(out,
            "good\ttrue\t2\t5\n"
            "missing\tfalse\t0\t-1\n"
            "nothing\tfalse\t0\n"
            "bad\ttrue\t2\n"
            "errors\ttrue\ttrue\ttrue\n");
}

// Outside a fixed form the members of the option fields find no field: no
// option field stands at the caret and nothing is selected; the document's
// members answer: outside SGML editing there is nothing to verify or
// format, no file to load, and a tag goes in as asked.
TEST_F(ScriptSgmlLibrary, OutsideAFormTheFieldMembersFindNoField) {
  const std::string out = Run(
      "local sgml = Control.Document.SGML\n"
      "out(sgml.SelectionType, sgml:SelectContent(1), sgml:SelectContent(3))\n"
      "out('answered', sgml:Verify(), sgml:Load('x.sgm') ~= 0, sgml:InsertTag('p', '', 0), '[' .. sgml:GetDOCTYPE('x.sgm') .. ']',\n"
      "    sgml:PreLoadEx2('', '', '', '', 0), sgml:Formatting())\n"
      "out('dtd', pcall(function() sgml.DTD = nil end) == false)\n");
  EXPECT_EQ(out, "-1\tfalse\tfalse\nanswered\ttrue\ttrue\ttrue\t[]\t-1\ttrue\ndtd\ttrue\n");
}

class LibraryItemOffer final : public platform::DataSource {};

// A list item of the SGML extension on the clipboard: its name (and, for a
// tag, its attribute text) in "item", its kind in "kind".
void OfferLibraryItem(const std::u16string& item, std::int32_t kind, bool oddByte = false) {
  using namespace platform;
  std::shared_ptr<Storage> storage;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage), S_OK);
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(storage->CreateStream(u"item", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  ASSERT_EQ(stream->Write(item.data(), static_cast<std::uint32_t>(item.size() * sizeof(char16_t))), S_OK);
  if (oddByte) {
    ASSERT_EQ(stream->Write("A", 1), S_OK);
  }
  ASSERT_EQ(storage->CreateStream(u"kind", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(kind), 0, 0, 0};
  ASSERT_EQ(stream->Write(bytes, sizeof bytes), S_OK);
  ComPtr<LibraryItemOffer> offer;
  offer.Attach(new LibraryItemOffer);
  StgMedium medium;
  medium.tymed = TYMED_ISTORAGE;
  medium.storage = storage;
  offer->CacheData(RegisterClipboardFormat(u"OV.Mavo 9 SGML"), std::move(medium));
  ASSERT_EQ(OleSetClipboard(offer.Get()), S_OK);
}

// In tag editing a pasted list item becomes the library's elements in the
// text, shown by their display parts: a start tag, one blank and an end tag;
// a stand-alone tag alone; an entity reference. An item of another kind
// inserts nothing.
TEST_F(ScriptSgmlLibrary, APastedListItemBecomesTheLibrarysElements) {
  const std::string path = WriteDtd("paste.dtd", kLibraryBookDtd);
  struct Case {
    std::u16string item;
    std::int32_t kind;
    const char* shown;
    bool oddByte = false;
  } cases[] = {
      {std::u16string(u"title\0", 6), 1, "[ title   title ]"},
      {std::u16string(u"br\0x=1", 6), 1, "[ br ]"},
      {std::u16string(u"co\0", 3), 2, "[ co ]"},
      // a name without its NUL ends at the stream's end, an odd byte is left out
      {std::u16string(u"co"), 2, "[ co ]", true},
      {std::u16string(u"title\0", 6), 3, "[]"},
  };
  for (const Case& c : cases) {
    OfferLibraryItem(c.item, c.kind, c.oddByte);
    const std::string out = Run(
        "local doc = Control.Document\n"
        "doc.SGML:LoadDTD('', '" + path + "')\n"
        "doc.Edit:Paste()\n"
        "doc.Edit:SelectAll(1, false)\n"
        "local r = doc.Ranges:Add()\n"
        "out('[' .. table.concat(r:GetString(5), '') .. ']')\n"
        "doc.Ranges:Release(2)\n");
    EXPECT_EQ(out, std::string(c.shown) + "\n") << c.kind;
  }
  static_cast<void>(platform::OleSetClipboard(nullptr));
}

}  // namespace
}  // namespace mavo::host
