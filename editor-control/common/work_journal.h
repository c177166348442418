#pragma once
// Where the work of a neighbour not built yet goes: each step is kept as a
// call with its arguments and answered, and the values it hands back are
// read from it. The control keeps one, in which tests set the answers.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class WorkJournal {
 public:
  virtual ~WorkJournal() = default;
  // Keeps the call ("Kind.Step(arguments)") and answers the step (nonzero:
  // done); a step nobody has answered is not done.
  [[nodiscard]] virtual int Note(std::string_view step, std::string call) = 0;
  // A value the step hands back.
  [[nodiscard]] virtual std::int32_t Value(std::string_view name) = 0;
};

}  // namespace mavo::ovmavo
