#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "frame/core/GameSettings.h"
#include "services/ApplicationClient.h"
#include "services/DeviceId.h"
#include "services/ISupporterClient.h"
#include "services/ServiceSettings.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

const std::string kMachineA = "0123456789abcdef0123456789abcdef";
const std::string kMachineB = "fedcba9876543210fedcba9876543210";

class DeviceIdTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        DeviceId::SetMachineIdSource(nullptr);
        ServiceSettings::Reset();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    static std::string Of(const std::string& machineId) {
        DeviceId::SetMachineIdSource([machineId] { return machineId; });
        return DeviceId::Get();
    }
};

TEST_F(DeviceIdTest, IsAnAppKeyedHashOfTheMachineIdInUuidForm) {
    // HMAC-SHA256(key = application identifier, message = machine id), first 16 bytes, with the
    // version-4 and variant bits set (this digest already has them).
    EXPECT_EQ(Of(kMachineA), "72f54f55-4769-45fd-84b8-34e6252210be");
    EXPECT_TRUE(std::regex_match(Of(kMachineB),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

TEST_F(DeviceIdTest, DiffersPerMachineIsStableAndNeverTheMachineId) {
    const std::string a = Of(kMachineA);
    EXPECT_EQ(DeviceId::Get(), a);
    EXPECT_EQ(Of(kMachineA), a);
    EXPECT_NE(Of(kMachineB), a);
    for (const std::string& id : {kMachineA, kMachineB}) {
        const std::string derived = Of(id);
        std::string bare = derived;
        std::erase(bare, '-');
        EXPECT_NE(derived, id);
        EXPECT_EQ(bare.find(id.substr(0, 8)), std::string::npos);
    }
    // Another application on the same machine gets an unrelated id.
    EXPECT_NE(DeviceId::Derive(kMachineA, "org.example.other"), a);
    // A trailing newline as the machine-id file has it changes nothing.
    EXPECT_EQ(Of(kMachineA + "\n"), a);
}

TEST_F(DeviceIdTest, NoMachineIdGivesUnknown) {
    EXPECT_EQ(Of(""), "unknown");
}

TEST_F(DeviceIdTest, SupporterRequestsCarryTheDerivedId) {
    DeviceId::SetMachineIdSource([] { return kMachineA; });
    testsupport::LocalHttpServer http;
    std::string sent;
    http.server().Get("/supporter/user-information", [&](const httplib::Request& req, httplib::Response& res) {
        sent = req.get_param_value("deviceId");
        res.set_content(R"({"email":"","subscribed":false})", "application/json");
    });
    http.Start();
    ServiceSettings settings;
    settings.supporterUrl = http.Url("/supporter");
    ServiceSettings::Override(settings);
    GameSettings::IS_CALL_API_REQUEST = 1;
    bool got = false;
    ApplicationClient::Instance()->SupporterClient()->GetUserInformation(
        [&](GetUserInformationResponse) { got = true; }, nullptr);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return got; }));
    EXPECT_EQ(sent, "72f54f55-4769-45fd-84b8-34e6252210be");
}

}  // namespace
