#include "editor-control/shell/document/styles/style_enumerators.h"

#include <new>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/document/styles/style_format_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

template <class T>
platform::HRESULT AnswerEnum(T* self, const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == platform::IID_IUnknown || iid == platform::IID_IMacroEnum) {
    *out = static_cast<platform::IMacroEnum*>(self);
    self->AddRef();
    return platform::S_OK;
  }
  *out = nullptr;
  return platform::E_NOINTERFACE;
}

}  // namespace

// ---- CEnumStyleFormat ---------------------------------------------------------------------

CEnumStyleFormat* CEnumStyleFormat::Create(CStyleFormats& formats, std::uint32_t position) {
  return new (std::nothrow) CEnumStyleFormat(formats, position);
}

CEnumStyleFormat::CEnumStyleFormat(CStyleFormats& formats, std::uint32_t position)
    : formats_(formats), position_(position) {
  formats_.ExternalAddRef();
}

CEnumStyleFormat::~CEnumStyleFormat() { formats_.ExternalRelease(); }

platform::HRESULT CEnumStyleFormat::QueryInterface(const platform::IID& iid, void** out) {
  return AnswerEnum(this, iid, out);
}

std::uint32_t CEnumStyleFormat::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

// Past the end the position steps back by one, so that the next call hands
// out the last element again.
platform::HRESULT CEnumStyleFormat::Next(std::uint32_t count, platform::MacroValueRecord* values,
                                         std::uint32_t* fetched) {
  if (fetched) *fetched = 0;
  if (count == 0) return platform::S_OK;
  if (!values) return platform::E_POINTER;
  for (std::uint32_t i = 0; i < count; ++i) platform::MacroSetEmpty(values[i]);
  std::uint32_t i = 0;
  while (i < count) {
    if (position_ >= formats_.ChildCount()) {
      if (position_ > 0) --position_;
      break;
    }
    // An empty slot leaves its value empty.
    if (CStyleFormat* child = formats_.GetChildAt(position_)) {
      panes::SetObjectResult(static_cast<automation::MacroValue&>(values[i]), *child);
    }
    ++i;
    ++position_;
  }
  if (fetched) *fetched = i;
  return i == count ? platform::S_OK : platform::S_FALSE;
}

platform::HRESULT CEnumStyleFormat::Skip(std::uint32_t count) {
  const std::uint64_t length = formats_.ChildCount();
  const std::uint64_t to = std::uint64_t{position_} + count;
  if (to >= length) {
    position_ = length > 0 ? static_cast<std::uint32_t>(length - 1) : 0;
    return platform::S_FALSE;
  }
  position_ = static_cast<std::uint32_t>(to);
  return platform::S_OK;
}

platform::HRESULT CEnumStyleFormat::Reset() {
  position_ = 0;
  return platform::S_OK;
}

platform::HRESULT CEnumStyleFormat::Clone(platform::IMacroEnum** out) {
  if (!out) return platform::E_POINTER;
  *out = Create(formats_, position_);
  if (!*out) throw std::bad_alloc();  // the class library's memory exception
  return platform::S_OK;
}

platform::HRESULT CEnumStyleFormat::Count(std::uint32_t* out) {
  if (!out) return platform::E_POINTER;
  *out = static_cast<std::uint32_t>(formats_.ChildCount());
  return platform::S_OK;
}

// ---- CEnumNumberingFormat ------------------------------------------------------------------

CEnumNumberingFormat* CEnumNumberingFormat::Create(CNumberingFormats& levels) {
  return new (std::nothrow) CEnumNumberingFormat(levels);
}

CEnumNumberingFormat::CEnumNumberingFormat(CNumberingFormats& levels) : levels_(levels) { levels_.ExternalAddRef(); }

CEnumNumberingFormat::~CEnumNumberingFormat() { levels_.ExternalRelease(); }

platform::HRESULT CEnumNumberingFormat::QueryInterface(const platform::IID& iid, void** out) {
  return AnswerEnum(this, iid, out);
}

std::uint32_t CEnumNumberingFormat::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

// A collection whose document is gone has no levels to hand out.
std::uint32_t CEnumNumberingFormat::ItemCount() {
  CDocumentChild::Context c;
  return levels_.Resolve(c) ? CNumberingFormats::kLevelCount : 0;
}

void CEnumNumberingFormat::GetItem(std::uint32_t i, platform::MacroValueRecord& out) {
  CNumberingFormat* level = levels_.Level(static_cast<std::int32_t>(i) + 1);
  if (!level) throw std::bad_alloc();
  panes::SetObjectResult(static_cast<automation::MacroValue&>(out), *level);
}

}  // namespace mavo::ovmavo
