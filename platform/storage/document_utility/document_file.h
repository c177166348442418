#pragma once
// The outside document-file object the file commands open a file through
// before they load, save or check it ("OV.Document.1"), a second class of
// the document-utility module. It reads what the file says of itself (its
// kind told by its bytes, the creator, version and protection word of a
// compound file's properties; a third-release document by its companion
// files, asked of the editor's old-version reader) and holds nothing open
// between calls.
//
// Members:
//   Open(path, kind, third)   status: 0 opened, 1 no such file, -2 no such
//                             folder either (or no path), -5 the path
//                             is a folder, -1 not readable, -4 a compound
//                             file that does not hold together, -14 kind 1
//                             (a file to write) on a file that refuses it
//   Close()                   forgets the file
//   FullName                  the path opened, empty when none
//   TYPE                      "MavoV<n>.0", "MavoV<n>.0Template" ("MavoV3.0"
//                             a plain file beside its "atr" and "ctl"), "Text",
//                             "UnicodeText", "HTML", "RTFV1.0", or a foreign
//                             compound file's creator
//   HasPassword               the protection word asks a password
//   CheckPassword(text)       1 when the text is the file's password
//   ReadOnly                  the file cannot be written
//   xovPathHandle             a number naming the file (device and node)
//   xovBeforeConvertType      {"APPLICATION": "OV Mavo", "Text", "HTML",
//                             "RTF" or the creator, "MAJOR": its version}
//   xovIsEnableRead(a, v, x)  1 when the editor reads the file
//   xovFileSystemInfo         bit 0x10 the file is read-only on its disk
//   xovDocClose()             lets go of the file, keeping what was read
//   CheckTargetFilekind(l, a) 0 a file the load list reads the kind of (this
//                             program's, text, HTML, RTF), -36 another
//                             program's document, -1 none open
//   Name, Path                the file's name and its folder
//   Author, Title, Keyword,   the document information its saves recorded
//   Modifier, PaperSize,      (texts; empty when a file has none)
//   CurrentAccessedBy
//   CreatedDate, ModifiedDate, the same times as "yyyy/mm/dd hh:mm", local
//   PrintedDate
//   ModifiedCount, PageCount  numbers (0 when none)
//   EditingTime               a time value of the whole editing span

#include "platform/com/guid.h"

namespace mavo::platform::docfile {

inline constexpr char kProgId[] = "OV.Document.1";
inline constexpr char kTypeName[] = "Document File";
// {5B2E7C12-3D4A-4E6B-A1F2-7C8D9E0A1B21}
inline constexpr CLSID kClsid{0x5B2E7C12, 0x3D4A, 0x4E6B, {0xA1, 0xF2, 0x7C, 0x8D, 0x9E, 0x0A, 0x1B, 0x21}};

inline constexpr int kOpened = 0;
inline constexpr int kNoSuchFile = 1;
inline constexpr int kNoSuchPath = -2;
inline constexpr int kUnreadable = -1;
inline constexpr int kDamaged = -4;
inline constexpr int kIsFolder = -5;
inline constexpr int kWriteRefused = -14;

inline constexpr int kOpenToWrite = 1;
inline constexpr int kSystemReadOnly = 0x10;

}  // namespace mavo::platform::docfile
