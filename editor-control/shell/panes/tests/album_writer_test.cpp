/*
 * Builds small phrase files byte by byte, has a live control convert them to albums through its
 * SystemFile object, and checks what lands on disk. Item makes one entry, PhraseFile packs the
 * entries behind a header and a directory, and the fixture writes the bytes into the temporary
 * home folder before Convert is called with full paths. A converted album is opened as a compound
 * file and read back leaf by leaf. A failed conversion must answer its own code and leave no file
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/shell/panes/phrase_file.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::Storage;

// Low byte first, so 0x0500 is stored as 00 05. The buffer must already reach at + 2, since
// nothing here grows it.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One phrase item: a 16-byte name, the body length, the body and a zero
// decoration word per body byte.
Bytes Item(const std::string& name, const Bytes& body) {
  // Five bytes for each body byte: the byte itself and four of decoration. The body 'z' gives 18 +
  // 5 = 23 bytes.
  Bytes item(18 + body.size() * 5, 0);
  // A name of 16 characters fills the field with no closing zero, and a longer one is cut.
  for (std::size_t i = 0; i < name.size() && i < 16; ++i) item[i] = static_cast<std::uint8_t>(name[i]);
  Put16(item, 16, static_cast<std::uint16_t>(body.size()));
  std::copy(body.begin(), body.end(), item.begin() + 18);
  return item;
}

// A phrase file whose entry block is a block array of the items; an empty
// item is an absent entry.
Bytes PhraseFile(const std::vector<Bytes>& items, const char* tag = "OXW_STK") {
  // A 2-byte count and 10 bytes per entry come first: a word that is 0 for an absent entry, then a
  // 32-bit offset and a 32-bit size.
  Bytes block(2 + 10 * items.size(), 0);
  Put16(block, 0, static_cast<std::uint16_t>(items.size()));
  // Offsets count from the end of this directory, not from the start of the block. Items of 273, 0
  // and 23 bytes get offsets 0, 273 and 273, so an absent entry takes no room.
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Put16(block, 2 + 10 * i, items[i].empty() ? 0 : 1);
    Put32(block, 2 + 10 * i + 2, offset);
    Put32(block, 2 + 10 * i + 6, static_cast<std::uint32_t>(items[i].size()));
    offset += static_cast<std::uint32_t>(items[i].size());
  }
  for (const Bytes& item : items) block.insert(block.end(), item.begin(), item.end());
  // The block starts at 144, after a 128-byte header and a 16-byte record that holds the entry
  // count at 130 and the block size at 136.
  Bytes file(128 + 16, 0);
  // Seven characters are read whatever the tag's length, so a tag passed in must not be shorter.
  for (int i = 0; i < 7; ++i) file[8 + i] = static_cast<std::uint8_t>(tag[i]);
  Put16(file, 18, 0x0500);
  file[20] = 1;
  Put16(file, 128 + 2, static_cast<std::uint16_t>(items.size()));
  Put32(file, 128 + 8, static_cast<std::uint32_t>(block.size()));
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

class AlbumWriterTest : public PaneFixture {
 protected:
  std::u16string Write(const std::string& name, const Bytes& bytes) {
    const std::filesystem::path path = std::filesystem::path(home_.folder()) / name;
    // The unnamed stream is closed when this statement ends, so the bytes are written out before
    // the path is handed to a conversion.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }
  std::u16string Path(const std::string& name) const {
    const std::string full = (std::filesystem::path(home_.folder()) / name).string();
    // Each byte becomes one UTF-16 unit, which holds for ASCII paths.
    return std::u16string(full.begin(), full.end());
  }
  // ConvertToAlbumFile through SystemFile.PhraseFile, by name.
  std::int32_t Convert(const std::u16string& phrase, const std::u16string& album) {
    MacroValue file = Get(*control_->GetDispatch(), u"SystemFile");
    MacroValue converter = Get(*ObjectOf(file), u"PhraseFile");
    return Call(*ObjectOf(converter), u"ConvertToAlbumFile", {Arg::Text(phrase), Arg::Text(album)}).ToLong();
  }
  static std::shared_ptr<Storage> OpenChild(Storage& parent, std::u16string_view name) {
    std::shared_ptr<Storage> child;
    // absent gives null, which some checks expect
    static_cast<void>(parent.OpenStorage(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &child));
    return child;
  }
  // A missing stream gives an empty vector. At most 4096 bytes are read; the stream compared below
  // has 112.
  static Bytes StreamBytes(Storage& storage, std::u16string_view name) {
    std::shared_ptr<platform::Stream> stream;
    if (platform::Failed(storage.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream))) {
      return {};
    }
    Bytes out(4096);
    std::uint32_t read = 0;
    EXPECT_EQ(platform::S_OK, stream->Read(out.data(), static_cast<std::uint32_t>(out.size()), &read));
    out.resize(read);
    return out;
  }
  // Walks from the leaf storage through AlbumNvData to DocumentText. A step that fails answers its
  // own bracketed marker, so a failed comparison shows how far the reading got.
  static std::u16string LeafText(Storage& root, std::u16string_view leaf) {
    std::shared_ptr<Storage> embed = OpenChild(root, leaf);
    if (!embed) return u"<no leaf>";
    std::shared_ptr<Storage> document = OpenChild(*embed, u"AlbumNvData");
    if (!document) return u"<no document>";
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(platform::S_OK, document->OpenStream(u"DocumentText", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream));
    if (!stream) return u"<no text>";
    // This gets the bare stream pointer, so the stream is declared before it and outlives it.
    CChunkedStream chunked;
    CTextStore text(nullptr, 0, false);
    if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly) || !text.LoadFromStream(chunked, 0)) {
      return u"<unreadable>";
    }
    // The last unit the store counts is not part of the expected text: for "z" the count is 2 and
    // one unit is read.
    std::u16string units(static_cast<std::size_t>(text.Count() - 1), u'\0');
    if (text.ReadUnits(0, text.Count() - 1, units.data()) != text.Count() - 1) return u"<short read>";
    return units;
  }
};

// The 16-bit value after each 0x1E, 0x00 is the record's whole length. 0x0E = 14 covers the two
// 0x7A bytes, which must therefore not show up in the text, and 0x19 = 25 reaches from its own
// head to the final 'x'.
TEST_F(AlbumWriterTest, AConvertedAlbumReadsBack) {
  // Entry 0: a font escape, "Hi", a tab, a line record, an element stepped
  // over whole, "あ" in Shift-JIS, a region holding "x". Entry 1 absent.
  // Entry 2: a name of exactly 16 characters.
  const Bytes first = {0x11, 0x01, 0x00, 'H',  'i',  0x09, 0x1F, 0x00, 0x04, 0x00, 0x1E, 0x00, 0x0E, 0x00,
                       0x02, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7A, 0x7A, 0x82, 0xA0, 0x1E, 0x00,
                       0x19, 0x00, 0x02, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 'x'};
  const std::u16string phrase =
      Write("old.phr", PhraseFile({Item("Greeting", first), {}, Item("ABCDEFGHIJKLMNOP", {'z'})}));
  const std::u16string album = Path("new.alb");
  ASSERT_EQ(Convert(phrase, album), 0);

  std::shared_ptr<Storage> root;
  ASSERT_TRUE(platform::Succeeded(platform::OpenCompoundFile(
      std::filesystem::path(home_.folder()) / "new.alb", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE,
      &root)));
  EXPECT_EQ(LeafText(*root, u"OvAlbEmbed 0"), u"Hi\t\u3042x");
  // An absent entry leaves a gap in the numbering: the third entry stays leaf 2 and does not move
  // up to 1.
  EXPECT_EQ(OpenChild(*root, u"OvAlbEmbed 1"), nullptr);
  EXPECT_EQ(LeafText(*root, u"OvAlbEmbed 2"), u"z");

  // A 20-byte head and a 46-byte record for each present entry, 112 bytes here. The 3 at offset 4
  // matches the entry count with the absent one included, the 2 at offset 16 the number of
  // records.
  Bytes expected(20 + 2 * 46, 0);
  Put32(expected, 0, 0x00010001);
  Put32(expected, 4, 3);
  Put32(expected, 16, 2);
  const std::string titles[] = {"Greeting", "ABCDEFGHIJKLMNOP"};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t at = 20 + 46 * k;
    for (std::size_t i = 0; i < titles[k].size(); ++i) Put16(expected, at + 2 * i, titles[k][i]);
    // Sixteen UTF-16 units take 32 of the 34 title bytes, so a zero unit still follows the longest
    // title. The number after it is the record's place, 1 for the second, although that entry's
    // leaf is number 2.
    Put32(expected, at + 34, static_cast<std::uint32_t>(k));
  }
  EXPECT_EQ(StreamBytes(*root, u"OvAlbumInfo"), expected);
}

TEST_F(AlbumWriterTest, FailuresAnswerTheirCodesAndLeaveNoAlbum) {
  const std::u16string good = Write("good.phr", PhraseFile({Item("a", {'a'})}));
  // Only the seventh character differs, so a check of fewer characters would let this file
  // through.
  const std::u16string badTag = Write("tag.phr", PhraseFile({Item("a", {'a'})}, "OXW_STX"));
  const std::u16string none = Write("none.phr", PhraseFile({}));
  // An element record shorter than its own head cannot be stepped over.
  const std::u16string broken =
      Write("broken.phr", PhraseFile({Item("a", {0x1E, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0, 0, 0, 0})}));
  const struct {
    const char* what;
    std::u16string phrase;
    std::u16string album;
    std::int32_t code;
  } cases[] = {
      {"both names empty", u"", u"", 16851574},
      {"album name empty", good, u"", 16851574},
      {"missing phrase file", Path("missing.phr"), Path("a1.alb"), 16851575},
      {"wrong tag", badTag, Path("a2.alb"), 16851576},
      {"no entries", none, Path("a3.alb"), 16851577},
      {"malformed entry", broken, Path("a4.alb"), 16851578},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.phrase, c.album), c.code) << c.what;
    // Without an album name there is no path to look for.
    if (!c.album.empty()) {
      EXPECT_FALSE(std::filesystem::exists(std::string(c.album.begin(), c.album.end()))) << c.what;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo::testing
