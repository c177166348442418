#pragma once
// What the fragment writer needs of the control beyond the text: the
// document the ranges lie in, the streams only the file storage can write,
// the stamp that names the source, the snapshot picture of a fragment, the
// clipboard's keeping and the document's state.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;
struct CEditLocation;

struct SourceStamp {
  std::uint32_t instance = 0;  // the control's instance number
  std::uint32_t process = 0;
};

// A fragment read as a document of its own, for the paste side to take
// its text, fonts and footnotes from; gone with the object.
class LoadedFragment {
 public:
  virtual ~LoadedFragment() = default;
  virtual CDocumentModel* Model() = 0;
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
  // The same for a range saved as a document of its own, in the file
  // version's layout, without the view and edit settings (the document's
  // save writes those with the range's page settings): 1, or -3.
  [[nodiscard]] virtual std::int32_t WriteSavedRangeStreams(CTextStore& /*text*/, CTextStore* /*footnotes*/,
                                                            platform::Storage& /*storage*/, int /*version*/) {
    return -3;
  }
  virtual SourceStamp GetSourceStamp() = 0;
  // A picture of the fragment drawn in a control of its own (mode 1 or 2);
  // false when none can be made.
  [[nodiscard]] virtual bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture,
                                                   int mode) = 0;
  // What draws a fragment's snapshot picture later, when a consumer of the
  // clipboard asks; it must not need this host. Empty: no pictures.
  virtual std::function<bool(platform::Storage&, std::vector<std::uint8_t>&)> FragmentPictureMaker() { return {}; }
  // Keeps a copied fragment's plain text as the clipboard's content.
  virtual void KeepFragment(std::u16string text, int unit) = 0;
  // The fragment storage loaded as a document of the stream version (6, or 5
  // for the older generation's texts); null when it cannot be read.
  virtual std::unique_ptr<LoadedFragment> LoadFragment(platform::Storage&, int /*version*/) { return nullptr; }
  // An RTF text read into an empty fragment storage: 1, or the importer's
  // code (-28 when it cannot be read, -7).
  [[nodiscard]] virtual std::int32_t ImportRtfFragment(std::span<const std::uint8_t>, platform::Storage&) { return -28; }
  // After a paste of characters the caret stands where they start.
  virtual void PlaceCaretAt(std::uint16_t /*part*/, std::int32_t /*position*/) {}
  // Where the caret stands; false without a caret.
  [[nodiscard]] virtual bool GetCaretPlace(CEditLocation& /*out*/) { return false; }
  // The caret to a column of a line of a part; a caret that cannot go there stays.
  virtual void PlaceCaretAtColumn(std::uint16_t /*part*/, std::int32_t /*line*/, std::int32_t /*column*/) {}
  // The runs of the summary's highlighted text, [start, end) of the main
  // text in text order; false without a summarizer or when memory runs out.
  [[nodiscard]] virtual bool FillSummaryArray(std::vector<std::pair<std::int32_t, std::int32_t>>& /*out*/) {
    return false;
  }
  // The frames' own streams of a frame fragment ("Frame" and its companions,
  // the chain heads' texts, "hint_paste_frame") written into storage in the
  // layout of the stream version (6, or 5 for a range saved as an older
  // file); the placement types met go to modes (bit n for type n). 1, or a code.
  [[nodiscard]] virtual std::int32_t WriteFrameStreams(const std::vector<std::int32_t>& /*frames*/,
                                                       platform::Storage& /*storage*/, std::uint32_t& /*modes*/,
                                                       int /*version*/) {
    return -3;
  }
  // The frames of a frame fragment entered into the document and anchored at
  // the caret; the new indices go to pasted. 1, or a code (nothing stays).
  [[nodiscard]] virtual std::int32_t PasteFrames(platform::Storage& /*storage*/, bool /*extended*/,
                                                 std::vector<std::int32_t>& /*pasted*/) {
    return -100;
  }
  // The frames of a range fragment entered into the document without
  // anchors (the fragment's text brings them); frames receives, per frame,
  // the number its anchor names and its new index. body: the text goes into
  // the main text. 1, or a code (-112 for a frame the place cannot take);
  // a failure leaves no frame behind.
  [[nodiscard]] virtual std::int32_t EnterAnchoredFrames(platform::Storage& /*storage*/, bool /*extended*/,
                                                         bool /*body*/,
                                                         std::vector<std::pair<std::int32_t, std::int32_t>>& /*frames*/) {
    return -100;
  }
  // The document-information fields and the current date and time fields of
  // a pasted text (in a store of the document's table) renewed for this
  // document, before the text goes in; a field whose value cannot be had
  // keeps its text.
  virtual void RenewPastedFields(CTextStore& /*text*/) {}
  // The document's state word (bit 0x1 fields only, 0x2 corrections recorded).
  [[nodiscard]] virtual std::uint32_t DocumentStateFlags() = 0;
};

}  // namespace mavo::ovmavo
