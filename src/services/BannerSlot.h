#pragma once
// The built-in layout of a banner slot (for screens whose build has no designed one): a canvas
// over the screen (sorting order BANNER_SLOT_SORTING_ORDER, below the scene's dialogs) whose
// visible part, hidden until the slot shows, is a dimmed screen with the background picture
// (hidden until it has downloaded), the banner picture as the tap area, the entry's text under
// it and a close button in the corner. The close button and the back key close the slot.
#include <string>

class BannerAds;

inline constexpr int BANNER_SLOT_SORTING_ORDER = 250;

BannerAds* CreateBannerSlot(const std::string& id);
