#pragma once
// The shared libraries this program opens at the first call of one of their functions (the
// window, audio device, image and font libraries, the download library, the bundle reader and
// the hashing library): see cmake/LazyLibs.cmake. Where the build links them the usual way (other systems), the lists
// below are empty.
#include <string>
#include <vector>

namespace engine::lazy_libraries {

// Whether the library whose path contains `libraryName` has been opened by a first call.
bool IsLoaded(const char* libraryName);
// The libraries opened at first use, by the path the build found.
std::vector<std::string> Libraries();

}  // namespace engine::lazy_libraries
