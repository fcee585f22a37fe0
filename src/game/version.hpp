// The program's version, as --version and the manual page give it.
#pragma once

namespace torvanex {

// The version of this build ("1.0.0"), set by the build in one file only, so that a new
// version rebuilds that file alone.
const char* version();

}  // namespace torvanex
