/*
 * Builds the tree of script objects that stands for a file view. Their members are closures over
 * one shared FileView, which holds the folder's path, the selection and the records, and which
 * lives as long as one of those closures does. Files reads the path afresh at each call, so a
 * script sets Path first and then counts or deletes. Select fills what Selects answers, and
 * Records.Add fills what Records answers.
 */
#include "host/script/file_view_control.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

struct FileView {
  // The Path property and Files share this one value record, so a put to Path decides the folder
  // of the next count or deletion.
  std::shared_ptr<MacroValueRecord> path = NewValue();
  std::vector<std::u16string> selects;
  // Each record is kept by reference, so what a script puts in its Data is still there when the
  // record is asked for again.
  std::vector<Held<HostObject>> records;
};

std::filesystem::path Local(const std::u16string& text) { return std::filesystem::path(Utf16ToUtf8(text)); }

// The name is copied into the closure, so an item a script still holds goes on answering it after
// a later Select has cleared the list.
Held<HostObject> MakeNamed(const std::u16string& fileName) {
  Held<HostObject> item = Make<HostObject>();
  item->AddProperty(u"FILENAME", [fileName](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, fileName); });
  return item;
}

// The Caption closure takes no notice of the flags, so a put leaves the caption as Add gave it.
// Data gets a fresh value for each record.
Held<HostObject> MakeRecord(const std::u16string& caption) {
  Held<HostObject> record = Make<HostObject>();
  record->AddProperty(u"Caption", [caption](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, caption); });
  record->AddProperty(u"Data", Stored(NewValue()));
  return record;
}

}  // namespace

Held<HostObject> MakeFileViewControl(HostObject& parent, const std::u16string& dialog, HostNote note) {
  auto view = std::make_shared<FileView>();
  Held<HostObject> v = Make<HostObject>();
  v->AddProperty(u"Path", Stored(view->path));
  // Each name gets a value of its own. These are plain storage: a put to FILENAME, for example,
  // does not change the selection.
  for (const char16_t* name : {u"State", u"FILENAME", u"NoEntryMsg", u"xovVirtualNoEntry"}) {
    v->AddProperty(name, Stored(NewValue()));
  }
  // A bare pointer, because the dialog holds the view: a counted reference back to it would close
  // a cycle and neither would be freed. The dialog must therefore outlive the use of Parent.
  HostObject* dialogObject = &parent;
  v->AddProperty(u"Parent", [dialogObject](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, dialogObject);
  });
  v->AddMethod(u"SetFocus", [note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note("FileView.SetFocus"); });
  v->AddMethod(u"Refresh", [note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note("FileView.Refresh"); });
  // The test's own: the names the user selected.
  v->AddMethod(u"Select", [view](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // A call replaces the whole selection, so Select without arguments empties it.
    view->selects.clear();
    for (std::uint32_t i = 0; i < a.count; ++i) view->selects.push_back(HostText(HostArg(a, i)));
  });

  Held<HostObject> files = Make<HostObject>();
  files->AddProperty(u"Count", [view](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // With the error code the iterator does not throw for a folder it can't open: the loop ends at
    // once and Count is 0. Files and subfolders of the folder itself are counted, not what lies
    // inside the subfolders.
    std::error_code ec;
    std::int32_t n = 0;
    for (auto it = std::filesystem::directory_iterator(Local(HostText(*view->path)), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      ++n;
    }
    SetHostLong(r, n);
  });
  files->AddMethod(u"Delete", [view, note](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(a, 0));
    note("FileView.Files.Delete " + Utf16ToUtf8(name));
    std::error_code ec;
    // remove_all answers how many entries it removed, so a name that isn't there gives 0 and the
    // script gets -1. On failure it answers the largest unsigned value, which is also above 0;
    // that is why the error code is tested too.
    const bool gone = std::filesystem::remove_all(Local(HostText(*view->path)) / Local(name), ec) > 0 && !ec;
    SetHostLong(r, gone ? 0 : -1);
  });
  v->AddProperty(u"Files", [files](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, files.get()); });

  Held<HostObject> selects = Make<HostObject>();
  selects->AddProperty(u"Count", [view](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(view->selects.size()));
  });
  const auto selected = [view](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    // Places count from 1: with two names selected, 1 and 2 give items, while 0 and 3 give a null
    // object instead of an error.
    if (i < 1 || i > static_cast<std::int32_t>(view->selects.size())) return SetHostObject(r, nullptr);
    Held<HostObject> item = MakeNamed(view->selects[static_cast<std::size_t>(i - 1)]);
    SetHostObject(r, item.get());
  };
  selects->SetDefault(selected);
  selects->AddMethod(u"Item", selected);
  v->AddProperty(u"Selects", [selects](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, selects.get()); });

  Held<HostObject> records = Make<HostObject>();
  records->AddProperty(u"Count", [view](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(view->records.size()));
  });
  records->AddMethod(u"Add", [view](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    // Growing the vector moves the references and not the records, so records handed out earlier
    // stay the same objects.
    view->records.push_back(MakeRecord(HostText(HostArg(a, 0))));
    SetHostObject(r, view->records.back().get());
  });
  // Unlike Selects, which makes a new item at each call, this answers the stored record itself.
  const auto record = [view](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    if (i < 1 || i > static_cast<std::int32_t>(view->records.size())) return SetHostObject(r, nullptr);
    SetHostObject(r, view->records[static_cast<std::size_t>(i - 1)].get());
  };
  records->SetDefault(record);
  records->AddMethod(u"Item", record);
  v->AddProperty(u"Records", [records](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, records.get()); });

  // The member is added just when the dialog has none of that name, so an existing DeleteFile is
  // kept and a second view doesn't add it again.
  if (parent.MemberNumberOfName(u"DeleteFile") < 0) {
    const std::string shown = Utf16ToUtf8(dialog);
    parent.AddMethod(u"DeleteFile", [note, shown](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      note(shown + ".DeleteFile");
    });
  }
  return v;
}

}  // namespace mavo::host
