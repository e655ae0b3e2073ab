#include "t120/communication/h/input_pdus.h"

#include "t120/communication/h/stream.h"

void CSsSharerCtrlCapPDUSignal::WriteBody(CSsStream& stream) const {
    stream.Put(m_ucCapability);
}

SsErrorCode CSsSharerCtrlCapPDUSignal::ReadBody(CSsStream& stream) {
    stream.Get(m_ucCapability);
    return VC_OK;
}
