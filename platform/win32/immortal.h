#pragma once

// Private to the layer.
namespace win32 {

// A static object that is never destroyed: a host's own static destructors, and threads that outlive main,
// may still call the layer.
template <class T>
class Immortal {
public:
    Immortal() : value_() {}
    ~Immortal() {}

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    union {
        T value_;
    };
};

}  // namespace win32
