#pragma once

#include <cstdint>

#include "platform/conference/registry.h"
#include "screenshare/error_codes.h"
#include "t120/communication/h/message_types.h"

class MC_Conference;

// The page of a laser pointer; every other page id names an annotation.
inline constexpr std::uint32_t SS_LASER_PAGE_ID = 0;

// Everything that the library asks of the conference. Any thread may call it, with any lock held: no
// operation waits for the network or calls back. Bytes are copied before a send returns.
class CSsNetwork {
public:
    virtual ~CSsNetwork() = default;

    // Returns the conference's own result; 0 means that the request went out.
    virtual SsErrorCode JoinSession(MC_Conference* pConf, std::uint8_t sess_id, std::uint8_t sess_flag,
                                    std::uint8_t sess_info_length, const std::uint8_t* sess_info) = 0;
    virtual void ExitSession() = 0;

    // These answer 0 for what the conference does not know.
    virtual std::uint32_t GetUserIDByNode(std::uint32_t dwNodeID) = 0;
    virtual std::uint32_t GetUserID(std::uint32_t dwNodeID) = 0;
    virtual std::uint32_t GetNodeID() = 0;
    virtual std::uint32_t GetTopMSNodeID() = 0;

    virtual void SetEnableRtpEncrypt(bool bEnable) = 0;

    // These three answer VC_OK whatever became of the bytes.
    virtual SsErrorCode SendData(std::uint8_t ucDataType, const std::uint8_t* pData, std::uint16_t wLen) = 0;
    virtual SsErrorCode SendMspMsg(std::uint8_t ucMsgType, const std::uint8_t* pData, std::uint16_t wLen) = 0;
    virtual SsErrorCode SendSessionData(std::uint32_t dwDestNodeId, bool bReliable, std::uint32_t ePriority,
                                        const std::uint8_t* pData, std::uint32_t dwLen,
                                        std::uint32_t dwDataID, bool bKey, std::uint8_t ucPacketType) = 0;
    // Returns the conference's own result. Until the join is confirmed it sends nothing and answers VC_OK.
    virtual SsErrorCode SendDataPrivateChannel(std::uint32_t dwDestNodeId, bool bReliable,
                                               std::uint32_t ePriority, const std::uint8_t* pData,
                                               std::uint32_t dwLen, std::uint32_t dwDataID, bool bKey) = 0;

    virtual bool QueryFlag(std::uint32_t dwFlag) = 0;
    // The number by which event-track records know the conference.
    virtual std::uint32_t GetVezoWord() = 0;

    // The channel that carries the screen codec's frames. Joining or leaving twice is no error.
    virtual SsErrorCode JoinPrivateChannel() = 0;
    virtual SsErrorCode LeavePrivateChannel() = 0;

    // ---- Annotations and laser pointers, each an edit object in the conference's registry

    // `bClear` deletes the objects that exist, at every node.
    virtual SsErrorCode OnAnnoBegin(bool bClear) = 0;
    virtual SsErrorCode OnAnnoEnd(bool bClear) = 0;
    // Finds or registers the object; null while there is no root key. A new object's id is 0 until the
    // conference confirms it, which the component hears as HandleAnnoAdd.
    virtual MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) = 0;
    virtual MC_Ref<MC_Reg_Edit> GetAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) = 0;
    virtual SsErrorCode DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) = 0;
    // Sends nothing for an object that is not confirmed yet.
    virtual void SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                              std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) = 0;
};
