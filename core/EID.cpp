/*
 * Expands the one EID list into three lookups, so an entry added there reaches all of them.
 */
#include "core/EID.h"

std::string_view EIDName(EID id) {
  switch (id) {
#define LUMORIA_EID_NAME(name, value) \
  case EID::name: return #name;
    LUMORIA_EID_VALUES(LUMORIA_EID_NAME)
#undef LUMORIA_EID_NAME
  }
  return "";
}

std::optional<EID> EIDFromName(std::string_view name) {
#define LUMORIA_EID_PARSE(n, value) \
  if (name == #n) return EID::n;
  LUMORIA_EID_VALUES(LUMORIA_EID_PARSE)
#undef LUMORIA_EID_PARSE
  return std::nullopt;
}

bool IsEIDValue(int v) {
  switch (v) {
// Two entries sharing a value would give duplicate case labels and stop the build.
#define LUMORIA_EID_CASE(name, value) case value:
    LUMORIA_EID_VALUES(LUMORIA_EID_CASE)
#undef LUMORIA_EID_CASE
    return true;
  }
  return false;
}
