#pragma once
// A fragment that leaves the document, the control's side of it: the
// streams only the document file storage writes, and the snapshot picture
// drawn in a hidden control of its own.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CTextStore;
class CVantorControl;
class LoadedFragment;
struct ControlPartMakers;

// The fragment's text as the document text (its footnote texts, when not
// null, as the footnote text) with the document's styles, fonts and view and
// edit settings, written into storage: 1, or -3.
[[nodiscard]] std::int32_t WriteFragmentStreams(CVantorControl& control, CTextStore& text, CTextStore* footnotes,
                                                platform::Storage& storage);
// The same without the view and edit settings, in the layout of the file
// version (6 or 5): a range saved as a document of its own. 1, or -3.
[[nodiscard]] std::int32_t WriteSavedRangeStreams(CVantorControl& control, CTextStore& text, CTextStore* footnotes,
                                                  platform::Storage& storage, int version);

// A laid-out page of the control (from 0) drawn as printed: its pixels row by
// row (0x00RRGGBB). False when the page cannot be laid out or drawn.
[[nodiscard]] bool DrawPagePixels(CVantorControl& control, std::int32_t page, std::int32_t& width,
                                  std::int32_t& height, std::vector<std::uint32_t>& pixels);

// The fragment loaded into a hidden control and its first paper drawn: the
// picture's width and height in pixels, then its pixels row by row
// (0x00RRGGBB), each a 32-bit little-endian number. False when the fragment
// cannot be loaded, laid out or drawn.
// The fragment loaded into a hidden control of its own, for a paste to
// read, its texts of the stream version (5 ones converted as a document's
// load converts them); null when it cannot be loaded.
// The hidden control is made with the parts' makers of the control it serves.
[[nodiscard]] std::unique_ptr<LoadedFragment> LoadFragmentDocument(platform::Storage& fragment, int version,
                                                                   const ControlPartMakers& parts);

[[nodiscard]] bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture, int mode,
                                         const ControlPartMakers& parts);

}  // namespace mavo::ovmavo
