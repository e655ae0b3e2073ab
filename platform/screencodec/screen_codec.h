#pragma once

#include <cstdint>

// The lossless screen codec. Pixels are the bytes blue, green, red and one that is not carried; rows run
// top-down. An object is used by one thread at a time.

enum AsResult : std::uint32_t {
    AS_OK = 0,
    AS_ERR_NOT_READY = 1,  // no successful Init
    AS_ERR_NO_MEMORY = 12,
    AS_ERR_ARGUMENT = 22,      // a null pointer, or a geometry that is unsupported or not that of Init
    AS_ERR_NO_ROOM = 28,       // the frame does not fit the output buffer
    AS_ERR_NO_REFERENCE = 61,  // the frame builds on a picture that the decoder does not hold
    AS_ERR_BAD_FRAME = 74,
};

struct AsPicture {
    std::uint8_t* pixels = nullptr;
    std::uint32_t line_offset = 0;  // bytes from one row to the next
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bit_count = 0;
};

struct AsRect {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

class IAsEncoder {
public:
    virtual ~IAsEncoder() = default;

    // Only 32 bits a pixel. The next frame is a key frame.
    virtual AsResult Init(std::uint32_t width, std::uint32_t height, std::uint32_t bit_count) = 0;

    // `*length` is the room in `output` on entry and the frame's length, never 0, on return. From 16 x 16
    // pixels up, the size of the uncompressed picture is always room enough. A failure changes nothing.
    // The last three arguments are hints without effect: the encoder finds the changes itself, and it
    // has one quality.
    virtual AsResult Encode(const AsPicture* picture, std::uint32_t key_frame, std::uint8_t* output,
                            std::uint32_t* length, const AsRect* changed, const AsRect* bounds,
                            std::uint32_t quality) = 0;
};

class IAsDecoder {
public:
    virtual ~IAsDecoder() = default;

    // The decoder does not scale: the two sizes must be the same.
    virtual AsResult Init(std::uint32_t width, std::uint32_t height, std::uint32_t output_width,
                          std::uint32_t output_height, std::uint32_t bit_count) = 0;

    // Writes the whole picture, with 255 in each pixel's fourth byte. The data may be hostile: a frame
    // that is refused changes neither the picture nor the decoder. The latest frame may be given again.
    virtual AsResult Decode(const std::uint8_t* data, std::uint32_t length, const AsPicture* picture) = 0;
};

// Null when memory is short. There is one version of the codec.
inline constexpr std::uint32_t AS_CODEC_VERSION = 0;
IAsEncoder* CreateAsEncoder(std::uint32_t version);
IAsDecoder* CreateAsDecoder(std::uint32_t version);
void DestroyAsEncoder(IAsEncoder* encoder);
void DestroyAsDecoder(IAsDecoder* decoder);

// For std::unique_ptr.
struct AsCodecDeleter {
    void operator()(IAsEncoder* encoder) const { DestroyAsEncoder(encoder); }
    void operator()(IAsDecoder* decoder) const { DestroyAsDecoder(decoder); }
};
