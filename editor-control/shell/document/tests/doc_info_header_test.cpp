// A header's file-name code shows the name of the file the document was
// last saved to, on screen as soon as it is saved under a new name, with
// no print or renewal asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

class DocInfoHeaderTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
  }
  void TearDown() override {
    editor_.reset();
    DocumentFileTest::TearDown();
  }
  MacroValue Member(IUvraObject& object, std::u16string_view name, std::uint32_t flags, MacroValue* args = nullptr,
                    std::uint32_t count = 0) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, flags, args, count, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  // The header's text set through the page decoration setup, as a macro sets it.
  void SetHeader(const std::u16string& text) {
    MacroValue pd = editor_->Get(u"PageDecoSetup");
    ASSERT_EQ(pd.Type(), kMacroObject);
    static_cast<void>(Member(*pd.payload.object, u"Get", kInvokeMethod));
    MacroValue head = Member(*pd.payload.object, u"Head", kInvokeGet);
    ASSERT_EQ(head.Type(), kMacroObject);
    MacroValue on;
    on.SetLong(1);
    ASSERT_EQ(MacroPutProperty(*head.payload.object, u"Visible", on), S_OK);
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*head.payload.object, u"LeftText", v), S_OK);
    EXPECT_EQ(Member(*pd.payload.object, u"Reflect", kInvokeMethod).ToLong(), 1);
  }
  // What the first document-information field of the decorations shows.
  std::u16string Shown() {
    CDocumentModel* model = editor_->Control().GetDocumentModel();
    const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
    if (!styles) return u"<no styles>";
    for (const PageDecorationEntry& entry : styles->DocumentPageStyle().Decorations) {
      CTextStore* store = nullptr;
      if (!model->GetTextStoreTable()->FindStore(entry.StoreNumber, store) || !store) continue;
      CElementEditor elements(store, model);
      std::int32_t pos = 0;
      if (!elements.FindElementOfType(pos, -1, 54)) continue;
      std::u16string text;
      EXPECT_GE(elements.GetPartText(pos, 0, text), 0);
      return text;
    }
    return u"<no field>";
  }

  std::unique_ptr<Editor> editor_;
};

TEST_F(DocInfoHeaderTest, TheFileNameFollowsEachSaveUnderANewName) {
  editor_->Type(u"text");
  SetHeader(u"%F");
  EXPECT_EQ(Shown(), u" ") << "a document without a file";
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "first.omd")}).ToLong(), 0);
  EXPECT_EQ(Shown(), u"first.omd");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "second.omd")}).ToLong(), 0);
  EXPECT_EQ(Shown(), u"second.omd");

  // Loaded again, the field shows the file it came from.
  editor_ = std::make_unique<Editor>(frame_);
  ASSERT_EQ(editor_->Call(u"Load", {U16(folder_ / "first.omd")}).ToLong(), 0);
  EXPECT_EQ(Shown(), u"first.omd");
}

// Saved in the older layouts the header keeps its code as letters; loaded
// again, the letters are a field that shows the file it was loaded from.
TEST_F(DocInfoHeaderTest, AnOlderFileBringsTheFileNameCodeBackAsAField) {
  editor_->Type(u"text");
  SetHeader(u"%F");
  for (const auto& [type, name] : {std::pair{60, "older.obw"}, std::pair{50, "older.oaw"}}) {
    ASSERT_EQ(editor_->SaveAsType(folder_ / name, type), 0) << name;
  }
  for (const char* name : {"older.obw", "older.oaw"}) {
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Call(u"Load", {U16(folder_ / name)}).ToLong(), 0) << name;
    const std::string shown(name);
    EXPECT_EQ(Shown(), std::u16string(shown.begin(), shown.end()));
  }
}

}  // namespace
}  // namespace mavo::ovmavo
