#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "screenshare/error_codes.h"
#include "screenshare/properties.h"
#include "t120/communication/h/codec_records.h"

inline constexpr std::uint32_t SS_MAX_FRAME_RATE = 30;

// The settings of the process: the host's properties, the decoder lists and the frame-rate rules.
// Any thread may call anything; getters return copies.
class CSsSetting final {
public:
    static CSsSetting* GetInstance();
    CSsSetting();

    // ---- By number, for the host (SsPropId)

    SsErrorCode SetProp(std::uint32_t dwPropID, const void* pValue, std::uint32_t dwLen);
    SsErrorCode GetProp(std::uint32_t dwPropID, void* pValue, std::uint32_t dwLen) const;

    // ---- By name

    SsErrorCode SetVezoMode(std::uint32_t nVezoMode);
    // 0 is ignored.
    void SetPropMaxDataBitRate(std::uint32_t dwBitRate);
    // Also recomputes the fit factor and the paint scale.
    SsErrorCode SetPropViewSize(SsSize stSize);
    SsErrorCode SetPaintInfo(const SsPaintInfo* pInfo);
    void SetPropRemotePPI(std::uint32_t dwPPI) { Store(m_dwRemotePPI, dwPPI); }
    void SetRemoteSize(SsSize stSize) { Store(m_stRemoteSize, stSize); }
    void SetDctSkip(std::uint32_t dwDctSkip) { Store(m_dwDctSkip, dwDctSkip); }

    std::uint32_t GetVezoMode() const { return Load(m_nVezoMode); }
    SsCodecType GetPropCodecType() const { return Load(m_eCodecType); }
    SsCaptureType GetPropCapType() const { return Load(m_dwCaptureType); }
    std::uint32_t GetPropCustomVersion() const { return Load(m_dwCustomVersion); }
    std::uint32_t GetPropAudioSharetype() const { return Load(m_dwAudiaoShareType); }
    std::uint32_t GetShareStrategy() const { return Load(m_dwShareStrategy); }
    std::uint32_t GetAnnoDynamicBG() const { return Load(m_dwAnnoDynamicBG); }
    std::uint32_t GetDctSkip() const { return Load(m_dwDctSkip); }
    std::uint32_t GetRemotePPI() const { return Load(m_dwRemotePPI); }
    SsRegionColor GetShadowColorInfo() const { return Load(m_stShadowColorInfo); }
    SsRegionColor GetClipColorInfo() const { return Load(m_stClipColorInfo); }
    SsPaintProp GetPaintProp() const { return Load(m_stPaintProp); }
    SsPaintInfo GetPaintInfo() const { return Load(m_stPaintInfo); }
    SsSize GetViewSize() const { return Load(m_stViewSize); }
    SsSize GetRemoteSize() const { return Load(m_stRemoteSize); }
    SsSize GetAndroidRenderSize() const { return Load(m_stAndroidRenderSize); }
    double GetFactor() const { return Load(m_dFactor); }

    // ---- Codecs and frame rates

    SsDecodersInfo GetDecoderInfoLocal() const { return Load(m_stDecInfoLocal); }
    SsDecodersInfo GetDecoderInfoRemote() const { return Load(m_stDecInfoRemote); }
    // Stores the consultation answer, cut down to what this node can do.
    SsErrorCode SetDecoderInfoRemote(const SsDecodersInfo* pInfo);
    static std::optional<SsCodecInfo> FindDecoderEntry(const SsDecodersInfo& list, SsCodecType eType);
    std::uint32_t GetDecodeMaxBitRate() const { return Load(m_stDecInfoRemote.wMaxBitRate); }
    // What this machine and the peers can sustain at that size. May be 0 when a peer offers very little.
    // `bNego`: asked for the consultation rather than for a capture. `bScale`: the capture is scaled down.
    std::uint32_t GetMaxFrameRate(SsCodecType eType, std::uint32_t dwWidth, std::uint32_t dwHeight,
                                  bool bNego, bool bScale) const;
    std::uint32_t GetFrameRateByBitRate() const;
    // Fills in the peers' entry, the bit rate and the share strategy, and clears the rest.
    SsErrorCode GetEncodeParams(SsCodecType eType, SsEncodeParams* pParams) const;

private:
    static constexpr std::uint32_t kDefaultBitRate = 1920;
    static constexpr std::uint32_t kDefaultPPI = 96;

    template <class Value>
    Value Load(const Value& field) const {
        const std::lock_guard lock(m_mutex);
        return field;
    }
    template <class Value>
    void Store(Value& field, const Value& value) {
        const std::lock_guard lock(m_mutex);
        field = value;
    }

    // These run with m_mutex held.
    SsErrorCode SetPropCodecType(std::uint32_t dwReportedCodec);
    SsErrorCode SetPropDataCapInfo(const SsDataCapInfo& info);
    SsErrorCode SetPropRegionColor(const SsRegionColor& color);
    SsErrorCode GetPropRegionColor(void* pValue, std::uint32_t dwLen) const;
    std::uint32_t GetFrameRateCap(SsCodecType eType, bool bNego, bool bScale) const;
    std::uint32_t GetEffectiveBitRate() const;

    mutable std::recursive_mutex m_mutex;  // guards everything below
    SsDecodersInfo m_stDecInfoRemote;
    SsDecodersInfo m_stDecInfoLocal;
    SsPaintProp m_stPaintProp;
    std::uint32_t m_dwCustomVersion = 0;
    SsQosCodecInfo m_stCodecPropInfo;
    SsDataCapInfo m_stDataCapInfo;
    std::uint32_t m_dwMaxBitRate = kDefaultBitRate;
    SsCaptureType m_dwCaptureType = SC_CAPTURE_GDI;
    SsCodecType m_eCodecType = SS_CODEC_RTP_SCC;
    std::uint32_t m_dwDctSkip = 0;
    SsRegionColor m_stShadowColorInfo;
    SsRegionColor m_stClipColorInfo;
    SsPaintInfo m_stPaintInfo;
    SsSize m_stViewSize;
    double m_dFactor = 1.0;
    SsSize m_stRemoteSize;
    std::uint32_t m_dwRemotePPI = kDefaultPPI << 16 | kDefaultPPI;
    SsSize m_stAndroidRenderSize{1280, 800};
    std::uint32_t m_nVezoMode = SS_VEZO_MODE_LAST;
    std::uint32_t m_dwShareStrategy = SS_STRATEGY_CLARITY;
    std::uint32_t m_dwAudiaoShareType = SS_AUDIO_SHARE_NONE;
    std::uint32_t m_dwAnnoDynamicBG = 0;
};
