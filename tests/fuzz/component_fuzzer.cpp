// A whole component, attached to a conference and sharing or viewing, fed what reaches it from the other
// nodes, the media server and its host.
//
//     u8 scene, then operations: u8 operation, u8 argument, u16 length (little-endian), the payload
//
// The scene's bit 0 makes the component the sharer, bits 1 and 2 pick the codec (Codec), bit 3 opens an
// annotation, and bit 4 gives control to kOther. The argument picks the sender (Sender) or a type.
//
// One component serves every input, since there can be only one in a process. Each input first brings it into
// its scene: a viewer gets the token taken from it and given to kHolder again, and its view started afresh; a
// sharer keeps a share that runs with the same codec. Afterwards the input waits until the decode task has
// taken all that was queued, so that what an input does happens during it.
//
// With SS_FUZZ_SEEDS=<the corpus folder> it writes its seeds, made from the other targets' seeds, into
// <the corpus folder>/component, and ends.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "component/ctrl.h"
#include "component/services/setting.h"
#include "platform/screencodec/screen_codec.h"
#include "roles/role.h"
#include "session/pdu_buffer.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/message_types.h"
#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/private_media.h"
#include "t120/communication/h/stream.h"
#include "tests/support/conference_fixture.h"
#include "tests/support/quiet_sink.h"
#include "tests/support/xvfb.h"

// ---- What no host can see: whether the decode task has taken everything.
//
// An explicit instantiation may name private members, so these hand out pointers to the few that tell.

template <class Tag, typename Tag::Type kMember>
struct Reach {
    friend typename Tag::Type MemberOf(Tag) { return kMember; }
};

// Only the instantiation may name the member, so its type is spelt out.
#define SS_FUZZ_REACH(Name, MemberType, Class, Member) \
    struct Name {                                      \
        using Type = MemberType Class::*;              \
        friend Type MemberOf(Name);                    \
    };                                                 \
    template struct Reach<Name, &Class::Member>;

SS_FUZZ_REACH(CurrentRole, std::atomic<CSsRole*>, CSsCtrl, m_pRole)
SS_FUZZ_REACH(RoleQueue, const std::unique_ptr<CSsPduBuffer>, CSsRole, m_pPduBuffer)
SS_FUZZ_REACH(RoleTaskState, std::atomic<std::uint32_t>, CSsRole, m_dwTaskState)
SS_FUZZ_REACH(QueueLock, std::mutex, CSsPduBuffer, m_lock)
SS_FUZZ_REACH(QueueSlots, std::vector<std::shared_ptr<SsPduEntry>>, CSsPduBuffer, m_pPDU)
SS_FUZZ_REACH(QueueHeld, std::shared_ptr<SsPduEntry>, CSsPduBuffer, m_pHeld)
SS_FUZZ_REACH(QueueInsert, std::uint32_t, CSsPduBuffer, m_dwInsertIndex)
SS_FUZZ_REACH(QueueHandle, std::uint32_t, CSsPduBuffer, m_dwHandleIndex)

#undef SS_FUZZ_REACH

namespace {

using Bytes = std::vector<std::uint8_t>;

// Nothing waits in the current role's queue, and its decode task holds nothing; or there is no task.
bool DecodeIdle(CSsCtrl& component) {
    CSsRole* role = (component.*MemberOf(CurrentRole{})).load();
    if (!role || (role->*MemberOf(RoleTaskState{})) == SS_TASK_STATE_NULL) return true;
    CSsPduBuffer& queue = *(role->*MemberOf(RoleQueue{}));
    const std::lock_guard lock(queue.*MemberOf(QueueLock{}));
    return (queue.*MemberOf(QueueSlots{})).empty() ||
           (queue.*MemberOf(QueueInsert{}) == queue.*MemberOf(QueueHandle{}) &&
            !(queue.*MemberOf(QueueHeld{})));
}

// ---- The input

enum Operation : std::uint8_t {
    kPeerData,           // from the sender; argument bit 7: a key frame
    kServerData,         // from the top media server
    kMediaServerSignal,  // argument: the message type
    kMedia,              // argument: the data type, RTP or RTCP among others
    kToken,
    kUserJoin,  // the payload is the record; the sender its node
    kUserLeave,
    kAnnotationData,    // argument bit 0: a laser pointer's
    kAnnotationDelete,  // u32 annotation id; argument bit 0: a laser pointer's
    kProperty,          // argument: the property id; set, then read back
    kPrivilege,         // u32 type, u32 action: the host's grant or request for the sender
    kWindowInput,       // u32 message, u32 wParam, u32 lParam, for the viewer's window
    kAudioShare,        // u8 message type, u8 token type, u8 user type, u32 user
    kOperationCount,
};

enum Sender : std::uint8_t { kHolder, kOther, kMe, kTopServer, kSenderCount };

enum Codec : std::uint8_t { kScreenCodec, kH264, kH265Scc, kH265 };

struct Scene {
    bool sharer = false;
    Codec codec = kScreenCodec;
    bool annotation = false;
    bool control = false;

    static Scene Of(std::uint8_t byte) {
        return {.sharer = (byte & 1) != 0,
                .codec = static_cast<Codec>((byte >> 1) & 3),
                .annotation = (byte & 8) != 0,
                .control = (byte & 16) != 0};
    }
    std::uint8_t Byte() const {
        return static_cast<std::uint8_t>(sharer | codec << 1 | annotation << 3 | control << 4);
    }
    SsCodecType Type() const {
        switch (codec) {
            case kH264:
                return SS_CODEC_RTP_H264_HP;
            case kH265Scc:
                return SS_CODEC_RTP_SCC;
            case kH265:
                return SS_CODEC_RTP_H265;
            default:
                return SS_CODEC_TCP_1_0;
        }
    }
};

// The viewer's picture; small, so that decoding is quick.
constexpr std::uint16_t kViewWidth = 128;
constexpr std::uint16_t kViewHeight = 96;
constexpr std::uint16_t kBitRate = 1920;
constexpr std::uint32_t kPpi = 96 | 96 << 16;
constexpr std::uint8_t kSessionId = 2;
// In the argument of kPeerData.
constexpr std::uint8_t kKeyFrame = 0x80;
constexpr std::uint32_t kTokenParamId = 1;

// ---- Writing messages

class Writer {
public:
    template <class Number>
    Writer& operator<<(Number value) {
        for (std::size_t byte = 0; byte < sizeof value; ++byte) {
            bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * byte)));
        }
        return *this;
    }
    Writer& Append(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // One operation.
    Writer& Add(Operation operation, std::uint8_t argument, std::span<const std::uint8_t> payload) {
        *this << operation << argument << static_cast<std::uint16_t>(payload.size());
        return Append(payload);
    }
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

template <class Message>
Bytes Serialized(const Message& message) {
    CSsStream stream;
    message.Serialize(stream);
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetLength()};
}

Bytes TokenHeld(std::uint32_t holder) {
    return (Writer() << SS_TOKEN_HELD << SS_TOKEN_TYPE_NODE << std::uint8_t{SS_USER_TYPE_NODE} << holder
                     << std::uint8_t{0} << std::uint32_t{0})
        .bytes();
}

Bytes TokenFree() {
    return (Writer() << SS_TOKEN_FREE << SS_TOKEN_TYPE_NODE << std::uint8_t{SS_USER_TYPE_NODE} << SS_NODE_NONE
                     << std::uint8_t{0} << std::uint32_t{0})
        .bytes();
}

// This node's own entry for the codec, as the media server would pass it on.
SsCodecInfo CodecEntry(SsCodecType type) {
    for (const SsCodecInfo& codec : CSsSetting::GetInstance()->GetDecoderInfoLocal().aCodecInfo) {
        if (codec.eType == type) return codec;
    }
    return {.wSize = SsCodecInfo::kSize, .eType = type};
}

Bytes ShareState(const Scene& scene, std::uint32_t holder, SsSubState sub_state) {
    const SsShareState state{.Size = SsShareState::kSize,
                             .MajorState = SS_MAJOR_STATE_SHARING,
                             .SubState = sub_state,
                             .stEncodeInfo = CodecEntry(scene.Type()),
                             .wWidth = kViewWidth,
                             .wHeight = kViewHeight,
                             .MaxBitRate = kBitRate,
                             .dwPPI = kPpi,
                             .dwUserType = SS_USER_TYPE_NODE,
                             .dwSenderID = holder};
    CSsSignalShareState signal;
    signal.Create(&state);
    return Serialized(signal);
}

Bytes StateConfirmation(std::uint32_t sharer) {
    return Serialized(CSsSignalShareStateCfm(
        {.Size = SsShareStateCfm::kSize, .Result = VC_OK, .Sender = sharer, .UserType = SS_USER_TYPE_NODE}));
}

// The answer to the consultation has the layout of its request.
Bytes CodecsOffered(const Scene& scene) {
    SsDecodersInfo offer = CSsSetting::GetInstance()->GetDecoderInfoLocal();
    std::erase_if(offer.aCodecInfo, [&](const SsCodecInfo& codec) { return codec.eType != scene.Type(); });
    CSsSingnalConsulDecodersReq request;
    request.Create(&offer);
    return Serialized(request);
}

// ---- The host

class Host final : public test::QuietSink {
public:
    std::atomic<bool> sharing = false;
    std::atomic<bool> consulted = false;

    std::uint32_t OnShareNotify(std::uint32_t type, std::uint32_t, std::uint32_t state, const void*,
                                std::uint32_t, std::uint32_t) override {
        if (type == COMPT_MSG_AS_ON_SHARING_CAPBILITY) sharing = state == SS_CAP_SHARING;
        if (type == SS_NOTIFY_CONSULTED) consulted = true;
        return 0;
    }
};

// ---- The component, in its conference

class Fixture {
public:
    Fixture() {
        component_.RegSink(&host_);
        const SsComParam parameters;
        component_.Initialize(&parameters);
        component_.AttachSessionInfo(&node_.conference(), kSessionId, 0, 0, nullptr);
        if (!test::PumpUntil({&node_}, [this] { return host_.consulted.load(); })) std::abort();
    }

    void Run(std::span<const std::uint8_t> input) {
        node_.Pump();
        if (input.empty()) return;
        const Scene scene = Scene::Of(input[0]);
        Enter(scene);
        for (std::size_t at = 1; at + 4 <= input.size();) {
            const std::size_t length =
                std::min<std::size_t>(input[at + 2] | input[at + 3] << 8, input.size() - at - 4);
            // A copy of its own, so that a read past the payload shows.
            const Bytes payload(input.begin() + at + 4, input.begin() + at + 4 + length);
            Apply(static_cast<Operation>(input[at] % kOperationCount), input[at + 1], payload);
            at += 4 + length;
        }
        Leave(scene);
        if (!test::WaitUntil([this] { return DecodeIdle(component_); })) std::abort();
    }

    std::uint32_t Me() const { return node_.id(); }

private:
    std::uint32_t NodeOf(std::uint8_t argument) {
        switch (argument % kSenderCount) {
            case kHolder:
                return Me() + 1;
            case kOther:
                return Me() + 2;
            case kMe:
                return Me();
            default:
                return node_.conference().get_top_ms_node_id();
        }
    }

    void Token(const Bytes& bytes) {
        const SsTokenParameter parameter{kTokenParamId, static_cast<std::uint16_t>(bytes.size()),
                                         bytes.data()};
        component_.SH_OnTokenParameterInd(&parameter, 0);
    }
    void Signal(SsMspMsgType type, const Bytes& bytes) {
        component_.OnReceiveMspMsg(type, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }

    void Enter(const Scene& scene) {
        if (scene.sharer) {
            Token(TokenHeld(Me()));
            if (!host_.sharing || scene.codec != share_codec_) {
                component_.SH_Stop();
                Signal(SS_MSG_TYPE_CONSULT_DECODERS_CFM, CodecsOffered(scene));
                component_.SH_Start();
                Signal(SS_MSG_TYPE_STATE_CFM, StateConfirmation(Me()));
                share_codec_ = scene.codec;
            }
            if (scene.annotation) component_.SH_BeginAnno();
        } else {
            Token(TokenFree());
            Token(TokenHeld(NodeOf(kHolder)));
            Signal(SS_MSG_TYPE_STATE_IND, ShareState(scene, NodeOf(kHolder), SS_SUB_STATE_NORMAL));
            if (scene.annotation) {
                Signal(SS_MSG_TYPE_STATE_IND, ShareState(scene, NodeOf(kHolder), SS_SUB_STATE_ANNO));
            }
        }
        if (scene.control) {
            const std::uint32_t holder = scene.sharer ? Me() : NodeOf(kHolder);
            const std::uint32_t controller = scene.sharer ? NodeOf(kOther) : Me();
            Grant(holder, controller);
        }
    }

    // What the scene gave is taken back, so that the next scene starts from its own.
    void Leave(const Scene& scene) {
        if (!scene.sharer) return;
        component_.SetUserPrivilege(NodeOf(kOther), SS_PRIVILEGE_CONTROL, SS_CONTROL_RELEASE);
        if (scene.annotation) component_.SH_EndAnno();
    }

    // A sharer's host grants; a viewer hears the grant from the holder.
    void Grant(std::uint32_t holder, std::uint32_t controller) {
        if (holder == Me()) {
            component_.SetUserPrivilege(controller, SS_PRIVILEGE_CONTROL, SS_CONTROL_GRANT);
            return;
        }
        CSsCoreCmdPDUSignal grant;
        grant.m_CmdSubType = SHCORE_CMDPDU_RCCMD_GRANTCONTROL;
        grant.m_CmdParam1 = controller;
        grant.m_CmdParam2 = holder;
        CSsStream stream;
        grant.HandleSerialize(stream);
        const Bytes pdu(stream.GetBuffer(), stream.GetBuffer() + stream.GetLength());
        component_.OnReceiveSessionData(holder, pdu.data(), static_cast<std::uint32_t>(pdu.size()), 0,
                                        SS_PACKET_PEER);
    }

    template <class Record>
    static Record Read(const Bytes& payload) {
        Record record{};
        if (!payload.empty()) std::memcpy(&record, payload.data(), std::min(sizeof record, payload.size()));
        return record;
    }

    void Apply(Operation operation, std::uint8_t argument, const Bytes& payload) {
        const auto* data = payload.data();
        const auto size = static_cast<std::uint32_t>(payload.size());
        const auto short_size = static_cast<std::uint16_t>(size);
        switch (operation) {
            case kPeerData:
                component_.OnReceiveSessionData(NodeOf(argument), data, size, (argument & kKeyFrame) != 0,
                                                SS_PACKET_PEER);
                return;
            case kServerData:
                component_.OnReceiveSessionData(NodeOf(kTopServer), data, size, 0, SS_PACKET_TOP_MS);
                return;
            case kMediaServerSignal:
                component_.OnReceiveMspMsg(argument, data, short_size);
                return;
            case kMedia:
                component_.OnReceiveMspData(argument, data, short_size);
                return;
            case kToken:
                return Token(payload);
            case kUserJoin:
            case kUserLeave: {
                SsUserJoinInfo user = Read<SsUserJoinInfo>(payload);
                user.dwNodeId = NodeOf(argument);
                return operation == kUserJoin ? component_.UserJoin(&user) : component_.UserLeave(&user);
            }
            case kAnnotationData: {
                const char* name = argument & 1 ? "Laser1" : "Annot1";
                component_.HandleEditUpdate(name, data, size);
                return;
            }
            case kAnnotationDelete:
                component_.HandleEditDelete(Read<std::uint32_t>(payload), argument & 1);
                return;
            case kProperty: {
                component_.SH_SetProp(argument, data, size);
                Bytes value(size);
                component_.SH_GetProp(argument, value.data(), size);
                return;
            }
            case kPrivilege: {
                const auto [type, action] = Read<std::array<std::uint32_t, 2>>(payload);
                component_.SetUserPrivilege(NodeOf(argument), type, action);
                component_.SH_ReqPrivilege(type);
                return;
            }
            case kWindowInput: {
                const auto [message, wparam, lparam] = Read<std::array<std::uint32_t, 3>>(payload);
                component_.SH_InputWindowMsg(message, wparam, static_cast<std::int32_t>(lparam), 0, 0);
                return;
            }
            case kAudioShare: {
                const auto [message, token, user_type, user] = Read<AudioToken>(payload);
                component_.NotifyTokenInd(message, token, user_type, user);
                return;
            }
            case kOperationCount:
                return;
        }
    }

    struct AudioToken {
        std::uint8_t message = 0;
        std::uint8_t token = 0;
        std::uint8_t user_type = 0;
        std::uint32_t user = 0;
    };

    test::Xvfb display_{{.width = 320, .height = 240}};
    test::ConferenceServer server_{{.codecs = conference::CodecOffer::kScreenOnly}};
    test::ConferenceNode node_{server_.socket()};
    Host host_;
    CSsCtrl component_;
    Codec share_codec_ = kScreenCodec;
};

// ---- Seeds

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<Bytes> ReadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        paths.push_back(entry.path());
    std::ranges::sort(paths);
    std::vector<Bytes> files;
    files.reserve(paths.size());
    for (const auto& path : paths)
        files.push_back(ReadFile(path));
    return files;
}

// The records of the RTP target's seeds: u8 flag (1 for RTCP), u16 length in network order, the packet. The
// packets get the payload type of this node's entry for the codec.
void AddPackets(Writer& seed, const Bytes& records, SsCodecType codec) {
    constexpr std::uint8_t kMarker = 0x80;
    for (std::size_t at = 0; at + 3 <= records.size();) {
        const std::size_t length =
            std::min<std::size_t>(records[at + 1] << 8 | records[at + 2], records.size() - at - 3);
        Bytes packet(records.begin() + at + 3, records.begin() + at + 3 + length);
        const bool rtcp = records[at] & 1;
        if (!rtcp && packet.size() > 1) packet[1] = (packet[1] & kMarker) | CodecEntry(codec).ucPT;
        seed.Add(kMedia, rtcp ? SS_MSP_DATA_RTCP : SS_MSP_DATA_RTP, packet);
        at += 3 + length;
    }
}

// A black picture of the viewer's size, as a screen-codec key frame from kHolder.
Bytes ScreenCodecKeyFrame(std::uint32_t holder) {
    const std::unique_ptr<IAsEncoder, AsCodecDeleter> encoder(CreateAsEncoder(AS_CODEC_VERSION));
    Bytes pixels(std::size_t{kViewWidth} * kViewHeight * 4);
    Bytes frame(pixels.size());
    const AsPicture picture{pixels.data(), kViewWidth * 4u, kViewWidth, kViewHeight, 32};
    auto length = static_cast<std::uint32_t>(frame.size());
    encoder->Init(kViewWidth, kViewHeight, 32);
    encoder->Encode(&picture, 1, frame.data(), &length, nullptr, nullptr, 0);

    CSsPrivateCodecMedia combo;
    combo.SrcID = holder;
    combo.Create(frame.data(), length, /*bCopy=*/true, /*bKey=*/true);
    combo.m_ssPrivateCodecRect.Create(frame.data(), length, /*bCopy=*/true, /*bKey=*/true);
    CSsStream stream;
    combo.Serialize(stream);
    return {stream.GetBuffer(), stream.GetBuffer() + stream.GetLength()};
}

void WriteSeeds(const std::filesystem::path& corpus, std::uint32_t me) {
    const std::uint32_t holder = me + 1;
    const auto peer_messages = ReadFolder(corpus / "peer_messages");
    const auto rtcp = ReadFolder(corpus / "rtcp");
    const std::filesystem::path out = corpus / "component";
    std::filesystem::create_directories(out);
    const auto save = [&](const char* name, const Writer& seed) {
        std::ofstream(out / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.bytes().data()),
                   static_cast<std::streamsize>(seed.bytes().size()));
    };
    const auto all_peer_messages = [&](Writer& seed, Sender sender) -> Writer& {
        for (const Bytes& message : peer_messages)
            seed.Add(kPeerData, sender, message);
        return seed;
    };
    const auto all_rtcp = [&](Writer& seed) -> Writer& {
        for (const Bytes& packet : rtcp)
            seed.Add(kMedia, SS_MSP_DATA_RTCP, packet);
        return seed;
    };

    Writer screen_view;
    screen_view << Scene{.codec = kScreenCodec, .control = true}.Byte();
    screen_view.Add(kPeerData, kHolder | kKeyFrame, ScreenCodecKeyFrame(holder));
    save("view_screen_codec", all_peer_messages(screen_view, kHolder));

    const std::array<std::tuple<const char*, Codec, const char*>, 2> videos{
        {{"view_h264", kH264, "h264"}, {"view_h265", kH265Scc, "h265"}}};
    for (const auto& [name, codec, file] : videos) {
        Writer view;
        view << Scene{.codec = codec}.Byte();
        AddPackets(view, ReadFile(corpus / "rtp_input" / file), Scene{.codec = codec}.Type());
        save(name, view);
    }

    Writer annotated_view;
    annotated_view << Scene{.annotation = true}.Byte();
    annotated_view.Add(kPeerData, kHolder | kKeyFrame, ScreenCodecKeyFrame(holder));
    const Bytes mark = ReadFolder(corpus / "annotation").front();
    annotated_view.Add(kAnnotationData, 0, mark)
        .Add(kAnnotationDelete, 0, (Writer() << std::uint32_t{1}).bytes());
    save("view_annotation", annotated_view);

    Writer server_view;
    server_view << Scene{}.Byte();
    server_view
        .Add(kMediaServerSignal, SS_MSG_TYPE_STATE_IND,
             ShareState({.codec = kH264}, holder, SS_SUB_STATE_NORMAL))
        .Add(kToken, 0, TokenHeld(me + 2))
        .Add(kUserJoin, kOther, Writer().bytes())
        .Add(kUserLeave, kOther, Writer().bytes());
    save("view_changes", server_view);

    Writer screen_share;
    screen_share << Scene{.sharer = true, .control = true}.Byte();
    all_rtcp(all_peer_messages(screen_share, kOther));
    save("share_screen_codec", screen_share);

    Writer video_share;
    video_share << Scene{.sharer = true, .codec = kH264, .control = true}.Byte();
    all_rtcp(all_peer_messages(video_share, kOther));
    save("share_h264", video_share);

    Writer annotated_share;
    annotated_share << Scene{.sharer = true, .annotation = true}.Byte();
    annotated_share.Add(kAnnotationData, 0, mark)
        .Add(kProperty, SS_PROP_ANNO_DYNAMIC_BG, (Writer() << std::uint32_t{1}).bytes());
    save("share_annotation", annotated_share);
}

// Made on first use, after the library's own singletons, so that it goes before them at the end.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fixture& fixture = TheFixture();
    if (const char* corpus = std::getenv("SS_FUZZ_SEEDS")) {
        WriteSeeds(corpus, fixture.Me());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TheFixture().Run({data, size});
    return 0;
}
