#pragma once

#include <cstdint>
#include <memory>

#include "screenshare/records.h"

class CSsUtil {
public:
    // Zeroed pages for a picture, or null (with the failure text set).
    static std::uint8_t* AllocMemery(std::uint32_t dwSize);
    static void FreeMemery(void* pMemory);

    // A picture's size in the units of SsCodecInfo::dwMFS.
    static std::uint32_t GetEncodeLoad(SsCodecType eType, std::uint16_t wWidth, std::uint16_t wHeight);
};

struct SsFreePages {
    void operator()(std::uint8_t* pMemory) const { CSsUtil::FreeMemery(pMemory); }
};

// Owns what CSsUtil::AllocMemery returned.
using SsPageMemory = std::unique_ptr<std::uint8_t[], SsFreePages>;
