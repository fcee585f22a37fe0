// The one file that knows the version the build was given.
#include "game/version.hpp"

namespace torvanex {

const char* version() { return TORVANEX_VERSION; }

}  // namespace torvanex
