// The numbering formats as a script reaches them (Document.NumberingFormats,
// its Item levels and the references' style): the numbering elements of the
// text show the levels' formats, a change lays them out anew and is undone,
// and the formats go into the document file and come back from it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/window/window_system.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::uint32_t kNumberingFlags = 0x80 | 0x4 | 0x1;
constexpr std::uint16_t kVisible = 0x1;
constexpr std::uint16_t kNumbering = 10;
constexpr std::uint16_t kReference = 11;

class NumberingFormatsTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
  }
  CDocumentModel& Model() { return *editor_->Control().GetDocumentModel(); }
  CNumberingFormatTable& Table() { return *NumberingFormatsOf(Model(), 0); }

  MacroValue Formats() {
    MacroValue object;
    EXPECT_EQ(MacroGetProperty(editor_->Doc(), u"NumberingFormats", object), S_OK);
    return object;
  }
  // Item(index) of the collection, by a value of the given runtime type.
  MacroValue Item(const MacroValue& index) {
    MacroValue formats = Formats();
    MacroValue result;
    if (formats.Type() != kMacroObject) return result;
    MacroValue arg;
    arg.CopyView(index);
    EXPECT_EQ(MacroCallByName(*formats.payload.object, u"Item", kInvokeMethod, &arg, 1, result), S_OK);
    return result;
  }
  MacroValue Level(std::int16_t n) {
    MacroValue index;
    index.SetShort(n);
    return Item(index);
  }
  MacroValue GetOf(MacroValue object, std::u16string_view name) {
    MacroValue v;
    if (object.Type() == kMacroObject) {
      EXPECT_EQ(MacroGetProperty(*object.payload.object, name, v), S_OK);
    }
    return v;
  }
  void PutOf(MacroValue object, std::u16string_view name, MacroValue& v) {
    ASSERT_EQ(object.Type(), kMacroObject);
    ASSERT_EQ(MacroPutProperty(*object.payload.object, name, v), S_OK);
  }
  void PutText(MacroValue object, std::u16string_view name, const std::u16string& text) {
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue v;
    v.SetString(s);
    PutOf(std::move(object), name, v);
  }
  std::u16string Text(const MacroValue& v) { return editor_->Text(v); }

  // An element of type with its link id and a shown text at pos.
  void Element(std::int32_t pos, std::uint16_t type, std::uint16_t id) {
    CElementEditor elements(&editor_->Main(), &Model());
    const char16_t payload[] = {id};
    const std::u16string text = u"?";
    ASSERT_GT(elements.InsertElement(pos, type, kNumberingFlags, 0, payload, 1, 0, kVisible,
                                     static_cast<std::int32_t>(text.size()), text.data(), nullptr, nullptr),
              0);
  }
  // The texts the numbering elements and references of the main text show, in text order.
  std::vector<std::u16string> Shown(bool relayout = false, bool paint = true) {
    // The page is shown again: its lines make their generated texts anew.
    CVantorControl& control = editor_->Control();
    if (relayout) {
      EXPECT_EQ(control.GetLayoutManager()->ResetLayout(0), 1);
    }
    platform::PumpUntilIdle([&control](const platform::MSG& m) { return control.PreTranslateMessage(m); });
    CTileSheet* sheet = control.GetTileManager()->ActivePane()->GetSheet();
    EXPECT_NE(sheet, nullptr);
    if (sheet && paint) {
      platform::InvalidateRect(sheet->Window(), nullptr, true);
      platform::UpdateWindow(sheet->Window());
    }
    std::vector<std::u16string> out;
    CTextStore& main = editor_->Main();
    CTextElements elements(&main);
    CElementEditor editor(&main, &Model());
    for (std::int32_t pos = 0; pos < main.Count(); ++pos) {
      if (!elements.IsElementAt(pos)) continue;
      const std::uint16_t type = elements.GetElementType(pos);
      if (type != kNumbering && type != kReference) continue;
      const std::int32_t part = elements.GetFirstPartPos(pos);
      std::u16string text;
      EXPECT_GE(editor.GetPartText(pos, static_cast<std::uint16_t>(elements.GetPartId(part)), text), 0);
      out.push_back(text);
      pos += elements.GetElementHeaderLength(pos) - 1;
    }
    return out;
  }
  void SaveAndLoad() {
    const std::filesystem::path file = folder_ / "numbering.omd";
    ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  }
  // Two chapters (level 1) with a section (level 2) between them, and a
  // reference to the second chapter at the end.
  void TwoChaptersAndAReference() {
    editor_->Type(u"本文");
    ASSERT_TRUE(Table().AddLink(0, -1, 1));
    ASSERT_TRUE(Table().AddLink(1, -1, 2));
    ASSERT_TRUE(Table().AddLink(0, -1, 3));
    ASSERT_TRUE(Table().AddReference(4, 3));
    Element(2, kReference, 4);
    Element(2, kNumbering, 3);
    Element(1, kNumbering, 2);
    Element(0, kNumbering, 1);
  }

  std::unique_ptr<Editor> editor_;
};

TEST_F(NumberingFormatsTest, ElementsShowTheLevelsAScriptSetsAndTheFileKeepsThem) {
  TwoChaptersAndAReference();
  EXPECT_EQ(Shown(true), (std::vector<std::u16string>{u"第１章", u"第１節", u"第２章", u"第２章"}));

  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"第%１章");
  EXPECT_EQ(GetOf(Level(2), u"ParentNumber").ToLong(), 1);
  PutText(Level(1), u"Format", u"§%1");
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"§1", u"第１節", u"§2", u"§2"}));
  // Without a parent the section counts on over the chapters.
  MacroValue none;
  none.SetShort(0);
  PutOf(Level(2), u"ParentNumber", none);
  EXPECT_EQ(GetOf(Level(2), u"ParentNumber").ToLong(), -1);
  PutText(Formats(), u"ReferStyleSheetName", u"NoSuchStyle");
  EXPECT_EQ(Text(GetOf(Formats(), u"ReferStyleSheetName")), u"標準");

  SaveAndLoad();
  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"§%1");
  EXPECT_EQ(GetOf(Level(2), u"ParentNumber").ToLong(), -1);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"§1", u"第１節", u"§2", u"§2"}));
}

TEST_F(NumberingFormatsTest, AFormatChangeIsUndoneAndRedone) {
  TwoChaptersAndAReference();
  ASSERT_EQ(Shown(true).front(), u"第１章");
  // What the set-up typed is a step of its own.
  editor_->Call(u"UndoStorage");
  PutText(Level(1), u"Format", u"(%a)");
  EXPECT_EQ(Shown().front(), u"(a)");
  editor_->Call(u"Undo");
  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"第%１章");
  editor_->Call(u"Redo");
  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"(%a)");
  editor_->Call(u"Undo");
  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"第%１章");
  EXPECT_EQ(Shown(true).front(), u"第１章");
}

// The format a level already has, put again, leaves the text as it stands:
// nothing is renumbered or laid out; a new one renumbers at once.
TEST_F(NumberingFormatsTest, TheSameFormatAgainLeavesTheTextAlone) {
  TwoChaptersAndAReference();
  ASSERT_EQ(Shown(true).front(), u"第１章");
  PutText(Level(1), u"Format", u"(%a)");
  ASSERT_EQ(Shown(false, false).front(), u"(a)");
  // The first chapter's text is changed behind the numbering's back.
  CTextStore& main = editor_->Main();
  CTextElements elements(&main);
  CElementEditor editor(&main, &Model());
  ASSERT_TRUE(elements.IsElementAt(0));
  std::int32_t delta = 0;
  ASSERT_EQ(editor.SetPartText(0, u"X", delta, static_cast<std::uint16_t>(elements.GetPartId(elements.GetFirstPartPos(0))),
                               nullptr),
            1);
  ASSERT_EQ(Shown(false, false).front(), u"X");
  PutText(Level(1), u"Format", u"(%a)");
  EXPECT_EQ(Shown(false, false).front(), u"X") << "nothing renumbered";
  PutText(Level(1), u"Format", u"[%1]");
  EXPECT_EQ(Shown(false, false).front(), u"[1]");
}

// The host's dialog hands every level at once; its magic number says whether
// the text shows them at once.
TEST_F(NumberingFormatsTest, TheBatchSettingStoresEveryRowAndAppliesOnlyWithTheApplyValue) {
  TwoChaptersAndAReference();
  ASSERT_EQ(Shown(true).front(), u"第１章");
  const auto put = [&](std::int32_t magic, const std::u16string& format) {
    MacroValue rows;
    rows.MakeArray();
    const std::u16string firstRow[] = {format, u"-1", u"NoSuchStyle"};
    const std::u16string secondRow[] = {u"%a", u"3", u"標準"};
    std::int32_t index = kMacroArrayLowerBound;
    for (const auto* row : {firstRow, secondRow}) {
      MacroValue cells;
      cells.MakeArray();
      std::int32_t k = kMacroArrayLowerBound;
      for (int i = 0; i < 3; ++i) {
        MacroValue v;
        MacroStringRef text;
        text.AppendChars(row[i].data(), static_cast<std::uint32_t>(row[i].size()));
        v.SetString(text);
        automation::MacroArray::SetByIndex(cells, k++, v);
      }
      automation::MacroArray::SetByIndex(rows, index++, cells);
    }
    MacroValue args[2];
    args[0].SetLong(magic);
    args[1].CopyView(rows);
    MacroValue formats = Formats();
    ASSERT_EQ(formats.Type(), kMacroObject);
    MacroValue result;
    ASSERT_EQ(MacroCallByName(*formats.payload.object, u"Value", kInvokePut, args, 2, result), S_OK);
  };
  put(1, u"<%1>");
  EXPECT_EQ(Text(GetOf(Level(1), u"Format")), u"<%1>");
  EXPECT_EQ(Text(GetOf(Level(1), u"StyleSheetName")), u"標準");
  EXPECT_EQ(GetOf(Level(2), u"ParentNumber").ToLong(), 3) << "stored one lower, shown as given";
  EXPECT_EQ(Text(GetOf(Level(2), u"Format")), u"%a");
  EXPECT_EQ(Shown(false, false).front(), u"第１章") << "stored, not yet in the text";
  put(CNumberingFormats::kApplyValue, u"[%1]");
  EXPECT_EQ(Shown().front(), u"[1]");
}

TEST_F(NumberingFormatsTest, ItemTakesAWholeNumberInRangeAndAnswersTheSameObject) {
  MacroValue text;
  MacroStringRef one(u"1");
  text.SetString(one);
  EXPECT_EQ(Item(text).Type(), kMacroEmpty) << "a string index";
  EXPECT_EQ(Level(0).Type(), kMacroEmpty);
  EXPECT_EQ(Level(15).Type(), kMacroEmpty);
  MacroValue first = Level(1);
  MacroValue again = Level(1);
  ASSERT_EQ(first.Type(), kMacroObject);
  EXPECT_EQ(first.payload.object, again.payload.object);
  EXPECT_EQ(GetOf(Formats(), u"Count").ToLong(), 14);
  EXPECT_TRUE(GetOf(Formats(), u"xovInitialized").ToBool());
  // A format put again as it is changes nothing.
  PutText(Level(3), u"Format", u"%{15}");
  EXPECT_EQ(Text(GetOf(Level(3), u"Format")), u"%{15");
}

TEST_F(NumberingFormatsTest, AReferenceWhoseTargetIsNotInTheLoadedTextBecomesText) {
  TwoChaptersAndAReference();
  ASSERT_EQ(Shown(true).back(), u"第２章");
  // The chapter's element goes from the text behind the table's back.
  CTextStore& main = editor_->Main();
  CTextElements elements(&main);
  std::int32_t pos = 0;
  ASSERT_TRUE(elements.FindElementOfType(pos, -1, kNumbering));
  ++pos;
  ASSERT_TRUE(elements.FindElementOfType(pos, -1, kNumbering));
  ++pos;
  ASSERT_TRUE(elements.FindElementOfType(pos, -1, kNumbering));
  const std::int32_t length = elements.GetElementHeaderLength(pos);
  ASSERT_GT(length, 0);
  std::int32_t end = pos;
  ASSERT_TRUE(elements.FindElementOfType(end, -1, kReference));
  ASSERT_EQ(main.DeleteUnits(pos, end - pos), end - pos);
  SaveAndLoad();
  const std::vector<std::u16string> shown = Shown();
  EXPECT_EQ(shown.size(), 2u) << "the reference is an element no more";
  EXPECT_NE(editor_->MainText().find(u"第２章"), std::u16string::npos) << "its text stays";
}

}  // namespace
}  // namespace mavo::ovmavo
