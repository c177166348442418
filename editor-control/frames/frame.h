#pragma once
// One frame of the document: its attribute block, where it stands in the
// table (index, stacking position, text layer), its chain links and the
// virtual operations the frame classes answer differently. The frame table
// owns every frame; a frame that is not entered yet has index -1 and writes
// no undo.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor-control/attributes/frame_line_settings.h"
#include "editor-control/frames/frame_attributes.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CFrameTable;
class FrameOutlineLibrary;
class CUndoManager;
struct FrameTextLayout;

// What the frame layer reads of an embedded object's client item.
struct ClientItemState {
  bool selectedByFirstTest = false;
  bool selectedBySecondTest = false;
  std::int32_t state = 0;
};

class CFrameBase {
 public:
  static constexpr std::int16_t kEmbeddedObject = 1;
  static constexpr std::int16_t kLayoutBox = 2;
  static constexpr std::int16_t kMergeField = 3;
  static constexpr std::int16_t kFigure = 4;
  static constexpr std::int32_t kNoFrame = -1;
  // Transient bits.
  static constexpr std::uint32_t kLoadedMark = 0x1;
  static constexpr std::uint32_t kRelayoutMark = 0x2;
  static constexpr std::uint32_t kSizeChangedByUndo = 0x8;
  // The undo record of a text frame's text layout.
  static constexpr std::uint32_t kUndoTextLayout = 51;

  explicit CFrameBase(std::int16_t kind) : kind_(kind) {}
  virtual ~CFrameBase() = default;
  CFrameBase(const CFrameBase&) = delete;
  CFrameBase& operator=(const CFrameBase&) = delete;

  // ---- Identity and table state --------------------------------------------
  [[nodiscard]] std::int16_t GetKind() const { return kind_; }
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  void SetKind(std::int16_t kind) { kind_ = kind; }
  [[nodiscard]] std::int32_t Index() const { return index_; }
  CFrameTable* Table() const { return table_; }
  [[nodiscard]] std::uint32_t Flags() const { return transient_; }
  void SetFlags(std::uint32_t flags) { transient_ = flags; }
  [[nodiscard]] std::int32_t GetStackPosition() const { return stack_; }
  // No undo: the table records the move.
  void SetStackPosition(std::int32_t position) { stack_ = position; }
  [[nodiscard]] bool IsBehindText() const { return behind_ != 0; }
  [[nodiscard]] std::int16_t BehindTextWord() const { return behind_; }
  [[nodiscard]] std::int32_t PlacementArea() const { return placementArea_; }
  [[nodiscard]] std::int32_t Direction() const { return direction_; }

  // The index the frame was stored under, as the read that made it found it.
  std::int32_t savedIndex = kNoFrame;
  // The stacking position a save writes (1..n over a fragment's frames).
  std::int32_t savedStack = 0;
  // Links as read from a pasted fragment, kept until they are remapped.
  std::int32_t savedPrev = kNoFrame;
  std::int32_t savedNext = kNoFrame;

  // ---- The attribute block -------------------------------------------------
  const FrameAttributes& Attributes() const { return attrs_; }
  [[nodiscard]] std::int16_t GetPlacementType() const { return attrs_.placementType; }
  [[nodiscard]] std::int16_t GetPageBasePosition() const { return attrs_.pageBasePosition; }
  [[nodiscard]] std::int16_t GetCharBasePosition() const { return attrs_.charBasePosition; }
  [[nodiscard]] std::int16_t GetHAlign() const { return attrs_.hAlign; }
  [[nodiscard]] std::int16_t GetVAlign() const { return attrs_.vAlign; }
  [[nodiscard]] std::int32_t GetHOffset() const { return attrs_.hOffset; }
  [[nodiscard]] std::int32_t GetVOffset() const { return attrs_.vOffset; }
  [[nodiscard]] std::int32_t GetWidth() const { return attrs_.width; }
  [[nodiscard]] std::int32_t GetHeight() const { return attrs_.height; }
  [[nodiscard]] std::int16_t GetWrapKind() const { return attrs_.wrapKind; }
  [[nodiscard]] std::int32_t GetTextMargin() const { return attrs_.textMargin; }
  [[nodiscard]] std::int16_t GetWrapAlongDecoration() const { return attrs_.wrapAlongDecoration; }
  [[nodiscard]] bool IsNotPrinted() const { return attrs_.printFlag == 0; }
  [[nodiscard]] bool HasNoPageBase() const { return attrs_.pageBasePosition == 0; }
  // Copies at most 32 characters and a terminating 0.
  void GetName(std::span<char16_t, FrameAttributes::kNameLength + 1> out) const;
  [[nodiscard]] std::u16string_view Name() const;

  // Each setter records undo 50 before a change and does nothing when the
  // value is unchanged.
  void SetPlacementType(std::int16_t v) { SetField(&FrameAttributes::placementType, v); }
  void SetPageBasePosition(std::int16_t v) { SetField(&FrameAttributes::pageBasePosition, v); }
  void SetCharBasePosition(std::int16_t v) { SetField(&FrameAttributes::charBasePosition, v); }
  void SetHAlign(std::int16_t v) { SetField(&FrameAttributes::hAlign, v); }
  void SetVAlign(std::int16_t v) { SetField(&FrameAttributes::vAlign, v); }
  void SetAlignments(std::int16_t h, std::int16_t v);
  void SetHOffset(std::int32_t v) { SetField(&FrameAttributes::hOffset, v); }
  void SetVOffset(std::int32_t v) { SetField(&FrameAttributes::vOffset, v); }
  void SetOffsets(std::int32_t h, std::int32_t v);
  void SetWidth(std::int32_t v);
  void SetHeight(std::int32_t v);
  void SetSize(std::int32_t w, std::int32_t h);
  void SetWrapKind(std::int16_t v) { SetField(&FrameAttributes::wrapKind, v); }
  void SetTextMargin(std::int32_t v) { SetField(&FrameAttributes::textMargin, v); }
  void SetWrapAlongDecoration(std::int16_t v) { SetField(&FrameAttributes::wrapAlongDecoration, v); }
  // Stores at most 32 characters, with undo 50.
  void SetName(std::u16string_view name);
  // No undo.
  void SetPrintFlag(std::int32_t on) { attrs_.printFlag = on; }
  void SetLinkFlag(std::uint32_t bits, bool on) { attrs_.linkFlags = on ? attrs_.linkFlags | bits : attrs_.linkFlags & ~bits; }
  [[nodiscard]] bool HasLinkFlag(std::uint32_t bits) const { return (attrs_.linkFlags & bits) != 0; }
  // The behind-text flag, with undo 49.
  void SetTextLayer(bool behind);
  // The block (less name and print flag) and the table state of another frame.
  void CopyAttributes(const CFrameBase& from);
  // The whole block, as a frame record or an undo step gives it; no undo.
  void SetAttributes(const FrameAttributes& attrs) { attrs_ = attrs; }

  // ---- Links ---------------------------------------------------------------
  [[nodiscard]] bool IsLinkable() const { return linkable_; }
  [[nodiscard]] std::int32_t GetPrevLink() const { return linkable_ ? prev_ : kNoFrame; }
  [[nodiscard]] std::int32_t GetNextLink() const { return linkable_ ? next_ : kNoFrame; }
  // When linkable and changed: undo 45 / 46, then stored.
  void SetPrevLink(std::int32_t link);
  void SetNextLink(std::int32_t link);

  // ---- Selection -----------------------------------------------------------
  void Select();
  void Deselect();
  [[nodiscard]] bool IsSelected() const { return selected_; }

  // ---- What the classes answer differently ---------------------------------
  [[nodiscard]] bool HasDecoration() const { return decoration_ != nullptr; }
  FrameDecoration* GetDecoration() const { return decoration_; }
  // The line settings an older file gave a box or merge field; none for a
  // frame made here. Kept whole for an older save to write back.
  [[nodiscard]] const std::optional<FrameLineSettings>& GetOlderLineSettings() const { return lineSettings_; }
  void SetOlderLineSettings(const std::optional<FrameLineSettings>& settings) { lineSettings_ = settings; }
  // How a box takes its lines of its chain's text, as an older file gave it
  // (0 for a frame made here): kOneLineFit ends the box after one line, any
  // other mode fills it as far as its height goes. Kept for an older save.
  static constexpr std::uint8_t kOneLineFit = 2;
  [[nodiscard]] std::uint8_t GetChainFitMode() const { return fitMode_; }
  void SetChainFitMode(std::uint8_t mode) { fitMode_ = static_cast<std::uint8_t>(mode & 0xF); }
  // The frame's text format; null for frames without text.
  virtual FrameTextLayout* GetTextLayout() { return nullptr; }
  const FrameTextLayout* GetTextLayout() const { return const_cast<CFrameBase*>(this)->GetTextLayout(); }
  // The cached decoration shapes go when the size or the decoration changes.
  virtual void SizeChanged();
  void DiscardDecorationShapes();
  [[nodiscard]] virtual bool IsFreeDrawing() const { return false; }
  [[nodiscard]] virtual bool IsFreeDrawingExtent() const { return false; }
  // 1 and the baseline for an inline object that reports one.
  [[nodiscard]] virtual bool GetInlineBaseline(std::int32_t& /*out*/, int /*mode*/) { return false; }
  // The laid-out place: where the layout put the frame and where it went.
  virtual void Place(std::int32_t /*mode*/, std::int32_t /*key*/, const platform::WindowPoint& /*origin*/,
                     const platform::WindowRect& /*bounds*/) {}
  virtual void Unplace() {}
  virtual void DirectionChanged(std::int32_t /*direction*/) {}

  // ---- Removal and undo ----------------------------------------------------
  // Records the frame's own state and lets go of what it holds; false when
  // the log refuses a record (the frame then stays).
  [[nodiscard]] virtual bool RemoveFull();
  // Records only the kind's own data, for a frame dropped by a replay.
  [[nodiscard]] virtual bool RemoveReduced() { return true; }
  // Writes one frame record; true on success or when nothing is recorded.
  [[nodiscard]] virtual bool RecordUndo(std::uint32_t type);
  // Replays a record addressed to this frame (its index already taken).
  [[nodiscard]] virtual bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // ---- Wrap and hit tests --------------------------------------------------
  [[nodiscard]] platform::WindowRect GetBounds() const { return {0, 0, attrs_.width, attrs_.height}; }
  // The taken interval [start, end] of a band crossing the frame, in frame
  // space; false when the frame takes nothing from it.
  [[nodiscard]] bool GetWrapInterval(bool horizontal, const platform::WindowRect& band, std::int32_t& start,
                                     std::int32_t& end);
  // The part of the band the frame occupies.
  [[nodiscard]] virtual bool IntersectWrapRect(platform::WindowRect& out, const platform::WindowRect& band);
  // The part of the band inside the frame's text shape.
  [[nodiscard]] bool IntersectTextRect(platform::WindowRect& out, const platform::WindowRect& band, bool horizontal);
  [[nodiscard]] virtual bool HitTest(const platform::WindowPoint& point);
  // Outside the bounds shrunk by 1 mm on every side.
  [[nodiscard]] bool IsOnBorder(const platform::WindowPoint& point) const;

  // ---- The frame list's own services ---------------------------------------
  // Drops what the frame built for the document it showed.
  virtual void Reset() {}
  // Set when the frame is to leave the document at the next removal pass.
  [[nodiscard]] virtual bool IsToBeRemoved() const { return false; }
  // 1 and the link strings under a point in frame space; only embedded
  // objects carry links.
  [[nodiscard]] virtual bool HitTestLink(const platform::WindowPoint& /*point*/, std::u16string& /*first*/,
                                         std::u16string& /*second*/) {
    return false;
  }
  // The address or sub-address string exists, empty or not.
  [[nodiscard]] virtual bool HasHyperlinkText() const { return false; }
  // The client item of an embedded-object frame; null for the others.
  virtual const ClientItemState* GetClientItem() const { return nullptr; }

 protected:
  void SetLinkable(bool on) { linkable_ = on; }
  void SetDecoration(FrameDecoration* decoration) { decoration_ = decoration; }
  // The log while the frame is entered and recording is on; null otherwise.
  CUndoManager* RecordingLog() const;
  // Writes the blocks then the typed record, the index last.
  [[nodiscard]] bool WriteRecord(std::uint32_t type, std::initializer_list<std::span<const std::uint8_t>> blocks) const;
  FrameOutlineLibrary* Outlines() const;
  // Builds the cached outline when it is not built yet; false without one.
  [[nodiscard]] bool EnsureOutline(FrameDecoration::Outline& slot, int selector) const;
  // Pops exactly the size of out from the newest data entry.
  [[nodiscard]] static bool PopExact(CUndoManager& log, void* out, std::size_t size);
  // A record whose data does not have its shape: its entries go, nothing
  // changes, and the log stays framed.
  [[nodiscard]] static bool DropDamaged(CUndoManager& log);
  // A field's value before the step comes back from the log, and the present
  // one is recorded so that the step can be redone.
  template <class T>
  [[nodiscard]] bool ReplayField(CUndoManager& log, std::uint32_t type, T& field) {
    T old{};
    if (!PopExact(log, &old, sizeof old)) return DropDamaged(log);
    if (!RecordUndo(type)) return false;
    field = old;
    return true;
  }

 private:
  friend class CFrameTable;
  template <class T>
  void SetField(T FrameAttributes::*field, T value) {
    if (attrs_.*field == value) return;
    static_cast<void>(RecordUndo(50));  // setters keep the change even when the log refuses it
    attrs_.*field = value;
  }

  FrameAttributes attrs_{};
  std::int16_t kind_;
  std::int32_t index_ = kNoFrame;
  CFrameTable* table_ = nullptr;
  std::int32_t stack_ = 1;
  std::int16_t behind_ = 0;
  bool selected_ = false;
  bool linkable_ = false;
  std::int32_t prev_ = kNoFrame;
  std::int32_t next_ = kNoFrame;
  std::uint32_t transient_ = 0;
  std::int32_t placementArea_ = -1;
  std::int32_t direction_ = -1;
  platform::WindowRect placed_{};
  FrameDecoration* decoration_ = nullptr;
  std::optional<FrameLineSettings> lineSettings_;
  std::uint8_t fitMode_ = 0;
};

}  // namespace mavo::ovmavo
