#pragma once
// Runs are measured on the fixed grid for the life of the object.

#include "platform/fonts/text_library.h"

namespace mavo::platform {

class FixedGridMetric {
 public:
  FixedGridMetric() : was_(TexGetMetric()) { TexSetMetric(TexMetric::kFixedGrid); }
  ~FixedGridMetric() { TexSetMetric(was_); }
  FixedGridMetric(const FixedGridMetric&) = delete;
  FixedGridMetric& operator=(const FixedGridMetric&) = delete;

 private:
  TexMetric was_;
};

}  // namespace mavo::platform
