#pragma once
// The ruled-line automation objects the editing engine hands out: the maker
// (IKeisenMake) and the modifier (IKeisenModify), reference counted; and the
// keyboard stretch worker made for one Ctrl+Shift+arrow command.

#include <cstdint>

#include "editor-control/automation/automation_target.h"
#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {

// What the maker and the modifier need of the editing engine that made them.
class KeisenObjectOwner {
 public:
  virtual ~KeisenObjectOwner() = default;
  // The object's Delete: the engine's active flag goes and the caret is told.
  virtual void OnMakerDeleted() = 0;
  virtual void OnModifierDeleted() = 0;
  // The object's last reference went: the owner forgets its pointer.
  virtual void OnObjectDestroyed(const void* object) = 0;
};

class CKeisenMake : public automation::CAutomationTarget {
 public:
  CKeisenMake() : CAutomationTarget(nullptr) {}
  ~CKeisenMake() override {
    if (owner_) owner_->OnObjectDestroyed(this);
  }
  CKeisenMake(const CKeisenMake&) = delete;
  CKeisenMake& operator=(const CKeisenMake&) = delete;
  // Binds the maker to the engine that made it; 1.
  [[nodiscard]] int Bind(KeisenObjectOwner* owner) {
    owner_ = owner;
    return 1;
  }
  [[nodiscard]] bool IsBound() const { return owner_ != nullptr; }
  // IKeisenMake.Delete: true.
  [[nodiscard]] bool Delete() {
    if (owner_) owner_->OnMakerDeleted();
    return true;
  }

 private:
  KeisenObjectOwner* owner_ = nullptr;
};

class CKeisenModify : public automation::CAutomationTarget {
 public:
  CKeisenModify() : CAutomationTarget(nullptr) {}
  ~CKeisenModify() override {
    if (owner_) owner_->OnObjectDestroyed(this);
  }
  CKeisenModify(const CKeisenModify&) = delete;
  CKeisenModify& operator=(const CKeisenModify&) = delete;
  // Starts the modifier with the value 2 or 3; 1.
  [[nodiscard]] int Start(KeisenObjectOwner* owner, int value) {
    owner_ = owner;
    startValue_ = value;
    return 1;
  }
  [[nodiscard]] int StartValue() const { return startValue_; }
  [[nodiscard]] bool Delete() {
    if (owner_) owner_->OnModifierDeleted();
    return true;
  }

 private:
  KeisenObjectOwner* owner_ = nullptr;
  int startValue_ = 0;
};

// One keyboard stretch: draws or continues the ruled lines of the caret's
// row. Each operation answers 1 done, 0 failed with the error code kept.
class CKeisenStretch {
 public:
  virtual ~CKeisenStretch() = default;
  [[nodiscard]] virtual int StretchLeft(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchRight(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchUp(const KeisenLocation& caret);
  [[nodiscard]] virtual int StretchDown(const KeisenLocation& caret);
  // The message id shown for the kept error code; 0 reports nothing.
  [[nodiscard]] std::int32_t GetMessageId() const { return KeisenErrorResult(errorCode_); }

 protected:
  std::int32_t errorCode_ = 0;
};

}  // namespace mavo::ovmavo
