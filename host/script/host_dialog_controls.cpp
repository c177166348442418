#include "host/script/host_dialog_controls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/script/dialog_control_states.h"
#include "platform/com/result.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

struct ControlKind {
  const char16_t* progId;
  std::vector<const char16_t*> properties;
};

const ControlKind kControls[] = {
    {u"OV.EditValue.1", {u"Value", u"Max", u"Min", u"Figure", u"Digit", u"Name", u"HelpContextID"}},
    {u"OV.DropDownCombo.1", {u"Text", u"MaxLength", u"SelStart", u"SelLength", u"Name", u"HelpContextID"}},
    {u"OV.Label.1", {u"Caption", u"Width", u"Name"}},
    {u"OV.UnitButton.1", {u"Caption", u"Name"}},
    {u"OV.ListBox.1", {u"Name", u"HelpContextID"}},
    {u"OV.OptionButton.1", {u"Value", u"Caption", u"Name", u"HelpContextID"}},
    {u"OV.FormCtrl.1", {u"Name", u"HelpContextID"}},
    {u"OV.EditText.1", {u"Text", u"Name", u"HelpContextID"}},
    {u"OV.TabFormCtrl.1", {u"Width", u"TabCount", u"Name", u"HelpContextID"}},
    {u"OV.CheckBox.1", {u"Caption", u"Name", u"HelpContextID"}},
};

std::string Shown(const MacroValueRecord& v) {
  if (MacroTypeOf(v.tag) == kMacroDouble) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v.payload.f64);
    return buffer;
  }
  return Utf16ToUtf8(HostText(v));
}

// Entries of a list or combo: Add(caption) appends; Item(number or caption)
// finds one; Count tells how many.
// Once Sorted is put true the entries stay in the order of their captions'
// 16-bit units, later ones taking their place among them.
struct Entries {
  std::vector<Held<HostObject>> items;
  std::vector<std::u16string> captions;
  bool sorted = false;
  void Add(Held<HostObject> item, const std::u16string& caption) {
    std::size_t at = items.size();
    if (sorted) at = static_cast<std::size_t>(std::upper_bound(captions.begin(), captions.end(), caption) - captions.begin());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    captions.insert(captions.begin() + static_cast<std::ptrdiff_t>(at), caption);
  }
  void Sort() {
    sorted = true;
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return captions[a] < captions[b]; });
    std::vector<Held<HostObject>> newItems;
    std::vector<std::u16string> newCaptions;
    for (std::size_t i : order) {
      newItems.push_back(items[i]);
      newCaptions.push_back(captions[i]);
    }
    items = std::move(newItems);
    captions = std::move(newCaptions);
  }
  void Clear() {
    items.clear();
    captions.clear();
  }
};

Held<HostObject> MakeEntry(const std::u16string& caption) {
  Held<HostObject> entry = Make<HostObject>();
  auto value = NewValue();
  SetHostText(*value, caption);
  entry->AddProperty(u"Caption", Stored(value));
  entry->AddProperty(u"Selected", Stored(NewValue()));
  return entry;
}

Held<HostObject> MakeCells(std::shared_ptr<Entries> entries, std::function<void(std::string)> note,
                           const std::string& who) {
  Held<HostObject> cells = Make<HostObject>();
  const auto item = [entries](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const MacroValueRecord& key = HostArg(args, 0);
    if (MacroTypeOf(key.tag) == kMacroString) {
      const std::u16string text = HostText(key);
      for (auto& e : entries->items) {
        MacroValueRecord caption{kTagEmpty, 0, {}};
        MacroArgFrame none{};
        e->InvokeMember(e->MemberNumberOfName(u"Caption"), u"Caption", 2, none, caption);
        const bool same = HostText(caption) == text;
        MacroResetValue(caption);
        if (same) {
          SetHostObject(r, e.get());
          return;
        }
      }
      MacroRaise(DISP_E_BADINDEX);
    }
    const std::int32_t n = HostLong(key);
    if (n < 1 || n > static_cast<std::int32_t>(entries->items.size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, entries->items[static_cast<std::size_t>(n - 1)].get());
  };
  cells->SetDefault(item);
  cells->AddMethod(u"Item", item);
  cells->AddMethod(u"Add", [entries, note, who](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string caption = HostText(HostArg(args, 0));
    entries->Add(MakeEntry(caption), caption);
    note(who + ".Cells.Add " + Utf16ToUtf8(caption));
  });
  cells->AddProperty(u"Count", [entries](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(entries->items.size()));
  });
  return cells;
}

// Round or RoundDown x to n decimal places on its shortest decimal form.
double RoundDecimal(double x, std::int32_t n, bool down) {
  if (!std::isfinite(x) || x == 0) return x;
  char buffer[64];
  const auto done = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
  const std::string text(buffer, done.ptr);
  const bool negative = text[0] == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits.push_back(text[i]);
  }
  const int exponent = std::atoi(text.c_str() + e + 1);
  // digits d1 d2 ... stand for 0.d1d2... x 10^(exponent + 1).
  const long keep = static_cast<long>(exponent) + 1 + n;
  if (keep >= static_cast<long>(digits.size())) return x;
  if (keep < 0) return negative ? -0.0 : 0.0;
  const bool up = !down && digits[static_cast<std::size_t>(keep)] >= '5';
  std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
  if (kept.empty()) kept = "0";
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
    if (keep == 0) return (negative ? -1.0 : 1.0) * std::pow(10.0, exponent + 1);
  }
  const std::string rebuilt = (negative ? "-" : "") + kept + "e" + std::to_string(static_cast<long>(exponent) + 1 - keep);
  return std::strtod(rebuilt.c_str(), nullptr);
}

void SetDouble(MacroValueRecord& r, double x) {
  MacroResetValue(r);
  r.tag = kTagDouble;
  r.payload.f64 = x;
}

// The edit text's marks (underlined characters) by character position from
// 0, and its caret's position; marks belong to the text they were set on, so
// a new text has none.
void AddEditTextMarks(HostObject& control, std::shared_ptr<MacroValueRecord> text) {
  struct Marks {
    std::u16string of;
    std::vector<bool> on;
    std::int32_t caret = 0;
  };
  auto marks = std::make_shared<Marks>();
  const auto current = [text, marks]() -> Marks& {
    const std::u16string now = text ? HostText(*text) : std::u16string();
    if (now != marks->of) {
      marks->of = now;
      marks->on.assign(now.size(), false);
      marks->caret = std::min<std::int32_t>(marks->caret, static_cast<std::int32_t>(now.size()));
    }
    return *marks;
  };
  control.AddMethod(u"GetCharAttribute", [current](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    Marks& m = current();
    const std::int32_t at = HostLong(HostArg(args, 1));
    SetHostBool(r, at >= 0 && static_cast<std::size_t>(at) < m.on.size() && m.on[static_cast<std::size_t>(at)]);
  });
  control.AddMethod(u"SetUnderLine", [current](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    Marks& m = current();
    const std::int32_t at = HostLong(HostArg(args, 1));
    if (at >= 0 && static_cast<std::size_t>(at) < m.on.size()) m.on[static_cast<std::size_t>(at)] = HostBool(HostArg(args, 2));
    SetHostBool(r, true);
  });
  control.AddMethod(u"GetCaretCharIndex", [current](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, current().caret);
  });
  // The test's own: where the caret stands.
  control.AddMethod(u"SetCaretCharIndex", [current](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Marks& m = current();
    m.caret = std::clamp<std::int32_t>(HostLong(HostArg(args, 0)), 0, static_cast<std::int32_t>(m.of.size()));
  });
  control.AddMethod(u"InsertString", [current, text](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Marks& m = current();
    const std::u16string piece = HostText(HostArg(args, 0));
    const auto at = static_cast<std::size_t>(m.caret);
    m.of.insert(at, piece);
    m.on.insert(m.on.begin() + static_cast<std::ptrdiff_t>(at), piece.size(), false);
    m.caret = static_cast<std::int32_t>(at + piece.size());
    if (text) SetHostText(*text, m.of);
  });
}

}  // namespace

HostObject* MakeDialogControl(std::u16string_view progId, std::function<void(std::string)> note) {
  const ControlKind* kind = nullptr;
  for (const ControlKind& k : kControls) {
    if (UvraSameName(progId, k.progId)) kind = &k;
  }
  if (!kind) return nullptr;
  Held<HostObject> control = Make<HostObject>();
  const std::string who = Utf16ToUtf8(kind->progId).substr(3, Utf16ToUtf8(kind->progId).size() - 5);
  const std::u16string id(kind->progId);
  control->AddProperty(u"ProgID", [id](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, id); });
  std::shared_ptr<MacroValueRecord> text;
  for (const char16_t* name : kind->properties) {
    auto value = NewValue();
    if (UvraSameName(name, u"Text")) text = value;
    const std::string shownName = who + "." + Utf16ToUtf8(name);
    HostObject::Body stored = Stored(value);
    control->AddProperty(name, [stored, note, shownName](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (IsPut(flags)) note(shownName + " " + Shown(HostPutValue(args)));
      stored(flags, args, r);
    });
  }
  control->AddMethod(u"Click", [note, who](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(who + ".Click"); });
  AddShownStateMembers(*control.get(), note, who);
  if (id == u"OV.CheckBox.1") AddCheckStateMembers(*control.get(), note, who);
  if (id == u"OV.EditText.1") AddEditTextMarks(*control.get(), text);
  // A tab form's pages, each with its own help context, made when first asked.
  if (id == u"OV.TabFormCtrl.1") {
    auto pages = std::make_shared<std::vector<Held<HostObject>>>();
    control->AddMethod(u"Controls", [pages](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::int32_t n = HostLong(HostArg(args, 0));
      if (n < 1 || n > 64) MacroRaise(DISP_E_BADINDEX);
      while (static_cast<std::int32_t>(pages->size()) < n) {
        Held<HostObject> page = Make<HostObject>();
        page->AddProperty(u"HelpContextID", Stored(NewValue()));
        pages->push_back(page);
      }
      SetHostObject(r, (*pages)[static_cast<std::size_t>(n - 1)].get());
    });
  }
  const bool listed = id == u"OV.DropDownCombo.1" || id == u"OV.ListBox.1";
  if (listed) {
    auto entries = std::make_shared<Entries>();
    auto focus = std::make_shared<std::int32_t>(0);
    Held<HostObject> cells = MakeCells(entries, note, who);
    control->AddProperty(u"Cells", [cells](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      if (args.count == 0) {
        SetHostObject(r, cells.get());
        return;
      }
      MacroValueRecord item{kTagEmpty, 0, {}};
      cells->InvokeMember(cells->MemberNumberOfName(u"Item"), u"Item", 1, args, item);
      SetHostCopy(r, item);
      MacroResetValue(item);
    });
    control->AddMethod(u"AddTail", [entries, note, who](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      const std::u16string caption = HostText(HostArg(args, 0));
      entries->Add(MakeEntry(caption), caption);
      note(who + ".AddTail " + Utf16ToUtf8(caption));
    });

    control->AddProperty(u"Sorted", [entries](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostBool(r, entries->sorted);
      if (HostBool(HostPutValue(args))) entries->Sort();
      else entries->sorted = false;
    });
    control->AddMethod(u"IsEmpty", [entries](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      SetHostBool(r, entries->items.empty());
    });
    control->AddMethod(u"GetCount", [entries](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      SetHostLong(r, static_cast<std::int32_t>(entries->items.size()));
    });
    control->AddProperty(u"FocusIndex", [focus](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (IsPut(flags)) {
        *focus = HostLong(HostPutValue(args));
        return;
      }
      SetHostLong(r, *focus);
    });
    control->AddMethod(u"GetFocusIndex", [focus](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      SetHostLong(r, *focus);
    });
    // An emptied list has nothing focused.
    control->AddMethod(u"RemoveAll", [entries, focus, note, who](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      entries->Clear();
      *focus = 0;
      note(who + ".RemoveAll");
    });
    control->AddMethod(u"SetFocusIndex", [focus, note, who](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      *focus = HostLong(HostArg(args, 0));
      note(who + ".SetFocusIndex " + std::to_string(*focus));
    });
    AddListViewMembers(*control.get(), focus, note, who);
  }
  return control.get() ? (control->AddRef(), control.get()) : nullptr;
}

void AddHelpMembers(HostObject& application, std::function<void(std::string)> note) {
  application.AddProperty(u"Helpfile", Stored(NewValue()));
  application.AddMethod(u"Help", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("Application.Help " + Shown(HostArg(args, 0)) + " " + Shown(HostArg(args, 1)) + " " + Shown(HostArg(args, 2)));
  });
}

MacroGlobalFunction DialogHostFunction(std::u16string_view name) {
  const auto rounding = [](bool down) -> MacroGlobalFunction {
    return [down](MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& x = HostArg(args, 0);
      const double value = MacroRoutinesFor(x.tag).toDouble(x);
      const std::int32_t places = args.count > 1 ? HostLong(HostArg(args, 1)) : 0;
      SetDouble(r, RoundDecimal(value, places, down));
    };
  };
  if (UvraSameName(name, u"Round")) return rounding(false);
  if (UvraSameName(name, u"RoundDown")) return rounding(true);
  // RGB(red, green, blue): the colour number red + 256 green + 65536 blue.
  if (UvraSameName(name, u"RGB")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const auto part = [&](std::uint32_t i) { return static_cast<std::int64_t>(HostLong(HostArg(args, i))); };
      SetHostLong(r, static_cast<std::int32_t>(part(0) + 256 * part(1) + 65536 * part(2)));
    };
  }
  // ArrayIndex(array): the array's indices in its order, a key as its text.
  if (UvraSameName(name, u"ArrayIndex")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      const MacroValueRecord& given = HostArg(args, 0);
      const MacroValueRecord& a = MacroTypeOf(given.tag) == kMacroReference && given.payload.ref.target
                                      ? *given.payload.ref.target
                                      : given;
      MacroResetValue(r);
      MacroMakeArray(r);
      r.tag = kTagArrayOwned;
      if (MacroTypeOf(a.tag) != kMacroArray) return;
      std::int32_t at = 1;
      MacroArrayVisit(a, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord&) {
        MacroValueRecord* slot = MacroArraySlotByIndex(r, at++);
        if (key.empty()) {
          SetHostLong(*slot, index);
        } else {
          SetHostText(*slot, key);
        }
      });
    };
  }
  if (UvraSameName(name, u"Value")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      // A text that is no number gives no value.
      const std::string text = Utf16ToUtf8(HostText(HostArg(args, 0)));
      char* end = nullptr;
      const double x = std::strtod(text.c_str(), &end);
      while (end && (*end == ' ' || *end == '\t')) ++end;
      if (end == text.c_str() || (end && *end != '\0')) {
        MacroResetValue(r);
        return;
      }
      SetDouble(r, x);
    };
  }
  return {};
}

}  // namespace mavo::host
