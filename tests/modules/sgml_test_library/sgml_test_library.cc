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
#include "editor-control/converters/sgml_records.h"
#include "platform/com/class_factory.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/macro/uvra_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

using namespace mavo::platform;
using namespace mavo::automation;
using namespace mavo::ovmavo;
using namespace mavo::tests::sgmltest;

namespace {

// The library and its automation object each hold a token of this lifetime, so the unload export
// can tell whether either is still alive.
ModuleLifetime gModule;

// Declared ahead because the automation object keeps a reference to the library, while the library
// in turn makes that object.
class CTestSgmlLibrary;

// The library's automation object: each member goes through one host slot.
class CTestSgmlPublic : public CAutomationTarget {
 public:
  // Defined near the end of the namespace, because it passes on the class information built from
  // the member table, and the table needs the members declared first.
  explicit CTestSgmlPublic(CTestSgmlLibrary& library);
  void GetHostKind(MacroArgList&, MacroValue& result);
  void GetLastPosition(MacroArgList&, MacroValue& result);
  void InsertText(MacroArgList& args, MacroValue& result);
  void GetMode(MacroArgList&, MacroValue& result);
  void PutMode(MacroArgList& args, MacroValue&);
  void ErrorMarks(MacroArgList&, MacroValue& result);
  void PageStyleByte(MacroArgList& args, MacroValue& result);
  void RegisterPageStyle(MacroArgList& args, MacroValue& result);
  void SelectRange(MacroArgList& args, MacroValue& result);
  void PrepareSelection(MacroArgList&, MacroValue& result);
  void EndRangeEdit(MacroArgList&, MacroValue& result);
  void GetSelectionCount(MacroArgList&, MacroValue& result);
  void SelectionRange(MacroArgList& args, MacroValue& result);
  void ElementLength(MacroArgList& args, MacroValue& result);
  void GetCaretPosition(MacroArgList&, MacroValue& result);
  void PlaceInCell(MacroArgList& args, MacroValue& result);
  void OpenStream(MacroArgList& args, MacroValue& result);
  void WriteStream(MacroArgList& args, MacroValue& result);
  void ReadStream(MacroArgList&, MacroValue& result);
  void CommitStream(MacroArgList&, MacroValue& result);
  void CloseStream(MacroArgList&, MacroValue& result);
  void LoadStorage(MacroArgList& args, MacroValue& result);

 private:
  Stream* stream_ = nullptr;  // the host's, until its close
  // Not counted. The library makes this object on demand and gives up its hold on it in its own
  // destructor; the members reach the host through this reference.
  CTestSgmlLibrary& library_;
  ModuleObjectToken module_{gModule};
};

// One object behind three interfaces that share its state. SetHost stores the host that the
// automation members later call, and the probe interface sets up what the library interface then
// answers: errors, message handling and the result of a drop. The probe also reads back what the
// host did, such as the messages it offered and the last drop position.
class CTestSgmlLibrary : public ISGMLLibrary, public ISGMLParserAccess, public ISGMLLibraryProbe {
 public:
  // The flag decides only whether QueryInterface gives out the parser interface; the two derived
  // classes fix it, one each way.
  explicit CTestSgmlLibrary(bool full) : full_(full) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered with the same pointer as ISGMLLibrary. Three bases bring an IUnknown
    // each, and COM identity needs one fixed choice among them.
    if (iid == IID_IUnknown || iid == ISGMLLibrary::kIid) {
      *out = static_cast<ISGMLLibrary*>(this);
    } else if (iid == ISGMLParserAccess::kIid && full_) {
      *out = static_cast<ISGMLParserAccess*>(this);
    } else if (iid == ISGMLLibraryProbe::kIid) {
      *out = static_cast<ISGMLLibraryProbe*>(this);
    } else {
      // The out pointer was already cleared above, so a refused caller holds null and no reference
      // is added.
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override {
    // The count is copied first because the member is gone once the object has deleted itself.
    const std::uint32_t left = --count_;
    if (left == 0) delete this;
    return left;
  }

  // ISGMLLibrary
  HRESULT SetHost(IUnknown* host) override {
    ++setHostCalls_;
    // The old host goes before the new one is stored. Handing over the same host again works too:
    // the old reference is released and the one that came with this call keeps the host alive.
    DropHost();
    host_ = host;  // the caller's query reference is the library's now
    if (host_) {
      ISGMLHost* full = nullptr;
      // The query only finds out what the host can do. A host that offers the full interface but
      // was handed over through another pointer leaves fullHost_ null, so the automation members
      // treat it as a plain host.
      if (host_->QueryInterface(ISGMLHost::kIid, reinterpret_cast<void**>(&full)) == S_OK) {
        // Only a host handed over as the full interface is used as one.
        if (static_cast<IUnknown*>(full) == host_) fullHost_ = full;
        // The query's own reference is given back at once. fullHost_ stays usable without one
        // because it is the same object as host_, whose reference is kept until DropHost.
        full->Release();
      }
    }
    // A null host gets this answer as well, which makes SetHost(null) the way to detach the
    // library from its host.
    return S_OK;
  }
  IUvraObject* GetAutomationObject(std::int32_t addRef) override {
    // Made at the first request and kept, so later requests answer the same object with its open
    // stream still in place.
    if (!public_) public_ = new CTestSgmlPublic(*this);
    // With a nonzero addRef the caller owns a reference and must release it; with 0 the pointer is
    // only borrowed from the library.
    if (addRef) public_->GetDispatch()->AddRef();
    return public_->GetDispatch();
  }
  std::int32_t InsertDroppedItem(std::int32_t position, Storage* item) override {
    // The position is noted before anything can return, so a test can read it even when the drop
    // is refused or its answer was set beforehand.
    lastDrop_ = position;
    // An answer set through the probe wins over the item: the storage is not opened and the host
    // is not called.
    if (dropAnswerSet_) return dropAnswer_;
    std::shared_ptr<Stream> stream;
    // Without an item, a full host or a readable stream named "item" the drop answers 0. The tests
    // run left to right, so the null checks guard the call on the item.
    if (!item || !fullHost_ || item->OpenStream(u"item", STGM_READ | STGM_SHARE_EXCLUSIVE, &stream) != S_OK) return 0;
    std::vector<char16_t> units;
    char16_t unit = 0;
    std::uint32_t read = 0;
    while (stream->Read(&unit, sizeof unit, &read) == S_OK && read == sizeof unit) units.push_back(unit);
    // The loop above stops at the first read that does not fill a whole unit, so an odd last byte
    // is dropped. A stream with no whole unit inserts nothing.
    if (units.empty()) return 0;
    // The length is counted in UTF-16 units, not bytes, and the host's own answer becomes the
    // answer of the drop.
    return fullHost_->InsertElement(position, static_cast<std::int32_t>(units.size()), units.data());
  }
  std::int32_t PreTranslateMessage(const MSG* msg) override {
    // Noted whether or not the message is then consumed, with a null message standing in the list
    // as 0.
    offered_.push_back(msg ? msg->message : 0);
    return consumes_ ? 1 : 0;
  }
  std::int32_t GetErrorCount(std::int16_t* kind) override {
    if (kind) *kind = errorKind_;
    return errorCount_;
  }
  // The index counts from 0, and one outside the stored list answers -1 through At, as for the
  // codes below.
  std::int32_t GetErrorPosition(std::int32_t i) override { return At(positions_, i); }
  std::int32_t GetErrorCode(std::int32_t i) override { return At(codes_, i); }
  std::int32_t MapTextOffset(std::int32_t offset, std::int32_t* position, std::int32_t* count) override {
    // One text unit per SGML character from where the last call ended.
    const std::int32_t from = count ? *count : 0;
    // The caller's two values carry the state between calls. With position 10 and count 4, offset
    // 7 gives 10 + (7 - 4) = 13 and stores 13 and 7; offset 9 then gives 15. With both pointers
    // null the answer is the offset itself.
    const std::int32_t at = (position ? *position : 0) + (offset - from);
    if (position) *position = at;
    if (count) *count = offset;
    return at;
  }

  // The library's other slots and the parser interface, which the bridge's
  // tests never call: each answers its failure.
  IUnknown* GetHost() override { return nullptr; }
  // Null even for the full library, whose parser interface is reached through QueryInterface
  // instead.
  ISGMLParserAccess* GetParserAccess() override { return nullptr; }
  ISGMLStyleAccess* GetStyleAccess() override { return nullptr; }
  std::int32_t LoadFromStream(Stream*) override { return -1; }
  std::int32_t GetFileKind(const char16_t*) override { return -1; }
  std::int32_t GetLineNumber(std::int32_t) override { return -1; }
  HWND GetHostWindow() override { return {}; }
  std::int32_t GetFileDoctype(const char16_t*, HGLOBAL*) override { return -1; }
  char16_t* GetDoctypeText(std::int32_t) override { return nullptr; }
  void SetModified() override {}
  void SetSaved() override {}
  void SetCaretPosition(std::int32_t) override {}
  std::int32_t FormatElementRange(std::int32_t, std::int32_t, const char16_t*) override { return -1; }
  std::int32_t FormatDocument() override { return -1; }
  std::int32_t ShowAliases() override { return -1; }
  std::int16_t GetModeKind() override { return -1; }
  std::int32_t SearchTag(std::int32_t) override { return -1; }
  char16_t* GetSGMLText() override { return nullptr; }
  std::int32_t InsertTag(const char16_t*, const char16_t*, std::int32_t) override { return -1; }
  std::int32_t InsertEntity(const char16_t*) override { return -1; }
  std::int32_t InsertSGMLText(const char16_t*) override { return -1; }
  std::int32_t Verify() override { return -1; }
  std::int32_t JumpError(std::int32_t) override { return -1; }
  char16_t* CollectTags(std::int32_t*) override { return nullptr; }
  char16_t* GetEntityNameAtCaret() override { return nullptr; }
  std::int32_t LoadDTD(const char16_t*, std::int32_t, HGLOBAL*) override { return -1; }
  std::int32_t GetParserLastError() override { return -1; }
  std::int32_t SetDTD(const char16_t*, HGLOBAL*, const char16_t*) override { return -1; }
  void ReleaseDTD() override {}
  std::int32_t GetDTDPath(HGLOBAL*) override { return -1; }
  std::int32_t GetDoctypeName(HGLOBAL*) override { return -1; }
  std::int32_t QueryAvailTag(const char16_t*, HGLOBAL*, std::int32_t*, std::int32_t) override { return -1; }
  std::int32_t GetTagInfo(const char16_t*, SgmlTagInfo*) override { return -1; }
  std::int32_t GetTagItem(std::int32_t, HGLOBAL*) override { return -1; }
  char16_t* GetTagNameText(std::int32_t) override { return nullptr; }
  std::int32_t GetTagList(HGLOBAL*) override { return -1; }
  std::int32_t GetTagName(std::int32_t, HGLOBAL*) override { return -1; }
  std::int32_t EnumTagNames(HGLOBAL*, std::int32_t*) override { return -1; }
  std::int32_t EnumTagIDs(HGLOBAL*, std::int32_t*) override { return -1; }
  std::int32_t GetTagAttributes(std::int32_t, HGLOBAL*, std::int32_t*) override { return -1; }
  std::int32_t GetAttributeInfo(std::int32_t, const char16_t*, SGMLAttributeInfo*) override { return -1; }
  std::int32_t GetGeneralEntity(const char16_t*, std::int32_t*, HGLOBAL*, HGLOBAL*) override { return -1; }
  std::int32_t AddGeneralEntity(const char16_t*, const char16_t*, std::int32_t, const char16_t*) override { return -1; }
  std::int32_t RemoveGeneralEntity(const char16_t*) override { return -1; }
  std::int32_t GetGeneralEntityList(HGLOBAL*, std::int32_t*) override { return -1; }
  std::int32_t GetSGMLInfo(void*) override { return -1; }
  std::int32_t QueryAvailTagList(const char16_t*, const char16_t*, std::int32_t*, HGLOBAL*, std::int32_t) override { return -1; }
  std::int32_t GetTagCount() override { return -1; }
  std::int32_t QueryTag(const char16_t*) override { return -1; }
  std::int32_t IsStandAloneTag(const char16_t*) override { return -1; }
  std::int32_t GetAttributeCount(const char16_t*) override { return -1; }
  char16_t* GetAttributeName(const char16_t*, std::int32_t) override { return nullptr; }
  std::int32_t FindAttribute(const char16_t*, const char16_t*) override { return -1; }
  std::int32_t GetAttributeDefaultKind(const char16_t*, const char16_t*) override { return -1; }
  char16_t* GetAttributeDefaultValue(const char16_t*, const char16_t*) override { return nullptr; }
  std::int32_t GetEnumValueCount(const char16_t*, const char16_t*) override { return -1; }
  char16_t* GetEnumValue(const char16_t*, const char16_t*, std::int32_t) override { return nullptr; }
  std::int32_t GetAttributeValueKind(const char16_t*, const char16_t*) override { return -1; }
  std::int32_t GetEntityCount() override { return -1; }
  std::int32_t GetEntityList(HGLOBAL*) override { return -1; }
  std::int32_t GetEntityType(const char16_t*) override { return -1; }
  std::intptr_t ParseStart(std::int32_t) override { return -1; }
  std::int32_t Parse(std::intptr_t, const char16_t*, std::int32_t) override { return -1; }
  void ParseEnd(std::intptr_t) override {}
  void ReleaseParseResult(std::intptr_t) override {}
  std::intptr_t GetErrorInfo(std::intptr_t, HGLOBAL*) override { return -1; }
  std::int32_t GetNodeType(std::intptr_t) override { return -1; }
  std::intptr_t GetChildNode(std::intptr_t) override { return -1; }
  std::intptr_t GetNextNode(std::intptr_t) override { return -1; }
  std::intptr_t GetPrevNode(std::intptr_t) override { return -1; }
  std::intptr_t GetParentNode(std::intptr_t) override { return -1; }
  const char16_t* GetNodeText(std::intptr_t, std::int32_t*) override { return nullptr; }
  std::int32_t GetNodeTagID(std::intptr_t) override { return -1; }
  const char16_t* GetNodeTagName(std::intptr_t, std::int32_t*) override { return nullptr; }
  std::int32_t GetNodeAttrCount(std::intptr_t) override { return -1; }
  const char16_t* GetNodeAttrName(std::intptr_t, std::int32_t, std::int32_t*) override { return nullptr; }
  const char16_t* GetNodeAttrValue(std::intptr_t, std::int32_t, std::int32_t*) override { return nullptr; }
  const char16_t* GetNodeEntity(std::intptr_t, std::int32_t*) override { return nullptr; }
  const char16_t* GetNodeComment(std::intptr_t, std::int32_t*) override { return nullptr; }
  const char16_t* GetNodeInstruction(std::intptr_t, std::int32_t*) override { return nullptr; }
  std::int32_t GetNodeDoctype(std::intptr_t, HGLOBAL*) override { return -1; }
  std::int32_t GetDoctype() override { return -1; }
  std::int32_t GetNodeNumber(std::intptr_t) override { return -1; }

  // ISGMLLibraryProbe
  IUnknown* HostGiven() override { return host_; }
  ISGMLHost* FullHost() override { return fullHost_; }
  std::int32_t SetHostCalls() override { return setHostCalls_; }
  void SetErrors(std::int16_t kind, std::int32_t count, const std::int32_t* codes,
                 const std::int32_t* positions) override {
    // Replaces the whole error state at once. The arrays are copied, so the caller may free them
    // afterwards, and each must hold count entries.
    errorKind_ = kind;
    errorCount_ = count;
    // A negative count copies nothing, yet errorCount_ keeps it as given, so a test can make
    // GetErrorCount answer a failure value while the lists stay empty.
    codes_.assign(codes, codes + (count > 0 ? count : 0));
    positions_.assign(positions, positions + (count > 0 ? count : 0));
  }
  void SetConsumesMessages(bool on) override { consumes_ = on; }
  std::int32_t OfferedCount() override { return static_cast<std::int32_t>(offered_.size()); }
  // An index outside the list comes back as 0xFFFFFFFF, the unsigned form of the -1 from At, which
  // differs from the 0 noted for a null message.
  std::uint32_t Offered(std::int32_t i) override { return static_cast<std::uint32_t>(At(offered_, i)); }
  void SetDropAnswer(std::int32_t answer) override {
    dropAnswer_ = answer;
    // A separate flag is needed because 0 is itself an answer a test may set. Nothing clears it,
    // so the set answer holds for the rest of the library's life.
    dropAnswerSet_ = true;
  }
  std::int32_t LastDropPosition() override { return lastDrop_; }

  // Virtual because Release deletes through this class while the objects served are of its derived
  // classes.
  virtual ~CTestSgmlLibrary() {
    DropHost();
    // The automation object is counted by itself, so the library only gives up its hold here
    // instead of deleting it.
    if (public_) public_->ExternalRelease();
  }

 private:
  void DropHost() {
    // The uncounted pointer is cleared before the reference that keeps its object alive is
    // released. Null members are fine, so the destructor may call this after a host was already
    // detached.
    fullHost_ = nullptr;
    if (host_) host_->Release();
    host_ = nullptr;
  }
  template <class T>
  static std::int32_t At(const std::vector<T>& v, std::int32_t i) {
    // The sign is tested before the cast to an unsigned size, which would turn -1 into a huge
    // index. In a list of two, index 1 gives the second value, while 2 and -1 both give -1.
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? static_cast<std::int32_t>(v[static_cast<std::size_t>(i)])
                                                             : -1;
  }

  const bool full_;
  // Starts at 1: whoever creates the library holds the first reference and must release it.
  std::atomic<std::uint32_t> count_{1};
  ModuleObjectToken module_{gModule};
  // Holds one reference, taken over from the caller of SetHost and released in DropHost.
  IUnknown* host_ = nullptr;
  // Null, or the same object as host_ seen through its full interface; it has no reference of its
  // own, so it must not outlive host_.
  ISGMLHost* fullHost_ = nullptr;
  std::int32_t setHostCalls_ = 0;
  CTestSgmlPublic* public_ = nullptr;
  // The kind and count are answered together by GetErrorCount, while the codes and positions are
  // read one index at a time.
  std::int16_t errorKind_ = 0;
  std::int32_t errorCount_ = 0;
  std::vector<std::int32_t> codes_, positions_;
  bool consumes_ = false;
  std::vector<std::uint32_t> offered_;
  std::int32_t dropAnswer_ = 0;
  bool dropAnswerSet_ = false;
  // Stays -1 until the first drop is offered.
  std::int32_t lastDrop_ = -1;

  // The automation members read host_ and fullHost_ directly, which are private here.
  friend class CTestSgmlPublic;
};

// The class factory template is given a class and no constructor arguments, so each kind of
// library has its own type with a default constructor.
class CFullLibrary final : public CTestSgmlLibrary {
 public:
  CFullLibrary() : CTestSgmlLibrary(true) {}
};
// The same library without the parser interface, for a host that must cope when the query for it
// fails.
class CBareLibrary final : public CTestSgmlLibrary {
 public:
  CBareLibrary() : CTestSgmlLibrary(false) {}
};

// ---- The automation object ----------------------------------------------------

void CTestSgmlPublic::GetHostKind(MacroArgList&, MacroValue& result) {
  // Shows which way SetHost took the host: the full name when it can be used as one, the base name
  // when only a plain host is held, and an empty text before any host is set or after it is
  // removed.
  MacroStringRef kind(library_.fullHost_ ? u"ISGMLHost" : library_.host_ ? u"ISGMLHostBase" : u"");
  result.SetString(kind);
}

void CTestSgmlPublic::GetLastPosition(MacroArgList&, MacroValue& result) {
  // Here and in the members below, -100 is the test library's own mark for having no full host to
  // ask.
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetLastPosition() : -100);
}

void CTestSgmlPublic::InsertText(MacroArgList& args, MacroValue& result) {
  MacroStringRef s;
  args.GetArg(1)->ToString(s);
  // The text is copied by its length, so the units and the count passed to the host agree even if
  // the text holds a NUL.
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
  // The new value is taken from the end of the argument list, where a property put carries it.
  // Without a full host the put has no effect and reports nothing.
  if (library_.fullHost_) library_.fullHost_->SetSGMLMode(args.GetArg(args.GetCount() - 1)->ToShort());
}

void CTestSgmlPublic::ErrorMarks(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->SetErrorMarks() : -100);
}

void CTestSgmlPublic::PageStyleByte(MacroArgList& args, MacroValue& result) {
  SGMLPageStyle style{};
  const std::int32_t offset = args.GetArg(0)->ToLong();
  // The offset is checked before it indexes the style bytes, so 0 to 41 are accepted. The host is
  // asked last, and a nonzero answer from it counts as failure, unlike in SelectionRange.
  if (!library_.fullHost_ || offset < 0 || offset >= 42 || library_.fullHost_->GetCurrentPageStyle(&style) != 0) {
    return result.SetLong(-100);
  }
  result.SetLong(style.bytes[offset]);
}

void CTestSgmlPublic::RegisterPageStyle(MacroArgList& args, MacroValue& result) {
  MacroStringRef s;
  args.GetArg(0)->ToString(s);
  const std::u16string name(s.GetText(), s.GetLength());
  const std::int32_t offset = args.GetArg(1)->ToLong();
  SGMLPageStyle style{};
  ISGMLHost* host = library_.fullHost_;
  if (!host || offset < 0 || offset >= 42) return result.SetLong(-100);
  // The current style is the starting point, so the registered one differs from it in at most one
  // byte. If the host cannot give it, its own answer is passed on and not -100.
  if (const std::int32_t got = host->GetCurrentPageStyle(&style); got != 0) return result.SetLong(got);
  // Only the low eight bits are kept: 0x1FF is stored as 0xFF and 256 as 0.
  style.bytes[offset] = static_cast<std::uint8_t>(args.GetArg(2)->ToLong());
  std::uint16_t key = 0xFFFF;
  const std::int32_t answer = host->RegisterPageStyle(&style, name.c_str(), &key, 0xFFFF);
  // One number carries both outcomes: the key the host wrote when it answered 0, otherwise the
  // host's answer itself. A key still at 65535 means the host reported success without writing
  // one.
  result.SetLong(answer == 0 ? key : answer);
}

void CTestSgmlPublic::SelectRange(MacroArgList& args, MacroValue& result) {
  ISGMLHost* host = library_.fullHost_;
  result.SetLong(host ? host->SelectRange(args.GetArg(0)->ToLong(), args.GetArg(1)->ToLong(), args.GetArg(2)->ToLong())
                      : -100);
}

void CTestSgmlPublic::PrepareSelection(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->PrepareSelection() : -100);
}

void CTestSgmlPublic::EndRangeEdit(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->EndRangeEdit() : -100);
}

void CTestSgmlPublic::GetSelectionCount(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetSelectionCount() : -100);
}

void CTestSgmlPublic::SelectionRange(MacroArgList& args, MacroValue& result) {
  std::int32_t start = -1, end = -1;
  std::u16string text;
  // Here a nonzero answer means the range was found. The text is then the start and end with a
  // blank between them, such as "3 8"; with no such selection or no full host it stays empty.
  if (library_.fullHost_ && library_.fullHost_->GetSelectionRange(args.GetArg(0)->ToLong(), &start, &end) != 0) {
    // The digits, blank and minus sign are plain ASCII, so widening them one by one gives the same
    // text in UTF-16.
    for (char c : std::to_string(start) + " " + std::to_string(end)) text.push_back(static_cast<char16_t>(c));
  }
  MacroStringRef r(text.c_str());
  result.SetString(r);
}

void CTestSgmlPublic::ElementLength(MacroArgList& args, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetElementLength(args.GetArg(0)->ToLong()) : -100);
}

void CTestSgmlPublic::GetCaretPosition(MacroArgList&, MacroValue& result) {
  result.SetLong(library_.fullHost_ ? library_.fullHost_->GetCaretPosition() : -100);
}

namespace {
// Turns an argument into an owned string. The string reference inside ends with this function, so
// the text is copied out by its length before that.
std::u16string ArgText(MacroArgList& args, int i) {
  MacroStringRef s;
  args.GetArg(i)->ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}
}  // namespace

// The document's file as the library reads and writes it: the stream the
// host opens (an empty path: none given), written and read one byte per
// unit of a text.
void CTestSgmlPublic::OpenStream(MacroArgList& args, MacroValue& result) {
  ISGMLHost* host = library_.fullHost_;
  if (!host) return result.SetLong(-100);
  const std::u16string path = ArgText(args, 0);
  stream_ = reinterpret_cast<Stream*>(this);  // a host must write its answer, even none
  // The host writes its stream straight into stream_, which the write and read members then use
  // until CloseStream. The answer is passed on unchanged.
  result.SetLong(host->OpenDocumentStream(path.empty() ? nullptr : path.c_str(), &stream_, args.GetArg(1)->ToLong()));
}

void CTestSgmlPublic::WriteStream(MacroArgList& args, MacroValue& result) {
  if (!stream_) return result.SetLong(-100);
  std::string bytes;
  // Only the low byte of each unit is written, so a test can spell out raw bytes as text: U+00E3
  // writes 0xE3, and U+3042 would write just 0x42.
  for (char16_t c : ArgText(args, 0)) bytes.push_back(static_cast<char>(c));
  std::uint32_t written = 0;
  // The answer is the number of bytes the stream says it took, or -1 when the write fails; -100
  // above means that no stream is open.
  result.SetLong(stream_->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written) == S_OK
                     ? static_cast<std::int32_t>(written)
                     : -1);
}

void CTestSgmlPublic::ReadStream(MacroArgList&, MacroValue& result) {
  std::u16string text;
  char byte = 0;
  // Reading starts at the stream's current position and stops at the first failed or empty read.
  // Each byte goes through unsigned char, so 0xE3 becomes U+00E3 and is not sign-extended to
  // 0xFFE3. Without a stream the text is empty.
  std::uint32_t read = 0;
  while (stream_ && stream_->Read(&byte, 1, &read) == S_OK && read == 1) text.push_back(static_cast<unsigned char>(byte));
  MacroStringRef r(text.c_str());
  result.SetString(r);
}

void CTestSgmlPublic::CommitStream(MacroArgList&, MacroValue& result) {
  // The commit goes to the host and not to the stream, as the host opened it and keeps charge of
  // it.
  result.SetLong(library_.fullHost_ ? library_.fullHost_->CommitDocumentStream() : -100);
}

void CTestSgmlPublic::CloseStream(MacroArgList&, MacroValue& result) {
  if (!library_.fullHost_) return result.SetLong(-100);
  // Forgotten before the host closes it, so that no later read or write touches a closed stream.
  // It is not released here because it belongs to the host.
  stream_ = nullptr;
  result.SetLong(library_.fullHost_->CloseDocumentStream());
}

// A document file handed over as a storage; with a creator given its
// properties name that creator and release first (in the storage only).
void CTestSgmlPublic::LoadStorage(MacroArgList& args, MacroValue& result) {
  std::shared_ptr<Storage> storage;
  // A missing full host and a file that cannot be opened share the answer -100. The host is tested
  // first, so without one the file is left unopened.
  if (!library_.fullHost_ ||
      OpenCompoundFile(Utf16ToUtf8(ArgText(args, 0)), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED,
                       &storage) != S_OK) {
    return result.SetLong(-100);
  }
  const std::u16string creator = ArgText(args, 1);
  // With an empty creator the properties are left alone, and the release argument is not read.
  if (!creator.empty()) {
    FileProperties props;
    // The properties are read in full, two of them are changed, and then they are written back, so
    // the others keep their values. The answers -101 and -102 tell a failed read from a failed
    // write.
    if (props.Read(*storage) != S_OK) return result.SetLong(-101);
    props.SetString(0x10000020, creator);
    props.SetInt(0x10000021, args.GetArg(2)->ToLong());
    // The storage was opened as transacted and is not committed here, so the host sees the changed
    // properties while the file keeps its old ones.
    if (props.Write(*storage) != S_OK) return result.SetLong(-102);
  }
  // The host gets a plain pointer. This function's share in the storage ends on return, so the
  // pointer by itself does not keep it open afterwards.
  result.SetLong(library_.fullHost_->LoadDocumentStorage(storage.get()));
}

// As the library places an item in a ruled cell: the cell's width, then the
// item's units at the cell's start, in an undo group of its own as every
// library operation has; "width answer", empty without the access.
void CTestSgmlPublic::PlaceInCell(MacroArgList& args, MacroValue& result) {
  CKeisenCellAccess* access = nullptr;
  // The plain host is asked, not the full one, because the cell access is an interface of its own
  // that a host may offer without being used as a full one.
  IUnknown* host = library_.host_;
  if (!host || host->QueryInterface(CKeisenCellAccess::kIid, reinterpret_cast<void**>(&access)) != S_OK || !access) {
    return;
  }
  MacroStringRef s;
  args.GetArg(1)->ToString(s);
  const std::u16string units(s.GetText(), s.GetLength());
  const std::int32_t key = args.GetArg(0)->ToLong();
  const std::uint16_t width = access->GetCellTagSpan(key);
  // Passed by address, so the host may change it; the count going in is in units, and what comes
  // back is not looked at.
  std::int32_t length = static_cast<std::int32_t>(units.size());
  // The group opened with 1 must be closed with 0 whatever the insertion answers, which is why the
  // answer is kept and judged only afterwards.
  if (library_.fullHost_) library_.fullHost_->GroupUndo(1);
  const HRESULT answer = access->InsertCellText(key, units.data(), &length, nullptr);
  if (library_.fullHost_) library_.fullHost_->GroupUndo(0);
  // Gives back the reference that the query above added; nothing uses the access after this.
  access->Release();
  std::u16string text;
  // The answer is printed as an unsigned decimal. A width of 12 with S_OK gives "12 0", while
  // E_FAIL, 0x80004005, would show as 2147500037.
  for (char c : std::to_string(width) + " " + std::to_string(static_cast<std::uint32_t>(answer))) {
    text.push_back(static_cast<char16_t>(c));
  }
  MacroStringRef r(text.c_str());
  result.SetString(r);
}

// Both counts equal the number of arguments the member reads, here two, since the members fetch
// their arguments without checking how many came.
constexpr UvraParams kInsertParams{2, 2, nullptr};
// The first entry is the type of the result and the rest are the arguments in order: a long
// answer, then a long position and the text. The other type lists follow the same order and must
// match the GetArg indexes in the members.
constexpr std::uint8_t kTypesInsert[] = {kUvraTypeLong, kUvraTypeLong, kUvraTypeString};
constexpr UvraEntry kGetHostKind{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetHostKind>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetLastPosition{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetLastPosition>, &kMin0, &kNoParams,
                                     kTypesLong};
constexpr UvraEntry kInsertText{Fn<CTestSgmlPublic, &CTestSgmlPublic::InsertText>, &kMin0, &kInsertParams,
                                kTypesInsert};
constexpr UvraEntry kGetMode{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetMode>, &kMin0, &kNoParams, kTypesLong};
// The put half of Mode; it shares its table row with the get entry above, and its value arrives as
// a short, matching ToShort in the member.
constexpr UvraEntry kPutMode{Fn<CTestSgmlPublic, &CTestSgmlPublic::PutMode>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kErrorMarks{Fn<CTestSgmlPublic, &CTestSgmlPublic::ErrorMarks>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraParams kOneParam{1, 1, nullptr};
constexpr UvraParams kThreeParams{3, 3, nullptr};
constexpr std::uint8_t kTypesLongOfLong[] = {kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesStringOfLong[] = {kUvraTypeString, kUvraTypeLong};
// A long result, then the style name, the offset of the byte to change and its new value.
constexpr std::uint8_t kTypesRegister[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesSelect[] = {kUvraTypeLong, kUvraTypeLong, kUvraTypeLong, kUvraTypeLong};
constexpr UvraEntry kPageStyleByte{Fn<CTestSgmlPublic, &CTestSgmlPublic::PageStyleByte>, &kMin0, &kOneParam,
                                   kTypesLongOfLong};
constexpr UvraEntry kRegisterPageStyle{Fn<CTestSgmlPublic, &CTestSgmlPublic::RegisterPageStyle>, &kMin0,
                                       &kThreeParams, kTypesRegister};
constexpr UvraEntry kSelectRange{Fn<CTestSgmlPublic, &CTestSgmlPublic::SelectRange>, &kMin0, &kThreeParams,
                                 kTypesSelect};
constexpr UvraEntry kPrepareSelection{Fn<CTestSgmlPublic, &CTestSgmlPublic::PrepareSelection>, &kMin0, &kNoParams,
                                      kTypesLong};
constexpr UvraEntry kEndRangeEdit{Fn<CTestSgmlPublic, &CTestSgmlPublic::EndRangeEdit>, &kMin0, &kNoParams,
                                  kTypesLong};
constexpr UvraEntry kSelectionCount{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetSelectionCount>, &kMin0, &kNoParams,
                                    kTypesLong};
constexpr UvraEntry kElementLength{Fn<CTestSgmlPublic, &CTestSgmlPublic::ElementLength>, &kMin0, &kOneParam,
                                   kTypesLongOfLong};
constexpr UvraEntry kCaretPosition{Fn<CTestSgmlPublic, &CTestSgmlPublic::GetCaretPosition>, &kMin0, &kNoParams,
                                   kTypesLong};
// Takes the same arguments as InsertText but gives a string, because PlaceInCell answers two
// numbers in one text.
constexpr std::uint8_t kTypesPlace[] = {kUvraTypeString, kUvraTypeLong, kUvraTypeString};
constexpr UvraEntry kPlaceInCell{Fn<CTestSgmlPublic, &CTestSgmlPublic::PlaceInCell>, &kMin0, &kInsertParams,
                                 kTypesPlace};
constexpr std::uint8_t kTypesOpen[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeLong};
constexpr std::uint8_t kTypesLongOfString[] = {kUvraTypeLong, kUvraTypeString};
constexpr UvraEntry kOpenStream{Fn<CTestSgmlPublic, &CTestSgmlPublic::OpenStream>, &kMin0, &kInsertParams, kTypesOpen};
constexpr UvraEntry kWriteStream{Fn<CTestSgmlPublic, &CTestSgmlPublic::WriteStream>, &kMin0, &kOneParam,
                                 kTypesLongOfString};
constexpr UvraEntry kReadStream{Fn<CTestSgmlPublic, &CTestSgmlPublic::ReadStream>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kCommitStream{Fn<CTestSgmlPublic, &CTestSgmlPublic::CommitStream>, &kMin0, &kNoParams,
                                  kTypesLong};
constexpr UvraEntry kCloseStream{Fn<CTestSgmlPublic, &CTestSgmlPublic::CloseStream>, &kMin0, &kNoParams, kTypesLong};
// A long result, then the file path, the creator and the release; an empty creator is how a caller
// leaves the properties unchanged.
constexpr std::uint8_t kTypesLoadStorage[] = {kUvraTypeLong, kUvraTypeString, kUvraTypeString, kUvraTypeLong};
constexpr UvraEntry kLoadStorage{Fn<CTestSgmlPublic, &CTestSgmlPublic::LoadStorage>, &kMin0, &kThreeParams,
                                 kTypesLoadStorage};
constexpr UvraEntry kSelectionRange{Fn<CTestSgmlPublic, &CTestSgmlPublic::SelectionRange>, &kMin0, &kOneParam,
                                    kTypesStringOfLong};

// Ties the names that macros use to the entries above: the name, the get or call entry, the put
// entry and the kind. Only Mode has a put entry, so the other properties are read-only. A new
// member needs its entry and a row here to be reachable.
constexpr MemberSpec kPublicMembers[] = {
    {u"HostKind", &kGetHostKind, nullptr, kUvraKindProperty},
    {u"LastPosition", &kGetLastPosition, nullptr, kUvraKindProperty},
    {u"InsertText", &kInsertText, nullptr, kUvraKindMethod},
    {u"Mode", &kGetMode, &kPutMode, kUvraKindProperty},
    {u"ErrorMarks", &kErrorMarks, nullptr, kUvraKindMethod},
    {u"PageStyleByte", &kPageStyleByte, nullptr, kUvraKindMethod},
    {u"RegisterPageStyle", &kRegisterPageStyle, nullptr, kUvraKindMethod},
    {u"SelectRange", &kSelectRange, nullptr, kUvraKindMethod},
    {u"PrepareSelection", &kPrepareSelection, nullptr, kUvraKindMethod},
    {u"EndRangeEdit", &kEndRangeEdit, nullptr, kUvraKindMethod},
    {u"SelectionCount", &kSelectionCount, nullptr, kUvraKindProperty},
    {u"SelectionRange", &kSelectionRange, nullptr, kUvraKindMethod},
    {u"ElementLength", &kElementLength, nullptr, kUvraKindMethod},
    {u"CaretPosition", &kCaretPosition, nullptr, kUvraKindProperty},
    {u"PlaceInCell", &kPlaceInCell, nullptr, kUvraKindMethod},
    {u"OpenStream", &kOpenStream, nullptr, kUvraKindMethod},
    {u"WriteStream", &kWriteStream, nullptr, kUvraKindMethod},
    {u"ReadStream", &kReadStream, nullptr, kUvraKindMethod},
    {u"CommitStream", &kCommitStream, nullptr, kUvraKindMethod},
    {u"CloseStream", &kCloseStream, nullptr, kUvraKindMethod},
    {u"LoadStorage", &kLoadStorage, nullptr, kUvraKindMethod},
};
constexpr IID kPublicIid{0x51C0A8E4, 0x7D24, 0x4B6A, {0x93, 0x0E, 0x2C, 0x5F, 0x71, 0x8A, 0x40, 0xD6}};
using PublicClass = MemberClass<kPublicMembers, kPublicIid>;

// Placed after the table because the class information is built from it at compile time.
CTestSgmlPublic::CTestSgmlPublic(CTestSgmlLibrary& library) : CAutomationTarget(&PublicClass::info), library_(library) {}

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  // The id is tested for null before it is compared. Anything but the bare library's id goes to
  // the call below, which passes the asked id along with the full library's.
  if (clsid && *clsid == kBareClsid) return ServeClassObject<CBareLibrary>(kBareClsid, clsid, iid, out, gModule);
  return ServeClassObject<CFullLibrary>(kFullClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }
