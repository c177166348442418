#pragma once
// The failure a buffered stream reader or writer raises when data ends early
// or a write falls short. Load and save operations catch it at their boundary
// and turn it into their own failure result.

#include <stdexcept>

namespace mavo::ovmavo {

class StreamFileError : public std::runtime_error {
 public:
  StreamFileError() : std::runtime_error("stream data ended early or a write fell short") {}
};

}  // namespace mavo::ovmavo
