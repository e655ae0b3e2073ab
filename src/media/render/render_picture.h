#pragma once

#include <cstdint>
#include <memory>

#include "platform/win32/gdi.h"
#include "screenshare/error_codes.h"
#include "screenshare/render_data.h"

// One picture of the external render: the buffers of one output format at one size, with the records that
// describe them to the host. Its owner serialises the calls.
class CSsRenderPicture {
public:
    using Ptr = std::shared_ptr<CSsRenderPicture>;

    // Each logs its failure and returns null: the first two for want of a GDI object, the others of memory.
    static Ptr InitDDBFormat(SsPictureSize stSize);
    static Ptr InitDCFormat(SsPictureSize stSize);
    static Ptr InitDIBFormat(SsPictureSize stSize);
    static Ptr InitRawFormat(SsPictureSize stSize);
    static Ptr InitYuvFormat(SsPictureSize stSize);

    CSsRenderPicture(const CSsRenderPicture&) = delete;
    CSsRenderPicture& operator=(const CSsRenderPicture&) = delete;
    virtual ~CSsRenderPicture() = default;

    SsRenderFormat GetFormat() const { return m_eFormat; }
    SsPictureSize GetSize() const { return m_stSize; }
    const std::uint8_t* GetUpdateData() const { return m_pUpdateData; }
    std::size_t GetUpdateDataSize() const;

    // Copies GetUpdateDataSize bytes in, and returns the copy for drawing on until the next Describe.
    std::uint8_t* Update(const std::uint8_t* pPixels);

    // Only the DDB format has a view: the picture at `fScale`, on a background that may be null.
    virtual SsErrorCode InitView(SsPictureSize /*stViewSize*/, float /*fScale*/, HBRUSH /*hBackground*/) {
        return VC_OK;
    }

    // Writes into the picture only the first time after a change, so it never disturbs an earlier reader.
    void Describe(SsRenderData& stData);

    // After Describe; it only reads.
    virtual SsErrorCode Save(const char* szPath) const;

protected:
    CSsRenderPicture(SsRenderFormat eFormat, SsPictureSize stSize, std::uint8_t* pUpdateData)
        : m_eFormat(eFormat), m_stSize(stSize), m_pUpdateData(pUpdateData) {}

    // Brings what the host reads into line with the update buffer, where the two are not the same memory.
    virtual void Derive() {}
    void Invalidate() { m_bDerived = false; }

    virtual void* Header() { return &m_stHostSize; }
    virtual void* Data() = 0;

private:
    const SsRenderFormat m_eFormat;
    const SsPictureSize m_stSize;
    SsPictureSize m_stHostSize = m_stSize;  // the host gets a writable pointer, so nothing relies on this one
    std::uint8_t* const m_pUpdateData;      // in a buffer of the derived class
    bool m_bDerived = false;
};
