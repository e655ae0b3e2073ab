#pragma once

#include <cstdint>

#include "platform/conference/registry.h"
#include "screenshare/error_codes.h"

// As the end of an edit's range: the end of the content, whatever its length.
inline constexpr std::uint32_t SS_EDIT_TO_END = 0xFFFFFFFF;

// What the annotation overlay needs of its role. It is called with the overlay's model lock held, so it must
// not wait for a thread that may be calling the overlay. Page 0 stands for the laser pointers.
class CSsAnnoCB {
public:
    // The annotation frame changed. May come on the render task.
    virtual void AnnotationUpdate() = 0;
    // The registry object of an annotation, which is registered if it is new. Until the conference has
    // confirmed it (CSsAnnotation::HandleRemoteAnnoAdd) the answer is null, or an object with id 0.
    virtual MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) = 0;
    virtual SsErrorCode DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) = 0;
    // Sends the bytes as the object's new content.
    virtual void SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                              std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) = 0;

protected:
    ~CSsAnnoCB() = default;
};
