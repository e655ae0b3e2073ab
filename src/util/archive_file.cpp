#include "util/archive_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/file.h"
#include "util/code_handler.h"
#include "util/log.h"

namespace {

constexpr std::uint32_t kCopyBlockBytes = 65536;

CCodeHandler Utf8(const char* szText) {
    return {szText, std::strlen(szText), CCodeHandler::ENCODING_UTF8};
}

}  // namespace

std::uint32_t CMufArchiveFile::GetLength() {
    if (!m_pFile) return 0;
    const long lPosition = std::ftell(m_pFile.get());
    Seek(0, SEEK_END);
    const std::uint32_t dwLength = GetPosition();
    (void)std::fseek(m_pFile.get(), lPosition, SEEK_SET);
    return dwLength;
}

std::uint32_t CMufArchiveFile::Read(void* pDest, std::uint32_t dwCount) {
    return m_pFile && pDest ? static_cast<std::uint32_t>(std::fread(pDest, 1, dwCount, m_pFile.get())) : 0;
}

std::uint32_t CMufArchiveFile::CopyFrom(CMufArchive& source, std::uint32_t dwCount) {
    if (!m_pFile) return 0;
    if (source.IsValid()) {
        Write(source.GetData().data(), std::min(dwCount, source.GetLength()));
        return GetLength();
    }
    std::vector<std::uint8_t> block(kCopyBlockBytes);
    while (const std::uint32_t dwRead = source.Read(block.data(), std::min(dwCount, kCopyBlockBytes))) {
        Write(block.data(), dwRead);
        dwCount -= dwRead;
    }
    return GetLength();
}

void CMufArchiveFile::Write(const void* pSource, std::uint32_t dwCount) {
    if (m_pFile && pSource) (void)std::fwrite(pSource, 1, dwCount, m_pFile.get());
}

void CMufArchiveFile::Seek(std::int32_t iOffset, int iOrigin) {
    if (m_pFile) (void)std::fseek(m_pFile.get(), iOffset, iOrigin);
}

std::uint32_t CMufArchiveFile::GetPosition() {
    return m_pFile ? static_cast<std::uint32_t>(std::clamp<long>(std::ftell(m_pFile.get()), 0, UINT32_MAX))
                   : 0;
}

std::FILE* CMufArchiveFile::Open(const char* szPath, const char* szMode) {
    Close();
    if (!szPath || !*szPath || !szMode) return nullptr;
    m_lpszFile = szPath;
    m_pFile.reset(_wfopen(Utf8(m_lpszFile.c_str()).GetUnicode(), Utf8(szMode).GetUnicode()));
    return m_pFile.get();
}

std::FILE* CMufArchiveFile::CreateTempFile() {
    WCHAR szDirectory[MAX_PATH];
    WCHAR szName[MAX_PATH];
    if (!GetTempPathW(MAX_PATH, szDirectory) || !GetTempFileNameW(szDirectory, u"vokconf_tmp_", 0, szName)) {
        return nullptr;
    }
    CCodeHandler name(szName, std::char_traits<WCHAR>::length(szName));
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AP, "CMufArchiveFile::CreateTempFile,szTempFile =" << name.GetUtf8());
    return Open(name.GetUtf8(), "wb+");
}

void CMufArchiveFile::DeleteTempFile() {
    Close();
    MC_TRACE(MC_TRACE_NORMAL, SS_TAG_AP, "CMufArchiveFile::DeleteTempFile,m_lpszFile =" << m_lpszFile);
    _wremove(Utf8(m_lpszFile.c_str()).GetUnicode());
}

void CMufArchiveFile::TakeOver(CMufArchiveFile& other) {
    m_pFile = std::move(other.m_pFile);
    m_lpszFile = other.m_lpszFile;
}
