// The names the server answers to: a Host header from a page whose name was rebound to the
// server's address names neither the address it listens on nor one of its public names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/asio.hpp"

namespace torvanex::web {

// The host of a Host header ("name", "name:port", "[v6]:port"), without the port; lower case.
std::string host_of(std::string_view host_header);

// Whether `host_header` names the server: the address `listened_on` (the connection's own
// address, as a wildcard listen reaches the server at any of the machine's), localhost when that
// is a loopback address, or one of `public_names`.
bool names_this_server(std::string_view host_header, const asio::ip::address& listened_on,
                       const std::vector<std::string>& public_names);

}  // namespace torvanex::web
