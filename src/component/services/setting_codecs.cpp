/*
 * Builds the list of codecs this node can decode, cuts the peers' list down to it, and derives
 * frame rates, bit rates and encoder settings from the result. The constructor fills the local
 * list; the peers' limits count only once SetDecoderInfoRemote has stored them. A frame rate
 * starts as a ceiling for a full-HD picture, chosen by codec and processor level, is then scaled
 * to the actual picture and finally bounded by the peers' entry. The settings read on the way are
 * guarded by one recursive mutex.
 */
#include <algorithm>
#include <cmath>

#include "component/services/picture_units.h"
#include "component/services/setting.h"
#include "t120/communication/h/share_state.h"
#include "util/log.h"
#include "util/system.h"

namespace {

constexpr std::uint32_t kFullHdWidth = 1920;
constexpr std::uint32_t kFullHdHeight = 1080;

// Ceilings for a full-HD picture, in frames a second.
constexpr std::uint32_t kScreenCodecRate = 3;
constexpr std::uint32_t kMediumCpuRate = 10;
constexpr std::uint32_t kLowCpuSmoothRate = 7;
constexpr std::uint32_t kLowCpuRate = 3;
constexpr std::uint32_t kLowCpuScaledRate = 1;

constexpr std::uint8_t kPayloadH265 = 124;
constexpr std::uint8_t kPayloadH264 = 107;
constexpr std::uint32_t kDecodeVersion = 30;

SsCodecInfo MakeEntry(SsCodecType eType, std::uint32_t dwMFS, std::uint32_t dwFrameRate) {
    // The throughput limit is in units per second, so 8100 macroblocks at 30 frames give 243000.
    return {.wSize = SsCodecInfo::kSize, .eType = eType, .dwMFS = dwMFS, .dwMMBPS = dwMFS * dwFrameRate};
}

SsCodecInfo OverRtp(SsCodecInfo entry, std::uint8_t ucPT) {
    entry.ucPT = ucPT;
    entry.ucSecVersion = 4;
    entry.ucNetworkFlag = 15;
    entry.ucSVCLevel = 3;
    entry.ucHaqHeadID = 1;
    return entry;
}

std::uint32_t ScaleToPicture(std::uint32_t dwFullHdRate, std::uint32_t dwWidth, std::uint32_t dwHeight) {
    // Keeps pixels per second constant: a cap of 10 at 1280 x 720 gives 22.5, rounded to 23. A cap
    // of 3 at 3840 x 2160 gives 0.75 and is raised to 1. Neither side may be 0.
    const float fRate = static_cast<float>(dwFullHdRate * kFullHdWidth * kFullHdHeight) /
                        static_cast<float>(std::uint64_t{dwWidth} * dwHeight);
    return static_cast<std::uint32_t>(std::clamp<long>(std::lround(fRate), 1, SS_MAX_FRAME_RATE));
}

// An entry without a largest picture, or a picture smaller than one unit, sets no limit.
std::uint32_t GetPeerFrameRate(const SsCodecInfo& entry, std::uint32_t dwWidth, std::uint32_t dwHeight) {
    const bool bH264 = entry.eType == SS_CODEC_RTP_H264_BP || entry.eType == SS_CODEC_RTP_H264_HP;
    const std::uint64_t ullUnits =
        bH264 ? SsCountMacroblocks(dwWidth, dwHeight) : SsCountPaddedPixels(dwWidth, dwHeight);
    // The smaller operand is at most dwMFS, so the narrowing loses nothing. An H.264 picture of
    // 1280 x 720 has 3600 macroblocks, so a limit of 108000 a second allows 30 frames.
    const auto dwDivisor = static_cast<std::uint32_t>(std::min<std::uint64_t>(ullUnits, entry.dwMFS));
    return dwDivisor == 0 ? SS_MAX_FRAME_RATE : entry.dwMMBPS / dwDivisor;
}

}  // namespace

CSsSetting::CSsSetting() {
    constexpr std::uint32_t kMaxPixels = SS_MAX_PICTURE_WIDTH * SS_MAX_PICTURE_HEIGHT;
    constexpr std::uint32_t kMaxMacroblocks = SsCountMacroblocks(kFullHdWidth, kFullHdHeight);
    // Asking with bNego set keeps the share strategy out of the offer, while the processor level
    // still counts.
    const std::uint32_t dwH265Rate =
        GetMaxFrameRate(SS_CODEC_RTP_SCC, SS_MAX_PICTURE_WIDTH, SS_MAX_PICTURE_HEIGHT, true, false);
    const std::uint32_t dwH264Rate =
        GetMaxFrameRate(SS_CODEC_RTP_H264_HP, kFullHdWidth, kFullHdHeight, true, false);

    m_stDecInfoLocal = {
        .ucKeyReq = 1,
        .aCodecInfo = {MakeEntry(SS_CODEC_TCP_1_0, kMaxPixels, dwH265Rate),
                       OverRtp(MakeEntry(SS_CODEC_RTP_SCC, kMaxPixels, dwH265Rate), kPayloadH265),
                       OverRtp(MakeEntry(SS_CODEC_RTP_H264_HP, kMaxMacroblocks, dwH264Rate), kPayloadH264),
                       OverRtp(MakeEntry(SS_CODEC_RTP_H265, kMaxPixels, dwH265Rate), kPayloadH265)},
        .wMaxBitRate = kDefaultBitRate,
        .ucEncrypt = 1,
    };
}

SsErrorCode CSsSetting::SetDecoderInfoRemote(const SsDecodersInfo* pInfo) {
    if (!pInfo) return SS_ERR_FAILED;
    const std::lock_guard lock(m_mutex);
    m_stDecInfoRemote = *pInfo;
    for (SsCodecInfo& remote : m_stDecInfoRemote.aCodecInfo) {
        const std::optional<SsCodecInfo> local = FindDecoderEntry(m_stDecInfoLocal, remote.eType);
        // A codec missing from the local list keeps the values the peers sent.
        if (!local) continue;
        remote.dwMFS = std::min(remote.dwMFS, local->dwMFS);
        remote.dwMMBPS = std::min(remote.dwMMBPS, local->dwMMBPS);
        remote.ucNetworkFlag &= local->ucNetworkFlag;
    }
    // A peer limit of 0 stays 0 here, which GetEffectiveBitRate reads as no limit.
    const std::uint16_t wBitRate = std::min(m_stDecInfoRemote.wMaxBitRate, m_stDecInfoLocal.wMaxBitRate);
    m_stDecInfoRemote.wMaxBitRate = wBitRate;
    m_stDataCapInfo = {kDecodeVersion, wBitRate, wBitRate};
    return VC_OK;
}

std::optional<SsCodecInfo> CSsSetting::FindDecoderEntry(const SsDecodersInfo& list, SsCodecType eType) {
    for (const SsCodecInfo& entry : list.aCodecInfo) {
        // The first match wins, and the copy stays valid after the caller releases the lock.
        if (entry.eType == eType) return entry;
    }
    return std::nullopt;
}

std::uint32_t CSsSetting::GetMaxFrameRate(SsCodecType eType, std::uint32_t dwWidth, std::uint32_t dwHeight,
                                          bool bNego, bool bScale) const {
    // An empty picture has no area for ScaleToPicture to divide by, so it is turned away first.
    if (dwWidth == 0 || dwHeight == 0) {
        return SS_FAIL(kScreenCodecRate,
                       "CSsSetting::GetMaxFrameRate param err, width:" << dwWidth << ", height:" << dwHeight);
    }
    const std::lock_guard lock(m_mutex);
    const std::uint32_t dwRate = ScaleToPicture(GetFrameRateCap(eType, bNego, bScale), dwWidth, dwHeight);
    const std::optional<SsCodecInfo> remote = FindDecoderEntry(m_stDecInfoRemote, eType);
    return remote ? std::min(dwRate, GetPeerFrameRate(*remote, dwWidth, dwHeight)) : dwRate;
}

std::uint32_t CSsSetting::GetFrameRateCap(SsCodecType eType, bool bNego, bool bScale) const {
    // This is a range test, so it depends on the order of the SsCodecType values.
    const bool bVideo = eType >= SS_CODEC_RTP_H264_BP && eType <= SS_CODEC_TCP_SCC;
    const std::uint32_t dwBase = bVideo ? SS_MAX_FRAME_RATE : kScreenCodecRate;
    switch (System::GetCpuPerformanceLevel()) {
        case SS_CPU_LEVEL_LOW:
            if (bScale) return kLowCpuScaledRate;
            // A base of 30 becomes 7 or 3, while a base of 3 stays 3 either way.
            return std::min(dwBase, bNego || m_dwShareStrategy == SS_STRATEGY_SMOOTHNESS ? kLowCpuSmoothRate
                                                                                         : kLowCpuRate);
        case SS_CPU_LEVEL_MEDIUM:
            return bNego ? dwBase : std::min(dwBase, kMediumCpuRate);
        default:
            return dwBase;
    }
}

std::uint32_t CSsSetting::GetFrameRateByBitRate() const {
    constexpr struct {
        std::uint16_t wAbove;  // kbit/s
        std::uint32_t dwFrameRate;
    } kRates[] = {{1535, 30}, {768, 20}, {512, 15}, {300, 10}, {0, 3}};

    const std::lock_guard lock(m_mutex);
    const auto wBitRate = static_cast<std::uint16_t>(GetEffectiveBitRate());
    // Rows run from the highest threshold down, and a threshold itself does not qualify: 1920
    // gives 30, but 768 gives 15.
    for (const auto& row : kRates) {
        if (wBitRate > row.wAbove) return row.dwFrameRate;
    }
    return SS_MAX_FRAME_RATE;
}

SsErrorCode CSsSetting::GetEncodeParams(SsCodecType eType, SsEncodeParams* pParams) const {
    if (!pParams) return SS_ERR_FAILED;
    // One lock spans all the reads, so the entry, bit rate and strategy belong to the same state.
    const std::lock_guard lock(m_mutex);
    *pParams = {.stCodecInfo = FindDecoderEntry(m_stDecInfoRemote, eType),
                .dwBitRate = GetEffectiveBitRate(),
                .dwShareStrategy = m_dwShareStrategy};
    return VC_OK;
}

// The lower of the host's and the peers' limit; 0 is no limit.
std::uint32_t CSsSetting::GetEffectiveBitRate() const {
    const std::uint32_t dwRemote = m_stDecInfoRemote.wMaxBitRate;
    // When either limit is 0, the maximum picks the other one: 1920 and 0 give 1920, while 1920
    // and 1000 give 1000.
    return m_dwMaxBitRate == 0 || dwRemote == 0 ? std::max(m_dwMaxBitRate, dwRemote)
                                                : std::min(m_dwMaxBitRate, dwRemote);
}
