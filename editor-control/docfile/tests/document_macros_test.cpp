// A document's macros in its file: the site's own macros, an older product's
// macro block kept as read or converted when the user agrees, and both
// carried into another file and into the older format. Files are loaded and
// saved by name as a host does; the host answers the control's questions.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <cstdlib>
#include <cstring>

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/document_macros.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/side_storage_files.h"
#include "editor-control/rendering/print_job.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/core/control_side_storages.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/view_hosts/control_print_host.h"
#include "platform/com/ole_object.h"
#include "platform/macro/macro_collection.h"
#include "platform/macro/macros_object/macros_object.h"
#include "platform/makers/maker_library.h"
#include "platform/print/print_document.h"
#include "platform/storage/compound_file.h"

extern "C" std::int32_t QWERTY(std::uint32_t control, std::int32_t code, void* input, void* output);

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kAsk = 0x1010857;
constexpr std::int32_t kToldConverted = 0x1010856;
constexpr std::int32_t kToldNotConvertible = 0x1012408;
constexpr std::int32_t kToldOldSave = 0x1010879;
constexpr std::int32_t kToldOldSaveOther = 0x101087A;
constexpr std::int32_t kYes = 5;
constexpr std::int32_t kNo = 7;

// The converter answers the script in braces.
std::intptr_t ConvertScript(const std::intptr_t* args, std::size_t) {
  const std::string answer = "{" + std::string(reinterpret_cast<const char*>(args[0])) + "}";
  char* out = static_cast<char*>(std::malloc(answer.size() + 1));
  std::memcpy(out, answer.c_str(), answer.size() + 1);
  return reinterpret_cast<std::intptr_t>(out);
}
constexpr MakerExport kConverterExports[] = {{"#10", &ConvertScript}};
constexpr MakerLibraryImage kConverter{"MAVOSMFC.DLL", kConverterExports};

// The host of a macro object that cannot tell how many macros it holds.
class UncountedMacroHost final : public DocumentMacroHost, private MacroSiteAccess {
 public:
  bool MacrosAllowed() override { return true; }
  MacroSiteAccess* MacroSite(bool) override { return this; }
  std::int32_t Inquire(std::int32_t message, std::int32_t) override {
    asked.push_back(message);
    return kYes;
  }
  std::vector<std::int32_t> asked;

 private:
  HRESULT LoadMacros(Storage&) override { return E_FAIL; }
  HRESULT SaveMacros(Storage&) override { return E_FAIL; }
  std::int32_t Count() override { return -1; }
  bool Add(std::u16string_view, std::u16string_view, std::u16string_view) override { return false; }
  void AdditionsComplete() override {}
  void KeepOldHead(std::uint32_t, const OldHead&) override {}
  std::uint32_t OldSize() const override { return 0; }
  const OldHead& OldHeadBytes() const override { return head_; }
  OldHead head_{};
};

struct OldMacro {
  std::string name;
  std::string comment;
  std::string script;
  std::uint16_t flags = 0;
};

void PutLE32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Size, an 18-byte header with the count at offset 4, a table of 108-byte
// entries (name, comment at 32, flags at 96, script offset and length at 100
// and 104), then the scripts.
Bytes OldBlock(const std::vector<OldMacro>& macros) {
  Bytes table(macros.size() * 108, 0);
  Bytes scripts;
  for (std::size_t i = 0; i < macros.size(); ++i) {
    const OldMacro& m = macros[i];
    std::uint8_t* e = table.data() + i * 108;
    std::memcpy(e, m.name.data(), m.name.size());
    std::memcpy(e + 32, m.comment.data(), m.comment.size());
    e[96] = static_cast<std::uint8_t>(m.flags);
    PutLE32(table, i * 108 + 100, static_cast<std::uint32_t>(table.size() + scripts.size()));
    PutLE32(table, i * 108 + 104, static_cast<std::uint32_t>(m.script.size()));
    scripts.insert(scripts.end(), m.script.begin(), m.script.end());
  }
  Bytes head(22, 0);
  for (std::size_t i = 4; i < 22; ++i) head[i] = static_cast<std::uint8_t>(0xA0 + i);
  head[8] = static_cast<std::uint8_t>(macros.size());
  head[9] = 0;
  PutLE32(head, 0, static_cast<std::uint32_t>(22 + table.size() + scripts.size()));
  return Concat({head, table, scripts});
}

// What a document file's "DocumentMacro" holds: site macros, an old block, the leftover of older files.
struct MacroStorage {
  std::vector<platform::StoredMacro> site;
  bool withSite = false;
  std::optional<Bytes> data;
  bool leftover = false;
};

MacroStorage SiteAndOldBlock(std::u16string_view comments, const Bytes& data) {
  MacroStorage m;
  m.withSite = true;
  m.site = {{u"Site", std::u16string(comments), u"x"}};
  m.data = data;
  return m;
}

void PutMacroStorage(const std::filesystem::path& file, const MacroStorage& m) {
  const std::shared_ptr<Storage> root = Open(file, kWrite);
  std::shared_ptr<Storage> macros;
  ASSERT_EQ(root->CreateStorage(u"DocumentMacro", kCreate, &macros), S_OK);
  if (m.withSite) {
    platform::MacroCollection collection;
    for (const auto& s : m.site) ASSERT_EQ(collection.Add(s.name, s.comments, s.script), S_OK);
    std::shared_ptr<Storage> site;
    ASSERT_EQ(macros->CreateStorage(u"Macros", kCreate, &site), S_OK);
    ASSERT_EQ(collection.Save(*site), S_OK);
    ASSERT_EQ(platform::WriteClassStg(*site, platform::macros::kClsid), S_OK);
    ASSERT_EQ(site->Commit(), S_OK);
  }
  if (m.data) {
    std::shared_ptr<Storage> old;
    ASSERT_EQ(macros->CreateStorage(u"V6Data", kCreate, &old), S_OK);
    PutStream(*old, u"Data", *m.data);
    ASSERT_EQ(old->Commit(), S_OK);
  }
  if (m.leftover) {
    std::shared_ptr<Storage> leftover;
    ASSERT_EQ(macros->CreateStorage(u"BaseStorage0", kCreate, &leftover), S_OK);
    ASSERT_EQ(leftover->Commit(), S_OK);
  }
  ASSERT_EQ(macros->Commit(), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
}

// The old block a saved file carries (none when it has no "V6Data").
std::optional<Bytes> SavedOldBlock(const std::filesystem::path& file) {
  std::shared_ptr<Storage> macros, old;
  if (Failed(Open(file)->OpenStorage(u"DocumentMacro", kRead, &macros)) ||
      Failed(macros->OpenStorage(u"V6Data", kRead, &old))) {
    return std::nullopt;
  }
  return StreamBytes(*old, u"Data");
}

// The sink outlives the control it listens to.
struct HeldSink {
  RecordingSink sink_;
};

// A control whose host answers every question the same way and notes which were asked.
class AnsweredEditor : private HeldSink, public Editor {
 public:
  AnsweredEditor(HWND frame, std::int32_t answer) : Editor(frame) {
    IOVMavoEventSource* source = nullptr;
    EXPECT_EQ(Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
    std::uint32_t cookie = 0;
    EXPECT_EQ(source->Advise(&sink_, &cookie), S_OK);
    source->Release();
    const std::uint32_t number = Control().InstanceNumber();
    sink_.answer = [number, answer](std::int32_t dispid, MacroValueRecord*) {
      std::int32_t a = answer;
      if (dispid == kEventInquireInstruction) QWERTY(number, 100, &a, nullptr);
    };
  }
  std::vector<std::int32_t> Asked() const {
    std::vector<std::int32_t> ids;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction) ids.push_back(std::stoi(e.args.at(0).substr(3)));
    }
    return ids;
  }
  // name=script pairs of the document's macros, in order.
  std::vector<std::string> SiteMacros() {
    std::vector<std::string> out;
    CVantMacrosSite* site = DocumentOf(Control())->MacrosSite(false);
    if (!site) return out;
    // Read back as the file keeps them: the site saves into a storage of its own.
    std::shared_ptr<Storage> saved;
    if (platform::Failed(platform::CreateMemoryCompoundFile(kCreate, &saved)) ||
        platform::Failed(site->SaveMacros(*saved))) {
      return {"<unsaved>"};
    }
    platform::MacroCollection collection;
    if (platform::Failed(collection.Load(*saved))) return {"<unreadable>"};
    for (std::int32_t i = 0; i < collection.Count(); ++i) {
      const platform::StoredMacro* m = collection.Item(i);
      out.push_back(std::string(m->name.begin(), m->name.end()) + "/" +
                    std::string(m->comments.begin(), m->comments.end()) + "=" +
                    std::string(m->script.begin(), m->script.end()));
    }
    return out;
  }
};

class DocumentMacrosTest : public DocumentFileTest {
 protected:
  void TearDown() override {
    static_cast<void>(UnregisterMakerLibrary(kConverter.fileName));  // a case may not have registered it
    DocumentFileTest::TearDown();
  }
  // Without macros the file has no "DocumentMacro" at all.
  std::filesystem::path SavedDocument(const std::string& name, const std::optional<MacroStorage>& macros) {
    const std::filesystem::path file = folder_ / name;
    Editor e(frame_);
    e.Type(u"macros");
    EXPECT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    if (macros) PutMacroStorage(file, *macros);
    return file;
  }
};

const std::vector<OldMacro> kTwoOld = {{"Hello", "greets", "say hi"}, {"Bye", "parts", "say bye"}};

TEST_F(DocumentMacrosTest, SiteMacrosLoadWithTheOldBlockKeptUnaskedAndASaveAsWritesBothWithoutTheLeftover) {
  MacroStorage stored;
  stored.withSite = true;
  stored.site = {{u"Site", u"own", u"print(1)"}};
  stored.data = OldBlock(kTwoOld);
  stored.leftover = true;
  const std::filesystem::path file = SavedDocument("both.omd", stored);
  ASSERT_TRUE(RegisterMakerLibrary(kConverter));
  AnsweredEditor e(frame_, kYes);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.SiteMacros(), std::vector<std::string>{"Site/own=print(1)"}) << "the old block is not converted";
  EXPECT_TRUE(e.Asked().empty());

  // Saved in place, the older files' leftover goes.
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  {
    std::shared_ptr<Storage> macros;
    ASSERT_EQ(Open(file)->OpenStorage(u"DocumentMacro", kRead, &macros), S_OK);
    EXPECT_FALSE(HasElement(*macros, u"BaseStorage0"));
    EXPECT_TRUE(HasElement(*macros, u"Macros"));
  }
  const std::filesystem::path copy = folder_ / "both-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(SavedOldBlock(copy), stored.data);
  std::shared_ptr<Storage> macros;
  ASSERT_EQ(Open(copy)->OpenStorage(u"DocumentMacro", kRead, &macros), S_OK);
  EXPECT_TRUE(HasElement(*macros, u"Macros"));
  EXPECT_FALSE(HasElement(*macros, u"BaseStorage0"));

  // The copy loads as the original did, in a control that never held it.
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  AnsweredEditor again(frame_, kYes);
  ASSERT_EQ(again.Call(u"Load", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(again.SiteMacros(), std::vector<std::string>{"Site/own=print(1)"});
  // A document without macros leaves none of these behind.
  const std::filesystem::path plain = SavedDocument("plain.omd", std::nullopt);
  ASSERT_EQ(again.Call(u"Load", {U16(plain)}).ToLong(), 0);
  EXPECT_TRUE(again.SiteMacros().empty());
  const std::filesystem::path plainCopy = folder_ / "plain-copy.omd";
  ASSERT_EQ(again.Call(u"SaveAs", {U16(plainCopy)}).ToLong(), 0);
  EXPECT_FALSE(HasElement(*Open(plainCopy), u"DocumentMacro"));
}

TEST_F(DocumentMacrosTest, AnOldBlockAloneBecomesSiteMacrosOnlyWhenTheUserAgrees) {
  struct Case {
    const char* what;
    std::int32_t answer;
    bool library;
    std::vector<OldMacro> old;
    std::vector<std::string> site;
    std::vector<std::int32_t> asked;
  };
  const std::vector<Case> cases = {
      {"agreed", kYes, true, kTwoOld, {"Hello/greets={say hi}", "Bye/parts={say bye}"}, {kAsk, kToldConverted}},
      {"refused", kNo, true, kTwoOld, {}, {kAsk}},
      {"no converter", kYes, false, kTwoOld, {}, {kAsk}},
      {"one marked", kYes, true, {{"Keep", "x", "a", 4}, {"Go", "y", "b"}}, {"Go/y={b}"}, {kAsk}},
      // The second addition fails: the macros added stay, nothing is told.
      {"one addition failed", kYes, true, {{"Twin", "a", "x"}, {"Twin", "b", "y"}}, {"Twin/a={x}"}, {kAsk}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MacroStorage stored;
    stored.data = OldBlock(c.old);
    const std::filesystem::path file = SavedDocument(std::string(c.what) + ".omd", stored);
    if (c.library) {
      ASSERT_TRUE(RegisterMakerLibrary(kConverter));
    }
    AnsweredEditor e(frame_, c.answer);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    EXPECT_EQ(e.SiteMacros(), c.site);
    EXPECT_EQ(e.Asked(), c.asked);
    // Converted or not, the block goes into the next file as it came.
    const std::filesystem::path copy = folder_ / (std::string(c.what) + "-copy.omd");
    ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
    EXPECT_EQ(SavedOldBlock(copy), stored.data);
    static_cast<void>(UnregisterMakerLibrary(kConverter.fileName));
  }
}

TEST_F(DocumentMacrosTest, DamagedOldBlocksKeepNothingAndNothingOutsideTheBlockIsConverted) {
  Bytes small = OldBlock(kTwoOld);
  PutLE32(small, 0, 21);
  Bytes past = OldBlock(kTwoOld);
  PutLE32(past, 0, static_cast<std::uint32_t>(past.size() + 1));
  // The second script runs one byte past the block's end.
  Bytes outside = OldBlock(kTwoOld);
  PutLE32(outside, 22 + 108 + 104, 8);
  struct Case {
    const char* what;
    Bytes data;
    bool kept;
    std::vector<std::string> site;
  };
  const std::vector<Case> cases = {
      {"size below its header", small, false, {}},
      {"size past the stream", past, false, {}},
      {"script outside", outside, true, {"Hello/greets={say hi}"}},
  };
  ASSERT_TRUE(RegisterMakerLibrary(kConverter));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MacroStorage stored;
    stored.data = c.data;
    const std::filesystem::path file = SavedDocument("damaged.omd", stored);
    AnsweredEditor e(frame_, kYes);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    EXPECT_EQ(e.SiteMacros(), c.site);
    const std::filesystem::path copy = folder_ / "damaged-copy.omd";
    ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
    EXPECT_EQ(SavedOldBlock(copy), c.kept ? std::optional<Bytes>(c.data) : std::nullopt);
  }
}

TEST_F(DocumentMacrosTest, APrintCopyOrAControlWithMacrosOffLoadsNone) {
  const MacroStorage stored = SiteAndOldBlock(u"", OldBlock(kTwoOld));
  const std::filesystem::path file = SavedDocument("copy.omd", stored);
  for (const bool printCopy : {true, false}) {
    SCOPED_TRACE(printCopy ? "print copy" : "macros off");
    AnsweredEditor e(frame_, kYes);
    if (printCopy) {
      e.Control().SetAuxiliaryRole(4);
    } else {
      e.Control().SetMacrosEnabled(false);
    }
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    EXPECT_EQ(DocumentOf(e.Control())->MacrosSite(false), nullptr);
    EXPECT_TRUE(e.Asked().empty());
    const std::filesystem::path copy = folder_ / "copy-copy.omd";
    ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
    EXPECT_FALSE(HasElement(*Open(copy), u"DocumentMacro"));
  }
}

TEST_F(DocumentMacrosTest, ABackgroundPrintsCopyOfTheDocumentLoadsItWithoutMacrosOrForeignElements) {
  const MacroStorage stored = SiteAndOldBlock(u"own", OldBlock(kTwoOld));
  const std::filesystem::path file = SavedDocument("print.omd", stored);
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    PutStream(*root, u"Extra", {1, 2, 3});
    ASSERT_EQ(root->Commit(), S_OK);
  }
  AnsweredEditor e(frame_, kYes);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  // The job's steps as the print member and the worker take them.
  CPrintJob job(nullptr);
  ControlPrintCopySource source(e.Control());
  ASSERT_EQ(job.SaveTempCopy(source), 1);
  // The document went aside whole, macros and the unknown stream with it.
  ASSERT_NE(job.SavedCopy(), nullptr);
  EXPECT_TRUE(HasElement(*job.SavedCopy(), u"DocumentMacro"));
  EXPECT_TRUE(HasElement(*job.SavedCopy(), u"Extra"));
  ASSERT_EQ(job.CreatePrintCopy(source), 1);
  auto* copy = static_cast<ControlPrintCopy*>(job.Copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->Source(), &e.Control());
  EXPECT_EQ(copy->Control().AuxiliaryRole(), 4);
  EXPECT_EQ(e.Control().AuxiliaryRole(), 0);

  ASSERT_EQ(job.LoadPrintCopy(), 1);
  EXPECT_EQ(job.ErrorNumber(), 0);
  EXPECT_EQ(DocumentOf(copy->Control())->HasText(), 1);
  EXPECT_EQ(DocumentOf(copy->Control())->MacrosSite(false), nullptr);
  EXPECT_FALSE(copy->Control().GetDocument()->GetDocFile()->Macros().HasOldBlock());
  EXPECT_FALSE(copy->Control().GetDocument()->GetDocFile()->ForeignElements().HasKept());
  EXPECT_TRUE(e.Asked().empty());
  // The user's document keeps its own.
  EXPECT_EQ(e.SiteMacros(), std::vector<std::string>{"Site/own=x"});
  EXPECT_TRUE(e.Control().GetDocument()->GetDocFile()->ForeignElements().HasKept());

  // PrintOut's thirteenth argument, BackBroundPrint: the worker prints the
  // copy, asking nothing about the macros.
  const std::filesystem::path pdf = folder_ / "print-macros.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  std::vector<MacroValue> args(16);
  args[12].SetLong(1);
  MacroValue queued;
  ASSERT_EQ(MacroCallByName(e.Doc(), u"PrintOut", kInvokeMethod, args.data(), 16, queued), S_OK);
  ASSERT_EQ(queued.ToLong(), 0);
  MacroValue count;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(MacroCallByName(e.Doc(), u"PrintingObjectCount", kInvokeGet, nullptr, 0, count), S_OK);
    if (count.ToLong() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ClearPrintDestination();
  EXPECT_EQ(count.ToLong(), 0);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(e.Asked().empty());
}

TEST_F(DocumentMacrosTest, TheOlderFormatCarriesTheOldBlockAsRecord29) {
  const MacroStorage stored = SiteAndOldBlock(u"", OldBlock({{"Keep", "x", "a", 4}, {"Go", "y", "b"}}));
  const std::filesystem::path file = SavedDocument("old-macros.omd", stored);
  const std::filesystem::path old = folder_ / "old-macros.obw";
  {
    AnsweredEditor e(frame_, kYes);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    // The site's own macros have no place there: the user is told.
    ASSERT_EQ(SaveAsWithPicture(e, old, false, 0, 60), 0);
    EXPECT_EQ(e.Asked(), std::vector<std::int32_t>{kToldOldSave});
    EXPECT_EQ(StreamBytes(*Open(old), RecordName(29)), *stored.data);

    // A request with its last word set tells the other message; a site that cannot count fails.
    CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
    oldformat::CRecordCodec codec(nullptr);
    std::shared_ptr<Storage> records;
    ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &records), S_OK);
    ControlMacroHost host(e.Control());
    EXPECT_EQ(docFile.Macros().SaveDocumentMacros(*records, 4, host), -32) << "only the named-stream formats";
    ASSERT_EQ(docFile.Macros().SaveOldMacros(codec, *records, 1, host), 1);
    EXPECT_EQ(e.Asked().back(), kToldOldSaveOther);
    EXPECT_EQ(StreamBytes(*records, RecordName(29)), *stored.data);

    // A macro object that cannot tell its count fails the save before anything is asked or written.
    std::shared_ptr<Storage> uncounted;
    ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &uncounted), S_OK);
    UncountedMacroHost cannotCount;
    EXPECT_EQ(docFile.Macros().SaveOldMacros(codec, *uncounted, 0, cannotCount), -32);
    EXPECT_TRUE(cannotCount.asked.empty());
    EXPECT_FALSE(HasElement(*uncounted, RecordName(29)));
  }
  // Read back: one macro cannot be converted, the user is told and the load goes on.
  ASSERT_TRUE(RegisterMakerLibrary(kConverter));
  AnsweredEditor e(frame_, kYes);
  ASSERT_EQ(e.Call(u"Load", {U16(old)}).ToLong(), 0);
  EXPECT_EQ(e.Asked(), (std::vector<std::int32_t>{kAsk, kToldNotConvertible}));
  EXPECT_EQ(e.SiteMacros(), std::vector<std::string>{"Go/y={b}"});
  const std::filesystem::path back = folder_ / "old-macros-back.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(back)}).ToLong(), 0);
  EXPECT_EQ(SavedOldBlock(back), stored.data);

  // A repeated name fails its second addition: the first stays, the load goes on untold.
  const MacroStorage twice = SiteAndOldBlock(u"", OldBlock({{"Same", "a", "x"}, {"Same", "b", "y"}}));
  const std::filesystem::path twiceFile = SavedDocument("twice.omd", twice);
  const std::filesystem::path twiceOld = folder_ / "twice.obw";
  {
    AnsweredEditor writer(frame_, kYes);
    ASSERT_EQ(writer.Call(u"Load", {U16(twiceFile)}).ToLong(), 0);
    ASSERT_EQ(SaveAsWithPicture(writer, twiceOld, false, 0, 60), 0);
  }
  AnsweredEditor reader(frame_, kYes);
  ASSERT_EQ(reader.Call(u"Load", {U16(twiceOld)}).ToLong(), 0);
  EXPECT_EQ(reader.Asked(), std::vector<std::int32_t>{kAsk});
  EXPECT_EQ(reader.SiteMacros(), std::vector<std::string>{"Same/a={x}"});
}

TEST_F(DocumentMacrosTest, ADocumentHoldingAllSixComesBackAsItWasFromAnotherFile) {
  const MacroStorage stored = SiteAndOldBlock(u"own", OldBlock(kTwoOld));
  const std::filesystem::path file = SavedDocument("six.omd", stored);
  PutToolbox(file);
  const Bytes mergeName = {0, 1, 0, 2, 'd', 'b'};
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    PutStream(*root, u"MergeDataName", mergeName);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  const Bytes note = {9, 8, 7};
  const std::filesystem::path copy = folder_ / "six-copy.omd";
  {
    AnsweredEditor e(frame_, kYes);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    MacroStringRef path;
    path.AppendChars(u"/srv", 4);
    MacroValue v;
    v.SetString(path);
    ASSERT_EQ(MacroPutProperty(e.Doc(), u"xovHtmlSavePath", v), S_OK);
    CControlDataBlocks& blocks = e.Control().DataBlocks();
    ASSERT_TRUE(blocks.Create(kDataBlockCell));
    ASSERT_EQ(blocks.Append(note.size(), note.data()), note.size());
    blocks.Close();
    ASSERT_EQ(SaveAsWithPicture(e, copy, true, 1), 0);
  }
  AnsweredEditor e(frame_, kYes);
  ASSERT_EQ(e.Call(u"Load", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(e.SiteMacros(), std::vector<std::string>{"Site/own=x"});
  EXPECT_EQ(e.Text(e.Get(u"xovHtmlSavePath")), u"/srv");
  EXPECT_EQ(e.Get(u"VisualListPage").ToLong(), 1);
  EXPECT_EQ(e.Control().DataBlocks().LengthOf(kDataBlockCell), 3);
  const std::shared_ptr<Storage> root = Open(copy);
  EXPECT_EQ(StreamBytes(*root, u"MergeDataName"), mergeName);
  ExpectPutToolbox(*root);
  EXPECT_EQ(SavedOldBlock(copy), stored.data);
}

}  // namespace
}  // namespace mavo::ovmavo
