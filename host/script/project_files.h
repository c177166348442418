#pragma once
// The host's project files: what Projects.Open reads and a project's Save
// and SaveAs write. A project has a name, a settings value ("Caption", any
// value, arrays nested), a version (major, minor, revision), its elements
// (name, tag value, type, subtype, location type and location) and its data
// areas (a definition text and an image text each, by area name). An
// element's Get reaches the area its location names (its own name when it
// has none); GetArea reaches an area by name, made when missing.
//
// A file is text: the first line "MAVO PROJECT 1", then a line per item,
// its fields escaped as bar_trees' EscapeField does. Files of the first
// form, only "element" and "definition" lines, read as before: the
// definition goes to the area of the element's name.

#include <memory>
#include <string>

#include "host/script/host_object.h"
#include "host/script/host_registry.h"

namespace mavo::host {

// A value as one line of text and back; objects and Nothing write as empty.
[[nodiscard]] std::string EncodeProjectValue(const MacroValueRecord& value);
// false for a text that holds no whole value (out then holds what was read).
[[nodiscard]] bool DecodeProjectValue(std::string_view text, MacroValueRecord& out);

// Open(path, mode) and Add(name) on the host's project list. Open raises
// as the file routines tell failures apart: a file another process holds
// (its ".lock" beside it) the busy kind, a missing file or folder the
// not-found kind, a file that is no project file the file kind, a write
// mode on a file nobody may write the access kind. Save on a project opened
// for reading raises the access kind; a write that fails the disk kind, a
// target whose folder is missing the not-found kind. An area's ReadImage
// raises the busy kind while the file's ".lock" or ".images.lock" is there.
void AddProjectFileMembers(HostObject& projects, HostNote note);

}  // namespace mavo::host
