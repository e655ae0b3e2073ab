#include "media/render/render_external.h"
#include "media/render/render_internal.h"
#include "util/log.h"

std::shared_ptr<CSsRender> CSsRender::NewRender(std::uint32_t dwDevOs, SsRenderKind eKind) {
    if (WantsExternalRender(dwDevOs) || eKind == SS_RENDER_KIND_ANNOTATION) {
        SS_INFO("=== CSsRender::NewRender. new CSsRenderExternal.");
        return std::make_shared<CSsRenderExternal>();
    }
    SS_INFO("=== CSsRender::NewRender. new CSsRenderInternal.");
    return std::make_shared<CSsRenderInternal>();
}
