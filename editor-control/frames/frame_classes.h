#pragma once
// The frame classes that carry a decoration: embedded objects, layout boxes
// and merge-field frames. Figures are in figure_frame.h.

#include <cstdint>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/embed_links.h"
#include "editor-control/frames/frame.h"

namespace mavo::ovmavo {

class COelFrameInfo;

class CEmbedFrame : public CFrameBase {
 public:
  CEmbedFrame();

  // The client item is kept by its number in the document's container (the
  // container keeps removed items, marked deleted); -1 none.
  [[nodiscard]] std::int32_t ClientItemNumber() const { return clientItem_; }
  void SetClientItemNumber(std::int32_t number) { clientItem_ = number; }
  // Whether the item's object answers the maker-private interface: 0 not
  // asked yet, 1 no, 2 yes. The first item given is asked; later calls keep that answer.
  void NotePrivateInterface(COelFrameInfo& item);
  [[nodiscard]] std::int32_t PrivateInterfaceNote() const { return privateNote_; }

  // ---- Links -----------------------------------------------------------------
  const HyperlinkStrings& Hyperlink() const { return hyperlink_; }
  const ClickableMap& Map() const { return map_; }
  const SourceLink& Source() const { return source_; }
  // Each records its undo (118, 119, 120) first and then recomputes the link
  // flags; false on memory failure (the old datum stays).
  [[nodiscard]] bool SetHyperlinkString(int which, std::optional<std::u16string_view> text);
  [[nodiscard]] bool SetClickableMap(std::span<const std::uint8_t> block);
  [[nodiscard]] bool SetSourceLink(std::optional<std::u16string_view> text, std::int32_t status);
  // The same without undo, as a stream reader fills a new frame.
  HyperlinkStrings& MutableHyperlink() { return hyperlink_; }
  ClickableMap& MutableMap() { return map_; }
  SourceLink& MutableSource() { return source_; }
  void UpdateLinkFlags();
  [[nodiscard]] bool HitTestLink(const platform::WindowPoint& point, std::u16string& first,
                                 std::u16string& second) override;
  [[nodiscard]] bool HasHyperlinkText() const override { return hyperlink_.HasLinkText(); }

  [[nodiscard]] bool RemoveFull() override;
  [[nodiscard]] bool RemoveReduced() override { return RemoveFull(); }
  [[nodiscard]] bool RecordUndo(std::uint32_t type) override;
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type) override;
  // The undo record of the client item's presentation area.
  static constexpr std::uint32_t kPresentationRecord = 55;

 private:
  [[nodiscard]] bool ReplayLink(CUndoManager& log, std::uint32_t type);
  [[nodiscard]] bool ReplayPresentation(CUndoManager& log);
  // The client item the frame shows, through its table's host; null without one.
  [[nodiscard]] EmbeddedItemView* ClientItem() const;

  FrameDecoration ownDecoration_{};
  std::int32_t clientItem_ = -1;
  std::int32_t privateNote_ = 0;
  HyperlinkStrings hyperlink_;
  ClickableMap map_;
  SourceLink source_;
};

// H + b x E / (a + b + c) - D - E, truncated; below 0 gives 0. False when the
// parts sum to 0: the object then gives no baseline.
[[nodiscard]] bool InlineBaseline(std::int32_t frameHeight, std::int32_t a, std::int32_t b, std::int32_t c,
                                  std::int32_t extentHeight, std::int32_t descent, std::int32_t& out);

class CLayoutBoxFrame : public CFrameBase {
 public:
  CLayoutBoxFrame();

  FrameTextLayout* GetTextLayout() override { return &layout_; }
  // Its own id; a box behind a head that has none takes the head's and keeps it.
  [[nodiscard]] std::int16_t GetTextLinkId();
  [[nodiscard]] std::int16_t OwnTextLinkId() const { return textLink_; }
  // Undo 52 when it differs.
  void SetTextLinkId(std::int16_t id);
  // A new empty store for the box; false when none could be made.
  [[nodiscard]] bool CreateText();
  // The box's store removed and its id -1; true when it had none.
  [[nodiscard]] bool ReleaseText();
  // Makes the box's chain show one store, the head's.
  [[nodiscard]] bool FinishPaste();
  void SetVerticalFlow(bool vertical) { layout_.TextFlow = vertical ? 1 : 0; }

  [[nodiscard]] bool RemoveFull() override;
  [[nodiscard]] bool RemoveReduced() override;
  [[nodiscard]] bool RecordUndo(std::uint32_t type) override;
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type) override;

 private:
  friend class CFrameTable;
  FrameDecoration ownDecoration_{};
  FrameTextLayout layout_;
  std::int16_t textLink_ = -1;
};

class CMergeFieldFrame : public CFrameBase {
 public:
  CMergeFieldFrame();

  FrameTextLayout* GetTextLayout() override { return &layout_; }
  // The store of mail-merge field number "merge index"; -1 none.
  [[nodiscard]] std::int16_t GetTextLinkId() const;
  [[nodiscard]] std::int32_t GetMergeIndex() const { return mergeIndex_; }
  // Undo 54 when it changes.
  void SetMergeIndex(std::int32_t index);
  void SetVerticalFlow(bool vertical) { layout_.TextFlow = vertical ? 1 : 0; }
  // The frame of its next link; null at the end of the chain.
  CFrameBase* NextLinkedFrame() const;

  [[nodiscard]] bool RemoveFull() override;
  [[nodiscard]] bool RemoveReduced() override;
  [[nodiscard]] bool RecordUndo(std::uint32_t type) override;
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type) override;

 private:
  friend class CFrameTable;
  FrameDecoration ownDecoration_{};
  FrameTextLayout layout_;
  std::int32_t mergeIndex_ = 0;
  std::int16_t spare_ = -1;
};

}  // namespace mavo::ovmavo
