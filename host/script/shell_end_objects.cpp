/*
 * Gives macros the backup folder's file list, a font history and a few file and postcard
 * functions, journalling through note most calls that act. MakeShellEndObject picks an object by
 * ProgID and ShellEndFunction a function by name; both answer empty-handed for a name they don't
 * know. Each object is a HostObject whose methods are closures over shared state: a directory is
 * opened, read with Get until it yields null, then closed, while the font list can be used at
 * once. The chosen folder is the one state common to all directory objects. MoveFile and
 * DeleteFile really change the disk, whereas the directory's Release only notes a name.
 */
#include "host/script/shell_end_objects.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kBackupSuffix[] = ".bak";
constexpr char kBackupFolderName[] = "Backup";

using Note = std::function<void(std::string)>;

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail. The match is case-sensitive: "a.bak" passes, "a.BAK" does not.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Wraps one path as an object whose FullName is a copy, so the item stays valid after the
// directory is closed or opened again.
HostObject* MakeBackupItem(const std::string& path) {
  Held<HostObject> item = Make<HostObject>();
  const std::u16string name = Utf8ToUtf16(path);
  item->AddProperty(u"FullName", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  HostObject* made = item.get();
  // The Held gives up its own reference at the end of the function; this extra one is the
  // caller's.
  made->AddRef();
  return made;
}

// The one backup folder of the host; empty for the settings folder's
// "Backup", where nothing but Mavo writes (a folder of the user's own files
// is never offered for deletion unless a script names it).
std::u16string& BackupFolder() {
  // One string for the whole process: a folder put through one directory object is seen by the
  // others and outlasts them all.
  static std::u16string folder;
  return folder;
}

// The backup files of the folder in name order, handed out one by one.
HostObject* MakeBackupDirectory(Note note) {
  // The position in one listing. Open fills it, Get moves next forward, and Close empties it.
  struct State {
    std::vector<std::string> files;
    std::size_t next = 0;
    bool open = false;
  };
  auto s = std::make_shared<State>();
  Held<HostObject> d = Make<HostObject>();
  d->AddProperty(u"Folder", [](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      // Takes effect at the next Open; a listing already made keeps its files.
      BackupFolder() = HostText(HostPutValue(args));
      return;
    }
    SetHostText(r, BackupFolder());
  });
  d->AddMethod(u"Open", [s, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // The three arguments are only noted; they do not narrow the listing.
    note("BackupDirectory.Open " + Shown(HostArg(args, 0)) + " " + std::to_string(HostLong(HostArg(args, 1))) + " " +
         std::to_string(HostLong(HostArg(args, 2))));
    // Opening again without Close starts over with a fresh list.
    s->files.clear();
    s->next = 0;
    s->open = true;
    const std::u16string& named = BackupFolder();
    const std::filesystem::path folder = named.empty() ? std::filesystem::path(SettingsFolder()) / kBackupFolderName
                                                       : std::filesystem::path(Utf16ToUtf8(named));
    // With the error code, a folder that does not exist gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      // An entry whose type cannot be read counts as no regular file and is passed over, without
      // touching the folder's own error.
      std::error_code fileError;
      if (entry.is_regular_file(fileError) && EndsWith(entry.path().filename().string(), kBackupSuffix)) {
        s->files.push_back(entry.path().string());
      }
    }
    // The directory iterator promises no order, so sorting is what makes the sequence of Get calls
    // repeatable.
    std::sort(s->files.begin(), s->files.end());
  });
  d->AddMethod(u"Get", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // Null ends a macro's loop: with two files, the third Get answers it, as does any Get before
    // Open or after Close.
    if (!s->open || s->next >= s->files.size()) return SetHostObject(r, nullptr);
    // MakeBackupItem returns a reference of its own, which this Held takes over and releases once
    // the result has been set.
    Held<HostObject> item(MakeBackupItem(s->files[s->next++]));
    SetHostObject(r, item.get());
  });
  d->AddMethod(u"Release", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const MacroValueRecord& item = HostArg(args, 0);
    std::string name;
    // Anything but a live object, or an object without a readable FullName, leaves the name empty;
    // the call is noted all the same.
    if (MacroTypeOf(item.tag) == kMacroObject && item.payload.object) {
      MacroValueRecord full{kTagEmpty, 0, {}};
      if (Succeeded(MacroGetProperty(*item.payload.object, u"FullName", full))) name = Shown(full);
      MacroResetValue(full);
    }
    note("BackupDirectory.Release " + std::filesystem::path(name).filename().string());
  });
  d->AddMethod(u"Close", [s, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    note("BackupDirectory.Close");
    s->open = false;
    s->files.clear();
  });
  HostObject* made = d.get();
  made->AddRef();
  return made;
}

// The history list: faces most recent first, each once.
HostObject* MakeFontCareer(Note note) {
  // Belongs to this one career object, unlike the backup folder. Adding faces must keep the order
  // newest first and without duplicates, since GetFaceName, GetCareerIndex and Delete all count
  // places in it from 1.
  auto faces = std::make_shared<std::vector<std::u16string>>();
  Held<HostObject> list = Make<HostObject>();
  list->AddMethod(u"GetFontCount", [faces](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(faces->size()));
  });
  list->AddMethod(u"GetFaceName", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 1 || i > static_cast<std::int32_t>(faces->size())) MacroRaise(DISP_E_BADINDEX);
    SetHostText(r, (*faces)[static_cast<std::size_t>(i - 1)]);
  });
  list->AddMethod(u"AddFace", [faces, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string face = HostText(HostArg(args, 0));
    note("FontCareers.AddFace " + Utf16ToUtf8(face));
    // Erasing first moves a known face to the front instead of listing it twice: adding B to A, B,
    // C gives B, A, C. The comparison is exact, so two spellings differing in case are two faces.
    std::erase(*faces, face);
    faces->insert(faces->begin(), face);
  });
  list->AddMethod(u"Clear", [faces](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { faces->clear(); });
  // The tool box's own: a face's place (1 the newest, 0 none), one place or
  // every face let go, and a face added as the newest.
  list->AddMethod(u"GetCareerIndex", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const auto at = std::find(faces->begin(), faces->end(), HostText(HostArg(args, 0)));
    // In the list B, A, C the face A is at offset 1 and answers 2.
    SetHostLong(r, at == faces->end() ? 0 : static_cast<std::int32_t>(at - faces->begin()) + 1);
  });
  list->AddMethod(u"Delete", [faces, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 1 || i > static_cast<std::int32_t>(faces->size())) MacroRaise(DISP_E_BADINDEX);
    // The note needs the face's name, so it is written after the range check and before the erase.
    note("FontCareers.Delete " + Utf16ToUtf8((*faces)[static_cast<std::size_t>(i - 1)]));
    faces->erase(faces->begin() + (i - 1));
  });
  list->AddMethod(u"DeleteAll", [faces, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    note("FontCareers.DeleteAll");
    faces->clear();
  });
  list->AddMethod(u"Add", [faces, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // The face is argument 1 here, not 0 as in AddFace; arguments 0 and 2 go into the note and
    // have no other effect.
    const std::u16string face = HostText(HostArg(args, 1));
    note("FontCareers.Add " + std::to_string(HostLong(HostArg(args, 0))) + " " + Utf16ToUtf8(face) + " " +
         std::to_string(HostLong(HostArg(args, 2))));
    std::erase(*faces, face);
    faces->insert(faces->begin(), face);
  });
  Held<HostObject> career = Make<HostObject>();
  // The closure's copy keeps the list alive as long as the career object, and each FontCareers
  // call hands out that same list.
  const Held<HostObject> keep = list;
  career->AddMethod(u"FontCareers", [keep](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, keep.get());
  });
  HostObject* made = career.get();
  made->AddRef();
  return made;
}

}  // namespace

HostObject* MakeShellEndObject(std::u16string_view progId, std::function<void(std::string)> note) {
  if (UvraSameName(progId, u"OV.BackupDirectory.1")) return MakeBackupDirectory(std::move(note));
  if (UvraSameName(progId, u"OV.FontCareer")) return MakeFontCareer(std::move(note));
  return nullptr;
}

// An empty function means the name is not one of these. The returned closures own copies of note
// and can be called long after this returns.
MacroGlobalFunction ShellEndFunction(std::u16string_view name, std::function<void(std::string)> note) {
  // The postcard project's tools: this host shows none, so closing them only
  // notes the call.
  for (const char16_t* postcard : {u"PC_CloseToolBox", u"ClosePCProjFile"}) {
    if (!UvraSameName(name, postcard)) continue;
    const std::string shown = Utf16ToUtf8(postcard);
    return [note, shown](MacroArgFrame& args, MacroValueRecord&) {
      std::string all;
      // Joins the arguments with commas, so a call with 1 and 2 is noted as "PC_CloseToolBox(1,2)"
      // and one without arguments as "PC_CloseToolBox()".
      for (std::uint32_t i = 0; i < args.count; ++i) all += (i ? "," : "") + Shown(HostArg(args, i));
      note(shown + "(" + all + ")");
    };
  }
  if (UvraSameName(name, u"MoveFile")) {
    return [note](MacroArgFrame& args, MacroValueRecord& r) {
      const std::string from = Shown(HostArg(args, 0));
      const std::string to = Shown(HostArg(args, 1));
      // Only the file names are noted, not their folders, and before the move, so a failed one is
      // in the journal too.
      note("MoveFile " + std::filesystem::path(from).filename().string() + " " +
           std::filesystem::path(to).filename().string());
      std::error_code ec;
      if (!from.empty() && !to.empty()) std::filesystem::rename(std::filesystem::path(from), std::filesystem::path(to), ec);
      // An empty name skips the rename and leaves ec clear, so both names are tested again for the
      // answer.
      SetHostBool(r, !from.empty() && !to.empty() && !ec);
    };
  }
  if (!UvraSameName(name, u"DeleteFile")) return {};
  return [note](MacroArgFrame& args, MacroValueRecord& r) {
    const std::string file = Shown(HostArg(args, 0));
    note("DeleteFile " + std::filesystem::path(file).filename().string());
    std::error_code ec;
    // The order matters: an empty name never reaches remove, and ec is read only after remove has
    // set it. A file that was not there makes remove answer false without an error, so the macro
    // gets False.
    SetHostBool(r, !file.empty() && std::filesystem::remove(std::filesystem::path(file), ec) && !ec);
  };
}

}  // namespace mavo::host
