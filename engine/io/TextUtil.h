#pragma once
// Small text helpers shared by game code.
#include <string>
#include <string_view>

namespace engine {

// Decimal text with at least `digits` digits after the sign: (-12, 4) gives "-0012", (12345, 4) "12345".
std::string ZeroPad(int value, int digits);

// Form-style URL escaping: space becomes '+', bytes outside A-Z a-z 0-9 - _ . * become %XX (upper-case hex).
std::string EscapeUrl(std::string_view text);

}  // namespace engine
