#include "platform/conference/registry.h"

#include <algorithm>

namespace {

auto WithObjectId(std::uint32_t id) {
    return [id](const MC_Reg_Object& object) { return id != 0 && object.get_obj_id() == id; };
}

auto WithKeyName(std::string_view name) {
    return [name](const MC_Reg_Key& key) { return key.get_key_name() == name; };
}

// Moves the child's reference out of the list; null when it is not there.
template <class Child>
MC_Ref<Child> Extract(std::vector<MC_Ref<Child>>& children, const Child* child) {
    const auto found = std::ranges::find(children, child, &MC_Ref<Child>::get);
    if (found == children.end()) return nullptr;
    MC_Ref<Child> reference = std::move(*found);
    children.erase(found);
    return reference;
}

}  // namespace

MC_Reg_Object::MC_Reg_Object(MC_Reg_Key* key, const _tag_reg_object* attributes)
    : root_(key->root_), attributes_(*attributes), id_(attributes->id) {
    attributes_.name[sizeof attributes_.name - 1] = '\0';
}

MC_Ref<MC_Reg_Key> MC_Reg_Object::get_parent_key() const {
    const std::lock_guard lock(root_.mutex_);
    return mc_add_ref(parent_);
}

MC_Reg_Edit::MC_Reg_Edit(MC_Reg_Key* key, const _tag_reg_object* attributes)
    : MC_Reg_Object(key, attributes) {
    key->add_child_object(this);
}

MC_Reg_Key::MC_Reg_Key(MC_Reg_Root& root, MC_Reg_Key* parent, std::string_view name, std::uint16_t id)
    : root_(root), name_(name), id_(id), parent_(parent) {}

// The first match among the keys below this one, depth first.
template <class Match>
MC_Reg_Key* MC_Reg_Key::find_key(const Match& match) {
    for (const auto& key : keys_) {
        if (match(*key)) return key.get();
        if (MC_Reg_Key* found = key->find_key(match)) return found;
    }
    return nullptr;
}

template <class Match>
MC_Reg_Object* MC_Reg_Key::find_object(const Match& match) const {
    const auto found = std::ranges::find_if(objects_, [&](const auto& object) { return match(*object); });
    return found == objects_.end() ? nullptr : found->get();
}

MC_Ref<MC_Reg_Key> MC_Reg_Key::get_parent_key() const {
    const std::lock_guard lock(root_.mutex_);
    return mc_add_ref(parent_);
}

_tag_reg_key_attr MC_Reg_Key::get_key_attr() const {
    const std::lock_guard lock(root_.mutex_);
    return attributes_;
}

void MC_Reg_Key::set_key_attr(const _tag_reg_key_attr& attributes) {
    const std::lock_guard lock(root_.mutex_);
    attributes_ = attributes;
}

MC_Ref<MC_Reg_Object> MC_Reg_Key::get_child_object(std::uint32_t id) const {
    const std::lock_guard lock(root_.mutex_);
    return mc_add_ref(find_object(WithObjectId(id)));
}

void MC_Reg_Key::add_child_object(MC_Reg_Object* object) {
    const std::lock_guard lock(root_.mutex_);
    if (!parent_) return;  // a removed key holds nothing
    objects_.push_back(mc_add_ref(object));
    object->parent_ = this;
}

void MC_Reg_Key::remove_child_key(MC_Reg_Key* key) {
    const std::lock_guard lock(root_.mutex_);
    const auto removed = Extract(keys_, key);
    if (!removed) return;
    removed->parent_ = nullptr;
    removed->detach_children();
}

void MC_Reg_Key::remove_child_object(MC_Reg_Object* object) {
    const std::lock_guard lock(root_.mutex_);
    if (const auto removed = Extract(objects_, object)) removed->parent_ = nullptr;
}

void MC_Reg_Key::remove_children() {
    const std::lock_guard lock(root_.mutex_);
    detach_children();
}

void MC_Reg_Key::detach_children() {
    for (const auto& key : keys_) {
        key->parent_ = nullptr;
        key->detach_children();
    }
    for (const auto& object : objects_) {
        object->parent_ = nullptr;
    }
    keys_.clear();
    objects_.clear();
}

MC_Reg_Root::MC_Reg_Root() : top_(new MC_Reg_Key(*this, nullptr, "", 0)) {}

MC_Reg_Root::~MC_Reg_Root() = default;

MC_Ref<MC_Reg_Key> MC_Reg_Root::get_key(std::string_view name) const {
    const std::lock_guard lock(mutex_);
    return mc_add_ref(top_->find_key(WithKeyName(name)));
}

MC_Ref<MC_Reg_Key> MC_Reg_Root::get_key(std::string_view name, std::uint16_t id) const {
    auto key = get_key(id);
    return key ? std::move(key) : get_key(name);
}

MC_Ref<MC_Reg_Key> MC_Reg_Root::get_key(std::uint16_t id) const {
    const std::lock_guard lock(mutex_);
    return mc_add_ref(top_->find_key([id](const MC_Reg_Key& key) { return id != 0 && key.id_ == id; }));
}

MC_Ref<MC_Reg_Key> MC_Reg_Root::create_key(std::string_view name, std::uint16_t id) {
    const std::lock_guard lock(mutex_);
    if (MC_Reg_Key* known = top_->find_key(WithKeyName(name))) return mc_add_ref(known);

    MC_Reg_Key* parent = top_->find_key(WithKeyName(name.substr(0, name.rfind('/'))));
    if (!parent) parent = top_.get();
    parent->keys_.push_back(MC_Ref<MC_Reg_Key>(new MC_Reg_Key(*this, parent, name, id)));
    return mc_add_ref(parent->keys_.back().get());
}

MC_Ref<MC_Reg_Object> MC_Reg_Root::get_object(std::uint16_t key_id, std::string_view name) const {
    const auto named = [name](const MC_Reg_Object& object) { return object.get_obj_name() == name; };
    const std::lock_guard lock(mutex_);
    MC_Reg_Object* found = nullptr;
    top_->find_key(
        [&](const MC_Reg_Key& key) { return key.id_ == key_id && (found = key.find_object(named)); });
    return mc_add_ref(found);
}

MC_Ref<MC_Reg_Object> MC_Reg_Root::get_object(std::uint32_t object_id) const {
    const std::lock_guard lock(mutex_);
    MC_Reg_Object* found = nullptr;
    top_->find_key([&](const MC_Reg_Key& key) { return (found = key.find_object(WithObjectId(object_id))); });
    return mc_add_ref(found);
}

MC_Ref<MC_Reg_Edit> MC_Reg_Root::get_edit(std::uint32_t object_id) const {
    return mc_add_ref(dynamic_cast<MC_Reg_Edit*>(get_object(object_id).get()));
}
