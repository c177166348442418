/*
 * Drives a real control and its document through the macro interface, by member name, and checks
 * what the document reports about its file, its views and its modified state. The fixture gives a
 * test a fresh window system, one control and a folder for saved files, and the helpers wrap
 * property reads, puts and method calls. Many tests save a file, alter the document or its views,
 * and then clear or load, so that the earlier change shows whether the later step did its work.
 * Document members answer their own result codes, which are checked apart from the HRESULT of the
 * dispatch.
 */
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_info.h"
#include "editor-control/docfile/tests/older_merge_file.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/measure_context.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/fonts/text_library.h"
#include "platform/print/print_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// The code that Load, LoadFormat and xovReplaceDocumentInformation answer for a file that does not
// exist.
constexpr std::int32_t kLoadFailed = 0x1010838;

// Widens each byte to one UTF-16 unit, which is right only for ASCII paths; file names used in
// these tests must stay within ASCII.
std::u16string U16(const std::filesystem::path& p) {
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

// Copies by length into an owned string, so the result outlives the temporary string reference.
std::u16string Text(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// Takes no reference of its own: the pointer is good only while something else holds the object. A
// value of another type gives null.
IUvraObject* ObjectOf(const MacroValue& v) { return v.Type() == kMacroObject ? v.payload.object : nullptr; }

// A control with its window, reached by name as a host reaches it.
class DocumentFileInfoTest : public ::testing::Test {
 protected:
  // The window system is reset before anything is made in it. A failed ASSERT here keeps the test
  // body from running, though TearDown still runs.
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    folder_ = std::filesystem::path(home_.folder()) / "docs";
    std::filesystem::create_directories(folder_);
  }
  // The control goes first, as its window belongs to the window system that is reset next.
  void TearDown() override {
    control_->Release();
    ResetWindowSystemForTests();
  }

  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }

  static MacroValue GetOf(IUvraObject& object, std::u16string_view name) {
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void.
    // After a failed read the caller gets an untouched value and the message names the property.
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(object, name, r), S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  MacroValue Get(std::u16string_view name) { return GetOf(Doc(), name); }
  HRESULT PutLong(std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    return MacroPutProperty(Doc(), name, v);
  }
  // Arguments are texts; an empty text leaves the argument empty, except as
  // marked by a number given through CallMixed.
  MacroValue Call(std::u16string_view name, const std::vector<std::u16string>& args) {
    std::vector<MacroValue> values(args.size());
    std::vector<MacroStringRef> texts(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      // A skipped text still holds its place, so {existing, "", target} passes the target as the
      // third argument with an empty second one.
      if (args[i].empty()) continue;
      texts[i].SetFromText(args[i].c_str());
      values[i].SetString(texts[i]);
    }
    // S_OK says only that the call was dispatched. The member's own code is in the returned value,
    // which the tests read with ToLong or ToBool.
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Doc(), name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK)
        << std::string(name.begin(), name.end());
    return r;
  }
  MacroValue CallLong(std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Doc(), name, kInvokeMethod, &v, 1, r), S_OK);
    return r;
  }

  CTextStore& Main() { return testing::MainTextStore(*control_); }
  void Type(std::u16string_view text) { testing::TypeAtEnd(*control_, text); }
  std::u16string MainText() { return testing::MainTextOf(*control_); }
  // Saves the document under a name in the folder; the path.
  std::u16string SaveAs(const char* name) {
    // Saving again under the same name must also answer 0; one test below does so for each of its
    // cases.
    const std::u16string path = U16(folder_ / name);
    EXPECT_EQ(Call(u"SaveAs", {path}).ToLong(), 0);
    return path;
  }
  CStyleTable& Styles() { return *control_->GetDocumentModel()->GetStyleTable(); }

  // Declared first, so it is constructed before the other members and destroyed after them; it
  // already exists when SetUp makes the control.
  TempSettingsHome home_;
  HWND frame_;
  CVantorControl* control_ = nullptr;
  std::filesystem::path folder_;
};

// ---- Type, HasPassword, Information ------------------------------------------------------

TEST_F(DocumentFileInfoTest, FileFactsFollowTheDocumentsFile) {
  // A new document has no file behind it.
  EXPECT_EQ(Text(Get(u"Type")), u"");
  EXPECT_FALSE(Get(u"HasPassword").ToBool());
  MacroValue info = Get(u"Information");
  // The value in info keeps the object held for the rest of the test, so the checks after the save
  // read through the same pointer.
  IUvraObject* object = ObjectOf(info);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(Text(GetOf(*object, u"FullName")), u"");
  EXPECT_FALSE(GetOf(*object, u"Editable").ToBool());

  Type(u"本文");
  const std::u16string path = SaveAs("facts.omd");
  EXPECT_EQ(Text(Get(u"Type")), u"MavoV8.0");
  EXPECT_FALSE(Get(u"HasPassword").ToBool());
  // The object the host holds shows the refreshed facts, and a second request is the same object.
  EXPECT_EQ(Text(GetOf(*object, u"FullName")), path);
  EXPECT_EQ(Text(GetOf(*object, u"Name")), u"facts.omd");
  EXPECT_EQ(Text(GetOf(*object, u"Path")), U16(folder_));
  EXPECT_EQ(Text(GetOf(*object, u"TYPE")), u"MavoV8.0");
  EXPECT_TRUE(GetOf(*object, u"Editable").ToBool());
  EXPECT_FALSE(GetOf(*object, u"ReadOnly").ToBool());
  EXPECT_EQ(ObjectOf(Get(u"Information")), object);

  // A loaded file shows the same facts in a second control, which edits it
  // once the first lets go of it.
  ASSERT_EQ(Call(u"Close", {}).ToLong(), 0);
  // Shares the test's frame but not its document, so the fixture's Call and Get, which go to the
  // first control, cannot be used for it.
  CVantorControl* other = NewVantorControl();
  ASSERT_TRUE(other->CreateControlWindow(frame_, {0, 0, 400, 300}));
  IUvraObject& otherDoc = *other->GetDocument()->GetDispatch();
  MacroStringRef name(path.c_str());
  MacroValue arg;
  arg.SetString(name);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(otherDoc, u"Load", kInvokeMethod, &arg, 1, r), S_OK);
  ASSERT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Text(GetOf(otherDoc, u"Type")), u"MavoV8.0");
  MacroValue otherInfo = GetOf(otherDoc, u"Information");
  ASSERT_NE(ObjectOf(otherInfo), nullptr);
  EXPECT_EQ(Text(GetOf(*ObjectOf(otherInfo), u"FullName")), path);
  // TearDown releases only the fixture's control, so this one must be released here.
  other->Release();
}

TEST_F(DocumentFileInfoTest, KebAndEmbeddedDocumentsShowTheSecondSet) {
  SaveAs("own.omd");
  MacroValue own = Get(u"Information");
  // While xovKEB is set, Information answers a different object, and that one knows no file
  // although the document was just saved.
  ASSERT_EQ(PutLong(u"xovKEB", 1), S_OK);
  MacroValue keb = Get(u"Information");
  ASSERT_NE(ObjectOf(keb), nullptr);
  EXPECT_NE(ObjectOf(keb), ObjectOf(own));
  EXPECT_EQ(Text(GetOf(*ObjectOf(keb), u"FullName")), u"");
  // Type still answers the document's own file.
  EXPECT_EQ(Text(Get(u"Type")), u"MavoV8.0");
  ASSERT_EQ(PutLong(u"xovKEB", 0), S_OK);
  // With xovKEB off again, persistence alone leads to the same second object, not to a third one.
  control_->SetPersistEnabled(true);
  EXPECT_EQ(ObjectOf(Get(u"Information")), ObjectOf(keb));
}

// Needs no control, so it runs without the fixture. The code set changes the name only for plain
// text: MavoV8.0 read as Unicode keeps its name.
TEST(DocFileInfo, TextReadAsUnicodeIsUnicodeText) {
  const struct {
    const char16_t* type;
    const char16_t* codeSet;
    const char16_t* expected;
  } cases[] = {
      {u"Text", u"Unicode", u"UnicodeText"},
      {u"Text", u"ShiftJIS", u"Text"},
      {u"MavoV8.0", u"Unicode", u"MavoV8.0"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    CDocFileInfo info;
    DocFileFacts facts;
    facts.typeName = c.type;
    facts.textCodeSet = c.codeSet;
    info.SetFacts(facts);
    EXPECT_EQ(info.PublicTypeName(), c.expected);
  }
  EXPECT_EQ(CDocFileInfo::TypeNameOfFormat(6), u"MavoV8.0");
  EXPECT_EQ(CDocFileInfo::TypeNameOfFormat(11), u"MavoV8.0Template");
  // A format number without a name answers an empty text.
  EXPECT_EQ(CDocFileInfo::TypeNameOfFormat(7), u"");
}

// ---- Clear ------------------------------------------------------------------------------

TEST_F(DocumentFileInfoTest, ClearedDocumentForgetsItsFileSoASaveCannotOverwriteIt) {
  for (std::int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    Type(u"the user's text");
    // Read from the document rather than taken from the literal, because typing appends. The first
    // pass ends by loading its file, so in the second pass the text stands there twice.
    const std::u16string saved = MainText();
    const std::u16string path = SaveAs(mode == 1 ? "clear1.omd" : "clear2.omd");
    EXPECT_TRUE(CallLong(u"Clear", mode).ToBool());
    EXPECT_EQ(MainText(), u"");
    EXPECT_EQ(Text(Get(u"FullName")), u"");
    // With its file forgotten, the document has nowhere to save to, and Save must answer an error.
    EXPECT_NE(Call(u"Save", {}).ToLong(), 0);
    // Reading the file back proves that neither the clear nor the refused save touched it.
    ASSERT_EQ(Call(u"Load", {path}).ToLong(), 0);
    EXPECT_EQ(MainText(), saved);
  }
}

TEST_F(DocumentFileInfoTest, ClearKeepsTheFileOfAKebOrPersistedDocumentAndMarksItModified) {
  CTileManager& tiles = *control_->GetTileManager();
  ViewSettings user;
  user.ReadUserSettings();
  // Flipping the lowest bit gives a value that differs from the user's setting whatever that is,
  // so the two outcomes can be told apart.
  const std::int32_t changedGrid = user.grid.display ^ 1;
  auto changeViews = [&] {
    // Each draft value set here differs from what an emptied document must show, so a view that
    // was not reset fails the checks below.
    tiles.ChangeEveryPane([&](ViewSettings& s) {
      s.draft.rankDisplayLevel = 2;
      s.draft.pickOutContents = 1;
      s.draft.draftFlags |= kDraftFootnotePart;
      s.draft.footnoteHeight = 300;
      s.draft.summaryFlags |= 1;
      s.grid.display = changedGrid;
    });
  };
  const struct {
    const char* name;
    bool keb, persisted;
    std::int32_t mode;
    bool viewsFromUser;  // the views made anew from the user's settings
  } cases[] = {
      {"own, new document", false, false, 1, false},
      {"own, reset", false, false, 2, true},
      {"KEB, new document", true, false, 1, false},
      {"KEB, reset", true, false, 2, true},
      {"persisted, reset", false, true, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case may have left either state on, so both are switched off before saving. The
    // document then owns its file, and the state under test is set only after the save.
    control_->SetPersistEnabled(false);
    ASSERT_EQ(PutLong(u"xovKEB", 0), S_OK);
    Type(u"text");
    const std::u16string path = SaveAs("kept.omd");
    ASSERT_EQ(PutLong(u"xovKEB", c.keb ? 1 : 0), S_OK);
    control_->SetPersistEnabled(c.persisted);
    changeViews();
    EXPECT_TRUE(CallLong(u"Clear", c.mode).ToBool());
    EXPECT_EQ(MainText(), u"");
    // One condition decides three results: a document that keeps its file keeps the path and
    // counts as modified, both in the control and in the state flags, while any other loses the
    // path and ends clean.
    const bool keepsFile = c.keb || c.persisted;
    EXPECT_EQ(control_->GetDocument()->GetDocFile()->FullPath(), keepsFile ? path : u"");
    EXPECT_EQ(control_->IsDirty(), keepsFile);
    EXPECT_EQ((control_->GetDocument()->GetStateFlags() & CVantorDocument::kStateModified) != 0, keepsFile);
    const ViewSettings& s = *tiles.ActivePaneSettings();
    // The persisted case is left out here, and for it only the grid is checked.
    if (c.mode == 1 || c.viewsFromUser) {
      // A new document shows unfiltered, without a footnote area.
      EXPECT_EQ(s.draft.rankDisplayLevel, -1);
      EXPECT_EQ(s.draft.pickOutContents, -1);
      EXPECT_EQ(s.draft.draftFlags & kDraftFootnotePart, 0u);
      EXPECT_EQ(s.draft.footnoteHeight, 0);
      EXPECT_EQ(s.draft.summaryFlags & 1u, 0u);
    }
    // Mode 1 resets the draft values but leaves the grid alone. If the user's grid setting is 1,
    // the changed one is 0: mode 1 must still show 0, a reset that takes the user's settings must
    // show 1, and the persisted reset again 0.
    EXPECT_EQ(s.grid.display, c.viewsFromUser ? user.grid.display : changedGrid);
  }
}

// The page-number text a document takes from the settings when first asked is
// no change of the user's: neither asking for it nor emptying a document that
// holds it may leave the document modified.
TEST_F(DocumentFileInfoTest, TheDefaultPageNumberTextLeavesADocumentUnmodifiedAndAClearedOneClean) {
  ASSERT_FALSE(control_->IsDirty());
  IUvraObject* setup = ObjectOf(Get(u"PageSetup"));
  ASSERT_NE(setup, nullptr);
  // This read is what makes the document take its text from the settings; the two checks after it
  // show that it left no mark.
  EXPECT_FALSE(Text(GetOf(*setup, u"PageNumberDecoration")).empty());
  EXPECT_FALSE(control_->IsDirty());
  EXPECT_TRUE(Get(u"Saved").ToBool());

  Type(u"text");
  static_cast<void>(SaveAs("numbered.omd"));
  // Typing made the document modified and saving cleaned it, so a modified state after the clear
  // could come only from the clear.
  ASSERT_FALSE(control_->IsDirty());
  EXPECT_TRUE(CallLong(u"Clear", 2).ToBool());
  EXPECT_FALSE(control_->IsDirty());
  EXPECT_EQ(control_->GetDocument()->GetStateFlags() & CVantorDocument::kStateModified, 0u);
  // The new document takes its page-number text again.
  setup = ObjectOf(Get(u"PageSetup"));
  ASSERT_NE(setup, nullptr);
  EXPECT_FALSE(Text(GetOf(*setup, u"PageNumberDecoration")).empty());
}

// ---- Load ---------------------------------------------------------------------------------

TEST_F(DocumentFileInfoTest, ALoadedDocumentIsCleanForItsContainerAndAFailedOneShowsFreshViews) {
  Type(u"read back");
  const std::u16string path = SaveAs("clean.omd");
  Type(u" and changed");
  // The document must be modified at this point, or the clean state after the load would prove
  // nothing.
  ASSERT_TRUE(control_->IsDirty());
  ASSERT_EQ(Call(u"Load", {path}).ToLong(), 0);
  EXPECT_EQ(MainText(), u"read back");
  EXPECT_FALSE(control_->IsDirty());
  EXPECT_TRUE(Get(u"Saved").ToBool());

  // A load that fails leaves an empty document in views made from the user's settings.
  CTileManager& tiles = *control_->GetTileManager();
  ViewSettings user;
  user.ReadUserSettings();
  // The panes are moved away from the user's settings first, so views carried over from the old
  // document would show in the checks after the failed load.
  tiles.ChangeEveryPane([&](ViewSettings& v) {
    v.grid.display = user.grid.display ^ 1;
    v.draft.rankDisplayLevel = 3;
  });
  // The failed load still empties the document: the text read back above is gone.
  EXPECT_EQ(Call(u"Load", {U16(folder_ / "missing.omd")}).ToLong(), kLoadFailed);
  EXPECT_EQ(MainText(), u"");
  EXPECT_EQ(tiles.ActivePaneSettings()->grid.display, user.grid.display);
  EXPECT_EQ(tiles.ActivePaneSettings()->draft.rankDisplayLevel, user.draft.rankDisplayLevel);
}

// ---- State ----------------------------------------------------------------------------------

TEST_F(DocumentFileInfoTest, FieldAndCorrectionModesRefreshTheBottomBars) {
  CTileManager& tiles = *control_->GetTileManager();
  // Counted from here, as making the control may already have refreshed the bars.
  const int before = tiles.BottomBarRefreshes();
  ASSERT_EQ(PutLong(u"FieldMode", 1), S_OK);
  EXPECT_EQ(tiles.BottomBarRefreshes(), before + 1);
  ASSERT_EQ(PutLong(u"CorrectionMode", 1), S_OK);
  ASSERT_EQ(PutLong(u"CorrectionMode", 0), S_OK);
  // One refresh for each of the three puts, the one switching the mode off included.
  EXPECT_EQ(tiles.BottomBarRefreshes(), before + 3);
}

TEST_F(DocumentFileInfoTest, FieldsShowOneMomentReadAtTheFirstRequest) {
  CVantorDocument& doc = *DocumentOf(*control_);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::int32_t first[3] = {}, again[3] = {}, time[3] = {}, timeAgain[3] = {};
  doc.GetFieldDate(first[0], first[1], first[2]);
  doc.GetFieldTime(time[0], time[1], time[2]);
  // The C library counts years from 1900, so a tm_year of 125 stands for 2025. Month and hour are
  // checked only for their range, since the clock may move on between the two reads.
  EXPECT_EQ(first[0], local.tm_year + 1900);
  EXPECT_GE(first[1], 1);
  EXPECT_LE(first[1], 12);
  EXPECT_GE(time[0], 0);
  EXPECT_LE(time[0], 23);
  doc.GetFieldDate(again[0], again[1], again[2]);
  doc.GetFieldTime(timeAgain[0], timeAgain[1], timeAgain[2]);
  // All three parts must match exactly: the second request repeats the stored moment and does not
  // read the clock again.
  EXPECT_TRUE(std::equal(first, first + 3, again));
  EXPECT_TRUE(std::equal(time, time + 3, timeAgain));
}

// ---- Replacing the document information, loading formats -------------------------------

TEST_F(DocumentFileInfoTest, ReplacedDocumentInformationAdoptsTheFileWithoutItsText) {
  Type(u"first");
  const std::u16string path = SaveAs("replaced.omd");
  // Closing drops the file but not the text, which is why the next typing gives "first second" and
  // the full name is empty below.
  ASSERT_EQ(Call(u"Close", {}).ToLong(), 0);
  Type(u" second");

  // Missing file: nothing changes.
  EXPECT_EQ(Call(u"xovReplaceDocumentInformation", {U16(folder_ / "none.omd")}).ToLong(), kLoadFailed);
  EXPECT_EQ(Text(Get(u"FullName")), u"");

  MacroStringRef name(path.c_str());
  // Built by hand because Call passes only texts and the third argument is a number. The second
  // argument stays empty.
  MacroValue args[3];
  args[0].SetString(name);
  args[2].SetShort(3);  // read-only
  MacroValue r;
  ASSERT_EQ(MacroCallByName(Doc(), u"xovReplaceDocumentInformation", kInvokeMethod, args, 3, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Text(Get(u"FullName")), path);
  // The file holds only "first", so the unchanged text shows that just its name and access were
  // adopted.
  EXPECT_EQ(MainText(), u"first second");
  MacroValue info = Get(u"Information");
  ASSERT_NE(ObjectOf(info), nullptr);
  EXPECT_TRUE(GetOf(*ObjectOf(info), u"ReadOnly").ToBool());
  EXPECT_FALSE(GetOf(*ObjectOf(info), u"Editable").ToBool());
}

TEST_F(DocumentFileInfoTest, LoadFormatOfAMissingFileLeavesTextAndUndoAlone) {
  Type(u"kept");
  CUndoManager& undo = *control_->GetUndoManager();
  // Ends the step that typing left open, so the count taken next cannot change merely because that
  // step closes later.
  EXPECT_EQ(undo.EndStep(), 1);
  const std::uint32_t steps = undo.UndoCount();
  EXPECT_EQ(Call(u"LoadFormat", {U16(folder_ / "none.omd")}).ToLong(), kLoadFailed);
  // No argument at all answers the same code as a missing file.
  EXPECT_EQ(Call(u"LoadFormat", {}).ToLong(), kLoadFailed);
  EXPECT_EQ(MainText(), u"kept");
  EXPECT_EQ(undo.UndoCount(), steps);
  // Undo storage must still be on after both refused calls.
  EXPECT_TRUE(Get(u"EnableUndoStorage").ToBool());
}

TEST_F(DocumentFileInfoTest, AlbumLeafWithoutAReadableFragmentIsRefused) {
  // The empty text passes one empty argument, which is not the same as passing none.
  EXPECT_EQ(Call(u"LoadAlbumLeaf", {u""}).ToLong(), 0x101000A);
}

// ---- Older merge files --------------------------------------------------------------------

TEST_F(DocumentFileInfoTest, OlderMergeFileChecksAnswerTheirCodes) {
  const std::u16string existing = SaveAs("plain.omd");
  const std::u16string missing = U16(folder_ / "missing.omd");
  const std::u16string target = U16(folder_ / "out.csv");
  const std::u16string noFolder = U16(folder_ / "no" / "out.csv");
  const std::u16string tooLong(300, u'a');
  // The conversion rows also fix the order of the checks. With a usable target, a file that is no
  // merge file answers -4, but with an unusable target the same file answers -7, so the target is
  // tried before the content is judged. An empty required argument and an overlong path both
  // answer -1. The password check answers 0 even for a missing file.
  const struct {
    const char16_t* member;
    std::vector<std::u16string> args;
    std::int32_t expected;
  } cases[] = {
      {u"xovCheckV6MergeFilePassword", {existing}, 0},
      {u"xovCheckV6MergeFilePassword", {missing}, 0},
      {u"xovCheckV6MergeFilePassword", {u""}, -1},
      {u"xovCheckV6MergeFile", {existing, u""}, -4},
      {u"xovCheckV6MergeFile", {missing, u""}, -6},
      {u"xovCheckV6MergeFile", {tooLong, u""}, -1},
      {u"xovConvertV6MergeFileToCSV", {existing, u"", target}, -4},
      {u"xovConvertV6MergeFileToCSV", {missing, u"", target}, -6},
      {u"xovConvertV6MergeFileToCSV", {existing, u"", noFolder}, -7},
      {u"xovConvertV6MergeFileToCSV", {existing, u"", U16(folder_)}, -7},
      {u"xovConvertV6MergeFileToCSV", {existing, u"", u""}, -1},
  };
  for (const auto& c : cases) {
    // The first eight characters, xovCheck or xovConve, are enough to tell a check from a
    // conversion in the message.
    EXPECT_EQ(Call(c.member, c.args).ToLong(), c.expected) << std::string(c.member, c.member + 8);
  }
  // A refused conversion writes nothing.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.csv"));
}

TEST_F(DocumentFileInfoTest, OlderMergeFilesAreCheckedAndConvertedToDelimitedText) {
  using namespace merge_test;
  const std::filesystem::path merge = folder_ / "old.mrg";
  const std::filesystem::path noHeader = folder_ / "old.doc";
  // Record 31 carries the two field names and record 2 the values, each closed by a separator.
  // Four values over two fields make two rows, Ann with Oslo and Bo with Rome.
  WriteRecordFile(merge, 6,
                  {{31, Header(2, {}, {"name", "town"})},
                   {2, Stream(Cat({Chars("Ann"), kSep, Chars("Oslo"), kSep, Chars("Bo"), kSep, Chars("Rome"), kSep}))}});
  // Has values but no record 31, so there are no field names, and both the check and the
  // conversion answer -4.
  WriteRecordFile(noHeader, 6, {{2, Stream(Cat({Chars("x"), kSep}))}});
  const std::filesystem::path target = folder_ / "out.csv";
  EXPECT_EQ(Call(u"xovCheckV6MergeFilePassword", {U16(merge)}).ToLong(), 0);
  EXPECT_EQ(Call(u"xovCheckV6MergeFile", {U16(merge), u""}).ToLong(), 0);
  EXPECT_EQ(Call(u"xovCheckV6MergeFile", {U16(noHeader), u""}).ToLong(), -4);
  EXPECT_EQ(Call(u"xovConvertV6MergeFileToCSV", {U16(noHeader), u"", U16(target)}).ToLong(), -4);
  EXPECT_FALSE(std::filesystem::exists(target));
  ASSERT_EQ(Call(u"xovConvertV6MergeFileToCSV", {U16(merge), u"", U16(target)}).ToLong(), 0);
  // Opened in binary mode so the carriage returns are compared just as they were written.
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
            "name,town\r\nAnn,Oslo\r\nBo,Rome\r\n");
}

// ---- Footnote styles, page picture, SGML mode ----------------------------------------------

TEST_F(DocumentFileInfoTest, FootnoteCharStyleSizesMakeTheStandardStyles) {
  // Sizes 3 and 4 share the ratio of 50 and differ only in the shift, so all three columns are
  // needed to tell the styles apart.
  const struct {
    std::int32_t size;
    std::uint16_t ratio;
    std::int16_t shift;
  } cases[] = {{1, 100, 0}, {2, 66, -50}, {3, 50, 0}, {4, 50, -50}};
  CUndoManager& undo = *control_->GetUndoManager();
  const std::uint32_t steps = undo.UndoCount();
  for (const auto& c : cases) {
    CallLong(u"xovAddFootnoteCharStyle", c.size);
    // Looked up again on each pass, since every call may replace the format of that name.
    const CStyleEntry* reference = Styles().FindStyleFormatByName(u"脚注(標準)");
    const CStyleEntry* area = Styles().FindStyleFormatByName(u"脚注ｴﾘｱ(標準)");
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(reference->record.Type, 1);
    EXPECT_EQ(reference->record.CharSizeUnit, 2);
    EXPECT_EQ(reference->record.CharHRatio, c.ratio) << c.size;
    EXPECT_EQ(reference->record.CharVRatio, c.ratio) << c.size;
    EXPECT_EQ(reference->record.BaseShift, c.shift) << c.size;
    EXPECT_EQ(reference->record.BasePosition, 0);
    // The area style carries no sizes of its own.
    StyleFormatRecord unsized{};
    static_cast<void>(InitStyleFormatRecord(unsized));  // answers no status
    unsized.Type = 1;
    unsized.CharSizeUnit = 2;
    EXPECT_EQ(area->record, unsized);
    EXPECT_NE(reference->key, area->key);
  }
  // Repeated calls keep one format of each name and record no undo step.
  EXPECT_EQ(Styles().StyleFormatCount(), 2u);
  EXPECT_EQ(undo.UndoCount(), steps);
  EXPECT_TRUE(Get(u"EnableUndoStorage").ToBool());
}

TEST_F(DocumentFileInfoTest, FootnoteCharStyleIgnoresOtherSizes) {
  // These lie on both sides of the valid range of 1 to 4. The call itself still succeeds, but no
  // style is made.
  for (std::int32_t size : {0, 5, -1}) CallLong(u"xovAddFootnoteCharStyle", size);
  EXPECT_EQ(Styles().FindStyleFormatByName(u"脚注(標準)"), nullptr);
  EXPECT_EQ(Styles().StyleFormatCount(), 0u);
}

TEST_F(DocumentFileInfoTest, VisualListPageIsTheControlsPicturePage) {
  EXPECT_EQ(Get(u"VisualListPage").ToLong(), 0);
  control_->SetPicturePage(3);
  EXPECT_EQ(Get(u"VisualListPage").ToLong(), 3);
}

// Keeps every mode it is told, in order, so a test sees both the value and the number of notices.
class ModeListener : public ISGMLModeListener {
 public:
  void OnSGMLModeChanged(std::uint16_t mode) override { modes.push_back(mode); }
  std::vector<std::uint16_t> modes;
};

TEST_F(DocumentFileInfoTest, SgmlModeIsKeptOnlyWithAnSgmlObject) {
  CVantorDocument& doc = *DocumentOf(*control_);
  // Without an attached object the mode is dropped, and the property goes on answering 0.
  doc.SetSGMLMode(0x12);
  EXPECT_EQ(Get(u"SGMLMode").ToLong(), 0);
  ModeListener sgml;
  doc.AttachSGMLObject(&sgml);
  // Of 0x12, which is 0x10 plus 2, only the 2 is kept, and the listener is told the reduced value
  // too.
  doc.SetSGMLMode(0x12);
  EXPECT_EQ(Get(u"SGMLMode").ToLong(), 2);
  EXPECT_EQ(sgml.modes, (std::vector<std::uint16_t>{2}));
  // The put has no effect.
  ASSERT_EQ(PutLong(u"SGMLMode", 3), S_OK);
  EXPECT_EQ(Get(u"SGMLMode").ToLong(), 2);
  // The listener is a local that ends with this test, while the document lives on until TearDown,
  // so it must be detached here.
  doc.AttachSGMLObject(nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The document's default font sets the widths the control measures the
// characters 32-127 with; its printer's name goes into the saved file.
TEST_F(DocumentFileInfoTest, TheDefaultFontIsMeasuredAndThePrinterRecorded) {
  CFontTable& fonts = *control_->GetFontTable();
  auto fontOf = [&](std::u16string_view face) {
    TexFontBlock block;
    std::copy(face.begin(), face.end(), block.faceName);
    // If registering fails the id stays -1, which the cast below turns into 0xFFFF.
    std::int16_t id = -1;
    EXPECT_TRUE(fonts.RegisterFont(id, block));
    return static_cast<std::uint16_t>(id);
  };
  // The two faces serve as a probe: in the proportional one an i is narrower than a W, in the
  // fixed one both are equally wide. The width checks below thus tell which font is being
  // measured.
  const std::uint16_t proportional = fontOf(u"ＭＳ Ｐゴシック");
  const std::uint16_t fixed = fontOf(u"ＭＳ ゴシック");
  const CMeasureContext& widths = *control_->GetMeasureContext();
  // Reads the whole record, changes the two fonts and the printer, and writes it back, so its
  // other settings survive. A failed ASSERT inside leaves only the lambda, not the test.
  auto setFonts = [&](std::uint16_t roman, std::uint16_t japanese, const char16_t* printer) {
    DocumentPageStyleRecord record{};
    ASSERT_EQ(Styles().GetDocumentPageStyle(record), 1);
    record.RomanFont = roman;
    record.JapaneseFont = japanese;
    SetPaper(std::span<std::uint8_t, kPaperBlockSize>(record.PrinterBlock), printer, u"B5", 13);
    ASSERT_EQ(Styles().SetDocumentPageStyle(record), 1);
  };

  setFonts(proportional, fixed, u"Kanto Laser 9");
  EXPECT_LT(widths.GetAsciiWidth(u'i'), widths.GetAsciiWidth(u'W'));
  const std::u16string path = SaveAs("printer.omd");
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(folder_ / "printer.omd", STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  FileProperties props;
  ASSERT_EQ(props.Read(*root), S_OK);
  // Lets go of the file, which was opened for exclusive use, before the load further down needs
  // it. The properties have already been read and stay usable.
  root.reset();
  std::u16string printer;
  EXPECT_TRUE(props.GetString(CDocFile::kPropPrinterName, printer));
  EXPECT_EQ(printer, u"Kanto Laser 9");

  // An unset Roman font hands on the Japanese one.
  setFonts(0xFFFE, fixed, u"Kanto Laser 9");
  // Equal widths show that the fixed Japanese font is the one measured; the next call swaps in the
  // proportional one, and the widths must differ again.
  EXPECT_EQ(widths.GetAsciiWidth(u'i'), widths.GetAsciiWidth(u'W'));
  setFonts(0xFFFE, proportional, u"Kanto Laser 9");
  EXPECT_LT(widths.GetAsciiWidth(u'i'), widths.GetAsciiWidth(u'W'));

  // Loading the saved document hands its default font on again.
  setFonts(fixed, fixed, u"Other");
  ASSERT_EQ(widths.GetAsciiWidth(u'i'), widths.GetAsciiWidth(u'W'));
  ASSERT_EQ(Call(u"Load", {path}).ToLong(), 0);
  EXPECT_LT(widths.GetAsciiWidth(u'i'), widths.GetAsciiWidth(u'W'));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A load freezes the panes and leaves them live again, whatever its outcome.
TEST_F(DocumentFileInfoTest, LoadLeavesThePanesLiveAgain) {
  Type(u"本文");
  const std::u16string path = SaveAs("panes.omd");
  CTileManager& tiles = *control_->GetTileManager();
  // Panes count as live only if no redraw lock is registered, no pane defers its updates and each
  // pane's window may redraw. One leftover of a freeze is enough to fail.
  auto live = [&] {
    if (tiles.RegisteredRedrawLock()) return false;
    for (CTileChild* pane : tiles.CollectPanes(0)) {
      if (pane->IsUpdateDeferred() || !IsRedrawEnabled(pane->Window())) return false;
    }
    return true;
  };
  ASSERT_EQ(Call(u"Load", {path}).ToLong(), 0);
  EXPECT_TRUE(live());
  EXPECT_EQ(MainText(), u"本文");
  // The failing path must lift the freeze just as the successful one does.
  EXPECT_EQ(Call(u"Load", {U16(folder_ / "missing.omd")}).ToLong(), kLoadFailed);
  EXPECT_TRUE(live());
  // A format load of an existing file is the third way in and has to leave the panes in the same
  // state.
  EXPECT_EQ(Call(u"LoadFormat", {path}).ToLong(), 0);
  EXPECT_TRUE(live());
}

}  // namespace
}  // namespace mavo::ovmavo
