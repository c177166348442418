/*
 * Checks the registry interface from the caller's side: what is stored, listed, deleted or
 * missing. The fixture's home_ supplies a temporary settings folder, and the tests build their
 * keys with CreateKey and list them with SubKeys and ValueNames. Where persistence matters they
 * call ResetSettingsForTests, which drops the loaded trees so that the next access has to read the
 * JSON files. Several names and strings are Shift-JIS or otherwise invalid UTF-8, because the
 * storage has to give back the exact bytes.
 */
#include "platform/settings/registry_key.h"

#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mavo::platform {
namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  RegistryKey CreateKey(std::string_view path, RegistryRoot root = RegistryRoot::CurrentUser) {
    RegistryKey key;
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
    // after a failure the test goes on with the key as Create left it.
    EXPECT_EQ(RegistryKey::Create(root, path, key), ERROR_SUCCESS) << path;
    return key;
  }
  std::vector<std::string> SubKeys(const RegistryKey& key) {
    std::vector<std::string> names;
    std::string name;
    // Any code other than success ends the list, the normal one being ERROR_NO_MORE_ITEMS past the
    // last index.
    for (std::uint32_t i = 0; key.EnumKey(i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }
  std::vector<std::string> ValueNames(const RegistryKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; key.EnumValue(i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  TempSettingsHome home_;
};

// Shift-JIS text whose second bytes are '\\' and 'A', and bytes that are not UTF-8.
const std::string kSjisSo = "\x83\x5C";          // a katakana whose trail byte is '\\'
const std::string kSjisText = "\x93\xFA\x96\x7B\x8C\xEA\x83\x5C";
// The explicit length 8 keeps the zero byte inside the string; without it the text would end after
// two bytes. 0xFF cannot occur in UTF-8, so this has to be saved as hex.
const std::string kNotUtf8 = std::string("\xFF\xFE\x00\x80 end", 8);

TEST_F(RegistryKeyTest, EveryValueTypeRoundTripsByteForByteInMemoryAndOnDisk) {
  // Each byte value once, 0x00 and 0xFF included, so that a cut at a zero byte or a sign mistake
  // in the hex conversion would show.
  std::string allBytes;
  for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  // The empty string in the middle checks that the list is kept element by element; in a
  // zero-terminated layout it would look like the end of the list.
  const std::vector<std::string> multi = {"one", kSjisText, "", kNotUtf8};

  {
    RegistryKey key = CreateKey("Software\\Maker\\Types");
    ASSERT_EQ(key.SetDword("Dword", 0xFFFFFFFEu), ERROR_SUCCESS);
    ASSERT_EQ(key.SetQword("Qword", 0x1122334455667788ull), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Sjis", kSjisText), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("Raw", kNotUtf8), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", "default text"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinary("Binary", allBytes.data(), allBytes.size()), ERROR_SUCCESS);
    // A null pointer is accepted with length 0, and the value then exists with no bytes, which
    // differs from a missing value.
    ASSERT_EQ(key.SetBinary("EmptyBinary", nullptr, 0), ERROR_SUCCESS);
    ASSERT_EQ(key.SetMultiString("Multi", multi), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(kSjisText, "named in Shift-JIS"), ERROR_SUCCESS);
  }

  // The first pass reads the trees that the setters changed, the second forces a load from the
  // files. A failure in the second pass alone therefore points at the JSON conversion.
  for (bool reread : {false, true}) {
    SCOPED_TRACE(reread ? "after re-reading the files" : "in memory");
    if (reread) ResetSettingsForTests();
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Software\\Maker\\Types", key), ERROR_SUCCESS);
    std::uint32_t dword = 0;
    std::uint64_t qword = 0;
    std::string text;
    std::vector<std::uint8_t> bin;
    std::vector<std::string> strings;
    EXPECT_EQ(key.GetDword("Dword", dword), ERROR_SUCCESS);
    EXPECT_EQ(dword, 0xFFFFFFFEu);
    EXPECT_EQ(key.GetQword("Qword", qword), ERROR_SUCCESS);
    EXPECT_EQ(qword, 0x1122334455667788ull);
    EXPECT_EQ(key.GetString("Sjis", text), ERROR_SUCCESS);
    EXPECT_EQ(text, kSjisText);
    EXPECT_EQ(key.GetString("Raw", text), ERROR_SUCCESS);
    EXPECT_EQ(text, kNotUtf8);
    EXPECT_EQ(key.GetString("", text), ERROR_SUCCESS);
    EXPECT_EQ(text, "default text");
    EXPECT_EQ(key.GetBinary("Binary", bin), ERROR_SUCCESS);
    EXPECT_EQ(std::string(bin.begin(), bin.end()), allBytes);
    EXPECT_EQ(key.GetBinary("EmptyBinary", bin), ERROR_SUCCESS);
    EXPECT_TRUE(bin.empty());
    EXPECT_EQ(key.GetMultiString("Multi", strings), ERROR_SUCCESS);
    EXPECT_EQ(strings, multi);
    EXPECT_EQ(key.GetString(kSjisText, text), ERROR_SUCCESS);
    EXPECT_EQ(text, "named in Shift-JIS");
  }
}

// QueryValue answers the raw registry layout: numbers little-endian, strings with their ending
// zero, lists with a zero after each string and one more at the end. So "ab" takes 3 bytes, and
// {"a", "bc"} takes 2 + 3 + 1 = 6.
TEST_F(RegistryKeyTest, QueryValueGivesTheRawLayoutAndAsksForMoreRoom) {
  RegistryKey key = CreateKey("Raw");
  ASSERT_EQ(key.SetDword("D", 0x12345678), ERROR_SUCCESS);
  ASSERT_EQ(key.SetQword("Q", 0x0102030405060708ull), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("S", "ab"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetMultiString("M", {"a", "bc"}), ERROR_SUCCESS);
  ASSERT_EQ(key.SetBinary("B", "\x00\x01", 2), ERROR_SUCCESS);

  struct Case {
    const char* name;
    RegValueType type;
    std::string bytes;
  };
  const Case cases[] = {
      {"D", RegValueType::Dword, std::string("\x78\x56\x34\x12", 4)},
      {"Q", RegValueType::Qword, std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8)},
      {"S", RegValueType::String, std::string("ab\0", 3)},
      {"M", RegValueType::MultiString, std::string("a\0bc\0\0", 6)},
      {"B", RegValueType::Binary, std::string("\x00\x01", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegValueType type{};
    std::uint32_t size = 0;
    EXPECT_EQ(key.QueryValue(c.name, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.bytes.size());

    char buf[16] = {};
    // One byte too little: the call must fail and still write the needed size, so that a caller
    // can allocate and ask again.
    size = static_cast<std::uint32_t>(c.bytes.size() - 1);
    EXPECT_EQ(key.QueryValue(c.name, nullptr, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, c.bytes.size());

    // size carries the room in and the length out, so it must be set again before the next call.
    size = sizeof buf;
    EXPECT_EQ(key.QueryValue(c.name, nullptr, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buf, size), c.bytes);
  }
  char buf[4];
  EXPECT_EQ(key.QueryValue("D", nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeyTest, MissingThingsGiveTheRegistryCodes) {
  RegistryKey key = CreateKey("Present");
  ASSERT_EQ(key.SetString("Text", "x"), ERROR_SUCCESS);
  RegistryKey other;
  std::uint32_t dword = 0;
  std::string name;

  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Absent", other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::LocalMachine, "Present", other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.GetDword("Nothing", dword), ERROR_FILE_NOT_FOUND);
  // A typed read does not convert: the value is there, but it holds a string.
  EXPECT_EQ(key.GetDword("Text", dword), ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(key.DeleteValue("Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.DeleteSubKey("Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.DeleteSubKey(""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(key.EnumKey(0, name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(key.EnumValue(1, name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegistryKey().GetDword("Text", dword), ERROR_INVALID_HANDLE);
  // The limit for a key name is 255 bytes: 256 fails here and 255 passes on the next line.
  EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, std::string(256, 'k'), other), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, std::string(255, 'k'), other), ERROR_SUCCESS);

  // A key deleted under an open handle answers "deleted", also for writes.
  ASSERT_EQ(RegistryKey::Root(RegistryRoot::CurrentUser).DeleteSubKey("Present"), ERROR_SUCCESS);
  EXPECT_EQ(key.GetDword("Text", dword), ERROR_KEY_DELETED);
  EXPECT_EQ(key.SetDword("Text", 1), ERROR_KEY_DELETED);
}

TEST_F(RegistryKeyTest, NamesMatchWithoutCaseAndKeepTheirFirstCase) {
  RegistryKey key = CreateKey("Software\\Maker");
  ASSERT_EQ(key.SetDword("Zoom", 1), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("ZOOM", 2), ERROR_SUCCESS);

  RegistryKey again;
  // Starts as true so that the check below proves that Create wrote false.
  bool created = true;
  ASSERT_EQ(RegistryKey::Create(RegistryRoot::CurrentUser, "SOFTWARE\\maker", again, &created), ERROR_SUCCESS);
  EXPECT_FALSE(created);
  // Path answers the stored spelling, not the one used to reach the key.
  EXPECT_EQ(again.Path(), "Software\\Maker");
  std::uint32_t zoom = 0;
  EXPECT_EQ(again.GetDword("zoom", zoom), ERROR_SUCCESS);
  EXPECT_EQ(zoom, 2u);
  EXPECT_EQ(ValueNames(again), std::vector<std::string>{"Zoom"});
  // Leading, doubled and trailing separators name the same key.
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "\\software\\\\MAKER\\", again), ERROR_SUCCESS);
}

TEST_F(RegistryKeyTest, ShiftJisTrailBytesAreNeitherSeparatorsNorLetters) {
  // "\x83\x41" and "\x83\x61" are two different characters; folding their
  // trail bytes as ASCII letters would make them one key.
  RegistryKey parent = CreateKey("Jp");
  // The path reads Jp, backslash, 83 5C, backslash, Child. The 5C after 83 belongs to the
  // character, so splitting there would cut the name in two and add a wrong level.
  CreateKey("Jp\\" + kSjisSo + "\\Child");
  CreateKey("Jp\\\x83\x41");
  CreateKey("Jp\\\x83\x61");
  // Sorted by bytes, with second bytes 41, 5C and 61. If 61 were folded to 41, only two keys would
  // be listed.
  const std::vector<std::string> expected = {"\x83\x41", kSjisSo, "\x83\x61"};
  EXPECT_EQ(SubKeys(parent), expected);
  RegistryKey child;
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "jp\\" + kSjisSo + "\\child", child), ERROR_SUCCESS);
}

TEST_F(RegistryKeyTest, SubkeysEnumerateSortedAndValuesInCreationOrder) {
  RegistryKey key = CreateKey("Order");
  for (const char* name : {"beta", "_x", "Alpha", "gamma", "ALPHA2"}) CreateKey(std::string("Order\\") + name);
  ASSERT_EQ(key.SetDword("z", 1), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("a", "hello"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetString("", "default"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDword("m", 3), ERROR_SUCCESS);
  ASSERT_EQ(key.SetBinary("A", "12345678", 8), ERROR_SUCCESS);  // rewrites "a" in place

  // Upper-cased byte order: '_' (0x5F) sorts after the letters.
  const std::vector<std::string> keys = {"Alpha", "ALPHA2", "beta", "gamma", "_x"};
  const std::vector<std::string> values = {"z", "a", "", "m"};
  EXPECT_EQ(SubKeys(key), keys);
  EXPECT_EQ(ValueNames(key), values);
  RegValueType type{};
  std::string name;
  // Index 1 is still "a", now Binary after the write under "A": a rewrite may change the type but
  // not the position or the spelling.
  ASSERT_EQ(key.EnumValue(1, name, &type), ERROR_SUCCESS);
  EXPECT_EQ(type, RegValueType::Binary);

  RegKeyInfo info;
  ASSERT_EQ(key.QueryInfo(info), ERROR_SUCCESS);
  EXPECT_EQ(info.subKeys, 5u);
  EXPECT_EQ(info.maxSubKeyLength, 6u);
  EXPECT_EQ(info.values, 4u);
  EXPECT_EQ(info.maxValueNameLength, 1u);
  EXPECT_EQ(info.maxValueLength, 8u);  // "default" with its 0, and the 8 binary bytes

  // key was opened before the reset, so this also shows that a handle finds its key again in the
  // freshly loaded tree.
  ResetSettingsForTests();
  EXPECT_EQ(SubKeys(key), keys);
  EXPECT_EQ(ValueNames(key), values);
}

TEST_F(RegistryKeyTest, DeletingAKeyDeletesEverythingBelowIt) {
  RegistryKey deep = CreateKey("A\\B\\C\\D");
  ASSERT_EQ(deep.SetDword("v", 1), ERROR_SUCCESS);
  RegistryKey b = CreateKey("A\\B");
  ASSERT_EQ(b.SetDword("w", 2), ERROR_SUCCESS);
  RegistryKey a = CreateKey("A");
  CreateKey("A\\Sibling");

  // Deletes through the parent, with "b" for "B", while the key still holds a value and a subkey.
  ASSERT_EQ(a.DeleteSubKey("b"), ERROR_SUCCESS);
  for (bool reread : {false, true}) {
    if (reread) ResetSettingsForTests();
    RegistryKey k;
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "A\\B", k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "A\\B\\C\\D", k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SubKeys(a), std::vector<std::string>{"Sibling"});
  }
  // A new key of the same name starts empty.
  RegistryKey fresh = CreateKey("A\\B");
  // If the old node had merely been hidden, its value "w" or its subkey C would turn up in these
  // counts.
  RegKeyInfo info;
  ASSERT_EQ(fresh.QueryInfo(info), ERROR_SUCCESS);
  EXPECT_EQ(info.subKeys + info.values, 0u);
}

TEST_F(RegistryKeyTest, RootsAreSeparate) {
  ASSERT_EQ(CreateKey("Shared", RegistryRoot::LocalMachine).SetDword("v", 7), ERROR_SUCCESS);
  RegistryKey k;
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, "Shared", k), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegistryKey::Open(RegistryRoot::ClassesRoot, "Shared", k), ERROR_FILE_NOT_FOUND);
  // Makes the next reads come from the files, so the separation is checked on disk as well as in
  // memory.
  ResetSettingsForTests();
  std::uint32_t v = 0;
  ASSERT_EQ(RegistryKey::Open(RegistryRoot::LocalMachine, "shared", k), ERROR_SUCCESS);
  EXPECT_EQ(k.GetDword("V", v), ERROR_SUCCESS);
  EXPECT_EQ(v, 7u);
}

}  // namespace
}  // namespace mavo::platform
