// The macro object module. (Named .cc so the per-folder source globs leave it
// to its own target.)

#include "platform/macro/macros_object/macros_object.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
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
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/macro_script_host.h"
#include "platform/macro/memberless_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"

using namespace mavo::platform;
using namespace mavo::platform::macros;

namespace {

ModuleLifetime gModule;
// What xovGetList raises for a file whose list cannot be read.
constexpr HRESULT kListUnreadable = MakeResult(0x8007000A);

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

constexpr std::array<Member, 11> kMacrosMembers{{
    {u"Count", false},
    {u"Add", true},
    {u"Item", true},
    {u"Parent", false},
    {u"ReadOnly", false},
    {u"Saved", false},
    {u"FullName", false},
    {u"Load", true},
    {u"SaveAs", true},
    {u"xovGetList", true},
    {u"APPLICATION", false},
}};
enum MacrosMember : std::int32_t {
  kCount = 1, kAdd, kItem, kParent, kReadOnly, kSaved, kFullName, kLoad, kSaveAs, kGetList, kApplication
};

constexpr std::array<Member, 6> kMacroMembers{{
    {u"Name", false},
    {u"Comments", false},
    {u"Script", false},
    {u"Run", true},
    {u"Project", false},
    {u"Parent", false},
}};
enum MacroMember : std::int32_t { kName = 1, kComments, kScript, kRun, kProject, kMacroParent };

constexpr std::u16string_view kNoMacro = u"SearchError";
constexpr std::u16string_view kNameTaken = u"ConstraintError";

[[noreturn]] void RaiseClass(std::u16string_view name, HRESULT code) {
  const MacroErrorClass* c = MacroErrorClassByName(name);
  if (!c) MacroRaise(code);
  MacroRaiseInClass(*c, code);
}

void Note(const std::string& line) { MacroEngineNote(line); }

// A stored value a property reads back and a put replaces; objects are held
// with a reference.
class StoredValue {
 public:
  StoredValue() { MacroSetEmpty(value_); }
  ~StoredValue() { MacroResetValue(value_); }
  StoredValue(const StoredValue&) = delete;
  StoredValue& operator=(const StoredValue&) = delete;
  void Put(const MacroValueRecord& v) {
    MacroValueRecord copy;
    MacroSetEmpty(copy);
    MacroCopyValue(copy, v);
    MacroResetValue(value_);
    MacroMoveValue(value_, copy);
  }
  void Get(MacroValueRecord& result) const { MacroCopyValue(result, value_); }
  [[nodiscard]] const MacroValueRecord& Value() const { return value_; }

 private:
  MacroValueRecord value_;
};

// ---- Projects ---------------------------------------------------------------
// A macro's project, as the engine shows it: the libraries loaded into it,
// its defined-object list and modified mark, and the elements a run adds.

constexpr std::array<Member, 3> kElementMembers{{{u"Name", false}, {u"TYPE", false}, {u"Script", false}}};
constexpr std::array<Member, 3> kElementsMembers{{{u"Add", true}, {u"Item", true}, {u"Count", false}}};
constexpr std::array<Member, 9> kProjectMembers{{
    {u"Elements", false},
    {u"Execute", true},
    {u"LoadObject", true},
    {u"UnLoadLibrary", true},
    {u"DefinedObjectList", false},
    {u"Modified", false},
    {u"StartMacro", false},
    {u"GetMacroFrame", true},
    {u"Name", false},
}};
enum ProjectMember : std::int32_t {
  kElements = 1, kExecute, kLoadObject, kUnLoadLibrary, kDefinedObjectList, kModified, kStartMacro, kGetMacroFrame,
  kProjectName
};

class Element final : public TableObject<3> {
 public:
  explicit Element(std::u16string name) : TableObject<3>(kElementMembers), name_(std::move(name)) {}
  HRESULT QueryInterface(const IID& iid, void** out) override;
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    const bool put = IsPut(flags);
    switch (member) {
      case 1:
        if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
        SetText(result, name_);
        return;
      case 2:
        if (put) {
          type_ = MacroRoutinesFor(PutValue(args).tag).toLong(PutValue(args));
        } else {
          SetLong(result, type_);
        }
        return;
      case 3:
        if (put) {
          script_ = TextOf(PutValue(args));
        } else {
          SetText(result, script_);
        }
        return;
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }
  [[nodiscard]] const std::u16string& Name() const { return name_; }
  [[nodiscard]] const std::u16string& Script() const { return script_; }

 private:
  ~Element() override = default;
  std::u16string name_;
  std::u16string script_;
  std::int32_t type_ = 0;
};

template <typename T>
HRESULT QueryAutomation(T* self, const IID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(iid == IID_IUnknown || iid == IID_IUvraObject || iid == IID_IDispatch)) return E_NOINTERFACE;
  *out = static_cast<IUvraObject*>(self);
  self->AddRef();
  return S_OK;
}

HRESULT Element::QueryInterface(const IID& iid, void** out) { return QueryAutomation(this, iid, out); }

class Elements final : public TableObject<3> {
 public:
  Elements() : TableObject<3>(kElementsMembers) {}
  HRESULT QueryInterface(const IID& iid, void** out) override { return QueryAutomation(this, iid, out); }
  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    switch (member) {
      case 1: {  // Add(name): a new element, or the one of that name
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        const std::u16string name = TextOf(Arg(args, 0));
        Note("Project.Elements.Add " + Utf16ToUtf8(name));
        Element* e = Find(name);
        if (!e) {
          e = new Element(name);
          items_.push_back(e);
        }
        e->ToValue(result);
        return;
      }
      case 0:
      case 2: {
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        Element* e = Find(TextOf(Arg(args, 0)));
        if (!e) RaiseClass(kNoMacro, DISP_E_BADINDEX);
        e->ToValue(result);
        return;
      }
      case 3:
        if (IsPut(flags)) MacroRaise(DISP_E_MEMBERNOTFOUND);
        SetLong(result, static_cast<std::int32_t>(items_.size()));
        return;
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }
  [[nodiscard]] Element* Find(std::u16string_view name) {
    for (Element* e : items_) {
      if (e->Name() == name) return e;
    }
    return nullptr;
  }

 private:
  ~Elements() override {
    for (Element* e : items_) e->Release();
  }
  std::vector<Element*> items_;
};

class Project final : public TableObject<9> {
 public:
  Project(std::u16string name, std::u16string script)
      : TableObject<9>(kProjectMembers), name_(std::move(name)), script_(std::move(script)) {}
  HRESULT QueryInterface(const IID& iid, void** out) override { return QueryAutomation(this, iid, out); }
  void SetScript(std::u16string script) { script_ = std::move(script); }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    const bool put = IsPut(flags);
    switch (member) {
      case kElements:
        if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
        elements_->ToValue(result);
        return;
      case kExecute: {
        const std::int32_t flag = args.count ? MacroRoutinesFor(Arg(args, 0).tag).toLong(Arg(args, 0)) : 0;
        Note("Project.Execute " + Utf16ToUtf8(name_) + " " + std::to_string(flag));
        const std::u16string start = TextOf(startMacro_.Value());
        if (Element* e = elements_->Find(start)) MacroRunScript(e->Script(), start);
        return;
      }
      case kLoadObject: {
        if (args.count < 2) MacroRaise(DISP_E_BADPARAMCOUNT);
        const std::u16string library = TextOf(Arg(args, 0));
        Note("Project.LoadObject " + Utf16ToUtf8(library));
        auto held = std::make_unique<StoredValue>();
        held->Put(Arg(args, 1));
        libraries_[library] = std::move(held);
        return;
      }
      case kUnLoadLibrary: {
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        const std::u16string library = TextOf(Arg(args, 0));
        Note("Project.UnLoadLibrary " + Utf16ToUtf8(library));
        libraries_.erase(library);
        return;
      }
      case kDefinedObjectList:
        if (!put) {
          definedObjects_.Get(result);
          return;
        }
        definedObjects_.Put(PutValue(args));
        modified_ = true;  // a change of the project's contents
        return;
      case kModified:
        if (put) {
          modified_ = MacroRoutinesFor(PutValue(args).tag).toBool(PutValue(args));
        } else {
          SetBool(result, modified_);
        }
        return;
      case kStartMacro:
        if (put) {
          startMacro_.Put(PutValue(args));
        } else {
          startMacro_.Get(result);
        }
        return;
      case kGetMacroFrame: {
        const std::u16string frame = args.count ? TextOf(Arg(args, 0)) : std::u16string();
        Note("Project.GetMacroFrame " + Utf16ToUtf8(frame));
        MacroCheckScript(script_, name_);
        return;
      }
      case kProjectName:
        if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
        SetText(result, name_);
        return;
      default:
        MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

 private:
  ~Project() override { elements_->Release(); }
  std::u16string name_;
  std::u16string script_;
  Elements* elements_ = new Elements();
  std::map<std::u16string, std::unique_ptr<StoredValue>> libraries_;
  StoredValue definedObjects_;
  StoredValue startMacro_;
  bool modified_ = false;
};

class MacrosObject;

// One macro of the object, by its position; it keeps the object alive.
class MacroItem final : public TableObject<6> {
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

class MacrosObject final : public TableObject<11>, public IPersistStorage {
 public:
  MacrosObject() : TableObject<11>(kMacrosMembers) {}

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
    TableObject<11>::AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return TableObject<11>::AddRef(); }
  std::uint32_t Release() override { return TableObject<11>::Release(); }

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
        const std::u16string name = TextOf(Arg(args, 0));
        if (!name.empty() && macros_.Find(name)) RaiseClass(kNameTaken, E_INVALIDARG);
        if (Failed(macros_.Add(name, {}, {}))) MacroRaise(E_INVALIDARG);
        Changed();
        ItemValue(macros_.Count() - 1, result);
        return;
      }
      case 0: {
        // The default member finds a macro by its name; a name no macro has
        // is the engine's search error.
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        const MacroValueRecord& which = Arg(args, 0);
        if (MacroTypeOf(which.tag) != MacroTypeOf(kTagStringShared)) {
          const std::int32_t index = MacroRoutinesFor(which.tag).toLong(which) - 1;
          if (!macros_.Item(index)) MacroRaise(DISP_E_BADINDEX);
          ItemValue(index, result);
          return;
        }
        const std::u16string name = TextOf(which);
        for (std::int32_t i = 0; i < macros_.Count(); ++i) {
          if (macros_.Item(i)->name == name) {
            ItemValue(i, result);
            return;
          }
        }
        RaiseClass(kNoMacro, DISP_E_BADINDEX);
      }
      case kFullName:
        if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
        SetText(result, fullName_);
        return;
      case kLoad:
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        LoadFile(TextOf(Arg(args, 0)));
        return;
      case kSaveAs:
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        SaveFile(TextOf(Arg(args, 0)));
        return;
      case kGetList:
        if (args.count < 1) MacroRaise(DISP_E_BADPARAMCOUNT);
        ListFile(TextOf(Arg(args, 0)), result);
        return;
      case kApplication:
        if (put) {
          application_.Put(PutValue(args));
        } else {
          application_.Get(result);
        }
        return;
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
  [[nodiscard]] IUvraObject* ParentObject() const { return parent_; }

  // The macro's project, one per macro name for the object's life.
  Project* ProjectOf(const StoredMacro& macro) {
    auto& p = projects_[macro.name];
    if (!p) p = new Project(macro.name, macro.script);
    p->SetScript(macro.script);
    return p;
  }

 private:
  ~MacrosObject() override {
    if (parent_) parent_->Release();
    for (auto& [name, p] : projects_) p->Release();
  }

  // A macro file is a compound file of the collection's own layout.
  void LoadFile(const std::u16string& file) {
    Note("Macros.Load " + Utf16ToUtf8(file));
    std::shared_ptr<Storage> root;
    if (const HRESULT hr = OpenCompoundFile(Utf16ToUtf8(file), STGM_READ | STGM_SHARE_DENY_WRITE, &root); Failed(hr)) {
      MacroRaise(hr);
    }
    if (const HRESULT hr = macros_.Load(*root); Failed(hr)) MacroRaise(hr);
    fullName_ = file;
    dirty_ = false;
    saved_ = 1;
  }

  void SaveFile(const std::u16string& file) {
    Note("Macros.SaveAs " + Utf16ToUtf8(file));
    std::shared_ptr<Storage> root;
    const std::uint32_t mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_TRANSACTED;
    if (const HRESULT hr = PrepareCompoundFile(Utf16ToUtf8(file), mode, &root); Failed(hr)) MacroRaise(hr);
    if (const HRESULT hr = macros_.Save(*root); Failed(hr)) MacroRaise(hr);
    if (const HRESULT hr = root->Commit(); Failed(hr)) MacroRaise(hr);
    fullName_ = file;
    dirty_ = false;
    saved_ = 1;
  }

  // The names of a macro file's macros, as an array from 1; the file is
  // read, not loaded. A file that is there but holds no macros to list
  // raises kListUnreadable; a missing one its open error.
  static void ListFile(const std::u16string& file, MacroValueRecord& result) {
    Note("Macros.xovGetList " + Utf16ToUtf8(file));
    std::shared_ptr<Storage> root;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Utf16ToUtf8(file), ec)) MacroRaise(STG_E_FILENOTFOUND);
    if (const HRESULT hr = OpenCompoundFile(Utf16ToUtf8(file), STGM_READ | STGM_SHARE_DENY_WRITE, &root); Failed(hr)) {
      MacroRaise(hr == STG_E_ACCESSDENIED ? hr : kListUnreadable);
    }
    MacroCollection listed;
    if (Failed(listed.Load(*root))) MacroRaise(kListUnreadable);
    MacroValueRecord array;
    MacroSetEmpty(array);
    MacroMakeArray(array);
    array.tag = kTagArrayOwned;
    for (std::int32_t i = 0; i < listed.Count(); ++i) {
      MacroValueRecord name;
      MacroSetEmpty(name);
      SetText(name, listed.Item(i)->name);
      MacroMoveValue(*MacroArraySlotByIndex(array, i + 1), name);
    }
    MacroResetValue(result);
    MacroMoveValue(result, array);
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
  std::u16string fullName_;
  StoredValue application_;
  std::map<std::u16string, Project*> projects_;
  IUvraObject* parent_ = nullptr;
  bool readOnly_ = false;
  bool dirty_ = false;
  std::int32_t saved_ = 0;
};

MacroItem::MacroItem(MacrosObject& owner, std::int32_t index) : TableObject<6>(kMacroMembers), owner_(owner), index_(index) {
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
    case kRun: {
      // Run(argument, run flag): the macro's script runs in the host.
      const std::int32_t flag = args.count > 1 ? MacroRoutinesFor(Arg(args, 1).tag).toLong(Arg(args, 1)) : 0;
      const std::u16string name = macro->name;
      const std::u16string script = macro->script;
      Note("Macro.Run " + Utf16ToUtf8(name) + " " + std::to_string(flag));
      MacroRunScript(script, name);
      return;
    }
    case kProject:
      if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
      owner_.ProjectOf(*macro)->ToValue(result);
      return;
    case kMacroParent:
      if (put) MacroRaise(DISP_E_MEMBERNOTFOUND);
      if (IUvraObject* parent = owner_.ParentObject()) {
        parent->ToValue(result);
      } else {
        MacroNothing()->ToValue(result);
      }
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
