#pragma once
// The frame list, the numbering and footnote link tables and the ruled-line
// command objects are the document model's to keep and hand out (the frame
// controller the editing engine's), but their code belongs to the rooms above
// it (frames, elements, rulelines). The model works them through these
// interfaces and makes them through the ModelParts its maker hands it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "editor-control/attributes/link_target.h"
#include "editor-control/model/field_result_formatter.h"
#include "editor-control/model/field_value_source.h"
#include "editor-control/model/model_object.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CFontTable;
class CTextStore;
class KeisenStore;
class TextStoreOwner;
struct FrameTextLayout;

// The document's frame list: the factory hands it out (kind 3) but the model
// keeps it.
class ModelFrameList : public CModelObject {
 public:
  virtual void SetFontTable(CFontTable* fonts) = 0;
  // Empties the list in place: it is handed out and stays the same object.
  virtual void DeleteAllFrames() = 0;
  [[nodiscard]] virtual std::size_t GetFrameCount() const = 0;
  virtual const FrameTextLayout* GetTextLayout(std::size_t index) const = 0;
  [[nodiscard]] virtual bool HasFrame(std::int32_t id) const = 0;
  [[nodiscard]] virtual std::uint16_t GetTextLinkId(std::int32_t id) const = 0;
  virtual const FrameTextLayout* GetFrameSettings(std::int32_t id) const = 0;
  [[nodiscard]] virtual bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const = 0;
};

// One numbering level as the older format exchanges it: number items as
// their sample characters with kind 16, references as "{", digits, "}" of
// kind 16; a 0 unit ends the items.
struct OldNumberingLevel {
  static constexpr std::size_t kSlots = 56;
  static constexpr std::uint16_t kNumberItem = 16;
  static constexpr std::uint16_t kNoFont = 0xFFFF;
  std::uint16_t units[kSlots] = {};
  std::uint16_t kinds[kSlots] = {};
  std::uint16_t fontFlag = 0;
  std::uint16_t fonts[kSlots] = {};
  std::int16_t parent = -1;
};

// The links of numbering elements (type 10) and numbering references (11).
class ModelNumberingLinks {
 public:
  virtual ~ModelNumberingLinks() = default;
  // The document the table belongs to, told when the model makes it.
  virtual void BindModel(CDocumentModel* /*model*/) {}
  // True when the table holds the numbering's (or the reference's) record.
  [[nodiscard]] virtual bool HoldsNumbering(std::uint16_t id) const = 0;
  [[nodiscard]] virtual bool HoldsReference(std::uint16_t id) const = 0;
  [[nodiscard]] virtual bool RemoveNumbering(std::uint16_t id) = 0;
  [[nodiscard]] virtual bool RemoveNumberingRef(std::uint16_t id) = 0;
  // FormatNumberingRef's answer for a loaded reference whose target's element
  // is not in the text: the element is to become plain text.
  static constexpr std::int32_t kReferenceOrphaned = -1;
  [[nodiscard]] virtual std::int32_t FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) = 0;
  [[nodiscard]] virtual std::int32_t FormatNumberingRef(std::uint16_t id, std::int32_t elementPos,
                                                        std::u16string& text) = 0;
  // True when the link exists; it is then out of its chain until registered again.
  [[nodiscard]] virtual bool HasNumbering(std::uint16_t id) = 0;
  [[nodiscard]] virtual bool RegisterNumbering(std::uint16_t id, std::int32_t position) = 0;
  [[nodiscard]] virtual bool GetNumberingStyleName(std::uint16_t id, std::u16string& out) const = 0;
  [[nodiscard]] virtual bool GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const = 0;
  virtual void MarkLinksFrom(std::int32_t position, const LinkTarget& text) = 0;
  virtual void Reset() = 0;

  // The streams "NumberingLink" and "NumberingReferenceLink" (type: the
  // save type, 5 the previous release): 1, or a negative code as for the
  // footnote links. A table without links or references removes its stream.
  [[nodiscard]] virtual int WriteLinkStreams(platform::Storage& storage, TextStoreOwner* control, int type) = 0;
  [[nodiscard]] virtual int ReadLinkStreams(platform::Storage& storage) = 0;
  // The numbering formats as block 0x2001 of the edit styles, header
  // included (saveKind: the save mode, keyKind: the save type); a table
  // without formats writes nothing.
  [[nodiscard]] virtual int WriteFormatsBlock(std::vector<std::uint8_t>& block, int /*saveKind*/, int /*keyKind*/) {
    block.clear();
    return 1;
  }
  // The block's content after its header: 1, a negative code, or 0 when the
  // table keeps no formats (the block is then kept as it was).
  [[nodiscard]] virtual int ReadFormatsBlock(std::span<const std::uint8_t> /*content*/, int /*mode*/) { return 0; }

  // The older format's seven levels. Get: the first seven levels of set
  // (key1, key2), false when no set is changed or that set does not exist.
  static constexpr int kOldLevels = 7;
  [[nodiscard]] virtual bool GetOldFormatLevels(std::int32_t /*key1*/, std::int32_t /*key2*/,
                                                OldNumberingLevel (&/*out*/)[kOldLevels]) const {
    return false;
  }
  // Makes set (key1, key2) current: false without the set.
  [[nodiscard]] virtual bool SelectOldFormatSet(std::int32_t /*key1*/, std::int32_t /*key2*/) { return false; }
  // The parent of level index (0-6) of the current set, as the file has it;
  // one that names no level of the set is passed over.
  virtual void SetOldFormatParent(int /*index*/, std::int16_t /*parent*/) {}
  // Level index of the current set from the file's units: its samples
  // become number styles, its character style the standard one.
  [[nodiscard]] virtual bool SetOldFormatLevel(int /*index*/, const OldNumberingLevel& /*level*/) { return false; }

  // A link as the older format keeps it.
  struct OldLink {
    std::uint16_t id = 0;
    std::int16_t level = 0;  // index 0-13 in its set
    std::int16_t number = 0;
    bool hasInitial = false;
    std::uint16_t initial = 0;
    bool referenced = false;
    std::int16_t firstReference = -1;
    // Bit n set: level n counts again from its start after a link of this level.
    std::uint16_t levelsBelow = 0;
    // The text the link numbers in: the main text's, or 3 and a box chain's store.
    LinkTarget text;
  };
  struct OldReference {
    std::uint16_t id = 0;
    std::int16_t target = -1;  // link id, -1 none
  };
  // The links in the order of their elements, each text's together,
  // numbers brought up to date; the references by id.
  [[nodiscard]] virtual std::vector<OldLink> OldLinksInOrder() { return {}; }
  [[nodiscard]] virtual std::vector<OldReference> OldReferences() const { return {}; }
  // A free link id; -1 when none is left.
  [[nodiscard]] virtual std::int32_t FreeLinkId() const { return -1; }
  // A link or a reference an older file gives (replacing one of the same
  // id), its element not yet placed: false when refused.
  [[nodiscard]] virtual bool PutOldLink(const OldLink& /*link*/) { return false; }
  [[nodiscard]] virtual bool PutOldReference(const OldReference& /*reference*/) { return false; }
};

// The links of footnote marks (type 14) and footnote texts (15).
class ModelFootnoteLinks {
 public:
  virtual ~ModelFootnoteLinks() = default;
  // The document the table belongs to, told when the model makes it.
  virtual void BindModel(CDocumentModel* model) = 0;
  [[nodiscard]] virtual bool HoldsLink(std::uint16_t id) const = 0;
  [[nodiscard]] virtual bool RemoveFootnote(std::uint16_t id) = 0;
  // True when the link exists; it is then out of its chain until registered again.
  [[nodiscard]] virtual bool HasFootnote(std::uint16_t id) = 0;
  [[nodiscard]] virtual bool RegisterFootnote(std::uint16_t id, std::int32_t markPosition) = 0;
  // A free link id; -1 when none is left.
  [[nodiscard]] virtual std::int32_t NewLinkId() const = 0;
  // A new link of a mark with a number of the document's format.
  [[nodiscard]] virtual bool AddLink(std::uint16_t id, bool fixed, std::uint16_t fixedValue, std::uint16_t groupKey) = 0;
  // Deletes the footnote's paragraph from the footnote store; false when the
  // store holds no text for the id.
  [[nodiscard]] virtual bool DeleteNoteText(CTextStore& footnotes, std::uint16_t id) = 0;
  // The text of the mark (kind 14) or of the number heading the footnote
  // text (15), the element shown on page index page (-1 not known).
  [[nodiscard]] virtual std::int32_t FormatFootnoteMark(std::uint16_t id, std::int32_t elementPos, std::uint16_t kind,
                                                        std::int32_t page, std::u16string& text) = 0;
  virtual const std::u16string& StyleName() const = 0;
  virtual void MarkLinksFrom(std::int32_t position) = 0;
  virtual void Reset() = 0;

  // The stream "FootnoteLink" of a document file: 1, or a negative code
  // (-1 not made, -2 damaged, -3 write failed, -21 another version). A table
  // without links removes the stream. The control names the stream's place.
  [[nodiscard]] virtual int WriteLinkStream(platform::Storage& storage, TextStoreOwner* control) = 0;
  // 1 also when the file has no such stream.
  [[nodiscard]] virtual int ReadLinkStream(platform::Storage& storage) = 0;
  // The footnote settings as block 0x2002 of the edit styles, header
  // included; nothing when they are the defaults and no footnote exists.
  [[nodiscard]] virtual int WriteSettingsBlock(std::vector<std::uint8_t>& block) = 0;
  // The block's content after its header; mode 3 marks every link for renumbering.
  [[nodiscard]] virtual int ReadSettingsBlock(std::span<const std::uint8_t> content, int mode) = 0;

  // The older format's mark format (the number item as its sample). Get:
  // false while the settings are the defaults (the reference style's sizes
  // checked too). Set: both formats from the file's units, the size code of
  // the mark kept and the two standard style names taken.
  [[nodiscard]] virtual bool GetOldFormat(OldNumberingLevel& /*out*/) const { return false; }
  [[nodiscard]] virtual bool SetOldFormat(const OldNumberingLevel& /*format*/, std::uint16_t /*markSizeCode*/) {
    return false;
  }

  // A link as the older format keeps it.
  struct OldLink {
    std::uint16_t id = 0;
    std::int16_t number = 0;
    std::uint16_t groupKey = 0;
    bool numbered = true;
    bool fixed = false;
    bool numberValid = false;
  };
  // Every link in the order of its mark, numbers brought up to date.
  [[nodiscard]] virtual std::vector<OldLink> OldLinksInOrder() { return {}; }
  // A link an older file gives, its mark not yet placed: false when refused.
  [[nodiscard]] virtual bool PutOldLink(const OldLink& /*link*/) { return false; }
};

// The editing engine's frame controller: one of the engine's children, whose
// code is the frames room's, beside the engine and not below it.
class FrameControllerPart {
 public:
  virtual ~FrameControllerPart() = default;
  // The document's frame list (not owned); without one there are no frames.
  virtual void SetFrameTable(ModelFrameList* list) = 0;
  // Deletes the frame from the document; false when there is none.
  [[nodiscard]] virtual bool DeleteFrame(std::int32_t index) = 0;
  // Whether the frame command (500 make, 502 paste, 506 object) may run at the
  // caret now: 0, else the control's error number.
  [[nodiscard]] virtual std::int32_t CheckMakeCommand(std::int32_t command) = 0;
  // The selected frames copied (0), cut (1) or deleted (2); false when
  // nothing was done.
  [[nodiscard]] virtual bool TransferSelection(int mode) = 0;
  // Another document: nothing of the old one's frames stays selected or pending.
  virtual void ResetForDocument() = 0;
  // Whether the figure host is working on an event of the drawing control.
  [[nodiscard]] virtual bool IsFigureHostBusy() const = 0;
};

// The field accessors' formatting as the element editing and the line
// composer ask for it: one per document.
class ModelFieldFormatting : public CFieldValueSource, public CFieldResultFormatter {};

// How the parts above are made: handed to the model by whoever makes it (the
// control), so that the model never has to guess whether a room is linked in.
class ModelParts {
 public:
  virtual ~ModelParts() = default;
  [[nodiscard]] virtual std::unique_ptr<ModelFrameList> MakeFrameList() const = 0;
  [[nodiscard]] virtual std::unique_ptr<ModelNumberingLinks> MakeNumberingLinks() const = 0;
  [[nodiscard]] virtual std::unique_ptr<ModelFootnoteLinks> MakeFootnoteLinks() const = 0;
  [[nodiscard]] virtual ModelObjectPtr MakeKeisenCommands(TextStoreOwner* control) const = 0;
  [[nodiscard]] virtual ModelObjectPtr MakeKeisenPieceList(KeisenStore* store) const = 0;
  // The document's ruled-line pieces; null where the document keeps none.
  [[nodiscard]] virtual std::unique_ptr<KeisenStore> MakeKeisenStore() const = 0;
  // Null where fields are not formatted (they keep their stored texts).
  [[nodiscard]] virtual std::unique_ptr<ModelFieldFormatting> MakeFieldFormatting() const { return nullptr; }
};

}  // namespace mavo::ovmavo
