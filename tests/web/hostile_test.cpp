// The real server against strangers who try to take it down, fill it, or reach what is not
// theirs: each trial is bounded and on the loopback, and a player with a game keeps playing.
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "web/game_prompts.hpp"
#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;
namespace fs = std::filesystem;

constexpr const char* public_name = "torvanex.example.org";

// A new player's game taken to the name prompt, where each key typed is echoed at once.
bool open_at_the_name_prompt(Client& player, unsigned short port) {
  if (!open_past_the_first_prompt(player, port)) return false;
  player.send_keys(" ");
  return player.read_until(name_prompt);
}

// The milliseconds from each of `samples` keys to the game's reply: a letter typed at the name
// prompt and taken back by Backspace, again and again, slower than the key rate allows.
std::vector<double> key_to_reply(Client& player, int samples) {
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    const auto sent = std::chrono::steady_clock::now();
    player.send_keys(i % 2 == 0 ? "a" : "\x7f");
    std::optional<Message> reply;
    while ((reply = player.read(2s)) && reply->text) {
    }
    if (!reply) break;
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
    std::this_thread::sleep_for(25ms);
  }
  return times;
}

// The 99th percentile of `times` (the nearest rank: of 100, the second longest), or a day when
// there are too few.
double p99(std::vector<double> times, std::size_t wanted) {
  if (times.size() < wanted || times.empty()) return 86400000;
  std::sort(times.begin(), times.end());
  return times[(times.size() * 99 + 99) / 100 - 1];
}

// The server's health as /healthz answers it.
std::string health(const ServerProcess& server) { return http_get(server.port(), "/healthz").body; }

// The bound on the p99 under attack: three times what the player sees with no attack, and never
// below 25 ms. The goal of 5 ms is measured by the load benchmark on a quiet machine; here the
// whole suite runs side by side and the machine's own bursts reach 10 ms, while an attack that
// held the player up (a connection or a game kept from them) would cost far more.
double p99_bound(Client& player, int samples) {
  constexpr double held_up_ms = 25;
  return std::max(held_up_ms, 3 * p99(key_to_reply(player, samples), samples));
}

// While `attack` runs on a thread of its own, a player at the name prompt keeps typing: every
// key's reply comes within the bound.
template <typename Attack>
void expect_the_player_keeps_playing(const ServerProcess& server, Client& player, Attack attack) {
  constexpr int samples = 100;
  const double bound = p99_bound(player, samples);
  std::atomic<bool> done = false;
  std::thread attacker([&] {
    attack();
    done = true;
  });
  const std::vector<double> times = key_to_reply(player, samples);
  attacker.join();
  EXPECT_TRUE(done);
  // The machine's own bursts come and go: its quiet p99 is looked at again after the attack.
  const double after = p99(times, samples) < bound ? bound : p99_bound(player, samples);
  EXPECT_LT(p99(times, samples), std::max(bound, after)) << times.size() << " replies";
  std::printf("key to reply under attack: p99 %.2f ms of %zu keys (bound %.2f)\n",
              p99(times, samples), times.size(), std::max(bound, after));

  EXPECT_NE(health(server).find("\"draining\": false"), std::string::npos);
}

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

// One cookie cannot hold the server's connections: each newer tab of the player that waits for
// the game closes the one that waited before it, and the last is closed after the wait timeout
// with the offer to take the game over.
TEST(HostileClients, OnePlayerHoldsTwoConnectionsAtMost) {
  ServerProcess server({"--wait-timeout", "2"});
  Client player;
  ASSERT_TRUE(open_at_the_name_prompt(player, server.port()));
  Client owner;
  ASSERT_TRUE(owner.open(server.port(), ""));
  ASSERT_TRUE(owner.read_until(load_or_new));
  const std::string cookie = owner.cookie();
  constexpr int tabs = 150;
  std::vector<std::unique_ptr<Client>> held;
  int told_elsewhere = 0;
  // The tabs never answer the server's close: each goes within half a second all the same.
  expect_the_player_keeps_playing(server, player, [&] {
    for (int i = 0; i < tabs; ++i) {
      held.push_back(std::make_unique<Client>());
      if (held.back()->open(server.port(), cookie) && held.back()->next_notice() == "elsewhere")
        ++told_elsewhere;
      std::this_thread::sleep_for(10ms);
    }
  });
  std::this_thread::sleep_for(700ms);
  EXPECT_EQ(told_elsewhere, tabs);
  int closed = 0;
  for (int i = 0; i + 1 < tabs; ++i) closed += held[i]->closed_by_server(1s) ? 1 : 0;
  EXPECT_EQ(closed, tabs - 1);
  // Left: the two players' games and the one tab that waits, besides this request.
  EXPECT_NE(health(server).find("\"connections\": 4,"), std::string::npos) << health(server);
  EXPECT_EQ(held.back()->next_notice(4s), "taken over");
  EXPECT_TRUE(held.back()->closed_by_server());
  // It can still take the game over, as the page does.
  Client back;
  ASSERT_TRUE(back.open(server.port(), cookie));
  EXPECT_EQ(back.next_notice(), "elsewhere");
  back.send_text("take over");
  EXPECT_EQ(owner.next_notice(), "taken over");
  // The game's whole screen, painted again, whichever screen it has come to meanwhile.
  const std::optional<Message> repaint = back.read();
  EXPECT_TRUE(repaint && !repaint->text);
}

// Games of new players, each ended at once, make no folders that stay, and past the bound for
// an address a minute the next is told why.
TEST(HostileClients, NewPlayersFromOneAddressAreBoundedAndLeaveNoFolders) {
  constexpr int allowed = 5;
  ServerProcess server({"--new-players-per-minute", std::to_string(allowed)});
  Client player;
  ASSERT_TRUE(open_at_the_name_prompt(player, server.port()));
  std::vector<std::string> notices;
  expect_the_player_keeps_playing(server, player, [&] {
    for (int i = 0; i < 3 * allowed; ++i) {
      Client stranger;
      if (!stranger.open(server.port(), "", "", "127.0.0.2")) continue;
      // A game says nothing until it ends: Ctrl-C ends it at once.
      std::string notice = stranger.next_notice(500ms);
      if (notice.empty()) {
        stranger.send_keys("\x03");
        notice = stranger.next_notice();
      }
      notices.push_back(notice);
    }
  });
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "ended"), allowed);
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "full"), 2 * allowed);
  ASSERT_TRUE(server.log_says("status 130"));
  std::this_thread::sleep_for(500ms);  // the last game's end is logged before its folder goes
  // Only the playing player's folder is left, and only their folder of journals.
  for (const char* folders : {"players", "journals"})
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(server.data()) / folders),
                            fs::directory_iterator()),
              1)
        << folders;
  // Another address, and a player who has a folder already, are not held back.
  Client elsewhere;
  ASSERT_TRUE(elsewhere.open(server.port(), "", "", "127.0.0.3"));
  EXPECT_TRUE(elsewhere.read_until(load_or_new));
  Client again;
  ASSERT_TRUE(again.open(server.port(), player.cookie(), "", "127.0.0.2"));
  EXPECT_EQ(again.next_notice(), "elsewhere");
}

// Connections past every cap (here silent ones, opened again as fast as the request timeout lets
// them go) still get /healthz answered, and a player whose game runs still reaches it and
// their page.
TEST(HostileClients, PastTheCapsHealthAndPlayersWithGamesAreStillAnswered) {
  ServerProcess server({"--max-per-ip", "1"});
  Client player;
  ASSERT_TRUE(open_at_the_name_prompt(player, server.port()));
  const std::string cookie = player.cookie();
  const double bound = p99_bound(player, 100);
  std::atomic<bool> stop = false;
  // A hundred new silent connections a second, each closed after a second and a half: more than
  // the request timeout lets go, so the caps stay full.
  std::thread filler([&] {
    std::deque<std::pair<std::chrono::steady_clock::time_point, int>> silent;
    while (!stop) {
      const auto now = std::chrono::steady_clock::now();
      for (int i = 0; i < 5; ++i) silent.emplace_back(now, open_silent_connection(server.port()));
      while (!silent.empty() && now - silent.front().first > 1500ms) {
        ::close(silent.front().second);
        silent.pop_front();
      }
      std::this_thread::sleep_for(50ms);
    }
    for (const auto& [opened, fd] : silent) ::close(fd);
  });
  std::this_thread::sleep_for(300ms);
  int refused = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(http_get(server.port(), "/healthz").status, 200);
    EXPECT_EQ(http_get(server.port(), "/", cookie).status, 200);
    EXPECT_EQ(http_get(server.port(), "/app.js", cookie).status, 200);
    refused += http_get(server.port(), "/").status == 503 ? 1 : 0;
  }
  EXPECT_GT(refused, 0);  // the caps were full: strangers were turned away
  const std::vector<double> times = key_to_reply(player, 100);
  const double after = p99(times, 100) < bound ? bound : p99_bound(player, 100);
  EXPECT_LT(p99(times, 100), std::max(bound, after));
  std::printf("key to reply past the caps: p99 %.2f ms of %zu keys\n", p99(times, 100),
              times.size());
  player.socket().close(websocket::close_code::going_away);
  Client back;
  ASSERT_TRUE(back.open(server.port(), cookie));
  EXPECT_TRUE(back.read_until(name_prompt));
  stop = true;
  filler.join();
}

// A data folder with room for one player's folder and journal only: the next new player is told
// the server has no room (not that something went wrong), and the player keeps playing.
TEST(HostileClients, AFullDiskIsToldInWordsAndLeavesThePlayerPlaying) {
  // Its root, players/, the secret and hall-of-fame/ take four; the player's folder, journals/,
  // the player's folder of journals, its lock and the journal the other five.
  ServerProcess server({}, "", "size=1m,nr_inodes=9");
  Client player;
  ASSERT_TRUE(open_at_the_name_prompt(player, server.port())) << server.log();
  std::vector<std::string> notices;
  expect_the_player_keeps_playing(server, player, [&] {
    for (int i = 0; i < 10; ++i) {
      Client stranger;
      if (stranger.open(server.port(), "", "", "127.0.0.2"))
        notices.push_back(stranger.next_notice());
    }
  });
  EXPECT_EQ(notices, std::vector<std::string>(10, "full"));
  EXPECT_TRUE(server.log_says("No space left on device")) << server.log();
}

bool kernel_has_landlock() {
  return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) > 0;
}

// A program in the game's place tries everything a game gone bad might: it may write in its
// own folder and the hall of fame's, and nowhere else; it reads no other player's save, no
// secret, no system file it does not need, signals not the server, and holds no capability
// (the tests run as root here, which holds them all). Through the game's own code it still saves
// and enters the hall of fame.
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
      {"a save", "done"},
      {"the save read back", "done"},
      {"the hall of fame", "entered"},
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
