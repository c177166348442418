/*
 * Answers document-management calls from plain maps that a test fills. The test calls Manage on
 * the installed library and sets values in the record it gets; Open then hands out that same
 * record for the path. Because the record is shared, values changed after Manage are seen by
 * whoever already opened it.
 */
#pragma once
// A document-management library for tests: it manages the files it is told
// of, each with the items the test gives it, and is installed for the life
// of a ManagedDocumentsInstalled.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/storage/document_management.h"

namespace mavo::platform::testing {

// An item without an entry answers kManagedNoItem, so a new record has nothing to tell until the
// test fills it.
class ManagedDocumentRecord final : public ManagedDocument {
 public:
  std::map<ManagedItem, std::u16string> texts;
  std::map<ManagedItem, std::int64_t> numbers;
  std::map<ManagedItem, ManagedMoment> moments;
  std::u16string editingTime;  // empty: the getter fails
  std::map<ManagedItem, int> failures;  // the code an item's getter answers instead

  int GetText(ManagedItem item, std::u16string& text) override { return Answer(item, texts, text); }
  int GetNumber(ManagedItem item, std::int64_t& number) override { return Answer(item, numbers, number); }
  int GetMoment(ManagedItem item, ManagedMoment& moment) override { return Answer(item, moments, moment); }
  int GetEditingTime(std::u16string& text) override {
    // The failures map is not consulted here; leaving the text empty is the one way to make this
    // getter fail.
    if (editingTime.empty()) return kManagedNoItem;
    text = editingTime;
    return kManagedOk;
  }
  int SetText(ManagedItem item, std::u16string_view text) override {
    // Just these three items can be written. Others are refused before the map is touched, and an
    // accepted text is what GetText finds next.
    if (item != ManagedItem::kSubject && item != ManagedItem::kKeywords && item != ManagedItem::kEditor) {
      return kManagedNoItem;
    }
    texts[item] = std::u16string(text);
    return kManagedOk;
  }

 private:
  template <typename T>
  int Answer(ManagedItem item, const std::map<ManagedItem, T>& from, T& out) const {
    // Looked up first, so a failure set for an item wins even when it has a value. The output
    // stays untouched unless kManagedOk is returned.
    if (const auto f = failures.find(item); f != failures.end()) return f->second;
    const auto found = from.find(item);
    if (found == from.end()) return kManagedNoItem;
    out = found->second;
    return kManagedOk;
  }
};

class ManagedDocuments final : public DocumentManagementLibrary {
 public:
  std::shared_ptr<ManagedDocumentRecord> Manage(const std::filesystem::path& file) {
    auto record = std::make_shared<ManagedDocumentRecord>();
    // Normalising makes "/d/./a.omd" and "/d/a.omd" one key without looking at the disk, so
    // symbolic links are not resolved. Managing a path again replaces its record.
    files_[file.lexically_normal()] = record;
    return record;
  }
  std::shared_ptr<ManagedDocument> Open(const std::filesystem::path& file) override {
    const auto found = files_.find(file.lexically_normal());
    return found == files_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::filesystem::path, std::shared_ptr<ManagedDocumentRecord>> files_;
};

// Puts the previous library back on destruction, so nested instances must end in reverse order.
// Copying is deleted because each copy would restore it again.
class ManagedDocumentsInstalled {
 public:
  ManagedDocumentsInstalled()
      : library_(std::make_shared<ManagedDocuments>()), previous_(InstallDocumentManagement(library_)) {}
  ~ManagedDocumentsInstalled() { static_cast<void>(InstallDocumentManagement(previous_)); }
  ManagedDocumentsInstalled(const ManagedDocumentsInstalled&) = delete;
  ManagedDocumentsInstalled& operator=(const ManagedDocumentsInstalled&) = delete;
  ManagedDocuments& Library() { return *library_; }

 private:
  // Must stay declared before previous_: members are initialised in this order, and previous_'s
  // initialiser passes library_ on.
  std::shared_ptr<ManagedDocuments> library_;
  std::shared_ptr<DocumentManagementLibrary> previous_;
};

}  // namespace mavo::platform::testing
