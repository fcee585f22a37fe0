// Matching a Host header against the server's own address and names.
#include "web/host_names.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace torvanex::web {

namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return lower;
}

// The address written in `host`, if it is one; an IPv4 address mapped into IPv6 as the plain
// IPv4 address, so that a wildcard IPv6 listen matches the Host a v4 client sends.
std::optional<asio::ip::address> address_in(const std::string& host) {
  boost::system::error_code error;
  asio::ip::address address = asio::ip::make_address(host, error);
  if (error) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  return address;
}

}  // namespace

std::string host_of(std::string_view header) {
  if (header.starts_with('[')) {
    const std::size_t end = header.find(']');
    return end == std::string_view::npos ? "" : lower_case(header.substr(1, end - 1));
  }
  return lower_case(header.substr(0, header.find(':')));
}

bool names_this_server(std::string_view header, const asio::ip::address& listened_on,
                       const std::vector<std::string>& public_names) {
  const std::string host = host_of(header);
  if (host.empty()) return false;
  const std::optional<asio::ip::address> own = address_in(listened_on.to_string());
  if (const auto written = address_in(host)) return own && *written == *own;
  if (host == "localhost") return own && own->is_loopback();
  return std::any_of(public_names.begin(), public_names.end(),
                     [&host](const std::string& name) { return lower_case(name) == host; });
}

}  // namespace torvanex::web
