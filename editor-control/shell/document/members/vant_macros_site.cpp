#include "editor-control/shell/document/members/vant_macros_site.h"

#include "editor-control/frames/ole_client_item.h"
#include "platform/com/persist.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::ovmavo {

namespace {

platform::MacroValueRecord TextValue(std::u16string_view text) {
  platform::MacroString* s = platform::MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  for (std::size_t i = 0; i < text.size(); ++i) s->Chars()[i] = text[i];
  platform::MacroValueRecord v{platform::kTagStringOwned, 0, {}};
  v.payload.string = s;
  return v;
}

// Puts text into a property of object; false when the object refuses it.
bool PutText(platform::IUvraObject& object, std::u16string_view name, std::u16string_view text) {
  platform::MacroValueRecord value = TextValue(text);
  const platform::HRESULT hr = platform::MacroPutProperty(object, name, value);
  platform::MacroResetValue(value);
  return platform::Succeeded(hr);
}

}  // namespace

bool CVantMacrosSite::EnsureSite() {
  if (site_) return true;
  try {
    site_ = std::make_unique<CMacrosSite>();
  } catch (const COleException&) {
    return false;
  }
  site_->SetParent(owner_);
  return true;
}

platform::HRESULT CVantMacrosSite::LoadMacros(platform::Storage& storage) {
  try {
    auto loaded = std::make_unique<CMacrosSite>(storage, false);
    site_ = std::move(loaded);
  } catch (const COleException& e) {
    return e.Scode();
  }
  site_->SetParent(owner_);
  return platform::S_OK;
}

platform::HRESULT CVantMacrosSite::SaveMacros(platform::Storage& storage) {
  if (!EnsureSite()) return platform::E_FAIL;
  return site_->Save(storage);
}

std::int32_t CVantMacrosSite::Count() {
  platform::IUvraObject* object = site_ ? site_->GetMacroObject() : nullptr;
  if (!object) return 0;
  platform::MacroValueRecord count{platform::kTagEmpty, 0, {}};
  if (platform::Failed(platform::MacroGetProperty(*object, u"Count", count))) return -1;
  const std::int32_t n = platform::MacroRoutinesFor(count.tag).toLong(count);
  platform::MacroResetValue(count);
  return n;
}

bool CVantMacrosSite::Add(std::u16string_view name, std::u16string_view comments, std::u16string_view script) {
  if (!EnsureSite() || !site_->GetMacroObject()) return false;
  platform::MacroValueRecord arg = TextValue(name);
  platform::MacroValueRecord added{platform::kTagEmpty, 0, {}};
  const platform::HRESULT hr =
      platform::MacroCallByName(*site_->GetMacroObject(), u"Add", platform::kInvokeMethod, &arg, 1, added);
  platform::MacroResetValue(arg);
  bool done = false;
  if (platform::Succeeded(hr) && platform::MacroTypeOf(added.tag) == platform::kMacroObject && added.payload.object) {
    platform::IUvraObject& macro = *added.payload.object;
    done = PutText(macro, u"Comments", comments) && PutText(macro, u"Script", script);
  }
  platform::MacroResetValue(added);
  return done;
}

void CVantMacrosSite::AfterSave() {
  platform::IPersistStorage* persist = site_ ? site_->GetPersist() : nullptr;
  if (persist && persist->IsDirty() == platform::S_FALSE) MarkSaved();
}

std::int32_t CVantMacrosSite::MarkSaved() {
  if (!site_) return 0;
  site_->MarkSaved();
  return 1;
}

platform::IUvraObject* CVantMacrosSite::MacroObject() { return EnsureSite() ? site_->GetMacroObject() : nullptr; }

}  // namespace mavo::ovmavo
