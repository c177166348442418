/*
 * Builds the clipboard object that scripts see, its members being closures over the platform's
 * clipboard calls. Reading Formats takes a snapshot of the formats then offered and wraps each in
 * an object with a Name, so a collection already handed out does not follow later changes. SetData
 * goes the other way, turning names into format numbers and offering them through one data object.
 */
#include "host/script/clipboard_object.h"

#include <string>
#include <vector>

#include "host/script/host_enumerator.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kTextName[] = u"テキスト";

// The three text formats share one name, so a clipboard offering two of them lists that name
// twice. With no name to be found, format 8 reads "形式 8".
std::u16string FormatName(std::uint16_t format) {
  if (format == CF_TEXT || format == CF_UNICODETEXT || format == CF_OEMTEXT) return kTextName;
  std::u16string name = GetClipboardFormatName(format);
  if (name.empty()) name = u"形式 " + Utf8ToUtf16(std::to_string(format));
  return name;
}

// A data object whose formats are announced with a memory medium that carries no handle, so there
// is a format to list but no content behind it.
class NamedData final : public DataSource {
 public:
  void Offer(std::uint16_t format) {
    StgMedium medium;
    medium.tymed = TYMED_HGLOBAL;
    CacheData(format, std::move(medium));
  }
};

Held<HostObject> MakeFormat(std::u16string name) {
  Held<HostObject> format = Make<HostObject>();
  format->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  return format;
}

// The formats as they stand when the collection is asked.
Held<HostObject> MakeFormats() {
  // Shared by the closures below, so the list lives as long as any of them does.
  auto items = std::make_shared<std::vector<Held<HostObject>>>();
  for (const FormatEtc& f : ClipboardFormats()) items->push_back(MakeFormat(FormatName(f.format)));
  Held<HostObject> formats = Make<HostObject>();
  const auto item = [items](MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    // Scripts count from 1: with three formats 1 to 3 are taken, and 0 or 4 raises a bad index.
    if (i < 1 || i > static_cast<std::int32_t>(items->size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, (*items)[static_cast<std::size_t>(i - 1)].get());
  };
  formats->SetDefault([item](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) { item(a, r); });
  formats->AddMethod(u"Item", [item](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) { item(a, r); });
  formats->AddProperty(u"Count", [items](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(items->size()));
  });
  formats->AddProperty(u"_NewEnum", EnumeratorBody([items] {
    // These pointers are borrowed; the holders in items keep the objects alive.
    std::vector<IUvraObject*> all;
    for (const Held<HostObject>& f : *items) all.push_back(f.get());
    return all;
  }));
  return formats;
}

}  // namespace

Held<HostObject> MakeClipboardObject(std::u16string_view progId) {
  if (!UvraSameName(progId, kClipboardProgId)) return {};
  Held<HostObject> clipboard = Make<HostObject>();
  clipboard->AddProperty(u"Formats", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> formats = MakeFormats();
    SetHostObject(r, formats.get());
  });
  clipboard->AddMethod(u"SetData", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    auto* data = new NamedData;
    for (std::uint32_t i = 0; i < args.count; ++i) {
      const std::u16string name = HostText(HostArg(args, i));
      const std::uint16_t format = name == kTextName ? CF_UNICODETEXT : RegisterClipboardFormat(name);
      if (format != 0) data->Offer(format);
    }
    const HRESULT hr = OleSetClipboard(data);
    // The reference from new is given up whether or not the call succeeded, and before the raise
    // that would skip it.
    data->Release();
    if (Failed(hr)) MacroRaise(hr);
    SetHostBool(r, true);
  });
  clipboard->AddMethod(u"Clear", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    static_cast<void>(OleSetClipboard(nullptr));  // an empty clipboard stays empty
  });
  return clipboard;
}

}  // namespace mavo::host
