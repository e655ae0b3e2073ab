#include <new>

#include "media/codec/decoder_internal.h"
#include "media/codec/decoder_qor.h"
#include "media/codec/encoder_internal.h"
#include "media/codec/encoder_qor.h"
#include "util/log.h"

namespace {

template <class Codec>
std::unique_ptr<Codec> MakeOrNull() {
    return std::unique_ptr<Codec>(new (std::nothrow) Codec);
}

}  // namespace

std::unique_ptr<CSsEncoder> CSsEncoder::CreateCssEncoder(std::uint32_t encoder_type) {
    SS_INFO("CSsEncoder::CreateCssEncoder() encoder_type = " << encoder_type);
    if (encoder_type == SS_CODEC_VERSION_ENGINE) return MakeOrNull<CSsEncoderQor>();
    return MakeOrNull<CSsEncoderInternal>();
}

std::unique_ptr<CSsDecoder> CSsDecoder::CreateCssDecoder(std::uint32_t dwCodecVersion) {
    if (dwCodecVersion == SS_CODEC_VERSION_ENGINE) {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_CD, "CreateCssDecoder::Init CSsDecoderQor");
        return MakeOrNull<CSsDecoderQor>();
    }
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_CD, "CreateCssDecoder::Init CSsDecoderInternal");
    return MakeOrNull<CSsDecoderInternal>();
}

void CSsDecoder::DestroyCssDecoder(std::unique_ptr<CSsDecoder> pDecoder) {
    if (!pDecoder) SS_INFO("DestroyCssDecoder pDecoder is NULL");
}
