#pragma once
// Hooks, sequences, listeners and callbacks run inside a guard: an exception is logged and ends only that call.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Object;

// Readable (demangled) class name, for log lines.
std::string TypeName(const std::type_info& type);

namespace detail {
// Call only from inside a catch block: logs the exception in flight.
void ReportException(std::string_view what, const Object* where);
}  // namespace detail

// Runs fn(); returns false when it threw (the exception is logged with `what`).
template <class F>
bool Guard(std::string_view what, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    detail::ReportException(what, nullptr);
    return false;
  }
}

// Same, naming the object's class in the log line ("Foo.Update").
template <class F>
bool Guard(std::string_view what, const Object& where, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    detail::ReportException(what, &where);
    return false;
  }
}

}  // namespace engine
