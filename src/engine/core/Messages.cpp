/*
 * Keeps a process-wide table of operations by name and delivers named calls to components.
 * SendMessage covers one object and BroadcastMessage its active subtree; both go through Invoke,
 * which picks an operation by argument kind. A call nothing received is logged as an error when a
 * receiver was required.
 */
#include "engine/core/Messages.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Entry {
    MessageArgKind kind;
    Messages::Invoker invoker;
};
std::unordered_map<std::string, std::vector<Entry>>& Table() {
    static std::unordered_map<std::string, std::vector<Entry>> table;
    return table;
}
}  // namespace

// A bool falls through to Other, the kind KindOf gives a bool parameter.
MessageArgKind Messages::KindOfValue(const std::any& arg) {
    if (!arg.has_value()) return MessageArgKind::None;
    const std::type_info& t = arg.type();
    if (t == typeid(int) || t == typeid(long) || t == typeid(long long) || t == typeid(unsigned)) return MessageArgKind::Int;
    if (t == typeid(float) || t == typeid(double)) return MessageArgKind::Float;
    if (t == typeid(std::string) || t == typeid(const char*)) return MessageArgKind::String;
    if (t == typeid(ObjectReference) || t == typeid(GameObject*)) return MessageArgKind::Object;
    return MessageArgKind::Other;
}

void Messages::Add(const std::string& name, MessageArgKind kind, Invoker invoker) {
    Table()[name].push_back({kind, std::move(invoker)});
}

bool Messages::Invoke(Component& c, const std::string& name, const std::any& arg) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    const MessageArgKind kind = KindOfValue(arg);
    // The operation of the argument's own kind first, then any operation of the name.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& entry : it->second) {
            // An int 3 sent to a type with only a float operation matches nothing in pass 0; pass
            // 1 then calls that operation with 3.0. Entries for unrelated types return false
            // without running.
            if (pass == 0 && entry.kind != kind) continue;
            try {
                if (entry.invoker(c, arg)) return true;
            } catch (...) {
                // A throwing operation counts as received, so no other is tried.
                Debug::LogCurrentException(name + " on " + c.ToString());
                return true;
            }
        }
    return false;
}

void GameObject::SendMessage(const std::string& method, const std::any& arg, SendMessageOptions options) {
    bool received = false;
    // A copy, so operations that add or remove components don't disturb the loop.
    auto comps = components_;
    for (auto& c : comps) {
        if (c->isDestroyed()) continue;
        // Invoke stands left of the || so that later components are still called after one has
        // received.
        received = Messages::Invoke(*c, method, arg) || received;
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + method + " has no receiver! (" + name() + ")");
}

void GameObject::BroadcastMessage(const std::string& method, const std::any& arg, SendMessageOptions options) {
    bool received = false;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Skipping here drops the whole subtree, as the children are never pushed.
        if (!go->activeInHierarchy()) continue;
        auto comps = go->components_;
        for (auto& c : comps)
            if (!c->isDestroyed()) received = Messages::Invoke(*c, method, arg) || received;
        auto& kids = go->transform()->children();
        // Pushed in reverse so the first child is popped first: children A, B are visited as A,
        // A's descendants, then B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + method + " has no receiver! (" + name() + ")");
}

}  // namespace engine
