#pragma once
// The files an HTML conversion moves: for an export the pictures and code
// the HTML file refers to, placed beside it after it is written; for an
// import the addresses the HTML file refers to, fetched into the download
// folder and handed to the objects made for them. Owned by the conversion.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CHtmlDownloadList {
 public:
  struct Use {
    std::int32_t value = 0;              // the object's frame index or position
    std::vector<std::uint8_t> record;    // the import's use record
  };
  struct Entry {
    std::u16string first;   // import: the address; export: the target
    std::u16string second;  // import: the fetched file; export: the source
    std::int32_t index = 0;
    std::int32_t kind = 0;
    bool flag = false;      // export: delete the source after the transfer
    std::vector<Use> uses;
  };

  // The HTML file being read or written: fetches of local files stay in its
  // folder and below.
  void SetHtmlFile(std::u16string path) { htmlFile_ = std::move(path); }
  [[nodiscard]] const std::u16string& HtmlFile() const { return htmlFile_; }

  // One entry per kind and address; a second use of it joins the entry. 1.
  int AddImportUse(std::int32_t kind, std::vector<std::uint8_t> record, std::int32_t value,
                   std::u16string address, bool flag);
  // One entry per kind and source. 1, or 0 on memory failure.
  [[nodiscard]] int AddExportFile(std::int32_t kind, std::int32_t value, std::u16string target,
                                  std::u16string source, bool deleteAfter);

  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] const Entry& GetEntry(std::int32_t i) const { return entries_[static_cast<std::size_t>(i)]; }

  // Places every export entry in index order: 1 when all succeeded.
  [[nodiscard]] int PlaceAll();
  // Fetches import entry i into the download folder: 1 with its second
  // string the local file. http and ftp addresses need a network transfer,
  // which this system does not have: they fail. A local file is taken only
  // from the HTML file's folder or below; any other keeps its address.
  [[nodiscard]] int Fetch(std::int32_t i);
  // Deletes the sources marked delete-after and empties the list.
  void Clear();

 private:
  [[nodiscard]] int Transfer(const Entry& entry) const;

  std::vector<Entry> entries_;
  std::u16string htmlFile_;
};

}  // namespace mavo::ovmavo
