/*
 * Maps macro arrays to registry keys and back: an element becomes a value named by its key or
 * index, and in nested calls an array under a name with a leading backslash becomes a subkey.
 * ReadValues and WriteValuesInto walk a whole key and leave each value to ReadOneValue and
 * WriteOneValue, which choose between registry types and macro types. The script object's methods
 * are thin bodies over these. A read is built in a local OwnedValue and handed over when complete,
 * and array writes run inside a SettingsBatch that is committed last.
 */
#include "host/script/host_registry.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char kMakerUserKey[] = "Software\\Orvane";
constexpr char16_t kHomeSettingsKey[] = u"\\COMMON\\UserHomeDirectory";
// The value name is the same under both settings keys, home and work.
constexpr char16_t kHomeValue[] = u"Path";
constexpr char16_t kWorkSettingsKey[] = u"\\COMMON\\WorkDirectory";
constexpr char kWorkFolderName[] = "/work";
// The registry's own codes as the runtime reports them.
constexpr HRESULT kKeyMissing = MakeResult(0x80070002);
// Raised when stored bytes, a stored type or the nesting of keys cannot be turned into a macro
// value.
constexpr HRESULT kValueDamaged = MakeResult(0x8007000D);
// Depth counts from 0, so level 32 still passes and 33 raises. It bounds the recursion over
// arrays, subkeys and stored bytes alike.
constexpr int kMaxNesting = 32;

void MakeArray(MacroValueRecord& v) {
  MacroMakeArray(v);
  v.tag = kTagArrayOwned;
}

// Unlike SetHostText this does not call MacroResetValue; the callers pass a record that is new or
// was just reset.
void SetText(MacroValueRecord& v, std::u16string_view text) {
  MacroSetEmpty(v);
  if (text.empty()) {
    v.tag = kTagStringShared;
    v.payload.string = MacroEmptyString();
    return;
  }
  MacroString* s = MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  std::copy(text.begin(), text.end(), s->Chars());
  v.tag = kTagStringOwned;
  v.payload.string = s;
}

void SetLong(MacroValueRecord& v, std::int32_t n) {
  MacroSetEmpty(v);
  v.tag = kTagLong;
  v.payload.i32 = n;
}

std::u16string TextOf(const MacroValueRecord& v) {
  MacroStringHandle h{kStringShared, MacroEmptyString()};
  MacroRoutinesFor(v.tag).toString(v, h);
  std::u16string text(h.string->Chars(), h.string->Length());
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

const MacroValueRecord& Resolved(const MacroValueRecord& v) {
  if (MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target) return *v.payload.ref.target;
  return v;
}

// Folds only a to z and leaves other bytes as they are. It serves to compare value names, not to
// store them.
std::string Folded(std::string_view name) {
  std::string f(name);
  for (char& c : f) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return f;
}

void Check(RegResult r) {
  // Wraps the low 16 bits of a registry code as a result: code 5 is raised as 0x80070005.
  if (r != ERROR_SUCCESS) MacroRaise(MakeResult(0x80070000u | static_cast<std::uint32_t>(r & 0xFFFF)));
}

struct KeyPath {
  RegistryRoot root;
  std::string path;
};

// Splits a key name into a root and a path below it. A name that starts with one of the listed
// roots is used as given after the root; any other is relative and goes below the host's own key
// of the current user, with or without a leading backslash, so "COMMON\WorkDirectory" and
// "\COMMON\WorkDirectory" are the same key.
KeyPath Resolve(std::u16string_view key) {
  static constexpr struct {
    std::u16string_view name;
    RegistryRoot root;
  } kRoots[] = {{u"HKEY_LOCAL_MACHINE\\", RegistryRoot::LocalMachine},
                {u"HKEY_CURRENT_USER\\", RegistryRoot::CurrentUser},
                {u"HKEY_CLASSES_ROOT\\", RegistryRoot::ClassesRoot}};
  while (key.size() > 1 && key.back() == u'\\') key.remove_suffix(1);
  for (const auto& r : kRoots) {
    if (key.size() >= r.name.size() && UvraSameName(key.substr(0, r.name.size()), r.name)) {
      return {r.root, UnicodeToAnsi(key.substr(r.name.size()))};
    }
  }
  std::u16string relative(key);
  if (relative.empty() || relative[0] != u'\\') relative.insert(0, u"\\");
  return {RegistryRoot::CurrentUser, kMakerUserKey + UnicodeToAnsi(relative)};
}

RegistryKey OpenExisting(std::u16string_view key) {
  const KeyPath p = Resolve(key);
  RegistryKey k;
  // Every failure to open is reported as a missing key, whatever the registry's code was.
  if (RegistryKey::Open(p.root, p.path, k) != ERROR_SUCCESS) MacroRaise(kKeyMissing);
  return k;
}

RegistryKey OpenOrCreate(std::u16string_view key) {
  const KeyPath p = Resolve(key);
  RegistryKey k;
  // Here the registry's own code is raised, unlike in OpenExisting.
  Check(RegistryKey::Create(p.root, p.path, k));
  return k;
}

// A decimal number from 1 without leading zeros names an index.
bool IndexName(const std::string& name, std::int32_t& index) {
  // Nine digits at most keep n within 32 bits, as 999999999 is below 2147483647. So "12" is index
  // 12, while "0", "012" and "1234567890" remain keys.
  if (name.empty() || name[0] == '0' || name.size() > 9) return false;
  std::int32_t n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  index = n;
  return true;
}

// The counterpart of IndexName: an element at index 12 without a key is stored as "12" and read
// back at index 12. An index below 1 comes back as a text key.
std::string NameOf(std::int32_t index, std::u16string_view key) {
  return key.empty() ? std::to_string(index) : UnicodeToAnsi(key);
}

// ---- The binary form of a value that holds arrays -------------------------
// The binary writer keeps an array with keys or arrays in it (a dialog's
// values) whole, as one binary value of our own form: 'M', 'A', 1, then the
// value: its type byte and its payload, little-endian; an array is its
// element count and, per element, 0 and the index or 1 and the key's units,
// then the element. Reading checks every length against what is there.
constexpr std::uint8_t kNestedMark[] = {'M', 'A', 1};

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}

// The length counts 16-bit units, not bytes: "AB" is stored as 02 00 00 00 41 00 42 00.
void PutUnits(std::vector<std::uint8_t>& out, std::u16string_view text) {
  PutU32(out, static_cast<std::uint32_t>(text.size()));
  for (const char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
}


// Appends one value and, for an array, its elements by recursion. The form has fewer types than
// the macro engine: bytes and shorts are widened to longs, and types without a case of their own,
// such as dates, are kept as text and read back as text.
void PutNested(std::vector<std::uint8_t>& out, const MacroValueRecord& given, int depth) {
  if (depth > kMaxNesting) MacroRaise(E_INVALIDARG);
  const MacroValueRecord& v = Resolved(given);
  const std::uint32_t type = MacroTypeOf(v.tag);
  switch (type) {
    case kMacroEmpty: out.push_back(kMacroEmpty); return;
    case kMacroBool:
      out.push_back(kMacroBool);
      out.push_back(MacroRoutinesFor(v.tag).toBool(v) ? 1 : 0);
      return;
    case kMacroByte:
    case kMacroShort:
    case kMacroLong:
      out.push_back(kMacroLong);
      PutU32(out, static_cast<std::uint32_t>(MacroRoutinesFor(v.tag).toLong(v)));
      return;
    case kMacroDouble: {
      out.push_back(kMacroDouble);
      const double x = MacroRoutinesFor(v.tag).toDouble(v);
      std::uint64_t bits = 0;
      static_assert(sizeof bits == sizeof x);
      std::copy_n(reinterpret_cast<const std::uint8_t*>(&x), sizeof x, reinterpret_cast<std::uint8_t*>(&bits));
      for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
      return;
    }
    case kMacroArray: {
      out.push_back(kMacroArray);
      // The count stands before the elements, so a first visit counts them and a second writes
      // them; both must see the same array.
      std::uint32_t count = 0;
      MacroArrayVisit(v, [&](std::int32_t, std::u16string_view, const MacroValueRecord&) { ++count; });
      PutU32(out, count);
      MacroArrayVisit(v, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
        if (key.empty()) {
          out.push_back(0);
          PutU32(out, static_cast<std::uint32_t>(index));
        } else {
          out.push_back(1);
          PutUnits(out, key);
        }
        PutNested(out, e, depth + 1);
      });
      return;
    }
    case kMacroObject:
    // An object has no stored form. The bytes are still only in memory, so the raise leaves the
    // registry value as it was.
    case kMacroEnumerator: MacroRaise(DISP_E_TYPEMISMATCH);
    default:
      out.push_back(kMacroString);
      PutUnits(out, TextOf(v));
      return;
  }
}

// Reads back what PutNested wrote, moving one position forward through bytes that must outlive the
// reader. All reading goes through Byte, which raises at the end of the data, so a cut-off value
// cannot be read past. It starts behind the mark, so IsNestedForm has to be asked first.
class NestedReader {
 public:
  explicit NestedReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes), at_(std::size(kNestedMark)) {}
  std::uint8_t Byte() {
    if (at_ >= bytes_.size()) MacroRaise(kValueDamaged);
    return bytes_[at_++];
  }
  std::uint32_t U32() {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return n;
  }
  std::u16string Units() {
    const std::uint32_t n = U32();
    // Dividing what is left, rather than doubling n, cannot overflow: with 10 bytes left, 5 units
    // pass and 6 raise before text grows.
    if (n > (bytes_.size() - at_) / 2) MacroRaise(kValueDamaged);
    std::u16string text;
    for (std::uint32_t i = 0; i < n; ++i) {
      // The low byte needs its own statement, since C++ does not fix which operand of | is
      // evaluated first and the two reads could change places.
      const std::uint8_t low = Byte();
      text.push_back(static_cast<char16_t>(low | (Byte() << 8)));
    }
    return text;
  }
  void Value(MacroValueRecord& v, int depth) {
    if (depth > kMaxNesting) MacroRaise(kValueDamaged);
    switch (Byte()) {
      case kMacroEmpty: MacroSetEmpty(v); return;
      case kMacroBool:
        MacroSetEmpty(v);
        v.tag = kTagBool;
        v.payload.byte = Byte() != 0 ? 1 : 0;
        return;
      case kMacroLong: SetLong(v, static_cast<std::int32_t>(U32())); return;
      case kMacroDouble: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        double x = 0;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(&bits), sizeof x, reinterpret_cast<std::uint8_t*>(&x));
        MacroSetEmpty(v);
        v.tag = kTagDouble;
        v.payload.f64 = x;
        return;
      }
      case kMacroString: SetText(v, Units()); return;
      case kMacroArray: {
        const std::uint32_t count = U32();
        // Each element takes at least one byte, so a count above the bytes left must be damaged.
        // This stops a huge count before the array is made.
        if (count > bytes_.size() - at_) MacroRaise(kValueDamaged);
        MakeArray(v);
        for (std::uint32_t i = 0; i < count; ++i) {
          MacroValueRecord* slot = nullptr;
          if (Byte() == 0) {
            slot = MacroArraySlotByIndex(v, static_cast<std::int32_t>(U32()));
          } else {
            slot = MacroArraySlotByKey(v, Units());
          }
          // The bytes may name one index or key twice; the reset lets go of what the slot holds
          // before the later element fills it.
          MacroResetValue(*slot);
          Value(*slot, depth + 1);
        }
        return;
      }
      default: MacroRaise(kValueDamaged);
    }
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
};

// The mark alone is not enough: at least the type byte must follow it. Texts stored as units begin
// with 0xFF and so cannot be mistaken for this form.
bool IsNestedForm(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() > std::size(kNestedMark) && std::equal(std::begin(kNestedMark), std::end(kNestedMark), bytes.begin());
}

// An array a list of texts cannot hold: one with keys or with arrays.
bool NeedsNestedForm(const MacroValueRecord& array) {
  bool found = false;
  // Elements are resolved first, so a reference to an array counts as an array.
  MacroArrayVisit(array, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& e) {
    if (!key.empty() || MacroTypeOf(Resolved(e).tag) == kMacroArray) found = true;
  });
  return found;
}

// Turns one stored value into a macro value by its registry type. A number comes back as a long
// even when a boolean was written, because the registry keeps no difference between them.
void ReadOneValue(const RegistryKey& key, const std::string& name, RegValueType type, MacroValueRecord& v) {
  switch (type) {
    case RegValueType::Dword: {
      std::uint32_t n = 0;
      Check(key.GetDword(name, n));
      SetLong(v, static_cast<std::int32_t>(n));
      return;
    }
    case RegValueType::String: {
      std::string s;
      Check(key.GetString(name, s));
      SetText(v, AnsiToUnicode(s));
      return;
    }
    case RegValueType::MultiString: {
      std::vector<std::string> list;
      Check(key.GetMultiString(name, list));
      MakeArray(v);
      // A list stores texts without their indices, so they are numbered afresh from the lower
      // bound: elements once at 3 and 7 come back as the first two.
      std::int32_t i = kMacroArrayLowerBound;
      for (const std::string& s : list) SetText(*MacroArraySlotByIndex(v, i++), AnsiToUnicode(s));
      return;
    }
    case RegValueType::Binary: {
      std::vector<std::uint8_t> units;
      Check(key.GetBinary(name, units));
      if (IsNestedForm(units)) {
        NestedReader(units).Value(v, 0);
        return;
      }
      // Only the texts written above; any other bytes are no form of ours.
      if (units.size() < 2 || units.size() % 2 != 0 || units[0] != 0xFF || units[1] != 0xFE) MacroRaise(kValueDamaged);
      std::u16string text;
      for (std::size_t i = 2; i < units.size(); i += 2) {
        // The loop starts at 2, behind the byte-order mark, and the even size checked above makes
        // units[i + 1] present in each round.
        text.push_back(static_cast<char16_t>(units[i] | (units[i + 1] << 8)));
      }
      SetText(v, text);
      return;
    }
    default: MacroRaise(kValueDamaged);  // no form of ours
  }
}

// Builds an array of the key's values and, when nested, of its subkeys as arrays within it. out is
// made an array at once and filled step by step, so callers pass a local they can drop if a later
// value raises.
void ReadValues(const RegistryKey& key, MacroValueRecord& out, bool nested, int depth) {
  if (depth > kMaxNesting) MacroRaise(kValueDamaged);
  MakeArray(out);
  std::string name;
  RegValueType type{};
  for (std::uint32_t i = 0; key.EnumValue(i, name, &type) == ERROR_SUCCESS; ++i) {
    if (name.empty()) continue;  // the key's default value is read by name only
    OwnedValue v;
    ReadOneValue(key, name, type, v.value);
    std::int32_t index = 0;
    // A value named "3" goes to index 3 and one named "Path" to the key "Path", which undoes
    // NameOf.
    MacroValueRecord* slot = IndexName(name, index) ? MacroArraySlotByIndex(out, index)
                                                    : MacroArraySlotByKey(out, AnsiToUnicode(name));
    MacroResetValue(*slot);
    MacroMoveValue(*slot, v.value);
  }
  if (!nested) return;
  for (std::uint32_t i = 0; key.EnumKey(i, name) == ERROR_SUCCESS; ++i) {
    RegistryKey child;
    // A subkey that cannot be opened is left out of the answer and does not fail the whole read.
    if (key.OpenSubKey(name, child) != ERROR_SUCCESS) continue;
    OwnedValue sub;
    ReadValues(child, sub.value, true, depth + 1);
    // The leading backslash tells a subkey from a value of the same name, and WriteValuesInto
    // looks for it to make the subkey again.
    MacroValueRecord* slot = MacroArraySlotByKey(out, u"\\" + AnsiToUnicode(name));
    MacroResetValue(*slot);
    MacroMoveValue(*slot, sub.value);
  }
}

// Chooses the registry type from the macro type. The binary flag matters only for an array with
// keys or inner arrays; other values are stored the same way with or without it.
void WriteOneValue(const RegistryKey& key, const std::string& name, const MacroValueRecord& given, bool binary) {
  const MacroValueRecord& v = Resolved(given);
  if (binary && MacroTypeOf(v.tag) == kMacroArray && NeedsNestedForm(v)) {
    std::vector<std::uint8_t> bytes(std::begin(kNestedMark), std::end(kNestedMark));
    PutNested(bytes, v, 0);
    Check(key.SetBinary(name, bytes.data(), bytes.size()));
    return;
  }
  switch (MacroTypeOf(v.tag)) {
    case kMacroBool: Check(key.SetDword(name, MacroRoutinesFor(v.tag).toBool(v) ? 1u : 0u)); return;
    case kMacroByte:
    case kMacroShort:
    case kMacroLong:
      // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and the cast in ReadOneValue
      // makes it -1 again.
      Check(key.SetDword(name, static_cast<std::uint32_t>(MacroRoutinesFor(v.tag).toLong(v))));
      return;
    case kMacroEmpty:
    case kMacroDouble:
    case kMacroDate:
    case kMacroTime:
    case kMacroString: {
      const std::u16string text = TextOf(v);
      const std::string ansi = UnicodeToAnsi(text);
      // Converting to the code page and back shows whether any character would be lost; only a
      // text that survives unchanged is stored as a plain string.
      if (AnsiToUnicode(ansi) == text) return Check(key.SetString(name, ansi));
      // The code page cannot hold it (the search marks): a byte-order mark
      // and its 16-bit units, little-endian, so that it reads back as it was.
      std::vector<std::uint8_t> units{0xFF, 0xFE};
      for (const char16_t c : text) {
        units.push_back(static_cast<std::uint8_t>(c & 0xFF));
        units.push_back(static_cast<std::uint8_t>(c >> 8));
      }
      Check(key.SetBinary(name, units.data(), units.size()));
      return;
    }
    case kMacroArray: {
      std::vector<std::string> list;
      MacroArrayVisit(v, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
        const std::uint32_t t = MacroTypeOf(Resolved(e).tag);
        // A list holds one text per element, so an inner array or an object is refused. The raise
        // comes before SetMultiString, so no partial list is stored.
        if (t == kMacroArray || t == kMacroObject || t == kMacroEnumerator) MacroRaise(DISP_E_TYPEMISMATCH);
        list.push_back(UnicodeToAnsi(TextOf(Resolved(e))));
      });
      Check(key.SetMultiString(name, list));
      return;
    }
    default: MacroRaise(DISP_E_TYPEMISMATCH);
  }
}

// Writes each element of the array into the key. With replace, values the array does not name are
// deleted, but only after all the writes have succeeded.
void WriteValuesInto(const RegistryKey& key, const MacroValueRecord& values, bool replace, bool nested, int depth,
                     bool binary = false) {
  if (depth > kMaxNesting) MacroRaise(E_INVALIDARG);
  const MacroValueRecord& array = Resolved(values);
  if (MacroTypeOf(array.tag) != kMacroArray) MacroRaise(DISP_E_TYPEMISMATCH);
  std::vector<std::string> written;
  MacroArrayVisit(array, [&](std::int32_t index, std::u16string_view name, const MacroValueRecord& element) {
    const MacroValueRecord& e = Resolved(element);
    // Without nested, or with a lone backslash as its name, the element is written as an ordinary
    // value instead.
    if (nested && name.size() > 1 && name[0] == u'\\' && MacroTypeOf(e.tag) == kMacroArray) {
      RegistryKey child;
      Check(key.CreateSubKey(UnicodeToAnsi(name.substr(1)), child));
      // Subkeys are merged, as replace is passed on as false: values and subkeys the array does
      // not mention stay.
      WriteValuesInto(child, e, false, true, depth + 1, binary);
      return;
    }
    const std::string valueName = NameOf(index, name);
    WriteOneValue(key, valueName, e, binary);
    // Registry value names ignore case, so the folded name is remembered; otherwise writing "Path"
    // over an existing "PATH" would have that value deleted below.
    written.push_back(Folded(valueName));
  });
  if (!replace) return;
  std::vector<std::string> gone;
  std::string existing;
  // Names are gathered first and deleted afterwards, because deleting during the enumeration would
  // shift the positions and skip values. The unnamed default value is passed over and so survives
  // a replace.
  for (std::uint32_t i = 0; key.EnumValue(i, existing) == ERROR_SUCCESS; ++i) {
    if (existing.empty()) continue;
    const std::string f = Folded(existing);
    if (std::find(written.begin(), written.end(), f) == written.end()) gone.push_back(existing);
  }
  for (const std::string& name : gone) Check(key.DeleteValue(name));
}

// The element of {key: values} that a write names, found without regard to case.
const MacroValueRecord& WrittenValues(const MacroValueRecord& given, std::u16string_view key) {
  const MacroValueRecord& array = Resolved(given);
  if (MacroTypeOf(array.tag) != kMacroArray) MacroRaise(DISP_E_TYPEMISMATCH);
  // An exact key wins; failing that, the first key that differs only in case is taken. The
  // reference returned points into the caller's array and is good only while that array stands
  // unchanged.
  const MacroValueRecord* found = MacroArrayFindKey(array, key);
  if (!found) {
    MacroArrayVisit(array, [&](std::int32_t, std::u16string_view k, const MacroValueRecord& e) {
      if (!found && !k.empty() && UvraSameName(k, key)) found = &e;
    });
  }
  if (!found || MacroTypeOf(Resolved(*found).tag) != kMacroArray) MacroRaise(E_INVALIDARG);
  return Resolved(*found);
}

// Puts the values under the key name as the caller spelled it. That is the shape WrittenValues
// expects, so a script can hand an array it read straight back to a write of the same key.
void Wrap(MacroValueRecord& result, std::u16string_view key, MacroValueRecord& values) {
  MacroResetValue(result);
  MakeArray(result);
  MacroMoveValue(*MacroArraySlotByKey(result, key), values);
}

std::string Shown(std::u16string_view key) { return Utf16ToUtf8(key); }

}  // namespace

// Also runs when a raise unwinds a half-finished read, and so releases what had been gathered.
OwnedValue::~OwnedValue() { MacroResetValue(value); }

void ReadRegistryValues(std::u16string_view key, MacroValueRecord& out) {
  const RegistryKey k = OpenExisting(key);
  OwnedValue values;
  ReadValues(k, values.value, false, 0);
  // out is touched only here, after the whole key was read.
  MacroMoveValue(out, values.value);
}

void WriteRegistryValues(std::u16string_view key, const MacroValueRecord& values, bool replace) {
  // A raise during the writes leaves before Commit is reached.
  SettingsBatch batch;
  const RegistryKey k = OpenOrCreate(key);
  WriteValuesInto(k, values, replace, false, 0);
  Check(batch.Commit());
}

bool RegistryKeyExists(std::u16string_view key) {
  const KeyPath p = Resolve(key);
  RegistryKey k;
  // A key that exists but cannot be opened counts as absent too.
  return RegistryKey::Open(p.root, p.path, k) == ERROR_SUCCESS;
}

// The caller receives the new object's first reference. The bodies hold their own copies of note,
// as they run long after this function has returned.
HostObject* MakeRegistryObject(HostNote note) {
  auto* r = new HostObject();
  // Makes one body per method. member is captured as a bare pointer, which holds because string
  // literals are passed.
  const auto reader = [note](const char* member, bool nested) {
    return [note, member, nested](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
      const std::u16string key = HostText(HostArg(args, 0));
      note(std::string("Registry.") + member + " " + Shown(key));
      const RegistryKey k = OpenExisting(key);
      OwnedValue values;
      ReadValues(k, values.value, nested, 0);
      Wrap(result, key, values.value);
    };
  };
  const auto writer = [note](const char* member, bool replace, bool nested, bool binary = false) {
    return [note, member, replace, nested, binary](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      const std::u16string key = HostText(HostArg(args, 0));
      note(std::string("Registry.") + member + " " + Shown(key));
      // The argument is checked before the key is opened or created, so a call with the wrong
      // shape leaves no empty key behind.
      const MacroValueRecord& values = WrittenValues(HostArg(args, 1), key);
      // The key's file is written once, not once a value.
      SettingsBatch batch;
      const RegistryKey k = OpenOrCreate(key);
      WriteValuesInto(k, values, replace, nested, 0, binary);
      Check(batch.Commit());
    };
  };
  // This reader needs no binary flag: ReadOneValue knows the nested form by its mark, so both
  // plain readers return such arrays whole.
  r->AddMethod(u"OVRegGetAArrayBin", reader("OVRegGetAArrayBin", false));
  r->AddMethod(u"OVRegGetAArray", reader("OVRegGetAArray", false));
  r->AddMethod(u"OVRegGetAArrayEx", reader("OVRegGetAArrayEx", true));
  // Of the three array writers only this one replaces; the two below leave values they are not
  // given.
  r->AddMethod(u"OVRegSetAArrayBin", writer("OVRegSetAArrayBin", true, false, true));
  r->AddMethod(u"OVRegSetAArray", writer("OVRegSetAArray", false, false));
  r->AddMethod(u"OVRegSetAArrayEx", writer("OVRegSetAArrayEx", false, true));
  r->AddMethod(u"OVRegGetString", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
    const RegistryKey k = OpenExisting(HostText(HostArg(args, 0)));
    const std::string name = UnicodeToAnsi(HostText(HostArg(args, 1)));
    RegValueType type{};
    // A missing value raises the same code as a missing key, so a script handles both in one way.
    if (k.GetValueType(name, type) != ERROR_SUCCESS) MacroRaise(kKeyMissing);
    OwnedValue v;
    ReadOneValue(k, name, type, v.value);
    // An array has no single text. Numbers pass and are answered as their text.
    if (MacroTypeOf(v.value.tag) == kMacroArray) MacroRaise(kValueDamaged);
    SetHostText(result, TextOf(v.value));
  });
  r->AddMethod(u"OVRegSetString", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string key = HostText(HostArg(args, 0));
    note("Registry.OVRegSetString " + Shown(key));
    const RegistryKey k = OpenOrCreate(key);
    // The third argument keeps its own type despite the method's name: a long is stored as a
    // number, not as text.
    WriteOneValue(k, UnicodeToAnsi(HostText(HostArg(args, 1))), HostArg(args, 2), false);
  });
  r->AddMethod(u"OVRegDelKey", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string key = HostText(HostArg(args, 0));
    note("Registry.OVRegDelKey " + Shown(key));
    const KeyPath p = Resolve(key);
    // The last backslash parts the subkey from its parent: for "A\B\C", "A\B" is opened and "C"
    // deleted. A path without one lies directly below a root and is refused.
    const std::size_t cut = p.path.rfind('\\');
    if (cut == std::string::npos) MacroRaise(E_INVALIDARG);
    RegistryKey parent;
    // Without the parent there is nothing to delete, so the call succeeds, as it does below when
    // only the subkey is missing.
    if (RegistryKey::Open(p.root, p.path.substr(0, cut), parent) != ERROR_SUCCESS) return;
    const RegResult gone = parent.DeleteSubKey(p.path.substr(cut + 1));
    if (gone != ERROR_FILE_NOT_FOUND) Check(gone);
  });
  r->AddMethod(u"OVRegGetKeyNum", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
    const RegistryKey k = OpenExisting(HostText(HostArg(args, 0)));
    RegKeyInfo info;
    Check(k.QueryInfo(info));
    SetHostLong(result, static_cast<std::int32_t>(info.subKeys));
  });
  r->AddMethod(u"OVRegGetSubkey", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
    const std::u16string key = HostText(HostArg(args, 0));
    const RegistryKey k = OpenExisting(key);
    OwnedValue names;
    MakeArray(names.value);
    std::string name;
    for (std::uint32_t i = 0; k.EnumKey(i, name) == ERROR_SUCCESS; ++i) {
      // The registry counts subkeys from 0, while the array starts at its own lower bound.
      SetText(*MacroArraySlotByIndex(names.value, kMacroArrayLowerBound + static_cast<std::int32_t>(i)),
              AnsiToUnicode(name));
    }
    Wrap(result, key, names.value);
  });
  // The home folder the host's settings name, else the user's own.
  r->AddMethod(u"OVGetHomeDir", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
    RegistryKey k;
    const KeyPath p = Resolve(kHomeSettingsKey);
    std::string folder;
    // Only a missing key or an unreadable value leads to the fallback; a stored folder is answered
    // without checking that it exists.
    if (RegistryKey::Open(p.root, p.path, k) == ERROR_SUCCESS &&
        k.GetString(UnicodeToAnsi(kHomeValue), folder) == ERROR_SUCCESS) {
      SetHostText(result, AnsiToUnicode(folder));
      return;
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, so a script gets an error rather than an empty folder name.
    if (!home || !*home) MacroRaise(kKeyMissing);
    SetHostText(result, Utf8ToUtf16(home));
  });
  // The work folder the host's settings name, else one in the settings folder.
  r->AddMethod(u"OVGetCommonWorkDirectory", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
    RegistryKey k;
    const KeyPath p = Resolve(kWorkSettingsKey);
    std::string folder;
    if (RegistryKey::Open(p.root, p.path, k) == ERROR_SUCCESS &&
        k.GetString(UnicodeToAnsi(kHomeValue), folder) == ERROR_SUCCESS) {
      SetHostText(result, AnsiToUnicode(folder));
      return;
    }
    // This fallback is only composed as a name; the folder is not created here.
    SetHostText(result, Utf8ToUtf16(SettingsFolder() + kWorkFolderName));
  });
  return r;
}

}  // namespace mavo::host
