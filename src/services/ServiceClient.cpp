#include "services/ServiceClient.h"

#include "services/HttpRequestClient.h"

ServiceClient::ServiceClient(engine::Component* host)
    : host_(host), httpClient_(std::make_unique<HttpRequestClient>()) {}

void ServiceClient::Start(engine::Routine routine) {
    if (auto* host = host_.get()) host->StartCoroutine(std::move(routine));
}

void ServiceClient::PassOn(const engine::Routine& request, std::shared_ptr<engine::AsyncOperation>& operation) {
    if (request.currentKind() == engine::WaitKind::Async) operation = request.handle().promise().operation;
}
