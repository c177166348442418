#pragma once
// Preparation of a postcard area's item texts for layout: postal-code marks
// and hyphens, vertical forms, written-out company forms, padded names,
// telephone items without their double space and a long first address line
// broken in two. The layout saves the texts first and puts them back after.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

struct AutoLayoutAreaRecord;

// The character conversion of the document file services: 0 on success.
class PostcardTextServices {
 public:
  [[nodiscard]] virtual int ConvertText(std::u16string& text, std::uint32_t options) = 0;

 protected:
  ~PostcardTextServices() = default;
};

namespace postcard {
// Full-width forms of letters, digits, symbols and kana, then kana marks.
inline constexpr std::uint32_t kVerticalFormsFirst = 0x1D0020;
inline constexpr std::uint32_t kVerticalFormsSecond = 0x10002;
inline constexpr std::size_t kLongLine = 14;
inline constexpr std::size_t kLeadingPartsLimit = 13;
inline constexpr double kIndentColumns = 28;
}  // namespace postcard

struct PostcardTextFlags {
  bool singleNameShortTitle = false;
  bool singleCharHonorifics = true;
};

[[nodiscard]] bool IsPostcardHyphen(char16_t c);
// Half-width characters count 0.5, others 1.
[[nodiscard]] double DisplayWidth(std::u16string_view text);
void NormalisePostalCode(std::u16string& text, std::int32_t areaKind);
void ExpandCompanyForm(std::u16string& text);
void PadName(std::u16string& text, bool joint);
// The first pair of adjacent spaces goes, both of them.
void RemoveDoubleSpace(std::u16string& text);
// Up to two places in the address copy where a letter meets a non-letter.
[[nodiscard]] std::vector<std::size_t> BreakCandidates(std::u16string_view addressCopy, std::int32_t areaKind,
                                                       PostcardTextServices& services);
void SplitAddressLines(std::u16string& line1, std::u16string& line2, std::u16string_view addressCopy,
                       std::int32_t areaKind, PostcardTextServices& services);
// The texts of the area's items prepared for layout; the flags placement reads.
[[nodiscard]] PostcardTextFlags PrepareAreaTexts(AutoLayoutAreaRecord& area, PostcardTextServices& services);

}  // namespace mavo::ovmavo
