/*
 * Ties the web clients' routines to their host component and gives them a concrete HTTP client.
 */
#include "services/ServiceClient.h"

#include "services/HttpRequestClient.h"

ServiceClient::ServiceClient(engine::Component* host)
    : host_(host), httpClient_(std::make_unique<HttpRequestClient>()) {}

void ServiceClient::Start(engine::Routine routine) {
    // A routine dropped here never starts, so none of its callbacks will run.
    if (auto* host = host_.get()) host->StartCoroutine(std::move(routine));
}

std::shared_ptr<engine::AsyncOperation> ServiceClient::PendingOperation(const engine::Routine& request) {
    return request.currentKind() == engine::WaitKind::Async ? request.handle().promise().operation : nullptr;
}
