#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

// The layout cache through the control's own save and load of a document
// file: written with a type-6 save, read back only by a fast load.
namespace mavo::ovmavo {
namespace {

bool HasStream(const std::filesystem::path& file, std::u16string_view name) {
  std::shared_ptr<Storage> root;
  if (OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root) != S_OK) return false;
  std::shared_ptr<Stream> stream;
  return root->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) == S_OK;
}

// Load with the fast flag (the fifth argument).
std::int32_t LoadFast(Editor& editor, const std::u16string& path, bool fast) {
  std::vector<MacroValue> args(5);
  MacroStringRef text;
  text.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
  args[0].SetString(text);
  args[3].SetBool(false);
  args[4].SetBool(fast);
  MacroValue r;
  EXPECT_EQ(MacroCallByName(editor.Doc(), u"Load", kInvokeMethod, args.data(), static_cast<std::uint32_t>(args.size()), r),
            S_OK);
  return r.ToLong();
}

class LayoutCacheFileTest : public DocumentFileTest {};

TEST_F(LayoutCacheFileTest, TheLayoutCacheGoesWithTheFileAndComesBackOnAFastLoad) {
  Editor a(frame_);
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"改ページをまたぐ段落の本文です。\r";
  a.Type(text);
  CALayoutManager& layout = *a.Control().GetLayoutManager();
  ASSERT_EQ(layout.FormatToPage(3, 0), 1);
  const std::int32_t placed = layout.GetMainFlow()->GetLastPlacedLine();
  const std::u16string path = U16(folder_ / "cached.omd");
  ASSERT_EQ(a.Call(u"SaveAs", {path}).ToLong(), 0);
  for (const char16_t* name : {u"LineMark", u"PaperMark", u"PageMark"}) {
    EXPECT_TRUE(HasStream(folder_ / "cached.omd", name)) << std::string(name, name + 8);
  }

  ASSERT_EQ(a.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor slow(frame_);
  ASSERT_EQ(LoadFast(slow, path, false), 0);
  EXPECT_EQ(slow.Control().GetLayoutManager()->CacheRestored(), 0) << "only a fast load reads the cache";

  ASSERT_EQ(slow.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor fast(frame_);
  ASSERT_EQ(LoadFast(fast, path, true), 0);
  CALayoutManager& restored = *fast.Control().GetLayoutManager();
  EXPECT_EQ(restored.CacheRestored(), 1);
  ASSERT_NE(restored.GetMainFlow(), nullptr);
  EXPECT_GE(restored.GetMainFlow()->GetLastPlacedLine(), 0);
  EXPECT_EQ(fast.MainText(), a.MainText());
  // The last page saved comes back laid out as it was.
  const std::int32_t page = layout.FindPageOfLine(layout.GetMainFlow(), placed);
  ASSERT_EQ(restored.FormatToPage(restored.GetPaperOfPage(page), 0), 1);
  EXPECT_EQ(restored.GetFirstLineOfPage(page), layout.GetFirstLineOfPage(page));
}

TEST_F(LayoutCacheFileTest, ADocumentWithFootnotesSavesNoLayoutCache) {
  Editor a(frame_);
  a.Type(u"本文\r");
  const std::u16string path = U16(folder_ / "plain.omd");
  ASSERT_EQ(a.Call(u"SaveAs", {path}).ToLong(), 0);
  ASSERT_TRUE(HasStream(folder_ / "plain.omd", u"LineMark"));
  // A cache an earlier save left goes when the next save cannot write one.
  a.Control().GetLayoutManager()->SetNotes(nullptr);
  struct OneNote : LayoutNotes {
    std::int32_t NoteCount() const override { return 1; }
    std::int32_t FirstNoteId() const override { return 0; }
    std::int32_t LastNoteId() const override { return 0; }
    std::int32_t NextNoteId(std::int32_t) const override { return -1; }
    std::int32_t PrevNoteId(std::int32_t) const override { return -1; }
  } notes;
  a.Control().GetLayoutManager()->SetNotes(&notes);
  ASSERT_EQ(a.Call(u"Save").ToLong(), 0);
  for (const char16_t* name : {u"LineMark", u"PaperMark", u"PageMark"}) {
    EXPECT_FALSE(HasStream(folder_ / "plain.omd", name)) << std::string(name, name + 8);
  }
  a.Control().GetLayoutManager()->SetNotes(nullptr);
}

}  // namespace
}  // namespace mavo::ovmavo
