#include "session/registry_objects.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "t120/communication/h/network.h"

namespace {

constexpr std::string_view kAnnotPrefix = "Annot";
constexpr std::string_view kLaserPrefix = "Laser";
static_assert(kAnnotPrefix.size() == kLaserPrefix.size());

constexpr std::string_view kPrivateChannelName = "adaptation_channel";

bool SameName(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

MC_Ref<MC_Reg_Edit> CSsSeObjEdit::Create(MC_Reg_Key& key, const _tag_reg_object& record) {
    return MC_Ref<MC_Reg_Edit>(new CSsSeObjEdit(&key, &record));
}

std::string SsAnnotName(std::uint32_t dwPageID, std::uint32_t dwAnnoID) {
    return std::string(dwPageID == SS_LASER_PAGE_ID ? kLaserPrefix : kAnnotPrefix) + std::to_string(dwAnnoID);
}

std::optional<SsAnnotRef> SsAnnotOf(const _tag_reg_object& record) {
    const std::string_view name = record.name;
    const std::string_view prefix = name.substr(0, kAnnotPrefix.size());
    SsAnnotRef annot{.bLaser = SameName(prefix, kLaserPrefix)};
    if (record.type != MC_REG_OBJECT_EDIT || !(annot.bLaser || SameName(prefix, kAnnotPrefix))) {
        return std::nullopt;
    }
    std::from_chars(name.data() + prefix.size(), name.data() + name.size(), annot.dwAnnoID);
    return annot;
}

bool SsIsPrivateChannel(const _tag_reg_object& record) {
    return record.type == MC_REG_OBJECT_CHANNEL && SameName(record.name, kPrivateChannelName);
}
