#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/conference/registry.h"

// What the session keeps in the conference's registry. An annotation or a laser pointer is an edit object
// named "Annot" or "Laser" and its id; the private channel is announced as a channel object.
// Names are recognised in either case.

// What the name of the annotations' key adds to that of the session's key.
inline constexpr const char* SS_ANNOT_ROOT_KEY_SUFFIX = "/ShAnnotation";

class CSsSeObjEdit final : public MC_Reg_Edit {
public:
    // The key keeps the object from now on.
    static MC_Ref<MC_Reg_Edit> Create(MC_Reg_Key& key, const _tag_reg_object& record);

private:
    using MC_Reg_Edit::MC_Reg_Edit;
};

struct SsAnnotRef {
    std::uint32_t dwAnnoID = 0;  // 0 when the name has no number
    bool bLaser = false;
};

std::string SsAnnotName(std::uint32_t dwPageID, std::uint32_t dwAnnoID);

// Nothing for an object of another type or name.
std::optional<SsAnnotRef> SsAnnotOf(const _tag_reg_object& record);

bool SsIsPrivateChannel(const _tag_reg_object& record);
