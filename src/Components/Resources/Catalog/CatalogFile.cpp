#include "Resources/Catalog/CatalogFile.h"

#include <algorithm>

namespace zoRES {

namespace {

hyUtil::Error failure(std::string message)
{
    constexpr int kCode = 1;
    return {kCode, std::move(message)};
}

} // namespace

uint64_t CatalogFile::size() const
{
    hyOS::FileStatus status;
    if (m_file.query(status) || !status.isFile)
        return 0;
    return status.size - std::min(status.size, static_cast<uint64_t>(m_base));
}

hyUtil::Error CatalogFile::open(int64_t start, int64_t end)
{
    close();
    if (m_file.open(hyOS::File::Mode::Read))
        return failure("Cannot open file: " + m_file.filename().utf8());
    if (m_base + start < 0 || m_file.seek(static_cast<uint64_t>(m_base + start))) {
        close();
        return failure("Cannot seek in file: " + m_file.filename().utf8());
    }
    m_bytesLeft = end < 0 ? UINT64_MAX : static_cast<uint64_t>(std::max<int64_t>(end - start, 0));
    return {};
}

void CatalogFile::close()
{
    m_file.close();
    m_bytesLeft = 0;
}

hyUtil::Error CatalogFile::read(void* data, size_t size, size_t* count)
{
    size_t delivered = 0;
    if (m_bytesLeft > 0)
        m_file.read(data, std::min<uint64_t>(size, m_bytesLeft), &delivered);
    m_bytesLeft -= delivered;
    if (count)
        *count = delivered;
    return delivered > 0 ? hyUtil::Error() : failure("End of file");
}

hyUtil::Error CatalogFile::write(const void*, size_t, size_t* count)
{
    if (count)
        *count = 0;
    return failure("Cannot write to catalog file!");
}

} // namespace zoRES
