// The Origin of a page against the Host the browser reached.
#include "web/origin.hpp"

#include <cctype>
#include <cstddef>

namespace torvanex::web {

bool same_origin(std::string_view origin, std::string_view host) {
  for (const std::string_view scheme : {"http://", "https://"})
    if (origin.starts_with(scheme)) origin.remove_prefix(scheme.size());
  if (origin.size() != host.size() || host.empty()) return false;
  for (std::size_t i = 0; i < host.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(origin[i])) !=
        std::tolower(static_cast<unsigned char>(host[i])))
      return false;
  return true;
}

}  // namespace torvanex::web
