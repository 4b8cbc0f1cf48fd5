#pragma once
// Plain records to and from JSON. A record lists its fields once:
//
//   struct MissionKind { EID ID = EID::NONE; EColor color = EColor::NONE; int count = 0; };
//   ENGINE_RECORD(MissionKind, ID, color, count)      // at namespace scope, after the struct
//
// Reading never throws: a missing member keeps its default, a mistyped one keeps it and logs,
// text that is not a JSON object gives nullopt. Writing is compact and in declared order.
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Parses any JSON text; bad text gives nullopt and a log line naming `what`.
std::optional<Json> ParseJson(std::string_view text, std::string_view what);

namespace json_detail {

template <class T>
concept Record = requires(T& t, const T& ct, const Json& j, Json& out, std::string_view w) {
  EngineRecordRead(t, j, w);
  EngineRecordWrite(ct, out);
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};

void LogMistyped(std::string_view what, std::string_view key);

// Reads j into out; false when j does not have out's type (out is then unchanged).
template <class T>
bool ReadValue(const Json& j, T& out, std::string_view what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_number_integer()) return false;
    out = static_cast<T>(j.get<long long>());
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {  // read as unsigned: above 2^63 a signed read would wrap
      unsigned long long v = j.get<unsigned long long>();
      if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      long long v = j.get<long long>();
      if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        return false;
      out = static_cast<T>(v);
      return true;
    }
    if (j.is_number_float()) {  // 3.0 is still an int; 3.5 is not
      double d = j.get<double>();
      // The upper bound is exclusive: the max of a 64-bit type rounds up to 2^63 or 2^64 as a double.
      if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::min()) ||
          d >= std::ldexp(1.0, std::numeric_limits<T>::digits))
        return false;
      out = static_cast<T>(d);
      return true;
    }
    return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(static_cast<T>(d))) return false;  // 1e300 is no float
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T tmp;
    tmp.reserve(j.size());
    for (const auto& e : j) {
      typename T::value_type v{};
      if (!ReadValue(e, v, what)) return false;
      tmp.push_back(std::move(v));
    }
    out = std::move(tmp);
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return false;
    T tmp;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type v{};
      if (!ReadValue(it.value(), v, what)) return false;
      tmp.emplace(it.key(), std::move(v));
    }
    out = std::move(tmp);
    return true;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return false;
    EngineRecordRead(out, j, what);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by records");
  }
}

template <class T>
void WriteValue(Json& j, const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    j = v;
  } else if constexpr (std::is_enum_v<T>) {
    j = static_cast<long long>(v);
  } else if constexpr (std::is_integral_v<T>) {
    j = v;
  } else if constexpr (std::is_same_v<T, float>) {
    // Shortest text of the float, so 0.1f is written "0.1".
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    j = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
  } else if constexpr (std::is_floating_point_v<T>) {
    j = static_cast<double>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    j = v;
  } else if constexpr (IsVector<T>::value) {
    j = Json::array();
    for (const auto& e : v) {
      Json ej;
      WriteValue(ej, e);
      j.push_back(std::move(ej));
    }
  } else if constexpr (IsStringMap<T>::value) {
    j = Json::object();
    for (const auto& [k, e] : v) WriteValue(j[k], e);
  } else if constexpr (Record<T>) {
    j = Json::object();
    EngineRecordWrite(v, j);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by records");
  }
}

template <class T>
void ReadMember(const Json& j, const char* key, T& out, std::string_view what) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  T tmp = out;
  if (ReadValue(*it, tmp, what))
    out = std::move(tmp);
  else
    LogMistyped(what, key);
}

// False, naming the member in `bad`, when j holds `key` with a value out's type cannot take (null included).
template <class T>
bool CheckMember(const Json& j, const char* key, const T& out, std::string* bad) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  T tmp = out;
  if (!it->is_null() && ReadValue(*it, tmp, key)) return true;
  if (bad && bad->empty()) *bad = key;
  return false;
}

}  // namespace json_detail

// Whether every member of T that j holds has T's type and range; a missing member is fine. For text
// from outside that must be taken whole or not at all.
template <class T>
bool RecordMembersValid(const Json& j, std::string* bad = nullptr) {
  if (!j.is_object()) return false;
  return EngineRecordCheck(T{}, j, bad);
}

// Parses a record; nullopt (logged with `what`) when the text is not a JSON object.
template <class T>
std::optional<T> ParseRecord(std::string_view text, std::string_view what) {
  auto j = ParseJson(text, what);
  if (!j) return std::nullopt;
  if (!j->is_object()) {
    Log::Warning(std::string(what) + ": not a JSON object");
    return std::nullopt;
  }
  T r{};
  EngineRecordRead(r, *j, what);
  return r;
}

// Reads a record from parsed JSON (same rules as ParseRecord).
template <class T>
std::optional<T> RecordFromJson(const Json& j, std::string_view what) {
  if (!j.is_object()) {
    Log::Warning(std::string(what) + ": not a JSON object");
    return std::nullopt;
  }
  T r{};
  EngineRecordRead(r, j, what);
  return r;
}

template <class T>
Json RecordToJson(const T& r) {
  Json j = Json::object();
  EngineRecordWrite(r, j);
  return j;
}

// Compact JSON, fields in declared order.
template <class T>
std::string WriteRecord(const T& r) {
  return RecordToJson(r).dump();
}

}  // namespace engine

// ---- field list expansion (up to 256 fields) ----
#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND(...) ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(ENGINE_PP_EXPAND4(__VA_ARGS__))))
#define ENGINE_PP_EXPAND4(...) ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
#define ENGINE_PP_FOR_EACH(macro, ...) __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_HELPER

#define ENGINE_RECORD_READ_ONE(f) ::engine::json_detail::ReadMember(j_, #f, r_.f, what_);
#define ENGINE_RECORD_WRITE_ONE(f) ::engine::json_detail::WriteValue(j_[#f], r_.f);
#define ENGINE_RECORD_CHECK_ONE(f) ok_ = ::engine::json_detail::CheckMember(j_, #f, r_.f, bad_) && ok_;

// Declares the JSON field list of a record; use at the record's namespace scope.
#define ENGINE_RECORD(Type, ...)                                                                  \
  [[maybe_unused]] inline void EngineRecordRead(Type& r_, const ::engine::Json& j_, std::string_view what_) { \
    ENGINE_PP_FOR_EACH(ENGINE_RECORD_READ_ONE, __VA_ARGS__)                                        \
  }                                                                                               \
  [[maybe_unused]] inline void EngineRecordWrite(const Type& r_, ::engine::Json& j_) {            \
    ENGINE_PP_FOR_EACH(ENGINE_RECORD_WRITE_ONE, __VA_ARGS__)                                       \
  }                                                                                               \
  [[maybe_unused]] inline bool EngineRecordCheck(const Type& r_, const ::engine::Json& j_, std::string* bad_) { \
    bool ok_ = true;                                                                              \
    ENGINE_PP_FOR_EACH(ENGINE_RECORD_CHECK_ONE, __VA_ARGS__)                                       \
    return ok_;                                                                                   \
  }
