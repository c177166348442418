#pragma once
// The outside document-utility object the file commands ask about paths, as
// its own module (libovdocutil.so, class "OV.DocumentUtility.1"), reached by
// name only. Paths are POSIX paths and URLs; the storage library's path
// services do all the parsing.
//
// Members:
//   SplitPath(path)        {"DRIVE", "DIRECTORY", "FILE", "EXT"}: DRIVE is
//                          empty, DIRECTORY the scheme and folder up to the
//                          last "/", FILE the name with its extension, EXT the
//                          extension without its "."; empty for an empty path
//   GetPathArray(path)     the components 1..N, each but the last ending in
//                          its "/" (the root first); empty for an empty path
//   CheckExistSeparator(t) true when the text holds a "/"
//   CheckPathType(path)    0 empty, 1 an absolute local path, 2 a relative
//                          one, 3 a URL
//   DriveType(path)        0 unknown or missing, 1 a removable medium, 3 a
//                          fixed disk, 4 a network share, 5 an optical disc
//   GetCodeNameList(k, l)  the text code sets a text file loads in, from
//                          element 0: "Through" (told by the bytes) first
//   LookUpCodeNameByName(n, k, l)  the list's spelling of n (any case), or
//                          empty
//   GetShortPath(path)     the path itself: paths have no short spelling
//   GetStyleNameList(k, l) the names the save dialog shows for its types,
//                          1..N, for the list "MavoV8.0Save"; empty for another
//   LookUpNameConvert(n, k, l)  the type name of a shown name, or empty
//   GetDefaultSuffix(t, k, l)   {"RECOMMENDSUFFIX": suffix} of a type name,
//                          or empty for a type the list has not
//   RecentFile(path)       the path put first in the recent documents
//   RecentFileList()       those paths, newest first (1..N, at most 16)
//   GetDialupConnectList() the open dial-up connections: none here, an empty
//                          array
//   ConvertUrlToLocal(u)   a "file:" URL of this machine as its local path
//                          (escapes decoded); anything else as it is
//   GetTargetPath(t, dir)  t resolved inside the folder dir; a t from "/"
//                          under a URL folder keeps its scheme and host
//   IsSamePath(a, b)       true when both name one file (made local and
//                          normal first)
//   AssemblePath(split)    a SplitPath array put together again: DIRECTORY,
//                          FILE and "." EXT (which replaces FILE's own
//                          extension); empty for anything but an array
//   CheckPathCharacter(p)  false for an empty path or one holding a control
//                          character or one of * ? " < > |
//   CheckPasswordOXW(p, t) a third-release document's password t (empty:
//                          none) asked of the editor's old-version reader:
//                          0 it opens the document, above 0 it does not (for
//                          an empty t: a password is set), below 0 the
//                          document or the reader cannot be asked
//
// The module's second class is the document-file object (document_file.h).

#include "platform/com/guid.h"

namespace mavo::platform::docutil {

inline constexpr char kModuleFileName[] = "libovdocutil.so";
inline constexpr char kProgId[] = "OV.DocumentUtility.1";
inline constexpr char kTypeName[] = "Document Utility";
// {5B2E7C10-3D4A-4E6B-A1F2-7C8D9E0A1B21}
inline constexpr CLSID kClsid{0x5B2E7C10, 0x3D4A, 0x4E6B, {0xA1, 0xF2, 0x7C, 0x8D, 0x9E, 0x0A, 0x1B, 0x21}};
inline constexpr GUID kLibId{0x5B2E7C11, 0x3D4A, 0x4E6B, {0xA1, 0xF2, 0x7C, 0x8D, 0x9E, 0x0A, 0x1B, 0x21}};

inline constexpr int kPathEmpty = 0;
inline constexpr int kPathLocal = 1;
inline constexpr int kPathRelative = 2;
inline constexpr int kPathUrl = 3;

inline constexpr int kDriveUnknown = 0;
inline constexpr int kDriveRemovable = 1;
inline constexpr int kDriveFixed = 3;
inline constexpr int kDriveRemote = 4;
inline constexpr int kDriveOptical = 5;

}  // namespace mavo::platform::docutil
