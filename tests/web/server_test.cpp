// The real server against clients that play, come back, and misbehave: every hostile client
// loses only its own connection, and the server goes on serving everyone else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/deadline.hpp"
#include "support/file_contents.hpp"
#include "support/fixture_file.hpp"
#include "support/shell_command.hpp"
#include "web/game_prompts.hpp"
#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;
using torvanex::testing_support::eventually;
using torvanex::testing_support::file_contents;
using torvanex::testing_support::read_fixture;
using torvanex::testing_support::run_shell;
namespace fs = std::filesystem;

// A WebSocket upgrade of /play from a page at `origin`, as raw bytes.
std::string upgrade_from(unsigned short port, const std::string& origin) {
  return "GET /play HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n" +
         (origin.empty() ? "" : "Origin: " + origin + "\r\n") + "\r\n";
}

// The number of players' directories the server has made.
int player_folders(const ServerProcess& server) {
  const fs::path players = fs::path(server.data()) / "players";
  if (!fs::exists(players)) return 0;
  return int(std::distance(fs::directory_iterator(players), fs::directory_iterator()));
}

// The server still answers a new player: the page, and a game that starts.
void expect_still_serving(const ServerProcess& server) {
  EXPECT_EQ(http_get(server.port(), "/").status, 200);
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  EXPECT_TRUE(client.read_until(title));
}

TEST(WebServer, ServesThePageWithACookieAndAHealthCheck) {
  ServerProcess server;
  const HttpReply page = http_get(server.port(), "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("xterm.js"), std::string::npos);
  EXPECT_NE(page.set_cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(page.set_cookie.find("SameSite=Strict"), std::string::npos);
  EXPECT_EQ(page.set_cookie.find("Secure"), std::string::npos);
  // A known player's cookie comes back the same, with a fresh lifetime.
  EXPECT_EQ(http_get(server.port(), "/", page.set_cookie.substr(0, 48)).set_cookie,
            page.set_cookie);
  for (const char* file : {"/app.js", "/xterm.js", "/xterm.css", "/addon-webgl.js", "/style.css"})
    EXPECT_EQ(http_get(server.port(), file).status, 200) << file;
  EXPECT_NE(http_get(server.port(), "/healthz").body.find("\"games\": 0"), std::string::npos);
}

TEST(WebServer, BehindTlsTheCookieIsSecure) {
  ServerProcess server({"--behind-tls"});
  EXPECT_NE(http_get(server.port(), "/").set_cookie.find("; Secure"), std::string::npos);
}

// No path a client sends reaches the file system: only the page's own names are served.
TEST(WebServer, PathsThatTryToLeaveThePageFolderAreNotFound) {
  ServerProcess server;
  for (const char* path :
       {"/../", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc%2fpasswd",
        "//etc/passwd", "/web/../index.html", "/index.html/..", "/app.js%00.html", "/./app.js",
        "/secret", "/players", "/.%2e/secret", "/%5c..%5csecret", "/APP.JS"})
    EXPECT_EQ(http_get(server.port(), path).status, 404) << path;
  EXPECT_EQ(http_get(server.port(), "/app.js?v=1").status, 200);
  EXPECT_EQ(http_get(server.port(), "/play").status, 426);
}

TEST(WebServer, APlayerGetsAGameInTheirOwnDirectory) {
  ServerProcess server;
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  EXPECT_TRUE(client.read_until(load_or_new));
  EXPECT_NE(client.cookie().find("torvanex_player="), std::string::npos);
  EXPECT_EQ(player_folders(server), 1);
  const auto folder = *fs::directory_iterator(fs::path(server.data()) / "players");
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_NE(http_get(server.port(), "/healthz").body.find("\"games\": 1"), std::string::npos);
  // The game runs there, knows nothing of the server's environment, and is held to its limits.
  const std::vector<pid_t> games = server.children();
  ASSERT_EQ(games.size(), 1u);
  const std::string proc = "/proc/" + std::to_string(games[0]);
  EXPECT_EQ(fs::read_symlink(proc + "/cwd"), folder.path());
  std::string environment = file_contents(proc + "/environ");
  std::replace(environment.begin(), environment.end(), '\0', '\n');
  EXPECT_EQ(environment,
            "TERM=xterm-256color\nLC_CTYPE=C.UTF-8\nHOME=" + folder.path().string() + "\n");
  const std::string limits = file_contents(proc + "/limits");
  EXPECT_NE(limits.find("Max processes             0"), std::string::npos) << limits;
  EXPECT_NE(limits.find("Max core file size        0"), std::string::npos) << limits;
  // Every game of the server keeps its hall of fame in the one file of the data folder, and its
  // journal (which the server syncs) in the player's folder of journals, outside the folder the
  // game lists; its governments count against the player's own few places there, by a key of 16
  // hex digits that names no folder.
  const std::string scores = (fs::absolute(server.data()) / "hall-of-fame" / "scores").string();
  const std::string journal =
      (fs::absolute(server.data()) / "journals" / folder.path().filename() / "game.journal")
          .string();
  const std::string cmdline = file_contents(proc + "/cmdline");
  const std::string before_key =
      std::string("torvanex\0--no-handover\0--in-browser\0--score-file\0", 49) + scores +
      std::string("\0--player\0", 10);
  EXPECT_EQ(cmdline.substr(0, before_key.size()), before_key);
  const std::string key = cmdline.substr(before_key.size(), 16);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
  EXPECT_EQ(folder.path().filename().string().find(key), std::string::npos);
  EXPECT_EQ(cmdline.substr(before_key.size() + 16),
            std::string("\0--resume\0", 10) + journal + std::string("\0--no-sync\0", 11));
}

// A missing cookie, or one that is not of the form the server makes, gets a fresh player.
TEST(WebServer, AForgedCookieGetsAFreshPlayer) {
  ServerProcess server;
  for (const char* forged :
       {"", "torvanex_player=../../etc", "torvanex_player=ABCDEF",
        "torvanex_player=0123456789abcdef0123456789abcdeg", "other=1; torvanex_player="}) {
    Client client;
    ASSERT_TRUE(client.open(server.port(), forged)) << forged;
    EXPECT_NE(client.set_cookie().find("torvanex_player="), std::string::npos) << forged;
    EXPECT_TRUE(client.read_until(title)) << forged;
  }
  EXPECT_EQ(player_folders(server), 5);
}

TEST(WebServer, AForeignOriginIsRefused) {
  ServerProcess server;
  for (const char* origin : {"http://attacker.example", "", "null", "http://127.0.0.1:1",
                             "http://127.0.0.1.attacker.example", "file://"}) {
    const std::string reply = raw_exchange(server.port(), upgrade_from(server.port(), origin));
    EXPECT_EQ(reply.rfind("HTTP/1.1 403", 0), 0u) << origin << ": " << reply;
  }
  EXPECT_EQ(player_folders(server), 0);
  const std::string own = Client::own_origin(server.port());
  const std::string reply = raw_exchange(server.port(), upgrade_from(server.port(), own), 0ms, 1s);
  EXPECT_EQ(reply.rfind("HTTP/1.1 101", 0), 0u) << reply;
}

// Each address has its own cap, and the whole server one; the page answers 503 when full.
TEST(WebServer, CapsPerAddressAndInAllAreAnsweredWithANotice) {
  ServerProcess server({"--max-per-ip", "2", "--max-games", "3"});
  Client first, second, third_from_same, from_elsewhere, over_all;
  ASSERT_TRUE(first.open(server.port(), ""));
  ASSERT_TRUE(second.open(server.port(), ""));
  EXPECT_TRUE(second.read_until(load_or_new));
  ASSERT_TRUE(third_from_same.open(server.port(), ""));
  EXPECT_EQ(third_from_same.next_notice(), "full");
  EXPECT_TRUE(third_from_same.closed_by_server());
  ASSERT_TRUE(from_elsewhere.open(server.port(), "", "", "127.0.0.2"));
  EXPECT_TRUE(from_elsewhere.read_until(load_or_new));
  ASSERT_TRUE(over_all.open(server.port(), "", "", "127.0.0.3"));
  EXPECT_EQ(over_all.next_notice(), "full");
  EXPECT_EQ(http_get(server.port(), "/").status, 503);
  // A player whose game is running still gets the page.
  EXPECT_EQ(http_get(server.port(), "/", first.cookie()).status, 200);
}

// A browser that has loaded the page keeps its files' connections open beside the game's
// WebSocket; the next player from that address, or past the whole server's cap, is still told
// the server is full instead of being cut off.
TEST(WebServer, PlayersWhoseBrowsersHoldConnectionsOpenAreStillToldTheServerIsFull) {
  constexpr int held_by_a_browser = 5;  // Chromium's, once the page has loaded
  for (const char* cap : {"--max-per-ip", "--max-games"}) {
    ServerProcess server({cap, "1"});
    Client first;
    ASSERT_TRUE(first.open(server.port(), ""));
    ASSERT_TRUE(first.read_until(load_or_new));
    std::vector<int> held;
    for (int i = 0; i < held_by_a_browser; ++i)
      held.push_back(open_silent_connection(server.port()));
    EXPECT_EQ(http_get(server.port(), "/").status, std::string(cap) == "--max-games" ? 503 : 200)
        << cap;
    Client next;
    ASSERT_TRUE(next.open(server.port(), "")) << cap;
    EXPECT_EQ(next.next_notice(), "full") << cap;
    for (const int fd : held) ::close(fd);
  }
}

struct HostileMessage {
  const char* name;
  bool text;
  std::string bytes;
  bool closes;  // the server ends the connection
};

void PrintTo(const HostileMessage& m, std::ostream* os) { *os << m.name; }

class HostileMessages : public testing::TestWithParam<HostileMessage> {};

// A message the server cannot take ends that connection only; keys of any bytes are keys.
TEST_P(HostileMessages, EndOnlyTheirOwnConnection) {
  ServerProcess server;
  Client bystander;
  ASSERT_TRUE(open_past_the_first_prompt(bystander, server.port()));
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  ASSERT_TRUE(client.read_until(load_or_new));
  if (GetParam().text)
    client.send_text(GetParam().bytes);
  else
    client.send_keys(GetParam().bytes);
  EXPECT_EQ(client.closed_by_server(2s), GetParam().closes);
  bystander.send_keys(" ");
  EXPECT_TRUE(bystander.read_until(name_prompt));
  expect_still_serving(server);
}

std::string every_byte() {
  std::string bytes;
  for (int b = 0; b < 256; ++b)
    if (b != 3 && b != 0x1c) bytes.push_back(char(b));  // not the keys that end a game
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    WebServer, HostileMessages,
    testing::Values(HostileMessage{"oversized", false, std::string(2000, 'x'), true},
                    HostileMessage{"text_garbage", true, "{\"take\": \"over\"}", true},
                    HostileMessage{"invalid_utf8", true, "\xc3\x28\xff\xfe", true},
                    HostileMessage{"binary_garbage", false, every_byte(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Headers sent a byte at a time are cut off by the request timeout (1 s in the tests).
TEST(WebServer, ASlowClientIsDropped) {
  ServerProcess server;
  bool closed_early = false;
  const std::string slow =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(40, 'a') + "\r\n\r\n";
  const std::string reply = raw_exchange(server.port(), slow, 100ms, 8s, &closed_early);
  EXPECT_TRUE(closed_early);
  EXPECT_EQ(reply.find("200 OK"), std::string::npos);
  expect_still_serving(server);
}

TEST(WebServer, GarbageInsteadOfHttpEndsThatConnection) {
  ServerProcess server;
  for (const std::string& garbage :
       {std::string(100000, '\x01'), "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(20000, 'a'),
        std::string("POST /play HTTP/1.1\r\nContent-Length: 99999999\r\n\r\nabc")})
    EXPECT_TRUE(ends_connection(server.port(), garbage)) << garbage.substr(0, 40);
  expect_still_serving(server);
}

// Connections that send nothing: past what two players' browsers hold per address (16, with
// --max-per-ip 1) they are closed at once, and the rest when the request timeout (1 s in the
// tests) runs out.
TEST(WebServer, SilentConnectionsAreCappedAndTimedOut) {
  constexpr int allowed = 16;
  ServerProcess server({"--max-per-ip", "1"});
  std::vector<int> silent;
  for (int i = 0; i < allowed + 2; ++i) silent.push_back(open_silent_connection(server.port()));
  std::this_thread::sleep_for(200ms);
  int closed_at_once = 0;
  for (const int fd : silent) closed_at_once += closed_within(fd, 10ms) ? 1 : 0;
  EXPECT_EQ(closed_at_once, 2);
  for (const int fd : silent) {
    EXPECT_TRUE(closed_within(fd, 3s));
    ::close(fd);
  }
  expect_still_serving(server);
}

// A server started under lower limits than a game's own (a small `ulimit -n`, here) still
// starts games: their limits never go above the server's.
TEST(WebServer, GamesStartUnderTheServersLowerLimits) {
  constexpr rlim_t few_files = 48;
  const rlimit lower{few_files, few_files};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lower), 0);
  ServerProcess server;
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  EXPECT_TRUE(client.read_until(load_or_new)) << server.log();
}

// A client that goes away in the middle of a frame leaves its game waiting for its player.
TEST(WebServer, AClientThatVanishesMidFrameLeavesTheServerServing) {
  ServerProcess server({"--grace", "30"});
  std::string cookie;
  {
    Client client;
    ASSERT_TRUE(open_past_the_first_prompt(client, server.port()));
    cookie = client.cookie();
    const unsigned char half_frame[] = {0x82, 0xfe, 0x01};  // a binary frame's header, cut off
    boost::system::error_code ignored;
    asio::write(client.socket().next_layer().socket(), asio::buffer(half_frame), ignored);
    client.socket().next_layer().socket().close();
  }
  expect_still_serving(server);
  Client back;
  ASSERT_TRUE(back.open(server.port(), cookie));
  EXPECT_TRUE(back.read_until(instructions_prompt));
}

// Coming back within the grace period finds the same game, painted whole; after it, the game
// has ended, and the next visit resumes it from its journal, saying so.
TEST(WebServer, AReconnectResumesTheSameGameUntilTheGraceRunsOut) {
  ServerProcess server({"--grace", "1.5"});
  std::string cookie;
  {
    Client client;
    ASSERT_TRUE(open_past_the_first_prompt(client, server.port()));
    cookie = client.cookie();
  }
  {
    Client back;
    ASSERT_TRUE(back.open(server.port(), cookie));
    EXPECT_TRUE(back.read_until(instructions_prompt));
    EXPECT_EQ(back.output().find(load_or_new), std::string::npos);
  }
  std::this_thread::sleep_for(3s);
  EXPECT_NE(http_get(server.port(), "/healthz").body.find("\"games\": 0"), std::string::npos);
  EXPECT_TRUE(server.log_says("game ended: player")) << server.log();
  Client later;
  ASSERT_TRUE(later.open(server.port(), cookie));
  EXPECT_EQ(later.next_notice(), "resumed");
  EXPECT_TRUE(later.read_until(instructions_prompt));
  EXPECT_EQ(later.output().find(load_or_new), std::string::npos);
}

// A second tab is told the game is open elsewhere, and can take it over.
TEST(WebServer, ASecondTabCanTakeTheGameOver) {
  ServerProcess server;
  Client first;
  ASSERT_TRUE(open_past_the_first_prompt(first, server.port()));
  Client second;
  ASSERT_TRUE(second.open(server.port(), first.cookie()));
  EXPECT_EQ(second.next_notice(), "elsewhere");
  second.send_text("take over");
  EXPECT_EQ(first.next_notice(), "taken over");
  EXPECT_TRUE(first.closed_by_server());
  EXPECT_TRUE(second.read_until(instructions_prompt));
  EXPECT_EQ(player_folders(server), 1);
  // A tab waiting for the game gets it when the tab that shows it goes.
  Client third;
  ASSERT_TRUE(third.open(server.port(), first.cookie()));
  EXPECT_EQ(third.next_notice(), "elsewhere");
  second.socket().close(websocket::close_code::going_away);
  EXPECT_TRUE(third.read_until(instructions_prompt));
}

TEST(WebServer, AnIdleGameIsEndedWithANotice) {
  ServerProcess server({"--idle-timeout", "1"});
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  EXPECT_EQ(client.next_notice(4s), "idle");
  EXPECT_TRUE(client.closed_by_server());
  std::this_thread::sleep_for(500ms);
  EXPECT_NE(http_get(server.port(), "/healthz").body.find("\"games\": 0"), std::string::npos);
}

TEST(WebServer, AGameThatEndsSaysSo) {
  ServerProcess server;
  Client client;
  ASSERT_TRUE(client.open(server.port(), ""));
  ASSERT_TRUE(client.read_until(load_or_new));
  client.send_keys("\x03");  // Ctrl-C ends the game, as in a terminal
  EXPECT_EQ(client.next_notice(), "ended");
  EXPECT_TRUE(server.log_says("status 130")) << server.log();
}

// A game is started on a thread of its own, and may end before the server hears that it has
// started: each of these ends at once, is told as ended, and leaves no game behind.
TEST(WebServer, GamesThatEndTheMomentTheyStartAreEachToldAndGone) {
  ServerProcess server({"--game", "/bin/true"});
  // Many at once, so that the server is busy when their ends come.
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 40; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->open(server.port(), "", "", "127.0.0." + std::to_string(2 + i % 8)))
        << i;
  }
  for (std::size_t i = 0; i < clients.size(); ++i)
    EXPECT_EQ(clients[i]->next_notice(), "ended") << i;
  EXPECT_TRUE(eventually(
      [&] {
        return http_get(server.port(), "/healthz").body.find("\"games\": 0") != std::string::npos;
      },
      5s))
      << http_get(server.port(), "/healthz").body;
}

// GET /scores: the shared hall of fame as JSON, never kept by a cache, whatever the file holds.
TEST(WebServer, ScoresAreTheSharedHallOfFameAsJson) {
  constexpr const char* heading = "TORVANEX HALL OF FAME 1\n";
  constexpr const char* none = "[\n]\n";
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    std::string json;
  };
  const std::string line = "4\t330\t1\t2026-01-02 03:04\t";
  const std::vector<Case> cases = {
      {"no file", std::nullopt, none},
      {"an empty file", "", none},
      {"another program's file", "{\"not\": \"scores\"}\n", none},
      {"a control byte in a name", heading + line + "A\x1b[2Jnn\tLabour\tretired\n", none},
      {"a cut line", heading + line + "Ann\tLabour", none},
      {"a file too large", heading + std::string(20000, 'x'), none},
      {"quotes, a backslash, a pound, a top hat, a surrogate and bytes that are not UTF-8",
       heading + line +
           "\"Q\" \\ \xc2\xa3 \xf0\x9f\x8e\xa9 \xed\xa0\x80\xff\xc3\tGreen\tretired\n" +
           "9\t12\t3\t2025-06-07 08:09\tBea\tLabour\tlost an election\n",
       "[\n{\"rank\": 1, \"name\": \"Bea\", \"party\": \"Labour\", \"terms\": 3, \"years\": 9, "
       "\"seats\": 12, \"ended\": \"lost an election\", \"date\": \"2025-06-07 08:09\"},\n"
       "{\"rank\": 2, \"name\": \"\\\"Q\\\" \\\\ \xc2\xa3 \xf0\x9f\x8e\xa9 "
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\", \"party\": "
       "\"Green\", \"terms\": 1, \"years\": 4, \"seats\": 330, \"ended\": \"retired\", "
       "\"date\": \"2026-01-02 03:04\"}\n]\n"},
  };
  ServerProcess server;
  const std::string scores = server.data() + "/hall-of-fame/scores";
  for (const Case& c : cases) {
    fs::remove(scores);
    if (c.file) std::ofstream(scores, std::ios::binary) << *c.file;
    EXPECT_EQ(http_get(server.port(), "/scores").body, c.json) << c.what;
  }
  const std::string reply = raw_exchange(
      server.port(), "GET /scores HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_NE(reply.find("\r\nCache-Control: no-store\r\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("\r\nContent-Type: application/json; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(reply.find("\r\nX-Content-Type-Options: nosniff\r\n"), std::string::npos);
  EXPECT_EQ(reply.find("Set-Cookie"), std::string::npos);
  // A folder, or a pipe that nobody writes to, in the file's place: an empty list at once.
  fs::remove(scores);
  fs::create_directory(scores);
  EXPECT_EQ(http_get(server.port(), "/scores").body, none);
  fs::remove(scores);
  ASSERT_EQ(::mkfifo(scores.c_str(), 0600), 0);
  EXPECT_EQ(http_get(server.port(), "/scores").body, none);
  expect_still_serving(server);
}

// Every answer that is not a game ends its connection at once when the client says it wants
// no more (well inside the 1 s request timeout), and keeps it for the next request otherwise.
TEST(WebServer, AnswersHonourWhetherTheClientWantsTheConnectionKept) {
  struct Case {
    const char* target;
    const char* status;
  };
  const std::vector<Case> cases = {{"/healthz", "200 OK"},
                                   {"/scores", "200 OK"},
                                   {"/", "200 OK"},
                                   {"/no-such-file", "404 Not Found"},
                                   {"/play", "426 Upgrade Required"}};
  ServerProcess server;
  for (const Case& c : cases) {
    const std::string request = std::string("GET ") + c.target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const auto start = std::chrono::steady_clock::now();
    const std::string closed = raw_exchange(server.port(), request + "Connection: close\r\n\r\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << c.target;
    EXPECT_EQ(closed.rfind(std::string("HTTP/1.1 ") + c.status + "\r\n", 0), 0u) << closed;
    EXPECT_NE(closed.find("\r\nConnection: close\r\n"), std::string::npos) << closed;
    // Two requests on one connection, the second saying close: both answered, then closed.
    const std::string kept =
        raw_exchange(server.port(), request + "\r\n" + request + "Connection: close\r\n\r\n");
    const std::size_t second = kept.find("HTTP/1.1 ", 1);
    EXPECT_NE(second, std::string::npos) << c.target << ": " << kept;
    EXPECT_EQ(kept.substr(0, second).find("Connection: close"), std::string::npos) << kept;
  }
  expect_still_serving(server);
}

// A game that ends, started with the score file the server gives its games, enters the shared
// file, and /scores shows it.
TEST(WebServer, AGameOnTheServersCommandLineEntersTheSharedHallOfFame) {
  ServerProcess server;
  std::string seed = read_fixture("scripted/election-win.seed");
  seed.erase(seed.find_last_not_of('\n') + 1);
  const std::string scores = (fs::absolute(server.data()) / "hall-of-fame" / "scores").string();
  const std::string command =
      std::string(TORVANEX_BINARY) + " --no-handover --score-file '" + scores + "' --seed " + seed +
      " < " TORVANEX_FIXTURES "/scripted/election-win.keys > /dev/null 2>&1";
  ASSERT_EQ(run_shell(command).status, 0);
  const std::string json = http_get(server.port(), "/scores").body;
  EXPECT_EQ(json.rfind("[\n{\"rank\": 1, \"name\": \"Avery\", \"party\": \"CONSERVATIVE\", "
                       "\"terms\": 1, \"years\": 5, \"seats\": 377, \"ended\": \"retired\", ",
                       0),
            0u)
      << json;
}

// SIGTERM tells every player, ends every game and exits 0, leaving no game behind.
TEST(WebServer, SigtermDrainsAndLeavesNoGameBehind) {
  ServerProcess server;
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 3; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->open(server.port(), ""));
    ASSERT_TRUE(clients.back()->read_until(load_or_new));
  }
  const std::vector<pid_t> games = server.children();
  ASSERT_EQ(games.size(), 3u);
  ::kill(server.pid(), SIGTERM);
  for (const auto& client : clients) EXPECT_EQ(client->next_notice(), "restarting");
  EXPECT_EQ(server.stop(), 0);
  for (const pid_t game : games)
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(game))) << "game " << game << " is left";
}

// A page that vanished without a close (no answer to its ping) is dropped by the next ping; a
// page that answers stays, though it sends no key.
TEST(WebServer, APageThatNoLongerAnswersPingsIsDropped) {
  ServerProcess server({"--ping-interval", "0.3"});
  Client silent, answering;
  ASSERT_TRUE(silent.open(server.port(), ""));
  ASSERT_TRUE(answering.open(server.port(), ""));
  EXPECT_FALSE(answering.read_until("never shown", 1500ms));  // reading answers the pings
  EXPECT_NE(http_get(server.port(), "/healthz").body.find("\"connections\": 2,"),
            std::string::npos);  // the answering page and this request
  EXPECT_TRUE(silent.closed_by_server(1s));
}

// Past a limit of the machine a --max-games is refused at start with the limit named and the
// command that raises it; told to, the server serves what the limit allows and tells the next
// player the server is full. The limit here is the descriptors (`ulimit -n`).
TEST(WebServer, AMaxGamesPastAMachineLimitIsRefusedOrCappedThere) {
  const std::string start = std::string("ulimit -n 32 && exec ") + TORVANEX_WEB_BINARY +
                            " --listen 127.0.0.1:0 --data /tmp/unused --game " + TORVANEX_BINARY +
                            " --max-games 100";
  const auto refused = torvanex::testing_support::run_shell(start);
  EXPECT_EQ(refused.status, 1);
  for (const char* said : {"--max-games 100 is more than this machine allows: descriptors leave "
                           "room for ",
                           "ulimit -Hn ", "--cap-at-limits"})
    EXPECT_NE(refused.out.find(said), std::string::npos) << said << "\n" << refused.out;

  constexpr rlim_t few_files = 32;
  const rlimit lower{few_files, few_files};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lower), 0);
  ServerProcess server({"--max-games", "100", "--cap-at-limits"});
  const std::string log = server.log();
  const std::string room = "room for ";
  const std::size_t at = log.find(room);
  ASSERT_NE(at, std::string::npos) << log;
  const int games = std::stoi(log.substr(at + room.size()));
  EXPECT_NE(log.find("games, limited by descriptors"), std::string::npos) << log;
  ASSERT_GT(games, 0);
  ASSERT_LT(games, 10);
  std::vector<std::unique_ptr<Client>> players;
  for (int i = 0; i < games; ++i) {
    players.push_back(std::make_unique<Client>());
    ASSERT_TRUE(players.back()->open(server.port(), ""));
    ASSERT_TRUE(players.back()->read_until(load_or_new)) << i << "\n" << server.log();
  }
  Client one_more;
  ASSERT_TRUE(one_more.open(server.port(), ""));
  EXPECT_EQ(one_more.next_notice(), "full");
  EXPECT_EQ(http_get(server.port(), "/").status, 503);
}

}  // namespace
