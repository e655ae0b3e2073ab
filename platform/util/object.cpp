#include "platform/util/object.h"

MC_Object::~MC_Object() = default;

void MC_Object::release_reference() {
    if (--references_ > 0) return;
    on_last_release();
    delete this;
}
