#pragma once
// The documents collection macros see (one per process) and its document
// objects: one wrapper per host window, in window order, rebuilt from the
// host's windows whenever the collection is asked, each forwarding to the
// engine document of its window by member name. The collection owns one
// reference on each wrapper; a wrapper holds a counted reference on its
// engine document and a checked handle on its collection, and answers object
// error row 0 once its window is gone or it closed it.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "macro-library/core/owner_link.h"
#include "platform/com/module_lifetime.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

class CMavoDocuments;
class CMavoWindows;

class CMavoDocument final : public automation::CAutomationTarget {
 public:
  // engine: the window's document, given a reference of the wrapper's own.
  CMavoDocument(CMavoDocuments* collection, platform::IUvraObject* engine);
  ~CMavoDocument() override;

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  [[nodiscard]] platform::IUvraObject* Engine() const { return engine_; }
  [[nodiscard]] CMavoDocuments* Collection() const { return Owner(collection_); }
  [[nodiscard]] std::shared_ptr<CMavoDocument* const> Handle() const { return self_.Handle(); }
  [[nodiscard]] bool Closed() const { return closed_; }
  // The host window showing the document (borrowed) and its 1-based index; null when none.
  [[nodiscard]] platform::IUvraObject* FindHostWindow(std::int32_t* index) const;
  // Makes the host window current; row 0 without one.
  void ActivateHostWindow();
  // The window's close with the option: -1 closed, else the close result left.
  [[nodiscard]] std::int32_t CloseHostWindow(std::int32_t option, platform::IUvraObject* window);
  // The document's own close: raises the refusal, DISP_E_BADINDEX without a window.
  void CloseDocumentWindow(std::int32_t option);
  // The dispatch object of the document's window collection, made on first use (counted).
  [[nodiscard]] platform::IUvraObject* WindowsCollectionOf();

  void Name(automation::MacroArgList& args, automation::MacroValue& result);
  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void FullName(automation::MacroArgList& args, automation::MacroValue& result);
  void Saved(automation::MacroArgList& args, automation::MacroValue& result);
  void Title(automation::MacroArgList& args, automation::MacroValue& result);
  void Path(automation::MacroArgList& args, automation::MacroValue& result);
  void ReadOnly(automation::MacroArgList& args, automation::MacroValue& result);
  void Windows(automation::MacroArgList& args, automation::MacroValue& result);
  void Close(automation::MacroArgList& args, automation::MacroValue& result);
  void PrintOut(automation::MacroArgList& args, automation::MacroValue& result);
  void SaveAs(automation::MacroArgList& args, automation::MacroValue& result);
  void Save(automation::MacroArgList& args, automation::MacroValue& result);
  void Activate(automation::MacroArgList& args, automation::MacroValue& result);
  void Run(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // Its collection is there, it has its engine document, it did not close
  // its window, and a host window still shows the document.
  [[nodiscard]] bool Usable() const;
  void InformationText(const char16_t* name, automation::MacroValue& result);

  platform::ModuleObjectToken lock_;
  OwnerLink<CMavoDocument> self_{this};
  std::shared_ptr<CMavoDocuments* const> collection_;
  platform::IUvraObject* engine_;  // one reference
  CMavoWindows* windows_ = nullptr;  // one reference, made on first use
  bool closed_ = false;
};

class CMavoDocuments final : public automation::CAutomationTarget {
 public:
  CMavoDocuments();
  ~CMavoDocuments() override;

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  // The wrappers again in the host's window order: kept ones move, new
  // windows get new wrappers, the rest lose the collection's reference.
  void SyncWithWindows();
  [[nodiscard]] CMavoDocument* FindWrapperOfDocument(platform::IUvraObject* document) const;
  [[nodiscard]] CMavoDocument* FindWrapperOfDispatch(platform::IUvraObject* dispatch) const;
  // A new wrapper appended to the list (the collection's reference).
  CMavoDocument* Append(platform::IUvraObject* document);
  void ReleaseAllWrappers();
  void ShiftCursorAfterClose(std::int32_t index);
  [[nodiscard]] std::int32_t& Cursor() { return cursor_; }

  void NewEnum(automation::MacroArgList& args, automation::MacroValue& result);
  void Item(automation::MacroArgList& args, automation::MacroValue& result);
  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void CountMember(automation::MacroArgList& args, automation::MacroValue& result);
  void GetCurrent(automation::MacroArgList& args, automation::MacroValue& result);
  void PutCurrent(automation::MacroArgList& args, automation::MacroValue& result);
  void Add(automation::MacroArgList& args, automation::MacroValue& result);
  void Open(automation::MacroArgList& args, automation::MacroValue& result);
  void Close(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  platform::ModuleObjectToken lock_;
  OwnerLink<CMavoDocuments> self_{this};
  std::vector<CMavoDocument*> wrappers_;  // one reference each
  std::int32_t cursor_ = 1;               // shared by every enumerator

  friend class CMavoDocument;
};

// ---- Host windows and engine documents --------------------------------------
// The document of host window i (1-based) with a reference for the caller, or null.
[[nodiscard]] platform::IUvraObject* EngineDocumentOfWindow(std::int32_t i);
// The engine document of the active window with a reference for the caller,
// or null: the host's Document global stands for it.
[[nodiscard]] platform::IUvraObject* ActiveEngineDocument();

// The process's collection, made on first use (borrowed).
[[nodiscard]] CMavoDocuments* GetDocumentsCollection();
// Drops the collection as the library object goes.
void ReleaseDocumentsCollection();

// Binds GETMAVODOCUMENTS and GETACTIVEDOCUMENT.
void BindDocumentsFunctions();

}  // namespace mavo::mavolib
