#pragma once
// Brackets of one call that close on every exit: whole-cell counting, and
// the engine's edit operation.

#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {

class WholeCells {
 public:
  explicit WholeCells(CEditPublic* engine) : engine_(engine), mode_(engine ? engine->ColumnMode() : 0) {
    if (engine_) engine_->SetColumnMode(CEditPublic::kWholeCells);
  }
  ~WholeCells() {
    if (engine_) engine_->SetColumnMode(mode_);
  }
  WholeCells(const WholeCells&) = delete;
  WholeCells& operator=(const WholeCells&) = delete;

 private:
  CEditPublic* engine_;
  std::int32_t mode_;
};

class EditOperation {
 public:
  explicit EditOperation(CEditPublic* engine) : engine_(engine) {
    if (engine_) engine_->BeginEditOperation();
  }
  ~EditOperation() {
    if (engine_) engine_->EndEditOperation();
  }
  EditOperation(const EditOperation&) = delete;
  EditOperation& operator=(const EditOperation&) = delete;

 private:
  CEditPublic* engine_;
};

}  // namespace mavo::ovmavo
