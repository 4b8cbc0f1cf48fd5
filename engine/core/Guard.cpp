/*
 * Turns a caught exception into one error line that says where it happened, with class names made
 * readable by the C++ ABI demangler.
 */
#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/Log.h"

namespace engine {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace detail {
void ReportException(std::string_view what, const Object* where) {
  std::string place = where ? TypeName(typeid(*where)) + "." + std::string(what) : std::string(what);
  try {
    // Rethrows the exception being handled to sort it by type; with none in flight this would call
    // std::terminate. NullRefError must be caught first because it is a std::exception too.
    throw;
  } catch (const NullRefError& e) {
    Log::Error("NullRefError in " + place + ": " + e.what());
  } catch (const std::exception& e) {
    Log::Error("Exception in " + place + ": " + e.what());
  } catch (...) {
    Log::Error("Unknown exception in " + place);
  }
}
}  // namespace detail

}  // namespace engine
