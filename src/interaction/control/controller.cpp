#include "interaction/control/controller.h"

#include <limits>

#include "util/log.h"

namespace {

constexpr std::size_t kMouseRedundancy = 2;
constexpr std::size_t kKeyRedundancy = 5;

constexpr double kMinScale = 0.001;
// A scale between these counts as none.
constexpr double kUnscaledFrom = 0.999;
constexpr double kUnscaledTo = 1.001;

// A message whose loss the next one makes up for is not worth a retransmission.
void SetDelivery(CSsSessionSignal& pdu, bool bReliable) {
    pdu.bReliable = bReliable;
    pdu.ePriority = bReliable ? SS_PRIORITY_CONTROL : SS_PRIORITY_REALTIME;
}

}  // namespace

SsErrorCode CSsController::Init() {
    const std::lock_guard lock(m_mutex);
    m_keyPdu.emplace();
    m_mousePdu.emplace();
    return VC_OK;
}

void CSsController::Uninit() {
    const std::lock_guard lock(m_mutex);
    ResetHistories();
    m_keyPdu.reset();
    m_mousePdu.reset();
}

void CSsController::SetDestNode(std::uint32_t dwNodeID) {
    const std::lock_guard lock(m_mutex);
    m_dwDestNodeID = dwNodeID;
}

SsErrorCode CSsController::SetScale(double dScale) {
    if (!(dScale >= kMinScale)) return SS_ERR_INVALIDPARAM;  // also refuses NaN
    const std::lock_guard lock(m_mutex);
    m_dScale = dScale >= kUnscaledFrom && dScale <= kUnscaledTo ? 1.0 : dScale;
    return VC_OK;
}

std::uint16_t CSsController::ToPicture(int iViewCoordinate) const {
    constexpr double kFarthest = std::numeric_limits<std::uint16_t>::max();
    return static_cast<std::uint16_t>(std::clamp(iViewCoordinate / m_dScale, 0.0, kFarthest));
}

void CSsController::SetRedundancy() {
    const std::lock_guard lock(m_mutex);
    m_mouseHistory.SetRedundancy(kMouseRedundancy);
    m_keyHistory.SetRedundancy(kKeyRedundancy);
    SS_INFO("CSsController::SetRedundancy. mouse: " << kMouseRedundancy << ", key:" << kKeyRedundancy);
}

bool CSsController::IsRedundant() {
    const std::lock_guard lock(m_mutex);
    return m_mouseHistory.IsRedundant() && m_keyHistory.IsRedundant();
}

void CSsController::ResetHistories() {
    const std::lock_guard lock(m_mutex);
    m_mouseHistory.Reset();
    m_keyHistory.Reset();
    m_lastMove.reset();
}

void CSsController::BuildMousePdu(CSsCoreMouseEventPDUSignal& pdu, const SsMouseEvent& stEvent) {
    const std::lock_guard lock(m_mutex);
    pdu.SetEntries(m_mouseHistory.Add(stEvent));
    SetDelivery(pdu, /*bReliable=*/false);
}

void CSsController::BuildKeyPdu(CSsCoreKeyEventPDUSignal& pdu, std::uint32_t dwAction,
                                std::uint8_t ucVirtualKey) {
    const std::lock_guard lock(m_mutex);
    pdu.SetEntries(m_keyHistory.Add({.ucVirtualKey = ucVirtualKey, .dwAction = dwAction}));
    SetDelivery(pdu, /*bReliable=*/!m_keyHistory.IsRedundant());
}
