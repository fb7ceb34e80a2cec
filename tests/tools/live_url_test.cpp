// The URL that `quorlan-vars --live` takes apart: what it sends to and what messages show.
#include <gtest/gtest.h>

#include <string>

#include "LiveClient.h"

namespace {

// The scheme matches in either case, but the host keeps its own. Without a port, 80 is taken and
// shown. An IPv6 host loses its brackets in `host` and keeps them in `shown`, which also drops the
// page, query and fragment, so that the token does not appear in it.
TEST(LiveUrlTest, TakesTheHostPortAndTokenOfAnHttpUrl) {
  struct Case {
    const char* text;
    const char* host;
    int port;
    const char* token;
    const char* shown;
  } cases[] = {
      {"http://127.0.0.1:8080/?token=ab12", "127.0.0.1", 8080, "ab12", "http://127.0.0.1:8080/"},
      {"HTTP://LocalHost:1/?a=1&token=t&b=2", "LocalHost", 1, "t", "http://LocalHost:1/"},
      {"http://box?token=t", "box", 80, "t", "http://box:80/"},
      {"http://[::1]:9/?token=t#part", "::1", 9, "t", "http://[::1]:9/"},
      {"http://h:65535/page?token=t", "h", 65535, "t", "http://h:65535/"},
  };
  for (const Case& c : cases) {
    LiveUrl url;
    // An empty message means success.
    EXPECT_EQ("", ParseLiveUrl(c.text, url)) << c.text;
    EXPECT_EQ(c.host, url.host) << c.text;
    EXPECT_EQ(c.port, url.port) << c.text;
    EXPECT_EQ(c.token, url.token) << c.text;
    EXPECT_EQ(c.shown, url.shown) << c.text;
  }
}

// Near misses matter here: `tokens` is not `token`, a query after `#` belongs to the fragment, and
// ports 0 and 65536 lie just outside the range that ends at 65535.
TEST(LiveUrlTest, RefusesWhatItCannotReachOrHasNoToken) {
  struct Case {
    const char* text;
    const char* why;  // a part of the message
  } cases[] = {
      {"https://127.0.0.1:8080/?token=t", "not https"},
      {"ftp://127.0.0.1/?token=t", "http://HOST:PORT/?token="},
      {"127.0.0.1:8080/?token=t", "http://HOST:PORT/?token="},
      {"http://127.0.0.1:8080/", "no token"},
      {"http://127.0.0.1:8080/?token=", "no token"},
      {"http://127.0.0.1:8080/?tokens=t", "no token"},
      {"http://127.0.0.1:8080/#?token=t", "no token"},
      {"http://:8080/?token=t", "no host"},
      {"http://h:0/?token=t", "port"},
      {"http://h:65536/?token=t", "port"},
      {"http://h:8o/?token=t", "port"},
      {"http://h:/?token=t", "port"},
      {"http://[::1/?token=t", "]"},
      {"http://me@h:1/?token=t", "user"},
  };
  for (const Case& c : cases) {
    LiveUrl url;
    // A marker that shows whether a refused URL was partly stored: the host must still hold it
    // after the failure.
    url.host = "untouched";
    const std::string error = ParseLiveUrl(c.text, url);
    EXPECT_NE(std::string::npos, error.find(c.why)) << c.text << ": " << error;
    EXPECT_EQ("untouched", url.host) << c.text;
  }
}

}  // namespace
