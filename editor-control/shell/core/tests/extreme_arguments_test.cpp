// Every number-taking member of the control, the panes, a pane and the
// document, called through the dispatch a host's script uses with the values
// at and past the ends of a script's Long. The members are read from the class
// tables, so a new member is called here without a line of its own. Each call
// must answer (an error or a result) without leaving the sanitizers a fault.

#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;

enum class Extreme { kLongMin, kLongMax, kHuge, kNaN };
constexpr Extreme kExtremes[] = {Extreme::kLongMin, Extreme::kLongMax, Extreme::kHuge, Extreme::kNaN};

const char* NameOf(Extreme e) {
  switch (e) {
    case Extreme::kLongMin: return "-2147483648";
    case Extreme::kLongMax: return "2147483647";
    case Extreme::kHuge: return "1e308";
    case Extreme::kNaN: return "NaN";
  }
  return "";
}

void SetExtreme(MacroValue& v, Extreme e) {
  switch (e) {
    case Extreme::kLongMin: return v.SetLong(std::numeric_limits<std::int32_t>::min());
    case Extreme::kLongMax: return v.SetLong(std::numeric_limits<std::int32_t>::max());
    case Extreme::kHuge: return v.SetDouble(1e308);
    case Extreme::kNaN: return v.SetDouble(std::numeric_limits<double>::quiet_NaN());
  }
}

// The type a parameter record declares; 0 where the entry has none and the
// member converts the value itself.
std::uint8_t DeclaredType(const UvraEntry& entry, std::uint32_t position, bool put, std::uint32_t count) {
  const UvraParams* params = entry.params;
  if (!params || !params->records) return kUvraTypeNone;
  for (std::uint32_t k = 0; k < params->total && params->records[k]; ++k) {
    const UvraParam& p = *params->records[k];
    const std::uint32_t at = put && p.position + 1u == params->total ? count - 1 : p.position;
    if (at == position) return p.type;
  }
  return kUvraTypeNone;
}

bool DeclaredInteger(std::uint8_t type) { return type == kUvraTypeShort || type == kUvraTypeLong; }

// Members that insert as many times as their count asks (up to 0x7FFF real
// edits, each laid out): a count that comes out large (the largest Long, or a
// huge number or NaN the member converts itself) is a long job, not a fault,
// and is left out; the smallest Long still goes in.
bool InsertsItsCount(std::u16string_view name) {
  // The class tables keep member names upper-cased.
  static constexpr std::u16string_view kNames[] = {u"INSERTTAB", u"INSERTRETURN", u"XOVINSERTRETURN",
                                                   u"INSERTPAGEBREAK", u"INSERTLINE"};
  std::u16string upper(name);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return std::find(std::begin(kNames), std::end(kNames), upper) != std::end(kNames);
}

// A value the other parameters get, so that the call reaches the one tried.
void SetPlain(MacroValue& v, std::uint8_t type) {
  switch (type) {
    case kUvraTypeBool: v.SetBool(0); return;
    case kUvraTypeShort:
    case kUvraTypeLong: v.SetLong(1); return;
    case kUvraTypeDouble: v.SetDouble(1); return;
    default: return;  // left empty: the member's own default
  }
}

std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// One call of the sweep: which parameter of which entry got which value.
struct Call {
  std::int32_t member;
  bool put;
  std::uint32_t position;
  std::uint32_t count;
  Extreme value;
  std::string Name(const UvraClassInfo& info) const {
    UvraMemberView view;
    const bool known = UvraMemberOf(info, member, view);
    return (known ? Narrow(view.name->View()) : "?") + (put ? " put" : " get") + " argument " +
           std::to_string(position + 1) + " = " + NameOf(value);
  }
};

// The calls that pass each value to each number parameter of each entry.
std::vector<Call> CallsOf(const UvraClassInfo& info) {
  std::vector<Call> calls;
  for (std::uint32_t k = 0; k < info.memberCount; ++k) {
    const std::int32_t member = std::int32_t(info.base + k);
    UvraMemberView view;
    if (!UvraMemberOf(info, member, view)) continue;
    for (const bool put : {false, true}) {
      const UvraEntry* entry = put ? view.put : view.get;
      if (!entry || !entry->function || !entry->params) continue;
      // A put always has its value; a put's record may count only it.
      const std::uint32_t count = std::max<std::uint32_t>(entry->params->total, put ? 1 : 0);
      for (std::uint32_t i = 0; i < count; ++i) {
        for (Extreme e : kExtremes) calls.push_back({member, put, i, count, e});
      }
    }
  }
  return calls;
}

// A control with its window, engine and document, fresh for each member so
// that one member's closing or clearing leaves the next its objects.
class ExtremeArgumentsTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    // A member that writes a file under a name made of the number writes here.
    folder_ = std::filesystem::temp_directory_path() / ("mavo-extremes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    CloseControl();
    ControlWindowTest::TearDown();
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(folder_);
  }
  void OpenControl() { ControlWindowTest::OpenControl(WS_VISIBLE); }
  void CloseControl() {
    held_.clear();
    if (control_) control_->Release();
    control_ = nullptr;
    ResetWindowSystemForTests();
  }
  // The object a property of object answers, held until the control closes.
  IUvraObject* ObjectOf(IUvraObject& object, std::u16string_view name, const MacroValueRecord* arg = nullptr) {
    MacroValue& out = held_.emplace_back();
    const HRESULT hr = MacroCallByName(object, name, kInvokeMethodOrGet, arg, arg ? 1 : 0, out);
    if (Failed(hr) || out.Type() != kMacroObject) return nullptr;
    return out.payload.object;
  }

  // The object of the sweep, found again in each fresh control.
  using Reach = std::function<IUvraObject*(ExtremeArgumentsTest&)>;
  static IUvraObject* Control(ExtremeArgumentsTest& t) { return t.control_->GetDispatch(); }
  static IUvraObject* Panes(ExtremeArgumentsTest& t) { return t.ObjectOf(*Control(t), u"Panes"); }
  static IUvraObject* Document(ExtremeArgumentsTest& t) { return t.ObjectOf(*Control(t), u"Document"); }
  static IUvraObject* Pane(ExtremeArgumentsTest& t) {
    IUvraObject* panes = Panes(t);
    MacroValue one;
    one.SetLong(1);
    return panes ? t.ObjectOf(*panes, u"Item", &one) : nullptr;
  }

  // The objects the properties of the object reach finds answer without
  // arguments, each as a way to find it again; classes already met are left out.
  std::vector<Reach> ChildrenOf(const Reach& reach, std::set<const UvraClassInfo*>& met) {
    std::vector<Reach> children;
    OpenControl();
    IUvraObject* object = reach(*this);
    if (!object) return children;
    const UvraClassInfo& info = *object->GetClassInfo();
    for (std::uint32_t k = 0; k < info.memberCount; ++k) {
      const std::int32_t member = std::int32_t(info.base + k);
      UvraMemberView view;
      if (!UvraMemberOf(info, member, view) || view.kind != kUvraKindProperty || !view.get) continue;
      if (view.get->params && view.get->params->total > 0) continue;
      MacroValue value;
      if (Failed(MacroCallByNumber(*object, member, view.name->View(), kInvokeMethodOrGet, nullptr, 0, value))) {
        continue;
      }
      if (value.Type() != kMacroObject || !value.payload.object) continue;
      const UvraClassInfo* child = value.payload.object->GetClassInfo();
      if (!child || !met.insert(child).second) continue;
      const std::u16string name(view.name->View());
      children.push_back([reach, name](ExtremeArgumentsTest& t) -> IUvraObject* {
        IUvraObject* parent = reach(t);
        return parent ? t.ObjectOf(*parent, name) : nullptr;
      });
    }
    CloseControl();
    return children;
  }

  // Calls every number member of the object reach finds; answers the calls made.
  std::size_t Sweep(const Reach& reach) {
    OpenControl();
    IUvraObject* object = reach(*this);
    if (!object) {
      ADD_FAILURE() << "no object to call";
      return 0;
    }
    const UvraClassInfo& info = *object->GetClassInfo();
    const std::vector<Call> calls = CallsOf(info);
    std::int32_t member = calls.empty() ? 0 : calls.front().member;
    for (const Call& c : calls) {
      if (c.member != member) {
        CloseControl();
        OpenControl();
        object = reach(*this);
        if (!object) {
          ADD_FAILURE() << "the object is gone";
          return 0;
        }
        member = c.member;
      }
      SCOPED_TRACE(c.Name(info));
      UvraMemberView view;
      if (!UvraMemberOf(info, c.member, view)) continue;
      const UvraEntry& entry = *(c.put ? view.put : view.get);
      if (c.value != Extreme::kLongMin && InsertsItsCount(view.name->View())) continue;
      MacroValue before;
      const bool readable = c.put && ReadNumber(*object, c.member, view, before);
      const HRESULT hr = CallOne(*object, view, entry, c);
      answers_.push_back(c.Name(info) + ": " + std::to_string(std::uint32_t(hr)));
      if (c.value != Extreme::kHuge && c.value != Extreme::kNaN) continue;
      // A number no Long holds is refused where the type is declared, and
      // never taken as some other number where the member converts it.
      if (DeclaredInteger(DeclaredType(entry, c.position, c.put, c.count))) {
        EXPECT_EQ(hr, DISP_E_OVERFLOW);
      } else if (Succeeded(hr) && readable) {
        MacroValue after;
        if (ReadNumber(*object, c.member, view, after)) {
          EXPECT_EQ(after.ToLong(), before.ToLong());
        }
      }
    }
    CloseControl();
    if (std::getenv("MAVO_EXTREMES_DUMP")) {
      for (const std::string& a : answers_) std::printf("%s\n", a.c_str());
    }
    return calls.size();
  }

  HRESULT CallOne(IUvraObject& object, const UvraMemberView& view, const UvraEntry& entry, const Call& c) {
    std::vector<MacroValue> args(c.count);
    for (std::uint32_t i = 0; i < c.count; ++i) {
      if (i == c.position) {
        SetExtreme(args[i], c.value);
      } else {
        SetPlain(args[i], DeclaredType(entry, i, c.put, c.count));
      }
    }
    MacroValue result;
    return MacroCallByNumber(object, c.member, view.name->View(), c.put ? kInvokePut : kInvokeMethodOrGet,
                             args.data(), c.count, result);
  }

  // The number a property reads without arguments; false when it has none.
  static bool ReadNumber(IUvraObject& object, std::int32_t member, const UvraMemberView& view, MacroValue& out) {
    if (!view.get || (view.get->params && view.get->params->total > 0)) return false;
    if (Failed(MacroCallByNumber(object, member, view.name->View(), kInvokeMethodOrGet, nullptr, 0, out))) {
      return false;
    }
    return out.Type() == kMacroLong || out.Type() == kMacroShort;
  }

  TempSettingsHome home_;
  std::filesystem::path folder_;
  std::filesystem::path saved_;
  std::deque<MacroValue> held_;
  std::vector<std::string> answers_;
};

TEST_F(ExtremeArgumentsTest, ControlMembers) { EXPECT_GT(Sweep(&Control), 0u); }
TEST_F(ExtremeArgumentsTest, PanesMembers) { EXPECT_GT(Sweep(&Panes), 0u); }
TEST_F(ExtremeArgumentsTest, PaneMembers) { EXPECT_GT(Sweep(&Pane), 0u); }
TEST_F(ExtremeArgumentsTest, DocumentMembers) { EXPECT_GT(Sweep(&Document), 0u); }

// The objects those four answer in their properties (setups, collections
// and the like) and the objects these answer in turn, each class once.
TEST_F(ExtremeArgumentsTest, MembersOfTheObjectsTheyAnswer) {
  std::set<const UvraClassInfo*> met;
  std::vector<Reach> level = {&Control, &Panes, &Pane, &Document};
  for (const Reach& root : level) {
    OpenControl();
    met.insert(root(*this)->GetClassInfo());
    CloseControl();
  }
  std::size_t swept = 0;
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<Reach> next;
    for (const Reach& parent : level) {
      for (Reach& child : ChildrenOf(parent, met)) {
        Sweep(child);
        ++swept;
        next.push_back(std::move(child));
      }
    }
    level = std::move(next);
  }
  EXPECT_GT(swept, 4u);
}

}  // namespace
}  // namespace mavo::ovmavo
