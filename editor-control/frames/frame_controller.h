#pragma once
// The frame controller of the editing engine: frame selection, drawing
// objects and the figure host. Owned by the editing engine.

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "editor-control/frames/frame_streams.h"
#include "editor-control/model/model_parts.h"

namespace mavo::platform {
class Storage;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CFigureHost;
class CFrameStreamSet;
class CFrameTable;
class CSortedPairList;

// Where pasted frames go: it says whether it takes them and inserts them.
class CFramePasteTarget {
 public:
  // Answers of CheckFrames.
  static constexpr int kAccepts = 0;
  static constexpr int kRefusedByKind = 1;
  static constexpr int kRefusedByPlace = 2;

  virtual ~CFramePasteTarget() = default;
  [[nodiscard]] virtual int CheckFrames(const CPastedFrameList& frames) = 0;
  [[nodiscard]] virtual bool InsertFrames(const CPastedFrameList& frames) = 0;
};

class CFrameController : public FrameControllerPart {
 public:
  // The engine's child as this room knows it: only this room's maker fills
  // the engine's slot.
  static CFrameController* Of(FrameControllerPart* part) { return static_cast<CFrameController*>(part); }
  static const CFrameController* Of(const FrameControllerPart* part) {
    return static_cast<const CFrameController*>(part);
  }

  CFrameController();
  ~CFrameController() override;
  CFrameController(const CFrameController&) = delete;
  CFrameController& operator=(const CFrameController&) = delete;

  CFigureHost* GetFigureHost() { return figureHost_.get(); }
  // Nonzero when a drawing object of that kind exists.
  [[nodiscard]] int HasDrawingObject(std::int32_t kind) const { return drawingKinds_.count(kind) ? 1 : 0; }
  void AddDrawingObjectForTests(std::int32_t kind) { drawingKinds_.insert(kind); }
  [[nodiscard]] bool IsFrameSelectionActive() const { return frameSelection_; }
  void SetFrameSelectionForTests(bool on) { frameSelection_ = on; }
  void EndFrameSelection() { frameSelection_ = false; }
  // The merge field frames show the merge data again.
  void RefreshMergeFieldFrames() { ++mergeRefreshes_; }
  [[nodiscard]] int MergeFieldRefreshes() const { return mergeRefreshes_; }

  // ---- The frame list -------------------------------------------------------
  // The document's frame table (not owned); without one there are no frames.
  void SetFrameTable(CFrameTable* table) override { frames_ = table; }
  CFrameTable* GetFrameTable() const { return frames_; }
  // Deletes the frame with that id from the document; false when there is none.
  [[nodiscard]] bool DeleteFrameById(std::int32_t id) override;
  // One (order key, order value) pair per frame, sorted; false on memory exhaustion.
  [[nodiscard]] bool BuildFramePairs(CSortedPairList& pairs) const;
  void ClearFrameFlag(std::uint32_t mask);
  [[nodiscard]] bool HasFrameOfKind(std::int32_t kind) const;
  // False while an embedded object's client item is selected by both state
  // tests but not in state 3 or 4.
  [[nodiscard]] bool FramesPictureStateOk() const;
  // Every frame resets and the frame list empties.
  void ResetFrames();

  // One frame save: the stream set lives from BeginFrameSave to EndFrameSave.
  [[nodiscard]] bool BeginFrameSave(platform::Storage& storage);
  void EndFrameSave();
  const CFrameStreamSet* FrameStreamSet() const { return streamSet_.get(); }

  // Pastes the frames a fragment carries into target. Errors: -112 or -113
  // when the target refuses them (by kind, by place), -7 otherwise.
  static constexpr int kPasteRefusedByKind = -112;
  static constexpr int kPasteRefusedByPlace = -113;
  static constexpr int kPasteFailed = -7;
  [[nodiscard]] bool PasteFrames(platform::Storage& storage, CFramePasteTarget& target, std::int32_t modeValue,
                   std::int32_t sizeValue, int& error);
  // The values a paste holds while its frames are inserted (0 otherwise).
  [[nodiscard]] std::int32_t PasteModeValue() const { return pasteMode_; }
  [[nodiscard]] std::int32_t PasteSizeValue() const { return pasteSize_; }

  // Whether the frame command of a test code (500, 502, 506) may run now: 0,
  // else the control's error number. The frame editing sets the answers.
  [[nodiscard]] std::int32_t TestCommand(std::int32_t code) const override {
    auto it = commandTests_.find(code);
    return it == commandTests_.end() ? 0 : it->second;
  }
  void SetCommandTestForTests(std::int32_t code, std::int32_t answer) { commandTests_[code] = answer; }
  // Another document: no frame selected, no drawing objects, no save or paste under way.
  void ResetForDocument() override;

 private:
  std::map<std::int32_t, std::int32_t> commandTests_;
  std::unique_ptr<CFigureHost> figureHost_;
  std::set<std::int32_t> drawingKinds_;
  bool frameSelection_ = false;
  int mergeRefreshes_ = 0;
  CFrameTable* frames_ = nullptr;
  std::unique_ptr<CFrameStreamSet> streamSet_;
  std::int32_t pasteMode_ = 0;
  std::int32_t pasteSize_ = 0;
};

}  // namespace mavo::ovmavo
