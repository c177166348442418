/*
 * Exercises saving and loading through whole controls, reached by member name as a host reaches
 * them. The usual path is that one Editor fills its document and saves it, a second one loads the
 * result, and the checks compare text, tables and result codes. Helpers also open the compound
 * file directly to read or replace single streams, which shows what a load does not report and
 * prepares damaged input. A document holds the file it edits, so the writing Editor has to be gone
 * or closed before another one loads that file. Two tests work on a storage in memory instead of a
 * path, and the last ones feed plain text to the same Load member.
 */
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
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

// Each state is put through the dispatch object and read back from the control's status flags, so
// both ends of the mirror are seen. Turning it on and off again matters: a mirror that only ever
// sets its flag would pass the first half of the loop and fail the second.
TEST_F(DocumentFileTest, StateWordMirrorsIntoTheStatusFlags) {
  Editor e(frame_);
  CVantorControl& c = e.Control();
  struct Case {
    std::u16string_view member;
    std::uint32_t flag;
  } cases[] = {{u"FieldMode", 3}, {u"CorrectionMode", 52}};
  for (const Case& k : cases) {
    ASSERT_EQ(e.PutBool(k.member, true), S_OK);
    EXPECT_EQ(c.IsStatusFlagSet(k.flag), 1) << k.flag;
    EXPECT_TRUE(e.Get(k.member).ToBool());
    ASSERT_EQ(e.PutBool(k.member, false), S_OK);
    EXPECT_EQ(c.IsStatusFlagSet(k.flag), 0) << k.flag;
  }
  MacroValue on;
  on.SetShort(1);
  ASSERT_EQ(MacroPutProperty(e.Doc(), u"DisapproveEditing", on), S_OK);
  EXPECT_EQ(c.IsStatusFlagSet(1), 1);
  // The whole word is compared, not one bit, so this also shows that the states switched on and
  // off above left nothing behind in it.
  EXPECT_EQ(c.GetDocument()->GetStateFlags(), CVantorDocument::kStateEditingDisapproved);

  // Bit 9 is mirrored the other way round: flag 28 is set while it is clear.
  CVantorDocument& doc = *DocumentOf(c);
  // The word is read, changed in one bit and put back whole, so the disapproved state set above
  // stays in place while bit 9 moves.
  doc.SetStateFlags(doc.GetStateFlags() | CVantorDocument::kStateBit9);
  EXPECT_EQ(c.IsStatusFlagSet(28), 0);
  doc.SetStateFlags(doc.GetStateFlags() & ~CVantorDocument::kStateBit9);
  EXPECT_EQ(c.IsStatusFlagSet(28), 1);
}

TEST_F(DocumentFileTest, SavedAndBackupedFollowTheModifiedBits) {
  Editor e(frame_);
  // Putting Saved to false stands in for an edit: afterwards Saved and Backuped both answer false
  // and EditedAfterSearch answers true, though no text was typed.
  ASSERT_EQ(e.PutBool(u"Saved", false), S_OK);
  EXPECT_FALSE(e.Get(u"Saved").ToBool());
  EXPECT_FALSE(e.Get(u"Backuped").ToBool());
  EXPECT_TRUE(e.Get(u"EditedAfterSearch").ToBool());
  ASSERT_EQ(e.PutBool(u"Saved", true), S_OK);
  EXPECT_TRUE(e.Get(u"Saved").ToBool());
  // Being saved and being backed up are separate answers: putting Saved to true leaves the backup
  // still owing.
  EXPECT_FALSE(e.Get(u"Backuped").ToBool());
  // With backups prohibited a document always counts as backed up.
  ASSERT_EQ(e.PutBool(u"xovProhibitSaveBackup", true), S_OK);
  EXPECT_TRUE(e.Get(u"Backuped").ToBool());
}

TEST_F(DocumentFileTest, ADocumentMadeInMemorySavesAndLoadsBack) {
  const std::u16string path = U16(folder_ / "letter.omd");
  {
    Editor e(frame_);
    EXPECT_TRUE(e.Get(u"xovIsNew").ToBool());
    EXPECT_EQ(e.Text(e.Get(u"Name")), u"");
    // The text mixes Japanese and ASCII, so a save that kept only one byte of each character would
    // show up when it is loaded.
    e.Type(u"拝啓 merge ahead");
    CMergeDataTable* merge = e.Control().GetDocumentModel()->GetMergeData(1);
    ASSERT_NE(merge, nullptr);
    merge->SetSource(U16(folder_ / "addresses.csv"), u"", 0);
    EXPECT_TRUE(merge->SetFieldCount(4));
    // The second text is left out here, while the checks after the load expect it to come back as
    // present and empty.
    merge->SetCalcOptions(u"#,##0", std::nullopt, 7);

    EXPECT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0);
    EXPECT_TRUE(e.Get(u"Saved").ToBool());
    EXPECT_TRUE(e.Get(u"xovSavedOnce").ToBool());
    EXPECT_FALSE(e.Get(u"xovIsNew").ToBool());
    EXPECT_EQ(e.Text(e.Get(u"FullName")), path);
    EXPECT_EQ(e.Text(e.Get(u"Name")), u"letter.omd");
    EXPECT_EQ(e.Text(e.Get(u"Path")), U16(folder_));

    // Typing after a save has to drop Saved again. The Save that follows gets no name, so it must
    // write to the one SaveAs set; the longer text found by the load below proves that it did.
    e.Type(u" and more");
    EXPECT_FALSE(e.Get(u"Saved").ToBool());
    EXPECT_EQ(e.Call(u"Save").ToLong(), 0);
    EXPECT_TRUE(e.Get(u"Saved").ToBool());
  }
  Editor back(frame_);
  // Text that is already there must be replaced by the load, not joined to it. The whole text is
  // compared, so a leftover "scratch" would fail.
  back.Type(u"scratch");
  EXPECT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), u"拝啓 merge ahead and more");
  EXPECT_TRUE(back.Get(u"Saved").ToBool());
  EXPECT_EQ(back.Text(back.Get(u"FullName")), path);
  CMergeDataTable* merge = back.Control().GetDocumentModel()->GetMergeData(0);
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(merge->Source().value_or(u""), U16(folder_ / "addresses.csv"));
  EXPECT_EQ(merge->FieldCount(), 4);
  std::optional<std::u16string> t1, t2;
  std::int32_t flag = 0;
  merge->GetCalcOptions(t1, t2, flag);
  EXPECT_EQ(t1.value_or(u""), u"#,##0");
  // The fallback is a question mark so that a missing text and an empty one can be told apart.
  // With an empty fallback, a t2 that was never set would pass as well.
  EXPECT_EQ(t2.value_or(u"?"), u"");
  EXPECT_EQ(flag, 7);

  // The file holds the streams of the stream table and no stale ones.
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(folder_ / "letter.omd", STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  std::vector<ElementStat> elements;
  ASSERT_EQ(root->EnumElements(&elements), S_OK);
  std::vector<std::u16string> names;
  for (const ElementStat& s : elements) names.push_back(s.name);
  // The expected list is written in sorted order, so the names are sorted before the comparison.
  // The name that begins with character 3 comes before all those that begin with a letter.
  std::sort(names.begin(), names.end());
  // The text names no font, but the document page style names its default fonts;
  // the layout of the first paper goes with the file as its cache; the page
  // number's text is the document's even when nothing showed a page.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"\x0003" u"FileProperties", u"DocumentEditStyles", u"DocumentText",
                                                u"DocumentViewStyles", u"Font", u"Header", u"LineMark", u"PageMark",
                                                u"PaperMark", u"ReferenceFiles"}));
}

TEST_F(DocumentFileTest, FailuresAnswerTheirResultCodes) {
  const std::filesystem::path garbage = folder_ / "garbage.omd";
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
  // bytes are on disk before the control opens it.
  std::ofstream(garbage) << "this is not a compound file";
  // A folder takes the very name the save asks for, so the path exists but cannot be written as a
  // file.
  std::filesystem::create_directories(folder_ / "a-folder.omd");
  Editor e(frame_);
  e.Type(u"kept");
  struct Case {
    const char* what;
    std::u16string_view member;
    std::u16string path;
    std::int32_t result;
  } cases[] = {
      {"target that may not be written", u"SaveAs", U16(folder_ / "a-folder.omd"), kResultSaveFailed},
      {"no name and no current file", u"Save", u"", kResultSaveFailed},
      {"missing file", u"Load", U16(folder_ / "missing.omd"), kResultLoadFailed},
      {"unreadable file", u"Load", U16(garbage), kResultLoadFailed},
  };
  // All cases share one Editor and their order matters. The two saves come first and need the
  // typed text to be still there; the first load that fails empties the document, so a save case
  // placed after it would find no text to check.
  for (const Case& k : cases) {
    std::vector<std::u16string> args;
    if (!k.path.empty()) args.push_back(k.path);
    EXPECT_EQ(e.Call(k.member, args).ToLong(), k.result) << k.what;
    // A refused save leaves the document as it was; a failed load leaves it empty.
    if (k.member != u"Load") {
      EXPECT_FALSE(e.Get(u"Saved").ToBool()) << k.what;
      EXPECT_EQ(e.MainText(), u"kept") << k.what;
    } else {
      EXPECT_EQ(e.MainText(), u"") << k.what;
    }
  }
  // After four failures the document neither counts as saved nor has taken over a name, not even
  // one of those it was asked to load.
  EXPECT_FALSE(e.Get(u"xovSavedOnce").ToBool());
  EXPECT_EQ(e.Text(e.Get(u"FullName")), u"");
}

// Binary mode and the raw buffer iterators keep every byte as it is, line ends and blanks
// included. A file that cannot be opened gives an empty vector, so comparing two files that are
// both missing would pass.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory iterator gives its entries in no fixed order, so they are sorted here and callers
// compare them with a sorted list. The entries carry the folder's path in front, like the paths
// the tests build from folder_.
std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// What matters is the name the document remembers. Had a failed load emptied the text but kept the
// old name, the next Save would write an empty document over kept.omd. So each case loads
// something bad, finds text and name gone, sees Save refuse for want of a name, and compares the
// kept file byte by byte.
TEST_F(DocumentFileTest, AFailedLoadLeavesNoFileForSaveToOverwrite) {
  const std::filesystem::path kept = folder_ / "kept.omd";
  const std::filesystem::path garbage = folder_ / "garbage.omd";
  std::ofstream(garbage) << "not a document";
  const std::filesystem::path pipe = folder_ / "pipe.omd";
  // A plain open for reading waits on a pipe until someone writes to it. A load that opened this
  // one in that way would hang the test and not merely fail it.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::u16string name;
  } cases[] = {
      {"mistyped name", U16(folder_ / "kept.omdx")},
      {"not a document", U16(garbage)},
      {"a named pipe", U16(pipe)},
      {"the name of the kept file with a tail after NUL", U16(kept) + std::u16string(1, u'\0') + u"junk"},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    e.Type(u"precious");
    // Each round saves over the same kept.omd. That works because the previous round's Editor is
    // destroyed at the end of its round and no longer holds the file.
    ASSERT_EQ(e.Call(u"SaveAs", {U16(kept)}).ToLong(), 0);
    const std::vector<std::uint8_t> before = FileBytes(kept);
    // In the last case the name goes on after a NUL. Cut there, as a C string would be, it names
    // kept.omd and the load would succeed; the failure shows that the name counts in its full
    // length.
    EXPECT_EQ(e.Call(u"Load", {c.name}).ToLong(), kResultLoadFailed) << c.what;
    EXPECT_EQ(e.MainText(), u"") << c.what;
    EXPECT_EQ(e.Text(e.Get(u"FullName")), u"") << c.what;
    EXPECT_EQ(e.Call(u"Save").ToLong(), kResultSaveFailed) << c.what;
    EXPECT_EQ(FileBytes(kept), before) << c.what;
  }
  // The refusals touch neither the document nor its file.
  Editor e(frame_);
  e.Type(u"precious");
  ASSERT_EQ(e.Call(u"SaveAs", {U16(kept)}).ToLong(), 0);
  // The refusal comes before the old document is given up. The same garbage file that emptied the
  // document in the loop now leaves its text and name alone, and the answer is a different step's
  // code.
  ASSERT_EQ(e.PutBool(u"xovKEB", true), S_OK);
  EXPECT_EQ(e.Call(u"Load", {U16(garbage)}).ToLong(), 0x101085E);
  EXPECT_EQ(e.Control().GetDocument()->GetDocFile()->FullPath(), U16(kept));
  EXPECT_EQ(e.MainText(), u"precious");
}

TEST_F(DocumentFileTest, AFailedSaveAsLeavesWhatWasThere) {
  // A plain file that carries a document's extension.
  const std::filesystem::path plain = folder_ / "notes.omd";
  std::ofstream(plain) << "plain notes the user keeps";
  const std::vector<std::uint8_t> plainBytes = FileBytes(plain);
  Editor e(frame_);
  // More than the medium takes: the new file cannot be completed.
  e.Type(std::u16string(8000, u'長'));
  const std::filesystem::path fresh = folder_ / "fresh.omd";
  // One target exists and the other does not: the first has to keep its old bytes, the second must
  // not appear at all.
  for (const std::filesystem::path& target : {plain, fresh}) {
    std::int32_t result = 0;
    {
      // The cap lasts only for this block, so the checks and the later save run without it. The
      // text is 8000 characters of two bytes, 16000 bytes in memory against a cap of 8192, so the
      // file cannot be finished.
      platform::testing::FileSizeCap cap(8192);
      ASSERT_TRUE(cap.ok());
      result = e.Call(u"SaveAs", {U16(target)}).ToLong();
    }
    EXPECT_EQ(result, 0x1010868) << target;
    EXPECT_FALSE(e.Get(u"Saved").ToBool()) << target;
    EXPECT_EQ(e.Text(e.Get(u"FullName")), u"") << target;
  }
  EXPECT_EQ(FileBytes(plain), plainBytes);
  // Only the plain file may remain, which rules out fresh.omd as well as any temporary file the
  // failed attempts might have made in this folder.
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::filesystem::path>{plain});
  // With room again the same save goes through.
  EXPECT_EQ(e.Call(u"SaveAs", {U16(plain)}).ToLong(), 0);
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(plain)}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), std::u16string(8000, u'長'));
}

TEST_F(DocumentFileTest, SaveAsWritesTheFileItsNameNames) {
  const std::filesystem::path real = folder_ / "real.omd";
  const std::filesystem::path link = folder_ / "link.omd";
  // The link is made while real.omd does not exist, so the first case saves through a link that
  // leads nowhere and has to create its target. The second case finds the document that the first
  // one wrote.
  std::filesystem::create_symlink(real, link);
  // 251 letters and the four characters of ".omd" make 255, the longest file name common file
  // systems take. A temporary name made by adding something to this one would not fit.
  const std::filesystem::path longest = folder_ / (std::string(255 - 4, 'l') + ".omd");
  struct Case {
    const char* what;
    std::u16string name;
    std::int32_t result;
    std::filesystem::path written;  // empty: nothing may be written
  } cases[] = {
      {"a link to a file not there yet", U16(link), 0, real},
      {"the same link again, now to a document", U16(link), 0, real},
      {"the longest name a folder holds", U16(longest), 0, longest},
      {"a name holding NUL", U16(folder_ / "out.omd") + std::u16string(1, u'\0') + u".txt", kResultSaveFailed, {}},
  };
  // Each case types a different last letter, so the two saves through the link write "named a" and
  // "named b". A second save that left the first file in place would be noticed.
  char16_t mark = u'a';
  for (const Case& c : cases) {
    Editor e(frame_);
    e.Type(std::u16string(u"named ") + mark++);
    EXPECT_EQ(e.Call(u"SaveAs", {c.name}).ToLong(), c.result) << c.what;
    // A refused name leaves nothing to load; the folder listing at the end checks that it left no
    // file either.
    if (c.written.empty()) continue;
    EXPECT_TRUE(std::filesystem::is_regular_file(c.written)) << c.what;
    ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
    Editor back(frame_);
    ASSERT_EQ(back.Call(u"Load", {U16(c.written)}).ToLong(), 0) << c.what;
    EXPECT_EQ(back.MainText(), e.MainText()) << c.what;
  }
  // Putting a finished file in the place of the link would also give readable text, but the link
  // would be gone. These two checks show that it is still a link and still leads to the same
  // target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), real);
  // Nothing under the name cut at its NUL, and no temporary file left behind.
  std::vector<std::filesystem::path> expected = {longest, link, real};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(folder_), expected);
}

// Puts into the file's stream name a chunked stream holding the chunks given
// (a directory without any chunk when none are given).
void PutChunkedStream(const std::filesystem::path& file, std::u16string_view name,
                      const std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>& chunks) {
  std::shared_ptr<Storage> root;
  // The file is opened transacted, so what is written to the stream becomes part of it only with
  // the Commit at the end. If a step before that fails, the file on disk stays as the save left
  // it.
  ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, &root), S_OK);
  std::shared_ptr<Stream> stream;
  // STGM_CREATE replaces a stream that is already there, such as the saved DocumentText, and makes
  // one that is not.
  ASSERT_EQ(root->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  CChunkedStream chunked;
  ASSERT_TRUE(chunked.Open(stream.get(), false, CChunkedStream::kWritable));
  for (const auto& [id, bytes] : chunks) {
    ASSERT_TRUE(chunked.OpenChunkForWrite(id));
    ASSERT_EQ(chunked.WriteChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
    ASSERT_TRUE(chunked.CloseChunk());
  }
  // A directory is written only once something changed: one that lists no chunk at all.
  if (chunks.empty()) {
    std::uint32_t id = 0;
    ASSERT_TRUE(chunked.CreateChunk(id));
    ASSERT_TRUE(chunked.CloseChunk());
    ASSERT_TRUE(chunked.DeleteChunk(id));
  }
  // The order here is fixed: the chunked stream works through a bare pointer, so it is closed
  // while the stream still lives, then the stream is released, and only then is the storage
  // committed.
  ASSERT_TRUE(chunked.Close(true));
  stream.reset();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

TEST_F(DocumentFileTest, TextStreamsWhoseTextIsNotInChunkZeroAreRefused) {
  const std::filesystem::path file = folder_ / "chunks.omd";
  // "Text" "V.01", two units "hi" with default records.
  const std::vector<std::uint8_t> text = {'T', 'e', 'x', 't', 'V', '.', '0', '1', 0, 0, 0, 2,
                                          0,   'h', 0,   'i', 0,   0,   0,   0,   2};
  using Chunks = std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>>;
  // The two streams differ when they hold no chunk at all: the main text then loads as an empty
  // document, while the footnote stream is refused. Text that sits in some chunk other than 0 is
  // refused in both. Loading it as empty would let the next save drop it without a word.
  struct Case {
    const char* what;
    std::u16string_view stream;
    Chunks chunks;
    std::int32_t result;
    std::u16string mainText;
  } cases[] = {
      {"footnote text in chunk 3 only", u"Footnote", {{3, text}}, kResultLoadFailed, u""},
      {"footnote stream without chunks", u"Footnote", {}, kResultLoadFailed, u""},
      {"footnote text in chunk 0", u"Footnote", {{0, text}}, 0, u"body"},
      {"main text in chunk 2 only", u"DocumentText", {{2, text}}, kResultLoadFailed, u""},
      {"main text stream without chunks", u"DocumentText", {}, 0, u""},
      {"main text in chunk 0", u"DocumentText", {{0, text}}, 0, u"hi"},
  };
  // Each case saves a good document first and then replaces one stream in it, so the rest of the
  // file is just as a save leaves it. The inner block ends the writing Editor, which lets go of
  // the file before it is changed and loaded.
  for (const Case& c : cases) {
    {
      Editor e(frame_);
      e.Type(u"body");
      ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    }
    PutChunkedStream(file, c.stream, c.chunks);
    Editor back(frame_);
    EXPECT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), c.result) << c.what;
    EXPECT_EQ(back.MainText(), c.mainText) << c.what;
  }
}

// A file that does not open is reported as a test failure, but a stream that does not open only
// gives an empty vector. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value; the test of root then keeps the null pointer from being used.
std::vector<std::uint8_t> StreamBytes(const std::filesystem::path& file, std::u16string_view name) {
  std::shared_ptr<Storage> root;
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  if (!root || Failed(root->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream))) return {};
  return platform::testing::ReadAll(*stream);
}

// Writes the bytes as they stand, without the chunk layer PutChunkedStream goes through, so a test
// can store a directory that layer would not write. An ASSERT that fails here leaves only this
// helper and not the test that called it.
void PutStreamBytes(const std::filesystem::path& file, std::u16string_view name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, &root), S_OK);
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  std::uint32_t written = 0;
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written), S_OK);
  stream.reset();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

// A document with a footnote text, a mark and a font of its own, saved once.
void SaveSampleWithSideStreams(const std::filesystem::path& file, HWND frame) {
  Editor e(frame);
  e.Type(u"body text with a mark");
  CDocumentModel& model = *e.Control().GetDocumentModel();
  ASSERT_NE(model.GetMarkTags(1), nullptr);
  static_cast<void>(model.GetMarkTags(1)->AddOrMove(0, 3, u"mark"));  // the saved stream shows it went in
  CTextStore* footnote = nullptr;
  // Mark and footnote are put straight into the model's tables, not typed, so that the saved file
  // gets the extra streams the callers damage or look for.
  ASSERT_TRUE(model.GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, footnote));
  ASSERT_EQ(footnote->InsertUnitsDefault(0, 4, u"note"), 4);
  ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
}

// A chunked stream's directory written over, or a count of 0 before its
// records: refused, never loaded as empty to be lost by the next save.
TEST_F(DocumentFileTest, StreamsWhoseRecordsTheHeadDoesNotCountAreRefused) {
  const std::filesystem::path file = folder_ / "damaged.omd";
  // An ASSERT inside the helper ends only the helper. This wrapper ends the test too, so the cases
  // below do not run on a sample that was never written.
  ASSERT_NO_FATAL_FAILURE(SaveSampleWithSideStreams(file, frame_));
  // Clears the two bytes at the given offset and keeps everything after them, so the head claims
  // no records while the records still follow. At offset 8 the stream needs at least 11 bytes,
  // that is one byte after the count. A shorter or missing stream is reported and its bytes come
  // back unchanged.
  const auto withCount = [&](std::u16string_view name, std::size_t at) {
    std::vector<std::uint8_t> bytes = StreamBytes(file, name);
    EXPECT_GT(bytes.size(), at + 2) << "the sample writes the stream";
    if (bytes.size() > at + 2) bytes[at] = bytes[at + 1] = 0;
    return bytes;
  };
  // "Ssmg" "V.01", chunk count, block size 4, 2 blocks; chunk 0 is empty and no one owns the blocks.
  const std::vector<std::uint8_t> emptyChunkBesideBlocks = {
      'S', 's', 'm', 'g', 'V', '.', '0', '1', 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 2, 'T', 'e', 'x', 't', 'V', '.',
      '0', '1', 0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0,   0};
  std::vector<std::uint8_t> noChunkBesideABlock(emptyChunkBesideBlocks.begin(), emptyChunkBesideBlocks.begin() + 28);
  // The chunk count fills bytes 8 to 11 and the block count bytes 16 to 19, both with the high
  // byte first. Changing the last byte of each is therefore enough: one chunk becomes none and two
  // blocks become one.
  noChunkBesideABlock[11] = 0;  // no chunk
  noChunkBesideABlock[19] = 1;  // one block
  for (std::uint8_t b : {0, 0, 0, 0}) noChunkBesideABlock.push_back(b);  // no free block
  const struct Case {
    const char* what;
    std::u16string_view stream;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"main text: no chunk, a block no one owns", u"DocumentText", noChunkBesideABlock},
      {"main text: an empty chunk beside blocks", u"DocumentText", emptyChunkBesideBlocks},
      {"footnote text: an empty chunk beside blocks", u"Footnote", emptyChunkBesideBlocks},
      {"fonts after a count of 0", u"Font", withCount(u"Font", 8)},
      {"marks after a count of 0", u"MarkTag", withCount(u"MarkTag", 8)},
  };
  const std::filesystem::path copy = folder_ / "copy.omd";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case damages a fresh copy, so no damage carries over to the next. From the second case
    // on copy.omd already exists, and without overwrite_existing the copy would throw.
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    PutStreamBytes(copy, c.stream, c.bytes);
    Editor back(frame_);
    EXPECT_EQ(back.Call(u"Load", {U16(copy)}).ToLong(), kResultLoadFailed);
    // Refusing to load is only half of it: the damaged stream also has to be still there byte for
    // byte, so that its content is not lost.
    EXPECT_EQ(StreamBytes(copy, c.stream), c.bytes) << "the file is left as it was";
  }
}

// The loss check: every stream a document loads from comes back when it is saved again.
TEST_F(DocumentFileTest, ADocumentLoadedAndSavedAgainKeepsEveryStreamItLoaded) {
  const std::filesystem::path first = folder_ / "first.omd";
  const std::filesystem::path second = folder_ / "second.omd";
  ASSERT_NO_FATAL_FAILURE(SaveSampleWithSideStreams(first, frame_));
  {
    // Nothing is edited between the load and the save. A stream can therefore reach the second
    // file only if loading kept its content and saving wrote it out again.
    Editor back(frame_);
    ASSERT_EQ(back.Call(u"Load", {U16(first)}).ToLong(), 0);
    ASSERT_EQ(back.Call(u"SaveAs", {U16(second)}).ToLong(), 0);
  }
  std::shared_ptr<Storage> a, b;
  ASSERT_EQ(OpenCompoundFile(first, STGM_READ | STGM_SHARE_EXCLUSIVE, &a), S_OK);
  ASSERT_EQ(OpenCompoundFile(second, STGM_READ | STGM_SHARE_EXCLUSIVE, &b), S_OK);
  const std::vector<std::u16string> loaded = platform::testing::ElementNames(*a);
  const std::vector<std::u16string> saved = platform::testing::ElementNames(*b);
  // Guards the loop that follows. If the sample stopped writing its Footnote stream, that loop
  // would not look for it in the second file and would pass without checking it.
  for (const std::u16string_view name : {u"DocumentText", u"Footnote", u"Font", u"MarkTag"}) {
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << "the sample writes it";
  }
  // The comparison runs one way: the second file may hold more streams than the first, but not
  // fewer. Only names are compared, not contents.
  for (const std::u16string& name : loaded) {
    EXPECT_NE(std::find(saved.begin(), saved.end(), name), saved.end()) << std::string(name.begin(), name.end());
  }
}

TEST_F(DocumentFileTest, KebAndEmbeddedControlsRefuseBeforeTheFileIsTouched) {
  Editor e(frame_);
  ASSERT_EQ(e.PutBool(u"xovKEB", true), S_OK);
  EXPECT_EQ(e.Control().IsStatusFlagSet(32), 1);
  const std::u16string path = U16(folder_ / "x.omd");
  // No x.omd exists at this point, so the refusal depends on the control's state alone and not on
  // what a file holds.
  EXPECT_EQ(e.Call(u"Load", {path}).ToLong(), 0x101085E);
  EXPECT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0x101085E);
  // Nothing here turns xovKEB off, yet with the two further states the answer changes from
  // 0x101085E to 0x101085F, so a host can tell the two refusals apart.
  ASSERT_EQ(e.PutBool(u"xovSpecialKEB", true), S_OK);
  e.Control().SetPersistEnabled(true);
  EXPECT_EQ(e.Call(u"Load", {path}).ToLong(), 0x101085F);
  EXPECT_FALSE(e.Get(u"Saved").ToBool());
  // The plain new document in the test of saving and loading back has an empty Name; this one
  // answers a fixed word although it has no file.
  EXPECT_EQ(e.Text(e.Get(u"Name")), u"文書");
  // The refused SaveAs must not leave even an empty file behind, which it would if the target were
  // created before the state is checked.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.omd"));
}

TEST_F(DocumentFileTest, ClearAnswersTrueForEveryMode) {
  Editor e(frame_);
  e.Type(u"gone");
  // The result is checked for each mode, but the text only after the last call. The test shows
  // that the three calls together empty the document, not which of them does it.
  for (std::int32_t mode : {1, 2, 7}) {
    MacroValue arg, r;
    arg.SetLong(mode);
    ASSERT_EQ(MacroCallByName(e.Doc(), u"Clear", kInvokeMethod, &arg, 1, r), S_OK);
    EXPECT_EQ(r.Type(), kMacroBool);
    EXPECT_TRUE(r.ToBool()) << mode;
  }
  EXPECT_EQ(e.MainText(), u"");
}

TEST_F(DocumentFileTest, HtmlStringsAnswerNothingUntilSetAndTheImageMarksTheDocument) {
  Editor e(frame_);
  EXPECT_EQ(e.Get(u"xovHtmlSavePath").Type(), kMacroEmpty);
  MacroStringRef s(u"back.gif");
  MacroValue v;
  v.SetString(s);
  ASSERT_EQ(MacroPutProperty(e.Doc(), u"xovHtmlSavePath", v), S_OK);
  // Both members are given the same text, so the difference lies in the member: the save path
  // leaves the document counting as saved, while the background image name marks it as changed.
  EXPECT_TRUE(e.Get(u"Saved").ToBool());
  ASSERT_EQ(MacroPutProperty(e.Doc(), u"xovHtmlBackImageFileName", v), S_OK);
  EXPECT_FALSE(e.Get(u"Saved").ToBool());
  EXPECT_EQ(e.Text(e.Get(u"xovHtmlBackImageFileName")), u"back.gif");
  EXPECT_EQ(e.Get(u"xovHtmlUploadKind").ToLong(), 1);
}

// ---- The control in its container's storage ---------------------------------

std::uint64_t StreamSize(Storage& storage, std::u16string_view name) {
  // A stream that is not there and one that is empty both give 0, and failing to open is not
  // reported. The own-format test relies on this when it expects a size of 0 for OVNative000.
  std::shared_ptr<Stream> stream;
  if (Failed(storage.OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream))) return 0;
  ElementStat stat;
  EXPECT_TRUE(platform::Succeeded(stream->Stat(&stat)));
  return stat.size;
}

TEST_F(DocumentFileTest, NativeBlockReadsBackIntoTheSameDocument) {
  std::shared_ptr<Storage> container;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &container), S_OK);
  {
    Editor e(frame_);
    // This has to come before InitNew. The own-format test shows what happens otherwise: InitNew
    // fails and Load loads nothing.
    e.Control().SetPersistEnabled(true);
    ASSERT_EQ(e.Control().InitNew(container), S_OK);
    e.Type(std::u16string(3000, u'長'));
    // Save is given no storage and writes into the one InitNew received, which is why the stream
    // sizes are read from container.
    ASSERT_EQ(e.Control().Save(nullptr, true), S_OK);
    const std::uint64_t longSize = StreamSize(*container, u"OVNative000");
    // A shorter document must not leave the longer one's tail behind.
    // set-up; the checks below read the outcome
    static_cast<void>(e.Control().GetDocumentModel()->Clear());
    e.Type(u"short");
    ASSERT_EQ(e.Control().Save(nullptr, true), S_OK);
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(e.Control().GetDocument()->GetDocFile()->GetNativeData(block));
    // The block is asked from the document file separately and compared with the stream, so the
    // stream must end exactly where the block ends.
    EXPECT_EQ(StreamSize(*container, u"OVNative000"), block.size());
    EXPECT_LT(block.size(), longSize);
    // Needed before the next check: with fewer than 168 bytes the unsigned subtraction there would
    // wrap round to a huge number.
    ASSERT_GE(block.size(), 168u);
    // After the four letters come two 32-bit numbers, high byte first: 168, and the block's size
    // less 168. A block of 500 bytes would give 332, stored as 0, 0, 1, 76. The upper two bytes
    // are expected to be 0, so the check holds only while that remainder stays below 65536, which
    // a text this short is meant to ensure.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 12),
              (std::vector<std::uint8_t>{'O', 'V', 'N', '6', 0, 0, 0, 168, 0, 0, std::uint8_t((block.size() - 168) >> 8),
                                         std::uint8_t(block.size() - 168)}));
  }
  Editor back(frame_);
  back.Control().SetPersistEnabled(true);
  ASSERT_EQ(back.Control().Load(container), S_OK);
  EXPECT_EQ(back.MainText(), u"short");
}

TEST_F(DocumentFileTest, OwnFormatStorageHoldsTheDocumentStreamsThemselves) {
  std::shared_ptr<Storage> container;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &container), S_OK);
  // The mark is written before the control sees the storage and decides the layout: the document's
  // streams go straight into the container, where the test above finds them packed into one
  // OVNative000 block.
  ASSERT_EQ(COvControl::WriteFormatMark(*container, u"OXW8"), S_OK);
  {
    Editor e(frame_);
    e.Control().SetPersistEnabled(true);
    // An own-format storage without document streams loads as an empty document.
    ASSERT_EQ(e.Control().Load(container), S_OK);
    e.Type(u"in place");
    ASSERT_EQ(e.Control().Save(nullptr, true), S_OK);
    EXPECT_EQ(StreamSize(*container, u"OVNative000"), 0u);
    EXPECT_GT(StreamSize(*container, u"DocumentText"), 0u);
  }
  Editor back(frame_);
  // Without the container's permission nothing is loaded.
  EXPECT_EQ(back.Control().Load(container), S_FALSE);
  // The two refusals differ in kind. S_FALSE from Load is a success code, so a caller that tests
  // only for failure would take the refused load for a good one, while InitNew fails outright.
  EXPECT_EQ(back.Control().InitNew(container), E_FAIL);
  back.Control().SetPersistEnabled(true);
  ASSERT_EQ(back.Control().Load(container), S_OK);
  EXPECT_EQ(back.MainText(), u"in place");
}

TEST_F(DocumentFileTest, OnlyFontsTheDocumentNamesAreSaved) {
  const std::u16string path = U16(folder_ / "fonts.omd");
  std::int16_t styleOnly = -1;
  {
    Editor e(frame_);
    CDocumentModel& model = *e.Control().GetDocumentModel();
    CFontTable& fonts = *model.GetFontTable();
    std::int16_t unused = -1;
    ASSERT_TRUE(fonts.FindOrRegisterBySpec(unused, u"Arial,標準"));
    ASSERT_TRUE(fonts.FindOrRegisterBySpec(styleOnly, u"ＭＳ ゴシック,標準"));
    auto style = std::make_unique<CStyleEntry>();
    style->key = 1;
    // 0xFFFF read as a signed 16-bit number is -1, the value the font ids in this test start from.
    // Setting all four fields to it first leaves KanaFont as the only one that names a registered
    // font, so that field alone has to keep the font in the file.
    style->record.JapaneseFont = style->record.KanaFont = style->record.RomanFont = style->record.NumericFont = 0xFFFF;
    style->record.KanaFont = static_cast<std::uint16_t>(styleOnly);
    model.GetStyleTable()->AppendLoadedStyleFormat(std::move(style));
    e.Type(u"text in the standard font");
    ASSERT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0);
    std::int16_t id = -1;
    EXPECT_TRUE(fonts.FindFontBySpec(u"Arial,標準", id)) << "the table itself keeps every font";
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
  CFontTable& fonts = *back.Control().GetDocumentModel()->GetFontTable();
  std::int16_t id = -1;
  ASSERT_TRUE(fonts.FindFontBySpec(u"ＭＳ ゴシック,標準", id)) << "named only by a style format";
  // Styles name a font by its number, so leaving Arial out of the file must not renumber the
  // others. Arial was registered before this font; counting afresh on save could give it a
  // different id and break the style's reference.
  EXPECT_EQ(id, styleOnly);
  EXPECT_TRUE(fonts.FindFontBySpec(u"ＭＳ 明朝,標準", id)) << "the document's default Japanese font";
  EXPECT_FALSE(fonts.FindFontBySpec(u"Arial,標準", id)) << "named by nothing";
}

TEST_F(DocumentFileTest, SavedDocumentKeepsItsStyles) {
  const std::u16string path = U16(folder_ / "styles.omd");
  auto textOf = [](CTextStoreTable& stores, std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!stores.GetStore(number, store) || !store) return std::u16string(u"<none>");
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    // set-up; the checks below read the outcome
    static_cast<void>(store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()));
    return text;
  };
  {
    Editor e(frame_);
    CDocumentModel& model = *e.Control().GetDocumentModel();
    CStyleTable& styles = *model.GetStyleTable();
    CTextStoreTable& stores = *model.GetTextStoreTable();
    StyleFormatRecord format{};
    InitStyleFormatRecord(format);
    format.CharSize = 1400;
    ASSERT_EQ(styles.AddStyleFormat(format, u"見出し", nullptr, 12), CStyleTable::kAdded);
    auto page = std::make_unique<PageStyleRecord>();
    InitListPageStyleRecord(*page, false, false, false);
    page->PageWidth = 18200;
    // A page style record holds only the numbers of its decoration texts; the texts themselves lie
    // in the text store table. The stores have to be made first, and the footer is then filled
    // through the number now found in the record.
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(page->Decorations, &stores, kDecorationCount));
    CTextStore* footer = nullptr;
    ASSERT_TRUE(stores.GetStore(page->Decorations[5].StoreNumber, footer));
    // set-up; the checks below read the outcome
    static_cast<void>(footer->InsertUnitsDefault(0, 4, u"page"));
    ASSERT_EQ(styles.AddPageStyle(*page, u"横長", nullptr), CStyleTable::kAdded);
    CTextStore* head = nullptr;
    ASSERT_TRUE(stores.GetStore(styles.DocumentPageStyle().Decorations[1].StoreNumber, head));
    // set-up; the checks below read the outcome
    static_cast<void>(head->InsertUnitsDefault(0, 2, u"上欄"));
    e.Type(u"styled");
    ASSERT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
  CDocumentModel& model = *back.Control().GetDocumentModel();
  CStyleTable& styles = *model.GetStyleTable();
  CTextStoreTable& stores = *model.GetTextStoreTable();
  const CStyleEntry* format = styles.FindStyleFormatByName(u"見出し");
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->key, 12);
  EXPECT_EQ(format->record.CharSize, 1400);
  const CPageStyleBuffer* page = styles.FindPageStyleByName(u"横長");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->key, 1);
  EXPECT_EQ(page->record.PageWidth, 18200);
  // The store number is taken from the loaded record and not remembered from the save, so the test
  // asks only that style and text still belong together, whatever number the store has now.
  EXPECT_EQ(textOf(stores, page->record.Decorations[5].StoreNumber), u"page");
  EXPECT_EQ(textOf(stores, styles.DocumentPageStyle().Decorations[1].StoreNumber), u"上欄");
  EXPECT_EQ(back.MainText(), u"styled");
}

TEST_F(DocumentFileTest, SavedDocumentKeepsItsPageReferenceLinksFormatAndIndexEntries) {
  const std::u16string path = U16(folder_ / "refs.omd");
  {
    Editor e(frame_);
    CPageRefLinkTable* refs = e.Control().GetDocumentModel()->GetPageRefLinks(0);
    ASSERT_NE(refs, nullptr);
    ASSERT_EQ(refs->AddLink(4, 6), 1);
    ASSERT_TRUE(refs->SetFormat(u"%１ページ"));
    CPageIndexLinkTable* index = e.Control().GetDocumentModel()->GetPageIndexLinks(0);
    ASSERT_NE(index, nullptr);
    IndexEntry entry;
    // The number comes from the table itself, which starts at 1 in a new document; the checks
    // after the load look the entry up under that number.
    entry.number = index->NextEntryNumber();
    entry.word = u"索引";
    entry.reading = u"さくいん";
    ASSERT_NE(index->AddEntry(entry), kNoIndexEntry);
    e.Type(u"refs");
    ASSERT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
  CPageRefLinkTable* refs = back.Control().GetDocumentModel()->GetPageRefLinks(1);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->LinkCount(), 1);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
  ASSERT_TRUE(refs->ReadLink(4, record));
  // The link was added with 6 and its loaded record holds 7, one more than the number given.
  EXPECT_EQ(record[CPageRefLinkTable::kPageAt], 7);
  EXPECT_EQ(record[CPageRefLinkTable::kLoadedByte], 1) << "no target element in the text";
  EXPECT_EQ(refs->GetFormat(), u"%１ページ") << "from the edit styles";
  // The "%１" in the format gives way to the page number in full-width digits, so 12 becomes "１２",
  // and the rest of the format follows it.
  EXPECT_EQ(refs->RenderReference(12, true), u"１２ページ");
  CPageIndexLinkTable* index = back.Control().GetDocumentModel()->GetPageIndexLinks(1);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->CountEntries(CPageIndexLinkTable::kDocumentSource), 1);
  EXPECT_EQ(index->EntryWord(1), u"索引");
  // Numbering goes on after the loaded entry. If it began again at 1, the next entry made would
  // share its number with the one from the file.
  EXPECT_EQ(index->NextEntryNumber(), 2);
}

TEST_F(DocumentFileTest, TheIndexFileReferenceIsKeptWhileItsFileIsThere) {
  const std::filesystem::path words = folder_ / "words.txt";
  std::ofstream(words) << "apple\r\n";
  const std::u16string path = U16(folder_ / "indexed.omd");
  {
    Editor e(frame_);
    CPageIndexLinkTable* index = e.Control().GetDocumentModel()->GetPageIndexLinks(0);
    ASSERT_NE(index, nullptr);
    index->SetIndexFilePath(U16(words));
    e.Type(u"text");
    ASSERT_EQ(e.Call(u"SaveAs", {path}).ToLong(), 0);
  }
  {
    // This load saves nothing, so indexed.omd is the same for the second load and only the
    // presence of words.txt differs. The block also ends the Editor, which frees the document for
    // the next one.
    Editor back(frame_);
    ASSERT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
    CPageIndexLinkTable* index = back.Control().GetDocumentModel()->GetPageIndexLinks(1);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->IndexFilePath(), U16(words));
    EXPECT_TRUE(index->HasIndexFile());
  }
  std::filesystem::remove(words);
  Editor gone(frame_);
  ASSERT_EQ(gone.Call(u"Load", {path}).ToLong(), 0);
  CPageIndexLinkTable* index = gone.Control().GetDocumentModel()->GetPageIndexLinks(1);
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(index->IndexFilePath().empty()) << "no file, no reference";
  EXPECT_FALSE(index->HasIndexFile());
}

TEST_F(DocumentFileTest, GroupingFileNamesAreKeptRelativeToTheDocument) {
  const std::filesystem::path moved = std::filesystem::path(home_.folder()) / "moved";
  std::filesystem::create_directories(moved);
  {
    Editor e(frame_);
    CGroupingFileNameTable* names = e.Control().GetDocumentModel()->GetGroupingFileNames(1);
    ASSERT_NE(names, nullptr);
    std::uint16_t id = 0;
    // The name goes in as a full path although the file keeps it relative; the part below that
    // loads the copy depends on this.
    ASSERT_TRUE(names->AddName(U16(folder_ / "chapter1.omd"), CGroupingFileNameTable::kRootId, id));
    e.Type(u"book");
    ASSERT_EQ(e.Call(u"SaveAs", {U16(folder_ / "book.omd")}).ToLong(), 0);
  }
  // The group moves together.
  std::filesystem::copy_file(folder_ / "book.omd", moved / "book.omd");
  {
    Editor back(frame_);
    ASSERT_EQ(back.Call(u"Load", {U16(moved / "book.omd")}).ToLong(), 0);
    CGroupingFileNameTable* names = back.Control().GetDocumentModel()->GetGroupingFileNames(0);
    ASSERT_NE(names, nullptr);
    std::u16string name;
    ASSERT_TRUE(names->GetName(1, name));
    // No chapter1.omd exists in either folder, so this is about the name alone. It was added as
    // docs/chapter1.omd beside docs/book.omd and comes back as moved/chapter1.omd, beside the copy
    // that was loaded.
    EXPECT_EQ(name, U16(moved / "chapter1.omd"));

    // With its last name gone the table writes nothing, and the old stream must not survive.
    ASSERT_EQ(names->RemoveEntry(1), 1);
    back.Type(u" ends");
    ASSERT_EQ(back.Call(u"Save").ToLong(), 0);
  }
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(moved / "book.omd", STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  std::shared_ptr<Stream> stream;
  // The exact code matters. Any other failure to open the stream, such as a refused access mode,
  // would not prove that the stream is gone.
  EXPECT_EQ(root->OpenStream(u"GroupingFileName", STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), STG_E_FILENOTFOUND);
}

TEST(DocStreamTable, NamesResultsAndStorageCodes) {
  // The size and two entries pin the order of the table; index 48 is the last of the 49, so an
  // entry inserted or dropped anywhere is noticed.
  EXPECT_EQ(kDocStreamTable.size(), 49u);
  EXPECT_STREQ(kDocStreamTable[29].name, "ReferenceFiles");
  EXPECT_STREQ(kDocStreamTable[48].name, "EmbedItems");
  const std::pair<int, std::int32_t> mapped[] = {{1, 0},           {-3, 0x1010867}, {-7, 0x101000A},
                                                 {-2, 0x1010838},  {-32, 0x1010838}, {-90, 0x1010838},
                                                 {-148, 0x1011451}, {-212, 0x10108C3}};
  for (const auto& [code, result] : mapped) EXPECT_EQ(MapDocumentResult(code), result) << code;
  // On its own -32 maps to 0x1010838, as the list above shows. Passed through NormalizeSaveResult
  // first it gives 0x1010867, the same result as -3, so one code answers differently for a save
  // than for a load.
  EXPECT_EQ(MapDocumentResult(NormalizeSaveResult(-32)), 0x1010867);
  EXPECT_EQ(MapDocumentResult(NormalizeSaveResult(-1)), 0x1010867);
  // A stream that is not there counts as no error here and gives 0, while MapStorageStatus below
  // turns the same storage code into 9. The two mappings cannot stand in for each other.
  EXPECT_EQ(MapStorageResult(STG_E_FILENOTFOUND), 0);
  EXPECT_EQ(MapStorageResult(STG_E_ACCESSDENIED), -41);
  EXPECT_EQ(MapStorageResult(STG_E_DOCFILECORRUPT), -32);
  EXPECT_EQ(CDocFile::MapStorageStatus(STG_E_FILENOTFOUND), 9);
  EXPECT_EQ(CDocFile::MapStorageStatus(STG_E_ACCESSDENIED), 5);
  // Three sorts of input: 60 and 12 are turned into other types, while 105 passes through
  // unchanged.
  EXPECT_EQ(CDocFile::MapLoadType(60), 99);
  EXPECT_EQ(CDocFile::MapLoadType(12), 17);
  EXPECT_EQ(CDocFile::MapLoadType(105), 105);
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

TEST_F(DocumentFileTest, TextFilesLoadThroughTheTextConverter) {
  struct Case {
    const char* what;
    // The literal with the UTF-8 mark is split because a hexadecimal escape takes in every hex
    // digit after it, and the letter a would be one. The UTF-16 bytes are given with their length,
    // 6, since they contain zeros at which a string built from the bare literal would end.
    std::string bytes;
    std::u16string codeSet;  // empty: detected
    std::u16string text;
  } cases[] = {
      {"utf-8", "\xe6\x97\xa5\xe6\x9c\xac\r\nline", u"", u"日本\nline"},
      {"utf-8 with its mark", "\xef\xbb\xbf" "a\rb", u"", u"a\nb"},
      {"shift-jis", "\x93\xfa\x96\x7b\n", u"", u"日本\n"},
      {"utf-16 with its mark", std::string("\xff\xfe" "a\0\n\0", 6), u"", u"a\n"},
      {"shift-jis by name", "\x93\xfa", u"ShiftJIS", u"日"},
      {"empty", "", u"", u""},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder_ / "in.txt";
    std::ofstream(file, std::ios::binary) << c.bytes;
    Editor e(frame_);
    // Gives the load something to replace. Without it the empty file would pass even if its load
    // did nothing at all.
    e.Type(u"scratch");
    std::vector<std::u16string> args{U16(file)};
    // The code set is the fourth argument. The two empty strings before it are left out by Call,
    // so password and type reach the member as not given.
    if (!c.codeSet.empty()) args = {U16(file), u"", u"", c.codeSet};
    EXPECT_EQ(e.Call(u"Load", args).ToLong(), 0) << c.what;
    // Line ends written as CR LF, a lone CR or a lone LF all arrive as a single LF.
    EXPECT_EQ(e.MainText(), c.text) << c.what;
    EXPECT_EQ(e.Text(e.Get(u"FullName")), U16(file)) << c.what;
  }
}

TEST_F(DocumentFileTest, ALoadedTextSavesAsADocumentAndLoadsBack) {
  const std::filesystem::path text = folder_ / "note.txt";
  // The file has no line end after its last character, and the text is compared whole, so neither
  // the converter nor the saved document may add one.
  std::ofstream(text, std::ios::binary) << "\xe6\x9c\x9d\n\xe5\xa4\x9c";
  const std::u16string saved = U16(folder_ / "note.omd");
  {
    Editor e(frame_);
    ASSERT_EQ(e.Call(u"Load", {U16(text)}).ToLong(), 0);
    EXPECT_EQ(e.Call(u"SaveAs", {saved}).ToLong(), 0);
  }
  Editor back(frame_);
  EXPECT_EQ(back.Call(u"Load", {saved}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), u"朝\n夜");
}

// A damaged document is not taken for text, and a code set this program does
// not convert refuses the file.
TEST_F(DocumentFileTest, TextLoadRefusals) {
  const std::filesystem::path damaged = folder_ / "damaged.omd";
  // This file and t.txt both hold plain ASCII words; what sets them apart is the extension. Under
  // a document's extension the words are refused, not read as text.
  std::ofstream(damaged) << "plain words";
  const std::filesystem::path text = folder_ / "t.txt";
  std::ofstream(text) << "abc";
  Editor e(frame_);
  e.Type(u"kept");
  EXPECT_EQ(e.Call(u"Load", {U16(damaged)}).ToLong(), kResultLoadFailed);
  // Only a non-zero result is asked for, so the exact code of this refusal is left open.
  EXPECT_NE(e.Call(u"Load", {U16(text), u"", u"", u"EBCDIC"}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"");
}

}  // namespace
}  // namespace mavo::ovmavo
