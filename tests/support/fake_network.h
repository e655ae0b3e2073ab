#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "t120/communication/h/network.h"

namespace test {

// One call that a FakeNetwork took. What its route does not have stays 0.
struct Sent {
    enum Route { kMedia, kMspMessage, kSessionData, kPrivateChannel };

    Route route = kMedia;
    std::uint8_t type = 0;  // by route: SsMspDataType, SsMspMsgType or SsPacketType
    std::vector<std::uint8_t> bytes;
    std::uint32_t destination = 0;
    bool reliable = false;
    std::uint32_t priority = 0;
    std::uint32_t data_id = 0;
    bool key = false;

    bool operator==(const Sent&) const = default;
};

// Records what is sent, from any thread. It has no registry; derive from it to follow annotations.
// Link ss_session or ss_messages.
class FakeNetwork : public CSsNetwork {
public:
    static constexpr std::uint32_t kNodeId = 7;
    static constexpr std::uint32_t kTopMsNodeId = 900;
    static constexpr std::uint32_t kUserIdOffset = 1000;  // a node's user id is its own plus this

    // With `deliver`, each send is passed to it on the sender's thread, and not recorded.
    explicit FakeNetwork(std::function<void(const Sent&)> deliver = {}) : deliver_(std::move(deliver)) {}

    // What was sent since the last call.
    std::vector<Sent> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(sent_, {});
    }

    std::atomic<SsErrorCode> send_result = VC_OK;
    std::atomic<bool> in_private_channel = false;

    SsErrorCode SendData(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override {
        return Record({Sent::kMedia, type, {data, data + length}});
    }
    SsErrorCode SendMspMsg(std::uint8_t type, const std::uint8_t* data, std::uint16_t length) override {
        return Record({Sent::kMspMessage, type, {data, data + length}});
    }
    SsErrorCode SendSessionData(std::uint32_t to, bool reliable, std::uint32_t priority,
                                const std::uint8_t* data, std::uint32_t length, std::uint32_t id, bool key,
                                std::uint8_t type) override {
        return Record({Sent::kSessionData, type, {data, data + length}, to, reliable, priority, id, key});
    }
    SsErrorCode SendDataPrivateChannel(std::uint32_t to, bool reliable, std::uint32_t priority,
                                       const std::uint8_t* data, std::uint32_t length, std::uint32_t id,
                                       bool key) override {
        return Record({Sent::kPrivateChannel, 0, {data, data + length}, to, reliable, priority, id, key});
    }
    SsErrorCode JoinPrivateChannel() override {
        in_private_channel = true;
        return VC_OK;
    }
    SsErrorCode LeavePrivateChannel() override {
        in_private_channel = false;
        return VC_OK;
    }

    SsErrorCode JoinSession(MC_Conference*, std::uint8_t, std::uint8_t, std::uint8_t,
                            const std::uint8_t*) override {
        return VC_OK;
    }
    void ExitSession() override {}
    std::uint32_t GetUserIDByNode(std::uint32_t node) override { return node + kUserIdOffset; }
    std::uint32_t GetUserID(std::uint32_t node) override { return GetUserIDByNode(node); }
    std::uint32_t GetNodeID() override { return kNodeId; }
    std::uint32_t GetTopMSNodeID() override { return kTopMsNodeId; }
    void SetEnableRtpEncrypt(bool) override {}
    bool QueryFlag(std::uint32_t) override { return true; }
    std::uint32_t GetVezoWord() override { return 0; }
    SsErrorCode OnAnnoBegin(bool) override { return VC_OK; }
    SsErrorCode OnAnnoEnd(bool) override { return VC_OK; }
    MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t, std::uint32_t) override { return nullptr; }
    MC_Ref<MC_Reg_Edit> GetAnnotEdit(std::uint32_t, std::uint32_t) override { return nullptr; }
    SsErrorCode DeleteAnnotEdit(std::uint32_t, std::uint32_t) override { return VC_OK; }
    void SendEditData(std::uint32_t, std::uint32_t, const std::uint8_t*, std::uint32_t, std::uint32_t,
                      std::uint32_t) override {}

private:
    SsErrorCode Record(Sent sent) {
        if (deliver_) {
            deliver_(sent);
        } else {
            const std::lock_guard lock(mutex_);
            sent_.push_back(std::move(sent));
        }
        return send_result;
    }

    const std::function<void(const Sent&)> deliver_;
    std::mutex mutex_;
    std::vector<Sent> sent_;  // guarded by mutex_
};

}  // namespace test
