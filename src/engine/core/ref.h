#pragma once
// Object: the root of scene objects and components. Ref<T>: a reference that
// reads as null once its target is gone, and that follows a copied template:
// when a subtree is copied, a Ref inside it that points into the subtree is
// pointed at the matching part of the copy.
#include <memory>
#include <unordered_map>
#include <vector>

namespace bf {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;
    std::weak_ptr<char> life() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

class RefBase;

// Active while a subtree is being copied: maps originals to their copies and
// collects the references to fix once every part exists.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* current();
    void map(const Object* original, Object* copy) { map_[original] = copy; }
    void track(RefBase* ref) { refs_.push_back(ref); }
    // Points every tracked reference at the copy of its target, if it has one.
    void resolve();

private:
    std::unordered_map<const Object*, Object*> map_;
    std::vector<RefBase*> refs_;
    CloneContext* previous_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { set(target); }
    RefBase(const RefBase& other) : raw_(other.raw_), life_(other.life_) {
        if (auto* ctx = CloneContext::current()) ctx->track(this);
    }
    RefBase& operator=(const RefBase& other) {
        raw_ = other.raw_;
        life_ = other.life_;
        return *this;
    }
    Object* object() const { return life_.expired() ? nullptr : raw_; }
    void set(Object* target) {
        raw_ = target;
        life_ = target ? target->life() : std::weak_ptr<char>();
    }

private:
    Object* raw_ = nullptr;
    std::weak_ptr<char> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace bf
