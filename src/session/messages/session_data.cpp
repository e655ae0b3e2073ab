#include "t120/communication/h/session_data.h"

#include "session/dispatcher.h"
#include "session/messages/transfer.h"

namespace {

constexpr std::uint32_t kOwnerID = 0;

constexpr SsSendTexts kSendTexts{"E== CSsSignal::Dispatche(). HandleSerialize fail, ret:",
                                 "E== CSsSessionData::Dispatche, Buffer size is 0, ret:"};

}  // namespace

CSsSessionData::CSsSessionData(SsSessionDataType eType, SizeField eSizeField)
    : m_ucDataType(eType), m_eSizeField(eSizeField) {}

SsErrorCode CSsSessionData::Deserialize(const std::uint8_t* pData, std::uint32_t dwLen) {
    constexpr SsReceiveTexts kTexts{"=== CSsSessionData::Deserialize(). pData:",
                                    "=== CSsSessionData::Deserialize(). Deserialize failed! ret:"};
    return SsDeserializeBytes(kTexts, *this, pData, dwLen);
}

SsErrorCode CSsSessionData::Handle(CSsHandleSessionData* /*pHandler*/) const {
    SS_INFO("CSsSessionData::Handle.");
    return VC_OK;
}

void CSsSessionData::WriteHeader(CSsStream& stream) {
    m_ucFlag = m_eSizeField == SizeField::kOneByte ? kShortSize : 0;
    stream.Put(m_ucDataType, m_ucFlag);
    m_dwSizePos = stream.GetPosition();
    stream.Write(&m_dwSize, SizeWidth());
}

void CSsSessionData::SerializeSize(CSsStream& stream, std::uint32_t dwSize) {
    const std::uint32_t dwEnd = stream.GetPosition();
    m_dwSize = dwSize;
    stream.Seek(static_cast<std::int32_t>(m_dwSizePos), SS_SEEK_BEGIN);
    stream.Write(&m_dwSize, SizeWidth());
    stream.Seek(static_cast<std::int32_t>(dwEnd), SS_SEEK_BEGIN);
}

void CSsSessionData::ReadHeader(CSsStream& stream) {
    stream.Get(m_ucDataType, m_ucFlag);
    m_dwSize = 0;
    stream.Read(&m_dwSize, SizeWidth());
}

std::uint8_t CSsSessionSignal::ReadType(const std::uint8_t* pData, std::uint32_t dwLen) {
    std::uint32_t dwOwnerID = 0;
    std::uint8_t ucType = SS_PDU_NONE;
    CSsStream(pData, dwLen).Get(dwOwnerID, ucType);
    SS_DETAIL("==> CSsSessionSignal::ReadType OwnerID = " << dwOwnerID << ",ucType:" << ucType);
    return ucType;
}

SsErrorCode CSsSessionSignal::Serialize(CSsStream& stream) {
    stream.Put(kOwnerID);
    WriteHeader(stream);
    WriteBody(stream);
    return stream.IsValid() ? VC_OK : SS_ERR_NOMEMORY;
}

SsErrorCode CSsSessionSignal::HandleSerialize(CSsStream& stream) {
    SS_TRY_LOG(Serialize(stream), "E== CSsSignal::HandleSerialize, call Serialize failed, ret:");
    SerializeSize(stream, stream.GetLength() - sizeof kOwnerID);
    return VC_OK;
}

SsErrorCode CSsSessionSignal::Deserialize(CSsStream& stream) {
    std::uint32_t dwOwnerID = 0;
    stream.Get(dwOwnerID);
    ReadHeader(stream);
    SS_DETAIL("=== CSsSessionSignal::Deserialize OwnerID = " << dwOwnerID << ",ucType:" << m_ucDataType
                                                             << ",Size:" << m_dwSize);
    return ReadBody(stream);
}

SsErrorCode CSsSessionSignal::Dispatche(CSsDispatcher* pDispatcher) {
    if (!pDispatcher) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignal::Dispatche(). pDispatcher:" << pDispatcher);
    }
    return SsSerializeAndSend(
        kSendTexts, [&](CSsStream& stream) { return HandleSerialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pDispatcher->SendSessionData(dwDestNodeId, bReliable, ePriority, pData, dwLen, dwDataID,
                                                bKey);
        });
}

SsErrorCode CSsSessionSignal::Dispatche(CSsNetwork* pNetwork) {
    if (!pNetwork) return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignal::Dispatche(). pNetWork:" << pNetwork);
    return SsSerializeAndSend(
        kSendTexts, [&](CSsStream& stream) { return HandleSerialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pNetwork->SendSessionData(dwDestNodeId, bReliable, ePriority, pData, dwLen, dwDataID, bKey,
                                             SS_PACKET_PEER);
        });
}

SsErrorCode CSsSessionSignal::Handle(CSsHandleSessionData* /*pHandler*/) const {
    const SsTraceScope scope("CSsSessionSignal::Handle", MC_TRACE_DETAIL);
    return VC_OK;
}
