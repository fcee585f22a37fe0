// Answering HTTP requests from a fixed table of files, and handing /play to a WebSocket.
#include "web/http_session.hpp"

#include "web/origin.hpp"
#include "web/play_session.hpp"
#include "web/players.hpp"
#include "web/scores.hpp"

namespace torvanex::web {

namespace {

// Serves one connection as a chain of asynchronous steps: read_request() takes in a request,
// answer() builds the reply, and send() writes it and goes back to read_request() while the
// connection is kept alive. A WebSocket handshake leaves that loop: upgrade() checks it, then
// moves the socket and the slot into a PlaySession. Each handler holds a shared pointer to the
// session, which so lives for as long as a read or write is pending.
constexpr std::uint32_t longest_header = 8 * 1024;
constexpr double response_seconds = 60;  // for the page's largest file over a slow line
constexpr std::string_view play_path = "/play";
constexpr std::string_view health_path = "/healthz";
constexpr std::string_view scores_path = "/scores";

bool is_page(std::string_view target) { return target == "/" || target == "/index.html"; }

// A response with the headers every answer carries.
http::response<http::string_body> response(http::status status, unsigned version,
                                           std::string_view type, std::string body) {
  http::response<http::string_body> res{status, version};
  res.set(http::field::server, "torvanex-web");
  res.set(http::field::content_type, beast_view(type));
  res.set(http::field::cache_control, "no-cache");
  res.set("X-Content-Type-Options", "nosniff");
  res.set("X-Frame-Options", "DENY");
  res.set("Referrer-Policy", "no-referrer");
  res.set("Content-Security-Policy",
          "default-src 'self'; style-src 'self' 'unsafe-inline'; frame-ancestors 'none'");
  res.body() = std::move(body);
  return res;
}

http::response<http::string_body> plain(http::status status, unsigned version,
                                        std::string_view text) {
  return response(status, version, "text/plain; charset=utf-8", std::string(text) + "\n");
}

// The shared hall of fame as it stands now: never kept by the browser or a proxy.
http::response<http::string_body> scores(const http::request<http::empty_body>& request,
                                         const std::filesystem::path& file) {
  auto res = response(http::status::ok, request.version(), "application/json; charset=utf-8",
                      scores_json(file));
  // Replaces the no-cache that response() has put in, since set() overwrites a field of the same
  // name.
  res.set(http::field::cache_control, "no-store");
  return res;
}

std::optional<std::string> player_of(const http::request<http::empty_body>& request) {
  return player_id_in_cookies(view(request[http::field::cookie]));
}

}  // namespace

HttpSession::HttpSession(Server& server, tcp::socket socket, CountedSlot slot)
    : server_(server), stream_(std::move(socket)), slot_(std::move(slot)) {}

// The session must already be held by a shared_ptr here: shared_from_this() throws otherwise.
void HttpSession::start() { read_request(); }

void HttpSession::read_request() {
  // A parser reads one message only, so each request gets a new one; buffer_ is kept, as it may
  // already hold the start of the next request.
  parser_.emplace();
  parser_->header_limit(longest_header);
  // The whole request, headers and all, has to come in this time: a client that sends it a
  // byte at a time is dropped.
  stream_.expires_after(seconds(server_.options().request_timeout));
  http::async_read(
      stream_, buffer_, *parser_,
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
        // A request that carries a body ends here too, since empty_body refuses one. Nothing new
        // is begun, so the last reference goes with this handler.
        if (error) return;  // closed, timed out or not HTTP: the connection ends
        http::request<http::empty_body> request = self->parser_->release();
        if (websocket::is_upgrade(request)) return self->upgrade(std::move(request));
        self->send(self->answer(request), request.keep_alive());
      });
}

http::response<http::string_body> HttpSession::answer(
    const http::request<http::empty_body>& request) {
  const unsigned version = request.version();
  const std::string_view target = view(request.target());
  // "/scores?x=1" gives "/scores"; without a '?', find() returns npos and substr() keeps the whole
  // target.
  const std::string_view path = target.substr(0, target.find('?'));
  if (request.method() != http::verb::get)
    return plain(http::status::method_not_allowed, version, "Only GET is served here.");
  // While it drains, a load balancer sends the players' reconnections to another server.
  if (path == health_path)
    return response(server_.draining() ? http::status::service_unavailable : http::status::ok,
                    version, "application/json", server_.health());
  if (path == scores_path) return scores(request, score_file_in(server_.options().data));
  if (path == play_path)
    return plain(http::status::upgrade_required, version, "Games are played over a WebSocket.");
  const PageFile* file = server_.page().find(path);
  if (file == nullptr) return plain(http::status::not_found, version, "Not found.");
  const std::optional<std::string> id = player_of(request);
  // Only the page itself is refused when the server is full; its other files are still served.
  if (is_page(path) && server_.full_for(id))
    return plain(http::status::service_unavailable, version, full_notice.text);
  auto res = response(http::status::ok, version, file->content_type, file->body);
  // Given with the page, so that the browser sends the id back when it opens /play.
  if (is_page(path) && !id)
    res.set(http::field::set_cookie, player_cookie(new_player_id(), server_.options().behind_tls));
  return res;
}

void HttpSession::send(http::response<http::string_body> res, bool keep_alive) {
  res.keep_alive(keep_alive);
  // Sets the length from the body, which must be final by now.
  res.prepare_payload();
  // Kept in the session because async_write only refers to the response, which has to outlive this
  // call.
  response_.emplace(std::move(res));
  // Takes the place of the request's deadline; read_request() sets that one afresh.
  stream_.expires_after(seconds(response_seconds));
  http::async_write(
      stream_, *response_,
      [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
        if (error || !self->response_->keep_alive()) {
          boost::system::error_code ignored;
          // Ends the sending side once the response is written; the socket closes when the session
          // goes with this handler.
          self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
          return;
        }
        self->read_request();
      });
}

void HttpSession::upgrade(http::request<http::empty_body> request) {
  const unsigned version = request.version();
  const std::string_view target = view(request.target());
  if (target.substr(0, target.find('?')) != play_path)
    return send(plain(http::status::not_found, version, "Not found."), false);
  // Browsers let a page of any site open a WebSocket to any host, so the origin has to be compared
  // here.
  if (!same_origin(view(request[http::field::origin]), view(request[http::field::host])))
    return send(plain(http::status::forbidden, version, "Games open only from this server's page."),
                false);
  if (server_.draining())
    return send(plain(http::status::service_unavailable, version, restarting_notice.text), false);
  const std::optional<std::string> id = player_of(request);
  // Lifts the request's deadline before the socket leaves this stream.
  stream_.expires_never();
  // The slot moves along with the socket, so the connection stays counted while it plays. This
  // session must not read or write after this. A client without an id gets a new one, and `!id`
  // tells the PlaySession so.
  const auto session = std::make_shared<PlaySession>(
      server_, stream_.release_socket(), std::move(slot_), id ? *id : new_player_id(), !id);
  session->start(std::move(request));
}

}  // namespace torvanex::web
