// The server's pure parts on their own: the JSON texts it sends, the cookie it trusts, the pages
// it lets open a game, the addresses it listens on and when it syncs the games' journals.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "web/journal_syncer.hpp"
#include "web/json_text.hpp"
#include "web/options.hpp"
#include "web/origin.hpp"
#include "web/players.hpp"

namespace torvanex::web {
namespace {

// Whatever bytes a name or a party came as, the page gets one valid JSON string of valid UTF-8.
TEST(JsonString, EscapesWhatJsonNeedsAndMendsWhatIsNotUtf8) {
  const std::string mended = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string text, json;
  };
  for (const Case& c : std::vector<Case>{
           {"", "\"\""},
           {"Ann Lee", "\"Ann Lee\""},
           {"say \"no\" \\", "\"say \\\"no\\\" \\\\\""},
           {"\r\n\t\x1b[2J\x7f", "\"\\u000d\\u000a\\u0009\\u001b[2J\\u007f\""},
           {"\xC2\xA3 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"\xC2\xA3 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
           {"\xA3"
            "5",
            "\"" + mended + "5\""},                      // a pound sign of code page 437
           {"\x80", "\"" + mended + "\""},               // a stray continuation byte
           {"\xC0\xAF", "\"" + mended + mended + "\""},  // an overlong "/"
           {"\xE0\x80\xAF", "\"" + mended + mended + mended + "\""},
           {"\xED\xA0\x80", "\"" + mended + mended + mended + "\""},               // a surrogate
           {"\xF4\x90\x80\x80", "\"" + mended + mended + mended + mended + "\""},  // past U+10FFFF
           {"\xE2\x82", "\"" + mended + mended + "\""},  // cut short at the end
           {"\xE2\x82"
            "A",
            "\"" + mended + mended + "A\""},  // cut short by a letter
       })
    EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

// Only a cookie of the player's name holding 32 lower-case hex digits is taken as a player.
TEST(PlayerCookie, OnlyAWellFormedIdIsTrusted) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string header;
    std::optional<std::string> id;
  };
  for (const Case& c : std::vector<Case>{
           {"", std::nullopt},
           {"torvanex_player=" + id, id},
           {"theme=dark; torvanex_player=" + id + "; lang=en", id},
           {"   torvanex_player=" + id, id},
           {"torvanex_player=bad; torvanex_player=" + id, id},  // the first is not one
           {"torvanex_player=0123456789ABCDEF0123456789ABCDEF", std::nullopt},
           {"torvanex_player=" + id.substr(1), std::nullopt},
           {"torvanex_player=" + id + "0", std::nullopt},
           {"torvanex_player=../../" + id.substr(6), std::nullopt},
           {"xtorvanex_player=" + id, std::nullopt},
           {"torvanex_player =" + id, std::nullopt},
           {"torvanex_player", std::nullopt},
       })
    EXPECT_EQ(player_id_in_cookies(c.header), c.id) << c.header;
}

// A game is opened only from a page of the server itself, whatever the case of its name.
TEST(SameOrigin, OnlyTheServersOwnPagesMayOpenAGame) {
  struct Case {
    const char* origin;
    const char* host;
    bool same;
  };
  for (const Case& c : std::vector<Case>{
           {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
           {"https://Torvanex.Example", "torvanex.example", true},
           {"http://[::1]:8080", "[::1]:8080", true},
           {"http://127.0.0.1:8081", "127.0.0.1:8080", false},
           {"http://127.0.0.1", "127.0.0.1:8080", false},
           {"http://127.0.0.1:8080/", "127.0.0.1:8080", false},
           {"http://evil.example", "127.0.0.1:8080", false},
           {"http://127.0.0.1:8080.evil.example", "127.0.0.1:8080", false},
           {"ftp://127.0.0.1:8080", "127.0.0.1:8080", false},
           {"null", "127.0.0.1:8080", false},
           {"", "127.0.0.1:8080", false},
           {"http://", "", false},
       })
    EXPECT_EQ(same_origin(c.origin, c.host), c.same) << c.origin << " for " << c.host;
}

// --listen takes a numeric address or localhost, an IPv6 address in brackets, and a port.
TEST(ListenAddress, TakesAHostAndAPortAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<std::string> host;
    unsigned short port = 0;
  };
  for (const Case& c : std::vector<Case>{
           {"127.0.0.1:8080", "127.0.0.1", 8080},
           {"localhost:0", "localhost", 0},
           {"0.0.0.0:65535", "0.0.0.0", 65535},
           {"[::1]:8080", "::1", 8080},
           {"127.0.0.1:65536", std::nullopt},
           {"127.0.0.1", std::nullopt},
           {"127.0.0.1:", std::nullopt},
           {":8080", std::nullopt},
           {"::1:8080", std::nullopt},  // IPv6 without its brackets
           {"[127.0.0.1]:80", std::nullopt},
           {"[]:80", std::nullopt},
           {"[::1]8080", std::nullopt},
           {"torvanex.example:80", std::nullopt},  // no name is looked up
           {"127.0.0.1:+80", std::nullopt},
           {"127.0.0.1:80x", std::nullopt},
           {"127.0.0.1: 80", std::nullopt},
       }) {
    const std::optional<ListenAddress> address = parse_listen(c.text);
    ASSERT_EQ(address.has_value(), c.host.has_value()) << c.text;
    if (!address) continue;
    EXPECT_EQ(address->host, *c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
  }
}

// The journals are synced only after games write: at once after a quiet spell, then at most
// once a period however much is written, and everything written before the server stops is
// synced by then; nothing written, no sync (an idle server is never woken for it).
TEST(JournalSyncer, SyncsWhatIsWrittenAtMostOnceAPeriod) {
  using namespace std::chrono_literals;
  std::atomic<int> syncs = 0;
  std::atomic<int> writes = 0;
  std::atomic<int> synced_writes = 0;  // the writes made before the last sync began
  {
    JournalSyncer syncer(
        [&] {
          synced_writes = writes.load();
          ++syncs;
        },
        200ms);
    const auto write = [&] {
      ++writes;
      syncer.written();
    };
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(syncs, 0);
    write();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(syncs, 1);  // none was recent: at once
    for (int i = 0; i < 50; ++i) {
      write();
      std::this_thread::sleep_for(10ms);  // half a second of writing
    }
    EXPECT_GE(syncs, 2);
    EXPECT_LE(syncs, 5);
    write();
  }
  EXPECT_EQ(synced_writes, writes);
}

}  // namespace
}  // namespace torvanex::web
