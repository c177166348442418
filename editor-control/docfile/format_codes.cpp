/*
 * Translates between the program's format codes and the other ways of naming a format: file-type
 * numbers, version classes and file extensions. The functions are lookups without state and can be
 * called in any order. An input without a counterpart gives 99, status 4 or an empty string,
 * depending on the function. The two class conversions are not exact inverses, because a class
 * does not record whether the file is a template.
 */
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {
namespace {

using namespace format_code;

struct Pair {
  int from;
  int to;
};
// The left number comes from the caller, the right one is the format code: 0 becomes 6, 71 becomes
// 10. Targets without a named constant stand as plain numbers.
constexpr Pair kFileTypes[] = {{0, kCurrent},  {1, kCurrentTemplate}, {4, 19},  {10, kText}, {11, kLinkText1},
                               {12, kLinkText2}, {13, kFootnoteText}, {14, 20}, {30, kVersion3}, {32, 32},
                               {40, kVersion4}, {50, kVersion5}, {51, kVersion5Template}, {60, kVersion6},
                               {61, kVersion6Template}, {70, kVersion7}, {71, kVersion7Template}, {90, kByName}};

// A code missing from the table, such as kVersion3, gets no backup extension.
struct Backup {
  int code;
  const char16_t* extension;
};
constexpr Backup kBackups[] = {
    {kVersion4, u"$SW"}, {kVersion5, u"$AW"}, {kVersion5Template, u"$MW"}, {kVersion6, u"$BW"},
    {kVersion6Template, u"$UW"}, {kVersion7, u"$FW"}, {kVersion7Template, u"$VW"}, {kCurrent, u"$MD"},
    {kCurrentTemplate, u"$MT"}, {kLinkText1, u"BAK"}, {kLinkText2, u"BAK"}, {kText, u"BAK"},
    {kUnicodeText, u"BAK"}, {kVendorRtf, u"BAK"}, {kRtf, u"$TF"}, {kHtml, u"BAK"},
};

// Folds a to z only and uses no locale; other letters have to match exactly.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

int MapFileTypeNumber(int number) {
  // Numbers from 100 up pass through unchecked as format codes, so 102 stays kRtf. Below that the
  // table decides: 30 gives 1, and the unlisted 33 gives 99.
  if (number >= 100) return number;
  for (const Pair& p : kFileTypes) {
    if (p.from == number) return p.to;
  }
  return kUnsupported;
}

// The output code is written only when 0 is returned. Classes 1 and 2 ignore isTemplate. For class
// 5 with isTemplate set, a sideZeroCode of 5 gives 10 and one of 0 gives 11.
int VersionClassToFormatCode(std::int32_t versionClass, bool isTemplate, int sideZeroCode, int& code) {
  switch (versionClass) {
    case kClassForeign:
    case kClassUnknown: code = kText; return 0;
    case 1: code = kVersion3; return 0;
    case 2: code = kVersion4; return 0;
    case 3: code = isTemplate ? kVersion5Template : kVersion5; return 0;
    case 4: code = isTemplate ? kVersion6Template : kVersion6; return 0;
    case 5:
      // The newest layout is shared by two releases; an unknown running code reads as the current one.
      if (sideZeroCode == kVersion7) {
        code = isTemplate ? kVersion7Template : kVersion7;
      } else {
        code = isTemplate ? kCurrentTemplate : kCurrent;
      }
      return 0;
    default: return kStatusFormatNotSupported;
  }
}

// Leaves versionClass untouched when it returns 4. A template shares the class of its release: 9
// and 4 both give class 4, so a caller going back has to supply isTemplate itself.
int FormatCodeToVersionClass(int code, std::int32_t& versionClass) {
  switch (code) {
    case kVersion3: versionClass = 1; return 0;
    case kVersion4: versionClass = 2; return 0;
    case kVersion5:
    case kVersion5Template: versionClass = 3; return 0;
    case kVersion6:
    case kVersion6Template: versionClass = 4; return 0;
    case kVersion7:
    case kCurrent:
    case kVersion7Template:
    case kCurrentTemplate: versionClass = 5; return 0;
    case kLinkText1:
    case kLinkText2:
    case kText:
    case kFootnoteText:
    case kUnicodeText:
    case 32:
    case kSgml:
    case kRtf: versionClass = kClassForeign; return 0;
    default: return kStatusFormatNotSupported;
  }
}

std::u16string GetBackupExtension(int code) {
  for (const Backup& b : kBackups) {
    if (b.code == code) return b.extension;
  }
  return {};
}

bool PathHasExtension(std::u16string_view path, std::u16string_view ext) {
  // The directory part is cut off first, so the dot in "a.b/file" is not taken for the start of an
  // extension.
  const std::size_t slash = path.find_last_of(u"/\\");
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  // A leading dot belongs to the name: ".bak" has no extension.
  if (dot == std::u16string_view::npos || dot == 0) return false;
  const std::u16string_view own = name.substr(dot + 1);
  if (own.size() != ext.size()) return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (Upper(own[i]) != Upper(ext[i])) return false;
  }
  return true;
}

}  // namespace mavo::ovmavo
