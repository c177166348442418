#pragma once
// A control whose main text starts with ruled rows of cells, and the
// by-name calls the ruled-cell tests make on its automation objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/fields/value_field_accessors.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/files/control_sgml_link.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/text/codepage.h"
#include "platform/window/tests/test_frame.h"
#include "editor-control/common/member_helpers.h"

namespace mavo::ovmavo::testing {


using namespace platform;
using automation::MacroValue;

struct Cell {
  std::uint16_t first;
  std::uint16_t end;
  std::u16string text;
};

class KeisenCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  }
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }

  // Each cell's tag and text before the main text's end.
  void AppendCells(const std::vector<Cell>& cells) {
    CTextStore& main = testing::MainTextStore(*control_);
    CKeisenTags tags(&main);
    for (const Cell& c : cells) {
      ASSERT_GT(tags.InsertTag(main.Count() - 1, c.first, c.end, 255, 0, nullptr, 0), 0);
      const auto n = static_cast<std::int32_t>(c.text.size());
      if (n > 0) {
        ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, n, c.text.data()), n);
      }
    }
  }
  // The alignment in the tag of the cell whose text starts at text.
  std::uint16_t TagAlignment(std::int32_t text) {
    CTextStore& main = testing::MainTextStore(*control_);
    char16_t trailer[2] = {};
    if (text < 4 || main.ReadUnits(text - 4, 2, trailer) != 2) return 0;
    return CKeisenTags(&main).GetValue3(text - static_cast<std::int32_t>(trailer[0]));
  }
  // Rows of cells at the text's start, each its own paragraph ended by 14 and
  // a line feed, a plain line after. A row's template crosses its cells below
  // it, so the next row's cells are cells of their own.
  void BuildRows(const std::vector<std::vector<Cell>>& rows) {
    CTextStore& main = testing::MainTextStore(*control_);
    std::vector<std::int32_t> starts;
    for (const std::vector<Cell>& cells : rows) {
      starts.push_back(main.Count() - 1);
      ASSERT_NO_FATAL_FAILURE(AppendCells(cells));
      ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 2, u"\x0e\n"), 2);
    }
    ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 4, u"next"), 4);
    const auto count = static_cast<std::size_t>(2 * control_->GetPartFlow(0)->GetLineStyleValue(0));
    for (std::size_t r = rows.size(); r-- > 0;) {
      const std::u16string row(count, r + 1 < rows.size() ? char16_t{0x1 | 0x8} : char16_t{0x1});
      ASSERT_EQ(SetParagraphText(main, starts[r], row.data(), nullptr, static_cast<std::int32_t>(row.size())), 1);
    }
    control_->GetLayoutManager()->Reset();
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  }
  // Rows of cells on consecutive lines of one paragraph, each ended by 14, a
  // plain line after; the template crosses every cell below its line but
  // those before half column open, whose cells go on down the lines.
  void BuildGrid(const std::vector<std::vector<Cell>>& rows, std::size_t open = 0) {
    CTextStore& main = testing::MainTextStore(*control_);
    for (const std::vector<Cell>& cells : rows) {
      ASSERT_NO_FATAL_FAILURE(AppendCells(cells));
      ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 1, u"\x0e"), 1);
    }
    ASSERT_EQ(main.InsertUnitsDefault(main.Count() - 1, 5, u"\nnext"), 5);
    const auto count = static_cast<std::size_t>(2 * control_->GetPartFlow(0)->GetLineStyleValue(0));
    std::u16string row(count, char16_t{0x1 | 0x8});
    std::fill_n(row.begin(), std::min(open, count), char16_t{0x1});
    ASSERT_EQ(SetParagraphText(main, 0, row.data(), nullptr, static_cast<std::int32_t>(row.size())), 1);
    control_->GetLayoutManager()->Reset();
    ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  }
  // The main text's units, a line feed shown as '|', the row end as '#', tags and records left out.
  std::string MainText() {
    CTextStore& main = testing::MainTextStore(*control_);
    CKeisenTags tags(&main);
    std::u16string all(static_cast<std::size_t>(main.Count()), u'\0');
    all.resize(static_cast<std::size_t>(std::max(main.ReadUnits(0, main.Count(), all.data()), 0)));
    std::u16string shown;
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(all.size());) {
      if (tags.IsTagAt(p)) {
        p += tags.GetTagLength(p);
        continue;
      }
      CParaRecordBlock block(&main);
      std::int32_t from = 0;
      std::int32_t length = 0;
      if (block.AttachAt(p) == 1 && block.GetPosition(from, length) == 1 && from == p && length > 0) {
        p += length;
        continue;
      }
      const char16_t u = all[static_cast<std::size_t>(p++)];
      if (u == 10) shown += u'|';
      if (u == 14) shown += u'#';
      if (u >= 0x20 && u != 0xFFFF) shown += u;
    }
    return Utf16ToUtf8(shown);
  }

  IUvraObject& Cells() {
    held_.emplace_back();
    EXPECT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"KeisenCellContents", held_.back()), S_OK);
    return *held_.back().payload.object;
  }
  MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK);
    return r;
  }
  // The item of a Long index, or of a Double one.
  MacroValue Item(IUvraObject& cells, std::int32_t index, bool asDouble = false) {
    MacroValue arg;
    if (asDouble) {
      arg.SetDouble(index);
    } else {
      arg.SetLong(index);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(cells, u"Item", kInvokeMethod, &arg, 1, r), S_OK);
    return r;
  }
  // Ldp, Index, Tdp, Column and Text of item i (1-based).
  std::string Describe(IUvraObject& cells, std::int32_t i) {
    held_.push_back(Item(cells, i));
    if (held_.back().Type() != kMacroObject) return "none";
    IUvraObject& item = *held_.back().payload.object;
    MacroValue text = Get(item, u"Text");
    return std::to_string(Get(item, u"Ldp").ToLong()) + " " + std::to_string(Get(item, u"Index").ToLong()) + " " +
           std::to_string(Get(item, u"Tdp").ToLong()) + " " + std::to_string(Get(item, u"Column").ToLong()) + " " +
           Utf16ToUtf8(panes::ArgText(text));
  }
  // An object property of an object, kept for the test's length.
  IUvraObject& Object(IUvraObject& parent, std::u16string_view name) {
    held_.emplace_back();
    EXPECT_EQ(MacroGetProperty(parent, name, held_.back()), S_OK);
    EXPECT_EQ(held_.back().Type(), kMacroObject) << Utf16ToUtf8(std::u16string(name));
    return *held_.back().payload.object;
  }
  IUvraObject& Document() { return *control_->GetDocument()->GetDispatch(); }
  void PutLong(IUvraObject& object, std::u16string_view name, std::int32_t v) {
    MacroValue value;
    value.SetLong(v);
    EXPECT_EQ(MacroPutProperty(object, name, value), S_OK);
  }
  // A member called with long arguments; an argument of kEmptyArg is left empty.
  static constexpr std::int32_t kEmptyArg = INT32_MIN;
  MacroValue Call(IUvraObject& object, std::u16string_view name, std::uint32_t flags,
                  std::vector<std::int32_t> values = {}) {
    std::vector<MacroValue> args(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] != kEmptyArg) args[i].SetLong(values[i]);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, flags, args.data(), static_cast<std::uint32_t>(args.size()), r), S_OK);
    return r;
  }
  // The caret to a row and column as the Cursor object takes them.
  void CaretTo(std::int32_t row, std::int32_t column) {
    IUvraObject& cursor = Object(Document(), u"Cursor");
    PutLong(cursor, u"Row", row);
    PutLong(cursor, u"Column", column);
  }

  // A field at the start of item i's text (1-based), made as the field
  // accessor makes one; a numeral field given a value shows it.
  std::int32_t PutField(std::int32_t i, std::uint16_t type, std::u16string_view value = {}) {
    const std::int32_t at = ItemText(i);
    EXPECT_GE(at, 0);
    const AccessorKind kind = type == 50 ? AccessorKind::kNumeralField : AccessorKind::kCharacterField;
    std::unique_ptr<CElementAccessor> accessor =
        MakeFieldAccessor(kind, *CommandWorkersOf(*control_), *control_->GetEditPublic());
    auto* field = dynamic_cast<CFieldAccessorBase*>(accessor.get());
    EXPECT_NE(field, nullptr);
    if (!field || at < 0) return -1;
    FieldSetup setup;
    setup.keyWord = u"k";
    setup.values[8] = 5;  // integer places of a numeral field
    CFieldAccessorBase::Making making;
    EXPECT_TRUE(field->Make(setup, making));
    CElementEditor editor(&testing::MainTextStore(*control_), control_->GetDocumentModel());
    EXPECT_GT(editor.InsertElement(at, type, making.flags, 0, making.payload.data(),
                                   static_cast<std::int32_t>(making.payload.size()), 0, 1,
                                   static_cast<std::int32_t>(making.result.size()), making.result.data(), nullptr,
                                   nullptr),
              0);
    if (!value.empty()) {
      EXPECT_EQ(field->SetFieldValue(editor, at, value), 1);
    }
    control_->GetLayoutManager()->Reset();
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);
    return at;
  }
  // The shown text of the field that begins item i's text (1-based), and a numeral field's value.
  std::u16string FieldText(std::int32_t i) {
    CElementEditor editor(&testing::MainTextStore(*control_), control_->GetDocumentModel());
    std::u16string shown;
    EXPECT_GE(editor.GetPartText(ItemText(i), 0, shown), 0);
    return shown;
  }
  std::u16string NumeralValue(std::int32_t i) {
    CElementEditor editor(&testing::MainTextStore(*control_), control_->GetDocumentModel());
    std::u16string value;
    EXPECT_TRUE(CValueFieldAccessor::ReadValueText(editor, ItemText(i), value));
    return value;
  }
  std::int32_t ItemText(std::int32_t i) {
    CKeisenCellAccess* access = Access();
    const std::int32_t at = access ? access->GetCellPosition(i - 1) : -1;
    if (access) access->Release();
    return at;
  }
  CKeisenCellAccess* Access() {
    void* out = nullptr;
    CControlSGMLLink link(*control_);
    if (link.QueryKeisenCellAccess(CKeisenCellAccess::kIid, &out) != S_OK) return nullptr;
    return static_cast<CKeisenCellAccess*>(out);
  }

  HWND frame_;
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
};

}  // namespace mavo::ovmavo::testing
