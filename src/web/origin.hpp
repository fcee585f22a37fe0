// Which pages may open a game: only those the server served itself.
#pragma once

#include <string_view>

namespace torvanex::web {

// Whether a page from `origin` (scheme://host[:port]) may open a game on the server that the
// browser reached as `host`: only one served by this server itself.
bool same_origin(std::string_view origin, std::string_view host);

}  // namespace torvanex::web
