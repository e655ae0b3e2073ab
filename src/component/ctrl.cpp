// The component's life: from its creation, through joining a conference, to its destruction.

#include <cstring>
#include <utility>

#include "component/ctrl_entry.h"
#include "component/services/setting.h"
#include "media/display/display_win.h"
#include "media/engine/qor_adapter.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"
#include "roles/viewer.h"
#include "session/session.h"

// Turns the exception being handled into a result. It must be called from within a catch block:
// the bare throw raises the current exception again, and without one it would end the process.
SsErrorCode SsResultOfException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, its base class, which would otherwise hide it.
        return SS_ERR_NOMEMORY;
    } catch (const std::exception& error) {
        mc_trace_write(MC_TRACE_ERROR, error.what(), 0);
        return SS_ERR_FAILED;
    } catch (...) {
        return SS_ERR_FAILED;
    }
}

SsErrorCode CSsCtrl::Fixed(const char* szName, SsErrorCode result) noexcept {
    // Building the log text may throw, and this function is noexcept; Contain keeps that from
    // ending the process, and the fixed answer is returned either way.
    Contain([&] { SS_INFO("==> CSsCtrl::" << szName << "... "); });
    return result;
}

CSsCtrl::CSsCtrl() {
    const SsTraceScope scope("CSsCtrl::CSsCtrl... ");
    CapMgr_OnMonitorInfoChange();
    // Done last, so that the static callback cannot find an object whose constructor is still
    // running.
    s_pInstance = this;
}

CSsCtrl::~CSsCtrl() {
    // The host hears nothing more: its sink may already be on its way out.
    CSsCtrl* pThis = this;
    // Clears the pointer only if it still names this object; a component created later keeps its
    // place.
    s_pInstance.compare_exchange_strong(pThis, nullptr);
    Enter([this] {
        SS_INFO("CSsCtrl::~CSsCtrl... m_pToken:" << &m_Token << ", m_pNetwork:" << m_pNetwork);
        m_AudioShare.RegSink(nullptr);
    });
    // A component that was never initialized has no role and nothing to stop. After an earlier
    // UnInitialize by the host this runs a second time, and m_bSessionLeft keeps the session from
    // being left twice.
    if (m_pRole) UnInitialize();
    StopHearingConference();
}

SsErrorCode CSsCtrl::Release() {
    // The decrement is atomic, so just one caller sees 0. No member may be touched after the
    // delete, which is why the result is a constant.
    if (--m_wRefCount == 0) delete this;
    return VC_OK;
}

SsErrorCode CSsCtrl::RegSink(IComponentASSink* pSink) {
    return Enter([&] {
        // Null is refused and the former sink stays, so a host cannot use this to unregister.
        if (!pSink) return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsCtrl::RegSink... invalid param!");
        m_pSink = pSink;
        m_AudioShare.RegSink(pSink);
        return VC_OK;
    });
}

SsErrorCode CSsCtrl::Initialize(const SsComParam* pParam) {
    return Enter([&] {
        const SsTraceScope scope("CSsCtrl::Initialize... ");
        if (!pParam) return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsCtrl::Initialize... invalid param!");
        // A second call applies the parameters again but keeps the existing display, roles and
        // settings object.
        if (!m_pRole) CreateParts(*pParam);

        SS_INFO("=== CSsCtrl::Initialize... m_pSsSetting:" << m_pSsSetting << ", com_param.dwDataBitRate:"
                                                           << pParam->dwDataBitRate);
        m_pSsSetting->SetPropMaxDataBitRate(pParam->dwDataBitRate);
        m_AudioShare.Init(pParam->dwMyUserId);
        // The bound leaves out the array's last byte, so a path without a terminating zero is cut
        // there instead of being read past its end. The copy then gives InitQOR a terminated
        // string.
        const std::string logPath(pParam->szLogPath,
                                  strnlen(pParam->szLogPath, sizeof pParam->szLogPath - 1));
        CSsQORAdapter::GetInstance().InitQOR(logPath.empty() ? nullptr : logPath.c_str());

        // This result alone becomes that of Initialize. On failure the parts stay in place, so the
        // host may call again.
        const SsErrorCode ret = m_pSsSetting->SetVezoMode(pParam->nVezoMode);
        if (ret != VC_OK)
            SS_WARN("=== CSsCtrl::Initialize. set conf mode failed, remote contorl key value might be wrong");
        return ret;
    });
}

void CSsCtrl::CreateParts(const SsComParam& param) {
    SS_INFO("=== CSsCtrl::Initialize... CSsDisplayWin");
    m_pDisplay = std::make_unique<CSsDisplayWin>(this);
    m_pDisplay->StartListenEvent();

    // The device type goes into the low 16 bits and the system type into the high ones: 1 and 2
    // give 0x00020001.
    const std::uint32_t dwDevOs = MAKELONG(param.wDevType, param.dwOsType);
    m_pSharer = std::make_unique<CSsRoleSharer>(dwDevOs);
    m_pViewer = std::make_unique<CSsRoleViewer>(dwDevOs);
    m_pSsSetting = CSsSetting::GetInstance();
    // Every component starts as a viewer. The pointer is set last because Initialize takes it as
    // the sign that all parts exist: had something above thrown, the next call would build them
    // again.
    m_pRole = m_pViewer.get();
}

void CSsCtrl::AttachSessionInfo(MC_Conference* pConf, std::uint8_t ucSessionID, std::uint8_t ucFlag,
                                std::uint8_t ucInfoLen, const std::uint8_t* pInfo) {
    Enter([&] {
        const SsTraceScope scope("CSsCtrl::AttachSessionInfo... ");
        // Needs an earlier Initialize, and refuses a second conference while m_pNetwork is set.
        if (!pConf || !m_pRole || m_pNetwork) {
            return SS_ERROR("E== CSsCtrl::AttachSessionInfo... refused. pConf:"
                            << pConf << ", m_pRole:" << m_pRole << ", m_pNetwork:" << m_pNetwork);
        }
        // The first indication waits for the lock, so the roles are ready for it.
        m_pNetwork = CSsSession::Create(pConf, this);
        SS_CHECK(m_pNetwork->JoinSession(pConf, ucSessionID, ucFlag, ucInfoLen, pInfo),
                 "=== CSsCtrl::AttachSessionInfo... Call Join failed! ret:");
        // Comes after the join, since the node ID is asked from the joined session.
        SS_CHECK(InitMyNodeId(m_pNetwork->GetNodeID()),
                 "E== CSsCtrl::AttachSessionInfo... InitMyNodeId failed iRet:");
    });
}

SsErrorCode CSsCtrl::InitMyNodeId(std::uint32_t nNodeID) {
    SS_INFO("==> CSsCtrl::InitMyNodeId nNodeID:" << nNodeID);
    m_dwMyNodeId = nNodeID;
    m_pViewer->Init(SsSinkCallBack, nNodeID, GetNetwork());
    const SsErrorCode ret = m_pSharer->Init(SsSinkCallBack, nNodeID, GetNetwork());
    // Attached after both roles were given their callback, node ID and network, because from here
    // on the token knows this object.
    m_Token.Attach(nNodeID, this);
    SS_INFO("<== CSsCtrl::InitMyNodeId nNodeID:" << nNodeID);
    return ret;
}

SsErrorCode CSsCtrl::UnInitialize() {
    // First, or an indication that is waiting for the lock could start a view again after the stop.
    StopHearingConference();
    return Enter([this] {
        const SsTraceScope scope("CSsCtrl::UnInitialize... ");
        // Null when the host never called Initialize.
        if (m_pDisplay) m_pDisplay->StopListenEvent();
        SH_Stop();
        // The flag is set before the session is left, and only if there is one; a later call then
        // finds it true and skips the exit.
        if (m_pNetwork && !std::exchange(m_bSessionLeft, true)) m_pNetwork->ExitSession();
    });
}

// Without the lock, which the indication that it waits for may need.
void CSsCtrl::StopHearingConference() {
    if (m_pNetwork) m_pNetwork->Detach();
}

CSsNetwork* CSsCtrl::GetNetwork() const {
    // The pointer is borrowed: the roles may use it as long as m_pNetwork holds its reference.
    return m_pNetwork.get();
}
