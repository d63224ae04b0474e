// Which hosts count as this machine: those the client library reaches without looking a name up.
#include <gtest/gtest.h>

#include "platform/Connection.h"

TEST(ConnectionHost, OnlyLoopbackAddressesLocalhostAndTheLibrarysSocketAreThisMachine)
{
    struct Case {
        const char* host;
        bool local;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"127.255.255.254", true},
        {"::1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:7f00:1", true},
        {"localhost", true},
        {"", true}, // the client library's own socket
        // Names are looked up when connecting and may point anywhere, whatever they look like.
        {"127.qel.example.test", false},
        {"127.0.0.1.example", false},
        {"127.0.0.1.", false},
        {"localhost.example.com", false},
        {"localhost.", false},
        {"LOCALHOST", false}, // not the library's socket: a name looked up over TCP
        {"my-host", false},
        {"[::1]", false}, // the library reads no brackets: a name
        // Forms of the old IPv4 parser: "0127" is octal, 87.0.0.1 elsewhere.
        {"0127.0.0.1", false},
        {"0x7f.0.0.1", false},
        {"127.1", false},
        {"2130706433", false},
        {"127.0.0.01", false},
        {"127.0.0.256", false},
        {" 127.0.0.1", false},
        {"127.0.0.1 ", false},
        // Addresses of other machines, or of no machine in particular.
        {"128.0.0.1", false},
        {"126.255.255.255", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"::", false},
        {"::127.0.0.1", false},
        {"::ffff:10.0.0.1", false},
        {"fe80::1%lo", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Connection::isLocalHost(QString::fromLatin1(c.host)), c.local) << '"' << c.host << '"';
}
