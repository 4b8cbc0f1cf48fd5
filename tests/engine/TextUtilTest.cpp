/*
 * Pins the exact output of the MD5, zero-padding and URL-escaping helpers with small tables of
 * inputs and expected text.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/io/Md5.h"
#include "engine/io/TextUtil.h"

using namespace engine;

TEST(Md5, KnownVectors) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // Bytes as they stand: an embedded NUL is part of the text.
  EXPECT_NE(Md5Hex(std::string_view("a\0b", 3)), Md5Hex("a"));
}

TEST(ZeroPad, Table) {
  // digits is a minimum that leaves out the sign: -12 at 4 gives five characters, and 12345 at 4
  // stays whole.
  struct Case { int value, digits; const char* want; };
  const Case cases[] = {{-12, 4, "-0012"}, {12, 4, "0012"}, {0, 4, "0000"}, {12345, 4, "12345"},
                        {7, 2, "07"},      {7, 0, "7"},     {3, -1, "3"},   {INT_MIN, 12, "-002147483648"}};
  for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.value, c.digits), c.want) << c.value << "," << c.digits;
}

TEST(EscapeUrl, Table) {
  struct Case { const char* in; const char* want; };
  // Each UTF-8 byte is escaped on its own, so é gives two escapes. Space becomes +, hence a real +
  // must become %2B.
  const Case cases[] = {
      {"Lumoria Cs Report", "Lumoria+Cs+Report"},
      {"az-AZ_09.*", "az-AZ_09.*"},
      {"a+b&c=d?", "a%2Bb%26c%3Dd%3F"},
      {"_____\n\nDevice", "_____%0A%0ADevice"},
      {"é", "%C3%A9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeUrl(c.in), c.want) << c.in;
}
