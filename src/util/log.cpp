#include "util/log.h"

#include <new>

#include "util/failure_text.h"

void SsTraceScope::Write(const char* szArrow) const noexcept {
    try {
        MC_Trace_Line line(m_eLevel, SS_TAG, m_szFile, m_iLine);
        line << m_szLead << szArrow << m_szName;
        if (m_szResultLabel) line << m_szResultLabel << m_result;
    } catch (const std::bad_alloc&) {
        // The line is lost.
    }
}

std::string SsStepHead(const SsStepSequence& sequence, std::uint32_t dwNumber, const char* szText) {
    MC_Text_Stream head(SS_FAILURE_TEXT_CAPACITY, SS_FAILURE_TEXT_GROWTH);
    head << sequence.szPrefix << "[Step][" << dwNumber << "/" << sequence.dwTotal << "][" << szText << "][";
    return head.c_str();
}

SsFailureLine::SsFailureLine(const char* szTag, const char* szFile, int iLine)
    : MC_Text_Stream(SS_FAILURE_TEXT_CAPACITY, SS_FAILURE_TEXT_GROWTH),
      m_szTag(szTag),
      m_szFile(szFile),
      m_iLine(iLine) {}

SsFailureLine::~SsFailureLine() {
    try {
        SsSetFailureText(c_str());
        if (mc_trace_level() >= MC_TRACE_ERROR)
            MC_Trace_Line(MC_TRACE_ERROR, m_szTag, m_szFile, m_iLine) << c_str();
    } catch (const std::bad_alloc&) {
        // The line is lost.
    }
}
