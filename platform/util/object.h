#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

// The base of reference-counted objects. One is made with new, holds one reference, and deletes itself
// when the last is released. References may be added and released on any thread.
class MC_Object {
public:
    MC_Object() = default;
    MC_Object(const MC_Object&) = delete;
    MC_Object& operator=(const MC_Object&) = delete;

    void add_reference() { ++references_; }
    void release_reference();
    std::uint32_t get_ref_cnt() const { return references_; }

    // False once the last reference has gone and the object is being destroyed.
    bool check_object_valid() const { return references_ > 0; }

    // Two words that the object's owner may use to tell its objects apart.
    void set_obj_key(std::uintptr_t key) { key_ = key; }
    std::uintptr_t get_obj_key() const { return key_; }
    void set_obj_class(std::uint32_t object_class) { class_ = object_class; }
    std::uint32_t get_obj_class() const { return class_; }

    virtual void on_post_message(std::uint32_t /*message*/, void* /*data*/) {}

protected:
    virtual ~MC_Object();

    // Runs after the last release, while the object is still whole.
    virtual void on_last_release() {}

private:
    std::atomic<std::uint32_t> references_ = 1;
    std::atomic<std::uintptr_t> key_ = 0;
    std::atomic<std::uint32_t> class_ = 0;
};

struct MC_Release {
    void operator()(MC_Object* object) const { object->release_reference(); }
};

// Owns one reference.
template <class Object>
using MC_Ref = std::unique_ptr<Object, MC_Release>;

// Takes a further reference to an object that somebody else keeps alive during the call.
template <class Object>
MC_Ref<Object> mc_add_ref(Object* object) {
    if (object) object->add_reference();
    return MC_Ref<Object>(object);
}
