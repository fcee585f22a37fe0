// Keys that a game's terminal turns into signals (Ctrl-C, Ctrl-\ and the rest of the control
// keys), sent by strangers at the very moment their games start: each ends or reaches only
// that stranger's game, never the server or another player's game.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "web/game_prompts.hpp"
#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;

// Every control key a browser can send, the ones that make signals first.
std::string control_keys() {
  std::string keys = "\x03\x1c\x1a";
  for (char c = 1; c < 32; ++c)
    if (keys.find(c) == std::string::npos) keys.push_back(c);
  keys.push_back('\x7f');
  return keys;
}

bool health_says_draining(unsigned short port) {
  return http_get(port, "/healthz").body.find("\"draining\": true") != std::string::npos;
}

// Strangers from several addresses, ten at a time, open a game and send Ctrl-C and Ctrl-\ the
// moment the handshake is answered (before the game has shown anything), or every control key
// at once, or the keys as the game ends. A player with a game goes on playing throughout.
TEST(GameSignals, KeysOfStartingGamesNeverReachTheServer) {
  ServerProcess server({"--max-per-ip", "64", "--max-games", "400"});
  Client player;
  ASSERT_TRUE(open_past_the_first_prompt(player, server.port()));

  constexpr int strangers = 10;
  constexpr int rounds = 12;
  const std::vector<std::string> kinds = {"\x03", "\x1c", "\x03\x1c", control_keys()};
  std::atomic<bool> server_drained = false;
  std::vector<std::thread> threads;
  for (int s = 0; s < strangers; ++s) {
    threads.emplace_back([&, s] {
      const std::string source = "127.0.0." + std::to_string(2 + s % 5);
      for (int round = 0; round < rounds && !server_drained; ++round) {
        try {
          Client stranger;
          if (!stranger.open(server.port(), "", "", source)) continue;
          const std::string& keys = kinds[(s + round) % kinds.size()];
          stranger.send_keys(keys);
          stranger.send_keys(keys);
          if (stranger.next_notice(1s) == "restarting") server_drained = true;
        } catch (const std::exception&) {
          server_drained = true;  // the server is no longer there to connect to
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_FALSE(server_drained);
  EXPECT_FALSE(health_says_draining(server.port()));
  EXPECT_EQ(::kill(server.pid(), 0), 0) << "the server has gone:\n" << server.log();
  EXPECT_EQ(server.log().find("shutting down"), std::string::npos) << server.log();
  player.send_keys(" ");
  EXPECT_TRUE(player.read_until(name_prompt)) << server.log();
}

}  // namespace
