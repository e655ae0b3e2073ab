/*
 * Lets the host read and write settings by numeric id, and holds the named setters that do more
 * than store a value. SetProp and GetProp take the lock, pick the field by id and pass it to
 * CopyIn or CopyOut, which copy raw bytes only if the length matches exactly. Values that need
 * checks or side effects go through Apply to a setter. Some of those setters lock again, which
 * works because the mutex is recursive.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "component/services/setting.h"
#include "t120/communication/h/share_state.h"
#include "util/log.h"

namespace {

// Ids that hosts still use, and that have no value.
constexpr std::uint32_t kIgnoredProperties[] = {8, 13, 15, 18, 21, 30};
// Reading one of these succeeds and leaves the caller's buffer untouched.
constexpr std::uint32_t kIgnoredOnGetOnly[] = {12, 24};

template <std::size_t N>
bool IsAmong(std::uint32_t dwPropID, const std::uint32_t (&ids)[N]) {
    return std::find(ids, ids + N, dwPropID) != ids + N;
}

SsErrorCode CheckBuffer(const char* szOperation, const void* pValue, std::uint32_t dwLen,
                        std::size_t nExpected) {
    // A longer buffer is refused just like a shorter one, so host and library must agree on the
    // exact record layout.
    if (pValue && dwLen == nExpected) return VC_OK;
    return SS_FAIL(SS_ERR_INVALIDPARAM,
                   "E== CSsSetting::" << szOperation << ". pValue:" << pValue << ", dwLen:" << dwLen);
}

template <class Value>
SsErrorCode CopyIn(Value& value, const void* pValue, std::uint32_t dwLen) {
    // A failed check returns here, before the field is touched, so the old value survives. Value
    // must be a type that can be copied bytewise.
    SS_TRY(CheckBuffer("SetProp", pValue, dwLen, sizeof value));
    std::memcpy(&value, pValue, sizeof value);
    return VC_OK;
}

template <class Value>
SsErrorCode CopyOut(const Value& value, void* pValue, std::uint32_t dwLen) {
    SS_TRY(CheckBuffer("GetProp", pValue, dwLen, sizeof value));
    std::memcpy(pValue, &value, sizeof value);
    return VC_OK;
}

// For a property that needs more than storing.
template <class Value>
SsErrorCode Apply(CSsSetting& setting, SsErrorCode (CSsSetting::*pfnSet)(Value), const void* pValue,
                  std::uint32_t dwLen) {
    // Setters may take a const reference, so the qualifiers are stripped to get a local that can
    // be filled. The setter runs only after the whole value has been copied.
    std::remove_cvref_t<Value> value{};
    SS_TRY(CopyIn(value, pValue, dwLen));
    return (setting.*pfnSet)(value);
}

double FitFactor(SsSize view, SsSize remote) {
    // A remote size with a zero side would divide by zero, so the factor stays 1 until a usable
    // size is set.
    if (view == remote || remote.cx == 0 || remote.cy == 0) return 1.0;
    const auto ratio = [](double dView, double dRemote) {
        return std::fabs(static_cast<float>(dView / dRemote));
    };
    // The smaller ratio lets both sides fit: a 960 x 800 view of a 1920 x 1080 picture gives 0.5
    // and about 0.74, so 0.5 is used. A larger view gives a factor above 1.
    return std::min(ratio(view.cx, remote.cx), ratio(view.cy, remote.cy));
}

}  // namespace

// Never destroyed, for the reason the failure text gives: threads may read it while the process exits.
CSsSetting* CSsSetting::GetInstance() {
    // Initialization of a local static runs once, even when several threads make the first call
    // together.
    static auto* const instance = new CSsSetting;
    return instance;
}

SsErrorCode CSsSetting::SetProp(std::uint32_t dwPropID, const void* pValue, std::uint32_t dwLen) {
    const std::lock_guard lock(m_mutex);
    switch (dwPropID) {
        case SS_PROP_MAX_BIT_RATE:
            return CopyIn(m_dwMaxBitRate, pValue, dwLen);
        case SS_PROP_VIEW_SIZE:
            return Apply(*this, &CSsSetting::SetPropViewSize, pValue, dwLen);
        case SS_PROP_CAPTURE_TYPE:
            return CopyIn(m_dwCaptureType, pValue, dwLen);
        case SS_PROP_REMOTE_PPI:  // a longer value is taken too
            // The length is capped at four bytes, so eight pass as four, but three still fail the
            // check in CopyIn.
            return pValue
                       ? CopyIn(m_dwRemotePPI, pValue, std::min<std::uint32_t>(dwLen, sizeof m_dwRemotePPI))
                       : SS_ERR_FAILED;
        case SS_PROP_RENDER_SIZE:
            return CopyIn(m_stAndroidRenderSize, pValue, dwLen);
        case SS_PROP_CUSTOM_VERSION:
            return CopyIn(m_dwCustomVersion, pValue, dwLen);
        case SS_PROP_CODEC_TYPE:
            return Apply(*this, &CSsSetting::SetPropCodecType, pValue, dwLen);
        case SS_PROP_DATA_CAPABILITY:
            return Apply(*this, &CSsSetting::SetPropDataCapInfo, pValue, dwLen);
        case SS_PROP_PAINT:
            return CopyIn(m_stPaintProp, pValue, dwLen);
        case SS_PROP_CODEC_STATISTICS:
            // Accepted without looking at the value or storing it, so even a null pointer succeeds
            // here.
            return VC_OK;
        case SS_PROP_REGION_COLOR:
            return Apply(*this, &CSsSetting::SetPropRegionColor, pValue, dwLen);
        case SS_PROP_SHARE_STRATEGY:
            return CopyIn(m_dwShareStrategy, pValue, dwLen);
        case SS_PROP_ANNO_DYNAMIC_BG:
            return CopyIn(m_dwAnnoDynamicBG, pValue, dwLen);
        case SS_PROP_AUDIO_SHARE_TYPE:
            return CopyIn(m_dwAudiaoShareType, pValue, dwLen);
        default:
            return IsAmong(dwPropID, kIgnoredProperties) ? VC_OK : SS_ERR_NOTSUPPORT;
    }
}

SsErrorCode CSsSetting::GetProp(std::uint32_t dwPropID, void* pValue, std::uint32_t dwLen) const {
    const std::lock_guard lock(m_mutex);
    switch (dwPropID) {
        case SS_PROP_MAX_BIT_RATE:
            return CopyOut(m_dwMaxBitRate, pValue, dwLen);
        case SS_PROP_VIEW_SIZE:
            return CopyOut(m_stViewSize, pValue, dwLen);
        case SS_PROP_CAPTURE_TYPE:
            return CopyOut(m_dwCaptureType, pValue, dwLen);
        case SS_PROP_FIT_FACTOR:
            return CopyOut(m_dFactor, pValue, dwLen);
        case SS_PROP_REMOTE_PPI:
            return CopyOut(m_dwRemotePPI, pValue, dwLen);
        case SS_PROP_RENDER_SIZE:
            return CopyOut(m_stAndroidRenderSize, pValue, dwLen);
        case SS_PROP_CUSTOM_VERSION:
            return CopyOut(m_dwCustomVersion, pValue, dwLen);
        case SS_PROP_CODEC_TYPE:
            return CopyOut(m_eCodecType, pValue, dwLen);
        case SS_PROP_DATA_CAPABILITY:
            return CopyOut(m_stDataCapInfo, pValue, dwLen);
        // Returns the record that SetPaintInfo and SetPropViewSize write, not the one SetProp
        // stores under this id.
        case SS_PROP_PAINT:
            return CopyOut(m_stPaintInfo, pValue, dwLen);
        case SS_PROP_CODEC_STATISTICS:
            return CopyOut(m_stCodecPropInfo, pValue, dwLen);
        case SS_PROP_REGION_COLOR:
            return GetPropRegionColor(pValue, dwLen);
        case SS_PROP_SHARE_STRATEGY:
            return CopyOut(m_dwShareStrategy, pValue, dwLen);
        case SS_PROP_ANNO_DYNAMIC_BG:
            return CopyOut(m_dwAnnoDynamicBG, pValue, dwLen);
        default:
            // VC_OK here does not mean that the buffer was filled.
            return IsAmong(dwPropID, kIgnoredProperties) || IsAmong(dwPropID, kIgnoredOnGetOnly)
                       ? VC_OK
                       : SS_ERR_NOTSUPPORT;
    }
}

SsErrorCode CSsSetting::SetVezoMode(std::uint32_t nVezoMode) {
    if (nVezoMode > SS_VEZO_MODE_LAST)
        SS_WARN("E== CSsSetting::SetVezoMode. No define nVezoMode= " << nVezoMode);
    Store(m_nVezoMode, nVezoMode);
    return VC_OK;
}

void CSsSetting::SetPropMaxDataBitRate(std::uint32_t dwBitRate) {
    // This changes only the local offer. GetEffectiveBitRate sees it after the next
    // SetDecoderInfoRemote, which takes the minimum of both sides.
    if (dwBitRate != 0) Store(m_stDecInfoLocal.wMaxBitRate, static_cast<std::uint16_t>(dwBitRate));
}

SsErrorCode CSsSetting::SetPropViewSize(SsSize stSize) {
    // The width limit bounds both sides, so a portrait view can be as tall as a landscape view is
    // wide.
    const auto isValid = [](std::int32_t iSide) {
        return iSide >= 1 && iSide <= std::int32_t{SS_MAX_PICTURE_WIDTH};
    };
    if (!isValid(stSize.cx) || !isValid(stSize.cy)) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "E== CSsSetting::SetPropViewSize. cx:" << stSize.cx << ", cy:" << stSize.cy);
    }
    const std::lock_guard lock(m_mutex);
    m_stViewSize = stSize;
    // Uses the remote size known at this moment. SetRemoteSize does not recompute the factor, so a
    // new remote size takes effect only with the next call here.
    m_dFactor = FitFactor(m_stViewSize, m_stRemoteSize);
    m_stPaintInfo.fScale = static_cast<float>(m_dFactor);
    return VC_OK;
}

SsErrorCode CSsSetting::SetPaintInfo(const SsPaintInfo* pInfo) {
    if (!pInfo) return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsSetting::SetPaintInfo... invalid data.");
    // Replaces the whole record, including fScale, until SetPropViewSize next computes the scale.
    Store(m_stPaintInfo, *pInfo);
    return VC_OK;
}

SsErrorCode CSsSetting::SetPropCodecType(std::uint32_t dwReportedCodec) {
    // The host's codec number is translated rather than stored, and any other number leaves the
    // current codec in place.
    if (dwReportedCodec != SS_REPORTED_CODEC_SCC) return SS_ERR_NOTSUPPORT;
    m_eCodecType = SS_CODEC_RTP_SCC;
    return VC_OK;
}

SsErrorCode CSsSetting::SetPropDataCapInfo(const SsDataCapInfo& info) {
    m_stDataCapInfo = info;
    // A rate of 0 is kept in the record but changes neither the host's limit nor the local offer.
    if (info.ulMaxBitRate != 0) m_dwMaxBitRate = info.ulMaxBitRate;
    SetPropMaxDataBitRate(info.ulMaxBitRate);
    return VC_OK;
}

SsErrorCode CSsSetting::SetPropRegionColor(const SsRegionColor& color) {
    // The record names its own region, and a type other than these two is dropped while the call
    // still succeeds.
    if (color.dwRgnType == SS_REGION_SHADOW) m_stShadowColorInfo = color;
    if (color.dwRgnType == SS_REGION_CLIP) m_stClipColorInfo = color;
    return VC_OK;
}

SsErrorCode CSsSetting::GetPropRegionColor(void* pValue, std::uint32_t dwLen) const {
    SsRegionColor asked;
    SS_TRY(CheckBuffer("GetProp", pValue, dwLen, sizeof asked));
    // The buffer serves as input and output: the caller sets dwRgnType to choose a region, and the
    // stored record then overwrites it all.
    std::memcpy(&asked, pValue, sizeof asked);
    if (asked.dwRgnType == SS_REGION_SHADOW) return CopyOut(m_stShadowColorInfo, pValue, dwLen);
    if (asked.dwRgnType == SS_REGION_CLIP) return CopyOut(m_stClipColorInfo, pValue, dwLen);
    return VC_OK;
}
