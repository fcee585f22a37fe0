// One HTTP connection: the page's fixed files, /healthz, and the upgrade to /play.
#pragma once

#include <memory>
#include <optional>

#include "web/asio.hpp"
#include "web/server.hpp"

namespace torvanex::web {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server& server, tcp::socket socket, CountedSlot slot);

  // Reads requests until the connection closes, fails or takes too long.
  void start();

 private:
  void read_request();
  // The answer to a plain request (not an upgrade).
  http::response<http::string_body> answer(const http::request<http::empty_body>& request);
  // Hands /play to a game, or refuses the handshake and closes.
  void upgrade(http::request<http::empty_body> request);
  // Writes `response`, then reads the next request if `keep_alive`, or closes.
  void send(http::response<http::string_body> response, bool keep_alive);

  Server& server_;
  beast::tcp_stream stream_;
  CountedSlot slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
};

}  // namespace torvanex::web
