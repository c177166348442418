/*
 * Makes links from data that offers a "Link Source" stream and checks what comes out. The stream
 * holds the parts of a moniker followed by the class of the source; tests either have it written
 * by WriteLinkSource or build it by hand to damage it. One helper wraps the bytes in a data
 * object, asks for the link and, on failure, checks that neither a pointer nor a link in the
 * storage is left. A successful link is also loaded again from its storage alone.
 */
#include "platform/com/link_from_data.h"

#include "platform/com/data_source.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

constexpr CLSID kSourceClass{0x1C2D3E4F, 0x5A6B, 0x4C7D, {0x8E, 0x9F, 0x10, 0x21, 0x32, 0x43, 0x54, 0x65}};

// Data offering one rendering of "Link Source".
class LinkData final : public DataSource {
 public:
  // For any medium but a stream the given stream is ignored and a small block is offered under the
  // same format name, so the format is there but in the wrong medium.
  LinkData(std::shared_ptr<Stream> stream, std::uint32_t tymed) {
    StgMedium medium;
    medium.tymed = tymed;
    if (tymed == TYMED_ISTREAM) {
      medium.stream = std::move(stream);
    } else {
      medium.global = {1, 0, 0, 0};
    }
    CacheData(RegisterClipboardFormat(u"Link Source"), std::move(medium));
  }
};

std::shared_ptr<Storage> Memory() {
  std::shared_ptr<Storage> storage;
  EXPECT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage), S_OK);
  return storage;
}

std::shared_ptr<Stream> StreamOf(const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(CreateMemoryStream(&stream), S_OK);
  // An empty vector may have a null data pointer, so nothing is written for it.
  if (!bytes.empty()) {
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  }
  // Not rewound: the position stays behind the last byte, and the link is still expected to be
  // read from the start.
  return stream;
}

// A link made from data that offers the stream, or its failure; out is
// null after a failure and the storage then holds no link.
HRESULT LinkFrom(const std::shared_ptr<Stream>& stream, const std::shared_ptr<Storage>& storage,
                 ComPtr<IOleLink>& out, std::uint32_t tymed = TYMED_ISTREAM) {
  auto* data = new LinkData(stream, tymed);
  const HRESULT hr = OleCreateLinkFromData(data, IOleLink::kIid, nullptr, storage, out.PutVoid());
  // Drops the test's own reference once the call is over; the link has to work from the storage
  // and not from the data.
  data->Release();
  if (Failed(hr)) {
    EXPECT_FALSE(out) << "nothing is handed out";
    EXPECT_FALSE(IsLinkStorage(*storage)) << "nothing is kept";
  }
  return hr;
}

std::u16string SourceName(IOleLink& link) {
  std::u16string name;
  EXPECT_EQ(link.GetSourceDisplayName(&name), S_OK);
  return name;
}

TEST(LinkFromDataTest, TheSourceTheDataNamesIsLinkedOfItsClassAndKeptInTheStorage) {
  ComPtr<IMoniker> file;
  // PutVoid gives an untyped address while the function wants a moniker's; the cast only changes
  // the type of that address.
  ASSERT_EQ(CreateFileMoniker(u"/docs/book.bin", reinterpret_cast<IMoniker**>(file.PutVoid())), S_OK);
  ComPtr<IMoniker> item;
  ASSERT_EQ(CreateItemMoniker(u"!", u"Sheet1", reinterpret_cast<IMoniker**>(item.PutVoid())), S_OK);
  ComPtr<IMoniker> both;
  // The display name of the composite is its parts joined: the file's path, then the item's
  // delimiter "!" and name.
  ASSERT_EQ(CreateGenericComposite(file.Get(), item.Get(), reinterpret_cast<IMoniker**>(both.PutVoid())), S_OK);
  struct Case {
    // Borrowed from the smart pointers above, which live until after the loop.
    IMoniker* source;
    std::u16string name;
  } cases[] = {{file.Get(), u"/docs/book.bin"}, {both.Get(), u"/docs/book.bin!Sheet1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    // Written as a source writes it, and left where writing ended.
    std::shared_ptr<Stream> stream = StreamOf({});
    ASSERT_EQ(WriteLinkSource(c.source, kSourceClass, *stream), S_OK);
    std::shared_ptr<Storage> storage = Memory();
    ComPtr<IOleLink> link;
    ASSERT_EQ(LinkFrom(stream, storage, link), S_OK);
    EXPECT_EQ(SourceName(*link.Get()), c.name);
    ComPtr<IOleObject> object;
    ASSERT_EQ(link->QueryInterface(IOleObject::kIid, object.PutVoid()), S_OK);
    CLSID clsid{};
    ASSERT_EQ(object->GetUserClassID(&clsid), S_OK);
    // The class written to the stream after the moniker is the one the linked object reports.
    EXPECT_EQ(clsid, kSourceClass);
    EXPECT_FALSE(OleIsRunning(object.Get())) << "the source is not run";
    // The storage alone gives the same link back.
    ComPtr<IOleLink> loaded;
    // The data object is already released, so the name found here can only come from what the link
    // saved.
    ASSERT_EQ(OleLoad(storage, IOleLink::kIid, nullptr, loaded.PutVoid()), S_OK);
    EXPECT_EQ(SourceName(*loaded.Get()), c.name);
  }
}

// 32-bit words, then as many bytes of a class as given.
std::vector<std::uint8_t> Words(std::initializer_list<std::uint32_t> words, std::size_t classBytes) {
  std::vector<std::uint8_t> bytes;
  LeWriter w(bytes);
  for (const std::uint32_t word : words) w.U32(word);
  // The value 7 is filler; the tests only vary how many class bytes there are, and 16 make a whole
  // one.
  w.Bytes(std::vector<std::uint8_t>(classBytes, 7));
  return bytes;
}

TEST(LinkFromDataTest, ADamagedLinkSourceMakesNoLink) {
  // One file part "/a" (its two units in one word), no second text.
  const std::initializer_list<std::uint32_t> fileA = {1, MKSYS_FILEMONIKER, 2, 0x0061002F, 0};
  std::vector<std::uint8_t> tooLong = Words(fileA, 16);
  // The first 36 bytes are a whole source, five words and a class; zeros then fill up to 1048577
  // bytes, one more than 1 MiB. Only the length is wrong.
  tooLong.resize((1 << 20) + 1, 0);
  // Each entry breaks one thing in the stream. The counts of 0x40000000 parts and 0x7FFFFFFF text
  // units go far beyond the few bytes present, so they must be held against the stream's size
  // before being believed. Kind 3 matches no known part, and 15 class bytes are one too few.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"no parts", Words({0}, 16)},
      {"more parts than bytes", Words({0x40000000}, 40)},
      {"a part of no known kind", Words({1, 3, 0, 0}, 16)},
      {"a text longer than the stream", Words({1, MKSYS_FILEMONIKER, 0x7FFFFFFF, 0}, 16)},
      {"the class cut short", Words(fileA, 15)},
      {"far too long a stream", tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<IOleLink> link;
    EXPECT_EQ(LinkFrom(StreamOf(c.bytes), Memory(), link), STG_E_READFAULT);
  }
  // The same source whole links.
  ComPtr<IOleLink> link;
  // Proves that the failures above come from the damage: 36 bytes link where 35 did not. The word
  // 0x0061002F is stored as 2F 00 61 00, which reads as the units "/" and "a".
  ASSERT_EQ(LinkFrom(StreamOf(Words(fileA, 16)), Memory(), link), S_OK);
  EXPECT_EQ(SourceName(*link.Get()), u"/a");
}

TEST(LinkFromDataTest, DataWithoutTheStreamOrWithoutAStorageMakesNoLink) {
  ComPtr<IMoniker> file;
  ASSERT_EQ(CreateFileMoniker(u"/a", reinterpret_cast<IMoniker**>(file.PutVoid())), S_OK);
  std::shared_ptr<Stream> stream = StreamOf({});
  ASSERT_EQ(WriteLinkSource(file.Get(), kSourceClass, *stream), S_OK);
  ComPtr<IOleLink> link;
  EXPECT_EQ(LinkFrom(stream, Memory(), link, TYMED_HGLOBAL), DV_E_FORMATETC) << "not a stream";
  auto* data = new LinkData(stream, TYMED_ISTREAM);
  // Starts as a non-null address, so the null below shows that refused arguments clear the result
  // too.
  void* out = &link;
  // Here the data is whole and only the storage is missing; the next call has it the other way
  // round.
  EXPECT_EQ(OleCreateLinkFromData(data, IOleLink::kIid, nullptr, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(OleCreateLinkFromData(nullptr, IOleLink::kIid, nullptr, Memory(), &out), E_INVALIDARG);
  data->Release();
  EXPECT_EQ(WriteLinkSource(nullptr, kSourceClass, *stream), E_INVALIDARG);
}

}  // namespace
}  // namespace mavo::platform
