#pragma once
// What the fragment writer needs of the control beyond the text: the
// document the ranges lie in, the streams only the file storage can write,
// the stamp that names the source, the snapshot picture of a fragment, the
// clipboard's keeping and the document's state.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

struct SourceStamp {
  std::uint32_t instance = 0;  // the control's instance number
  std::uint32_t process = 0;
};

class FragmentHost {
 public:
  virtual ~FragmentHost() = default;
  // The document; null when there is none.
  virtual CDocumentModel* FragmentModel() = 0;
  // The fragment's text (and the footnote texts it carries, when not null)
  // with the document's streams it refers to (styles, fonts, view and edit
  // settings) written into storage: 1, or -3.
  [[nodiscard]] virtual std::int32_t WriteFragmentStreams(CTextStore& text, CTextStore* footnotes,
                                                          platform::Storage& storage) = 0;
  virtual SourceStamp GetSourceStamp() = 0;
  // A picture of the fragment drawn in a control of its own (mode 1 or 2);
  // false when none can be made.
  [[nodiscard]] virtual bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture,
                                                   int mode) = 0;
  // Keeps a copied fragment's plain text as the clipboard's content.
  virtual void KeepFragment(std::u16string text, int unit) = 0;
  // The document's state word (bit 0x1 fields only, 0x2 corrections recorded).
  [[nodiscard]] virtual std::uint32_t DocumentStateFlags() = 0;
};

}  // namespace mavo::ovmavo
