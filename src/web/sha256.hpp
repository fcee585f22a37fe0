// SHA-256 and HMAC-SHA256, for naming players' directories by a keyed hash of their ids.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace torvanex::web {

using Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of `data`.
Digest sha256(std::string_view data);

// The HMAC-SHA256 of `message` under `key`.
Digest hmac_sha256(std::string_view key, std::string_view message);

}  // namespace torvanex::web
