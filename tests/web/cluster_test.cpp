// Many servers behind HAProxy, as `make cluster` runs them (packaging/haproxy.cfg, on ports of
// the test's own): a server killed mid-play loses no game; its players come back through HAProxy
// to another server, on the same screen, within 5 seconds, and play on as though nothing had
// happened.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/fixture_file.hpp"
#include "support/scripted_game.hpp"
#include "support/shell_command.hpp"
#include "web/game_journals.hpp"
#include "web/web_client.hpp"

namespace {

using namespace torvanex::web_testing;
using torvanex::testing_support::file_contents;
using torvanex::testing_support::new_game_keys;
using Clock = std::chrono::steady_clock;

// A port of 127.0.0.1 that nothing listens on now.
unsigned short free_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

std::string haproxy_program() {
  for (const char* path : {"/usr/sbin/haproxy", "/usr/bin/haproxy"})
    if (::access(path, X_OK) == 0) return path;
  return "";
}

// HAProxy with the repository's configuration, its addresses moved to the test's ports; ended
// when dropped.
class HaproxyProcess {
 public:
  HaproxyProcess(unsigned short front, const std::vector<unsigned short>& servers) {
    std::string config = file_contents(TORVANEX_SOURCE "/packaging/haproxy.cfg");
    const auto move = [&config](const std::string& from, unsigned short to) {
      const std::size_t at = config.find(from);
      if (at != std::string::npos)
        config.replace(at, from.size(), "127.0.0.1:" + std::to_string(to));
    };
    move("127.0.0.1:8080", front);
    for (std::size_t i = 0; i < servers.size(); ++i)
      move("127.0.0.1:" + std::to_string(8081 + i), servers[i]);
    char folder[] = "/tmp/haproxy_XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    const std::string file = folder_ + "/haproxy.cfg";
    { std::ofstream(file) << config; }
    const std::string program = haproxy_program();
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string log = folder_ + "/haproxy.log";
      std::freopen(log.c_str(), "w", stderr);
      ::execl(program.c_str(), program.c_str(), "-f", file.c_str(), "-db", nullptr);
      ::_exit(127);
    }
    for (int i = 0; i < 500 && http_get(front, "/healthz").status != 200; ++i) ::usleep(10000);
  }
  HaproxyProcess(const HaproxyProcess&) = delete;
  HaproxyProcess& operator=(const HaproxyProcess&) = delete;
  ~HaproxyProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    torvanex::testing_support::run_shell("rm -rf " + folder_);
  }

 private:
  pid_t pid_ = -1;
  std::string folder_;
};

// A page whose connection went away: it comes back by itself, waiting a little longer each time,
// until its game is resumed or the deadline passes.
bool come_back(std::unique_ptr<Client>& client, unsigned short port, const Player& p,
               Clock::time_point deadline) {
  auto wait = 50ms;
  while (Clock::now() < deadline) {
    client = std::make_unique<Client>();
    if (client->open(port, p.cookie()) && client->next_notice(2s) == "resumed") return true;
    std::this_thread::sleep_for(wait);
    wait = std::min(wait * 2, std::chrono::milliseconds(800));
  }
  return false;
}

TEST(Cluster, AServerKilledMidPlayLosesNoGameBehindHaproxy) {
  if (haproxy_program().empty()) GTEST_SKIP() << "no haproxy (install_deps.sh installs it)";
  constexpr int players = 30;
  const std::vector<unsigned short> ports = {free_port(), free_port(), free_port()};
  const unsigned short front = free_port();
  std::vector<std::unique_ptr<ServerProcess>> servers;
  const std::vector<std::string> caps = {"--max-per-ip", "200"};
  const auto listen_on = [&caps](unsigned short port) {
    std::vector<std::string> options = caps;
    options.insert(options.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
    return options;
  };
  servers.push_back(std::make_unique<ServerProcess>(listen_on(ports[0])));
  const std::string data = servers[0]->data();
  for (int i = 1; i < 3; ++i)
    servers.push_back(std::make_unique<ServerProcess>(listen_on(ports[std::size_t(i)]), data));
  // Each player somewhere of their own in the first year; a reference player for each place,
  // played on without a stop.
  const auto keys_of = [](int i) { return new_game_keys + std::string(std::size_t(i % 4), ' '); };
  for (int i = 0; i < players; ++i) play_into_journal(data, player(i), keys_of(i));
  for (int i = 0; i < 4; ++i) play_into_journal(data, player(100 + i), keys_of(i) + "   ");
  HaproxyProcess haproxy(front, ports);

  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < players; ++i) {
    clients.push_back(std::make_unique<Client>());
    ASSERT_TRUE(clients.back()->open(front, player(i).cookie())) << i;
    EXPECT_EQ(clients.back()->next_notice(), "resumed") << i;
  }
  // Each presses a key, and sees its screen.
  std::vector<std::string> before;
  for (auto& client : clients) {
    client->read_until_quiet(150ms);
    client->send_keys(" ");
  }
  for (auto& client : clients) before.push_back(screen_of(*client));
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(servers[std::size_t(i)]->log().find("game started"), std::string::npos)
        << "HAProxy sent no player to server " << i;

  servers[1]->kill(true);
  const Clock::time_point killed = Clock::now();
  std::this_thread::sleep_for(200ms);
  std::vector<int> moved;
  for (int i = 0; i < players; ++i)
    if (clients[std::size_t(i)]->closed_by_server(10ms)) moved.push_back(i);
  EXPECT_FALSE(moved.empty());
  for (const int i : moved)
    ASSERT_TRUE(come_back(clients[std::size_t(i)], front, player(i), killed + 5s)) << i;
  for (const int i : moved)
    EXPECT_EQ(screen_of(*clients[std::size_t(i)]), before[std::size_t(i)]) << i;

  // Every game plays on to where the reference games stand, on the same screen.
  std::vector<std::string> reference;
  for (int i = 0; i < 4; ++i) {
    Client c;
    ASSERT_TRUE(c.open(front, player(100 + i).cookie()));
    reference.push_back(screen_of(c));
  }
  for (auto& client : clients) {
    client->send_keys(" ");
    client->read_until_quiet(150ms);
    client->send_keys(" ");
  }
  for (int i = 0; i < players; ++i)
    EXPECT_EQ(screen_of(*clients[std::size_t(i)]), reference[std::size_t(i % 4)]) << i;
}

}  // namespace
