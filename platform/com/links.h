#pragma once
// Links to sources outside a document: monikers naming the source (a file,
// items inside it, or both run together as a composite) and the link object
// a container holds in place of an embedded one. The link keeps its source's
// name and class in its own storage; running it opens the source file, and
// while it runs it answers for the source (data, verbs, extent, and any
// other interface the source has).

#include "platform/com/com_ptr.h"
#include "platform/com/ole_object.h"
#include "platform/memory/byte_order.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

constexpr HRESULT MK_E_NOOBJECT = MakeResult(0x800401E5);
constexpr HRESULT MK_E_SYNTAX = MakeResult(0x800401E4);

// The kinds a moniker answers to IsSystemMoniker.
constexpr std::uint32_t MKSYS_NONE = 0;
constexpr std::uint32_t MKSYS_GENERICCOMPOSITE = 1;
constexpr std::uint32_t MKSYS_FILEMONIKER = 2;
constexpr std::uint32_t MKSYS_ITEMMONIKER = 4;

// When a link takes its source's changes.
constexpr std::uint32_t OLEUPDATE_ALWAYS = 1;
constexpr std::uint32_t OLEUPDATE_ONCALL = 3;

// What a moniker is read through; it holds nothing of ours yet.
class IBindCtx : public IUnknown {
 public:
  static constexpr IID kIid{0x0000000E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

 protected:
  ~IBindCtx() = default;
};

class IMoniker : public IUnknown {
 public:
  static constexpr IID kIid{0x0000000F, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // A file moniker's path; an item moniker's delimiter and item; a
  // composite's parts run together.
  [[nodiscard]] virtual HRESULT GetDisplayName(IBindCtx* context, std::u16string* out) = 0;
  [[nodiscard]] virtual HRESULT IsSystemMoniker(std::uint32_t* kind) = 0;
  // S_OK with a composite's parts, left to right; S_FALSE and none for a
  // simple moniker.
  [[nodiscard]] virtual HRESULT Enum(std::vector<ComPtr<IMoniker>>* parts) = 0;

 protected:
  ~IMoniker() = default;
};

class IOleLink : public IUnknown {
 public:
  static constexpr IID kIid{0x0000011D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // OLEUPDATE_ALWAYS or OLEUPDATE_ONCALL; anything else E_INVALIDARG.
  [[nodiscard]] virtual HRESULT SetUpdateOptions(std::uint32_t options) = 0;
  [[nodiscard]] virtual HRESULT GetUpdateOptions(std::uint32_t* options) = 0;
  // A new source of the class; a running source is let go first.
  [[nodiscard]] virtual HRESULT SetSourceMoniker(IMoniker* source, const CLSID& clsid) = 0;
  // MK_E_NOOBJECT when the link has none.
  [[nodiscard]] virtual HRESULT GetSourceMoniker(IMoniker** out) = 0;
  [[nodiscard]] virtual HRESULT GetSourceDisplayName(std::u16string* out) = 0;
  // Runs the source when needed and tells the link's sinks its data.
  [[nodiscard]] virtual HRESULT Update() = 0;

 protected:
  ~IOleLink() = default;
};

[[nodiscard]] HRESULT CreateBindCtx(IBindCtx** out);
// MK_E_SYNTAX for an empty path.
[[nodiscard]] HRESULT CreateFileMoniker(std::u16string_view path, IMoniker** out);
[[nodiscard]] HRESULT CreateItemMoniker(std::u16string_view delimiter, std::u16string_view item, IMoniker** out);
// The parts of both, flattened, left before right.
[[nodiscard]] HRESULT CreateGenericComposite(IMoniker* left, IMoniker* right, IMoniker** out);

// A moniker's stored form (its simple parts with their kinds and texts), as a
// link keeps its source and link data carries one. Writing fails with
// E_INVALIDARG for a moniker not made here; reading gives STG_E_READFAULT for
// a damaged form, never reading past it, and a null moniker for no parts.
[[nodiscard]] HRESULT WriteMoniker(LeWriter& w, IMoniker* moniker);
[[nodiscard]] HRESULT ReadMoniker(LeReader& r, ComPtr<IMoniker>& out);

// A link to the source, of the class, kept in storage; out receives iid.
[[nodiscard]] HRESULT OleCreateLinkToSource(IMoniker* source, const CLSID& clsid, const IID& iid, IOleClientSite* site,
                                            const std::shared_ptr<Storage>& storage, void** out);

// A link to the file, of the file's class (GetClassFile's error when it has
// none), kept in storage; out receives iid. The link runs only when asked.
[[nodiscard]] HRESULT OleCreateLinkToFile(std::u16string_view path, const IID& iid, IOleClientSite* site,
                                          const std::shared_ptr<Storage>& storage, void** out);
// The same for a file whose class the caller has found already.
[[nodiscard]] HRESULT OleCreateLinkToFileOfClass(std::u16string_view path, const CLSID& clsid, const IID& iid,
                                                 IOleClientSite* site, const std::shared_ptr<Storage>& storage,
                                                 void** out);

// True when the storage holds a link rather than an object of its own.
[[nodiscard]] bool IsLinkStorage(const Storage& storage);
// The link kept in storage (OleLoad's path for a link's storage).
[[nodiscard]] HRESULT LoadLink(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site,
                               void** out);

}  // namespace mavo::platform
