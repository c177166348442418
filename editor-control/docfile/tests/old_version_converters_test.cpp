#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/external_converter.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/old_version_converters.h"
#include "editor-control/docfile/partial_transfer.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/docfile/transfer_work_folder.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/member_call.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/class_registry.h"
#include "platform/com/tests/test_module.h"
#include "platform/makers/maker_library.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;

// The old-version library as the tests play it: each call is recorded and
// answered by the test's script.
struct LibraryScript {
  std::function<std::int16_t(const std::string& source, const std::string& folder)> read;
  std::vector<std::string> sources;
  std::vector<std::string> folders;
  std::vector<std::string> passwords;
  // The writer: the sixth-generation image it is given and the target.
  std::function<std::int16_t(const std::string& image, const std::string& target)> write;
  std::vector<std::string> images;
};
LibraryScript* gScript = nullptr;

std::intptr_t ScriptedRead(const std::intptr_t* args, std::size_t count) {
  if (!gScript || count != 4) return -1;
  const std::string source = reinterpret_cast<const char*>(args[1]);
  const std::string folder = reinterpret_cast<const char*>(args[3]);
  gScript->sources.push_back(source);
  gScript->folders.push_back(folder);
  gScript->passwords.emplace_back(reinterpret_cast<const char*>(args[2]));
  return gScript->read ? gScript->read(source, folder) : 0;
}

std::intptr_t ScriptedWrite(const std::intptr_t* args, std::size_t count) {
  if (!gScript || count != 2) return -1;
  const std::string image = reinterpret_cast<const char*>(args[0]);
  gScript->images.push_back(image);
  return gScript->write ? gScript->write(image, reinterpret_cast<const char*>(args[1])) : 0;
}

constexpr MakerExport kLibraryExports[] = {{"#10", &ScriptedRead}, {"#11", &ScriptedWrite}};
constexpr MakerLibraryImage kLibrary{"Qrv34.dll", kLibraryExports};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A third-generation "ctl" companion: header, then the scrambled password at 4096.
void WriteControlFile(const std::filesystem::path& path, std::string header, const std::string& password) {
  std::string bytes = header;
  bytes.resize(old_version::kPasswordOffset, '\0');
  for (std::size_t i = 0; i < old_version::kPasswordBytes; ++i) {
    const auto plain = static_cast<std::uint8_t>(i < password.size() ? password[i] : 0);
    bytes.push_back(static_cast<char>(ScramblePasswordByte(plain, i)));
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

// A sixth-generation file where the library is told to put it.
std::int16_t ProduceSixthGeneration(const std::string& source, const std::string& folder) {
  const std::filesystem::path name = std::filesystem::path(source).filename().replace_extension("obw");
  std::shared_ptr<Storage> root;
  if (Failed(CreateCompoundFile(folder + name.string(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &root)) ||
      Failed(root->Commit())) {
    return -1;
  }
  return 0;
}

class OldVersionTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    registered_ = RegisterMakerLibrary(kLibrary);
    gScript = &script_;
  }
  void TearDown() override {
    gScript = nullptr;
    if (registered_) static_cast<void>(UnregisterMakerLibrary(kLibrary.fileName));
    DocumentFileTest::TearDown();
  }
  // The raw status of a load that names the format.
  int LoadAs(Editor& e, const std::u16string& formatName, const std::filesystem::path& file,
             std::optional<std::u16string> password = std::nullopt) {
    CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
    docFile.SetFormatName(formatName);
    FormatRequest request;
    return docFile.Load(U16(file), password, 99, 0, request);
  }
  std::size_t WorkFolderEntries() const {
    const std::filesystem::path work = TransferWorkFolder::UserWorkFolder();
    if (!std::filesystem::exists(work)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(work), {}));
  }

  LibraryScript script_;
  bool registered_ = false;
};

// The library's answers become the load's statuses; a produced file goes to
// the document's driver (which does not read the sixth generation yet: 33).
TEST_F(OldVersionTest, TheReadersAnswersBecomeStatuses) {
  ASSERT_TRUE(registered_);
  const std::filesystem::path file = folder_ / "old.osw";
  std::ofstream(file, std::ios::binary) << "fourth generation bytes";
  struct Case {
    std::int16_t answer;
    bool produce;
    int status;
  } cases[] = {
      {0, true, 33}, {0, false, 53}, {-10, false, 38}, {-8, false, 11}, {-2, false, 51}, {-5, false, 301},
  };
  for (const Case& c : cases) {
    script_ = {};
    script_.read = [&c](const std::string& source, const std::string& folder) {
      return c.produce ? ProduceSixthGeneration(source, folder) : c.answer;
    };
    Editor e(frame_);
    EXPECT_EQ(LoadAs(e, u"MavoV4.0", file), c.status) << c.answer;
    ASSERT_EQ(script_.sources.size(), 1u);
    // A fourth-generation document is always read from a copy in the transfer's own folder.
    EXPECT_EQ(std::filesystem::path(script_.sources[0]).filename(), "V4tmp.osw");
    EXPECT_EQ(std::filesystem::path(script_.sources[0]).parent_path().string() + "/", script_.folders[0]);
    EXPECT_EQ(ReadAll(file), "fourth generation bytes");
    EXPECT_EQ(WorkFolderEntries(), 0u) << "the transfer's folder stays behind";
  }
}

TEST_F(OldVersionTest, WithoutTheLibraryTheLoadAnswersMissing) {
  ASSERT_TRUE(UnregisterMakerLibrary(kLibrary.fileName));
  registered_ = false;
  const std::filesystem::path file = folder_ / "old.osw";
  std::ofstream(file, std::ios::binary) << "x";
  Editor e(frame_);
  EXPECT_EQ(LoadAs(e, u"MavoV4.0", file), 38);
  EXPECT_EQ(CallMember(e.Doc(), u"Load", {U16(file), Arg(), 40}).ToLong(), kResultLibraryMissing);
}

// A fourth-generation save hands the library a sixth-generation image of
// the document, made in the transfer's own folder and gone afterwards; the
// library's answers become the save's statuses, and without the library the
// save answers its missing writer. An empty document is not written at all.
TEST_F(OldVersionTest, AFourthGenerationSaveGoesThroughTheWriterAndItsAnswersBecomeStatuses) {
  constexpr int kFourthGenerationType = 40;
  const std::filesystem::path file = folder_ / "out.osw";
  struct Case {
    std::int16_t answer;
    int status;
  } cases[] = {{0, 0}, {-11, 413}, {-10, 412}, {-2, 51}, {-5, 411}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    script_ = {};
    bool imageWasADocument = false;
    script_.write = [&](const std::string& image, const std::string& target) -> std::int16_t {
      std::shared_ptr<Storage> root;
      FileProperties props;
      std::int32_t version = 0;
      imageWasADocument = Succeeded(OpenCompoundFile(image, STGM_READ | STGM_SHARE_EXCLUSIVE, &root)) &&
                          Succeeded(props.Read(*root)) && props.GetInt(CFileTransfer::kPropCreatorVersion, version) &&
                          version == 6;
      if (c.answer == 0) std::ofstream(target, std::ios::binary) << "written by the library";
      return c.answer;
    };
    Editor e(frame_);
    e.Type(u"to the fourth generation");
    FormatRequest request;
    EXPECT_EQ(e.Control().GetDocument()->GetDocFile()->Save(U16(file), kFourthGenerationType, 0, request), c.status);
    ASSERT_EQ(script_.images.size(), 1u);
    EXPECT_TRUE(imageWasADocument);
    EXPECT_FALSE(std::filesystem::exists(script_.images[0])) << "the image goes";
    EXPECT_EQ(WorkFolderEntries(), 0u) << "the transfer's folder goes";
    EXPECT_EQ(std::filesystem::exists(file), c.answer == 0);
    std::filesystem::remove(file);
  }
  {
    script_ = {};
    Editor empty(frame_);
    FormatRequest request;
    EXPECT_EQ(empty.Control().GetDocument()->GetDocFile()->Save(U16(file), kFourthGenerationType, 0, request), 413);
    EXPECT_TRUE(script_.images.empty()) << "nothing to save asks no library";
  }
  ASSERT_TRUE(UnregisterMakerLibrary(kLibrary.fileName));
  registered_ = false;
  Editor e(frame_);
  e.Type(u"text");
  FormatRequest request;
  EXPECT_EQ(e.Control().GetDocument()->GetDocFile()->Save(U16(file), kFourthGenerationType, 0, request), 414);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(WorkFolderEntries(), 0u);
}

// The library takes source paths of at most 64 bytes; a third-generation
// document named by its path is read in place.
TEST_F(OldVersionTest, ASourcePathOfSixtyFiveBytesIsRefused) {
  const std::string base = folder_.string() + "/";
  for (const std::size_t length : {std::size_t{64}, std::size_t{65}}) {
    ASSERT_LT(base.size() + 5, length);
    const std::filesystem::path file = base + std::string(length - base.size() - 4, 'a') + ".oxw";
    ASSERT_EQ(file.string().size(), length);
    std::ofstream(file, std::ios::binary) << "third generation";
    WriteControlFile(std::filesystem::path(file).replace_extension("ctl"), "v02", "");
    script_ = {};
    script_.read = [](const std::string&, const std::string&) -> std::int16_t { return -5; };
    Editor e(frame_);
    EXPECT_EQ(LoadAs(e, u"MavoV3.0", file), length == 64 ? 301 : 303) << length;
    EXPECT_EQ(script_.sources, length == 64 ? std::vector<std::string>{file.string()} : std::vector<std::string>{})
        << length;
  }
}

// The third generation's password is checked against its "ctl" companion
// (and, in layout 3, the copy in the document) before the library runs.
TEST_F(OldVersionTest, TheThirdGenerationsPasswordIsChecked) {
  const std::filesystem::path file = folder_ / "p.oxw";
  const std::filesystem::path ctl = folder_ / "p.ctl";
  struct Case {
    const char* what;
    std::string header;  // empty: no companion
    std::string stored;
    std::optional<std::u16string> given;
    std::string documentCopy;  // layout 3: the password the document holds
    int status;
  } cases[] = {
      {"right", "v02", "secret", u"secret", "", 301},
      {"wrong", "v02", "secret", u"secrets", "", 35},
      {"none given", "v02", "secret", std::nullopt, "", 35},
      {"eight characters", "V02", "abcdefgh", u"abcdefgh", "", 301},
      {"eight, one differs", "V02", "abcdefgh", u"abcdefgx", "", 35},
      {"nine characters", "v02", "abcdefgh", u"abcdefghi", "", 11},
      {"none stored, none given", "v02", "", std::nullopt, "", 301},
      {"none stored, one given", "v02", "", u"a", "", 35},
      {"companion missing", "", "", std::nullopt, "", 36},
      {"bad mark", "x02", "", std::nullopt, "", 34},
      {"bad layout", "v04", "", std::nullopt, "", 34},
      {"layout 3, copy agrees", "v03", "key", u"key", "key", 301},
      {"layout 3, copy differs", "v03", "key", u"key", "kex", 35},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(ctl);
    std::string document = "third generation";
    if (!c.documentCopy.empty()) {
      document.resize(old_version::kPasswordOffset, '\0');
      for (std::size_t i = 0; i < old_version::kPasswordBytes; ++i) {
        const auto plain = static_cast<std::uint8_t>(i < c.documentCopy.size() ? c.documentCopy[i] : 0);
        document.push_back(static_cast<char>(ScramblePasswordByte(plain, i)));
      }
    }
    std::ofstream(file, std::ios::binary) << document;
    if (!c.header.empty()) WriteControlFile(ctl, c.header, c.stored);
    script_ = {};
    script_.read = [](const std::string&, const std::string&) -> std::int16_t { return -5; };
    Editor e(frame_);
    EXPECT_EQ(LoadAs(e, u"MavoV3.0", file, c.given), c.status) << c.what;
    // The library runs only past the check, with the password it was given.
    EXPECT_EQ(script_.passwords.size(), c.status == 301 ? 1u : 0u) << c.what;
  }
}

// Two transfers at once each work in a folder of their own, and a user's
// files of the temporary names in the work folder are never touched.
TEST_F(OldVersionTest, TransfersNeverShareTheirFiles) {
  const std::filesystem::path work = TransferWorkFolder::UserWorkFolder();
  std::filesystem::create_directories(work);
  for (const char* name : {"V4tmp.osw", "V3tmp.oxw", "outer.obw", "inner.obw", "V4tmp.obw"}) {
    std::ofstream(work / name, std::ios::binary) << "the user's own " << name;
  }
  const std::filesystem::path outer = folder_ / "outer.osw";
  const std::filesystem::path inner = folder_ / "inner.osw";
  std::ofstream(outer, std::ios::binary) << "outer";
  std::ofstream(inner, std::ios::binary) << "inner";
  Editor first(frame_);
  Editor second(frame_);
  std::vector<std::string> copies;
  int innerStatus = -1;
  script_.read = [&](const std::string& source, const std::string& folder) -> std::int16_t {
    copies.push_back(ReadAll(source));
    // While the first transfer waits on the library, a second one runs.
    if (copies.size() == 1) innerStatus = LoadAs(second, u"MavoV4.0", inner);
    return ProduceSixthGeneration(source, folder);
  };
  EXPECT_EQ(LoadAs(first, u"MavoV4.0", outer), 33);
  EXPECT_EQ(innerStatus, 33);
  ASSERT_EQ(script_.folders.size(), 2u);
  EXPECT_NE(script_.folders[0], script_.folders[1]);
  EXPECT_EQ(copies, (std::vector<std::string>{"outer", "inner"}));
  for (const char* name : {"V4tmp.osw", "V3tmp.oxw", "outer.obw", "inner.obw", "V4tmp.obw"}) {
    EXPECT_EQ(ReadAll(work / name), std::string("the user's own ") + name);
  }
  EXPECT_EQ(WorkFolderEntries(), 5u);
}

// Index entries of an older generation's document come through the
// old-version reader, given the caller's password; the sixth-generation file
// it produces keeps its entries in records that only a whole-document load
// reads, so the transfer answers "not supported" and the list stays.
TEST_F(OldVersionTest, IndexEntriesOfAFourthGenerationFileGoThroughTheReader) {
  const std::filesystem::path file = folder_ / "entries.osw";
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(file, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &root), S_OK);
    FileProperties props;
    props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
    props.SetInt(CFileTransfer::kPropCreatorVersion, 4);
    ASSERT_EQ(props.Write(*root), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  script_.read = ProduceSixthGeneration;
  Editor e(frame_);
  PartialData data;
  data.indexEntries = e.Control().GetDocumentModel()->GetPageIndexLinks(0);
  ASSERT_NE(data.indexEntries, nullptr);
  CPartialTransfer transfer(data);
  EXPECT_EQ(transfer.Load(U16(file), u"pw", partial_kind::kIndexEntries, 0), 4);
  EXPECT_EQ(transfer.FormatCode(), 2);
  EXPECT_EQ(transfer.Route(), 0x200);
  ASSERT_EQ(script_.sources.size(), 1u);
  EXPECT_EQ(std::filesystem::path(script_.sources[0]).filename(), "V4tmp.osw");
  EXPECT_EQ(script_.passwords, std::vector<std::string>{"pw"});
  EXPECT_EQ(data.indexEntries->Lists().Head(CPageIndexLinkTable::kFileSource).first, kNoIndexEntry);
  EXPECT_EQ(WorkFolderEntries(), 0u);

  // Without the library the reader's missing answer stands.
  ASSERT_TRUE(UnregisterMakerLibrary(kLibrary.fileName));
  registered_ = false;
  EXPECT_EQ(transfer.Load(U16(file), std::nullopt, partial_kind::kIndexEntries, 0), 38);
}

// An outside converter is found by the class registered under its number;
// a component that offers none of the converter interfaces is refused.
TEST_F(OldVersionTest, OutsideConvertersBindByTheirRegisteredClass) {
  Editor e(frame_);
  CVantorDocument& document = *DocumentOf(e.Control());
  // The platform's test component: a counter, no converter.
  ControlClassRegistration component;
  component.modulePath = ProgramFolder() + "/" + testmodule::kModuleFileName;
  component.clsid = testmodule::kClsid;
  component.progId = testmodule::kProgId;
  component.typeName = testmodule::kTypeName;
  ASSERT_EQ(RegisterControlClass(component), S_OK);
  struct Case {
    int number;
    std::string value;  // empty: none registered
    int status;
  } cases[] = {
      {150, "", 5},
      {151, "not a class identifier", 5},
      {152, "{6A1C44E9-52B1-4D7E-9A10-3C21557B08E4}", 5},  // no such class
      {153, GuidToString(testmodule::kClsid), 80},
      // The SGML number reads no value: its own class, which is not registered here.
      {101, GuidToString(testmodule::kClsid), 5},
  };
  for (const Case& c : cases) {
    if (!c.value.empty()) {
      RegistryKey key;
      ASSERT_EQ(RegistryKey::Create(RegistryRoot::LocalMachine,
                                    std::string(outside_converter::kRegistryKey) + std::to_string(c.number), key),
                ERROR_SUCCESS);
      ASSERT_EQ(key.SetString(outside_converter::kClassValue, c.value), ERROR_SUCCESS);
    }
    std::int32_t slot = 0;
    CFileTransfer transfer(document, slot);
    EXPECT_EQ(transfer.CreateFormatObject(c.number), c.status) << c.number;
  }
  // SaveAs with the number is refused the same way and writes nothing.
  const std::filesystem::path out = folder_ / "out.ext";
  EXPECT_NE(CallMember(e.Doc(), u"SaveCopyAs", {U16(out), Arg(), Arg(), Arg(), 153}).ToLong(), 0);
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace mavo::ovmavo
