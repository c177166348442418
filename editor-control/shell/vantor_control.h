#pragma once
// The editor control: one document and the whole engine behind it. Created by
// the control's class factory, owned by the host through its references.

#include "platform/com/com_object.h"
#include "platform/com/module_lifetime.h"

namespace mavo::ovmavo {

class CFontTable;

class CVantorControl final : public platform::ComObject<platform::IUnknown> {
 public:
  CVantorControl();

  // The document's font table; null until a document is attached. A stand-in
  // until the control holds its document model.
  CFontTable* GetFontTable() const { return fontTable_; }
  void AttachFontTable(CFontTable* table) { fontTable_ = table; }

 private:
  ~CVantorControl() override = default;

  platform::ModuleObjectToken moduleToken_;
  CFontTable* fontTable_ = nullptr;
};

}  // namespace mavo::ovmavo
