// Boost.Asio and Beast as the server uses them. <utility> comes first: Boost 1.74's Asio needs
// it included before itself with g++ 12 in C++20.
#pragma once

// clang-format off
#include <utility>
#include <string_view>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
// clang-format on

namespace torvanex::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Beast's string view as the standard one.
inline std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// The standard string view as Beast's.
inline beast::string_view beast_view(std::string_view text) { return {text.data(), text.size()}; }

// Seconds, which may have a fraction, as a duration the timers take.
inline Clock::duration seconds(double count) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(count));
}

}  // namespace torvanex::web
