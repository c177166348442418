// The macro object module. (Named .cc so the per-folder source globs leave it
// to its own target.)

#include "platform/macro/macros_object/macros_object.h"

#include <array>
#include <atomic>
#include <new>
#include <string>
#include <string_view>

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/com/persist.h"
#include "platform/macro/macro_collection.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/storage.h"

using namespace mavo::platform;
using namespace mavo::platform::macros;

namespace {

ModuleLifetime gModule;

struct Member {
  std::u16string_view name;
  bool method;
};

// Member numbers are positions in a table, from 1.
template <std::size_t N>
std::int32_t NumberOf(const std::array<Member, N>& table, const char16_t* name) {
  if (!name) return -1;
  const std::u16string_view wanted(name);
  for (std::size_t i = 0; i < N; ++i) {
    const std::u16string_view have = table[i].name;
    if (have.size() != wanted.size()) continue;
    bool same = true;
    for (std::size_t k = 0; same && k < have.size(); ++k) same = UvraUpper(have[k]) == UvraUpper(wanted[k]);
    if (same) return static_cast<std::int32_t>(i + 1);
  }
  return -1;
}

template <std::size_t N>
std::int32_t KindOf(const std::array<Member, N>& table, std::int32_t member) {
  if (member < 1 || member > static_cast<std::int32_t>(N)) return -1;
  return table[static_cast<std::size_t>(member - 1)].method ? 1 : 0;
}

const MacroValueRecord& Arg(const MacroArgFrame& args, std::uint32_t i) {
  return *MacroStackSlot(MacroStack(), args.base + i);
}

// A put's value is its last argument.
const MacroValueRecord& PutValue(const MacroArgFrame& args) {
  if (args.count == 0) MacroRaise(DISP_E_BADPARAMCOUNT);
  return Arg(args, args.count - 1u);
}

std::u16string TextOf(const MacroValueRecord& value) {
  MacroStringHandle h{kStringShared, nullptr};
  MacroRoutinesFor(value.tag).toString(value, h);
  std::u16string text = h.string ? std::u16string(h.string->Chars(), h.string->Length()) : std::u16string();
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

void SetLong(MacroValueRecord& result, std::int32_t v) {
  result.tag = kTagLong;
  result.payload.words[1] = 0;
  result.payload.i32 = v;
}

void SetBool(MacroValueRecord& result, bool v) {
  result.tag = kTagBool;
  result.payload.words[1] = 0;
  result.payload.byte = v ? 1 : 0;
}

void SetText(MacroValueRecord& result, std::u16string_view text) {
  MacroString* s = MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  for (std::size_t i = 0; i < text.size(); ++i) s->Chars()[i] = text[i];
  result.tag = kTagStringOwned;
  result.payload.words[1] = 0;
  result.payload.string = s;
}

bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

// The dispatch side both objects share: lookup by the member table, and the
// dispatch-style entry through the runtime's call by number.
template <std::size_t N>
class TableObject : public MemberlessObject {
 public:
  explicit TableObject(const std::array<Member, N>& table) : table_(table) {}

  HRESULT GetIDsOfNames(const IID&, const char16_t* const* names, std::uint32_t count, std::uint32_t,
                        std::int32_t* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (std::uint32_t i = 0; i < count; ++i) {
      ids[i] = NumberOf(table_, names[i]);
      if (ids[i] < 0) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT Invoke(std::int32_t id, const IID&, std::uint32_t, std::uint16_t flags, MacroDispParams* params,
                 MacroValueRecord* result, MacroExcepInfo* excep, std::uint32_t* argErr) override {
    return UvraDispatchInvoke(*this, id, flags, params, result, excep, argErr);
  }
  std::int32_t MemberNumberOfName(const char16_t* name) override { return NumberOf(table_, name); }
  std::int32_t MemberKind(std::int32_t member) override { return KindOf(table_, member); }
  std::int32_t IsDispatchHelper() override { return 0; }
  void* IsValid() override { return this; }
  void ToValue(MacroValueRecord& result) override {
    AddRef();
    result.tag = kTagObjectOwned;
    result.payload.words[1] = 0;
    result.payload.object = this;
  }
  void* GetOwner() override { return this; }

  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~TableObject() = default;

 private:
  const std::array<Member, N>& table_;
  std::atomic<std::uint32_t> count_{1};
  ModuleObjectToken token_{gModule};
};

constexpr std::array<Member, 6> kMacrosMembers{{
    {u"Count", false},
    {u"Add", true},
    {u"Item", true},
    {u"Parent", false},
    {u"ReadOnly", false},
    {u"Saved", false},
}};
enum MacrosMember : std::int32_t { kCount = 1, kAdd, kItem, kParent, kReadOnly, kSaved };

constexpr std::array<Member, 3> kMacroMembers{{
    {u"Name", false},
    {u"Comments", false},
    {u"Script", false},
}};
enum MacroMember : std::int32_t { kName = 1, kComments, kScript };

class MacrosObject;

// One macro of the object, by its position; it keeps the object alive.
class MacroItem final : public TableObject<3> {
 public:
  MacroItem(MacrosObject& owner, std::int32_t index);
  HRESULT QueryInterface(const IID& iid, void** out) override;
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override;

 private:
  ~MacroItem() override;
  MacrosObject& owner_;
  std::int32_t index_;
};

class MacrosObject final : public TableObject<6>, public IPersistStorage {
 public:
  MacrosObject() : TableObject<6>(kMacrosMembers) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch) {
      *out = static_cast<IUvraObject*>(this);
    } else if (iid == IPersistStorage::kIid) {
      *out = static_cast<IPersistStorage*>(this);
    } else {
      return E_NOINTERFACE;
    }
    TableObject<6>::AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return TableObject<6>::AddRef(); }
  std::uint32_t Release() override { return TableObject<6>::Release(); }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    const bool put = IsPut(flags);
    switch (member) {
      case kCount:
        if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
        SetLong(result, macros_.Count());
        return;
      case kAdd: {
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        if (Failed(macros_.Add(TextOf(Arg(args, 0)), {}, {}))) MacroRaise(E_INVALIDARG);
        Changed();
        ItemValue(macros_.Count() - 1, result);
        return;
      }
      case kItem: {
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        // A macro by its name or by its number from 1.
        const MacroValueRecord& which = Arg(args, 0);
        std::int32_t index = -1;
        if (MacroTypeOf(which.tag) == MacroTypeOf(kTagStringShared)) {
          const std::u16string name = TextOf(which);
          for (std::int32_t i = 0; i < macros_.Count() && index < 0; ++i) {
            if (macros_.Item(i)->name == name) index = i;
          }
        } else {
          index = MacroRoutinesFor(which.tag).toLong(which) - 1;
        }
        if (!macros_.Item(index)) MacroRaise(DISP_E_BADINDEX);
        ItemValue(index, result);
        return;
      }
      case kParent:
        if (put) {
          SetParent(PutValue(args));
        } else if (parent_) {
          parent_->ToValue(result);
        } else {
          MacroNothing()->ToValue(result);
        }
        return;
      case kReadOnly:
        if (put) {
          readOnly_ = MacroRoutinesFor(PutValue(args).tag).toBool(PutValue(args));
        } else {
          SetBool(result, readOnly_);
        }
        return;
      case kSaved:
        if (put) {
          saved_ = MacroRoutinesFor(PutValue(args).tag).toLong(PutValue(args));
        } else {
          SetLong(result, saved_);
        }
        return;
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  // IPersistStorage
  HRESULT GetClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = kClsid;
    return S_OK;
  }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    if (storage_) return E_UNEXPECTED;
    macros_.Clear();
    storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    if (storage_) return E_UNEXPECTED;
    if (const HRESULT hr = macros_.Load(*storage); Failed(hr)) return hr;
    storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    return macros_.Save(*storage);
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>& storage) override {
    if (storage) storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT HandsOffStorage() override {
    storage_.reset();
    return S_OK;
  }

  [[nodiscard]] MacroCollection& Macros() { return macros_; }
  void Changed() {
    dirty_ = true;
    saved_ = 0;
  }

 private:
  ~MacrosObject() override {
    if (parent_) parent_->Release();
  }

  void ItemValue(std::int32_t index, MacroValueRecord& result) {
    auto* item = new MacroItem(*this, index);
    item->ToValue(result);
    item->Release();
  }

  // An object is kept with a reference; any other value empties the parent.
  void SetParent(const MacroValueRecord& value) {
    IUvraObject* next = nullptr;
    if (MacroTypeOf(value.tag) == kMacroObject && value.payload.object != MacroNothing()) {
      next = value.payload.object;
    } else if (MacroTypeOf(value.tag) != kMacroObject && MacroRoutinesFor(value.tag).toLong(value) != 0) {
      MacroRaise(DISP_E_TYPEMISMATCH);
    }
    if (next) next->AddRef();
    if (parent_) parent_->Release();
    parent_ = next;
  }

  MacroCollection macros_;
  std::shared_ptr<Storage> storage_;
  IUvraObject* parent_ = nullptr;
  bool readOnly_ = false;
  bool dirty_ = false;
  std::int32_t saved_ = 0;
};

MacroItem::MacroItem(MacrosObject& owner, std::int32_t index) : TableObject<3>(kMacroMembers), owner_(owner), index_(index) {
  owner_.AddRef();
}

MacroItem::~MacroItem() { owner_.Release(); }

HRESULT MacroItem::QueryInterface(const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch)) return E_NOINTERFACE;
  *out = static_cast<IUvraObject*>(this);
  AddRef();
  return S_OK;
}

void MacroItem::InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                             MacroValueRecord& result) {
  const StoredMacro* macro = owner_.Macros().Item(index_);
  if (!macro) MacroRaise(DISP_E_BADINDEX);
  const bool put = IsPut(flags);
  switch (member) {
    case kName:
      if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
      SetText(result, macro->name);
      return;
    case kComments:
    case kScript:
      if (!put) {
        SetText(result, member == kComments ? macro->comments : macro->script);
        return;
      }
      if (Failed(member == kComments ? owner_.Macros().SetComments(index_, TextOf(PutValue(args)))
                                     : owner_.Macros().SetScript(index_, TextOf(PutValue(args))))) {
        MacroRaise(E_INVALIDARG);
      }
      owner_.Changed();
      return;
    default:
      MacroRaise(DISP_E_MEMBERNOTFOUND);
  }
}

// An address of this module alone: the exported entries may be a host's own.
const char gAnchor = 0;
std::string OwnPath() { return ModulePathOf(&gAnchor); }

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<MacrosObject>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

// Registered as a plain class: not a control, not insertable.
extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = OwnPath();
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  reg.typeLibId = kLibId;
  return RegisterObjectClass(reg);
}

extern "C" HRESULT DllUnregisterServer() { return Failed(UnregisterClass(kClsid, kProgId)) ? SELFREG_E_CLASS : S_OK; }
