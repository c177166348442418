#pragma once
// The host's application key table: one key-table collection ("OV.KeyTable.1",
// made by ProgID on first use) that the status object loads and saves by file
// name, answering the status numbers the library's loader branches on; the
// key-operation style the status object is told; and the window list's
// QuerySelect. Each call is journalled. A test may queue the answers of the
// next loads and saves (QueueKeyTableAnswer) and reach the collection itself
// (MavoStatus.KeyTable).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/script/host_object.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::host {

class HostKeyTable {
 public:
  explicit HostKeyTable(std::vector<std::string>& journal) : journal_(journal) {}
  ~HostKeyTable() { Release(); }
  HostKeyTable(const HostKeyTable&) = delete;
  HostKeyTable& operator=(const HostKeyTable&) = delete;

  // LoadKeyTableFile, SaveKeyTableFile, SetKeyAssign, KeyTable and
  // QueueKeyTableAnswer.
  void AddStatusMembers(HostObject& status);
  void AddWindowsMembers(HostObject& windows);
  // Lets go of the collection, before the modules that made it go.
  void Release();

  // The collection, borrowed; raises when it cannot be made.
  platform::IUvraObject* Table();

 private:
  // The status of the collection's Load or Save of the file.
  [[nodiscard]] std::int32_t TableFileCall(const char16_t* member, const std::u16string& path);
  [[nodiscard]] std::int32_t FileStatus(bool save, const std::u16string& path);

  std::vector<std::string>& journal_;
  platform::IUvraObject* table_ = nullptr;  // one reference
  std::deque<std::int32_t> queued_;
};

}  // namespace mavo::host
