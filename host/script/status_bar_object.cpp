#include "host/script/status_bar_object.h"

#include <algorithm>
#include <map>

#include "host/script/host_object.h"
#include "host/script/journal_control.h"
#include "host/script/message_host.h"
#include "host/script/status_bar_gadgets.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// The four longs of Add and InsertAfter place a control: left, top, width,
// height, each -1 for the bar's own choice (left 0, top 2, the caption's
// width with its margins, one row).
constexpr std::int32_t kAutomatic = -1;
constexpr std::int32_t kAutomaticTop = 2;
constexpr std::int32_t kCaptionMargins = 8;
constexpr std::int32_t kDefaultRowHeight = 20;
// The rows CreateFunctionKey makes are named by their number of keys.
constexpr std::int32_t kFiveKeys = 5, kTenKeys = 10;

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

std::string Quoted(const MacroValueRecord& v) { return "'" + Shown(v) + "'"; }

// A long property whose puts are journalled like the control's others.
HostObject::Body JournalledLong(std::vector<std::string>& journal, std::string shown, std::int32_t initial) {
  auto value = std::make_shared<std::int32_t>(initial);
  std::vector<std::string>* j = &journal;
  return [j, shown, value](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, *value);
    *value = HostLong(HostPutValue(args));
    j->push_back(shown + "=" + std::to_string(*value));
  };
}

struct Control {
  std::u16string name;
  Held<HostObject> object;
  bool seeded = false;
};

}  // namespace

struct HostStatusBar::State {
  std::vector<std::string>& journal;
  Held<HostObject> bar, controls, macros;
  std::vector<Control> list;
  std::map<std::int32_t, std::int32_t> displayTypes;
  std::int32_t rowHeight = kDefaultRowHeight;
  bool fiveShown = false, tenShown = false;
  bool built = false;  // a Controls.Add ran
  bool visible = false;

  explicit State(std::vector<std::string>& j) : journal(j) { Build(); }

  void Note(std::string line) { journal.push_back(std::move(line)); }

  std::vector<Control>::iterator Find(const MacroValueRecord& which) {
    if (MacroTypeOf(which.tag) == kMacroString) {
      const std::u16string name = HostText(which);
      return std::find_if(list.begin(), list.end(), [&](const Control& c) { return UvraSameName(c.name, name); });
    }
    const std::int32_t i = HostLong(which);
    if (i < 1 || i > static_cast<std::int32_t>(list.size())) return list.end();
    return list.begin() + (i - 1);
  }

  // geometry: left, top, width, height as Add and InsertAfter give them.
  Held<HostObject> MakeControl(const std::u16string& name, const std::u16string& progId, const std::u16string& caption,
                               const std::int32_t (&geometry)[4]) {
    const std::string prefix = "StatusBar." + Utf16ToUtf8(name);
    Held<HostObject> c(new JournalControl(journal, prefix));
    c->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
    auto shownCaption = NewValue();
    SetHostText(*shownCaption, caption);
    c->AddProperty(u"Caption", [this, prefix, shownCaption](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *shownCaption);
      SetHostCopy(*shownCaption, HostPutValue(args));
      Note(prefix + ".Caption=" + Shown(*shownCaption));
    });
    const std::int32_t automatic[4] = {0, kAutomaticTop, HostPixelWidth(caption) + kCaptionMargins, rowHeight};
    const char16_t* names[4] = {u"Left", u"Top", u"Width", u"Height"};
    for (int i = 0; i < 4; ++i) {
      const std::int32_t given = geometry[i] == kAutomatic ? automatic[i] : geometry[i];
      c->AddProperty(names[i], JournalledLong(journal, prefix + "." + Utf16ToUtf8(names[i]), given));
    }
    if (UvraSameName(name, u"F1_5") || UvraSameName(name, u"F1_10")) {
      const bool ten = UvraSameName(name, u"F1_10");
      c->AddProperty(u"Visible", [this, ten](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
        bool& shown = ten ? tenShown : fiveShown;
        if (IsPut(flags)) {
          shown = HostBool(HostPutValue(args));
          return;
        }
        SetHostBool(r, shown);
      });
    }
    if (!progId.empty()) {
      Held<HostObject> hosted(MakeHostedStatusControl(journal, prefix + ".Control", progId));
      c->AddProperty(u"Control", [hosted](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
        SetHostObject(r, hosted.get());
      });
    }
    return c;
  }

  void Build();
  void MakeControls();
};

void HostStatusBar::State::Build() {
  bar = Make<HostObject>();
  HostObject& b = *bar.get();
  b.AddMethod(u"ShowFunctionKey", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const bool show = HostBool(HostArg(args, 0));
    const std::int32_t count = HostLong(HostArg(args, 1));
    Note(std::string("StatusBar.ShowFunctionKey ") + (show ? "true " : "false ") + std::to_string(count));
    (count == kTenKeys ? tenShown : fiveShown) = show;
  });
  b.AddMethod(u"SetUseFunctionKey", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Note("StatusBar.SetUseFunctionKey " + std::to_string(HostLong(HostArg(args, 0))) + " " +
         std::to_string(HostLong(HostArg(args, 1))));
  });
  b.AddMethod(u"SetFunctionKeyCaption", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    // (no modifier, "~", "^", "~^" captions, key number, key count)
    std::string line = "StatusBar.SetFunctionKeyCaption(";
    for (std::uint32_t i = 0; i < 6; ++i) line += (i ? "," : "") + Shown(HostArg(args, i));
    Note(line + ")");
  });
  b.AddMethod(u"Refresh", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { Note("StatusBar.Refresh"); });
  b.AddProperty(u"Height", StoredValueBody());
  b.AddProperty(u"Visible", [this](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostBool(r, visible);
    visible = HostBool(HostPutValue(args));
    Note(std::string("StatusBar.Visible=") + (visible ? "true" : "false"));
  });
  // The test's own: the height a control of the automatic height gets.
  b.AddProperty(u"RowHeight", [this](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, rowHeight);
    rowHeight = HostLong(HostPutValue(args));
  });
  // CreateFunctionKey(left, top, width, height, keys, keys shown): a row of
  // function keys, its control named "F1_<keys>".
  b.AddMethod(u"CreateFunctionKey", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    std::string shown = "StatusBar.CreateFunctionKey(";
    std::int32_t values[6] = {};
    for (std::uint32_t i = 0; i < 6; ++i) {
      values[i] = HostLong(HostArg(args, i));
      shown += (i ? "," : "") + std::to_string(values[i]);
    }
    Note(shown + ")");
    if (values[4] != kFiveKeys && values[4] != kTenKeys) return;
    const std::u16string name = u"F1_" + Utf8ToUtf16(std::to_string(values[4]));
    MacroValueRecord key{kTagEmpty, 0, {}};
    SetHostText(key, name);
    const bool there = Find(key) != list.end();
    MacroResetValue(key);
    if (!there) list.push_back({name, MakeControl(name, u"", u"", {values[0], values[1], values[2], values[3]})});
  });
  macros = Make<HostObject>();
  macros->AddMethod(u"ReadFrom", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    std::string from;
    const MacroValueRecord& source = HostArg(args, 0);
    if (MacroTypeOf(source.tag) == kMacroObject && source.payload.object && source.payload.object != MacroNothing()) {
      MacroValueRecord name{kTagEmpty, 0, {}};
      if (Succeeded(MacroGetProperty(*source.payload.object, u"Name", name))) from = Shown(name);
      MacroResetValue(name);
    }
    Note("StatusBar.Macros.ReadFrom " + from);
  });
  b.AddProperty(u"Macros", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, macros.get()); });
  MakeControls();
  b.AddProperty(u"Controls", [this](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (args.count == 0) return SetHostObject(r, controls.get());
    controls->InvokeMember(0, u"", flags, args, r);
  });
}

void HostStatusBar::State::MakeControls() {
  controls = Make<HostObject>();
  HostObject& c = *controls.get();
  // A name or number the bar has no control of raises.
  const auto item = [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const auto it = Find(HostArg(args, 0));
    if (it == list.end()) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, it->object.get());
  };
  c.SetDefault(item);
  c.AddMethod(u"Item", item);
  c.AddProperty(u"Count", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(list.size()));
  });
  // Add(ProgID or "", name, caption, left, top, width, height): the new
  // control goes last; one of a name the bar holds takes its place.
  c.AddMethod(u"Add", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    std::string shown = "StatusBar.Controls.Add(";
    for (std::uint32_t i = 0; i < 7; ++i) {
      shown += (i ? "," : "") + (i < 3 ? Quoted(HostArg(args, i)) : std::to_string(HostLong(HostArg(args, i))));
    }
    Note(shown + ")");
    if (!built) std::erase_if(list, [](const Control& k) { return k.seeded; });
    built = true;
    const std::u16string name = HostText(HostArg(args, 1));
    const std::int32_t geometry[4] = {HostLong(HostArg(args, 3)), HostLong(HostArg(args, 4)), HostLong(HostArg(args, 5)),
                                      HostLong(HostArg(args, 6))};
    Held<HostObject> made = MakeControl(name, HostText(HostArg(args, 0)), HostText(HostArg(args, 2)), geometry);
    const auto it = Find(HostArg(args, 1));
    if (it != list.end()) {
      it->object = made;
    } else {
      list.push_back({name, made});
    }
    SetHostObject(r, made.get());
  });
  // InsertAfter(ProgID or "", name, caption, left, top, width, height,
  // after): the new control after the one named, or last.
  c.AddMethod(u"InsertAfter", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(args, 1));
    const std::u16string after = HostText(HostArg(args, 7));
    Note("StatusBar.Controls.InsertAfter " + Utf16ToUtf8(name) + " " + Utf16ToUtf8(after));
    const std::int32_t geometry[4] = {HostLong(HostArg(args, 3)), HostLong(HostArg(args, 4)), HostLong(HostArg(args, 5)),
                                      HostLong(HostArg(args, 6))};
    Held<HostObject> made = MakeControl(name, HostText(HostArg(args, 0)), HostText(HostArg(args, 2)), geometry);
    auto at = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (UvraSameName(it->name, after)) at = it + 1;
    }
    list.insert(at, {name, made});
    SetHostObject(r, made.get());
  });
  // Remove(name or number): a control the bar has not is no error.
  c.AddMethod(u"Remove", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Note("StatusBar.Controls.Remove(" + Shown(HostArg(args, 0)) + ")");
    const auto it = Find(HostArg(args, 0));
    if (it != list.end()) list.erase(it);
  });
  c.AddMethod(u"GetDisplayType", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t kind = HostLong(HostArg(args, 0));
    Note("StatusBar.Controls.GetDisplayType(" + std::to_string(kind) + ")");
    const auto it = displayTypes.find(kind);
    SetHostLong(r, it == displayTypes.end() ? 0 : it->second);
  });
  // The test's own: SetDisplayType(kind, type).
  c.AddMethod(u"SetDisplayType", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    displayTypes[HostLong(HostArg(args, 0))] = HostLong(HostArg(args, 1));
  });
}

HostStatusBar::HostStatusBar(std::vector<std::string>& journal) : state_(std::make_unique<State>(journal)) {}

HostStatusBar::~HostStatusBar() = default;

HostObject* HostStatusBar::Object() const { return state_->bar.get(); }

void HostStatusBar::Seed(std::u16string_view name, std::u16string_view progId) {
  const std::u16string n(name);
  state_->list.push_back({n, state_->MakeControl(n, std::u16string(progId), u"", {kAutomatic, kAutomatic, kAutomatic, kAutomatic}), true});
}

}  // namespace mavo::host
