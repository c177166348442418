#pragma once
// HTML paragraph tags (P, H1-H6, ADDRESS, DD, DT) and phrase tags (CITE,
// CODE, DFN, EM, KBD, SAMP, STRONG, TT, VAR) live in a document as named
// styles called by the tag: the import makes them with fixed looks and
// applies the HTML engine's paragraph and character records to the text;
// the export takes a style for its tag only while it keeps the tag's look.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CFontTable;
class CStyleTable;
class CTextStore;
struct DocumentPageStyleRecord;
struct StyleFormatRecord;

namespace html_tag {
inline constexpr int kP = 1;
inline constexpr int kH1 = 3;
inline constexpr int kH6 = 8;
inline constexpr int kAddress = 9;
inline constexpr int kDd = 10;
inline constexpr int kDt = 11;
inline constexpr int kBlockPlaceholder = 20;

inline constexpr int kCite = 1;
inline constexpr int kCode = 2;
inline constexpr int kDfn = 3;
inline constexpr int kEm = 4;
inline constexpr int kKbd = 5;
inline constexpr int kSamp = 6;
inline constexpr int kStrong = 7;
inline constexpr int kTt = 8;
inline constexpr int kVar = 9;

// Paragraph alignments of the engine's records.
inline constexpr int kCentre = 5;
inline constexpr int kLeft = 10;
inline constexpr int kRight = 11;
}  // namespace html_tag

// The engine's paragraph record: its tag code, alignment, indents in steps
// and the wide-spacing mark.
struct HtmlParaStyle {
  std::int32_t kind = html_tag::kP;
  std::int32_t alignment = html_tag::kLeft;
  std::int32_t leftIndent = 0;
  std::int32_t rightIndent = 0;
  std::int32_t wideSpacing = 0;
};

// The engine's character record: fifteen flags (1 on), then the size code
// (0 none), the colour (0x00BBGGRR, -1 none) and faces separated by ",".
struct HtmlCharStyle {
  std::int32_t bold = 0, cite = 0, code = 0, dfn = 0, em = 0, italic = 0, kbd = 0, samp = 0, strike = 0, strong = 0,
               superscript = 0, subscript = 0, tt = 0, underline = 0, var = 0;
  std::int32_t sizeCode = 0;
  std::int32_t colour = -1;
  std::optional<std::u16string> faces = std::nullopt;
};

// Codes 3-11 by style name ("P" is not looked up); phrase codes 1-9.
[[nodiscard]] std::optional<int> GetHtmlParaKindOfName(std::u16string_view name);
[[nodiscard]] std::optional<int> GetHtmlPhraseKindOfName(std::u16string_view name);
// Font size codes 1-7 and their sizes in hundredths of a millimetre.
[[nodiscard]] std::int32_t HtmlSizeOfCode(std::int32_t code);
[[nodiscard]] std::int32_t HtmlCodeOfSize(std::int32_t size);
[[nodiscard]] bool IsHtmlPlainParaKind(std::int32_t kind);

// The face in its style resolved and registered: true with its id; else the
// plain face looked up in the table (its id or -1) and false.
[[nodiscard]] bool RegisterHtmlFont(CFontTable& fonts, std::u16string_view face, bool bold, bool italic,
                                    std::int16_t& id);

// Every tag style the table lacks, made with its look: 1, or 0 at the first
// style that cannot be added.
[[nodiscard]] int CreateHtmlTagStyles(CStyleTable& styles, CFontTable& fonts);
// The style of a paragraph's tag (codes 1 and 3-11) or of a phrase tag, made
// when missing; 0xFFFF for no style or a style that cannot be added.
[[nodiscard]] std::uint16_t GetHtmlParaStyleKey(CStyleTable& styles, CFontTable& fonts, const HtmlParaStyle& para);
[[nodiscard]] std::uint16_t GetHtmlPhraseStyleKey(CStyleTable& styles, CFontTable& fonts, int phrase);

// The engine's paragraph record on the paragraph at position: 1 with the
// units a new record block took (inserted), or 0 when the block cannot be
// made or written.
[[nodiscard]] int ApplyHtmlParagraphFormat(CTextStore& text, std::uint16_t styleKey, const HtmlParaStyle& para,
                                           std::int32_t position, std::int32_t& inserted);
// The engine's character record on the unit at position (the paragraph's
// style name decides what a face of its own adds): 1, or 0.
[[nodiscard]] int ApplyHtmlCharStyle(CTextStore& text, CStyleTable& styles, CFontTable& fonts,
                                     const HtmlCharStyle& chars, std::int32_t position,
                                     std::u16string_view paraStyleName);

struct HtmlTextArea {
  std::int32_t charactersPerLine = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
[[nodiscard]] HtmlTextArea GetImportTextArea(const DocumentPageStyleRecord& page);

// Export: whether a style still has its tag's look (a changed heading is a
// plain paragraph again).
[[nodiscard]] bool HasHtmlParaLook(int kind, const StyleFormatRecord& style, CFontTable& fonts);
[[nodiscard]] bool HasHtmlPhraseLook(int kind, const StyleFormatRecord& style, CFontTable& fonts);

}  // namespace mavo::ovmavo
