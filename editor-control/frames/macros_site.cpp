/*
 * Hosts one macro object whose working storage is a compound file in memory. Construction makes
 * that storage, creates the object by its ProgID, then either initialises it there or loads it
 * from a copy of the document's storage. Save runs the other way, from the object into the private
 * storage and from there into the target. Properties go through a name lookup and a dispatch call.
 * Detach is the common teardown, used by the destructor and by a constructor that fails halfway,
 * so it copes with members that are not set yet.
 */
#include "editor-control/frames/macros_site.h"

#include "editor-control/frames/ole_client_item.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {

namespace {

// Transacted, create, read-write, deny write.
constexpr std::uint32_t kPrivateStorageMode = 0x11022;

platform::MacroValueRecord LongValue(std::int32_t v) {
  platform::MacroValueRecord r{platform::kTagLong, 0, {}};
  r.payload.i32 = v;
  return r;
}

}  // namespace

void CMacrosSite::CreatePrivateStorage() {
  ThrowIfFailed(platform::CreateMemoryCompoundFile(kPrivateStorageMode, &storage_));
}

// Leaves two references held, one in object_ from the creation and one in persist_ from
// QueryInterface. object_ is set before the second request, so Detach can release it when that
// request fails.
void CMacrosSite::CreateObject() {
  platform::CLSID clsid{};
  ThrowIfFailed(platform::CLSIDFromProgID(kMacroObjectProgId, clsid));
  void* object = nullptr;
  ThrowIfFailed(platform::CreateInstance(clsid, platform::IID_IUvraObject, &object));
  object_ = static_cast<platform::IUvraObject*>(object);
  void* persist = nullptr;
  ThrowIfFailed(object_->QueryInterface(platform::IPersistStorage::kIid, &persist));
  persist_ = static_cast<platform::IPersistStorage*>(persist);
}

CMacrosSite::CMacrosSite() {
  try {
    CreatePrivateStorage();
    CreateObject();
    ThrowIfFailed(persist_->InitNew(storage_));
  } catch (...) {
    // A constructor that throws gets no destructor call, so what was acquired so far is released
    // here before the exception goes on.
    Detach();
    throw;
  }
}

CMacrosSite::CMacrosSite(platform::Storage& storage, bool readOnly) {
  try {
    CreatePrivateStorage();
    ThrowIfFailed(storage.CopyTo(*storage_));
    CreateObject();
    // ReadOnly is put before Load, and a failure here aborts the construction, whereas PutProperty
    // ignores one.
    if (readOnly) {
      platform::MacroValueRecord yes{platform::kTagBool, 0, {}};
      yes.payload.byte = 1;
      const char16_t* names[] = {u"ReadOnly"};
      std::int32_t id = -1;
      ThrowIfFailed(object_->GetIDsOfNames(platform::IID_IUnknown, names, 1, 0, &id));
      platform::MacroValueRecord ignored{platform::kTagEmpty, 0, {}};
      ThrowIfFailed(platform::MacroCallByNumber(*object_, id, u"ReadOnly", platform::kInvokePut, &yes, 1, ignored));
    }
    platform::CLSID own{};
    platform::CLSID stored{};
    ThrowIfFailed(persist_->GetClassID(&own));
    ThrowIfFailed(platform::ReadClassStg(storage, stored));
    // The class is compared before Load, so a storage that names another class never reaches the
    // object's loader.
    if (!(own == stored)) throw COleException(platform::STG_E_READFAULT);
    ThrowIfFailed(persist_->Load(storage_));
  } catch (...) {
    Detach();
    throw;
  }
}

CMacrosSite::~CMacrosSite() { Detach(); }

platform::HRESULT CMacrosSite::Save(platform::Storage& storage) {
  if (!persist_ || !storage_) return platform::E_UNEXPECTED;
  platform::CLSID own{};
  static_cast<void>(persist_->GetClassID(&own));  // an object without a class leaves the null class
  // The copy carries the private storage's class: a new object's storage must
  // name it too, or the saved macros are refused when the document is read.
  if (const platform::HRESULT hr = platform::WriteClassStg(*storage_, own); platform::Failed(hr)) return hr;
  if (const platform::HRESULT hr = persist_->Save(storage_, true); platform::Failed(hr)) return hr;
  if (const platform::HRESULT hr = storage_->Commit(); platform::Failed(hr)) return hr;
  static_cast<void>(persist_->SaveCompleted(nullptr));  // the save is written and committed; the object is only told
  // A class the target already names is left as it is.
  platform::CLSID stored{};
  if (platform::Failed(platform::ReadClassStg(storage, stored)) || stored == platform::CLSID{}) {
    if (!(stored == own)) {
      if (const platform::HRESULT hr = platform::WriteClassStg(storage, own); platform::Failed(hr)) return hr;
    }
  }
  return storage_->CopyTo(storage);
}

// Best effort: with no object or an unknown name nothing happens, and the caller is not told.
void CMacrosSite::PutProperty(const char16_t* name, const platform::MacroValueRecord& value) {
  if (!object_) return;
  const char16_t* names[] = {name};
  std::int32_t id = -1;
  if (platform::Failed(object_->GetIDsOfNames(platform::IID_IUnknown, names, 1, 0, &id))) return;
  platform::MacroValueRecord arg = value;
  platform::MacroDispParams params{&arg, 1};
  platform::MacroValueRecord ignored{platform::kTagEmpty, 0, {}};
  // a property the object refuses stays as it was
  static_cast<void>(
      object_->Invoke(id, platform::IID_IUnknown, 0, platform::kInvokePut, &params, &ignored, nullptr, nullptr));
  platform::MacroResetValue(ignored);
}

void CMacrosSite::SetParent(platform::IUvraObject* parent) {
  if (!parent) {
    PutProperty(u"Parent", LongValue(0));
    return;
  }
  // The record borrows the parent pointer: no reference is added for it here.
  platform::MacroValueRecord object{platform::kTagObjectKind, 0, {}};
  object.payload.object = parent;
  PutProperty(u"Parent", object);
}

void CMacrosSite::MarkSaved() { PutProperty(u"Saved", LongValue(1)); }

void CMacrosSite::Detach() {
  if (object_) {
    platform::IUvraObject* object = object_;
    object->AddRef();
    // Our own references are the object pointer and its storage interface.
    const std::uint32_t ours = persist_ ? 2 : 1;
    // Release returns the count left after the extra reference is dropped. With persist_ held, 2
    // means nobody else uses the object; 3 means someone outside will keep it alive, so it is told
    // to drop its parent and its storage. This has to happen while object_ is still set, as
    // PutProperty works through it.
    if (object->Release() > ours) {
      SetParent(nullptr);
      if (persist_) static_cast<void>(persist_->HandsOffStorage());  // the object is only told
    }
    // Cleared before the release, so a call back during it finds no macro object, and a second
    // Detach does nothing.
    object_ = nullptr;
    object->Release();
  }
  if (persist_) {
    persist_->Release();
    persist_ = nullptr;
  }
  storage_.reset();
}

}  // namespace mavo::ovmavo
