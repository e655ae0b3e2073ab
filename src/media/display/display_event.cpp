#include "media/display/display_event.h"

#include "util/log.h"

std::uint32_t CSsDisplayEvent::HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                                  std::uint32_t dwParam2) {
    SS_INFO("==> CSsDisplayEvent::HandleDisplayEvent... EventID:" << dwEventID << ", dwParam1:" << dwParam1
                                                                  << ", dwParam2:" << dwParam2);
    const std::uint32_t dwResult =
        m_pListener ? m_pListener->HandleDisplayChange(dwEventID, dwParam1, dwParam2) : VC_OK;
    SS_INFO("<== CSsDisplayEvent::HandleDisplayEvent... iRet:" << dwResult);
    return dwResult;
}
