/*
 * Lets a script ask for lists of font faces. CreateFontInfo takes the flags to FacesOf, which
 * gathers the names, and MakeFaceList wraps them in an object whose closures share the vector
 * read-only. The names are gathered once for each list, so a place number means the same face as
 * long as that list lives. Faces and styles are counted from 1 towards the script and from 0
 * inside.
 */
#include "host/script/font_information.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/dispatch_errors.h"
#include "platform/fonts/font_families.h"
#include "platform/fonts/text_library.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// The two bits are tested separately, so 0xC00 asks for both kinds.
constexpr std::int32_t kJapaneseFaces = 0x800;
constexpr std::int32_t kRomanFaces = 0x400;
// The styles every face offers, as the text library names them.
constexpr const char16_t* kStyles[] = {u"標準", u"斜体", u"太字", u"太字 斜体"};
// The room given to one enumeration of the text library's faces, which is a local array in
// LibraryFaces.
constexpr int kMostFaces = 64;

// The search stops at the end of the array as well as at a zero, so a name that fills the whole
// field without a terminator is still read correctly.
std::u16string FaceName(const TexFontBlock& b) {
  return std::u16string(b.faceName, std::find(std::begin(b.faceName), std::end(b.faceName), u'\0'));
}

// The text library's faces that can be set as Japanese text, or those that
// can be set only as Roman text.
std::vector<std::u16string> LibraryFaces(bool japanese) {
  TexFontBlock blocks[kMostFaces];
  const int n = TexEnumFonts(kTexEnumFaces, 0, blocks, kMostFaces);
  std::vector<std::u16string> faces;
  for (int i = 0; i < n; ++i) {
    // A face that can set Japanese counts as Japanese even if it can set Roman text too. Each face
    // so falls into exactly one of the two lists, and asking for both kinds doesn't list it twice.
    const bool servesJapanese = (blocks[i].attributes2 & kTexJapaneseCapable) != 0;
    if (servesJapanese == japanese) faces.push_back(FaceName(blocks[i]));
  }
  return faces;
}

std::vector<std::u16string> FacesOf(std::int32_t flags, bool pinned) {
  std::vector<std::u16string> faces;
  const bool japanese = (flags & kJapaneseFaces) != 0;
  const bool roman = (flags & kRomanFaces) != 0;
  if (japanese) faces = LibraryFaces(true);
  if (roman) {
    for (std::u16string& f : LibraryFaces(false)) faces.push_back(std::move(f));
  }
  // The installed families are left out from here on, so the result does not depend on the
  // machine.
  if (pinned) return faces;
  for (const FontFamily& family : ListFontFamilies()) {
    const bool isJapanese = (family.charSets & kFontSetShiftJis) != 0;
    // A family with the Shift-JIS set is judged by the Japanese flag alone: with flags 0x400 it is
    // left out even if it has the ANSI set too. A family with neither set is not listed.
    const bool wanted = isJapanese ? japanese : roman && (family.charSets & kFontSetAnsi) != 0;
    // A family already listed, such as a library face that is also installed, keeps its first
    // place and is not added again. The names must match exactly.
    if (wanted && std::find(faces.begin(), faces.end(), family.name) == faces.end()) faces.push_back(family.name);
  }
  return faces;
}

using Faces = std::shared_ptr<const std::vector<std::u16string>>;

// 1-based; false outside the list.
bool Place(const Faces& faces, std::int32_t i) { return i >= 1 && i <= static_cast<std::int32_t>(faces->size()); }

// The name a font list stands under in a combo's list: which faces it holds.
const char16_t* ListName(std::int32_t flags) {
  const bool japanese = (flags & kJapaneseFaces) != 0;
  const bool roman = (flags & kRomanFaces) != 0;
  // With neither bit set the name is empty, and FacesOf gives an empty list to go with it.
  return japanese && roman ? u"全書体" : japanese ? u"和文" : roman ? u"欧文" : u"";
}

Held<HostObject> MakeFaceList(Faces faces, std::int32_t flags) {
  Held<HostObject> list = Make<HostObject>();
  const std::u16string name = ListName(flags);
  list->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  list->AddMethod(u"GetFontCount", [faces](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(faces->size()));
  });
  list->AddMethod(u"GetFaceName", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    // A place outside the list is an error for the script here, whereas GetStyleCount answers 0
    // for it.
    if (!Place(faces, i)) MacroRaise(DISP_E_BADINDEX);
    SetHostText(r, (*faces)[static_cast<std::size_t>(i - 1)]);
  });
  list->AddMethod(u"GetFontIndex", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const auto at = std::find(faces->begin(), faces->end(), HostText(HostArg(args, 0)));
    // The first face is at place 1, which leaves 0 free to mean that the name is absent.
    SetHostLong(r, at == faces->end() ? 0 : static_cast<std::int32_t>(at - faces->begin()) + 1);
  });
  list->AddMethod(u"GetStyleCount", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // The same four styles are counted for each face in the list; the face itself is not asked.
    SetHostLong(r, Place(faces, HostLong(HostArg(args, 0))) ? static_cast<std::int32_t>(std::size(kStyles)) : 0);
  });
  list->AddMethod(u"GetStyleName", [faces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t j = HostLong(HostArg(args, 1));
    // Both the face's place and the style's must be in range, although the face doesn't change the
    // answer: style 3 is kStyles[2], 太字, for each face.
    if (!Place(faces, HostLong(HostArg(args, 0))) || j < 1 || j > static_cast<std::int32_t>(std::size(kStyles))) {
      MacroRaise(DISP_E_BADINDEX);
    }
    SetHostText(r, kStyles[j - 1]);
  });
  return list;
}

}  // namespace

HostObject* MakeFontInformation(std::function<void(std::string)> note, bool pinnedFaces) {
  Held<HostObject> factory = Make<HostObject>();
  factory->AddMethod(u"CreateFontInfo", [note, pinnedFaces](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t flags = HostLong(HostArg(args, 0));
    // The second and third arguments go into the journal and have no effect on the list.
    note("FontInformation.CreateFontInfo " + std::to_string(flags) + " " + std::to_string(HostLong(HostArg(args, 1))) +
         " " + std::to_string(HostLong(HostArg(args, 2))));
    Held<HostObject> list = MakeFaceList(std::make_shared<const std::vector<std::u16string>>(FacesOf(flags, pinnedFaces)), flags);
    SetHostObject(r, list.get());
  });
  HostObject* made = factory.get();
  // The local holder gives up its reference on return, so this one is what keeps the factory alive
  // for the caller.
  made->AddRef();
  return made;
}

}  // namespace mavo::host
