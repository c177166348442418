// The panes' view settings go into the saved document (block 0x1002 of
// "DocumentViewStyles") and come back in every pane when it is loaded; what
// this program does not know of them goes back into the next save of the
// same document, and of no other.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/views/pane_redraw_lock.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kSettingsBlock = 0x1002;
constexpr std::uint16_t kCommonId = 3;
constexpr std::uint16_t kDraftId = 1;
constexpr std::uint16_t kOptionId = 4;
constexpr std::uint16_t kPrintId = 6;
constexpr std::uint16_t kEnd = 0xFFFF;

std::uint32_t Be(const Bytes& b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}
void PutBe(Bytes& b, std::uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

Bytes ReadStream(const std::filesystem::path& file, std::u16string_view name) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(root->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  Bytes out(1 << 16);
  std::uint32_t read = 0;
  EXPECT_EQ(stream->Read(out.data(), static_cast<std::uint32_t>(out.size()), &read), S_OK);
  out.resize(read);
  return out;
}

void WriteStream(const std::filesystem::path& file, std::u16string_view name, const Bytes& bytes) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(root->CreateStream(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  stream.reset();
  ASSERT_EQ(root->Commit(), S_OK);
}

// The stream's blocks: a 4-byte head, then id (2), length (4) and content.
struct Block {
  std::uint16_t id;
  Bytes content;
};
std::vector<Block> Blocks(const Bytes& stream) {
  std::vector<Block> out;
  for (std::size_t at = 4; at + 6 <= stream.size();) {
    const auto id = static_cast<std::uint16_t>(Be(stream, at, 2));
    const std::uint32_t length = Be(stream, at + 2, 4);
    out.push_back({id, Bytes(stream.begin() + at + 6, stream.begin() + at + 6 + length)});
    at += 6 + length;
  }
  return out;
}
Bytes Join(const Bytes& head, const std::vector<Block>& blocks) {
  Bytes out(head.begin(), head.begin() + 4);
  for (const Block& b : blocks) {
    PutBe(out, b.id, 2);
    PutBe(out, static_cast<std::uint32_t>(b.content.size()), 4);
    out.insert(out.end(), b.content.begin(), b.content.end());
  }
  return out;
}
std::optional<Bytes> SettingsOf(const Bytes& stream) {
  for (const Block& b : Blocks(stream)) {
    if (b.id == kSettingsBlock) return b.content;
  }
  return std::nullopt;
}

// The sub-blocks of the settings block: id (2), length (2), content.
std::vector<Block> SubBlocks(const Bytes& content) {
  std::vector<Block> out;
  for (std::size_t at = 0; at + 4 <= content.size();) {
    const auto id = static_cast<std::uint16_t>(Be(content, at, 2));
    const std::uint32_t length = Be(content, at + 2, 2);
    out.push_back({id, Bytes(content.begin() + at + 4, content.begin() + at + 4 + length)});
    if (id == kEnd) break;
    at += 4 + length;
  }
  return out;
}
Bytes JoinSub(const std::vector<Block>& blocks) {
  Bytes out;
  for (const Block& b : blocks) {
    PutBe(out, b.id, 2);
    PutBe(out, static_cast<std::uint32_t>(b.content.size()), 2);
    out.insert(out.end(), b.content.begin(), b.content.end());
  }
  return out;
}
int Count(const std::vector<Block>& blocks, std::uint16_t id) {
  int n = 0;
  for (const Block& b : blocks) n += b.id == id ? 1 : 0;
  return n;
}

class ViewSettingsFileTest : public DocumentFileTest {
 protected:
  std::filesystem::path File(const char* name) { return folder_ / name; }
  static CTileManager& Tiles(Editor& e) { return *e.Control().GetTileManager(); }
  static CViewSettingsStore& Store(Editor& e) { return *e.Control().GetViewSettingsStore(); }
  void Save(Editor& e, const std::filesystem::path& file) { ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0); }
  void Load(Editor& e, const std::filesystem::path& file) { ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0); }
  // A copy of file whose settings block went through change (nullopt: no block).
  std::filesystem::path Variant(const std::filesystem::path& file, const char* name,
                                const std::function<std::optional<Bytes>(const Bytes&)>& change) {
    const std::filesystem::path out = File(name);
    std::filesystem::copy_file(file, out, std::filesystem::copy_options::overwrite_existing);
    const Bytes stream = ReadStream(out, u"DocumentViewStyles");
    std::vector<Block> blocks;
    for (Block& b : Blocks(stream)) {
      if (b.id != kSettingsBlock) {
        blocks.push_back(std::move(b));
      } else if (std::optional<Bytes> changed = change(b.content)) {
        blocks.push_back({kSettingsBlock, *changed});
      }
    }
    WriteStream(out, u"DocumentViewStyles", Join(stream, blocks));
    return out;
  }
  // Sets a property of the control's Panes object by name.
  static void PutPanes(Editor& e, std::u16string_view name, std::int32_t value) {
    MacroValue panes;
    ASSERT_EQ(MacroGetProperty(*e.Control().GetDispatch(), u"Panes", panes), S_OK);
    ASSERT_EQ(panes.Type(), kMacroObject);
    MacroValue v;
    v.SetLong(value);
    ASSERT_EQ(MacroPutProperty(*panes.payload.object, name, v), S_OK);
  }
};

TEST_F(ViewSettingsFileTest, TheSettingsComeBackInEveryPane) {
  Editor a(frame_);
  Tiles(a).SetPaneCountForTests(2);
  a.Type(u"本文");
  PutPanes(a, u"MultiPageNumber", 3);
  PutPanes(a, u"ScreenType", 3);  // the print screen
  Save(a, File("panes.omd"));
  ASSERT_EQ(a.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit

  Editor b(frame_);
  Tiles(b).SetPaneCountForTests(3);
  ASSERT_EQ(Tiles(b).PaneAt(0)->Settings().ScreenType(), kScreenImage);
  const int barsBefore = Tiles(b).BottomBarRefreshes();
  Load(b, File("panes.omd"));
  EXPECT_GT(Tiles(b).BottomBarRefreshes(), barsBefore) << "the load refreshes the bars";
  EXPECT_EQ(Tiles(b).RegisteredRedrawLock(), nullptr);
  std::vector<const ViewSettings*> all{&Tiles(b).Settings()};
  for (std::size_t i = 0; Tiles(b).PaneAt(i); ++i) all.push_back(&Tiles(b).PaneAt(i)->Settings());
  ASSERT_EQ(all.size(), 4u);
  for (const ViewSettings* s : all) {
    EXPECT_EQ(s->ScreenType(), kScreenPrint);
    EXPECT_EQ(s->common.printScreenFlag, 1);
    EXPECT_EQ(&s->Current(), &s->print) << "the current record follows the screen read";
    EXPECT_EQ(s->image.multiPageNumber, 3);
  }
  EXPECT_EQ(b.MainText().substr(0, 2), u"本文");
}

TEST_F(ViewSettingsFileTest, AFreshControlShowsTheUsersMissingValues) {
  Editor e(frame_);
  const ViewSettings& s = Tiles(e).PaneAt(0)->Settings();
  EXPECT_EQ(s.image.rulerUnit, 3);
  EXPECT_EQ(s.draft.zoomCode, 104);
  EXPECT_EQ(s.grid.pattern, 0);
  EXPECT_EQ(s.grid.lcHInterval, 2);
  EXPECT_EQ(s.grid.lcVInterval, 1);
  EXPECT_EQ(s.image.flags & (kShowTabMark | kShowSpaceMark), 0u);
  EXPECT_TRUE(Store(e).HasChanges()) << "the user's settings are not a default record";
}

// A sub-block this program does not know goes back after the option block of
// the same document, once, however often it is loaded; a document loaded
// after it does not carry it.
TEST_F(ViewSettingsFileTest, ForeignSubBlocksComeBackOnceInTheirOwnDocument) {
  Editor a(frame_);
  a.Type(u"x");
  Save(a, File("plain.omd"));
  ASSERT_EQ(a.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  const Bytes foreignBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const auto foreign = Variant(File("plain.omd"), "foreign.omd", [&](const Bytes& content) {
    std::vector<Block> subs = SubBlocks(content);
    subs.insert(subs.begin() + 2, Block{5, foreignBytes});  // read among the known ones
    return std::optional<Bytes>(JoinSub(subs));
  });
  const auto without = Variant(File("plain.omd"), "without.omd", [](const Bytes&) { return std::optional<Bytes>(); });

  Editor b(frame_);
  for (int round = 0; round < 2; ++round) {
    Load(b, foreign);
    Save(b, File("again.omd"));
    const std::vector<Block> subs = SubBlocks(*SettingsOf(ReadStream(File("again.omd"), u"DocumentViewStyles")));
    ASSERT_EQ(Count(subs, 5), 1) << "round " << round;
    ASSERT_GE(subs.size(), 3u);
    EXPECT_EQ(subs[subs.size() - 3].id, kOptionId);
    EXPECT_EQ(subs[subs.size() - 2].id, 5);
    EXPECT_EQ(subs[subs.size() - 2].content, foreignBytes);
    EXPECT_EQ(subs.back().id, kEnd);
  }
  for (const auto& other : {without, File("plain.omd")}) {
    Load(b, other);
    Save(b, File("other.omd"));
    const std::optional<Bytes> settings = SettingsOf(ReadStream(File("other.omd"), u"DocumentViewStyles"));
    ASSERT_TRUE(settings.has_value()) << "the user's settings differ from a default record";
    EXPECT_EQ(Count(SubBlocks(*settings), 5), 0) << other;
  }
}

// A whole block this program does not read belongs to its document: a new
// empty document made after it does not write it.
TEST_F(ViewSettingsFileTest, AForeignBlockGoesWithItsDocumentWhenANewOneIsMade) {
  constexpr std::uint16_t kForeignId = 0x7A7A;
  const Bytes foreignBytes{9, 8, 7, 6};
  Editor a(frame_);
  a.Type(u"x");
  Save(a, File("plain.omd"));
  const std::filesystem::path foreign = File("foreign-block.omd");
  std::filesystem::copy_file(File("plain.omd"), foreign);
  const Bytes stream = ReadStream(foreign, u"DocumentViewStyles");
  std::vector<Block> blocks = Blocks(stream);
  blocks.insert(blocks.begin(), Block{kForeignId, foreignBytes});
  WriteStream(foreign, u"DocumentViewStyles", Join(stream, blocks));
  const auto countForeign = [&](const std::filesystem::path& file) {
    return Count(Blocks(ReadStream(file, u"DocumentViewStyles")), kForeignId);
  };
  for (const char* clearMode : {"1", "2"}) {
    SCOPED_TRACE(clearMode);
    Editor b(frame_);
    Load(b, foreign);
    Save(b, File("kept.omd"));
    ASSERT_EQ(countForeign(File("kept.omd")), 1) << "its own document keeps it";
    b.Call(u"Clear", {u"" + std::u16string(clearMode, clearMode + 1)});
    b.Type(u"new");
    Save(b, File("new.omd"));
    EXPECT_EQ(countForeign(File("new.omd")), 0);
  }
}

TEST_F(ViewSettingsFileTest, ANewerVersionsExtraBytesOfAKnownBlockComeBackInItsLength) {
  Editor a(frame_);
  Save(a, File("plain.omd"));
  const Bytes extra{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};
  const auto newer = Variant(File("plain.omd"), "newer.omd", [&](const Bytes& content) {
    std::vector<Block> subs = SubBlocks(content);
    for (Block& b : subs) {
      if (b.id == kCommonId) b.content.insert(b.content.end(), extra.begin(), extra.end());
    }
    return std::optional<Bytes>(JoinSub(subs));
  });
  Editor b(frame_);
  Load(b, newer);
  Save(b, File("resaved.omd"));
  for (const Block& sub : SubBlocks(*SettingsOf(ReadStream(File("resaved.omd"), u"DocumentViewStyles")))) {
    if (sub.id != kCommonId) continue;
    ASSERT_EQ(sub.content.size(), 8u + extra.size());
    EXPECT_EQ(Bytes(sub.content.begin() + 8, sub.content.end()), extra);
  }
}

// The default image zoom fits the body to the window and keeps the percent it
// fitted: that percent is the only change, and it is saved.
TEST_F(ViewSettingsFileTest, DefaultSettingsChangeOnlyByTheirFittedZoom) {
  Editor a(frame_);
  Store(a).ApplyToAllPanes(ViewSettings(), 0);
  ViewSettings current;
  ASSERT_TRUE(Store(a).GetCurrentSettings(current));
  const ViewSettings defaults;
  ASSERT_NE(current.Current().zoom, defaults.Current().zoom) << "the window's width gives its own percent";
  current.Current().zoom = defaults.Current().zoom;
  EXPECT_TRUE(current.Equals(defaults));
  Save(a, File("default.omd"));
  EXPECT_TRUE(SettingsOf(ReadStream(File("default.omd"), u"DocumentViewStyles")).has_value());
}

// The document format code decides the layout: the record formats and the
// previous release keep no print block and a short draft block.
TEST_F(ViewSettingsFileTest, EachFormatCodeWritesItsSettingsFormat) {
  Editor a(frame_);
  struct Case {
    int code;
    int format;
  } cases[] = {{3, 0}, {4, 0}, {8, 0}, {9, 0}, {5, 1}, {10, 1}, {6, 2}, {0, 2}, {7, 2}, {11, 2}};
  for (const Case& c : cases) {
    Bytes out;
    ASSERT_EQ(Store(a).Save(out, c.code, 0), 1);
    EXPECT_EQ(Store(a).SettingsFormat(), c.format) << c.code;
    const std::vector<Block> subs = SubBlocks(out);
    EXPECT_EQ(Count(subs, kPrintId), c.format == 2 ? 1 : 0) << c.code;
    for (const Block& b : subs) {
      if (b.id == kDraftId) {
        EXPECT_EQ(b.content.size(), c.format == 2 ? 104u : 76u) << c.code;
      }
    }
  }
}

// The previous release kept the draft zoom in steps: 72 goes out as 67 and
// comes back as 66 with its named zoom code.
TEST_F(ViewSettingsFileTest, AnOlderDraftZoomGoesOutInItsStepAndComesBackWithItsCode) {
  Editor a(frame_);
  ViewSettings s = Tiles(a).Settings();
  s.draft.zoom = 72;
  Store(a).ApplyToAllPanes(s, 0);
  Bytes out;
  ASSERT_EQ(Store(a).Save(out, 5, 0), 1);
  for (const Block& b : SubBlocks(out)) {
    if (b.id == kDraftId) {
      EXPECT_EQ(Be(b.content, 0, 4), 67u);
    }
  }
  Editor b(frame_);
  {
    CPaneRedrawLock lock(&Tiles(b), b.Control().Window(), b.Control().GetPaneRedrawHost());
    ASSERT_EQ(Store(b).Load(out, 5), 1);
    lock.Rebuild();
  }
  const ViewSettings& shown = Tiles(b).PaneAt(0)->Settings();
  EXPECT_EQ(shown.draft.zoom, 66);
  EXPECT_EQ(shown.draft.zoomCode, 102);
}

TEST_F(ViewSettingsFileTest, AStoredPrintScreenFlagReadsAsThePrintScreen) {
  Editor e(frame_);
  Bytes common;
  PutBe(common, 0, 4);    // the draft stored as the screen type
  PutBe(common, 0x2, 4);  // with the print-screen flag
  const Bytes content = JoinSub({{kCommonId, common}, {kEnd, {}}});
  {
    CPaneRedrawLock lock(&Tiles(e), e.Control().Window(), e.Control().GetPaneRedrawHost());
    ASSERT_EQ(Store(e).Load(content, 6), 1);
    lock.Rebuild();
  }
  EXPECT_EQ(Tiles(e).PaneAt(0)->Settings().ScreenType(), kScreenPrint);
  EXPECT_EQ(Tiles(e).PaneAt(0)->Settings().common.printScreenFlag, 1);
}

// A list that claims more than it holds ends the read: the load is refused
// rather than half applied, and the control stays usable.
TEST_F(ViewSettingsFileTest, AMalformedSettingsBlockRefusesTheLoad) {
  Editor a(frame_);
  a.Type(u"x");
  Save(a, File("plain.omd"));
  ASSERT_EQ(a.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  const auto broken = Variant(File("plain.omd"), "broken.omd", [](const Bytes& content) {
    Bytes b = content;
    b[2] = 0x7F;  // the first sub-block's length runs past the block
    return std::optional<Bytes>(b);
  });
  Editor b(frame_);
  EXPECT_NE(b.Call(u"Load", {U16(broken)}).ToLong(), 0);
  EXPECT_FALSE(Store(b).HasLoaded());
  Load(b, File("plain.omd"));
  EXPECT_EQ(b.MainText().substr(0, 1), u"x");
}

}  // namespace
}  // namespace mavo::ovmavo
