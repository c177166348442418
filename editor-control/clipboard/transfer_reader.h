#pragma once
// The paste side of the fragment transfer: a clipboard format, a dropped or
// leaf data object brought into the text at a place. A range fragment is
// read in a document of its own, its fonts and footnotes are taken into the
// target document's numbering, and its text goes in at the target; plain
// text and RTF come in the same way. One reader serves one call, under the
// run protocol of CTransferBase: a failure leaves the document as it was.
// What the reader does not build yet (file insertion, the block and frame
// fragments' own readers) goes to a journal and fails unless answered.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "editor-control/clipboard/transfer_base.h"
#include "editor-control/common/work_journal.h"

namespace mavo::platform {
class IDataObject;
class Storage;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CCopyLineText;
class CDocumentModel;
class CEditPublic;
class CTextStore;
class FragmentHost;
struct CEditLocation;

namespace transfer {
// Operation codes of the reader.
inline constexpr int kOperationPaste = 17;
// Codes the reader raises besides the writer's.
inline constexpr std::int32_t kUnknownUnit = -1;
inline constexpr std::int32_t kUnreadable = -2;
inline constexpr std::int32_t kNoDocumentText = -27;
inline constexpr std::int32_t kTargetRefused = -100;
inline constexpr std::int32_t kNotRun = -100;
inline constexpr std::int32_t kMediumNotCopied = 249;
}  // namespace transfer

// The words of a fragment's "PasteProperty" the reader acts on.
struct PasteProperties {
  int unit = 0;
  bool sameSource = false;
  std::int32_t completeness = 1;
  int lineEndKind = 3;
};

class CTransferReader final : public CTransferBase {
 public:
  // Kinds of the result translation.
  static constexpr int kReplaceKind = 2;
  static constexpr int kPasteKind = 3;
  static constexpr int kAlbumLeafKind = 5;

  // A reader of the journal only: commands it does not build, and the translation.
  explicit CTransferReader(WorkJournal& journal);
  // A reader that pastes into the engine's document.
  CTransferReader(WorkJournal& journal, CEditPublic* edit, FragmentHost& host);
  ~CTransferReader() override;

  // Commands 0-6 at a place (the format of command 0, the data object of
  // command 6); the reader's result, 1 on success.
  [[nodiscard]] std::int32_t Read(std::int32_t command, std::uint32_t format, const CEditLocation& at,
                                  platform::IDataObject* source);
  // The paste of one clipboard format at a place, times times: 1 or a code.
  [[nodiscard]] std::int32_t PasteByFormat(const CEditLocation& at, std::uint16_t format, std::int32_t times);
  // The replacing paste at a place (journal).
  [[nodiscard]] std::int32_t ReplacePaste(std::uint16_t part, std::int32_t position);
  // 0 when the fragment command of the code may run, else an error number.
  [[nodiscard]] std::int32_t Test(std::int32_t code);
  // A transfer result as the control's result code (0 for success).
  [[nodiscard]] std::int32_t Translate(std::int32_t result, int kind);

 private:
  struct Target;

  void CleanUp() override;
  [[nodiscard]] CDocumentModel& Model();
  [[nodiscard]] std::int32_t PasteFrom(platform::IDataObject& data, const CEditLocation& at, std::uint16_t format,
                                       std::int32_t times);
  // The range fragment in storage into the target; raises codes.
  void PasteFragment(platform::Storage& storage, Target& target);
  void InsertPlainText(std::span<const std::uint8_t> block, bool unicode, Target& target);
  void PasteRtf(std::span<const std::uint8_t> block, Target& target);
  // units with their records into the target's part at its position; the target moves past them.
  void InsertIntoTarget(const std::u16string& units, const std::vector<struct CharAttr>& records, Target& target);

  WorkJournal& journal_;
  CEditPublic* edit_ = nullptr;
  FragmentHost* host_ = nullptr;
  platform::IDataObject* data_ = nullptr;
  std::unique_ptr<CCopyLineText> text_;
  bool rtf_ = false;
  int unit_ = 0;  // of the fragment read last; plain text pastes as characters
};

// The paste properties of a fragment: the stream missing gives unit 0 (2
// for RTF or a file), lineEndKind 3; raises -2 when it cannot be read and
// -1 for a unit no reader takes.
[[nodiscard]] PasteProperties ReadPasteProperties(platform::Storage& storage, bool wholeLinesWhenMissing);

}  // namespace mavo::ovmavo
