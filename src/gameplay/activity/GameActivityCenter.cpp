/*
 * Joins two lists, queued activities and registered handler pointers, once per Update. Dispatch
 * walks a snapshot of the queue, picks the takers of each activity through Supports, calls them,
 * and at the end rebuilds the queue without the Ids it noted on the way. Duplicates and finished
 * activities are both recognised by Id, so the random Ids from NewGuid are what keep two
 * activities of the same kind apart.
 */
#include "gameplay/activity/GameActivityCenter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <random>
#include <typeinfo>

#include "engine/core/TypeName.h"
#include "frame/core/GameLog.h"
#include "frame/core/SupportedActivitiesAttribute.h"

GameActivity::GameActivity() : id_(NewGuid()) {}

// Two 64-bit draws fill the 16 bytes, which are printed as 32 hex digits and 4 dashes, the 36
// characters reserved below.
std::string GameActivity::NewGuid() {
    // Its own generator: the shared engine random numbers stay as the tests seed them.
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t v = generator();
        for (std::size_t k = 0; k < 8; ++k) bytes[i + k] = static_cast<unsigned char>(v >> (8 * k));
    }
    // The upper half of the byte is overwritten and the lower half stays random: 0xA7 becomes
    // 0x47.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10
    std::string text;
    text.reserve(36);
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

void GameActivityCenter::PushActivity(std::shared_ptr<IGameActivity> activity) {
    if (!activity) return;
    const std::string& id = activity->Id();
    if (std::any_of(activities_.begin(), activities_.end(), [&](const auto& a) { return a->Id() == id; })) return;
    activities_.push_back(std::move(activity));
}

void GameActivityCenter::Register(IActivityHandler* handler) {
    if (!handler) return;
    const std::string& id = handler->Id();
    if (std::any_of(handlers_.begin(), handlers_.end(), [&](const IActivityHandler* h) { return h->Id() == id; }))
        return;
    handlers_.push_back(handler);
}

void GameActivityCenter::Unregister(IActivityHandler* handler) {
    if (!handler) return;
    const std::string id = handler->Id();
    std::vector<IActivityHandler*> kept;
    for (IActivityHandler* h : handlers_)
        if (h->Id() != id) kept.push_back(h);
    handlers_ = std::move(kept);
}

bool GameActivityCenter::Supports(const IActivityHandler& handler, const IGameActivity& activity) {
    // The lookup uses the run-time class behind the reference; a class with no declaration found
    // supports nothing.
    const SupportedActivitiesAttribute* declared = SupportedActivitiesAttribute::Find(typeid(handler));
    return declared && declared->SupportsActivity(engine::DemangledTypeName(typeid(activity)));
}

void GameActivityCenter::Update() { Dispatch(); }

void GameActivityCenter::Dispatch() {
    // With no handlers even activities that ask to be dropped when unhandled stay queued.
    if (activities_.empty() || handlers_.empty()) return;
    std::vector<std::string> dispatched;
    // Copies: handlers may push, register or unregister while they handle.
    const std::vector<std::shared_ptr<IGameActivity>> queued = activities_;
    for (const auto& activity : queued) {
        std::vector<IActivityHandler*> selected;
        // The takers are chosen before any of them runs, so a handler registered during this
        // activity first takes part in the next one of the snapshot.
        for (IActivityHandler* h : handlers_)
            if (Supports(*h, *activity)) selected.push_back(h);
        // Noted before the calls, so the activity leaves the queue whatever its handlers do.
        if (!selected.empty() || activity->DropWhenUnhandled()) dispatched.push_back(activity->Id());
        for (IActivityHandler* h : selected) {
            // A handler unregistered by an earlier one in this frame is not called any more.
            if (std::find(handlers_.begin(), handlers_.end(), h) == handlers_.end()) continue;
            // A failing handler is logged and skipped: the others still get the activity, and it
            // leaves the queue as if handled, so nobody receives it twice.
            try {
                h->Handle(activity);
            } catch (const std::exception& e) {
                GameLog::LogError("GameActivityCenter: handler ", engine::DemangledTypeName(typeid(*h)), " failed on ",
                                  engine::DemangledTypeName(typeid(*activity)), ": ", e.what());
            } catch (...) {
                GameLog::LogError("GameActivityCenter: handler ", engine::DemangledTypeName(typeid(*h)), " failed on ",
                                  engine::DemangledTypeName(typeid(*activity)), ": unknown error");
            }
        }
    }
    std::vector<std::shared_ptr<IGameActivity>> kept;
    // Filters the live queue, not the snapshot, so that activities pushed meanwhile survive. With
    // A and B queued, if A is handled and its handler pushes C while B finds no taker, B and C
    // remain.
    for (auto& a : activities_)
        if (std::find(dispatched.begin(), dispatched.end(), a->Id()) == dispatched.end()) kept.push_back(a);
    activities_ = std::move(kept);
}
