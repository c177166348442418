// The HTML file export of a live document, saved through SaveAs by name:
// heading tags kept while their styles keep the tag's look, kept markup,
// the hold data of an import, the width given to the engine, orderly
// failures, and the files placed after the write.

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_hold_data.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/html_document_link.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/makers/html_parser.h"
#include "platform/makers/html_text_engine.h"
#include "platform/makers/maker_library.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/write_faults.h"
#include "platform/text/codepage.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

// A text engine that records every call by name and hands it on to ours.
struct Recorded {
  // Taken from kNames, or spelled out in RefuseToMake, so Calls can match on it exactly.
  std::string name;
  // A copy of the argument words only. Where a word is a pointer, what it pointed at is not kept,
  // so tests compare plain numbers such as args[3] and never follow a pointer from here.
  std::vector<std::intptr_t> args;
};
// One log for the whole process, shared by every test that registers a recording engine. SetUp
// empties it, and a test that counts the calls of a single export must empty it again first.
std::vector<Recorded>& Log() {
  static std::vector<Recorded> log;
  return log;
}
// The position of a name is the template index of its Forward function, so names may be added or
// reordered freely. The spelling must match the real engine's export, or the call is logged but
// answered with 0.
constexpr std::string_view kNames[] = {
    "HteInitialize",   "HteTerminate",     "HteInitValueForMake", "HteSetupDocument", "HteGlobalFreeTagUniqueDataALL",
    "HteInsertText",   "HteDeleteText",    "HteSetParaStyle",     "HteSetCharStyle",  "HteSetCharSize",
    "HteSetCharColor", "HteSetCharFontFaceName", "HteSetHyperLink", "HteSetNonCharRange", "HteSetCharSet",
    "HteAddSolid",     "HteSetTitleText",  "HteSetKeyWords",      "HteSetBackColor",  "HteSetTextColor",
    "HteSetBackImage", "HteMakeHTML",      "HteFreeTagData"};
template <std::size_t I>
std::intptr_t Forward(const std::intptr_t* a, std::size_t n) {
  Log().push_back({std::string(kNames[I]), std::vector<std::intptr_t>(a, a + n)});
  // The real engine's table is searched by name at each call, so the order of its exports does not
  // matter. The call is logged beforehand and shows up even if nothing here matches.
  for (const platform::MakerExport& e : platform::HtmlTextEngineImage().exports) {
    if (e.name == kNames[I]) return e.function(a, n);
  }
  return 0;
}
// Expands the index sequence into one table entry per name: index 0 pairs kNames[0] with
// Forward<0>, and so on to the last.
template <std::size_t... I>
std::array<platform::MakerExport, sizeof...(I)> Exports(std::index_sequence<I...>) {
  return {platform::MakerExport{kNames[I], &Forward<I>}...};
}
const auto kRecordingExports = Exports(std::make_index_sequence<std::size(kNames)>());
const platform::MakerLibraryImage kRecordingEngine{"ovhte32.dll", kRecordingExports};
// The recording engine, but one that cannot make the markup.
std::intptr_t RefuseToMake(const std::intptr_t* a, std::size_t n) {
  // Logged under the same name as the forwarding version, so a test can tell that the engine was
  // reached even though the real function never runs.
  Log().push_back({"HteMakeHTML", std::vector<std::intptr_t>(a, a + n)});
  return 0;
}
// Starts as a copy of the recording table and swaps one entry, so all other calls still reach the
// real engine. It has to stay below kRecordingExports, because objects at namespace scope in one
// file are initialised in the order they are written.
const auto kRefusingExports = [] {
  auto exports = kRecordingExports;
  for (platform::MakerExport& e : exports) {
    if (e.name == "HteMakeHTML") e.function = &RefuseToMake;
  }
  return exports;
}();
const platform::MakerLibraryImage kRefusingEngine{"ovhte32.dll", kRefusingExports};
// An engine library with no functions at all.
const platform::MakerLibraryImage kEmptyEngine{"ovhte32.dll", {}};

// Gives each test a new control in edit mode and an output folder inside the temporary settings
// home, with the rule file written there and named in the registry. Without a call to Use, an
// export runs on the engine that is found with nothing registered.
class HtmlExportMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    FreeOutsideLibraries();
    Log().clear();
    frame_ = platform::CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    EXPECT_EQ(control_->SetEditMode(1), 1);
    folder_ = std::filesystem::path(home_.folder()) / "out";
    std::filesystem::create_directories(folder_);
    const std::string rule = (folder_ / platform::kHtmlRuleFileName).string();
    // Written before the setting that names it, so the registry value never points at a file that
    // is not there.
    ASSERT_TRUE(platform::WriteHtmlRuleFile(rule));
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(kHtmlRuleValue, rule), platform::ERROR_SUCCESS);
  }
  void TearDown() override {
    FreeOutsideLibraries();
    static_cast<void>(platform::UnregisterMakerLibrary("ovhte32.dll"));  // only some tests register one
    // TearDown runs even when an ASSERT in SetUp has failed, hence the check for null.
    if (control_) control_->Release();
    platform::ResetWindowSystemForTests();
  }
  // Call it before the first save of a test. Libraries already loaded are let go first so that the
  // next export looks the engine up again. An ASSERT that fails here leaves only this helper; the
  // test itself goes on.
  void Use(const platform::MakerLibraryImage& engine) {
    FreeOutsideLibraries();
    ASSERT_TRUE(platform::RegisterMakerLibrary(engine));
  }
  CVantorDocument& Document() { return *DocumentOf(*control_); }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  // SaveAs(name, , , , 105) by name: the result.
  std::int32_t SaveHtml(const std::string& name) {
    const std::u16string path = (folder_ / name).u16string();
    MacroStringRef s(path.c_str());
    // Arguments stand in the order of the signature. Those at 1 to 3 stay as constructed, which
    // stands for the parameters left out.
    std::vector<MacroValue> args(5);
    args[0].SetString(s);
    args[4].SetLong(105);
    MacroValue r;
    // S_OK only says that the method was found and called. Whether the save worked is in r: a
    // failed export still passes this check and returns a value other than 0.
    EXPECT_EQ(platform::MacroCallByName(*Document().GetDispatch(), u"SaveAs", platform::kInvokeMethod, args.data(), 5, r),
              platform::S_OK);
    return r.ToLong();
  }
  // The file is read in binary to keep its CRLF pairs, then taken from ANSI through UTF-16 to
  // UTF-8, so that Japanese text can be compared with the literals in this source.
  std::string Body(const std::string& name) {
    std::ifstream in(folder_ / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string text = platform::Utf16ToUtf8(platform::AnsiToUnicode(bytes));
    const std::size_t open = text.find("<BODY>\r\n");
    const std::size_t close = text.find("</BODY>");
    // Hands back the whole text instead of failing here, so the caller's own check fails and
    // prints what was really written.
    if (open == std::string::npos || close == std::string::npos) return "no body: " + text;
    // The opening mark is 8 bytes long, six for the tag and two for CRLF. With the mark at 0 and
    // the closing tag at 9, the length is 9 - 0 - 8 = 1 byte.
    return text.substr(open + 8, close - open - 8);
  }
  // Returns copies in call order, which stay valid after the log is emptied.
  std::vector<Recorded> Calls(std::string_view name) {
    std::vector<Recorded> out;
    for (const Recorded& r : Log()) {
      if (r.name == name) out.push_back(r);
    }
    return out;
  }

  // Declared first, so it exists before SetUp asks for its folder and is destroyed after the
  // members below.
  platform::TempSettingsHome home_;
  platform::HWND frame_{};
  CVantorControl* control_ = nullptr;
  std::filesystem::path folder_;
};

TEST_F(HtmlExportMembers, AHeadingStyleWithItsTagsLookIsItsTagAndAddsNothingOfItsOwn) {
  testing::TypeAtEnd(*control_, u"見出し\n本文\n");
  CStyleTable& styles = *control_->GetStyleTable();
  CFontTable& fonts = *control_->GetFontTable();
  ASSERT_EQ(CreateHtmlTagStyles(styles, fonts), 1);
  HtmlParaStyle h1;
  h1.kind = html_tag::kH1;
  const std::uint16_t key = GetHtmlParaStyleKey(styles, fonts, h1);
  // 0xFFFF is the answer for no matching style, so the key must be checked before it is applied.
  ASSERT_NE(key, 0xFFFF);
  std::int32_t inserted = 0;
  ASSERT_EQ(ApplyHtmlParagraphFormat(Main(), key, h1, 0, inserted), 1);
  ASSERT_EQ(SaveHtml("heading.html"), 0);
  const std::string body = Body("heading.html");
  // Compares the whole first line, so a font tag inside the heading would fail it. Without any
  // line break, find gives npos, npos + 1 wraps to 0, and the empty string fails the comparison
  // too.
  EXPECT_EQ(body.substr(0, body.find('\n') + 1), "<H1>見出し</H1>\r\n") << body;
  EXPECT_NE(body.find("本文"), std::string::npos) << body;
}

TEST_F(HtmlExportMembers, AKeptScriptBlockIsItsSolidAndAnyOtherKeptTagGivesNothing) {
  testing::TypeAtEnd(*control_, u"ab");
  // Both elements go in at position 1, between a and b, so one export shows the two cases side by
  // side.
  for (const char16_t* tagName : {u"FOO", u"SCRIPT"}) {
    ElementHeader header(&Main());
    std::int32_t length = 0, delta = 0;
    ASSERT_TRUE(header.Insert(1, 77, tag::kHasParts, 0, nullptr, 0, nullptr, length));
    // Part 0 is the tag name, part 1 its attributes and part 2 the content; the export joins them
    // into the script block expected below.
    const std::u16string parts[] = {tagName, u"TYPE=\"text/x\"", u"run();"};
    for (std::uint16_t id = 0; id < 3; ++id) {
      ASSERT_TRUE(header.SetPart(id, 0, parts[id].data(), static_cast<std::int32_t>(parts[id].size()), nullptr, delta));
    }
  }
  ASSERT_EQ(SaveHtml("kept.html"), 0);
  const std::string body = Body("kept.html");
  // The font run is closed before the block and opened again after it, so the script never sits
  // inside a FONT element.
  EXPECT_NE(body.find("a</FONT><SCRIPT TYPE=\"text/x\">run();</SCRIPT><FONT SIZE=\"3\">b"), std::string::npos) << body;
  EXPECT_EQ(body.find("FOO"), std::string::npos) << body;
}

TEST_F(HtmlExportMembers, HeldBlocksReachTheEngineAtEveryExportAndNoneWithoutThem) {
  Use(kRecordingEngine);
  testing::TypeAtEnd(*control_, u"x");
  Document().Html().numbers[2] = 0;  // xovHtmlExpressKind
  ASSERT_EQ(SaveHtml("plain.html"), 0);
  EXPECT_TRUE(Calls("HteSetupDocument").empty());
  // An ASSERT, because the next line indexes the first call.
  ASSERT_EQ(Calls("HteMakeHTML").size(), 1u);
  EXPECT_GT(Calls("HteMakeHTML")[0].args[3], 0) << "the text area's width in pixels";

  HtmlDataBlock head;
  const char16_t held[] = u"<!--held-->";
  head.data = static_cast<char16_t*>(std::malloc(sizeof held));
  // Copies 24 bytes, 12 units with the terminator, while the length set next counts only the 11
  // characters of the comment.
  std::memcpy(head.data, held, sizeof held);
  head.length = 11;
  ASSERT_EQ(Document().CreateHtmlHoldData().Store(head, HtmlDataBlock{}, HtmlDataBlock{}), 1);
  Document().Html().numbers[2] = 1;  // xovHtmlExpressKind
  // Two exports in a row show that the first does not use up the held data.
  for (const char* name : {"held1.html", "held2.html"}) {
    Log().clear();
    ASSERT_EQ(SaveHtml(name), 0);
    EXPECT_EQ(Calls("HteSetupDocument").size(), 1u) << name;
    ASSERT_EQ(Calls("HteMakeHTML").size(), 1u);
    EXPECT_EQ(Calls("HteMakeHTML")[0].args[3], 0) << "express kind 1 gives no width";
    std::ifstream in(folder_ / name, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(file.find("<!--held--></HEAD>"), std::string::npos) << file;
  }
}

TEST_F(HtmlExportMembers, AMissingEngineOrRuleSettingFailsTheSaveInOrder) {
  testing::TypeAtEnd(*control_, u"x");
  Use(kEmptyEngine);
  EXPECT_NE(SaveHtml("none.html"), 0);
  // Accepts a missing file or an empty one. The existence test comes first because file_size
  // throws for a missing file.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.html") && std::filesystem::file_size(folder_ / "none.html") > 0);
  // Takes the empty engine away again, so that the second save fails for the missing rule setting
  // alone.
  ASSERT_TRUE(platform::UnregisterMakerLibrary("ovhte32.dll"));
  FreeOutsideLibraries();
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key),
            platform::ERROR_SUCCESS);
  ASSERT_EQ(key.DeleteValue(kHtmlRuleValue), platform::ERROR_SUCCESS);
  EXPECT_NE(SaveHtml("norule.html"), 0);
}

// The host as the document answers it, with the inquiries it was asked kept.
class AskingHost final : public HtmlDocumentHost {
 public:
  AskingHost(CVantorDocument& d, CVantorControl& c) : link_(d, c) {}
  HtmlLibraryCalls& HtmlLibraries() override { return link_.HtmlLibraries(); }
  CDocumentModel* HtmlModel() override { return link_.HtmlModel(); }
  const CHtmlHoldData* HtmlHoldData() override { return link_.HtmlHoldData(); }
  std::u16string HtmlCharsetName() override { return link_.HtmlCharsetName(); }
  std::int32_t HtmlExpressKind() override { return link_.HtmlExpressKind(); }
  std::u16string HtmlDocumentTitle() override { return link_.HtmlDocumentTitle(); }
  std::u16string HtmlDocumentKeywords() override { return link_.HtmlDocumentKeywords(); }
  // Fixed here, as is the text colour, instead of being passed on to the link like most answers.
  std::int32_t HtmlBackColour() override { return -1; }
  std::int32_t HtmlTextColour() override { return -1; }
  std::int32_t HtmlScreenPixels(std::int32_t h) override { return link_.HtmlScreenPixels(h); }
  int ReadHtmlUploadProperty(std::uint32_t& v) override { return link_.ReadHtmlUploadProperty(v); }
  std::uint32_t HtmlStateFlags() override { return link_.HtmlStateFlags(); }
  void SetHtmlStateFlags(std::uint32_t f) override {
    link_.SetHtmlStateFlags(f);
  }
  std::int32_t HtmlInquire(std::int32_t code, std::int32_t buttons) override {
    asked.push_back(code);
    static_cast<void>(buttons);
    // Each inquiry gets the same answer, 0, and no dialog is needed; the code is kept for the test
    // to compare.
    return 0;
  }
  std::vector<std::int32_t> asked;

 private:
  CHtmlDocumentLink link_;
};

TEST_F(HtmlExportMembers, AFileThatCannotBePlacedIsAskedAboutAndTheExportStillSucceeds) {
  testing::TypeAtEnd(*control_, u"x");
  constexpr std::uint32_t kKept = 0xC0000000u;
  // Sets the top bit first, so an export that simply cleared the flags would be noticed by the
  // last check.
  static_cast<void>(Document().SetStateFlags(Document().GetStateFlags() | 0x80000000u));
  const std::uint32_t before = Document().GetStateFlags() & kKept;
  AskingHost host(Document(), *control_);
  CHtmlExportContext context(host);
  ASSERT_EQ(context.Prepare((folder_ / "placed.html").u16string()), 1);
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the export runs.
  std::ofstream(folder_ / "fig.gif") << "GIF";
  ASSERT_NE(context.Downloads(), nullptr);
  // The source exists and the target folder does not, so only the placing can fail.
  ASSERT_EQ(context.Downloads()->AddExportFile(1, 0, u"/no/such/folder/fig.gif", (folder_ / "fig.gif").u16string(), true),
            1);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  EXPECT_EQ(context.Run(*stream), kHtmlExportOk);
  EXPECT_EQ(host.asked, (std::vector<std::int32_t>{kHtmlPlaceFailedInquiry}));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "fig.gif")) << "a generated source goes after the transfer";
  EXPECT_EQ(Document().GetStateFlags() & kKept, before);
}

// Markup that cannot be made fails the export with code 3 and writes
// nothing; the document's kept state bits stay as they were.
TEST_F(HtmlExportMembers, MarkupThatCannotBeMadeFailsTheExportWithCodeThreeAndWritesNothing) {
  Use(kRefusingEngine);
  testing::TypeAtEnd(*control_, u"x");
  AskingHost host(Document(), *control_);
  CHtmlExportContext context(host);
  ASSERT_EQ(context.Prepare((folder_ / "none.html").u16string()), 1);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  // Taken after Prepare, so the comparison covers Run alone.
  const std::uint32_t before = Document().GetStateFlags() & 0xC0000000u;
  EXPECT_EQ(context.Run(*stream), kHtmlExportFailed);
  platform::ElementStat stat;
  ASSERT_EQ(stream->Stat(&stat), platform::S_OK);
  EXPECT_EQ(stat.size, 0u);
  // Shows that the export got as far as making the markup and did not fail at an earlier step.
  EXPECT_FALSE(Calls("HteMakeHTML").empty()) << "the engine was asked";
  EXPECT_EQ(Document().GetStateFlags() & 0xC0000000u, before);
}

// A stream that refuses the bytes, as a full disk would, fails the export
// with the write code; the document's kept state bits stay as they were.
TEST_F(HtmlExportMembers, AStreamThatRefusesTheBytesFailsTheExportWithTheWriteCode) {
  testing::TypeAtEnd(*control_, u"x");
  AskingHost host(Document(), *control_);
  CHtmlExportContext context(host);
  ASSERT_EQ(context.Prepare((folder_ / "full.html").u16string()), 1);
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateFailingMemoryCompoundFile(u"html", 0, &root), platform::S_OK);
  std::shared_ptr<platform::Stream> stream;
  // Opening the stream has to succeed, so that the refusal is met only when Run writes.
  ASSERT_EQ(root->CreateStream(u"html", platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  const std::uint32_t before = Document().GetStateFlags() & 0xC0000000u;
  // A different code from the one for markup that cannot be made, so a caller can tell the two
  // failures apart.
  EXPECT_EQ(context.Run(*stream), kHtmlExportWriteFailed);
  EXPECT_EQ(Document().GetStateFlags() & 0xC0000000u, before);
}

}  // namespace
}  // namespace mavo::ovmavo
