// Fixed-form mode: the compound-file DSF opened by its fixed-form object,
// the form's editor document loaded as the new document, and the filled
// form written back as SGML.

#include <new>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-library/fixedform/fixed_form_control.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kFailed = -1;

}  // namespace

// Creates the form object on first use and renews its host, parser access, option producer and
// entity style on every call, so a changed host or display mode reaches an existing form. The
// reference stays with fixedForm_; callers must not release the result.
COVSFDCtrl* CSGMLCore::FixedForm() {
  if (ended_) return nullptr;
  if (!fixedForm_) fixedForm_ = new (std::nothrow) COVSFDCtrl(SgmlLibraryLifetime());
  if (!fixedForm_) return nullptr;
  fixedForm_->SetHost(fullHost_);
  fixedForm_->SetParserAccess(static_cast<ovmavo::ISGMLParserAccess*>(this));
  fixedForm_->SetOptionProducer(OptionProducer());
  const std::uint32_t entityMode = (displayModes_ >> kEntityModeShift) & kModeFieldMask;
  fixedForm_->SetEntityStyle(entityMode == 1 ? kStyleEntityBlank : kStyleEntityName);
  return fixedForm_;
}

// Clearing the pointer makes a second call do nothing and lets FixedForm() create a new object
// later.
void CSGMLCore::EndFixedForm() {
  if (!fixedForm_) return;
  fixedForm_->Release();
  fixedForm_ = nullptr;
}

// Opens the file in a separate object, so a failure leaves fixedForm_ untouched. The entity style
// is not set here; the next FixedForm() call sets it.
std::int32_t CSGMLCore::OpenFixedFormDsf(const char16_t* path) {
  if (fullHost_) fullHost_->SetSGMLMode(kModeFixedForm);
  auto* form = new (std::nothrow) COVSFDCtrl(SgmlLibraryLifetime());
  if (!form) return kFailed;
  form->SetHost(fullHost_);
  form->SetParserAccess(static_cast<ovmavo::ISGMLParserAccess*>(this));
  form->SetOptionProducer(OptionProducer());
  const std::int32_t r = form->OpenDocument(path);
  if (r != 0) {
    form->Release();  // the form opened before stays
    return r;
  }
  // The old form must be released before the pointer is overwritten, or its reference would be
  // lost.
  EndFixedForm();
  fixedForm_ = form;
  return 0;
}

// On failure the parser's or form's code is returned and the caller's text is left unchanged.
std::int32_t CSGMLCore::WriteFixedForm(std::u16string* text) {
  COVSFDCtrl* form = FixedForm();
  if (!form) return kFailed;
  platform::HGLOBAL block = nullptr;
  const std::int32_t r = form->GetSGMLText(&block, 0);
  if (r != 0) return r;
  *text = platform::GlobalTextOf(block);
  platform::GlobalFree(block);
  return 0;
}

// The stream is parsed before the template is loaded, so input that fails to parse does not
// replace the form's page. The result is that of the template load; how well the values were
// filled in is not reported.
std::int32_t CSGMLCore::LoadFixedFormStream(platform::Stream* stream) {
  COVSFDCtrl* form = FixedForm();
  if (!form || !stream) return kFailed;
  SGMLNodeCursor* cursor = nullptr;
  const std::int32_t parsed = ParseStream(stream, &cursor);
  if (parsed != 0) return parsed;
  // The form's own document is the page the values are poured into.
  const std::int32_t prepared = form->LoadTemplateDocument();
  // Without a cursor the template is still loaded, just with no values.
  if (prepared == 0 && cursor) {
    static_cast<void>(form->FillFixedForm(*cursor));
  }
  if (cursor) cursor->Release();
  return prepared;
}

}  // namespace mavo::sgml
