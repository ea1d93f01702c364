#include "engine/core/Messages.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::vector<Messages::Invoker>>& Table() {
    static std::unordered_map<std::string, std::vector<Messages::Invoker>> table;
    return table;
}
}  // namespace

void Messages::Add(const std::string& name, Invoker invoker) { Table()[name].push_back(std::move(invoker)); }

bool Messages::Invoke(Component& c, const std::string& name, const std::any& arg) {
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    for (auto& inv : it->second) {
        try {
            if (inv(c, arg)) return true;
        } catch (...) {
            Debug::LogCurrentException(name + " on " + c.ToString());
            return true;
        }
    }
    return false;
}

void GameObject::SendMessage(const std::string& method, const std::any& arg, SendMessageOptions options) {
    bool received = false;
    auto comps = components_;
    for (auto& c : comps) {
        if (c->isDestroyed()) continue;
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
        if (!go->activeInHierarchy()) continue;
        auto comps = go->components_;
        for (auto& c : comps)
            if (!c->isDestroyed()) received = Messages::Invoke(*c, method, arg) || received;
        auto& kids = go->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + method + " has no receiver! (" + name() + ")");
}

}  // namespace engine
