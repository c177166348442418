// The SGML test library. (Named .cc so the per-folder globs leave it to its
// own target.)

#include "tests/modules/sgml_test_library/sgml_test_library.h"

#include <atomic>
#include <string>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/macro/uvra_object.h"

using namespace mavo::platform;
using namespace mavo::automation;
using namespace mavo::ovmavo;
using namespace mavo::tests::sgmltest;

namespace {

ModuleLifetime gModule;

class CTestSgmlLibrary;

// The library's automation object: each member goes through one host slot.
class CTestSgmlPublic : public CAutomationTarget {
 public:
  explicit CTestSgmlPublic(CTestSgmlLibrary& library);
  void GetHostKind(MacroArgList&, MacroValue& result);
  void GetLastPosition(MacroArgList&, MacroValue& result);
  void InsertText(MacroArgList& args, MacroValue& result);
  void GetMode(MacroArgList&, MacroValue& result);
  void PutMode(MacroArgList& args, MacroValue&);
  void ErrorMarks(MacroArgList&, MacroValue& result);

 private:
  CTestSgmlLibrary& library_;
  ModuleObjectToken module_{gModule};
};

class CTestSgmlLibrary : public ISGMLLibrary, public ISGMLParserAccess, public ISGMLLibraryProbe {
 public:
  explicit CTestSgmlLibrary(bool full) : full_(full) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == ISGMLLibrary::kIid) {
      *out = static_cast<ISGMLLibrary*>(this);
    } else if (iid == ISGMLParserAccess::kIid && full_) {
      *out = static_cast<ISGMLParserAccess*>(this);
    } else if (iid == ISGMLLibraryProbe::kIid) {
      *out = static_cast<ISGMLLibraryProbe*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

  // ISGMLLibrary
  HRESULT SetHost(IUnknown* host) override {
    ++setHostCalls_;
    DropHost();
    host_ = host;  // the caller's query reference is the library's now
    if (host_) {
      ISGMLHost* full = nullptr;
      if (host_->QueryInterface(ISGMLHost::kIid, reinterpret_cast<void**>(&full)) == S_OK) {
        // Only a host handed over as the full interface is used as one.
        if (static_cast<IUnknown*>(full) == host_) fullHost_ = full;
        full->Release();
      }
    }
    return S_OK;
  }
  IUvraObject* GetAutomationObject(std::int32_t addRef) override {
    if (!public_) public_ = new CTestSgmlPublic(*this);
    if (addRef) public_->GetDispatch()->AddRef();
    return public_->GetDispatch();
  }
  std::int32_t InsertDroppedItem(std::int32_t position, Storage*) override {
    lastDrop_ = position;
    return dropAnswer_;
  }
  std::int32_t PreTranslateMessage(const MSG* msg) override {
    offered_.push_back(msg ? msg->message : 0);
    return consumes_ ? 1 : 0;
  }
  std::int32_t GetErrorCount(std::int16_t* kind) override {
    if (kind) *kind = errorKind_;
    return errorCount_;
  }
  std::int32_t GetErrorPosition(std::int32_t i) override { return At(positions_, i); }
  std::int32_t GetErrorCode(std::int32_t i) override { return At(codes_, i); }
  std::int32_t MapTextOffset(std::int32_t offset, std::int32_t* position, std::int32_t* count) override {
    // One text unit per SGML character from where the last call ended.
    const std::int32_t from = count ? *count : 0;
    const std::int32_t at = (position ? *position : 0) + (offset - from);
    if (position) *position = at;
    if (count) *count = offset;
    return at;
  }

  // ISGMLLibraryProbe
  IUnknown* HostGiven() override { return host_; }
  ISGMLHost* FullHost() override { return fullHost_; }
  std::int32_t SetHostCalls() override { return setHostCalls_; }
  void SetErrors(std::int16_t kind, std::int32_t count, const std::int32_t* codes,
                 const std::int32_t* positions) override {
    errorKind_ = kind;
    errorCount_ = count;
    codes_.assign(codes, codes + (count > 0 ? count : 0));
    positions_.assign(positions, positions + (count > 0 ? count : 0));
  }
  void SetConsumesMessages(bool on) override { consumes_ = on; }
  std::int32_t OfferedCount() override { return static_cast<std::int32_t>(offered_.size()); }
  std::uint32_t Offered(std::int32_t i) override { return static_cast<std::uint32_t>(At(offered_, i)); }
  void SetDropAnswer(std::int32_t answer) override { dropAnswer_ = answer; }
  std::int32_t LastDropPosition() override { return lastDrop_; }

  virtual ~CTestSgmlLibrary() {
    DropHost();
    if (public_) public_->ExternalRelease();
  }

 private:
  void DropHost() {
    fullHost_ = nullptr;
    if (host_) host_->Release();
    host_ = nullptr;
  }
  template <class T>
  static std::int32_t At(const std::vector<T>& v, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? static_cast<std::int32_t>(v[static_cast<std::size_t>(i)])
                                                             : -1;
  }

  const bool full_;
  std::atomic<std::uint32_t> count_{1};
  ModuleObjectToken module_{gModule};
  IUnknown* host_ = nullptr;
  ISGMLHost* fullHost_ = nullptr;
  std::int32_t setHostCalls_ = 0;
  CTestSgmlPublic* public_ = nullptr;
  std::int16_t errorKind_ = 0;
  std::int32_t errorCount_ = 0;
  std::vector<std::int32_t> codes_, positions_;
  bool consumes_ = false;
  std::vector<std::uint32_t> offered_;
  std::int32_t dropAnswer_ = 0;
  std::int32_t lastDrop_ = -1;

  friend class CTestSgmlPublic;
};

class CFullLibrary final : public CTestSgmlLibrary {
 public:
  CFullLibrary() : CTestSgmlLibrary(true) {}
};
class CBareLibrary final : public CTestSgmlLibrary {
 public:
  CBareLibrary() : CTestSgmlLibrary(false) {}
};

// ---- The automation object ----------------------------------------------------

void CTestSgmlPublic::GetHostKind(MacroArgList&, MacroValue& result) {
  MacroStringRef kind(library_.fullHost_ ? u"ISGMLHost" : library_.host_ ? u"ISGMLHostBase" : u"");
  result.SetString(kind);
}

void CTestSgmlPublic::GetLastPosition(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetLastPosition() : -100);
}

void CTestSgmlPublic::InsertText(MacroArgList& args, MacroValue& result) {
  MacroStringRef s;
  args.GetArg(1)->ToString(s);
  const std::u16string text(s.GetText(), s.GetLength());
  result.SetLong(library_.fullHost_ ? library_.fullHost_->InsertTextAt(args.GetArg(0)->ToLong(),
                                                                      static_cast<std::int32_t>(text.size()),
                                                                      text.data(), 1)
                                    : -100);
}

void CTestSgmlPublic::GetMode(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetSGMLMode() : -100);
}

void CTestSgmlPublic::PutMode(MacroArgList& args, MacroValue&) {
  if (library_.fullHost_) library_.fullHost_->SetSGMLMode(args.GetArg(args.GetCount() - 1)->ToShort());
}

void CTestSgmlPublic::ErrorMarks(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->SetErrorMarks() : -100);
}

constexpr UvraParams kInsertParams{2, 2, nullptr};
constexpr std::uint8_t kTypesInsert[] = {kUvraTypeLong, kUvraTypeLong, kUvraTypeString};
constexpr UvraEntry kGetHostKind{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetHostKind>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetLastPosition{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetLastPosition>, &kMin0, &kNoParams,
                                     kTypesLong};
constexpr UvraEntry kInsertText{Fn<CTestSgmlPublic, &CTestSgmlPublic::InsertText>, &kMin0, &kInsertParams,
                                kTypesInsert};
constexpr UvraEntry kGetMode{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetMode>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutMode{Fn<CTestSgmlPublic, &CTestSgmlPublic::PutMode>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kErrorMarks{Fn<CTestSgmlPublic, &CTestSgmlPublic::ErrorMarks>, &kMin0, &kNoParams, kTypesLong};

constexpr MemberSpec kPublicMembers[] = {
    {u"HostKind", &kGetHostKind, nullptr, kUvraKindProperty},
    {u"LastPosition", &kGetLastPosition, nullptr, kUvraKindProperty},
    {u"InsertText", &kInsertText, nullptr, kUvraKindMethod},
    {u"Mode", &kGetMode, &kPutMode, kUvraKindProperty},
    {u"ErrorMarks", &kErrorMarks, nullptr, kUvraKindMethod},
};
constexpr IID kPublicIid{0x51C0A8E4, 0x7D24, 0x4B6A, {0x93, 0x0E, 0x2C, 0x5F, 0x71, 0x8A, 0x40, 0xD6}};
using PublicClass = MemberClass<kPublicMembers, kPublicIid>;

CTestSgmlPublic::CTestSgmlPublic(CTestSgmlLibrary& library) : CAutomationTarget(&PublicClass::info), library_(library) {}

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  if (clsid && *clsid == kBareClsid) return ServeClassObject<CBareLibrary>(kBareClsid, clsid, iid, out, gModule);
  return ServeClassObject<CFullLibrary>(kFullClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }
