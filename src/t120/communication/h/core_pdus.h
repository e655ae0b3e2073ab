#pragma once

#include <array>
#include <cstdint>

#include "t120/communication/h/notify.h"
#include "t120/communication/h/session_data.h"

// Control messages between nodes. The origin that one names is only a claim: the receiver compares it with
// the node that sent the message. In a short message, the fields that are missing keep their values.

inline constexpr std::uint16_t SS_CMD_MAJOR_REMOTE_CONTROL = 1;

// Its sub types. Each is about the node in the first parameter.
enum SsRcCommand : std::uint16_t {
    SHCORE_CMDPDU_RCCMD_NONE = 0,
    SHCORE_CMDPDU_RCCMD_GIVEUPCONTROL = 1,  // the sharer answers with a release
    SHCORE_CMDPDU_RCCMD_GRANTCONTROL = 2,
    SHCORE_CMDPDU_RCCMD_REQUESTCONTROL = 3,
    SHCORE_CMDPDU_RCCMD_RELEASECONTROL = 4,
    SHCORE_CMDPDU_RCCMD_NOTIFY = 11,  // the highest that is valid
};

//     u16 major type, u16 sub type, three parameters: u32 each when the size is 19, otherwise u64
class CSsCoreCmdPDUSignal final : public CSsSessionSignal {
public:
    CSsCoreCmdPDUSignal() : CSsSessionSignal(SS_PDU_COMMAND, SizeField::kOneByte) {}

    std::uint16_t m_CmdMajorType = SS_CMD_MAJOR_REMOTE_CONTROL;
    std::uint16_t m_CmdSubType = 0;
    std::uint32_t m_CmdParam1 = 0;  // the node that the command is about
    std::uint32_t m_CmdParam2 = 0;  // the peer node
    std::uint32_t m_CmdParam3 = 0;

private:
    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;
};

inline constexpr std::uint32_t SS_PROTOCOL_VERSION = 5;

// The hello, which tells the peers the protocol version of a node.
//
//     u32 node id, u32 0, u32 version (its top byte counts), u8 user type, u8 0
class CSsCoreUserJoinPDUSignal final : public CSsSessionSignal {
public:
    // An empty one, to read into.
    CSsCoreUserJoinPDUSignal() : CSsSessionSignal(SS_PDU_HELLO, SizeField::kOneByte) {}
    // This node's own, with SS_PROTOCOL_VERSION.
    explicit CSsCoreUserJoinPDUSignal(std::uint32_t dwMyNodeID);

    std::uint32_t GetProtocolVersion() const { return m_Version >> kVersionShift; }
    void Print() const override;

    std::uint32_t m_NewUserID = 0;  // the origin's node id
    std::uint32_t m_Version = 0;
    std::uint8_t m_UserType = 0;

private:
    static constexpr int kVersionShift = 24;

    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;
};

// Asks the sharer for a key frame.
//
//     two u32, which nobody interprets
class CSsCoreKeyFramePDUSignal final : public CSsSessionSignal {
public:
    CSsCoreKeyFramePDUSignal() : CSsSessionSignal(SS_PDU_KEY_FRAME, SizeField::kOneByte) {}

    std::uint32_t m_dwParam1 = 0;
    std::uint32_t m_dwParam2 = 0;

private:
    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;
};

inline constexpr std::uint32_t SS_MAX_USER_DATA = 1024;

// A host's own data for other hosts. A length beyond the message or beyond SS_MAX_USER_DATA is refused.
//
//     u32 message type, u32 destination node, u32 source node, u32 length, the data
class CSsCoreUserDefinePDUSignal final : public CSsSessionSignal {
public:
    CSsCoreUserDefinePDUSignal() : CSsSessionSignal(SS_PDU_USER_DEFINE, SizeField::kFourBytes) {
        ePriority = SS_PRIORITY_BULK;
    }

    // Copies the data.
    SsErrorCode SetData(std::uint32_t dwSrcNodeID, std::uint32_t dwDstNodeID, std::uint32_t dwMsgType,
                        const void* pData, std::uint32_t dwLen);

    using CSsSessionSignal::Handle;
    // Passes the data on to the host. Call it only when Deserialize has succeeded.
    SsErrorCode Handle(SsNotifyCallback pfnNotify) const;

    std::uint32_t m_SrcNodeID = 0;  // the origin
    std::uint32_t m_MsgType = 0;

private:
    void WriteBody(CSsStream& stream) const override;
    SsErrorCode ReadBody(CSsStream& stream) override;

    std::uint32_t m_dwDataLen = 0;
    std::array<std::uint8_t, SS_MAX_USER_DATA> m_aData{};
};
