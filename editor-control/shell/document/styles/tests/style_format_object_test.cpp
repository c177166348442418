// Named style formats on a live control: the finder of the lines that use
// one (which a deletion asks) and the records SetStyleItem stores.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/shell/document/styles/style_format_object.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/style_use_finder.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::uint8_t kCharacterFormat = 1;
constexpr std::uint8_t kParagraphFormat = 2;
constexpr std::uint16_t kUnset16 = 0xFFFF;

class StyleFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
  }
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  CStyleTable& Styles() { return *control_->GetDocumentModel()->GetStyleTable(); }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  void Type(std::u16string_view text) { testing::TypeAtCaret(*control_, text); }
  std::uint16_t AddFormat(std::u16string_view name, std::uint8_t type) {
    StyleFormatRecord record{};
    Styles().GetDefaultStyleFormat(0, record);
    record.Type = type;
    std::uint16_t key = 0;
    EXPECT_EQ(Styles().AddStyleFormat(record, name, &key), CStyleTable::kAdded);
    return key;
  }
  void MarkUnit(std::int32_t pos, std::uint16_t key) {
    CharAttr record;
    ASSERT_TRUE(Main().GetCharAttr(pos, record));
    record.charStyleKey = key;
    ASSERT_EQ(Main().WriteCharAttrs(pos, 1, &record), 1);
  }
  // The lines of the main text that use the key, in order.
  std::vector<std::int32_t> LinesUsing(std::uint16_t key, bool character, std::int32_t last = -1) {
    const std::uint16_t keys[] = {key, 0};
    return Walk(keys, character, last);
  }
  std::vector<std::int32_t> Walk(const std::uint16_t* keys, bool character, std::int32_t last = -1) {
    CEditText text(control_->GetEditPublic());
    EXPECT_EQ(text.SelectPart(CTextStoreTable::kMainText), 1);
    CParaStyleUseFinder paragraphs;
    CCharStyleUseFinder characters;
    CStyleUseFinder& finder = character ? static_cast<CStyleUseFinder&>(characters) : paragraphs;
    EXPECT_EQ(finder.Begin(text, keys, 0, last), 1);
    std::vector<std::int32_t> lines;
    for (int guard = 0; guard < 100 && finder.FindNext() == 1; ++guard) lines.push_back(finder.CurrentLine());
    EXPECT_EQ(finder.CurrentLine(), -1) << "the walk ends past its last line";
    return lines;
  }
  IUvraObject* Object(IUvraObject& parent, std::u16string_view name, const MacroValue* arg = nullptr) {
    MacroValue r;
    MacroValue a;
    if (arg) a.CopyView(*arg);
    EXPECT_EQ(MacroCallByName(parent, name, arg ? kInvokeMethod : kInvokeGet, arg ? &a : nullptr, arg ? 1 : 0, r),
              S_OK);
    if (r.Type() != kMacroObject) return nullptr;
    IUvraObject* object = r.payload.object;
    held_.push_back(std::move(r));
    return object;
  }
  IUvraObject* FormatByName(std::u16string_view name) {
    IUvraObject* formats = Object(*control_->GetDocument()->GetDispatch(), u"StyleFormats");
    if (!formats) return nullptr;
    MacroStringRef s(std::u16string(name).c_str());
    MacroValue v;
    v.SetString(s);
    return Object(*formats, u"Item", &v);
  }
  // The paragraph of a line takes a format as a macro gives it.
  void ApplyToParagraphOf(std::int32_t line, std::u16string_view format) {
    ASSERT_EQ(control_->GetEditCaret()->SetLocation(1, line, CEditCaret::kPlaceAgain), 1);
    IUvraObject* paragraph = Object(*control_->GetDocument()->GetDispatch(), u"CurrentParagraph");
    ASSERT_NE(paragraph, nullptr);
    IUvraObject* style = Object(*paragraph, u"Style");
    ASSERT_NE(style, nullptr);
    MacroStringRef text(std::u16string(format).c_str());
    MacroValue name;
    name.SetString(text);
    ASSERT_EQ(MacroPutProperty(*style, u"StyleFormatName", name), S_OK);
  }
  MacroValue Call(IUvraObject& object, std::u16string_view name, std::vector<MacroValue>& args) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, args.data(), static_cast<std::uint32_t>(args.size()), r),
              S_OK);
    return r;
  }

  TempSettingsHome home_;
  HWND frame_{};
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
};

TEST_F(StyleFormatTest, TheCharacterFinderStopsAtEachLineThatUsesTheKey) {
  Type(u"abc\nxy\nz");
  const std::uint16_t key = AddFormat(u"Mark", kCharacterFormat);
  EXPECT_TRUE(LinesUsing(key, true).empty());
  MarkUnit(5, key);
  MarkUnit(7, key);
  EXPECT_EQ(LinesUsing(key, true), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(LinesUsing(key, true, 1), (std::vector<std::int32_t>{1})) << "the walk stops at its last line";
  const std::uint16_t none[] = {0, key};
  EXPECT_TRUE(Walk(none, true).empty()) << "a list that starts with 0 holds no key";
}

TEST_F(StyleFormatTest, AFormatUsedOnlyInsideAnElementIsFoundThroughItsContent) {
  Type(u"ab");
  const std::uint16_t key = AddFormat(u"Mark", kCharacterFormat);
  CElementEditor editor(&Main(), control_->GetDocumentModel());
  const char16_t payload[] = {0};
  const std::u16string inner = u"123";
  ASSERT_GT(editor.InsertElement(1, 10, 0x80 | 0x4 | 0x1, 0, payload, 1, 0, 0x1,
                                 static_cast<std::int32_t>(inner.size()), inner.data(), nullptr, nullptr),
            0);
  CTextElements elements(&Main());
  ASSERT_TRUE(elements.IsElementAt(1));
  const std::int32_t content = elements.GetPartContentStart(elements.GetFirstPartPos(1));
  ASSERT_GT(content, 1);
  EXPECT_TRUE(LinesUsing(key, true).empty());
  MarkUnit(content, key);
  EXPECT_EQ(LinesUsing(key, true), (std::vector<std::int32_t>{0}));
}

TEST_F(StyleFormatTest, TheParagraphFinderFindsTheParagraphsThatCarryTheKey) {
  Type(u"one\ntwo\nthree");
  const std::uint16_t key = AddFormat(u"Body", kParagraphFormat);
  const std::uint16_t other = AddFormat(u"Other", kParagraphFormat);
  ASSERT_NO_FATAL_FAILURE(ApplyToParagraphOf(1, u"Body"));
  const std::uint16_t both[] = {other, key, 0};
  EXPECT_EQ(Walk(both, false), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(LinesUsing(other, false).empty());
  EXPECT_TRUE(LinesUsing(key, true).empty()) << "a paragraph style is no character style";
}

TEST_F(StyleFormatTest, RelativeCharacterSpaceIsKeptIn1024thsRoundedAtTheFifthTenth) {
  AddFormat(u"Body", kParagraphFormat);
  IUvraObject* format = FormatByName(u"Body");
  ASSERT_NE(format, nullptr);
  struct Case {
    std::int32_t given;
    std::int32_t stored;
    std::int32_t read;
  } const cases[] = {{33, 338, 33}, {50, 512, 50}, {-33, -338, -33}, {0, 0, 0}, {1, 10, 1}};
  for (const Case& c : cases) {
    std::vector<MacroValue> args(6);
    args[5].SetLong(c.given);  // RelCharSpace
    EXPECT_EQ(Call(*format, u"SetStyleItem", args).ToLong(), 0) << c.given;
    const StyleFormatRecord* stored = Styles().GetStyleFormatRecord(Styles().FindStyleFormatByName(u"Body")->key);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->CharSpaceKind, 0) << c.given;
    EXPECT_EQ(stored->LineLengthKind, 1) << c.given;
    EXPECT_EQ(stored->CharSpace, c.stored) << c.given;
    MacroValue read;
    ASSERT_EQ(MacroGetProperty(*format, u"RelCharSpace", read), S_OK);
    EXPECT_EQ(read.ToLong(), c.read) << c.given;
  }
}

// A format that only a layout box's text or a page decoration's text uses is
// in use: Delete refuses it with its message and the format stays; once that
// text no longer uses it, Delete removes it.
TEST_F(StyleFormatTest, DeleteIsRefusedWhileOnlyABoxOrADecorationUsesTheFormat) {
  Type(u"body");
  constexpr std::int32_t kInUse = 0x0101128E;
  IUvraObject* boxes = Object(*control_->GetDocument()->GetDispatch(), u"LayoutBoxes");
  ASSERT_NE(boxes, nullptr);
  std::vector<MacroValue> boxArgs(5);
  MacroStringRef boxName(u"box");
  boxArgs[0].SetString(boxName);
  for (std::size_t i = 1; i < boxArgs.size(); ++i) boxArgs[i].SetLong(i < 3 ? 10 : 40);
  ASSERT_EQ(Call(*boxes, u"Add", boxArgs).Type(), kMacroObject);
  const ModelFrameList* frames = control_->GetDocumentModel()->GetFrameList();
  ASSERT_NE(frames, nullptr);
  std::uint16_t boxStore = kUnset16;
  for (std::size_t i = 0; i < frames->GetFrameCount(); ++i) {
    if (frames->HasFrame(static_cast<std::int32_t>(i))) boxStore = frames->GetTextLinkId(static_cast<std::int32_t>(i));
  }
  ASSERT_NE(boxStore, kUnset16) << "the box has a text of its own";
  // The head and the foot shown on the pages, each with its text.
  IUvraObject* decorations = Object(*control_->GetDocument()->GetDispatch(), u"PageDecoSetup");
  ASSERT_NE(decorations, nullptr);
  std::vector<MacroValue> none;
  ASSERT_EQ(Call(*decorations, u"GetDocPageDeco", none).ToLong(), 1);
  for (const char16_t* side : {u"Head", u"Foot"}) {
    IUvraObject* h = Object(*decorations, side);
    ASSERT_NE(h, nullptr);
    MacroValue on;
    on.SetLong(1);
    ASSERT_EQ(MacroPutProperty(*h, u"Visible", on), S_OK);
    MacroStringRef x(u"x");
    MacroValue text;
    text.SetString(x);
    ASSERT_EQ(MacroPutProperty(*h, u"CenterText", text), S_OK);
  }
  ASSERT_EQ(Call(*decorations, u"Reflect", none).ToLong(), 1);
  const auto& decos = Styles().DocumentPageStyle().Decorations;
  const struct {
    const char* place;
    std::uint16_t store;
  } places[] = {
      {"layout box", boxStore},
      {"head of odd pages", decos[1].StoreNumber},
      {"foot of odd pages", decos[5].StoreNumber},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.place);
    ASSERT_NE(p.store, kUnset16);
    CTextStore* store = nullptr;
    ASSERT_TRUE(control_->GetTextStoreTable()->GetStore(p.store, store));
    ASSERT_NE(store, nullptr);
    const std::u16string name = u"Mark" + std::u16string(1, static_cast<char16_t>(u'0' + (&p - places)));
    const std::uint16_t key = AddFormat(name, kCharacterFormat);
    if (p.store == boxStore) {
      ASSERT_EQ(store->InsertUnitsDefault(0, 1, u"x"), 1);
    }
    std::int32_t at = 0;
    for (char16_t unit = 0; at < store->Count() && store->ReadUnits(at, 1, &unit) == 1 && unit != u'x';) ++at;
    ASSERT_LT(at, store->Count() - 1) << "the text holds its character";
    const auto mark = [&](std::uint16_t with) {
      CharAttr record;
      ASSERT_TRUE(store->GetCharAttr(at, record));
      record.charStyleKey = with;
      ASSERT_EQ(store->WriteCharAttrs(at, 1, &record), 1);
    };
    mark(key);
    IUvraObject* format = FormatByName(name);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(Call(*format, u"Delete", none).ToLong(), kInUse);
    EXPECT_NE(Styles().FindStyleFormatByName(name), nullptr);
    mark(0xFFFF);
    EXPECT_EQ(Call(*format, u"Delete", none).ToLong(), 0);
    EXPECT_EQ(Styles().FindStyleFormatByName(name), nullptr);
  }
}

// A paragraph format whose lines hold a ruled row: a line length the row no
// longer fits in is refused by the layout with its message and not stored;
// one it fits in is stored.
TEST_F(StyleFormatTest, ALineLengthARuledRowNoLongerFitsIsRefusedByTheLayout) {
  Type(u"本文\n");
  // A row of 20 full-width columns as its own paragraph, then a plain one.
  const std::int32_t at = Main().Count() - 1;
  CKeisenTags tags(&Main());
  const std::int32_t tag = tags.InsertTag(at, 0, 40, 255, 0, nullptr, 0);
  ASSERT_GT(tag, 0);
  const std::u16string text = u"表\x0e" u"あいう\n";
  ASSERT_EQ(Main().InsertUnitsDefault(at + tag, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  const std::u16string classes(40, char16_t{0x1});
  ASSERT_EQ(SetParagraphText(Main(), at, classes.data(), nullptr, 40), 1);
  const std::uint16_t key = AddFormat(u"Table", kParagraphFormat);
  ASSERT_NO_FATAL_FAILURE(ApplyToParagraphOf(1, u"Table"));
  ASSERT_EQ(LinesUsing(key, false), (std::vector<std::int32_t>{1})) << "the row's paragraph has the format";
  IUvraObject* format = FormatByName(u"Table");
  ASSERT_NE(format, nullptr);
  constexpr std::uint32_t kLineLengthArg = 47;
  const auto setLineLength = [&](double characters) {
    std::vector<MacroValue> args(kLineLengthArg + 1);
    args[kLineLengthArg].SetDouble(characters);
    return Call(*format, u"SetStyleItem", args).ToLong();
  };
  const std::uint16_t before = Styles().GetStyleFormatRecord(key)->LineLength;
  EXPECT_EQ(setLineLength(5), CStyleFormat::kLayoutRefused) << "20 columns against 10";
  EXPECT_EQ(Styles().GetStyleFormatRecord(key)->LineLength, before) << "nothing stored";
  EXPECT_EQ(setLineLength(12), 0);
  EXPECT_EQ(Styles().GetStyleFormatRecord(key)->LineLength, 24);
}

}  // namespace
}  // namespace mavo::ovmavo
