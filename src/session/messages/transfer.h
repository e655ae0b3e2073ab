#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "t120/communication/h/stream.h"
#include "util/log.h"

// The way from a message to its bytes and back, which all the families of messages share.

struct SsSendTexts {
    const char* szSerializeFailed;
    const char* szEmpty;
};

// Calls serialize(stream) on a new stream, and then send(data, length) if that gave a whole message.
template <class Serialize, class Send>
SsErrorCode SsSerializeAndSend(const SsSendTexts& texts, Serialize serialize, Send send) {
    CSsStream stream;
    SsErrorCode ret = serialize(stream);
    if (ret == VC_OK && !stream.IsValid()) ret = SS_ERR_NOMEMORY;
    if (ret != VC_OK) return SS_FAIL(ret, texts.szSerializeFailed << ret);
    if (stream.GetLength() == 0) return SS_FAIL(VC_OK, texts.szEmpty << VC_OK);
    return send(stream.GetBuffer(), stream.GetLength());
}

struct SsReceiveTexts {
    const char* szNoData;
    const char* szDeserializeFailed;
};

// Lets the message read itself from the received bytes.
template <class Message>
SsErrorCode SsDeserializeBytes(const SsReceiveTexts& texts, Message& message, const std::uint8_t* pData,
                               std::uint32_t dwLen) {
    if (!pData || dwLen == 0)
        return SS_FAIL(SS_ERR_INVALIDPARAM, texts.szNoData << pData << ", wLen:" << dwLen);

    SsErrorCode ret = VC_OK;
    try {
        CSsStream stream(pData, dwLen);
        ret = message.Deserialize(stream);
    } catch (const std::bad_alloc&) {
        ret = SS_ERR_NOMEMORY;
    }
    if (ret != VC_OK) SS_ERROR(texts.szDeserializeFailed << ret << ", pData:" << pData << ", wLen:" << dwLen);
    return ret;
}

// Copies the next `dwCount` bytes. False, with nothing allocated, when the message does not hold as many.
[[nodiscard]] inline bool SsReadBytes(CSsStream& stream, std::uint32_t dwCount,
                                      std::vector<std::uint8_t>& bytes) {
    if (dwCount > stream.GetRemaining()) return false;
    const auto taken = stream.Take(dwCount);
    bytes.assign(taken.begin(), taken.end());
    return true;
}
