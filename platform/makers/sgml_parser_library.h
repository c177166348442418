#pragma once
// Our SGML parser library "OVSGMLP.dll": DTDs and documents parsed through
// the engine of sgml_parser_engine.h, reached by entry name through the
// maker-library table like any maker library. Every argument is a machine
// word: texts are NUL-terminated UTF-16, blocks are movable global blocks
// the caller frees, records are the structs below.
//
//   SGMLSetDTD(text, HGLOBAL* errors, name)      DTD handle or 0; errors
//                                               {count, count pairs of
//                                               position and code}, 32-bit
//   SGMLQueryAvailTag(D, path, HGLOBAL* list, int* count, flags)
//                                               101-105 or -1; the list text
//                                               "<#<a<b" of what may follow;
//                                               flag 2: an end tag fits only
//                                               an element that is complete,
//                                               and an EMPTY one is followed
//                                               by its parent's next
//   SGMLGetGeneralEntity(D, name, HGLOBAL* text, HGLOBAL* second, int* origin)
//                                               401-410 plus 0x1000 SYSTEM or
//                                               0x2000 PUBLIC; -1 unknown
//   SGMLParseStart(D, flags)                    parse handle, also its root node
//   SGMLGetErrorInfo(P, HGLOBAL* out)           0 (no further cursor); the
//                                               parse's errors as above
//   node texts (N, int* length)                 pointers the parse owns
// The other entries follow the same forms; see the table in the source.

#include <cstdint>

#include "platform/makers/maker_library.h"
#include "platform/memory/global_block.h"

namespace mavo::platform {

inline constexpr char kSgmlParserFileName[] = "OVSGMLP.dll";
inline constexpr int kSgmlParserEntryCount = 39;
// SGMLQueryAvailTag's flag: the path is of a whole instance, not of a text
// being edited: an end tag before its element's required content is not
// acceptable, and an EMPTY element at the end is followed by what its
// parent takes next.
inline constexpr std::int32_t kSgmlAvailWholeElements = 2;

struct SgmlTagInfo {
  std::int32_t tagId;
  std::int32_t startOmissible;
  std::int32_t endOmissible;
};

struct SgmlAttributeInfo {
  std::int32_t declared;     // 201-216
  std::int32_t defaultKind;  // 301-306
  HGLOBAL values;            // the group's tokens as a list, or null
  HGLOBAL defaultText;       // default kinds 301 and 302, or null
};

const MakerLibraryImage& SgmlParserLibraryImage();

}  // namespace mavo::platform
