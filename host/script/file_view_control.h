#pragma once
// A file dialog's file view, headless: the folder it shows ("Path"), its
// "State" and typed "FILENAME", the folder's "Files" (Count, Delete(name),
// which removes the file or folder and answers 0 or -1), the "Selects" the
// test chose with Select(name, ...), its "Parent" dialog, "SetFocus", and
// the document-information "Records" (Add(caption), Count, each record's
// Caption and Data) with "NoEntryMsg", "xovVirtualNoEntry" and "Refresh".
// Deletions, focus and refreshes are journalled. The dialog gets its own
// "DeleteFile", journalled too.

#include <string>

#include "host/script/host_object.h"
#include "host/script/host_registry.h"

namespace mavo::host {

// parent is borrowed: the dialog holds the view.
[[nodiscard]] Held<HostObject> MakeFileViewControl(HostObject& parent, const std::u16string& dialog, HostNote note);

}  // namespace mavo::host
