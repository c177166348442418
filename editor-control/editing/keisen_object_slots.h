#pragma once
// The editing engine's two ruled-line object slots: the maker handed out by
// IEdit.CreateKeisenMake and the modifier of IEdit.CreateKeisenModify, each
// with its active flag. A slot does not hold a reference of its own.

#include <cstdint>
#include <functional>
#include <optional>

#include "editor-control/rulelines/keisen_automation.h"

namespace mavo::ovmavo {
class CKeisenEditController;
}

namespace mavo::ovmavo {

// What creating a maker or a modifier needs of the caret and the control.
class KeisenSlotHost {
 public:
  virtual ~KeisenSlotHost() = default;
  // The caret's ranges are ended.
  virtual void CancelRanges() = 0;
  [[nodiscard]] virtual int GetStartOption() = 0;
  virtual void SetStartOption(int option) = 0;
  // The control's function mode 2 (the caret's ruled-line drawing); false refused.
  [[nodiscard]] virtual bool SwitchToRuledLineMode() = 0;
  // The caret's ruled-line controller, when there is one, mirrors its engine.
  virtual void SyncController() = 0;
  // The caret is told that the maker or the modifier went.
  virtual void OnKeisenObjectDeleted() = 0;
  // The caret's ruled-line controller; null outside the ruled-line edit mode.
  [[nodiscard]] virtual CKeisenEditController* Controller() = 0;
  // The IEdit object the objects were made by.
  virtual void GetEditObject(automation::MacroValue& out) = 0;
  // The caret ends the ruled-line edit under way (mode, confirmation).
  [[nodiscard]] virtual int FinishKeisenEdit(int mode, int confirm) = 0;
};

class CKeisenObjectSlots : public KeisenObjectOwner {
 public:
  static constexpr std::int32_t kErrorNoMemory = 0x0101000A;
  static constexpr std::int32_t kErrorModeRefused = 0x01010001;

  // What a create call answers: the object (null for empty) and the
  // automation error the control raises (0 none).
  template <class T>
  struct Created {
    T* object = nullptr;
    std::int32_t error = 0;
  };

  explicit CKeisenObjectSlots(KeisenSlotHost& host) : host_(host) {}
  ~CKeisenObjectSlots() override;
  CKeisenObjectSlots(const CKeisenObjectSlots&) = delete;
  CKeisenObjectSlots& operator=(const CKeisenObjectSlots&) = delete;

  [[nodiscard]] bool KeisenMakeExist() const { return makerActive_ != 0; }
  [[nodiscard]] bool KeisenModifyExist() const { return modifierActive_ != 0; }
  // IEdit.CreateKeisenMake (Operation given or not).
  [[nodiscard]] Created<CKeisenMake> CreateKeisenMake(std::optional<std::int32_t> operation);
  // IEdit.CreateKeisenModify (Operation, ExecMode).
  [[nodiscard]] Created<CKeisenModify> CreateKeisenModify(std::int32_t operation, std::int32_t execMode);
  // IEdit.KeisenMake, IEdit.KeisenModify: the active object with a reference raised, else null.
  CKeisenMake* KeisenMake();
  CKeisenModify* KeisenModify();

  void OnMakerDeleted(const void* object, bool endMode) override;
  void OnModifierDeleted(const void* object, bool endMode) override;
  void OnObjectDestroyed(const void* object) override;
  CKeisenEngine* CurrentEngine() override;
  void GetEditObject(automation::MacroValue& out) override;
  KeisenLocation CaretLocation() override;
  int SetStartPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd, std::int32_t user) override;
  int SetEndPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd, std::int32_t toggle) override;
  int CommitDrawing() override;
  int RepeatDrawing() override;
  int DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                      std::int32_t colour) override;
  int DeletePiecesAtCaret(std::int32_t typeMask) override;
  std::int32_t LastResult() override;
  void RefreshController() override;
  void RedrawFeedback() override;
  void MoveCaretToCursor() override;
  int FinishKeisenEdit(int mode, int confirm) override;
  void RecordMacroCall(std::int32_t function, std::initializer_list<std::int32_t> args) override;

 private:
  // A step of the controller, its result code kept for LastResult.
  [[nodiscard]] int AskController(const std::function<int(CKeisenEditController&)>& step);
  // An object a new one replaces may still be held by a script: it must not
  // call back into these slots, which can go before it.
  void ReleaseOldMaker();
  void ReleaseOldModifier();
  KeisenSlotHost& host_;
  CKeisenMake* maker_ = nullptr;
  // After a refused mode switch the creation reference was handed to no one.
  bool holdsMakerReference_ = false;
  bool holdsModifierReference_ = false;
  std::int32_t makerActive_ = 0;
  CKeisenModify* modifier_ = nullptr;
  std::int32_t modifierActive_ = 0;
  std::int32_t lastResult_ = 0;
};

}  // namespace mavo::ovmavo
