#include "sgml-library/dsf/library_routines.h"

#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

namespace {

constexpr std::size_t kSmallestBlock = 1024;
constexpr char16_t kLineFeed = 10;
constexpr char16_t kReturn = 13;
constexpr char16_t kLastControl = 31;
constexpr char16_t kLastNormalized = 30;

}  // namespace

void FreeString(char16_t*& slot) {
  FreeWideString(slot);
  slot = nullptr;
}

bool ReplaceString(char16_t*& slot, const char16_t* text, std::int32_t count) {
  if (!text) {
    FreeString(slot);
    return true;
  }
  char16_t* copy = AllocWideString(count < 0 ? WideLength(text) : count);
  if (!copy) return false;
  const std::int32_t n = count < 0 ? WideLength(text) : count;
  for (std::int32_t i = 0; i < n; ++i) copy[i] = text[i];
  FreeString(slot);
  slot = copy;
  return true;
}

std::int32_t CheckFilePath(const char* ansiPath) {
  if (!ansiPath || !ansiPath[0]) return 0;
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(HostPath(platform::AnsiToUnicode(ansiPath)), ec);
  if (st.type() == std::filesystem::file_type::not_found) return 0;
  if (ec) return -1;
  return std::filesystem::is_regular_file(st) ? 1 : -1;
}

std::int32_t GrowBlock(platform::HGLOBAL* block, std::size_t bytes) {
  if (!block) return -1;
  if (*block) {
    if (platform::GlobalSize(*block) > bytes) return 0;
    return platform::GlobalReAlloc(*block, bytes) ? 0 : -1;
  }
  platform::HGLOBAL made = platform::GlobalAlloc(bytes < kSmallestBlock ? kSmallestBlock : bytes);
  if (!made) return -1;
  *block = made;
  return 0;
}

platform::HGLOBAL EscapeText(const char16_t* text, std::int32_t count, std::uint32_t flags) {
  std::u16string out;
  try {
    for (std::int32_t i = 0; text && i < count; ++i) {
      const char16_t c = text[i];
      if (c == kReturn || c == kLineFeed) {
        out += kLineFeed;
      } else if (c <= kLastControl) {
        out += u' ';
      } else if (c == u'"' && (flags & kEscapeQuote)) {
        out += u"&quot;";
      } else if (c == u'&' && (flags & kEscapeAmpersand)) {
        out += u"&amp;";
      } else if (c == u'<' && (flags & kEscapeLess)) {
        out += u"&lt;";
      } else if (c == u'>' && (flags & kEscapeGreater)) {
        out += u"&gt;";
      } else {
        out += c;
      }
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return platform::GlobalText(out);
}

std::int32_t NormalizeLineEnds(char16_t* text, std::int32_t count) {
  std::int32_t lines = 0;
  for (std::int32_t i = 0; text && i < count; ++i) {
    if (text[i] == kReturn || text[i] == kLineFeed) {
      text[i] = kLineFeed;
      ++lines;
    } else if (text[i] <= kLastNormalized) {
      text[i] = u' ';
    }
  }
  return lines;
}

}  // namespace mavo::sgml
