// Our RTP against that of the ffmpeg program, over UDP on this machine: it must decode what we send, and we
// what it sends, as the pictures that went in.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/media/codec/codec_rig.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace test {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 320;
constexpr int kHeight = 192;
constexpr int kPictures = 5;
constexpr double kSamePicture = 27;  // dB; two different screens score about 15
constexpr std::uint8_t kFfmpegPayloadType = 96;

Picture Screen(int seed) {
    return Picture::Pattern(kWidth, kHeight, seed);
}

bool IsH264(SsCodecType type) {
    return type == SS_CODEC_RTP_H264_HP;
}

// RTCP packet types 200 to 204 take the place of RTP's marker bit and payload type (RFC 5761, 4).
bool IsRtcp(const std::vector<std::uint8_t>& packet) {
    // With payload type 96 an RTP packet has 96 here, or 128 + 96 = 224 with the marker bit set,
    // so neither can be taken for RTCP.
    return packet.size() > 1 && packet[1] >= 200 && packet[1] <= 204;
}

// A UDP socket on the loopback address.
class UdpSocket {
public:
    // Port 0 lets the kernel choose a free one, which getsockname() then reports. A failed bind is
    // kept in bound_ and does not fail the test, since FreePortPair() tries ports that may be
    // taken.
    explicit UdpSocket(std::uint16_t port = 0) : fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        // 8 MiB are asked for, though the kernel may grant less. A test may read nothing until
        // ffmpeg has ended, so the whole stream has to wait in this buffer.
        constexpr int kBufferBytes = 8 << 20;
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &kBufferBytes, sizeof kBufferBytes);
        sockaddr_in address = Loopback(port);
        bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // The destructor closes fd_, so a copy would close the same descriptor twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() { close(fd_); }

    bool bound() const { return bound_; }
    std::uint16_t port() const { return port_; }

    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& packet) const {
        const sockaddr_in address = Loopback(port);
        sendto(fd_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address);
    }

    // Whatever has arrived.
    std::vector<std::vector<std::uint8_t>> TakeAll() const {
        std::vector<std::vector<std::uint8_t>> packets;
        std::vector<std::uint8_t> buffer(1 << 16);
        // Each recv() takes one datagram, and none is larger than the buffer. MSG_DONTWAIT makes
        // it return -1 once the queue is empty, which ends the loop, so a caller must know that
        // the sender has finished.
        for (ssize_t length; (length = recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT)) > 0;) {
            packets.emplace_back(buffer.begin(), buffer.begin() + length);
        }
        return packets;
    }

private:
    static sockaddr_in Loopback(std::uint16_t port) {
        return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    }

    int fd_;
    bool bound_ = false;
    std::uint16_t port_ = 0;
};

// An even port that is free, and the odd one above it for RTCP, as RTP wants them (RFC 3550, 11).
std::uint16_t FreePortPair() {
    for (;;) {
        // Clearing the lowest bit turns an odd port such as 40001 into 40000. The temporary socket
        // is closed at the end of this statement, so the port can be bound again below.
        const std::uint16_t port = UdpSocket().port() & ~1;
        // Both temporaries live until the condition has been evaluated, so the two ports are held
        // together, and they are closed again before the caller hands the number to ffmpeg. If
        // either is taken, the loop asks for another port.
        if (UdpSocket(port).bound() && UdpSocket(port + 1).bound()) return port;
    }
}

// Whether a socket of this machine has the port: its lines read "sl: address:port ...", in hexadecimal.
bool IsBound(std::uint16_t port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);
    // Two words are read from each line and getline() drops the rest. From a local address of
    // 0100007F:9C40, the part after the colon is 0x9C40, port 40000.
    for (std::string slot, local; table >> slot >> local && std::getline(table, line);) {
        if (std::stoul(local.substr(local.find(':') + 1), nullptr, 16) == port) return true;
    }
    return false;
}

// What a node would write into an SDP offer for our stream.
std::string SessionDescription(SsCodecType type, std::uint8_t payload_type, std::uint16_t port) {
    // The payload type must be the one our packets carry, as it ties them to the codec and the 90
    // kHz clock.
    std::ostringstream sdp;
    sdp << "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
        << "m=video " << port << " RTP/AVP " << int{payload_type} << "\r\n"
        << "a=rtpmap:" << int{payload_type} << (IsH264(type) ? " H264" : " H265") << "/90000\r\n";
    if (IsH264(type)) sdp << "a=fmtp:" << int{payload_type} << " packetization-mode=1\r\n";
    return sdp.str();
}

// The pictures came in order, each after the one before it or again, and none other among them.
void ExpectInOrder(const std::vector<Picture>& shown, int at_least) {
    ASSERT_FALSE(shown.empty());
    int screen = 0;
    for (const Picture& picture : shown) {
        // Each picture may move one screen forward at most: screens 0, 0, 1, 2 pass, while 0, 2
        // fails, because after the step to 1 the picture still does not match.
        if (Psnr(picture, Screen(screen)) <= kSamePicture) ++screen;
        ASSERT_GT(Psnr(picture, Screen(screen)), kSamePicture) << "picture " << &picture - shown.data();
    }
    // The index counts from 0, so an at_least of 2 asks that screen 1 was reached.
    EXPECT_GE(screen, at_least - 1);
}

class FfmpegInterop : public testing::TestWithParam<SsCodecType> {
protected:
    const TempDir folder;
};

INSTANTIATE_TEST_SUITE_P(, FfmpegInterop, testing::Values(SS_CODEC_RTP_SCC, SS_CODEC_RTP_H264_HP),
                         [](const auto& test) { return IsH264(test.param) ? "H264" : "H265"; });

TEST_P(FfmpegInterop, FfmpegDecodesOurStreamIntoThePicturesThatWentIn) {
    Sharer sharer(GetParam(), kWidth, kHeight);
    ASSERT_EQ(sharer.Init(), VC_OK);
    const std::uint16_t port = FreePortPair();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // ffmpeg opens it.
    std::ofstream(folder.File("stream.sdp"))
        << SessionDescription(GetParam(), sharer.params.stCodecInfo->ucPT, port);

    // It decodes on one thread, which gives each picture as it comes; the last waits for the next.
    ChildProcess ffmpeg({"ffmpeg",
                         "-v",
                         "error",
                         "-nostdin",
                         "-protocol_whitelist",
                         "file,udp,rtp",
                         "-probesize",
                         "32",
                         "-analyzeduration",
                         "0",
                         "-threads",
                         "1",
                         "-i",
                         folder.File("stream.sdp"),
                         "-frames:v",
                         std::to_string(kPictures),
                         "-fps_mode",
                         "passthrough",
                         "-f",
                         "rawvideo",
                         "-pix_fmt",
                         "bgr0",
                         "-y",
                         folder.File("out.raw")});
    // Datagrams sent before ffmpeg has bound the port would be lost, the start of the stream among
    // them. The wait also ends if ffmpeg exits early.
    ASSERT_TRUE(WaitUntil([&] { return IsBound(port) || !ffmpeg.Running(); })) << ffmpeg.Errors();

    const UdpSocket sender;
    // One screen more than ffmpeg is told to write: 0 to 5 for five pictures, as the fifth comes
    // out only with the next one.
    for (int screen = 0; screen <= kPictures; ++screen) {
        ASSERT_EQ(sharer.Encode(Screen(screen)), VC_OK);
        for (const Sent& packet : sharer.network.Take()) {
            sender.SendTo(packet.type == SS_MSP_DATA_RTCP ? port + 1 : port, packet.bytes);
        }
        std::this_thread::sleep_for(33ms);  // a capture's pace
    }
    ASSERT_EQ(ffmpeg.Wait(), 0) << ffmpeg.Errors();

    const std::string decoded = ReadFile(folder.File("out.raw"));
    const std::size_t picture_bytes = kWidth * kHeight * 4;
    // 320 * 192 * 4 = 245760 bytes a picture, 1228800 in all, with no header between them.
    ASSERT_EQ(decoded.size(), kPictures * picture_bytes);
    std::vector<Picture> shown;
    for (std::size_t offset = 0; offset < decoded.size(); offset += picture_bytes) {
        shown.push_back(Picture::FromBgrx(decoded.data() + offset, kWidth, kHeight));
    }
    // 5 / 2 = 2, so repeats may fill up the count as long as the last picture is screen 1 or
    // later.
    ExpectInOrder(shown, kPictures / 2);
}

TEST_P(FfmpegInterop, WeDecodeFfmpegsStreamIntoThePicturesThatWentIn) {
    {
        // The block closes the file, and so flushes it, before ffmpeg reads it.
        std::ofstream raw(folder.File("in.raw"), std::ios::binary);
        for (int screen = 0; screen < kPictures; ++screen) {
            const std::vector<Colour> pixels = Screen(screen).pixels;  // as B, G, R and an unused byte
            raw.write(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Colour));
        }
    }
    const UdpSocket receiver;
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    // RTP and RTCP both go to the one receiving port, so IsRtcp() has to tell them apart
    // afterwards.
    const std::string url = "rtp://127.0.0.1:" + std::to_string(receiver.port()) +
                            "?rtcpport=" + std::to_string(receiver.port()) + "&pkt_size=1200";
    // Raw video has no header, so its format, size and rate must be given before -i. The
    // zerolatency tuning turns off look-ahead and B-frames, so pictures leave the encoder in the
    // order they went in.
    std::vector<std::string> command{
        "ffmpeg",   "-v",      "error",   "-nostdin",  "-f",    "rawvideo",   "-pix_fmt",
        "bgr0",     "-s",      size,      "-r",        "10",    "-i",         folder.File("in.raw"),
        "-pix_fmt", "yuv420p", "-preset", "ultrafast", "-tune", "zerolatency"};
    for (const char* word : IsH264(GetParam())
                                ? std::vector{"-c:v", "libx264"}
                                : std::vector{"-c:v", "libx265", "-x265-params", "log-level=none"}) {
        command.emplace_back(word);
    }
    for (const char* word : {"-payload_type", "96", "-f", "rtp"})
        command.emplace_back(word);
    command.push_back(url);
    ChildProcess ffmpeg(command);
    // Once ffmpeg has ended, nothing more will be sent, so TakeAll() does not stop in the middle
    // of the stream.
    ASSERT_EQ(ffmpeg.Wait(), 0) << ffmpeg.Errors();

    Viewer viewer(GetParam(), kWidth, kHeight);
    SsCodecInfo offer = Offer(GetParam());
    offer.ucPT = kFfmpegPayloadType;
    viewer.params.aCodecInfo = {offer};
    ASSERT_EQ(viewer.Init(), VC_OK);
    std::vector<Picture> shown;
    for (const std::vector<std::uint8_t>& packet : receiver.TakeAll()) {
        EXPECT_EQ(
            viewer.Receive({.type = IsRtcp(packet) ? SS_MSP_DATA_RTCP : SS_MSP_DATA_RTP, .bytes = packet}),
            VC_OK);
        if (std::optional<Picture> picture = viewer.TakePicture()) shown.push_back(std::move(*picture));
    }
    ASSERT_EQ(shown.size(), std::size_t{kPictures});
    ExpectInOrder(shown, kPictures);
}

}  // namespace
}  // namespace test
