#include "interaction/control/simulate.h"

#include "util/log.h"

SsErrorCode CSsSimulate::Init(SsNotifyCallback pCallBack, CSsPlayerCallback* pSharer) {
    if (!pCallBack || !pSharer) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsSimulate::Init m_pCallBack or m_pSharer is NULL");
    }
    m_pCallBack = pCallBack;
    m_pSharer = pSharer;
    return VC_OK;
}
