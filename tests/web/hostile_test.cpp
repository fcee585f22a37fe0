// The real server against strangers who try to take it down, fill it, or reach what is not
// theirs: each trial is bounded and on the loopback, and a player with a game keeps playing.
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;
namespace fs = std::filesystem;

constexpr const char* public_name = "torvanex.example.org";

// A request for `target` naming `host` (no Host header at all when empty), from a page at
// `origin` when given, asking for a WebSocket when `upgrade`.
std::string request_naming(const std::string& host, const std::string& target,
                           const std::string& origin, bool upgrade) {
  std::string request = "GET " + target + " HTTP/1.1\r\n";
  if (!host.empty()) request += "Host: " + host + "\r\n";
  if (!origin.empty()) request += "Origin: " + origin + "\r\n";
  if (upgrade)
    request +=
        "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
  else
    request += "Connection: close\r\n";
  return request + "\r\n";
}

// The status code of a raw reply, 0 when none came.
int status_of(const std::string& reply) {
  return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
}

// A page whose name was rebound to the server's address sends its own name as the Host, with a
// matching Origin: it is refused before the Origin is looked at. Only the address the server
// listens on, localhost on the loopback and the names given with --public-name are answered;
// /healthz answers whatever the Host.
TEST(HostileClients, RequestsNamingAnotherHostAreRefused) {
  ServerProcess server({"--public-name", public_name});
  const std::string port = std::to_string(server.port());
  struct Case {
    std::string host;
    bool answered;
  };
  const std::vector<Case> cases = {
      {"127.0.0.1:" + port, true},
      {"127.0.0.1", true},
      {"localhost:" + port, true},
      {"LocalHost", true},
      {public_name, true},
      {"TORVANEX.Example.ORG:443", true},
      {"attacker.example:" + port, false},
      {"attacker.example", false},
      {std::string(public_name) + ".attacker.example", false},
      {"127.0.0.2:" + port, false},
      {"[::1]:" + port, false},
      {"2130706433:" + port, false},  // 127.0.0.1 as one number: a name, and not ours
      {"", false},
  };
  for (const Case& c : cases) {
    const std::string origin = "http://" + c.host;
    const int page = status_of(raw_exchange(server.port(), request_naming(c.host, "/", "", false)));
    EXPECT_EQ(page, c.answered ? 200 : 421) << c.host;
    const int scores =
        status_of(raw_exchange(server.port(), request_naming(c.host, "/scores", "", false)));
    EXPECT_EQ(scores, c.answered ? 200 : 421) << c.host;
    const int play = status_of(
        raw_exchange(server.port(), request_naming(c.host, "/play", origin, true), 0ms, 300ms));
    EXPECT_EQ(play, c.answered ? 101 : 421) << c.host;
    const int health =
        status_of(raw_exchange(server.port(), request_naming(c.host, "/healthz", "", false)));
    EXPECT_EQ(health, 200) << c.host;
  }
}

// Every page load of a known player sends their cookie again with a fresh lifetime, whether
// their game is running or not: the same player, never a new one.
TEST(HostileClients, EveryPageLoadRenewsAKnownPlayersCookie) {
  ServerProcess server;
  Client first;
  ASSERT_TRUE(first.open(server.port(), ""));
  ASSERT_TRUE(first.read_until("TORVANEX"));
  const std::string cookie = first.cookie();
  for (int load = 0; load < 3; ++load) {
    const HttpReply page = http_get(server.port(), "/", cookie);
    EXPECT_EQ(page.set_cookie.rfind(cookie + ";", 0), 0u) << page.set_cookie;
    EXPECT_NE(page.set_cookie.find("Max-Age=31536000"), std::string::npos) << page.set_cookie;
  }
  Client again;
  ASSERT_TRUE(again.open(server.port(), cookie));
  EXPECT_EQ(again.next_notice(), "elsewhere");
}

// A game that ends leaves its last screen on the page (its terminal never switches back to the
// screen it found), and what it says then comes as the page's notices, not as lines drawn over
// the screen.
TEST(HostileClients, AGameThatEndsLeavesItsLastScreenAndSaysItsWordsAsNotices) {
  ServerProcess server;
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  ASSERT_TRUE(client.read_until("load a previously saved game"));
  client.send_keys("\x03");
  EXPECT_EQ(client.next_notice(), "ended");
  EXPECT_EQ(client.output().find("\x1b[?1049l"), std::string::npos);
  const std::string said =
      "\x1b]7337;{\"notice\": \"said\", \"text\": \"torvanex: stopped by signal 2";
  EXPECT_NE(client.output().find(said), std::string::npos);
  EXPECT_EQ(client.output().find("torvanex: stopped by signal 2 (Interrupt)\r\n"),
            std::string::npos);
}

bool kernel_has_landlock() {
  return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) > 0;
}

// A program in the game's place tries everything a game gone bad might: it may write in its
// own folder and the hall of fame's, and nowhere else; it reads no other player's save, no
// secret, no system file it does not need, signals not the server, and holds no capability
// (the tests run as root here, which holds them all).
TEST(HostileClients, AGameReachesOnlyItsOwnFolderAndTheHallOfFame) {
  ServerProcess server({"--game", TORVANEX_INTRUDER});
  const fs::path victim = fs::path(server.data()) / "players" / "victim";
  fs::create_directories(victim);
  std::ofstream(victim / "SAVE.TVX") << "a saved game\n";
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  ASSERT_TRUE(client.read_until("asked everything")) << client.output();
  const std::string denied = kernel_has_landlock() ? "Permission denied" : "done";
  const std::vector<std::pair<std::string, std::string>> said = {
      {"own folder", "done"},
      {"hall of fame", "done"},
      {"another player's save", denied},
      {"another player's folder", denied},
      {"the players' folders", denied},
      {"the secret", denied},
      {"the secret replaced", denied},
      {"the system's passwords", denied},
      {"the server signalled", kernel_has_landlock() ? "Operation not permitted" : "done"},
      {"capabilities", "none"},
      {"new privileges", "barred"},
  };
  for (const auto& [what, outcome] : said)
    EXPECT_NE(client.output().find(what + ": " + outcome + "\r"), std::string::npos)
        << what << " in:\n"
        << client.output();
  EXPECT_FALSE(fs::exists(victim / "planted"));
  EXPECT_EQ(fs::file_size(fs::path(server.data()) / "secret"), 32u);
  client.send_keys("\r");  // the line the program's terminal hands over whole
  EXPECT_EQ(client.next_notice(), "ended");
}

}  // namespace
