#pragma once
// The effective formatting at positions of one text store while a converter
// walks it: a value comes from the first level that sets it, the
// character's record, the paragraph's records, the paragraph's or the
// character's named style, and for some values the page style (a page
// style the caller chose, the sub-text defaults, or the document's).
// Getters answer 1 with the value, or 0 when no level sets it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/para_props.h"

namespace mavo::ovmavo {

class CFontTable;
class CStyleTable;
class CTextElements;
class CTextStore;
struct PageFormatRecord;
struct StyleFormatRecord;

class CTextFormatReader {
 public:
  static constexpr std::uint8_t kNoAlignment = 255;

  // Neither table is owned; both belong to the document the store is of.
  CTextFormatReader(CStyleTable& styles, CFontTable& fonts);
  ~CTextFormatReader();
  CTextFormatReader(const CTextFormatReader&) = delete;
  CTextFormatReader& operator=(const CTextFormatReader&) = delete;

  // Resets every value read; the store is not owned.
  int Attach(CTextStore* store);
  // 0 and -1 clear the choice.
  int SetPageStyle(std::int32_t key);
  int SetSubTextDefaults(bool on);
  int SetColumn(std::int32_t index);

  // -1 clears the paragraph.
  [[nodiscard]] int ReadParagraph(std::int32_t position, bool& hasRecord);
  [[nodiscard]] int ReadChar(std::int32_t position);
  // A table cell's record and its alignment code (255 none); -1 clears it.
  [[nodiscard]] int ReadCellAttr(std::int32_t position);

  // The paragraph's and the character's styles: name and HTML tag code (-1 none).
  [[nodiscard]] const std::u16string& ParagraphStyleName() const { return paraStyleName_; }
  [[nodiscard]] int ParagraphHtmlKind() const { return paraHtmlKind_; }
  [[nodiscard]] const std::u16string& CharStyleName() const { return charStyleName_; }
  [[nodiscard]] int CharHtmlKind() const { return charHtmlKind_; }
  [[nodiscard]] bool CharHasAttributes() const { return charHasAttributes_; }

  // The paragraph.
  [[nodiscard]] int GetParaSize(std::int32_t& out) const;
  [[nodiscard]] int GetParaRatios(std::int32_t& horizontal, std::int32_t& vertical) const;
  [[nodiscard]] int GetParaColour(std::int32_t& out) const;
  [[nodiscard]] int GetParaScriptFont(int script, std::uint16_t& out) const;
  // The four script fonts when they are one font.
  [[nodiscard]] int GetParaFont(std::uint16_t& out) const;
  [[nodiscard]] int GetParaBold(bool& on) const;
  [[nodiscard]] int GetParaItalic(bool& on) const;
  [[nodiscard]] int GetParaStrike(bool& on) const;
  [[nodiscard]] int GetParaUnderline(bool& on) const;
  [[nodiscard]] int GetParaDecoration(bool& on) const;
  // Raw 0-4 and the code (0, 3, 4 give 10; 1 gives 5; 2 gives 11).
  [[nodiscard]] int GetParaAlignment(std::int32_t& raw, std::int32_t& code) const;
  // Left, right, first-line and end-shift positions in hundredths of a mm.
  [[nodiscard]] int GetParaIndents(std::int32_t (&out)[4]) const;
  [[nodiscard]] int GetParaLineGap(std::int32_t& out) const;

  // The character.
  [[nodiscard]] int GetCharSize(std::int32_t& out) const;
  [[nodiscard]] int GetCharRatios(std::int32_t& horizontal, std::int32_t& vertical) const;
  [[nodiscard]] int GetCharColour(std::int32_t& out) const;
  [[nodiscard]] int GetCharFont(std::uint16_t& out) const;
  [[nodiscard]] int GetCharBold(bool& on) const;
  [[nodiscard]] int GetCharItalic(bool& on) const;
  [[nodiscard]] int GetCharStrike(bool& on) const;
  [[nodiscard]] int GetCharUnderline(bool& on) const;
  [[nodiscard]] int GetCharDecoration(bool& on) const;
  // Position mode 0-2 and, with hasOffset, the offset kind (0, 1) and value.
  [[nodiscard]] int GetCharPosition(std::int32_t& mode, bool& hasOffset, std::int32_t& offsetKind,
                                    std::int32_t& offset) const;
  [[nodiscard]] bool IsSuperscript() const;
  [[nodiscard]] bool IsSubscript() const;

  // The text width in hundredths of a mm: a column's with columns set,
  // else the chosen page style's, else the document's.
  [[nodiscard]] std::int32_t GetTextWidth() const;
  // Whether first..last holds a unit a reader would see.
  [[nodiscard]] int HasVisibleText(std::int32_t first, std::int32_t last) const;

  // A table cell's format from its mark: alignment (255 none), shading colour
  // and shading (255 none); 0 when no cell mark is there.
  [[nodiscard]] int GetCellFormat(std::int32_t mark, std::uint8_t& alignment, std::uint32_t& colour,
                                  std::uint8_t& shading);
  // A cell over several paragraphs: the first of them with text gives the
  // format (the first one when none has text).
  struct CellParagraph {
    std::int32_t mark = -1;
    std::int32_t textEnd = 0;  // after the paragraph's text in the cell
  };
  [[nodiscard]] int GetCellsFormat(const std::vector<CellParagraph>& paragraphs, std::uint8_t& alignment,
                                   std::uint32_t& colour, std::uint8_t& shading);

  // A placeholder element standing for an object (item kind 1) in first..last.
  [[nodiscard]] int HasObjectPlaceholder(std::int32_t first, std::int32_t last) const;
  // The placeholder element at position and its payload: item kind, key and
  // the store's third value; 0 when none stands there.
  [[nodiscard]] int IsPlaceholderAt(std::int32_t position, std::int32_t (&payload)[3]) const;
  // The width of the variable space at position in characters of pitch
  // (hundredths of a mm); 0 when no variable space stands there.
  [[nodiscard]] int GetVariableSpaceWidth(std::int32_t position, std::int32_t pitch, std::int32_t& width) const;

  // The element at position keeps only its shown text: its header goes; a
  // stacked-text element keeps its first part's text; an element of parts
  // (and the HTML elements 74 and 75) keeps its shown parts' text without
  // their tags, whose units in a field (49, 50) take the element's look
  // where they have none. The units removed, 0 on any failure.
  [[nodiscard]] std::int32_t StripElementMarkup(std::int32_t position);

  // The store as the converters read and change it.
  [[nodiscard]] char16_t GetUnit(std::int32_t position) const;
  [[nodiscard]] bool GetCharAttr(std::int32_t position, CharAttr& out) const;
  [[nodiscard]] std::int32_t ReadUnits(std::int32_t position, std::int32_t count, char16_t* out) const;
  [[nodiscard]] std::int32_t WriteUnits(std::int32_t position, std::int32_t count, const char16_t* units);
  [[nodiscard]] std::int32_t WriteCharAttrs(std::int32_t position, std::int32_t count, const CharAttr* records);
  [[nodiscard]] std::int32_t InsertUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                         const CharAttr* records);
  [[nodiscard]] std::int32_t DeleteUnits(std::int32_t position, std::int32_t count);

 private:
  [[nodiscard]] const PageFormatRecord* ChosenPageFormat() const;
  [[nodiscard]] std::int32_t PageCharSize() const;
  [[nodiscard]] std::uint32_t FaceStyleOf(std::uint16_t font) const;

  CStyleTable& styles_;
  CFontTable& fonts_;
  CTextStore* store_ = nullptr;
  std::int32_t pageStyle_ = 0;
  bool subTextDefaults_ = false;
  std::int32_t columns_ = 1;

  // The paragraph read.
  bool hasPara_ = false;
  ParaProps para_;
  std::uint16_t paraStyleKey_ = 0xFFFF;
  std::unique_ptr<StyleFormatRecord> paraStyle_;
  std::u16string paraStyleName_;
  int paraHtmlKind_ = -1;

  // The character read.
  char16_t unit_ = 0;
  bool charHasAttributes_ = false;
  CharAttr char_{};
  std::uint16_t charStyleKey_ = 0xFFFF;
  std::unique_ptr<StyleFormatRecord> charStyle_;
  std::u16string charStyleName_;
  int charHtmlKind_ = -1;

  // The cell read.
  bool hasCell_ = false;
  CharAttr cell_{};
  std::uint8_t cellAlignment_ = kNoAlignment;
};

}  // namespace mavo::ovmavo
