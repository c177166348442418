#include "macro-library/appshell/key_assigns.h"

#include <algorithm>
#include <new>
#include <optional>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/counted_enumerator.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::int16_t kShiftBit = 1;
constexpr std::int16_t kCtrlBit = 2;
constexpr std::int16_t kAltBit = 4;

struct KeyName {
  std::string_view name;
  std::int16_t code;
};

// The names of keys, searched in this order; the first hit wins.
constexpr KeyName kKeyNames[] = {
    {"{BS}", 8},     {"{INS}", 45},   {"{DEL}", 46},   {"{PUP}", 33},   {"{PDOWN}", 34}, {"{UP}", 38},
    {"{DOWN}", 40},  {"{LEFT}", 37},  {"{RIGHT}", 39}, {"{CLR}", 36},   {"{HELP}", 35},  {"{END}", 35},
    {"{TAB}", 9},    {"{ESC}", 27},   {"{ENTER}", 13}, {"{F1}", 112},   {"{F2}", 113},   {"{F3}", 114},
    {"{F4}", 115},   {"{F5}", 116},   {"{F6}", 117},   {"{F7}", 118},   {"{F8}", 119},   {"{F9}", 120},
    {"{F10}", 121},  {"{F11}", 122},  {"{F12}", 123},  {"{F13}", 124},  {"{F14}", 125},  {"{F15}", 126},
    {"{F16}", 127},  {"{F17}", 128},  {"{F18}", 129},  {"{F19}", 130},  {"{F20}", 131},  {"{F21}", 132},
    {"{F22}", 133},  {"{F23}", 134},  {"{F24}", 135},  {"{^}", 222},    {"-", 189},      {"_", 189},
    {"\\", 220},     {"@", 192},      {"[", 219},      {";", 187},      {":", 186},      {"]", 221},
    {",", 188},      {".", 190},      {"/", 191},
};
// Names of shifted keys: a hit also sets the Shift bit.
constexpr KeyName kShiftedKeyNames[] = {
    {"{HOME}", 36}, {"{~}", 222}, {"{#}", 51}, {"{{}", 219}, {"{}}", 221},
};

// Codes of keys that the name tables hold under another code.
constexpr std::int16_t KeyCodeAlias(std::int16_t code) {
  switch (code) {
    case 47: return 35;
    case 223: return 189;
    case 226: return 220;
    default: return code;
  }
}

std::optional<std::int16_t> LookUp(std::span<const KeyName> table, std::string_view name) {
  for (const KeyName& key : table) {
    if (key.name == name) return key.code;
  }
  return std::nullopt;
}

// A key name's single-byte form: empty when it cannot be held one byte a
// character or does not come back as it went.
std::string KeyNameBytes(std::u16string_view name) {
  std::string ansi = platform::UnicodeToAnsi(name);
  if (ansi.size() > name.size()) return {};
  const std::optional<std::u16string> back = platform::AnsiToUnicodeStrict(ansi);
  if (!back || *back != name) return {};
  return ansi;
}

std::u16string ArgText(const MacroArgList& args, std::uint32_t i) {
  automation::MacroStringRef text;
  args.GetArg(i)->ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

std::string DiskPath(const std::string& ansi) { return platform::Utf16ToUtf8(platform::AnsiToUnicode(ansi)); }

void SetAssign(MacroValue& result, CKeyAssign* assign) {
  if (assign) result.SetObject(assign->GetDispatch(), automation::kObjectAddRef);
}

// A parsed assignment of the mode, or null when the name or script is empty
// or the name names no key.
CKeyAssign* MakeAssign(CKeyAssigns* owner, std::int16_t mode, std::u16string_view name, std::u16string script,
                       std::int16_t kind) {
  KeyAssignRecord record;
  record.mode = mode;
  record.kind = kind;
  record.name = KeyNameBytes(name);
  record.script = std::move(script);
  if (record.name.empty() || record.script.empty()) return nullptr;
  if (!ParseKeyName(record.name, record.keyCode, record.bits)) return nullptr;
  return new CKeyAssign(owner, std::move(record));
}

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;
using KA = CKeyAssign;
using KS = CKeyAssigns;

constexpr std::uint32_t kMin2 = 2;
constexpr std::uint32_t kMin3 = 3;
constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
constexpr platform::UvraParams kThreeArgs{3, 3, nullptr};
constexpr platform::UvraParams kOptionalArg{0, 1, nullptr};

constexpr platform::UvraEntry kGet(platform::UvraMemberFn fn, const std::uint8_t* types) {
  return {fn, &kMin0, &automation::kNoParams, types};
}
constexpr platform::UvraEntry kPut(platform::UvraMemberFn fn) {
  return {fn, &kMin0, &automation::kOneValue, automation::kTypesPutAny};
}

constexpr platform::UvraEntry kAssignMode = kGet(Fn<KA, &KA::Mode>, automation::kTypesShort);
constexpr platform::UvraEntry kAssignKeyCode = kGet(Fn<KA, &KA::KeyCode>, automation::kTypesShort);
constexpr platform::UvraEntry kAssignExtKeyCode = kGet(Fn<KA, &KA::ExtKeyCode>, automation::kTypesShort);
constexpr platform::UvraEntry kAssignKind = kGet(Fn<KA, &KA::Kind>, automation::kTypesShort);
constexpr platform::UvraEntry kAssignName = kGet(Fn<KA, &KA::Name>, automation::kTypesAny);
constexpr platform::UvraEntry kAssignScript = kGet(Fn<KA, &KA::Script>, automation::kTypesString);
constexpr platform::UvraEntry kAssignGetCaption = kGet(Fn<KA, &KA::GetCaption>, automation::kTypesAny);
constexpr platform::UvraEntry kAssignPutCaption = kPut(Fn<KA, &KA::PutCaption>);
constexpr platform::UvraEntry kAssignDelete = kGet(Fn<KA, &KA::Delete>, automation::kTypesBool);

constexpr MemberSpec kAssignSpecs[] = {
    {u"MODE", &kAssignMode, nullptr, platform::kUvraKindProperty},
    {u"KEYCODE", &kAssignKeyCode, nullptr, platform::kUvraKindProperty},
    {u"EXTKEYCODE", &kAssignExtKeyCode, nullptr, platform::kUvraKindProperty},
    {u"KIND", &kAssignKind, nullptr, platform::kUvraKindProperty},
    {u"NAME", &kAssignName, nullptr, platform::kUvraKindProperty},
    {u"SCRIPT", &kAssignScript, nullptr, platform::kUvraKindProperty},
    {u"CAPTION", &kAssignGetCaption, &kAssignPutCaption, platform::kUvraKindProperty},
    {u"DELETE", &kAssignDelete, nullptr, platform::kUvraKindMethod},
};

constexpr platform::UvraEntry kTableApplication = kGet(Fn<KS, &KS::Application>, automation::kTypesObject);
constexpr platform::UvraEntry kTableParent = kGet(Fn<KS, &KS::Parent>, automation::kTypesAny);
constexpr platform::UvraEntry kTableCount = kGet(Fn<KS, &KS::CountMember>, automation::kTypesLong);
constexpr platform::UvraEntry kTableGetMode = kGet(Fn<KS, &KS::GetMode>, automation::kTypesShort);
constexpr platform::UvraEntry kTablePutMode = kPut(Fn<KS, &KS::PutMode>);
constexpr platform::UvraEntry kTableGetFileName = kGet(Fn<KS, &KS::GetFileName>, automation::kTypesAny);
constexpr platform::UvraEntry kTablePutFileName = kPut(Fn<KS, &KS::PutFileName>);
constexpr platform::UvraEntry kTableGetVersion = kGet(Fn<KS, &KS::GetVersion>, automation::kTypesLong);
constexpr platform::UvraEntry kTablePutVersion = kPut(Fn<KS, &KS::PutVersion>);
constexpr platform::UvraEntry kTableAdd{Fn<KS, &KS::Add>, &kMin3, &kThreeArgs, automation::kTypesAny};
constexpr platform::UvraEntry kTableNewEnum = kGet(Fn<KS, &KS::NewEnum>, automation::kTypesAny);
constexpr platform::UvraEntry kTableGetKey{Fn<KS, &KS::GetKey>, &kMin2, &kTwoArgs, automation::kTypesAny};
constexpr platform::UvraEntry kTableItem{Fn<KS, &KS::Item>, &kMin1, &automation::kOneArg, automation::kTypesAny};
constexpr platform::UvraEntry kTableLoad{Fn<KS, &KS::Load>, &kMin1, &automation::kOneArg, automation::kTypesLong};
constexpr platform::UvraEntry kTableSave{Fn<KS, &KS::Save>, &kMin0, &kOptionalArg, automation::kTypesLong};
constexpr platform::UvraEntry kTableDeleteAll = kGet(Fn<KS, &KS::DeleteAll>, automation::kTypesBool);

constexpr MemberSpec kTableSpecs[] = {
    {u"APPLICATION", &kTableApplication, nullptr, platform::kUvraKindProperty},
    {u"PARENT", &kTableParent, nullptr, platform::kUvraKindProperty},
    {u"COUNT", &kTableCount, nullptr, platform::kUvraKindProperty},
    {u"MODE", &kTableGetMode, &kTablePutMode, platform::kUvraKindProperty},
    {u"FILENAME", &kTableGetFileName, &kTablePutFileName, platform::kUvraKindProperty},
    {u"VERSION", &kTableGetVersion, &kTablePutVersion, platform::kUvraKindProperty},
    {u"ADD", &kTableAdd, nullptr, platform::kUvraKindMethod},
    {u"_NEWENUM", &kTableNewEnum, nullptr, platform::kUvraKindMethod},
    {u"GETKEY", &kTableGetKey, nullptr, platform::kUvraKindMethod},
    {u"ITEM", &kTableItem, nullptr, platform::kUvraKindMethod},
    {u"LOAD", &kTableLoad, nullptr, platform::kUvraKindMethod},
    {u"SAVE", &kTableSave, nullptr, platform::kUvraKindMethod},
    {u"DELETEALL", &kTableDeleteAll, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E26-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kKeyAssignIid{0x7A3D0E26, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};
// {7A3D0E27-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kKeyAssignsIid{0x7A3D0E27, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

// The enumerator a table hands out for loops over all its assignments, in
// array order; it keeps its table alive while it is held.
class CEnumKeyAssign final : public CountedEnumerator<platform::MacroEnumerator> {
 public:
  explicit CEnumKeyAssign(CKeyAssigns* table) : table_(table) { table_->ExternalAddRef(); }

 private:
  ~CEnumKeyAssign() override { table_->ExternalRelease(); }
  std::uint32_t ItemCount() override { return static_cast<std::uint32_t>(table_->Count()); }
  void GetItem(std::uint32_t i, platform::MacroValueRecord& out) override {
    static_cast<MacroValue&>(out).SetObject(table_->At(i)->GetDispatch(), automation::kObjectAddRef);
  }
  MacroEnumerator* NewEnumerator() override { return new (std::nothrow) CEnumKeyAssign(table_); }

  CKeyAssigns* table_;  // one reference
};

}  // namespace

bool ParseKeyName(std::string& name, std::int16_t& code, std::int16_t& bits) {
  if (name.empty()) return false;
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  std::int16_t collected = 0;
  std::string_view rest = name;
  while (!rest.empty()) {
    const char c = rest.front();
    const std::int16_t bit = c == '~' ? kShiftBit : c == '^' ? kCtrlBit : c == '#' ? kAltBit : 0;
    if (bit == 0) break;
    if ((collected & bit) != 0) return false;
    collected = static_cast<std::int16_t>(collected | bit);
    rest.remove_prefix(1);
  }
  if (rest.empty()) return false;
  const char first = rest.front();
  std::int16_t found = 0;
  if ((first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z')) {
    if (rest.size() != 1) return false;
    found = static_cast<std::int16_t>(first);
  } else if (const auto plain = LookUp(kKeyNames, rest)) {
    found = *plain;
  } else if (const auto shifted = LookUp(kShiftedKeyNames, rest)) {
    found = *shifted;
    collected = static_cast<std::int16_t>(collected | kShiftBit);
  } else {
    return false;
  }
  code = found;
  bits = collected;
  return true;
}

// ---- CKeyAssign ---------------------------------------------------------------

CKeyAssign::CKeyAssign(CKeyAssigns* owner, KeyAssignRecord record)
    : CAutomationTarget(&automation::MemberClass<kAssignSpecs, kKeyAssignIid>::info),
      lock_(LibraryLifetime()),
      owner_(owner),
      record_(std::move(record)) {}

void CKeyAssign::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                              platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  if (removed_) return;
  CAutomationTarget::InvokeMember(member, name, flags, args, result);
}

void CKeyAssign::Mode(MacroArgList&, MacroValue& result) { result.SetShort(record_.mode); }
void CKeyAssign::KeyCode(MacroArgList&, MacroValue& result) { result.SetShort(record_.keyCode); }
void CKeyAssign::ExtKeyCode(MacroArgList&, MacroValue& result) { result.SetShort(record_.bits); }
void CKeyAssign::Kind(MacroArgList&, MacroValue& result) { result.SetShort(record_.kind); }

void CKeyAssign::Name(MacroArgList&, MacroValue& result) {
  if (const auto name = platform::AnsiToUnicodeStrict(record_.name)) SetUtf16Text(result, *name);
}

void CKeyAssign::Script(MacroArgList&, MacroValue& result) { SetUtf16Text(result, record_.script); }

void CKeyAssign::GetCaption(MacroArgList&, MacroValue& result) {
  if (record_.caption) SetUtf16Text(result, *record_.caption);
}

void CKeyAssign::PutCaption(MacroArgList& args, MacroValue&) {
  std::u16string caption = ArgText(args, args.GetCount() == 0 ? 0 : args.GetCount() - 1);
  if (caption.empty()) {
    record_.caption.reset();
  } else {
    record_.caption = std::move(caption);
  }
}

void CKeyAssign::Delete(MacroArgList&, MacroValue& result) {
  // The collection's reference may be the last but the caller's.
  ExternalAddRef();
  const bool found = owner_->Remove(this);
  removed_ = true;
  result.SetBool(found ? 1 : 0);
  ExternalRelease();
}

// ---- CKeyAssigns --------------------------------------------------------------

CKeyAssigns::CKeyAssigns()
    : CAutomationTarget(&automation::MemberClass<kTableSpecs, kKeyAssignsIid>::info), lock_(LibraryLifetime()) {}

CKeyAssigns::~CKeyAssigns() { ReleaseAll(); }

void CKeyAssigns::ReleaseAll() {
  std::vector<CKeyAssign*> gone;
  gone.swap(assigns_);
  for (CKeyAssign* assign : gone) {
    assign->MarkRemoved();
    assign->ExternalRelease();
  }
}

bool CKeyAssigns::Remove(CKeyAssign* assign) {
  const auto at = std::find(assigns_.begin(), assigns_.end(), assign);
  if (at == assigns_.end()) return false;
  assigns_.erase(at);
  assign->MarkRemoved();
  assign->ExternalRelease();
  return true;
}

std::ptrdiff_t CKeyAssigns::Find(std::int16_t mode, std::int16_t code, std::int16_t bits) const {
  for (std::size_t k = 0; k < assigns_.size(); ++k) {
    const KeyAssignRecord& r = assigns_[k]->Record();
    if (r.mode == mode && r.keyCode == code && r.bits == bits) return static_cast<std::ptrdiff_t>(k);
  }
  return -1;
}

void CKeyAssigns::Place(CKeyAssign* assign) {
  const KeyAssignRecord& r = assign->Record();
  const std::ptrdiff_t twin = Find(r.mode, r.keyCode, r.bits);
  if (twin >= 0) {
    CKeyAssign* old = assigns_[static_cast<std::size_t>(twin)];
    assigns_[static_cast<std::size_t>(twin)] = assign;
    old->MarkRemoved();
    old->ExternalRelease();
    return;
  }
  // A new key goes after its mode's last assignment, so a mode's keys keep
  // the order they were added in; a new mode's first key goes at the end.
  const auto last = std::find_if(assigns_.rbegin(), assigns_.rend(),
                                 [&r](const CKeyAssign* a) { return a->Record().mode == r.mode; });
  assigns_.insert(last == assigns_.rend() ? assigns_.end() : last.base(), assign);
}

void CKeyAssigns::SetFileName(std::u16string_view name) {
  if (name.empty()) return;
  std::string ansi = platform::UnicodeToAnsi(name);
  const std::optional<std::u16string> back = platform::AnsiToUnicodeStrict(ansi);
  if (!back || *back != name) return;
  fileName_ = std::move(ansi);
}

void CKeyAssigns::Application(MacroArgList&, MacroValue& result) {
  if (platform::IUvraObject* app = GetApplicationObject()) result.SetObject(app, automation::kObjectHandOver);
}

void CKeyAssigns::Parent(MacroArgList&, MacroValue&) {}

void CKeyAssigns::CountMember(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(assigns_.size()));
}

void CKeyAssigns::GetMode(MacroArgList&, MacroValue& result) { result.SetShort(mode_); }

void CKeyAssigns::PutMode(MacroArgList& args, MacroValue&) {
  mode_ = args.GetArg(args.GetCount() == 0 ? 0 : args.GetCount() - 1)->ToShort();
}

void CKeyAssigns::GetFileName(MacroArgList&, MacroValue& result) {
  if (!fileName_.empty()) SetUtf16Text(result, platform::AnsiToUnicode(fileName_));
}

void CKeyAssigns::PutFileName(MacroArgList& args, MacroValue&) {
  SetFileName(ArgText(args, args.GetCount() == 0 ? 0 : args.GetCount() - 1));
}

void CKeyAssigns::GetVersion(MacroArgList&, MacroValue& result) { result.SetLong(version_); }

void CKeyAssigns::PutVersion(MacroArgList& args, MacroValue&) {
  version_ = args.GetArg(args.GetCount() == 0 ? 0 : args.GetCount() - 1)->ToLong();
}

void CKeyAssigns::Add(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgText(args, 0);
  std::u16string script = ArgText(args, 1);
  const std::int16_t kind = args.GetArg(2)->ToShort();
  CKeyAssign* assign = MakeAssign(this, mode_, name, std::move(script), kind);
  if (!assign) return;
  Place(assign);
  SetAssign(result, assign);
}

void CKeyAssigns::NewEnum(MacroArgList&, MacroValue& result) {
  auto* walker = new (std::nothrow) CEnumKeyAssign(this);
  if (!walker) platform::MacroRaise(platform::kMacroErrorOutOfMemory);
  platform::MacroSetEnumeratorValue(result, walker);
  static_cast<void>(walker->Release());  // the value holds its own reference
}

void CKeyAssigns::GetKey(MacroArgList& args, MacroValue& result) {
  const std::int16_t code = KeyCodeAlias(args.GetArg(0)->ToShort());
  const std::int16_t bits = args.GetArg(1)->ToShort();
  const std::ptrdiff_t at = Find(mode_, code, bits);
  if (at >= 0) SetAssign(result, assigns_[static_cast<std::size_t>(at)]);
}

void CKeyAssigns::Item(MacroArgList& args, MacroValue& result) {
  const platform::MacroValueRecord& value = Dereferenced(*args.GetArg(0));
  const std::uint32_t type = platform::MacroTypeOf(value.tag);
  std::ptrdiff_t at = -1;
  if (type == platform::kUvraTypeShort || type == platform::kUvraTypeLong) {
    at = static_cast<const MacroValue&>(value).ToShort();
  } else if (type == platform::kUvraTypeString) {
    const std::u16string name = Utf16TextOf(value);
    KeyAssignRecord probe;
    probe.name = KeyNameBytes(name);
    // Only the key matters: the name is parsed as ADD parses it.
    if (!probe.name.empty() && ParseKeyName(probe.name, probe.keyCode, probe.bits)) {
      at = Find(mode_, probe.keyCode, probe.bits);
    }
  }
  if (at >= 0 && static_cast<std::size_t>(at) < assigns_.size()) SetAssign(result, assigns_[static_cast<std::size_t>(at)]);
}

void CKeyAssigns::Load(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgText(args, 0);
  if (name.empty()) {
    result.SetLong(kKeyTableNoFile);
    return;
  }
  SetFileName(name);
  std::vector<KeyAssignRecord> read;
  std::int32_t version = version_;
  lastStatus_ = LoadKeyTable(DiskPath(fileName_), read, version);
  if (lastStatus_ == kKeyTableDone) {
    version_ = version;
    // The file's assignments join only once every record was read, so a
    // damaged file leaves the table as it was.
    for (KeyAssignRecord& record : read) Place(new CKeyAssign(this, std::move(record)));
  }
  result.SetLong(lastStatus_);
}

void CKeyAssigns::Save(MacroArgList& args, MacroValue& result) {
  if (args.GetCount() > 0 && !args.IsOmitted(0)) {
    const std::u16string name = ArgText(args, 0);
    if (name.empty()) {
      result.SetLong(kKeyTableNoFile);
      return;
    }
    SetFileName(name);
  }
  if (fileName_.empty()) {
    result.SetLong(kKeyTableNoFile);
    return;
  }
  version_ = kKeyTableVersion;
  std::vector<const KeyAssignRecord*> records;
  records.reserve(assigns_.size());
  for (const CKeyAssign* assign : assigns_) records.push_back(&assign->Record());
  lastStatus_ = SaveKeyTable(DiskPath(fileName_), records);
  result.SetLong(lastStatus_);
}

void CKeyAssigns::DeleteAll(MacroArgList&, MacroValue& result) {
  ReleaseAll();
  result.SetBool(1);
}

}  // namespace mavo::mavolib
