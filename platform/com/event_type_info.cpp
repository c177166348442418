/*
 * Walks from an object's IProvideClassInfo to its class's type information, picks the implemented
 * interface marked both default and source, and copies that interface's functions into a plain
 * table. ReadDefaultSourceEvents starts from DefaultSourceTypeInfo, where a failure at any step
 * comes back as a null pointer and not as an error code. The caller can therefore not tell an
 * object without class information from one without events.
 */
#include "platform/com/event_type_info.h"

#include <new>

#include "platform/com/guid.h"

namespace mavo::platform {
namespace {

// The default source interface: flags default and source, nothing else of the low three bits.
constexpr std::int32_t kImplFlagsMask = 7;
constexpr std::int32_t kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;

ITypeInfo** TypeInfoSlot(ComPtr<ITypeInfo>& ptr) { return reinterpret_cast<ITypeInfo**>(ptr.PutVoid()); }

}  // namespace

ComPtr<ITypeInfo> DefaultSourceTypeInfo(IUnknown* object) {
  ComPtr<ITypeInfo> none;
  if (!object) return none;
  ComPtr<IProvideClassInfo> provider;
  if (Failed(object->QueryInterface(IProvideClassInfo::kIid, provider.PutVoid()))) return none;
  ComPtr<ITypeInfo> classInfo;
  if (Failed(provider->GetClassInfo(TypeInfoSlot(classInfo))) || !classInfo) return none;
  TypeAttr attr;
  if (Failed(classInfo->GetTypeAttr(&attr))) return none;
  for (std::uint32_t i = 0; i < attr.implTypeCount; ++i) {
    std::int32_t flags = 0;
    // With the default bit 1 and the source bit 2, the masked value has to be exactly 3: flags 11
    // pass because bit 8 is masked out, flags 7 fail because bit 4 stays.
    if (Failed(classInfo->GetImplTypeFlags(i, &flags)) || (flags & kImplFlagsMask) != kDefaultSource) continue;
    std::uint32_t href = 0;
    ComPtr<ITypeInfo> events;
    if (Succeeded(classInfo->GetRefTypeOfImplType(i, &href)) &&
        Succeeded(classInfo->GetRefTypeInfo(href, TypeInfoSlot(events)))) {
      return events;
    }
    // The first matching entry decides; when its type cannot be resolved, later entries are not
    // tried.
    return none;
  }
  return none;
}

bool ReadDefaultSourceEvents(IUnknown* object, IID& iid, std::vector<EventFunction>& functions) {
  functions.clear();
  iid = GUID_NULL;
  ComPtr<ITypeInfo> events = DefaultSourceTypeInfo(object);
  TypeAttr attr;
  if (!events || Failed(events->GetTypeAttr(&attr))) return false;
  iid = attr.guid;
  try {
    // Sized in full first, so entry i describes function i; one whose description cannot be read
    // keeps DISPID_UNKNOWN and no parameters.
    functions.resize(attr.funcCount);
    for (std::uint32_t i = 0; i < attr.funcCount; ++i) {
      FuncDesc desc;
      if (Failed(events->GetFuncDesc(i, &desc))) continue;
      EventFunction& entry = functions[i];
      entry.id = desc.memberId;
      entry.paramCount = desc.paramCount < 0 ? 0 : static_cast<std::uint32_t>(desc.paramCount);
      std::vector<std::u16string> names;
      // One more than the parameters, for the function's own name: two parameters ask for three
      // names.
      if (Succeeded(events->GetNames(desc.memberId, entry.paramCount + 1, &names))) entry.names = std::move(names);
    }
  } catch (const std::bad_alloc&) {
    // The table ends where memory did.
  }
  return true;
}

}  // namespace mavo::platform
