// Controlling the sharer's mouse and keyboard, and following its cursor.

#include "component/services/setting.h"
#include "interaction/control/controller.h"
#include "interaction/control/privilege.h"
#include "interaction/cursor/cursor_player.h"
#include "media/render/render.h"
#include "platform/win32/input.h"
#include "roles/viewer.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/cursor_pdus.h"
#include "t120/communication/h/input_pdus.h"
#include "util/log.h"

bool CSsRoleViewer::HoldsControl() const {
    return m_pPrivilege && m_pPrivilege->HoldsControl();
}

SsErrorCode CSsRoleViewer::SendPDUReqPrivilege(std::uint32_t dwPrivilegeType, std::uint32_t dwHolderID) {
    if (dwPrivilegeType != SS_PRIVILEGE_CONTROL) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== CSsRoleViewer::SendPDUReqPrivilege() invaild type:" << dwPrivilegeType);
    }
    return SendPDUSetControler(m_MyNodeID, SS_CONTROL_REQUEST, dwHolderID);
}

SsErrorCode CSsRoleViewer::OnReceiveRemoteControlPDU(std::uint16_t wSubType, std::uint32_t dwParam1,
                                                     std::uint32_t dwParam2) {
    SsErrorCode ret = VC_OK;
    if (wSubType == SHCORE_CMDPDU_RCCMD_GRANTCONTROL) {
        m_pController->SetDestNode(dwParam2);
        ret = OnSetControlPrivilege(dwParam1, SS_CONTROL_GRANT);
    } else if (wSubType == SHCORE_CMDPDU_RCCMD_RELEASECONTROL) {
        ret = OnSetControlPrivilege(dwParam1, SS_CONTROL_RELEASE);
    } else if (wSubType == SHCORE_CMDPDU_RCCMD_NOTIFY) {
        if (dwParam1 == m_MyNodeID) NotifyPrivilege(SS_CONTROL_NOTIFY, dwParam2);
    } else if (wSubType > SHCORE_CMDPDU_RCCMD_NOTIFY) {
        ret = SS_ERR_INVALIDPARAM;
    }
    TrackRemoteControl(SS_TRACK_RECV, wSubType, dwParam1, dwParam2, ret);
    return ret;
}

void CSsRoleViewer::ClearPrivilege(std::uint32_t /*dwControllerID*/) {
    if (!HoldsControl()) return SS_INFO("<== CSsRoleViewer::ClearPrivilege()  Not Controler ");
    const SsErrorCode ret = OnSetControlPrivilege(m_MyNodeID, SS_CONTROL_RELEASE);
    if (ret == VC_OK || ret == SS_ERR_REFUSED) {
        SS_INFO("<== CSsRoleViewer::ClearPrivilege() Clear Privilege successed! iRet=" << ret);
    } else {
        SS_ERROR("<== CSsRoleViewer::ClearPrivilege() Clear Privilege failed! iRet=" << ret);
    }
}

void CSsRoleViewer::OnSetControler(std::uint32_t /*dwNodeID*/, std::uint32_t dwAction) {
    SS_INFO("CSsRoleViewer::OnSetControler. action: " << dwAction);
    m_pController->ResetHistories();
    // Input may come before the render task's next pass.
    CursorAdaptViewSize();
}

SsErrorCode CSsRoleViewer::OnRecieveCtrlCapPDU(const CSsSharerCtrlCapPDUSignal& pdu) {
    if (pdu.SupportsRedundancy() && HoldsControl()) {
        SS_INFO("=== CSsRoleViewer::OnRecieveCtrlCapPDU(). Support redundancy! ");
        m_pController->SetRedundancy();
    }
    return VC_OK;
}

SsErrorCode CSsRoleViewer::HandleWndMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!m_pPrivilege || !m_pState) return SS_ERR_INVALIDPARAM;
    if (!HasShare() || IsAnnotating() || !HoldsControl()) return SS_ERR_INVALIDSTATE;
    return SendPDUWndMsg(uMsg, wParam, lParam);
}

SsErrorCode CSsRoleViewer::SendPDUWndMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam) {
    const std::lock_guard lock(*m_pController);
    CSsSessionSignal* pPdu = nullptr;
    SsKeyStateInfo keyState;
    const SsErrorCode ret = m_pController->HandleRcUserInputMsg(uMsg, wParam, lParam, &pPdu, &keyState);
    for (CSsCoreKeyEventPDUSignal& release : keyState.aReleases)
        SendInput(release);

    if (ret == SS_ERR_NOCHANGE) return ret;
    if (ret != VC_OK) {
        return SS_FAIL(
            SS_ERR_INVALIDSTATE,
            "E== CSsRoleViewer::SendPDUWndMsg HandleRcUserInputMsg failed! iRet=" << SS_ERR_INVALIDSTATE);
    }
    return pPdu ? SendInput(*pPdu) : VC_OK;
}

SsErrorCode CSsRoleViewer::SendInput(CSsSessionSignal& pdu) {
    if (m_pController->IsRedundant()) SendPDURemoteControl(pdu);
    return SendPDURemoteControl(pdu);
}

void CSsRoleViewer::AfterRenderPass() {
    if (HoldsControl()) SendReleaseKeyForWindowLossFocus();
}

void CSsRoleViewer::SendReleaseKeyForWindowLossFocus() {
    constexpr struct {
        std::uint8_t ucVirtualKey;
        bool bExtended;
    } kModifiers[] = {{VK_CONTROL, false}, {VK_CONTROL, true}, {VK_MENU, false},
                      {VK_MENU, true},     {VK_SHIFT, false},  {VK_SHIFT, true},
                      {VK_LWIN, false},    {VK_RWIN, true},    {VK_ESCAPE, false}};

    const bool bLost = !m_pController->IsControlWndForeground();
    if (bLost && !m_bFocusKeysReleased) {
        for (const auto& modifier : kModifiers)
            ReleaseModifier(modifier.ucVirtualKey, modifier.bExtended);
    }
    m_bFocusKeysReleased = bLost;
}

void CSsRoleViewer::ReleaseModifier(std::uint8_t ucVirtualKey, bool bExtended) {
    const std::lock_guard lock(*m_pController);
    CSsCoreKeyEventPDUSignal pdu(GetStateInfo().dwSenderID);
    if (ucVirtualKey != VK_LWIN && ucVirtualKey != VK_RWIN) {
        if (m_pController->ReleaseKey(ucVirtualKey, bExtended, pdu)) SendPDURemoteControl(pdu);
        return;
    }

    // Let go on its own, this key would open the sharer's menu. The sharer replays the events that a
    // message repeats before the newest, so the key-up must not be built ahead of the Ctrl.
    if (!m_pController->ForgetKeyDown(ucVirtualKey, bExtended)) return;
    const auto send = [&](SsKeyAction eAction, std::uint8_t ucKey) {
        m_pController->BuildKeyPdu(pdu, eAction, ucKey);
        SendPDURemoteControl(pdu);
    };
    send(SS_KEY_DOWN, VK_CONTROL);
    send(bExtended ? SS_KEY_EXTENDED_UP : SS_KEY_UP, ucVirtualKey);
    send(SS_KEY_UP, VK_CONTROL);
}

SsErrorCode CSsRoleViewer::CursorAdaptViewSize() {
    const auto pRender = GetRender();
    if (!HoldsControl() || !pRender) return SS_ERR_INVALIDSTATE;
    const CSsSetting& setting = *CSsSetting::GetInstance();
    const SsSize remote = setting.GetRemoteSize();
    if (remote.cx == 0 || remote.cy == 0) return VC_OK;

    const SsPictureSize view = pRender->GetViewSize();
    const double dScaleX = static_cast<double>(view.dwWidth) / remote.cx;
    const double dScaleY = static_cast<double>(view.dwHeight) / remote.cy;
    const double dScale = dScaleX > 0 || dScaleY > 0 ? std::min(dScaleX, dScaleY) : 1.0;
    m_pController->SetScale(
        setting.GetPaintProp().dwType == SS_PAINT_UNSCALED ? dScale : pRender->GetScaleFactor() * dScale);
    return VC_OK;
}

SsErrorCode CSsRoleViewer::OnReceiveMouseMovePDU(const CSsSharerCursorMovePDUSignal& pdu) {
    bool bRedundant = false;
    for (const SsCursorPos& pos : pdu.GetEntries()) {
        m_pCursorPlayer->InputPosition(pos.ucType, pos.wX, pos.wY, pos.ucSequence, pos.wTime, bRedundant,
                                       pdu.IsCurrentForm());
        bRedundant = true;
    }
    if (m_dwMouseMoveNum % SS_PASSES_PER_LOG == 0)
        SS_INFO("CSsRoleViewer::OnReceiveMouseMovePDU  m_dwMouseMoveNum: " << m_dwMouseMoveNum);
    ++m_dwMouseMoveNum;
    return VC_OK;
}

SsErrorCode CSsRoleViewer::OnReceiveCursorShapePDU(const CSsSharerCursorBitmapPDUSignal& pdu) {
    const SsCursorShape& shape = pdu.GetShape();
    m_pCursorPlayer->InputBitmap(shape.ucWidth, shape.ucHeight, shape.ucHotSpotX, shape.ucHotSpotY,
                                 shape.aMask.data(), static_cast<std::uint32_t>(shape.aMask.size()),
                                 shape.ucMaskStride, shape.bHasColor ? shape.aColor.data() : nullptr,
                                 static_cast<std::uint32_t>(shape.aColor.size()), shape.ucColorStride);
    return VC_OK;
}
