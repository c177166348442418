/*
 * Drives a live control by member name, as a script would, and checks the answers against the
 * engine objects behind it. The base fixture makes a frame window and one control for a test; one
 * derived fixture adds a scripted conversion library for merge sources, another holds the Edit
 * object, the journal of requests and the clipboard helpers. Child objects come back as bare
 * pointers whose references sit in a list of the fixture, so they can be used after the control is
 * gone. A case puts a value or calls a member, then reads it back through the same object, the
 * document model, the undo log, the frame table or the events the recording sink received. The
 * clipboard, the registered libraries and the name list belong to the process, so the tests that
 * fill them empty them again.
 */
#include <gtest/gtest.h>

#include <span>

#include "editor-control/shell/document/page_setup/tests/document_style_args.h"
#include "platform/print/page_layout.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/file_kind.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/docfile/tests/older_merge_file.h"
#include "editor-control/docfile/tests/version_five_texts.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/document/elements/content_entries.h"
#include "editor-control/shell/document/elements/index_entry.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/document/search/search_result.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/maker_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/load_filters.h"
#include "platform/storage/numbered_files.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/text/codepage.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Keeps the low byte of each unit, which is right for ASCII: u'あ' (0x3042) comes out as 'B'
// (0x42). The results go into failure messages and no test compares them.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// Built from pointer and length, not up to a terminator, so a null unit inside the text is kept.
// The copy also lets the string reference go at the end of the function.
std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// The elements of an array value, each converted to a double.
std::vector<double> Numbers(const MacroValue& array) {
  // A value that is no array and an array without elements both give an empty list here, so a test
  // that must tell them apart checks Type() as well.
  std::vector<double> out;
  if (array.Type() != kMacroArray) return out;
  const std::int32_t base = MacroArrayLowerBound(array);
  // The loop counts from 0 while the array's own indices begin at its lower bound, so element i
  // lies at base + i. The element found is dereferenced at once, so the helper expects indices
  // without gaps.
  for (std::uint32_t i = 0; i < MacroArrayCount(array); ++i) {
    MacroValue v;
    v.CopyViewDeref(*MacroArrayFindIndex(array, base + static_cast<std::int32_t>(i)));
    out.push_back(v.ToDouble());
  }
  return out;
}

// Walks the array as Numbers does, from its lower bound up, and takes each element through Text.
// It too answers an empty list for a value that is no array, which is why some tests assert
// kMacroArray before they compare the texts.
std::vector<std::u16string> Texts(const MacroValue& array) {
  std::vector<std::u16string> out;
  if (array.Type() != kMacroArray) return out;
  const std::int32_t base = MacroArrayLowerBound(array);
  for (std::uint32_t i = 0; i < MacroArrayCount(array); ++i) {
    MacroValue v;
    v.CopyViewDeref(*MacroArrayFindIndex(array, base + static_cast<std::int32_t>(i)));
    out.push_back(Text(v));
  }
  return out;
}

// A control with its window; its document's children reached by name as a host reaches them.
class DocumentChildrenTest : public ::testing::Test {
 protected:
  // The window system is reset before the frame is made, so windows or counters left by an earlier
  // test do not reach this one. The frame has to exist first, since the control's window is
  // created inside it.
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    // A fatal failure in SetUp skips the test body but TearDown still runs, so the control is
    // released in that case too.
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  }
  // Some tests release the control themselves and set control_ to null, and the check keeps it
  // from being released a second time. The control goes before the window system it has its window
  // in. The values in held_ go later still, with the fixture, so children outlive their control
  // here as a matter of course.
  void TearDown() override {
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }

  // Reaches the document through control_ at the time of the call and adds no reference. A test
  // that looks at the document after releasing the control has to take the reference, and AddRef
  // it, beforehand.
  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }

  // EXPECT is used because gtest's ASSERT macros return without a value and do not fit a function
  // that answers one. A failed get is therefore reported and the test goes on with whatever r
  // holds.
  MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK) << Narrow(name);
    return r;
  }
  MacroValue Get(std::u16string_view name) { return Get(Doc(), name); }
  // The child object of a document member; null when the member answers no object.
  IUvraObject* Child(std::u16string_view name) {
    // The value is stored in held_ and its reference is what keeps the returned pointer usable
    // until held_ is cleared or the fixture goes. Growth of the vector moves the values, not the
    // objects, so pointers handed out earlier stay good.
    held_.push_back(Get(name));
    const MacroValue& v = held_.back();
    // An object value can also hold MacroNothing, the script's Nothing. It is turned into null
    // here, so a caller has one test for "no object" whether the member answered empty or Nothing.
    return v.Type() == kMacroObject && v.payload.object != MacroNothing() ? v.payload.object : nullptr;
  }
  HRESULT Put(IUvraObject& object, std::u16string_view name, const MacroValue& v) {
    return MacroPutProperty(object, name, v);
  }
  // Builds a long value for the put. The return code is handed back unchecked, so each caller
  // decides whether S_OK is a condition of the rest of the test or one more expectation.
  HRESULT PutLong(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    return Put(object, name, v);
  }
  HRESULT PutText(IUvraObject& object, std::u16string_view name, const std::u16string& text) {
    MacroStringRef s(text.c_str());
    MacroValue v;
    v.SetString(s);
    return Put(object, name, v);
  }
  // Passes each argument as a long. Calls that need text, objects, bytes or references build their
  // own values and go to MacroCallByName directly, as the put with a level and the saves further
  // down do.
  MacroValue Call(IUvraObject& object, std::u16string_view name, std::vector<std::int32_t> args = {}) {
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].SetLong(args[i]);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK)
        << Narrow(name);
    return r;
  }
  CStyleTable& Styles() { return *control_->GetDocumentModel()->GetStyleTable(); }
  // Hands out the record the model itself uses. A test can write a field here beneath the macro
  // members and then see what the members make of it, without a Reflect in between.
  DocumentPageStyleRecord& PageStyle() { return Styles().DocumentPageStyle(); }

  // Declared first and so destroyed last. The folder the file tests write into is still there
  // while the sink and the held values are destroyed.
  TempSettingsHome home_;
  RecordingSink sink_;  // outlives the control, which is released in TearDown
  HWND frame_;
  CVantorControl* control_ = nullptr;
  std::vector<MacroValue> held_;
};

// ---- Getters on the document ----------------------------------------------------------

TEST_F(DocumentChildrenTest, EveryChildIsMadeOnceAndHandedOutAgain) {
  // The last six names of the list, from EditSetup's neighbour FrameSetup on, need a frame
  // controller. Without this call they answer empty, as the next test shows, and the null check in
  // the loop would stop the test.
  control_->GetEditPublic()->MakeFrameControllerForTests();
  const char16_t* names[] = {
      u"NumberingFormats",
      u"PageReferFormat",
      u"FootnoteFormat",
      u"CurrentCharacter",
      u"CurrentParagraph",
      u"IndexEntries",
      u"ContentEntries",
      u"MergeFieldRecords",
      u"Present",
      u"StyleFormats",
      u"RankFormats",
      u"KeisenCellContents",
      u"SearchResult",
      u"PageSetup",
      u"PasteSetup",
      u"PageStyles",
      u"Proofread",
      u"IndentSetup",
      u"TabSetup",
      u"AutoLayoutAreas",
      u"SummarizerInterface",
      u"PageDecoSetup",
      u"CorrectionSetup",
      u"Edit",
      u"Cursor",
      u"Ranges",
      u"EditSetup",
      u"FrameSetup",
      u"FrameSelections",
      u"LayoutBoxes",
      u"OleObjects",
      u"MergeFields",
  };
  // Both answers stay in held_, so equal pointers mean the document kept one object. Had the first
  // been released in between, a new object could have landed at the same address and passed for
  // it.
  for (const char16_t* name : names) {
    IUvraObject* first = Child(name);
    ASSERT_NE(first, nullptr) << Narrow(name);
    EXPECT_EQ(Child(name), first) << Narrow(name);
  }
  // StyleFormats and RankFormats are two objects of one class.
  EXPECT_NE(Child(u"StyleFormats"), Child(u"RankFormats"));
}

TEST_F(DocumentChildrenTest, ChildrenWithoutTheirOwnerAnswerEmpty) {
  // No frame controller, no refer point made, no SGML library.
  control_->GetEditPublic()->DropFrameControllerForTests();
  // These members answer an empty value with S_OK, not an error code: Get itself expects S_OK for
  // each name. A script can therefore ask for a missing child and test the result for emptiness.
  for (const char16_t* name : {u"FrameSetup", u"FrameSelections", u"LayoutBoxes", u"OleObjects", u"MergeFields",
                               u"ReferPoint", u"SGML"}) {
    EXPECT_EQ(Get(name).Type(), kMacroEmpty) << Narrow(name);
  }
  // The macro object's module is not registered here: the macros are Nothing.
  const auto macros = Get(u"DocumentMacros");
  // Type and object are checked one by one because the macros answer differently from the names
  // above: an object value that holds Nothing, not an empty value. Child would turn both into null
  // and hide the difference.
  EXPECT_EQ(macros.Type(), platform::kMacroObject);
  EXPECT_EQ(macros.payload.object, platform::MacroNothing());
  // The editing code makes the refer point; from then on the member hands it out, until it is released.
  automation::CAutomationTarget* refer = DocumentOf(*control_)->GetReferPoint();
  ASSERT_NE(refer, nullptr);
  // The member has to hand out the very object the editing code made. A second refer point made on
  // demand would have a place of its own and the two would drift apart.
  EXPECT_EQ(Child(u"ReferPoint"), refer->GetDispatch());
  // The first release finds a refer point and answers 1, the second finds none and answers 0. The
  // return value is the caller's way to know whether there was anything to let go.
  EXPECT_EQ(DocumentOf(*control_)->ReleaseReferPoint(), 1);
  EXPECT_EQ(DocumentOf(*control_)->ReleaseReferPoint(), 0);
  EXPECT_EQ(Get(u"ReferPoint").Type(), kMacroEmpty);
}

TEST_F(DocumentChildrenTest, ChildrenHeldPastTheControlAnswerEmpty) {
  IUvraObject* pageSetup = Child(u"PageSetup");
  IUvraObject* indents = Child(u"IndentSetup");
  IUvraObject* formats = Child(u"StyleFormats");
  IUvraObject* levels = Child(u"NumberingFormats");
  ASSERT_TRUE(pageSetup && indents && formats && levels);
  // Checked while the control still lives, so that the empty Parent further down is known to come
  // from the release and not from a member that never answered.
  ASSERT_EQ(Get(*pageSetup, u"Parent").payload.object, &Doc());

  IUvraObject* paste = Child(u"PasteSetup");
  IUvraObject* summarizer = Child(u"SummarizerInterface");
  // held_ still refers to the six children, so they outlive the document that made them. Setting
  // control_ to null keeps TearDown from releasing the control again.
  control_->Release();
  control_ = nullptr;
  // Each member finds no document and touches nothing; stored values are not answered either.
  EXPECT_EQ(Get(*paste, u"Times").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*summarizer, u"Language").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*pageSetup, u"__PaperWidth").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*pageSetup, u"Parent").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*indents, u"RelIndentWidth").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*formats, u"Count").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*levels, u"Count").Type(), kMacroEmpty);
  // Drops the test's references while the body still runs, so that letting go of children whose
  // control has gone is exercised here and not left to the fixture's own destruction.
  held_.clear();
}

TEST_F(DocumentChildrenTest, AChildNeverTakesALaterDocumentForItsOwn) {
  // Remembered because the case depends on the next control taking the same number. A child that
  // found its document by instance number alone would then find the wrong one.
  const std::uint32_t number = control_->InstanceNumber();
  IUvraObject* paste = Child(u"PasteSetup");
  ASSERT_NE(paste, nullptr);
  control_->Release();
  // The next control takes the freed instance number.
  control_ = NewVantorControl();
  ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  // The condition of the whole test. If the new control had another number, the old child would
  // answer empty for a reason that proves nothing about reuse.
  ASSERT_EQ(control_->InstanceNumber(), number);
  EXPECT_EQ(Get(*paste, u"Times").Type(), kMacroEmpty);
  // The put answers S_OK although the old child has no document, so a script sees no error. The
  // check after it shows where the 3 did not go: the new document's own Times still reads 1.
  EXPECT_EQ(PutLong(*paste, u"Times", 3), S_OK);
  // The new document has a paste setup of its own.
  EXPECT_EQ(Get(*Child(u"PasteSetup"), u"Times").ToLong(), 1);
}

TEST_F(DocumentChildrenTest, ADocumentHeldPastItsControlHandsOutNoChild) {
  IUvraObject& doc = Doc();
  // Doc() lends a pointer without a reference. This one keeps the document past the release of its
  // control and is given back on the last line of the test.
  doc.AddRef();
  control_->Release();
  control_ = nullptr;
  // Nor does any other member reach the control that is gone.
  for (const char16_t* name : {u"PageSetup", u"SearchResult", u"Edit", u"Saved", u"FullName", u"UndoCount",
                               u"DisapproveEditing", u"IsEmpty", u"Type", u"PassedTime"}) {
    // A fresh value for each name, so that an answer left from the name before cannot pass for
    // this one's.
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(doc, name, r), S_OK);
    EXPECT_EQ(r.Type(), kMacroEmpty) << Narrow(name);
  }
  MacroValue r;
  EXPECT_EQ(MacroCallByName(doc, u"Clear", kInvokeMethod, nullptr, 0, r), S_OK);
  EXPECT_EQ(r.Type(), kMacroEmpty);
  doc.Release();
}

TEST_F(DocumentChildrenTest, ParentIsTheDocumentOrTheControl) {
  struct Case {
    const char16_t* child;
    bool control;
  };
  // The flag tells which parent the child answers. Page setup, style formats, indents and contents
  // answer the document; numbering, footnote format and index entries answer the control. The two
  // are different objects to a script that walks upwards, so the table fixes which is which.
  const Case cases[] = {{u"PageSetup", false},      {u"StyleFormats", false},    {u"IndentSetup", false},
                        {u"ContentEntries", false}, {u"NumberingFormats", true}, {u"FootnoteFormat", true},
                        {u"IndexEntries", true}};
  for (const Case& c : cases) {
    IUvraObject* child = Child(c.child);
    ASSERT_NE(child, nullptr);
    // The control's dispatch is converted to IUvraObject before the comparison, so that both
    // branches give the same pointer type and the test compares addresses of the same interface.
    IUvraObject* expected = c.control ? static_cast<IUvraObject*>(control_->GetDispatch()) : &Doc();
    EXPECT_EQ(Get(*child, u"Parent").payload.object, expected) << Narrow(c.child);
  }
  EXPECT_EQ(Get(*Child(u"PageReferFormat"), u"Application").payload.object, MacroNothing());
}

TEST_F(DocumentChildrenTest, NamedMembersKeepTheirDispatchIdentifiers) {
  struct Case {
    const char16_t* child;
    const char16_t* member;
    std::int32_t id;
  };
  // A caller may look a member's number up once and call by number from then on, so the numbers
  // have to stay when members are added or moved. The table takes plain and xov-prefixed names
  // from four different children.
  const Case cases[] = {
      {u"Cursor", u"FreeMode", 1},
      {u"Cursor", u"GetCharacter", 0x11},
      {u"Cursor", u"PointFix", 0x53},
      {u"Cursor", u"AsSelectRange", 0x57},
      {u"Cursor", u"xovNextRowPage", 0x66},
      {u"Ranges", u"Count", 4},
      {u"Ranges", u"xovHideReverseRange", 0x12},
      {u"PasteSetup", u"OverWrite", 3},
      {u"PageSetup", u"__PaperWidth", 7},
      {u"PageSetup", u"xovMakeFontInformation", 77},
  };
  for (const Case& c : cases) {
    IUvraObject* child = Child(c.child);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->MemberNumberOfName(c.member), c.id) << Narrow(c.member);
  }
}

// ---- Paste and correction setups ------------------------------------------------------

TEST_F(DocumentChildrenTest, PasteSetupKeepsWhatIsPut) {
  IUvraObject& paste = *Child(u"PasteSetup");
  EXPECT_EQ(Get(paste, u"Times").ToLong(), 1);
  EXPECT_EQ(Get(paste, u"Direction").ToLong(), 0);
  EXPECT_EQ(Get(paste, u"OverWrite").ToLong(), 0);
  for (const char16_t* name : {u"Times", u"Direction", u"OverWrite"}) {
    // A negative number is put on purpose: the three members store what they are given and apply
    // no range. Whatever uses Times or Direction later has to cope with such a value itself.
    ASSERT_EQ(PutLong(paste, name, -7), S_OK);
    EXPECT_EQ(Get(paste, name).ToLong(), -7) << Narrow(name);
  }
}

TEST_F(DocumentChildrenTest, CorrectionSetupStartsFromTheUserSettings) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\Tensaku2", key),
            ERROR_SUCCESS);
  // The settings are written before CorrectionSetup is first asked for, because the object takes
  // its start values from them. The members below read value 1 as the corrector's name, 2 as the
  // insertion colour, 3 as the underline type and 6 as the strike-through colour.
  ASSERT_EQ(platform::ERROR_SUCCESS, key.SetString("1", "Sato"));
  ASSERT_EQ(platform::ERROR_SUCCESS, key.SetDword("2", 0x00FF00));
  ASSERT_EQ(platform::ERROR_SUCCESS, key.SetDword("3", 0x10002));  // a 16-bit kind: the low half is taken
  ASSERT_EQ(platform::ERROR_SUCCESS, key.SetDword("6", 7));
  IUvraObject& setup = *Child(u"CorrectionSetup");
  EXPECT_EQ(Text(Get(setup, u"Corrector")), u"Sato");
  EXPECT_EQ(Get(setup, u"InsertCharColor").ToLong(), 0x00FF00);
  EXPECT_EQ(Get(setup, u"InsertUnderLineType").ToLong(), 2);
  EXPECT_EQ(Get(setup, u"InsertUnderLineColor").ToLong(), 255);  // missing: the default
  EXPECT_EQ(Get(setup, u"DeleteStrikeThroughType").ToLong(), 1);
  EXPECT_EQ(Get(setup, u"DeleteStrikeThroughColor").ToLong(), 7);

  // The kind is held in 16 unsigned bits. Put as a long, -1 is 0xFFFFFFFF; its low half is kept
  // and reads back as 0xFFFF, that is 65535, not -1.
  ASSERT_EQ(PutLong(setup, u"DeleteStrikeThroughType", -1), S_OK);
  EXPECT_EQ(Get(setup, u"DeleteStrikeThroughType").ToLong(), 0xFFFF);
  // A put longer than the field is cut: 70 units go in and 64 are read back. The settings are
  // treated otherwise, as the next test shows, where a stored name of 65 characters is dropped
  // whole and the corrector reads empty.
  ASSERT_EQ(PutText(setup, u"Corrector", std::u16string(70, u'x')), S_OK);
  EXPECT_EQ(Text(Get(setup, u"Corrector")).size(), 64u);
}

TEST_F(DocumentChildrenTest, CorrectorLongerThanTheFieldIsNotTaken) {
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Orvane\\Mavo\\8.0\\USER\\Dialog\\Tensaku2", key),
            ERROR_SUCCESS);
  ASSERT_EQ(platform::ERROR_SUCCESS, key.SetString("1", std::string(65, 'a')));
  EXPECT_EQ(Text(Get(*Child(u"CorrectionSetup"), u"Corrector")), u"");
}

// ---- Search result --------------------------------------------------------------------

TEST_F(DocumentChildrenTest, SearchResultShowsTheLastReport) {
  IUvraObject& result = *Child(u"SearchResult");
  EXPECT_FALSE(Get(result, u"Status").ToBool());
  EXPECT_EQ(Text(Get(result, u"String1")), u"");

  // The engine-side object behind the same member. Reports are applied here and read through the
  // macro interface, so the test covers the path from a finished search to the script.
  CSrhResult* object = DocumentOf(*control_)->GetSearchResultObject();
  ASSERT_NE(object, nullptr);
  SearchReport found;
  found.status = true;
  found.string1 = u"ab";
  found.string2 = u"AB";
  found.start = 4;
  found.end = 4;  // a one-unit match
  found.length = 1;
  object->ApplySearchReport(found);
  EXPECT_TRUE(Get(result, u"Status").ToBool());
  EXPECT_TRUE(Get(result, u"StringStatus").ToBool());
  EXPECT_FALSE(Get(result, u"StyleStatus").ToBool());
  EXPECT_EQ(Get(result, u"SearchKind").ToLong(), 1);
  EXPECT_EQ(Get(result, u"Style").ToLong(), -1);
  EXPECT_EQ(Get(result, u"xovStartTDP").ToLong(), 4);
  // The report names the matched unit itself, 4, as its end, while the member answers the place
  // after it, 5. Code that feeds reports has to keep to the inclusive form, or the range a script
  // sees is one unit too long.
  EXPECT_EQ(Get(result, u"xovEndTDP").ToLong(), 5);
  EXPECT_EQ(Text(Get(result, u"String2")), u"AB");

  // A style search that finds nothing clears the style flag only; the kind stays.
  SearchReport missed;
  missed.styleKind = 3;
  missed.errorPosition = 2;
  // The second report replaces Status and ErrorPosition but leaves StringStatus and SearchKind
  // from the first one. A script that wants to know whether the latest search found something has
  // to read Status.
  object->ApplySearchReport(missed);
  EXPECT_FALSE(Get(result, u"Status").ToBool());
  EXPECT_TRUE(Get(result, u"StringStatus").ToBool());
  EXPECT_EQ(Get(result, u"SearchKind").ToLong(), 1);
  EXPECT_EQ(Get(result, u"ErrorPosition").ToLong(), 2);

  // The flag can be put by a script as well as set by a report, and a long other than 1 counts as
  // true.
  ASSERT_EQ(PutLong(result, u"StyleStatus", 5), S_OK);
  EXPECT_TRUE(Get(result, u"StyleStatus").ToBool());
}

TEST_F(DocumentChildrenTest, SelectingTheResultEndsTheRangeAndTellsTheHost) {
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  // The cookie is not used again: the connection ends with the control, which TearDown releases
  // while sink_ still exists. That order is what the note at sink_'s declaration is about.
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  // The open range below is the condition of the case: selecting the result has to close it and
  // tell the host. Old requests are cleared first so that they do not mix with what StartRange
  // leaves.
  control_->GetEditCaret()->Requests().ClearRequests();
  ASSERT_EQ(control_->GetEditCaret()->StartRange(kUnitLine), 1);
  CUndoManager& undo = *control_->GetUndoManager();
  EXPECT_EQ(undo.EndStep(), 1);  // records are kept from the first step on

  EXPECT_EQ(Call(*Child(u"SearchResult"), u"Select").ToLong(), 0);
  // The last word of the log is the type of its last entry.
  const auto bytes = undo.UndoStreamData().Bytes();
  ASSERT_GE(bytes.size(), 4u);
  // Joins the low 16 bits of that word, low byte first. The size check above keeps both indices
  // inside the log when nothing was recorded.
  EXPECT_EQ(bytes[bytes.size() - 4] | (bytes[bytes.size() - 3] << 8), 16);
  EXPECT_EQ(control_->GetEditCaret()->GetOpenRange(), nullptr) << "the open range was closed";
  // Exactly one event has to arrive. Closing the open range and selecting the result both touch
  // the range state, and a host that counted two changes would update itself twice.
  ASSERT_EQ(sink_.events.size(), 1u);
  EXPECT_EQ(sink_.events[0].dispid, kEventRangeStatusChanged);
  EXPECT_EQ(sink_.events[0].args, (std::vector<std::string>{"i4:1", "i4:2"}));
}

// ---- Summarizer -----------------------------------------------------------------------

TEST_F(DocumentChildrenTest, SummarizerSettingsStartAtTheirDefaults) {
  IUvraObject& s = *Child(u"SummarizerInterface");
  struct Case {
    const char16_t* name;
    std::int32_t value;
  };
  const Case cases[] = {{u"Language", 3},          {u"RateUnit", 1},         {u"StatusEnable", 1}, {u"Status", 999},
                        {u"Grayout", 1},           {u"RespectCharacter", 0}, {u"DialogTop", 0},    {u"Count", 0},
                        {u"PatternColor", 0xFFFF}, {u"CharacterColor", 0}};
  for (const Case& c : cases) EXPECT_EQ(Get(s, c.name).ToLong(), c.value) << Narrow(c.name);
  // Without result sentences the rate reads 0, and stays 0.
  EXPECT_EQ(Get(s, u"Rate").ToLong(), 0);
  ASSERT_EQ(PutLong(s, u"Rate", 30), S_OK);
  EXPECT_EQ(Get(s, u"Rate").ToLong(), 0);
  EXPECT_EQ(Call(s, u"IsExecutable").ToLong(), 0);
  EXPECT_EQ(Call(s, u"IsExecutable", {2}).ToLong(), 0x01010001);
}

TEST_F(DocumentChildrenTest, SummarizerPutsFollowTheirRules) {
  IUvraObject& s = *Child(u"SummarizerInterface");
  struct LanguageCase {
    std::int32_t put, read;
  };
  // A number outside the range falls back to 3, the starting value, and not to what was there
  // before: 0 is put after 2 and reads 3. The 1 between the bad values moves the setting away from
  // 3, so that the next fall-back can be seen.
  for (const LanguageCase& c : {LanguageCase{2, 2}, {0, 3}, {1, 1}, {4, 3}, {-1, 3}}) {
    ASSERT_EQ(PutLong(s, u"Language", c.put), S_OK);
    EXPECT_EQ(Get(s, u"Language").ToLong(), c.read) << c.put;
  }
  struct PathCase {
    const char16_t* put;
    const char16_t* read;
  };
  // One trailing backslash is dropped, not a run of them: two leave one behind, and a path that is
  // a lone backslash becomes empty.
  for (const PathCase& c : {PathCase{u"C:\\data\\", u"C:\\data"}, {u"C:\\data\\\\", u"C:\\data\\"}, {u"\\", u""}}) {
    ASSERT_EQ(PutText(s, u"DataPath", c.put), S_OK);
    EXPECT_EQ(Text(Get(s, u"DataPath")), c.read);
  }
  // The Japanese names are the same values as the plain ones.
  ASSERT_EQ(PutText(s, u"JapaneseLexiconsFileName", u"lex.dic"), S_OK);
  EXPECT_EQ(Text(Get(s, u"LexiconsFileName")), u"lex.dic");

  // Level 4 reads the level-1 colour; a put with two arguments sets that level.
  std::vector<MacroValue> args(2);
  // In a put with arguments the level comes first and the new value last. The fixture's Put takes
  // a single value, so this call goes to MacroCallByName with kInvokePut.
  args[0].SetLong(2);
  args[1].SetLong(0x123456);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(s, u"CharacterColor", kInvokePut, args.data(), 2, r), S_OK);
  EXPECT_EQ(Call(s, u"CharacterColor", {2}).ToLong(), 0x123456);
  // Level 4 shows level 1's colour. The put above changed level 2 alone, so level 1 still has its
  // starting value and 0 is read here, not 0x123456.
  EXPECT_EQ(Call(s, u"CharacterColor", {4}).ToLong(), 0);
  ASSERT_EQ(PutLong(s, u"Grayout", 0), S_OK);
  EXPECT_EQ(Get(s, u"Grayout").ToLong(), 0);
  ASSERT_EQ(PutLong(s, u"StatusEnable", 0), S_OK);
  EXPECT_EQ(Get(s, u"StatusEnable").ToLong(), 0);
}

TEST_F(DocumentChildrenTest, SettingTheSummarizerToNothingLetsItGo) {
  IUvraObject* first = Child(u"SummarizerInterface");
  ASSERT_EQ(PutLong(*first, u"Language", 1), S_OK);
  MacroValue nothing;
  // An object value holding null is what a script's Nothing looks like in a put. The document
  // takes it as the order to drop its summarizer.
  nothing.SetObject(nullptr, 0);
  ASSERT_EQ(Put(Doc(), u"SummarizerInterface", nothing), S_OK);
  // The argument false asks without making one. With the making form the check would bring a new
  // summarizer to life and could not show that the old one had been let go.
  EXPECT_EQ(DocumentOf(*control_)->GetSummarizer(false), nullptr);
  // The host's reference keeps the old object alive; the next request makes a fresh one.
  EXPECT_EQ(Get(*first, u"Language").ToLong(), 1);
  IUvraObject* second = Child(u"SummarizerInterface");
  ASSERT_NE(second, nullptr);
  // The first object was given language 1 and still reads it. The 3 here shows that the second one
  // starts from the defaults and takes nothing over.
  EXPECT_EQ(Get(*second, u"Language").ToLong(), 3);
}

// ---- Page setup -----------------------------------------------------------------------

TEST_F(DocumentChildrenTest, PageSetupReadsTheDocumentPageStyle) {
  IUvraObject& setup = *Child(u"PageSetup");
  struct Case {
    const char16_t* name;
    double value;
  };
  // The built-in A4 page: 210 x 297 mm, 30 mm margins, 80 characters on 40 lines of 3.70 mm
  // characters: pitch 185 + (15000 - 370 * 80 / 2) / 80 = 187, feed 23700 / 40 = 592.
  const Case cases[] = {{u"__PaperWidth", 210.0}, {u"__PaperHeight", 297.0}, {u"__TopMargin", 30.0},
                        {u"__LeftMargin", 30.0},  {u"__CharCount", 80},      {u"__LineCount", 40},
                        {u"__CharPitch", 1.87},   {u"__LinePitch", 5.92},    {u"__TextFlow", 1},
                        {u"ColumnType", 0},       {u"__StartPageNumber", 1}};
  for (const Case& c : cases) EXPECT_NEAR(Get(setup, c.name).ToDouble(), c.value, 1e-9) << Narrow(c.name);
  // The record keeps the size in hundredths of a millimetre and the member answers in points: 370
  // * 72 / 2540 is about 10.49. The margins and the paper size above are answered in millimetres,
  // so the units differ from member to member.
  EXPECT_NEAR(Get(setup, u"__CharSize").ToDouble(), 370 * 72.0 / 2540, 1e-9);
  EXPECT_EQ(Text(Get(setup, u"__PaperName")), u"A4");
  // The line-break lists end at their terminator.
  const char16_t head[] = u"ab\0c";
  // Copies the literal with its inner null and the c behind it. The member has to stop at the
  // first null and answer "ab"; reading the field at its full length would show the c and old
  // contents after it.
  std::copy(std::begin(head), std::end(head), PageStyle().LineStartForbidden);
  EXPECT_EQ(Text(Get(setup, u"__HeadForbiddenChar")), u"ab");
  EXPECT_EQ(Get(setup, u"StyleName").Type(), kMacroEmpty);
  EXPECT_FALSE(Call(setup, u"Delete").ToBool());
  MacroValue image = Get(setup, u"RegRecordStyle");
  ASSERT_EQ(image.Type(), kMacroDataBlock);
  EXPECT_EQ(MacroDataBlockBytes(image.payload.data.block).size(), 5280u);
}

TEST_F(DocumentChildrenTest, PageSetupDerivesTheGridFromThePitch) {
  DocumentPageStyleRecord& r = PageStyle();
  r.LineLengthKind = 1;  // the pitch decides the counts
  r.CharHRatio = r.CharVRatio = 100;
  r.CharSize = 400;
  r.CharSpaceKind = 1;  // absolute: 100 hundredths between characters
  r.CharSpace = 100;
  r.ParaPairKind = 0;  // relative: half a line between lines
  r.ParaPairValue = 500;
  r.PageValue9 = 0x7FFFFFFF;  // block 2 unset
  IUvraObject& setup = *Child(u"PageSetup");
  // w = v = 40000, h = 400: pitch 200 + 100 = 300; line 400 * 1500 / 1000 = 600.
  EXPECT_NEAR(Get(setup, u"__CharPitch").ToDouble(), 3.0, 1e-9);
  EXPECT_NEAR(Get(setup, u"__LinePitch").ToDouble(), 6.0, 1e-9);
  // 15000 / 300 = 50 characters; 23700 / 600 = 39 lines.
  EXPECT_EQ(Get(setup, u"__CharCount").ToLong(), 50);
  // 23700 / 600 is 39.5 and the half line is dropped. The count is what fits on the page, so it is
  // cut and not rounded.
  EXPECT_EQ(Get(setup, u"__LineCount").ToLong(), 39);
  EXPECT_EQ(Get(setup, u"ColumnType").ToLong(), 1);
  // 0x7FFFFFFF in the record means that block 2 has no pitch. Both members answer 0 for it, so the
  // marker itself does not leak out to a script as a huge number.
  EXPECT_EQ(Get(setup, u"__Block2CharCount").ToLong(), 0);
  EXPECT_EQ(Get(setup, u"__Block2CharPitch").ToDouble(), 0.0);
}

TEST_F(DocumentChildrenTest, PageSetupHoldsItsCopyBetweenInitializeAndEnd) {
  IUvraObject& setup = *Child(u"PageSetup");
  // Both fields get a value outside what their members show, and each member reads 0 while the
  // record keeps what was written. Reading a page setup is therefore no proof of what the record
  // holds.
  PageStyle().PageByte3 = 3;  // a double-leaf value that reads 0
  PageStyle().HalfParenFont = 2;
  EXPECT_EQ(Get(setup, u"__DoubleLeaf").ToLong(), 0);
  EXPECT_EQ(Get(setup, u"HalfParenFont").ToLong(), 0);
  // From here to __End the setup works on a copy of the record. The width written next, 25700,
  // stays unseen and the member still reads 210 mm; once __End drops the copy, the same member
  // reads the record again and gives 257 mm.
  Call(setup, u"__Initialize");
  PageStyle().PageWidth = 25700;
  EXPECT_NEAR(Get(setup, u"__PaperWidth").ToDouble(), 210.0, 1e-9);
  Call(setup, u"__End");
  EXPECT_NEAR(Get(setup, u"__PaperWidth").ToDouble(), 257.0, 1e-9);
}

TEST_F(DocumentChildrenTest, ReflectTellsTheHostALandscapePaperAndSetsTheFirstPageNumber) {
  IUvraObject& setup = *Child(u"PageSetup");
  // A view of the record's own printer block, with its size fixed by the type. DefaultPaper and
  // SetPaperLandscape write through it straight into the record, so no copy has to be stored back.
  const std::span<std::uint8_t, platform::kPaperBlockSize> paper(PageStyle().PrinterBlock);
  const struct {
    bool landscape;
    std::int32_t first;
  } cases[] = {{true, 5}, {false, 1}};
  // Landscape comes first and portrait second, so the second pass shows that status flag 67 and
  // the first page number are taken back as well as set.
  for (const auto& c : cases) {
    platform::DefaultPaper(paper);
    platform::SetPaperLandscape(paper, c.landscape);
    PageStyle().StartPageNumber = c.first;
    // The record is filled before __Initialize, because Reflect works from the copy taken there.
    // Written after it, the paper and the page number would not be seen in this pass.
    Call(setup, u"__Initialize");
    EXPECT_EQ(Call(setup, u"Reflect").ToLong(), 0);
    Call(setup, u"__End");
    EXPECT_EQ(control_->IsStatusFlagSet(67), c.landscape ? 1 : 0);
    EXPECT_EQ(control_->FirstPageNumber(), c.first);
  }
}

using testing::DocumentStyleArgs;

TEST_F(DocumentChildrenTest, SetDocumentStyleWithTheValuesItReadsChangesNothing) {
  IUvraObject& setup = *Child(u"PageSetup");
  Call(setup, u"__Initialize");
  // Reads the 52 arguments of __SetDocumentStyle from the setup's own members, in the order the
  // call takes them. Since they come from the copy taken by __Initialize, laying them out again
  // has to arrive at the same page.
  std::vector<MacroValue> args = DocumentStyleArgs(setup);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(setup, u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
  EXPECT_EQ(r.Type(), kMacroBool);
  EXPECT_FALSE(r.ToBool()) << "the layout gives back the record's own grid and spacing";
}

TEST_F(DocumentChildrenTest, SetDocumentStyleLaysTheDialogsValuesOutAndReflectStoresThem) {
  IUvraObject& setup = *Child(u"PageSetup");
  Call(setup, u"__Initialize");
  std::vector<MacroValue> args = DocumentStyleArgs(setup);
  // The three helpers below replace one argument among those read from the setup. The slot is
  // cleared first because it still holds a value of another type, possibly with a string behind
  // it.
  const auto text = [&](std::uint32_t i, const char16_t* s) {
    MacroStringRef ref(s);
    args[i].Clear();
    args[i].SetString(ref);
  };
  const auto real = [&](std::uint32_t i, double v) {
    args[i].Clear();
    args[i].SetDouble(v);
  };
  const auto whole = [&](std::uint32_t i, std::int32_t v) {
    args[i].Clear();
    args[i].SetLong(v);
  };
  text(0, u"B5");  // 182 x 257 mm
  real(1, 182.0);
  real(2, 257.0);
  whole(4, 2);  // vertical lines
  // Slots 5 to 8 are the four margins. Set to 20 mm each, they take 40 mm off the width and off
  // the height, which is where the 4000 and the 21700 in the checks below come from.
  for (std::uint32_t m = 5; m <= 8; ++m) real(m, 20.0);
  whole(12, 40);
  whole(13, 500);  // more lines than fit: the layout keeps lines of half a character
  whole(45, 0);  // the counts decide
  real(42, 4.0);  // block 3: 4 mm pitch, 5 mm gaps
  whole(41, 10);
  real(43, 5.0);
  whole(46, 3);  // the first page number
  MacroValue r;
  // Lays the values out and answers whether anything differs from the setup's copy. The record
  // itself is left alone at this point: storing is Reflect's part, so a dialog can try values and
  // give them up.
  ASSERT_EQ(MacroCallByName(setup, u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
  EXPECT_TRUE(r.ToBool());
  EXPECT_EQ(PageStyle().PageByte6, 0) << "nothing is stored before Reflect";
  EXPECT_EQ(Call(setup, u"Reflect").ToLong(), 0);
  const DocumentPageStyleRecord& p = PageStyle();
  EXPECT_EQ(Text(Get(setup, u"__PaperName")), u"B5");
  EXPECT_EQ(p.PageWidth, 18200);
  EXPECT_EQ(p.PageByte6, 1);
  EXPECT_EQ(p.PageMargins[0], 2000);
  EXPECT_EQ(p.PageMargins[2], 2000);
  EXPECT_EQ(p.LineLength, 40);
  // With vertical lines the lines stand side by side across the width, so the width limits them:
  // 18200 - 4000 leaves 14200, and lines of 185, half of the 370 character size, fit 76 times. The
  // 500 asked for above is cut to that.
  EXPECT_EQ(p.PageValue11, (18200 - 4000) / 185);
  EXPECT_EQ(p.StartPageNumber, 3);
  EXPECT_EQ(control_->FirstPageNumber(), 3);
  // Vertical lines run down the page: 257 - 40 mm for 40 half-width columns.
  EXPECT_NEAR(Get(setup, u"__CharPitch").ToDouble(), 21700 / 40 / 100.0, 1e-9);
  // Block 2 had no pitch: unset. Block 3: (21700 - 2 x 500) / 3 / 400 = 17 columns.
  EXPECT_EQ(p.PageValue9, 0x7FFFFFFF);
  EXPECT_EQ(p.PageValue8, 500);
  EXPECT_EQ(Get(setup, u"__Block3CharCount").ToLong(), 17);
  EXPECT_NEAR(Get(setup, u"__Block3CharPitch").ToDouble(), 4.0, 1e-9);
}

// ---- Indent and tab setup -------------------------------------------------------------

TEST_F(DocumentChildrenTest, IndentAndTabPositionsShowInTheirUnit) {
  DocumentPageStyleRecord& r = PageStyle();
  r.DocTabKind = 1;
  r.DocTabCount = 4;
  const std::int32_t indents[] = {1000, 2050, 3000, 0x7FFFFFFF};  // the list ends early at the fourth
  std::copy(std::begin(indents), std::end(indents), r.DocTabPositions);
  r.DocTabPairKind = 0;
  r.DocTabPairValue = 4;
  r.TabPositionKind = 0;
  r.TabCount = 0;
  r.TabPairKind = 1;
  r.TabPairValue = 1234;

  IUvraObject& indent = *Child(u"IndentSetup");
  // Kind 1 holds absolute positions in hundredths, so 2050 reads 20.5, and the relative member
  // answers empty. The width pair next to it has kind 0 and goes the other way round: the relative
  // width reads 4 and the absolute one is empty. A script finds the unit in use by seeing which
  // member answers.
  EXPECT_EQ(Numbers(Get(indent, u"AbsIndentPosition")), (std::vector<double>{10, 20.5, 30}));
  EXPECT_EQ(Get(indent, u"RelIndentPosition").Type(), kMacroEmpty);
  EXPECT_EQ(Get(indent, u"RelIndentWidth").ToLong(), 4);
  EXPECT_EQ(Get(indent, u"AbsIndentWidth").Type(), kMacroEmpty);

  IUvraObject& tab = *Child(u"TabSetup");
  // No position in use: both units answer empty.
  EXPECT_EQ(Get(tab, u"AbsTabPosition").Type(), kMacroEmpty);
  EXPECT_EQ(Get(tab, u"RelTabPosition").Type(), kMacroEmpty);
  EXPECT_NEAR(Get(tab, u"AbsTabWidth").ToDouble(), 12.34, 1e-9);
  // Written after the tab setup was handed out. The object reads the record at each get, so the
  // new positions show up without the child being made again.
  r.TabCount = 2;
  r.TabPositions[0] = 3;
  r.TabPositions[1] = 8;
  EXPECT_EQ(Numbers(Get(tab, u"RelTabPosition")), (std::vector<double>{3, 8}));
}

// ---- Style collections ----------------------------------------------------------------

TEST_F(DocumentChildrenTest, StyleFormatsCountAndListWithoutRankFormats) {
  struct Entry {
    const char16_t* name;
    std::uint16_t key;
    std::uint8_t type;
  };
  // The key decides what an entry is. 65533 is rank 1 and the ranks count down from there, rank 2
  // at 65532 and rank 7 at 65527, so the Rank1 entry belongs to the rank collection and the count
  // below is 3 of these 4.
  for (const Entry& e : {Entry{u"Body", 1, 2}, {u"Strong", 2, 1}, {u"Rank1", 65533, 2}, {u"Note", 3, 2}}) {
    auto entry = std::make_unique<CStyleEntry>();
    entry->name = e.name;
    entry->key = e.key;
    entry->record.Type = e.type;
    // The table takes the entry over with the move; the loop makes a new one for each row and must
    // not touch the old pointer afterwards.
    Styles().AppendLoadedStyleFormat(std::move(entry));
  }
  IUvraObject& formats = *Child(u"StyleFormats");
  EXPECT_EQ(Get(formats, u"Count").ToLong(), 3);
  struct Case {
    std::int32_t type;  // -1: no argument
    std::vector<std::u16string> names;
  };
  // No argument and type 0 both list the two kinds together; 1 and 2 filter by the record's type.
  // Type 3 matches nothing and still answers an array, so a script can loop over the result
  // without testing it first.
  const Case cases[] = {{-1, {u"Body", u"Strong", u"Note"}},
                        {0, {u"Body", u"Strong", u"Note"}},
                        {1, {u"Strong"}},
                        {2, {u"Body", u"Note"}},
                        {3, {}}};
  for (const Case& c : cases) {
    MacroValue list = c.type < 0 ? Call(formats, u"GetNameList") : Call(formats, u"GetNameList", {c.type});
    EXPECT_EQ(list.Type(), kMacroArray);
    EXPECT_EQ(Texts(list), c.names) << c.type;
  }
  EXPECT_EQ(Get(formats, u"FileName").Type(), kMacroEmpty);

  IUvraObject& ranks = *Child(u"RankFormats");
  // Seven although a single rank format exists at this point. The ranks are a fixed set and the
  // count does not depend on which of them have been made.
  EXPECT_EQ(Get(ranks, u"Count").ToLong(), 7);
  EXPECT_EQ(Text(Get(ranks, u"FileName")), u"");

  // Listing the ranks makes their formats; the document's own list does not show them.
  const std::size_t before = Styles().StyleFormatCount();
  EXPECT_EQ(Texts(Call(ranks, u"GetNameList")),
            (std::vector<std::u16string>{u"<ランク１>", u"<ランク２>", u"<ランク３>", u"<ランク４>", u"<ランク５>",
                                         u"<ランク６>", u"<ランク７>"}));
  EXPECT_EQ(Styles().StyleFormatCount(), before + 6) << "rank 1 was there";
  EXPECT_EQ(Get(formats, u"Count").ToLong(), 3);
  for (std::uint16_t key = 65527; key <= 65533; ++key) EXPECT_NE(Styles().FindStyleFormatByKey(key), nullptr) << key;
  EXPECT_EQ(Texts(Call(formats, u"GetNameList")), cases[0].names) << "rank formats are not listed";
  EXPECT_EQ(Texts(Call(ranks, u"GetNameList")).size(), 7u);
  EXPECT_EQ(Styles().StyleFormatCount(), before + 6) << "made once";
}

TEST_F(DocumentChildrenTest, RankFormatsStartFromTheUsersParagraphStyleFile) {
  platform::testing::TempFolder folder;
  const std::u16string path = platform::Utf8ToUtf16((folder / "paragraph.sty").string());
  {
    // A style file table separate from the document's own, attached to the control's font and
    // text-store tables. It is closed and gone at the end of this block, before the settings name
    // the file and the document reads it.
    CStyleFileTable file(MakeStyleFile);
    ASSERT_EQ(file.Attach(control_, control_->GetFontTable(), control_->GetTextStoreTable()), 1);
    StyleFormatRecord rank{};
    InitStyleFormatRecord(rank);
    rank.Type = 2;
    // A size the defaults would not give, so that finding 777 in the document later proves the
    // record came from the file.
    rank.CharSize = 777;
    ASSERT_EQ(file.AddStyleFormat(rank, CStyleTable::RankFormatName(2), nullptr, CStyleTable::RankFormatKey(2)),
              CStyleTable::kAdded);
    ASSERT_EQ(file.SaveStyleFormats(&path, nullptr), 1);
    file.Close();
  }
  RegistryKey key;
  const char kSection[] = "Software\\Orvane\\Mavo\\8.0\\USER\\System\\General\\File";
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, kSection, key), platform::ERROR_SUCCESS);
  // The settings hold narrow strings, so the path is converted to the ANSI code page here, where
  // the rest of the test has it in UTF-16.
  ASSERT_EQ(key.SetString("ParagraphStyle", platform::UnicodeToAnsi(path)), platform::ERROR_SUCCESS);

  EXPECT_EQ(Texts(Call(*Child(u"RankFormats"), u"GetNameList")).size(), 7u);
  const CStyleEntry* second = Styles().FindStyleFormatByKey(65532);
  ASSERT_NE(second, nullptr);
  // Rank 2 is in the file and takes its record from there. Rank 3 is not, and the checks below
  // show that it is still made, with an indent of its own default. A file that names some of the
  // ranks is enough.
  EXPECT_EQ(second->record.CharSize, 777) << "from the file";
  const CStyleEntry* third = Styles().FindStyleFormatByKey(65531);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->record.IndentKind, 0) << "not in the file: flush with the text";
  EXPECT_EQ(third->record.IndentHead, 0);
}

TEST_F(DocumentChildrenTest, RankFormatsSaveTheDocumentsRanksIntoAStyleFile) {
  platform::testing::TempFolder folder;
  const std::u16string path = platform::Utf8ToUtf16((folder / "ranks.pfs").string());
  IUvraObject& ranks = *Child(u"RankFormats");
  StyleFormatRecord record{};
  // Makes rank 3 in the document if it is not there yet and fills record with its settings. The
  // changed size is then put back by key, so the later read from the file has a value to
  // recognise.
  ASSERT_EQ(Styles().EnsureRankFormat(3, &record, nullptr, nullptr), 1);
  record.CharSize = 1234;
  ASSERT_EQ(Styles().ChangeStyleFormatByKey(CStyleTable::RankFormatKey(3), &record, nullptr), 1);

  const auto save = [&](std::vector<std::u16string> texts) {
    // Both vectors get their full size at once and do not grow, so the strings stay where they are
    // while the values made from them are passed to the call.
    std::vector<MacroStringRef> refs(texts.size());
    std::vector<MacroValue> values(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      refs[i].SetFromText(texts[i].c_str());
      values[i].SetString(refs[i]);
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(ranks, u"Save", kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  };
  constexpr std::int32_t kSaveFailed = 0x01011297;
  EXPECT_EQ(save({}).ToLong(), kSaveFailed) << "no name";
  EXPECT_EQ(save({platform::Utf8ToUtf16((folder / "ranks.Pfs").string())}).ToLong(), kSaveFailed)
      << "not the style-file extension";
  // The refused name differs from the accepted ranks.pfs in the case of one letter. The refusal
  // has to come before the file is created, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "ranks.Pfs"));
  const MacroValue saved = save({path});
  EXPECT_EQ(saved.Type(), kMacroLong);
  EXPECT_EQ(saved.ToLong(), 0);

  CStyleFileTable file(MakeStyleFile);
  ASSERT_EQ(file.Attach(control_, control_->GetFontTable(), control_->GetTextStoreTable()), 1);
  StyleFormatRecord back{};
  // Reads the rank back through a table that shares nothing with the document's style table, so
  // the 1234 can only have come through the saved file.
  ASSERT_TRUE(file.ReadRankFormat(&path, nullptr, 3, back));
  EXPECT_EQ(back.CharSize, 1234);
  EXPECT_EQ(Call(*Child(u"StyleFormats"), u"Save").Type(), kMacroEmpty) << "the document's own collection";
}

TEST_F(DocumentChildrenTest, PageStylesListTheirNames) {
  for (const auto& [name, key] : {std::pair{u"Cover", 5}, std::pair{u"Body", 9}}) {
    auto style = std::make_unique<CPageStyleBuffer>();
    style->name = name;
    style->key = static_cast<std::uint16_t>(key);
    Styles().AppendLoadedPageStyle(std::move(style));
  }
  IUvraObject& styles = *Child(u"PageStyles");
  EXPECT_EQ(Get(styles, u"Count").ToLong(), 2);
  EXPECT_EQ(Texts(Call(styles, u"GetNameList")), (std::vector<std::u16string>{u"Cover", u"Body"}));
  // 9 is the style's key, not its place in the list, where it stands second. The keys in the loop
  // below belong to no style and answer empty; 0 and 0xFFFF are tried as the ends of the 16-bit
  // range.
  EXPECT_EQ(Text(Call(styles, u"GetPageStyleNamebyID", {9})), u"Body");
  for (std::int32_t key : {0, 7, 0xFFFF, -3})
    EXPECT_EQ(Call(styles, u"GetPageStyleNamebyID", {key}).Type(), kMacroEmpty);
  // The system-only members do nothing on the document's collection.
  EXPECT_EQ(Call(styles, u"RemoveAll").Type(), kMacroEmpty);
}

// Add makes the document page style as it stands a named page style: its
// settings, and headers that are copies, not the document's own stores.
TEST_F(DocumentChildrenTest, PageStylesAddTheDocumentPageStyleUnderAName) {
  CTextStoreTable& stores = *control_->GetTextStoreTable();
  // The store's count takes in a closing unit that is not text, so the text is Count() - 1 units.
  // A missing store or a short read comes back as a marked string that cannot equal the expected
  // header, which turns the failure into a readable one.
  auto storeText = [&](std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!stores.GetStore(number, store) || !store) return std::u16string(u"<none>");
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    if (!text.empty() && store->ReadUnits(0, store->Count() - 1, text.data()) != store->Count() - 1) return text + u"<short>";
    return text;
  };
  const std::uint16_t header = PageStyle().Decorations[1].StoreNumber;
  CTextStore* store = nullptr;
  ASSERT_TRUE(stores.GetStore(header, store) && store);
  ASSERT_EQ(store->InsertUnitsDefault(0, 3, u"見出し"), 3);
  PageStyle().PageWidth = 18200;

  IUvraObject& styles = *Child(u"PageStyles");
  auto add = [&](const std::u16string& name) {
    MacroStringRef text(name.c_str());
    MacroValue arg;
    arg.SetString(text);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(styles, u"Add", kInvokeMethod, &arg, 1, r), S_OK);
    return r;
  };
  const MacroValue key = add(u"Cover");
  EXPECT_EQ(key.Type(), kMacroLong);
  EXPECT_EQ(key.ToLong(), 1);
  const CPageStyleBuffer* added = Styles().FindPageStyleByName(u"Cover");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->key, 1);
  EXPECT_EQ(added->record.PageWidth, 18200);
  // The named style gets a store number of its own. With the document's number in it, an edit of
  // the document's header would change the page style too, which the insertion further down goes
  // on to check by text.
  EXPECT_NE(added->record.Decorations[1].StoreNumber, header);
  EXPECT_EQ(storeText(added->record.Decorations[1].StoreNumber), u"見出し");
  ASSERT_EQ(store->InsertUnitsDefault(0, 1, u"新"), 1);
  EXPECT_EQ(storeText(added->record.Decorations[1].StoreNumber), u"見出し") << "a copy, not the document's store";

  EXPECT_EQ(add(u"Cover").ToLong(), 0) << "a name the table has";
  EXPECT_EQ(add(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456").ToLong(), 0) << "33 units";
  EXPECT_EQ(Get(styles, u"Count").ToLong(), 1);
  // The two refused adds in between used up no key: after Cover with 1, the next style that goes
  // in gets 2.
  EXPECT_EQ(add(u"Body").ToLong(), 2);
}

// The footnote and page-reference formats name their character style by
// name: renaming the style format takes them along, and undoing it back.
TEST_F(DocumentChildrenTest, RenamingAStyleFormatRenamesTheFormatsThatNameIt) {
  CDocumentModel& model = *control_->GetDocumentModel();
  // Reading xovInitialized makes the link tables when the document has none yet. Without these two
  // lines the lookups below would answer null and be dereferenced.
  ASSERT_TRUE(Get(*Child(u"FootnoteFormat"), u"xovInitialized").ToBool());
  ASSERT_TRUE(Get(*Child(u"PageReferFormat"), u"xovInitialized").ToBool());
  CFootnoteLinkTable& footnotes = *FootnoteLinksOf(model, 1);
  CPageRefLinkTable& refs = *model.GetPageRefLinks(1);
  footnotes.SetStyleName(u"注記");
  refs.SetFormatStyleName(u"注記");
  StyleFormatRecord record{};
  InitStyleFormatRecord(record);
  record.Type = 1;
  std::uint16_t key = 0, other = 0;
  ASSERT_EQ(Styles().AddStyleFormat(record, u"注記", &key), CStyleTable::kAdded);
  ASSERT_EQ(Styles().AddStyleFormat(record, u"見出し", &other), CStyleTable::kAdded);

  const std::u16string heading = u"大見出し";
  // Renames the other format first. Neither of the two tables names it, so both must keep their
  // text; a rename that rewrote the tables without comparing names would show here.
  ASSERT_EQ(Styles().ChangeStyleFormatByKey(other, nullptr, &heading), 1);
  EXPECT_EQ(footnotes.StyleName(), u"注記") << "another format's rename";
  EXPECT_EQ(refs.FormatStyleName(), u"注記");

  const std::u16string renamed = u"本文注";
  ASSERT_EQ(Styles().ChangeStyleFormatByKey(key, nullptr, &renamed), 1);
  EXPECT_EQ(footnotes.StyleName(), renamed);
  EXPECT_EQ(refs.FormatStyleName(), renamed);

  // One undo takes back the rename and the two names that followed it, so the three changes have
  // to lie in the same step. The earlier rename of the other format stays in force.
  Call(Doc(), u"Undo");
  EXPECT_EQ(Styles().FindStyleFormatByKey(key)->name, u"注記");
  EXPECT_EQ(footnotes.StyleName(), u"注記");
  EXPECT_EQ(refs.FormatStyleName(), u"注記");

  // The other format still has this name, since the undo above took back the later rename alone.
  // The change is refused with 0 because the name is in use.
  const std::u16string taken = u"大見出し";
  EXPECT_EQ(Styles().ChangeStyleFormatByKey(key, nullptr, &taken), 0);
  EXPECT_EQ(footnotes.StyleName(), u"注記") << "a refused rename renames nothing";
  EXPECT_EQ(refs.FormatStyleName(), u"注記");
}

TEST_F(DocumentChildrenTest, NumberingFormatsKeepAnIndexInRange) {
  IUvraObject& levels = *Child(u"NumberingFormats");
  EXPECT_EQ(Get(levels, u"Count").ToLong(), 14);
  EXPECT_EQ(Get(levels, u"CurrentIndex").ToLong(), 1);
  struct Case {
    std::int32_t put, read;
  };
  // The index runs from 1 to 14. A put outside that range answers S_OK and keeps the index that
  // was there: 0 and 15 leave 5, and -1 leaves 14.
  for (const Case& c : {Case{5, 5}, {0, 5}, {15, 5}, {14, 14}, {-1, 14}}) {
    ASSERT_EQ(PutLong(levels, u"CurrentIndex", c.put), S_OK);
    EXPECT_EQ(Get(levels, u"CurrentIndex").ToLong(), c.read) << c.put;
  }
}

TEST_F(DocumentChildrenTest, FormatObjectsMakeSureTheirLinkTablesExist) {
  CDocumentModel& model = *control_->GetDocumentModel();
  // Asserted first so that the tables found at the end are known to have been made by the two
  // format objects and not with the document.
  ASSERT_EQ(FootnoteLinksOf(model, 1), nullptr);
  ASSERT_EQ(model.GetPageRefLinks(1), nullptr);
  EXPECT_TRUE(Get(*Child(u"FootnoteFormat"), u"xovInitialized").ToBool());
  EXPECT_NE(FootnoteLinksOf(model, 1), nullptr);
  EXPECT_TRUE(Get(*Child(u"PageReferFormat"), u"xovInitialized").ToBool());
  EXPECT_NE(model.GetPageRefLinks(1), nullptr);
}

TEST_F(DocumentChildrenTest, ContentFormatsKeepTheirValuesPerLevel) {
  IUvraObject* entries = Child(u"ContentEntries");
  held_.push_back(Get(*entries, u"ContentFormats"));
  IUvraObject& formats = *held_.back().payload.object;
  // Asked for a second time to show that the entries keep one collection. The pointer from the
  // first answer is still held, so the equal address is no accident.
  EXPECT_EQ(Get(*entries, u"ContentFormats").payload.object, &formats);
  EXPECT_EQ(Get(formats, u"Count").ToLong(), 6);
  EXPECT_EQ(Get(formats, u"Parent").payload.object, entries);
  for (std::int32_t bad : {0, 7, -1}) EXPECT_EQ(Call(formats, u"Item", {bad}).Type(), kMacroEmpty) << bad;

  held_.push_back(Call(formats, u"Item", {1}));
  IUvraObject& first = *held_.back().payload.object;
  EXPECT_EQ(Get(first, u"Parent").payload.object, entries);
  struct Case {
    const char16_t* name;
    double put, read;
  };
  // RightSpace is kept to hundredths, so 12.345 reads 12.34, and may be negative. DisplayContent
  // is a yes-or-no setting and turns 5 into 1. LeaderKind and PageNumberSize keep the number as
  // given, -2 included.
  const Case cases[] = {{u"RightSpace", 12.345, 12.34},
                        {u"RightSpace", -1.5, -1.5},
                        {u"DisplayContent", 5, 1},
                        {u"LeaderKind", 3, 3},
                        {u"PageNumberSize", -2, -2}};
  for (const Case& c : cases) {
    MacroValue v;
    v.SetDouble(c.put);
    ASSERT_EQ(Put(first, c.name, v), S_OK);
    EXPECT_NEAR(Get(first, c.name).ToDouble(), c.read, 1e-9) << Narrow(c.name);
  }
  ASSERT_EQ(PutText(first, u"ParagraphStyle", u"Heading"), S_OK);
  // The same level answers the same values on the next request; another level has its own.
  EXPECT_EQ(Text(Get(*Call(formats, u"Item", {1}).payload.object, u"ParagraphStyle")), u"Heading");
  EXPECT_EQ(Text(Get(*Call(formats, u"Item", {2}).payload.object, u"ParagraphStyle")), u"");
}

TEST_F(DocumentChildrenTest, IndexTableSetupHoldsItsDefaultsAndPuts) {
  IUvraObject* entries = Child(u"IndexEntries");
  held_.push_back(Get(*entries, u"IndexTableSetup"));
  IUvraObject& setup = *held_.back().payload.object;
  EXPECT_EQ(Get(*entries, u"IndexTableSetup").payload.object, &setup);
  EXPECT_EQ(Get(setup, u"SortOrder").ToLong(), 1);
  ASSERT_EQ(PutLong(setup, u"SortCategory", 0x10005), S_OK);  // 16 bits are kept
  EXPECT_EQ(Get(setup, u"SortCategory").ToLong(), 5);

  held_.push_back(Get(setup, u"FirstLetter"));
  IUvraObject& letters = *held_.back().payload.object;
  EXPECT_TRUE(Get(letters, u"HasFirstLetter").ToBool());
  EXPECT_EQ(Get(letters, u"Arrangement").ToLong(), 1);
  // In these heading templates the percent sign with the letter after it is replaced by the
  // entry's own heading letter: an entry read as かき is listed under か, as the index table test
  // further down shows. その他 has no such mark and is a fixed heading.
  EXPECT_EQ(Text(Get(letters, u"KanaFormat")), u"%あ");
  EXPECT_EQ(Text(Get(letters, u"AlphabetFormat")), u"%Ａ");
  EXPECT_EQ(Text(Get(letters, u"OtherCodeFormat")), u"その他");
  ASSERT_EQ(PutText(letters, u"KanaFormat", u"【%あ】"), S_OK);
  EXPECT_EQ(Text(Get(letters, u"KanaFormat")), u"【%あ】");

  held_.push_back(Get(setup, u"IndexWords"));
  IUvraObject& words = *held_.back().payload.object;
  EXPECT_EQ(Get(words, u"Count").ToLong(), 2);
  EXPECT_NE(control_->GetDocumentModel()->GetPageIndexLinks(1), nullptr);
  // Items count from 1 and there are two. INT32_MIN is among the bad ones because taking 1 from it
  // overflows, so the range has to be tested before the index is turned into an offset.
  for (std::int32_t bad : {0, 3, INT32_MIN}) EXPECT_EQ(Call(words, u"Item", {bad}).Type(), kMacroEmpty) << bad;
  held_.push_back(Call(words, u"Item", {2}));
  IUvraObject& word = *held_.back().payload.object;
  EXPECT_EQ(Get(word, u"PageNumbers").ToLong(), 2);
  EXPECT_EQ(Get(word, u"PageNumberSize").ToLong(), 1);
  EXPECT_EQ(Get(word, u"LeftMargin").ToLong(), 0);
  held_.push_back(Get(word, u"LeaderFormat"));
  IUvraObject& leader = *held_.back().payload.object;
  EXPECT_EQ(Get(leader, u"Position").ToLong(), 2);
  ASSERT_EQ(PutLong(leader, u"Color", 0x00FF0000), S_OK);
  EXPECT_EQ(Get(leader, u"Color").ToLong(), 0x00FF0000);
  // The words keep their values: the first word is untouched by the second.
  ASSERT_EQ(PutLong(word, u"LeftMargin", 4), S_OK);
  EXPECT_EQ(Get(*Call(words, u"Item", {1}).payload.object, u"LeftMargin").ToLong(), 0);
  EXPECT_EQ(Get(*Call(words, u"Item", {2}).payload.object, u"LeftMargin").ToLong(), 4);
}

TEST_F(DocumentChildrenTest, PageDecorationFlagsAndProofreadModeKeepWhatIsPut) {
  IUvraObject& deco = *Child(u"PageDecoSetup");
  // Nothing is loaded before Get: the sides and the font answer empty.
  EXPECT_EQ(Get(deco, u"Head").Type(), kMacroEmpty);
  EXPECT_FALSE(Get(deco, u"OddEven").ToBool());
  // 3 has two bits set. The flag reads back as true, and Deal, checked below, must still be false:
  // a put into one flag may not spill into its neighbour.
  ASSERT_EQ(PutLong(deco, u"OddEven", 3), S_OK);
  ASSERT_EQ(PutLong(deco, u"MarginUnit", 0x12), S_OK);  // four bits are kept
  ASSERT_EQ(PutLong(deco, u"CharSizeUnit", 5), S_OK);
  EXPECT_TRUE(Get(deco, u"OddEven").ToBool());
  EXPECT_FALSE(Get(deco, u"Deal").ToBool());
  EXPECT_EQ(Get(deco, u"MarginUnit").ToLong(), 2);
  EXPECT_EQ(Get(deco, u"CharSizeUnit").ToLong(), 5);
  // Switching the flag off again must leave the margin unit at 2. The units and flags are put one
  // at a time by a script, so no put may disturb the others.
  ASSERT_EQ(PutLong(deco, u"OddEven", 0), S_OK);
  EXPECT_FALSE(Get(deco, u"OddEven").ToBool());
  EXPECT_EQ(Get(deco, u"MarginUnit").ToLong(), 2);

  IUvraObject& proofread = *Child(u"Proofread");
  struct Case {
    std::int32_t put, read;
  };
  // Just the value 1 switches the mode on; 2 and -1 read back as 0 instead of counting as true.
  // The second 1 in the list brings the mode back, so that the -1 after it is seen to switch it
  // off.
  for (const Case& c : {Case{1, 1}, {2, 0}, {1, 1}, {-1, 0}, {0, 0}}) {
    ASSERT_EQ(PutLong(proofread, u"ExtendedMode", c.put), S_OK);
    EXPECT_EQ(Get(proofread, u"ExtendedMode").ToLong(), c.read) << c.put;
  }
}

// ---- Postcard areas and merge records -------------------------------------------------

TEST_F(DocumentChildrenTest, AutoLayoutStatusFollowsIntoTheStatusFlags) {
  // Asked without making: a document has no areas object until a script or the editing code needs
  // one. The Child call below makes it.
  EXPECT_EQ(DocumentOf(*control_)->GetAutoLayoutAreasObject(false), nullptr);
  IUvraObject& areas = *Child(u"AutoLayoutAreas");
  EXPECT_EQ(Get(areas, u"Type").ToLong(), 2);  // card type 302 at creation
  EXPECT_EQ(Get(areas, u"Count").ToLong(), 0);
  struct TypeCase {
    std::int32_t put, read;
  };
  // Types 1, 3 and 7 are taken. 0 and 8 lie just outside and give -1, not the type that was there
  // before, and the 3 at the end shows that a valid type is accepted again afterwards.
  for (const TypeCase& c : {TypeCase{7, 7}, {1, 1}, {0, -1}, {8, -1}, {3, 3}}) {
    ASSERT_EQ(PutLong(areas, u"Type", c.put), S_OK);
    EXPECT_EQ(Get(areas, u"Type").ToLong(), c.read) << c.put;
  }

  struct StatusCase {
    std::int32_t enable, status;
    std::int32_t read, flag134, flag135;
  };
  // Bit 0x10 sets flag 134 and wins over 0x20, as the row with 0x30 shows; 0x20 alone sets flag
  // 135. In the last row the switch is off, so the member reads 0, yet the put of 0x10 still
  // raises flag 134. That is the state the next lines start from.
  const StatusCase cases[] = {
      {1, 0x10, 0x10, 1, 0}, {1, 0x30, 0x30, 1, 0}, {1, 0x20, 0x20, 0, 1}, {1, 0, 0, 0, 0}, {0, 0x10, 0, 1, 0},
  };
  for (const StatusCase& c : cases) {
    ASSERT_EQ(PutLong(areas, u"StatusEnable", c.enable), S_OK);
    ASSERT_EQ(PutLong(areas, u"Status", c.status), S_OK);
    EXPECT_EQ(Get(areas, u"Status").ToLong(), c.read) << c.status;
    EXPECT_EQ(control_->IsStatusFlagSet(134) != 0, c.flag134 != 0) << c.status;
    EXPECT_EQ(control_->IsStatusFlagSet(135) != 0, c.flag135 != 0) << c.status;
  }
  // Switching the status off clears both flags; on again, they follow the status.
  ASSERT_EQ(PutLong(areas, u"StatusEnable", 0), S_OK);
  EXPECT_FALSE(control_->IsStatusFlagSet(134));
  // Put while the switch is off, then the switch goes on. Flag 135 has to follow from the stored
  // status, without the status being put once more.
  ASSERT_EQ(PutLong(areas, u"Status", 0x20), S_OK);
  ASSERT_EQ(PutLong(areas, u"StatusEnable", 1), S_OK);
  EXPECT_TRUE(control_->IsStatusFlagSet(135));
  // The control reads the raw status for printing, whatever the enable switch says.
  ASSERT_EQ(PutLong(areas, u"StatusEnable", 0), S_OK);
  EXPECT_EQ(DocumentOf(*control_)->GetAutoLayoutAreasObject(false)->RawStatus(), 0x20);
  ASSERT_EQ(PutLong(areas, u"CurrentRecord", 12), S_OK);
  EXPECT_EQ(Get(areas, u"CurrentRecord").ToLong(), 12);
}

// The layout's boxes and their text layouts, as the character-size, ratio and
// margin rules give them for a 64 x 100 mm name area (640 units, 240 used).
TEST_F(DocumentChildrenTest, AutoLayoutModeLaysTheItemsIntoBoxesBetweenTwoWaitGuidances) {
  // Made when missing, because the layout puts its boxes into the frame table and that belongs to
  // the frame controller.
  if (!control_->GetEditPublic()->GetFrameController()) control_->GetEditPublic()->MakeFrameControllerForTests();
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  IUvraObject& areas = *Child(u"AutoLayoutAreas");
  ASSERT_EQ(PutLong(areas, u"Type", 1), S_OK);
  // Stores a copy of the value in held_ before handing its pointer out, as Child does for document
  // members. The areas, boxes and items reached below stay usable for the whole test this way.
  auto object = [this](const MacroValue& v) {
    held_.push_back(MacroValue());
    held_.back().CopyView(v);
    return v.Type() == kMacroObject ? v.payload.object : nullptr;
  };
  auto callText = [&](IUvraObject& target, std::u16string_view member, const std::u16string& text,
                      std::vector<double> numbers = {}) {
    std::vector<MacroValue> values(1 + numbers.size());
    MacroStringRef s(text.c_str());
    values[0].SetString(s);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // Whole numbers go as a script's integers do.
      const double n = numbers[i];
      // Compares the number with its own whole part: 25 goes in as a long, 12.5 would go in as a
      // double. A member that treats the two types differently then gets what a script would send.
      if (n == static_cast<std::int32_t>(n)) {
        values[i + 1].SetLong(static_cast<std::int32_t>(n));
      } else {
        values[i + 1].SetDouble(n);
      }
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(target, member, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  };
  MacroValue added = callText(areas, u"Add", u"宛名縦", {1, 25, 40, 64, 100});
  IUvraObject* area = object(added);
  ASSERT_NE(area, nullptr);
  MacroValue boxesValue = Get(*area, u"AutoLayoutBoxes");
  IUvraObject& boxes = *object(boxesValue);
  MacroValue nameValue = callText(boxes, u"Item", u"名");
  MacroValue jointValue = callText(boxes, u"Item", u"連１");
  MacroValue honorificValue = callText(boxes, u"Item", u"名敬");
  IUvraObject& name = *object(nameValue);
  ASSERT_EQ(PutText(name, u"String", u"甲乙"), S_OK);
  ASSERT_EQ(PutText(*object(jointValue), u"String", u"丙丁"), S_OK);
  ASSERT_EQ(PutText(*object(honorificValue), u"String", u"行"), S_OK);
  // A face name is looked up in the document's font table; one it does not hold gives -1.
  std::int16_t mincho = 0;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  ASSERT_EQ(PutText(name, u"RomanFont", u"ＭＳ 明朝"), S_OK);
  ASSERT_EQ(PutText(name, u"NumericFont", u"ない書体"), S_OK);
  // The record behind the name item. Its fontNumbers hold the Japanese, kana, Roman and numeric
  // faces in this order, as the puts around it show, and the reference goes on following later
  // puts.
  const AutoLayoutFrameRecord& named =
      *DocumentOf(*control_)->GetAutoLayoutAreasObject(false)->Data().areas[0]->FindFrame(107);
  EXPECT_EQ(named.fontNumbers[2], mincho);
  EXPECT_EQ(named.fontNumbers[3], -1);
  // A system face the table lacks joins it when it suits the slot; a Latin
  // face serves no kana slot and a style phrase names no face.
  std::int16_t gothic = -1;
  // Asserted missing before the put, so that finding the face in the table afterwards shows that
  // the put registered it.
  ASSERT_FALSE(control_->GetDocumentModel()->GetFontTable()->FindFontByName(u"IPAゴシック", gothic));
  ASSERT_EQ(PutText(name, u"JapaneseFont", u"IPAゴシック"), S_OK);
  ASSERT_EQ(PutText(name, u"KanaFont", u"Arial"), S_OK);
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindFontByName(u"IPAゴシック", gothic));
  EXPECT_EQ(named.fontNumbers[0], gothic);
  EXPECT_EQ(named.fontNumbers[1], -1);
  std::int16_t arial = -1;
  EXPECT_FALSE(control_->GetDocumentModel()->GetFontTable()->FindFontByName(u"Arial", arial));
  ASSERT_EQ(PutText(name, u"KanaFont", u"不変,太字"), S_OK);
  EXPECT_EQ(named.fontNumbers[1], -1);
  // The slot holds -1 because the table has no such face, yet the member still answers the name
  // that was put. The text and the resolved number are kept apart.
  EXPECT_EQ(Text(Get(name, u"NumericFont")), u"ない書体");
  MacroValue setFont = callText(name, u"SetFont", u"ない書体", {2, 3, 0});
  EXPECT_EQ(setFont.ToLong(), 0);
  EXPECT_EQ(named.fontNumbers, (std::array<std::int16_t, 4>{-1, -2, 0, -1}));
  // Numbers put into the font slots follow the numeric rule of each slot.
  ASSERT_EQ(PutLong(name, u"RomanFont", 1), S_OK);
  ASSERT_EQ(PutLong(name, u"JapaneseFont", 2), S_OK);
  ASSERT_EQ(PutLong(name, u"KanaFont", 2), S_OK);
  ASSERT_EQ(PutLong(name, u"NumericFont", 3), S_OK);
  const AutoLayoutAreaRecord& record = *DocumentOf(*control_)->GetAutoLayoutAreasObject(false)->Data().areas[0];
  // The same number means different things from slot to slot: 2 becomes -2 in the Japanese slot
  // and 0 in the kana slot, while 1 becomes 0 in the Roman slot and 3 becomes -3 in the numeric
  // one. A negative entry is carried into the box's text layout as its 16-bit form further down.
  EXPECT_EQ(record.FindFrame(107)->fontNumbers, (std::array<std::int16_t, 4>{0, -2, 0, -3}));

  sink_.events.clear();
  // Mode 7 gives the host the pair of wait events and nothing between them. The begin and the end
  // must come in pairs whatever the mode does, or a host would keep its wait sign up.
  ASSERT_EQ(PutLong(*area, u"mode", 7), S_OK);
  ASSERT_EQ(sink_.events.size(), 2u);
  EXPECT_EQ(sink_.events[0].dispid, kEventWaitGuidance);
  EXPECT_EQ(sink_.events[0].args, std::vector<std::string>{"i4:1"});
  EXPECT_EQ(sink_.events[1].args, std::vector<std::string>{"i4:0"});
  sink_.events.clear();
  ASSERT_EQ(PutLong(*area, u"mode", 2), S_OK);
  // The layout may send other events between the two wait events, so the count has a lower bound
  // and the pair is looked for at the front and at the back.
  ASSERT_GE(sink_.events.size(), 2u);
  EXPECT_EQ(sink_.events.front().dispid, kEventWaitGuidance);
  EXPECT_EQ(sink_.events.front().args, std::vector<std::string>{"i4:1"});
  EXPECT_EQ(sink_.events.back().dispid, kEventWaitGuidance);
  EXPECT_EQ(sink_.events.back().args, std::vector<std::string>{"i4:0"});

  CFrameTable& table = *CFrameController::Of(control_->GetEditPublic()->GetFrameController())->GetFrameTable();
  ASSERT_EQ(table.TotalFrameCount(), 3);
  struct Expected {
    std::int32_t item;
    std::int32_t left, width, size, ratio, margin, alignment;
    std::u16string text;
  };
  // The side margins centre a character in its 1200 wide box: (1200 - 1080) / 2 is 60 for the
  // names and (1200 - 600) / 2 is 300 for the honorific. The name stands at 5600, and the other
  // two share the column at 6800.
  const Expected expected[] = {
      {107, 5600, 1200, 1080, 100, 60, 3, u"甲乙"},
      {108, 6800, 1200, 600, 100, 300, 1, u"行"},
      // The joint name is padded in its box; the item keeps what the macro put.
      {109, 6800, 1200, 1080, 100, 60, 3, u"　　　丙丁"},
  };
  for (const Expected& e : expected) {
    const std::int32_t index = record.FindFrame(e.item)->documentFrame;
    ASSERT_TRUE(table.HasFrame(index)) << e.item;
    // A box is found again by its name: a fixed word, then the area's number, the item's number
    // and the box's number within the item, each stored as one code unit and not as digits.
    EXPECT_EQ(table.GetFrameName(index), std::u16string(u"はがき") + char16_t(209) + char16_t(e.item) + char16_t(1));
    EXPECT_EQ(table.GetPlacementType(index), 2) << e.item;
    EXPECT_EQ(table.GetWrapKind(index), 4) << e.item;
    EXPECT_EQ(table.GetHOffset(index), e.left) << e.item;
    EXPECT_EQ(table.GetWidth(index), e.width) << e.item;
    const FrameTextLayout& layout = *table.GetFrameTextLayout(index);
    EXPECT_EQ(layout.CharSize, e.size) << e.item;
    EXPECT_EQ(layout.CharHRatio, e.ratio) << e.item;
    EXPECT_EQ(layout.CharVRatio, 100) << e.item;
    EXPECT_EQ(layout.CharSpace, 10) << e.item;
    EXPECT_EQ(layout.LineLengthKind, 1) << e.item;
    EXPECT_EQ(layout.Alignment, e.alignment) << e.item;
    EXPECT_EQ(layout.LeftMargin, e.margin) << e.item;
    EXPECT_EQ(layout.RightMargin, e.margin) << e.item;
    EXPECT_EQ(layout.TopMargin, 0) << e.item;
    // Reads the box's text through its text link, the way the editor would, so the check covers
    // the store the frame points at and not the item's own copy of the string.
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SelectPart(table.GetTextLinkId(index)), 1);
    std::u16string units(static_cast<std::size_t>(text.GetTextLength()), u'\0');
    if (!units.empty()) {
      ASSERT_EQ(text.ReadUnits(0, static_cast<std::int32_t>(units.size()), units.data()),
                static_cast<std::int32_t>(units.size()));
    }
    EXPECT_EQ(units, e.text) << e.item;
  }
  const FrameTextLayout& nameLayout = *table.GetFrameTextLayout(record.FindFrame(107)->documentFrame);
  EXPECT_EQ(nameLayout.JapaneseFont, 0);
  // The layout keeps fonts in 16 unsigned bits. The item's -2 is 0xFFFE there and its -3, two
  // lines down, is 0xFFFD.
  EXPECT_EQ(nameLayout.KanaFont, 0xFFFE);
  EXPECT_EQ(nameLayout.RomanFont, 0);
  EXPECT_EQ(nameLayout.NumericFont, 0xFFFD);
  EXPECT_EQ(record.FindFrame(109)->text, u"丙丁");

  // Mode 3 gives the boxes the items' fonts again and moves nothing.
  ASSERT_EQ(PutLong(name, u"JapaneseFont", 0), S_OK);
  ASSERT_EQ(PutLong(name, u"RomanFont", 2), S_OK);
  // Moved on purpose before mode 3 runs. If that mode laid the boxes out again, the name would
  // leave 5600, so the unchanged offset shows that fonts were all it touched.
  ASSERT_EQ(PutLong(*area, u"Left", 0), S_OK);
  ASSERT_EQ(PutLong(*area, u"mode", 3), S_OK);
  EXPECT_EQ(nameLayout.JapaneseFont, 0xFFFF);
  EXPECT_EQ(nameLayout.RomanFont, 0xFFFE);
  EXPECT_EQ(table.GetHOffset(record.FindFrame(107)->documentFrame), 5600);
  EXPECT_EQ(table.TotalFrameCount(), 3);
  // Each run is one undo step: undone, the boxes have the fonts and sizes of the run before.
  Call(*control_->GetDocument()->GetDispatch(), u"Undo");
  EXPECT_EQ(nameLayout.JapaneseFont, 0);
  EXPECT_EQ(nameLayout.RomanFont, 0);
  ASSERT_EQ(PutLong(*area, u"Height", 50), S_OK);
  // With the height halved the characters have to shrink, so the undo after it has a size to bring
  // back: from 539 to 1080.
  ASSERT_EQ(PutLong(*area, u"mode", 2), S_OK);
  EXPECT_EQ(nameLayout.CharSize, 539);  // 6 mm x 90, truncated from below
  Call(*control_->GetDocument()->GetDispatch(), u"Undo");
  EXPECT_EQ(nameLayout.CharSize, 1080);
  EXPECT_EQ(nameLayout.CharHRatio, 100);
}

// A postal code's digits, one box each at the settings file's rectangle:
// 5 x 7 mm boxes take character size 500 and height ratio 140.
TEST_F(DocumentChildrenTest, AutoLayoutDigitBoxesTakeTheirSizeFromTheirRectangles) {
  if (!control_->GetEditPublic()->GetFrameController()) control_->GetEditPublic()->MakeFrameControllerForTests();
  RegistryKey key;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine, "SOFTWARE\\Orvane\\Common\\Setup\\Folder", key),
            ERROR_SUCCESS);
  // Tells the layout which folder its rectangle file is in. The key and the file both have to be
  // in place before the areas object lays anything out.
  ASSERT_EQ(key.SetString("Mavowin8Pcard", home_.folder()), ERROR_SUCCESS);
  const std::u16string sections[] = {u"普通", u"年賀", u"エコー", u"かもめーる", u"白", u"１／２", u"２／３"};
  const std::u16string sets[] = {u"宛先５桁", u"宛先７桁", u"差出５桁", u"差出７桁"};
  const std::u16string digits = u"１２３４５６７";
  std::string ini;
  for (const std::u16string& section : sections) {
    ini += "[" + UnicodeToAnsi(section) + "]\r\n";
    for (int set = 0; set < 4; ++set) {
      // The sets alternate between five and seven digits in the order of the names above, so an
      // even index has five entries and an odd one seven.
      for (int d = 0; d < (set % 2 == 0 ? 5 : 7); ++d) {
        // A rectangle is left, top, right, bottom. Digit 0 gives 1000,1200,1500,1900, a box 500
        // wide and 700 high, and each further digit lies 1000 to the right. From these come the
        // size of 500 and the height ratio 700 / 500 = 140 checked below.
        ini += UnicodeToAnsi(sets[set] + digits[d]) + "=" + std::to_string(1000 + 1000 * d) + ",1200," +
               std::to_string(1500 + 1000 * d) + ",1900\r\n";
      }
    }
  }
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the layout opens it.
  std::ofstream(home_.folder() + "/ovhgk.ini", std::ios::binary) << ini;

  IUvraObject& areas = *Child(u"AutoLayoutAreas");
  MacroStringRef areaName(u"宛郵");
  MacroValue nameArg;
  nameArg.SetString(areaName);
  MacroValue added;
  ASSERT_EQ(MacroCallByName(areas, u"Add", kInvokeMethod, &nameArg, 1, added), S_OK);
  ASSERT_EQ(added.Type(), kMacroObject);
  IUvraObject& area = *added.payload.object;
  MacroValue boxes = Get(area, u"AutoLayoutBoxes");
  MacroValue one;
  one.SetLong(1);
  MacroValue item;
  ASSERT_EQ(MacroCallByName(*boxes.payload.object, u"Item", kInvokeMethod, &one, 1, item), S_OK);
  // The hyphen gets no box: 123-45 has five digits, and five frames are expected below.
  ASSERT_EQ(PutText(*item.payload.object, u"String", u"123-45"), S_OK);
  ASSERT_EQ(PutLong(area, u"mode", 2), S_OK);

  CFrameTable& table = *CFrameController::Of(control_->GetEditPublic()->GetFrameController())->GetFrameTable();
  ASSERT_EQ(table.TotalFrameCount(), 5);
  for (std::int32_t d = 0; d < 5; ++d) {
    std::int32_t index = -1;
    // The last unit of the name counts the digit boxes from 1, while the loop and the rectangles
    // count from 0.
    ASSERT_TRUE(table.FindFrameByName(CFrameBase::kLayoutBox,
                                      std::u16string(u"はがき") + char16_t(205) + char16_t(101) + char16_t(d + 1), index))
        << d;
    EXPECT_EQ(table.GetHOffset(index), 1000 + 1000 * d) << d;
    EXPECT_EQ(table.GetWidth(index), 500) << d;
    EXPECT_EQ(table.GetHeight(index), 700) << d;
    const FrameTextLayout& layout = *table.GetFrameTextLayout(index);
    EXPECT_EQ(layout.CharSize, 500) << d;
    EXPECT_EQ(layout.CharHRatio, 100) << d;
    EXPECT_EQ(layout.CharVRatio, 140) << d;
    EXPECT_EQ(layout.Alignment, 1) << d;
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SelectPart(table.GetTextLinkId(index)), 1);
    char16_t unit = 0;
    ASSERT_EQ(text.GetTextLength(), 1) << d;
    ASSERT_EQ(text.ReadUnits(0, 1, &unit), 1);
    // The digits are typed with half-width characters and appear in the boxes as full-width ones,
    // one to a box.
    EXPECT_EQ(unit, u"１２３４５"[d]) << d;
  }
}

TEST_F(DocumentChildrenTest, MergeRecordsWithoutADataSource) {
  IUvraObject& records = *Child(u"MergeFieldRecords");
  // -1 says that there is no merge data at all. After Next has made the data, the number is 0:
  // there is a table now, but it has no record to stand on.
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), -1);
  EXPECT_EQ(Get(records, u"Count").ToLong(), 0);
  // Without merge data the answer is still an array, empty.
  MacroValue none = Call(records, u"GetRecord", {1});
  // Asserted before counting: a value that is no array would also have nothing to count, and a
  // script that loops over the answer needs the array.
  ASSERT_EQ(none.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(none), 0u);
  // Stepping makes the merge data; with no records nothing moves.
  Call(records, u"Next");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 0);
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 0);
  Call(records, u"Jump", {3});
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 0);
  // A record is one text per field.
  MacroValue fields = Call(records, u"GetRecord", {0});
  ASSERT_EQ(fields.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(fields), 9u);
}

// SetPrintMergeFileName (FileName, PassWord, Format, Count), as a macro calls it.
void SetMergeSource(IUvraObject& doc, const std::u16string& path, std::int16_t format, std::int16_t count) {
  MacroStringRef name(path.c_str());
  MacroStringRef none(u"");
  MacroValue args[4];
  args[0].SetString(name);
  args[1].SetString(none);
  args[2].SetShort(format);
  args[3].SetShort(count);
  MacroValue r;
  // A failed ASSERT leaves this helper and not the test that called it, so the test goes on and
  // its own checks on the records fail as well.
  ASSERT_EQ(MacroCallByName(doc, u"SetPrintMergeFileName", kInvokeMethod, args, 4, r), S_OK);
}

TEST_F(DocumentChildrenTest, MergeRecordsComeFromADelimitedTextFile) {
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "addresses.csv";
  {
    // Three lines that differ in kind: a plain one, one whose first field is quoted and contains
    // the delimiter, and one with a single field where two are expected.
    const std::string bytes = UnicodeToAnsi(u"\u5C71\u7530,\u6771\u4EAC\r\n\"\u4F50\u85E4, \u4E00\",\u5927\u962A\r\nx\r\n");
    std::ofstream(file, std::ios::binary) << bytes;
  }
  const std::string narrow = file.string();
  SetMergeSource(Doc(), std::u16string(narrow.begin(), narrow.end()), 2, 2);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 3);
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), 2);
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {1})), (std::vector<std::u16string>{u"\u5C71\u7530", u"\u6771\u4EAC"}));
  // A quoted comma stays in its field; a short line ends with empty fields.
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})),
            (std::vector<std::u16string>{u"\u4F50\u85E4, \u4E00", u"\u5927\u962A"}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {3})), (std::vector<std::u16string>{u"x", u""}));
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 3);
  // There are three records, so a jump to 4 has no target and leaves the current number at 3
  // without an error.
  Call(records, u"Jump", {4});
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 3);

  // Steps wrap round the records, and every pane shows the record stepped to.
  CTileManager& tiles = *control_->GetTileManager();
  tiles.SetPaneCountForTests(2);
  // The tile manager's own setting comes first and then one entry for each pane, up to the first
  // index without a pane. With two panes the lists below have three numbers, which must agree.
  const auto shown = [&] {
    std::vector<std::int32_t> out{tiles.Settings().option.option};
    for (std::size_t i = 0; tiles.PaneAt(i); ++i) out.push_back(tiles.PaneAt(i)->Settings().option.option);
    return out;
  };
  // Position 0 lies between the last record and the first, so the steps go round 0, 1, 2, 3. Next
  // from 3 gives 0, and Previous from 0 gives 3 again.
  Call(records, u"Next");
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 0);
  Call(records, u"Previous");
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 3);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{3, 3, 3}));
  Call(records, u"Previous");
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 2);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{2, 2, 2}));
  // While a print job runs, the record moves but the panes keep what they show.
  control_->GetPrintQueue()->SetBusyForTests(true);
  Call(records, u"Next");
  EXPECT_EQ(Get(records, u"CurrentNumber").ToLong(), 3);
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{2, 2, 2}));
  control_->GetPrintQueue()->SetBusyForTests(false);
  // With the print job over, a jump reaches the panes once more. They go from 2 straight to 1 and
  // do not replay the 3 they missed.
  Call(records, u"Jump", {1});
  EXPECT_EQ(shown(), (std::vector<std::int32_t>{1, 1, 1}));
}

// The file is read in 512-byte blocks: a character whose two bytes straddle
// a block's end still reads as one.
TEST_F(DocumentChildrenTest, MergeRecordsReadACharacterCutByTheFilesBlocksWhole) {
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "long.csv";
  {
    // 511 single-byte letters put the first byte of the two-byte character at offset 511, the last
    // of the first block, and its second byte at 512, the first of the next one.
    const std::string first(511, 'a');
    std::ofstream(file, std::ios::binary) << first << UnicodeToAnsi(u"\u65E5,b\r\nc,d\r\n");
  }
  const std::string narrow = file.string();
  SetMergeSource(Doc(), std::u16string(narrow.begin(), narrow.end()), 2, 2);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 2);
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {1})),
            (std::vector<std::u16string>{std::u16string(511, u'a') + u"\u65E5", u"b"}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})), (std::vector<std::u16string>{u"c", u"d"}));
}

TEST_F(DocumentChildrenTest, MergeRecordsComeFromAnOlderMergeFile) {
  using namespace merge_test;
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "old.mrg";
  // Three fields per record by the header, whatever the caller asks.
  WriteRecordFile(file, 6,
                  {{31, Header(3, {}, {"a", "b", platform::UnicodeToAnsi(u"\u4F4F\u6240")})},
                   {2, Stream(Cat({Chars("1"), kSep, Chars("2"), kSep, Chars("3"), kSep, Chars("4"), kSep, Chars("5"),
                                   kSep, Chars("6"), kSep}))}});
  const std::string narrow = file.string();
  // Two fields are asked for, but the header names three and wins. Six texts then make two records
  // of three; by the caller's count they would have made three records of two.
  SetMergeSource(Doc(), std::u16string(narrow.begin(), narrow.end()), 1, 2);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 2);
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), 3);
  // The header names the fields.
  EXPECT_EQ(Texts(Get(u"MergeFieldIndex")), (std::vector<std::u16string>{u"a", u"b", u"\u4F4F\u6240"}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {1})), (std::vector<std::u16string>{u"1", u"2", u"3"}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})), (std::vector<std::u16string>{u"4", u"5", u"6"}));
}

TEST_F(DocumentChildrenTest, MergeRecordsComeFromTheTextOfASavedDocument) {
  // Each paragraph is a field: two per record.
  testing::TypeAtEnd(*control_, u"a1\rb1\ra2\rb2");
  const std::string narrow = (std::filesystem::path(home_.folder()) / "source.omd").string();
  const std::u16string path(narrow.begin(), narrow.end());
  {
    MacroStringRef name(path.c_str());
    MacroValue arg;
    arg.SetString(name);
    MacroValue saved;
    // Saves the typed text through the document's own member, so the merge source is a real
    // document file. The control goes on with the same document while it reads that file as data.
    ASSERT_EQ(MacroCallByName(Doc(), u"SaveAs", kInvokeMethod, &arg, 1, saved), S_OK);
    ASSERT_EQ(saved.ToLong(), 0);
  }
  SetMergeSource(Doc(), path, 1, 2);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {1})), (std::vector<std::u16string>{u"a1", u"b1"}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})), (std::vector<std::u16string>{u"a2", u"b2"}));
  EXPECT_GE(Get(records, u"Count").ToLong(), 2);
}

// The calculation library as the tests play it: it writes the two converted
// files itself and hands back their numbers.
struct TestConverter {
  std::filesystem::path folder;
  std::string titles;
  std::string records;
  // Handed back by the scripted conversion. A negative answer is a refusal and is returned before
  // any file is written.
  std::int32_t answer = 1;
  int calls = 0;
  std::string source;
  std::u16string rangeName;
  std::u16string range;
  std::intptr_t title = -1;
};
// One object for the process, because the library's exports are plain functions that get no
// pointer to a test. The fixture's SetUp replaces it, so counts and answers do not run over from
// one test to the next.
TestConverter gConverter;

std::int32_t WriteConverted(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path = gConverter.folder / name;
  // The stream is a temporary and is closed when the statement ends, so the file is complete
  // before it is opened by number on the next line.
  std::ofstream(path, std::ios::binary) << bytes;
  return OpenNumberedFile(path, true);
}

std::intptr_t ConvertToDelimited(const std::intptr_t* args, std::size_t n) {
  // Serves both exports, told apart by the number of arguments. The first is the number of the
  // source file and the next two are addresses that receive the numbers of the converted files;
  // with five arguments the cell range and the title switch follow.
  ++gConverter.calls;
  const auto source = NumberedFilePath(static_cast<std::int32_t>(args[0]));
  gConverter.source = source ? source->string() : "";
  if (n == 5) {
    const auto* range = reinterpret_cast<const MergeCalcRange*>(args[3]);
    gConverter.rangeName = range->rangeName;
    gConverter.range = range->range;
    gConverter.title = args[4];
  }
  // Leaves before the two output numbers are written, as a library that refuses would. The caller
  // has to go by the negative answer and not look at the numbers.
  if (gConverter.answer < 0) return gConverter.answer;
  *reinterpret_cast<std::int32_t*>(args[1]) = WriteConverted("first.csv", gConverter.titles);
  *reinterpret_cast<std::int32_t*>(args[2]) = WriteConverted("second.csv", gConverter.records);
  return gConverter.answer;
}

constexpr MakerExport kConverterExports[] = {{"QCXCSV_ConvertCSVFile", &ConvertToDelimited},
                                             {"QCXCALC_ConvertCSVFile", &ConvertToDelimited}};
// Carries the file name the editor asks for, so once it is registered the editor's own lookup
// finds this library and no special path through the product code is needed.
constexpr MakerLibraryImage kConverterLibrary{"qcxcalc.dll", kConverterExports};

// Puts the scripted library in the place of the real one for merge sources that need converting.
// The records it writes come from gConverter, so a test changes that object and then names a
// source.
class MergeConversionTest : public DocumentChildrenTest {
 protected:
  void SetUp() override {
    DocumentChildrenTest::SetUp();
    // The reset comes after the base SetUp and before the library can be called. Anything a test
    // sets in gConverter must follow this point.
    gConverter = TestConverter{};
    gConverter.folder = std::filesystem::path(home_.folder());
    gConverter.titles = UnicodeToAnsi(u"\u6C0F\u540D,\u4F4F\u6240,\u96FB\u8A71\r\n");
    gConverter.records = UnicodeToAnsi(u"\u5C71\u7530,\u6771\u4EAC\r\n\"\u4F50\u85E4, \u4E00\",\u5927\u962A,06\r\n");
    // Drops libraries the process has already looked up. A handle, or a failed search, kept from
    // an earlier test would otherwise be used instead of the library registered next.
    ClearOutsideLibraries();
    ASSERT_TRUE(RegisterMakerLibrary(kConverterLibrary));
  }
  void TearDown() override {
    // The loaded libraries are let go before the image is unregistered, so that nothing still
    // points at exports that are no longer registered.
    FreeOutsideLibraries();
    static_cast<void>(UnregisterMakerLibrary(kConverterLibrary.fileName));  // a test may have taken it away
    DocumentChildrenTest::TearDown();
  }
  // A compound file whose properties say who made it.
  std::u16string MadeBy(const std::string& name, const std::u16string& creator, std::int32_t version,
                        const std::u16string& application = u"") {
    const std::filesystem::path file = std::filesystem::path(home_.folder()) / name;
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &root), S_OK);
    if (root) {
      FileProperties props;
      props.SetString(CFileTransfer::kPropCreator, creator);
      props.SetInt(CFileTransfer::kPropCreatorVersion, version);
      if (!application.empty()) props.SetString(kPropApplicationName, application);
      // The properties are written into the root storage and then committed; without the commit
      // the file could lack them and the reader would not know who made it.
      EXPECT_FALSE(Failed(props.Write(*root)));
      EXPECT_FALSE(Failed(root->Commit(STGC_DEFAULT)));
    }
    return Utf8ToUtf16(file.string());
  }
  void SetCalcOption(const std::u16string& rangeName, const std::u16string& range, std::int16_t title) {
    MacroStringRef name(rangeName.c_str());
    MacroStringRef cells(range.c_str());
    MacroValue args[3];
    args[0].SetString(name);
    args[1].SetString(cells);
    args[2].SetShort(title);
    MacroValue r;
    ASSERT_EQ(MacroCallByName(Doc(), u"xovSetMergeCalcOption", kInvokeMethod, args, 3, r), S_OK);
  }
  void ReadCalculationData(std::int16_t title, std::int32_t fields);
  // True while either of the two converted files is still on the disk. The tests want false: the
  // files are scratch, and the reader has to remove them whether or not the conversion worked.
  bool ConvertedFilesLeft() const {
    return std::filesystem::exists(gConverter.folder / "first.csv") ||
           std::filesystem::exists(gConverter.folder / "second.csv");
  }
};

TEST_F(MergeConversionTest, AnAddressBookIsConvertedAndReadAsDelimitedText) {
  const std::u16string book = MadeBy("friends.adr", u"OV Address Book", 1);
  // The source is named by a path whose creator property, not its extension, tells the reader to
  // go through the conversion library. The count of 0 leaves the number of fields to the file of
  // titles.
  SetMergeSource(Doc(), book, 1, 0);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 2);
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), 3) << "the fields of the first file";
  EXPECT_EQ(Texts(Get(u"MergeFieldIndex")), (std::vector<std::u16string>{u"\u6C0F\u540D", u"\u4F4F\u6240", u"\u96FB\u8A71"}));
  // This record has two fields where the titles have three, and it is filled up with an empty one.
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {1})), (std::vector<std::u16string>{u"\u5C71\u7530", u"\u6771\u4EAC", u""}));
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})),
            (std::vector<std::u16string>{u"\u4F50\u85E4, \u4E00", u"\u5927\u962A", u"06"}));
  EXPECT_EQ(Utf8ToUtf16(gConverter.source), book) << "the library is handed the source";
  EXPECT_GT(gConverter.calls, 0);
  EXPECT_FALSE(ConvertedFilesLeft()) << "the converted files are temporary";
}

TEST_F(MergeConversionTest, AnAddressBookThatCannotBeConvertedGivesNoRecords) {
  const std::u16string book = MadeBy("friends.adr", u"OV Address Book", 1);
  const struct {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"the library refuses", [] { gConverter.answer = -3; }},
      {"no library", [] { ASSERT_TRUE(UnregisterMakerLibrary(kConverterLibrary.fileName)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes state that the next one inherits: the refusal of the first still stands
    // when the second takes the library away. Both must end with no records and no files.
    c.set();
    // Forces a new lookup. Without it the library loaded for the first case would still be in hand
    // and the case without a library would not test what it says.
    FreeOutsideLibraries();
    SetMergeSource(Doc(), u"", 1, 0);
    SetMergeSource(Doc(), book, 1, 0);
    IUvraObject& records = *Child(u"MergeFieldRecords");
    EXPECT_EQ(Get(records, u"Count").ToLong(), 0);
    EXPECT_FALSE(ConvertedFilesLeft());
  }
}

// Calculation data with titles count the titles' file, without them the
// records' (each on a control of its own: the table keeps its count).
void MergeConversionTest::ReadCalculationData(std::int16_t title, std::int32_t fields) {
  // The list names the applications whose files count as calculation data. The sheet made on the
  // next line carries the same application name in its properties, and that match sends it to the
  // conversion.
  StorageLibraryLists::Instance().InstallNameList(kMergeCalcListName, {u"Numbers Desk"});
  const std::u16string sheet = MadeBy("sums.bin", u"Calc Maker", 3, u"Numbers Desk");
  // The titles have two columns and the records three, so the field count tells which file was
  // counted: 2 with the title switch on, 3 with it off.
  gConverter.titles = "a,b\r\n";
  gConverter.records = "1,2,3\r\n4,5,6\r\n";
  // Without an option there is nothing to convert.
  SetMergeSource(Doc(), sheet, 1, 0);
  EXPECT_EQ(Get(*Child(u"MergeFieldRecords"), u"Count").ToLong(), 0);
  EXPECT_EQ(gConverter.calls, 0);

  SetMergeSource(Doc(), u"", 1, 0);
  // The option has to be set before the source is named, because naming the source is what starts
  // the conversion. The call count of 0 above shows that without an option the library is not even
  // asked.
  SetCalcOption(u"Sheet1", u"A1:C9", title);
  SetMergeSource(Doc(), sheet, 1, 0);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 2);
  EXPECT_EQ(Get(u"MergeFieldIndexCount").ToLong(), fields);
  // A record shows as many fields as the table counts.
  const std::vector<std::u16string> second{u"4", u"5", u"6"};
  // Takes the first two or all three texts of the second record, following the field count. The
  // third column of the data is not shown when the titles name only two.
  EXPECT_EQ(Texts(Call(records, u"GetRecord", {2})), std::vector<std::u16string>(second.begin(), second.begin() + fields));
  EXPECT_EQ(gConverter.rangeName, u"Sheet1");
  EXPECT_EQ(gConverter.range, u"A1:C9");
  EXPECT_EQ(gConverter.title, title);
  EXPECT_FALSE(ConvertedFilesLeft());
  // The list belongs to an object shared by the process and outlives the fixture, so it is emptied
  // here by hand.
  StorageLibraryLists::Instance().InstallNameList(kMergeCalcListName, {});
}

TEST_F(MergeConversionTest, CalculationDataWithTitlesCountTheTitlesFile) { ReadCalculationData(1, 2); }
TEST_F(MergeConversionTest, CalculationDataWithoutTitlesCountTheRecordsFile) { ReadCalculationData(0, 3); }

TEST_F(DocumentChildrenTest, AMergeSourceThatCannotBeReadGivesNoRecords) {
  const std::filesystem::path file = std::filesystem::path(home_.folder()) / "damaged.omd";
  {
    // The compound file's signature with nothing after it.
    std::ofstream(file, std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  }
  const std::string narrow = file.string();
  SetMergeSource(Doc(), std::u16string(narrow.begin(), narrow.end()), 1, 2);
  IUvraObject& records = *Child(u"MergeFieldRecords");
  EXPECT_EQ(Get(records, u"Count").ToLong(), 0);
  CMergeDataTable* table = control_->GetDocumentModel()->GetMergeData(0);
  ASSERT_NE(table, nullptr);
  // No source at all would also give a count of 0. The flag in the table's state is what tells a
  // failed load from an empty one.
  EXPECT_NE(table->State() & CMergeDataTable::kSourceLoadFailed, 0u);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Inputs into the empty text succeed (0); deletions past what there is
// refuse, which the members answer as result codes.
TEST_F(DocumentChildrenTest, EditTypingMembersAnswerTheWorkersRefusalsAsResultCodes) {
  IUvraObject* edit = Child(u"Edit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(control_->SetEditMode(1), 1);
  struct Case {
    const char16_t* member;
    std::vector<std::int32_t> args;
    std::int32_t result;
  } cases[] = {
      {u"InsertTab", {0}, 502},  // no repetition: the cleared error 0
      {u"InsertTab", {}, 0},         {u"InsertReturn", {1, 2}, 0},   {u"xovInsertReturn", {1, 1}, 0},
      {u"InsertPageBreak", {2}, 0},  {u"BackSpace", {}, 0},
      {u"Delete", {1, 3}, 502},      // at the end of the text
      {u"DeleteLeft", {}, 501},      {u"DeleteRight", {}, 502},      {u"DeleteLine", {3}, 502},
      {u"InsertLine", {1, 1}, 0},    {u"Undelete", {2}, 502},  // 302: nothing was deleted
  };
  // The cases run in order on one document, and later answers rest on earlier ones: a deletion is
  // refused for want of text at the place the inputs before it left the caret.
  for (const Case& c : cases) {
    const MacroValue r = Call(*edit, c.member, c.args);
    EXPECT_EQ(r.ToLong(), c.result) << Narrow(c.member);
  }
  EXPECT_EQ(control_->GetEditPublic()->GetSetup()->InsertMode(), CEditSetup::kInsert) << "Delete's mode is restored";
  const MacroValue released = Call(*edit, u"ReleasePageBreak");
  EXPECT_EQ(released.Type(), kMacroBool);
  EXPECT_FALSE(released.ToLong());
  MacroStringRef text(u"a\r\nb");
  MacroValue arg;
  arg.SetString(text);
  MacroValue r;
  const std::u16string before = testing::MainTextOf(*control_);
  ASSERT_EQ(MacroCallByName(*edit, u"Insert", kInvokeMethod, &arg, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_NE(testing::MainTextOf(*control_).find(u"a\nb"), std::u16string::npos) << "the pair went in as one return";
  // The four units a, return, line feed, b add three to the text, since the return and line feed
  // pair is stored as a single break.
  EXPECT_EQ(testing::MainTextOf(*control_).size(), before.size() + 3);
  // Outside the text input modes a control input refuses first: 101 gives 500.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  EXPECT_EQ(Call(*edit, u"InsertReturn").ToLong(), 500);
}

}  // namespace
}  // namespace mavo::ovmavo

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/shell/document/cursor/edit_refer.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/textstore/font_table.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/stream.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

// Arguments of several types for the Edit object's command members.
struct Arg {
  // kind says which member counts: n for a long and for a boolean, d for a double, text for a
  // string. Run reads it to build the macro value.
  enum Kind { kLong, kDouble, kText, kBool } kind;
  std::int32_t n = 0;
  double d = 0;
  std::u16string text;
};
Arg L(std::int32_t n) { return {Arg::kLong, n, 0, {}}; }
Arg T(std::u16string text) { return {Arg::kText, 0, 0, std::move(text)}; }
Arg B(bool on) { return {Arg::kBool, on ? 1 : 0, 0, {}}; }

// Keeps the document's Edit object, whose reference lies in held_, and puts the control into edit
// mode 1, where the command members run. Tests that switch to mode 3 do so to see those members
// refuse.
class EditCommandMembersTest : public DocumentChildrenTest {
 protected:
  void SetUp() override {
    DocumentChildrenTest::SetUp();
    edit_ = Child(u"Edit");
    ASSERT_NE(edit_, nullptr);
    EXPECT_EQ(control_->SetEditMode(1), 1);
  }
  // The main text's store with text put in at its start.
  CTextStore* PutMainText(std::u16string_view text) {
    // Writes into the store beneath the editing layer, at position 0, so neither the caret nor the
    // layout is told. A test that needs lines or places afterwards calls LayOutFirstPage, and one
    // that needs the document's state flags sets them itself.
    CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
    const auto n = static_cast<std::int32_t>(text.size());
    EXPECT_EQ(store->InsertUnitsDefault(0, n, text.data()), n);
    return store;
  }
  // A second live control in the fixture's frame, released with it, and its
  // Edit object; Paste by name there answers what the member answers.
  struct SecondControl {
    CVantorControl* control = NewVantorControl();
    MacroValue edit;
    // The body runs before the member edit is destroyed, so the Edit object is held a little
    // longer than its control. Children allow that: without a document they answer empty.
    ~SecondControl() { control->Release(); }
    // Needs OpenSecond to have run, since it uses the object stored in edit. It reports a failed
    // call and hands back the member's own result code for the test to judge.
    std::int32_t Paste() {
      MacroValue pasted;
      EXPECT_EQ(MacroCallByName(*edit.payload.object, u"Paste", kInvokeMethod, nullptr, 0, pasted), S_OK);
      return pasted.ToLong();
    }
  };
  void OpenSecond(SecondControl& second) {
    ASSERT_TRUE(second.control->CreateControlWindow(frame_, {0, 0, 400, 300}));
    ASSERT_EQ(MacroGetProperty(*second.control->GetDocument()->GetDispatch(), u"Edit", second.edit), S_OK);
    ASSERT_EQ(second.edit.Type(), kMacroObject);
  }
  // The range being made listed and copied by name, as a script does, then
  // the list released; what Copy answers.
  std::int32_t CopyByName() {
    IUvraObject* ranges = Child(u"Ranges");
    MacroValue range;
    if (!ranges || MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, range) != S_OK ||
        range.Type() != kMacroObject) {
      // The function answers a number, so gtest's ASSERT cannot be used. It records the failure
      // and returns -1, which differs from the codes the callers compare with.
      ADD_FAILURE() << "no range listed";
      return -1;
    }
    MacroValue copied;
    EXPECT_EQ(MacroCallByName(*range.payload.object, u"Copy", kInvokeMethod, nullptr, 0, copied), S_OK);
    MacroValue all;
    all.SetLong(2);
    MacroValue released;
    // The list is released after the copy, so the next selection in the same test starts with no
    // listed range. The copied data stays on the clipboard.
    EXPECT_EQ(MacroCallByName(*ranges, u"Release", kInvokeMethod, &all, 1, released), S_OK);
    return copied.ToLong();
  }
  // Lays the text out afresh up to its first page.
  void LayOutFirstPage() {
    // The reset drops lines worked out before the text was put in beneath the layout. Without it,
    // places and page lines could still be those of the old text.
    control_->GetLayoutManager()->Reset();
    ASSERT_EQ(control_->GetLayoutManager()->FormatToPage(0, 0), 1);
  }
  MacroValue Run(std::u16string_view member, const std::vector<Arg>& args) {
    std::vector<MacroStringRef> texts;
    // Reserved so that adding a string does not move the ones before it, since the values have
    // been set from them. There are never more strings than arguments, so the reserved room is
    // enough.
    texts.reserve(args.size());
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Arg& a = args[i];
      if (a.kind == Arg::kLong) values[i].SetLong(a.n);
      if (a.kind == Arg::kDouble) values[i].SetDouble(a.d);
      if (a.kind == Arg::kBool) values[i].SetBool(a.n);
      if (a.kind == Arg::kText) {
        texts.emplace_back(a.text.c_str());
        values[i].SetString(texts.back());
      }
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*edit_, member, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK)
        << Narrow(member);
    return r;
  }
  CEngineRequestLog& Journal() { return CommandWorkersOf(*control_)->Journal(); }
  // The journal's calls other than attaching.
  std::vector<std::string> Work() {
    // Reading empties the journal, so each call tells what has been asked since the last one.
    // Requests to attach are left out because they are made before a member decides whether it has
    // work to do.
    std::vector<std::string> out;
    for (const std::string& call : Journal().Requests()) {
      if (call.find(".Attach(") == std::string::npos) out.push_back(call);
    }
    Journal().ClearRequests();
    return out;
  }
  IUvraObject* edit_ = nullptr;
};

// Every accessor kind the members reach is built: ruby, spacing elements,
// evenly spacing, footnotes, references, hyperlinks, memo fields and document
// buttons work the text (script_elements_test, script_edit_follow_test), and so
// do the fields (field_members_test). Nothing is handed to the journal; a
// caret on no evenly-spaced run has nothing to cancel.
TEST_F(EditCommandMembersTest, CancellingEvenlySpacingWhereThereIsNoneAnswersFalseAndHandsNothingOn) {
  const MacroValue r = Run(u"CancelEvenlySpacing", {});
  EXPECT_EQ(r.Type(), kMacroBool);
  EXPECT_FALSE(r.ToBool());
  EXPECT_TRUE(Work().empty());
}

TEST_F(EditCommandMembersTest, RefusalsAnswerFalseAndAnEmptyCaptionRunsNothing) {
  // A coded tag without the library that codes it.
  MacroValue r = Run(u"InsertDocumentButton", {T(u"c"), L(90), T(u"t"), L(10)});
  EXPECT_EQ(r.Type(), kMacroBool);
  EXPECT_FALSE(r.ToBool());
  EXPECT_TRUE(Work().empty());
  Journal().Set("IndexEntry.Cancel", 0);
  EXPECT_FALSE(Run(u"CancelIndexEntry", {}).ToBool());
  // Nothing to cancel at the caret is a refusal of the accessor's own.
  EXPECT_FALSE(Run(u"CancelRuby", {}).ToBool());
  Journal().ClearRequests();

  const MacroValue none = Run(u"InsertHyperlink", {T(u""), T(u"a"), T(u"s")});
  EXPECT_EQ(none.Type(), kMacroEmpty);
  EXPECT_TRUE(Journal().Requests().empty());
  // Scripts the journal to let the cancel succeed. The last check in edit mode 3 must then fail
  // because of the mode, and the empty journal shows that the request was not even made.
  Journal().Set("IndexEntry.Cancel", 1);

  // Outside function modes 0 and 1 nothing runs.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  EXPECT_FALSE(Run(u"CancelIndexEntry", {}).ToBool());
  EXPECT_TRUE(Journal().Requests().empty());
}

TEST_F(EditCommandMembersTest, NumberingAnswersItsRecordsLongAndChoicesGoInMinusOne) {
  const MacroValue r = Run(u"InsertNumbering", {L(3), L(7)});
  EXPECT_EQ(r.Type(), kMacroLong);
  EXPECT_EQ(r.ToLong(), 0) << "made in the main text's own set: nothing to tell";
  EXPECT_TRUE(Work().empty());
  {
    CDocumentModel* model = control_->GetDocumentModel();
    CTextElements elements(model->GetTextStore(TextId{}));
    std::int32_t at = 0;
    ASSERT_TRUE(elements.FindElementOfType(at, -1, 10));
    char16_t id = 0;
    // The element in the text carries the id of a link. The level and the starting number are kept
    // in the model's table under that id, so the check goes from the text to the id and from the
    // id to the link.
    ASSERT_TRUE(elements.ReadLinkPayload(at, 10, &id));
    CNumberingFormatTable* table = NumberingFormatsOf(*model, 1);
    ASSERT_NE(table, nullptr);
    const CNumberingLinkTable::Link* link = table->FindLink(id);
    ASSERT_NE(link, nullptr);
    // Scripts count the levels from 1 and the link counts from 0: the 3 passed to InsertNumbering
    // is stored as 2. The starting number 7 is stored as given.
    EXPECT_EQ(link->level, 2) << "the third level";
    EXPECT_TRUE(link->hasInitial);
    EXPECT_EQ(link->initial, 7);
  }
  // The generated tables answer their record's result: a document without headings has no contents.
  EXPECT_EQ(Run(u"InsertTableOfContents", {}).ToLong(), 0x01011BEE);
  const MacroValue has = Get(*edit_, u"HasContents");
  EXPECT_EQ(has.Type(), kMacroBool);
  EXPECT_FALSE(has.ToBool());
}

TEST_F(EditCommandMembersTest, ColumnsAndTablesOfContentsChangeTheDocumentsText) {
  CTextStore* text = control_->GetDocumentModel()->GetTextStore(TextId{});
  ASSERT_NE(text, nullptr);
  auto units = [&] {
    std::u16string out(static_cast<std::size_t>(text->Count() - 1), u'\0');
    static_cast<void>(text->ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()));  // read whole
    return out;
  };
  // Type 3 is two columns: a setting line of kind 0 at the caret's line.
  EXPECT_EQ(Run(u"InsertColumns", {L(3)}).ToLong(), 0);
  const std::u16string columns = units();
  ASSERT_GE(columns.size(), 2u);
  EXPECT_EQ(columns[1], 32) << "a page-control tag";
  // A type with no layout behind it is refused with a code. The comparison after it shows that the
  // refusal comes before the text is touched.
  EXPECT_EQ(Run(u"InsertColumns", {L(10)}).ToLong(), 0x01010001);
  EXPECT_EQ(units(), columns);

  // A heading typed on a line of its own after the columns: the table lists it as the document has it.
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  // The caret has to stand behind the column setting, or the heading would be typed in front of
  // it. The value is kept in held_ only because Call returns it.
  held_.push_back(Call(*cursor, u"JumpEnd", {}));
  EXPECT_EQ(Run(u"Insert", {T(u"\nIntro")}).ToLong(), 0);
  held_.push_back(Get(*Child(u"CurrentParagraph"), u"Style"));
  // Marks the heading's paragraph as belonging to the first level of the contents. Without this
  // the table would have nothing to list and answer the refusal seen in the test before.
  ASSERT_EQ(PutLong(*held_.back().payload.object, u"ContentLine", 1), S_OK);
  // Taken after the heading and before the table, so that deleting the table can be compared with
  // it unit by unit.
  const std::u16string withHeading = units();
  IUvraObject* contents = Child(u"ContentEntries");
  held_.push_back(Get(*contents, u"ContentFormats"));
  held_.push_back(Call(*held_.back().payload.object, u"Item", {1}));
  IUvraObject& first = *held_.back().payload.object;
  ASSERT_EQ(PutLong(first, u"DisplayContent", 1), S_OK);
  ASSERT_EQ(PutLong(first, u"PageNumberPosition", 2), S_OK);
  ASSERT_EQ(PutLong(first, u"PageNumberSize", 2), S_OK);
  ASSERT_EQ(PutLong(first, u"LeaderKind", 3), S_OK);
  Journal().ClearRequests();
  EXPECT_EQ(Run(u"InsertTableOfContents", {}).ToLong(), 0);
  // The entry's text, a leader of the format's kind, its page number.
  const std::u16string made = units();
  const std::size_t intro = made.find(u"Intro");
  ASSERT_NE(intro, std::u16string::npos);
  // "Intro" is five units long, so the leader element, which replaces a plain gap, has to begin
  // five units after the place the word was found.
  const auto leader = static_cast<std::int32_t>(intro + 5);
  const CTextElements elements(text);
  ASSERT_TRUE(elements.IsElementAt(leader));
  EXPECT_EQ(elements.GetElementType(leader), 21);
  char16_t payload[6] = {};
  ASSERT_EQ(elements.ReadElementPayload(leader, payload, 6), 6);
  EXPECT_EQ(payload[0], 3) << "the leader kind";
  // Behind the leader comes the page number, written with a full-width digit as the format's
  // PageNumberSize of 2 asks, and then the end of the line.
  EXPECT_EQ(made.substr(static_cast<std::size_t>(elements.GetElementEnd(leader)), 2), u"１\n");
  EXPECT_TRUE(Get(*edit_, u"HasContents").ToBool());

  static_cast<void>(Run(u"DeleteTableOfContents", {}));  // the member answers nothing
  EXPECT_EQ(units(), withHeading);
  EXPECT_FALSE(Get(*edit_, u"HasContents").ToBool());
}

TEST_F(EditCommandMembersTest, TheDocumentsIndexEntriesMakeAnAutomaticIndexTable) {
  CPageIndexLinkTable* table = control_->GetDocumentModel()->GetPageIndexLinks(0);
  ASSERT_NE(table, nullptr);
  IndexEntry kaki;
  kaki.number = 1;
  kaki.reading = u"かき";
  kaki.word = u"柿";
  IndexEntry bee = kaki;
  bee.number = 2;
  bee.reading = u"bee";
  bee.word = u"Bee";
  ASSERT_NE(table->AddEntry(kaki), kNoIndexEntry);
  ASSERT_NE(table->AddEntry(bee), kNoIndexEntry);
  CIndexEntries* entries = DocumentOf(*control_)->GetIndexEntries();
  ASSERT_NE(entries, nullptr);
  // The collection works on entries of its own, built from the link table. Entries added to the
  // table above are not seen by it until it is rebuilt.
  entries->RebuildEntries();
  ASSERT_EQ(entries->CountIndexEntries(), 2);
  // Page 3 is added to the first entry twice. The finished table lists it once, as 3,8, so
  // repeated pages have to be dropped on the way.
  entries->AddPageNumberAt(0, 3);
  entries->AddPageNumberAt(0, 8);
  entries->AddPageNumberAt(0, 3);
  entries->AddPageNumberAt(1, 5);
  IndexWordFormat word;
  ASSERT_TRUE(entries->ReadIndexWord(1, word));
  EXPECT_EQ(word.pageNumbers, 2);
  Journal().ClearRequests();
  EXPECT_TRUE(Run(u"InsertIndexTable", {}).ToBool());
  CTextStore* text = control_->GetDocumentModel()->GetTextStore(TextId{});
  // The text with each leader element shown as '|'.
  std::u16string units;
  const CTextElements elements(text);
  // Walks the text one unit at a time and jumps over a leader element as a whole, writing '|' for
  // it. The expected table can then be compared as plain text, without the element's coded units
  // in it.
  for (std::int32_t p = 0; p < text->Count() - 1;) {
    if (elements.IsElementAt(p) && elements.GetElementType(p) == 21) {
      units += u'|';
      p = elements.GetElementEnd(p);
      continue;
    }
    units += text->GetUnit(p++);
  }
  // Headings from the default templates; the default word writes page numbers behind a leader.
  EXPECT_NE(units.find(u"か\n柿|3,8\nＢ\nBee|5\n"), std::u16string::npos) << Narrow(units);
  EXPECT_TRUE(Get(*edit_, u"HasIndexTable").ToBool());
  EXPECT_FALSE(Run(u"InsertIndexTable", {}).ToBool()) << "one automatic index table";
  static_cast<void>(Run(u"DeleteIndexTable", {}));  // the member answers nothing
  EXPECT_FALSE(Get(*edit_, u"HasIndexTable").ToBool());
}

TEST_F(EditCommandMembersTest, IndexPageNumbersAreWrittenInTheWordsForm) {
  // Form 1 writes half-width digits and commas, form 2 full-width ones. The numbers are written in
  // the order given, 5 before 3, so whoever collects them has to sort them; a page 0 is written
  // like any other and an empty list gives no text.
  EXPECT_EQ(CIndexEntry::FormatPageNumbers({5, 3, 10}, 1), u"5,3,10");
  EXPECT_EQ(CIndexEntry::FormatPageNumbers({5, 3, 10}, 2), u"５，３，１０");
  EXPECT_EQ(CIndexEntry::FormatPageNumbers({0}, 1), u"0");
  EXPECT_EQ(CIndexEntry::FormatPageNumbers({}, 1), u"");
}

TEST_F(EditCommandMembersTest, InsertIndexTableTakesOnlyTheDocumentsIndexEntries) {
  const MacroValue r = Run(u"InsertIndexTable", {L(5)});
  EXPECT_EQ(r.Type(), kMacroBool);
  EXPECT_FALSE(r.ToBool());
  // A real object of the wrong class. Together with the plain number above it shows that the
  // argument's kind is checked and that a wrong one answers False instead of falling back to the
  // document's own entries.
  IUvraObject* other = Child(u"PageSetup");
  ASSERT_NE(other, nullptr);
  MacroValue arg;
  arg.SetObject(other, 0);
  MacroValue result;
  ASSERT_EQ(MacroCallByName(*edit_, u"InsertIndexTable", kInvokeMethod, &arg, 1, result), S_OK);
  EXPECT_EQ(result.Type(), kMacroBool);
  EXPECT_FALSE(result.ToBool());
}

TEST_F(EditCommandMembersTest, IsExecutableTakesACodeOrAnArrayAndAnswersTheCheck) {
  // The numbering, reference and footnote tests look at the caret's place themselves: in the empty
  // text anything may be inserted, and a reference may point there only at a numbering.
  for (const std::int32_t code : {1, 2, 4, 5, 6}) EXPECT_EQ(Run(u"IsExecutable", {L(code)}).ToLong(), 0) << code;
  EXPECT_EQ(Run(u"IsExecutable", {L(3)}).ToLong(), 0x01011B8D);
  EXPECT_TRUE(Work().empty());

  // Inside a hyperlink's caption no hyperlink may go in.
  ASSERT_TRUE(Run(u"InsertHyperlink", {T(u"link"), T(u"a"), T(u"")}).ToBool());
  // Puts the caret in the middle of the four-letter caption, so the check for another hyperlink
  // has something to refuse.
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(2, 0, CEditCaret::kPlaceAgain), 1);
  constexpr std::int32_t kInsideHyperlink = 0x01010FD9;
  EXPECT_EQ(Run(u"IsExecutable", {L(507)}).ToLong(), kInsideHyperlink);

  MacroValue array;
  array.MakeArray();
  std::int32_t index = kMacroArrayLowerBound;
  // One array may ask several checks at once. 5 alone answers 0 earlier in this test, so the
  // answer for the array is the refusal of 507, not the result of the last code.
  for (std::int32_t i : {507, 5, 9}) {
    MacroValue v;
    v.SetLong(i);
    automation::MacroArray::SetByIndex(array, index++, v);
  }
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*edit_, u"IsExecutable", kInvokeMethod, &array, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), kInsideHyperlink);

  // An unknown code answers 0, the same as a check that passes. The text "5" on the next line is
  // not read as the code 5 either, so a 0 does not by itself prove that a check ran.
  EXPECT_EQ(Run(u"IsExecutable", {L(999)}).ToLong(), 0);
  EXPECT_EQ(Run(u"IsExecutable", {T(u"5")}).ToLong(), 0);
  EXPECT_TRUE(Work().empty()) << "neither a number nor an array runs no check";
  // Checks run in every function mode.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  EXPECT_EQ(Run(u"IsExecutable", {L(507)}).ToLong(), kInsideHyperlink);
}

TEST_F(EditCommandMembersTest, StuffLineAnswersFalseWhenDoneAndTheCheckAnswersItsQuery) {
  // The empty document's one-line paragraph has nothing to stuff: done, so False.
  const MacroValue r = Run(u"StuffLine", {L(1)});
  EXPECT_EQ(r.Type(), kMacroBool);
  EXPECT_FALSE(r.ToBool());
  // The line has its page's room to spread into.
  EXPECT_EQ(Run(u"IsExecutable", {L(508)}).ToLong(), 0);
}

// ---- The objects of the element at the caret ------------------------------------------------

// A memo field whose stored length claims more bytes than its payload holds
// (a damaged file) reads what the payload holds; a value longer than the
// payload but shorter than the claim grows the payload instead of being
// written past it.
TEST_F(EditCommandMembersTest, AMemoFieldClaimingMoreThanItsPayloadReadsAndWritesOnlyWhatItHolds) {
  // Makes a sound field first. The stored length is then overwritten in the text, which is the
  // state a damaged file would load into.
  ASSERT_TRUE(Run(u"InsertMemoField", {T(u"note"), T(u"kind"), L(1234)}).ToBool());
  CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(store, nullptr);
  std::int32_t at = 0;
  ASSERT_TRUE(editor.FindElementOfType(at, -1, 70));
  const std::int32_t units = editor.GetElementPayloadLength(at);
  // The value begins at unit 19, behind the fixed part, so a payload longer than that is needed
  // for the field to hold any value.
  ASSERT_GT(units, 19);
  std::vector<char16_t> payload(static_cast<std::size_t>(units));
  ASSERT_EQ(editor.ReadElementPayload(at, payload.data(), units), units);
  // Units 17 and 18 together hold the length of the value in bytes, low half first. 0x0400 with 0
  // above it claims 1024 bytes, far more than the stored long takes.
  payload[17] = 0x0400;  // 1024 bytes claimed
  payload[18] = 0;
  ASSERT_EQ(editor.SetElementPayload(at, payload.data(), units), 1);

  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  // Moves the caret onto the field, because Present answers for the element the caret stands at.
  ASSERT_EQ(PutLong(*cursor, u"Column", 1), S_OK);
  IUvraObject* present = Child(u"Present");
  ASSERT_NE(present, nullptr);
  held_.push_back(Get(*present, u"MemoField"));
  ASSERT_EQ(held_.back().Type(), kMacroObject);
  IUvraObject& memo = *held_.back().payload.object;
  const MacroValue read = Get(memo, u"Value");
  EXPECT_EQ(read.Type(), kMacroLong);
  EXPECT_EQ(read.ToLong(), 1234);
  EXPECT_EQ(Text(Get(memo, u"kind")), u"kind");

  // By the sizes in the next test a text of 200 units takes 400 bytes and 16 more. The 416 are
  // above what the payload holds and below the 1024 it claims, so a check against the claim alone
  // would let the write run past the end.
  const std::u16string longer(200, u'v');
  ASSERT_EQ(PutText(memo, u"Value", longer), S_OK);
  EXPECT_EQ(Text(Get(memo, u"Value")), longer);
  EXPECT_GT(editor.GetElementPayloadLength(at), units) << "the payload grew";
}

// A byte value is a form of odd length (17 bytes): a memo field made with
// one reads it back exactly and keeps 0 in the spare byte of its payload. A
// longer value grows the payload; a shorter one after it goes into the grown
// payload, whose length stays, and reads back exactly.
TEST_F(EditCommandMembersTest, AMemoValueOfOddLengthReadsBackExactlyAndAShorterOneKeepsThePayload) {
  MacroValue args[3];
  MacroStringRef caption(u"note"), kind(u"kind");
  args[0].SetString(caption);
  args[1].SetString(kind);
  // Tag and payload are set by hand to get a byte value, the shortest the value's stored form can
  // take here and the one with an odd length.
  args[2].tag = platform::kTagByte;
  args[2].payload.byte = 0xA7;
  MacroValue made;
  ASSERT_EQ(MacroCallByName(*edit_, u"InsertMemoField", kInvokeMethod, args, 3, made), S_OK);
  ASSERT_TRUE(made.ToBool());
  CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(store, nullptr);
  std::int32_t at = 0;
  ASSERT_TRUE(editor.FindElementOfType(at, -1, 70));
  const auto payload = [&] {
    std::vector<char16_t> units(static_cast<std::size_t>(std::max(editor.GetElementPayloadLength(at), 0)));
    EXPECT_EQ(editor.ReadElementPayload(at, units.data(), static_cast<std::int32_t>(units.size())),
              static_cast<std::int32_t>(units.size()));
    return units;
  };
  const std::vector<char16_t> first = payload();
  // 17 bytes need 9 units, and with the 19 units in front that makes 28. The expression gets there
  // by dividing to 8 and adding 20.
  ASSERT_EQ(first.size(), 17u / 2 + 20);
  EXPECT_EQ(first[17] | first[18] << 16, 17) << "the value's length in bytes";
  // Unit 27 is the last one and holds the 17th byte in its low half. The high half belongs to no
  // value and has to be 0, not whatever lay in the buffer.
  EXPECT_EQ(first[19 + 8] >> 8, 0) << "the spare byte after the value";

  IUvraObject* cursor = Child(u"Cursor");
  IUvraObject* present = Child(u"Present");
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(present, nullptr);
  ASSERT_EQ(PutLong(*cursor, u"Column", 1), S_OK);
  held_.push_back(Get(*present, u"MemoField"));
  ASSERT_EQ(held_.back().Type(), kMacroObject);
  IUvraObject& memo = *held_.back().payload.object;
  const auto readsTheByte = [&](const char* when) {
    const MacroValue read = Get(memo, u"Value");
    EXPECT_EQ(read.Type(), platform::kMacroByte) << when;
    EXPECT_EQ(read.payload.byte, 0xA7) << when;
  };
  readsTheByte("as made");

  const std::u16string longer(40, u'v');
  ASSERT_EQ(PutText(memo, u"Value", longer), S_OK);
  EXPECT_EQ(Text(Get(memo, u"Value")), longer);
  const std::size_t grown = payload().size();
  // 40 units are 80 bytes, 16 more go in front, and 96 / 2 + 20 is 68 units, up from the 28 the
  // byte value needed.
  EXPECT_EQ(grown, (16u + 80u) / 2 + 20) << "the payload grew to the longer value";
  // Puts the byte value back into the 68-unit payload. The stored length, not the payload's size,
  // must then say where the value ends, or the old text would be read along with it.
  ASSERT_EQ(Put(memo, u"Value", args[2]), S_OK);
  readsTheByte("written into the longer payload");
  const std::vector<char16_t> after = payload();
  EXPECT_EQ(after.size(), grown) << "a shorter value keeps the payload's length";
  EXPECT_EQ(after[17] | after[18] << 16, 17);
}

// The tag converter a host installs beside the program, scripted: the code
// of a tag is longer than the three units an element keeps of it.
std::intptr_t TagAnswer(const std::string& answer) {
  // The text goes back as an address, so it has to lie in a block that outlives this function; a
  // string's own buffer would be gone on return. The byte added at the end closes it.
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  std::copy(answer.begin(), answer.end(), out);
  out[answer.size()] = '\0';
  return reinterpret_cast<std::intptr_t>(out);
}
// Turns "tag" into "KtagLONG". The element keeps three units of that, "Kta", and DecodeTag makes
// "<Kta>" of it, so the checks below can tell a decoded tag from the stored code and from the
// original text.
std::intptr_t EncodeTag(const std::intptr_t* args, std::size_t) {
  return TagAnswer("K" + std::string(reinterpret_cast<const char*>(args[0])) + "LONG");
}
std::intptr_t DecodeTag(const std::intptr_t* args, std::size_t) {
  return TagAnswer("<" + std::string(reinterpret_cast<const char*>(args[0])) + ">");
}
// The editor looks these functions up by number and not by name; the first codes a tag, the second
// decodes one.
constexpr platform::MakerExport kTagExports[] = {{"#22", &EncodeTag}, {"#23", &DecodeTag}};
constexpr platform::MakerLibraryImage kTagConverter{"MAVOSMFC.DLL", kTagExports};

// The tag of tag type 10 goes through the converter library: its code is
// stored in at most three units and decoded when read; a change of the tag
// type leaves the stored code as it is; without the library the tag reads
// empty.
TEST_F(EditCommandMembersTest, ACodedButtonTagIsStoredInThreeUnitsAndNotCodedAgainByATagTypeChange) {
  // The library stays registered for the process until it is unregistered further down. Between
  // the two points the test uses conditions instead of ASSERT, so a failure cannot leave early
  // with the library still in place.
  ASSERT_TRUE(platform::RegisterMakerLibrary(kTagConverter));
  const bool made = Run(u"InsertDocumentButton", {T(u"c"), L(0), T(u"tag"), L(10)}).ToBool();
  CTextStore* store = control_->GetDocumentModel()->GetTextStore(TextId{});
  CElementEditor editor(store, nullptr);
  std::int32_t at = 0;
  const bool found = editor.FindElementOfType(at, -1, 34);
  std::vector<char16_t> payload(8);
  // Asks for up to 8 units and gets 5: two for the tag type and three for the code. When no
  // element was found it is -1, which the check after the unregistering reports.
  const std::int32_t units = found ? editor.ReadElementPayload(at, payload.data(), 8) : -1;
  IUvraObject* cursor = Child(u"Cursor");
  IUvraObject* present = Child(u"Present");
  std::u16string decoded, kept;
  if (cursor && present && PutLong(*cursor, u"Column", 1) == S_OK) {
    held_.push_back(Get(*present, u"DocumentButton"));
    if (held_.back().Type() == kMacroObject) {
      IUvraObject& button = *held_.back().payload.object;
      decoded = Text(Get(button, u"Tag"));
      // Type 3 is an uncoded tag, so the stored units are read as they are. Going back to type 10
      // must not code them once more, which would make another text of "Kta".
      EXPECT_EQ(PutLong(button, u"TagType", 3), S_OK);
      kept = Text(Get(button, u"Tag"));
      EXPECT_EQ(PutLong(button, u"TagType", 10), S_OK);
    }
  }
  EXPECT_TRUE(platform::UnregisterMakerLibrary(kTagConverter.fileName));
  ASSERT_TRUE(made);
  ASSERT_TRUE(found);
  EXPECT_EQ(units, 5) << "the tag type's two units and three of the code";
  EXPECT_EQ(std::u16string(payload.begin() + 2, payload.begin() + 5), u"Kta");
  EXPECT_EQ(decoded, u"<Kta>");
  EXPECT_EQ(kept, u"Kta") << "the stored code read as it is";
  // Without the library a coded tag reads nothing.
  held_.push_back(Get(*present, u"DocumentButton"));
  ASSERT_EQ(held_.back().Type(), kMacroObject);
  EXPECT_EQ(Get(*held_.back().payload.object, u"Tag").Type(), kMacroEmpty);
}

// Each get of an element member hands out a new object; the current
// character drops its reference to the one before, which lives on while
// its holder keeps it.
TEST_F(EditCommandMembersTest, ANewChildOfTheCurrentCharacterReleasesTheOneItHeld) {
  ASSERT_TRUE(Run(u"InsertLeader", {L(3), L(0), L(0)}).ToBool());
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  ASSERT_EQ(PutLong(*cursor, u"Column", 1), S_OK);
  IUvraObject* current = Child(u"CurrentCharacter");
  ASSERT_NE(current, nullptr);
  // The references an object has, less the one this count takes.
  const auto references = [](IUvraObject* object) {
    // Release answers the references left, which is the number there was before the AddRef. Taking
    // and giving one back is how the count is read without changing it.
    object->AddRef();
    return object->Release();
  };
  MacroValue first = Get(*current, u"Leader");
  ASSERT_EQ(first.Type(), kMacroObject);
  EXPECT_EQ(references(first.payload.object), 2u) << "the current character's and the value's";
  MacroValue second = Get(*current, u"Leader");
  ASSERT_EQ(second.Type(), kMacroObject);
  // The first object is still held by its value, so a different address is sure to mean a
  // different object.
  EXPECT_NE(second.payload.object, first.payload.object);
  EXPECT_EQ(references(first.payload.object), 1u) << "only the value's";
  EXPECT_EQ(Get(*first.payload.object, u"kind").ToLong(), 3) << "the old object still reads the caret";
  // A get that finds nothing keeps the cached child.
  EXPECT_EQ(Get(*current, u"Ruby").Type(), kMacroEmpty);
  // The current character still holds the leader although a ruby was asked for in between: its
  // reference and the one in second make two.
  EXPECT_EQ(references(second.payload.object), 2u);
}

// A data object that offers what a test puts on it, text as UTF-16.
class OfferedData final : public platform::DataSource {
 public:
  static platform::ComPtr<OfferedData> Make() {
    platform::ComPtr<OfferedData> data;
    // Attach takes over the reference the new object starts with. Assigning the pointer instead
    // would add one and the object would not be destroyed.
    data.Attach(new OfferedData);
    return data;
  }
  void Text(std::u16string_view text) {
    platform::StgMedium unicode;
    unicode.tymed = platform::TYMED_HGLOBAL;
    // Splits each unit into two bytes, low byte first, as Unicode clipboard text is laid out in
    // memory. The two zero bytes after the loop are its terminator.
    for (char16_t c : text) {
      unicode.global.push_back(static_cast<std::uint8_t>(c & 0xFF));
      unicode.global.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    unicode.global.insert(unicode.global.end(), {0, 0});
    CacheData(platform::CF_UNICODETEXT, std::move(unicode));
  }
  // An empty storage offered under format.
  void Storage(std::uint16_t format) {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_ISTORAGE;
    EXPECT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_CREATE | platform::STGM_READWRITE |
                                                     platform::STGM_SHARE_EXCLUSIVE,
                                                 &medium.storage),
              platform::S_OK);
    CacheData(format, std::move(medium));
  }
  void Global(std::uint16_t format, std::string_view bytes = "x") {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_HGLOBAL;
    // The bytes get one closing zero, as code-page text needs. For the formats that are merely
    // looked for, the contents do not matter and the default stands in.
    medium.global.assign(bytes.begin(), bytes.end());
    medium.global.push_back(0);
    CacheData(format, std::move(medium));
  }
  void Put() { ASSERT_EQ(platform::OleSetClipboard(this), platform::S_OK); }
};

struct ClipboardEmptied {
  // The clipboard is shared by the process, so it is emptied when the test leaves its scope, by an
  // early return too. Declared first in a test, it is destroyed after the locals that follow, the
  // second control among them.
  ~ClipboardEmptied() { static_cast<void>(platform::OleSetClipboard(nullptr)); }
};

// The older generation's fragment ("Mavo７ドキュメント") holds texts of
// stream version 5: they are pasted converted as a version-5 load converts
// them (the run's end found again, the horizontal run its text).
TEST_F(EditCommandMembersTest, AnOlderGenerationsFragmentIsPastedWithItsTextsConverted) {
  ClipboardEmptied emptied;
  SecondControl second;
  OpenSecond(second);
  testing::TypeAtCaret(*second.control, u"abcdef");
  // Gives the text what a later version stores differently: the end of a run and a horizontal run.
  // The conversion on the way in has something to do this way, and the checks at the end look for
  // both.
  version_five::EndARunAndAddAHorizontalRun(testing::MainTextStore(*second.control));
  platform::StgMedium medium;
  medium.tymed = platform::TYMED_ISTORAGE;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(
                platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &medium.storage),
            platform::S_OK);
  // Writes the second control's document in the form of stream version 5. The storage is then
  // offered as the older generation's fragment, so the paste has to recognise the version and
  // convert.
  ASSERT_EQ(second.control->SaveDocumentStorage(*medium.storage, 5, 0, nullptr, true), kDocOk);
  platform::ComPtr<OfferedData> data = OfferedData::Make();
  data->CacheData(control_->GetEditPublic()->ClipboardFormat(3), std::move(medium));
  data->Put();
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  CTextStore& main = testing::MainTextStore(*control_);
  const std::u16string text = testing::MainTextOf(*control_);
  EXPECT_EQ(text.find(u"ab12cdef"), 0u) << Narrow(text);
  EXPECT_EQ(version_five::PositionOf(main, 71), -1) << "version 5 has no horizontal run";
  EXPECT_EQ(version_five::Switch22(main, u'b'), 3u) << "the run's end is found again on the way in";
}

TEST_F(EditCommandMembersTest, PasteTextChoosesAFormatTheClipboardOffers) {
  ClipboardEmptied emptied;
  CEditPublic* engine = control_->GetEditPublic();
  ASSERT_EQ(platform::OleSetClipboard(nullptr), platform::S_OK);
  EXPECT_EQ(Run(u"PasteText", {L(5)}).ToLong(), 0x01012726);
  EXPECT_EQ(Run(u"PasteText", {L(6)}).ToLong(), 0x01012726) << "no text offered";
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0) << "an empty clipboard pastes nothing";
  // The check asks whether the command may run, not whether it would do anything, so an empty
  // clipboard is no reason to refuse.
  EXPECT_EQ(Run(u"IsExecutable", {L(501)}).ToLong(), 0) << "nothing to paste is no refusal";

  platform::ComPtr<OfferedData> data = OfferedData::Make();
  data->Text(u"pasted");
  data->Put();
  const std::u16string before = testing::MainTextOf(*control_);
  EXPECT_EQ(Run(u"IsExecutable", {L(501)}).ToLong(), 0);
  EXPECT_TRUE(Work().empty()) << "the reader tries the paste itself";
  // The format is named by number. Only Unicode text is on the clipboard, and the member does not
  // fall back to it when code-page text was asked for.
  EXPECT_EQ(Run(u"PasteText", {L(3)}).ToLong(), 0x01012726) << "no code-page text offered";
  EXPECT_EQ(Run(u"PasteText", {L(6)}).ToLong(), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), u"pasted" + before);
  EXPECT_TRUE(Work().empty()) << "the reader pastes itself";

  // A storage of the engine's own formats, the first offered in the order given;
  // a storage that holds no fragment text pastes nothing and fails.
  data = OfferedData::Make();
  data->Storage(engine->ClipboardFormat(4));
  data->Storage(engine->ClipboardFormat(3));
  data->Put();
  // This code differs from the one for a format that is not offered. Here the format was there,
  // but its storage has no document text in it, and the text already pasted stays.
  EXPECT_EQ(Run(u"PasteText", {L(1)}).ToLong(), 0x010101A6) << "no document text";
  EXPECT_EQ(testing::MainTextOf(*control_), u"pasted" + before);

  // A replacing paste without a range puts the text in at the caret; a
  // macro records the replacement before the paste.
  data = OfferedData::Make();
  data->Text(u"again");
  data->Put();
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  control_->SetMacroRecording(true);
  sink_.events.clear();
  EXPECT_EQ(Run(u"xovReplacePaste", {}).ToLong(), 0);
  control_->SetMacroRecording(false);
  EXPECT_EQ(testing::MainTextOf(*control_), u"again" u"pasted" + before);
  std::vector<std::string> calls;
  for (const auto& e : sink_.events) {
    // The paste may send other events too. Those are passed over, so that the list holds the
    // recorded statements alone, in the order they were made.
    if (e.dispid != kEventMacroRecord) continue;
    std::string call;
    for (const std::string& a : e.args) call += a + " ";
    calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"i4:1194 type:19 ", "i4:1228 type:19 "})) << "the replacement, then the paste";
}

// The paste setup's Times repeats only a fragment of the editor's own
// (ScriptBlocks covers that): another program's text goes in once, in one
// undo step, also with Times 0; a refused command reports that it could
// not run.
TEST_F(EditCommandMembersTest, PasteRepeatsByTheSetupInOneUndoStep) {
  ClipboardEmptied emptied;
  testing::TypeAtEnd(*control_, u"ab");
  const std::u16string before = testing::MainTextOf(*control_);
  platform::ComPtr<OfferedData> data = OfferedData::Make();
  data->Text(u"xy");
  data->Put();
  EXPECT_EQ(Run(u"IsExecutable", {L(501)}).ToLong(), 0);
  IUvraObject* setup = Child(u"PasteSetup");
  ASSERT_EQ(PutLong(*setup, u"Times", 3), S_OK);
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  control_->SetMacroRecording(true);
  sink_.events.clear();
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  ASSERT_FALSE(sink_.events.empty()) << "the paste is recorded";
  EXPECT_EQ(sink_.events.back().dispid, kEventMacroRecord);
  const std::u16string once = testing::MainTextOf(*control_);
  EXPECT_EQ(std::count(once.begin(), once.end(), u'x'), 1) << "a text is no fragment to repeat";
  EXPECT_NE(once.find(u"xy"), std::u16string::npos);
  // Closes what the paste has logged so far. Had the paste used more than one step, the single
  // undo below would not bring the earlier text back.
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "one step takes it back";
  // Only a fragment's repetitions are counted: text goes in once whatever Times holds.
  ASSERT_EQ(PutLong(*setup, u"Times", 0), S_OK);
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  const std::u16string unrepeated = testing::MainTextOf(*control_);
  EXPECT_EQ(std::count(unrepeated.begin(), unrepeated.end(), u'x'), 1);
  EXPECT_NE(unrepeated.find(u"xy"), std::u16string::npos);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  ASSERT_EQ(PutLong(*setup, u"Times", 1), S_OK);
  // In mode 3 the command is refused before the clipboard is read. The code differs from the one
  // for a missing format, so a script can tell a wrong mode from an empty clipboard.
  EXPECT_EQ(control_->SetEditMode(3), 1);
  sink_.events.clear();
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0x01010001) << "the command was refused";
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_TRUE(sink_.events.empty()) << "a paste that failed is not recorded";
  control_->SetMacroRecording(false);
}

// A paste a macro records names its format by PasteText's number and the
// paste setup's Times, 1 while the document has made no paste setup; a
// replacing paste records the replacement before it; a paste that fails
// records nothing.
TEST_F(EditCommandMembersTest, ARecordedPasteNamesItsFormatAndTheSetupsTimes) {
  ClipboardEmptied emptied;
  CEditPublic* engine = control_->GetEditPublic();
  testing::TypeAtEnd(*control_, u"ab");
  static_cast<void>(Run(u"SelectAll", {L(1), B(false)}));  // what it answers is not looked at here
  // Leaves a fragment of the editor's own on the clipboard. The first two cases below offer
  // nothing new and paste this one.
  ASSERT_EQ(CopyByName(), 0);

  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  std::vector<std::string> statements;
  // The hook writes into a local list, while the sink lives as long as the fixture. It is taken
  // off again before the function ends, so that events of the teardown do not reach a list that is
  // gone.
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord* args) {
    if (dispid == kEventMacroRecord) statements.push_back(RecordingSink::Statement(args));
  };
  control_->SetMacroRecording(true);
  // The order of the rows counts. The first runs before any paste setup exists and records 1 for
  // the repetitions; the second sets 3, and the text rows after it still record 3 though the text
  // goes in once. The last number is the format: 1 for the fragment, 3 for code-page text and 6
  // for Unicode text.
  const struct {
    const char* name;
    std::function<void(OfferedData&)> offer;  // none: the copied fragment stays
    std::int32_t times;                       // 0: the paste setup is left as it is
    const char16_t* member;
    std::int32_t answer;
    std::vector<std::string> recorded;
  } cases[] = {
      {"a fragment before any paste setup", nullptr, 0, u"Paste", 0, {"1228(0, 1, 0, 1)"}},
      {"a fragment three times", nullptr, 3, u"Paste", 0, {"1228(0, 3, 0, 1)"}},
      {"Unicode text", [](OfferedData& d) { d.Text(u"uv"); }, 0, u"Paste", 0, {"1228(0, 3, 0, 6)"}},
      {"code-page text", [](OfferedData& d) { d.Global(platform::CF_TEXT, "cp"); }, 0, u"Paste", 0,
       {"1228(0, 3, 0, 3)"}},
      {"a replacing paste", [](OfferedData& d) { d.Text(u"rp"); }, 1, u"xovReplacePaste", 0,
       {"1194()", "1228(0, 1, 0, 6)"}},
      {"a fragment without its text", [engine](OfferedData& d) { d.Storage(engine->ClipboardFormat(0)); }, 0,
       u"Paste", 0x010101A6, {}},
  };
  IUvraObject* setup = nullptr;
  for (const auto& c : cases) {
    if (c.offer) {
      platform::ComPtr<OfferedData> data = OfferedData::Make();
      c.offer(*data.Get());
      data->Put();
    }
    if (c.times != 0) {
      // Made at the first row that needs it and not before the loop, because the first row has to
      // run while the document has made no paste setup.
      if (!setup) setup = Child(u"PasteSetup");
      ASSERT_NE(setup, nullptr);
      ASSERT_EQ(PutLong(*setup, u"Times", c.times), S_OK);
    }
    statements.clear();
    EXPECT_EQ(Run(c.member, {}).ToLong(), c.answer) << c.name;
    EXPECT_EQ(statements, c.recorded) << c.name;
  }
  control_->SetMacroRecording(false);
  sink_.answer = nullptr;
  const std::u16string text = testing::MainTextOf(*control_);
  for (const char16_t* pasted : {u"uv", u"cp", u"rp"}) {
    EXPECT_NE(text.find(pasted), std::u16string::npos) << "each paste went in";
  }
}

// The markers of an index table (a start and an end control tag on lines
// of their own) are copied only as a whole pair and pasted only into a
// document that has no index table: a pair pasted into another document
// keeps its markers and gives that document its table; into its own
// document the copy comes without markers, so that the one table keeps one
// pair. A fragment whose pair is not single (a second start after the end)
// is refused and the other document stays as it was. Copied and pasted by
// name; the source holds a second, unfinished table for the last case.
TEST_F(EditCommandMembersTest, AnIndexTablesMarkersArePastedOnlyAsOnePair) {
  ClipboardEmptied emptied;
  constexpr std::uint16_t kStart = 64;
  constexpr std::uint16_t kEnd = 65;
  constexpr std::uint32_t kHasIndexTable = 0x200;
  CTextStore* text = PutMainText(u"ab\nidx\ncd\nef\n");
  std::int32_t length = 0;
  // Works from the back of the text to the front, so that an insertion does not shift the places
  // still to come. 13 is the end of the text, 10 the start of "ef", 7 the start of "cd" and 3 the
  // start of "idx".
  for (const auto& [at, subtype] : {std::pair{13, kEnd}, {10, kStart}, {7, kEnd}, {3, kStart}}) {
    CPageControlTags tags(text);
    ASSERT_TRUE(tags.InsertTag(at, subtype, 0, 0, nullptr, 0, length));
    ASSERT_EQ(text->InsertUnitsDefault(at + length, 1, u"\n"), 1);
  }
  // The markers were put in beneath the editing layer, which would have set this flag itself. The
  // paste into the own document goes by the flag, so it has to match the text.
  control_->SetDocumentStateFlags(control_->GetDocumentStateFlags() | kHasIndexTable);
  LayOutFirstPage();
  // The markers of each subtype in a control's main text.
  const auto markers = [](CVantorControl& control) {
    const std::u16string units = testing::MainTextOf(control);
    std::pair<int, int> counted;
    for (std::size_t pos = 0; pos < units.size();) {
      int kind = 0;
      std::int32_t n = 1;
      // A unit that begins no tag, or a tag without a usable length, counts as one unit. The walk
      // then moves on in each round and cannot stand still.
      if (!GetTagKindAndLength(units.data() + pos, units.size() - pos, kind, n) || n <= 0) n = 1;
      if (kind == tag::kPageControlKind && pos + 4 < units.size()) {
        counted.first += units[pos + 4] == kStart;
        counted.second += units[pos + 4] == kEnd;
      }
      pos += static_cast<std::size_t>(n);
    }
    return counted;
  };
  ASSERT_EQ(markers(*control_), std::pair(2, 2));
  // The tags have the same length l, as none carries a payload. The first pair then lies like
  // this: start tag at 3, "idx" at 4 + l, end tag at 8 + l, "cd" at 9 + 2l, second start tag at 12
  // + 2l. An end of 8 + l therefore stops before the end marker, 9 + 2l takes one pair, and 13 +
  // 3l takes the second start as well.
  const std::int32_t l = length;
  // The lines from the first start marker's to the one before to's, copied whole.
  const auto copy = [&](std::int32_t to) {
    constexpr int kLines = 2;
    EXPECT_EQ(control_->GetEditCaret()->SelectRange(3, to, kLines), 1);
    return CopyByName();
  };

  SecondControl second;
  OpenSecond(second);
  CVantorControl* other = second.control;
  const auto pasteInOther = [&] { return second.Paste(); };

  EXPECT_EQ(copy(8 + l), 0x0101012D) << "the start's line without the end's";
  ASSERT_EQ(copy(13 + 3 * l), 0) << "a pair and a second start";
  const std::u16string otherBefore = testing::MainTextOf(*other);
  // The copy itself was allowed; the refusal comes from the paste, which counts the markers in the
  // fragment. The text and the flag of the other document are checked because a half-done paste
  // would change one of them.
  EXPECT_EQ(pasteInOther(), 0x0101000A);
  EXPECT_EQ(testing::MainTextOf(*other), otherBefore);
  EXPECT_EQ(other->GetDocumentStateFlags() & kHasIndexTable, 0u);

  ASSERT_EQ(copy(9 + 2 * l), 0) << "one pair";
  EXPECT_EQ(pasteInOther(), 0);
  EXPECT_EQ(markers(*other), std::pair(1, 1));
  EXPECT_NE(testing::MainTextOf(*other).find(u"idx"), std::u16string::npos);
  EXPECT_NE(other->GetDocumentStateFlags() & kHasIndexTable, 0u) << "the other document has its table now";
  ASSERT_EQ(other->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(other->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*other), otherBefore);
  EXPECT_EQ(other->GetDocumentStateFlags() & kHasIndexTable, 0u) << "the undone paste took its table back";
  ASSERT_EQ(other->GetUndoManager()->Redo(), 1);
  EXPECT_EQ(markers(*other), std::pair(1, 1));
  EXPECT_NE(other->GetDocumentStateFlags() & kHasIndexTable, 0u) << "and the redone one gave it again";

  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  // Counts stay at two and two because this document already has a table. The search below for a
  // first and a last "idx" at different places shows that the lines themselves did arrive.
  EXPECT_EQ(markers(*control_), std::pair(2, 2)) << "the table's lines without their markers";
  const std::u16string own = testing::MainTextOf(*control_);
  EXPECT_NE(own.find(u"idx"), own.rfind(u"idx")) << "the table's lines came";
}

// A sub-document line names its file by the document's number for the
// file's name. Copied by name, the name goes with the line; pasted into
// another document the line names that document's number for it, taken in
// once however often it is pasted and taken back with the paste's undo;
// pasted into its own document the line keeps its number. A line whose
// number names no file is not copied.
TEST_F(EditCommandMembersTest, ASubDocumentLineTakesItsFilesNameAlong) {
  ClipboardEmptied emptied;
  constexpr std::uint16_t kSubDocument = 34;
  CGroupingFileNameTable* names = control_->GetDocumentModel()->GetGroupingFileNames(1);
  ASSERT_NE(names, nullptr);
  std::uint16_t unused = 0;
  std::uint16_t child = 0;
  ASSERT_TRUE(names->AddName(u"/docs/unused.omd", CGroupingFileNameTable::kRootId, unused));
  ASSERT_TRUE(names->AddName(u"/docs/child.omd", CGroupingFileNameTable::kRootId, child));
  CTextStore* text = PutMainText(u"ab\ncd\nef\n");
  std::int32_t length = 0;
  // Again from the back to the front: the line before "ef" gets a number that names no file, the
  // line before "cd" the number of child.omd.
  for (const auto& [at, id] : {std::pair{6, std::uint16_t{0x7777}}, {3, child}}) {
    CPageControlTags tags(text);
    ASSERT_TRUE(tags.InsertTag(at, kSubDocument, id, 0, nullptr, 0, length));
    ASSERT_EQ(text->InsertUnitsDefault(at + length, 1, u"\n"), 1);
  }
  LayOutFirstPage();
  // The numbers the sub-document lines of a control's main text name.
  const auto named = [](CVantorControl& control) {
    CTextStore& store = testing::MainTextStore(control);
    std::vector<std::uint32_t> ids;
    for (std::int32_t pos = 0; pos < store.Count(); ++pos) {
      CPageControlTags tags(&store);
      if (!tags.Bind(&store, pos)) continue;
      PageControlHeader header;
      tags.GetHeader(header);
      if (header.subtype == kSubDocument) ids.push_back(header.value32);
      // Goes to the tag's last unit, and the loop's own step then leads past it. Without the jump
      // the units inside the tag would be tried as the start of further tags.
      pos += tags.Length() - 1;
    }
    return ids;
  };
  const std::int32_t l = length;
  // The second sub-document tag begins at 7 + l, so an end of 8 + l reaches into its line and the
  // whole copy is refused. The end of 3 + l two lines down stops with the first tag.
  EXPECT_EQ(control_->GetEditCaret()->SelectRange(3, 3 + l + 5, 2), 1);
  EXPECT_EQ(CopyByName(), 0x01010001) << "the second line names no file";
  ASSERT_EQ(control_->GetEditCaret()->SelectRange(3, 3 + l, 2), 1);
  ASSERT_EQ(CopyByName(), 0) << "the sub-document's line";

  SecondControl second;
  OpenSecond(second);
  CVantorControl* other = second.control;
  CGroupingFileNameTable* theirs = other->GetDocumentModel()->GetGroupingFileNames(1);
  ASSERT_NE(theirs, nullptr);
  std::uint16_t held = 0;
  ASSERT_TRUE(theirs->AddName(u"/docs/held.omd", CGroupingFileNameTable::kRootId, held));
  // Closes the step that added held.omd. The undo of the pastes must then stop before it, which
  // the last check on this name confirms.
  ASSERT_EQ(other->GetUndoManager()->EndStep(), 1);
  const std::u16string otherBefore = testing::MainTextOf(*other);
  EXPECT_EQ(second.Paste(), 0);
  std::vector<std::uint32_t> ids = named(*other);
  ASSERT_EQ(ids.size(), 1u);
  std::u16string name;
  ASSERT_TRUE(theirs->GetName(static_cast<std::uint16_t>(ids[0]), name));
  EXPECT_EQ(name, u"/docs/child.omd");
  EXPECT_EQ(theirs->Size(), 3u) << "the root, the name it held and the pasted one";
  EXPECT_EQ(second.Paste(), 0);
  EXPECT_EQ(named(*other), std::vector<std::uint32_t>(2, ids[0])) << "one number for one name";
  EXPECT_EQ(theirs->Size(), 3u);
  ASSERT_EQ(other->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(other->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(theirs->Size(), 3u) << "the first paste brought the name";
  // The two pastes are two steps. Undoing the later one leaves the file name, since the earlier
  // paste brought it; the table goes back to two names with the second undo.
  ASSERT_EQ(other->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*other), otherBefore);
  EXPECT_EQ(theirs->Size(), 2u) << "undone, it took the name away";
  EXPECT_NE(theirs->Find(held), nullptr);

  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  ids = named(*control_);
  // The line was pasted into the document it came from, so the number is the same and now stands
  // on two lines. The table gains no name.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), child), 2);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x7777u), 1);
  EXPECT_EQ(names->Size(), 3u);
}

// A fragment whose unit no reader takes is refused like any failure: the
// document stays as it was.
TEST_F(EditCommandMembersTest, AFragmentOfAnUnknownUnitIsRefused) {
  ClipboardEmptied emptied;
  CEditPublic* engine = control_->GetEditPublic();
  testing::TypeAtEnd(*control_, u"ab");
  const std::u16string before = testing::MainTextOf(*control_);
  platform::ComPtr<OfferedData> data = OfferedData::Make();
  data->Storage(engine->ClipboardFormat(0));
  platform::FormatEtc asked;
  asked.format = engine->ClipboardFormat(0);
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  // Gets back the storage the object offers, so the streams written into it below are part of what
  // is pasted. It has to happen before the object goes on the clipboard.
  ASSERT_EQ(data->GetData(asked, &medium), S_OK);
  const std::uint32_t mode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  for (const char16_t* name : {u"PasteProperty", u"DocumentText"}) {
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(medium.storage->CreateStream(name, mode, &stream), S_OK);
    std::vector<std::uint8_t> words(26, 0);
    words[1] = 9;  // unit 9
    ASSERT_EQ(stream->Write(words.data(), static_cast<std::uint32_t>(words.size())), S_OK);
  }
  data->Put();
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0x01010001);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
}

// A footnote copied with its mark goes into another document as a footnote
// of that document: a new link, its text in the footnote store under the
// new id.
TEST_F(EditCommandMembersTest, AFootnoteTravelsWithItsMarkIntoAnotherControl) {
  ClipboardEmptied emptied;
  CDocumentModel& model = *control_->GetDocumentModel();
  CTextStore* notes = nullptr;
  ASSERT_TRUE(model.GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, notes));
  const std::u16string body = u"note\r";
  ASSERT_EQ(notes->InsertUnitsDefault(0, static_cast<std::int32_t>(body.size()), body.data()),
            static_cast<std::int32_t>(body.size()));
  // One id ties the footnote's text to its mark: the element in the footnote store and the one in
  // the main text both carry it. The target document may use another, which is why the checks read
  // the id anew there.
  const char16_t sourceId = 5;
  {
    ElementHeader head(notes);
    std::int32_t length = 0;
    std::int32_t delta = 0;
    ASSERT_TRUE(head.Insert(0, element_type::kFootnoteText, 0, 0, &sourceId, 1, nullptr, length));
    ASSERT_TRUE(head.SetPart(1, 1, &sourceId, 1, nullptr, delta));
  }
  CTextStore* text = PutMainText(u"xy");
  {
    ElementHeader mark(text);
    std::int32_t length = 0;
    std::int32_t delta = 0;
    // Puts the mark between x and y, with "*" as the part that is shown. The two letters are
    // looked for in the other control to see that the text around the mark came along.
    ASSERT_TRUE(mark.Insert(1, element_type::kFootnoteMark, 0, 0, &sourceId, 1, nullptr, length));
    ASSERT_TRUE(mark.SetPart(1, 1, u"*", 1, nullptr, delta));
  }
  LayOutFirstPage();
  // Copied by name as a user does: everything selected, one range, Copy.
  static_cast<void>(Run(u"SelectAll", {L(1), B(false)}));  // what it answers is not looked at here
  EXPECT_EQ(CopyByName(), 0);

  SecondControl second;
  OpenSecond(second);
  CVantorControl* other = second.control;
  EXPECT_EQ(second.Paste(), 0);

  CDocumentModel& target = *other->GetDocumentModel();
  CTextStore* targetText = target.GetTextStore(TextId{});
  CTextElements marks(targetText);
  std::int32_t markAt = 0;
  ASSERT_TRUE(marks.FindElementOfType(markAt, -1, element_type::kFootnoteMark));
  char16_t newId = 0;
  ASSERT_TRUE(marks.ReadLinkPayload(markAt, element_type::kFootnoteMark, &newId));
  auto* links = dynamic_cast<CFootnoteLinkTable*>(target.FootnoteLinks(0));
  ASSERT_NE(links, nullptr);
  // The id found in the pasted mark has to be known to the target's own link table. A mark carried
  // over with its text but without a link would look right and belong to nothing.
  EXPECT_TRUE(links->HoldsLink(newId));
  CTextStore* targetNotes = nullptr;
  ASSERT_TRUE(target.GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, targetNotes));
  std::int32_t start = 0;
  std::int32_t end = 0;
  ASSERT_TRUE(FindFootnoteText(*targetNotes, newId, start, end)) << "the text came under the new id";
  std::u16string carried(static_cast<std::size_t>(end - start), u'\0');
  ASSERT_EQ(targetNotes->ReadUnits(start, end - start, carried.data()), end - start);
  EXPECT_NE(carried.find(u"note"), std::u16string::npos);
  const std::u16string pastedText = testing::MainTextOf(*other);
  EXPECT_EQ(pastedText.front(), u'x');
  EXPECT_NE(pastedText.find(u'y'), std::u16string::npos);
}

// RTF goes before plain text and comes in through the RTF import.
TEST_F(EditCommandMembersTest, RtfIsPastedBeforeTextThroughTheImport) {
  ClipboardEmptied emptied;
  CEditPublic* engine = control_->GetEditPublic();
  const std::u16string before = testing::MainTextOf(*control_);
  platform::ComPtr<OfferedData> data = OfferedData::Make();
  data->Text(u"plain");
  platform::StgMedium rtf;
  rtf.tymed = platform::TYMED_HGLOBAL;
  const std::string source = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 rich\\par}";
  rtf.global.assign(source.begin(), source.end());
  // Offered after the plain text and still the one that is taken: the reader has its own order of
  // preference and does not go by the order of the offers.
  data->CacheData(engine->ClipboardFormat(7), rtf);
  data->Put();
  EXPECT_EQ(Run(u"Paste", {}).ToLong(), 0);
  const std::u16string after = testing::MainTextOf(*control_);
  EXPECT_NE(after.find(u"rich"), std::u16string::npos);
  EXPECT_EQ(after.find(u"plain"), std::u16string::npos);
  // A damaged RTF text pastes nothing.
  platform::ComPtr<OfferedData> damaged = OfferedData::Make();
  platform::StgMedium broken;
  broken.tymed = platform::TYMED_HGLOBAL;
  // The text breaks off inside its first control word. The import has to refuse it as a whole, and
  // the document must stay as the good paste left it.
  broken.global = {'{', '\\', 'r'};
  damaged->CacheData(engine->ClipboardFormat(7), broken);
  damaged->Put();
  EXPECT_NE(Run(u"Paste", {}).ToLong(), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), after);
}

// The kinds of what the clipboard holds, in the order they are tested.
TEST_F(EditCommandMembersTest, ClipDataCheckTellsWhatTheClipboardHolds) {
  ClipboardEmptied emptied;
  CEditPublic* engine = control_->GetEditPublic();
  ASSERT_EQ(platform::OleSetClipboard(nullptr), platform::S_OK);
  MacroValue empty = Run(u"xovClipDataCheck", {});
  EXPECT_EQ(empty.Type(), kMacroLong);
  EXPECT_EQ(empty.ToLong(), 0);
  const std::uint16_t text = platform::CF_TEXT;
  const std::uint16_t frame = engine->ClipboardFormat(2);
  const std::uint16_t oldFrame = platform::RegisterClipboardFormat(u"Mavo７枠単位");
  const std::uint16_t block = engine->ClipboardFormat(1);
  const std::uint16_t picture = platform::RegisterClipboardFormat(u"OVSnapShot32");
  const std::uint16_t drawing = platform::RegisterClipboardFormat(u"OVDrawing");
  const std::uint16_t pelta = platform::RegisterClipboardFormat(u"Peltaドキュメント");
  // The rows with several formats show which goes first. A frame wins over text and over a block,
  // a drawing over text and over a picture, but text wins over a picture, which counts as 4 when
  // it is alone. The order of the tests inside the member must keep these results.
  const struct {
    std::vector<std::uint16_t> globals;
    std::vector<std::uint16_t> storages;
    std::int32_t kind;
  } cases[] = {
      {{text}, {}, 1},
      {{text}, {engine->ClipboardFormat(0)}, 1},
      {{text}, {frame}, 4},
      {{}, {oldFrame}, 4},
      {{}, {block}, 2},
      {{text, picture}, {}, 1},
      {{picture}, {}, 4},
      {{picture, drawing, pelta}, {}, 3},
      {{text, drawing}, {}, 3},
      {{text}, {frame, block}, 4},
  };
  for (const auto& c : cases) {
    platform::ComPtr<OfferedData> data = OfferedData::Make();
    for (std::uint16_t f : c.globals) data->Global(f);
    for (std::uint16_t f : c.storages) data->Storage(f);
    data->Put();
    EXPECT_EQ(Run(u"xovClipDataCheck", {}).ToLong(), c.kind) << c.globals.size() << " " << c.storages.size();
  }
}

TEST_F(EditCommandMembersTest, SymbolsGoInByFontNumberOrName) {
  std::int16_t mincho = 0;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  const std::u16string before = testing::MainTextOf(*control_);
  // The code is read in the font's code page. 0x82A0 is the two-byte Shift_JIS code of あ, and 0x80
  // on the western font below is the euro sign of Windows code page 1252.
  MacroValue r = Run(u"InsertSymbol", {L(mincho), L(0x82A0)});
  EXPECT_EQ(r.Type(), kMacroLong);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Run(u"V7InsertSymbol", {T(u"Times New Roman"), L(0x80)}).ToLong(), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), u"あ€" + before);
  EXPECT_EQ(Run(u"InsertSymbol", {L(4000), L(0x41)}).ToLong(), 0x010101F6) << "no such font";
  // The Times New Roman font belongs to a single-byte set, so a two-byte code has no character
  // there. The answer is the one for an unknown font, and the text is unchanged.
  EXPECT_EQ(Run(u"V7InsertSymbol", {T(u"Times New Roman"), L(0x82A0)}).ToLong(), 0x010101F6)
      << "two bytes are no unit of the western set";
  EXPECT_EQ(testing::MainTextOf(*control_), u"あ€" + before);
}

// A symbol typed while the panes show an abstract is marked as input typed
// then (switch 16 of its record), as typed text is; otherwise it is not.
TEST_F(EditCommandMembersTest, ASymbolTypedWhileAnAbstractIsShownIsMarkedAsInputTypedThen) {
  std::int16_t mincho = 0;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  ASSERT_NE(Child(u"SummarizerInterface"), nullptr);  // the document's face of the summarizer, made by name
  CSmIFace* summarizer = control_->GetSummarizer();
  ASSERT_NE(summarizer, nullptr);
  CTextStore* main = control_->GetDocumentModel()->GetTextStore(TextId{});
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    if (shown) {
      static_cast<void>(summarizer->SetFlags(CSmIFace::kAbstractShown));  // always 1
    } else {
      summarizer->ClearFlags(CSmIFace::kAbstractShown);
    }
    ASSERT_EQ(Run(u"InsertSymbol", {L(mincho), L(0x82A0)}).ToLong(), 0);
    // The caret has moved behind the symbol, so the symbol stands one unit before it.
    const std::int32_t at = control_->GetEditPublic()->GetCaret()->GetPositionOfLocation() - 1;
    ASSERT_GE(at, 0);
    CharAttr record;
    ASSERT_TRUE(main->GetCharAttr(at, record));
    EXPECT_EQ(main->GetUnit(at), u'あ');
    // The switch takes two bits of the flags, from bit 16 up. The same text is typed once without
    // the abstract and once with it, so the value is seen both ways.
    EXPECT_EQ((record.flags >> 16) & 3u, shown ? 1u : 0u);
    EXPECT_EQ(record.fontId, static_cast<std::uint16_t>(mincho)) << "the symbol's font stays";
  }
  summarizer->ClearFlags(CSmIFace::kAbstractShown);
}

// A symbol that went in is recorded as a macro call with the character and
// its code; a refused one, or a code the font's code page has not, is not.
TEST_F(EditCommandMembersTest, ASymbolThatWentInIsRecordedWithItsCharacterAndCode) {
  std::int16_t mincho = 0;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(mincho, u"ＭＳ 明朝"));
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), platform::S_OK);
  source->Release();
  // each call recorded: its function, then its arguments (strings as they are, numbers in decimal)
  std::vector<std::u16string> recorded;
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord* values) {
    if (dispid != kEventMacroRecord) return;
    auto number = [](std::int32_t n) {
      const std::string d = std::to_string(n);
      return std::u16string(d.begin(), d.end());
    };
    // The first value is the number of the recorded function and the second an array of its
    // arguments. The array is walked from its own lower bound, as the helpers at the top of the
    // file do.
    std::u16string call = number(values[0].payload.i32);
    const std::int32_t lower = platform::MacroArrayLowerBound(values[1]);
    for (std::uint32_t i = 0; i < platform::MacroArrayCount(values[1]); ++i) {
      const platform::MacroValueRecord& v = *platform::MacroArrayFindIndex(values[1], lower + static_cast<std::int32_t>(i));
      call += u' ';
      if (platform::MacroTypeOf(v.tag) == platform::kMacroString) {
        call += std::u16string(v.payload.string->Chars(), v.payload.string->Length());
      } else {
        call += number(v.payload.i32);
      }
    }
    recorded.push_back(call);
  };
  control_->SetMacroRecording(true);
  const struct {
    const char16_t* member;
    Arg font;
    std::int32_t code;
    std::int32_t answer;
    std::u16string call;  // empty: nothing recorded
  } cases[] = {
      {u"InsertSymbol", L(mincho), 0x82A0, 0, u"1212 あ 33440"},  // two bytes, high first
      {u"V7InsertSymbol", T(u"Times New Roman"), 0x41, 0, u"1212 A 65"},
      {u"V7InsertSymbol", T(u"Times New Roman"), 0x80, 0, u"1212 € 128"},
      {u"InsertSymbol", L(4000), 0x41, 0x010101F6, u""},  // no such font
  };
  for (const auto& c : cases) {
    recorded.clear();
    EXPECT_EQ(Run(c.member, {c.font, L(c.code)}).ToLong(), c.answer) << c.code;
    // A row without an expected call wants an empty list and not a list with one empty entry, so
    // the two cases are built apart.
    EXPECT_EQ(recorded, c.call.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.call}) << c.code;
  }
  control_->SetMacroRecording(false);
  recorded.clear();
  EXPECT_EQ(Run(u"InsertSymbol", {L(mincho), L(0x82A0)}).ToLong(), 0);
  EXPECT_TRUE(recorded.empty()) << "nothing while recording is off";
  sink_.answer = nullptr;
}

TEST_F(EditCommandMembersTest, PasteSpecialTakesTextFormatsAndOtherwiseAnEmbeddedObject) {
  CEditPublic* engine = control_->GetEditPublic();
  {
    // The clipboard is emptied at the end of this block, and the calls after it are meant to find
    // nothing there. At function scope the text would still be offered to them.
    ClipboardEmptied emptied;
    platform::ComPtr<OfferedData> data = OfferedData::Make();
    data->Text(u"special");
    data->Put();
    const std::u16string before = testing::MainTextOf(*control_);
    EXPECT_EQ(Run(u"PasteSpecial", {T(u"x"), B(false), B(false), T(u""), L(0), T(u""), L(13)}).ToLong(), 0);
    EXPECT_EQ(testing::MainTextOf(*control_), u"special" + before);
  }
  const std::vector<Arg> object = {T(u"x"), B(true), B(false), T(u"i.ico"), L(2), T(u"label"), L(49999)};
  // The clipboard holds no object: nothing is made, whichever way.
  EXPECT_EQ(Run(u"PasteSpecial", {T(u"x"), B(false), B(false), T(u""), L(0), T(u""), L(3)}).ToLong(), 0x01012726);
  EXPECT_EQ(Run(u"PasteObject", {}).ToLong(), 0x01012726);
  // A link from a clipboard that offers none is nothing, and so is an object
  // shown as an icon.
  EXPECT_EQ(Run(u"PasteSpecial", object).ToLong(), 0x01012726);
  EXPECT_TRUE(Work().empty());
  EXPECT_EQ(Run(u"PasteSpecial", {T(u"x"), B(false), B(true), T(u"i.ico"), L(2), T(u"label"), L(0)}).ToLong(),
            0x01012726);
  EXPECT_TRUE(Work().empty());
  // An album leaf is a content offering a data object; the document is none, a number neither.
  MacroValue document;
  // Doc() lends its pointer, and the value gives a reference back when it is destroyed. It
  // therefore has to take one of its own here.
  document.SetObject(&Doc(), automation::kObjectAddRef);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*edit_, u"InsertAlbumLeaf", kInvokeMethod, &document, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0x01012726);
  EXPECT_EQ(Run(u"InsertAlbumLeaf", {L(3)}).ToLong(), 0x01012726);
  EXPECT_TRUE(Work().empty()) << "nothing was read";
  // The frame layer's refusal of objects is the answer, and nothing is made.
  CFrameController& frames = *CFrameController::Of(engine->GetFrameController());
  for (std::int32_t type : {3, 2, 1}) {
    // Tries the placement types in turn to find those the frame layer refuses at this caret. Types
    // it allows are skipped, because the calls would then fail for want of an object and say
    // nothing about placement.
    frames.GetSetup().PutType(type);
    const std::int32_t refused = frames.CheckPlacement(frames.GetSetup().anchorKind);
    if (refused == 0) continue;
    EXPECT_EQ(Run(u"PasteSpecial", object).ToLong(), refused) << type;
    EXPECT_EQ(Run(u"PasteObject", {}).ToLong(), refused) << type;
    EXPECT_TRUE(Work().empty());
  }
  // Puts the type back to 2, so the loop leaves no odd placement behind in the frame setup.
  frames.GetSetup().PutType(2);
}

// Select-all reaches the caret with its type: 2 from the caret to the end, any other the whole text.
TEST_F(EditCommandMembersTest, SelectAllOpensTheRangeItsTypeNames) {
  PutMainText(u"abc\ndef\nghi\n");
  LayOutFirstPage();
  CEditCaret& caret = *control_->GetEditCaret();
  const std::pair<std::int16_t, int> cases[] = {{1, kUnitWholeText}, {0, kUnitWholeText}, {2, kUnitToEnd}};
  for (const auto& [type, unit] : cases) {
    SCOPED_TRACE(type);
    caret.CancelRanges(false, CEditCaret::kCancelQuiet);
    ASSERT_EQ(caret.SetLocation(1, 1, CEditCaret::kPlaceByMove), 1);
    EXPECT_TRUE(Run(u"SelectAll", {L(type), B(false)}).ToBool());
    ASSERT_TRUE(caret.HasOpenRange());
    EXPECT_EQ(caret.GetRangeUnit(), unit);
    std::int32_t from = -1, to = -1;
    ASSERT_TRUE(caret.FirstSelectionEnds(from, to));
    if (type != 2) {
      EXPECT_EQ(from, 0) << "from the text's start, not the caret";
    }
  }
  EXPECT_TRUE(caret.Requests().Requests().empty()) << "nothing went to the journal";
}

TEST_F(EditCommandMembersTest, HilightShowsTheInsertionMarkAtTheCaretUntilSwitchedOff) {
  CTextStore* store = PutMainText(u"abcd\n");
  CElementEditor editor(store, control_->GetDocumentModel());
  ASSERT_GT(editor.InsertElement(2, 65, CElementEditor::kRunningText, 0, nullptr, 0, 0, 1, 2, u"XY", nullptr, nullptr),
            0);
  LayOutFirstPage();
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(2, 0, CEditCaret::kPlaceByMove), 1);
  EXPECT_EQ(Run(u"Hilight", {B(true)}).ToLong(), 1);
  ASSERT_NE(caret.GetHighlight(), nullptr);
  EXPECT_EQ(caret.GetHighlight()->Rects().GetCount(), 1);
  EXPECT_EQ(Run(u"Hilight", {B(false)}).ToLong(), 1);
  EXPECT_EQ(caret.GetHighlight(), nullptr);
}

// The refer point keeps the place it was designated at, on a laid-out text of several pages.
TEST_F(EditCommandMembersTest, TheReferPointAnswersThePlaceItWasDesignatedAt) {
  std::u16string text;
  // A line is five characters and a return, six units, so line n begins at unit 6 * n as long as
  // nothing else is inserted. The place for the numbering below is worked out from that.
  for (int i = 0; i < 200; ++i) text += u"あいうえお\n";
  CTextStore* store = PutMainText(text);
  LayOutFirstPage();
  CEditCaret& caret = *control_->GetEditCaret();
  std::int32_t first = -1, last = -1;
  EditEngineHost& host = *control_;
  ASSERT_TRUE(host.GetPageLines(control_->GetLayoutManager()->GetMainFlow(), 1, first, last));
  ASSERT_GT(first, 2) << "the second page starts after a few lines";
  // A numbering of the second level after the third character of the page's third line.
  CDocumentModel* model = control_->GetDocumentModel();
  CNumberingLinkTable::Link second;
  second.level = 1;
  // Id 4 is entered in the link table first, and the element inserted below carries the same id.
  // The level is 1 counting from 0, which the refer point answers as 2.
  NumberingLinksOf(*model, 0)->SetLink(4, second);
  const char16_t id = 4;
  CElementEditor editor(store, model);
  // first + 2 is the third line of the second page; times six gives its start, and 3 more lies
  // behind its third character. The caret is then set to the same place by column and line.
  ASSERT_GT(editor.InsertElement((first + 2) * 6 + 3, 10, 0x20100187, 0, &id, 1, 0, 1, 1, u"1", nullptr, nullptr), 0);
  // The numbering changed the text beneath the layout, so the lines are worked out again before
  // the caret is placed by them.
  control_->GetLayoutManager()->Reset();
  ASSERT_EQ(control_->GetLayoutManager()->FormatToPage(0, 0), 1);
  ASSERT_EQ(caret.SetLocation(3, first + 2, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(caret.GetLocation().page, 1);
  ASSERT_EQ(Run(u"PointReferNumbering", {}).ToLong(), 0);
  IUvraObject* refer = Child(u"ReferPoint");
  ASSERT_NE(refer, nullptr);
  // The caret's location counts from 0 and the refer point from 1: page 1 reads 2, the line of
  // index 2 on its page reads 3, and column 3 reads 4.
  EXPECT_EQ(Get(*refer, u"Page").ToLong(), 2) << "pages count from 1";
  EXPECT_EQ(Get(*refer, u"Row").ToLong(), 3) << "the third line of its page";
  EXPECT_EQ(Get(*refer, u"Column").ToLong(), 4);
  EXPECT_EQ(Get(*refer, u"Numbering").ToLong(), 2) << "the target's level";
  EXPECT_EQ(Get(*refer, u"Application").Type(), kMacroEmpty);
  EXPECT_EQ(Get(*refer, u"Parent").Type(), kMacroEmpty);
  ASSERT_EQ(PutLong(*refer, u"Numbering", 7), S_OK);
  EXPECT_EQ(Get(*refer, u"Numbering").ToLong(), 7);

  // A refused check leaves the point where it was; an allowed one moves it.
  ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceByMove), 1);
  // The point keeps its old page after this refusal. The check of the target has to come before
  // the place is stored.
  EXPECT_EQ(Run(u"PointReferNumbering", {}).ToLong(), 0x01011B8D) << "no numbering there";
  EXPECT_EQ(Get(*refer, u"Page").ToLong(), 2);
  ASSERT_EQ(Run(u"PointReferPage", {}).ToLong(), 0);
  EXPECT_EQ(Child(u"ReferPoint"), refer) << "one refer point per document";
  EXPECT_EQ(Get(*refer, u"Page").ToLong(), 1);
  EXPECT_EQ(Get(*refer, u"Row").ToLong(), 1);
  EXPECT_EQ(Get(*refer, u"Column").ToLong(), 2);
  EXPECT_EQ(Get(*refer, u"Numbering").ToLong(), 7) << "only a numbering target's level is stored";

  // Delete forgets it: the document hands out none, and a second Delete finds none.
  MacroValue deleted;
  ASSERT_EQ(MacroCallByName(*refer, u"Delete", kInvokeMethod, nullptr, 0, deleted), S_OK);
  EXPECT_TRUE(deleted.ToLong() != 0);
  EXPECT_EQ(Get(u"ReferPoint").Type(), kMacroEmpty);
  // The object is still held by the test after its first Delete, so the second call reaches a live
  // object that the document no longer knows. It answers 0 and not an error.
  ASSERT_EQ(MacroCallByName(*refer, u"Delete", kInvokeMethod, nullptr, 0, deleted), S_OK);
  EXPECT_EQ(deleted.ToLong(), 0);
}

TEST_F(EditCommandMembersTest, PointersAndWidthManagersWorkAtTheCaret) {
  // Each kind attaches its accessor at the caret and the references check their target there, none of it
  // through the journal: the empty text holds no numbering to refer to.
  Work();
  EXPECT_EQ(Run(u"PointReferNumbering", {}).ToLong(), 0x01011B8D);
  EXPECT_EQ(Get(u"ReferPoint").Type(), kMacroEmpty) << "a refused point is not made";
  EXPECT_EQ(Run(u"PointReferPage", {}).ToLong(), 0);
  EXPECT_EQ(Run(u"PointForVariableSpace", {}).ToLong(), 0);
  EXPECT_NE(Child(u"ReferPoint"), nullptr);
  EXPECT_TRUE(Journal().Requests().empty());
  // A place without a page area, or a kind of none: nothing to attach.
  const CEditLocation at = control_->GetEditCaret()->GetLocation();
  CEditLocation elsewhere = at;
  // Changes one field of a good place. The kinds themselves are fine here, so the refusal comes
  // from the place, while the single call after the loop has a good place and an unknown kind.
  elsewhere.part = 7;
  for (const int kind : {CEditRefer::kNumbering, CEditRefer::kPage, CEditRefer::kVariableSpace}) {
    EXPECT_EQ(CEditRefer::PointRefer(*control_, kind, elsewhere), 0x0101000A) << kind;
  }
  EXPECT_EQ(CEditRefer::PointRefer(*control_, 4, at), 0x0101000A);

  const struct {
    const char16_t* member;
    int kind;
  } managers[] = {{u"CreateFieldManager", 4}, {u"CreateVariableSpaceManager", 3}, {u"CreateEvenlySpacingManager", 2}};
  for (const auto& m : managers) {
    // Each of these members switches the control to mode 13. It has to be set back before the next
    // one, which needs mode 1 to run.
    EXPECT_EQ(control_->SetEditMode(1), 1);
    static_cast<void>(Run(m.member, {}));
    EXPECT_EQ(control_->EditMode(), 13) << Narrow(m.member);
    const CRectUnit* unit = control_->GetEditCaret()->GetRectUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Kind(), m.kind) << Narrow(m.member);
  }
}

TEST_F(EditCommandMembersTest, InsertFileReadsTheFileIntoTheCaretsPlaceAndStartsTheUndoLogAgain) {
  const std::filesystem::path folder = std::filesystem::path(home_.folder()) / "insert";
  std::filesystem::create_directories(folder);
  const std::string narrow = (folder / "part.omd").string();
  const std::u16string path(narrow.begin(), narrow.end());
  const auto saveAs = [&](const std::u16string& to) {
    MacroStringRef name(to.c_str());
    MacroValue arg;
    arg.SetString(name);
    MacroValue saved;
    ASSERT_EQ(MacroCallByName(Doc(), u"SaveAs", kInvokeMethod, &arg, 1, saved), S_OK);
    ASSERT_EQ(saved.ToLong(), 0);
  };
  testing::TypeAtCaret(*control_, u"xyz");
  saveAs(path);
  // A file that is no document of ours.
  const std::string other = (folder / "other.omd").string();
  // The temporary stream is closed at the end of the statement. The file has the right extension
  // and the wrong contents, so the reader has to find out by opening it.
  std::ofstream(other) << "plain text, no compound file";
  CUndoManager& log = *control_->GetUndoManager();
  testing::TypeAtCaret(*control_, u"a");
  // Remembers the place between a and b. The typing that follows moves the caret on, and the later
  // checks need a column that is neither the start nor the end of the line.
  const CEditLocation between = control_->GetEditCaret()->GetLocation();
  testing::TypeAtCaret(*control_, u"b");
  static_cast<void>(log.EndStep());  // the typing is one step either way
  // There must be something to undo before the insertion. The count of 0 after it then shows that
  // the log was started again and had not merely been empty.
  ASSERT_GT(log.UndoCount(), 0u);
  // A document from a file is whole lines: they go in before the caret's
  // line, which stays whole, and the caret keeps its row and column.
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(between.column, between.line, CEditCaret::kPlaceByMove), 1);
  const std::int32_t before = control_->GetEditCaret()->GetLocation().position;
  // Going to the remembered column and line must arrive at the remembered position, or the place
  // where the file goes in would not be the one meant.
  ASSERT_EQ(before, between.position);
  EXPECT_EQ(Run(u"InsertFile", {T(path)}).ToLong(), 0);
  // The file holds "xyz" and the document "xyzab" at this point. The inserted line stands complete
  // in front of it, although the caret was in the middle of the line.
  EXPECT_EQ(testing::MainTextOf(*control_).find(u"xyz\nxyzab"), 0u) << Narrow(testing::MainTextOf(*control_));
  EXPECT_EQ(control_->GetEditCaret()->GetLocation().line, between.line);
  EXPECT_EQ(control_->GetEditCaret()->GetLocation().column, between.column);
  EXPECT_EQ(log.UndoCount(), 0u);
  EXPECT_EQ(DocumentOf(*control_)->FileOperation(), 0);
  EXPECT_TRUE(Work().empty()) << "the reader does the work, no neighbour is asked";

  // A file that cannot be read, a missing file or no name are failures, and the text stays.
  const std::u16string otherPath(other.begin(), other.end());
  EXPECT_NE(Run(u"InsertFile", {T(otherPath)}).ToLong(), 0);
  EXPECT_NE(Run(u"InsertFile", {T(path + u".none")}).ToLong(), 0);
  EXPECT_NE(Run(u"InsertFile", {L(3)}).ToLong(), 0);
  EXPECT_EQ(testing::MainTextOf(*control_).find(u"xyz\nxyzab"), 0u) << "the text stays";
}

TEST_F(EditCommandMembersTest, QueriesAndPositions) {
  CEditPublic* engine = control_->GetEditPublic();
  CEditCaret& caret = *engine->GetCaret();
  const MacroValue all = Run(u"SelectAll", {L(2), B(true)});
  EXPECT_EQ(all.Type(), kMacroBool);
  EXPECT_TRUE(all.ToBool()) << "True whatever the caret did";
  // No note or correction mark at the caret: refused; off with none is done all the same.
  EXPECT_EQ(Run(u"Hilight", {B(true)}).ToLong(), 0);
  EXPECT_EQ(caret.GetHighlight(), nullptr);
  EXPECT_EQ(Run(u"Hilight", {B(false)}).ToLong(), 1);

  control_->SetDocumentStateFlags(0x200);
  EXPECT_TRUE(Get(*edit_, u"HasIndexTable").ToBool());
  // Bit 0x200 is the one that says there is an index table. A neighbouring bit alone must not
  // count as one.
  control_->SetDocumentStateFlags(0x100);
  EXPECT_FALSE(Get(*edit_, u"HasIndexTable").ToBool());

  // A line far past the first page's last is held to it (the text's one line).
  EXPECT_EQ(Run(u"xovRelativeLineToAbsoluteLine", {L(0x7FFFFFFF), L(1)}).ToLong(), 1);
}

// xovGetPosition gives the page point of a column on a line of a page, the
// point the cursor reports when the caret stands there; Position 2 adds the
// line's height; a page the text does not reach gives no point.
TEST_F(EditCommandMembersTest, GetPositionGivesThePointTheCaretHasAtThatColumn) {
  PutMainText(u"abcdef\nghijkl\nmnop");
  ASSERT_NO_FATAL_FAILURE(LayOutFirstPage());
  // The answer is an array keyed by names and not by numbers: the X position, the Y position and
  // the page number. The three are looked up by key, so their order in the array does not matter.
  const auto point = [](const MacroValue& at) {
    MacroValue x, y, page;
    x.CopyViewDeref(*MacroArrayFindKey(at, u"X方向位置"));
    y.CopyViewDeref(*MacroArrayFindKey(at, u"Y方向位置"));
    page.CopyViewDeref(*MacroArrayFindKey(at, u"ページ番号"));
    return std::tuple<double, double, std::int32_t>{x.ToDouble(), y.ToDouble(), page.ToLong()};
  };
  const MacroValue leading = Run(u"xovGetPosition", {L(2), L(4), L(1), L(1)});
  ASSERT_EQ(leading.Type(), kMacroArray);
  const MacroValue trailing = Run(u"xovGetPosition", {L(2), L(4), L(1), L(2)});
  ASSERT_EQ(trailing.Type(), kMacroArray);

  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(3, 1, CEditCaret::kPlaceAgain), 1);
  IUvraObject* cursor = Child(u"Cursor");
  ASSERT_NE(cursor, nullptr);
  MacroValue kind;
  kind.SetLong(1);
  MacroValue there;
  ASSERT_EQ(MacroCallByName(*cursor, u"GetPosition", kInvokeMethod, &kind, 1, there), S_OK);
  ASSERT_EQ(there.Type(), kMacroArray);

  const auto [x, y, page] = point(leading);
  const auto [cx, cy, cpage] = point(there);
  EXPECT_DOUBLE_EQ(x, cx);
  EXPECT_DOUBLE_EQ(y, cy);
  EXPECT_EQ(page, 1);
  EXPECT_GT(x, std::get<0>(point(Run(u"xovGetPosition", {L(2), L(1), L(1), L(1)})))) << "column 4 lies right of column 1";
  const auto [tx, ty, tpage] = point(trailing);
  EXPECT_DOUBLE_EQ(tx, x);
  EXPECT_GT(ty, y) << "the trailing corner is a line lower";
  // A page beyond the text: no point, the page as asked.
  const auto [nx, ny, npage] = point(Run(u"xovGetPosition", {L(1), L(1), L(9), L(1)}));
  EXPECT_EQ(nx, 0.0);
  EXPECT_EQ(ny, 0.0);
  EXPECT_EQ(npage, 9);
}

TEST_F(EditCommandMembersTest, FieldsAndCommentsAnswerTheirCodes) {
  EXPECT_EQ(Run(u"ClearField", {}).ToLong(), 502) << "no field at the caret";
  // The caret's line is laid out: the comment goes in, and a delete at the caret takes it out.
  EXPECT_EQ(Run(u"InsertComment", {T(u"text"), T(u"me")}).ToLong(), 0);
  EXPECT_EQ(Run(u"DeleteComment", {}).ToLong(), 1);
  // A second delete at the same place finds nothing and answers 0. The 1 above is therefore a
  // count or a yes, not a code for success.
  EXPECT_EQ(Run(u"DeleteComment", {}).ToLong(), 0) << "nothing left at the caret";
}

TEST_F(EditCommandMembersTest, TheTableCalculationTakesPackedOptionsAndShortExpressions) {
  // Outside every ruled cell a formula changes nothing.
  Run(u"SetCalculate", {T(u"Ａ＋Ｂ＝Ｚ"), B(true), L(3), B(true), L(2), L(1), L(2), B(true), B(false), B(true), L(4)});
  Run(u"SetCalculate", {T(std::u16string(70, u'9'))});
  EXPECT_TRUE(Work().empty());

  // An expression that is no formula asks for no positions.
  MacroValue rejected = Call(*edit_, u"CalculateMode");
  // An empty array, not an empty value, is the answer for an expression that is no formula. The
  // caller can go through the positions without a special case.
  ASSERT_EQ(rejected.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayCount(rejected), 0u);
  EXPECT_EQ(Texts(Run(u"CalculateMode", {T(u"Ａ＊1.05＝Ｚ"), B(true), L(2)})),
            (std::vector<std::u16string>{u"［Ａ］の位置を指定してください", u"［Ｚ］の始点を指定してください",
                                         u"［Ｚ］の終点を指定してください"}));
  EXPECT_EQ(MacroArrayCount(Run(u"CalculateMode", {T(u"Ａ＋Ｂ＝1")})), 0u);

  // Recalculation needs the caret on a ruled line.
  EXPECT_EQ(Run(u"ReCalculate", {}).ToLong(), 0x01011C88);
  EXPECT_EQ(Run(u"DeleteReCalculate", {}).ToLong(), 0x01011C88);
  MacroValue number;
  number.SetShort(7);
  MacroValue ref;
  // The number goes in by reference, because the member writes its result there. It is 0
  // afterwards even though the call was refused, so the 7 put in above does not survive a failure.
  ref.SetReference(&number);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*edit_, u"ReCalculateNumber", kInvokeMethod, &ref, 1, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0x01011C88);
  EXPECT_EQ(number.ToLong(), 0);
  // Ａ and Ｂ ask for one position each and the result Ｚ for a start and an end, four in all. With a
  // single operand there were three above, and with a number in place of Ｚ none.
  EXPECT_EQ(MacroArrayCount(Run(u"CalculateMode", {T(u"Ａ＋Ｂ＝Ｚ")})), 4u);
  EXPECT_EQ(Run(u"CalculatePointing", {}).ToLong(), 0x01011C85) << "the caret in no ruled cell";

  // The ready-made formulas live in the file the script names.
  const std::u16string file = platform::Utf8ToUtf16(home_.folder() + "/formulas.cal");
  EXPECT_EQ(Run(u"SetCalculateFileName", {T(file)}).ToLong(), 0);
  EXPECT_EQ(Texts(Call(*edit_, u"ReadCalculateExpression")).size(), 7u) << "an empty new file reads the defaults";
  MacroValue list;
  list.MakeArray();
  // The index starts at the array's lower bound and grows with each element, so the list has no
  // gaps and is read back in the same order.
  std::int32_t index = kMacroArrayLowerBound;
  for (const char16_t* e : {u"A1*2=Z", u"＃計＝Ｚ"}) {
    MacroStringRef text(e);
    MacroValue v;
    v.SetString(text);
    automation::MacroArray::SetByIndex(list, index++, v);
  }
  ASSERT_EQ(MacroCallByName(*edit_, u"WriteCalculateExpression", kInvokeMethod, &list, 1, r), S_OK);
  EXPECT_EQ(Texts(Call(*edit_, u"ReadCalculateExpression")), (std::vector<std::u16string>{u"A1*2=Z", u"＃計＝Ｚ"}));
  // The file is rewritten whole: each of the two expressions takes 68 bytes behind a fixed part of
  // 148, which makes 284. The seven defaults read earlier are not in it.
  EXPECT_EQ(std::filesystem::file_size(home_.folder() + "/formulas.cal"), 144u + 4 + 2 * 68);
}

}  // namespace

}  // namespace mavo::ovmavo
