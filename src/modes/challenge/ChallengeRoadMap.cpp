/*
 * Keeps the rules for passing a challenge node and turns the road map's JSON text into linked
 * nodes. Load reads the packaged text and hands it to Parse, which makes the nodes in one pass and
 * links them in a second, so a record may name a node that comes later in the list. During play
 * the nodes share the static playing pair: SetPlayingChallenge sets it, and IsMatch and IsBroken
 * judge a play by it. A match is marked under the node's id, which is what IsGotOver later asks
 * each achievement about.
 */
#include "modes/challenge/ChallengeRoadMap.h"

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/stores/StoreRegistry.h"
#include "progression/AchievementHandlers.h"

using nlohmann::json;

// ---- nodes ----

void BaseChallenge::ResetStatics() {
    PlayingChallenge.reset();
    PlayingChallengeAchievement.reset();
    VerticalMapScrollValue = 0.0f;
}

// Copies the links in order without the null slots, so a node whose slots are all null counts as
// having no next challenge.
std::vector<std::shared_ptr<BaseChallenge>> BaseChallenge::NextChallenges() const {
    std::vector<std::shared_ptr<BaseChallenge>> out;
    for (const auto& next : nextChallenges)
        if (next) out.push_back(next);
    return out;
}

// The unlock-all flag is tested first, so with it set even a node without achievements counts as
// passed. Otherwise one passed achievement is enough, and a node without any is not passed.
bool BaseChallenge::IsGotOver() const {
    IChallengeStore* store = StoreRegistry::Instance->GetChallengeStore();
    if (store->IsAllUnlocked()) return true;
    for (const auto& achievement : challengeAchievements)
        if (achievement && achievement->IsGotOver(id)) return true;
    return false;
}

// Although const, a match has lasting effects: the achievement is marked and the event goes out,
// again on each matching call, so this is not a plain query. The achievement tested is the playing
// one, not this node's own list. The mark goes under this node's id; the event carries the playing
// node's id and falls back to this one when no node is playing.
bool BaseChallenge::IsMatch(const std::shared_ptr<IGameActivity>& activity) const {
    const std::shared_ptr<ChallengeAchievement> playing = PlayingChallengeAchievement;
    if (!playing || !playing->IsMatch(activity)) return false;
    playing->MarkGotOver(id);
    const std::string nodeId = PlayingChallenge ? PlayingChallenge->id : id;
    if (IChallengeEvent* events = AnalyticsEvents::Instance().ChallengeEvents.get())
        events->OnChallengeCollected(nodeId, playing->Id());
    return true;
}

bool BaseChallenge::IsBroken(const PlayResult& running) const {
    const std::shared_ptr<ChallengeAchievement> playing = PlayingChallengeAchievement;
    return playing && playing->IsBroken(running);
}

// Inside the class the static member PlayingChallenge hides the global type of that name, hence
// the leading :: on the record. The record is filled completely before it becomes current.
void BaseChallenge::SetPlayingChallenge(std::shared_ptr<ChallengeAchievement> achievement) {
    // For a node no shared_ptr owns, lock() gives null where shared_from_this() would throw; the
    // record then still carries the id.
    std::shared_ptr<BaseChallenge> self = weak_from_this().lock();
    PlayingChallenge = self;
    // Copied here because the parameter is moved into the record further down.
    PlayingChallengeAchievement = achievement;
    // The challenge event handler of the game scene follows this record.
    auto playing = std::make_shared<::PlayingChallenge>();
    playing->challengeId = id;
    playing->challenge = self;
    playing->achievement = std::move(achievement);
    ::PlayingChallenge::current = std::move(playing);
}

std::shared_ptr<ChallengeAchievement> BaseChallenge::FindAchievement(const std::string& achievementId) const {
    for (const auto& achievement : challengeAchievements)
        if (achievement && achievement->Id() == achievementId) return achievement;
    return nullptr;
}

// Replaces the base version entirely, so a finished song neither marks an achievement nor sends
// the event.
bool EmptyChallenge::IsMatch(const std::shared_ptr<IGameActivity>&) const { return false; }

// ---- the road map ----

std::vector<std::shared_ptr<BaseChallenge>> ChallengeRoadMap::AllChallenges() const {
    std::vector<std::shared_ptr<BaseChallenge>> out;
    if (!start) return out;
    // An explicit stack replaces recursion. The seen set also ends the walk if links made in code
    // form a loop.
    std::vector<std::shared_ptr<BaseChallenge>> stack{start};
    std::set<const BaseChallenge*> seen;
    while (!stack.empty()) {
        std::shared_ptr<BaseChallenge> node = stack.back();
        stack.pop_back();
        // Built in code a map may share a node between branches: each is listed once.
        if (!seen.insert(node.get()).second) continue;
        out.push_back(node);
        const auto next = node->NextChallenges();
        // Pushed in reverse so the first link is popped first: a root with next [a, b] pushes b,
        // then a, and the list becomes root, a, everything below a, then b.
        for (auto it = next.rbegin(); it != next.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

// Walks the whole map on each call. A node that was parsed but that no chain of links from the
// root reaches is not found.
std::shared_ptr<BaseChallenge> ChallengeRoadMap::Find(const std::string& nodeId) const {
    for (const auto& node : AllChallenges())
        if (node->id == nodeId) return node;
    return nullptr;
}

namespace {

// A missing key and a value that is not a string both read as empty, so callers need only the one
// test; an id written as a number counts as no id.
std::string Text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Never returns null. Each early return hands back a map whose start is still null, so callers
// test the start, not the map.
std::shared_ptr<ChallengeRoadMap> ChallengeRoadMap::Parse(const std::string& text, std::vector<std::string>* errors) {
    auto map = std::make_shared<ChallengeRoadMap>();
    auto fail = [&](const std::string& why) {
        if (errors) errors->push_back(why);
        engine::Debug::LogError("Challenges: " + why);
    };
    // The false turns exceptions off: malformed text comes back as a discarded value, tested on
    // the next line.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        fail("not a JSON object");
        return map;
    }
    const auto list = doc.find("challenges");
    if (list == doc.end() || !list->is_array()) {
        fail("\"challenges\" is not a list");
        return map;
    }

    // The nodes first, then their links.
    std::map<std::string, std::shared_ptr<BaseChallenge>> nodes;
    // The pointers lead into doc, which is const and lives until the function returns, so they
    // stay valid for the linking pass.
    std::vector<std::pair<std::shared_ptr<BaseChallenge>, const json*>> records;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            fail("challenge #" + std::to_string(i) + " is left out: not an object");
            continue;
        }
        const std::string id = Text(entry, "id");
        const std::string type = Text(entry, "type");
        // A record without an id is named by its position counted from 0: the third one is "#2".
        const std::string label = id.empty() ? "#" + std::to_string(i) : engine::Debug::Printable(id);
        std::shared_ptr<BaseChallenge> node;
        if (type == "GeneralChallenge" || type.empty())
            node = std::make_shared<GeneralChallenge>();
        else if (type == "EmptyChallenge")
            node = std::make_shared<EmptyChallenge>();
        if (!node) {
            fail("challenge " + label + " is left out: unknown type \"" + engine::Debug::Printable(type) + "\"");
            continue;
        }
        if (id.empty()) {
            fail("challenge " + label + " is left out: it has no id");
            continue;
        }
        // The first record with an id keeps it. A record dropped before it is registered below
        // leaves its id free for a later one.
        if (nodes.count(id)) {
            fail("challenge " + label + " is left out: its id is taken");
            continue;
        }
        node->id = id;
        if (const auto achievements = entry.find("challengeAchievements");
            achievements != entry.end() && achievements->is_array()) {
            // The records are wrapped as an achievement catalogue of their own, so the catalogue's
            // parser reads them here too.
            json wrapped = json::object();
            wrapped["allAchievements"] = json::array();
            // Taken by copy because the type may be added and doc is const. A type that is given
            // stays, and the cast below drops whatever is not a ChallengeAchievement while the
            // node itself is kept.
            for (json a : *achievements) {
                if (a.is_object() && !a.contains("type")) a["type"] = "ChallengeAchievement";
                wrapped["allAchievements"].push_back(std::move(a));
            }
            std::vector<std::string> why;
            auto read = AchievementCollection::Parse(wrapped.dump(), &why);
            for (const std::string& w : why) fail("challenge " + label + ": " + w);
            for (const auto& achievement : read->allAchievements) {
                auto challengeAchievement = std::dynamic_pointer_cast<ChallengeAchievement>(achievement);
                if (challengeAchievement)
                    node->challengeAchievements.push_back(std::move(challengeAchievement));
                else
                    fail("challenge " + label + ": achievement " + engine::Debug::Printable(achievement->Id()) +
                         " is left out: not a ChallengeAchievement");
            }
        }
        nodes[id] = node;
        records.emplace_back(node, &entry);
    }

    const std::string startId = Text(doc, "start");
    const auto root = nodes.find(startId);
    // A missing start reads as an empty id, which no node can have, so it ends here as well.
    if (root == nodes.end()) {
        fail("the start \"" + engine::Debug::Printable(startId) + "\" names no challenge");
        return map;
    }
    // Starting with the root makes any link back to it fail. Parents claim children in list order:
    // with root -> [a, b] listed before a -> [b], b stays under root and a's link is dropped.
    std::set<std::string> placed{startId};
    for (auto& [node, entry] : records) {
        const auto next = entry->find("nextChallenges");
        if (next == entry->end() || !next->is_array()) continue;
        for (const json& ref : *next) {
            // A reference that is not a string becomes an empty id and is reported as naming no
            // challenge.
            const std::string nextId = ref.is_string() ? ref.get<std::string>() : std::string();
            const std::string where = "challenge " + engine::Debug::Printable(node->id) + ": next \"" +
                                      engine::Debug::Printable(nextId) + "\" is left out: ";
            const auto target = nodes.find(nextId);
            if (target == nodes.end()) {
                fail(where + "it names no challenge");
            } else if (!placed.insert(nextId).second) {
                // A second parent (or the root) would make a loop or lay one node out twice.
                fail(where + "it already has a place on the map");
            } else {
                node->nextChallenges.push_back(target->second);
            }
        }
    }
    map->start = root->second;
    return map;
}

// Parse logs its own errors, so none are collected here; a missing asset gives a map without a
// start, not null.
std::shared_ptr<ChallengeRoadMap> ChallengeRoadMap::Load() {
    const auto asset = engine::Resources::TryLoad<engine::TextAsset>(RESOURCE_PATH);
    if (!asset) {
        engine::Debug::LogError(std::string("Challenges: no road map at ") + RESOURCE_PATH);
        return std::make_shared<ChallengeRoadMap>();
    }
    return Parse(asset->text);
}
