// The window, image, font, download, bundle and hashing libraries are opened at the first call
// of one of their functions, not at start-up. Each case runs in a fresh process (a death-test child), since the
// other tests of this program have long opened them.
#include "engine/platform/LazyLibraries.h"

#include <SDL.h>
#include <curl/curl.h>
#include <openssl/crypto.h>
#include <zip.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(name) != std::string::npos) return true;
    return false;
}

#if FOURLANE_LAZY_LIBRARIES

TEST(LazyLibrariesDeathTest, ALibraryIsMappedOnlyFromItsFirstCallAndThenServesEveryCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ok = !Mapped("libSDL2-2.0") && !Mapped("libcurl") && !engine::lazy_libraries::IsLoaded("libSDL2-");
            SDL_version version{};
            SDL_GetVersion(&version);  // the first call opens the library
            ok = ok && version.major == 2 && Mapped("libSDL2-2.0") && engine::lazy_libraries::IsLoaded("libSDL2-");
            ok = ok && !Mapped("libcurl");  // one library's call opens no other
            // Later calls, variadic ones included, reach the same library.
            SDL_SetError("code %d of %s", 42, "lazy");
            ok = ok && std::string(SDL_GetError()) == "code 42 of lazy";
            SDL_version again{};
            SDL_GetVersion(&again);
            ok = ok && again.minor == version.minor && again.patch == version.patch;
            const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
            ok = ok && info && info->version_num > 0 && Mapped("libcurl");
            // The bundle and hashing libraries serve their calls through the trampolines too. This
            // program opens both before its tests run (the test server's TLS library needs the
            // hashing library), so the program's own run checks that a play maps neither.
            ok = ok && std::string(zip_libzip_version()).size() > 0 && engine::lazy_libraries::IsLoaded("libzip");
            ok = ok && OpenSSL_version_num() > 0 && engine::lazy_libraries::IsLoaded("libcrypto");
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LazyLibrariesTest, TheLibrariesAreTheOnesTheBuildFound) {
    const auto libraries = engine::lazy_libraries::Libraries();
    ASSERT_EQ(libraries.size(), 6u);
    int sdl = 0, curl = 0, zip = 0, crypto = 0;
    for (const auto& path : libraries) {
        EXPECT_EQ(path.front(), '/') << path;
        sdl += path.find("libSDL2") != std::string::npos;
        curl += path.find("libcurl") != std::string::npos;
        zip += path.find("libzip") != std::string::npos;
        crypto += path.find("libcrypto") != std::string::npos;
    }
    EXPECT_EQ(sdl, 3) << "SDL2, SDL2_image and SDL2_ttf, each once";
    EXPECT_EQ(curl, 1);
    EXPECT_EQ(zip, 1);
    EXPECT_EQ(crypto, 1);
}

#endif

}  // namespace
