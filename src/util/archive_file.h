#pragma once

#include <string>

#include "util/archive.h"

// The archive's operations over a file. While no file is open they do nothing and return 0.
class CMufArchiveFile : public CMufArchive {
public:
    bool IsValid() const override { return false; }
    std::uint32_t GetLength() override;
    std::uint32_t Read(void* pDest, std::uint32_t dwCount) override;
    // A source in memory is copied from its start, another file from its position.
    std::uint32_t CopyFrom(CMufArchive& source, std::uint32_t dwCount) override;
    void Write(const void* pSource, std::uint32_t dwCount) override;
    void Seek(std::int32_t iOffset, int iOrigin) override;
    void Close() override { m_pFile.reset(); }
    void Reset() override { Seek(0, SEEK_SET); }
    std::uint32_t GetPosition() override;

    // The path is UTF-8, the mode that of fopen. Both return the file, which stays the archive's, or null.
    virtual std::FILE* Open(const char* szPath, const char* szMode);
    virtual std::FILE* CreateTempFile();
    virtual bool IsOpen() const { return m_pFile != nullptr; }
    virtual void DeleteTempFile();
    // The other archive is left closed.
    virtual void TakeOver(CMufArchiveFile& other);

    const std::string& GetPath() const { return m_lpszFile; }

private:
    struct FileCloser {
        void operator()(std::FILE* pFile) const { (void)std::fclose(pFile); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_pFile;
    std::string m_lpszFile;
};
