#pragma once
// What an engine stand-in was asked, in order, and what it answers: each
// request is kept as "Name(a, b)"; an operation answers the value set for its
// name, else 1, and a query reads the value set for its name, else its default.
// The engines replace it operation by operation as they are built.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

class CEngineRequestLog {
 public:
  // Keeps the request and answers the value set for its name (1 when none).
  int Request(std::string_view name, std::initializer_list<std::int32_t> args = {});
  // Keeps a call already written out; answers as Request does for the name.
  int RequestCall(std::string_view name, std::string call);
  // The value set for a name, else fallback; nothing is kept.
  [[nodiscard]] int Query(std::string_view name, int fallback = 0) const;
  void Set(std::string_view name, int value) { values_[std::string(name)] = value; }

  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  std::vector<std::string> requests_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace mavo::ovmavo
