#pragma once
// A geo-IP service for tests, on 127.0.0.1: it answers "/json" as the real service would,
// with the body set (a JSON object with a "status", or anything else), or, once Down, not at
// all (the lookup then meets a connection error). While it lives the game's settings point
// the lookup at it.
#include <string>

#include "services/ServiceSettings.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"

namespace testsupport {

class GeoIpStandIn {
public:
    explicit GeoIpStandIn(std::string body = R"({"status":"success","countryCode":"VN"})") {
        Answer(200, std::move(body));
        server_.Start();
        PointAt(server_.Url(""));
    }
    ~GeoIpStandIn() { ServiceSettings::Reset(); }
    GeoIpStandIn(const GeoIpStandIn&) = delete;
    GeoIpStandIn& operator=(const GeoIpStandIn&) = delete;

    void Answer(int status, std::string body) { server_.Answer("/json", status, std::move(body)); }
    // From now on the service cannot be reached.
    void Down() { PointAt(refusing_.Url("")); }
    // The lookups it was asked.
    int lookups() {
        int n = 0;
        for (const auto& r : server_.Requests()) n += r.path == "/json" ? 1 : 0;
        return n;
    }
    int requests() { return static_cast<int>(server_.Requests().size()); }

private:
    static void PointAt(const std::string& base) {
        ServiceSettings settings = ServiceSettings::Current();
        settings.geoServiceUrl = base;
        ServiceSettings::Override(settings);
    }
    RecordingHttpServer server_{404, "not found"};
    RefusingPort refusing_;
};

}  // namespace testsupport
