// The token indication: only one that names this node may make it the sharer.

#include <cstdlib>

#include "session/token.h"

namespace {

constexpr std::uint32_t kMyNode = 7;

struct Listener final : CSsTokenChangeRole {
    void HandleTokenChange(bool sharer, std::uint32_t user_type, std::uint32_t holder) override {
        if (sharer != (user_type == SS_USER_TYPE_NODE && holder == kMyNode)) std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Listener listener;
    CSsToken token;
    token.Attach(kMyNode, &listener);
    const SsTokenParameter parameter{.wLen = static_cast<std::uint16_t>(size), .pData = data};
    token.TokenInd(&parameter);
    return 0;
}
