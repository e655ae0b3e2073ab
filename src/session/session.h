#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/conference/session.h"
#include "t120/communication/h/network.h"

class IComponentAS;

// The component's one session in the conference: everything that it sends leaves through CSsNetwork, and
// everything that arrives goes on to the component, on the conference thread and with no lock held.
//
// To end it: ExitSession, then Detach, then drop the reference.
class CSsSession final : public MC_Session, public CSsNetwork {
public:
    // The conference must outlive the session; the component, the call of Detach. Either may be null.
    static MC_Ref<CSsSession> Create(MC_Conference* pConf, IComponentAS* pSSCtrl);

    // Waits until no call into the component is running; none is made afterwards. The caller must not be
    // inside such a call, nor hold a lock that one may take.
    void Detach();

    // ---- CSsNetwork

    SsErrorCode JoinSession(MC_Conference* pConf, std::uint8_t sess_id, std::uint8_t sess_flag,
                            std::uint8_t sess_info_length, const std::uint8_t* sess_info) override;
    void ExitSession() override;
    std::uint32_t GetUserIDByNode(std::uint32_t dwNodeID) override;
    std::uint32_t GetUserID(std::uint32_t dwNodeID) override { return GetUserIDByNode(dwNodeID); }
    std::uint32_t GetNodeID() override;
    std::uint32_t GetTopMSNodeID() override;
    void SetEnableRtpEncrypt(bool bEnable) override;
    SsErrorCode SendData(std::uint8_t ucDataType, const std::uint8_t* pData, std::uint16_t wLen) override;
    SsErrorCode SendMspMsg(std::uint8_t ucMsgType, const std::uint8_t* pData, std::uint16_t wLen) override;
    SsErrorCode SendSessionData(std::uint32_t dwDestNodeId, bool bReliable, std::uint32_t ePriority,
                                const std::uint8_t* pData, std::uint32_t dwLen, std::uint32_t dwDataID,
                                bool bKey, std::uint8_t ucPacketType) override;
    SsErrorCode SendDataPrivateChannel(std::uint32_t dwDestNodeId, bool bReliable, std::uint32_t ePriority,
                                       const std::uint8_t* pData, std::uint32_t dwLen, std::uint32_t dwDataID,
                                       bool bKey) override;
    bool QueryFlag(std::uint32_t /*dwFlag*/) override { return true; }
    std::uint32_t GetVezoWord() override;
    SsErrorCode JoinPrivateChannel() override;
    SsErrorCode LeavePrivateChannel() override;
    SsErrorCode OnAnnoBegin(bool bClear) override;
    SsErrorCode OnAnnoEnd(bool bClear) override;
    MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) override;
    MC_Ref<MC_Reg_Edit> GetAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) override;
    SsErrorCode DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) override;
    void SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                      std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) override;

    // ---- MC_Session

    void on_session_create_cfm(int result) override;
    void on_session_join_cfm(int result) override;
    void on_session_terminate_ind(int reason) override;
    void on_session_terminate_notify() override;
    void on_session_msg(std::uint32_t message_id, const MC_Message* message) override;
    void on_msp_message_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override;
    void on_msp_data_ind(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override;
    void on_rtp_ready_ind() override;

private:
    // Borrows the component for a scope, during which Detach waits. It is false once detached.
    class CtrlCall {
    public:
        explicit CtrlCall(CSsSession& session);
        CtrlCall(const CtrlCall&) = delete;
        CtrlCall& operator=(const CtrlCall&) = delete;
        ~CtrlCall();

        explicit operator bool() const { return m_pCtrl != nullptr; }
        IComponentAS* operator->() const { return m_pCtrl; }

    private:
        CSsSession& m_session;
        IComponentAS* m_pCtrl = nullptr;
    };

    struct PrivateChannel {
        std::uint8_t nChannelId = 0;  // 0 until the conference announces it
        bool bJoinRequested = false;
        bool bChannelJoinSuccess = false;
    };

    CSsSession(MC_Conference* pConf, IComponentAS* pSSCtrl);
    ~CSsSession() override = default;

    // session.cpp
    void ReportJoinOnceReady();
    void handle_msg_user_data_ind(const MC_Msg_User_Data* pMsg);

    // session_channel.cpp; the first two with m_lock held
    SsErrorCode JoinChannelInter(std::uint8_t nChannelId);
    SsErrorCode LeaveChannelInter(std::uint8_t nChannelId);
    void HandleChannelJoinCfm(const MC_Msg_Channel_Join& msg);

    // session_annotation.cpp; all with m_lock held
    SsErrorCode CreateRootKey();
    MC_Ref<MC_Reg_Edit> FindAnnotEdit(const std::string& name) const;
    MC_Ref<MC_Reg_Edit> CreateRegObject(MC_Reg_Key& key, const std::string& name);
    void DeleteRegObject(MC_Reg_Object& object);
    void ClearAnnotList();
    void ListAnnot(const MC_Reg_Object& object);

    // session_registry.cpp; the last two with m_lock held
    void HandleRegistryMsg(std::uint32_t dwMsgID, const MC_Message& msg);
    void HandleRegKeyCfm(const MC_Msg_Reg_Key& msg);
    void HandleRegKeyInd(const MC_Msg_Reg_Key& msg);
    void HandleDeleteKeyInd(const MC_Msg_Reg_Key& msg);
    void HandleRegObjCfm(const MC_Msg_Reg_Objects& msg);
    void HandleRegObjInd(const MC_Msg_Reg_Objects& msg);
    void OnRegAnnot(MC_Reg_Object& object);
    void HandleDeleteObjInd(const MC_Msg_Reg_Delete_Object& msg);
    void HandleEditUpdateInd(const MC_Msg_Edit_Update& msg);
    void AddPeerObject(std::uint16_t wKeyID, const _tag_reg_object& record);
    void RemoveKey(MC_Reg_Key& key);

    MC_Conference* const m_pVezo;

    // On the conference thread only.
    bool m_bReady = false;
    bool m_bUdpSocketReady = false;
    bool m_bNotifyJoinCfm = false;

    // Guards what follows, and makes each change of the registry one step. Never held in a CtrlCall's call.
    std::mutex m_lock;
    IComponentAS* m_pSSCtrl;
    std::uint32_t m_dwCtrlCalls = 0;  // running now
    std::condition_variable m_ctrlCallEnded;
    PrivateChannel m_nPrivateCodeChannel;
    MC_Ref<MC_Reg_Key> m_pRootKey;            // of the annotations; forgotten when the registry removes it
    std::vector<std::uint32_t> m_lstAnnotId;  // object ids; some may be gone already
};
