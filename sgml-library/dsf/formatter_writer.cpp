// The formatter's writer: the editor text of a tag-editing document back as
// SGML text, tags and references from their elements, comment paragraphs as
// comments, line ends as CR LF, special characters escaped or replaced.

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/formatter_owner.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/elements/tag_elements.h"

namespace mavo::sgml {

namespace {

constexpr std::int32_t kChunk = 256;
constexpr char16_t kLineEnd = 10;
constexpr char16_t kParagraphEnd = 16;
constexpr char16_t kPartEndUnit = 30;
constexpr char16_t kTextEnd = 0xFFFF;
constexpr std::uint16_t kParagraphBlock = 16;
constexpr char16_t kPageControl = 32;
constexpr std::size_t kCommentFlagByte = 218;
constexpr std::uint8_t kCommentFlag = 0x20;
constexpr std::int32_t kCommentLookAhead = 240;

bool Ordinary(char16_t u) { return u >= 32 && u != kTextEnd; }

}  // namespace

std::int32_t CSGMLFormatter::WriteSGML(platform::HGLOBAL* out, bool withDeclaration) {
  if (out) *out = nullptr;
  std::u16string text;
  if (withDeclaration && !owner_.WriteDoctypeTo(text)) return -1;
  WriteBody(text);
  platform::HGLOBAL block = platform::GlobalText(text);
  if (!block) return -1;
  if (out) {
    *out = block;
  } else {
    platform::GlobalFree(block);
  }
  return 0;
}

void CSGMLFormatter::WriteBody(std::u16string& out) {
  ovmavo::ISGMLHost* host = Host();
  const CDSFFile* dsf = owner_.FormatterDsf();
  const std::u16string codes = dsf ? dsf->XChrCodes() : std::u16string();
  const char16_t* name = owner_.FormatterDocumentName();
  const bool named = name && name[0];
  const std::int32_t last = host ? host->GetLastPosition() - 1 : -1;
  char16_t chunk[kChunk];
  std::int32_t p = 0;
  while (host && p <= last) {
    std::int32_t got = 0;
    if (host->GetTextUnits(p, kChunk, chunk, &got) != 0 || got <= 0) break;
    if (chunk[0] == kElementOpen) {
      std::int32_t step = 0;
      if (got >= 2 && chunk[1] == 0) {
        step = WriteElement(p, out);
      } else if (got >= 4 && chunk[1] == kParagraphBlock) {
        ovmavo::SGMLParagraphFormat format{};
        if (host->GetParagraphFormat(p, &format) == 0 && (format.bytes[kCommentFlagByte] & kCommentFlag) != 0) {
          step = WriteComment(p, out);
        } else {
          step = chunk[2] | chunk[3] << 16;
        }
      } else if (got >= 4) {
        step = chunk[2] | chunk[3] << 16;
        // A page-style mark stands on a line of its own that the formatter
        // made: its line end is the mark's, not the document's.
        if (chunk[1] == kPageControl && step > 0 && step < got && chunk[step] == kLineEnd) ++step;
      }
      if (step <= 0) break;
      p += step;
      continue;
    }
    std::int32_t i = 0;
    for (; i < got && p <= last; ++i, ++p) {
      const char16_t u = chunk[i];
      if (u == kElementOpen) break;
      if (u == kLineEnd || u == kParagraphEnd) {
        out += u"\r\n";
        continue;
      }
      if (named && codes.find(u) != std::u16string::npos) {
        // The DSF's replacement for the character comes first.
        if (const DSFCharEntry* entry = dsf->FindChar(u)) out.append(*entry, 2);
        continue;
      }
      // "&", "<" and ">" are markup: written bare they would turn the text
      // into tags and references when the file is read again.
      switch (u) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'"':
          out += named ? u"\"" : u"&quot;";
          continue;
        default: out += u;
      }
    }
  }
  out += kLineEnd;
}

std::int32_t CSGMLFormatter::WriteElement(std::int32_t position, std::u16string& out) {
  ovmavo::ISGMLHost* host = Host();
  const std::int16_t type = host->GetElementKind(position);
  if (type == static_cast<std::int16_t>(kTypeTag)) {
    const std::int32_t header = TagHeader(position);
    if (header == kTagStart || header == kTagEnd || header == kTagStandAlone) {
      if (const std::optional<std::u16string> name = PartText(position, kPartName)) {
        out += header == kTagEnd ? u"</" : u"<";
        out += *name;
        if (header != kTagEnd) {
          const std::optional<std::u16string> attributes = PartText(position, kPartAttributes);
          if (attributes && !attributes->empty()) out += u" " + *attributes;
        }
        out += u'>';
      }
    } else if (header == kTagInstruction) {
      if (const std::optional<std::u16string> text = PartText(position, kPartAlias)) out += u"<?" + *text + u">";
    }
  } else if (type == static_cast<std::int16_t>(kTypeEntityRef)) {
    if (const std::optional<std::u16string> name = PartText(position, kPartName)) out += u"&" + *name + u";";
  }
  return host->GetElementLength(position);
}

std::int32_t CSGMLFormatter::WriteComment(std::int32_t position, std::u16string& out) {
  ovmavo::ISGMLHost* host = Host();
  out += u"<!--";
  char16_t head[4] = {};
  std::int32_t got = 0;
  if (host->GetTextUnits(position, 4, head, &got) != 0 || got != 4) {
    out += u"-->";
    return 0;
  }
  std::int32_t p = position + (head[2] | head[3] << 16);
  char16_t chunk[kChunk];
  bool done = false;
  bool hyphen = false;
  while (!done) {
    if (host->GetTextUnits(p, kChunk, chunk, &got) != 0 || got <= 0) break;
    std::int32_t i = 0;
    while (i < got) {
      const char16_t u = chunk[i];
      if (u == kLineEnd || u == kTextEnd) {
        done = true;
        break;
      }
      if (Ordinary(u)) {
        // Two hyphens in a row would close the comment.
        if (u == u'-' && hyphen) {
          out.back() = u'_';
          out += u'_';
          hyphen = false;
        } else {
          out += u;
          hyphen = u == u'-';
        }
        ++i;
        continue;
      }
      hyphen = false;
      if (i > kCommentLookAhead) break;  // the next chunk starts here
      if (u == kElementOpen) {
        const std::int32_t length = i + 4 <= got && chunk[i + 1] != 0 ? (chunk[i + 2] | chunk[i + 3] << 16)
                                                                    : host->GetElementLength(p + i);
        if (length <= 0) {
          done = true;
          break;
        }
        i += length;
      } else if (u == kPartEndUnit) {
        i += 5;
      } else {
        ++i;
      }
    }
    p += i;
    if (!done && got < kChunk && i >= got) break;
  }
  out += u"-->";
  return p - position;
}

}  // namespace mavo::sgml
