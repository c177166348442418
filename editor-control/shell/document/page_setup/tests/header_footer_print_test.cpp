// Headers and footers set through the page decoration setup print on the
// pages: each printed page shows its own side's texts, and odd and even
// pages their own when they are apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/shell/document/page_setup/tests/printed_pdf_pages.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

class HeaderFooterPrintTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    TexSetMetric(TexMetric::kFixedGrid);
    editor_ = std::make_unique<Editor>(frame_);
    EXPECT_EQ(editor_->Control().SetEditMode(1), 1);
  }
  void TearDown() override {
    ClearPrintDestination();
    editor_.reset();
    TexSetMetric(TexMetric::kOutline);
    DocumentFileTest::TearDown();
  }
  std::int32_t EditCall(std::u16string_view member, const std::u16string* text = nullptr) {
    MacroValue edit;
    EXPECT_EQ(MacroGetProperty(editor_->Doc(), u"Edit", edit), S_OK);
    if (edit.Type() != kMacroObject) return -1;
    MacroStringRef s;
    MacroValue arg;
    if (text) {
      s.AppendChars(text->data(), static_cast<std::uint32_t>(text->size()));
      arg.SetString(s);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit.payload.object, member, kInvokeMethod, text ? &arg : nullptr, text ? 1 : 0, r),
              S_OK);
    return r.ToLong();
  }
  void Type(const std::u16string& text) { ASSERT_EQ(EditCall(u"Insert", &text), 0); }
  // Texts on pages of their own.
  void TypePages(const std::vector<std::u16string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) {
        ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
      }
      Type(texts[i]);
    }
  }

  // The printed pages' texts as pdftotext reads them, spaces left out.
  std::vector<std::string> PrintedPages(const std::string& name) {
    return ovmavo::testing::PrintedPdfPages(editor_->Doc(), folder_ / name);
  }

  std::unique_ptr<Editor> editor_;

  IUvraObject* Object(IUvraObject& parent, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(parent, name, v), S_OK);
    if (v.Type() != kMacroObject) return nullptr;
    held_.push_back(std::move(v));
    return held_.back().payload.object;
  }
  std::int32_t Method(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, nullptr, 0, r), S_OK);
    return r.ToLong();
  }
  void PutText(IUvraObject& object, std::u16string_view name, const std::u16string& text) {
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue v;
    v.SetString(s);
    EXPECT_EQ(MacroPutProperty(object, name, v), S_OK);
  }
  void PutLong(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    EXPECT_EQ(MacroPutProperty(object, name, v), S_OK);
  }
  // Visible, with its three parts.
  void SetSide(IUvraObject& setup, std::u16string_view side, const std::u16string& left, const std::u16string& center,
               const std::u16string& right) {
    IUvraObject* s = Object(setup, side);
    ASSERT_NE(s, nullptr);
    PutLong(*s, u"Visible", 1);
    PutText(*s, u"LeftText", left);
    PutText(*s, u"CenterText", center);
    PutText(*s, u"RightText", right);
  }
  // Typed body text, a shown head "HEAD", and the caret in that head on the
  // first page, laid out as the views lay it out when they paint.
  void CaretIntoTheFirstPagesHead() {
    Type(u"body");
    IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(Method(*setup, u"Get"), 1);
    SetSide(*setup, u"Head", u"", u"HEAD", u"");
    ASSERT_EQ(Method(*setup, u"Reflect"), 1);
    CALayoutManager& layout = *editor_->Control().GetLayoutManager();
    ASSERT_EQ(layout.FormatToExistingPage(0), 1);
    ASSERT_EQ(layout.LayoutPageDecorations(0), 1);
    constexpr int kHeadSlot = 1;
    const CLayoutArea* head = layout.FindAreaOnPageByKind(0, CLayoutArea::kDecoration, kHeadSlot);
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(layout.FormatToLine(head->GetFlow(), 0), 1);
    CEditCaret& caret = *editor_->Control().GetEditCaret();
    ASSERT_EQ(caret.JumpToLocation(head->GetAreaRef(), 0), 1);
    ASSERT_EQ(caret.CaretAreaKind(), AreaRef::kPageDecoration);
  }
  std::vector<MacroValue> held_;
};

TEST_F(HeaderFooterPrintTest, HeadAndFootTextsPrintOnEveryPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TypePages({u"first", u"second"});
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"", u"HEADCENTRE", u"");
  SetSide(*setup, u"Foot", u"FOOTLEFT", u"", u"FOOTRIGHT");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  const auto pages = PrintedPages("heads.pdf");
  ASSERT_GE(pages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    for (const char* text : {"HEADCENTRE", "FOOTLEFT", "FOOTRIGHT"}) {
      EXPECT_NE(pages[i].find(text), std::string::npos) << "page " << i + 1 << ": " << pages[i];
    }
  }
  EXPECT_NE(pages[0].find("first"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("second"), std::string::npos) << pages[1];
}

TEST_F(HeaderFooterPrintTest, OddAndEvenPagesApartPrintTheirOwnHeads) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TypePages({u"first", u"second"});
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  // The caret stands on the second page: the even set is the current one.
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  PutLong(*setup, u"OddEven", 1);
  SetSide(*setup, u"Head", u"EVENHEAD", u"", u"");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  IUvraObject* cursor = Object(editor_->Doc(), u"Cursor");
  ASSERT_NE(cursor, nullptr);
  static_cast<void>(Method(*cursor, u"JumpStart"));  // its answer is the caret's status
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"ODDHEAD", u"", u"");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  const auto pages = PrintedPages("apart.pdf");
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages[0].find("ODDHEAD"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("EVENHEAD"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("EVENHEAD"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("ODDHEAD"), std::string::npos) << pages[1];
}

// A page-number code typed into a part, in either width and case, prints as
// the number of each page; the header reads it back as the code.
TEST_F(HeaderFooterPrintTest, APageNumberCodeInAHeadPrintsEachPagesNumber) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TypePages({u"first", u"second", u"third"});
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"PAGE%P", u"", u"OF\uFF05\uFF50END");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  const auto pages = PrintedPages("numbers.pdf");
  ASSERT_GE(pages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_NE(pages[i].find("PAGE" + n), std::string::npos) << "page " << i + 1 << ": " << pages[i];
    EXPECT_NE(pages[i].find("OF" + n + "END"), std::string::npos) << "page " << i + 1 << ": " << pages[i];
    EXPECT_EQ(pages[i].find("%P"), std::string::npos) << pages[i];
  }
  // Loaded again, the fields are codes that write the same fields.
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  IUvraObject* head = Object(*setup, u"Head");
  ASSERT_NE(head, nullptr);
  MacroValue left;
  ASSERT_EQ(MacroGetProperty(*head, u"LeftText", left), S_OK);
  MacroStringRef text;
  left.ToString(text);
  EXPECT_EQ(std::u16string(text.GetText(), text.GetLength()), u"PAGE\uFF05\uFF30");
}

// A page-number code saved in an older layout comes back as a field that
// prints each page's number, in the head and in the foot.
TEST_F(HeaderFooterPrintTest, AnOlderFilesPageNumberCodesPrintEachPagesNumber) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TypePages({u"first", u"second", u"third"});
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"PAGE%P", u"", u"");
  SetSide(*setup, u"Foot", u"", u"", u"NO.%p");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  for (const auto& [type, name] : {std::pair{60, "numbers.obw"}, std::pair{50, "numbers.oaw"}}) {
    ASSERT_EQ(editor_->SaveAsType(folder_ / name, type), 0) << name;
  }
  for (const char* name : {"numbers.obw", "numbers.oaw"}) {
    held_.clear();
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Call(u"Load", {U16(folder_ / name)}).ToLong(), 0) << name;
    const auto pages = PrintedPages(std::string(name) + ".pdf");
    ASSERT_GE(pages.size(), 3u) << name;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      EXPECT_NE(pages[i].find("PAGE" + n), std::string::npos) << name << " page " << i + 1 << ": " << pages[i];
      EXPECT_NE(pages[i].find("NO." + n), std::string::npos) << name << " page " << i + 1 << ": " << pages[i];
    }
  }
}

// A page-number field inserted in the body text at the caret prints the
// number of the page it stands on, saved and printed again from the file.
TEST_F(HeaderFooterPrintTest, APageNumberFieldInTheBodyPrintsTheNumberOfItsPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::u16string keyWord = u"%P";
  for (const char16_t* text : {u"first[", u"second[", u"third["}) {
    if (text[0] != u'f') {
      ASSERT_EQ(EditCall(u"InsertPageBreak"), 0);
    }
    Type(text);
    MacroValue edit;
    ASSERT_EQ(MacroGetProperty(editor_->Doc(), u"Edit", edit), S_OK);
    MacroStringRef s;
    s.AppendChars(keyWord.data(), static_cast<std::uint32_t>(keyWord.size()));
    MacroValue arg;
    arg.SetString(s);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(*edit.payload.object, u"InsertPageNumberField", kInvokeMethod, &arg, 1, r), S_OK);
    EXPECT_TRUE(r.ToBool());
    Type(u"]");
  }
  const auto check = [](const std::vector<std::string>& pages) {
    ASSERT_GE(pages.size(), 3u);
    const char* words[] = {"first[", "second[", "third["};
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string shown = words[i] + std::to_string(i + 1) + "]";
      EXPECT_NE(pages[i].find(shown), std::string::npos) << "page " << i + 1 << ": " << pages[i];
    }
  };
  check(PrintedPages("body-numbers.pdf"));
  const std::filesystem::path file = folder_ / "body-numbers.omd";
  ASSERT_EQ(editor_->Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  editor_ = std::make_unique<Editor>(frame_);
  ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  check(PrintedPages("body-numbers-loaded.pdf"));
}

// The texts of the decorations are written anew: a caret standing in the
// head goes back to its page's text first.
TEST_F(HeaderFooterPrintTest, ReflectTakesTheCaretOutOfADecoration) {
  ASSERT_NO_FATAL_FAILURE(CaretIntoTheFirstPagesHead());
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  CEditCaret& caret = *editor_->Control().GetEditCaret();
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"", u"NEWHEAD", u"");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  EXPECT_EQ(caret.CaretAreaKind(), AreaRef::kBodyColumn);
  EXPECT_EQ(caret.GetLocation().page, 0);
}

// A hyperlink cannot go into a page decoration: the caret check there
// answers 0x01011B92 and the insertion changes nothing.
TEST_F(HeaderFooterPrintTest, AHyperlinkIsRefusedAtACaretInADecoration) {
  ASSERT_NO_FATAL_FAILURE(CaretIntoTheFirstPagesHead());
  CEditCaret& caret = *editor_->Control().GetEditCaret();
  IUvraObject* edit = Object(editor_->Doc(), u"Edit");
  ASSERT_NE(edit, nullptr);
  MacroValue command;
  command.SetLong(507);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*edit, u"IsExecutable", kInvokeMethod, &command, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0x01011B92);
  const std::u16string texts[] = {u"go", u"http://a", u"top"};
  MacroValue args[3];
  for (int i = 0; i < 3; ++i) {
    MacroStringRef s;
    s.AppendChars(texts[i].data(), static_cast<std::uint32_t>(texts[i].size()));
    args[i].SetString(s);
  }
  ASSERT_EQ(MacroCallByName(*edit, u"InsertHyperlink", kInvokeMethod, args, 3, r), S_OK);
  EXPECT_FALSE(r.ToBool());
  EXPECT_EQ(caret.CaretAreaKind(), AreaRef::kPageDecoration);
}

// In a page decoration a frame may stand in the text; one anchored to a
// line (0x0101138C) or to the page (0x0101138F) may not, and a box asked
// for there by a script is not made.
TEST_F(HeaderFooterPrintTest, AFrameAtACaretInADecorationMayOnlyStandInItsText) {
  ASSERT_NO_FATAL_FAILURE(CaretIntoTheFirstPagesHead());
  CVantorControl& control = editor_->Control();
  CFrameController& frames = *CFrameController::Of(control.GetEditPublic()->GetFrameController());
  EXPECT_EQ(frames.CheckPlacement(0), 0);
  EXPECT_EQ(frames.CheckPlacement(1), 0x0101138C);
  EXPECT_EQ(frames.CheckPlacement(2), 0x0101138F);
  IUvraObject* boxes = Object(editor_->Doc(), u"LayoutBoxes");
  ASSERT_NE(boxes, nullptr);
  for (const std::int16_t kind : {1, 2}) {
    frames.GetSetup().anchorKind = kind;
    MacroValue args[5];
    args[0].SetString(MacroStringRef(u"box"));
    for (int i = 1; i < 5; ++i) args[i].SetDouble(10);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(*boxes, u"Add", kInvokeMethod, args, 5, r), S_OK);
    EXPECT_NE(r.Type(), kMacroObject) << kind;
    EXPECT_EQ(control.TakeLastError(), kind == 1 ? 0x0101138C : 0x0101138F);
    EXPECT_EQ(control.GetDocumentFrameTable()->TotalFrameCount(), 0) << kind;
  }
}

// A range in a page decoration takes neither an index entry nor a
// hyperlink: both checks answer 0x01011C22 and the setting changes nothing.
TEST_F(HeaderFooterPrintTest, ARangeInADecorationTakesNoIndexEntryAndNoHyperlink) {
  ASSERT_NO_FATAL_FAILURE(CaretIntoTheFirstPagesHead());
  IUvraObject* cursor = Object(editor_->Doc(), u"Cursor");
  IUvraObject* ranges = Object(editor_->Doc(), u"Ranges");
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(ranges, nullptr);
  PutLong(*cursor, u"OnSelectRange", 1);
  MacroValue steps;
  steps.SetLong(2);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*cursor, u"Right", kInvokeMethod, &steps, 1, r), S_OK);
  MacroValue added;
  ASSERT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, added), S_OK);
  PutLong(*cursor, u"OnSelectRange", 0);
  ASSERT_EQ(added.Type(), kMacroObject);
  IUvraObject& range = *added.payload.object;
  const auto check = [&](std::int32_t query) {
    MacroValue q;
    q.SetLong(query);
    MacroValue answer;
    EXPECT_EQ(MacroCallByName(range, u"IsExecutable", kInvokeMethod, &q, 1, answer), S_OK);
    return answer.ToLong();
  };
  constexpr std::int32_t kIndexEntryQuery = 4;
  constexpr std::int32_t kHyperlinkQuery = 701;
  EXPECT_EQ(check(kIndexEntryQuery), 0x01011C22);
  EXPECT_EQ(check(kHyperlinkQuery), 0x01011C22);
  const auto call = [&](std::u16string_view member, std::vector<std::u16string> texts) {
    std::vector<MacroStringRef> refs(texts.size());
    std::vector<MacroValue> args(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      refs[i].AppendChars(texts[i].data(), static_cast<std::uint32_t>(texts[i].size()));
      args[i].SetString(refs[i]);
    }
    MacroValue answer;
    EXPECT_EQ(MacroCallByName(range, member, kInvokeMethod, args.data(), static_cast<std::uint32_t>(args.size()), answer),
              S_OK);
    return answer.ToBool();
  };
  EXPECT_FALSE(call(u"SetIndexEntry", {u"x"}));
  EXPECT_FALSE(call(u"SetHyperlink", {u"http://a", u""}));
  IUvraObject* entries = Object(editor_->Doc(), u"IndexEntries");
  ASSERT_NE(entries, nullptr);
  MacroValue count;
  ASSERT_EQ(MacroGetProperty(*entries, u"Count", count), S_OK);
  EXPECT_EQ(count.ToLong(), 0) << "no entry was registered";
  EXPECT_EQ(editor_->Control().GetEditCaret()->CaretAreaKind(), AreaRef::kPageDecoration);
}

// A footnote format changed while the caret stands in a page head makes no
// mark anew: only the text that holds the caret, the body or a box's text,
// has its marks refreshed. The same change made from the body does.
TEST_F(HeaderFooterPrintTest, AFootnoteFormatChangedInADecorationRefreshesNoMark) {
  static_cast<void>(EditCall(u"InsertFootnote"));  // the mark is looked for below
  ASSERT_NE(editor_->MainText().find(u"*1"), std::u16string::npos);
  ASSERT_NO_FATAL_FAILURE(CaretIntoTheFirstPagesHead());
  IUvraObject* format = Object(editor_->Doc(), u"FootnoteFormat");
  ASSERT_NE(format, nullptr);
  PutText(*format, u"Format", u"(%1)");
  EXPECT_NE(editor_->MainText().find(u"*1"), std::u16string::npos) << "the mark as it was";
  EXPECT_EQ(editor_->MainText().find(u"(1)"), std::u16string::npos);
  CEditCaret& caret = *editor_->Control().GetEditCaret();
  ASSERT_EQ(caret.MoveToPart(0), 1);
  ASSERT_EQ(caret.CaretAreaKind(), AreaRef::kBodyColumn);
  PutText(*format, u"Format", u"[%1]");
  EXPECT_NE(editor_->MainText().find(u"[1]"), std::u16string::npos) << "made anew from the body";
}

// While no side shows, before or after, the body stays where it was laid
// out: only the style's pages format their decorations again. A side shown
// moves the body, and the layout starts again.
TEST_F(HeaderFooterPrintTest, HiddenDecorationsChangedLayOutOnlyTheStylesDecorationsAgain) {
  TypePages({u"first", u"second", u"third"});
  CALayoutManager& layout = *editor_->Control().GetLayoutManager();
  ASSERT_EQ(layout.FormatToExistingPage(2), 1);
  const std::int32_t laidOut = layout.GetFrontierPage();
  ASSERT_GE(laidOut, 2);
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  IUvraObject* head = Object(*setup, u"Head");
  ASSERT_NE(head, nullptr);
  PutText(*head, u"CenterText", u"HIDDEN");
  for (std::int32_t p = 0; p < layout.PageCount(); ++p) layout.GetPage(p)->formattedDecorations = 0x3FF;
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  EXPECT_EQ(layout.GetFrontierPage(), laidOut) << "the body was not laid out anew";
  for (std::int32_t p = 0; p < layout.PageCount(); ++p) {
    // Decorations 1 to 8 format again when shown; what no change asks for stays.
    EXPECT_EQ(layout.GetPage(p)->formattedDecorations & 0x3FEu, 0x200u) << "page " << p;
  }

  // The caret lays its own page out again after a reset: at the text's start
  // that is the first page alone.
  IUvraObject* cursor = Object(editor_->Doc(), u"Cursor");
  ASSERT_NE(cursor, nullptr);
  static_cast<void>(Method(*cursor, u"JumpStart"));
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"", u"SHOWN", u"");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  EXPECT_LT(layout.GetFrontierPage(), laidOut) << "a side shown lays the pages out anew";
}

// A frame anchored in a decoration text that is written anew goes with its
// anchor; one in a decoration left as it was stays.
TEST_F(HeaderFooterPrintTest, FramesAnchoredInRewrittenDecorationsGoWithTheirAnchors) {
  Type(u"body");
  MacroValue boxes = editor_->Get(u"LayoutBoxes");
  ASSERT_EQ(boxes.Type(), kMacroObject);
  const auto addBox = [&](const std::u16string& name) -> std::int32_t {
    std::vector<MacroValue> args(5);
    MacroStringRef s;
    s.AppendChars(name.data(), static_cast<std::uint32_t>(name.size()));
    args[0].SetString(s);
    for (int i = 1; i < 5; ++i) args[i].SetDouble(10.0 * i);
    MacroValue box;
    EXPECT_EQ(MacroCallByName(*boxes.payload.object, u"Add", kInvokeMethod, args.data(), 5, box), S_OK);
    if (box.Type() != kMacroObject) return -1;
    MacroValue id;
    EXPECT_EQ(MacroGetProperty(*box.payload.object, u"FrameID", id), S_OK);
    return id.ToLong();
  };
  const std::int32_t oddFrame = addBox(u"odd");
  const std::int32_t evenFrame = addBox(u"even");
  ASSERT_GE(oddFrame, 0);
  ASSERT_GE(evenFrame, 0);
  // Each anchored in the head of its pages, after text enough to hold one.
  CStyleTable* styles = editor_->Control().GetDocumentModel()->GetStyleTable();
  for (auto [decoration, frame] : {std::pair{1, oddFrame}, std::pair{2, evenFrame}}) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(editor_->Control().GetTextStoreTable()->GetStore(
        styles->DocumentPageStyle().Decorations[decoration].StoreNumber, store));
    ASSERT_NE(store, nullptr);
    const std::u16string text = u"a head long enough to hold an anchor";
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
    const char16_t id[2] = {static_cast<char16_t>(frame), static_cast<char16_t>(frame >> 16)};
    const char16_t shown[1] = {2};
    CElementEditor editor(store, editor_->Control().GetDocumentModel());
    ASSERT_GT(editor.InsertElement(0, 48, 0x100107, 0xFFFF, id, 2, 0, CElementEditor::kPartVisible, 1, shown,
                                   nullptr, nullptr),
              0);
  }
  const auto boxCount = [&] {
    MacroValue n;
    EXPECT_EQ(MacroGetProperty(*boxes.payload.object, u"Count", n), S_OK);
    return n.ToLong();
  };
  ASSERT_EQ(boxCount(), 2);
  IUvraObject* setup = Object(editor_->Doc(), u"PageDecoSetup");
  ASSERT_NE(setup, nullptr);
  ASSERT_EQ(Method(*setup, u"Get"), 1);
  SetSide(*setup, u"Head", u"", u"NEW", u"");
  ASSERT_EQ(Method(*setup, u"Reflect"), 1);
  EXPECT_EQ(boxCount(), 1) << "odd and even pages share the odd head: the even one keeps its text";
  MacroValue first;
  first.SetLong(1);
  MacroValue kept;
  ASSERT_EQ(MacroCallByName(*boxes.payload.object, u"Item", kInvokeMethod, &first, 1, kept), S_OK);
  ASSERT_EQ(kept.Type(), kMacroObject);
  MacroValue id;
  ASSERT_EQ(MacroGetProperty(*kept.payload.object, u"FrameID", id), S_OK);
  EXPECT_EQ(id.ToLong(), evenFrame);
}

}  // namespace
}  // namespace mavo::ovmavo
