/*
 * Drives the page setup object of a live control through macro calls by name, then checks what the
 * page style record holds. Values set on the child objects and through __SetDocumentStyle reach
 * the record at Reflect, while SetDocumentOption, __SetDocumentFootNote, ItemValue and whole style
 * images are stored at once. __Initialize comes before work with fonts and decorations, since it
 * loads them from the record. A getter such as __TopMargin must not run between __SetDocumentStyle
 * and Reflect, because it reloads the working copy. One test binds a setup to an entry of a style
 * file table instead of the document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/page_deco_text.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/page_setup/tests/document_style_args.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Cuts each UTF-16 unit to one char, which is enough for the ASCII member names and keys shown in
// failure messages but would garble Japanese text.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// Copies by length out of the local string reference, so the result stays valid after that
// reference is gone.
std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

MacroValue TextValue(const std::u16string& text) {
  MacroStringRef s(text.c_str());
  MacroValue v;
  v.SetString(s);
  return v;
}

// A control with its window; the page setup and its children reached by name
// as a host's dialog reaches them.
class PageSetupObjectTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs; that is why
  // control_ starts as null and is tested there before Release.
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    setup_ = Object(*control_->GetDocument()->GetDispatch(), u"PageSetup");
    ASSERT_NE(setup_, nullptr);
  }
  // The values in held_ go first, while the control behind their objects still exists; the window
  // system is reset only after the control has been released.
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }

  MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK) << Narrow(name);
    return r;
  }
  // Answers a bare pointer and keeps the value it came from in held_, so the pointer can be used
  // until TearDown. A later push_back may move the values within the vector, but the pointer is to
  // the object itself and not into the vector. Anything that is no object, and the Nothing object
  // too, gives null.
  IUvraObject* Object(IUvraObject& parent, std::u16string_view name) {
    held_.push_back(Get(parent, name));
    const MacroValue& v = held_.back();
    return v.Type() == kMacroObject && v.payload.object != MacroNothing() ? v.payload.object : nullptr;
  }
  IUvraObject& PS() { return *setup_; }
  IUvraObject& Font(std::u16string_view which) { return *Object(PS(), which); }
  // Fetches one decoration through the collection's Item. The pointer is read out before r is
  // moved into held_, which then keeps the object for the rest of the test. A result that is no
  // object gives null.
  IUvraObject* Deco(std::int32_t index) {
    IUvraObject* decos = Object(PS(), u"__PageDecos");
    MacroValue arg, r;
    arg.SetLong(index);
    EXPECT_EQ(MacroCallByName(*decos, u"Item", kInvokeMethod, &arg, 1, r), S_OK);
    IUvraObject* object = r.Type() == kMacroObject ? r.payload.object : nullptr;
    held_.push_back(std::move(r));
    return object;
  }
  HRESULT Put(IUvraObject& object, std::u16string_view name, const MacroValue& v) {
    return MacroPutProperty(object, name, v);
  }
  HRESULT PutDouble(IUvraObject& object, std::u16string_view name, double x) {
    MacroValue v;
    v.SetDouble(x);
    return Put(object, name, v);
  }
  HRESULT PutLong(IUvraObject& object, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    return Put(object, name, v);
  }
  HRESULT PutText(IUvraObject& object, std::u16string_view name, const std::u16string& text) {
    return Put(object, name, TextValue(text));
  }
  MacroValue Call(std::u16string_view name) {
    std::vector<MacroValue> none;
    return Call(name, none);
  }
  // Calls the document's own page setup only; a test with another setup object has to use
  // MacroCallByName itself. A failed call is reported and the test goes on with whatever r holds.
  MacroValue Call(std::u16string_view name, std::vector<MacroValue>& values) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(PS(), name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK)
        << Narrow(name);
    return r;
  }
  // Passes 52 arguments whatever the vector's size, so args must hold at least that many; the
  // tests take the list from DocumentStyleArgs and change single slots. The answer tells whether
  // the values make the setup changed: FALSE for the document's record as it is.
  MacroValue SetDocumentStyle(std::vector<MacroValue>& args) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(PS(), u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
    return r;
  }
  CStyleTable& Styles() { return *control_->GetDocumentModel()->GetStyleTable(); }
  DocumentPageStyleRecord& PageStyle() { return Styles().DocumentPageStyle(); }
  std::u16string StoreText(std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!control_->GetDocumentModel()->GetTextStoreTable()->FindStore(number, store)) return u"<none>";
    std::u16string text(static_cast<std::size_t>(std::max(store->Count() - 1, 0)), u'\0');
    if (!text.empty()) static_cast<void>(store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()));
    return text;
  }

  TempSettingsHome home_;
  RecordingSink sink_;  // outlives the control, which is released in TearDown
  HWND frame_;
  CVantorControl* control_ = nullptr;
  IUvraObject* setup_ = nullptr;
  std::vector<MacroValue> held_;
};

// ---- IFont ------------------------------------------------------------------------------

TEST_F(PageSetupObjectTest, FontSizeAndRatiosGoInTheirUnitsAndZeroUnsetsThem) {
  // Has to come before the font object is used for writing back, as it loads the record's present
  // values into the setup's children.
  Call(u"__Initialize");
  IUvraObject& body = Font(u"__Font");
  const struct {
    const char16_t* member;
    double put;
    double reads;
  } cases[] = {
      {u"__Size", 10.5, 370 * 72.0 / 2540},  // 10.5 pt is 370.4 hundredths: 370 kept
      {u"__Size", 0.0, 0.0},
      {u"__VerticalRatio", 1000, 1000},
      {u"__VerticalRatio", 0, 0},
      {u"__HorizontalRatio", 0, 0},
  };
  // The rows run in order on one object, so each zero is written over the value of an earlier row
  // and shows that 0 really unsets it.
  for (const auto& c : cases) {
    ASSERT_EQ(PutDouble(body, c.member, c.put), S_OK);
    EXPECT_NEAR(Get(body, c.member).ToDouble(), c.reads, 1e-9) << Narrow(c.member) << " " << c.put;
  }
  // What __SetDocumentStyle writes back: 370, and unset values as the record keeps them.
  ASSERT_EQ(PutDouble(body, u"__Size", 10.5), S_OK);
  // The font object takes ratios in tenths of a percent and the record keeps whole percents: 1000
  // is stored as 100 and 500 as 50.
  ASSERT_EQ(PutLong(body, u"__VerticalRatio", 1000), S_OK);
  ASSERT_EQ(PutLong(body, u"__HorizontalRatio", 500), S_OK);
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  EXPECT_EQ(PageStyle().CharSize, 370);
  EXPECT_EQ(PageStyle().CharVRatio, 100);
  EXPECT_EQ(PageStyle().CharHRatio, 50);
  // The size reads back from the stored hundredths of a millimetre and not from the 10.5 put in:
  // 370 * 72 / 2540 = 10.488.
  EXPECT_NEAR(Get(PS(), u"__CharSize").ToDouble(), 10.49, 0.005);
}

TEST_F(PageSetupObjectTest, FontNamesAreTakenOnlyOnceThePageSetupHasLoadedItsFonts) {
  IUvraObject& body = Font(u"__Font");
  // The put answers S_OK although the name is not taken, so a caller learns of it only by reading
  // the name back.
  ASSERT_EQ(PutText(body, u"__RomanFontName", u"和文ﾌｫﾝﾄ"), S_OK);
  EXPECT_EQ(Text(Get(body, u"__RomanFontName")), u"標準") << "no font table before __Initialize";
  DocumentPageStyleRecord& r = PageStyle();
  // 0xFFFF is the number that reads as 標準. It is set before __Initialize, because that call is
  // what loads the four numbers into the font object.
  r.JapaneseFont = r.KanaFont = r.RomanFont = r.NumericFont = 0xFFFF;
  Call(u"__Initialize");
  for (const char16_t* m : {u"__JapaneseFontName", u"__KanaFontName", u"__RomanFontName", u"__NumericFontName"}) {
    EXPECT_EQ(Text(Get(body, m)), u"標準") << Narrow(m);
  }
  ASSERT_EQ(PutText(body, u"__RomanFontName", u"和文ﾌｫﾝﾄ"), S_OK);
  EXPECT_EQ(Text(Get(body, u"__RomanFontName")), u"和文ﾌｫﾝﾄ");
  ASSERT_EQ(PutText(body, u"__NumericFontName", u"欧文ﾌｫﾝﾄ"), S_OK);
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  // The two generic names are kept as reserved numbers: 和文ﾌｫﾝﾄ as 0xFFFE and 欧文ﾌｫﾝﾄ as 0xFFFD. The
  // Japanese font was not put, so it keeps its 0xFFFF.
  EXPECT_EQ(PageStyle().RomanFont, 0xFFFE);
  EXPECT_EQ(PageStyle().NumericFont, 0xFFFD);
  EXPECT_EQ(PageStyle().JapaneseFont, 0xFFFF);
  // A name nothing knows changes nothing.
  Call(u"__Initialize");
  ASSERT_EQ(PutText(body, u"__JapaneseFontName", u"No Such Face Anywhere"), S_OK);
  EXPECT_EQ(Text(Get(body, u"__JapaneseFontName")), u"標準");
}

// ---- IPageDecos / IPageDeco ------------------------------------------------------------

TEST_F(PageSetupObjectTest, DecorationsLoadTheirSideAndMarginFromTheRecord) {
  // For a foot or left decoration the record keeps an offset inward from the page margin, while
  // __Margin is measured from the paper's edge. Decoration 5 reads (3000 - 1000) / 100 = 20 mm and
  // decoration 7 (2500 - 500) / 100 = 20 mm. Decoration 3 is off, so its position is 0, and its
  // own Margin of 1200 reads as 12 mm.
  DocumentPageStyleRecord& r = PageStyle();
  r.PageMargins[1] = 3000;
  r.PageMargins[2] = 2500;
  r.Decorations[5].OnFlag = 1;  // odd foot
  Offset(r.Decorations[5]) = 1000;
  r.Decorations[7].OnFlag = 1;  // odd left
  Offset(r.Decorations[7]) = 500;
  r.Decorations[3].OnFlag = 0;  // right, off
  Margin(r.Decorations[3]) = 1200;
  // Set on one entry only, yet read below as the OddEven of the whole collection.
  OddEven(r.Decorations[1]) = 1;
  r.Decorations[1].Alignment = 255;
  Call(u"__Initialize");
  const struct {
    std::int32_t index;
    std::int32_t position;
    double margin;
  } cases[] = {{5, 2, 20.0}, {7, 3, 20.0}, {3, 0, 12.0}};
  for (const auto& c : cases) {
    IUvraObject* d = Deco(c.index);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Get(*d, u"__Position").ToLong(), c.position) << c.index;
    EXPECT_NEAR(Get(*d, u"__Margin").ToDouble(), c.margin, 1e-9) << c.index;
    EXPECT_EQ(Get(*d, u"__InitNumber").ToLong(), 0);
  }
  EXPECT_EQ(Get(*Deco(1), u"__Alignment").ToLong(), 0) << "unset alignment reads 0";
  EXPECT_TRUE(Get(*Object(PS(), u"__PageDecos"), u"OddEven").ToBool());
  EXPECT_EQ(Get(*Object(PS(), u"__PageDecos"), u"Count").ToLong(), 9);
  // Indexes outside 0-8 name no decoration.
  for (std::int32_t bad : {-1, 9, 100}) {
    MacroValue arg, r2;
    arg.SetLong(bad);
    // A bad index is no error to the caller: the call answers S_OK and leaves the result empty, so
    // scripts must test the value's type.
    EXPECT_EQ(MacroCallByName(*Object(PS(), u"__PageDecos"), u"Item", kInvokeMethod, &arg, 1, r2), S_OK);
    EXPECT_EQ(r2.Type(), kMacroEmpty) << bad;
  }
}

TEST_F(PageSetupObjectTest, DecorationsAreWrittenBackByTheWholeSetup) {
  PageStyle().PageMargins[1] = 3000;
  PageStyle().PageMargins[2] = 3000;
  Call(u"__Initialize");
  IUvraObject& decos = *Object(PS(), u"__PageDecos");
  MacroValue yes;
  yes.SetBool(true);
  // OddEven belongs to the collection, but writing back puts it into the entries 1 to 7 checked
  // below, including entry 2, which is off. Entry 0, the page number, stays at 0.
  ASSERT_EQ(Put(decos, u"OddEven", yes), S_OK);
  // Both foot decorations on, 15 mm from the edge; the odd head alone; a
  // right one dealt; a left one farther in than the margin.
  ASSERT_EQ(PutLong(*Deco(5), u"__Position", 2), S_OK);
  ASSERT_EQ(PutDouble(*Deco(5), u"__Margin", 15.0), S_OK);
  ASSERT_EQ(Put(*Deco(5), u"__Deal", yes), S_OK);
  ASSERT_EQ(PutLong(*Deco(6), u"__Position", 2), S_OK);
  ASSERT_EQ(PutLong(*Deco(1), u"__Position", 1), S_OK);
  ASSERT_EQ(PutDouble(*Deco(1), u"__Margin", 12.345), S_OK);
  ASSERT_EQ(PutLong(*Deco(3), u"__Position", 4), S_OK);
  ASSERT_EQ(Put(*Deco(3), u"__Deal", yes), S_OK);
  ASSERT_EQ(PutLong(*Deco(7), u"__Position", 3), S_OK);
  ASSERT_EQ(PutDouble(*Deco(7), u"__Margin", 40.0), S_OK);
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  // Points into the live record, so it shows what Reflect stored. The on-flag depends on the
  // partner: 5 and 6 are both on and get 2 and 3, while 1 has its partner 2 off and gets 1.
  const PageDecorationEntry* e = PageStyle().Decorations;
  const struct {
    int k;
    std::uint8_t on, side, deal, oddEven;
    std::int32_t margin, offset;
  } cases[] = {
      {1, 1, 0, 0, 1, 1234, 0},  // head alone: on-flag 1; 12.345 mm cut to 1234
      {2, 0, 0, 0, 1, 0, 0},
      {3, 1, 3, 1, 1, 0, 0},     // a dealt side decoration: 1
      {5, 2, 1, 2, 1, 0, 1500},  // foot of a pair: 2; dealt at the foot: 2; 3000 - 1500
      {6, 3, 1, 0, 1, 0, 0},     // loaded 30 mm up from a 30 mm margin: no offset
      {7, 1, 2, 0, 1, 0, 0},     // 3000 - 4000 is negative: 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e[c.k].OnFlag, c.on) << c.k;
    EXPECT_EQ(Side(e[c.k]), c.side) << c.k;
    EXPECT_EQ(Deal(e[c.k]), c.deal) << c.k;
    EXPECT_EQ(OddEven(e[c.k]), c.oddEven) << c.k;
    EXPECT_EQ(Margin(e[c.k]), c.margin) << c.k;
    EXPECT_EQ(Offset(e[c.k]), c.offset) << c.k;
  }
  EXPECT_EQ(OddEven(e[0]), 0) << "the page number is on every page";
}

// ---- The page-number text ----------------------------------------------------------------

TEST_F(PageSetupObjectTest, ThePageNumberTextAloneMakesTheSetupChanged) {
  ASSERT_EQ(PutText(PS(), u"PageNumberDecoration", u"- ? -"), S_OK);
  EXPECT_EQ(Text(Get(PS(), u"PageNumberDecoration")), u"- ? -");
  Call(u"__Initialize");
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  // Arguments taken straight from the setup describe the record unchanged, so the answer is FALSE;
  // the second round changes slot 44 alone, and that is enough for TRUE.
  EXPECT_FALSE(SetDocumentStyle(args).ToBool()) << "the record as it is";
  Call(u"__Initialize");
  args = testing::DocumentStyleArgs(PS());
  args[44].Clear();
  MacroStringRef text(u"p. ?");
  args[44].SetString(text);
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  // No Reflect has run yet: the page-number text goes into its store within __SetDocumentStyle
  // itself, unlike the margins, which wait for Reflect.
  EXPECT_EQ(Text(Get(PS(), u"PageNumberDecoration")), u"p. ?");
  EXPECT_EQ(StoreText(PageStyle().Decorations[0].StoreNumber), u"p. ?");
  // Emptied and written again.
  ASSERT_EQ(PutText(PS(), u"PageNumberDecoration", u""), S_OK);
  // An emptied text reads back as an empty value, not as a string of length 0. The put after it
  // shows that the decoration can still take a new text.
  EXPECT_EQ(Get(PS(), u"PageNumberDecoration").Type(), kMacroEmpty);
  ASSERT_EQ(PutText(PS(), u"PageNumberDecoration", u"#"), S_OK);
  EXPECT_EQ(Text(Get(PS(), u"PageNumberDecoration")), u"#");
}

TEST_F(PageSetupObjectTest, AGetterBeforeReflectLosesThePendingChange) {
  Call(u"__Initialize");
  // The list is built before __SetDocumentStyle, so that gathering it can't disturb the pending
  // change.
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  args[5].Clear();
  args[5].SetDouble(25.0);  // top margin
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  // Reads 30 mm, the stored 3000, and not the pending 25. This read is what discards the change,
  // so Reflect below succeeds and leaves the margin alone. The second half repeats the steps
  // without the read, and 25 mm arrives as 2500.
  EXPECT_NEAR(Get(PS(), u"__TopMargin").ToDouble(), 30.0, 1e-9);
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0) << "the working copy was reloaded";
  EXPECT_EQ(PageStyle().PageMargins[0], 3000);
  Call(u"__Initialize");
  args = testing::DocumentStyleArgs(PS());
  args[5].Clear();
  args[5].SetDouble(25.0);
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  EXPECT_EQ(PageStyle().PageMargins[0], 2500);
}

TEST_F(PageSetupObjectTest, ReflectTellsTheHostToWaitAndThenToGoOn) {
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), S_OK);
  // Gives back the reference QueryInterface handed out; the connection made by Advise goes on
  // delivering events to sink_.
  source->Release();
  Call(u"__Initialize");
  // Cleared after __Initialize, so that only events sent during Reflect are counted.
  sink_.events.clear();
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  std::vector<std::string> waits;
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventWaitGuidance) waits.push_back(e.args.at(0));
  }
  // The order matters as well as the number: 1 starts the wait and 0 ends it. A host that got the
  // first without the second would be left waiting.
  EXPECT_EQ(waits, (std::vector<std::string>{"i4:1", "i4:0"}));
}

TEST_F(PageSetupObjectTest, ARefusedStoreAnswersItsErrorAndStillEndsTheWait) {
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink_, &cookie), S_OK);
  source->Release();
  // Stands in for a document that turns the new page style down. __SetDocumentStyle still answers
  // TRUE, because the applier's refusal shows only when Reflect tries to store.
  Styles().SetPageSetupApplier([](const DocumentPageStyleRecord&) { return false; });
  Call(u"__Initialize");
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  args[5].Clear();
  args[5].SetDouble(25.0);
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  sink_.events.clear();
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0x010109C5);
  // The refused margin must not reach the record in part: it still holds 3000 and not the 2500
  // asked for.
  EXPECT_EQ(PageStyle().PageMargins[0], 3000);
  std::vector<std::string> waits;
  for (const auto& e : sink_.events) {
    if (e.dispid == kEventWaitGuidance) waits.push_back(e.args.at(0));
  }
  EXPECT_EQ(waits, (std::vector<std::string>{"i4:1", "i4:0"}));
}

// A script's whole page setup: the child objects, __SetDocumentStyle and
// Reflect; one Undo takes the layout, the decorations and the fonts back.
TEST_F(PageSetupObjectTest, OneUndoTakesTheWholeSetupBack) {
  // A copy, not a reference: PageStyle() answers the live record, which the steps below change,
  // and the old values are needed after Undo.
  const DocumentPageStyleRecord before = PageStyle();
  Call(u"__Initialize");
  ASSERT_EQ(PutDouble(Font(u"__Font"), u"__Size", 12.0), S_OK);
  ASSERT_EQ(PutDouble(Font(u"FootnoteFont"), u"__Size", 8.0), S_OK);
  ASSERT_EQ(PutLong(*Deco(5), u"__Position", 2), S_OK);
  std::vector<MacroValue> args = testing::DocumentStyleArgs(PS());
  args[5].Clear();
  args[5].SetDouble(25.0);
  EXPECT_TRUE(SetDocumentStyle(args).ToBool());
  EXPECT_EQ(Call(u"Reflect").ToLong(), 0);
  Call(u"__End");
  EXPECT_EQ(PageStyle().CharSize, 423);  // 12 pt
  // The footnote font's size lives in FormatPart, apart from the body's. Both are cut to whole
  // hundredths of a millimetre: 8 * 2540 / 72 = 282.2 gives 282, and 12 pt, 423.3, gives 423.
  EXPECT_EQ(PageStyle().FormatPart.CharSize, 282);
  EXPECT_EQ(PageStyle().Decorations[5].OnFlag, 1);
  EXPECT_EQ(PageStyle().PageMargins[0], 2500);
  MacroValue r;
  // Called once, on the document and not on the page setup; the checks after it fail if any of the
  // four changes had become an undo step of its own.
  ASSERT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"Undo", kInvokeMethod, nullptr, 0, r), S_OK);
  EXPECT_EQ(PageStyle().CharSize, before.CharSize);
  EXPECT_EQ(PageStyle().FormatPart.CharSize, before.FormatPart.CharSize);
  EXPECT_EQ(PageStyle().Decorations[5].OnFlag, before.Decorations[5].OnFlag);
  EXPECT_EQ(PageStyle().PageMargins[0], before.PageMargins[0]);
  // Read through the setup too, so a working copy that still held the undone 25 mm would show.
  EXPECT_NEAR(Get(PS(), u"__TopMargin").ToDouble(), before.PageMargins[0] / 100.0, 1e-9);
}

// ---- One part at a time ------------------------------------------------------------------

TEST_F(PageSetupObjectTest, DocumentOptionsTurnTheRomanFontToTheJapaneseOneOnlyWhenAsked) {
  std::int16_t times = -1;
  // Registers a real font, so RomanFont holds a table number and not one of the reserved ones; the
  // first call must leave that number alone.
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(times, u"Times New Roman,標準"));
  PageStyle().RomanFont = static_cast<std::uint16_t>(times);
  // Keeps the first argument TRUE in both calls and varies the other three. The values are in the
  // record as soon as the call returns, with no Reflect.
  const auto option = [&](bool roman, bool overlap, bool packing) {
    std::vector<MacroValue> a(4);
    a[0].SetBool(true);
    a[1].SetBool(roman);
    a[2].SetBool(overlap);
    a[3].SetBool(packing);
    return Call(u"SetDocumentOption", a).ToLong();
  };
  EXPECT_EQ(option(false, false, false), 0);
  EXPECT_EQ(PageStyle().RomanFont, static_cast<std::uint16_t>(times)) << "a roman font of its own stays";
  EXPECT_EQ(PageStyle().PackingMode, 0);
  // The overlap value runs the other way round from its argument: FALSE is stored as 2 and TRUE,
  // below, as 0.
  EXPECT_EQ(PageStyle().ParenOverlap, 2);
  EXPECT_EQ(option(true, true, true), 0);
  EXPECT_EQ(PageStyle().RomanFont, 0xFFFE);
  EXPECT_EQ(PageStyle().PackingMode, 7);
  EXPECT_EQ(PageStyle().ParenOverlap, 0);
  EXPECT_EQ(PageStyle().PageByte9, 1) << "AutoExpand";
}

TEST_F(PageSetupObjectTest, FootnotePlacementIsStoredAtOnce) {
  std::vector<MacroValue> a(4);
  a[0].SetLong(1);
  a[1].SetDouble(12.345);
  a[2].SetLong(2);
  a[3].SetLong(3);
  Call(u"__SetDocumentFootNote", a);
  // 12.345 mm is 1234.5 hundredths and is rounded up to 1235 here, whereas the same figure put as
  // a decoration's __Margin is cut to 1234.
  EXPECT_EQ(PageStyle().PageValue1, 1235) << "half up";
  EXPECT_EQ(PageStyle().FootnotePosition, 1);
  EXPECT_EQ(PageStyle().FootnoteNumbering, 2);
  // The property counts one higher than the record: the stored position 1 reads as 2.
  EXPECT_NEAR(Get(PS(), u"__FootNotePosition").ToDouble(), 2.0, 1e-9);
}

TEST_F(PageSetupObjectTest, ItemValueNamesTheFontsAndTakesTheKeysGiven) {
  DocumentPageStyleRecord& r = PageStyle();
  r.JapaneseFont = r.KanaFont = r.NumericFont = 0xFFFF;
  std::int16_t times = -1;
  ASSERT_TRUE(control_->GetDocumentModel()->GetFontTable()->FindOrRegisterBySpec(times, u"Times New Roman,標準"));
  // The font was registered as "Times New Roman,標準", but ItemValue names it by the part before the
  // comma only.
  r.RomanFont = static_cast<std::uint16_t>(times);
  MacroValue names = Get(PS(), u"ItemValue");
  ASSERT_EQ(names.Type(), kMacroArray);
  const struct {
    const char16_t* key;
    const char16_t* name;
  } fonts[] = {{u"JapaneseFont", u"標準"}, {u"KanaFont", u"標準"}, {u"RomanFont", u"Times New Roman"},
               {u"NumericFont", u"標準"}};
  for (const auto& f : fonts) {
    const MacroValueRecord* e = MacroArrayFindKey(names, f.key);
    ASSERT_NE(e, nullptr) << Narrow(f.key);
    MacroValue v;
    v.CopyViewDeref(*e);
    EXPECT_EQ(Text(v), f.name);
  }
  Call(u"__Initialize");  // the body font object looks the names up
  MacroValue items;
  items.MakeArray();
  MacroValue v = TextValue(u"和文ﾌｫﾝﾄ");
  // The array starts empty, so asking for a slot by key also makes it; the value is then moved in,
  // and v is not used again.
  MacroMoveValue(*MacroArraySlotByKey(items, u"RomanFont"), v);
  MacroValue base;
  base.SetLong(2);
  MacroMoveValue(*MacroArraySlotByKey(items, u"BasePosition"), base);
  MacroValue indent;
  indent.SetLong(6);
  MacroMoveValue(*MacroArraySlotByKey(items, u"IndentColumn"), indent);
  // Stores at once, without Reflect. BasePosition 2 is kept as 1, counted from 0, and the one
  // IndentColumn of 6 fills both IndentHead and IndentHeadShiftPos.
  ASSERT_EQ(Put(PS(), u"ItemValue", items), S_OK);
  EXPECT_EQ(PageStyle().RomanFont, 0xFFFE);
  EXPECT_EQ(PageStyle().BasePosition, 1);
  EXPECT_EQ(PageStyle().IndentHead, 6);
  EXPECT_EQ(PageStyle().IndentHeadShiftPos, 6);
  EXPECT_EQ(PageStyle().JapaneseFont, 0xFFFF) << "keys not given stay";
}

// ---- Whole images ------------------------------------------------------------------------

TEST_F(PageSetupObjectTest, AnImageKeepsTheDocumentsTextStores) {
  ASSERT_EQ(PutText(PS(), u"PageNumberDecoration", u"own"), S_OK);
  const DocumentPageStyleRecord before = PageStyle();
  MacroValue image = Get(PS(), u"InternalStyleData");
  ASSERT_EQ(image.Type(), kMacroDataBlock);
  // A copy of the image's bytes that can be patched without touching the value read from the
  // setup.
  std::vector<std::uint8_t> bytes(MacroDataBlockBytes(image.payload.data.block).begin(),
                                  MacroDataBlockBytes(image.payload.data.block).end());
  ASSERT_EQ(bytes.size(), 5280u);
  // Another document's store numbers (little-endian at 160 + 376 k + 372) and a wider top margin.
  for (int k = 0; k < 9; ++k) {
    bytes[160 + 376 * k + 372] = 0x34;
    bytes[160 + 376 * k + 373] = 0x12;
  }
  const std::int32_t top = 2200;
  // Writes the margin low byte first: 2200 is 0x0898, so bytes 132 to 135 become 98 08 00 00.
  for (int i = 0; i < 4; ++i) bytes[132 + i] = static_cast<std::uint8_t>(top >> (8 * i));
  for (const char16_t* member : {u"RegRecordStyle", u"InternalStyleData"}) {
    automation::MacroDataBlockRef ref;
    ref.state = kStringOwned;
    ref.block = MacroNewDataBlock(bytes);
    MacroValue v;
    v.SetDataBlock(ref);
    ASSERT_EQ(Put(PS(), member, v), S_OK) << Narrow(member);
    EXPECT_EQ(PageStyle().PageMargins[0], top) << Narrow(member);
    // The image named store 0x1234 for all nine decorations, yet each keeps the number it had.
    // Taking numbers from a foreign image would cut the decorations off from their texts.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(PageStyle().Decorations[k].StoreNumber, before.Decorations[k].StoreNumber);
    EXPECT_EQ(Text(Get(PS(), u"PageNumberDecoration")), u"own") << "a store the document lacks is not read";
    // Puts the margin back, so the second member has to store the image itself to pass, and the
    // short image below has a known value to leave alone.
    PageStyle().PageMargins[0] = 3000;
  }
  // Too short an image stores nothing.
  automation::MacroDataBlockRef ref;
  ref.state = kStringOwned;
  // One byte less than the full 5280, the nearest length that must be refused.
  ref.block = MacroNewDataBlock(std::span<const std::uint8_t>(bytes).first(5279));
  MacroValue shortImage;
  shortImage.SetDataBlock(ref);
  EXPECT_NE(Put(PS(), u"RegRecordStyle", shortImage), S_OK);
  EXPECT_EQ(PageStyle().PageMargins[0], 3000);
}

TEST_F(PageSetupObjectTest, AnImportedPageNumberTextComesOnlyFromADecorationStoreOfTheDocument) {
  ASSERT_EQ(PutText(PS(), u"PageNumberDecoration", u"own"), S_OK);
  TextStoreOwner* owner = control_->GetDocumentModel()->GetControl();
  // The answer is the number of units written, 4 for "head". This gives the document a second
  // decoration store, which the image can name below.
  ASSERT_EQ(SetPageDecoText(PageStyle().Decorations[1], owner, u"head"), 4);
  MacroValue edit;
  ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), S_OK);
  MacroValue typed = TextValue(u"main text");
  MacroValue done;
  // Fills the main text, so that reading store 0 by mistake would give "main text" and be told
  // apart from "own".
  ASSERT_EQ(MacroCallByName(*edit.payload.object, u"Insert", kInvokeMethod, &typed, 1, done), S_OK);
  MacroValue image = Get(PS(), u"InternalStyleData");
  std::vector<std::uint8_t> bytes(MacroDataBlockBytes(image.payload.data.block).begin(),
                                  MacroDataBlockBytes(image.payload.data.block).end());
  // The order matters: the first case must leave "own" in place, and the second replaces it with
  // "head".
  const struct {
    std::uint16_t store;
    const char16_t* text;
  } cases[] = {{0, u"own"},  // the main text: live, but no decoration's
               {PageStyle().Decorations[1].StoreNumber, u"head"}};
  for (const auto& c : cases) {
    // Names the store in decoration 0 of the image, low byte first, at the place used for k = 0 in
    // the test above.
    bytes[160 + 372] = static_cast<std::uint8_t>(c.store & 0xFF);
    bytes[160 + 373] = static_cast<std::uint8_t>(c.store >> 8);
    automation::MacroDataBlockRef ref;
    ref.state = kStringOwned;
    ref.block = MacroNewDataBlock(bytes);
    MacroValue v;
    v.SetDataBlock(ref);
    ASSERT_EQ(Put(PS(), u"InternalStyleData", v), S_OK);
    EXPECT_EQ(Text(Get(PS(), u"PageNumberDecoration")), c.text) << c.store;
  }
}

// ---- A system page setup -----------------------------------------------------------------

TEST_F(PageSetupObjectTest, ANewSystemSetupReadsTheBuiltInPageAndWritesItsOwnEntry) {
  CStyleFileTable file(MakeStyleFile);
  // Unlike many calls here that answer 0 for success, Attach answers 1, as GetDocumentStyle does
  // when it finds the entry.
  ASSERT_EQ(file.Attach(control_, control_->GetFontTable(), control_->GetTextStoreTable()), 1);
  CPageSetup* made = new CPageSetup(*control_);
  // The name has no entry in the table yet, so the setup starts from the built-in page and not
  // from the document's.
  ASSERT_EQ(made->InitSystemSetup(file, u"私の設定", false), 0);
  IUvraObject& s = *made->GetDispatch();
  EXPECT_EQ(Text(Get(s, u"StyleName")), u"私の設定");
  EXPECT_EQ(Text(Get(s, u"__PaperName")), u"A4");
  // The pitches fit the page, cut to hundredths: (210 - 30 - 30) / 80 = 1.875 gives 1.87 mm, and
  // (297 - 30 - 30) / 40 = 5.925 gives 5.92 mm.
  const struct {
    const char16_t* member;
    double value;
  } reads[] = {{u"__PaperWidth", 210.0},  {u"__PaperHeight", 297.0}, {u"__TopMargin", 30.0},
               {u"__BottomMargin", 30.0}, {u"__LeftMargin", 30.0},   {u"__RightMargin", 30.0},
               {u"__CenterMargin", 30.0}, {u"__LineCount", 40},      {u"__CharCount", 80},
               {u"__CharPitch", 1.87},    {u"__LinePitch", 5.92},    {u"__CharSize", 370 * 72.0 / 2540},
               {u"ColumnType", 0}};
  for (const auto& r : reads) EXPECT_NEAR(Get(s, r.member).ToDouble(), r.value, 1e-9) << Narrow(r.member);
  MacroValue none;
  ASSERT_EQ(MacroCallByName(s, u"__Initialize", kInvokeMethod, nullptr, 0, none), S_OK);
  MacroValue body;
  ASSERT_EQ(MacroGetProperty(s, u"__Font", body), S_OK);
  for (const char16_t* m : {u"__JapaneseFontName", u"__KanaFontName", u"__RomanFontName", u"__NumericFontName"}) {
    EXPECT_EQ(Text(Get(*body.payload.object, m)), u"標準") << Narrow(m);
  }
  // The same values answer TRUE for a system setup; Reflect stores into its entry alone.
  std::vector<MacroValue> args = testing::DocumentStyleArgs(s);
  args[5].Clear();
  args[5].SetDouble(25.0);
  MacroValue r;
  // Called directly, because the fixture's SetDocumentStyle would go to the document's own setup.
  ASSERT_EQ(MacroCallByName(s, u"__SetDocumentStyle", kInvokeMethod, args.data(), 52, r), S_OK);
  EXPECT_TRUE(r.ToBool());
  ASSERT_EQ(MacroCallByName(s, u"Reflect", kInvokeMethod, nullptr, 0, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  auto entry = std::make_unique<DocumentPageStyleRecord>();
  // Reads the entry back from the table, so the 2500 below is what was really stored and not the
  // setup's working copy.
  ASSERT_EQ(file.GetDocumentStyle(u"私の設定", *entry), 1);
  EXPECT_EQ(entry->PageMargins[0], 2500);
  EXPECT_EQ(PageStyle().PageMargins[0], 3000) << "the document's page style stays";

  // A second one of the same name is refused.
  CPageSetup* twin = new CPageSetup(*control_);
  // Reflect has made the entry by now, so asking for a new setup under that name fails with its
  // own error code. The object exists all the same and has to be released.
  EXPECT_EQ(twin->InitSystemSetup(file, u"私の設定", false), 0x010109F7);
  twin->ExternalRelease();

  // Renames: empty or 33 units refused, a taken name refused, 32 units taken.
  auto other = std::make_unique<DocumentPageStyleRecord>(*entry);
  // The copy still names the first entry's text stores; they are cleared, with TenthStore, so that
  // two entries never share one.
  for (auto& d : other->Decorations) d.StoreNumber = kNoTextStore;
  other->TenthStore = kNoTextStore;
  ASSERT_EQ(file.AddDocumentStyle(*other, u"other"), 0);
  const struct {
    std::u16string name;
    std::int32_t error;
  } renames[] = {{u"", 0x010109FB}, {std::u16string(33, u'x'), 0x010109FB}, {u"other", 0x010109F6},
                 {std::u16string(32, u'y'), 0}};
  for (const auto& n : renames) {
    const HRESULT hr = MacroPutProperty(s, u"StyleName", TextValue(n.name));
    EXPECT_EQ(hr == S_OK, n.error == 0) << n.name.size();
    // The put itself says only that it failed, and the reason is taken from the control. It is
    // taken in every round, the successful one included, where it must be 0.
    EXPECT_EQ(control_->TakeLastError(), n.error) << n.name.size();
  }
  EXPECT_EQ(Text(Get(s, u"StyleName")), std::u16string(32, u'y'));
  ASSERT_EQ(MacroCallByName(s, u"Delete", kInvokeMethod, nullptr, 0, r), S_OK);
  EXPECT_TRUE(r.ToBool());
  // Looked up under the name from the last rename, the one the entry had when it was deleted.
  EXPECT_NE(file.GetDocumentStyle(std::u16string(32, u'y'), *entry), 1);
  // Delete removes the entry but not the object, which can still be asked and lives until its
  // ExternalRelease.
  EXPECT_TRUE(made->IsDeleted());
  made->ExternalRelease();
}

TEST_F(PageSetupObjectTest, TheDocumentsSetupHasNoNameAndCannotBeDeleted) {
  EXPECT_EQ(Get(PS(), u"StyleName").Type(), kMacroEmpty);
  // The put answers S_OK and changes nothing: the name still reads as an empty value.
  ASSERT_EQ(PutText(PS(), u"StyleName", u"x"), S_OK);
  EXPECT_EQ(Get(PS(), u"StyleName").Type(), kMacroEmpty);
  EXPECT_FALSE(Call(u"Delete").ToBool());
  EXPECT_EQ(Call(u"xovMakeFontInformation").Type(), kMacroEmpty);
}

}  // namespace
}  // namespace mavo::ovmavo
