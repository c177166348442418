#pragma once
// A dialog control of the host that takes any property: each put is written
// to the host's journal as "<prefix>.<name>=<value>" and read back later.

#include <string>
#include <vector>

#include "host/script/host_object.h"

namespace mavo::host {

class JournalControl final : public HostObject {
 public:
  JournalControl(std::vector<std::string>& journal, std::string prefix);
  [[nodiscard]] std::int32_t MemberNumberOfName(const char16_t* name) override;
  [[nodiscard]] const std::string& Prefix() const { return prefix_; }

 private:
  std::vector<std::string>& journal_;
  std::string prefix_;
};

// A value a property keeps: a put replaces it, a get copies it out.
[[nodiscard]] HostObject::Body StoredValueBody();

}  // namespace mavo::host
