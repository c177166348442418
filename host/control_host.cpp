/*
 * Plays the host for one editor control: it connects an event sink, hands the control a session
 * record through its EstablishSession member, and serves the calls that come back through the
 * exported COMMAND entry. The session number leads each such call to its ControlHost through a
 * process-wide map. The establish operation, which must arrive while Attach is still running,
 * supplies the control number, module and flags that later calls and inquiries use. Events are
 * recorded as text first, and an inquiry is then answered through a callback exported by the
 * control's module.
 */
#include "host/control_host.h"

#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/core/host_session.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_symbols.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

#include <map>

namespace mavo::host {

using ovmavo::kStatusFlagCount;

namespace {

// Sessions by handle: the handle travels through the control and back.
std::map<std::uint32_t, ControlHost*>& Sessions() {
  static std::map<std::uint32_t, ControlHost*> sessions;
  return sessions;
}
// Raised before use, so the first session is 1 and 0 can mean that no session was established.
std::uint32_t gNextSession = 0;

// Each UTF-16 unit outside ASCII becomes one '?', so a surrogate pair gives two. A null string
// gives an empty text.
std::string Narrow(const platform::MacroString* s) {
  std::string out;
  for (std::uint32_t i = 0; s && i < s->Length(); ++i) {
    const char16_t c = s->Chars()[i];
    out += c < 0x80 ? char(c) : '?';
  }
  return out;
}

std::string Describe(const platform::MacroValueRecord& v) {
  switch (platform::MacroTypeOf(v.tag)) {
    case platform::kMacroShort: return std::to_string(v.payload.i16);
    case platform::kMacroLong: return std::to_string(v.payload.i32);
    case platform::kMacroBool: return v.payload.i16 ? "TRUE" : "FALSE";
    // The quotes keep the string "5" apart from the number 5 in a recorded event.
    case platform::kMacroString: return "\"" + Narrow(v.payload.string) + "\"";
    case platform::kMacroObject: return "(object)";
    case platform::kMacroEmpty: return "(empty)";
    default: return "(value)";
  }
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

// Passes the control's events on to its ControlHost. The reference count is only reported back;
// the host's destructor is what deletes the sink.
class ControlHost::Sink final : public ovmavo::IOVMavoEvents {
 public:
  explicit Sink(ControlHost& owner) : owner_(owner) {}
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (iid != platform::IID_IUnknown && iid != ovmavo::IOVMavoEvents::kIid) return platform::E_NOINTERFACE;
    *out = this;
    AddRef();
    return platform::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override { return --refs_; }  // owned by the host, not by its references
  platform::HRESULT Invoke(std::int32_t dispid, platform::MacroValueRecord* args, std::uint32_t count) override {
    owner_.OnEvent(dispid, args, count);
    return platform::S_OK;
  }

 private:
  ControlHost& owner_;
  std::uint32_t refs_ = 0;
};

ControlHost::ControlHost() : sink_(new Sink(*this)) {}

ControlHost::~ControlHost() {
  // Detaching comes first so that the event source is told to drop the sink before the sink is
  // deleted.
  Detach();
  delete sink_;
}

bool ControlHost::Attach(platform::IUnknown* control) {
  if (!control || control_) return false;
  ovmavo::IOVMavoEventSource* source = nullptr;
  if (platform::Failed(control->QueryInterface(ovmavo::IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)))) {
    return false;
  }
  const bool advised = platform::Succeeded(source->Advise(sink_, &sinkCookie_));
  source->Release();
  if (!advised) return false;
  // The host's own reference is taken once the sink is connected. If a later step fails, control_
  // stays set, so Detach can still disconnect the sink and release the control.
  control->AddRef();
  control_ = control;

  control->AddRef();  // QueryUvraObject releases the object it is given
  platform::IUvraObject* object = platform::QueryUvraObject(control);
  if (!object) return false;
  const std::uint32_t session = ++gNextSession;
  // Entered before the call below, because the control comes back through COMMAND with this number
  // during that call and an unknown session is refused.
  Sessions()[session] = this;
  std::uint8_t record[ovmavo::kSessionRecordSize];
  PutLe32(record, ovmavo::kSessionMagic);
  // The address of HostCommand identifies the module that also exports COMMAND.
  PutLe32(record + 4, platform::ModuleHandleOf(reinterpret_cast<const void*>(&HostCommand)));
  PutLe32(record + 8, session);
  platform::MacroValueRecord arg{};
  arg.tag = platform::kTagDataBlockOwned;
  arg.payload.data.block = platform::MacroNewDataBlock(record);
  platform::MacroValueRecord result{};
  platform::MacroSetEmpty(result);
  const platform::HRESULT hr =
      platform::MacroCallByName(*object, u"EstablishSession", platform::kInvokeMethod, &arg, 1, result);
  platform::MacroResetValue(arg);
  platform::MacroResetValue(result);
  object->Release();
  // A call that succeeds is not enough: cookie_ is set when the control comes back with
  // kHostEstablish.
  return platform::Succeeded(hr) && cookie_ != 0;
}

void ControlHost::Detach() {
  if (!control_) return;
  ovmavo::IOVMavoEventSource* source = nullptr;
  if (platform::Succeeded(control_->QueryInterface(ovmavo::IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)))) {
    static_cast<void>(source->Unadvise(sinkCookie_));  // detaching goes on whether or not the sink was still known
    source->Release();
  }
  control_->Release();
  control_ = nullptr;
}

bool ControlHost::IsFlagSet(std::uint32_t n) const {
  // Flags count from 1 and are packed 32 to a word: flag 33 is word 1, bit 0. The range test comes
  // first because n - 1 would wrap for 0.
  return n >= 1 && n <= kStatusFlagCount && ((flags_[(n - 1) / 32] >> ((n - 1) % 32)) & 1);
}

// Inquiries are answered at once through the control's status callback.
void ControlHost::OnEvent(std::int32_t dispid, void* raw, std::uint32_t count) {
  auto* args = static_cast<platform::MacroValueRecord*>(raw);
  const ovmavo::ControlEventInfo* info = ovmavo::FindControlEvent(dispid);
  // An event without a table entry is still recorded, under its number, such as "event 7".
  RecordedEvent e{dispid, info ? std::string(info->name) : "event " + std::to_string(dispid), {}};
  for (std::uint32_t i = 0; i < count; ++i) e.args.push_back(Describe(args[i]));
  events_.push_back(std::move(e));
  if (dispid != ovmavo::kEventInquireInstruction) return;
  auto callback = reinterpret_cast<ovmavo::StatusCallbackFn>(
      platform::FindModuleExport(editorModule_, ovmavo::kStatusCallbackExport));
  // The callback gets the address of a copy, so nothing it writes there changes the answer set for
  // later inquiries.
  std::int32_t answer = inquireAnswer_;
  if (callback) callback(controlNumber_, 100, &answer, nullptr);
}

// The session entry. Flag numbers outside 1-288 and unknown sessions are refused.
std::int32_t HostCommand(std::uint32_t session, std::uint32_t, std::uint32_t operation, void* input, void* output) {
  auto it = Sessions().find(session);
  if (it == Sessions().end()) return 0;
  ControlHost& host = *it->second;
  // Turns the flag number behind input into a word index and a bit mask; a null input or a number
  // out of range gives false.
  auto flagOf = [&](std::uint32_t& word, std::uint32_t& bit) {
    if (!input) return false;
    const std::uint32_t n = *static_cast<const std::uint32_t*>(input);
    if (n < 1 || n > kStatusFlagCount) return false;
    word = (n - 1) / 32;
    bit = 1u << ((n - 1) % 32);
    return true;
  };
  std::uint32_t word = 0, bit = 0;
  switch (operation) {
    case ovmavo::kHostSetFlag:
      if (!flagOf(word, bit)) return 0;
      host.flags_[word] |= bit;
      return 1;
    case ovmavo::kHostClearFlag:
      if (!flagOf(word, bit)) return 0;
      host.flags_[word] &= ~bit;
      return 1;
    case ovmavo::kHostQueryFlag:
      // A query differs from set and clear on a bad flag number: it answers 1 and reports the flag
      // as not set, where they answer 0.
      if (!output) return 0;
      *static_cast<std::int32_t*>(output) = flagOf(word, bit) && (host.flags_[word] & bit) ? 1 : 0;
      return 1;
    case ovmavo::kHostEstablish: {
      const auto* record = static_cast<const ovmavo::HostEstablishRecord*>(input);
      if (!record || !output) return 0;
      // The host keeps on from the flags the control had.
      if (record->flags && record->flagWordCount == ovmavo::kStatusFlagWords) {
        for (std::uint32_t i = 0; i < ovmavo::kStatusFlagWords; ++i) host.flags_[i] = record->flags[i];
      }
      host.controlNumber_ = record->control;
      host.editorModule_ = record->instance;
      // This lets Attach succeed. The cookie handed back is the session number itself.
      host.cookie_ = session;
      *static_cast<std::uint32_t*>(output) = host.cookie_;
      return 1;
    }
    case ovmavo::kHostEnd:
      // Later calls with this number are refused, while the host object keeps its flags and events
      // for reading.
      Sessions().erase(it);
      return 1;
    case ovmavo::kHostFeedbackQuery:
      if (output) *static_cast<std::int32_t*>(output) = 0;
      return 1;
    default:
      return 1;
  }
}

}  // namespace mavo::host

extern "C" MAVO_EXPORT std::int32_t COMMAND(std::uint32_t session, std::uint32_t cookie, std::uint32_t operation,
                                            void* input, void* output) {
  return mavo::host::HostCommand(session, cookie, operation, input, output);
}
