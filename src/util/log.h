#pragma once

#include <cstdint>
#include <string>

#include "platform/util/trace.h"
#include "screenshare/error_codes.h"

// Every log is one statement. A message is a chain of << operands, and is not evaluated when the trace
// level is below the line's:
//
//     SS_INFO("==> CSsRole::Init node:" << dwNodeID);

inline constexpr const char* SS_TAG = "[VCSS] ";
inline constexpr const char* SS_TAG_AS = "[VCAS] ";
inline constexpr const char* SS_TAG_CL = "[VCCL] ";
inline constexpr const char* SS_TAG_AP = "[VCAP] ";
inline constexpr const char* SS_TAG_CD = "[VCCD] ";
inline constexpr const char* SS_TAG_SC = "[VCSC] ";
inline constexpr const char* SS_TAG_STEP = "[VCSS] [O]";

// ---- Plain lines. With another tag: MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AS, message).

#define SS_ERROR(...) MC_TRACE(MC_TRACE_ERROR, SS_TAG, __VA_ARGS__)
#define SS_WARN(...) MC_TRACE(MC_TRACE_WARNING, SS_TAG, __VA_ARGS__)
#define SS_INFO(...) MC_TRACE(MC_TRACE_NORMAL, SS_TAG, __VA_ARGS__)
#define SS_DETAIL(...) MC_TRACE(MC_TRACE_DETAIL, SS_TAG, __VA_ARGS__)

// ---- Failures

// Logs an error and yields `code`:   if (!pFrame) return SS_FAIL(SS_ERR_INVALIDPARAM, "no frame");
#define SS_FAIL(code, ...) (SS_ERROR(__VA_ARGS__), (code))

// Yields the result of `call`. One that is not VC_OK is logged as an error: the message, then the result.
#define SS_CHECK(call, ...)                                         \
    [&](SsErrorCode ssChecked) {                                    \
        if (ssChecked != VC_OK) SS_ERROR(__VA_ARGS__ << ssChecked); \
        return ssChecked;                                           \
    }(call)

// Returns from the calling function when `call` fails.
#define SS_TRY(call)                                                              \
    do {                                                                          \
        if (const SsErrorCode ssTried = (call); ssTried != VC_OK) return ssTried; \
    } while (false)

// The same, and logs the failure as SS_CHECK does.
#define SS_TRY_LOG(call, ...) SS_TRY(SS_CHECK(call, __VA_ARGS__))

// Logs an error and keeps it as the failure text that the next event-track record carries.
#define SS_RECORD_FAILURE(...) void(SsFailureLine(SS_TAG, __FILE__, __LINE__) << __VA_ARGS__)

// ---- Numbered steps:   [O][Sharer][Start][Step][5/14][init cap][Ret:0, W:1920]

struct SsStepSequence {
    const char* szPrefix;  // "[Sharer][Start]"
    std::uint32_t dwTotal;
    MC_Trace_Level eLevel = MC_TRACE_NORMAL;
};

// The step number of a refusal, or of a sequence that skips all its steps.
inline constexpr std::uint32_t SS_STEP_REFUSED = 99;

// SS_STEP(kStart, 2, "begin to start share", "MajorState:" << major);
#define SS_STEP(sequence, number, text, ...) \
    MC_TRACE((sequence).eLevel, SS_TAG_STEP, SsStepHead(sequence, number, text) << __VA_ARGS__ << "]")

// A step that was skipped or has no values: it ends in "[NULL]".
#define SS_STEP_NULL(sequence, number, text) SS_STEP(sequence, number, text, "NULL")

// Yields the result of `call` and logs the step with "Ret:", the result and the further values, which are
// read after the call. A failure is logged as an error and becomes the failure text.
//     SS_TRY(SS_STEP_CALL(kStart, 5, "init cap", InitCap(&frame), ", W:" << frame.uiBmpWidth));
// Give "" when there are no further values.
#define SS_STEP_CALL(sequence, number, text, call, ...)                                             \
    [&](SsErrorCode ssStepped) {                                                                    \
        if (ssStepped == VC_OK) {                                                                   \
            SS_STEP(sequence, number, text, "Ret:" << ssStepped << __VA_ARGS__);                    \
        } else {                                                                                    \
            SsFailureLine(SS_TAG_STEP, __FILE__, __LINE__)                                          \
                << SsStepHead(sequence, number, text) << "Ret:" << ssStepped << __VA_ARGS__ << "]"; \
        }                                                                                           \
        return ssStepped;                                                                           \
    }(call)

// SS_SIGNAL("SEND signal: I frame REQ", "Ret:" << ret);
#define SS_SIGNAL(text, ...)               \
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_STEP, \
             "[Sharer][Viewer][Signal][Step][" << (text) << "][" << __VA_ARGS__ << "]")

// ---- Entry and exit

// Logs "==> " and the name now, and "<== " and the name when the scope ends:
//
//     SsTraceScope scope("CSsCtrl::SH_EndAnno... ");
//     return scope.Return(pRole->EndAnno(1));       // "<== CSsCtrl::SH_EndAnno... ret:0"
class SsTraceScope {
public:
    // `szLead` stands before the arrows. The texts must outlive the object.
    explicit SsTraceScope(const char* szName, MC_Trace_Level eLevel = MC_TRACE_NORMAL,
                          const char* szLead = "", const char* szFile = __builtin_FILE(),
                          int iLine = __builtin_LINE())
        : m_szName(szName), m_szLead(szLead), m_szFile(szFile), m_iLine(iLine), m_eLevel(eLevel) {
        if (mc_trace_level() >= m_eLevel) Write("==> ");
    }
    SsTraceScope(const SsTraceScope&) = delete;
    SsTraceScope& operator=(const SsTraceScope&) = delete;
    ~SsTraceScope() {
        if (mc_trace_level() >= m_eLevel) Write("<== ");
    }

    // Adds the label and the result to the exit line, and yields the result.
    SsErrorCode Return(SsErrorCode result, const char* szLabel = "ret:") {
        m_szResultLabel = szLabel;
        m_result = result;
        return result;
    }

private:
    void Write(const char* szArrow) const noexcept;

    const char* m_szName;
    const char* m_szLead;
    const char* m_szFile;
    int m_iLine;
    MC_Trace_Level m_eLevel;
    const char* m_szResultLabel = nullptr;
    SsErrorCode m_result = VC_OK;
};

// ---- What the macros are made of

// "[Sharer][Start][Step][5/14][init cap]["
std::string SsStepHead(const SsStepSequence& sequence, std::uint32_t dwNumber, const char* szText);

// An error line that also becomes the failure text, whatever the trace level.
class SsFailureLine : public MC_Text_Stream {
public:
    SsFailureLine(const char* szTag, const char* szFile, int iLine);
    ~SsFailureLine();

private:
    const char* m_szTag;
    const char* m_szFile;
    int m_iLine;
};
