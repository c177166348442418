#pragma once
// Which of the formats a clipboard or a dropped data object offers a paste
// takes, and how: into the text, as a frame fragment, or as an embedded
// object. The editor's own fragments come first, then RTF, then plain text.

#include <cstdint>

namespace mavo::platform {
class IDataObject;
}

namespace mavo::ovmavo {

class CEditPublic;

struct PasteChoice {
  // Choices.
  static constexpr int kIntoText = 0;
  static constexpr int kFrameFragment = 1;
  static constexpr int kEmbeddedObject = 2;

  std::uint16_t format = 0;
  std::uint32_t tymed = 0;
  int choice = kIntoText;
};

// Document state bits that decide whether anything may be pasted.
inline constexpr std::uint32_t kStateFieldsOnly = 0x1;
inline constexpr std::uint32_t kStateCorrections = 0x2;
inline constexpr std::uint32_t kStatePasteLocked = 0x20000000;

// dropped null: the clipboard. True when something can be pasted, with the
// format in out.
[[nodiscard]] bool ChoosePasteFormat(CEditPublic& engine, platform::IDataObject* dropped,
                                     std::uint32_t documentState, PasteChoice& out);

// The format names paste looks for besides the engine's eight.
[[nodiscard]] std::uint16_t OldFrameObjectFormat();
[[nodiscard]] std::uint16_t EmbeddedObjectFormat();
// A list item dragged out of the SGML extension's lists.
[[nodiscard]] std::uint16_t SgmlItemFormat();

}  // namespace mavo::ovmavo
