#include "port/port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

TEST(PortTest, CountTrailingZeros) {
  const struct {
    std::uint32_t bits;
    int expected;
  } cases[] = {{1u, 0}, {2u, 1}, {0x18u, 3}, {0x80000000u, 31}, {0xffffffffu, 0}, {0x00010100u, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, QuorlanPort::CountTrailingZeros(c.bits)) << std::hex << c.bits;
  }
}

// Whichever strerror_r the C library declares, the text is the C library's own, never the empty
// buffer or a pointer taken for a number.
TEST(PortTest, SystemErrorTextIsTheLibrarysText) {
  for (const int code : {ENOENT, EACCES, EEXIST, ENOSPC}) {
    const std::string expected = std::strerror(code);
    EXPECT_EQ(expected, QuorlanPort::SystemErrorText(code)) << code;
    EXPECT_FALSE(expected.empty()) << code;
  }
}
