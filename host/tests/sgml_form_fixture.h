#pragma once
// Scripts that open fixed forms: a form document saved by a script, put
// into a fixed-form DSF with its structure information, and the bytes a
// save wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/tests/sgml_script_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

class SgmlFormScriptTest : public SgmlScriptTest {
 protected:
  static constexpr std::uint32_t kCreate =
      platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  static void PutFormText(platform::Storage& root, const std::u16string& name, const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (char16_t c : text) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)});
    bytes.insert(bytes.end(), {0, 0});
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(root.CreateStream(name, kCreate, &stream), platform::S_OK);
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  // The form's DSF named name: the document saved at formDocument as its
  // MAVODOC, the document type and DTD, the structure information.
  std::string WriteFormDsf(const std::string& name, const std::string& formDocument, const std::u16string& doctype,
                           const std::string& dtd, const std::u16string& structure) {
    const std::string path = Folder() + "/" + name;
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::CreateCompoundFile(path, kCreate, &root), platform::S_OK);
    std::shared_ptr<platform::Storage> doc, target;
    EXPECT_EQ(platform::OpenCompoundFile(formDocument, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &doc),
              platform::S_OK);
    EXPECT_EQ(root->CreateStorage(u"MAVODOC", kCreate, &target), platform::S_OK);
    if (doc && target) {
      EXPECT_EQ(doc->CopyTo(*target), platform::S_OK);
      EXPECT_EQ(target->Commit(), platform::S_OK);
    }
    PutFormText(*root, u"VERSION", u"1.0");
    PutFormText(*root, u"DOCTYPE", doctype);
    PutFormText(*root, u"DTD", platform::Utf8ToUtf16(dtd));
    PutFormText(*root, u"STRUCTUREINFO_1", structure);
    PutFormText(*root, u"DSFNAME", u"帳票");
    PutFormText(*root, u"FRAMEINFO", u"");
    EXPECT_EQ(root->Commit(), platform::S_OK);
    return path;
  }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The text a fixed-form save wrote (ANSI), from the first line after its
  // declaration.
  static std::string SavedBody(const std::string& path) {
    const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(FileBytes(path)));
    const std::size_t end = text.find("]>\r\n");
    return end == std::string::npos ? text : text.substr(end + 4);
  }
};

// A script's form document: a text of rows lines, and a table of ruled
// cells drawn by boxes ({row1, col1, row2, col2} each), more run on it,
// saved at path; cells() gives each cell's text as "Ldp,Column:text".
inline std::string FormDocumentScript(int rows, const std::string& boxes, const std::string& path,
                                      const std::string& more = "") {
  return "local doc = Control.Document\n"
         "local ed, cur = doc.Edit, doc.Cursor\n"
         "ed:Insert(string.rep('\\n', " + std::to_string(rows) + "))\n"
         "local mk = ed:CreateKeisenMake(1)\n"
         "for _, b in ipairs({" + boxes + "}) do\n"
         "  cur.Row = b[1]; cur.Column = b[2]; mk:SetStartPosition()\n"
         "  cur.Row = b[3]; cur.Column = b[4]; mk:SetEndPosition()\n"
         "  mk:Draw()\n"
         "end\n"
         "mk:Delete()\n" +
         more + "out('form', doc:SaveAs('" + path + "'))\n";
}

inline constexpr char kCellTexts[] =
    "local function cells(d)\n"
    "  local list = (d or Control.Document).KeisenCellContents\n"
    "  local t = {}\n"
    "  for i = 1, list.Count do local c = list:Item(i); t[#t + 1] = c.Ldp .. ',' .. c.Column .. ':' .. c.Text end\n"
    "  return table.concat(t, ' ')\n"
    "end\n";

}  // namespace mavo::host::testing
