#include "sgml-library/dsf/sgml_formatter.h"

#include <cstdlib>
#include <cstring>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "platform/makers/sgml_parser_library.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/format_apply.h"
#include "sgml-library/dsf/formatter_owner.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/elements/tag_elements.h"

namespace mavo::sgml {

namespace {

constexpr char16_t kLineEnd = 10;
constexpr std::int32_t kHeaderKindUnit = 8;
constexpr std::uint16_t kPageStyleKind = 16;
constexpr std::size_t kNameShown = 20;
constexpr std::size_t kSharedPrefix = 26;
constexpr std::uint32_t kRegisterAll = 0xFFFF;
constexpr std::int32_t kTagShowsAlias = 2;

// A host failure while the open formats are applied ends the run.
struct SGML_ERR_Enum {
  std::int32_t result;
};

char16_t UnitAt(ovmavo::ISGMLHost& host, std::int32_t position) {
  char16_t u = 0;
  std::int32_t got = 0;
  if (position < 0 || host.GetTextUnits(position, 1, &u, &got) != 0 || got != 1) return 0;
  return u;
}

std::int32_t NextTagIn(ovmavo::ISGMLHost& host, std::int32_t from, std::int32_t end) {
  std::int32_t at = from;
  std::int32_t limit = end;
  return host.FindNextElement(&at, &limit, kTypeTag) == 1 ? at : -1;
}

}  // namespace

ovmavo::ISGMLHost* CSGMLFormatter::Host() { return owner_.FormatterHost(); }

const DSFElementFormat* CSGMLFormatter::FormatOf(const std::u16string& name) const {
  const CDSFFile* dsf = owner_.FormatterDsf();
  return dsf ? dsf->FindFormat(name.c_str()) : nullptr;
}

std::int32_t CSGMLFormatter::ElementLevel(const char16_t* name) const {
  const CDSFFile* dsf = owner_.FormatterDsf();
  if (!dsf || !name) return kDsfLevelNone;
  const DSFElementEntry* entry = dsf->FindElement(name);
  return entry ? entry->level : kDsfLevelNone;
}

std::optional<std::u16string> CSGMLFormatter::PartText(std::int32_t position, std::int32_t part) {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return std::nullopt;
  std::int32_t length = 0;
  char16_t* text = host->GetElementPartText(position, part, &length);
  if (!text) return host->GetElementPartSize(position, part) >= kPartOverhead ? std::optional<std::u16string>(u"")
                                                                               : std::nullopt;
  std::u16string out(text);
  std::free(text);  // the host's allocation
  return out;
}

std::int32_t CSGMLFormatter::TagHeader(std::int32_t position) {
  ovmavo::ISGMLHost* host = Host();
  char16_t kind = 0;
  std::int32_t got = 0;
  if (!host || host->GetTextUnits(position + kHeaderKindUnit, 1, &kind, &got) != 0 || got != 1) return -1;
  return kind;
}

std::int32_t CSGMLFormatter::TagKindAt(std::int32_t position) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || host->GetElementKind(position) != static_cast<std::int16_t>(kTypeTag)) return kKindNotTag;
  switch (TagHeader(position)) {
    case kTagStart: return kKindStartTag;
    case kTagEnd: return kKindEndTag;
    case kTagStandAlone: return kKindStandAloneTag;
    case kTagInstruction: return kKindInstruction;
    default: return kKindOther;
  }
}

std::int32_t CSGMLFormatter::TagKindAtCaret() {
  ovmavo::ISGMLHost* host = Host();
  const std::int32_t caret = host ? host->GetCaretPosition() : -1;
  if (caret < 0) return kKindNotTag;
  const std::int16_t kind = host->GetElementKind(caret);
  if (kind == static_cast<std::int16_t>(kTypeEntityRef)) return kKindEntityRef;
  if (kind != static_cast<std::int16_t>(kTypeTag)) return kKindNotTag;
  const std::int32_t k = TagKindAt(caret);
  return k == kKindInstruction ? kKindOther : k;
}

std::int32_t CSGMLFormatter::EnsureLineEnd(std::int32_t position, std::int32_t offset) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || position + offset < 0 || UnitAt(*host, position + offset) == kLineEnd) return 0;
  const char16_t lf = kLineEnd;
  return host->InsertTextAt(position, 1, &lf, 0) == 1 ? 1 : 0;
}

void CSGMLFormatter::ResetFormats() {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return;
  // Each step is the host's; one that fails leaves the others to do theirs.
  static_cast<void>(host->RemovePageStyleMarks());
  static_cast<void>(host->PrepareFormatReset());
  static_cast<void>(host->RemoveParagraphBlocks());
  static_cast<void>(host->ResetCharAttributes());
}

void CSGMLFormatter::ApplyOpenCharFormats(const OpenStack& stack, std::int32_t a, std::int32_t b) {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return;
  DSFCharFormat merged;
  SGMLFontChoiceSlots fonts;
  ResetFontChoice(fonts);
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    const std::int32_t level = ElementLevel(it->name.c_str());
    if (level != kDsfLevelCharacter && level != kDsfLevelParagraph) continue;
    ElementCharFormat(FormatOf(it->name), merged, fonts);
    if (b > a) {
      const std::int32_t r = ApplyCharFormat(*host, a, b - a, merged, fonts);
      if (r != 0) throw SGML_ERR_Enum{r};
    }
  }
}

std::int32_t CSGMLFormatter::ApplyOpenParagraphFormats(const OpenStack& stack, std::int32_t position) {
  ovmavo::ISGMLHost* host = Host();
  std::int32_t inserted = 0;
  if (!host) return 0;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (ElementLevel(it->name.c_str()) == kDsfLevelParagraph) {
      static_cast<void>(ApplyParagraphFormat(*host, position, FormatOf(it->name), &inserted));
    }
  }
  return inserted;
}

std::int32_t CSGMLFormatter::ElementDisplayName(const char16_t* name, char16_t* buffer) {
  if (!name || !buffer) return -1;
  const std::u16string n(name);
  std::u16string text;
  if (n.size() <= kNameShown) {
    text = u"<" + n + u">";
  } else {
    platform::SgmlTagInfo info{};
    CDTDPublic* dtd = owner_.FormatterDtd();
    const std::int32_t id = dtd && dtd->GetTagInfo(name, &info) == kDtdOk ? info.tagId : -1;
    for (const Abbreviation& a : abbreviations_) {
      if (a.tagId == id && id >= 0) text = a.text;
    }
    if (text.empty()) {
      text = u"<" + n.substr(0, kNameShown) + u"･･･>-";
      std::u16string counter = u"001";
      for (auto it = abbreviations_.rbegin(); it != abbreviations_.rend(); ++it) {
        if (it->text.size() >= kSharedPrefix + 3 && it->text.compare(0, kSharedPrefix, text) == 0) {
          counter = it->text.substr(kSharedPrefix, 3);
          // One more in decimal, with carries; "999" turns into "000".
          for (std::size_t d = counter.size(); d-- > 0;) {
            if (counter[d] == u'9') {
              counter[d] = u'0';
              continue;
            }
            ++counter[d];
            break;
          }
          break;
        }
      }
      text += counter;
      abbreviations_.push_back({id, text});
    }
  }
  const std::size_t n2 = std::min(text.size(), kDisplayNameUnits - 1);
  std::memcpy(buffer, text.data(), n2 * sizeof(char16_t));
  buffer[n2] = 0;
  return 0;
}

std::int32_t CSGMLFormatter::InsertElementPageStyle(std::int32_t position, const std::u16string& name,
                                                    std::int32_t* inserted) {
  ovmavo::ISGMLHost* host = Host();
  ovmavo::SGMLPageStyle style{};
  if (host->GetCurrentPageStyle(&style) != 0) return -1;
  MergePageFormat(FormatOf(name), style);
  char16_t display[kDisplayNameUnits] = {};
  if (ElementDisplayName(name.c_str(), display) != 0) return -1;
  std::uint16_t number = 0;
  if (host->RegisterPageStyle(&style, display, &number, kRegisterAll) != 0) return -1;
  std::int32_t length = 0;
  if (host->InsertPageStyleElement(position, number, &length) != 0) return -1;
  *inserted += length;
  return 0;
}

std::int32_t CSGMLFormatter::InsertPageStyle(std::int32_t position, const OpenStack& stack, std::int32_t* inserted) {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return -1;
  std::int32_t count = 0;
  const std::int32_t lineStart = host->GetLineStartAt(position);
  char16_t head[5] = {};
  std::int32_t got = 0;
  if (lineStart >= 0 && host->GetTextUnits(lineStart, 5, head, &got) == 0 && got == 5 && head[0] == kElementOpen &&
      head[4] == kPageStyleKind) {
    count = -static_cast<std::int32_t>(head[2] | head[3] << 16);
  }
  std::int32_t r = 0;
  const OpenElement* page = nullptr;
  for (const OpenElement& e : stack) {
    if (ElementLevel(e.name.c_str()) == kDsfLevelPage) {
      page = &e;
      break;
    }
  }
  if (page) {
    r = InsertElementPageStyle(position, page->name, &count);
  } else {
    std::int32_t length = 0;
    r = host->InsertDefaultPageStyleElement(position, u"", &length);
    if (r == 0) count += length;
  }
  if (inserted) *inserted = count;
  return r;
}

std::int32_t CSGMLFormatter::FormatDocument() {
  ovmavo::ISGMLHost* host = Host();
  if (!owner_.FormatterDsf() || !host) return 0;
  ResetFormats();
  abbreviations_.clear();
  host->UpdateDisplay(0);
  // Paragraph- and page-level elements stand in paragraphs of their own.
  for (std::int32_t p = NextTagIn(*host, 0, -1); p >= 0;) {
    const std::int32_t kind = TagKindAt(p);
    const std::optional<std::u16string> name = PartText(p, kPartName);
    const std::int32_t level = name ? ElementLevel(name->c_str()) : kDsfLevelNone;
    if (level == kDsfLevelParagraph || level == kDsfLevelPage) {
      if (kind == kKindStartTag) p += EnsureLineEnd(p, -1);
      if (kind == kKindEndTag) static_cast<void>(EnsureLineEnd(p + host->GetElementLength(p), 0));
    }
    const std::int32_t length = host->GetElementLength(p);
    if (length <= 0) break;
    p = NextTagIn(*host, p + length, -1);
  }
  host->UpdateDisplay(0);
  OpenStack stack;
  try {
    std::int32_t start = 0, end = 0;
    for (std::int32_t index = 0; host->GetParagraphRange(index, &start, &end) == 1; ++index) {
      end += ApplyOpenParagraphFormats(stack, start);
      std::int32_t tag = NextTagIn(*host, start, end);
      if (tag < 0) {
        ApplyOpenCharFormats(stack, start, end);
        continue;
      }
      if (tag != start) ApplyOpenCharFormats(stack, start, tag);
      while (tag >= 0) {
        std::int32_t length = host->GetElementLength(tag);
        if (length <= 0) break;
        std::int32_t next = NextTagIn(*host, tag + length, end);
        if (next < 0) next = end;
        const std::int32_t kind = TagKindAt(tag);
        const std::optional<std::u16string> name = PartText(tag, kPartName);
        const std::u16string n = name ? *name : std::u16string();
        const std::int32_t level = ElementLevel(n.c_str());
        if (kind == kKindStartTag) stack.push_front({tag, n});
        if (kind == kKindStartTag || kind == kKindStandAloneTag) {
          std::int32_t shift = 0;
          if (level == kDsfLevelParagraph) shift = ApplyOpenParagraphFormats(stack, start);
          if (level == kDsfLevelPage) static_cast<void>(InsertPageStyle(tag, stack, &shift));
          tag += shift;
          next += shift;
          end += shift;
          ApplyOpenCharFormats(stack, tag, next);
        } else if (kind == kKindEndTag) {
          ApplyOpenCharFormats(stack, tag, tag + length);
          auto drop = [&] {
            for (auto it = stack.begin(); it != stack.end(); ++it) {
              if (it->name == n) {
                stack.erase(it);
                break;
              }
            }
          };
          if (level == kDsfLevelNone) {
            ApplyOpenCharFormats(stack, tag, next);
          } else if (level == kDsfLevelCharacter) {
            drop();
            if (next >= tag + length + 1) ApplyOpenCharFormats(stack, tag + length, next);
          } else if (level == kDsfLevelParagraph) {
            drop();
          } else if (level == kDsfLevelPage) {
            drop();
            std::int32_t shift = 0;
            static_cast<void>(InsertPageStyle(tag + length + 1, stack, &shift));
            end += shift;
          }
        }
        length = host->GetElementLength(tag);
        if (length <= 0) break;
        tag = NextTagIn(*host, tag + length, end);
      }
    }
  } catch (const SGML_ERR_Enum&) {
    // No caller handles the run's error: the formats applied so far stay.
  }
  host->UpdateDisplay(1);
  return 0;
}

std::int32_t CSGMLFormatter::FormatElementRange(std::int32_t start, std::int32_t end, const char16_t* name) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || !name) return -1;
  const std::u16string n(name);
  const std::int32_t level = ElementLevel(name);
  const DSFElementFormat* format = FormatOf(n);
  std::int32_t last = 0;
  if (level == kDsfLevelParagraph || level == kDsfLevelPage) {
    const char16_t lf = kLineEnd;
    if (start > 0 && UnitAt(*host, start - 1) != kLineEnd && host->InsertTextAt(start, 1, &lf, 0) == 1) {
      ++start;
      ++end;
      last = 1;
    }
    const std::int32_t endLength = host->GetElementLength(end);
    if (endLength > 0 && UnitAt(*host, end + endLength) != kLineEnd &&
        host->InsertTextAt(end + endLength, 1, &lf, 0) == 1 && level == kDsfLevelParagraph) {
      ++end;
    }
    host->UpdateDisplay(0);
    if (level == kDsfLevelParagraph) {
      // Each paragraph of the element takes its paragraph format; the block
      // of the first goes in front of the start tag.
      const std::int32_t first = host->GetLineNumber(start, 0);
      std::int32_t paragraph = host->GetLineStart(first);
      std::int32_t line = first;
      std::int32_t total = 0;
      bool firstOne = true;
      while (paragraph >= 0 && paragraph < end) {
        std::int32_t inserted = 0;
        static_cast<void>(ApplyParagraphFormat(*host, paragraph, format, &inserted));
        end += inserted;
        total += inserted;
        if (firstOne) {
          start += inserted;
          last += inserted;
          firstOne = false;
        }
        paragraph = host->FindNextParagraphStart(line);
        if (paragraph < 0) break;
        line = host->GetLineNumber(paragraph, 0);
      }
      static_cast<void>(total);
      host->UpdateDisplay(0);
    } else {
      std::int32_t inserted = 0;
      if (InsertElementPageStyle(start, n, &inserted) == 0) {
        start += inserted;
        end += inserted;
      }
      const std::int32_t after = host->GetElementLength(end);
      std::int32_t length = 0;
      if (after > 0) static_cast<void>(host->InsertDefaultPageStyleElement(end + after, u"", &length));
      host->UpdateDisplay(0);
    }
  } else if (level != kDsfLevelCharacter) {
    return 0;
  }
  if (level != kDsfLevelCharacter && level != kDsfLevelParagraph) return -1;  // the last step refuses the level
  DSFCharFormat record;
  SGMLFontChoiceSlots fonts;
  ResetFontChoice(fonts);
  ElementCharFormat(format, record, fonts);
  const std::int32_t endLength = host->GetElementLength(end);
  const std::int32_t through = end + (endLength > 0 ? endLength : 0);
  if (through > start && ApplyCharFormat(*host, start, through - start, record, fonts) != 0) return -1;
  host->UpdateDisplay(1);
  return last;
}

std::int32_t CSGMLFormatter::ShowAliases() {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return 1;
  host->SetCaretPosition(0);
  const bool doubled = (owner_.FormatterDisplayModes() & 0xF) == kTagShowsAlias;
  std::int32_t p = 0;
  std::int32_t end = -1;
  while (host->FindNextElementAny(&p, &end) == 1) {
    const std::int32_t kind = TagKindAt(p);
    if ((kind == kKindStartTag || kind == kKindEndTag || kind == kKindStandAloneTag) &&
        host->GetElementPartSize(p, kPartName) > kPartOverhead) {
      if (const std::optional<std::u16string> name = PartText(p, kPartName)) {
        const char16_t* alias = owner_.FormatterAlias(name->c_str());
        const std::u16string shown = alias ? std::u16string(alias) : *name;
        static_cast<void>(host->SetElementPartText(p, kPartAlias, kPartWordText,
                                                   static_cast<std::int32_t>(shown.size()), shown.c_str()));
        if (doubled) {
          const std::u16string padded = u" " + shown + u" ";
          static_cast<void>(host->SetElementPartText(p, kPartDisplay, kPartWordDisplay,
                                                     static_cast<std::int32_t>(padded.size()), padded.c_str()));
        }
      }
    }
    const std::int32_t length = host->GetElementLength(p);
    if (length <= 0) break;
    p += length;
  }
  host->UpdateDisplay(1);
  return 1;
}

}  // namespace mavo::sgml
