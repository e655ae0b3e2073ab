#pragma once

#include <cstdint>

// The records and codes that the operations of IComponentAS take. Unless a comment says otherwise, the
// caller owns a record and the library keeps no pointer to it.

// An X window id; 0 is no window.
using SsWindow = std::uintptr_t;

struct SsSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const SsSize&) const = default;
};

// Right and bottom lie just outside.
struct SsRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const SsRect&) const = default;
};
static_assert(sizeof(SsRect) == 16);

// ---- Life cycle

// With one of these as the device or OS type, a viewer keeps the picture in buffers for the host to read
// (SH_LockScreenData); with any other value it draws into the window given to SH_Attach.
inline constexpr std::uint16_t SS_DEVICE_EXTERNAL_RENDER = 3;
inline constexpr std::uint16_t SS_OS_EXTERNAL_RENDER_A = 3;
inline constexpr std::uint16_t SS_OS_EXTERNAL_RENDER_B = 4;

// Conference modes are 0 to this value, which is also the default.
inline constexpr std::uint32_t SS_VEZO_MODE_LAST = 2;

struct SsComParam {
    std::uint16_t wDevType = 0;
    std::uint32_t dwOsType = 0;  // the low 16 bits count
    char szLogPath[236] = {};    // trace directory for the media engine
    std::uint32_t nVezoMode = SS_VEZO_MODE_LAST;
    std::uint32_t dwDataBitRate = 0;  // kbit/s; 0 keeps the default
    std::uint32_t dwMyUserId = 0;
};

// A participant of this kind is not entered in the user table.
inline constexpr std::uint32_t SS_PARTICIPANT_UNLISTED = 5;

struct SsUserJoinInfo {
    std::uint32_t dwNodeId = 0;
    std::uint32_t dwUserId = 0;
    std::uint32_t dwOldNodeId = 0;
    std::uint32_t dwDevType = 0;  // kept, not interpreted
    std::uint32_t dwOsType = 0;
    std::uint32_t dwKind = 0;
};
static_assert(sizeof(SsUserJoinInfo) == 24);

// ---- The share token

// A token indication, as the conference handed it to the host.
struct SsTokenParameter {
    std::uint32_t dwParamId = 0;
    std::uint16_t wLen = 0;
    const std::uint8_t* pData = nullptr;
};

enum SsTokenMsgType : std::uint8_t { SS_TOKEN_HELD = 2, SS_TOKEN_FREE = 3 };

enum SsTokenType : std::uint8_t {
    SS_TOKEN_TYPE_ANONYMOUS = 0,  // the holder is recorded as SS_NODE_ANY
    SS_TOKEN_TYPE_NODE = 1,
};

enum SsUserType : std::uint32_t {
    SS_USER_TYPE_NODE = 0,     // a participant that shares through this library
    SS_USER_TYPE_RELAYED = 1,  // a share that reaches the conference through another node
};

inline constexpr std::uint32_t SS_NODE_NONE = 0;
inline constexpr std::uint32_t SS_NODE_ANY = 0xFFFFFFFF;

// ---- What is shared

enum SsShareType : std::uint32_t {
    SS_SHARE_TYPE_DESKTOP = 0,
    SS_SHARE_TYPE_APP = 1,
    SS_SHARE_TYPE_RECT = 2,  // accepted, but delivers no picture
    SS_SHARE_TYPE_CAMERA = 3,
};

enum SsCodecType : std::int32_t {
    SS_CODEC_NONE = -1,
    SS_CODEC_TCP_1_0 = 0,  // the lossless screen codec
    SS_CODEC_RTP_H264_BP = 1,
    SS_CODEC_RTP_H264_HP = 2,
    SS_CODEC_RTP_H265 = 3,
    SS_CODEC_RTP_SCC = 4,
    SS_CODEC_TCP_H265 = 5,
    SS_CODEC_TCP_SCC = 6,
};

enum SsCaptureType : std::uint32_t {
    SC_CAPTURE_GDI = 0,
    SC_CAPTURE_MD = 1,
    SC_CAPTURE_GDIEX = 2,
    SC_CAPTURE_MAGOLD = 3,
    SC_CAPTURE_MAC = 4,
    SC_CAPTURE_ANDROID = 5,
    SC_CAPTURE_VIEW = 6,
    SC_CAPTURE_DXGI = 7,
    SC_CAPTURE_SERIALGDI = 8,
    SC_CAPTURE_SERIALGDIEX = 9,
    SC_CAPTURE_MAGEX = 10,
};

struct SsAppWndInfo {
    SsWindow hWnd = 0;
    char16_t* szWindowText = nullptr;  // zero-terminated UTF-16; the host frees it with std::free
    void* hIcon = nullptr;             // an HICON of platform/win32, or null; not the host's to free
    std::uint32_t bChecked = 0;        // 1 when the window is being shared
};

enum SsAppAction : std::uint32_t { SS_APP_REMOVE = 0, SS_APP_ADD = 1 };

enum SsExcludeAction : std::uint32_t {
    SS_TRANSPARENT_REMOVE = 0,
    SS_TRANSPARENT_ADD = 1,
    SS_IGNORED_REMOVE = 6,
    SS_IGNORED_ADD = 7,
};

// Both texts are zero-terminated.
struct SsCameraInfo {
    char szCameraName[256] = {};
    char szCameraID[1024] = {};
};
static_assert(sizeof(SsCameraInfo) == 1280);

enum SsDisplayEventId : std::uint32_t {
    SS_DISPLAY_EVENT_SESSION = 1,
    SS_DISPLAY_EVENT_DPI = 2,
    SS_DISPLAY_EVENT_DISPLAY = 3,
};

// ---- Windows

// The first two are handled alike.
enum SsAttachType : std::int32_t {
    SS_ATTACH_VIEW = 4,
    SS_ATTACH_ANNOTATION = 5,
    SS_ATTACH_CAMERA_PREVIEW = 6,
};

enum SsLockOperation : std::uint32_t { SS_RENDER_LOCK = 0, SS_RENDER_UNLOCK = 1 };

// ---- Remote control

enum SsPrivilegeType : std::uint32_t { SS_PRIVILEGE_CONTROL = 1, SS_PRIVILEGE_ANNOTATION = 2 };

enum SsControlAction : std::uint32_t {
    SS_CONTROL_RELEASE = 0,
    SS_CONTROL_GRANT = 1,
    SS_CONTROL_REQUEST = 3,
    SS_CONTROL_NOTIFY = 4,
};

// ---- Audio share

enum SsAudioShareType : std::uint32_t { SS_AUDIO_SHARE_NONE = 0, SS_AUDIO_SHARE_A = 1, SS_AUDIO_SHARE_B = 2 };

// ---- Rates and statistics

enum SsFrameRateControl : std::uint32_t {
    SS_FRAME_RATE_KEEP = 0,
    SS_FRAME_RATE_RAISE = 1,
    SS_FRAME_RATE_LOWER = 2,
};

enum SsFrameRateKind : std::uint32_t {
    SS_FRAME_RATE_CURRENT = 0,
    SS_FRAME_RATE_LOW_MARK = 1,
    SS_FRAME_RATE_HIGH_MARK = 2,
};

struct SsFrameRateInfo {
    std::uint32_t dwFrameRate = 0;
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
};

struct SsAuxStatistics {
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwReserved1 = 0;  // never written
    float fFrameRate = 0;
    std::uint32_t dwReserved2 = 0;  // never written
    std::uint32_t dwBitRate = 0;
};
static_assert(sizeof(SsAuxStatistics) == 24);

struct SsEncodeInfo {
    std::uint32_t dwFrameRate = 0;
    std::uint32_t dwBitRate = 0;  // kbit/s
    std::uint32_t dwWidth = 0;
    std::uint32_t dwHeight = 0;
    std::uint32_t dwFrameRateByBitRate = 0;
};
static_assert(sizeof(SsEncodeInfo) == 20);
