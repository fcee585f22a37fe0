// One HTTP connection: the page's fixed files, /healthz, and the upgrade to /play.
#pragma once

#include <memory>
#include <optional>

#include "web/asio.hpp"
#include "web/server.hpp"

namespace torvanex::web {

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(Server& server, tcp::socket socket, ConnectionSlot slot);

  // Reads requests until the connection closes, fails or takes too long.
  void start();

 private:
  void read_request();
  void answer(const http::request<http::empty_body>& request);
  void upgrade(http::request<http::empty_body> request);
  void send(http::response<http::string_body> response);

  Server& server_;
  beast::tcp_stream stream_;
  ConnectionSlot slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
};

}  // namespace torvanex::web
