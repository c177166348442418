// The editing host as the SGML library calls it: identities, error marks,
// undo groups, caret, document state, paragraphs and stored documents.

#include "editor-control/converters/tests/sgml_fixture.h"

#include <memory>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_open.h"
#include "editor-control/docfile/doc_file.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/file_properties.h"

namespace mavo::ovmavo {
namespace {

class SgmlHostTest : public SgmlTest {};

const IID& DocumentIid(Editor& e) { return *e.Control().GetDocument()->GetDispatch()->GetClassInfo()->iid; }

// Both parts answer IDocument with the document's own object, so the library
// reaches the document's members through its host.
TEST_F(SgmlHostTest, QueryForTheDocumentAnswersTheDocumentsOwnObject) {
  for (bool full : {true, false}) {
    Editor e(frame_);
    RegisterLibrary(full);
    ASSERT_EQ(ReadSgml(e).Type(), kMacroObject);
    IUnknown* host = Probe(e)->HostGiven();
    ASSERT_NE(host, nullptr);
    void* document = nullptr;
    ASSERT_EQ(host->QueryInterface(DocumentIid(e), &document), S_OK) << full;
    EXPECT_EQ(static_cast<IUvraObject*>(document), e.Control().GetDocument()->GetDispatch());
    static_cast<IUvraObject*>(document)->Release();
    // Asked on either part, each part answers the other as one object.
    void* base = nullptr;
    ASSERT_EQ(host->QueryInterface(ISGMLHostBase::kIid, &base), S_OK);
    void* back = nullptr;
    EXPECT_EQ(static_cast<ISGMLHostBase*>(base)->QueryInterface(ISGMLHost::kIid, &back), S_OK);
    static_cast<IUnknown*>(back)->Release();
    // The ruled-cell access is the full host's only.
    void* cells = nullptr;
    EXPECT_EQ(host->QueryInterface(CKeisenCellAccess::kIid, &cells), full ? S_OK : E_NOINTERFACE) << full;
    if (cells) static_cast<CKeisenCellAccess*>(cells)->Release();
    cells = nullptr;
    EXPECT_EQ(static_cast<ISGMLHostBase*>(base)->QueryInterface(CKeisenCellAccess::kIid, &cells), E_NOINTERFACE);
    EXPECT_EQ(cells, nullptr);
    static_cast<ISGMLHostBase*>(base)->Release();
  }
}

// Severe errors (codes from 1000) are marked first, each group in error order;
// the document then shows its error marks.
TEST_F(SgmlHostTest, ErrorMarksPutSevereErrorsFirst) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"0123456789abcdef");
  ISGMLHost& host = Host(e);
  ISGMLLibraryProbe& probe = *Probe(e);
  const std::int32_t codes[] = {1200, 15, 1001};
  const std::int32_t positions[] = {3, 7, 11};
  probe.SetErrors(1, 3, codes, positions);
  ASSERT_EQ(host.SetErrorMarks(), 0);
  EXPECT_EQ(host.GetErrorMarkPosition(0), 3);
  EXPECT_EQ(host.GetErrorMarkPosition(1), 11);
  EXPECT_EQ(host.GetErrorMarkPosition(2), 7);
  EXPECT_EQ(host.GetErrorMarkPosition(3), kSgmlHostFailed);
  EXPECT_EQ(host.GetSGMLMode(), 1);
  EXPECT_EQ(e.Get(u"SGMLMode").ToLong(), 1);
  EXPECT_EQ(host.JumpToErrorMark(1), 0);
  EXPECT_EQ(host.GetCaretPosition(), 11);

  // Offsets into the SGML text are turned into positions in error order; the mode stays.
  host.SetSGMLMode(50);
  const std::int32_t offsets[] = {2, 5};
  probe.SetErrors(2, 2, codes, offsets);
  ASSERT_EQ(host.SetErrorMarks(), 0);
  EXPECT_EQ(host.GetErrorMarkPosition(0), 2);
  EXPECT_EQ(host.GetErrorMarkPosition(1), 5);
  EXPECT_EQ(host.GetErrorMarkPosition(2), kSgmlHostFailed);  // the old marks went
  EXPECT_EQ(host.GetSGMLMode(), 50);

  probe.SetErrors(1, -2, codes, positions);
  EXPECT_EQ(host.SetErrorMarks(), kSgmlHostRefused);
  EXPECT_EQ(host.GetErrorMarkPosition(0), kSgmlHostFailed);
}

// One undo step takes back a whole bracketed insertion; the depth never
// falls below 0.
TEST_F(SgmlHostTest, GroupedInsertionsUndoInOneStep) {
  Editor e(frame_);
  e.Type(u"abc");
  ISGMLHost& host = Host(e);
  EXPECT_EQ(host.GroupUndo(1), 1);
  EXPECT_EQ(host.GroupUndo(1), 2);
  ASSERT_EQ(host.InsertTextAt(1, 2, u"<p", 1), 2);
  ASSERT_EQ(host.InsertTextAt(5, 3, u"</p", 1), 3);
  EXPECT_EQ(host.GroupUndo(0), 1);
  EXPECT_EQ(host.GroupUndo(0), 0);
  EXPECT_EQ(host.GroupUndo(0), 0);
  EXPECT_EQ(e.MainText(), u"a<pbc</p");
  e.Call(u"Undo");
  EXPECT_EQ(e.MainText(), u"abc");
}

TEST_F(SgmlHostTest, CaretMovesOnlyToPositionsThatAreThere) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"abcdef");
  ISGMLHost& host = Host(e);
  host.SetCaretPosition(2);
  EXPECT_EQ(host.GetCaretPosition(), 2);
  host.SetCaretPosition(-1);
  EXPECT_EQ(host.GetCaretPosition(), 2);
  EXPECT_EQ(host.GetLastPosition(), 6);
}

TEST_F(SgmlHostTest, ModifiedAndSavedSetAndClearTheTopStateBits) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  CVantorDocument& document = *DocumentOf(e.Control());
  static_cast<void>(document.SetStateFlags(0x2));
  host.SetModified();
  EXPECT_EQ(document.GetStateFlags(), 0xC8000002u);
  EXPECT_FALSE(e.Get(u"Saved").ToBool());
  host.SetSaved();
  EXPECT_EQ(document.GetStateFlags(), 0x48000002u);
}

// Paragraphs that a page-style mark opens are not counted.
TEST_F(SgmlHostTest, ParagraphRangesSkipPageStyleMarks) {
  Editor e(frame_);
  testing::TypeAtCaret(e.Control(), u"abc\ndef");
  ISGMLHost& host = Host(e);
  std::int32_t length = 0;
  ASSERT_EQ(host.InsertPageStyleElement(0, 0x00050003, &length), 0);
  ASSERT_EQ(length, 13);
  std::int32_t start = -1, end = -1;
  ASSERT_EQ(host.GetParagraphRange(0, &start, &end), 1);
  EXPECT_EQ(start, 13);
  EXPECT_EQ(end, 16);  // the line feed that ends it
  ASSERT_EQ(host.GetParagraphRange(1, &start, &end), 1);
  EXPECT_EQ(start, 17);
  EXPECT_EQ(host.GetLineStartAt(15), 13);
  EXPECT_EQ(host.FindNextParagraphStart(0), 13);
  // The page-style marks go as a whole-text reset begins.
  EXPECT_EQ(host.RemovePageStyleMarks(), 0);
  EXPECT_EQ(e.MainText(), u"abc\ndef");
}

// A stored document replaces the document: one of this program only from its
// eighth release (or seventh, read as that release's format), one of another
// creator as a document of the current format.
TEST_F(SgmlHostTest, StoredDocumentsLoadOnlyFromKnownReleases) {
  const std::filesystem::path file = folder_ / "stored.omd";
  {
    Editor source(frame_);
    source.Type(u"stored text");
    ASSERT_EQ(source.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  struct Case {
    const char16_t* creator;
    std::int32_t release;
    std::int32_t result;
  } cases[] = {{u"OV Mavo", 8, 0}, {u"OV Mavo", 5, -3}, {u"OV Mavo", 9, -3}, {u"Another", 5, 0}};
  for (const Case& c : cases) {
    std::shared_ptr<Storage> storage;
    ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, &storage), S_OK);
    FileProperties props;
    ASSERT_EQ(props.Read(*storage), S_OK);
    props.SetString(0x10000020, c.creator);
    props.SetInt(0x10000021, c.release);
    ASSERT_EQ(props.Write(*storage), S_OK);
    Editor e(frame_);
    e.Type(u"before");
    ASSERT_EQ(e.Call(u"SaveAs", {U16(folder_ / "own.omd")}).ToLong(), 0);
    const CDocFile& own = *e.Control().GetDocument()->GetDocFile();
    ISGMLHost& host = Host(e);
    EXPECT_EQ(host.LoadDocumentStorage(storage.get()), c.result) << c.release;
    EXPECT_EQ(e.MainText(), c.result == 0 ? u"stored text" : u"before") << c.release;
    // Loaded, the file stands as one opened from a template; refused, as it was.
    EXPECT_EQ(own.ContainerState() & 0x22u, c.result == 0 ? 0x20u : 0x02u) << c.release;
  }
}

// A commit without a stream that was opened is no success.
TEST_F(SgmlHostTest, CommittingNothingAnswersAnError) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  Stream* stream = reinterpret_cast<Stream*>(&e);
  EXPECT_EQ(host.OpenDocumentStream(nullptr, &stream, 4), 5);
  EXPECT_EQ(stream, nullptr);
  EXPECT_NE(host.CommitDocumentStream(), 0);
  EXPECT_EQ(host.PrepareLoad(), 0);
  EXPECT_EQ(host.PrepareFormatReset(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
