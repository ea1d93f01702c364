// Links from outside the game open only when they are web addresses.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "frame/core/WebLink.h"
#include "support/EngineFixture.h"

namespace {

using WebLinkTest = testsupport::EngineTest;

// Both halves of each row matter: the return value says whether the link was taken, and the
// recorded address says what reached the platform.
TEST_F(WebLinkTest, OnlyWebAddressesWithAHostAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme is matched without regard to case, a host must follow the two slashes, and a
    // space or line break refuses the whole link, even a single leading space.
    for (const Case& c : {Case{"https://promo.example/a?b=1#c", true}, Case{"http://promo.example", true},
                          Case{"HTTPS://Promo.Example/A", true}, Case{"javascript:alert(1)", false},
                          Case{"JavaScript://%0aalert(1)", false}, Case{"file:///etc/passwd", false},
                          Case{"intent://scan#Intent;end", false}, Case{"market://details?id=x", false},
                          Case{"", false}, Case{"https://", false}, Case{"http:///path", false},
                          Case{"https://a.example/x y", false}, Case{"https://a.example/\nx", false},
                          Case{" https://a.example", false}, Case{"//a.example/x", false},
                          Case{"https:a.example", false}}) {
        // Rows share one test, so a refused row must not find the address that an earlier accepted
        // row left behind.
        engine::Application::Reset();
        EXPECT_EQ(WebLink::Open(c.url), c.opens) << c.url;
        EXPECT_EQ(engine::Application::lastOpenedURL(), c.opens ? c.url : "") << c.url;
    }
}

}  // namespace
