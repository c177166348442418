/*
 * Builds and checks the storages and streams inside a document file directly, so a test can
 * compare what the editor saved or loaded with exact bytes. Helpers that write open the file
 * transacted and commit from the inside out; helpers that read take an open storage and hand back
 * bytes or presence. The tool box constants tie the writing helper to its matching check.
 * Everything sits in an unnamed namespace, so each including source gets its own copy, and
 * maybe_unused covers those it does not call.
 */
#pragma once
// Files of the side-storage tests: streams put into and read out of a
// document file as bytes, and the older format's record names.

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Exclusive sharing means a root must be released before the editor or another helper opens the
// same file.
constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
// STGM_CREATE replaces an element of the same name, so a test can put a second record 42 over the
// first.
constexpr std::uint32_t kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
[[maybe_unused]] constexpr std::int32_t kLoadFailed = 0x1010838;

// A stream that does not open gives empty bytes, just as an empty stream does; HasElement tells
// the two apart.
[[maybe_unused]] Bytes StreamBytes(Storage& storage, std::u16string_view name) {
  std::shared_ptr<Stream> s;
  if (Failed(storage.OpenStream(name, kRead, &s))) return {};
  ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), S_OK);
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
  return bytes;
}

// Looks through the listing instead of opening the element, so it finds storages and streams
// alike.
[[maybe_unused]] bool HasElement(Storage& storage, std::u16string_view name) {
  std::vector<ElementStat> all;
  EXPECT_EQ(storage.EnumElements(&all), S_OK);
  for (const ElementStat& e : all) {
    if (e.name == name) return true;
  }
  return false;
}

[[maybe_unused]] void PutStream(Storage& storage, std::u16string_view name, const Bytes& bytes) {
  std::shared_ptr<Stream> s;
  ASSERT_EQ(storage.CreateStream(name, kCreate, &s), S_OK);
  ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
}

[[maybe_unused]] std::shared_ptr<Storage> Open(const std::filesystem::path& file, std::uint32_t mode = kRead) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(OpenCompoundFile(file, mode, &root), S_OK);
  return root;
}

[[maybe_unused]] Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Parentheses matter: braces would make two bytes, 48 and fill. Two fields and a two-byte number
// make one 98-byte item, so kInfo has 6 + 98 = 104 bytes.
[[maybe_unused]] Bytes Field(std::uint8_t fill) { return Bytes(48, fill); }

[[maybe_unused]] std::u16string RecordName(std::uint32_t kind) {
  const std::string name = oldformat::MakeRecordStreamName(1, kind);
  // Widens char by char, which is right only for ASCII names.
  return std::u16string(name.begin(), name.end());
}

// A tool box of one item with data and no object data.
[[maybe_unused]] const Bytes kInfo = Concat({{0, 1, 0, 7, 0, 1, 0, 9}, Field(0xA1), Field(0xB2)});
// A big-endian length of 3, then that many bytes.
[[maybe_unused]] const Bytes kItemData = {0, 0, 0, 3, 'a', 'b', 'c'};

[[maybe_unused]] void PutToolbox(const std::filesystem::path& file) {
  const std::shared_ptr<Storage> root = Open(file, kWrite);
  std::shared_ptr<Storage> toolbox;
  ASSERT_EQ(root->CreateStorage(u"Toolbox", kCreate, &toolbox), S_OK);
  PutStream(*toolbox, u"ToolboxInfo", kInfo);
  std::shared_ptr<Storage> item;
  ASSERT_EQ(toolbox->CreateStorage(u"ToolBox00001", kCreate, &item), S_OK);
  PutStream(*item, u"ToolboxData", kItemData);
  ASSERT_EQ(item->Commit(), S_OK);
  ASSERT_EQ(toolbox->Commit(), S_OK);
  // The root is transacted, so the file changes only here, after the inner commits.
  ASSERT_EQ(root->Commit(), S_OK);
}

// The tool box PutToolbox wrote, as a saved file holds it.
[[maybe_unused]] void ExpectPutToolbox(Storage& root) {
  std::shared_ptr<Storage> toolbox;
  ASSERT_EQ(root.OpenStorage(u"Toolbox", kRead, &toolbox), S_OK);
  EXPECT_EQ(StreamBytes(*toolbox, u"ToolboxInfo"), kInfo);
  std::shared_ptr<Storage> item;
  ASSERT_EQ(toolbox->OpenStorage(u"ToolBox00001", kRead, &item), S_OK);
  EXPECT_EQ(StreamBytes(*item, u"ToolboxData"), kItemData);
  EXPECT_FALSE(HasElement(*item, u"ToolboxObjectData"));
}

// SaveAs with Visual and VisualPage (and a file format), the way a script passes them.
[[maybe_unused]] std::int32_t SaveAsWithPicture(Editor& e, const std::filesystem::path& path, bool visual,
                                                std::int16_t page, std::int16_t format = -1) {
  std::vector<MacroValue> values(11);
  MacroStringRef name;
  const std::u16string text = U16(path);
  name.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
  values[0].SetString(name);
  // A negative format leaves argument 4 unset; 60 selects the older record format.
  if (format >= 0) values[4].SetShort(format);
  static_cast<void>(values[9].SetBool(visual ? 1 : 0));  // answers the stored flag
  values[10].SetShort(page);
  MacroValue r;
  // Checks only that the call went through; SaveAs's own result is returned, 0 for success.
  EXPECT_EQ(MacroCallByName(e.Doc(), u"SaveAs", kInvokeMethod, values.data(), 11, r), S_OK);
  return r.ToLong();
}

}  // namespace
}  // namespace mavo::ovmavo
