/*
 * Gives each test a fresh window system and a 400 by 300 control in a test frame, and drives that
 * control as a script would, by member name. Arguments written as Arg are turned into macro values
 * by Fill just before a call, and results come back as MacroValue. Objects are kept alive by the
 * value that holds them, so a derived fixture clears its own values first and then calls this
 * TearDown, which releases the control last.
 */
#pragma once
// An opened control with its Panes object, and calls by name through the
// dispatch frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/views/tile_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/test_frame.h"

namespace mavo::ovmavo::testing {

using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;

// One argument of a call: a number, a Boolean, a text or an object.
struct Arg {
  // A default Arg is kMissing, which leaves its macro value empty in the call.
  enum Kind { kLong, kBool, kText, kObject, kMissing } kind = kMissing;
  std::int32_t number = 0;
  std::u16string text;
  // Borrowed: the caller keeps the object alive until the call is made.
  IUvraObject* object = nullptr;
  static Arg Long(std::int32_t n) { return {kLong, n, {}, nullptr}; }
  static Arg Bool(bool b) { return {kBool, b ? 1 : 0, {}, nullptr}; }
  static Arg Text(std::u16string t) { return {kText, 0, std::move(t), nullptr}; }
  static Arg Object(IUvraObject* o) { return {kObject, 0, {}, o}; }
};

class PaneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystemForTests();
    frame_ = platform::CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    Take(panesValue_, Get(*control_->GetDispatch(), u"Panes"));
    // Borrowed from panesValue_, so it is valid only until TearDown clears that value.
    panes_ = ObjectOf(panesValue_);
    ASSERT_NE(panes_, nullptr);
  }
  void TearDown() override {
    panesValue_.Clear();
    // The null test covers a SetUp that stopped before the control was made, as TearDown runs even
    // then.
    if (control_) control_->Release();
    platform::ResetWindowSystemForTests();
  }

  // Moves the payload of src into dst.
  static void Take(MacroValue& dst, MacroValue&& src) {
    dst.Clear();
    // Copies the bare record, so no reference is added. Emptying src afterwards leaves dst as the
    // one holder; dst and src must be different values.
    static_cast<platform::MacroValueRecord&>(dst) = src;
    src.InitEmpty();
  }
  // Adds no reference, and gives null when the value holds no object.
  static IUvraObject* ObjectOf(const MacroValue& v) {
    return v.Type() == platform::kMacroObject ? v.payload.object : nullptr;
  }
  static std::u16string Text(const MacroValue& v) {
    MacroStringRef s;
    v.ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  }
  // A failure is recorded but the test goes on with whatever the value then holds.
  static MacroValue Get(IUvraObject& o, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(o, name, r), platform::S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  // Returns the code unchecked, so a test can also expect a failure; CallHr does the same for
  // methods.
  static platform::HRESULT Put(IUvraObject& o, std::u16string_view name, const Arg& a) {
    MacroValue v;
    MacroStringRef text;
    Fill(v, text, a);
    return platform::MacroPutProperty(o, name, v);
  }
  static platform::HRESULT CallHr(IUvraObject& o, std::u16string_view name, const std::vector<Arg>& args,
                                  MacroValue& r) {
    // Both vectors get their full size at once and live until the call returns, so each value
    // stays paired with its own text.
    std::vector<MacroValue> values(args.size());
    std::vector<MacroStringRef> texts(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) Fill(values[i], texts[i], args[i]);
    return platform::MacroCallByName(o, name, platform::kInvokeMethod, values.data(),
                                     static_cast<std::uint32_t>(values.size()), r);
  }
  static MacroValue Call(IUvraObject& o, std::u16string_view name, const std::vector<Arg>& args = {}) {
    MacroValue r;
    EXPECT_EQ(CallHr(o, name, args, r), platform::S_OK) << std::string(name.begin(), name.end());
    return r;
  }
  CTileManager& Tiles() { return *control_->GetTileManager(); }

  platform::HWND frame_;
  CVantorControl* control_ = nullptr;
  MacroValue panesValue_;
  IUvraObject* panes_ = nullptr;
  // Built with the fixture, before SetUp creates the control, and destroyed after TearDown.
  platform::TempSettingsHome home_;

 private:
  static void Fill(MacroValue& v, MacroStringRef& text, const Arg& a) {
    switch (a.kind) {
      case Arg::kLong: v.SetLong(a.number); break;
      case Arg::kBool: v.SetBool(a.number); break;
      case Arg::kText:
        // Only a pointer is passed, so the text ends at its first zero unit.
        text.SetFromText(a.text.c_str());
        v.SetString(text);
        break;
      // The value takes its own reference, so clearing it leaves the caller's intact.
      case Arg::kObject: v.SetObject(a.object, automation::kObjectAddRef); break;
      case Arg::kMissing: break;
    }
  }
};

}  // namespace mavo::ovmavo::testing
