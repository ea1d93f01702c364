#pragma once
// Steps a web request routine by hand, the way a consumer does, and records what it hands
// out: between steps the world runs a frame (so finished transfers are handed over), and an
// operation item is waited for before the next step.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "services/HttpResults.h"
#include "support/LocalHttpServer.h"

namespace testsupport {

struct HttpItem {
    enum Kind { Progress, Error, Response, Bundle, Operation, Other } kind = Other;
    std::string message;  // error message, or response text
    long status = 0;
    bool fromCache = false;
    std::shared_ptr<engine::AssetBundle> bundle;
};

inline HttpItem ReadItem(const engine::Routine& r) {
    HttpItem item;
    if (r.currentKind() == engine::WaitKind::Async) {
        item.kind = HttpItem::Operation;
    } else if (r.Current<HttpProgressResult>()) {
        item.kind = HttpItem::Progress;
    } else if (const auto* e = r.Current<HttpErrorResult>()) {
        item.kind = HttpItem::Error;
        item.message = e->Message();
    } else if (const auto* res = r.Current<HttpResponseResult>()) {
        item.kind = HttpItem::Response;
        item.message = res->Text();
        item.status = res->StatusCode();
        item.fromCache = res->IsFromCache();
    } else if (const auto* b = r.Current<BundleResult>()) {
        item.kind = HttpItem::Bundle;
        item.bundle = b->Bundle();
    }
    return item;
}

// Every item until the routine ends (bounded by wall-clock time per wait).
inline std::vector<HttpItem> Drain(engine::Routine& r, int maxItems = 100000) {
    std::vector<HttpItem> items;
    while (static_cast<int>(items.size()) < maxItems && r.MoveNext()) {
        items.push_back(ReadItem(r));
        if (items.back().kind == HttpItem::Operation) {
            auto op = r.handle().promise().operation;
            StepFramesUntil([&] { return op->isDone(); });
        } else {
            engine::World::Get().Step(1.0 / 60.0);
        }
    }
    return items;
}

// The kinds without the progress items, e.g. {Response, Response}.
inline std::vector<HttpItem::Kind> FinalKinds(const std::vector<HttpItem>& items) {
    std::vector<HttpItem::Kind> out;
    for (const auto& i : items)
        if (i.kind != HttpItem::Progress) out.push_back(i.kind);
    return out;
}

}  // namespace testsupport
