/*
 * Turns typed calls into late-bound IDispatch calls on the tree control and reduces a failure to
 * false, 0 or an empty value. Attach fetches the control's dispatch interface; after that Call is
 * the single path to it, and the small Bool, Long and Put helpers only shape arguments and
 * results. Build wraps the parser in a carrier object so that it can travel as an automation
 * argument. Errors receives a collection object and reads that by member name, through ByName,
 * instead of by fixed id.
 */
#include "sgml-ui/editing/structure_tree_wrapper.h"

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/text/codepage.h"

namespace mavo::sgml {
namespace {

using namespace platform;

// What the automation layer makes of a wide string on its way to the
// control: the ANSI text, read back.
std::u16string ThroughAnsi(std::u16string_view text) { return AnsiToUnicode(UnicodeToAnsi(text)); }

// The parser access handed to the control as an object: it answers the
// access's own interface, so the control reaches the parser it was given.
class ParserCarrier final : public ComObject<IDispatch> {
 public:
  explicit ParserCarrier(ovmavo::ISGMLParserAccess* parser) : parser_(parser) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    // Asked for the parser interface, the carrier hands out the parser's own pointer and not
    // itself. With a null parser the request falls through to the base class.
    if (iid == ovmavo::ISGMLParserAccess::kIid && parser_) {
      *out = parser_;
      // COM callers release what QueryInterface gives them, so the reference is counted here
      // although the carrier holds none of its own.
      parser_->AddRef();
      return S_OK;
    }
    return ComObject<IDispatch>::QueryInterface(iid, out);
  }
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>&, std::int32_t*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(std::int32_t, std::uint16_t, const std::vector<DispValue>&, DispValue*) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  ovmavo::ISGMLParserAccess* parser_;  // the library's, which outlives the call
};

// Looks the name up on each call. A null object, an unknown name and a failed call all give an
// empty value, so callers can go on without checking in between.
DispValue ByName(IDispatch* object, std::u16string_view name, std::uint16_t flags, const std::vector<DispValue>& args = {}) {
  DispValue out;
  std::int32_t id = DISPID_UNKNOWN;
  if (!object || Failed(object->GetIDsOfNames({std::u16string(name)}, &id)) || Failed(object->Invoke(id, flags, args, &out))) {
    return {};
  }
  return out;
}

// Takes a 32-bit integer or a bool (true gives 1). Another type, including the empty value of a
// failed call, counts as 0.
std::int32_t LongOf(const DispValue& v) {
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}

}  // namespace

COvSgTrVw::COvSgTrVw(IUnknown* control) { Attach(control); }

void COvSgTrVw::Attach(IUnknown* control) {
  // Dropped first, so that a null control or one without IDispatch leaves the wrapper empty and
  // not on the previous control.
  control_.Reset();
  if (control) static_cast<void>(control->QueryInterface(IDispatch::kIid, control_.PutVoid()));
}

DispValue COvSgTrVw::Call(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args) {
  DispValue out;
  if (!control_ || Failed(control_->Invoke(id, flags, args, &out))) return {};
  return out;
}

bool COvSgTrVw::Bool(std::int32_t id) { return LongOf(Call(id, DISPATCH_METHOD)) != 0; }
std::int32_t COvSgTrVw::Long(std::int32_t id) { return LongOf(Call(id, DISPATCH_PROPERTYGET)); }

bool COvSgTrVw::Build(ovmavo::ISGMLParserAccess* parser, std::u16string_view text) {
  ComPtr<IDispatch> carrier;
  carrier.Attach(new ParserCarrier(parser));
  return LongOf(Call(18, DISPATCH_METHOD, {DispObject{carrier}, ThroughAnsi(text)})) != 0;
}

bool COvSgTrVw::SelectNode(std::int32_t node) { return LongOf(Call(21, DISPATCH_METHOD, {node})) != 0; }

void COvSgTrVw::PutLong(std::int32_t id, std::int32_t value) { static_cast<void>(Call(id, DISPATCH_PROPERTYPUT, {value})); }
void COvSgTrVw::PutBool(std::int32_t id, bool value) { static_cast<void>(Call(id, DISPATCH_PROPERTYPUT, {value})); }
void COvSgTrVw::PutText(std::int32_t id, std::u16string_view text) {
  static_cast<void>(Call(id, DISPATCH_PROPERTYPUT, {ThroughAnsi(text)}));
}

std::vector<StructureErrorItem> COvSgTrVw::Errors() {
  std::vector<StructureErrorItem> out;
  const DispValue got = Call(14, DISPATCH_PROPERTYGET);
  const auto* collection = std::get_if<DispObject>(&got);
  if (!collection || !collection->object) return out;
  IDispatch* errors = collection->object.Get();
  const std::int32_t count = LongOf(ByName(errors, u"Count", DISPATCH_PROPERTYGET));
  // The collection counts from 1: a Count of 3 reads items 1, 2 and 3, and a failed Count of 0
  // reads none.
  for (std::int32_t i = 1; i <= count; ++i) {
    StructureErrorItem item;
    // Both flags are passed, so the object may offer "item" as a property or as a method.
    const DispValue entry = ByName(errors, u"item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {i});
    if (const auto* e = std::get_if<DispObject>(&entry); e && e->object) {
      item.node = LongOf(ByName(e->object.Get(), u"NodeID", DISPATCH_PROPERTYGET));
      item.reason = LongOf(ByName(e->object.Get(), u"Reason", DISPATCH_PROPERTYGET));
      const DispValue path = ByName(e->object.Get(), u"TagPath", DISPATCH_PROPERTYGET);
      if (const auto* s = std::get_if<std::u16string>(&path)) item.tagPath = *s;
    }
    // Added even when the entry could not be read, so item i of the collection is at i - 1 in the
    // result.
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace mavo::sgml
