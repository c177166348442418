// A header's file-name code shows the name of the file the document was
// last saved to, on screen as soon as it is saved under a new name, with
// no print or renewal asked for.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/tests/element_positions.h"
#include "editor-control/textstore/text_store.h"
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
  // The decoration text holding the first document-information field.
  CTextStore* HeaderStore() {
    CDocumentModel* model = editor_->Control().GetDocumentModel();
    const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
    if (!styles) return nullptr;
    for (const PageDecorationEntry& entry : styles->DocumentPageStyle().Decorations) {
      CTextStore* store = nullptr;
      if (!model->GetTextStoreTable()->FindStore(entry.StoreNumber, store) || !store) continue;
      std::int32_t pos = 0;
      if (CElementEditor(store, model).FindElementOfType(pos, -1, 54)) return store;
    }
    return nullptr;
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

// Setting a decoration up renews the fields it holds with kinds 3: the
// document's information and the dates that follow the clock, not a date
// of the last printing (that waits for a print). The document is marked as
// holding fields to renew first.
TEST_F(DocInfoHeaderTest, ADecorationsSetUpRenewsItsInformationAndClockDatesOnly) {
  constexpr std::uint32_t kFieldsToRenew = 0x400;
  editor_->Type(u"text");
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "first.omd")}).ToLong(), 0);
  CVantorControl& control = editor_->Control();
  control.SetDocumentStateFlags(control.GetDocumentStateFlags() & ~kFieldsToRenew);
  SetHeader(u"%F");
  EXPECT_EQ(Shown(), u"first.omd") << "renewed as it was set up";
  EXPECT_NE(control.GetDocumentStateFlags() & kFieldsToRenew, 0u);

  CTextStore* store = HeaderStore();
  ASSERT_NE(store, nullptr);
  CDocumentModel* model = control.GetDocumentModel();
  auto* formatter = dynamic_cast<CFieldValueFormatter*>(model->GetFieldFormatting());
  ASSERT_NE(formatter, nullptr);
  // After the information: a date of now (record kind 2), then one of the last printing (1).
  for (const int kind : {2, 1}) {
    std::int32_t length = 0;
    bool followsClock = false;
    ASSERT_EQ(InsertInStore(*store, store->Count() - 1, kind, formatter->DocumentNow(), length, followsClock), 1);
  }
  CElementEditor elements(store, model);
  // The date (51) and information (54) fields in text order.
  const auto fieldsOf = [&elements] { return testing::ElementPositions(elements, {51, 54}); };
  const std::vector<std::int32_t> fields = fieldsOf();
  ASSERT_EQ(fields.size(), 3u);
  std::u16string today;
  ASSERT_GE(elements.GetPartText(fields[1], 0, today), 0);
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    std::int32_t delta = 0;
    ASSERT_EQ(elements.SetPartText(*it, u"#", delta, 0, nullptr), 1);
  }
  control.SetDocumentStateFlags(control.GetDocumentStateFlags() & ~kFieldsToRenew);

  RenewDecorationFields(control, *store);
  std::u16string shown;
  for (const std::int32_t at : fieldsOf()) {
    std::u16string part;
    EXPECT_GE(elements.GetPartText(at, 0, part), 0);
    shown += part + u"|";
  }
  EXPECT_EQ(shown, u"first.omd|" + today + u"|#|");
  EXPECT_NE(control.GetDocumentStateFlags() & kFieldsToRenew, 0u);
}

// The decoration defaults a user keeps hold the head's fields as they showed
// then (here a date made stale in the settings). A new control's window sets
// its decorations up from them: a text with the document's information is
// renewed at once, its date taken afresh, and the document is marked as one
// with fields to renew; a text without that information is left as it came.
TEST_F(DocInfoHeaderTest, ANewWindowRenewsTheDecorationsWithInformationItSetsUp) {
  constexpr std::uint32_t kFieldsToRenew = 0x400;
  const struct Case {
    const char16_t* header;
    const char16_t* information;  // the file-name field's text before the date's
    bool renewed;
  } cases[] = {
      {u"%F %D", u"first.omd|", true},
      {u"%D", u"", false},
  };
  const auto fields = [this] {
    CDocumentModel* model = editor_->Control().GetDocumentModel();
    CTextStore* head = nullptr;
    const std::uint16_t number = model->GetStyleTable()->DocumentPageStyle().Decorations[1].StoreNumber;
    if (!model->GetTextStoreTable()->FindStore(number, head) || !head) return std::u16string(u"<no head>");
    CElementEditor elements(head, model);
    std::u16string shown;
    for (const std::int32_t at : testing::ElementPositions(elements, {51, 54})) {
      std::u16string part;
      EXPECT_GE(elements.GetPartText(at, 0, part), 0);
      shown += part + u"|";
    }
    return shown;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.header, c.header + std::char_traits<char16_t>::length(c.header)));
    editor_ = std::make_unique<Editor>(frame_);
    editor_->Type(u"text");
    ASSERT_EQ(editor_->Call(u"SaveAs", {U16(folder_ / "first.omd")}).ToLong(), 0);
    SetHeader(c.header);
    const std::u16string information(c.information);
    const std::u16string made = fields();
    ASSERT_EQ(made.rfind(information, 0), 0u) << "the information comes first";
    const std::u16string today = made.substr(information.size(), made.size() - information.size() - 1);
    ASSERT_FALSE(today.empty());
    std::u16string stale = today;
    for (char16_t& ch : stale) {
      if (ch >= u'1' && ch <= u'9') ch = u'0';
    }
    ASSERT_NE(stale, today);
    MacroValue pd = editor_->Get(u"PageDecoSetup");
    ASSERT_EQ(pd.Type(), kMacroObject);
    static_cast<void>(Member(*pd.payload.object, u"Get", kInvokeMethod));  // answers nothing
    ASSERT_EQ(Member(*pd.payload.object, u"RegSystem", kInvokeMethod).ToLong(), 1);
    // The settings keep the date made stale.
    HeaderFooterInfo info;
    bool textRead = false;
    ASSERT_TRUE(ReadHeaderFooterInfo("OddTop", info, textRead));
    const std::size_t date = info.text.find(today);
    ASSERT_NE(date, std::u16string::npos);
    info.text.replace(date, stale.size(), stale);
    ASSERT_TRUE(WriteHeaderFooterInfo("OddTop", info));

    editor_ = std::make_unique<Editor>(frame_);
    EXPECT_EQ(fields(), information + (c.renewed ? today : stale) + u"|");
    EXPECT_EQ((editor_->Control().GetDocumentStateFlags() & kFieldsToRenew) != 0, c.renewed);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
