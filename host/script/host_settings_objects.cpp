/*
 * Builds the script-facing palette and gradation objects from plain HostObject instances whose
 * members are lambdas, and supplies three global functions over macro arrays, the settings store
 * and profile files. The lambdas capture shared_ptr state, so the data lives as long as a body
 * that uses it. Ownership runs one way, from palette to collection to tables to their data, so no
 * cycle keeps objects alive. Table colours reach the settings store through ReadRegistryValues and
 * WriteRegistryValues, while gradations stay in memory. Callers enter through MakeSettingsObject
 * and SettingsHostFunction, which both choose by name.
 */
#include "host/script/host_settings_objects.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/script/host_registry.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/settings/profile_file.h"
#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kPaletteProgId[] = u"OV.ColorPalette";
constexpr char16_t kGradationProgId[] = u"OV.GradationTable.1";
// A palette table's path is below the maker's common settings.
constexpr char16_t kCommonKey[] = u"\\Common\\";
constexpr char16_t kPaletteListKey[] = u"\\Common\\ColorPalette";
constexpr char16_t kPaletteEntryHead[] = u"\\Common\\ColorPalette\\Palette";
constexpr int kColorsPerTable = 16;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// An object reference shared by the bodies that use it.
std::shared_ptr<HostObject> Share(HostObject* object) {
  // The deleter drops one reference instead of deleting, because others may still hold the object
  // when the last shared_ptr goes. It takes over the reference a new HostObject starts with, so
  // the caller must not release that one again.
  return std::shared_ptr<HostObject>(object, [](HostObject* o) { o->Release(); });
}

// Widening char by char is enough because to_string yields ASCII here. Value names are built with
// it: Digits(16) after u"Color" gives u"Color16".
std::u16string Digits(std::int32_t n) {
  const std::string d = std::to_string(n);
  return std::u16string(d.begin(), d.end());
}

// ---- The palette object ---------------------------------------------------------

struct TableData {
  std::u16string name;
  // A colour neither set nor read comes back as white. The size stays at kColorsPerTable, which is
  // what lets the bodies index elements 0 to 15 without asking the vector.
  std::vector<std::uint32_t> colors = std::vector<std::uint32_t>(kColorsPerTable, kWhite);
};

// The data is shared with the caller, not copied, so FindTable sees a name that a script changed
// through the Name property.
std::shared_ptr<HostObject> MakeTable(std::shared_ptr<TableData> data) {
  auto table = Share(new HostObject());
  table->AddProperty(u"Name", [data](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      data->name = HostText(HostPutValue(args));
      return;
    }
    SetHostText(r, data->name);
  });
  table->AddProperty(u"ColorCount", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, kColorsPerTable);
  });
  // Color(i), i from 1.
  table->AddProperty(u"Color", [data](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    // Index 16 lands on element 15, while 0 and 17 raise before the vector is touched.
    if (i < 1 || i > kColorsPerTable) MacroRaise(DISP_E_BADINDEX);
    std::uint32_t& color = data->colors[static_cast<std::size_t>(i - 1)];
    if (IsPut(flags)) {
      // The mask keeps the low 24 bits: a put of -1 is stored as 0xFFFFFF and reads back as
      // 16777215, so a colour is never a negative long.
      color = static_cast<std::uint32_t>(HostLong(HostPutValue(args))) & 0xFFFFFF;
      return;
    }
    SetHostLong(r, static_cast<std::int32_t>(color));
  });
  // The argument continues kCommonKey, so "ColorPalette\Palette3" reads
  // "\Common\ColorPalette\Palette3". The key is read before the first colour changes, so a read
  // that raises leaves the table as it was. A missing ColorN keeps its present colour, and the
  // stored Name is not taken over.
  table->AddMethod(u"ReadFromRegistry", [data](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    OwnedValue values;
    ReadRegistryValues(kCommonKey + HostText(HostArg(args, 0)), values.value);
    for (int i = 1; i <= kColorsPerTable; ++i) {
      const MacroValueRecord* c = MacroArrayFindKey(values.value, u"Color" + Digits(i));
      if (c) data->colors[static_cast<std::size_t>(i - 1)] = static_cast<std::uint32_t>(HostLong(*c)) & 0xFFFFFF;
    }
  });
  table->AddMethod(u"WriteToRegistry", [data](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    OwnedValue values;
    MacroMakeArray(values.value);
    values.value.tag = kTagArrayOwned;
    SetHostText(*MacroArraySlotByKey(values.value, u"Name"), data->name);
    for (int i = 1; i <= kColorsPerTable; ++i) {
      SetHostLong(*MacroArraySlotByKey(values.value, u"Color" + Digits(i)),
                  static_cast<std::int32_t>(data->colors[static_cast<std::size_t>(i - 1)]));
    }
    // With replace false, values in the key other than Name and Color1 to Color16 stay as they
    // are.
    WriteRegistryValues(kCommonKey + HostText(HostArg(args, 0)), values.value, false);
  });
  return table;
}

// Two lists kept in step: tables[i] is the object over data[i]. Code that removes or reorders
// entries must treat both alike, or a lookup by name would return another table's object.
struct PaletteData {
  std::vector<std::shared_ptr<HostObject>> tables;
  std::vector<std::shared_ptr<TableData>> data;
};

// A table by 1-based index or by name; null when there is none.
HostObject* FindTable(const PaletteData& p, const MacroValueRecord& which) {
  // The type of the argument decides: the text "2" looks for a table named 2, the number 2 takes
  // the second table. Names compare exactly, and among duplicates the one added first wins. The
  // returned pointer is borrowed from p.
  if (MacroTypeOf(which.tag) == kMacroString) {
    const std::u16string name = HostText(which);
    for (std::size_t i = 0; i < p.data.size(); ++i) {
      if (p.data[i]->name == name) return p.tables[i].get();
    }
    return nullptr;
  }
  const std::int32_t i = HostLong(which);
  if (i < 1 || i > static_cast<std::int32_t>(p.tables.size())) return nullptr;
  return p.tables[static_cast<std::size_t>(i - 1)].get();
}

HostObject* MakePalette() {
  auto p = std::make_shared<PaletteData>();
  auto collection = Share(new HostObject());
  const auto item = [p](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    HostObject* t = FindTable(*p, HostArg(args, 0));
    if (!t) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, t);
  };
  collection->SetDefault(item);
  collection->AddMethod(u"Item", item);
  collection->AddProperty(u"Count", [p](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(p->tables.size()));
  });
  collection->AddMethod(u"Add", [p](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    auto data = std::make_shared<TableData>();
    data->name = HostText(HostArg(args, 0));
    p->data.push_back(data);
    p->tables.push_back(MakeTable(data));
    SetHostObject(r, p->tables.back().get());
  });
  auto* palette = new HostObject();
  // Without an argument this gives the collection, with one the table itself, so Tables(2) and
  // Tables.Item(2) reach the same object.
  palette->AddProperty(u"Tables", [p, collection](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    if (args.count == 0) {
      SetHostObject(r, collection.get());
      return;
    }
    HostObject* t = FindTable(*p, HostArg(args, 0));
    if (!t) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, t);
  });
  return palette;
}

// ---- The gradation table -------------------------------------------------------------

struct GradationData {
  std::int32_t type = 1, centerX = 0, centerY = 0, slant = 0;
};

// One body serves all four fields, the member pointer choosing which. Capturing g by value keeps
// the data alive after Add returns.
HostObject::Body LongField(std::shared_ptr<GradationData> g, std::int32_t GradationData::*field) {
  return [g, field](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      (*g).*field = HostLong(HostPutValue(args));
      return;
    }
    SetHostLong(r, (*g).*field);
  };
}

HostObject* MakeGradationTable() {
  auto list = std::make_shared<std::vector<std::shared_ptr<HostObject>>>();
  auto gradations = Share(new HostObject());
  const auto item = [list](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    if (i < 1 || i > static_cast<std::int32_t>(list->size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, (*list)[static_cast<std::size_t>(i - 1)].get());
  };
  gradations->SetDefault(item);
  gradations->AddMethod(u"Item", item);
  gradations->AddProperty(u"Count", [list](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(list->size()));
  });
  // Add(type, centre x, centre y, slant angle); types count from 1.
  gradations->AddMethod(u"Add", [list](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    auto g = std::make_shared<GradationData>();
    g->type = HostLong(HostArg(args, 0));
    // Raised before push_back, so a refused type leaves the list and its Count unchanged.
    if (g->type < 1) MacroRaise(E_INVALIDARG);
    g->centerX = HostLong(HostArg(args, 1));
    g->centerY = HostLong(HostArg(args, 2));
    g->slant = HostLong(HostArg(args, 3));
    auto object = Share(new HostObject());
    object->AddProperty(u"GradationType", LongField(g, &GradationData::type));
    object->AddProperty(u"CenterX", LongField(g, &GradationData::centerX));
    object->AddProperty(u"CenterY", LongField(g, &GradationData::centerY));
    object->AddProperty(u"SlantAngle", LongField(g, &GradationData::slant));
    list->push_back(object);
    SetHostObject(r, object.get());
  });
  auto* table = new HostObject();
  table->AddProperty(u"Gradations", [gradations](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, gradations.get());
  });
  return table;
}

// ---- Global functions ---------------------------------------------------------------------

const MacroValueRecord& Resolved(const MacroValueRecord& v) {
  // Follows a single reference; one without a target is returned as it stands. The result aliases
  // v or its target, so it must not outlive them.
  if (MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target) return *v.payload.ref.target;
  return v;
}

// Every element of b into a, b winning: a's arrays take b's elements one by
// one, and below them b's value replaces a's whole (a list is a value).
void MergeArrays(MacroValueRecord& a, const MacroValueRecord& b, bool below) {
  MacroArrayVisit(b, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& element) {
    MacroValueRecord* slot = key.empty() ? MacroArraySlotByIndex(a, index) : MacroArraySlotByKey(a, key);
    const MacroValueRecord& from = Resolved(element);
    // Arrays merge at the top level and one level down. With a = {x: [1, 2], y: 5} and b = {x:
    // [9]}, x is an array on both sides, so the inner call replaces element 0 alone and a becomes
    // {x: [9, 2], y: 5}. In that inner call below is true, so an array found there is replaced
    // whole.
    if (!below && MacroTypeOf(slot->tag) == kMacroArray && MacroTypeOf(from.tag) == kMacroArray) {
      MergeArrays(*slot, from, true);
      return;
    }
    MacroResetValue(*slot);
    MacroCopyValue(*slot, from);
  });
}

void ArraySrcOr(MacroArgFrame& args, MacroValueRecord&) {
  if (args.count < 2) MacroRaise(DISP_E_BADPARAMCOUNT);
  // The merge writes in place, so it needs the argument's own slot, and behind a reference the
  // caller's variable. The count check above must come first, since it assures that the slot holds
  // an argument.
  MacroValueRecord* first = MacroStackSlot(MacroStack(), args.base);
  MacroValueRecord& a = MacroTypeOf(first->tag) == kMacroReference && first->payload.ref.target
                            ? *first->payload.ref.target
                            : *first;
  const MacroValueRecord& b = Resolved(HostArg(args, 1));
  if (MacroTypeOf(a.tag) != kMacroArray || MacroTypeOf(b.tag) != kMacroArray) MacroRaise(DISP_E_TYPEMISMATCH);
  MergeArrays(a, b, false);
}

// An entry of the stored palette list that cannot be read is written anew
// with a name of its own; a key beyond the list is none of ours.
void RepairRegistryKey(MacroArgFrame& args, MacroValueRecord&) {
  const std::u16string key = HostText(HostArg(args, 0));
  const std::u16string_view head(kPaletteEntryHead);
  // The length test demands at least one character after the head and also keeps both substr calls
  // in range.
  if (key.size() <= head.size() || !UvraSameName(std::u16string_view(key).substr(0, head.size()), head)) return;
  std::int32_t n = 0;
  for (char16_t c : std::u16string_view(key).substr(head.size())) {
    // The bound is tested before multiplying, so n never exceeds 999999 and cannot overflow. For
    // "Palette12" n goes 0, 1, 12; "Palette12x" is left alone.
    if (c < u'0' || c > u'9' || n > 99999) return;
    n = n * 10 + (c - u'0');
  }
  std::int32_t count = 0;
  try {
    OwnedValue list;
    ReadRegistryValues(kPaletteListKey, list.value);
    if (const MacroValueRecord* c = MacroArrayFindKey(list.value, u"Count")) count = HostLong(*c);
  } catch (const MacroRuntimeError&) {
    // Without a readable list there is no telling which entries belong to it, so nothing is
    // written.
    return;
  }
  if (n < 1 || n > count) return;
  OwnedValue values;
  MacroMakeArray(values.value);
  values.value.tag = kTagArrayOwned;
  SetHostText(*MacroArraySlotByKey(values.value, u"Name"), u"パレット" + Digits(n));
  // Replacing drops whatever the entry held, colours included, and leaves just the name. A later
  // ReadFromRegistry then finds no ColorN and keeps the table's own colours, white in a new table.
  WriteRegistryValues(key, values.value, true);
}

// GetProfile(file, section, key): a file of the settings folder, named
// without a folder; an empty key gives the section's first key.
void GetProfile(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string file = HostText(HostArg(args, 0));
  // Set before the first early return, so a refused name, a missing folder or a file that does not
  // load gives empty text instead of raising.
  SetHostText(r, u"");
  // The name must be a single path component: a separator, "." or ".." would lead out of the
  // settings folder.
  if (file.empty() || file.find_first_of(u"/\\") != std::u16string::npos || file == u"." || file == u"..") return;
  const std::string folder = SettingsFolder();
  if (folder.empty()) return;
  const auto profile = ProfileFile::Load(folder + "/" + Utf16ToUtf8(file));
  if (!profile) return;
  // Section and key are looked up in the ANSI code page, unlike the file name, which goes into the
  // path as UTF-8.
  const std::string section = UnicodeToAnsi(HostText(HostArg(args, 1)));
  const std::string key = UnicodeToAnsi(HostText(HostArg(args, 2)));
  if (key.empty()) {
    const std::vector<std::string> keys = profile->Keys(section);
    if (!keys.empty()) SetHostText(r, AnsiToUnicode(keys.front()));
    return;
  }
  SetHostText(r, AnsiToUnicode(profile->GetString(section, key, "")));
}

}  // namespace

HostObject* MakeSettingsObject(std::u16string_view progId) {
  if (UvraSameName(progId, kPaletteProgId)) return MakePalette();
  if (UvraSameName(progId, kGradationProgId)) return MakeGradationTable();
  return nullptr;
}

// An unknown name gives an empty function, which the caller must test for before calling.
MacroGlobalFunction SettingsHostFunction(std::u16string_view name) {
  if (UvraSameName(name, u"ArraySrcOR")) return &ArraySrcOr;
  if (UvraSameName(name, u"RepairRegistryKey")) return &RepairRegistryKey;
  if (UvraSameName(name, u"GetProfile")) return &GetProfile;
  return {};
}

}  // namespace mavo::host
