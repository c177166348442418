/*
 * Builds script objects by ProgID out of lambdas that keep their data by value or through a
 * shared_ptr, so each object works on after its builder has returned. An album's data lives in two
 * places: the names in its JSON file, and the values in a process-wide map keyed by path and leaf
 * name. Load joins the two, and Add puts a leaf into both and into the album's own list. An album
 * that has not loaded a file has an empty path, so its Add keeps the leaf in memory and Save
 * writes nothing.
 */
#include "host/script/object_stand_ins.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "host/script/journal_text.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// The types the object dialog lists, by the name it shows.
struct ObjectType {
  const char16_t* name;
  const char16_t* progId;
};
constexpr ObjectType kObjectTypes[] = {
    {u"グラフ", u"OV.Chart.1"},
    {u"テスト部品", u"Mavo.TestObject.1"},
    {u"図", u"OV.PictureCtrl.1"},
};

// The server has a default member and nothing else. A type's name has to match the table exactly,
// unlike the ProgIDs in MakeObjectStandIn, which go through UvraSameName; an unlisted name is
// journalled too and answers a null object.
Held<HostObject> MakeObjectServer(const std::function<void(std::string)>& journal) {
  Held<HostObject> server = Make<HostObject>();
  std::function<void(std::string)> j = journal;
  server->SetDefault([j](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(args, 0));
    j("OleServer(" + Utf16ToUtf8(name) + ")");
    for (const ObjectType& t : kObjectTypes) {
      if (name != t.name) continue;
      Held<HostObject> entry = Make<HostObject>();
      const std::u16string progId = t.progId, shown = t.name;
      entry->AddProperty(u"ProgID", [progId](std::uint32_t, MacroArgFrame&, MacroValueRecord& v) { SetHostText(v, progId); });
      entry->AddProperty(u"Name", [shown](std::uint32_t, MacroArgFrame&, MacroValueRecord& v) { SetHostText(v, shown); });
      SetHostObject(r, entry.get());
      return;
    }
    SetHostObject(r, nullptr);
  });
  return server;
}

// A leaf's content lives as long as the process: the file keeps the names,
// and the content objects made in this process are found again by the
// album's path and the leaf's name.
std::map<std::pair<std::string, std::u16string>, std::shared_ptr<MacroValueRecord>>& AlbumContents() {
  // Made on first use and not destroyed at exit, so no stored value is released while other
  // statics are being torn down.
  static auto* contents = new std::map<std::pair<std::string, std::u16string>, std::shared_ptr<MacroValueRecord>>;
  return *contents;
}

// A null content marks a name that came from the file without a value made in this process.
// Otherwise the record is shared with AlbumContents, so albums that load the same path see the
// same value.
struct Leaf {
  std::u16string name;
  std::shared_ptr<MacroValueRecord> content;
};

// Shared by all the album's lambdas; it goes when the last of them does.
struct AlbumState {
  std::string path;
  bool readOnly = false;
  std::vector<Leaf> leaves;
  std::function<void(std::string)> journal;

  // {"readOnly": bool, "leaves": ["name", ...]}; a missing or unreadable
  // file is an album without leaves.
  void Load(const std::string& file) {
    // The state is reset before the file is opened. After a failed load the album is therefore
    // empty and writable but has its path, and the next Add creates the file.
    path = file;
    leaves.clear();
    readOnly = false;
    std::ifstream in(file);
    if (!in) return;
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so leaves by the next line.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return;
    readOnly = j.value("readOnly", false);
    const auto found = j.find("leaves");
    if (found == j.end() || !found->is_array()) return;
    for (const nlohmann::json& n : *found) {
      // Skipped entries take no index: ["a", 5, "b"] loads two leaves, and Item(2) is "b".
      if (!n.is_string()) continue;
      Leaf leaf{Utf8ToUtf16(n.get<std::string>()), nullptr};
      const auto kept = AlbumContents().find({path, leaf.name});
      if (kept != AlbumContents().end()) leaf.content = kept->second;
      leaves.push_back(std::move(leaf));
    }
  }
  void Save() const {
    if (path.empty()) return;
    nlohmann::json names = nlohmann::json::array();
    for (const Leaf& l : leaves) names.push_back(Utf16ToUtf8(l.name));
    const nlohmann::json j{{"readOnly", readOnly}, {"leaves", names}};
    const std::string temp = path + ".new";
    // The stream is a temporary that ends with this statement, so the file is closed before the
    // rename moves it over the old one.
    std::ofstream(temp) << j.dump(1);
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
  }
};

// The leaf object has its own copy of the name and a share of the content, so it still answers
// after its album has loaded another file.
Held<HostObject> MakeLeaf(const Leaf& leaf) {
  Held<HostObject> o = Make<HostObject>();
  const std::u16string name = leaf.name;
  std::shared_ptr<MacroValueRecord> content = leaf.content;
  o->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  o->AddProperty(u"Content", [content](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    if (content) {
      SetHostCopy(r, *content);
    } else {
      SetHostObject(r, nullptr);
    }
  });
  return o;
}

Held<HostObject> MakeAlbum(const std::function<void(std::string)>& journal) {
  Held<HostObject> album = Make<HostObject>();
  auto state = std::make_shared<AlbumState>();
  state->journal = journal;
  album->AddMethod(u"Load", [state](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string file = HostText(HostArg(args, 0));
    state->journal("Album.Load(" + Utf16ToUtf8(file) + ")");
    state->Load(Utf16ToUtf8(file));
  });
  album->AddProperty(u"Count", [state](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(state->leaves.size()));
  });
  album->AddProperty(u"ReadOnly", [state](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostBool(r, state->readOnly);
  });
  const HostObject::Body item = [state](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    // Indexes run from 1: with two leaves, 1 and 2 are answered, while 0 and 3 raise. Testing for
    // less than 1 first keeps a negative number out of the unsigned cast.
    if (i < 1 || static_cast<std::size_t>(i) > state->leaves.size()) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, MakeLeaf(state->leaves[static_cast<std::size_t>(i - 1)]).get());
  };
  album->AddMethod(u"Item", item);
  album->SetDefault(item);
  // A read-only album refuses, as its file does.
  album->AddMethod(u"Add", [state](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(args, 0));
    state->journal("Album.Add(" + Utf16ToUtf8(name) + ")");
    // Refused after the journal entry, so the attempt can be seen there, and before either store
    // is touched.
    if (state->readOnly) MacroRaise(E_ACCESSDENIED);
    Leaf leaf{name, NewValue()};
    const MacroValueRecord& given = HostArg(args, 1);
    // An argument passed by reference is followed one step, so that the leaf gets the value and
    // not a link to the script's variable.
    const bool ref = MacroTypeOf(given.tag) == kMacroReference && given.payload.ref.target;
    MacroCopyValue(*leaf.content, ref ? *given.payload.ref.target : given);
    // A repeated name replaces the map's record but adds a second leaf. The earlier leaf keeps its
    // old content until the next Load, when both names find the newer one.
    AlbumContents()[{state->path, name}] = leaf.content;
    state->leaves.push_back(std::move(leaf));
    state->Save();
  });
  return album;
}

Held<HostObject> MakeBrimwaveLibrary(const std::function<void(std::string)>& journal) {
  Held<HostObject> library = Make<HostObject>();
  std::function<void(std::string)> j = journal;
  library->AddMethod(u"BW_AddDocument", [j](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    j("BW_AddDocument(" + JournalArgs(args) + ")");
    SetHostLong(r, 0);
  });
  return library;
}

}  // namespace

Held<HostObject> MakeObjectStandIn(std::u16string_view progId, const std::function<void(std::string)>& journal) {
  if (UvraSameName(progId, u"OV.OleServer.1")) return MakeObjectServer(journal);
  if (UvraSameName(progId, u"MAVO.Album.1")) return MakeAlbum(journal);
  if (UvraSameName(progId, u"OV.BrimwaveLibrary.1")) return MakeBrimwaveLibrary(journal);
  return {};
}

// Albums and leaves that already exist keep their own shares of the content; a later Load finds
// the names without values.
void ForgetAlbumContents() { AlbumContents().clear(); }

}  // namespace mavo::host
