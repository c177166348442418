/*
 * Checks the format converters from the file transfer that picks one by code up to the Load and
 * SaveCopyAs members that users call. The fixture tests drive a real editor and compare files on
 * disk with the document's text. The HtmlConverter and RtfConverter tests replace the document
 * with RecordingDocument, which plays back scripted answers and logs the calls it gets, so the
 * order of the steps can be compared. In both halves a CFileTransfer must have made its format
 * object before its converter can be used.
 */
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/html_converter.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/member_call.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Binary mode keeps the \r\n pairs that the tests compare. A file that cannot be opened reads as
// an empty string, so absence has to be checked separately.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The member call answers this for a file type without a converter, where CreateFormatObject
// itself answers 3.
constexpr std::int32_t kResultNoConverter = 0x101000A;

// Adds nothing to its base, which supplies frame_ and folder_; it only gives these tests a suite
// name of their own.
class FormatConvertersTest : public DocumentFileTest {};

// The route each code's converter takes, as the transfer asks it; a save
// over a file of another generation is refused unless the flags allow it.
TEST_F(FormatConvertersTest, EachCodeTakesTheRouteOfItsConverter) {
  Editor e(frame_);
  CVantorDocument& document = *DocumentOf(e.Control());
  // Route 0 means refused. For saves the target's extension decides, whatever its case: with no
  // flags code 3 takes .OAW but refuses .obw, and code 4 takes .obw but refuses .oaw. Flag
  // 0x10000000 lifts the refusal for code 3 and 0x200 lifts it for code 4. Codes 21 and 53 have a
  // save route but no load route.
  struct Case {
    int code;
    bool save;
    std::u16string target;
    std::uint32_t flags;
    int route;
  } cases[] = {
      {1, false, u"", 0, 0x200},          {1, true, u"/d/a.oxw", 0, 0},
      {2, false, u"", 0, 0x200},          {2, true, u"/d/a.osw", 0, 0x200},
      {3, false, u"", 0, 0x400},          {3, true, u"/d/a.obw", 0, 0},
      {3, true, u"/d/a.OAW", 0, 0x400},   {3, true, u"/d/a.obw", 0x10000000, 0x400},
      {8, true, u"/d/a.omw", 0, 0x400},   {8, true, u"/d/a.oaw", 0, 0},
      {4, false, u"", 0, 0x400},          {4, true, u"/d/a.obw", 0, 0x400},
      {4, true, u"/d/a.oaw", 0, 0},       {4, true, u"/d/a.oaw", 0x200, 0x400},
      {9, true, u"/d/a.ouw", 0, 0x400},   {6, true, u"/d/a.obw", 0, 0},
      {6, true, u"/d/a.Omd", 0, 0x400},   {10, true, u"/d/a.ovw", 0, 0x400},
      {18, false, u"", 0, 0x600},         {25, false, u"", 0, 0x600},
      {21, false, u"", 0, 0},             {21, true, u"/d/a.txt", 0, 0x600},
      {16, false, u"", 0, 0x600},         {17, true, u"/d/a.csv", 0, 0x600},
      {105, false, u"", 0, 0x600},        {105, true, u"/d/a.htm", 0, 0x600},
      {102, false, u"", 0, 0x600},        {102, true, u"/d/a.rtf", 0, 0x600},
      {53, false, u"", 0, 0},             {53, true, u"/d/a.rtf", 0, 0x600},
  };
  for (const Case& c : cases) {
    // A fresh slot and transfer per row keep one row's converter and target from reaching the
    // next.
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    // The answer depends on both the target and the converter, so both are in place before the
    // capability is asked.
    transfer.SetTarget(c.target, false);
    ASSERT_EQ(transfer.CreateFormatObject(c.code), 0) << c.code;
    const int route = c.save ? transfer.SaveCapability(c.flags, nullptr) : transfer.LoadCapability(c.flags, nullptr);
    EXPECT_EQ(route, c.route) << "code " << c.code << (c.save ? " save " : " load ") << std::string(c.target.begin(), c.target.end());
  }
  // Codes of no converter below 100; outside converters with nothing registered.
  for (const int code : {0, 7, 19, 20, 32, 90, 99}) {
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    EXPECT_EQ(transfer.CreateFormatObject(code), 3) << code;
  }
  // Being 100 or more is not enough to be refused this way: 102 and 105 got their converters in
  // the table above. These three codes answer 5, which keeps them apart from the 3 of the codes
  // below 100.
  for (const int code : {100, 101, 150}) {
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    EXPECT_EQ(transfer.CreateFormatObject(code), 5) << code;
  }
}

// SaveAs by file-type number reaches the converters: the text kinds write
// their files, numbers of no converter leave the document and disk alone.
TEST_F(FormatConvertersTest, SaveAsByFileTypeWritesThroughTheConverters) {
  Editor e(frame_);
  e.Type(u"a,b\nc");
  // Type 10 writes the text with each \n as \r\n and adds no line end after the last paragraph.
  // Type 11 writes each paragraph as a quoted field on a line of its own, so the comma in "a,b"
  // stays part of the text, and it also ends the last line.
  struct Case {
    int type;
    const char* file;
    std::int32_t result;
    std::string written;  // empty: no file
  } cases[] = {
      {10, "t.txt", 0, "a,b\r\nc"},
      {11, "l1.csv", 0, "\"a,b\"\r\n\"c\"\r\n"},
      {15, "none.txt", kResultNoConverter, ""},
      {4, "four.txt", kResultNoConverter, ""},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder_ / c.file;
    // The file type is the fifth argument; the three before it are passed as default Arg values.
    EXPECT_EQ(CallMember(e.Doc(), u"SaveCopyAs", {U16(file), Arg(), Arg(), Arg(), c.type}).ToLong(), c.result)
        << c.type;
    // FileText cannot tell a missing file from an empty one, so a refused type is checked against
    // the disk itself.
    if (c.written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(file)) << c.type;
    } else {
      EXPECT_EQ(FileText(file), c.written) << c.type;
    }
  }
  // Four saves, two of them refused, must leave the open document's text unchanged.
  EXPECT_EQ(e.MainText(), u"a,b\nc");
}

// The two interchange kinds read a comma-separated file field by field.
TEST_F(FormatConvertersTest, InterchangeTextsLoadFieldByField) {
  const std::filesystem::path file = folder_ / "in.csv";
  std::ofstream(file, std::ios::binary) << "x, \"y,z\"\r\nw\r\n";
  // Both types drop the blank after the comma and the quotes, and keep the quoted comma. They
  // differ in what follows a field inside a record: for x and y,z type 11 starts a new line, while
  // type 12 puts a tab between them.
  struct Case {
    int type;
    std::u16string text;
  } cases[] = {{11, u"x\ny,z\nw\n"}, {12, u"x\ty,z\nw\n"}};
  for (const Case& c : cases) {
    Editor e(frame_);
    // The expected texts do not contain this word, so a load has to replace the document and not
    // add to it.
    e.Type(u"old");
    EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file), Arg(), c.type}).ToLong(), 0) << c.type;
    EXPECT_EQ(e.MainText(), c.text) << c.type;
  }
}

// Footnote interchange text is written only: loading it is refused, while
// the same file loads as plain text.
TEST_F(FormatConvertersTest, FootnoteTextIsNotLoaded) {
  const std::filesystem::path file = folder_ / "notes.txt";
  std::ofstream(file, std::ios::binary) << "note";
  Editor e(frame_);
  // Type 13 maps to code 21, for which the converter gives no load route, while type 10 below maps
  // to 18, which reads the same bytes.
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file), Arg(), 13}).ToLong(), kResultLoadFailed);
  // The refused load must not give the document the file's name either.
  EXPECT_EQ(e.Text(e.Get(u"FullName")), u"");
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file), Arg(), 10}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"note");
}

// Bytes a converter writes for the document, as its save route hands it a stream.
std::string WrittenByConverter(Editor& e, int code) {
  std::int32_t slot = 0;
  CFileTransfer transfer(*DocumentOf(e.Control()), slot);
  std::shared_ptr<Stream> out;
  // The order matters: Converter() is used only after CreateFormatObject has succeeded, and the
  // stream is moved back to its start after the save, because reading from the end would give
  // nothing.
  if (transfer.CreateFormatObject(code) != 0 || CreateMemoryStream(&out) != S_OK ||
      transfer.Converter()->SaveToStream(*out, code, 0, nullptr) != 0 || out->Seek(0, SeekOrigin::Set) != S_OK) {
    ADD_FAILURE() << "code " << code << " wrote nothing";
    return {};
  }
  // The read takes up to 65536 bytes, and the string is then cut down to the count really read.
  std::string bytes(1 << 16, '\0');
  std::uint32_t got = 0;
  EXPECT_EQ(out->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
  bytes.resize(got);
  return bytes;
}

// The write-only codes: a file of 53 (RTF for another vendor, as its
// converter writes it) or 21 (footnote text) is refused by the document file
// under that code, as the converter takes no load route (4), and the
// document stays as it was; the same files load under the codes that read them.
TEST_F(FormatConvertersTest, AFileOfAWriteOnlyCodeIsRefusedUnderItAndLoadsUnderItsReader) {
  constexpr int kNoCapability = 4;
  std::string vendorRtf;
  {
    Editor writer(frame_);
    writer.Type(u"written once");
    vendorRtf = WrittenByConverter(writer, 53);
  }
  ASSERT_FALSE(vendorRtf.empty());
  struct Case {
    int code;
    const char* file;
    std::string bytes;
    int reader;  // the code that reads the file
  } cases[] = {{53, "vendor.rtf", vendorRtf, 102}, {21, "notes.txt", "written once\r\n", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::filesystem::path file = folder_ / c.file;
    std::ofstream(file, std::ios::binary) << c.bytes;
    // Read back from disk so that the comparison after the refused load is between two states of
    // the same file.
    const std::string bytes = FileText(file);
    Editor e(frame_);
    e.Type(u"kept");
    CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
    FormatRequest refused;
    // The result comes straight from the document file, so it is the plain status 4 and not the
    // longer code a member call returns.
    EXPECT_EQ(docFile.Load(U16(file), std::nullopt, c.code, 0, refused), kNoCapability);
    EXPECT_EQ(e.MainText(), u"kept");
    EXPECT_EQ(FileText(file), bytes) << "the file is left as it was";
    FormatRequest read;
    ASSERT_EQ(docFile.Load(U16(file), std::nullopt, c.reader, 0, read), 0);
    // A search and not an equality, because an RTF load can put tags around the words.
    EXPECT_NE(e.MainText().find(u"written once"), std::u16string::npos);
  }
}

// A text converter offers no layout import (mode 3).
TEST_F(FormatConvertersTest, TextConverterRefusesTheLayoutImportMode) {
  const std::filesystem::path file = folder_ / "plain.txt";
  std::ofstream(file, std::ios::binary) << "words";
  Editor e(frame_);
  e.Type(u"kept");
  CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
  // The load below passes 0 as its code and 3 as its mode; the format is given by name beforehand.
  docFile.SetFormatName(u"Text");
  FormatRequest request;
  EXPECT_EQ(docFile.Load(U16(file), std::nullopt, 0, 3, request), 41);
  EXPECT_EQ(e.MainText(), u"kept");
}

// Without the HTML converter's rule-file setting the parser cannot start:
// the load fails as a failed conversion, never success.
TEST_F(FormatConvertersTest, HtmlWithoutTheRuleFileSettingFailsTheLoad) {
  constexpr std::int32_t kResultConversionFailed = 0x01010838;
  const std::filesystem::path html = folder_ / "page.html";
  std::ofstream(html, std::ios::binary) << "<html><p>hi</p>";
  Editor e(frame_);
  // The type argument is a format name here, where the other tests pass a number.
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(html), Arg(), u"HTML"}).ToLong(), kResultConversionFailed);
}

// A document saved as RTF reads back through the RTF import with its
// paragraphs, its Japanese text, a brace and a bold run; the other vendor's
// form (53, no public type) writes the same RTF.
TEST_F(FormatConvertersTest, ADocumentSavedAsRtfReadsBackThroughTheImport) {
  {
    const int type = 102;
    Editor e(frame_);
    e.Type(u"日本語の{文}\nsecond line");
    CharAttr bold;
    // The attribute is read from the text first so that only the bold switch differs when it is
    // written back. It goes to the first two characters, which leaves the third as the plain one
    // to compare with.
    ASSERT_TRUE(e.Main().GetCharAttr(0, bold));
    CharAttrRef(bold).SetSwitch26(true);
    const CharAttr both[2] = {bold, bold};
    ASSERT_EQ(e.Main().WriteCharAttrs(0, 2, both), 2);
    const std::filesystem::path out = folder_ / ("out" + std::to_string(type) + ".rtf");
    ASSERT_EQ(CallMember(e.Doc(), u"SaveCopyAs", {U16(out), Arg(), Arg(), Arg(), type}).ToLong(), 0) << type;
    const std::string rtf = FileText(out);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\deff0{\\fonttbl", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("\\b "), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\{"), std::string::npos) << "a brace of the text is escaped";
    ASSERT_FALSE(rtf.empty());
    // The file ends in a zero byte, so the last character is not the closing brace.
    EXPECT_EQ(rtf.back(), '\0') << "the byte after the closing brace";

    Editor back(frame_);
    ASSERT_EQ(CallMember(back.Doc(), u"Load", {U16(out), Arg(), 102}).ToLong(), 0) << type;
    const std::u16string text = back.MainText();
    EXPECT_NE(text.find(u"日本語の{文}"), std::u16string::npos) << type;
    EXPECT_NE(text.find(u"second line"), std::u16string::npos) << type;
    CharAttr first, third;
    // Positions are looked up in the loaded text because the import may put tags before the words.
    // The first character lies inside the bold run and the third just after it.
    ASSERT_TRUE(back.Main().GetCharAttr(static_cast<std::int32_t>(text.find(u"日")), first));
    ASSERT_TRUE(back.Main().GetCharAttr(static_cast<std::int32_t>(text.find(u"語")), third));
    // Bits 26 and 27 form one two-bit value, and 1 and 2 both count as bold. Flags of 0x04000000
    // give 1 and 0x08000000 give 2, so both are on; 0x0C000000 gives 3 and is not.
    const auto boldOn = [](const CharAttr& a) { return ((a.flags >> 26) & 3) == 1 || ((a.flags >> 26) & 3) == 2; };
    EXPECT_TRUE(boldOn(first)) << "bold came back";
    EXPECT_FALSE(boldOn(third));

    // The first editor is still open, so code 53 writes from the very document that SaveCopyAs
    // wrote, and the two outputs can be compared byte for byte.
    std::int32_t slot = 0;
    CFileTransfer transfer(*DocumentOf(e.Control()), slot);
    ASSERT_EQ(transfer.CreateFormatObject(53), 0);
    std::shared_ptr<Stream> vendor;
    ASSERT_EQ(CreateMemoryStream(&vendor), S_OK);
    ASSERT_EQ(transfer.Converter()->SaveToStream(*vendor, 53, 0, nullptr), 0);
    // The 16 spare bytes let a longer output show up as a difference instead of being cut to the
    // expected length.
    std::string bytes(rtf.size() + 16, '\0');
    std::uint32_t got = 0;
    ASSERT_EQ(vendor->Seek(0, SeekOrigin::Set), S_OK);
    ASSERT_EQ(vendor->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
    bytes.resize(got);
    EXPECT_EQ(bytes, rtf);
  }
}

// An RTF file loads through its reader (its text after the tags its
// attributes make); a damaged one is refused, and nothing of it is loaded.
TEST_F(FormatConvertersTest, AnRtfFileLoadsThroughItsReaderAndADamagedOneIsRefused) {
  const std::filesystem::path rtf = folder_ / "doc.rtf";
  std::ofstream(rtf, std::ios::binary) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 Hello\\par second\\par}";
  const std::filesystem::path damaged = folder_ / "damaged.rtf";
  // Neither of the two groups opened here is closed.
  std::ofstream(damaged, std::ios::binary) << "{\\rtf1 open {\\b group";
  Editor e(frame_);
  ASSERT_EQ(CallMember(e.Doc(), u"Load", {U16(rtf), Arg(), 102}).ToLong(), 0);
  const std::u16string text = e.MainText();
  const std::size_t hello = text.find(u"Hello");
  ASSERT_NE(hello, std::u16string::npos);
  // The search starts at Hello, so the second paragraph must also come after the first.
  EXPECT_NE(text.find(u"second", hello), std::u16string::npos);
  EXPECT_EQ(text.find(u"rtf"), std::u16string::npos) << "the words are read, not shown";
  // The same editor is used again, so the check after this also covers text that a failed load
  // might have left behind.
  EXPECT_NE(CallMember(e.Doc(), u"Load", {U16(damaged), Arg(), 102}).ToLong(), 0);
  EXPECT_EQ(e.MainText().find(u"open"), std::u16string::npos);
}

// ---- The HTML and RTF steps against a document that records them ---------

struct ScriptedHtml {
  // The defaults describe a run in which every step succeeds. By the rows below, 0 is a parser
  // that fails to start and 4 a missing parser library.
  int parser = 1;
  // What the parse reports: 1 leads to the build and download steps, 2 to plain text, 3 to
  // downloads only, 5 to no further step with status 0, and 0 to a failure.
  int structure = 1;
  bool tagPass = true;
  bool conversionPass = true;
  std::vector<std::string> calls;
};

// The step object is handed out in a unique_ptr and may be gone when the test reads the log. It
// therefore holds only a reference, and the script, which the test's document owns, has to outlive
// it.
class RecordingImport : public HtmlImportSteps {
 public:
  explicit RecordingImport(ScriptedHtml& script) : script_(script) {}
  // The comma operator logs the call first and then returns the scripted answer, so a step that is
  // told to fail still appears in the log.
  int StartParser() override { return Log("parser"), script_.parser; }
  int ParseText() override { return Log("parse"), script_.structure; }
  bool BuildDocument() override { return Log("build"), script_.tagPass; }
  bool DownloadResources() override { return Log("download"), script_.conversionPass; }
  void MarkReadAsPlainText() override { Log("plain"); }
  void FinishParser() override { Log("finish"); }

 private:
  void Log(const char* what) { script_.calls.emplace_back(what); }
  ScriptedHtml& script_;
};

// Logs the calls whose order or arguments matter, adding the number it was given, so version 6
// becomes load6. The other overrides return fixed neutral answers. The HTML steps write to the
// separate log inside html, so the two lists say nothing about the order between them.
class RecordingDocument final : public DocFileHost {
 public:
  ScriptedHtml html;
  std::vector<std::string> calls;
  std::string imported;

  std::int32_t LoadDocumentStorage(Storage&, int version, std::uint32_t, FormatRequest*) override {
    calls.push_back("load" + std::to_string(version));
    return 0;
  }
  std::int32_t SaveDocumentStorage(Storage&, int type, std::uint32_t, FormatRequest*) override {
    calls.push_back("save" + std::to_string(type));
    return 0;
  }
  // Keeps the first 256 bytes at most, enough for the short texts used here, and logs the call
  // only after the read has succeeded.
  int ImportMainText(Stream& stream) override {
    char buffer[256];
    std::uint32_t got = 0;
    if (Failed(stream.Read(buffer, sizeof buffer, &got))) return 3;
    imported.assign(buffer, got);
    calls.push_back("text");
    return 0;
  }
  int ImportLinkText(Stream&, int) override { return 0; }
  std::int32_t InsertTextAtCaret(Stream&, int command) override {
    calls.push_back("insert" + std::to_string(command));
    return 0;
  }
  std::int32_t ExportText(Stream&, int, bool, std::int16_t) override { return 0; }
  bool HasDocumentModel() override { return true; }
  // Each import gets a new step object over the same script, so the calls collect in one log.
  std::unique_ptr<HtmlImportSteps> MakeHtmlImport() override { return std::make_unique<RecordingImport>(html); }
  std::unique_ptr<HtmlExportSteps> MakeHtmlExport() override { return nullptr; }
  std::int32_t ReadRtf(Stream&, Storage&) override {
    calls.push_back("readRtf");
    return 0;
  }
  // The form tells the two RTF codes apart: 102 arrives as 0 and 53 as 1.
  bool WriteRtf(Storage&, Stream&, const std::u16string&, std::int32_t form) override {
    calls.push_back("writeRtf" + std::to_string(form));
    return true;
  }
  void LayOutDocument() override { calls.push_back("layout"); }
  bool HoldsNothingToSave() override { return false; }
  IUnknown* ControlAutomation() override { return nullptr; }
  bool AskYesNo(const std::u16string&) override { return false; }
  platform::HWND ControlWindow() override { return {}; }
  std::int32_t InquireInstruction(std::int32_t, std::int32_t) override { return -1; }
  void SetPanesRedraw(bool) override {}
  bool InquirePassword(const std::u16string&) override { return false; }
  bool ClearOpenDocument() override { return true; }
  bool TakeMissingFontNotice() override { return false; }
  bool TakeReferenceFilesUnreadable() override { return false; }
  std::int32_t PicturePage() override { return 0; }
  void SetPicturePage(std::int32_t) override {}
  void ReportFileEvent(std::uint16_t) override {}
  void CollectMarkTagNames(std::vector<std::u16string>&) override {}
  std::u16string DocumentPrinterName() override { return {}; }
};

// The stream is moved back to its start, since the converter reads from the current position and
// would otherwise find the end.
std::shared_ptr<Stream> StreamOf(std::string_view bytes) {
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(CreateMemoryStream(&stream), S_OK);
  EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), nullptr), S_OK);
  EXPECT_EQ(stream->Seek(0, SeekOrigin::Set), S_OK);
  return stream;
}

// Finish is the last call in every row, even when the parser did not start. The main text is
// imported in every row too, so a failed status does not mean that no text reached the document.
TEST(HtmlConverter, TheParserAndItsPassesDecideTheStatus) {
  using Calls = std::vector<std::string>;
  // A step that is not reached cannot affect the status: with structure 3 the build would fail but
  // is skipped, so the result is 0, and with 5 both failing passes are skipped. With structure 1 a
  // failed build gives 8 and the download is not tried.
  struct Case {
    const char* what;
    int parser;
    int structure;
    bool tagPass;
    bool conversionPass;
    int status;
    Calls calls;
  } cases[] = {
      {"parser fails", 0, 1, true, true, 8, {"parser", "finish"}},
      {"parser library missing", 4, 1, true, true, 38, {"parser", "finish"}},
      {"parse fails", 1, 0, true, true, 8, {"parser", "parse", "finish"}},
      {"not html", 1, 2, true, true, 0, {"parser", "parse", "plain", "finish"}},
      {"no text: downloads only", 1, 3, false, true, 0, {"parser", "parse", "download", "finish"}},
      {"type check failed", 1, 5, false, false, 0, {"parser", "parse", "finish"}},
      {"all steps", 1, 1, true, true, 0, {"parser", "parse", "build", "download", "finish"}},
      {"build fails", 1, 1, false, true, 8, {"parser", "parse", "build", "finish"}},
      {"download fails", 1, 1, true, false, 8, {"parser", "parse", "build", "download", "finish"}},
  };
  for (const Case& c : cases) {
    RecordingDocument document;
    // The braces fill ScriptedHtml in the order its fields are declared, and the last pair empties
    // the log.
    document.html = {c.parser, c.structure, c.tagPass, c.conversionPass, {}};
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    ASSERT_EQ(transfer.CreateFormatObject(105), 0);
    std::shared_ptr<Stream> stream = StreamOf("<p>x</p>");
    EXPECT_EQ(transfer.Converter()->LoadFromStream(*stream, 105, 0, nullptr), c.status) << c.what;
    EXPECT_EQ(document.html.calls, c.calls) << c.what;
    EXPECT_EQ(document.imported, "<p>x</p>") << c.what;
  }
}

// Inserting an HTML file takes its text as it is: no HTML pass runs.
TEST(HtmlConverter, AnInsertRunsNoHtmlPass) {
  RecordingDocument document;
  std::int32_t slot = 0;
  CFileTransfer transfer(document, slot);
  ASSERT_EQ(transfer.CreateFormatObject(105), 0);
  std::shared_ptr<Stream> stream = StreamOf("<p>x</p>");
  // The 2 in the flags makes this an insert, where the rows above pass 0.
  static_cast<void>(transfer.Converter()->LoadFromStream(*stream, 105, 2, nullptr));  // the text converter's answer
  // An empty log means that not even the parser start or the finish step was asked for.
  EXPECT_TRUE(document.html.calls.empty());
}

// An RTF export lays the document out before the document is written for
// the writer; the vendor's form tells the writer so; RTF loads read the
// reader's document as the current format.
TEST(RtfConverter, ExportLaysOutFirstAndLoadReadsTheCurrentFormat) {
  // Flag 8 on a save leaves out the layout step and nothing else: the storage is still written as
  // type 6 before the RTF writer runs. A load goes the other way, with the RTF reader first and
  // then the storage loaded as version 6.
  struct Case {
    int code;
    bool save;
    std::uint32_t flags;
    std::vector<std::string> calls;
  } cases[] = {
      {102, true, 0, {"layout", "save6", "writeRtf0"}},
      {53, true, 0, {"layout", "save6", "writeRtf1"}},
      {102, true, 8, {"save6", "writeRtf0"}},
      {102, false, 0, {"readRtf", "load6"}},
  };
  for (const Case& c : cases) {
    RecordingDocument document;
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    ASSERT_EQ(transfer.CreateFormatObject(c.code), 0);
    // An empty stream is enough, because the recording document's RTF methods log the call without
    // touching the stream.
    std::shared_ptr<Stream> stream = StreamOf("");
    const int status = c.save ? transfer.Converter()->SaveToStream(*stream, c.code, c.flags, nullptr)
                              : transfer.Converter()->LoadFromStream(*stream, c.code, c.flags, nullptr);
    EXPECT_EQ(status, 0) << c.code;
    // The whole list is compared, so an extra call or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(document.calls, c.calls) << c.code << " flags " << c.flags;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
