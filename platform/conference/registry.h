#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/conference/types.h"
#include "platform/util/object.h"

// A node's own copy of the conference's registry: a tree of keys that hold objects.
//
// Everything here may be called from any thread and sends nothing. Every look-up answers with a reference
// of its own (or null), so what it found stays valid when another thread removes it; a removed key or
// object has no parent. No look-up by id finds an entry that is not confirmed yet (id 0).
// The root outlives every reference to its keys and objects.

class MC_Reg_Key;
class MC_Reg_Root;
class MC_Session;

class MC_Reg_Object : public MC_Object {
public:
    // 0 until the registration is confirmed.
    std::uint32_t get_obj_id() const { return id_; }
    const char* get_obj_name() const { return attributes_.name; }
    std::uint32_t get_obj_type() const { return attributes_.type; }
    std::uint8_t get_data_priority() const { return attributes_.data_priority; }
    // As given at construction.
    const _tag_reg_object* get_obj_attr() const { return &attributes_; }
    MC_Ref<MC_Reg_Key> get_parent_key() const;

    virtual void on_register_object_cfm(std::uint32_t id) { id_ = id; }

protected:
    MC_Reg_Object(MC_Reg_Key* key, const _tag_reg_object* attributes);

private:
    friend class MC_Reg_Key;

    MC_Reg_Root& root_;
    _tag_reg_object attributes_;
    std::atomic<std::uint32_t> id_;
    MC_Reg_Key* parent_ = nullptr;  // guarded by the root's mutex
};

// An object with content, which imcc_edit_update_request replaces.
class MC_Reg_Edit : public MC_Reg_Object {
public:
    // The key takes a reference of its own; the creator releases the first one. Neither pointer is null.
    MC_Reg_Edit(MC_Reg_Key* key, const _tag_reg_object* attributes);
};

class MC_Reg_Key final : public MC_Object {
public:
    // The whole path, such as "/Session/Topic".
    const char* get_key_name() const { return name_.c_str(); }
    // 0 until the registration is confirmed.
    std::uint16_t get_key_id() const { return id_; }
    MC_Ref<MC_Reg_Key> get_parent_key() const;

    _tag_reg_key_attr get_key_attr() const;
    void set_key_attr(const _tag_reg_key_attr& attributes);
    // Only a mark: the layer never follows the pointer.
    MC_Session* get_session() const { return session_; }
    void set_session(MC_Session* session) { session_ = session; }

    void on_register_key_cfm(std::uint16_t id) { id_ = id; }

    MC_Ref<MC_Reg_Object> get_child_object(std::uint32_t id) const;
    // These two ignore what is not a child of this key. A key goes with all that it holds.
    void remove_child_key(MC_Reg_Key* key);
    void remove_child_object(MC_Reg_Object* object);
    void remove_children();

private:
    friend class MC_Reg_Edit;
    friend class MC_Reg_Object;
    friend class MC_Reg_Root;

    MC_Reg_Key(MC_Reg_Root& root, MC_Reg_Key* parent, std::string_view name, std::uint16_t id);

    void add_child_object(MC_Reg_Object* object);
    // With the root's mutex held.
    void detach_children();
    template <class Match>
    MC_Reg_Key* find_key(const Match& match);
    template <class Match>
    MC_Reg_Object* find_object(const Match& match) const;

    MC_Reg_Root& root_;
    const std::string name_;
    std::atomic<std::uint16_t> id_;
    std::atomic<MC_Session*> session_ = nullptr;

    // Guarded by the root's mutex.
    MC_Reg_Key* parent_;
    _tag_reg_key_attr attributes_;
    std::vector<MC_Ref<MC_Reg_Key>> keys_;
    std::vector<MC_Ref<MC_Reg_Object>> objects_;
};

class MC_Reg_Root {
public:
    MC_Reg_Root();
    ~MC_Reg_Root();

    MC_Ref<MC_Reg_Key> get_key(std::string_view name) const;
    // By id, and failing that by name.
    MC_Ref<MC_Reg_Key> get_key(std::string_view name, std::uint16_t id) const;
    MC_Ref<MC_Reg_Key> get_key(std::uint16_t id) const;
    // The key of that name, which is made if it is new. Never null.
    MC_Ref<MC_Reg_Key> create_key(std::string_view name, std::uint16_t id);

    // With key id 0, the object is looked for under the keys that are not confirmed yet.
    MC_Ref<MC_Reg_Object> get_object(std::uint16_t key_id, std::string_view name) const;
    MC_Ref<MC_Reg_Object> get_object(std::uint32_t object_id) const;
    MC_Ref<MC_Reg_Edit> get_edit(std::uint32_t object_id) const;

private:
    friend class MC_Reg_Key;
    friend class MC_Reg_Object;

    mutable std::mutex mutex_;
    const MC_Ref<MC_Reg_Key> top_;  // nameless; the parent of the outermost keys
};
