/*
 * Implements file, item and composite monikers and the linked object that uses them. A LinkObject
 * keeps its source moniker, class and update option in one stream of its storage. Run loads the
 * source file into a storage in memory, and from then on verbs, sizes and data requests go to that
 * bound object until Unbind. SourceSink passes the source's notices to the link's own sinks, and
 * SourceSite turns the source's request to be saved into a write of its file. WriteMoniker and
 * ReadMoniker hold the stored form that links and "Link Source" data share.
 */
#include "platform/com/links.h"

#include <filesystem>
#include <map>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/file_class.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::platform {
namespace {

// The presence of a stream of this name is what makes a storage a link for IsLinkStorage.
constexpr char16_t kLinkStreamName[] = u"\u0001OleLink";
// Load accepts this number alone, so the layout that Save writes and the one Load reads have to
// change together.
constexpr std::uint32_t kLinkStreamVersion = 1;
// A stream of ours: a few parts of a few paths at most.
constexpr std::uint32_t kMostLinkStreamBytes = 1 << 20;

// Carries nothing of its own: simple monikers ignore the context and a composite only hands it to
// its parts.
class BindCtx final : public ComObject<IBindCtx> {};

// One simple moniker: a file's path, or an item with its delimiter.
class SimpleMoniker final : public ComObject<IMoniker> {
 public:
  // A file keeps its path in first and leaves second empty; an item keeps its delimiter in first
  // and its name in second.
  SimpleMoniker(std::uint32_t kind, std::u16string first, std::u16string second)
      : kind_(kind), first_(std::move(first)), second_(std::move(second)) {}

  // Plain joining is enough for both kinds: delimiter "!" and item "R1" read as "!R1", and a
  // composite of file "a.doc" and that item as "a.doc!R1".
  HRESULT GetDisplayName(IBindCtx*, std::u16string* out) override {
    if (!out) return E_POINTER;
    *out = first_ + second_;
    return S_OK;
  }
  HRESULT IsSystemMoniker(std::uint32_t* kind) override {
    if (!kind) return E_POINTER;
    *kind = kind_;
    return S_OK;
  }
  // S_FALSE with an empty list says that there are no parts; Flatten depends on it to take the
  // moniker itself as the one part.
  HRESULT Enum(std::vector<ComPtr<IMoniker>>* parts) override {
    if (!parts) return E_POINTER;
    parts->clear();
    return S_FALSE;
  }

  [[nodiscard]] std::uint32_t Kind() const { return kind_; }
  [[nodiscard]] const std::u16string& First() const { return first_; }
  [[nodiscard]] const std::u16string& Second() const { return second_; }

 private:
  std::uint32_t kind_;
  std::u16string first_;
  std::u16string second_;
};

class CompositeMoniker final : public ComObject<IMoniker> {
 public:
  explicit CompositeMoniker(std::vector<ComPtr<IMoniker>> parts) : parts_(std::move(parts)) {}

  HRESULT GetDisplayName(IBindCtx* context, std::u16string* out) override {
    if (!out) return E_POINTER;
    // Gathered in a local, so that when one part fails the caller's string is left untouched.
    std::u16string all;
    for (const ComPtr<IMoniker>& part : parts_) {
      std::u16string name;
      if (const HRESULT hr = part->GetDisplayName(context, &name); Failed(hr)) return hr;
      all += name;
    }
    *out = std::move(all);
    return S_OK;
  }
  HRESULT IsSystemMoniker(std::uint32_t* kind) override {
    if (!kind) return E_POINTER;
    *kind = MKSYS_GENERICCOMPOSITE;
    return S_OK;
  }
  HRESULT Enum(std::vector<ComPtr<IMoniker>>* parts) override {
    if (!parts) return E_POINTER;
    *parts = parts_;
    return S_OK;
  }

 private:
  std::vector<ComPtr<IMoniker>> parts_;
};

// The simple parts of a moniker, left to right.
std::vector<ComPtr<IMoniker>> Flatten(IMoniker* moniker) {
  std::vector<ComPtr<IMoniker>> parts;
  // Any answer but S_OK, a failure included, makes the moniker its own single part and replaces
  // whatever Enum left in the list.
  if (moniker->Enum(&parts) != S_OK) parts = {ComPtr<IMoniker>(moniker)};
  return parts;
}

// Only our own simple monikers can be kept in a link's storage.
SimpleMoniker* AsSimple(IMoniker* moniker) { return dynamic_cast<SimpleMoniker*>(moniker); }

class LinkObject;

// Tells the link what its running source says; the link lets go of it
// before it goes, so the pointer never dangles.
class SourceSink final : public ComObject<IAdviseSink> {
 public:
  explicit SourceSink(LinkObject* link) : link_(link) {}
  // The source may still hold a reference to the sink afterwards; its notices then end here.
  void Detach() { link_ = nullptr; }
  // Data sinks are served from OnViewChange instead, by way of SourceChanged and TellSinks.
  void OnDataChange(const FormatEtc&, const StgMedium&) override {}
  void OnViewChange(std::uint32_t aspect, std::int32_t index) override;
  void OnSave() override;
  void OnClose() override;

 private:
  LinkObject* link_;
};

// The running source's own site: a save the source asks for is the one its
// own program would make, into the source's file.
class SourceSite final : public ComObject<IOleClientSite> {
 public:
  explicit SourceSite(LinkObject* link) : link_(link) {}
  void Detach() { link_ = nullptr; }
  HRESULT SaveObject() override;
  HRESULT ShowObject() override { return S_OK; }
  HRESULT OnShowWindow(bool) override { return S_OK; }

 private:
  LinkObject* link_;
};

// The link is running exactly while bound_ is set, and boundCopy_ and boundPath_ belong to that
// run. It answers as an object, a data source and an advise holder itself, so containers can keep
// their connections while the source comes and goes. Nothing of the source's data or size is kept
// between runs.
class LinkObject final
    : public ComObject<IOleObject, IOleLink, IPersistStorage, IDataObject, IRunnableObject, IDataAdviseHolder> {
 public:
  // Both helpers get a plain pointer back to the link. A counted one would form a cycle, since the
  // link holds references to them, and none of the three would ever be freed.
  LinkObject() {
    sink_.Attach(new SourceSink(this));
    sourceSite_.Attach(new SourceSite(this));
  }

  // Interfaces the link has not are the running source's.
  HRESULT QueryInterface(const IID& iid, void** out) override {
    const HRESULT own = ComObject::QueryInterface(iid, out);
    if (own == S_OK || !bound_) return own;
    return bound_->QueryInterface(iid, out);
  }

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr<IOleClientSite>(site);
    return S_OK;
  }
  HRESULT SetHostNames(std::u16string_view, std::u16string_view) override { return S_OK; }
  HRESULT Close(std::uint32_t option) override {
    // Only the run of the source ends here: option goes on to the source's own Close, and dirty_
    // stays as it is.
    Unbind(option);
    return S_OK;
  }
  // The source runs in its own place: it is never active in this container.
  HRESULT DoVerb(std::int32_t verb, IOleClientSite*, std::int32_t index, const PositionRect* position) override {
    // Starts the source when it is not running and leaves it running after the verb.
    if (const HRESULT hr = Run(); Failed(hr)) return hr;
    // The source gets the link's own sourceSite_ in place of the caller's site, so a save it asks
    // for goes to SaveSource.
    return bound_->DoVerb(verb, sourceSite_.Get(), index, position);
  }
  HRESULT GetUserClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = clsid_;
    return S_OK;
  }
  HRESULT SetExtent(std::uint32_t aspect, std::int32_t width, std::int32_t height) override {
    return bound_ ? bound_->SetExtent(aspect, width, height) : OLE_E_NOTRUNNING;
  }
  HRESULT GetExtent(std::uint32_t aspect, std::int32_t* width, std::int32_t* height) override {
    // No size is cached, so a link that is not running has none to give, even right after an
    // Update that started and stopped the source.
    return bound_ ? bound_->GetExtent(aspect, width, height) : OLE_E_BLANK;
  }
  HRESULT Advise(IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    *cookie = ++lastCookie_;
    viewSinks_.emplace(*cookie, ComPtr<IAdviseSink>(sink));
    return S_OK;
  }
  HRESULT Unadvise(std::uint32_t cookie) override {
    return viewSinks_.erase(cookie) ? S_OK : OLE_E_NOCONNECTION;
  }
  HRESULT GetMiscStatus(std::uint32_t aspect, std::uint32_t* status) override {
    // OLE_S_USEREG sends the caller to the registry for the answer, so asking does not start the
    // source.
    return bound_ ? bound_->GetMiscStatus(aspect, status) : OLE_S_USEREG;
  }
  HRESULT EnumVerbs(std::vector<OleVerb>& out) override { return bound_ ? bound_->EnumVerbs(out) : OLE_S_USEREG; }

  // IOleLink
  HRESULT SetUpdateOptions(std::uint32_t options) override {
    if (options != OLEUPDATE_ALWAYS && options != OLEUPDATE_ONCALL) return E_INVALIDARG;
    // Setting the option it already has does not make the link dirty.
    if (options != updateOptions_) dirty_ = true;
    updateOptions_ = options;
    return S_OK;
  }
  HRESULT GetUpdateOptions(std::uint32_t* options) override {
    if (!options) return E_POINTER;
    *options = updateOptions_;
    return S_OK;
  }
  HRESULT SetSourceMoniker(IMoniker* source, const CLSID& clsid) override {
    if (!source) return E_INVALIDARG;
    // The bound object belongs to the old source. It is closed without saving, and the next Run
    // loads the new one.
    Unbind();
    source_ = ComPtr<IMoniker>(source);
    clsid_ = clsid;
    dirty_ = true;
    return S_OK;
  }
  HRESULT GetSourceMoniker(IMoniker** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!source_) return MK_E_NOOBJECT;
    // This reference is the caller's, who has to release it.
    source_->AddRef();
    *out = source_.Get();
    return S_OK;
  }
  HRESULT GetSourceDisplayName(std::u16string* out) override {
    if (!out) return E_POINTER;
    if (!source_) return MK_E_NOOBJECT;
    ComPtr<IBindCtx> context;
    if (const HRESULT hr = CreateBindCtx(reinterpret_cast<IBindCtx**>(context.PutVoid())); Failed(hr)) return hr;
    return source_->GetDisplayName(context.Get(), out);
  }
  HRESULT Update() override {
    // A link that was not running is started only for this update: the data sinks are told, then
    // the source is closed without saving. One that was already running stays so.
    const bool wasRunning = static_cast<bool>(bound_);
    if (const HRESULT hr = Run(); Failed(hr)) return hr;
    TellSinks();
    if (!wasRunning) Unbind();
    return S_OK;
  }

  // IPersistStorage
  HRESULT GetClassID(CLSID* out) override { return GetUserClassID(out); }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    // Nothing is written yet; the link stream appears with the first Save.
    storage_ = storage;
    dirty_ = true;
    return S_OK;
  }
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->OpenStream(kLinkStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream);
        Failed(hr)) {
      return hr;
    }
    std::vector<std::uint8_t> bytes;
    if (const HRESULT hr = ReadWholeStream(*stream, kMostLinkStreamBytes, bytes); Failed(hr)) return hr;
    // Everything is read into locals and the members change only once all of it has been accepted,
    // so a damaged stream leaves the link as it was.
    LeReader r(bytes);
    std::uint32_t version = 0;
    std::uint32_t options = 0;
    CLSID clsid{};
    ComPtr<IMoniker> source;
    std::span<const std::uint8_t> classBytes;
    // The tests run in the order of the stored fields: 4 bytes of version, 4 of options, 16 of
    // class, then the moniker. Moving one would read the wrong bytes.
    if (!r.U32(version) || version != kLinkStreamVersion || !r.U32(options) || !r.Bytes(sizeof(CLSID), classBytes) ||
        Failed(ReadMoniker(r, source))) {
      return STG_E_READFAULT;
    }
    clsid = GuidFromBytes(classBytes.data());
    if (options != OLEUPDATE_ALWAYS && options != OLEUPDATE_ONCALL) return STG_E_READFAULT;
    updateOptions_ = options;
    clsid_ = clsid;
    // May be null, as a stored moniker of zero parts is valid; Run then answers MK_E_NOOBJECT.
    source_ = std::move(source);
    storage_ = storage;
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    std::vector<std::uint8_t> bytes;
    LeWriter w(bytes);
    w.U32(kLinkStreamVersion);
    w.U32(updateOptions_);
    std::uint8_t classBytes[16];
    GuidToBytes(clsid_, classBytes);
    w.Bytes(classBytes);
    // The bytes are complete before the stream is created, so a moniker that cannot be stored does
    // not cost the storage its earlier link stream.
    if (const HRESULT hr = WriteMoniker(w, source_.Get()); Failed(hr)) return hr;
    std::shared_ptr<Stream> stream;
    // STGM_CREATE replaces an earlier stream, so a shorter moniker leaves no old bytes behind it.
    if (const HRESULT hr =
            storage->CreateStream(kLinkStreamName, STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream);
        Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())); Failed(hr)) return hr;
    // The storage is marked with the source's class, so the class does not tell a link from an
    // embedded object. Save does not commit; that is left to whoever owns the storage.
    if (const HRESULT hr = storage->SetClass(clsid_); Failed(hr)) return hr;
    dirty_ = false;
    return S_OK;
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>& storage) override {
    // Null means that the storage stays the one already held.
    if (storage) storage_ = storage;
    return S_OK;
  }
  HRESULT HandsOffStorage() override {
    storage_.reset();
    return S_OK;
  }

  // IDataObject: the running source's data; none while it does not run.
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    ComPtr<IDataObject> data = BoundData();
    return data ? data->GetData(format, medium) : OLE_E_NOTRUNNING;
  }
  HRESULT QueryGetData(const FormatEtc& format) override {
    ComPtr<IDataObject> data = BoundData();
    return data ? data->QueryGetData(format) : OLE_E_NOTRUNNING;
  }
  std::vector<FormatEtc> EnumFormatEtc() override {
    ComPtr<IDataObject> data = BoundData();
    return data ? data->EnumFormatEtc() : std::vector<FormatEtc>{};
  }

  // IRunnableObject: the source file is opened and its object loaded.
  HRESULT Run() override {
    // Later calls are free. On a first run the object is built in locals, and a failure before
    // bound_ is set leaves the link not running.
    if (bound_) return S_OK;
    std::u16string path;
    if (const HRESULT hr = SourceFile(path); Failed(hr)) return hr;
    std::shared_ptr<Storage> copy;
    if (const HRESULT hr = CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &copy);
        Failed(hr)) {
      return hr;
    }
    ComPtr<IOleObject> object;
    // With a class set, the source has to be a compound file. With a null class OleCreateFromFile
    // looks the class up and may wrap the file as a package. Either way the object works on copy,
    // and its file changes only through SaveSource.
    if (const HRESULT hr = OleCreateFromFile(clsid_, path, IOleObject::kIid, nullptr, copy, object.PutVoid());
        Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = object->SetClientSite(sourceSite_.Get()); Failed(hr)) return hr;
    if (const HRESULT hr = OleRun(object.Get()); Failed(hr)) return hr;
    // Set before Advise, so that a notice sent from within that call already finds a running link.
    bound_ = std::move(object);
    boundCopy_ = std::move(copy);
    boundPath_ = std::move(path);
    // A source that takes no advice is read when the link is updated.
    static_cast<void>(bound_->Advise(sink_.Get(), &boundCookie_));
    return S_OK;
  }
  bool IsRunning() override { return static_cast<bool>(bound_); }

  // IDataAdviseHolder: told when the running source changes, if the link
  // takes its changes always, and on Update.
  HRESULT DAdvise(const FormatEtc& format, std::uint32_t flags, IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    *cookie = ++lastCookie_;
    dataSinks_.emplace(*cookie, DataSink{format, ComPtr<IAdviseSink>(sink)});
    // The first notice is sent at once only if the source is running; it is not started for this.
    if ((flags & ADVF_PRIMEFIRST) && bound_) TellSink(dataSinks_.at(*cookie));
    return S_OK;
  }
  HRESULT DUnadvise(std::uint32_t cookie) override { return dataSinks_.erase(cookie) ? S_OK : OLE_E_NOCONNECTION; }

  void SourceChanged(std::uint32_t aspect, std::int32_t index) {
    // A link updated on call stays silent here, and its data sinks hear of changes at the next
    // Update.
    if (updateOptions_ != OLEUPDATE_ALWAYS) return;
    TellSinks();
    for (const auto& [cookie, sink] : CopyOf(viewSinks_)) sink->OnViewChange(aspect, index);
  }
  // The running source saved into its copy and the copy over its file,
  // which is written whole or not at all.
  HRESULT SaveSource() {
    // Called when the source asks its site to save it. The source writes into boundCopy_, which is
    // committed and then copied to the file at boundPath_; the first step that fails ends the save
    // with its code.
    if (!bound_ || !boundCopy_) return OLE_E_NOTRUNNING;
    ComPtr<IPersistStorage> persist;
    if (const HRESULT hr = bound_->QueryInterface(IPersistStorage::kIid, persist.PutVoid()); Failed(hr)) return hr;
    if (const HRESULT hr = OleSave(persist.Get(), boundCopy_, true); Failed(hr)) return hr;
    static_cast<void>(persist->SaveCompleted(nullptr));  // the copy stays the source's storage
    if (const HRESULT hr = boundCopy_->Commit(); Failed(hr)) return hr;
    std::shared_ptr<Storage> file;
    // Nothing reaches the file before the commit, which writes it whole.
    if (const HRESULT hr = PrepareCompoundFile(std::filesystem::path(boundPath_),
                                               STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED | STGM_CREATE,
                                               &file);
        Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = boundCopy_->CopyTo(*file); Failed(hr)) return hr;
    return file->Commit();
  }
  void SourceSaved() {
    // Only view sinks are told of saving and closing; a data sink gets OnDataChange and nothing
    // else.
    for (const auto& [cookie, sink] : CopyOf(viewSinks_)) sink->OnSave();
  }
  void SourceClosed() {
    for (const auto& [cookie, sink] : CopyOf(viewSinks_)) sink->OnClose();
  }

 protected:
  ~LinkObject() override {
    // Runs while all members are still alive, because closing the source can call back into the
    // link. Detach comes last, for a source that goes on holding the sink or the site.
    Unbind();
    sink_->Detach();
    sourceSite_->Detach();
  }

 private:
  struct DataSink {
    FormatEtc format;
    ComPtr<IAdviseSink> sink;
  };

  template <typename Map>
  static Map CopyOf(const Map& map) {
    return map;
  }

  ComPtr<IDataObject> BoundData() const {
    ComPtr<IDataObject> data;
    // The result is also null when a running source has no IDataObject, and GetData then reports
    // OLE_E_NOTRUNNING as well.
    if (bound_) static_cast<void>(bound_->QueryInterface(IDataObject::kIid, data.PutVoid()));  // none: no data
    return data;
  }

  void TellSink(const DataSink& sink) {
    ComPtr<IDataObject> data = BoundData();
    StgMedium medium;
    // The data is fetched anew for each sink in the format it registered; a sink whose format the
    // source cannot give is passed over.
    if (data && Succeeded(data->GetData(sink.format, &medium))) sink.sink->OnDataChange(sink.format, medium);
  }
  void TellSinks() {
    for (const auto& [cookie, sink] : CopyOf(dataSinks_)) TellSink(sink);
  }

  // The file part of the source: a file moniker alone or first.
  HRESULT SourceFile(std::u16string& path) {
    if (!source_) return MK_E_NOOBJECT;
    // The list keeps the parts referenced while file points into one of them; path is a copy and
    // outlives it.
    const std::vector<ComPtr<IMoniker>> parts = Flatten(source_.Get());
    const SimpleMoniker* file = parts.empty() ? nullptr : AsSimple(parts.front().Get());
    if (!file || file->Kind() != MKSYS_FILEMONIKER) return MK_E_NOOBJECT;
    // Items inside a file are a server's own names; no server offers them.
    if (parts.size() > 1) return MK_E_NOOBJECT;
    path = file->First();
    return S_OK;
  }

  // A close that saves lets the source write its file first.
  void Unbind(std::uint32_t option = OLECLOSE_NOSAVE) {
    if (!bound_) return;
    // Done before Close, so that a closing source no longer has the link's sink to notify.
    if (boundCookie_) static_cast<void>(bound_->Unadvise(boundCookie_));  // the source goes either way
    boundCookie_ = 0;
    // The site and bound_ have to last until Close returns: a close that saves can ask the site
    // for SaveObject, and SaveSource needs both bound_ and boundCopy_.
    static_cast<void>(bound_->Close(option));  // a source that cannot save keeps its file as it was
    static_cast<void>(bound_->SetClientSite(nullptr));  // always taken
    bound_.Reset();
    boundCopy_.reset();
    boundPath_.clear();
  }

  ComPtr<SourceSink> sink_;
  ComPtr<SourceSite> sourceSite_;
  ComPtr<IOleClientSite> site_;
  ComPtr<IMoniker> source_;
  ComPtr<IOleObject> bound_;
  // The storage in memory that the bound object was loaded from, and the stage through which its
  // saves reach the file.
  std::shared_ptr<Storage> boundCopy_;
  std::u16string boundPath_;
  std::shared_ptr<Storage> storage_;
  CLSID clsid_{};
  std::uint32_t updateOptions_ = OLEUPDATE_ALWAYS;
  // Zero when there is no connection for Unbind to undo.
  std::uint32_t boundCookie_ = 0;
  // One counter serves view and data sinks and is raised before use, so the first cookie is 1 and
  // a view sink's cookie given to DUnadvise does not hit a data sink.
  std::uint32_t lastCookie_ = 0;
  bool dirty_ = false;
  std::map<std::uint32_t, ComPtr<IAdviseSink>> viewSinks_;
  std::map<std::uint32_t, DataSink> dataSinks_;
};

// Defined after LinkObject because the bodies need its members; link_ is null once the link has
// gone.
void SourceSink::OnViewChange(std::uint32_t aspect, std::int32_t index) {
  if (link_) link_->SourceChanged(aspect, index);
}
void SourceSink::OnSave() {
  if (link_) link_->SourceSaved();
}
void SourceSink::OnClose() {
  if (link_) link_->SourceClosed();
}
HRESULT SourceSite::SaveObject() { return link_ ? link_->SaveSource() : E_UNEXPECTED; }

HRESULT QueryAndSetSite(LinkObject* link, IOleClientSite* site, const IID& iid, void** out) {
  ComPtr<LinkObject> held;
  // Takes over the reference that came with new. On success only the caller's reference in out
  // remains; when QueryInterface fails, the link is destroyed on return.
  held.Attach(link);
  if (site) static_cast<void>(link->SetClientSite(site));  // always S_OK
  return link->QueryInterface(iid, out);
}

}  // namespace

HRESULT CreateBindCtx(IBindCtx** out) {
  if (!out) return E_POINTER;
  *out = new BindCtx();
  return S_OK;
}

HRESULT CreateFileMoniker(std::u16string_view path, IMoniker** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only an empty path is refused; whether the file exists is not looked at here.
  if (path.empty()) return MK_E_SYNTAX;
  *out = new SimpleMoniker(MKSYS_FILEMONIKER, std::u16string(path), {});
  return S_OK;
}

HRESULT CreateItemMoniker(std::u16string_view delimiter, std::u16string_view item, IMoniker** out) {
  if (!out) return E_POINTER;
  *out = new SimpleMoniker(MKSYS_ITEMMONIKER, std::u16string(delimiter), std::u16string(item));
  return S_OK;
}

HRESULT CreateGenericComposite(IMoniker* left, IMoniker* right, IMoniker** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!left || !right) return E_INVALIDARG;
  std::vector<ComPtr<IMoniker>> parts = Flatten(left);
  // Flatten returns a list of its own, so moving from it leaves the right moniker unchanged. A
  // file joined to a composite of two items becomes one flat list of three parts.
  for (ComPtr<IMoniker>& part : Flatten(right)) parts.push_back(std::move(part));
  *out = new CompositeMoniker(std::move(parts));
  return S_OK;
}

HRESULT OleCreateLinkToFile(std::u16string_view path, const IID& iid, IOleClientSite* site,
                            const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (path.empty() || !storage) return E_INVALIDARG;
  CLSID clsid{};
  // A file whose class cannot be found gets no link this way; OleCreateLinkToFileOfClass takes the
  // class from the caller and does not look.
  if (const HRESULT hr = GetClassFile(path, clsid); Failed(hr)) return hr;
  return OleCreateLinkToFileOfClass(path, clsid, iid, site, storage, out);
}

HRESULT OleCreateLinkToFileOfClass(std::u16string_view path, const CLSID& clsid, const IID& iid, IOleClientSite* site,
                                   const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (path.empty() || !storage) return E_INVALIDARG;
  ComPtr<IMoniker> file;
  if (const HRESULT hr = CreateFileMoniker(path, reinterpret_cast<IMoniker**>(file.PutVoid())); Failed(hr)) return hr;
  return OleCreateLinkToSource(file.Get(), clsid, iid, site, storage, out);
}

HRESULT OleCreateLinkToSource(IMoniker* source, const CLSID& clsid, const IID& iid, IOleClientSite* site,
                              const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!source || !storage) return E_INVALIDARG;
  // The new link has one reference, released on each failure path and otherwise handed to
  // QueryAndSetSite.
  auto* link = new LinkObject();
  if (const HRESULT hr = link->InitNew(storage); Failed(hr)) {
    link->Release();
    return hr;
  }
  static_cast<void>(link->SetSourceMoniker(source, clsid));  // a moniker is given: S_OK
  // Saved at once, so the storage is already a loadable link when the caller gets the object. The
  // source is not opened for this. A moniker with a part of another implementation fails here with
  // E_INVALIDARG.
  if (const HRESULT hr = link->Save(storage, true); Failed(hr)) {
    link->Release();
    return hr;
  }
  return QueryAndSetSite(link, site, iid, out);
}

HRESULT WriteMoniker(LeWriter& w, IMoniker* moniker) {
  const std::vector<ComPtr<IMoniker>> parts = moniker ? Flatten(moniker) : std::vector<ComPtr<IMoniker>>{};
  // All parts are checked before the first byte is written, so a refusal leaves the writer as it
  // was.
  for (const ComPtr<IMoniker>& part : parts) {
    if (!AsSimple(part.Get())) return E_INVALIDARG;
  }
  // A null moniker is stored as a count of zero, which ReadMoniker turns back into null.
  w.U32(static_cast<std::uint32_t>(parts.size()));
  for (const ComPtr<IMoniker>& part : parts) {
    const SimpleMoniker* simple = AsSimple(part.Get());
    w.U32(simple->Kind());
    WriteCountedText(w, simple->First());
    WriteCountedText(w, simple->Second());
  }
  return S_OK;
}

HRESULT ReadMoniker(LeReader& r, ComPtr<IMoniker>& out) {
  out.Reset();
  // Each part takes 12 bytes at least: its kind and both texts' counts.
  std::uint32_t count = 0;
  // Dividing what is left avoids the overflow that count * 12 could have: with 30 bytes left, a
  // count of 2 passes and 3 is refused before the loop starts.
  if (!r.U32(count) || count > r.Left() / 12) return STG_E_READFAULT;
  std::vector<ComPtr<IMoniker>> parts;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t kind = 0;
    std::u16string first;
    std::u16string second;
    if (!r.U32(kind) || (kind != MKSYS_FILEMONIKER && kind != MKSYS_ITEMMONIKER) || !ReadCountedText(r, first) ||
        !ReadCountedText(r, second)) {
      return STG_E_READFAULT;
    }
    ComPtr<IMoniker> part;
    part.Attach(new SimpleMoniker(kind, std::move(first), std::move(second)));
    parts.push_back(std::move(part));
  }
  // One part comes back as the simple moniker it was, with no composite around it; several are
  // wrapped in a composite, and none leave out null.
  if (parts.size() == 1) {
    out = parts.front();
  } else if (!parts.empty()) {
    out.Attach(new CompositeMoniker(std::move(parts)));
  }
  return S_OK;
}

bool IsLinkStorage(const Storage& storage) {
  std::vector<ElementStat> elements;
  if (Failed(storage.EnumElements(&elements))) return false;
  for (const ElementStat& element : elements) {
    // The name alone decides and the content is not read, so a storage with a damaged link stream
    // still counts as a link and fails later in LoadLink.
    if (element.name == kLinkStreamName) return true;
  }
  return false;
}

HRESULT LoadLink(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!storage) return E_INVALIDARG;
  auto* link = new LinkObject();
  // Only the stored description is read; the source file stays closed until something calls Run.
  if (const HRESULT hr = link->Load(storage); Failed(hr)) {
    link->Release();
    return hr;
  }
  return QueryAndSetSite(link, site, iid, out);
}

}  // namespace mavo::platform
