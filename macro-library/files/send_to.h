#pragma once
// Sending the active document (or a range of it) to an entry of the user's
// send-to folder: the document is written to a file of its own in the
// common work folder, which the entry takes (copied into a folder, printed,
// or handed to a program). The files sent are deleted when the library's
// file resources are released.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

// Hands the file at path to entry item (from 1) of the last list: 0, or -1
// after the failure's message.
[[nodiscard]] std::int32_t SendFileTo(std::int32_t item, std::u16string path, bool isNew);
// The first name folder/name, folder/base_1.ext, ... that holds no file.
[[nodiscard]] std::u16string UniqueNameInFolder(const std::u16string& folder, const std::u16string& name);

// Deletes the files sent and forgets the send-to list (shutdown).
void ReleaseFileResources();

// Binds APLIB_FILISVALIDSENDTO, APLIB_FILGETSENDTOLIST and EXECUTESENDTO,
// and gives the shortcut object its send-to folder.
void BindSendToFunctions();

}  // namespace mavo::mavolib
