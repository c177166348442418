/*
 * Formats a call as text, appends it to a list and looks its answer up in a map by name; the entry
 * is stored before the lookup, so a name without an answer is kept too.
 */
#include "editor-control/editing/engine_request_log.h"

namespace mavo::ovmavo {

int CEngineRequestLog::Request(std::string_view name, std::initializer_list<std::int32_t> args) {
  std::string text(name);
  text += '(';
  bool first = true;
  for (std::int32_t a : args) {
    if (!first) text += ", ";
    text += std::to_string(a);
    first = false;
  }
  text += ')';
  return RequestCall(name, std::move(text));
}

int CEngineRequestLog::RequestCall(std::string_view name, std::string call) {
  requests_.push_back(std::move(call));
  return Query(name, unsetAnswer_);
}

int CEngineRequestLog::Query(std::string_view name, int fallback) const {
  // The map's transparent comparator finds a string_view without building a string.
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

}  // namespace mavo::ovmavo
