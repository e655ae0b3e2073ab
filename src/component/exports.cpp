#include "component/ctrl_entry.h"

namespace {

struct LoadLog {
    LoadLog() { SS_INFO("vok_vezo_screenshareex.dll attach, Build Time: " << __DATE__ << ", " << __TIME__); }
    ~LoadLog() { SS_INFO("vok_vezo_screenshareex.dll detach."); }
} g_loadLog;

}  // namespace

ICOM_Base* CreateComponentSS() {
    try {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_CL, "CreateComponentSS");
        return std::make_unique<CSsCtrl>().release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void DestroyComponentSS(ICOM_Base* pBase) {
    const std::unique_ptr<ICOM_Base> pOwned(pBase);
    try {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_CL, "DestroyComponentSS pBase = " << pBase);
    } catch (const std::bad_alloc&) {
        // Only the line is lost.
    }
}
