#pragma once
// The frame controller of the editing engine: frame selection, drawing
// objects and the figure host. Owned by the editing engine.

#include <cstdint>
#include <memory>
#include <set>

namespace mavo::ovmavo {

class CFigureHost;

class CFrameController {
 public:
  CFrameController();
  ~CFrameController();
  CFrameController(const CFrameController&) = delete;
  CFrameController& operator=(const CFrameController&) = delete;

  CFigureHost* GetFigureHost() { return figureHost_.get(); }
  // Nonzero when a drawing object of that kind exists.
  int HasDrawingObject(std::int32_t kind) const { return drawingKinds_.count(kind) ? 1 : 0; }
  void AddDrawingObjectForTests(std::int32_t kind) { drawingKinds_.insert(kind); }
  bool IsFrameSelectionActive() const { return frameSelection_; }
  void SetFrameSelectionForTests(bool on) { frameSelection_ = on; }
  void EndFrameSelection() { frameSelection_ = false; }
  // The merge field frames show the merge data again.
  void RefreshMergeFieldFrames() { ++mergeRefreshes_; }
  int MergeFieldRefreshes() const { return mergeRefreshes_; }

 private:
  std::unique_ptr<CFigureHost> figureHost_;
  std::set<std::int32_t> drawingKinds_;
  bool frameSelection_ = false;
  int mergeRefreshes_ = 0;
};

}  // namespace mavo::ovmavo
