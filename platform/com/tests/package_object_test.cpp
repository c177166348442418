#include "platform/com/package_object.h"

#include "platform/com/com_ptr.h"
#include "platform/com/file_class.h"
#include "platform/com/ole_object.h"
#include "platform/graphics/picture_records.h"
#include "platform/memory/byte_order.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

constexpr std::uint32_t kRw = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

std::shared_ptr<Storage> Memory() {
  std::shared_ptr<Storage> storage;
  EXPECT_EQ(CreateMemoryCompoundFile(kRw, &storage), S_OK);
  return storage;
}

std::vector<std::uint8_t> StreamBytes(Storage& storage) {
  std::shared_ptr<Stream> stream;
  if (Failed(storage.OpenStream(kPackageStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream))) return {};
  ElementStat stat;
  if (Failed(stream->Stat(&stat))) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t read = 0;
  if (Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read))) return {};
  return bytes;
}

// The text records of the object's content picture, in the ANSI code page.
std::vector<std::string> PictureTexts(IUnknown* object) {
  ComPtr<IDataObject> data;
  if (Failed(object->QueryInterface(IDataObject::kIid, data.PutVoid()))) return {};
  FormatEtc format;
  format.format = CF_METAFILEPICT;
  format.tymed = TYMED_MFPICT;
  StgMedium medium;
  if (Failed(data->GetData(format, &medium)) || medium.global.size() < 16) return {};
  MetafileBits bits;
  if (!DecodeMetafileBits(std::span(medium.global).subspan(16), bits)) return {};
  std::vector<std::string> texts;
  for (const PictureRecord& r : bits.records) {
    if (r.type == kRecordText) texts.emplace_back(r.bytes.begin(), r.bytes.end());
  }
  return texts;
}

class PackageObjectTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = home_.folder() + "/" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  TempSettingsHome home_;
};

// A file that names no class, or is no compound file, is embedded whole; its
// bytes come back from a save and a load, byte for byte.
TEST_F(PackageObjectTest, AFileOfNoClassIsEmbeddedWholeAndItsBytesSurviveASaveAndALoad) {
  std::vector<std::uint8_t> binary(70000);
  for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const struct {
    std::string name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"notes.zzz", {'h', 'e', 'l', 'l', 'o'}},
      {"noextension", binary},
      {"empty.zzz", {}},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    std::shared_ptr<Storage> storage = Memory();
    ComPtr<IOleObject> object;
    ASSERT_EQ(OleCreateFromFile(GUID_NULL, std::u16string(path.begin(), path.end()), IOleObject::kIid, nullptr,
                                storage, object.PutVoid()),
              S_OK)
        << c.name;
    CLSID clsid{};
    ASSERT_EQ(ReadClassStg(*storage, clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Package) << c.name;
    EXPECT_EQ(PictureTexts(object.Get()), std::vector<std::string>{c.name});
    // Nothing here opens the file.
    EXPECT_EQ(object->DoVerb(OLEIVERB_PRIMARY, nullptr, 0, nullptr), OLEOBJ_E_NOVERBS) << c.name;
    std::vector<OleVerb> verbs;
    EXPECT_EQ(object->EnumVerbs(verbs), OLEOBJ_E_NOVERBS) << c.name;
    // The file changed after it was embedded: the copy keeps what it was.
    std::remove(path.c_str());

    ComPtr<IPersistStorage> persist;
    ASSERT_EQ(object->QueryInterface(IPersistStorage::kIid, persist.PutVoid()), S_OK);
    std::shared_ptr<Storage> saved = Memory();
    ASSERT_EQ(OleSave(persist.Get(), saved, false), S_OK);
    const std::vector<std::uint8_t> stream = StreamBytes(*saved);
    ASSERT_GE(stream.size(), c.bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(stream.end() - static_cast<std::ptrdiff_t>(c.bytes.size()), stream.end()),
              c.bytes)
        << c.name;
    ComPtr<IOleObject> loaded;
    ASSERT_EQ(OleLoad(saved, IOleObject::kIid, nullptr, loaded.PutVoid()), S_OK) << c.name;
    EXPECT_EQ(PictureTexts(loaded.Get()), std::vector<std::string>{c.name});
    ComPtr<IPersistStorage> again;
    ASSERT_EQ(loaded->QueryInterface(IPersistStorage::kIid, again.PutVoid()), S_OK);
    std::shared_ptr<Storage> resaved = Memory();
    ASSERT_EQ(OleSave(again.Get(), resaved, false), S_OK);
    EXPECT_EQ(StreamBytes(*resaved), stream) << c.name;
  }
  // No file to read: the class lookup's answer stands, and nothing is made.
  std::shared_ptr<Storage> storage = Memory();
  ComPtr<IOleObject> none;
  EXPECT_EQ(OleCreateFromFile(GUID_NULL, u"/nowhere/notes.zzz", IOleObject::kIid, nullptr, storage, none.PutVoid()),
            MK_E_INVALIDEXTENSION);
  EXPECT_FALSE(none);
}

// Every length in the native stream is checked: a damaged stream loads
// nothing, and no read goes past its end.
TEST_F(PackageObjectTest, ADamagedNativeStreamIsRefusedCleanly) {
  const std::string path = Write("data.zzz", {1, 2, 3, 4});
  std::shared_ptr<Storage> storage = Memory();
  ComPtr<IOleObject> object;
  ASSERT_EQ(OleCreateFromFile(GUID_NULL, std::u16string(path.begin(), path.end()), IOleObject::kIid, nullptr, storage,
                              object.PutVoid()),
            S_OK);
  const std::vector<std::uint8_t> good = StreamBytes(*storage);
  // The name's 8 units sit after its count; the byte count follows them.
  ASSERT_EQ(good.size(), 4u + 16u + 4u + 4u);
  std::vector<std::vector<std::uint8_t>> damaged;
  damaged.emplace_back();                                     // empty
  damaged.emplace_back(good.begin(), good.begin() + 2);       // short count
  damaged.push_back(good);
  PutLe32(&damaged.back()[0], 0xFFFFFFFF);                    // name longer than the stream
  damaged.push_back(good);
  PutLe32(&damaged.back()[20], 5);                            // more bytes than there are
  damaged.push_back(good);
  PutLe32(&damaged.back()[20], 3);                            // fewer: trailing bytes
  damaged.emplace_back(good.begin(), good.end() - 1);         // cut short
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    std::shared_ptr<Storage> copy = Memory();
    ASSERT_EQ(storage->CopyTo(*copy), S_OK);
    std::shared_ptr<Stream> s;
    ASSERT_EQ(copy->CreateStream(kPackageStreamName, kRw, &s), S_OK);
    ASSERT_EQ(s->Write(damaged[i].data(), static_cast<std::uint32_t>(damaged[i].size())), S_OK);
    s.reset();
    ComPtr<IOleObject> refused;
    EXPECT_EQ(OleLoad(copy, IOleObject::kIid, nullptr, refused.PutVoid()), STG_E_READFAULT) << i;
    EXPECT_FALSE(refused) << i;
  }
  // A package without its stream is refused too.
  std::shared_ptr<Storage> bare = Memory();
  ASSERT_EQ(bare->SetClass(CLSID_Package), S_OK);
  ComPtr<IOleObject> refused;
  EXPECT_TRUE(Failed(OleLoad(bare, IOleObject::kIid, nullptr, refused.PutVoid())));
  EXPECT_FALSE(refused);
}

}  // namespace
}  // namespace mavo::platform
