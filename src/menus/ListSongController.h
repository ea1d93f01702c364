#pragma once
// ListSongController: the free-play song list screen.
#include <string>
#include <vector>

class ListSongController {
public:
    // The ids of the songs whose charts ship with the app.
    static inline std::vector<std::string> listSongIds;
};
