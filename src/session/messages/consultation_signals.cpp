#include <utility>

#include "session/messages/codec_entry.h"
#include "t120/communication/h/msp_signals.h"
#include "util/log.h"

namespace {

constexpr std::size_t kMaxCodecEntries = 254;

void PrintDecoders(const char* szHead, const SsDecodersInfo& info) {
    SS_INFO(szHead << " m_stDecodersInfo.wSize:" << info.wSize << ",m_stDecodersInfo.ucKeyReq:"
                   << info.ucKeyReq << ",m_stDecodersInfo.ucInfoCount:" << info.ucInfoCount()
                   << ",m_stDecodersInfo.wMaxBitRate:" << info.wMaxBitRate
                   << ",m_stDecodersInfo.ucEncrypt:" << info.ucEncrypt);
    for (const SsCodecInfo& codec : info.aCodecInfo) {
        SS_INFO(szHead << " pTempCodecinfo->wSize:" << codec.wSize << ",eType:" << codec.eType
                       << ",dwMFS:" << codec.dwMFS << ",dwMMBPS:" << codec.dwMMBPS << ",ucPT:" << codec.ucPT
                       << ",ucSecVersion:" << codec.ucSecVersion << ",ucNetworkFlag:" << codec.ucNetworkFlag
                       << ",ucSVCLevel:" << codec.ucSVCLevel << ",ucHaqHeadID:" << codec.ucHaqHeadID);
    }
}

}  // namespace

SsErrorCode CSsSingnalConsulDecodersReq::Create(const SsDecodersInfo* pDecodersInfo) {
    if (!pDecodersInfo) {
        return SS_FAIL(
            SS_ERR_INVALIDPARAM,
            "<== CSsSingnalConsulDecodersReq::Create(). pDecodersInfo is Null.  ret:" << SS_ERR_INVALIDPARAM);
    }
    m_stDecodersInfo = *pDecodersInfo;
    m_stDecodersInfo.wSize = SsDecodersInfo::kSize;
    for (SsCodecInfo& codec : m_stDecodersInfo.aCodecInfo) {
        codec.wSize = SsCodecInfo::kSize;
    }
    return VC_OK;
}

SsErrorCode CSsSingnalConsulDecodersReq::Serialize(CSsStream& stream) const {
    const SsDecodersInfo& info = m_stDecodersInfo;
    if (info.aCodecInfo.size() > kMaxCodecEntries) return SS_ERR_FAILED;
    stream.Put(info.wSize, info.ucKeyReq, info.ucInfoCount());
    for (const SsCodecInfo& codec : info.aCodecInfo) {
        SsWriteCodecEntry(stream, codec);
    }
    stream.Put(info.wMaxBitRate, std::uint16_t{info.ucEncrypt});
    return VC_OK;
}

void CSsSingnalConsulDecodersReq::Print() const {
    PrintDecoders("==> CSsSingnalConsulDecodersReq::Print...", m_stDecodersInfo);
}

SsErrorCode CSsSingnalConsulDecodersCfm::Create(SsDecodersInfo* pDecodersInfo) {
    if (!pDecodersInfo) return SS_ERR_INVALIDPARAM;
    m_pDecodersInfo = pDecodersInfo;
    return VC_OK;
}

SsErrorCode CSsSingnalConsulDecodersCfm::Deserialize(CSsStream& stream) {
    if (!m_pDecodersInfo) return SS_ERR_INVALIDPARAM;

    SsDecodersInfo info{.wSize = 0};
    std::uint8_t ucInfoCount = 0;
    stream.Get(info.wSize, info.ucKeyReq, ucInfoCount);
    if (ucInfoCount > kMaxCodecEntries || ucInfoCount > stream.GetRemaining() / SS_CODEC_ENTRY_WIRE_SIZE) {
        return SS_ERR_INVALIDPARAM;
    }
    info.aCodecInfo.resize(ucInfoCount);
    for (SsCodecInfo& codec : info.aCodecInfo) {
        codec = SsReadCodecEntry(stream);
    }
    std::uint8_t ucUnused = 0;
    stream.Get(info.wMaxBitRate, info.ucEncrypt, ucUnused);
    *m_pDecodersInfo = std::move(info);
    return VC_OK;
}

void CSsSingnalConsulDecodersCfm::Print() const {
    if (m_pDecodersInfo) PrintDecoders("==> CSsSingnalConsulDecodersCfm::Print...", *m_pDecodersInfo);
}
