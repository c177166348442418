#pragma once
// One frame of the document's frame list, as far as the list services need
// it so far: its kind, flag word, ordering members, chain of linked frames
// and, for an embedded object, the state of its client item. The frame
// classes derive from it; the frame table owns every frame.

#include <cstdint>

namespace mavo::ovmavo {

// What the frame layer reads of an embedded object's client item.
struct ClientItemState {
  bool selectedByFirstTest = false;
  bool selectedBySecondTest = false;
  std::int32_t state = 0;
};

class CFrame {
 public:
  static constexpr std::int32_t kEmbeddedObject = 1;
  static constexpr std::int32_t kLayoutBox = 2;
  static constexpr std::int32_t kMergeField = 3;
  static constexpr std::int32_t kFigure = 4;
  static constexpr std::uint32_t kRelayoutMark = 0x2;
  static constexpr std::int32_t kNoFrame = -1;

  CFrame(std::int32_t kind, std::int32_t id) : kind_(kind), id_(id) {}
  virtual ~CFrame() = default;
  CFrame(const CFrame&) = delete;
  CFrame& operator=(const CFrame&) = delete;

  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  [[nodiscard]] std::int32_t Id() const { return id_; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  void SetFlags(std::uint32_t flags) { flags_ = flags; }

  // The two members the frame list is ordered by.
  std::int32_t orderKey = 0;
  std::int32_t orderValue = 0;
  // Frames of one linked text flow, by index in the frame list.
  std::int32_t prevInChain = kNoFrame;
  std::int32_t nextInChain = kNoFrame;

  // Drops what the frame built for the document it showed.
  virtual void Reset() {}
  // Set when the frame is to leave the document at the next removal pass.
  [[nodiscard]] virtual bool IsToBeRemoved() const { return false; }
  // The client item of an embedded-object frame; null for the others.
  virtual const ClientItemState* GetClientItem() const { return nullptr; }
  // The 16 bytes the frame's removal keeps in the undo log.
  virtual void GetUndoData(std::uint8_t* out16) const;
  // Told just before the frame is destroyed by its removal.
  virtual void OnRemoved() {}

 private:
  std::int32_t kind_;
  std::int32_t id_;
  std::uint32_t flags_ = 0;
};

}  // namespace mavo::ovmavo
