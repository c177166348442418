// The document's SGML object: made on the first read of the SGML property,
// tried again on every read until the SGML library binds.

#include <memory>
#include <new>

#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_tag_styles.h"
#include "editor-control/shell/files/control_sgml_link.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/uvra_object.h"

namespace mavo::ovmavo {

// Any failed step returns with result untouched; an object that already exists skips straight to
// the tag styles.
void CVantorDocument::MemberGetSGML(Value& result) {
  if (!sgmlControl_) {
    auto link = std::unique_ptr<CControlSGMLLink>(new (std::nothrow) CControlSGMLLink(control_));
    if (!link) return;
    // The move below empties link, so this raw pointer is kept for the two calls that still need
    // it.
    CControlSGMLLink* listener = link.get();
    auto* object = new (std::nothrow) CSGMLControl(std::move(link));
    if (!object) return;
    listener->SetObject(object);
    sgmlControl_ = object;
    AttachSGMLObject(listener);
    // sgmlControl_ must be set by now, because ReleaseSGMLObject returns at once on null and would
    // undo nothing.
    if (!object->CreateLibrary()) {
      ReleaseSGMLObject();
      return;
    }
  }
  sgml_tag_styles::LoadTagStyles(false);
  if (platform::IUvraObject* library = sgmlControl_->GetAutomationObject()) {
    result.SetObject(library, automation::kObjectHandOver);
  }
}

void CVantorDocument::ReleaseSGMLObject() {
  if (!sgmlControl_) return;
  AttachSGMLObject(nullptr);
  CSGMLControl* object = sgmlControl_;
  // Cleared before Detach, so a nested release finds null and cannot detach the object twice.
  sgmlControl_ = nullptr;
  object->Detach();
  // With the object gone, MemberGetSGMLMode answers 0.
  sgmlMode_ = 0;
}

}  // namespace mavo::ovmavo
