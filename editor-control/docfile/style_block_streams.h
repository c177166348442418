#pragma once
// "DocumentViewStyles" and "DocumentEditStyles": the state of a document
// that is not text (view styles, the caret's location, the document state
// word, the format word, the auto-layout value), as blocks of an id, a 32-bit
// length and the content, big-endian. Blocks this program does not know are
// kept per document and written back after the known ones at the next save.
// Answers 1 or a negative code of the stream table (doc_stream_table.h).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "editor-control/textstore/streams/storage_calls.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CPageRefLinkTable;
class ModelFootnoteLinks;
class ModelNumberingLinks;
class CStyleTable;
struct DocumentPageStyleRecord;

// Stream kinds: view styles of an open, edit styles, view styles of a style
// file, view styles of a page-layout import.
inline constexpr int kStyleStreamView = 1;
inline constexpr int kStyleStreamEdit = 2;
inline constexpr int kStyleStreamStyleFile = 3;
inline constexpr int kStyleStreamImport = 4;

// The format word the edit styles carry; 0x0800 marks files of the previous release.
inline constexpr std::uint16_t kDocumentFormatWord = 0x0801;

// Where the caret stood: its page, text unit, column, line and text part.
struct CaretLocationRecord {
  std::int32_t page = 0;
  std::int32_t unit = 0;
  std::int32_t column = 0;
  std::int32_t line = 0;
  std::uint16_t textPart = 0;
};

// What the style blocks need of the control.
class StyleStreamHost {
 public:
  virtual CStyleTable* StyleTableForStreams() = 0;
  // The document's page-reference table; made on first use when create is set.
  virtual CPageRefLinkTable* PageRefLinksForStreams(bool create) = 0;
  // The document's footnote and numbering tables, which keep their settings
  // in blocks 0x2002 and 0x2001; made on first use when create is set.
  virtual ModelFootnoteLinks* FootnoteLinksForStreams(bool create) = 0;
  virtual ModelNumberingLinks* NumberingLinksForStreams(bool create) = 0;
  // False when there is no caret or it has no location.
  [[nodiscard]] virtual bool GetCaretLocation(CaretLocationRecord& out) = 0;
  // The caret returns there once the document is loaded; nothing without a caret.
  virtual void KeepCaretReturnPosition(const CaretLocationRecord& at) = 0;
  [[nodiscard]] virtual std::uint32_t DocumentStateWord() = 0;
  virtual void SetDocumentStateWord(std::uint32_t word) = 0;
  [[nodiscard]] virtual HRESULT CreateStyleStream(platform::Storage& storage, std::string_view name, StreamPtr* out) = 0;
  // The panes' view settings (block 0x1002), written only when they differ
  // from a default record. The load answers 1 when read, 0 when nobody reads
  // it (the block is then kept whole), or the reader's negative code.
  [[nodiscard]] virtual bool ViewSettingsChanged() { return false; }
  [[nodiscard]] virtual int SaveViewSettings(std::vector<std::uint8_t>& /*out*/, int /*type*/, int /*mode*/) { return 0; }
  [[nodiscard]] virtual int LoadViewSettings(std::span<const std::uint8_t> /*content*/, int /*version*/) { return 0; }
  // An open starts: view settings it does not carry are not kept from the document before.
  virtual void BeginViewSettingsLoad() {}
  // A partial save: the page settings that hold where the saved text lies;
  // false writes the document page style.
  [[nodiscard]] virtual bool FragmentPageSettings(DocumentPageStyleRecord& /*out*/) { return false; }

 protected:
  ~StyleStreamHost() = default;
};

// One document's share: its kept blocks and the values its edit styles carried.
class StyleStreamState {
 public:
  // -34 for a kind other than view or edit styles.
  [[nodiscard]] int EmptyKeptBlocks(int kind);
  // Whole blocks (header and content) in the order they were read.
  const std::vector<std::vector<std::uint8_t>>& KeptBlocks(int kind) const;
  void KeepBlock(int kind, std::vector<std::uint8_t> block);

  [[nodiscard]] std::uint16_t FormatWord() const { return formatWord_; }
  void SetFormatWord(std::uint16_t word) { formatWord_ = word; }
  // Held for the postcard auto-layout object.
  [[nodiscard]] std::int32_t AutoLayoutValue() const { return autoLayout_; }
  void SetAutoLayoutValue(std::int32_t value) { autoLayout_ = value; }

 private:
  std::vector<std::vector<std::uint8_t>> view_;
  std::vector<std::vector<std::uint8_t>> edit_;
  std::uint16_t formatWord_ = kDocumentFormatWord;
  std::int32_t autoLayout_ = 0;
};

// type: the save type (5 the previous release); flags: mode in bits 0-3.
[[nodiscard]] int WriteStyleStream(platform::Storage& storage, int type, std::uint32_t flags, int kind,
                                   StyleStreamHost& host, StyleStreamState& state);
[[nodiscard]] int ReadStyleStream(platform::Storage& storage, int version, std::uint32_t flags, int kind,
                                  StyleStreamHost& host, StyleStreamState& state);
// The open's readers start from empty kept lists.
[[nodiscard]] int ReadViewStyles(platform::Storage& storage, int version, std::uint32_t flags, StyleStreamHost& host,
                                 StyleStreamState& state);
[[nodiscard]] int ReadEditStyles(platform::Storage& storage, int version, std::uint32_t flags, StyleStreamHost& host,
                                 StyleStreamState& state);

}  // namespace mavo::ovmavo
