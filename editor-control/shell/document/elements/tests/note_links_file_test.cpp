// The footnote and numbering tables go into the document file with the text
// and come back from it: the footnote settings set through the document's
// FootnoteFormat object, the footnote links ("FootnoteLink") and the
// numbering links and references ("NumberingLink", "NumberingReferenceLink").

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/beep.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::uint32_t kMarkFlags = 0x100187;
constexpr std::uint32_t kNumberingFlags = 0x80 | 0x4 | 0x1;
constexpr std::uint16_t kVisible = 0x1;

// Each test works through one Editor built on frame_, which the base fixture supplies. SaveAndLoad
// replaces that editor, so a model, table or link pointer taken before it must be fetched again
// afterwards.
class NoteLinksFileTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
  }
  // Asks the current editor on each call, so it follows editor_ when SaveAndLoad swaps it.
  CDocumentModel& Model() { return *editor_->Control().GetDocumentModel(); }
  MacroValue FootnoteFormat() {
    MacroValue object;
    EXPECT_EQ(MacroGetProperty(editor_->Doc(), u"FootnoteFormat", object), S_OK);
    return object;
  }
  // An ASSERT here leaves just this helper: the failure is recorded, but the calling test runs on
  // to its next line.
  void Put(std::u16string_view name, const std::u16string& text) {
    MacroValue object = FootnoteFormat();
    ASSERT_EQ(object.Type(), kMacroObject);
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*object.payload.object, name, v), S_OK);
  }
  std::u16string Get(std::u16string_view name) {
    MacroValue object = FootnoteFormat();
    if (object.Type() != kMacroObject) return u"<no object>";
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(*object.payload.object, name, v), S_OK);
    return editor_->Text(v);
  }
  // An element of type with one payload unit (its link id) and a shown text at pos.
  void Element(std::int32_t pos, std::uint16_t type, std::uint32_t flags, std::uint16_t id, std::u16string_view text) {
    CElementEditor elements(&editor_->Main(), &Model());
    const char16_t payload[] = {id};
    // The payload and the shown text are passed with separate counts: one unit for the link id,
    // text.size() units for the text. A result of 0 or less counts as a failed insertion.
    ASSERT_GT(elements.InsertElement(pos, type, flags, 0, payload, 1, 0, kVisible,
                                     static_cast<std::int32_t>(text.size()), text.data(), nullptr, nullptr),
              0);
  }
  // Loading into a fresh editor proves that the values checked afterwards came out of the file and
  // were not left over in memory. make_unique builds the new editor before the assignment destroys
  // the old one, so for a moment both exist on the same frame_.
  void SaveAndLoad() {
    const std::filesystem::path file = folder_ / "notes.omd";
    ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  }

  std::unique_ptr<Editor> editor_;
};

TEST_F(NoteLinksFileTest, TheFootnoteSettingsSetByScriptComeBackFromTheFile) {
  // These three values are the defaults of a new document, read before anything is set. The last
  // one is never changed below, so it also shows that an untouched setting survives the file.
  EXPECT_EQ(Get(u"Format"), u"*%1");
  EXPECT_EQ(Get(u"StyleSheetName"), u"脚注(標準)");
  EXPECT_EQ(Get(u"StyleSheetNameInFootnote"), u"脚注ｴﾘｱ(標準)");
  editor_->Type(u"本文");
  // The digit is full-width, unlike the one in the default format, and has to come back in that
  // form.
  Put(u"Format", u"%１)");
  Put(u"StyleSheetName", u"注記");
  EXPECT_EQ(Get(u"Format"), u"%１)");
  // A format without a number is the next footnote's only.
  Put(u"Format", u"※");
  EXPECT_EQ(Get(u"Format"), u"%１)");
  SaveAndLoad();
  EXPECT_EQ(Get(u"Format"), u"%１)");
  EXPECT_EQ(Get(u"StyleSheetName"), u"注記");
  EXPECT_EQ(Get(u"StyleSheetNameInFootnote"), u"脚注ｴﾘｱ(標準)");
  // Just the two typed characters are compared, so whatever text follows them doesn't matter.
  EXPECT_EQ(editor_->MainText().substr(0, 2), u"本文");
}

TEST_F(NoteLinksFileTest, FootnoteLinksComeBackFromTheFileWithTheirNumbers) {
  editor_->Type(u"一二三");
  CFootnoteLinkTable* notes = FootnoteLinksOf(Model(), 0);
  ASSERT_NE(notes, nullptr);
  // Link 5 has its number fixed at 7. Link 6 has none of its own, so its number has to follow from
  // the note before it.
  ASSERT_TRUE(notes->AddLink(5, true, 7, 0));
  ASSERT_TRUE(notes->AddLink(6, false, 0, 0));
  // The later mark goes in first: inserting at 1 beforehand would push the following text along,
  // and position 2 would no longer lie between the second and third characters. In the finished
  // text mark 5 stands before mark 6.
  Element(2, 14, kMarkFlags, 6, u"*8");
  Element(1, 14, kMarkFlags, 5, u"*7");
  ASSERT_TRUE(notes->RegisterFootnote(5, 1));
  ASSERT_TRUE(notes->RegisterFootnote(6, 2 + 40));
  SaveAndLoad();
  notes = FootnoteLinksOf(Model(), 1);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->NoteCount(), 2);
  EXPECT_EQ(notes->FirstNoteId(), 5);
  EXPECT_EQ(notes->LastNoteId(), 6);
  const CFootnoteLinkTable::Link* fixed = notes->FindLink(5);
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->fixed);
  EXPECT_EQ(fixed->fixedValue, 7);
  // The fixed 7 of note 5 is followed by 8 for note 6, and the default format "*%1" turns that
  // into "*8". Both results need the link order and the fixed value to have been restored.
  EXPECT_EQ(notes->ComputeNumber(6), 8);
  EXPECT_EQ(notes->BuildMarkText(6), u"*8");
}

TEST_F(NoteLinksFileTest, NumberingLinksAndReferencesComeBackFromTheFile) {
  editor_->Type(u"章節");
  CNumberingLinkTable* numbering = NumberingLinksOf(Model(), 0);
  ASSERT_NE(numbering, nullptr);
  CNumberingLinkTable::Link stored;
  stored.position = 0;
  stored.number = 4;
  stored.level = 1;
  stored.hasInitial = true;
  stored.initial = 4;
  numbering->SetLink(3, stored);
  // The reference has its own id, 9, and names link 3 as its target. It is stored without an
  // element in the text, so it can come back through the table alone.
  CNumberingLinkTable::Reference storedReference;
  storedReference.target = 3;
  storedReference.position = 20;
  numbering->SetReference(9, storedReference);
  Element(0, 10, kNumberingFlags, 3, u"4");
  SaveAndLoad();
  numbering = NumberingLinksOf(Model(), 1);
  ASSERT_NE(numbering, nullptr);
  const CNumberingLinkTable::Link* link = numbering->FindLink(3);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->number, 4);
  EXPECT_EQ(link->level, 1);
  EXPECT_TRUE(link->hasInitial);
  const CNumberingLinkTable::Reference* ref = numbering->FindReference(9);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->target, 3);
  std::u16string text;
  // The reference shows its target's text: the fixed number in the second level's format.
  EXPECT_EQ(numbering->FormatNumberingRef(9, 20, text), 3);
  EXPECT_EQ(text, u"第４節");
}

// A footnote whose link id is -1 has neither text nor mark to go to: the
// footnote jump takes the caret to the main text of the page it stands on.
TEST_F(NoteLinksFileTest, TheFootnoteJumpFromAMarkWithoutALinkGoesToTheTopOfItsPage) {
  CVantorControl& control = editor_->Control();
  std::u16string text;
  // Ninety short paragraphs are enough to fill the first page and reach a second, which the
  // assertions below confirm. Page indexes start at 0, so index 1 is page 2.
  for (int i = 0; i < 90; ++i) text += u"行です\n";
  testing::TypeAtEnd(control, text);
  CALayoutManager& layout = *control.GetLayoutManager();
  layout.Reset();
  ASSERT_EQ(layout.FormatToPage(1, 0), 1);
  CEditCaret& caret = *control.GetEditCaret();
  ASSERT_NE(caret.Jump(1, 0, 0, {}), 0);
  const std::int32_t top = caret.GetLine();
  ASSERT_GT(top, 0) << "page 2 starts below the first line";
  // The caret starts three lines below the top and one column in, so that a jump which did nothing
  // could not pass the line and column checks at the end.
  ASSERT_NE(caret.Jump(1, 3, 1, {}), 0);
  const std::int32_t at = caret.GetPositionOfLocation();
  // 0xFFFF is -1 when read as a signed 16-bit id. The wrapper is needed because an ASSERT inside
  // Element would not stop this test by itself.
  ASSERT_NO_FATAL_FAILURE(Element(at, 14, kMarkFlags, 0xFFFF, u"*"));
  // The inserted mark changed the text, so the pages are laid out again before the caret is placed
  // by position.
  layout.Reset();
  ASSERT_EQ(layout.FormatToPage(1, 0), 1);
  ASSERT_NE(caret.JumpToPosition(at, CEditCaret::kPlaceAgain), 0);
  ASSERT_EQ(caret.GetLine(), top + 3);
  // Drops beeps counted during the preparation, so that the final check sees just those of the
  // jump.
  static_cast<void>(TakeBeepCount());
  MacroValue cursor;
  ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Cursor", cursor), S_OK);
  ASSERT_EQ(cursor.Type(), kMacroObject);
  MacroValue jumped;
  ASSERT_EQ(MacroCallByName(*cursor.payload.object, u"JumpFootnote", kInvokeMethod, nullptr, 0, jumped), S_OK);
  EXPECT_TRUE(jumped.ToBool());
  EXPECT_EQ(caret.GetPartNumber(), 0);
  EXPECT_EQ(caret.GetLine(), top);
  EXPECT_EQ(caret.GetColumn(), 0);
  EXPECT_EQ(TakeBeepCount(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
