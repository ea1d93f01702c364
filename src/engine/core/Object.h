#pragma once
// Base of everything that lives in a scene (objects and components), and the weak
// reference through which game code keeps hold of them.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Component;
class Transform;

// Thrown when code reaches through a reference whose target has been destroyed.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // True once the object has really been destroyed (end of frame, or DestroyImmediate).
    bool isDestroyed() const { return destroyed_; }
    // True from the moment Destroy was asked until the object is gone.
    bool isPendingDestroy() const { return pendingDestroy_ || destroyed_; }

    // Text form used in log lines: "name (TypeName)".
    virtual std::string ToString() const;

    // Host-style class-wide operations.
    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);
    static void DontDestroyOnLoad(Object* obj);

protected:
    Object();
    // A copy is a new object with the same name (used when cloning scene objects).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    std::string name_;
    int instanceId_;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

// Weak reference to a scene object or component. Reads as empty once the target is
// destroyed, the way the host compares destroyed objects equal to none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }
    Ref(const Ref& other);
    ~Ref();
    Ref& operator=(const Ref& other) {
        weak_ = other.weak_;
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const {
        if (!ptr_ || weak_.expired() || static_cast<const Object*>(ptr_)->isDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError("The object of type '" + std::string(typeid(T).name()) +
                                            "' has been destroyed or was never set.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // The raw target even when destroyed (for identity comparisons only).
    T* raw() const { return ptr_; }

    void Reset(T* p) {
        ptr_ = p;
        if (p)
            weak_ = static_cast<Object*>(p)->weak_from_this();
        else
            weak_.reset();
    }

private:
    std::weak_ptr<Object> weak_;
    T* ptr_ = nullptr;
};

namespace detail {
// While an object tree is being cloned, references copied inside it are redirected to
// the copies of their targets. The copy constructor of Ref registers itself here while a
// component is being copied; a Ref that goes away before the clone ends (a copy into a
// local list inside a copy constructor) takes itself off again, so only the references
// that live on in the new components are remapped.
struct CloneContext;
CloneContext* CurrentCloneContext();
// The clone in progress, also between two component copies (for the destructor).
CloneContext* OpenCloneContext();
void RegisterRefForRemap(CloneContext* ctx, void* ref, void (*remap)(void* ref, CloneContext* ctx));
void ForgetRef(CloneContext* ctx, void* ref);
Object* RemapObject(CloneContext* ctx, Object* original);
}  // namespace detail

template <class T>
Ref<T>::Ref(const Ref& other) : weak_(other.weak_), ptr_(other.ptr_) {
    if (auto* ctx = detail::CurrentCloneContext(); ctx && ptr_) {
        detail::RegisterRefForRemap(ctx, this, [](void* self, detail::CloneContext* c) {
            auto* ref = static_cast<Ref<T>*>(self);
            if (Object* mapped = detail::RemapObject(c, static_cast<Object*>(ref->ptr_)))
                if (auto* typed = dynamic_cast<T*>(mapped)) ref->Reset(typed);
        });
    }
}

template <class T>
Ref<T>::~Ref() {
    if (auto* ctx = detail::OpenCloneContext()) detail::ForgetRef(ctx, this);
}

}  // namespace engine
