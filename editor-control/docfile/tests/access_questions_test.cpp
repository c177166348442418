#include "editor-control/docfile/access_questions.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_transfer.h"
#include "platform/storage/storage_types.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;

class AccessQuestionsTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    ResetMessageBoxesForTests();
  }
  void TearDown() override {
    ResetMessageBoxesForTests();
    DocumentFileTest::TearDown();
  }
  // A document holding text saved as file by a control that is gone again.
  void SaveDocument(const std::filesystem::path& file, std::u16string_view text) {
    Editor writer(frame_);
    writer.Type(text);
    ASSERT_EQ(writer.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
};

// A whole-document load by the document file with the flags that let the
// control's box ask, the box answering answer: the load's status.
int LoadAskingByBox(Editor& e, const std::filesystem::path& file, int answer) {
  QueueMessageBoxAnswer(answer);
  FormatRequest request;
  CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
  docFile.SetFormatName(u"Auto");
  return docFile.Load(U16(file), std::nullopt, 0, 0x3000, request);
}

// IDocument.Load(FileName, Password, Type, TextCodeSet, Form, Fast, Forced,
// LoadMode) by name: the member's result.
std::int32_t LoadWithMode(Editor& e, const std::filesystem::path& file, std::int16_t loadMode) {
  std::vector<MacroValue> args(8);
  MacroStringRef name;
  const std::u16string path = U16(file);
  name.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
  args[0].SetString(name);
  args[2].SetLong(0);
  for (int i = 4; i <= 6; ++i) args[i].SetBool(false);
  args[7].SetShort(loadMode);
  MacroValue r;
  EXPECT_EQ(MacroCallByName(e.Doc(), u"Load", kInvokeMethod, args.data(), 8, r), S_OK);
  return r.ToLong();
}

// The host listening to a control's events: it answers the control's
// inquiries with its answer (none: it does not answer) and keeps what it
// was asked, as "i4:code i4:buttons"; other events go to onOtherEvent.
class InquiringHost {
 public:
  explicit InquiringHost(Editor& e) : e_(e) {
    EXPECT_EQ(e.Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source_)), S_OK);
    EXPECT_EQ(source_->Advise(&sink_, &cookie_), S_OK);
    sink_.answer = [this](std::int32_t dispid, platform::MacroValueRecord* args) {
      if (dispid != kEventInquireInstruction) {
        if (onOtherEvent) onOtherEvent(dispid, args);
        return;
      }
      if (whileAsked) whileAsked();
      if (answer) e_.Control().SetInquireInstructionResult(*answer);
    };
  }
  ~InquiringHost() {
    EXPECT_EQ(source_->Unadvise(cookie_), S_OK);
    source_->Release();
  }
  InquiringHost(const InquiringHost&) = delete;
  InquiringHost& operator=(const InquiringHost&) = delete;

  std::vector<std::string> Asked() const {
    std::vector<std::string> asked;
    for (const RecordingSink::Event& ev : sink_.events) {
      if (ev.dispid == kEventInquireInstruction) asked.push_back(ev.args.at(0) + " " + ev.args.at(1));
    }
    return asked;
  }
  std::optional<std::int32_t> answer;
  std::function<void()> whileAsked;
  std::function<void(std::int32_t dispid, platform::MacroValueRecord* args)> onOtherEvent;

 private:
  Editor& e_;
  RecordingSink sink_;
  IOVMavoEventSource* source_ = nullptr;
  std::uint32_t cookie_ = 0;
};

std::vector<std::string> AskedOnce(std::int32_t code) {
  return code ? std::vector<std::string>{"i4:" + std::to_string(code) + " i4:1"} : std::vector<std::string>{};
}

// Questions are asked only when the flags allow; the control's box shows the
// situation's text with Yes and No, and No (or a host that gives no answer)
// stops the operation.
TEST_F(AccessQuestionsTest, TheAnswerDecidesWhetherTheOperationGoesOn) {
  Editor e(frame_);
  CVantorDocument& document = *DocumentOf(e.Control());
  struct Case {
    const char* what;
    std::int32_t code;
    std::uint32_t flags;
    int boxAnswer;  // 0: no box expected
    int status;
  } cases[] = {
      {"not allowed to ask", access_question::kReadOnlyFile, 0x2000, 0, 0},
      {"box, no", access_question::kReadOnlyFile, 0x3000, IDNO, 37},
      {"box, yes", access_question::kReadOnlyFile, 0x3000, IDYES, 0},
      {"box, other situation", 0x1010999, 0x3000, IDYES, 0},
      {"host gives no answer", access_question::kReadOnlyFile, 0x1000, 0, 37},
  };
  for (const Case& c : cases) {
    if (c.boxAnswer != 0) QueueMessageBoxAnswer(c.boxAnswer);
    EXPECT_EQ(AskToContinue(document, c.code, c.flags, access_question::kSideLoad), c.status) << c.what;
    const std::vector<MessageBoxRecord> boxes = TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), c.boxAnswer != 0 ? 1u : 0u) << c.what;
    if (boxes.empty()) continue;
    EXPECT_EQ(boxes[0].type, MB_YESNO | MB_ICONQUESTION) << c.what;
    EXPECT_EQ(boxes[0].text, c.code == access_question::kReadOnlyFile ? u"参照専用ファイルです。読込を続けますか？"
                                                                     : u"処理を継続しますか？")
        << c.what;
  }
}

// A read-only document asks before it is read; No cancels the load.
TEST_F(AccessQuestionsTest, AReadOnlyFileAsksBeforeItIsRead) {
  const std::filesystem::path file = folder_ / "ro.omd";
  SaveDocument(file, u"kept");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  for (const int answer : {IDNO, IDYES}) {
    Editor e(frame_);
    EXPECT_EQ(LoadAskingByBox(e, file, answer), answer == IDNO ? 37 : 0);
    ASSERT_EQ(TakeMessageBoxLog().size(), 1u);
  }
}

// What a read-only file's load asks through IDocument.Load: load mode 4 lets
// the host be asked (the file's own question, or the folder's), the host's
// -1 or 4 stop the load and leave the document as it was, any other answer
// reads the file as read-only; without that mode nothing is asked. A file
// read so takes no save over it.
TEST_F(AccessQuestionsTest, AReadOnlyLoadAsksTheHostAndItsAnswerDecides) {
  using std::filesystem::perms;
  struct Case {
    const char* what;
    bool folderMarked;  // else the file itself is marked read-only
    std::int16_t loadMode;
    std::optional<std::int32_t> hostAnswer;  // none: the host does not answer
    std::int32_t asked;                     // 0: nothing asked
    std::int32_t result;
  } cases[] = {
      {"file, host silent", false, 4, std::nullopt, access_question::kReadOnlyFile, 20},
      {"file, host cancels", false, 4, 4, access_question::kReadOnlyFile, 20},
      {"file, host goes on", false, 4, 1, access_question::kReadOnlyFile, 4},
      {"file, host says yes", false, 4, 6, access_question::kReadOnlyFile, 4},
      {"folder, host cancels", true, 4, -1, access_question::kReadOnlyFolder, 20},
      {"folder, host goes on", true, 4, 1, access_question::kReadOnlyFolder, 4},
      {"file, no questions", false, 0, std::nullopt, 0, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = folder_ / ("ro" + std::to_string(n++));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "doc.omd";
    SaveDocument(file, u"kept");
    if (c.folderMarked) {
      std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec);
    } else {
      std::filesystem::permissions(file, perms::owner_read);
    }
    Editor e(frame_);
    e.Type(u"before");
    InquiringHost host(e);
    host.answer = c.hostAnswer;
    // The load freezes the panes; they repaint under its question.
    ASSERT_TRUE(IsWindowVisible(e.Control().Window()));
    CTileManager& tiles = *e.Control().GetTileManager();
    auto panesDraw = [&] {
      for (CTileChild* pane : tiles.CollectPanes(0)) {
        if (!IsRedrawEnabled(pane->Window())) return false;
      }
      return true;
    };
    bool drawnWhileAsked = false;
    host.whileAsked = [&] { drawnWhileAsked = panesDraw(); };
    EXPECT_EQ(LoadWithMode(e, file, c.loadMode), c.result);
    EXPECT_EQ(host.Asked(), AskedOnce(c.asked));
    if (c.asked) {
      EXPECT_TRUE(drawnWhileAsked);
    }
    EXPECT_TRUE(panesDraw()) << "live again after the load";
    const bool loaded = c.result != 20;
    EXPECT_EQ(e.MainText(), loaded ? u"kept" : u"before");
    if (loaded) {
      // The file read as read-only is not written over.
      e.Type(u" more");
      EXPECT_NE(e.Call(u"Save").ToLong(), 0);
    }
    std::filesystem::permissions(folder, perms::owner_all);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    Editor check(frame_);
    ASSERT_EQ(check.Call(u"Load", {U16(file)}).ToLong(), 0);
    EXPECT_EQ(check.MainText(), u"kept");
  }
}


// The bytes of a file as they are on disk.
std::vector<char> BytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A second control opening a file the first one edits: the file is read as
// it is (success detail 1), after the host was asked when load mode 4 lets
// the load ask ("edited elsewhere"), and its -1 or 4 stop the load. The
// second control can never save over it; the first still can.
TEST_F(AccessQuestionsTest, AFileAnotherDocumentEditsIsReadAsItIsAndNeverSavedOver) {
  const std::filesystem::path file = folder_ / "shared.omd";
  Editor first(frame_);
  first.Type(u"first");
  ASSERT_EQ(first.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  struct Case {
    const char* what;
    std::int16_t loadMode;
    std::optional<std::int32_t> hostAnswer;  // none: the host does not answer
    std::int32_t asked;                     // 0: nothing asked
    std::int32_t result;
  } cases[] = {
      {"no questions", 0, std::nullopt, 0, 1},
      {"host silent", 4, std::nullopt, access_question::kEditedElsewhere, 20},
      {"host cancels", 4, 4, access_question::kEditedElsewhere, 20},
      {"host refuses", 4, -1, access_question::kEditedElsewhere, 20},
      {"host goes on", 4, 1, access_question::kEditedElsewhere, 1},
      {"read-only mode asks nothing", 3, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<char> before = BytesOf(file);
    Editor second(frame_);
    second.Type(u"mine");
    InquiringHost host(second);
    host.answer = c.hostAnswer;
    EXPECT_EQ(LoadWithMode(second, file, c.loadMode), c.result);
    EXPECT_EQ(host.Asked(), AskedOnce(c.asked));
    const bool loaded = c.result != 20;
    EXPECT_EQ(second.MainText(), loaded ? u"first" : u"mine");
    if (!loaded) continue;
    second.Type(u" second");
    EXPECT_EQ(second.Call(u"Save").ToLong(), 0x1010867);
    EXPECT_EQ(second.Call(u"SaveAs", {U16(file)}).ToLong(), 0x1010867);
    EXPECT_EQ(BytesOf(file), before);
  }
  first.Type(u" more");
  EXPECT_EQ(first.Call(u"Save").ToLong(), 0);
  Editor shown(frame_);
  EXPECT_EQ(shown.Call(u"Load", {U16(file)}).ToLong(), 1);
  EXPECT_EQ(shown.MainText(), u"first more");
}

// The box asks in the control's own words when the load asks with it.
TEST_F(AccessQuestionsTest, TheBoxAsksWhetherToReadAFileEditedElsewhere) {
  const std::filesystem::path file = folder_ / "boxed.omd";
  Editor first(frame_);
  first.Type(u"first");
  ASSERT_EQ(first.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  for (const int answer : {IDNO, IDYES}) {
    Editor second(frame_);
    EXPECT_EQ(LoadAskingByBox(second, file, answer), answer == IDNO ? 37 : 0);
    const std::vector<MessageBoxRecord> boxes = TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, u"他で編集されています。読込を続けますか？");
  }
}

// Who holds the file as the documents open, close and save it: the document
// opening its own file again keeps it; once it closes the file, the next
// document to open it holds it; a save over a file another document edits is
// refused and writes nothing.
TEST_F(AccessQuestionsTest, TheDocumentThatEditsAFileKeepsItUntilItLetsGo) {
  const std::filesystem::path file = folder_ / "held.omd";
  const std::filesystem::path other = folder_ / "other.omd";
  Editor a(frame_);
  a.Type(u"held");
  ASSERT_EQ(a.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(a.Call(u"Load", {U16(file)}).ToLong(), 0) << "its own file again";
  a.Type(u" again");
  EXPECT_EQ(a.Call(u"Save").ToLong(), 0);
  Editor b(frame_);
  EXPECT_EQ(b.Call(u"Load", {U16(file)}).ToLong(), 1) << "a still holds it after opening it again";
  EXPECT_EQ(b.MainText(), u"held again");

  ASSERT_EQ(a.Call(u"Close").ToLong(), 0);
  Editor c(frame_);
  EXPECT_EQ(c.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(a.Call(u"Load", {U16(file)}).ToLong(), 1) << "now c holds it";

  // A document saving under another name lets go of the file it had.
  c.Type(u"!");
  ASSERT_EQ(c.Call(u"SaveAs", {U16(other)}).ToLong(), 0);
  Editor d(frame_);
  EXPECT_EQ(d.Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::vector<char> before = BytesOf(other);
  EXPECT_EQ(d.Call(u"SaveAs", {U16(other)}).ToLong(), 0x1010867) << "c edits it";
  EXPECT_EQ(d.Call(u"SaveCopyAs", {U16(other)}).ToLong(), 0x1010867);
  EXPECT_EQ(BytesOf(other), before);
  EXPECT_EQ(d.Text(d.Get(u"FullName")), U16(file));
}

// The storage's transfer service as these tests need it: a file's attribute
// bits by name; no copy is expected.
class AttributesOnly : public StorageTransferService {
 public:
  HRESULT Attributes(const std::filesystem::path& file, std::uint32_t& bits) override {
    bits = file.filename() == name ? kTransferOnSave : 0;
    return S_OK;
  }
  HRESULT StartCopyIn(const std::filesystem::path&, std::uint32_t, TransferCallback) override { return E_FAIL; }
  HRESULT StartCopyOut(const std::filesystem::path&, std::uint32_t, TransferCallback) override { return E_FAIL; }
  void CancelCopyIn(const std::filesystem::path&) override {}
  void CancelCopyOut(const std::filesystem::path&) override {}
  std::string name;
};

// A file the storage copies out after each save opens for writing without
// being held: a second document opens it as the first did.
TEST_F(AccessQuestionsTest, AFileCopiedOutAfterSavingIsNotHeld) {
  const std::filesystem::path file = folder_ / "far.omd";
  SaveDocument(file, u"far");
  auto service = std::make_shared<AttributesOnly>();
  service->name = "far.omd";
  const std::shared_ptr<StorageTransferService> previous = InstallStorageTransfer(service);
  Editor a(frame_);
  Editor b(frame_);
  EXPECT_EQ(a.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(b.Call(u"Load", {U16(file)}).ToLong(), 0);
  InstallStorageTransfer(previous);
  // Without the service the same file is held as any other.
  Editor c(frame_);
  EXPECT_EQ(c.Call(u"Load", {U16(file)}).ToLong(), 0);
  Editor d(frame_);
  EXPECT_EQ(d.Call(u"Load", {U16(file)}).ToLong(), 1);
}

// Marks a saved document's file with a protection word, as a file from a
// program that protects its files carries it.
void MarkProtected(const std::filesystem::path& file, std::int32_t protection) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, &root), S_OK);
  FileProperties props;
  ASSERT_EQ(props.Read(*root), S_OK);
  props.SetInt(CDocFile::kPropProtection, protection);
  ASSERT_EQ(props.Write(*root), S_OK);
  ASSERT_EQ(root->Commit(), S_OK);
}

// A file whose protection word asks for a password, opened without one:
// the host is asked with the file's document-information object and
// answers through xovCheckPasswordResult; false stops the load (20) with
// the document as it was, true or no answer lets it open. A password given,
// or a protection word without that bit, asks nothing.
TEST_F(AccessQuestionsTest, AProtectedFileOpenedWithoutAPasswordAsksTheHost) {
  const std::filesystem::path file = folder_ / "protected.omd";
  SaveDocument(file, u"kept");
  struct Case {
    const char* what;
    std::int32_t protection;
    std::u16string password;                 // empty: none given
    std::optional<bool> hostAnswer;          // none: the host does not answer
    bool asked;
    std::int32_t result;
  } cases[] = {
      {"host refuses", 0x20, u"", false, true, 20},
      {"host lets it open", 0x20, u"", true, true, 0},
      {"host silent", 0x20, u"", std::nullopt, true, 0},
      {"with other protection bits", 0x31, u"", false, true, 20},
      {"password given", 0x20, u"pw", false, false, 0},
      {"no password asked for", 0x10, u"", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkProtected(file, c.protection);
    Editor e(frame_);
    e.Type(u"before");
    InquiringHost host(e);
    std::vector<std::u16string> shown;
    host.onOtherEvent = [&](std::int32_t dispid, platform::MacroValueRecord* args) {
      if (dispid != kEventInquirePassword) return;
      ASSERT_EQ(MacroTypeOf(args[0].tag), kMacroObject);
      MacroValue name;
      ASSERT_EQ(MacroGetProperty(*args[0].payload.object, u"FullName", name), S_OK);
      shown.push_back(e.Text(name));
      if (c.hostAnswer) {
        EXPECT_EQ(e.PutBool(u"xovCheckPasswordResult", *c.hostAnswer), S_OK);
      }
    };
    EXPECT_EQ(e.Call(u"Load", {U16(file), c.password}).ToLong(), c.result);
    EXPECT_EQ(shown, c.asked ? std::vector<std::u16string>{U16(file)} : std::vector<std::u16string>{});
    EXPECT_EQ(e.MainText(), c.result == 0 ? u"kept" : u"before");
  }
}

}  // namespace
}  // namespace mavo::ovmavo
