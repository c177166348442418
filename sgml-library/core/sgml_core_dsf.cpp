// The library's questions about its DSF that depend on the SGML mode.

#include "sgml-library/core/sgml_core.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-library/dsf/dsf_file.h"

namespace mavo::sgml {

namespace {

// The DSF that answers: in tag editing with a host, or any loaded DSF
// without one. Fixed forms name their DTD in their own file.
const CDSFFile* AnsweringDsf(ovmavo::ISGMLHost* host, const CDSFFile* dsf) {
  if (!dsf) return nullptr;
  if (!host) return dsf;
  return (host->GetSGMLMode() & kModeKindMask) == kKindTag ? dsf : nullptr;
}

}  // namespace

const char16_t* CSGMLCore::GetDTDFileName() {
  if (ended_) return nullptr;
  // A fixed form names its DTD in its own file.
  if (fixedForm_ && ((ModeWord() & kModeKindMask) == kModeKindFixedForm || (!fullHost_ && !dsf_)))
    return fixedForm_->GetDTD();
  const CDSFFile* dsf = AnsweringDsf(fullHost_, dsf_.get());
  return dsf ? dsf->DtdFile() : nullptr;
}

std::int32_t CSGMLCore::GetDSFDoctypeParts(std::u16string* name, std::u16string* keyword, std::u16string* identifier) {
  const CDSFFile* dsf = ended_ ? nullptr : AnsweringDsf(fullHost_, dsf_.get());
  if (!dsf) return 0;
  return dsf->SplitDoctype(name, keyword, identifier) ? 1 : 0;
}

}  // namespace mavo::sgml
