#pragma once
// Converts one item of an older phrase file into a text store. An item is one
// array of the file's block array: a 16-byte name in the Japanese ANSI code
// page, a u16 body length n, n body bytes and n u32 decoration words.
// Characters with their font escapes, size words and decoration words, tabs
// and control letters, line records, regions, ruby, evenly spacing, variable
// spaces and document buttons are converted; other elements are stepped over.

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/docfile/oldformat/old_font_map.h"

namespace mavo::ovmavo {

class BlockArrayRef;
class CFontTable;
class CTextStore;
struct CharAttr;

class PhraseItemConverter {
 public:
  static constexpr std::size_t kNameSize = 16;
  static constexpr std::size_t kBodyOffset = 18;

  PhraseItemConverter() = default;
  PhraseItemConverter(const PhraseItemConverter&) = delete;
  PhraseItemConverter& operator=(const PhraseItemConverter&) = delete;

  // Attaches to item `item` and to the end of the store. False when the item
  // is absent or its body does not lie inside it.
  [[nodiscard]] bool Open(const BlockArrayRef& items, std::uint16_t item, CTextStore& store, CFontTable& fonts);
  // The name as UTF-16 (at most 16 units and a terminating 0) when its byte
  // length is below capacity; true when at least one unit results.
  [[nodiscard]] bool ReadName(char16_t* dest, std::size_t capacity);
  // Appends the converted body to the store; false on a malformed body, with
  // what was converted before it kept.
  [[nodiscard]] bool Convert();

 private:
  struct CodecError {};
  std::span<const std::uint8_t> Need(std::size_t count);
  std::size_t ConvertRange(std::size_t count);
  [[nodiscard]] std::size_t ConvertCharacter();
  [[nodiscard]] std::size_t ConvertElement();
  [[nodiscard]] std::size_t SkipLineRecord();
  void Append(char16_t unit, const CharAttr& attr);
  // The decoration word of the body byte at; 0 where the item holds none.
  [[nodiscard]] std::uint32_t WordAt(std::size_t at) const;

  // The element readers: each writes the element's opening and leaves the
  // reader where the conversion goes on; start is the record's first byte.
  struct Head {
    std::size_t start = 0;
    std::size_t length = 0;
    std::uint16_t width = 0;
    std::uint16_t kind = 0;
    std::uint32_t flags = 0;
  };
  void ReadEvenSpacingElement(const Head& head);
  void ReadVariableSpaceElement(const Head& head);
  void ReadRuby(const Head& head);
  void ReadDocumentButtonElement(const Head& head);
  void WriteElement(std::uint16_t kind, std::uint32_t flags, std::uint16_t value, const char16_t* payload,
                    std::int32_t n);
  void OpenPart(std::uint16_t part, std::uint16_t flags);
  void ClosePart();
  // Converts the bytes up to end as the open part's text.
  void ConvertUpTo(std::size_t end);

  static constexpr std::uint32_t kInRegion = 1;
  static constexpr std::uint32_t kInRubyText = 2;  // size escapes are ignored there

  CTextStore* store_ = nullptr;
  CFontTable* fonts_ = nullptr;
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> item_;
  std::span<const std::uint8_t> body_;
  // One decoration word (4 bytes) beside every body byte.
  std::span<const std::uint8_t> words_;
  // Old font numbers to the target document's fonts, registered as met.
  oldformat::OldFontMap fontMap_;
  std::size_t at_ = 0;
  std::uint32_t state_ = 0;
};

}  // namespace mavo::ovmavo
