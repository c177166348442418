#pragma once
// A key mode put for the time of one step of a formatting command (a
// pointing, a designation): the mode in force before comes back when the
// step ends, however it ends, so that a command leaves the keys as it
// found them.

#include <cstdint>

namespace mavo::mavolib {

class PassingKeyMode {
 public:
  explicit PassingKeyMode(std::int32_t mode);
  ~PassingKeyMode();
  PassingKeyMode(const PassingKeyMode&) = delete;
  PassingKeyMode& operator=(const PassingKeyMode&) = delete;

 private:
  std::int32_t previous_;
};

}  // namespace mavo::mavolib
