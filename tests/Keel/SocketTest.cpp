/*
 * Sends text and raw bytes through a connected pair of sockets, where a true result means failure.
 */
#include "Keel/Net/Socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

TEST(Socket, CarriesCountedUTF8AndFailsAtACutOrClosedStream)
{
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    hyTCP::Socket near(ends[0]), far(ends[1]);

    std::string bytes(7, '?');
    ASSERT_FALSE(near.write(L"a\u00e9") || far.read(bytes.data(), bytes.size()));
    // The count is of UTF-8 bytes, not characters, lowest byte first: 1 for the a and 2 for the é
    // make 3.
    EXPECT_EQ(bytes, std::string("\3\0\0\0a\xc3\xa9", 7));

    bytes += "\xff\xff\xff\xff far less than is claimed";
    ASSERT_FALSE(far.write(bytes.data(), bytes.size()));
    far.close();
    std::wstring text;
    EXPECT_FALSE(near.read(text));
    EXPECT_EQ(text, L"a\u00e9");
    EXPECT_TRUE(near.read(text));

    near.setThrowMode(true);
    EXPECT_THROW(near.write(text), hyUtil::Error);
}
