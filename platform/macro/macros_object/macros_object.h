#pragma once
// The outside macro object a document's macros live in, as its own module
// (libovmacros.so, class "OV.Macros.1"): it keeps its macros in a compound
// storage and is reached by name only.
//
// Members of the macro object:
//   Count            the number of macros (read only)
//   Add(name)        a new macro, answered as a macro object; refused for an
//                    empty name, and in the class "ConstraintError" for one
//                    already held
//   Item(index)      the macro at a 1-based index or of a name
//   (default)        the macro of a name ("SearchError" when none has it) or
//                    at an index
//   Parent           any object, or the integer 0 for none (read and write)
//   APPLICATION      any value (read and write)
//   ReadOnly         truth value (read and write)
//   Saved            integer; set to 1 after a load or save that left it clean
//   FullName         the macro file last loaded or saved, empty before
//   Load(file), SaveAs(file)   the macros from and into a macro file
//   xovGetList(file, mode)     the names of a macro file's macros, not loaded
// Members of a macro: Name (read only), Comments and Script (read and write),
// Run(argument, run flag) runs the script in the host, Project (the macro's
// project: Elements, Execute, LoadObject, UnLoadLibrary, DefinedObjectList,
// Modified, StartMacro, GetMacroFrame, Name), Parent (the object's).

#include "platform/com/guid.h"

namespace mavo::platform::macros {

inline constexpr char kModuleFileName[] = "libovmacros.so";
inline constexpr char kProgId[] = "OV.Macros.1";
inline constexpr char kTypeName[] = "Document Macros";
// {6C1D2E40-8A3B-4F51-9C27-3D5E6F708192}
inline constexpr CLSID kClsid{0x6C1D2E40, 0x8A3B, 0x4F51, {0x9C, 0x27, 0x3D, 0x5E, 0x6F, 0x70, 0x81, 0x92}};
inline constexpr GUID kLibId{0x6C1D2E41, 0x8A3B, 0x4F51, {0x9C, 0x27, 0x3D, 0x5E, 0x6F, 0x70, 0x81, 0x92}};

}  // namespace mavo::platform::macros
