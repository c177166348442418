#pragma once
// What an engine stand-in was asked, in order, and what it answers: each
// request is kept as "Name(a, b)"; an operation answers the value set for its
// name, else 0: work nobody has built is not done, so a caller never reports
// success for it (a test may say otherwise with AnswerUnsetWith). A query reads the value set for its name, else its default.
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
  // Keeps the request and answers the value set for its name (0 when none).
  int Request(std::string_view name, std::initializer_list<std::int32_t> args = {});
  // Keeps a call already written out; answers as Request does for the name.
  int RequestCall(std::string_view name, std::string call);
  // The value set for a name, else fallback; nothing is kept.
  [[nodiscard]] int Query(std::string_view name, int fallback = 0) const;
  void Set(std::string_view name, int value) { values_[std::string(name)] = value; }
  // What an operation with no value set answers from now on; a test whose
  // neighbours stand in as taking every step sets 1.
  void AnswerUnsetWith(int answer) { unsetAnswer_ = answer; }

  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  std::vector<std::string> requests_;
  std::map<std::string, int, std::less<>> values_;
  int unsetAnswer_ = 0;
};

}  // namespace mavo::ovmavo
